#include "platform/printableRanks.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define KORVEL_PRINTABLE_RANKS_BY_VECTORS 1
#endif

namespace {

// The vectors printableRanks holds, by their places: the six tables of the
// ranks of sixteen characters each, counted from the space, each in both
// halves, as the processor looks up in each half apart; what is taken off
// a character to count it from the start of each table; then the
// constants.
enum vectorPlace : size_t {
    rankTables = 0,
    tableStarts = 6,
    outsideTable = 12, // added with saturation, sets the top bit of every byte past a table's sixteen
    beforeSpace,
    afterTilde,
    beforeA,
    afterZ,
    places,    // 0 to 31
    backwards, // 15 to 0 in each half
    lowBytes,  // the low byte of each 16 bits
    lowHalves, // the low 16 bits of each 32
    lowWords,  // the low 32 bits of each 64
    // Of the characters that may start a joined letter and of those that
    // may end one, a row for each low four bits, a bit in it for each high
    // four; then each high four's bit.
    startRows,
    endRows,
    highBits,
    lowFours, // the low four bits of each byte
    watchedRows, // of each watched set, as of those above
    vectorPlaces = watchedRows + printableRanks::watchedCount
};

// What packByVectors looks for besides the ranks.
enum lookup : unsigned {
    joinStarts = 1,
    watchedFirst = 2, // and each next watched set the next bit
};
static_assert(vectorPlaces == printableRanks::vectorCount);
constexpr size_t rankTableCount = tableStarts - rankTables;

void fillVector(printableRanks::vectorBytes& vector, uint8_t byte) { vector.fill(byte); }

// Each unit of the given bytes a low mask of lowBytes bytes.
void fillLowMask(printableRanks::vectorBytes& vector, size_t unit, size_t lowBytes)
{
    for (size_t i = 0; i < vector.size(); ++i)
        vector[i] = i % unit < lowBytes ? 0xFF : 0x00;
}

// The rows of a set of characters for a look-up by their low four bits,
// each row the set's high fours, in both halves.
void fillRows(printableRanks::vectorBytes& rows, const printableRanks::characterSet& set)
{
    for (size_t c = 0; c < set.size(); ++c) {
        if (!set[c])
            continue;
        size_t code = c + printableRanks::firstCharacter;
        rows[code % 16] |= static_cast<uint8_t>(1u << (code / 16));
        rows[16 + code % 16] |= static_cast<uint8_t>(1u << (code / 16));
    }
}

} // namespace

printableRanks::printableRanks(const std::array<uint8_t, characters>& ranks, const characterSet& starts,
                               const characterSet& ends, const watchedSets& watched)
    : readable_(available()), lookups_(starts.any() && ends.any() ? unsigned{joinStarts} : 0u)
{
    for (size_t table = 0; table < rankTableCount; ++table) {
        for (size_t i = 0; i < 32; ++i) {
            size_t c = table * 16 + i % 16;
            vectors_[rankTables + table][i] = c < characters ? ranks[c] : 0;
        }
        fillVector(vectors_[tableStarts + table], static_cast<uint8_t>(firstCharacter + 16 * table));
    }
    fillVector(vectors_[outsideTable], 0x70);
    fillVector(vectors_[beforeSpace], 0x1F);
    fillVector(vectors_[afterTilde], 0x7F);
    fillVector(vectors_[beforeA], 'A' - 1);
    fillVector(vectors_[afterZ], 'Z' + 1);
    for (size_t i = 0; i < 32; ++i) {
        vectors_[places][i] = static_cast<uint8_t>(i);
        vectors_[backwards][i] = static_cast<uint8_t>(15 - i % 16);
    }
    fillLowMask(vectors_[lowBytes], 2, 1);
    fillLowMask(vectors_[lowHalves], 4, 2);
    fillLowMask(vectors_[lowWords], 8, 4);
    fillRows(vectors_[startRows], starts);
    fillRows(vectors_[endRows], ends);
    for (size_t i = 0; i < 32; ++i)
        vectors_[highBits][i] = i % 16 < 8 ? static_cast<uint8_t>(1u << (i % 16)) : 0;
    fillVector(vectors_[lowFours], 0x0F);
    for (size_t set = 0; set < watched.size(); ++set) {
        fillRows(vectors_[watchedRows + set], watched[set]);
        if (watched[set].any())
            lookups_ |= watchedFirst << set;
    }
}

#ifdef KORVEL_PRINTABLE_RANKS_BY_VECTORS

