#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>

// The first ranks of a text of printable ASCII characters alone, as a
// sort's key holds them, and which of its characters are capitals, read
// thirty-two characters at a time by the processor's vector instructions
// where it has them (AVX2). Most tags and names of a station are such
// texts, and making their keys a character at a time was a quarter of the
// first sort of a big list by them.
class printableRanks {
public:
    // The printable characters, from the space to the tilde.
    static constexpr unsigned firstCharacter = 0x20;
    static constexpr unsigned characters = 0x7F - firstCharacter;
    // The longest text read at once; a longer one is not read.
    static constexpr int32_t longest = 32;
    // How many sets of characters a reader watches for.
    static constexpr size_t watchedCount = 2;

    struct packedText {
        // The first ranks, bits each, the first character's the most
        // significant, a text's end a 0 in each place past it: the first
        // 64 / bits in the first number, the next six in the second and
        // the next 64 / bits in the third.
        std::array<uint64_t, 3> numbers;
        // A bit for each character that is a capital ('A' to 'Z'), the
        // first character's the most significant of the 32.
        uint32_t capitals;
        // Whether the text holds a character of each watched set.
        std::array<bool, watchedCount> holds;
    };

    using characterSet = std::bitset<characters>;
    using watchedSets = std::array<characterSet, watchedCount>;

    // ranks: the first rank of each printable character, the space's
    // first. starts and ends: the printable characters that may start a
    // letter the collation joins and those that may end one. watched: sets
    // of characters whose presence in a text packedText::holds tells.
    explicit printableRanks(const std::array<uint8_t, characters>& ranks, const characterSet& starts = {},
                            const characterSet& ends = {}, const watchedSets& watched = {});

    // Whether this processor can read texts so; where not, pack reads none.
    static bool available();

    // Packs the text's ranks as packedText tells, with bits of 7 or 8 (a rank
    // of 7 bits no more than 127). False, out unset, where the text is
    // empty, longer than longest or holds a character that is not
    // printable ASCII or one that may start a joined letter right before
    // one that may end it, or where the processor cannot read it so.
    template <int bits>
    bool pack(const unsigned char* chars, int32_t length, packedText& out) const;

    // The 32 bytes the reading works with at once.
    using vectorBytes = std::array<uint8_t, 32>;
    static constexpr size_t vectorCount = 28;

private:
    // Each 32 bytes the reading uses, the ranks' tables and its constants,
    // held here rather than written into the code: the compiler builds each
    // constant of the code anew for each text from a number, some forty
    // instructions a text, where one held in memory is read by the
    // instruction that uses it.
    alignas(32) std::array<vectorBytes, vectorCount> vectors_{};
    bool readable_;
    // What is looked for in a text besides its ranks: pairs that may start
    // a joined letter, where some printable character may start one and
    // some may end one; the characters of each watched set not empty.
    unsigned lookups_;
};
