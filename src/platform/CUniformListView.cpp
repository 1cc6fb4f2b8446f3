/*
 * Shows one column of a model as rows of one height, so a row's place is its number times that
 * height and no geometry is kept per row. doItemsLayout measures a single row into rowSize_, and
 * the scroll bar ranges, hit tests, selection and painting then work by arithmetic on it. Scroll
 * bar values become pixels in horizontalOffset and verticalOffset, which link viewport coordinates
 * to contents coordinates. Methods that answer for a place on screen first run any delayed layout,
 * since an outdated measure would put them on the wrong row.
 */
#include "platform/CUniformListView.h"

#include "platform/typeAheadKeys.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

CUniformListView::CUniformListView(QWidget* parent) : QListView(parent) { setUniformItemSizes(true); }

// Counts 0 without a model, so a caller that has found a row may use model() without a null check.
int CUniformListView::rowCount() const { return model() ? model()->rowCount(rootIndex()) : 0; }

// A row out of range gives an invalid index, so the -1 of rowAt can be passed straight in.
QModelIndex CUniformListView::indexOf(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    return model()->index(row, modelColumn(), rootIndex());
}

// Takes contents coordinates: a viewport point plus both offsets. With rows 20 high, y 45 is row
// 2.
int CUniformListView::rowAt(QPoint contents) const
{
    int height = rowHeight();
    // Negative values must go before the division, which rounds toward zero: -5 / 20 would give
    // row 0.
    if (height <= 0 || contents.x() < 0 || contents.y() < 0)
        return -1;
    int row = contents.y() / height;
    return row < rowCount() ? row : -1;
}

// With the horizontal bar switched off the contents count as just as wide as the viewport, which
// leaves nothing to scroll sideways.
int CUniformListView::contentsWidth() const
{
    return horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ? viewport()->width() : rowSize_.width();
}

// The one row measured: the last, as the list view measures uniform items.
void CUniformListView::doItemsLayout()
{
    // Cleared first, so that an emptied model or a missing delegate doesn't leave the previous
    // measure in use.
    rowSize_ = QSize();
    int count = rowCount();
    if (count > 0 && itemDelegate() && model()->columnCount(rootIndex()) > 0) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        QModelIndex last = indexOf(count - 1);
        rowSize_ = itemDelegateForIndex(last)->sizeHint(option, last);
    }
    // Goes past QListView, which would lay out its own items. The base calls updateGeometries,
    // which reads rowSize_, so the measuring has to come before it.
    QAbstractItemView::doItemsLayout();
}

QRect CUniformListView::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != model() || index.parent() != rootIndex() ||
        index.column() != modelColumn())
        return {};
    const_cast<CUniformListView*>(this)->executeDelayedItemsLayout();
    // A row reaches at least across the viewport, so a click to the right of a short text still
    // hits it.
    int width = std::max(contentsWidth(), viewport()->width());
    // Row 10 of height 20, scrolled by 150 pixels, has its top at 10 * 20 - 150 = 50.
    return {-horizontalOffset(), index.row() * rowHeight() - verticalOffset(), width, rowHeight()};
}

QModelIndex CUniformListView::indexAt(const QPoint& point) const
{
    const_cast<CUniformListView*>(this)->executeDelayedItemsLayout();
    QModelIndex index = indexOf(rowAt(point + QPoint(horizontalOffset(), verticalOffset())));
    // rowAt looks at the right edge of nothing, so the rectangle decides there. For an invalid
    // index it is empty and contains no point.
    return visualRect(index).contains(point) ? index : QModelIndex();
}

int CUniformListView::horizontalOffset() const
{
    const QScrollBar* bar = horizontalScrollBar();
    // Right to left, the bar's far end is the start of the contents: value 30 of a maximum of 100
    // is an offset of 70.
    return isRightToLeft() ? bar->maximum() - bar->value() : bar->value();
}

int CUniformListView::verticalOffset() const
{
    int value = verticalScrollBar()->value();
    // By item the bar counts rows, so value 3 with rows 20 high is 60 pixels.
    return verticalScrollMode() == ScrollPerItem ? value * rowHeight() : value;
}

