/*
 * Reads integers, real numbers, IPv4 addresses, escapes and strings from comma-separated value
 * texts. The number and address item parsers work on a local cursor and a local value, let
 * endOfItem judge what follows, and store only when it finds a comma or the end; that is how a
 * refused item leaves the caller's value alone. gstr::parse differs: a string that fails is
 * emptied. Quoted and raw strings are decoded by readEscaped, bare ones are cut out by parseBare.
 */
#include "foundation/valueParsers.h"

#include "foundation/charClasses.h"
#include "foundation/gstr.h"

#include <charconv>
#include <cstring>
#include <system_error>

namespace {

const char* orEmpty(const char* text) { return text ? text : ""; }

const char* skipWhite(const char* p)
{
    while (charClass::isWhite(*p))
        ++p;
    return p;
}

// What follows every item: white space, then a comma or the end of the text.
int endOfItem(const char* p, const char*& next)
{
    p = skipWhite(p);
    if (*p == ',') {
        next = skipWhite(p + 1);
        return itemResult::comma;
    }
    if (*p == '\0') {
        next = p;
        return itemResult::end;
    }
    return itemResult::error;
}

// Decimal digits (at least one) up to limit; the cursor moves past them only
// when they were accepted.
bool readDigits(const char*& cursor, uint64_t limit, uint64_t& value)
{
    const char* p = cursor;
    if (!charClass::isDigit(*p))
        return false;
    uint64_t v = 0;
    for (; charClass::isDigit(*p); ++p) {
        v = v * 10 + static_cast<uint64_t>(*p - '0');
        // Testing after each digit keeps v within limit before the next multiplication, so with
        // limits of 32 bits or fewer v cannot overflow, however many digits follow. With limit
        // 255, "256" goes 2, 25, 256 and is refused.
        if (v > limit)
            return false;
    }
    cursor = p;
    value = v;
    return true;
}

// The shape of a real number after its sign: the end of the text it covers
// (null when it holds no digit) and the decimal exponent of its first
// significant digit, which tells an overflow from an underflow.
struct realShape {
    const char* end = nullptr;
    int64_t magnitude = 0;
};

// Called with the cursor on the 'e'. The cursor moves only when a digit follows the optional sign;
// otherwise the 'e' stays behind and endOfItem refuses the item.
int64_t readExponent(const char*& cursor)
{
    const char* p = cursor + 1;
    bool negative = *p == '-';
    if (*p == '+' || *p == '-')
        ++p;
    if (!charClass::isDigit(*p))
        return 0; // "1e" is the number 1 followed by a stray 'e'
    int64_t e = 0;
    for (; charClass::isDigit(*p); ++p) {
        // Growth stops once e reaches 1000000, so it stays below 10000000 and cannot overflow,
        // while the loop still moves past every digit.
        if (e < 1000000)
            e = e * 10 + (*p - '0');
    }
    cursor = p;
    return negative ? -e : e;
}

// Integer digits count up from the first nonzero one; zeros between the point and the first
// nonzero digit count down. So 123.4 gives magnitude 3, 0.05 gives -1 and 0.05e3 gives 2.
realShape scanReal(const char* p)
{
    realShape shape;
    int digits = 0;
    bool significant = false;
    for (; charClass::isDigit(*p); ++p, ++digits) {
        significant = significant || *p != '0';
        if (significant)
            ++shape.magnitude;
    }
    if (*p == '.') {
        for (++p; charClass::isDigit(*p); ++p, ++digits) {
            if (significant)
                continue;
            significant = *p != '0';
            if (!significant)
                --shape.magnitude;
        }
    }
    if (digits == 0)
        return shape;
    if (*p == 'e' || *p == 'E')
        shape.magnitude += readExponent(p);
    shape.end = p;
    return shape;
}

bool isHostAddress(const uint8_t* a)
{
    if (a[0] == 0 || a[0] >= 224)
        return false;
    return a[0] != 127 || (a[1] == 0 && a[2] == 0 && a[3] == 1);
}

// Decodes the bytes up to stop (not consumed) with their escapes. Measures
// first, so that the string is allocated once.
bool readEscaped(const char*& cursor, char stop, gstr& out)
{
    const char* p = cursor;
    int64_t n = 0;
    char byte = 0;
    while (*p != stop && *p != '\0') {
        if (*p == '\\') {
            // In this pass the decoded byte is thrown away: the call only validates the escape and
            // steps over it, so an escaped stop byte does not end the string.
            if (!parseEscape(p, byte))
                return false;
        } else {
            ++p;
        }
        ++n;
    }
    // Reaching the NUL before stop means that the closing quote is missing. When stop is the NUL
    // itself, the two ends are the same.
    if (*p != stop || n > INT32_MAX - 1)
        return false;
    char* dst = out.resize(static_cast<int32_t>(n));
    // The same bytes passed the measuring loop, so parseEscape cannot fail here and exactly n
    // bytes are written.
    for (p = cursor; *p != stop;) {
        if (*p == '\\')
            parseEscape(p, *dst++);
        else
            *dst++ = *p++;
    }
    cursor = p;
    return true;
}

} // namespace

