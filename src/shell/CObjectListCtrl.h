#pragma once

#include "foundation/gstr.h"
#include "platform/CRowListView.h"
#include "platform/listMarks.h"
#include "shell/sortedObjectOrders.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class gtitledObject;
class QIcon;
class objectListModel;

// The two-column list of an object-list window: "Name" (the object's title,
// or its tag when it has none) and "Tag". Each row keeps the object it shows;
// the list never owns the objects. Sorted by either column in the user's
// collation. A row is one pointer and shows its object's texts as they are,
// so that a list of every register of a big station fills and sorts without
// a text of its own. Once sorted, the list shows an order of the set of its
// objects (sortedObjectOrders), shared with the other lists of the set, and
// each change to its objects goes to the set, which keeps the order in place:
// a change to one object moves its row by a search instead of sorting the
// list again, whichever list made it. The view keeps nothing for a row and
// draws only the rows in sight.
class CObjectListCtrl : public CRowListView, private sortedObjectOrders::follower {
public:
    explicit CObjectListCtrl(QWidget* parent = nullptr);
    ~CObjectListCtrl() override;

    // The columns: the Name column three quarters of the width, Tag the rest.
    void setUpColumns();

    // Without select the row goes first (sort afterwards), or where the
    // order the list shows puts it; with select it goes before the first row
    // whose key is greater, becomes the only selected row and is scrolled
    // into view. Returns its index.
    int insertObject(gtitledObject* object, bool select);
    // As insertObject without select for each object in turn, in one go
    // (sort afterwards).
    void insertObjects(std::vector<gtitledObject*> objects);
    // The rows of the objects in place of the list's own, sorted as
    // insertObjects and sort would leave them, made in one go.
    void fillSorted(const std::vector<gtitledObject*>& objects);
    // The rows of the objects the other list shows, from the orders sorted
    // for that list's objects (sortedObjectOrders), as fillSorted made them
    // of the objects the other list was filled with and the changes it was
    // told since: neither list sorts an order twice. False, with nothing
    // changed, when the other list has no such orders (it was never sorted
    // since its objects came, or holds fewer than two).
    bool fillShared(const CObjectListCtrl& other);
    // The orders the list shares with the other lists of its objects, kept
    // through every change to them; null while it has none.
    sortedObjectOrders* sharedOrders() const { return orders_.get(); }
    // The same orders, for a box that follows one of them: the set lives as
    // long as its followers, whatever the list does after.
    std::shared_ptr<sortedObjectOrders> sharedOrderSet() const { return orders_; }
    // The selected rows stay selected, wherever they go. A sort that runs
    // out of memory throws, the rows as they were.
    void sort();
    // The list sorted by that column, which it keeps unless the sort runs
    // out of memory.
    void sortBy(bool byTag);
    void clear();
    // Each row shows icons[imageOf(its object)], none outside them; asked as
    // a row is drawn.
    using imageRule = std::function<int(const gtitledObject&)>;
    void setRowImages(std::vector<QIcon> icons, imageRule imageOf);
    int rowImage(int index) const;
    QIcon rowIcon(int index) const;
    void refreshRowImages();
    bool sortByTag() const { return sortByTag_; }
    // The order changes with the next sort.
    void setSortByTag(bool byTag);

    gtitledObject* getSelectedObject() const;
    // The first selected row, -1 when none.
    int getSelectedIndex() const;
    bool isRowSelected(int index) const;
    // The selected rows' objects, in the list's order.
    std::vector<gtitledObject*> selectedObjects() const;
    // With reselect, deleting the selected row selects the row now at its
    // index (or the last row). Returns 1 when that left the list empty.
    int deleteRow(int index, bool reselect);
    int deleteObjectRow(const gtitledObject* object, bool reselect);
    // The rows of the objects leave in one go; the other rows keep their
    // selection.
    void deleteObjectRows(const std::vector<gtitledObject*>& objects);
    // Shows the row's object's name again and keeps the order (the row
    // moves to where sorting the list would put it); returns the row's new
    // index.
    int updateRow(int index);
    // Shows the object's name again where its row stands (sort afterwards),
    // or where the order the list shows puts it.
    void renameObjectRow(const gtitledObject* object);
    // The same for the rows of all the objects, in one pass.
    void renameObjectRows(const std::vector<gtitledObject*>& objects);
    void ensureSelectionVisible();

    // Column widths and sort order in a "Select Dialogs\..." section. A
    // width is the program's pixels, whatever the screen and its scale, and
    // never less than its column's header needs.
    void restoreColumns(const gstrSlice& section);
    void saveColumns(const gstrSlice& section) const;
    // The narrowest list that shows every column's header whole: the
    // headers side by side, the frame and a vertical scroll bar.
    int headersWidth() const;

