#include "shell/sortedObjectOrders.h"

#include "platform/sortedItems.h"
#include "shell/CIconListBox.h"
#include "shell/objectListModel.h"
#include "shell/objectPointerSet.h"
#include "store/gtitledObject.h"

#include <algorithm>
#include <atomic>
#include <functional>

namespace {

std::atomic<long> sorts{0};

// Fewer changed objects than this are found and placed one by one; more,
// in one pass over each order.
constexpr size_t fewObjects = 16;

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

int compareBy(sortedObjectOrders::column by, const gtitledObject& a, const gtitledObject& b)
{
    return compareListed(textOf(a, by), textOf(b, by), listOrder::collated);
}

int compareNames(const gtitledObject& a, const gtitledObject& b)
{
    return compareBy(sortedObjectOrders::column::name, a, b);
}

int compareTags(const gtitledObject& a, const gtitledObject& b)
{
    return compareBy(sortedObjectOrders::column::tag, a, b);
}

using comparison = std::function<int(const gtitledObject&, const gtitledObject&)>;

// Where an object whose text is the key goes among the rows, the row at
// skipped left out: after the rows of lesser texts, before those of greater
// ones, and from where among those of equal texts (at most the skipped
// row's place among them).
size_t placeAmong(const std::vector<gtitledObject*>& rows, const comparison& compare, const gtitledObject& key,
                  size_t skipped, size_t from)
{
    size_t count = skipped < rows.size() ? rows.size() - 1 : rows.size();
    auto rowAt = [&](size_t i) { return rows[i < skipped ? i : i + 1]; };
    auto firstWhere = [&](auto&& past) {
        size_t low = 0;
        size_t high = count;
        while (low < high) {
            size_t middle = low + (high - low) / 2;
            if (past(*rowAt(middle)))
                high = middle;
            else
                low = middle + 1;
        }
        return low;
    };
    size_t equal = firstWhere([&](const gtitledObject& row) { return compare(row, key) >= 0; });
    size_t greater = firstWhere([&](const gtitledObject& row) { return compare(row, key) > 0; });
    return std::clamp(from, equal, greater);
}

// The row of the object in rows sorted by the comparison, or rows.size().
size_t findSorted(const std::vector<gtitledObject*>& rows, const comparison& compare, const gtitledObject* object)
{
    auto first = std::lower_bound(rows.begin(), rows.end(), object,
                                  [&compare](const gtitledObject* row, const gtitledObject* key) {
                                      return compare(*row, *key) < 0;
                                  });
    for (auto it = first; it != rows.end() && compare(**it, *object) == 0; ++it) {
        if (*it == object)
            return static_cast<size_t>(it - rows.begin());
    }
    return rows.size();
}

} // namespace

sortedObjectOrders::sortedObjectOrders(std::vector<gtitledObject*> gathered) : gathered_(std::move(gathered)) {}

long sortedObjectOrders::sortsMade() { return sorts.load(); }

std::vector<gtitledObject*> sortedObjectOrders::sortedBy(column by, const std::vector<gtitledObject*>& rows)
{
    ++sorts;
    std::vector<uint32_t> order = sortedOrder(
        rows.size(), [&](size_t i) { return textOf(*rows[i], by); }, listOrder::collated,
        [&](size_t i) -> const void* { return rows[i]; });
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
            if (compareBy(by, *sorted[i - 1], *sorted[i]) == 0)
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
        wanted = std::make_shared<std::vector<gtitledObject*>>(sortedBy(by, gathered_));
        return *wanted;
    }
    const auto& filledOther = orders_[index(other(by))][index(source::filled)];
    const auto& resortedOther = orders_[index(other(by))][index(source::resorted)];
    const std::vector<gtitledObject*>& start = filledOther     ? *filledOther
                                               : resortedOther ? *resortedOther
                                                               : rows(other(by), source::filled);
    wanted = std::make_shared<std::vector<gtitledObject*>>(sortedBy(by, start));
    return *wanted;
}

std::shared_ptr<const std::vector<gtitledObject*>> sortedObjectOrders::shared(column by, source from)
{
    rows(by, from);
    return orders_[index(by)][index(from)];
}

const std::vector<gtitledObject*>& sortedObjectOrders::listedRows()
{
    if (!listed_) {
        const std::vector<gtitledObject*>* byName = orders_[index(column::name)][index(source::filled)].get();
        listed_ = std::make_unique<std::vector<gtitledObject*>>(sortedAsListed(byName ? *byName : gathered_));
    }
    return *listed_;
}

