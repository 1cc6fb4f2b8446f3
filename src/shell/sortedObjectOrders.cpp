#include "shell/sortedObjectOrders.h"

#include "foundation/largeBlocks.h"
#include "platform/memoryOrder.h"
#include "platform/sortedItems.h"
#include "shell/CIconListBox.h"
#include "shell/objectListModel.h"
#include "shell/objectPointerSet.h"
#include "shell/ownedRows.h"
#include "store/gtitledObject.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <utility>

namespace {

using rowList = sortedObjectOrders::rowList;
using column = sortedObjectOrders::column;
using source = sortedObjectOrders::source;
using comparison = std::function<int(const gtitledObject&, const gtitledObject&)>;
using removedRows = std::vector<std::pair<const rowList*, std::vector<size_t>>>;

std::atomic<long> sorts{0};

// Fewer changed objects than this are found in each order by their texts;
// more, in one pass over it.
constexpr size_t fewObjects = 16;

int index(column by) { return by == column::tag ? 1 : 0; }
int index(source from) { return from == source::resorted ? 1 : 0; }

column other(column by) { return by == column::tag ? column::name : column::tag; }

gstrSlice textOf(const gtitledObject& object, column by)
{
    return by == column::tag ? gstrSlice(object.getTag()) : objectListModel::nameOf(object);
}

int compareBy(column by, const gtitledObject& a, const gtitledObject& b)
{
    return compareListed(textOf(a, by), textOf(b, by), listOrder::collated);
}

int compareNames(const gtitledObject& a, const gtitledObject& b) { return compareBy(column::name, a, b); }

int compareTags(const gtitledObject& a, const gtitledObject& b) { return compareBy(column::tag, a, b); }

comparison byColumn(column by) { return by == column::tag ? &compareTags : &compareNames; }

// Texts the lists find equal: the same bytes, or texts that the collation
// finds equal though they differ, which only it can tell.
bool sameText(column by, const gtitledObject& a, const gtitledObject& b)
{
    return equalListed(textOf(a, by), textOf(b, by));
}

// The first index from from on, below count, where past holds (count when
// none), past holding from some index on: steps that double from from, then
// halves, so that objects placed in order cost what the rows between their
// places do, not the whole order each.
template <class Past>
size_t firstFrom(size_t from, size_t count, Past&& past)
{
    size_t low = from;
    size_t high = from;
    size_t step = 1;
    while (high < count && !past(high)) {
        low = high + 1;
        high = low + step;
        step *= 2;
    }
    high = std::min(high, count);
    while (low < high) {
        size_t middle = low + (high - low) / 2;
        if (past(middle))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

// The row of the object in rows sorted by the comparison, or rows.size().
size_t findSorted(const rowList& rows, const comparison& compare, const gtitledObject* object)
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

// The same, or the row found by its address should its text have changed
// untold.
size_t findRow(const rowList& rows, const comparison& compare, const gtitledObject* object)
{
    size_t row = findSorted(rows, compare, object);
    if (row < rows.size())
        return row;
    return static_cast<size_t>(std::find(rows.begin(), rows.end(), object) - rows.begin());
}

// The rows of a few objects, ascending, found by their texts.
std::vector<size_t> rowsOf(const rowList& rows, const comparison& byText, const rowList& objects)
{
    std::vector<size_t> found;
    for (const gtitledObject* object : objects) {
        size_t row = findRow(rows, byText, object);
        if (row < rows.size())
            found.push_back(row);
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

// The rows of many objects leave in one pass, the others closing up as it
// goes, without a copy of the rows; their places, ascending.
std::vector<size_t> takeOutMany(rowList& rows, const objectPointerSet& going)
{
    std::vector<size_t> places;
    size_t kept = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (going.contains(rows[i]))
            places.push_back(i);
        else
            rows[kept++] = rows[i];
    }
    rows.resize(kept);
    return places;
}

// The rows at the places (ascending) leave, the others closing up in one
// pass from the first place on, without a copy of the rows.
void takeOut(rowList& rows, const std::vector<size_t>& places)
{
    if (places.empty())
        return;
    auto kept = rows.begin() + static_cast<long>(places.front());
    for (size_t i = 0; i < places.size(); ++i) {
        auto from = rows.begin() + static_cast<long>(places[i]) + 1;
        auto to = i + 1 < places.size() ? rows.begin() + static_cast<long>(places[i + 1]) : rows.end();
        kept = std::move(from, to, kept);
    }
    rows.erase(kept, rows.end());
}

// The objects go in at their places (ascending, each counted among the rows
// as they stand; objects of one place in their order), the rows after the
// first place moving up in one pass from the end.
void putAt(rowList& rows, const rowList& objects, const std::vector<size_t>& places)
{
    size_t read = rows.size();
    rows.resize(rows.size() + objects.size());
    size_t write = rows.size();
    for (size_t j = objects.size(); j-- > 0;) {
        while (read > places[j])
            rows[--write] = rows[--read];
        rows[--write] = objects[j];
    }
}

// Whether a text of the objects equals that of a row or of another of them;
// the rows, less those skipped (objects whose text changed), are sorted by
// the column.
bool meetEqualTexts(column by, const rowList& rows, const rowList& objects, const objectPointerSet* skipped)
{
    auto isSkipped = [skipped](const gtitledObject* row) { return skipped && skipped->contains(row); };
    for (const gtitledObject* object : objects) {
        // The first row not skipped whose text is not less: a row skipped at
        // the middle is passed for the next one that is not.
        size_t low = 0;
        size_t high = rows.size();
        while (low < high) {
            size_t middle = low + (high - low) / 2;
            size_t at = middle;
            while (at < high && isSkipped(rows[at]))
                ++at;
            if (at == high)
                high = middle;
            else if (compareBy(by, *rows[at], *object) >= 0)
                high = middle;
            else
                low = at + 1;
        }
        while (low < rows.size() && isSkipped(rows[low]))
            ++low;
        if (low < rows.size() && sameText(by, *rows[low], *object))
            return true;
    }
    rowList sorted = objects;
    std::sort(sorted.begin(), sorted.end(),
              [by](const gtitledObject* a, const gtitledObject* b) { return compareBy(by, *a, *b) < 0; });
    for (size_t i = 1; i < sorted.size(); ++i) {
        if (sameText(by, *sorted[i - 1], *sorted[i]))
            return true;
    }
    return false;
}

// Whether each object stands among the rows where they are sorted by the
// comparison, between rows of lesser and greater texts: then a stable sort
// leaves the rows as they are.
bool standInOrder(const rowList& rows, const comparison& byText, const rowList& objects)
{
    for (const gtitledObject* object : objects) {
        size_t row = findSorted(rows, byText, object);
        if (row == rows.size())
            return false;
        if ((row > 0 && byText(*rows[row - 1], *object) >= 0) ||
            (row + 1 < rows.size() && byText(*object, *rows[row + 1]) >= 0))
            return false;
    }
    return true;
}

// The objects go among the rows where a stable sort of the rows with them
// after the rows puts them: after the rows of equal or lesser texts.
void insertSorted(rowList& rows, const comparison& compare, const rowList& objects)
{
    rowList added = objects;
    std::stable_sort(added.begin(), added.end(),
                     [&compare](const gtitledObject* a, const gtitledObject* b) { return compare(*a, *b) < 0; });
    std::vector<size_t> places;
    places.reserve(added.size());
    size_t from = 0;
    for (const gtitledObject* object : added) {
        from = firstFrom(from, rows.size(), [&](size_t i) { return compare(*rows[i], *object) > 0; });
        places.push_back(from);
    }
    putAt(rows, added, places);
}

// The renamed objects go where a stable sort of the rows by the new names
// puts them: sorted by their new names and then by where they stood, among
// the others, which stay in order; an object of either kind goes before one
// of an equal name that stood after it.
void renameSorted(rowList& rows, const comparison& compare, const objectPointerSet& renamed)
{
    struct placed {
        gtitledObject* object;
        size_t stood;
    };
    std::vector<placed> moved;
    std::vector<size_t> stood;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (renamed.contains(rows[i])) {
            moved.push_back({rows[i], i});
            stood.push_back(i);
        }
    }
    if (moved.empty())
        return;
    std::sort(moved.begin(), moved.end(), [&compare](const placed& a, const placed& b) {
        int byName = compare(*a.object, *b.object);
        return byName != 0 ? byName < 0 : a.stood < b.stood;
    });
    takeOut(rows, stood);
    rowList objects;
    std::vector<size_t> places;
    objects.reserve(moved.size());
    places.reserve(moved.size());
    size_t equal = 0;
    size_t greater = 0;
    for (const placed& m : moved) {
        equal = firstFrom(equal, rows.size(), [&](size_t i) { return compare(*rows[i], *m.object) >= 0; });
        greater = firstFrom(std::max(greater, equal), rows.size(),
                            [&](size_t i) { return compare(*rows[i], *m.object) > 0; });
        size_t othersBefore =
            m.stood - static_cast<size_t>(std::lower_bound(stood.begin(), stood.end(), m.stood) - stood.begin());
        objects.push_back(m.object);
        places.push_back(std::clamp(othersBefore, equal, greater));
    }
    putAt(rows, objects, places);
}

// The rows of byText, an order by a column's texts, as a stable sort by
// them of another order of the same objects puts them: the same rows, but
// for each run of equal texts (ties: whether each row's text equals the
// text of the row before it), which such a sort leaves in the order its
// rows stand in the other, placeInFrom(row) for each row of a run.
template <class PlaceInFrom>
rowList inPlaceOrderWhereEqual(const rowList& byText, const std::vector<bool>& ties, const PlaceInFrom& placeInFrom)
{
    rowList rows = byText;
    std::vector<std::pair<uint32_t, uint32_t>> run;
    for (size_t first = 0; first < rows.size();) {
        size_t last = first + 1;
        while (last < rows.size() && ties[last])
            ++last;
        if (last - first > 1) {
            run.clear();
            for (size_t row = first; row < last; ++row)
                run.emplace_back(placeInFrom(row), static_cast<uint32_t>(row));
            std::sort(run.begin(), run.end());
            for (size_t k = 0; k < run.size(); ++k)
                rows[first + k] = byText[run[k].second];
        }
        first = last;
    }
    return rows;
}

// The same, from any order of byText's objects: each object of a run of
// equal texts is found in from by where it lies in memory, both orders'
// objects sorted by their addresses and walked side by side, so that
// neither a name nor a tag is read.
rowList byTextThenOrder(const rowList& byText, const std::vector<bool>& ties, const rowList& from)
{
    auto inRun = [&](size_t row) { return ties[row] || (row + 1 < ties.size() && ties[row + 1]); };
    std::vector<uint32_t> runRows;
    for (size_t row = 0; row < byText.size(); ++row) {
        if (inRun(row))
            runRows.push_back(static_cast<uint32_t>(row));
    }
    // All of from first: its block is as big as those the last sort left at
    // hand, which the runs' smaller one would otherwise take.
    placedThings sorted = inAddressOrder(from.size(), [&](size_t i) { return from[i]; });
    placedThings inRuns = inAddressOrder(runRows.size(), [&](size_t k) { return byText[runRows[k]]; });
    // Where each row of a run stands in from.
    std::vector<uint32_t> placeInFrom(byText.size());
    size_t at = 0;
    for (const placedThing& thing : inRuns) {
        while (at < sorted.size() && sorted[at].address != thing.address)
            ++at;
        if (at == sorted.size())
            throw std::logic_error("two orders of one set of objects hold different objects");
        placeInFrom[runRows[thing.position]] = sorted[at].position;
    }
    return inPlaceOrderWhereEqual(byText, ties, [&placeInFrom](size_t row) { return placeInFrom[row]; });
}

// The same, both orders sorted from one list of objects: textPlaces and
// fromPlaces, the place in that list of each of their rows. A row's place
// in from is then read from where each place stands there, one look at
// each of from's places and at each row of a run, rather than from a sort
// of all the objects by address.
rowList byTextThenPlaces(const rowList& byText, const std::vector<bool>& ties, const std::vector<uint32_t>& textPlaces,
                         const std::vector<uint32_t>& fromPlaces)
{
    // Every place is written: nothing need be set first.
    std::vector<uint32_t, largeBlockAllocator<uint32_t>> placeInFrom(fromPlaces.size());
    for (size_t k = 0; k < fromPlaces.size(); ++k)
        placeInFrom[fromPlaces[k]] = static_cast<uint32_t>(k);
    return inPlaceOrderWhereEqual(byText, ties,
                                  [&](size_t row) { return placeInFrom[textPlaces[row]]; });
}

} // namespace

// A kept order with its comparison and that of the texts it is sorted by
// first.
struct sortedObjectOrders::kept {
    rowList* rows;
    comparison compare;
    comparison byText;
};

sortedObjectOrders::sortedObjectOrders(rowList gathered)
    : sortedObjectOrders(std::make_shared<rowList>(std::move(gathered)))
{
}

sortedObjectOrders::sortedObjectOrders(std::shared_ptr<const rowList> gathered)
    : gathered_(std::move(gathered)), size_(gathered_->size())
{
}

long sortedObjectOrders::sortsMade() { return sorts.load(); }

rowList sortedObjectOrders::sortedBy(column by, const rowList& rows, std::vector<bool>* ties,
                                     std::vector<uint32_t>* places)
{
    ++sorts;
    // The texts are read through a copy of the rows that the sort may ask
    // for ahead of its reads, on huge pages: it reads them in the order the
    // objects lie in memory, which is no order of theirs.
    std::vector<const void*, largeBlockAllocator<const void*>> holders(rows.begin(), rows.end());
    heldTexts texts{holders, [by](const void* holder) { return textOf(*static_cast<const gtitledObject*>(holder), by); }};
    std::vector<uint32_t> order = sortedOrder(texts, listOrder::collated, ties);
    // The rows are taken in no order of theirs, from the copy on huge pages,
    // where a read at random costs no walk of the page tables besides: each
    // is asked for 64 rows ahead, as long as a read from memory takes, so
    // that the gather waits on none (16 ahead, it waited on most: 9.5 ms
    // for a million rows against 6).
    constexpr size_t ahead = 64;
    rowList sorted;
    reserveOnHugePages(sorted, rows.size());
    for (size_t k = 0; k < order.size(); ++k) {
        if (k + ahead < order.size())
            __builtin_prefetch(&holders[order[k + ahead]]);
        sorted.push_back(static_cast<gtitledObject*>(const_cast<void*>(holders[order[k]])));
    }
    if (places)
        *places = std::move(order);
    return sorted;
}

const rowList& sortedObjectOrders::gathered()
{
    if (!gone_.empty()) {
        objectPointerSet going(gone_);
        std::erase_if(ownedRows(gathered_), [&going](const gtitledObject* object) { return going.contains(object); });
        gone_.clear();
    }
    return *gathered_;
}

// A stable sort by the column of rows in the other column's order gives
// rows in order of the column, then the other column, then the gathered
// order, whichever of the other column's orders it started from. An order
// that is the same rows as the column's other one shares them: a sort and a
// look at each row cost less than asking the collation whether any two
// texts of the column are equal. Names are the exception: the titles' ties
// are those the fill's sort found, or else found in one pass over their
// bytes, so that the names sorted from the tags are the filled order by name
// with only its equal names sorted.
const rowList& sortedObjectOrders::rows(column by, source from)
{
    auto& wanted = orders_[index(by)][index(from)];
    if (wanted)
        return *wanted;
    std::shared_ptr<rowList> made;
    const auto& twin = orders_[index(by)][1 - index(from)];
    if (from == source::filled) {
        made = std::make_shared<rowList>(
            sortedBy(by, gathered(), by == column::name ? &filledNameTies_ : nullptr, &filledPlaces_[index(by)]));
    } else {
        const auto& filledOther = orders_[index(other(by))][index(source::filled)];
        const auto& resortedOther = orders_[index(other(by))][index(source::resorted)];
        auto start = [&]() -> const rowList& {
            return filledOther ? *filledOther : resortedOther ? *resortedOther : rows(other(by), source::filled);
        };
        if (by == column::tag && !twin) {
            // No two tags are alike but where the collation passes over a
            // character: the filled order, sorted from the gathered objects,
            // which the sort reads as they lie in memory, is the order from
            // any start but for the runs of equal tags, which take the order
            // they stand in there, rather than a sort from an order by name,
            // which it must first put in memory order.
            std::vector<bool> ties;
            auto& filled = orders_[index(by)][index(source::filled)];
            filled = std::make_shared<rowList>(sortedBy(by, gathered(), &ties, &filledPlaces_[index(by)]));
            if (std::find(ties.begin(), ties.end(), true) == ties.end()) {
                wanted = filled;
                return *wanted;
            }
            made = std::make_shared<rowList>(byTextThenOther(by, *filled, ties, start()));
        } else if (by == column::name && twin) {
            // Sorted from an order by tag, the names stand as in the order
            // by name a fill made, but for equal ones: the fill's sort found
            // those, or one look at each name does, and they take the order
            // they stand in there.
            std::vector<bool> ties = filledNameTies(*twin);
            if (std::find(ties.begin(), ties.end(), true) == ties.end()) {
                wanted = twin;
                return *wanted;
            }
            made = std::make_shared<rowList>(byTextThenOther(by, *twin, ties, start()));
        } else {
            made = std::make_shared<rowList>(sortedBy(by, start()));
        }
    }
    wanted = twin && *twin == *made ? twin : std::move(made);
    return *wanted;
}

// byText is the column's filled order; from, an order of the other column.
rowList sortedObjectOrders::byTextThenOther(column by, const rowList& byText, const std::vector<bool>& ties,
                                            const rowList& from) const
{
    const auto& textPlaces = filledPlaces_[index(by)];
    const auto& fromPlaces = filledPlaces_[index(other(by))];
    bool bothPlaced = !textPlaces.empty() && !fromPlaces.empty() &&
                      &from == orders_[index(other(by))][index(source::filled)].get();
    return bothPlaced ? byTextThenPlaces(byText, ties, textPlaces, fromPlaces) : byTextThenOrder(byText, ties, from);
}

std::vector<bool> sortedObjectOrders::filledNameTies(const rowList& byName) const
{
    return filledNameTies_.empty() ? ::listedTies(byName) : filledNameTies_;
}

std::shared_ptr<const rowList> sortedObjectOrders::shared(column by, source from)
{
    rows(by, from);
    return orders_[index(by)][index(from)];
}

const rowList& sortedObjectOrders::listedRows()
{
    if (listed_)
        return *listed_;
    // The names are the titles the listed order sorts by, in the same
    // collation: the filled order by name is that order, and only its ties
    // are left to find.
    if (const rowList* byName = orders_[index(column::name)][index(source::filled)].get()) {
        listed_ = std::make_shared<rowList>(*byName);
        listedTies_ = filledNameTies(*listed_);
    } else {
        listed_ = std::make_shared<rowList>(sortedAsListed(gathered(), &listedTies_));
    }
    return *listed_;
}

std::shared_ptr<const rowList> sortedObjectOrders::follow(follower& list, column by, source from)
{
    std::shared_ptr<const rowList> rows = shared(by, from);
    followers_.reserve(followers_.size() + 1);
    unfollow(list);
    followers_.push_back({&list, by, from});
    return rows;
}

void sortedObjectOrders::unfollow(const follower& list)
{
    std::erase_if(followers_, [&list](const followed& f) { return f.list == &list; });
}

// Not among those that left the set, and found in an order it is sorted in;
// the gathered objects are searched only while no order is made.
bool sortedObjectOrders::holds(gtitledObject* object)
{
    if (std::binary_search(gone_.begin(), gone_.end(), object, std::less<>()))
        return false;
    for (column by : {column::name, column::tag}) {
        for (source from : {source::filled, source::resorted}) {
            if (const rowList* order = orders_[index(by)][index(from)].get())
                return findRow(*order, byColumn(by), object) < order->size();
        }
    }
    if (listed_)
        return findRow(*listed_, &compareListedTitles, object) < listed_->size();
    const rowList& all = gathered();
    return std::find(all.begin(), all.end(), object) != all.end();
}

// The order a resorted order of the column was sorted from, as a change
// keeps it: the other column's filled order, or else its resorted one.
const rowList* sortedObjectOrders::sortedFrom(column by) const
{
    const auto& filled = orders_[index(other(by))][index(source::filled)];
    return filled ? filled.get() : orders_[index(other(by))][index(source::resorted)].get();
}

bool sortedObjectOrders::twins(column by) const
{
    const auto& filled = orders_[index(by)][index(source::filled)];
    return filled && filled == orders_[index(by)][index(source::resorted)];
}

// The two orders place an object whose text equals no other's alike.
void sortedObjectOrders::separateWhereEqual(column by, const rowList& objects, const rowList* changed)
{
    if (!twins(by))
        return;
    std::optional<objectPointerSet> skipped;
    if (changed)
        skipped.emplace(*changed);
    auto& resorted = orders_[index(by)][index(source::resorted)];
    if (meetEqualTexts(by, *resorted, objects, skipped ? &*skipped : nullptr))
        resorted = std::make_shared<rowList>(*resorted);
}

// The orders a change keeps in order, each once, those a resorted order is
// sorted from before it; with names, those that names order. A stable sort
// of rows puts two of equal texts in the order they stood: a resorted order
// compares its column's texts, then where the two stand in the order it was
// sorted from, kept through the same change already.
std::vector<sortedObjectOrders::kept> sortedObjectOrders::keptOrders(bool names)
{
    std::vector<kept> orders;
    for (column by : {column::name, column::tag}) {
        const auto& filled = orders_[index(by)][index(source::filled)];
        if (!filled || (names && by == column::tag))
            continue;
        orders.push_back({filled.get(), byColumn(by), byColumn(by)});
    }
    // The one sorted from a filled order goes first: the other may be
    // sorted from it.
    column start = orders_[index(column::name)][index(source::filled)] ? column::tag : column::name;
    for (column by : {start, other(start)}) {
        const auto& resorted = orders_[index(by)][index(source::resorted)];
        if (!resorted || resorted == orders_[index(by)][index(source::filled)])
            continue;
        const rowList& from = *sortedFrom(by);
        comparison byOther = byColumn(other(by));
        auto standing = [&from, byOther](const gtitledObject& object) { return findSorted(from, byOther, &object); };
        comparison compare = [by, standing](const gtitledObject& a, const gtitledObject& b) {
            int byText = compareBy(by, a, b);
            if (byText != 0)
                return byText;
            size_t first = standing(a);
            size_t second = standing(b);
            return first < second ? -1 : first > second ? 1 : 0;
        };
        orders.push_back({resorted.get(), compare, byColumn(by)});
    }
    if (listed_)
        orders.push_back({listed_.get(), &compareListedTitles, &compareListedTitles});
    return orders;
}

void sortedObjectOrders::changing(bool removals)
{
    listedTies_.clear();
    filledNameTies_.clear();
    for (auto& places : filledPlaces_)
        places = {};
    std::vector<followed> told = followers_;
    for (const followed& f : told)
        f.list->orderChanging(removals);
}

void sortedObjectOrders::changed(const removedRows& removed)
{
    static const std::vector<size_t> none;
    std::vector<followed> told = followers_;
    for (const followed& f : told) {
        const auto& order = orders_[index(f.by)][index(f.from)];
        const std::vector<size_t>* rows = &none;
        for (const auto& [changedRows, gone] : removed) {
            if (changedRows == order.get())
                rows = &gone;
        }
        f.list->orderChanged(order, *rows);
    }
}

void sortedObjectOrders::insert(const rowList& objects)
{
    if (objects.empty() || holds(objects.front()))
        return;
    // An object made where one that left stood is no longer gone.
    if (std::any_of(objects.begin(), objects.end(), [this](gtitledObject* object) {
            return std::binary_search(gone_.begin(), gone_.end(), object, std::less<>());
        }))
        gathered();
    for (column by : {column::name, column::tag})
        separateWhereEqual(by, objects, nullptr);
    changing(false);
    rowList& gathered = ownedRows(gathered_);
    gathered.insert(gathered.end(), objects.begin(), objects.end());
    size_ += objects.size();
    for (const kept& order : keptOrders(false))
        insertSorted(*order.rows, order.compare, objects);
    changed({});
}

void sortedObjectOrders::erase(const rowList& objects)
{
    if (objects.empty() || !holds(objects.front()))
        return;
    std::optional<objectPointerSet> many;
    if (objects.size() >= fewObjects)
        many.emplace(objects);
    std::vector<kept> orders = keptOrders(false);
    changing(true);
    removedRows removed;
    for (const kept& order : orders) {
        std::vector<size_t> rows;
        if (many) {
            rows = takeOutMany(*order.rows, *many);
        } else {
            rows = rowsOf(*order.rows, order.byText, objects);
            takeOut(*order.rows, rows);
        }
        removed.emplace_back(order.rows, std::move(rows));
    }
    if (removed.empty()) {
        size_t before = gathered().size();
        objectPointerSet going(objects);
        std::erase_if(ownedRows(gathered_), [&going](const gtitledObject* object) { return going.contains(object); });
        size_ -= before - gathered_->size();
    } else {
        size_ -= removed.front().second.size();
        rowList going = objects;
        std::sort(going.begin(), going.end(), std::less<>());
        size_t middle = gone_.size();
        gone_.insert(gone_.end(), going.begin(), going.end());
        std::inplace_merge(gone_.begin(), gone_.begin() + static_cast<long>(middle), gone_.end(), std::less<>());
        // Taken out of the gathered objects now and then, at a cost each
        // delete shares.
        if (gone_.size() * 8 > gathered_->size())
            gathered();
    }
    changed(removed);
}

// An object whose name changed but that stands where it stood, between
// names less and greater than its own, moves in no order: no list is told.
void sortedObjectOrders::rename(const rowList& objects)
{
    if (objects.empty())
        return;
    // A title may come to equal its neighbour's, or no longer, in place.
    listedTies_.clear();
    filledNameTies_.clear();
    std::vector<kept> orders = keptOrders(true);
    if (std::all_of(orders.begin(), orders.end(),
                    [&objects](const kept& order) { return standInOrder(*order.rows, order.byText, objects); }))
        return;
    // A renamed object that ties with another of its tag may come to stand
    // apart from it among the rows sorted by tag from the names.
    separateWhereEqual(column::name, objects, &objects);
    separateWhereEqual(column::tag, objects, &objects);
    orders = keptOrders(true);
    objectPointerSet renamed(objects);
    changing(false);
    for (const kept& order : orders) {
        if (!standInOrder(*order.rows, order.byText, objects))
            renameSorted(*order.rows, order.compare, renamed);
    }
    changed({});
}