    int rowCount() const;
    gtitledObject* objectAt(int index) const;
    // The rows' objects, in the list's order.
    const std::vector<gtitledObject*>& rows() const;
    gstr nameAt(int index) const;
    gstr tagAt(int index) const;
    int indexOf(const gtitledObject* object) const;
    void selectRow(int index);

    // Case-insensitive comparison in the user's collation: -1, 0 or 1.
    static int compareKeys(const QString& a, const QString& b);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Typing finds a row by the column the list is sorted by.
    int rowStartingWith(const QString& typed, int from, int column) const override;
    bool readyForTyping() const override;

private:
    // What a change to the shown order leaves of the selection: the ranges
    // of rows and the current row, when it only takes rows out; else the
    // selected objects and the current one.
    struct keptSelection {
        bool byRows = false;
        std::vector<std::pair<int, int>> ranges;
        int currentRow = -1;
        std::vector<gtitledObject*> objects;
        gtitledObject* current = nullptr;
    };

    void roomForValues();
    const prefixMarks* rowMarks(size_t most, size_t first = 0, size_t end = 0) const;
    // The text the list sorts the object by.
    gstrSlice keyOf(const gtitledObject& object) const;
    int compareRows(int a, int b) const;
    // The objects in the list's order (stable for equal keys).
    std::vector<gtitledObject*> sortedRows(const std::vector<gtitledObject*>& rows) const;
    sortedObjectOrders::column sortColumn() const;
    // The list shows the filled order of the set from now on.
    void showSet(std::shared_ptr<sortedObjectOrders> orders);
    // The rows become that order of the list's column of orders_, which
    // they follow from now on.
    void showOrder(sortedObjectOrders::source from);
    void orderChanging(bool removals) override;
    void orderChanged(std::shared_ptr<const std::vector<gtitledObject*>> rows,
                      const std::vector<size_t>& removed) override;
    // Where the object of the row goes among the other rows, as a stable
    // sort would put it: the others are in order.
    int placeAmongOthers(int index) const;
    // After the name of the row changed where it stands: whether the rows
    // are still in order.
    void checkOrderAround(int index);
    // Runs change, which may reset the rows, and selects again the rows of
    // the objects that were selected, the current one current again.
    void keepSelection(const std::function<void()>& change);
    void selectAgain(const std::vector<gtitledObject*>& selected, const gtitledObject* current);
    // The rows of the objects, ascending.
    std::vector<int> rowsOfObjects(const std::vector<gtitledObject*>& objects) const;
    // Runs change, which takes out the rows at removed (ascending), and
    // keeps the selection and the current row on the rows that stay.
    void keepSelectionWithout(const std::vector<size_t>& removed, const std::function<void()>& change);
    keptSelection selectedRanges() const;
    void selectRangesWithout(const keptSelection& kept, const std::vector<size_t>& removed);

    objectListModel* rows_;
    // The marks of the rows' texts in the column the list is sorted by, as
    // typing asks for them.
    mutable listMarks marks_;
    bool sortByTag_ = false;
    // Rows inserted into the empty list and not sorted yet: the next sort
    // makes them the set of the list's orders.
    bool filling_ = false;
    // The rows are in the order sort gives them, so that sorting them again
    // would change nothing.
    bool sorted_ = true;
    // The set of the objects the rows show, shared with the other lists
    // filled from it; while there is one, the rows are its order by shownBy_
    // from shownFrom_, and every change to them goes through it.
    std::shared_ptr<sortedObjectOrders> orders_;
    sortedObjectOrders::column shownBy_ = sortedObjectOrders::column::name;
    sortedObjectOrders::source shownFrom_ = sortedObjectOrders::source::filled;
    keptSelection kept_;
};

// The list of the main frame's list window of a kind (a
// mainWindow::listWindow), its rows sorted; null without a frame.
CObjectListCtrl* frameObjectList(int listWindow);

// The list of a sizeable window: it keeps its distance to the window's right
// and bottom edges as the dialog template placed it.
class CFittedListCtrl : public CObjectListCtrl {
public:
    using CObjectListCtrl::CObjectListCtrl;

    // Measures the offsets against the parent's client size.
    void attach(int clientWidth, int clientHeight);
    void fitToParent(int clientWidth, int clientHeight);

    int widthOffset() const { return widthOffset_; }
    int heightOffset() const { return heightOffset_; }
    // Offsets far inside the window are taken as the template's usual ones.
    static int fittedWidthOffset(int measured) { return measured < -100 ? -83 : measured; }
    static int fittedHeightOffset(int measured) { return measured < -100 ? -2 : measured; }

private:
    int widthOffset_ = 0;
    int heightOffset_ = 0;
};
