#include "shell/memoryOrder.h"

#include <algorithm>
#include <cstddef>

namespace {

// Pages of two megabytes, as the system gives a big program's memory.
constexpr int pageBits = 21;
// Objects spread over more pages than this keep their order.
constexpr uint64_t mostPages = uint64_t{1} << 16;

uint64_t pageOf(const gtitledObject* object) { return reinterpret_cast<uintptr_t>(object) >> pageBits; }

} // namespace

// One count of the objects of each page, then each row to its page's place.
std::vector<uint32_t> rowsInMemoryOrder(const std::vector<gtitledObject*>& objects)
{
    std::vector<uint32_t> rows(objects.size());
    if (objects.empty())
        return rows;
    auto [lowest, highest] = std::minmax_element(objects.begin(), objects.end());
    uint64_t first = pageOf(*lowest);
    uint64_t pages = pageOf(*highest) - first + 1;
    if (pages > mostPages) {
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i] = static_cast<uint32_t>(i);
        return rows;
    }
    std::vector<uint32_t> starts(pages + 1, 0);
    for (const gtitledObject* object : objects)
        ++starts[pageOf(object) - first + 1];
    for (size_t page = 1; page < starts.size(); ++page)
        starts[page] += starts[page - 1];
    for (size_t i = 0; i < objects.size(); ++i)
        rows[starts[pageOf(objects[i]) - first]++] = static_cast<uint32_t>(i);
    return rows;
}