int parseInt(const char*& cursor, int32_t& value)
{
    const char* p = orEmpty(cursor);
    bool negative = *p == '-';
    if (negative)
        ++p;
    uint64_t magnitude = 0;
    if (!readDigits(p, negative ? uint64_t{2147483648u} : uint64_t{2147483647u}, magnitude))
        return 0;
    // The negation is done in 64 bits because 2147483648, which is allowed after a '-', does not
    // fit int32_t; only the result -2147483648 does.
    value = negative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude)) : static_cast<int32_t>(magnitude);
    cursor = p;
    return 1;
}

int parseIntItem(const char* text, int32_t& value)
{
    const char* next = nullptr;
    return parseIntItem(text, value, next);
}

int parseIntItem(const char* text, int32_t& value, const char*& next)
{
    const char* p = orEmpty(text);
    int32_t v = 0;
    if (!parseInt(p, v))
        return itemResult::error;
    int result = endOfItem(p, next);
    if (result != itemResult::error)
        value = v;
    return result;
}

int parseUnsignedItem(const char* text, uint32_t& value)
{
    const char* next = nullptr;
    return parseUnsignedItem(text, value, next);
}

int parseUnsignedItem(const char* text, uint32_t& value, const char*& next)
{
    const char* p = orEmpty(text);
    uint64_t v = 0;
    if (!readDigits(p, 4294967295u, v))
        return itemResult::error;
    int result = endOfItem(p, next);
    if (result != itemResult::error)
        value = static_cast<uint32_t>(v);
    return result;
}

int parseDoubleItem(const char* text, double& value)
{
    const char* next = nullptr;
    return parseDoubleItem(text, value, next);
}

int parseDoubleItem(const char* text, double& value, const char*& next)
{
    const char* p = skipWhite(orEmpty(text));
    // The sign is taken off here because from_chars accepts no '+'. A second sign, as in "--5",
    // leaves scanReal without a digit and is refused.
    bool negative = *p == '-';
    if (*p == '+' || *p == '-')
        ++p;
    realShape shape = scanReal(p);
    if (!shape.end)
        return itemResult::error;
    double v = 0;
    auto [end, ec] = std::from_chars(p, shape.end, v, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // The error code does not tell in which direction the range was left, the magnitude does:
        // 1e400 has 401 and is refused, 1e-400 has -399 and becomes zero.
        if (shape.magnitude > 0)
            return itemResult::error;
        v = 0; // below the smallest double
    } else if (ec != std::errc() || end != shape.end) {
        return itemResult::error;
    }
    int result = endOfItem(shape.end, next);
    // The sign is applied last, so "-0" and a negative number too small for a double both give
    // negative zero.
    if (result != itemResult::error)
        value = negative ? -v : v;
    return result;
}

int parseIpAddress(const char*& cursor, uint8_t* address, bool hostCheck)
{
    const char* p = orEmpty(cursor);
    uint8_t bytes[4] = {};
    for (int i = 0; i < 4; ++i) {
        // The test itself consumes the dot, and only between numbers, so neither a leading nor a
        // doubled dot gets through.
        if (i > 0 && *p++ != '.')
            return 0;
        uint64_t v = 0;
        if (!readDigits(p, 255, v))
            return 0;
        bytes[i] = static_cast<uint8_t>(v);
    }
    if (hostCheck && !isHostAddress(bytes))
        return 0;
    // Nothing is copied until all four numbers and the host check have passed, so a refusal leaves
    // both address and cursor as they were.
    std::memcpy(address, bytes, sizeof bytes);
    cursor = p;
    return 1;
}

