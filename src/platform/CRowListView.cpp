/*
 * Shows the rows under one root of a model as a list with columns. The height is measured on the
 * first row and used for the others, so turning a row into a position and back is arithmetic on
 * rowHeight_ and the vertical scroll bar, while the header holds the column widths, order and
 * horizontal offset. Model changes schedule a layout, the layout measures the height, and
 * updateGeometries places the header and sets the scroll bar ranges. Methods such as indexAt and
 * paintEvent therefore run a pending layout before they read positions.
 */
#include "platform/CRowListView.h"

#include "platform/rowListAccessibility.h"
#include "platform/typeAheadKeys.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cstdlib>
#include <utility>

CRowListView::CRowListView(QWidget* parent) : QAbstractItemView(parent), header_(new QHeaderView(Qt::Horizontal, this))
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setAttribute(Qt::WA_MacShowFocusRect);
    header_->setSectionsMovable(true);
    header_->setStretchLastSection(true);
    header_->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header_->setFirstSectionMovable(false);
    // A resize is only noted here and handled by a zero timer, since one drag of a header handle
    // sends many of these.
    QObject::connect(header_, &QHeaderView::sectionResized, this, [this](int column) { columnResized(column); });
    QObject::connect(header_, &QHeaderView::sectionMoved, this, [this] { viewport()->update(); });
    QObject::connect(header_, &QHeaderView::sectionCountChanged, this, [this](int before, int now) {
        // Without sections the row height was measured on the model's columns alone; the first
        // sections to arrive can change it, so it is measured again.
        if (before == 0 && now > 0)
            scheduleDelayedItemsLayout();
        if (isVisible())
            updateGeometries();
        viewport()->update();
    });
    QObject::connect(header_, &QHeaderView::sectionHandleDoubleClicked, this,
                     [this](int column) { resizeColumnToContents(column); });
    // A shown view that is destroyed hides its header from QWidget's
    // destructor, when the view is no CRowListView any more: the header's
    // parent is asked what it still is rather than called as this.
    QObject::connect(header_, &QHeaderView::geometriesChanged, this, [header = header_] {
        if (auto* view = dynamic_cast<CRowListView*>(header->parentWidget()))
            view->updateGeometries();
    });
    installRowListAccessibility();
}

void CRowListView::setModel(QAbstractItemModel* model)
{
    if (model == this->model())
        return;
    // Also cuts the rowsRemoved connection made at the end of this method for the earlier model,
    // which would otherwise go on scheduling layouts here.
    if (this->model())
        QObject::disconnect(this->model(), nullptr, this, nullptr);
    // The header gets the new model while the view still has the old one. Its signals lead back to
    // updateGeometries, which returns at once while this flag is set, so the scroll bars are not
    // worked out from a header and rows of two different models.
    inGeometries_ = true;
    header_->setModel(model);
    inGeometries_ = false;
    QAbstractItemView::setModel(model);
    // The base class's rowsAboutToBeRemoved comes while the rows are still counted. The layout has
    // to follow the removal, or the scroll range would keep room for rows that are gone.
    if (model)
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { scheduleDelayedItemsLayout(); });
}

void CRowListView::setSelectionModel(QItemSelectionModel* selectionModel)
{
    header_->setSelectionModel(selectionModel);
    QAbstractItemView::setSelectionModel(selectionModel);
}

void CRowListView::setRootIndex(const QModelIndex& index)
{
    header_->setRootIndex(index);
    QAbstractItemView::setRootIndex(index);
}

int CRowListView::columnWidth(int column) const { return header_->sectionSize(column); }

void CRowListView::setColumnWidth(int column, int width) { header_->resizeSection(column, width); }

int CRowListView::columnViewportPosition(int column) const { return header_->sectionViewportPosition(column); }

int CRowListView::rowCount() const { return model() ? model()->rowCount(rootIndex()) : 0; }

// A row out of range, such as the -1 rowAt gives for a miss, yields an invalid index, so callers
// can pass a row on and test only the result.
QModelIndex CRowListView::indexOf(int row, int column) const
{
    if (!model() || row < 0 || row >= rowCount())
        return {};
    return model()->index(row, column, rootIndex());
}

// Goes by the place on screen: logicalIndex(0) is the model column that stands first in the
// header, whatever its own number.
bool CRowListView::isFirstColumn(int column) const { return column == header_->logicalIndex(0); }

// As high as the highest of its items from the column at the left edge on.
int CRowListView::rowHeightOf(const QModelIndex& index) const
{
    if (!index.isValid() || !itemDelegate())
        return 0;
    int count = header_->count();
    bool noHeader = count == 0;
    int start = -1;
    // A shown view measures from the column at its left edge; a hidden one has no useful edge yet
    // and takes the model's columns from the first.
    if (count && isVisible())
        start = header_->visualIndexAt(0);
    else
        count = model()->columnCount(index.parent());
    int end = count - 1;
    // Right to left, the column at the left edge is the one with the higher visual index, so the
    // span runs down to 0 and is swapped into rising order below. With five columns and nothing
    // found at the edge, 4 and 0 become 0 to 4.
    if (isRightToLeft()) {
        start = start == -1 ? count - 1 : start;
        end = 0;
    } else {
        start = start == -1 ? 0 : start;
    }
    if (end < start)
        std::swap(start, end);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect.setWidth(-1);
    // Stays -1 when no visible column has an item. Together with the 0 returned above, this is why
    // the users of rowHeight_ test for <= 0 before they divide by it.
    int height = -1;
    for (int visual = start; visual <= end; ++visual) {
        int column = noHeader ? visual : header_->logicalIndex(visual);
        if (header_->isSectionHidden(column))
            continue;
        QModelIndex item = index.sibling(index.row(), column);
        if (item.isValid())
            height = std::max(height, itemDelegateForIndex(item)->sizeHint(option, item).height());
    }
    return height;
}

