#include "store/lineFeedMap.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Line feeds on both sides of word edges, at the first and last byte, and
// a block whose end is not a whole word.
TEST(lineFeedMap, FindsTheFirstLineFeedAtOrAfterWithinTheLimit)
{
    std::string bytes(200, 'x');
    for (int at : {0, 62, 63, 64, 130, 199})
        bytes[static_cast<size_t>(at)] = '\n';
    lineFeedMap map(256);
    map.mark(bytes.data(), static_cast<int>(bytes.size()));
    struct probe {
        int from, limit, expected;
    };
    const probe probes[] = {
        {0, 200, 0},    {1, 200, 62},   {63, 200, 63}, {64, 200, 64},  {65, 200, 130},
        {131, 200, 199}, {65, 130, -1}, {65, 131, 130}, {200, 200, -1}, {150, 100, -1},
    };
    for (const probe& p : probes)
        EXPECT_EQ(map.next(p.from, p.limit), p.expected) << p.from << " to " << p.limit;
}

// A line longer than two words.
TEST(lineFeedMap, FindsTheEndOfALongLine)
{
    std::string bytes(600, 'x');
    bytes[0] = '\n';
    bytes[500] = '\n';
    lineFeedMap map(600);
    map.mark(bytes.data(), 600);
    EXPECT_EQ(map.next(1, 600), 500);
    EXPECT_EQ(map.next(1, 500), -1);
    EXPECT_EQ(map.next(501, 600), -1);
}

// A second, shorter block leaves nothing of the first behind.
TEST(lineFeedMap, MarkingAgainForgetsTheBlockBefore)
{
    lineFeedMap map(256);
    std::string first(256, '\n');
    map.mark(first.data(), 256);
    std::string second(70, 'y');
    second[69] = '\n';
    map.mark(second.data(), 70);
    EXPECT_EQ(map.next(0, 70), 69);
    EXPECT_EQ(map.next(0, 69), -1);
}

} // namespace
