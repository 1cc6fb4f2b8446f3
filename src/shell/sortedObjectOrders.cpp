#include "shell/sortedObjectOrders.h"

#include "platform/sortedItems.h"
#include "shell/objectListModel.h"
#include "store/gtitledObject.h"

#include <atomic>

namespace {

std::atomic<long> sorts{0};

int index(sortedObjectOrders::column by) { return by == sortedObjectOrders::column::tag ? 1 : 0; }
int index(sortedObjectOrders::source from) { return from == sortedObjectOrders::source::resorted ? 1 : 0; }

sortedObjectOrders::column other(sortedObjectOrders::column by)
{
    return by == sortedObjectOrders::column::tag ? sortedObjectOrders::column::name : sortedObjectOrders::column::tag;
}

gstrSlice textOf(const gtitledObject& object, sortedObjectOrders::column by)
{
    return by == sortedObjectOrders::column::tag ? gstrSlice(object.getTag()) : objectListModel::nameOf(object);
}

} // namespace

sortedObjectOrders::sortedObjectOrders(std::vector<gtitledObject*> gathered) : gathered_(std::move(gathered)) {}

long sortedObjectOrders::sortsMade() { return sorts.load(); }

std::vector<gtitledObject*> sortedObjectOrders::sortedBy(column by, const std::vector<gtitledObject*>& rows)
{
    ++sorts;
    std::vector<uint32_t> order =
        sortedOrder(rows.size(), [&](size_t i) { return textOf(*rows[i], by); }, listOrder::collated);
    std::vector<gtitledObject*> sorted;
    sorted.reserve(rows.size());
    for (uint32_t i : order)
        sorted.push_back(rows[i]);
    return sorted;
}

bool sortedObjectOrders::textsDistinct(column by, const std::vector<gtitledObject*>& sorted)
{
    int& known = distinct_[index(by)];
    if (known == 0) {
        known = 1;
        for (size_t i = 1; i < sorted.size() && known > 0; ++i) {
            if (compareListed(textOf(*sorted[i - 1], by), textOf(*sorted[i], by), listOrder::collated) == 0)
                known = -1;
        }
    }
    return known > 0;
}

// A stable sort by the column of rows in the other column's order gives
// rows in order of the column, then the other column, then the gathered
// order, whichever of the other column's orders it started from.
const std::vector<gtitledObject*>& sortedObjectOrders::rows(column by, source from)
{
    auto& wanted = orders_[index(by)][index(from)];
    if (wanted)
        return *wanted;
    const auto& twin = orders_[index(by)][1 - index(from)];
    if (twin && textsDistinct(by, *twin)) {
        wanted = twin;
        return *wanted;
    }
    if (from == source::filled) {
        wanted = std::make_shared<const std::vector<gtitledObject*>>(sortedBy(by, gathered_));
        return *wanted;
    }
    const auto& filledOther = orders_[index(other(by))][index(source::filled)];
    const auto& resortedOther = orders_[index(other(by))][index(source::resorted)];
    const std::vector<gtitledObject*>& start = filledOther     ? *filledOther
                                               : resortedOther ? *resortedOther
                                                               : rows(other(by), source::filled);
    wanted = std::make_shared<const std::vector<gtitledObject*>>(sortedBy(by, start));
    return *wanted;
}
