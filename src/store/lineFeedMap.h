#pragma once

#include <bit>
#include <cstdint>
#include <memory>

// Where the line feeds of a block of bytes are, one bit per byte, so that
// the end of a line is found without searching its bytes again. Station
// lines are short: one pass that marks every line feed of a block costs
// less than a search per line, and the reader and the look-ahead both find
// the same line ends in it.
class lineFeedMap {
public:
    // Room for blocks of up to capacity bytes.
    explicit lineFeedMap(int capacity);

    // Marks the line feeds of bytes[0, count); what was marked before goes.
    void mark(const char* bytes, int count) noexcept;
    // The first line feed at or after from and before limit (both at most
    // the count marked); -1 when there is none.
    int next(int from, int limit) const noexcept
    {
        if (from >= limit)
            return -1;
        // Most lines end in the word they start in or in the next one: both
        // are looked at without a branch, which a line's length would make
        // a guess.
        auto w = static_cast<unsigned>(from) / wordBits;
        uint64_t first = bits_[w] & (~uint64_t{0} << (static_cast<unsigned>(from) % wordBits));
        int inFirst = std::countr_zero(first);
        int inSecond = static_cast<int>(wordBits) + std::countr_zero(bits_[w + 1]);
        int offset = first ? inFirst : inSecond;
        while (offset == 2 * static_cast<int>(wordBits)) {
            w += 2;
            if (w * wordBits >= static_cast<unsigned>(limit))
                return -1;
            offset = bits_[w] ? std::countr_zero(bits_[w]) : static_cast<int>(wordBits) + std::countr_zero(bits_[w + 1]);
        }
        int at = static_cast<int>(w * wordBits) + offset;
        return at < limit ? at : -1;
    }

private:
    static constexpr unsigned wordBits = 64;

    int words_;
    std::unique_ptr<uint64_t[]> bits_;
};