void CUniformListView::updateGeometries()
{
    // The row count is tested before the columns are asked for, because it is also 0 when there is
    // no model to ask.
    if (geometry().isEmpty() || rowCount() <= 0 || model()->columnCount(rootIndex()) <= 0) {
        horizontalScrollBar()->setRange(0, 0);
        verticalScrollBar()->setRange(0, 0);
    } else {
        updateScrollBars();
    }
    // QListView's own version is passed over, as it would set the bars again from its own layout.
    QAbstractItemView::updateGeometries();
}

// With both bars shown as needed, a bar the contents need only for the
// room the other one takes stays hidden, so that the two never show and
// hide each other by turns.
void CUniformListView::updateScrollBars()
{
    QSize contents(contentsWidth(), rowCount() * rowHeight());
    QSize room = viewport()->size();
    QSize frame = contentsRect().size();
    bool bothAsNeeded = verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded &&
                        horizontalScrollBarPolicy() == Qt::ScrollBarAsNeeded;
    QScrollBar* horizontal = horizontalScrollBar();
    QScrollBar* vertical = verticalScrollBar();

    bool verticalWanted = contents.height() > frame.height();
    // In a frame 300 wide, contents 290 wide fit alone, but not beside a vertical bar 16 wide,
    // which leaves 284.
    bool horizontalWanted =
        contents.width() > frame.width() - (verticalWanted ? vertical->width() : 0);
    horizontal->setSingleStep(rowSize_.width());
    horizontal->setPageStep(room.width());
    // Contents narrower than the room give a negative maximum, which setRange raises to the
    // minimum, 0.
    horizontal->setRange(0, bothAsNeeded && !horizontalWanted ? 0 : contents.width() - room.width());

    if (verticalScrollMode() == ScrollPerItem) {
        int count = rowCount();
        // When all rows fit, the page of count + 1 brings the range to 0. Otherwise only whole
        // rows count: room 210 with rows of 20 is a page of 10, and 100 rows scroll up to value
        // 90.
        int page = contents.height() <= room.height() ? count + 1 : room.height() / std::max(rowHeight(), 1);
        vertical->setSingleStep(1);
        vertical->setPageStep(page);
        vertical->setRange(0, std::max(count - page, 0));
        return;
    }
    // By pixel the question is asked again the other way round: the horizontal bar is judged
    // against the full frame, then the vertical one against what that bar leaves.
    horizontalWanted = contents.width() > frame.width();
    verticalWanted = contents.height() > frame.height() - (horizontalWanted ? horizontal->height() : 0);
    vertical->setSingleStep(rowHeight());
    vertical->setPageStep(room.height());
    vertical->setRange(0, bothAsNeeded && !verticalWanted ? 0 : contents.height() - room.height());
}

// Scrolling by item moves the rows by whole rows.
void CUniformListView::scrollContentsBy(int dx, int dy)
{
    if (verticalScrollMode() == ScrollPerItem)
        dy *= rowHeight();
    // Right to left, horizontalOffset falls as the bar's value rises, so the sideways movement is
    // turned round.
    viewport()->scroll(isRightToLeft() ? -dx : dx, dy);
}

void CUniformListView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (index.parent() != rootIndex() || index.column() != modelColumn())
        return;
    // visualRect also runs a delayed layout, so the bars have their current ranges before a value
    // is set below.
    QRect rect = visualRect(index);
    if (!rect.isValid())
        return;
    QRect area = viewport()->rect();
    if (hint == EnsureVisible && area.contains(rect)) {
        viewport()->update(rect);
        return;
    }
    // EnsureVisible moves by the shortest way: a row above goes to the top, one below to the
    // bottom. A row merely wider than the viewport is neither, and the value stays.
    bool above = hint == EnsureVisible && rect.top() < area.top();
    bool below = hint == EnsureVisible && rect.bottom() > area.bottom();
    QScrollBar* vertical = verticalScrollBar();
    int value = vertical->value();
    if (verticalScrollMode() == ScrollPerItem) {
        int row = index.row();
        // The rows that end in sight with this one at the bottom.
        int inSight = std::min(std::max(area.height() / std::max(rowHeight(), 1), 1), row + 1);
        // With 10 rows in sight, row 50 goes to the bottom at value 41 and to the centre at 45.
        // For row 3 the count is cut to 4, which gives 0 at the bottom instead of a negative
        // value.
        if (hint == PositionAtTop || above)
            value = row;
        else if (hint == PositionAtBottom || below)
            value = row - inSight + 1;
        else if (hint == PositionAtCenter)
            value = row - inSight / 2;
    } else if (hint == PositionAtTop || above) {
        value += rect.top();
    } else if (hint == PositionAtBottom || below) {
        // The smaller step wins, so a row taller than the viewport shows its top rather than its
        // end: top 50 and bottom 349 in a height of 200 move by 50, not 150.
        value += std::min(rect.top(), rect.bottom() - area.height() + 1);
    } else if (hint == PositionAtCenter) {
        value += rect.top() - (area.height() - rect.height()) / 2;
    }
    // setValue keeps the value within the bar's range, so the sums above need no limits of their
    // own.
    vertical->setValue(value);
}

