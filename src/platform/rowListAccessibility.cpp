/*
 * Gives Qt's accessibility layer a tree-like table for a CRowListView: one header cell per column,
 * followed by the rows' cells. The factory answers Qt's query for a view with a table object,
 * which makes cell objects on demand and finds them again through their registered ids. Cells hold
 * just a place and read text, geometry and state from the view when asked. The announce functions
 * name a cell by the same child number that the table resolves, so both sides must keep one
 * numbering. Events go to Qt, or to a replacement receiver held in a file-wide pointer.
 */
#include "platform/rowListAccessibility.h"

#include "platform/CRowListView.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>

#include <unordered_map>
#include <utility>

namespace {

// While this is null, events go to Qt. It is shared by all row lists, not kept per view.
rowListAnnouncements announcements = nullptr;

int columnsOf(const CRowListView& view)
{
    return view.model() ? view.model()->columnCount(view.rootIndex()) : 0;
}

// Counts below the view's root index, so a list without a model has no rows.
int rowsOf(const CRowListView& view) { return view.model() ? view.model()->rowCount(view.rootIndex()) : 0; }

// The child a cell is among the list's children: the header cells first,
// then the rows' cells, row by row.
int childIndexOf(const CRowListView& view, const QModelIndex& index)
{
    // The header takes the place of row -1, hence the + 1. With 3 columns the headers are children
    // 0 to 2, and row 0, column 1 is (0 + 1) * 3 + 1 = 4. The table's child(), indexOfChild() and
    // cell() use the same arithmetic and must change together with this.
    return (index.row() + 1) * columnsOf(view) + index.column();
}

// The event lives on the caller's stack, so a receiver may use the pointer only during the call.
void announce(QAccessibleEvent& event)
{
    if (announcements)
        announcements(&event);
    else
        QAccessible::updateAccessibility(&event);
}

// A set receiver counts as a listener even when Qt reports accessibility inactive. Callers ask
// this first, to skip building events nobody takes.
bool listening() { return announcements || QAccessible::isActive(); }

// A column's header (row -1) or a row's cell, by its place: what it says
// and whether it is selected are read from the list each time they are
// asked for.
class rowListCell final : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    rowListCell(CRowListView& view, int row, int column) : view_(&view), row_(row), column_(column) {}