int parseIpAddressItem(const char* text, uint8_t* address, bool hostCheck)
{
    const char* p = orEmpty(text);
    uint8_t bytes[4] = {};
    if (!parseIpAddress(p, bytes, hostCheck))
        return itemResult::error;
    const char* next = nullptr;
    int result = endOfItem(p, next);
    if (result != itemResult::error)
        std::memcpy(address, bytes, sizeof bytes);
    return result;
}

int skipListSeparator(const char* text, const char*& next)
{
    return endOfItem(orEmpty(text), next);
}

int parseEscape(const char*& cursor, char& byte)
{
    const char* p = cursor + 1;
    switch (*p) {
    case '\0': return 0;
    case '0': byte = 0; break;
    case 'b': byte = 8; break;
    case 'f': byte = 12; break;
    case 'n': byte = 10; break;
    case 'r': byte = 13; break;
    case 't': byte = 9; break;
    case 'v': byte = 11; break;
    case 'x':
        // p[1] is tested before p[2], so a text that ends right after \x is not read beyond its
        // NUL.
        if (!charClass::isHexDigit(p[1]) || !charClass::isHexDigit(p[2]))
            return 0;
        byte = static_cast<char>(hexPairValue(p + 1));
        cursor = p + 3;
        return 1;
    default: byte = *p; break;
    }
    cursor = p + 1;
    return 1;
}

int gstr::parse(const char* text, bool raw)
{
    const char* next = nullptr;
    return parse(text, next, raw);
}

int gstr::parse(const char* text, const char*& next, bool raw)
{
    // The text may lie in this string's own buffer: build apart, then adopt.
    const char* p = orEmpty(text);
    gstr result;
    // Raw text is one single string: commas and quotes are ordinary bytes and only the NUL ends
    // it, so the outcome is never a comma. Escapes are still decoded.
    if (raw) {
        if (!readEscaped(p, '\0', result)) {
            clear();
            return itemResult::error;
        }
        adopt(result);
        next = p;
        return itemResult::end;
    }
    gstrSlice bare;
    // Only a quoted item gives the negative answer and goes on below. A bare item keeps its
    // backslashes as they stand, since parseBare decodes no escapes.
    if (int outcome = parseBare(p, bare, next); outcome >= 0) {
        assign(bare);
        return outcome;
    }
    // parseBare has found a quote behind the white space, so one step further is the first byte of
    // the content.
    p = skipWhite(p) + 1;
    int outcome = readEscaped(p, '"', result) ? endOfItem(p + 1, next) : itemResult::error;
    // The content may already be decoded when the text behind the closing quote is refused, as in
    // "ab" followed by x, so it is dropped here.
    if (outcome == itemResult::error)
        result.clear();
    adopt(result);
    return outcome;
}

// The slice points into text and lives no longer than it does. White space is trimmed at both ends
// but kept inside: "  a b , c" gives "a b" with next on the c. An empty item is accepted, not an
// error.
int gstr::parseBare(const char* text, gstrSlice& item, const char*& next) noexcept
{
    const char* p = skipWhite(orEmpty(text));
    if (*p == '"')
        return -1;
    const char* end = p;
    while (*end && *end != ',')
        ++end;
    const char* last = end;
    while (last > p && charClass::isWhite(last[-1]))
        --last;
    item = gstrSlice(p, static_cast<int32_t>(last - p));
    if (*end == ',') {
        next = skipWhite(end + 1);
        return itemResult::comma;
    }
    next = end;
    return itemResult::end;
}

bool gstr::parseValue(const char* text, bool raw)
{
    int result = parse(text, raw);
    // On a comma, parse has already stored the first item, which must not remain as if it were the
    // whole value. After an error the string is already empty.
    if (result == itemResult::comma)
        clear();
    return result == itemResult::end;
}

// Tells whether parseBare would give the text back unchanged: a leading quote, white space at
// either end, a comma or a NUL would alter or cut it. Empty text answers false, and testing that
// first makes the accesses to the first and last byte valid.
bool gstr::isBareValue(const gstrSlice& text) noexcept
{
    if (text.isEmpty() || text[0] == '"' || charClass::isWhite(text[0])
        || charClass::isWhite(text[text.length() - 1]))
        return false;
    // One pass: values are mostly short, and every value of a load is asked.
    for (char c : text.view()) {
        if (c == ',' || c == '\0')
            return false;
    }
    return true;
}