void CRowListView::doItemsLayout()
{
    // An empty list keeps the height it had, so a known height does not mean that there are rows;
    // callers that need a row check the count as well.
    if (rowCount() > 0)
        rowHeight_ = rowHeightOf(indexOf(0));
    QAbstractItemView::doItemsLayout();
    header_->doItemsLayout();
}

void CRowListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    // The first row sets the height of the whole list, so only a change there can alter the
    // layout. A change in row 7 goes straight to the base, which repaints.
    if (topLeft.isValid() && topLeft.parent() == rootIndex() && topLeft.row() == 0) {
        int height = rowHeightOf(topLeft);
        if (height != rowHeight_) {
            rowHeight_ = height;
            updateScrollBars();
            viewport()->update();
        }
    }
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
}

void CRowListView::rowsInserted(const QModelIndex& parent, int start, int end)
{
    if (parent == rootIndex())
        scheduleDelayedItemsLayout();
    QAbstractItemView::rowsInserted(parent, start, end);
}

void CRowListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QAbstractItemView::currentChanged(current, previous);
    announceCurrentCell(*this, current);
}

void CRowListView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QAbstractItemView::selectionChanged(selected, deselected);
    announceSelection(*this, selected, deselected);
}

// The row at a viewport y, or -1 above the first row, below the last one, or while no height is
// known. The result does not say which end was passed, so callers that care, such as the paging in
// moveCursor, decide by the direction they asked in.
int CRowListView::rowAt(int y) const
{
    int count = rowCount();
    if (count == 0 || rowHeight_ <= 0)
        return -1;
    int row = 0;
    if (verticalScrollMode() == ScrollPerPixel) {
        row = (y + verticalScrollBar()->value()) / rowHeight_;
    } else {
        // Integer division rounds towards zero, which would put the strip just above the viewport
        // into the top row. With rows 20 high, y = -1 becomes -20 and gives -1, and y = -21
        // becomes -40 and gives -2.
        if (y < 0)
            y -= rowHeight_ - 1;
        row = verticalScrollBar()->value() + y / rowHeight_;
    }
    return row >= count || row < 0 ? -1 : row;
}

// The inverse of rowAt, relative to the viewport and not clipped: with rows 20 high and the bar at
// row 3, row 5 is at 40 and row 1 at -40.
int CRowListView::rowTop(int row) const
{
    if (verticalScrollMode() == ScrollPerPixel)
        return row * rowHeight_ - verticalScrollBar()->value();
    return rowHeight_ * (row - verticalScrollBar()->value());
}

// Gives the row at the top edge and, in offset, the y where that row starts, which is 0 or
// negative. Scrolled 50 pixels with rows 20 high, that is row 2 at -10. On an unknown height
// offset is left as it was, so callers initialise it.
int CRowListView::firstVisibleRow(int* offset) const
{
    int value = verticalScrollBar()->value();
    if (verticalScrollMode() == ScrollPerItem) {
        *offset = 0;
        return value < 0 || value >= rowCount() ? -1 : value;
    }
    // In pixel mode this is the only check, and an empty list that kept its height would give row
    // 0. Callers therefore look at the row count first.
    if (rowHeight_ <= 0)
        return -1;
    *offset = -(value % rowHeight_);
    return value / rowHeight_;
}

// The first row that ends below the viewport's bottom, or the last row when the rows end sooner.
// With rows 20 high, a viewport of 50 and offset 0, the ends are 20, 40 and 60, so it is first +
// 2. A negative argument makes it look up the first row itself.
int CRowListView::lastVisibleRow(int first, int offset) const
{
    if (first < 0 || offset < 0) {
        first = firstVisibleRow(&offset);
        if (first < 0)
            return -1;
    }
    int count = rowCount();
    int y = -offset;
    for (int row = first; row < count; ++row) {
        y += rowHeight_;
        if (y > viewport()->height())
            return row;
    }
    return count - 1;
}

// The rectangle is not clipped, so a row scrolled out of sight lies outside the viewport. An index
// of another model or parent, or in a hidden column, gives an empty one.
QRect CRowListView::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != model() || index.parent() != rootIndex() || isIndexHidden(index))
        return {};
    // A pending layout may change the row height, so it has to run before the position is
    // computed. The same holds for the other const methods that cast this way.
    const_cast<CRowListView*>(this)->executeDelayedItemsLayout();
    return {columnViewportPosition(index.column()), rowTop(index.row()), columnWidth(index.column()), rowHeight_};
}

// The y chooses the row and the x the column, independently. Invalid when either misses, so a
// point beside the columns on an existing row gives no index; mouseDoubleClickEvent tells that
// case apart by asking rowAt too.
QModelIndex CRowListView::indexAt(const QPoint& point) const
{
    const_cast<CRowListView*>(this)->executeDelayedItemsLayout();
    QModelIndex first = indexOf(rowAt(point.y()));
    if (!first.isValid())
        return {};
    int column = header_->logicalIndexAt(point.x());
    if (column == first.column())
        return first;
    if (column < 0)
        return {};
    return first.sibling(first.row(), column);
}

int CRowListView::horizontalOffset() const { return header_->offset(); }

