/*
 * Implements a viewed run of bytes with its comparison and search, and the owning string built on
 * top of it. Owned buffers come from malloc or realloc with one extra byte for a terminating NUL,
 * and are given back with free. Copying goes through the slice form of assign, and appending
 * through the slice form of append, which grows the buffer with resize. Editing methods such as
 * substitution, replacement and hex dumping build their result in a separate string and then adopt
 * its buffer, so their arguments may point into the text being changed. A null pointer means no
 * buffer, which is kept apart from a buffer of length 0.
 */
#include "foundation/gstr.h"

#include "foundation/charClasses.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Uses malloc because resize later hands the same pointer to realloc and clear hands it to free;
// memory from new could go to neither. n must not be negative, and n = 0 still gives a one-byte
// buffer, so an empty text has a non-null pointer.
char* allocate(int32_t n)
{
    auto* p = static_cast<char*>(std::malloc(static_cast<size_t>(n) + 1));
    if (!p)
        throw std::bad_alloc();
    p[n] = '\0';
    return p;
}

bool isWordByte(char c) { return charClass::isAlnum(c); }

// Compares n bytes, upper-casing both sides unless matchCase.
bool sameBytes(const char* a, const char* b, int32_t n, bool matchCase)
{
    // Keeps null pointers of empty slices away from memcmp, which may not be given them even for
    // zero bytes.
    if (n == 0)
        return true;
    if (matchCase)
        return std::memcmp(a, b, static_cast<size_t>(n)) == 0;
    for (int32_t i = 0; i < n; ++i) {
        if (charClass::toUpper(a[i]) != charClass::toUpper(b[i]))
            return false;
    }
    return true;
}

// Whether the occurrence [pos, pos + n) stands alone: no alphanumeric byte
// right before or right after it.
bool isWholeWord(const gstrSlice& s, int32_t pos, int32_t n)
{
    // The ends of the text count as word boundaries. Looking for "ab" in "ab1" at 0 passes this
    // test but fails the next, because '1' follows the occurrence.
    if (pos > 0 && isWordByte(s[pos - 1]))
        return false;
    return pos + n >= s.length() || !isWordByte(s[pos + n]);
}

// The occurrences of a text in another, found from where each search is
// asked to start: memchr finds each place where the text's first byte
// stands (in either case unless matchCase), and only there are the rest of
// the bytes compared. Each case's scan goes on from where it last stopped,
// so a search reads each byte at most once per case.
class occurrences {
public:
    // Holds references to both slices, so they must outlive this object. The callers have already
    // checked that text is no longer than in, which keeps lastStart_ at 0 or above.
    occurrences(const gstrSlice& in, const gstrSlice& text, bool matchCase)
        : in_(in), text_(text), matchCase_(matchCase), lastStart_(in.length() - text.length())
    {
        // An empty text has no first byte to read; from answers that case without using the scans.
        if (text.isEmpty())
            return;
        scans_[0].byte = matchCase ? text[0] : charClass::toUpper(text[0]);
        // With matchCase, or when the first byte has no case, both scans hold the same byte and
        // nextFirst runs only one of them.
        scans_[1].byte = matchCase ? text[0] : charClass::toLower(text[0]);
    }

    // The first occurrence at or after pos (at least 0), or -1.
    int32_t from(int32_t pos)
    {
        // An empty text occurs at every position, the end included: in "abc" the positions 0 to 3
        // are answered, and 4 gives -1.
        if (text_.isEmpty())
            return pos <= in_.length() ? pos : -1;
        for (; pos <= lastStart_; ++pos) {
            // Jumps to the next candidate, or to lastStart_ + 1 when none is left, which the next
            // test turns into -1.
            pos = nextFirst(pos);
            if (pos > lastStart_)
                return -1;
            // The first byte is already known to match, so the comparison starts at the second.
            // For a one-byte text it compares nothing and succeeds.
            if (sameBytes(in_.at(pos + 1), text_.at(1), text_.length() - 1, matchCase_))
                return pos;
        }
        return -1;
    }

private:
    struct byteScan {
        char byte = 0;
        // Where the byte stands, at or after the last place asked for;
        // lastStart_ + 1 when nowhere. -1 before the first scan.
        int32_t at = -1;
    };