// A page moves by the rows in sight but one; Left and Right lead nowhere in
// a list of one column.
QModelIndex CUniformListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers)
{
    executeDelayedItemsLayout();
    int count = rowCount();
    QModelIndex current = currentIndex();
    // Without a current item any key leads to the first row, or to an invalid index in an empty
    // list.
    if (!current.isValid())
        return indexOf(0);
    int row = current.row();
    int page = std::max(viewport()->height() / std::max(rowHeight(), 1) - 1, 0);
    switch (cursorAction) {
    case MoveUp:
    case MovePrevious: return row > 0 ? indexOf(row - 1) : current;
    case MoveDown:
    case MoveNext: return row + 1 < count ? indexOf(row + 1) : current;
    case MovePageUp: return indexOf(std::max(row - page, 0));
    case MovePageDown: return indexOf(std::min(row + page, count - 1));
    case MoveHome: return indexOf(0);
    case MoveEnd: return indexOf(count - 1);
    case MoveLeft:
    case MoveRight: break;
    }
    return current;
}

// A click selects the row under it; a drag, every row its rectangle meets;
// a Shift click or key, the rows from the row at one corner to the row at
// the other, nothing when either corner is off the rows.
void CUniformListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    if (!selectionModel())
        return;
    executeDelayedItemsLayout();
    QPoint offset(horizontalOffset(), verticalOffset());
    QItemSelection selection;
    int first = -1;
    int last = -1;
    if (rect.width() == 1 && rect.height() == 1) {
        first = last = rowAt(rect.topLeft() + offset);
    } else if (state() == DragSelectingState) {
        // A drag up or to the left gives a rectangle with negative size, so it is normalized
        // before its edges are compared.
        QRect area = rect.translated(offset).normalized();
        int height = rowHeight();
        int count = rowCount();
        if (area.right() >= 0 && area.bottom() >= 0 && height > 0 && area.top() < count * height) {
            first = std::max(area.top(), 0) / height;
            // A drag past the end stops at the last row: with 5 rows of 20, y from 50 to 500
            // selects rows 2 to 4.
            last = std::min(area.bottom() / height, count - 1);
        }
    } else {
        first = rowAt(rect.topLeft() + offset);
        last = rowAt(rect.bottomRight() + offset);
        if (first < 0 || last < 0)
            first = last = -1;
        else if (first > last)
            std::swap(first, last);
    }
    if (first >= 0)
        selection.select(indexOf(first), indexOf(last));
    // An empty selection is sent too, so that a clearing command on an empty place drops what was
    // selected.
    selectionModel()->select(selection, command);
}

void CUniformListView::selectAll()
{
    SelectionMode mode = selectionMode();
    int count = rowCount();
    if (!selectionModel() || count == 0 || mode == SingleSelection || mode == NoSelection)
        return;
    QItemSelectionModel::SelectionFlags how = QItemSelectionModel::ClearAndSelect;
    if (selectionBehavior() == SelectRows)
        how |= QItemSelectionModel::Rows;
    else if (selectionBehavior() == SelectColumns)
        how |= QItemSelectionModel::Columns;
    // The range runs over all columns of the model, though only modelColumn is shown.
    QModelIndex last = model()->index(count - 1, model()->columnCount(rootIndex()) - 1, rootIndex());
    selectionModel()->select(QItemSelection(model()->index(0, 0, rootIndex()), last), how);
}

void CUniformListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (QAccessible::isActive() && current.isValid() && hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(current.row());
        QAccessible::updateAccessibility(&event);
    }
    // Calling past QListView keeps it from announcing the same focus change a second time.
    QAbstractItemView::currentChanged(current, previous);
}

void CUniformListView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    if (QAccessible::isActive()) {
        // One event each for what was added and removed, naming just the first range's top row:
        // selecting rows 3 to 7 reports 3.
        for (auto [ranges, kind] : {std::pair{&selected, QAccessible::SelectionAdd},
                                    std::pair{&deselected, QAccessible::SelectionRemove}}) {
            if (ranges->isEmpty() || !ranges->first().isValid())
                continue;
            QAccessibleEvent event(this, kind);
            event.setChild(ranges->first().top());
            QAccessible::updateAccessibility(&event);
        }
    }
    QAbstractItemView::selectionChanged(selected, deselected);
}

QSize CUniformListView::viewportSizeHint() const
{
    const_cast<CUniformListView*>(this)->executeDelayedItemsLayout();
    int count = rowCount();
    // Without rows there is no measured size to build a hint from.
    if (count == 0)
        return QAbstractItemView::viewportSizeHint();
    return {rowSize_.width(), count * rowHeight()};
}

bool CUniformListView::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove: {
        QModelIndex now = indexAt(static_cast<QHoverEvent*>(event)->position().toPoint());
        if (now != hover_) {
            // The row left behind is repainted as well, and its rectangle must be taken before
            // hover_ is overwritten.
            viewport()->update(visualRect(hover_));
            viewport()->update(visualRect(now));
        }
        hover_ = now;
        break;
    }
    case QEvent::HoverLeave:
    case QEvent::Leave:
        viewport()->update(visualRect(hover_));
        hover_ = QModelIndex();
        break;
    default: break;
    }
    return QListView::viewportEvent(event);
}

// The rows the area meets, each as the list view draws an item: its
// alternate background where rows alternate, then the delegate's picture.
void CUniformListView::paintEvent(QPaintEvent* event)
{
    executeDelayedItemsLayout();
    if (!itemDelegate() || rowHeight() <= 0)
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    QPainter painter(viewport());
    const QRect area = event->rect().translated(horizontalOffset(), verticalOffset());
    const int count = rowCount();
    if (area.right() < 0 || area.bottom() < 0 || area.top() >= count * rowHeight())
        return;
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    // One option serves all rows, so each starts again from this state and no row inherits the
    // selection or focus of the one before.
    const QStyle::State state = option.state;
    const bool enabled = (state & QStyle::State_Enabled) != 0;
    // With rows 20 high, an area from y 45 to 99 draws rows 2 to 4.
    const int last = std::min(area.bottom() / rowHeight(), count - 1);
    for (int row = std::max(area.top(), 0) / rowHeight(); row <= last; ++row) {
        QModelIndex index = indexOf(row);
        option.rect = visualRect(index);
        option.state = state;
        if (selectionModel() && selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        // In a disabled view all rows stay disabled, whatever the model's flags say.
        if (enabled) {
            bool itemEnabled = (model()->flags(index) & Qt::ItemIsEnabled) != 0;
            option.state.setFlag(QStyle::State_Enabled, itemEnabled);
            option.palette.setCurrentColorGroup(itemEnabled ? QPalette::Normal : QPalette::Disabled);
        }
        if (focus && current == index) {
            option.state |= QStyle::State_HasFocus;
            if (this->state() == EditingState)
                option.state |= QStyle::State_Editing;
        }
        option.state.setFlag(QStyle::State_MouseOver, index == hover_);
        if (alternatingRowColors()) {
            option.features.setFlag(QStyleOptionViewItem::Alternate, row % 2 != 0);
            // The row's background is drawn as if unselected, and the state is then restored for
            // the delegate.
            QStyle::State kept = option.state;
            option.state &= ~QStyle::State_Selected;
            style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &painter, this);
            option.state = kept;
        }
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

void CUniformListView::keyboardSearch(const QString& search) { typeInto(*this, search, 0); }