// In pixels in both modes: with the bar at row 3 and rows 20 high it is 60.
int CRowListView::verticalOffset() const
{
    if (verticalScrollMode() == ScrollPerItem)
        return verticalScrollBar()->value() * rowHeight_;
    return verticalScrollBar()->value();
}

void CRowListView::updateGeometries()
{
    // Setting the margins and moving the header both cause events and signals that lead back here.
    // The flag ends that recursion, and setModel borrows it to hold this method off.
    if (inGeometries_)
        return;
    inGeometries_ = true;
    int height = 0;
    if (!header_->isHidden())
        height = std::min(std::max(header_->minimumHeight(), header_->sizeHint().height()), header_->maximumHeight());
    // The margin makes room above the viewport and the header is placed in exactly that strip, so
    // the two heights must be the same value. A hidden header takes 0.
    setViewportMargins(0, height, 0, 0);
    QRect place = viewport()->geometry();
    header_->setGeometry(place.left(), place.top() - height, place.width(), height);
    // The slot is protected in the header's class, so it is called by name.
    QMetaObject::invokeMethod(header_, "updateGeometries");
    updateScrollBars();
    inGeometries_ = false;
    QAbstractItemView::updateGeometries();
}

void CRowListView::updateScrollBars()
{
    QSize room = viewport()->size();
    if (!room.isValid())
        room = QSize(0, 0);
    // The ranges below need the current row height. A stale one would let the user scroll past the
    // end or stop short of it.
    executeDelayedItemsLayout();
    int count = rowCount();
    if (count == 0)
        doItemsLayout();
    int rowsInSight = rowHeight_ <= 0 ? count : room.height() / rowHeight_;
    QScrollBar* vertical = verticalScrollBar();
    if (verticalScrollMode() == ScrollPerItem) {
        // A viewport lower than one row would give 0 rows in sight, and paging would then go
        // nowhere.
        if (count > 0)
            rowsInSight = std::max(1, rowsInSight);
        // With 30 rows and 5 whole ones in sight the bar runs from 0 to 25, so the last page ends
        // with the last row. When the rows fit, the maximum comes out at 0 or below and Qt leaves
        // 0 as the only value.
        vertical->setRange(0, count - rowsInSight);
        vertical->setPageStep(rowsInSight);
        vertical->setSingleStep(1);
    } else {
        // The same in pixels: 30 rows of 20 in a room of 110 give 0 to 490, and a single step of
        // 110 / 6 = 18.
        vertical->setRange(0, rowHeight_ * count - room.height());
        vertical->setPageStep(room.height());
        vertical->setSingleStep(std::max(room.height() / (rowsInSight + 1), 2));
    }
    int columns = header_->count();
    // Counts how many columns fit whole when taken from the last one backwards, since that is what
    // is in sight at the far end of the bar. Widths of 100, 80 and 60 in a room of 150 give two,
    // so in item mode the bar runs from 0 to 1.
    int columnsInSight = 0;
    for (int width = 0, visual = columns - 1; visual >= 0; --visual) {
        width += header_->sectionSize(header_->logicalIndex(visual));
        if (width > room.width())
            break;
        ++columnsInSight;
    }
    if (columns > 0)
        columnsInSight = std::max(1, columnsInSight);
    QScrollBar* horizontal = horizontalScrollBar();
    if (horizontalScrollMode() == ScrollPerItem) {
        horizontal->setRange(0, columns - columnsInSight);
        horizontal->setPageStep(columnsInSight);
        horizontal->setSingleStep(1);
        return;
    }
    int length = header_->length();
    // The viewport may be narrower now only because scroll bars take their room. When the contents
    // would fit without them, the larger size counts; otherwise the bars would keep each other in
    // place.
    QSize most = maximumViewportSize();
    if (most.width() >= length && vertical->maximum() <= 0)
        room = most;
    horizontal->setPageStep(room.width());
    horizontal->setRange(0, std::max(length - room.width(), 0));
    horizontal->setSingleStep(std::max(room.width() / (columnsInSight + 1), 2));
}

void CRowListView::scrollContentsBy(int dx, int dy)
{
    dx = isRightToLeft() ? -dx : dx;
    if (dx) {
        // In item mode dx arrives as a number of columns, but the base scrolls by pixels. It is
        // replaced by the distance the header really moved: from offset 0 to 100, dx becomes -100.
        int before = header_->offset();
        if (horizontalScrollMode() == ScrollPerItem) {
            header_->setOffsetToSectionPosition(horizontalScrollBar()->value());
            int after = header_->offset();
            dx = isRightToLeft() ? after - before : before - after;
        } else {
            header_->setOffset(horizontalScrollBar()->value());
        }
    }
    int count = rowCount();
    int height = rowHeight_ <= 0 ? sizeHintForRow(0) : rowHeight_;
    if (count == 0 || height == 0)
        return;
    int inSight = std::min(count, viewport()->height() / height);
    // After a jump of more rows than fit in the viewport no drawn row can be reused, so the
    // viewport is repainted whole and the base does not scroll it.
    if (std::abs(dy) > inSight) {
        verticalScrollBar()->update();
        viewport()->update();
        return;
    }
    if (dy && verticalScrollMode() == ScrollPerItem) {
        // The bar already has its new value here, and adding dy gives the old one. Going from row
        // 5 to row 3, dy is 2 and becomes 40 pixels downwards with rows 20 high. Both ends are
        // limited to the row count, since rows may have gone in between.
        int now = verticalScrollBar()->value();
        int before = now + dy;
        dy = 0;
        if (before < now)
            dy = -height * (std::min(now, count) - std::min(before, count));
        else if (before > now)
            dy = height * (std::min(before, count) - std::min(now, count));
    }
    QAbstractItemView::scrollContentsBy(dx, dy);
}