    // A remembered hit at or after pos is still the nearest one, provided that positions asked for
    // never go down. Going back to an earlier pos could skip a hit before the remembered one.
    int32_t nextOf(byteScan& scan, int32_t pos) const
    {
        if (scan.at < pos) {
            // The scan covers only places where an occurrence can start. With 10 bytes searched
            // for 3, lastStart_ is 7, and from pos 2 it reads the 6 bytes at 2 to 7.
            const void* hit = std::memchr(in_.at(pos), scan.byte, static_cast<size_t>(lastStart_ + 1 - pos));
            scan.at = hit ? static_cast<int32_t>(static_cast<const char*>(hit) - in_.data()) : lastStart_ + 1;
        }
        return scan.at;
    }

    // A tag's few bytes are looked at in place: a call to memchr for each
    // case would cost more than the bytes.
    int32_t nextFirst(int32_t pos)
    {
        constexpr int32_t shortRun = 32;
        // The remaining run only shrinks as pos grows, so once a search has come to this branch it
        // stays here and the remembered scan places are no longer needed.
        if (lastStart_ + 1 - pos < shortRun) {
            while (pos <= lastStart_ && in_[pos] != scans_[0].byte && in_[pos] != scans_[1].byte)
                ++pos;
            return pos;
        }
        int32_t at = nextOf(scans_[0], pos);
        return scans_[1].byte == scans_[0].byte ? at : std::min(at, nextOf(scans_[1], pos));
    }

    const gstrSlice& in_;
    const gstrSlice& text_;
    bool matchCase_;
    // The last place an occurrence may start.
    int32_t lastStart_;
    byteScan scans_[2];
};

constexpr char hexDigits[] = "0123456789ABCDEF";

} // namespace

gstrSlice::gstrSlice(const char* text) noexcept
    : ptr_(text), len_(text ? static_cast<int32_t>(std::strlen(text)) : 0)
{
}

// Only the sign of the result matters to an ordering. As bytes are signed, 0xE9 counts as -23 and
// sorts before 'A' (65), giving -88; "ab" against "abc" has no differing byte and gives 2 - 3 =
// -1.
int gstrSlice::compare(const gstrSlice& other) const noexcept
{
    int32_t n = len_ < other.len_ ? len_ : other.len_;
    for (int32_t i = 0; i < n; ++i) {
        int d = static_cast<signed char>(ptr_[i]) - static_cast<signed char>(other.ptr_[i]);
        if (d != 0)
            return d;
    }
    return len_ - other.len_;
}

int gstrSlice::compareNoCase(const gstrSlice& other) const noexcept
{
    int32_t n = len_ < other.len_ ? len_ : other.len_;
    // Keys are mostly compared with themselves in the same case (a lookup
    // that found its hash): bytes that are equal are equal in any case. Tags
    // and keywords are short, and a loop over them costs less than a call.
    constexpr int32_t shortText = 32;
    // The index i is where the folding loop below starts. The short branch moves it past the equal
    // prefix, while a long text that differs somewhere is folded from its beginning.
    int32_t i = 0;
    if (n > shortText) {
        if (std::memcmp(ptr_, other.ptr_, static_cast<size_t>(n)) == 0)
            return len_ - other.len_;
    } else {
        while (i < n && ptr_[i] == other.ptr_[i])
            ++i;
    }
    for (; i < n; ++i) {
        int d = static_cast<signed char>(charClass::toUpper(ptr_[i]))
            - static_cast<signed char>(charClass::toUpper(other.ptr_[i]));
        if (d != 0)
            return d;
    }
    return len_ - other.len_;
}

