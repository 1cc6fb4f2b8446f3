#pragma once

#include <cstddef>
#include <memory>
#include <vector>

class gtitledObject;

// The orders in which the object lists show one set of objects, each sorted
// once and shared by every list that shows the set: the list window of a
// table and the dialogs that list the same table take the rows of an order
// one of them sorted already. The set never changes: a list whose objects
// change (one inserted, deleted or renamed) lets go of its set, which costs
// nothing, and sorts again only when it is sorted anew.
//
// A list's sort is stable, so the rows of one column's order depend on the
// order they were sorted from: a list filled sorts the objects as gathered
// (filled); a click on the heading of the other column sorts the rows of
// that column's order (resorted), whichever of its two they are, to the
// same rows.
class sortedObjectOrders {
public:
    enum class column { name, tag };
    enum class source { filled, resorted };

    // gathered: the set in the order a fill sorts it from.
    explicit sortedObjectOrders(std::vector<gtitledObject*> gathered);

    size_t size() const { return gathered_.size(); }
    // The set in that order, sorted on first use.
    const std::vector<gtitledObject*>& rows(column by, source from);

    // The objects stably sorted by the column's text, as the lists sort
    // (the user's collation, ignoring case).
    static std::vector<gtitledObject*> sortedBy(column by, const std::vector<gtitledObject*>& rows);
    // How many sorts sortedBy made in this process; for tests.
    static long sortsMade();

private:
    // Whether no two objects of the column's order have equal texts: then
    // every stable sort by it gives the same rows, whatever they came from.
    bool textsDistinct(column by, const std::vector<gtitledObject*>& sorted);

    std::vector<gtitledObject*> gathered_;
    // [column][source]; null until asked for. Two orders that are the same
    // rows share them.
    std::shared_ptr<const std::vector<gtitledObject*>> orders_[2][2];
    // [column]: 0 not known, 1 distinct, -1 not.
    int distinct_[2] = {0, 0};
};