void CRowListView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid() || index.model() != model())
        return;
    executeDelayedItemsLayout();
    // The bars clamp what setValue gives them, so their ranges must fit the present rows first;
    // otherwise a row just added could not be reached.
    updateScrollBars();
    int row = index.parent() == rootIndex() ? index.row() : -1;
    if (row < 0 || row >= rowCount())
        return;
    QRect area = viewport()->rect();
    QScrollBar* vertical = verticalScrollBar();
    if (verticalScrollMode() == ScrollPerItem) {
        int top = vertical->value();
        int bottom = top + vertical->pageStep();
        if (hint == EnsureVisible && row >= top && row < bottom) {
            // In sight already.
        } else if (hint == PositionAtTop || (hint == EnsureVisible && row < top)) {
            vertical->setValue(row);
        } else {
            // Walks up from the wanted row, using up the height that is to stay above its lower
            // edge, and stops at the row that has to be on top. For row 12 at the bottom of a
            // viewport of 110 with rows 20 high, five rows fit, the walk steps back to 8, and rows
            // 8 to 12 are in sight.
            int y = hint == PositionAtCenter ? area.height() / 2 + rowHeight_ - 1 : area.height();
            if (y > rowHeight_) {
                while (row >= 0) {
                    y -= rowHeight_;
                    if (y < 0) {
                        ++row;
                        break;
                    }
                    --row;
                }
            }
            vertical->setValue(row);
        }
    } else {
        QRect rect(columnViewportPosition(index.column()), rowTop(row), columnWidth(index.column()), rowHeight_);
        if (rect.isEmpty()) {
            // Nothing to bring into sight.
        } else if (hint == EnsureVisible && area.contains(rect)) {
            viewport()->update(rect);
        } else {
            // A row higher than the viewport counts as above, so its top is shown. When only the
            // cell's column is out of sight both are false and the vertical value stays as it was.
            bool above = hint == EnsureVisible && (rect.top() < area.top() || area.height() < rect.height());
            bool below = hint == EnsureVisible && rect.bottom() > area.bottom() && rect.height() < area.height();
            // The rectangle is relative to the viewport, so its top is the distance still to
            // scroll: at value 100, a row at -30 gives 70.
            int value = vertical->value();
            if (hint == PositionAtTop || above)
                value += rect.top();
            else if (hint == PositionAtBottom || below)
                value += rect.bottom() - area.height();
            else if (hint == PositionAtCenter)
                value += rect.top() - ((area.height() - rect.height()) / 2);
            vertical->setValue(value);
        }
    }
    int width = viewport()->width();
    int offset = header_->offset();
    int position = header_->sectionPosition(index.column());
    int cell = header_->sectionSize(index.column());
    if (hint == PositionAtCenter) {
        // From here on the horizontal bar takes header pixels. A cell cut off on the left, or
        // wider than the viewport, is aligned by its start, and one cut off on the right by its
        // end: at offset 0 a cell of 80 at 400 in a width of 300 gives 180.
        horizontalScrollBar()->setValue(position - ((width - cell) / 2));
    } else if (position - offset < 0 || cell > width) {
        horizontalScrollBar()->setValue(position);
    } else if (position - offset + cell > width) {
        horizontalScrollBar()->setValue(position - width + cell);
    }
}

QModelIndex CRowListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers)
{
    executeDelayedItemsLayout();
    int count = rowCount();
    QModelIndex current = currentIndex();
    // With no current item, whatever the key, the cursor starts in the first row at the first
    // visible column. If there are no rows, or the columns are all hidden, there is nowhere to go.
    if (!current.isValid()) {
        int visual = 0;
        while (visual < header_->count() && header_->isSectionHidden(header_->logicalIndex(visual)))
            ++visual;
        if (count > 0 && visual < header_->count())
            return indexOf(0, header_->logicalIndex(visual));
        return {};
    }
    int row = std::max(0, current.row());
    if (isRightToLeft()) {
        if (cursorAction == MoveRight)
            cursorAction = MoveLeft;
        else if (cursorAction == MoveLeft)
            cursorAction = MoveRight;
    }
    auto at = [&](int to) { return indexOf(to, current.column()); };
    switch (cursorAction) {
    case MoveNext:
    case MoveDown: return at(row + 1 < count ? row + 1 : row);
    case MovePrevious:
    case MoveUp: return at(row > 0 ? row - 1 : row);
    case MoveLeft:
    case MoveRight: {
        // Left and Right move between cells only when cells or columns are selected, stepping over
        // hidden columns. In row selection, which the constructor sets, or past the outermost
        // column, they scroll the view instead.
        if (selectionBehavior() == SelectItems || selectionBehavior() == SelectColumns) {
            int visual = header_->visualIndex(current.column()) + (cursorAction == MoveLeft ? -1 : 1);
            while (visual >= 0 && visual < header_->count() && header_->isSectionHidden(header_->logicalIndex(visual)))
                visual += cursorAction == MoveLeft ? -1 : 1;
            QModelIndex next = current.sibling(current.row(), header_->logicalIndex(visual));
            if (next.isValid())
                return next;
        }
        QScrollBar* bar = horizontalScrollBar();
        int before = bar->value();
        bar->setValue(before + (cursorAction == MoveLeft ? -bar->singleStep() : bar->singleStep()));
        // The current item stays the same, so the base cannot see that the key did something. This
        // flag tells keyPressEvent.
        scrolledByKey_ = scrolledByKey_ || bar->value() != before;
        updateGeometries();
        viewport()->update();
        return current;
    }
    case MovePageUp: {
        // One viewport height away from the row's own top. A miss upwards can only mean before the
        // first row and becomes row 0; in the next case it means past the last one and becomes the
        // last row.
        int to = rowAt(rowTop(row) - viewport()->height());
        return at(to < 0 ? 0 : to);
    }
    case MovePageDown: {
        int to = rowAt(rowTop(row) + viewport()->height());
        return at(to < 0 || to >= count ? count - 1 : to);
    }
    case MoveHome: return at(0);
    case MoveEnd: return at(count - 1);
    }
    return current;
}