    bool isValid() const override
    {
        // The pointer turns null when the view is destroyed, which assistive technology may
        // outlast with a cell in hand. A header's row of -1 is below any row count, so headers
        // stay valid in an empty list; without a model there are no columns and the cell is
        // invalid.
        return view_ && row_ < rowsOf(*view_) && column_ < columnsOf(*view_);
    }
    // No QObject stands behind a cell, so Qt cannot find it by object; the table registers it and
    // keeps its id instead.
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return isHeader() ? QAccessible::ColumnHeader : QAccessible::TreeItem; }

    QString text(QAccessible::Text t) const override
    {
        // Validity is tested first because the code below dereferences the view and its model.
        if (!isValid() || (t != QAccessible::Name && t != QAccessible::Description))
            return {};
        int spoken = t == QAccessible::Name ? Qt::AccessibleTextRole : Qt::AccessibleDescriptionRole;
        QAbstractItemModel& model = *view_->model();
        if (isHeader()) {
            QString text = model.headerData(column_, Qt::Horizontal, spoken).toString();
            // A name falls back to the displayed text when the model gives no accessible one. An
            // empty description stays empty, so that the name is not read twice.
            return text.isEmpty() && t == QAccessible::Name ? model.headerData(column_, Qt::Horizontal).toString()
                                                            : text;
        }
        QModelIndex item = index();
        QString text = model.data(item, spoken).toString();
        return text.isEmpty() && t == QAccessible::Name ? model.data(item).toString() : text;
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        if (isHeader()) {
            QHeaderView& header = *view_->header();
            // sectionViewportPosition already takes horizontal scrolling into account, so moving
            // the rectangle to the header's screen position is enough.
            QRect place(header.sectionViewportPosition(column_), 0, header.sectionSize(column_), header.height());
            return place.translated(header.mapToGlobal(QPoint(0, 0)));
        }
        // visualRect is relative to the viewport, not to the view, whose frame and header would
        // shift the result.
        return view_->visualRect(index()).translated(view_->viewport()->mapToGlobal(QPoint(0, 0)));
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        if (isHeader()) {
            state.invisible = !view_->header()->isVisible();
            state.disabled = !view_->header()->isEnabled();
            return state;
        }
        QModelIndex item = index();
        // Both rectangles are in screen coordinates. A cell scrolled out of the view does not meet
        // this one and is reported invisible, though it still exists as a child.
        QRect shown(view_->mapToGlobal(QPoint(0, 0)), view_->size());
        state.invisible = !shown.intersects(rect());
        state.selected = isSelected();
        // Follows the current index alone, whether or not the view has the keyboard focus.
        state.focused = view_->selectionModel() && view_->selectionModel()->currentIndex() == item;
        if (view_->model()->flags(item) & Qt::ItemIsSelectable) {
            state.selectable = true;
            state.focusable = true;
            state.multiSelectable = view_->selectionMode() == QAbstractItemView::MultiSelection;
            state.extSelectable = view_->selectionMode() == QAbstractItemView::ExtendedSelection;
        }
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // Headers offer no cell interface, since their row of -1 is not a row of the table.
        return t == QAccessible::TableCellInterface && !isHeader() ? static_cast<QAccessibleTableCellInterface*>(this)
                                                                   : nullptr;
    }

    bool isSelected() const override
    {
        return isValid() && view_->selectionModel() && view_->selectionModel()->isSelected(index());
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override
    {
        // Asks the table for the header, so that the caller gets the registered cell with its
        // lasting id and not a second object for the same place. Children 0 to columnCount() - 1
        // are the headers, so the column number is the child number.
        QAccessibleInterface* owner = table();
        QAccessibleInterface* header = owner ? owner->child(column_) : nullptr;
        return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    // Lets the table reject a cell of another list, whose row and column would otherwise give a
    // plausible but false child number.
    bool isOf(const CRowListView& view) const { return view_ == &view; }

private:
    bool isHeader() const { return row_ < 0; }
    QModelIndex index() const { return view_->model()->index(row_, column_, view_->rootIndex()); }

    QPointer<CRowListView> view_;
    int row_;
    int column_;
};

// The list as a table. Its cells are made as they are asked for and
// registered, so that assistive technology keeps one id for each, until
// rows come or go or the model is reset.
class rowListTable final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit rowListTable(CRowListView& view) : QAccessibleWidget(&view, QAccessible::Tree), view_(view) {}
    // Qt's registry owns the cells, so they have to be deleted through their ids when the table
    // goes.
    ~rowListTable() override { forgetCells(); }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // The + 1 is the header row: 4 rows of 3 columns make 15 children.
    int childCount() const override { return (rowCount() + 1) * columnCount(); }

    QAccessibleInterface* child(int index) const override
    {
        int columns = columnCount();
        // The test for no columns also keeps the division below from dividing by zero.
        if (index < 0 || columns == 0 || index >= childCount())
            return nullptr;
        // The reverse of childIndexOf: with 3 columns, child 7 is row 7 / 3 - 1 = 1, column 7 % 3
        // = 1, and child 2 is row -1, the header of column 2.
        return cell(index / columns - 1, index % columns);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        auto* cell = dynamic_cast<const rowListCell*>(child);
        return cell && cell->isOf(view_) ? (cell->rowIndex() + 1) * columnCount() + cell->columnIndex() : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The point comes in screen coordinates. Header and viewport are separate widgets, so each
        // needs its own mapping, and the header is tried first.
        QPoint inHeader = view_.header()->mapFromGlobal(QPoint(x, y));
        if (view_.header()->isVisible() && view_.header()->rect().contains(inHeader)) {
            int column = view_.header()->logicalIndexAt(inHeader.x());
            // logicalIndexAt gives -1 beyond the last section. Otherwise the logical column is
            // itself the header's child number, even if the sections are shown in another order.
            return column < 0 ? nullptr : child(column);
        }
        QModelIndex index = view_.indexAt(view_.viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? child(childIndexOf(view_, index)) : nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        QModelIndex current = view_.currentIndex();
        return current.isValid() ? child(childIndexOf(view_, current)) : nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        // Row -1 is refused here: headers are reached through child() or columnHeaderCells().
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
            return nullptr;
        return cell(row, column);
    }
    QString columnDescription(int column) const override
    {
        return view_.model() ? view_.model()->headerData(column, Qt::Horizontal).toString() : QString();
    }
    QString rowDescription(int) const override { return {}; }
    int columnCount() const override { return columnsOf(view_); }
    int rowCount() const override { return rowsOf(view_); }

    // The selection is read range by range: a list of every register, all
    // selected, is one range.
    int selectedCellCount() const override
    {
        int count = 0;
        // Adds up areas without making cells: one range of 1000 rows and 3 columns counts 3000 in
        // a single step.
        for (const QItemSelectionRange& range : selection())
            count += range.width() * range.height();
        return count;
    }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        for (const QItemSelectionRange& range : selection()) {
            // Makes and registers a cell for each selected place not asked for before, so the cost
            // grows with the selection, unlike that of selectedCellCount().
            for (int row = range.top(); row <= range.bottom(); ++row) {
                for (int column = range.left(); column <= range.right(); ++column)
                    cells.append(cell(row, column));
            }
        }
        return cells;
    }
    int selectedColumnCount() const override { return static_cast<int>(selectedColumns().size()); }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    QList<int> selectedColumns() const override
    {
        QList<int> columns;
        for (int column = 0; column < columnCount(); ++column) {
            if (isColumnSelected(column))
                columns.append(column);
        }
        return columns;
    }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        for (const QItemSelectionRange& range : selection()) {
            // A range adds its rows only if it spans the first to the last column; one covering
            // part of the width adds none.
            if (range.left() == 0 && range.right() == columnCount() - 1) {
                for (int row = range.top(); row <= range.bottom(); ++row)
                    rows.append(row);
            }
        }
        return rows;
    }
    bool isColumnSelected(int column) const override
    {
        // An empty list has no selected column, whatever the selection model would answer for it.
        return view_.selectionModel() && rowCount() > 0 &&
               view_.selectionModel()->isColumnSelected(column, view_.rootIndex());
    }
    bool isRowSelected(int row) const override
    {
        return view_.selectionModel() && view_.selectionModel()->isRowSelected(row, view_.rootIndex());
    }

    // Rows are selected whole, as a click selects them.
    bool selectRow(int row) override
    {
        // An invalid index also stands for a missing model or selection model, so the select call
        // below relies on this test.
        QModelIndex first = rowIndex(row);
        if (!first.isValid() || view_.selectionMode() == QAbstractItemView::NoSelection)
            return false;
        // In single selection the new row replaces the old one; in the other modes it joins the
        // rows already selected.
        QItemSelectionModel::SelectionFlags how =
            view_.selectionMode() == QAbstractItemView::SingleSelection ? QItemSelectionModel::ClearAndSelect
                                                                        : QItemSelectionModel::Select;
        view_.selectionModel()->select(first, how | QItemSelectionModel::Rows);
        return true;
    }
    bool unselectRow(int row) override
    {
        QModelIndex first = rowIndex(row);
        if (!first.isValid() || view_.selectionMode() == QAbstractItemView::NoSelection)
            return false;
        // A single selection is never taken away: no click leaves none.
        if (view_.selectionMode() == QAbstractItemView::SingleSelection && isRowSelected(row))
            return false;
        view_.selectionModel()->select(first, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        return true;
    }
    bool selectColumn(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    // A cell's place is its id's: when rows come or go, the cells made go.
    void modelChange(QAccessibleTableModelChangeEvent* event) override
    {
        // Changed data moves no cell, and cells read their text afresh, so they can keep their
        // ids. Other changes may put different content at a numbered place.
        if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
            forgetCells();
    }

private:
    QItemSelection selection() const
    {
        return view_.selectionModel() ? view_.selectionModel()->selection() : QItemSelection();
    }

    QModelIndex rowIndex(int row) const
    {
        if (!view_.model() || !view_.selectionModel())
            return {};
        // Column 0 stands for the row; the Rows flag in the callers widens it to the whole row.
        return view_.model()->index(row, 0, view_.rootIndex());
    }

    QAccessibleInterface* cell(int row, int column) const
    {
        // The key is the child number, which depends on the column count. Entries must therefore
        // not outlive a change of columns.
        int index = (row + 1) * columnCount() + column;
        auto known = cells_.find(index);
        if (known != cells_.end())
            return QAccessible::accessibleInterface(known->second);
        auto* made = new rowListCell(view_, row, column);
        // Registering hands the cell to Qt, which is why the map holds an id and not an owning
        // pointer.
        cells_.emplace(index, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    void forgetCells()
    {
        // Deleting an id destroys its cell, so pointers given out earlier end here. The map is
        // cleared afterwards, or cell() would look up dead ids.
        for (const auto& [index, id] : cells_)
            QAccessible::deleteAccessibleInterface(id);
        cells_.clear();
    }

    CRowListView& view_;
    // Mutable because const queries such as child() fill it on first use.
    mutable std::unordered_map<int, QAccessible::Id> cells_;
};

QAccessibleInterface* rowListInterface(const QString&, QObject* object)
{
    // Goes by the object's type and ignores the class name. Null tells Qt that this factory does
    // not serve the object.
    auto* view = dynamic_cast<CRowListView*>(object);
    return view ? new rowListTable(*view) : nullptr;
}

} // namespace

void installRowListAccessibility()
{
    // The initializer of a local static runs once, so repeated calls do not install the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(rowListInterface);
        return true;
    }();
    (void)installed;
}

void announceCurrentCell(CRowListView& view, const QModelIndex& current)
{
    if (!listening() || !current.isValid() || !view.hasFocus())
        return;
    QAccessibleEvent event(&view, QAccessible::Focus);
    // Without a child the event would speak of the list as a whole.
    event.setChild(childIndexOf(view, current));
    announce(event);
}

void announceSelection(CRowListView& view, const QItemSelection& selected, const QItemSelection& deselected)
{
    if (!listening())
        return;
    for (auto [ranges, kind] : {std::pair{&selected, QAccessible::SelectionAdd},
                                std::pair{&deselected, QAccessible::SelectionRemove}}) {
        // A selection change often fills just one of the two sets; the empty one has no first cell
        // to name.
        if (ranges->isEmpty() || !ranges->first().isValid())
            continue;
        QAccessibleEvent event(&view, kind);
        // One event stands for the whole set: if rows 5 to 9 join as one range, the cell at row 5
        // in the range's first column is named.
        event.setChild(childIndexOf(view, ranges->first().topLeft()));
        announce(event);
    }
}

rowListAnnouncements setRowListAnnouncements(rowListAnnouncements receiver)
{
    // Handing back the former receiver lets a caller restore it afterwards.
    rowListAnnouncements before = announcements;
    announcements = receiver;
    return before;
}
