#include "platform/caselessPack.h"

#include "foundation/textEncodings.h"

#include <QChar>

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

// The order of QString's case-insensitive comparison on the window
// characters of Windows-1252 bytes, which it compares by their case folds:
// each byte's rank among the folds of all 256, from 1 (a NUL's), so that a
// model text's ranks, one after the other, order it as that comparison
// orders its window text.
const std::array<uint8_t, 256>& caselessRanks()
{
    static const std::array<uint8_t, 256> ranks = [] {
        std::array<char32_t, 256> folds{};
        for (unsigned byte = 0; byte < 256; ++byte)
            folds[byte] = QChar::toCaseFolded(char32_t{windows1252ToUnicode(static_cast<unsigned char>(byte))});
        std::vector<char32_t> distinct(folds.begin(), folds.end());
        std::sort(distinct.begin(), distinct.end());
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        std::array<uint8_t, 256> made{};
        for (unsigned byte = 0; byte < 256; ++byte)
            made[byte] = static_cast<uint8_t>(
                1 + (std::lower_bound(distinct.begin(), distinct.end(), folds[byte]) - distinct.begin()));
        return made;
    }();
    return ranks;
}

// Of each byte, 1 where another byte's window character has the same case
// fold and a lesser code, else 0. Model texts that differ only by case are
// ordered by their characters' codes at the first character where they
// differ (compareCodes): the bits of a text's characters, the first the
// most significant, order it among those and tell it from them, as no fold
// is more than two of the window characters'.
const std::array<uint8_t, 256>& caseBits()
{
    static const std::array<uint8_t, 256> bits = [] {
        const std::array<uint8_t, 256>& ranks = caselessRanks();
        std::array<int, 257> firstOfRank;
        firstOfRank.fill(-1);
        std::array<uint8_t, 256> made{};
        for (unsigned byte = 0; byte < 256; ++byte) {
            int& other = firstOfRank[ranks[byte]];
            if (other < 0) {
                other = static_cast<int>(byte);
                continue;
            }
            bool greater = windows1252ToUnicode(static_cast<unsigned char>(byte)) >
                           windows1252ToUnicode(static_cast<unsigned char>(other));
            made[greater ? byte : static_cast<unsigned>(other)] = 1;
        }
        return made;
    }();
    return bits;
}

namespace {

// The bytes at at, the first the lowest.
template <class Word>
uint64_t littleEndianAt(const unsigned char* at)
{
    Word word;
    std::memcpy(&word, at, sizeof word);
    if constexpr (std::endian::native == std::endian::big)
        return sizeof word == 8 ? __builtin_bswap64(word) : __builtin_bswap32(static_cast<uint32_t>(word));
    return word;
}

// The bytes of a text of size bytes from from on, up to eight of them, as
// a little-endian number, 0 past them: words of the text read whole,
// those of a short one overlapping, rather than a byte at a time.
uint64_t wordAt(const unsigned char* text, int32_t size, int32_t from)
{
    int32_t count = size - from;
    if (count >= 8)
        return littleEndianAt<uint64_t>(text + from);
    if (count <= 0)
        return 0;
    if (size >= 8)
        return littleEndianAt<uint64_t>(text + size - 8) >> (8 * (8 - count));
    if (count >= 4)
        return littleEndianAt<uint32_t>(text) | littleEndianAt<uint32_t>(text + count - 4) << (8 * (count - 4));
    uint64_t word = text[0];
    for (int32_t i = 1; i < count; ++i)
        word |= uint64_t{text[i]} << (8 * i);
    return word;
}

// Eight characters' ranks, the first the most significant byte, and case
// bits, the first the highest of eight.
struct asciiPack {
    uint64_t ranks;
    uint32_t cases;
};

// The pack of eight ASCII characters, each a byte of word, the first the
// lowest, count of them (0 past them), eight ranks at once: in ASCII a
// character's rank is its code plus 1, and past the letters' cases, which
// rank as the small letters, 26 less.
asciiPack packAscii(uint64_t word, int32_t count)
{
    constexpr uint64_t ones = 0x0101010101010101u;
    constexpr uint64_t tops = 0x8080808080808080u;
    // 1 in each byte of a character at least least's code, of a word whose
    // bytes are all below 0x80.
    auto atLeast = [word](uint64_t least) { return ((word + (tops - least * ones)) & tops) >> 7; };
    uint64_t capital = atLeast('A') & ~atLeast('Z' + 1);
    uint64_t pastCapitals = atLeast('Z' + 1);
    uint64_t small = atLeast('a') & ~atLeast('z' + 1);
    uint64_t held = count <= 0 ? 0 : count >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * count)) - 1;
    uint64_t ranked = ((word + ones + 6 * capital) - 26 * pastCapitals) & held;
    // The case bit of each small letter gathered by one product.
    return {__builtin_bswap64(ranked), static_cast<uint32_t>(((small & held) * 0x8040201008040201u) >> 56)};
}

} // namespace

caselessPack caselessPackOf(const unsigned char* bytes, int32_t count)
{
    constexpr int32_t half = 8;
    uint64_t first = wordAt(bytes, count, 0);
    uint64_t second = wordAt(bytes, count, half);
    caselessPack pack{0, 0, 0};
    if (((first | second) & 0x8080808080808080u) == 0) {
        asciiPack high = packAscii(first, count);
        asciiPack low = packAscii(second, count - half);
        return {high.ranks, low.ranks, high.cases << half | low.cases};
    }
    const std::array<uint8_t, 256>& ranks = caselessRanks();
    const std::array<uint8_t, 256>& cases = caseBits();
    for (int32_t i = 0; i < 2 * half; ++i) {
        uint64_t& into = i < half ? pack.high : pack.low;
        into = (into << 8) | (i < count ? ranks[bytes[i]] : 0u);
        pack.cases = (pack.cases << 1) | (i < count ? cases[bytes[i]] : 0u);
    }
    return pack;
}
