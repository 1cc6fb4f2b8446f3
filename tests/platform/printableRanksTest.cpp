// Texts of printable ASCII read by their first ranks thirty-two characters
// at a time: the numbers and capitals a character at a time gives, for any
// ranks, text and place in memory, the last bytes before an unreadable
// page included; any other text is left to the caller.

#include "platform/printableRanks.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <string>

namespace {

using rankTable = std::array<uint8_t, printableRanks::characters>;

// The oracle: each rank shifted into its number in turn, a 0 past the
// text's end; each capital's bit from the top.
printableRanks::packedText oneAtATime(const rankTable& ranks, const std::string& text, int bits)
{
    const int inFirst = 64 / bits;
    const std::array<size_t, 3> ends{size_t(inFirst), size_t(inFirst + 6), size_t(2 * inFirst + 6)};
    printableRanks::packedText packed{};
    size_t place = 0;
    for (size_t n = 0; n < ends.size(); ++n) {
        for (; place < ends[n]; ++place) {
            uint64_t rank = place < text.size() ? ranks[static_cast<unsigned char>(text[place]) - 0x20] : 0;
            packed.numbers[n] = (packed.numbers[n] << bits) | rank;
        }
    }
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] >= 'A' && text[i] <= 'Z')
            packed.capitals |= 1u << (31 - i);
    }
    return packed;
}

rankTable randomRanks(std::mt19937& random, int bits)
{
    std::uniform_int_distribution<int> rank(1, (1 << bits) - 1);
    rankTable ranks{};
    for (uint8_t& r : ranks)
        r = static_cast<uint8_t>(rank(random));
    return ranks;
}

// Printable texts with the characters at the ends of the tables and of the
// capitals often among them.
std::string randomText(std::mt19937& random, size_t length)
{
    static const std::string edges = " /0?@AOPZ[_`aopz{~";
    std::uniform_int_distribution<int> printable(0x20, 0x7E);
    std::uniform_int_distribution<size_t> edge(0, edges.size() - 1);
    std::string text;
    for (size_t i = 0; i < length; ++i)
        text += random() % 3 == 0 ? edges[edge(random)] : static_cast<char>(printable(random));
    return text;
}

template <int bits>
bool packed(const printableRanks& reader, const std::string& text, printableRanks::packedText& out)
{
    return reader.pack<bits>(reinterpret_cast<const unsigned char*>(text.data()), static_cast<int32_t>(text.size()),
                             out);
}

void expectSame(const printableRanks::packedText& read, const printableRanks::packedText& expected,
                const std::string& text)
{
    EXPECT_EQ(read.numbers, expected.numbers) << '"' << text << '"';
    EXPECT_EQ(read.capitals, expected.capitals) << '"' << text << '"';
}

class printableRanksTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        if (!printableRanks::available())
            GTEST_SKIP() << "this processor reads texts a character at a time";
    }

    bool pack(const printableRanks& reader, const std::string& text, printableRanks::packedText& out) const
    {
        return GetParam() == 7 ? packed<7>(reader, text, out) : packed<8>(reader, text, out);
    }
};

TEST_P(printableRanksTest, PacksAsOneCharacterAtATimeDoes)
{
    std::mt19937 random(7u + static_cast<unsigned>(GetParam()));
    for (int table = 0; table < 20; ++table) {
        rankTable ranks = randomRanks(random, GetParam());
        printableRanks reader(ranks);
        for (size_t length = 1; length <= printableRanks::longest; ++length) {
            for (int sample = 0; sample < 40; ++sample) {
                std::string text = randomText(random, length);
                printableRanks::packedText read{};
                ASSERT_TRUE(pack(reader, text, read)) << '"' << text << '"';
                expectSame(read, oneAtATime(ranks, text, GetParam()), text);
            }
        }
    }
}