int32_t gstrSlice::find(const gstrSlice& text, bool wholeWord, bool matchCase, int32_t start) const
{
    // Besides answering early, this keeps the last possible start from being negative and the scan
    // from beginning before the text.
    if (len_ < text.len_ || start < 0)
        return -1;
    int32_t pos = occurrences(*this, text, matchCase).from(start);
    if (pos < 0 || (wholeWord && !isWholeWord(*this, pos, text.len_)))
        return -1;
    return pos;
}

int32_t gstrSlice::findMatch(const gstrSlice& text, bool wholeWord, bool matchCase, int32_t start) const
{
    if (len_ < text.len_ || start < 0)
        return -1;
    occurrences found(*this, text, matchCase);
    // Goes on from pos + 1, not from the end of the occurrence, so overlapping ones are tried too.
    // Looking for the whole word "ab" in "abc ab", the hit at 0 is rejected because 'c' follows,
    // and 4 is returned; find would answer -1.
    for (int32_t pos = found.from(start); pos >= 0; pos = found.from(pos + 1)) {
        if (!wholeWord || isWholeWord(*this, pos, text.len_))
            return pos;
    }
    return -1;
}

bool gstrSlice::contains(char c) const noexcept
{
    // The length test keeps the null slice's pointer from reaching memchr.
    return len_ > 0 && std::memchr(ptr_, c, static_cast<size_t>(len_)) != nullptr;
}

bool gstrSlice::isPrintable() const noexcept
{
    for (int32_t i = 0; i < len_; ++i) {
        if (!charClass::isPrintable(ptr_[i]))
            return false;
    }
    return true;
}

gstr::gstr(int32_t length)
{
    ptr_ = allocate(length);
    len_ = length;
}

gstr::gstr(const char* text) { assign(text); }

gstr::gstr(const gstrSlice& text) { assign(text); }

// The base starts as the null slice, so the free inside assign has nothing to release.
gstr::gstr(const gstr& other) : gstrSlice() { assign(static_cast<const gstrSlice&>(other)); }

gstr::gstr(gstr&& other) noexcept : gstrSlice() { adopt(other); }

gstr::~gstr() { std::free(getBuffer()); }

gstr& gstr::operator=(const gstr& other)
{
    if (this != &other)
        assign(static_cast<const gstrSlice&>(other));
    return *this;
}

gstr& gstr::operator=(gstr&& other) noexcept
{
    if (this != &other)
        adopt(other);
    return *this;
}

void gstr::clear() noexcept
{
    std::free(getBuffer());
    ptr_ = nullptr;
    len_ = 0;
}

char* gstr::resize(int32_t n)
{
    // The pointer is tested too, so resize(0) on a string without a buffer still allocates one and
    // turns "no buffer" into an empty text.
    if (ptr_ && n == len_)
        return getBuffer();
    // realloc may move the block, so pointers and slices into the old buffer are invalid after a
    // change of length. The fields are set only after success: when it fails, the old buffer is
    // still owned and unchanged.
    auto* p = static_cast<char*>(std::realloc(getBuffer(), static_cast<size_t>(n) + 1));
    if (!p)
        throw std::bad_alloc();
    p[n] = '\0';
    ptr_ = p;
    len_ = n;
    return p;
}

void gstr::assign(const char* text)
{
    assign(gstrSlice(text));
}

void gstr::assign(const char* data, int32_t length)
{
    assign(gstrSlice(data, length));
}

// If allocate throws, the old text is still in place, because nothing is freed or set before the
// copy is done.
void gstr::assign(const gstrSlice& text)
{
    if (text.isNull()) {
        clear();
        return;
    }
    // A new buffer first: the text may lie inside the old one.
    char* p = allocate(text.length());
    std::memcpy(p, text.data(), static_cast<size_t>(text.length()));
    std::free(getBuffer());
    ptr_ = p;
    len_ = text.length();
}

