// The shared orders of a set of objects, changed at random, against a plain
// stable sort of the same rows after each change.

#include "platform/sortedItems.h"
#include "registers/gregister.h"
#include "shell/CIconListBox.h"
#include "shell/sortedObjectOrders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <string>
#include <vector>

namespace {

using column = sortedObjectOrders::column;
using source = sortedObjectOrders::source;
using rows = std::vector<gtitledObject*>;

// Few texts, so that equal ones (also equal but for case) meet often; the
// empty title shows the tag.
const char* const titles[] = {"", "pump", "Pump", "valve", "tank b", "Tank A", "alarm", "\xE9tat", "zone"};
const char* const tags[] = {"P1", "p1", "V2", "T3", "A4", "Z5", "t3", "B6"};

bool nameBefore(const gtitledObject* a, const gtitledObject* b)
{
    return compareListed(a->getTitle(true), b->getTitle(true), listOrder::collated) < 0;
}

bool tagBefore(const gtitledObject* a, const gtitledObject* b)
{
    return compareListed(a->getTag(), b->getTag(), listOrder::collated) < 0;
}

bool listedBefore(const gtitledObject* a, const gtitledObject* b) { return compareListedTitles(*a, *b) < 0; }

rows sorted(rows order, bool (*before)(const gtitledObject*, const gtitledObject*))
{
    std::stable_sort(order.begin(), order.end(), before);
    return order;
}

class randomSet {
public:
    explicit randomSet(unsigned seed) : random_(seed) {}

    gtitledObject* make()
    {
        gregister& made = pool_.emplace_back();
        made.setName(gstrSlice(tags[pick(std::size(tags))]));
        retitle(made);
        return &made;
    }
    void retitle(gtitledObject& object) { object.setTitle(gstrSlice(titles[pick(std::size(titles))])); }
    size_t pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random_); }
    // Between one and a few more than the orders place one by one.
    size_t batch() { return 1 + pick(24); }
    rows some(const rows& from, size_t count)
    {
        rows chosen = from;
        std::shuffle(chosen.begin(), chosen.end(), random_);
        chosen.resize(std::min(count, chosen.size()));
        return chosen;
    }

private:
    std::mt19937 random_;
    std::deque<gregister> pool_;
};

// What the orders should hold: each filled order as a stable sort of what it
// was, the inserted objects after it.
struct expectedOrders {
    rows byName;
    rows byTag;
    rows listed;

    void insert(const rows& added)
    {
        for (rows* order : {&byName, &byTag, &listed})
            order->insert(order->end(), added.begin(), added.end());
        resort(true);
    }
    void erase(const rows& going)
    {
        for (rows* order : {&byName, &byTag, &listed})
            std::erase_if(*order, [&](gtitledObject* o) { return std::find(going.begin(), going.end(), o) != going.end(); });
    }
    void resort(bool tagsToo)
    {
        byName = sorted(byName, nameBefore);
        if (tagsToo)
            byTag = sorted(byTag, tagBefore);
        listed = sorted(listed, listedBefore);
    }
};

void expectSame(sortedObjectOrders& orders, const expectedOrders& expected, const std::string& step)
{
    ASSERT_EQ(orders.rows(column::name, source::filled), expected.byName) << step;
    ASSERT_EQ(orders.rows(column::tag, source::filled), expected.byTag) << step;
    ASSERT_EQ(orders.listedRows(), expected.listed) << step;
    ASSERT_EQ(orders.rows(column::name, source::resorted), sorted(expected.byTag, nameBefore)) << step;
    ASSERT_EQ(orders.rows(column::tag, source::resorted), sorted(expected.byName, tagBefore)) << step;
}

TEST(sortedObjectOrders, RandomChangesKeepEveryOrderAPlainStableSort)
{
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        randomSet set(seed);
        rows gathered;
        for (int i = 0; i < 30; ++i)
            gathered.push_back(set.make());
        sortedObjectOrders orders(gathered);
        expectedOrders expected{sorted(gathered, nameBefore), sorted(gathered, tagBefore), {}};
        expected.listed = sorted(expected.byName, listedBefore);
        expectSame(orders, expected, "filled");
        rows present = gathered;
        for (int step = 0; step < 40; ++step) {
            std::string what;
            size_t change = set.pick(3);
            if (change == 0 || present.size() < 4) {
                rows added;
                for (size_t n = set.batch(); n > 0; --n)
                    added.push_back(set.make());
                orders.insert(added);
                // Every list of the set tells it; the first is heard.
                orders.insert(added);
                expected.insert(added);
                present.insert(present.end(), added.begin(), added.end());
                what = "insert " + std::to_string(added.size());
            } else if (change == 1) {
                rows going = set.some(present, set.batch());
                orders.erase(going);
                orders.erase(going);
                expected.erase(going);
                std::erase_if(present, [&](gtitledObject* o) { return std::find(going.begin(), going.end(), o) != going.end(); });
                what = "erase " + std::to_string(going.size());
            } else {
                rows renamed = set.some(present, set.batch());
                for (gtitledObject* object : renamed)
                    set.retitle(*object);
                orders.rename(renamed);
                expected.resort(false);
                what = "rename " + std::to_string(renamed.size());
            }
            ASSERT_EQ(orders.size(), present.size());
            expectSame(orders, expected, "step " + std::to_string(step) + ": " + what);
        }
    }
}

} // namespace
