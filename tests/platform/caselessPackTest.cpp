#include "platform/caselessPack.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The pack as the tables give it, one byte at a time.
caselessPack packByTables(const std::string& text)
{
    caselessPack pack{0, 0, 0};
    for (size_t i = 0; i < 16; ++i) {
        auto byte = static_cast<unsigned char>(i < text.size() ? text[i] : 0);
        uint64_t& into = i < 8 ? pack.high : pack.low;
        into = (into << 8) | (i < text.size() ? caselessRanks()[byte] : 0u);
        pack.cases = (pack.cases << 1) | (i < text.size() ? caseBits()[byte] : 0u);
    }
    return pack;
}

void expectPackedAsByTables(const std::string& text)
{
    caselessPack expected = packByTables(text);
    // The text fills a block of its own, so that a read past it shows
    // under the address sanitizer.
    std::vector<unsigned char> held(text.begin(), text.end());
    caselessPack packed = caselessPackOf(held.data(), static_cast<int32_t>(held.size()));
    EXPECT_EQ(packed.high, expected.high) << text;
    EXPECT_EQ(packed.low, expected.low) << text;
    EXPECT_EQ(packed.cases, expected.cases) << text;
}

} // namespace

// Every byte, at every place of texts of every length a key packs and
// past it, among ASCII characters or others, packs as the tables rank it.
TEST(caselessPack, PacksEveryByteAtEveryPlaceAsTheTablesDo)
{
    std::mt19937 random(7);
    for (size_t length = 1; length <= 18; ++length) {
        for (size_t at = 0; at < length; ++at) {
            for (unsigned byte = 0; byte < 256; ++byte) {
                std::string text(length, ' ');
                for (char& c : text)
                    c = static_cast<char>(random() % 4 == 0 ? random() % 256 : 32 + random() % 95);
                text[at] = static_cast<char>(byte);
                expectPackedAsByTables(text);
                for (char& c : text)
                    c = c & 0x80 ? 'q' : c;
                text[at] = static_cast<char>(byte);
                expectPackedAsByTables(text);
            }
        }
    }
    expectPackedAsByTables("");
}