void gstr::assign(char c) { assign(gstrSlice(&c, 1)); }

void gstr::append(const char* text) { append(gstrSlice(text)); }

void gstr::append(const char* data, int32_t length) { append(gstrSlice(data, length)); }

void gstr::append(const gstrSlice& text)
{
    // Appending nothing leaves a string without a buffer as it is. Methods that must end up with a
    // buffer therefore start their result from "".
    if (text.isEmpty())
        return;
    // resize may move or free the bytes that text points to, so a text inside this buffer is
    // copied first. The copy has its own buffer, so the inner call does not come here again.
    if (overlaps(text)) {
        gstr copy(text);
        append(copy);
        return;
    }
    int32_t old = len_;
    char* p = resize(old + text.length());
    std::memcpy(p + old, text.data(), static_cast<size_t>(text.length()));
}

void gstr::append(char c) { append(gstrSlice(&c, 1)); }

void gstr::adopt(gstr& other) noexcept
{
    if (&other == this)
        return;
    adopt(other.release());
}

// Takes ownership, so the pointer must come from malloc or realloc, as release hands it out; this
// string will free it later.
void gstr::adopt(gstrSlice released) noexcept
{
    std::free(getBuffer());
    ptr_ = released.data();
    len_ = released.length();
}

// Whoever receives the slice now has to free the buffer or pass it to adopt, since the slice
// itself never does.
gstrSlice gstr::release() noexcept
{
    gstrSlice out(ptr_, len_);
    ptr_ = nullptr;
    len_ = 0;
    return out;
}

void gstr::trim()
{
    int32_t first = 0;
    while (first < len_ && charClass::isWhite(ptr_[first]))
        ++first;
    int32_t last = len_;
    // Stopping at first handles a text of white space alone: both indexes meet and the result is
    // an empty buffer, not a missing one.
    while (last > first && charClass::isWhite(ptr_[last - 1]))
        --last;
    if (first == 0 && last == len_)
        return;
    assign(gstrSlice(ptr_ + first, last - first));
}

void gstr::assignHexDump(const gstrSlice& bytes)
{
    // Each byte takes two digits and each but the first a blank before it: 4 bytes give 4 * 3 - 1
    // = 11 characters. Zero bytes are a case of their own, as the formula would give -1.
    gstr out(bytes.isEmpty() ? 0 : bytes.length() * 3 - 1);
    char* p = out.getBuffer();
    for (int32_t i = 0; i < bytes.length(); ++i) {
        auto b = static_cast<unsigned char>(bytes[i]);
        if (i > 0)
            *p++ = ' ';
        *p++ = hexDigits[b >> 4];
        *p++ = hexDigits[b & 0x0F];
    }
    adopt(out);
}

namespace {

// Whether each of the eight bytes is printable and no comma: bytes below
// 0x80 add up without a carry into the next.
bool bareWord(uint64_t bytes)
{
    constexpr uint64_t ones = 0x0101010101010101ull;
    constexpr uint64_t highs = 0x8080808080808080ull;
    // This test must come first: with each byte at most 0x7F, the additions below stay within
    // their byte.
    if ((bytes & highs) != 0)
        return false;
    // Adding 0x60 sets the high bit from 0x20 upwards: 0x20 becomes 0x80, while 0x1F becomes 0x7F
    // and is reported as a control byte.
    uint64_t control = ~(bytes + 0x60 * ones) & highs;
    // Only 0x7F reaches 0x80 when 1 is added.
    uint64_t deleteChar = (bytes + ones) & highs;
    // The exclusive-or makes a comma 0 and any other byte at least 1. Adding 0x7F then leaves the
    // high bit clear for the comma alone.
    uint64_t comma = ~((bytes ^ (',' * ones)) + 0x7F * ones) & highs;
    return (control | deleteChar | comma) == 0;
}

} // namespace