// The first and last visual index that a rectangle touches. An edge beyond the columns counts as
// the outermost column on that side, which is the last one on the right, or on the left in a
// right-to-left layout. There must be columns; paintEvent returns earlier when there are none.
std::pair<int, int> CRowListView::columnsIn(const QRect& rect) const
{
    int start = header_->visualIndexAt(rect.left());
    int end = header_->visualIndexAt(rect.right());
    if (isRightToLeft()) {
        start = start == -1 ? header_->count() - 1 : start;
        end = end == -1 ? 0 : end;
    } else {
        start = start == -1 ? 0 : start;
        end = end == -1 ? header_->count() - 1 : end;
    }
    return {std::min(start, end), std::max(start, end)};
}

void CRowListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    if (!selectionModel() || rect.isNull())
        return;
    executeDelayedItemsLayout();
    // Left and right are meant in reading direction, so the leading corner is the larger x in a
    // right-to-left layout.
    int left = isRightToLeft() ? std::max(rect.left(), rect.right()) : std::min(rect.left(), rect.right());
    int right = isRightToLeft() ? std::min(rect.left(), rect.right()) : std::max(rect.left(), rect.right());
    QModelIndex topLeft = indexAt({left, std::min(rect.top(), rect.bottom())});
    QModelIndex bottomRight = indexAt({right, std::max(rect.top(), rect.bottom())});
    // Neither corner is on an item, as with a click below the rows: the selection is cleared if
    // the command asks for that, and nothing is added.
    if (!topLeft.isValid() && !bottomRight.isValid()) {
        if (command & QItemSelectionModel::Clear)
            selectionModel()->clear();
        return;
    }
    int count = rowCount();
    // One corner is on an item, so the other is moved to the end of the list: dragging from row 3
    // of 10 into the empty space below selects rows 3 to 9.
    if (!topLeft.isValid() && count > 0)
        topLeft = indexOf(0);
    if (!bottomRight.isValid() && count > 0)
        bottomRight = indexOf(count - 1, header_->logicalIndex(header_->count() - 1));
    // A disabled item at either end stops the whole selection, and the one before stays.
    if (!(model()->flags(topLeft) & Qt::ItemIsEnabled) || !(model()->flags(bottomRight) & Qt::ItemIsEnabled))
        return;
    selectRows(topLeft, bottomRight, command);
}

// The rows from the top index's to the bottom one's, in the visible columns
// between theirs, in ranges of adjacent columns.
void CRowListView::selectRows(const QModelIndex& topIndex, const QModelIndex& bottomIndex,
                              QItemSelectionModel::SelectionFlags command)
{
    int first = header_->visualIndex(topIndex.column());
    int last = header_->visualIndex(bottomIndex.column());
    std::vector<int> columns;
    for (int visual = std::min(first, last); visual <= std::max(first, last); ++visual) {
        int column = header_->logicalIndex(visual);
        if (!header_->isSectionHidden(column))
            columns.push_back(column);
    }
    // A selection range covers the model columns between its corners, so a gap must split it or a
    // column outside the span, or a hidden one, would be selected too. Visual order 2, 0, 3, 5
    // sorts to 0, 2, 3, 5 and gives the ranges 0, 2 to 3, and 5.
    std::sort(columns.begin(), columns.end());
    QItemSelection selection;
    for (size_t i = 0; i < columns.size();) {
        size_t end = i;
        while (end + 1 < columns.size() && columns[end + 1] == columns[end] + 1)
            ++end;
        selection.append(
            QItemSelectionRange(indexOf(topIndex.row(), columns[i]), indexOf(bottomIndex.row(), columns[end])));
        i = end + 1;
    }
    selectionModel()->select(selection, command);
}

