#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class gtitledObject;

// The orders in which the object lists show one set of objects, each sorted
// once and shared by every list that shows the set: the list window of a
// table and the dialogs that list the same table show the rows of an order
// one of them sorted already, without a copy. A change to the set (objects
// inserted, deleted or renamed), whichever list or tool tells it, changes
// every order in place as a list keeps its own rows: a deleted object
// leaves each order, an inserted one goes after its equals, a renamed one
// moves to where a stable sort of the order by the new names puts it; each
// list that shows an order is told before and after, and shows the changed
// order. So no change leaves a list without its order, and neither a list
// filled from the set after it nor a click on a column sorts again.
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
    using rowList = std::vector<gtitledObject*>;

    // A list that shows one of the orders as its rows, told of each change
    // to the set: before it, to keep what it needs of its selection, and
    // after it, with the rows it shows now.
    class follower {
    public:
        // removals: the change only takes rows out.
        virtual void orderChanging(bool removals) = 0;
        // removed: with removals, the rows that left the shown order,
        // ascending, counted as the order stood before the change.
        virtual void orderChanged(std::shared_ptr<const rowList> rows, const std::vector<size_t>& removed) = 0;

    protected:
        ~follower() = default;
    };

    // gathered: the set in the order a fill sorts it from. Given shared,
    // as a list's filled rows are, it is copied only if a change to the set
    // comes while another still holds it: a list of every register of a
    // big station hands its rows over rather than a copy of them.
    explicit sortedObjectOrders(rowList gathered);
    explicit sortedObjectOrders(std::shared_ptr<const rowList> gathered);

    size_t size() const { return size_; }
    // The set in that order, sorted on first use.
    const rowList& rows(column by, source from);
    // The set by title in the order of a register list's entries
    // (compareListedTitles), sorted on first use and kept through changes
    // as the filled orders are.
    const rowList& listedRows();
    // Whether the title of each of those rows equals that of the row before
    // it, as the sort found them; null once a change came since.
    const std::vector<bool>* listedTies() const { return listedTies_.empty() ? nullptr : &listedTies_; }

    // The list shows that order from now on, sorted if need be, and is
    // told of every change to it; what it followed before it no longer. A
    // sort that runs out of memory throws, the list following what it did.
    std::shared_ptr<const rowList> follow(follower& list, column by, source from);
    void unfollow(const follower& list);

    // The set changed. Each change acts once, however many lists of the set
    // tell it: objects the set holds are not inserted again, nor are
    // objects it no longer holds erased.
    void insert(const rowList& objects);
    void erase(const rowList& objects);
    // The objects' names changed.
    void rename(const rowList& objects);

    // The objects stably sorted by the column's text, as the lists sort;
    // ties as sortedOrder gives them; places, where given, gets the place in
    // rows of each object sorted.
    static rowList sortedBy(column by, const rowList& rows, std::vector<bool>* ties = nullptr,
                            std::vector<uint32_t>* places = nullptr);
    // How many sorts sortedBy made in this process; for tests.
    static long sortsMade();

private:
    struct kept;
    struct followed {
        follower* list;
        column by;
        source from;
    };

    // The rows of rows(by, from), for a list to show without a copy.
    std::shared_ptr<const rowList> shared(column by, source from);
    bool holds(gtitledObject* object);
    const rowList* sortedFrom(column by) const;
    // The gathered objects without those that left the set since.
    const rowList& gathered();
    std::vector<kept> keptOrders(bool names);
    // The ties of byName, the filled order by name or a copy of it, as its
    // sort found them or else as one look at each name finds them.
    std::vector<bool> filledNameTies(const rowList& byName) const;
    // The rows of byText, the column's filled order, as a stable sort by
    // the column of from, an order of the other column, puts them.
    rowList byTextThenOther(column by, const rowList& byText, const std::vector<bool>& ties,
                            const rowList& from) const;
    // Whether the column's two orders are one.
    bool twins(column by) const;
    // The two orders of the column, one while they are the same rows,
    // become two where the change to come may order them apart: objects
    // whose texts equal others' are placed by where they stood.
    void separateWhereEqual(column by, const rowList& objects, const rowList* changed);
    void changing(bool removals);
    void changed(const std::vector<std::pair<const rowList*, std::vector<size_t>>>& removed);

    // Changed through ownedRows, which copies them first while shared.
    std::shared_ptr<const rowList> gathered_;
    // Objects erased from the set that gathered_ still holds, sorted by
    // address: taken out of it only when it is read, so that a delete costs
    // what its objects do. No object the set holds is among them.
    rowList gone_;
    size_t size_ = 0;
    // [column][source]; null until asked for. The two orders of a column
    // that are the same rows, as they are where no two texts are equal,
    // share them.
    std::shared_ptr<rowList> orders_[2][2];
    std::shared_ptr<rowList> listed_;
    std::vector<bool> listedTies_;
    // Whether each name of the filled order by name equals the one before
    // it, as its sort found them; empty where it did not, or once a change
    // came since.
    std::vector<bool> filledNameTies_;
    // [column]: the place among the gathered objects of each row of the
    // column's filled order, as its sort found them; empty where it was not
    // sorted since the last change. Two orders that both have them are put
    // one in the other's order by their places, not by the objects'
    // addresses.
    std::vector<uint32_t> filledPlaces_[2];
    std::vector<followed> followers_;
};
