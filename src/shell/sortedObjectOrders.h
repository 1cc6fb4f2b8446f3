#pragma once

#include <cstddef>
#include <memory>
#include <unordered_set>
#include <vector>

class gtitledObject;

// The orders in which the object lists show one set of objects, each sorted
// once and shared by every list that shows the set: the list window of a
// table and the dialogs that list the same table take the rows of an order
// one of them sorted already. A list whose objects change (one inserted,
// deleted or renamed) tells the set, which keeps its orders in order as a
// list keeps its own rows: a deleted object leaves each order, an inserted
// one goes after its equals, a renamed one moves to where a stable sort of
// the order by the new names puts it; so a list filled from the set after a
// change sorts nothing either.
//
// A list's sort is stable, so the rows of one column's order depend on the
// order they were sorted from: a list filled sorts the objects as gathered
// (filled); a click on the heading of the other column sorts the rows of
// that column's order (resorted), whichever of its two they are, to the
// same rows. The gathered objects keep their order through a change, an
// inserted one last, and each order is kept as the list would keep its
// rows: a resorted one as the stable sort of the order it was sorted from,
// which the same change keeps.
class sortedObjectOrders {
public:
    enum class column { name, tag };
    enum class source { filled, resorted };

    // gathered: the set in the order a fill sorts it from.
    explicit sortedObjectOrders(std::vector<gtitledObject*> gathered);

    size_t size() const { return gathered_.size(); }
    // Counts the changes: a list's rows taken from an order are that order
    // while no change came since, or the list made the same change.
    size_t version() const { return version_; }
    // The set in that order, sorted on first use.
    const std::vector<gtitledObject*>& rows(column by, source from);
    // The same rows, for a list to show without a copy of its own: a change
    // to the set leaves them as they are and changes a copy.
    std::shared_ptr<const std::vector<gtitledObject*>> shared(column by, source from);
    // The set by title in the order of a register list's entries
    // (compareListedTitles), sorted on first use and kept through changes
    // as the filled orders are.
    const std::vector<gtitledObject*>& listedRows();
    // Whether that order is made: sorted, and kept through the changes since.
    bool made(column by, source from) const;
    // Whether that order is made and holds the object at the row: a list
    // that showed it and made the same one-row change still shows it then.
    bool holdsAt(column by, source from, const gtitledObject* object, size_t row) const;

    // The set changed. Each is told once by every list of the set that
    // changed alike, and acts the first time only.
    void insert(const std::vector<gtitledObject*>& objects);
    void erase(const std::vector<gtitledObject*>& objects);
    // The objects' names changed.
    void rename(const std::vector<gtitledObject*>& objects);

    // The objects stably sorted by the column's text, as the lists sort
    // (the user's collation, ignoring case).
    static std::vector<gtitledObject*> sortedBy(column by, const std::vector<gtitledObject*>& rows);
    // How many sorts sortedBy made in this process; for tests.
    static long sortsMade();

private:
    // Whether no two objects of the column's order have equal texts: then
    // every stable sort by it gives the same rows, whatever they came from.
    bool textsDistinct(column by, const std::vector<gtitledObject*>& sorted);
    bool holds(const gtitledObject* object) const;
    const std::vector<gtitledObject*>* sortedFrom(column by) const;
    // The orders a change leaves, each of its own.
    void changing();
    std::vector<gtitledObject*>* keptOrder(column by, source from);
    template <class Each>
    void eachResorted(Each each);
    template <class Each>
    void eachKept(bool names, Each each);

    std::vector<gtitledObject*> gathered_;
    // [column][source]; null until asked for. Two orders that are the same
    // rows share them.
    std::shared_ptr<std::vector<gtitledObject*>> orders_[2][2];
    std::unique_ptr<std::vector<gtitledObject*>> listed_;
    // [column]: 0 not known, 1 distinct, -1 not.
    int distinct_[2] = {0, 0};
    size_t version_ = 0;
};