void CRowListView::selectAll()
{
    if (!selectionModel())
        return;
    executeDelayedItemsLayout();
    int count = rowCount();
    // With the single selection the constructor sets this does nothing; it takes effect only after
    // another mode has been chosen.
    if (selectionMode() == SingleSelection || selectionMode() == NoSelection || count == 0)
        return;
    QModelIndex last = indexOf(count - 1, model()->columnCount(rootIndex()) - 1);
    selectRows(indexOf(0), last, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QRegion CRowListView::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    QRect inSight = viewport()->rect();
    for (const QItemSelectionRange& range : selection) {
        if (!range.isValid())
            continue;
        QModelIndex left = range.topLeft();
        int columns = model()->columnCount(range.parent());
        // visualRect is empty for a hidden column, so both ends of the range are first moved
        // inwards to visible ones. A range whose columns are all hidden is left out.
        while (left.isValid() && isIndexHidden(left))
            left = left.column() + 1 < columns ? left.sibling(left.row(), left.column() + 1) : QModelIndex();
        QModelIndex right = range.bottomRight();
        while (right.isValid() && isIndexHidden(right))
            right = right.column() - 1 >= 0 ? right.sibling(right.row(), right.column() - 1) : QModelIndex();
        if (!left.isValid() || !right.isValid())
            continue;
        QRect leftRect = visualRect(left);
        QRect rightRect = visualRect(right);
        int top = std::min(leftRect.top(), rightRect.bottom());
        int bottom = std::max(leftRect.top(), rightRect.bottom());
        // Once columns have been moved, those adjacent in the model may stand apart on screen. One
        // rectangle from end to end would then cover columns outside the range, so each gets its
        // own.
        if (header_->sectionsMoved()) {
            for (int column = range.left(); column <= range.right(); ++column) {
                QRect rect(columnViewportPosition(column), top, columnWidth(column), bottom - top + 1);
                if (inSight.intersects(rect))
                    region += rect;
            }
            continue;
        }
        QRect combined = leftRect | rightRect;
        combined.setX(columnViewportPosition(isRightToLeft() ? range.right() : range.left()));
        if (inSight.intersects(combined))
            region += combined;
    }
    return region;
}

QModelIndexList CRowListView::selectedIndexes() const
{
    QModelIndexList shown;
    if (!selectionModel())
        return shown;
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    // A selection of whole rows includes the hidden columns; callers of the view get only the
    // items it shows.
    for (const QModelIndex& index : selected) {
        if (!isIndexHidden(index))
            shown.append(index);
    }
    return shown;
}

bool CRowListView::isIndexHidden(const QModelIndex& index) const { return header_->isSectionHidden(index.column()); }

// The widest item of the column among a number of rows limited by the header's precision: below 0
// takes all rows, 0 about those in sight, and a positive number that many, starting in sight and
// spreading outwards. Gives -1 when there are no rows.
int CRowListView::sizeHintForColumn(int column) const
{
    const_cast<CRowListView*>(this)->executeDelayedItemsLayout();
    int count = rowCount();
    if (count == 0)
        return -1;
    ensurePolished();
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int most = header_->resizeContentsPrecision();
    int offset = 0;
    int start = firstVisibleRow(&offset);
    int end = lastVisibleRow(start, offset);
    // The window reaches the end of the list or is unknown, so it is counted back from the last
    // row instead: to the start, by one viewport height, or by the precision.
    if (start < 0 || end < 0 || end == count - 1) {
        end = count - 1;
        if (most < 0) {
            start = 0;
        } else if (most == 0) {
            start = std::max(0, end - 1);
            int remaining = viewport()->height();
            while (start > 0 && remaining > 0) {
                remaining -= rowHeight_;
                --start;
            }
        } else {
            start = std::max(0, end - most);
        }
    }
    int width = 0;
    auto measure = [&](int row) { width = std::max(width, itemWidth(option, row, column)); };
    int measured = 0;
    for (int row = start; row <= end; ++row) {
        measure(row);
        if (++measured == most)
            break;
    }
    --end;
    // For precision 0 the rows in sight were enough, and making the count equal to it skips the
    // loop below. A negative precision never equals the count, so that loop goes on until the rows
    // run out.
    if (most == 0)
        measured = 0;
    while (measured != most && (start > 0 || end < count - 1)) {
        // Takes turns above and below by the parity of the count, and stays on one side once the
        // other has run out. After five rows from row 20 on, the next one measured is row 19.
        if ((measured % 2 && start > 0) || end == count - 1)
            measure(--start);
        else
            measure(++end);
        ++measured;
    }
    return width;
}

// Unlike sizeHintForColumn this ignores the header's precision and measures just the rows from the
// first to the last one in sight. Gives -1 when there are none.
int CRowListView::widthInSight(int column) const
{
    const_cast<CRowListView*>(this)->executeDelayedItemsLayout();
    int offset = 0;
    int first = rowCount() > 0 ? firstVisibleRow(&offset) : -1;
    int last = first < 0 ? -1 : lastVisibleRow(first, offset);
    if (last < 0)
        return -1;
    ensurePolished();
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    int width = 0;
    for (int row = first; row <= last; ++row)
        width = std::max(width, itemWidth(option, row, column));
    return width;
}

int CRowListView::itemWidth(const QStyleOptionViewItem& option, int row, int column) const
{
    QModelIndex index = indexOf(row, column);
    return itemDelegateForIndex(index)->sizeHint(option, index).width();
}

void CRowListView::resizeColumnToContents(int column)
{
    executeDelayedItemsLayout();
    if (column < 0 || column >= header_->count())
        return;
    int contents = sizeHintForColumn(column);
    int heading = header_->isHidden() ? 0 : header_->sectionSizeHint(column);
    // Without rows the contents give -1, so the heading decides; with the header hidden the
    // contents alone do.
    header_->resizeSection(column, std::max(contents, heading));
}

// The rows of the columns that changed width are drawn again once the
// header has settled.
void CRowListView::columnResized(int column)
{
    resizedColumns_.push_back(column);
    if (!resizeTimer_.isActive())
        resizeTimer_.start(0, this);
}

void CRowListView::timerEvent(QTimerEvent* event)
{
    // The base class runs timers of its own through this same event, and they must reach it
    // untouched.
    if (event->timerId() != resizeTimer_.timerId()) {
        QAbstractItemView::timerEvent(event);
        return;
    }
    // Comes before the positions are read, since new scroll bar ranges can shift the columns. The
    // timer would go on firing at once if it were not stopped.
    updateGeometries();
    resizeTimer_.stop();
    QRect rect;
    int height = viewport()->height();
    int width = viewport()->width();
    // A column that changes width moves those after it, so the area runs from its leading edge to
    // the end of the viewport: a column at 120 in a width of 400 repaints 280 pixels. The areas
    // are joined into one update.
    for (auto column = resizedColumns_.rbegin(); column != resizedColumns_.rend(); ++column) {
        int x = columnViewportPosition(*column);
        if (isRightToLeft())
            rect |= QRect(0, 0, x + columnWidth(*column), height);
        else
            rect |= QRect(x, 0, width - x, height);
    }
    viewport()->update(rect.normalized());
    resizedColumns_.clear();
    QAbstractItemView::timerEvent(event);
}

QSize CRowListView::viewportSizeHint() const
{
    const_cast<CRowListView*>(this)->executeDelayedItemsLayout();
    int count = rowCount();
    QRect last = count > 0 ? visualRect(indexOf(count - 1)) : QRect();
    if (!last.isValid())
        return QAbstractItemView::viewportSizeHint();
    // QRect's bottom is the last pixel inside, hence the 1: unscrolled, ten rows of 20 end at 199
    // and need 200, plus the header's height if it is shown.
    return {header_->length(), last.bottom() + 1 + (header_->isHidden() ? 0 : header_->height())};
}

// Text typed into the list as Qt's type-ahead takes it, through the
// program's own (platform/typeAheadKeys.h), which takes the keys typed.
void CRowListView::keyboardSearch(const QString& search)
{
    executeDelayedItemsLayout();
    typeInto(*this, search, 0);
}

int CRowListView::rowStartingWith(const QString& typed, int from, int column) const
{
    return modelRowStartingWith(*model(), rootIndex(), column, typed, from);
}

// Asks about the column of the current item, or column 0 while there is none. Without a model the
// answer is yes.
bool CRowListView::readyForTyping() const
{
    return !model() ||
           modelReadyForTyping(*model(), rootIndex(), currentIndex().isValid() ? currentIndex().column() : 0);
}

// A key that scrolled the view is taken, whatever the base thought of it.
void CRowListView::keyPressEvent(QKeyEvent* event)
{
    // Cleared before the base calls moveCursor, so that it speaks for this key alone. Without the
    // accept below, a key that only scrolled could travel on to the parent widget.
    scrolledByKey_ = false;
    QAbstractItemView::keyPressEvent(event);
    if (scrolledByKey_)
        event->accept();
}

bool CRowListView::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove: {
        QModelIndex now = indexAt(static_cast<QHoverEvent*>(event)->position().toPoint());
        if (now != hover_) {
            QRect row = visualRect(now);
            // The full width is updated although hover_ is a single cell, because in row selection
            // drawRow marks the whole row as hovered. The update is painted later, when hover_ has
            // its new value.
            viewport()->update(QRect(0, row.y(), viewport()->width(), row.height()));
        }
        hover_ = now;
        break;
    }
    case QEvent::HoverLeave:
    case QEvent::Leave: hover_ = QModelIndex(); break;
    default: break;
    }
    return QAbstractItemView::viewportEvent(event);
}

