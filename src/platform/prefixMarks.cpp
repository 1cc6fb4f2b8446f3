#include "platform/prefixMarks.h"

#include "platform/prefixLetters.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t blockRows = 64;
constexpr size_t spanRows = blockRows * blockRows;

} // namespace

prefixMarks::wanted prefixMarks::of(const std::vector<uint8_t>& typedClasses, const prefixLetters& letters)
{
    wanted typed;
    typed.length = static_cast<int>(std::min<size_t>(typedClasses.size(), reach));
    for (int i = 0; i < typed.length; ++i) {
        uint8_t foldClass = typedClasses[static_cast<size_t>(i)];
        if (!letters.readAsAnother(foldClass))
            continue;
        if (typed.count < 2) {
            typed.at[typed.count] = static_cast<uint8_t>(i);
            typed.classOf[typed.count] = foldClass;
        }
        ++typed.count;
    }
    return typed;
}

prefixMarks::prefixMarks(size_t count)
    : rows_(count, row{{reach, reach}, {0, 0}}), blocks_((count + blockRows - 1) / blockRows),
      spans_((count + spanRows - 1) / spanRows)
{
}

namespace {

// Where the eight bytes that hold the first byte outside printable ASCII
// start, read eight at a time; past the last eight where none is.
int32_t firstUnprintable(const char* bytes, int32_t end)
{
    constexpr uint64_t ones = 0x0101010101010101;
    constexpr uint64_t highs = 0x8080808080808080;
    int32_t first = 0;
    for (; first + 8 <= end; first += 8) {
        uint64_t word = 0;
        std::memcpy(&word, bytes + first, 8);
        // A byte below 0x20, or above 0x7E.
        if ((((word - ones * 0x20) & ~word) | ((word + ones * (127 - 0x7E)) | word)) & highs)
            break;
    }
    return first;
}

} // namespace

// A text of printable ASCII characters is passed over eight bytes at a time
// where no such character is read as another. The row's block and span
// take its marks at once, so that a search may pass over the rows marked
// while others are still to be.
void prefixMarks::mark(size_t at, const listedText& text, const prefixLetters& letters)
{
    row& r = rows_[at];
    int found = 0;
    int32_t end = std::min<int32_t>(text.length(), reach);
    int32_t start = text.bytes() && !letters.marksPrintable() ? firstUnprintable(text.bytes(), end) : 0;
    for (int32_t i = start; i < end && found < 2; ++i) {
        int byte = text.byteAt(i);
        uint8_t foldClass = byte < 0 ? prefixLetters::noClass : letters.markOf(static_cast<unsigned char>(byte));
        if (foldClass == prefixLetters::unmarked)
            continue;
        r.at[found] = static_cast<uint8_t>(i);
        r.classOf[found] = foldClass;
        ++found;
    }
    summary s{r.at[0], r.at[1], bitOf(r.at[0], r.classOf[0]), bitOf(r.at[1], r.classOf[1])};
    add(blocks_[at / blockRows], s);
    add(spans_[at / spanRows], s);
}

uint64_t prefixMarks::bitOf(uint8_t at, uint8_t foldClass)
{
    uint32_t mixed = (static_cast<uint32_t>(at) * 0x9E3779B1u) ^ (static_cast<uint32_t>(foldClass) * 0x85EBCA77u);
    return uint64_t{1} << (mixed >> 26);
}

void prefixMarks::add(summary& into, const summary& s)
{
    into.farthestFirst = std::max(into.farthestFirst, s.farthestFirst);
    into.farthestSecond = std::max(into.farthestSecond, s.farthestSecond);
    into.firsts |= s.firsts;
    into.seconds |= s.seconds;
}

// A typed text with no character read as another's wants rows with none
// before its end; one with one, the same there and no other before its
// end; one with more, the same two first.
bool prefixMarks::fits(const row& r, const wanted& typed)
{
    if (typed.count == 0)
        return r.at[0] >= typed.length;
    if (r.at[0] != typed.at[0] || r.classOf[0] != typed.classOf[0])
        return false;
    if (typed.count == 1)
        return r.at[1] >= typed.length;
    return r.at[1] == typed.at[1] && r.classOf[1] == typed.classOf[1];
}

// Whether some row the summary stands for may fit.
bool prefixMarks::passes(const summary& s, const wanted& typed)
{
    if (typed.count == 0)
        return s.farthestFirst >= typed.length;
    if ((s.firsts & bitOf(typed.at[0], typed.classOf[0])) == 0)
        return false;
    if (typed.count == 1)
        return s.farthestSecond >= typed.length;
    return (s.seconds & bitOf(typed.at[1], typed.classOf[1])) != 0;
}

size_t prefixMarks::next(size_t first, size_t end, const wanted& typed) const
{
    end = std::min(end, rows_.size());
    size_t at = first;
    while (at < end) {
        if (at % spanRows == 0 && !passes(spans_[at / spanRows], typed)) {
            at += spanRows;
            continue;
        }
        if (at % blockRows == 0 && !passes(blocks_[at / blockRows], typed)) {
            at += blockRows;
            continue;
        }
        if (fits(rows_[at], typed))
            return at;
        ++at;
    }
    return end;
}