bool sortedObjectOrders::made(column by, source from) const { return orders_[index(by)][index(from)] != nullptr; }

bool sortedObjectOrders::holdsAt(column by, source from, const gtitledObject* object, size_t row) const
{
    const auto& order = orders_[index(by)][index(from)];
    return order && row < order->size() && (*order)[row] == object;
}

bool sortedObjectOrders::holds(const gtitledObject* object) const
{
    return std::find(gathered_.begin(), gathered_.end(), object) != gathered_.end();
}

// The order a resorted order of the column was sorted from, as a change
// keeps it: the other column's filled order, or else its resorted one.
const std::vector<gtitledObject*>* sortedObjectOrders::sortedFrom(column by) const
{
    const auto& filled = orders_[index(other(by))][index(source::filled)];
    return filled ? filled.get() : orders_[index(other(by))][index(source::resorted)].get();
}

// A resorted order is kept as the stable sort of the order it was sorted
// from: one that was the filled order becomes one of its own. Which texts
// are equal may change.
void sortedObjectOrders::changing()
{
    ++version_;
    for (column by : {column::name, column::tag}) {
        auto& resorted = orders_[index(by)][index(source::resorted)];
        if (!resorted)
            continue;
        if (!sortedFrom(by))
            resorted.reset();
        else if (resorted == orders_[index(by)][index(source::filled)])
            resorted = std::make_shared<std::vector<gtitledObject*>>(*resorted);
    }
    distinct_[0] = 0;
    distinct_[1] = 0;
}

// An order to change: one a list shows is copied first.
std::vector<gtitledObject*>* sortedObjectOrders::keptOrder(column by, source from)
{
    auto& order = orders_[index(by)][index(from)];
    if (order && order.use_count() > 1)
        order = std::make_shared<std::vector<gtitledObject*>>(*order);
    return order.get();
}

// A stable sort of rows puts two of equal texts in the order they stood:
// a resorted order compares its column's texts, then where the two stand in
// the order it was sorted from, kept through the same change already.
template <class Each>
void sortedObjectOrders::eachResorted(Each each)
{
    // The one sorted from a filled order goes first: the other may be
    // sorted from it.
    column start = orders_[index(column::name)][index(source::filled)] ? column::tag : column::name;
    for (column by : {start, other(start)}) {
        std::vector<gtitledObject*>* order = keptOrder(by, source::resorted);
        if (!order)
            continue;
        const std::vector<gtitledObject*>& from = *sortedFrom(by);
        comparison byOther = [by](const gtitledObject& a, const gtitledObject& b) { return compareBy(other(by), a, b); };
        auto standing = [&from, byOther](const gtitledObject& object) { return findSorted(from, byOther, &object); };
        comparison compare = [by, standing](const gtitledObject& a, const gtitledObject& b) {
            int byText = compareBy(by, a, b);
            if (byText != 0)
                return byText;
            size_t first = standing(a);
            size_t second = standing(b);
            return first < second ? -1 : first > second ? 1 : 0;
        };
        each(*order, compare, [by](const gtitledObject& a, const gtitledObject& b) { return compareBy(by, a, b); });
    }
}

// The orders a change keeps in order, each with its comparison and the
// comparison of the texts it is sorted by first; with names, only those
// that names order.
template <class Each>
void sortedObjectOrders::eachKept(bool names, Each each)
{
    if (std::vector<gtitledObject*>* order = keptOrder(column::name, source::filled))
        each(*order, &compareNames, &compareNames);
    if (!names) {
        if (std::vector<gtitledObject*>* order = keptOrder(column::tag, source::filled))
            each(*order, &compareTags, &compareTags);
    }
    eachResorted(each);
    if (listed_)
        each(*listed_, &compareListedTitles, &compareListedTitles);
}