TEST_P(printableRanksTest, LeavesEveryOtherTextToTheCaller)
{
    std::mt19937 random(11);
    printableRanks reader(randomRanks(random, GetParam()));
    printableRanks::packedText read{};
    EXPECT_FALSE(pack(reader, "", read));
    EXPECT_FALSE(pack(reader, randomText(random, printableRanks::longest + 1), read));
    for (unsigned byte = 0; byte < 256; ++byte) {
        if (byte >= 0x20 && byte < 0x7F)
            continue;
        for (size_t at : {size_t{0}, size_t{9}, size_t{printableRanks::longest - 1}}) {
            std::string text = randomText(random, printableRanks::longest);
            text[at] = static_cast<char>(byte);
            EXPECT_FALSE(pack(reader, text, read)) << "byte " << byte << " at " << at;
            // Past the text's end, the same byte is no part of it.
            EXPECT_TRUE(pack(reader, text.substr(0, at), read) || at == 0) << "byte " << byte << " after " << at;
        }
    }
}

// Where some characters may start a joined letter and some end one, as
// Danish "aa" and Czech "ch" do: a text where one of the first is right
// before one of the second is left to the caller, every other read. And
// whether a text holds a character of each set the caller watches.
TEST_P(printableRanksTest, LooksAtEachCharacterAsTheCallerAsks)
{
    std::mt19937 random(17);
    auto randomSet = [&random](int members) {
        printableRanks::characterSet set;
        for (int i = 0; i < members; ++i)
            set.set(random() % set.size());
        return set;
    };
    auto in = [](const printableRanks::characterSet& set, char c) { return set[static_cast<size_t>(c - 0x20)]; };
    for (int sets = 0; sets < 24; ++sets) {
        rankTable ranks = randomRanks(random, GetParam());
        // Some readers look for pairs alone, some for watched characters
        // alone, some for both.
        printableRanks::characterSet starts = sets % 3 == 1 ? printableRanks::characterSet{} : randomSet(4);
        printableRanks::characterSet ends = randomSet(4);
        printableRanks::watchedSets watched{};
        if (sets % 3 != 0)
            watched = {randomSet(3), randomSet(sets % 2 == 0 ? 0 : 12)};
        printableRanks reader(ranks, starts, ends, watched);
        for (int sample = 0; sample < 2000; ++sample) {
            std::string text = randomText(random, 1 + random() % printableRanks::longest);
            bool joins = false;
            for (size_t i = 1; i < text.size(); ++i)
                joins = joins || (in(starts, text[i - 1]) && in(ends, text[i]));
            printableRanks::packedText read{};
            ASSERT_EQ(pack(reader, text, read), !joins) << '"' << text << '"';
            if (joins)
                continue;
            expectSame(read, oneAtATime(ranks, text, GetParam()), text);
            for (size_t set = 0; set < watched.size(); ++set) {
                bool holds = std::any_of(text.begin(), text.end(), [&](char c) { return in(watched[set], c); });
                EXPECT_EQ(read.holds[set], holds) << '"' << text << "\" set " << set;
            }
        }
    }
}

// A text that ends where the memory that may be read ends: its bytes are
// read, and none past them.
TEST_P(printableRanksTest, ReadsATextAtTheEndOfItsPage)
{
    const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    void* memory = mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    auto* bytes = static_cast<char*>(memory);
    ASSERT_EQ(mprotect(bytes + page, page, PROT_NONE), 0);
    std::mt19937 random(13);
    rankTable ranks = randomRanks(random, GetParam());
    printableRanks reader(ranks);
    for (size_t length = 1; length <= printableRanks::longest; ++length) {
        std::string text = randomText(random, length);
        for (char* at : {bytes + page - length, bytes + page - printableRanks::longest - length, bytes}) {
            std::memcpy(at, text.data(), length);
            printableRanks::packedText read{};
            int32_t size = static_cast<int32_t>(length);
            auto* chars = reinterpret_cast<const unsigned char*>(at);
            ASSERT_TRUE(GetParam() == 7 ? reader.pack<7>(chars, size, read) : reader.pack<8>(chars, size, read));
            expectSame(read, oneAtATime(ranks, text, GetParam()), text);
        }
    }
    munmap(memory, 2 * page);
}

INSTANTIATE_TEST_SUITE_P(rankBits, printableRanksTest, ::testing::Values(7, 8));

} // namespace
