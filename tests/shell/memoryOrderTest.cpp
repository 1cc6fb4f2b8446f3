// Rows of objects in the order the objects lie in memory, page by page.

#include "registers/gregister.h"
#include "shell/memoryOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <numeric>
#include <random>
#include <vector>

namespace {

uintptr_t pageOf(const gtitledObject* object) { return reinterpret_cast<uintptr_t>(object) >> 21; }

// Objects over many pages, listed in no order: every row comes once, the
// pages in order and the rows of a page in theirs.
TEST(memoryOrder, RowsComePageByPageInTheirOrderWithinAPage)
{
    std::deque<gregister> registers(60000);
    std::vector<gtitledObject*> objects;
    for (gregister& reg : registers)
        objects.push_back(&reg);
    std::shuffle(objects.begin(), objects.end(), std::mt19937(7));
    std::vector<uint32_t> rows = rowsInMemoryOrder(objects);
    std::vector<uint32_t> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    std::vector<uint32_t> every(objects.size());
    std::iota(every.begin(), every.end(), 0u);
    ASSERT_EQ(sorted, every);
    ASSERT_GT(pageOf(objects[rows.back()]), pageOf(objects[rows.front()]));
    for (size_t i = 1; i < rows.size(); ++i) {
        uintptr_t before = pageOf(objects[rows[i - 1]]);
        uintptr_t now = pageOf(objects[rows[i]]);
        ASSERT_TRUE(before < now || (before == now && rows[i - 1] < rows[i])) << i;
    }
}

// Objects spread over more of memory than pages can be counted for keep
// their order; none keep none.
TEST(memoryOrder, ObjectsFarApartKeepTheirOrder)
{
    std::vector<gtitledObject*> far = {reinterpret_cast<gtitledObject*>(uintptr_t{0x7f0000000000}),
                                       reinterpret_cast<gtitledObject*>(uintptr_t{0x1000}),
                                       reinterpret_cast<gtitledObject*>(uintptr_t{0x7f0000001000})};
    EXPECT_EQ(rowsInMemoryOrder(far), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_TRUE(rowsInMemoryOrder({}).empty());
}

} // namespace
