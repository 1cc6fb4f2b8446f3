#pragma once

#include "platform/typedRows.h"

#include <QAbstractItemView>
#include <QBasicTimer>
#include <QPersistentModelIndex>

#include <utility>
#include <vector>

class QHeaderView;
class QPainter;

// A list of rows under a header of columns that looks and acts as a tree
// view of rows without children (rows of one height, selected whole, no
// decoration before them): it draws, scrolls, selects and answers the
// keyboard and the mouse as that tree view does. Where a tree view lays out
// every row before it shows one, and keeps tens of bytes for each, this one
// keeps nothing for a row: a row's place follows from its number and the
// one height, the first row's, so that a list of every register of a big
// station shows, scrolls and takes a change in what it shows, measuring and
// drawing only the rows in sight.
class CRowListView : public QAbstractItemView, public typedRows {
public:
    explicit CRowListView(QWidget* parent = nullptr);

    QHeaderView* header() const { return header_; }
    int columnWidth(int column) const;
    void setColumnWidth(int column, int width);
    int columnViewportPosition(int column) const;
    void resizeColumnToContents(int column);

    void setModel(QAbstractItemModel* model) override;
    void setSelectionModel(QItemSelectionModel* selectionModel) override;
    void setRootIndex(const QModelIndex& index) override;
    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void keyboardSearch(const QString& search) override;
    // The base asks the model (platform/typeAheadKeys.h).
    int rowStartingWith(const QString& typed, int from, int column) const override;
    bool readyForTyping() const override;
    int sizeHintForColumn(int column) const override;
    // The width the rows in sight need in a column, as sizeHintForColumn
    // measures each; -1 where no row is in sight.
    int widthInSight(int column) const;
    void doItemsLayout() override;
    void selectAll() override;

protected:
    int horizontalOffset() const override;
    int verticalOffset() const override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    QModelIndexList selectedIndexes() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    // Assistive technology hears of the current cell and the selection as
    // it heard from the tree view.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    QSize viewportSizeHint() const override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int rowCount() const;
    QModelIndex indexOf(int row, int column = 0) const;
    int rowHeightOf(const QModelIndex& index) const;
    // The row at a viewport y, -1 outside the rows; the y of a row's top.
    int rowAt(int y) const;
    int rowTop(int row) const;
    int firstVisibleRow(int* offset) const;
    int lastVisibleRow(int first, int offset) const;
    int itemWidth(const QStyleOptionViewItem& option, int row, int column) const;
    bool isFirstColumn(int column) const;
    void updateScrollBars();
    // The first and last visual column a rectangle of the viewport meets.
    std::pair<int, int> columnsIn(const QRect& rect) const;
    void drawRow(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                 std::pair<int, int> columns) const;
    void selectRows(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                    QItemSelectionModel::SelectionFlags command);
    void columnResized(int column);

    QHeaderView* header_;
    int rowHeight_ = 0;
    bool inGeometries_ = false;
    QBasicTimer resizeTimer_;
    std::vector<int> resizedColumns_;
    // The item under the mouse and the item a press was on, as the base
    // keeps them for itself.
    QPersistentModelIndex hover_;
    QPersistentModelIndex pressed_;
    // The keyboard scrolled the view sideways, where no item was to go to.
    bool scrolledByKey_ = false;
};