// Nothing a reader would trim or split on. A saved station asks it of
// every value: eight bytes are looked at together.
bool gstr::writesBare(const gstrSlice& text) noexcept
{
    if (text.isEmpty())
        return true;
    // A reader would trim a blank at either end and take a leading double quote for the start of a
    // quoted item. A double quote further in does not prevent the bare form.
    if (text[0] == ' ' || text[0] == '"' || text[text.length() - 1] == ' ')
        return false;
    const char* bytes = text.data();
    int32_t i = 0;
    for (; i + 8 <= text.length(); i += 8) {
        uint64_t word = 0;
        // Copied with memcpy because the text may start at any address, where a direct 64-bit read
        // could be misaligned.
        std::memcpy(&word, bytes + i, sizeof word);
        if (!bareWord(word))
            return false;
    }
    // The rest that fills no whole word: of 20 bytes, the loop above takes 16 and this one the
    // last 4.
    for (; i < text.length(); ++i) {
        if (!charClass::isPrintable(bytes[i]) || bytes[i] == ',')
            return false;
    }
    return true;
}

void gstr::assignQuoted(const gstrSlice& text, bool appendEscaped, bool escapeQuotes)
{
    // The result is written straight into this string, which would overwrite or move a text that
    // lies inside it.
    if (overlaps(text)) {
        gstr copy(text);
        assignQuoted(copy, appendEscaped, escapeQuotes);
        return;
    }
    if (!appendEscaped && !escapeQuotes && writesBare(text)) {
        assign(text);
        return;
    }
    // In the quoted form an inner double quote has to be escaped, or it would end the item early;
    // a"b becomes "a\"b". Only appending with escapeQuotes off keeps it plain.
    bool quoted = !appendEscaped;
    bool plainQuote = appendEscaped && !escapeQuotes;
    if (quoted)
        assign('"');
    int32_t i = 0;
    while (i < text.length()) {
        int32_t run = plainRunEnd(text, i, plainQuote);
        append(text.at(i), run - i);
        // The run reached the end, so there is no byte at run to escape.
        if (run == text.length())
            break;
        // The parameter appendEscaped hides the method of that name, so the call needs this->.
        this->appendEscaped(text[run]);
        i = run + 1;
    }
    if (quoted)
        append('"');
}

// Returns from itself when the first byte already needs an escape, and the text's length when none
// does. A backslash ends the run whatever plainQuote says.
int32_t gstr::plainRunEnd(const gstrSlice& text, int32_t from, bool plainQuote) noexcept
{
    int32_t run = from;
    while (run < text.length() && charClass::isPrintable(text[run]) && text[run] != '\\'
           && (text[run] != '"' || plainQuote))
        ++run;
    return run;
}

// Writes no terminating NUL, so the caller must use the returned length.
int32_t gstr::escapeOf(char c, char* escape) noexcept
{
    escape[0] = '\\';
    switch (c) {
    case 0: escape[1] = '0'; return 2;
    case 8: escape[1] = 'b'; return 2;
    case 9: escape[1] = 't'; return 2;
    case 10: escape[1] = 'n'; return 2;
    case 11: escape[1] = 'v'; return 2;
    case 12: escape[1] = 'f'; return 2;
    case 13: escape[1] = 'r'; return 2;
    default: break;
    }
    // A printable byte, such as a backslash or a double quote, stands for itself after the
    // backslash.
    if (charClass::isPrintable(c)) {
        escape[1] = c;
        return 2;
    }
    escape[1] = 'x';
    // The cast to unsigned keeps the table index in range: 0xE9 gives 14 and 9, written \xE9,
    // where a signed char would shift to a negative index.
    escape[2] = hexDigits[static_cast<unsigned char>(c) >> 4];
    escape[3] = hexDigits[static_cast<unsigned char>(c) & 0x0F];
    return 4;
}