namespace {

using vectorBytes = printableRanks::vectorBytes;

[[gnu::target("avx2")]] inline __m256i loadedVector(const vectorBytes& vector)
{
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(vector.data()));
}

// The smallest page the processor maps: 32 bytes that do not cross a
// multiple of it lie in one page, which is readable whole where one of
// its bytes is.
constexpr uintptr_t smallestPage = 4096;

// The 32 bytes from chars on, of which the first length are the text's:
// read where they lie when they do not cross into the next page, which
// may not be readable; else the text is copied. The bytes past the text
// are never used, so the reader of memory errors is not to count them.
[[gnu::target("avx2"), gnu::no_sanitize_address]] inline __m256i textBytes(const unsigned char* chars,
                                                                            int32_t length)
{
    if ((reinterpret_cast<uintptr_t>(chars) & (smallestPage - 1)) <= smallestPage - printableRanks::longest)
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(chars));
    alignas(32) vectorBytes copied{};
    std::memcpy(copied.data(), chars, static_cast<size_t>(length));
    return loadedVector(copied);
}

// Each byte's rank from the six tables: a table gives a byte its entry by
// the byte's low four bits, and none where its top bit is set, which the
// saturating add sets in every byte outside the table's sixteen.
[[gnu::target("avx2")]] inline __m256i ranksOf(__m256i bytes, const vectorBytes* vectors)
{
    __m256i ranks = _mm256_setzero_si256();
    for (size_t table = 0; table < rankTableCount; ++table) {
        __m256i inTable = _mm256_sub_epi8(bytes, loadedVector(vectors[tableStarts + table]));
        __m256i at = _mm256_adds_epu8(inTable, loadedVector(vectors[outsideTable]));
        ranks = _mm256_or_si256(ranks, _mm256_shuffle_epi8(loadedVector(vectors[rankTables + table]), at));
    }
    return ranks;
}

// A bit for each byte set in the mask, the first byte's the most
// significant.
[[gnu::target("avx2")]] inline uint32_t firstMostSignificant(__m256i mask, const vectorBytes* vectors)
{
    __m256i reversed = _mm256_shuffle_epi8(mask, loadedVector(vectors[backwards]));
    reversed = _mm256_permute2x128_si256(reversed, reversed, 1);
    return static_cast<uint32_t>(_mm256_movemask_epi8(reversed));
}

// A bit for each of the text's characters (inText, of inTextBits) in the
// set whose rows are given, the first character's the least significant;
// a byte's high four bits are highs. Printable characters are below 0x80,
// so that the look-up by a byte takes its low four bits.
[[gnu::target("avx2")]] inline uint32_t membersOf(__m256i bytes, __m256i highs, uint32_t inTextBits,
                                                  const vectorBytes& rows)
{
    __m256i member = _mm256_and_si256(_mm256_shuffle_epi8(loadedVector(rows), bytes), highs);
    auto outside = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(member, _mm256_setzero_si256())));
    return ~outside & inTextBits;
}

// Each byte's high four bits as a bit, for membersOf.
[[gnu::target("avx2")]] inline __m256i highsOf(__m256i bytes, const vectorBytes* vectors)
{
    __m256i highFours = _mm256_and_si256(_mm256_srli_epi16(bytes, 4), loadedVector(vectors[lowFours]));
    return _mm256_shuffle_epi8(loadedVector(vectors[highBits]), highFours);
}

// Looks for what lookups tells besides the ranks: false where a character
// that may start a joined letter is right before one that may end it;
// else true, with whether the text holds a character of each watched set.
[[gnu::target("avx2")]] inline bool lookedThrough(__m256i bytes, __m256i inText, const vectorBytes* vectors,
                                                  unsigned lookups, printableRanks::packedText& out)
{
    out.holds = {};
    if (lookups == 0)
        return true;
    __m256i highs = highsOf(bytes, vectors);
    auto inTextBits = static_cast<uint32_t>(_mm256_movemask_epi8(inText));
    if ((lookups & joinStarts) != 0) {
        uint32_t starts = membersOf(bytes, highs, inTextBits, vectors[startRows]);
        uint32_t ends = membersOf(bytes, highs, inTextBits, vectors[endRows]);
        if (((starts << 1) & ends) != 0)
            return false;
    }
    for (size_t set = 0; set < out.holds.size(); ++set) {
        if ((lookups & (watchedFirst << set)) != 0)
            out.holds[set] = membersOf(bytes, highs, inTextBits, vectors[watchedRows + set]) != 0;
    }
    return true;
}