void CRowListView::mousePressEvent(QMouseEvent* event)
{
    QPoint at = event->position().toPoint();
    bool onPress = style()->styleHint(QStyle::SH_ListViewExpand_SelectMouseType, nullptr, this) ==
                   QEvent::MouseButtonPress;
    // Where the style acts on the press, one that comes in the middle of another action, or from
    // outside the viewport, is dropped. Forgetting pressed_ keeps a following double click from
    // matching an older press.
    if (onPress && ((state() != NoState && state() != EditingState) || !viewport()->rect().contains(at))) {
        pressed_ = QModelIndex();
        return;
    }
    // Kept for mouseDoubleClickEvent, which compares it with the item under the second click.
    pressed_ = indexAt(at);
    QAbstractItemView::mousePressEvent(event);
}

void CRowListView::mouseMoveEvent(QMouseEvent* event)
{
    QAbstractItemView::mouseMoveEvent(event);
    // While a drag is going on hover_ stays where it was.
    if (state() != ExpandingState && state() != CollapsingState && state() != DraggingState)
        hover_ = indexAt(event->position().toPoint());
}

// On a row a double click reports its item, none right of the columns;
// below the rows it does nothing.
void CRowListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QPoint at = event->position().toPoint();
    if (state() != NoState || !viewport()->rect().contains(at) || rowAt(at.y()) < 0)
        return;
    QPersistentModelIndex index = indexAt(at);
    // The two clicks fell on different items, so this is no double click on either, and the second
    // one counts as an ordinary press.
    if (pressed_ != index) {
        mousePressEvent(event);
        return;
    }
    if (index.isValid()) {
        QAbstractItemView::mouseDoubleClickEvent(event);
        return;
    }
    // The row exists but the point is beside its columns, and the first press was there too, as
    // both indexes are invalid. Receivers must expect an invalid index.
    emit doubleClicked(index);
}