void gstr::appendEscaped(char c)
{
    char escape[4];
    append(escape, escapeOf(c, escape));
}

int gstr::substitute(const gstrSlice& templateText, const gstrSlice& value)
{
    gstr out("");
    int count = 0;
    int32_t i = 0;
    while (i < templateText.length()) {
        const char* percent = static_cast<const char*>(
            std::memchr(templateText.at(i), '%', static_cast<size_t>(templateText.length() - i)));
        int32_t next = percent ? static_cast<int32_t>(percent - templateText.data()) : templateText.length();
        out.append(templateText.at(i), next - i);
        if (!percent)
            break;
        // A pair is taken from the left before a single '%' is considered, so "%%%" gives '%'
        // followed by the value. Filling "50%% of %" with "x" gives "50% of x" and returns 1.
        if (next + 1 < templateText.length() && templateText[next + 1] == '%') {
            out.append('%');
            i = next + 2;
            continue;
        }
        out.append(value);
        ++count;
        i = next + 1;
    }
    adopt(out);
    return count;
}

// Doubles each '%', so that the text used as a template in substitute comes out as it was: "5%"
// becomes "5%%".
void gstr::escapePercent()
{
    if (!contains('%'))
        return;
    gstr out("");
    for (int32_t i = 0; i < len_; ++i) {
        if (ptr_[i] == '%')
            out.append('%');
        out.append(ptr_[i]);
    }
    adopt(out);
}

int gstr::replaceFirst(const gstrSlice& text, const gstrSlice& by, bool wholeWord, bool matchCase, int32_t start)
{
    return replaceAt(find(text, wholeWord, matchCase, start), text.length(), by);
}

int gstr::replaceFirstMatch(const gstrSlice& text, const gstrSlice& by, bool wholeWord, bool matchCase)
{
    return replaceAt(findMatch(text, wholeWord, matchCase), text.length(), by);
}

// The position comes straight from a search, so -1 means not found and leaves the string
// untouched.
int gstr::replaceAt(int32_t pos, int32_t length, const gstrSlice& by)
{
    if (pos < 0)
        return 0;
    gstr out(gstrSlice(ptr_, pos));
    out.append(by);
    out.append(ptr_ + pos + length, len_ - pos - length);
    adopt(out);
    return 1;
}

int gstr::replaceAll(const gstrSlice& text, const gstrSlice& by, bool wholeWord, bool matchCase)
{
    if (len_ < text.length())
        return 0;
    gstr out("");
    int count = 0;
    int32_t copied = 0;
    int32_t pos = 0;
    while (pos <= len_ - text.length()) {
        // Neighbours are checked in the original text, not in the result being built, so an
        // earlier replacement has no effect on what counts as a whole word.
        if (!sameBytes(ptr_ + pos, text.data(), text.length(), matchCase)
            || (wholeWord && !isWholeWord(*this, pos, text.length()))) {
            ++pos;
            continue;
        }
        out.append(ptr_ + copied, pos - copied);
        out.append(by);
        ++count;
        // The range from copied to pos is text not yet written out. Continuing after the
        // occurrence means replacements do not overlap: "aa" in "aaa" is replaced once and the
        // last 'a' is kept.
        copied = pos + text.length();
        // An empty text must still move on by one byte or the loop would not end. Without
        // wholeWord, replacing it by "-" in "ab" gives "-a-b-" and returns 3.
        pos = text.isEmpty() ? pos + 1 : copied;
    }
    if (count == 0)
        return 0;
    out.append(ptr_ + copied, len_ - copied);
    adopt(out);
    return count;
}

// Tests two half-open ranges for a common byte, with the terminating NUL counted as part of the
// buffer. An empty slice at the very start of the buffer does not count as overlapping.
bool gstr::overlaps(const gstrSlice& text) const noexcept
{
    return ptr_ && text.data() && text.data() < ptr_ + len_ + 1 && text.data() + text.length() > ptr_;
}
