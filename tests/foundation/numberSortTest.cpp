#include "foundation/numberSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

struct record {
    uint64_t high;
    uint64_t low;
    uint32_t index;
};

unsigned __int128 numberOf(const record& r) { return (static_cast<unsigned __int128>(r.high) << 64) | r.low; }

// Records sort into the order of their numbers, each record kept whole,
// whatever the numbers share: random ones, ones alike in their first bytes
// or differing only in their last or in one amid them, few distinct ones, all equal, and runs
// of every length around those sorted by insertion; with a second block as
// long as the records, and with one so short that runs are split in place
// down to one record, or to a few.
TEST(numberSort, SortsByTheNumbersAsAComparisonSortDoes)
{
    std::mt19937_64 random(5);
    struct shape {
        const char* what;
        uint64_t highMask;
        uint64_t lowMask;
        uint64_t highBase;
    };
    const shape shapes[] = {
        {"random", ~uint64_t{0}, ~uint64_t{0}, 0},
        {"alike but the low number's last byte", 0, 0xFF, 0x4142434445464748},
        {"alike but a byte amid the low number's", 0, 0xFF0000, 0x4142434445464748},
        {"alike in the first bytes", 0xFFFF, ~uint64_t{0}, 0x7F7F000000000000},
        {"few distinct", 0x3, 0x1, 0},
        {"all equal", 0, 0, 42},
    };
    for (size_t room : {size_t{0}, size_t{1}, size_t{40}}) {
        for (const shape& s : shapes) {
            for (size_t count : {size_t{0}, size_t{1}, size_t{2}, size_t{31}, size_t{32}, size_t{33}, size_t{300},
                                 size_t{20000}}) {
                SCOPED_TRACE(std::string(s.what) + ", " + std::to_string(count) + ", room " + std::to_string(room));
                std::vector<record> records;
                for (size_t i = 0; i < count; ++i)
                    records.push_back(
                        {s.highBase | (random() & s.highMask), random() & s.lowMask, static_cast<uint32_t>(i)});
                std::vector<record> expected = records;
                std::stable_sort(expected.begin(), expected.end(),
                                 [](const record& a, const record& b) { return numberOf(a) < numberOf(b); });
                if (room == 0)
                    numberSort::sort(records.data(), records.data() + records.size(), numberOf);
                else
                    numberSort::sort(records.data(), records.data() + records.size(), numberOf, room);
                for (size_t i = 0; i < count; ++i)
                    ASSERT_EQ(numberOf(records[i]), numberOf(expected[i])) << i;
                auto byIndex = [](const record& a, const record& b) { return a.index < b.index; };
                std::sort(records.begin(), records.end(), byIndex);
                std::sort(expected.begin(), expected.end(), byIndex);
                for (size_t i = 0; i < count; ++i)
                    ASSERT_EQ(numberOf(records[i]), numberOf(expected[i])) << "record " << i << " changed";
            }
        }
    }
}

} // namespace
