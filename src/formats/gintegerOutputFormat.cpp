/*
 * Loads and writes the TYPE and WIDTH lines and turns an unsigned 32-bit value into the bytes to
 * send. encode() splits by type: text types go through integerDigits() and placeInField(), byte
 * types fill a buffer place by place. isComplete() tells whether type, width and alignment agree,
 * but encode() does not call it and therefore deals with unset types and widths itself.
 */
#include "formats/gintegerOutputFormat.h"

#include "formats/gintegerType.h"
#include "foundation/valueParsers.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

#include <algorithm>

namespace {

// TYPE: a type keyword ending the value; HEX takes ", A" or ", a" after it.
gloadStatus readType(const gstr& value, bool allowSigned, int32_t& type, char& hexCase)
{
    int token = -1;
    const char* next = nullptr;
    int result = parseKeywordItem(value.data(), token, next);
    int32_t found = gintegerType::fromToken(token);
    if (result == itemResult::error || found == gintegerType::notGiven
        || (gintegerType::isSigned(found) && !allowSigned))
        return gload::invalidValue;
    // HEX needs its letter and other types take nothing after them, so both "HEX" alone and
    // "DECIMAL, A" are refused.
    if (found != gintegerType::hex) {
        if (result != itemResult::end)
            return gload::invalidValue;
        type = found;
        return gload::accepted;
    }
    gstr letter;
    if (result != itemResult::comma || !letter.parseValue(next) || letter.length() != 1
        || (letter[0] != 'A' && letter[0] != 'a'))
        return gload::invalidValue;
    type = found;
    hexCase = letter[0];
    return gload::accepted;
}

} // namespace

gstr integerDigits(uint32_t value, uint32_t base, char hexCase)
{
    // The longest result is 32 binary digits; no terminator is needed because the slice carries
    // its length.
    char digits[32];
    char* p = digits + sizeof digits;
    // Remainders come least significant first, so the buffer is filled from its end. The test at
    // the bottom lets a value of 0 still give one digit.
    do {
        char d = hexDigitChar(static_cast<int>(value % base));
        *--p = hexCase == 'a' && d > '9' ? static_cast<char>(d - 'A' + 'a') : d;
        value /= base;
    } while (value != 0);
    return gstr(gstrSlice(p, static_cast<int32_t>(digits + sizeof digits - p)));
}

gloadStatus gintegerOutputFormat::loadField(int token, const gstr& value, bool allowSigned)
{
    // The final true accepts a width without alignment, which byte types need; isComplete() later
    // asks text types for one.
    if (token == kw::WIDTH)
        return field_.read(token, value, allowSigned, true);
    if (token != kw::TYPE)
        return gload::unknownKeyword;
    if (type_ != gintegerType::notGiven)
        return gload::alreadyLoaded;
    return readType(value, allowSigned, type_, hexCase_);
}

void gintegerOutputFormat::writeFields(CObjectFile& file, int indent) const
{
    field_.write(file, indent);
    if (type_ == gintegerType::notGiven)
        return;
    gkeyword::byToken(kw::TYPE).writeKey(file, indent);
    bool hex = type_ == gintegerType::hex;
    gkeyword::byToken(gintegerType::keywordToken(type_)).writeValue(file, hex ? 2 : 1);
    if (hex)
        writeStringValue(file, gstrSlice(&hexCase_, 1), 1);
}

void gintegerOutputFormat::afterLoad() noexcept { field_.afterLoad(); }

bool gintegerOutputFormat::isComplete() const noexcept
{
    if (!gintegerType::widthFits(type_, field_.width))
        return false;
    bool needsAlignment = gintegerType::isTextType(type_) && field_.width > 0;
    // The alignment must be there exactly when it is needed: DECIMAL with width 5 requires one,
    // BCD with width 2 must have none.
    return needsAlignment == (field_.alignment != 0);
}

gstr gintegerOutputFormat::encode(uint32_t value) const
{
    int32_t width = field_.width;
    if (type_ == gintegerType::notGiven || width > gintegerType::maxOutputWidth)
        return gstr("");
    if (gintegerType::isTextType(type_))
        return placeInField(integerDigits(value, gintegerType::base(type_), hexCase_));
    // Single-byte types give one byte whatever WIDTH holds.
    if (gintegerType::isSingleByte(type_))
        width = 1;
    // An unset width of -1 becomes length 0, which gives an empty result.
    gstr out(std::max(width, 0));
    for (int32_t i = 0; i < out.length(); ++i) {
        // Byte i counted from the least significant end.
        int32_t place = gintegerType::isLoHi(type_) ? i : out.length() - 1 - i;
        if (type_ == gintegerType::bcd) {
            // Two decimal digits go into each byte, from the low end: 1234 in width 2 puts 0x34
            // last and 0x12 before it. Digits that do not fit are dropped.
            uint32_t pair = value % 100;
            value /= 100;
            *out.at(place) = static_cast<char>(pair / 10 * 16 + pair % 10);
            continue;
        }
        *out.at(place) = static_cast<char>(value & 0xFF);
        // The value has four bytes, so places from the fifth on are filled with zero.
        value = i < 3 ? value >> 8 : 0;
    }
    return out;
}

gstr gintegerOutputFormat::placeInField(const gstrSlice& digits) const
{
    int32_t width = field_.width;
    if (width <= 0 || width == digits.length())
        return gstr(digits);
    if (width > gintegerType::maxOutputWidth)
        return gstr("");
    // The most significant digits are lost: 12345 in width 3 gives "345".
    if (digits.length() > width)
        return gstr(gstrSlice(digits.end() - width, width));
    gstr out;
    gstr padding(width - digits.length());
    std::fill_n(padding.getBuffer(), padding.length(), padByte());
    // Any alignment other than left puts the padding first, so right and fullRight act alike: 42
    // in width 5 with pad 0 gives "00042".
    if (field_.alignment == gfieldWidth::left) {
        out.assign(digits);
        out.append(padding);
    } else {
        out.adopt(padding);
        out.append(digits);
    }
    return out;
}

char gintegerOutputFormat::padByte() const noexcept
{
    return field_.pad.hasCharacter() ? field_.pad.character() : ' ';
}
