/*
 * Turns a block of bytes into a bitmap of its line feeds, one 64-bit word per 64 bytes, which next
 * then searches. The SSE2 path and the byte loop produce the same bits.
 */
#include "store/lineFeedMap.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The line feeds of 64 bytes, one bit each, the first byte in bit 0.
uint64_t lineFeedsOf64(const char* p) noexcept
{
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    uint64_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
        auto mask = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, lf)));
        bits |= static_cast<uint64_t>(mask) << (16 * i);
    }
    return bits;
#else
    uint64_t bits = 0;
    for (int i = 0; i < 64; ++i)
        bits |= static_cast<uint64_t>(p[i] == '\n') << i;
    return bits;
#endif
}

} // namespace

lineFeedMap::lineFeedMap(int capacity)
    : words_(capacity / static_cast<int>(wordBits) + 3), bits_(std::make_unique<uint64_t[]>(static_cast<size_t>(words_)))
{
}

void lineFeedMap::mark(const char* bytes, int count) noexcept
{
    constexpr int perWord = static_cast<int>(wordBits);
    int whole = count / perWord;
    for (int w = 0; w < whole; ++w)
        bits_[w] = lineFeedsOf64(bytes + w * perWord);
    // Clears marks left by a longer block and zeroes the spare words, which next may read past the
    // last marked one.
    std::memset(bits_.get() + whole, 0, static_cast<size_t>(words_ - whole) * sizeof(uint64_t));
    // The tail goes byte by byte, as lineFeedsOf64 would read beyond count. With count 70, byte 64
    // becomes bit 0 of word 1.
    for (int i = whole * perWord; i < count; ++i) {
        if (bytes[i] == '\n')
            bits_[whole] |= uint64_t{1} << (i - whole * perWord);
    }
}