void CRowListView::paintEvent(QPaintEvent* event)
{
    executeDelayedItemsLayout();
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QStyle::State state = option.state;
    int count = rowCount();
    int offset = 0;
    int first = count > 0 ? firstVisibleRow(&offset) : -1;
    if (first < 0 || header_->count() == 0 || !itemDelegate())
        return;
    const QRegion& region = event->region();
    // With several rectangles the areas are widened to the full width, because a row is then drawn
    // once only and has to include the columns that a later rectangle needs. Two rectangles at y 0
    // to 9 and 10 to 19 both meet a row 20 high; the second finds it in drawn and skips it.
    bool strips = region.rectCount() > 1;
    std::vector<int> drawn;
    for (const QRect& rect : region) {
        QRect area = strips ? QRect(0, rect.y(), viewport()->width(), rect.height()) : rect;
        std::pair<int, int> columns = columnsIn(area);
        int row = first;
        int y = offset;
        // Starts at the top row, whose y may be negative, and passes over the rows that end above
        // the area.
        for (; row < count && y + rowHeight_ <= area.top(); ++row)
            y += rowHeight_;
        for (; row < count && y <= area.bottom(); ++row, y += rowHeight_) {
            if (strips && std::find(drawn.begin(), drawn.end(), row) != drawn.end())
                continue;
            option.rect = QRect(0, rowTop(row), viewport()->width(), rowHeight_);
            // Built from the saved state so that nothing carries over from the row before. The
            // last row is the one without the sibling flag.
            option.state = state | (row + 1 < count ? QStyle::State_Sibling : QStyle::State_None);
            drawRow(painter, option, indexOf(row), columns);
            if (strips)
                drawn.push_back(row);
        }
    }
}

// Each column's cell: the row's background, then the item.
void CRowListView::drawRow(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                           std::pair<int, int> columns) const
{
    QStyleOptionViewItem opt = option;
    const QStyle::State state = opt.state;
    const QModelIndex current = currentIndex();
    const bool enabled = (state & QStyle::State_Enabled) != 0;
    const bool focus = hasFocus();
    const int y = option.rect.y();
    const int height = option.rect.height();
    opt.showDecorationSelected = (selectionBehavior() & SelectRows) || option.showDecorationSelected;
    const bool hoverRow = selectionBehavior() == SelectRows && hover_.isValid() && index.row() == hover_.row();

    // The visible columns between the first and last in the area, and
    // where each stands among all visible ones.
    int count = header_->count();
    // The nearest visible columns outside the painted span, or -1. Without them a partial repaint
    // would give a cell another place than a full one: repainting only column 2 of four must still
    // find neighbours 1 and 3 and call it Middle, not OnlyOne.
    int before = -1;
    for (int visual = columns.first - 1; visual >= 0 && before < 0; --visual) {
        if (!header_->isSectionHidden(header_->logicalIndex(visual)))
            before = header_->logicalIndex(visual);
    }
    int after = -1;
    std::vector<int> shown;
    for (int visual = columns.first; visual < count; ++visual) {
        int column = header_->logicalIndex(visual);
        if (header_->isSectionHidden(column))
            continue;
        if (visual > columns.second) {
            after = column;
            break;
        }
        shown.push_back(column);
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        const int column = shown[i];
        const int next = i + 1 < shown.size() ? shown[i + 1] : after;
        const int previous = i > 0 ? shown[i - 1] : before;
        if (count == 1 || (next == 0 && previous == -1) || (column == 0 && next == -1))
            opt.viewItemPosition = QStyleOptionViewItem::OnlyOne;
        else if (isFirstColumn(column) || (next != 0 && previous == -1))
            opt.viewItemPosition = QStyleOptionViewItem::Beginning;
        else if (next == 0 || next == -1)
            opt.viewItemPosition = QStyleOptionViewItem::End;
        else
            opt.viewItemPosition = QStyleOptionViewItem::Middle;

        const int position = columnViewportPosition(column);
        const int width = header_->sectionSize(column);
        QModelIndex item = index.sibling(index.row(), column);
        if (!item.isValid())
            continue;
        // Starts afresh for each cell, since the flags for selection, focus and hover set below
        // belong to that cell alone.
        opt.state = state;
        if (selectionModel()->isSelected(item))
            opt.state |= QStyle::State_Selected;
        if (focus && current == item)
            opt.state |= QStyle::State_HasFocus;
        opt.state.setFlag(QStyle::State_MouseOver, hoverRow || item == hover_);
        if (enabled) {
            // The colours follow the item, not just the view: a disabled item in an enabled view
            // is drawn grey, and an enabled one by whether the window is active.
            QPalette::ColorGroup group = QPalette::Inactive;
            if (!(model()->flags(item) & Qt::ItemIsEnabled)) {
                opt.state &= ~QStyle::State_Enabled;
                group = QPalette::Disabled;
            } else if (opt.state & QStyle::State_Active) {
                group = QPalette::Active;
            }
            opt.palette.setCurrentColorGroup(group);
        }
        QStyle::State kept = opt.state;
        if (isFirstColumn(column)) {
            // The room of the decorations a row without children has not.
            opt.rect = QRect(isRightToLeft() ? position + width : position, y, 0, height);
            bool decorationSelected = opt.showDecorationSelected;
            // The style's own answer applies to this one panel only; the value set for the row is
            // put back for the cell.
            opt.showDecorationSelected = style()->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, &opt, this);
            style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &opt, &painter, this);
            opt.showDecorationSelected = decorationSelected;
        }
        // The background is drawn as if unselected and the state is then restored, so within the
        // cell it is the delegate that shows the selection.
        opt.state &= ~QStyle::State_Selected;
        opt.rect = QRect(position, y, width, height);
        style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &opt, &painter, this);
        opt.state = kept;
        itemDelegateForIndex(item)->paint(&painter, opt, item);
    }
}