// Ranks of 7 bits, a byte each, packed into the three numbers: within
// each 8 bytes, pairs, then fours, then the eight, each earlier part
// shifted above the later; then the eights cut where the numbers end.
[[gnu::target("avx2")]] inline std::array<uint64_t, 3> packedSevens(__m256i ranks, const vectorBytes* vectors)
{
    __m256i x = _mm256_or_si256(_mm256_slli_epi16(_mm256_and_si256(ranks, loadedVector(vectors[lowBytes])), 7),
                                _mm256_srli_epi16(ranks, 8));
    x = _mm256_or_si256(_mm256_slli_epi32(_mm256_and_si256(x, loadedVector(vectors[lowHalves])), 14),
                        _mm256_srli_epi32(x, 16));
    x = _mm256_or_si256(_mm256_slli_epi64(_mm256_and_si256(x, loadedVector(vectors[lowWords])), 28),
                        _mm256_srli_epi64(x, 32));
    alignas(32) std::array<uint64_t, 4> eights;
    _mm256_store_si256(reinterpret_cast<__m256i*>(eights.data()), x);
    // Nine ranks, six, and nine: the ninth of the first is the top of the
    // second eight, whose last starts the third number.
    return {(eights[0] << 7) | (eights[1] >> 49), (eights[1] >> 7) & ((uint64_t{1} << 42) - 1),
            ((eights[1] & 0x7F) << 56) | eights[2]};
}

// Ranks of 8 bits: eight, six and eight bytes, read most significant first.
[[gnu::target("avx2")]] inline std::array<uint64_t, 3> packedEights(__m256i ranks)
{
    alignas(32) vectorBytes bytes;
    _mm256_store_si256(reinterpret_cast<__m256i*>(bytes.data()), ranks);
    auto bigEndian = [&bytes](size_t from) {
        uint64_t number;
        std::memcpy(&number, bytes.data() + from, sizeof number);
        return __builtin_bswap64(number);
    };
    return {bigEndian(0), bigEndian(8) >> 16, bigEndian(14)};
}

template <int bits>
[[gnu::target("avx2")]] bool packByVectors(const vectorBytes* vectors, unsigned lookups, const unsigned char* chars,
                                           int32_t length, printableRanks::packedText& out)
{
    __m256i inText = _mm256_cmpgt_epi8(_mm256_set1_epi8(static_cast<char>(length)), loadedVector(vectors[places]));
    __m256i bytes = textBytes(chars, length);
    // Signed, so that the bytes from 0x80 on are below the space.
    __m256i printable = _mm256_and_si256(_mm256_cmpgt_epi8(bytes, loadedVector(vectors[beforeSpace])),
                                         _mm256_cmpgt_epi8(loadedVector(vectors[afterTilde]), bytes));
    if (!_mm256_testc_si256(printable, inText))
        return false;
    if (!lookedThrough(bytes, inText, vectors, lookups, out))
        return false;
    __m256i ranks = _mm256_and_si256(ranksOf(bytes, vectors), inText);
    __m256i capitals = _mm256_and_si256(_mm256_cmpgt_epi8(bytes, loadedVector(vectors[beforeA])),
                                        _mm256_cmpgt_epi8(loadedVector(vectors[afterZ]), bytes));
    out.capitals = firstMostSignificant(_mm256_and_si256(capitals, inText), vectors);
    if constexpr (bits == 7)
        out.numbers = packedSevens(ranks, vectors);
    else
        out.numbers = packedEights(ranks);
    return true;
}

} // namespace

bool printableRanks::available()
{
    static const bool vectors = __builtin_cpu_supports("avx2");
    return vectors;
}

template <int bits>
bool printableRanks::pack(const unsigned char* chars, int32_t length, packedText& out) const
{
    static_assert(bits == 7 || bits == 8);
    if (length < 1 || length > longest || !readable_)
        return false;
    return packByVectors<bits>(vectors_.data(), lookups_, chars, length, out);
}

#else

bool printableRanks::available() { return false; }

template <int bits>
bool printableRanks::pack(const unsigned char*, int32_t, packedText&) const
{
    return false;
}

#endif

template bool printableRanks::pack<7>(const unsigned char*, int32_t, packedText&) const;
template bool printableRanks::pack<8>(const unsigned char*, int32_t, packedText&) const;
