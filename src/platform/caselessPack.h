#pragma once

#include <array>
#include <cstdint>

// The order of QString's case-insensitive comparison on the window
// characters of Windows-1252 bytes, which it compares by their case folds:
// each byte's rank among the folds of all 256, from 1 (a NUL's), so that a
// model text's ranks, one after the other, order it as that comparison
// orders its window text.
const std::array<uint8_t, 256>& caselessRanks();

// Of each byte, 1 where another byte's window character has the same case
// fold and a lesser code, else 0. Model texts that differ only by case are
// ordered by their characters' codes at the first character where they
// differ (compareCodes): the bits of a text's characters, the first the
// most significant, order it among those and tell it from them, as no fold
// is more than two of the window characters'.
const std::array<uint8_t, 256>& caseBits();

// Up to sixteen characters packed by their caseless ranks (caselessRanks),
// the first the most significant byte of high, 0 past the last, and their
// case bits (caseBits), the first the most significant of sixteen.
struct caselessPack {
    uint64_t high;
    uint64_t low;
    uint32_t cases;
};

// The pack of a text's count bytes from bytes on, of which it reads the
// first sixteen at most (none where count is not above 0). Most texts of
// a station are ASCII: their characters are packed eight at a time.
caselessPack caselessPackOf(const unsigned char* bytes, int32_t count);