void sortedObjectOrders::insert(const std::vector<gtitledObject*>& objects)
{
    if (objects.empty() || holds(objects.front()))
        return;
    changing();
    gathered_.insert(gathered_.end(), objects.begin(), objects.end());
    eachKept(false, [&objects](std::vector<gtitledObject*>& order, const comparison& compare, const comparison&) {
        auto less = [&compare](const gtitledObject* a, const gtitledObject* b) { return compare(*a, *b) < 0; };
        std::vector<gtitledObject*> added = objects;
        std::stable_sort(added.begin(), added.end(), less);
        if (added.size() < fewObjects) {
            for (gtitledObject* object : added)
                order.insert(order.begin() +
                                 static_cast<long>(placeAmong(order, compare, *object, order.size(), order.size())),
                             object);
            return;
        }
        std::vector<gtitledObject*> merged;
        merged.reserve(order.size() + added.size());
        std::merge(order.begin(), order.end(), added.begin(), added.end(), std::back_inserter(merged), less);
        order = std::move(merged);
    });
}

void sortedObjectOrders::erase(const std::vector<gtitledObject*>& objects)
{
    if (objects.empty() || !holds(objects.front()))
        return;
    changing();
    if (objects.size() < fewObjects) {
        for (const gtitledObject* object : objects) {
            auto at = std::find(gathered_.begin(), gathered_.end(), object);
            if (at == gathered_.end())
                continue;
            gathered_.erase(at);
            // The object has left the order a resorted one was sorted
            // from: it is found by its text.
            eachKept(false, [object](std::vector<gtitledObject*>& order, const comparison&, const comparison& byText) {
                size_t row = findSorted(order, byText, object);
                if (row < order.size())
                    order.erase(order.begin() + static_cast<long>(row));
            });
        }
    } else {
        objectPointerSet going(objects);
        auto gone = [&going](const gtitledObject* object) { return going.contains(object); };
        std::erase_if(gathered_, gone);
        eachKept(false, [&gone](std::vector<gtitledObject*>& order, const comparison&, const comparison&) {
            std::erase_if(order, gone);
        });
    }
}

// The orders by name become what a stable sort of each by the new names
// gives: the renamed objects, sorted by their new names and then by where
// they stood, go among the others, which stay in order; an object of either
// kind goes before one of an equal name that stood after it. A few renamed
// ones are each placed by a search, many merged with the others in one pass.
void sortedObjectOrders::rename(const std::vector<gtitledObject*>& objects)
{
    if (objects.empty())
        return;
    changing();
    std::unordered_set<const gtitledObject*> many;
    if (objects.size() >= fewObjects)
        many.insert(objects.begin(), objects.end());
    auto isRenamed = [&](const gtitledObject* object) {
        return many.empty() ? std::find(objects.begin(), objects.end(), object) != objects.end()
                            : many.count(object) > 0;
    };
    eachKept(true, [&](std::vector<gtitledObject*>& order, const comparison& compare, const comparison&) {
        struct placed {
            gtitledObject* object;
            size_t stood;
        };
        auto before = [&compare](const placed& a, const placed& b) {
            int byName = compare(*a.object, *b.object);
            return byName != 0 ? byName < 0 : a.stood < b.stood;
        };
        std::vector<placed> moved;
        for (size_t i = 0; i < order.size(); ++i) {
            if (isRenamed(order[i]))
                moved.push_back({order[i], i});
        }
        if (moved.empty())
            return;
        std::sort(moved.begin(), moved.end(), before);
        if (many.empty()) {
            // Where each stood among the others, then its place among them;
            // inserted from the last, each lands before the later ones.
            std::vector<size_t> stood;
            for (const placed& m : moved)
                stood.push_back(m.stood);
            std::sort(stood.begin(), stood.end());
            std::erase_if(order, isRenamed);
            std::vector<size_t> places;
            for (const placed& m : moved) {
                size_t othersBefore =
                    m.stood - static_cast<size_t>(std::lower_bound(stood.begin(), stood.end(), m.stood) - stood.begin());
                places.push_back(placeAmong(order, compare, *m.object, order.size(), othersBefore));
            }
            for (size_t i = moved.size(); i-- > 0;)
                order.insert(order.begin() + static_cast<long>(places[i]), moved[i].object);
            return;
        }
        std::vector<gtitledObject*> old = std::move(order);
        order.clear();
        order.reserve(old.size());
        auto next = moved.begin();
        for (size_t i = 0; i < old.size(); ++i) {
            if (isRenamed(old[i]))
                continue;
            for (; next != moved.end() && before(*next, {old[i], i}); ++next)
                order.push_back(next->object);
            order.push_back(old[i]);
        }
        for (; next != moved.end(); ++next)
            order.push_back(next->object);
    });
}
