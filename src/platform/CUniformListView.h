#pragma once

#include <QListView>
#include <QPersistentModelIndex>

// A list view of rows of one height that lays none of them out: a row's
// place follows from its number and the one size, so that showing a list of
// every register of a big station, scrolling it, selecting all of it and
// taking a change of its rows measures and draws only the rows in sight,
// where Qt's list view places every row (when it is shown, after every
// change of the rows, and again to select all).
//
// It looks and acts as Qt's list view in list mode with uniform item sizes,
// top to bottom without wrapping or spacing, which is what it stays for
// everything else (assistive technology reads it as that list view): the
// rows stand one under the other, as wide as the view or as the last row
// when that is wider, as Qt measures uniform items by the last; the keys,
// clicks, Shift and Ctrl clicks, drag selection, type-ahead search and
// scrolling by item or by pixel act as there. Every row is shown and
// enabled.
class CUniformListView : public QListView {
public:
    explicit CUniformListView(QWidget* parent = nullptr);

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void doItemsLayout() override;
    void selectAll() override;
    // Text typed into the list as Qt's type-ahead takes it, through the
    // program's own (platform/typeAheadKeys.h), which takes the keys typed.
    void keyboardSearch(const QString& search) override;

protected:
    int horizontalOffset() const override;
    int verticalOffset() const override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    // Assistive technology hears of the current row and the selection by
    // the rows' numbers, as the list view tells them.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    QSize viewportSizeHint() const override;
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int rowCount() const;
    QModelIndex indexOf(int row) const;
    // The row at a point of the contents (the rows from 0 down), -1 where
    // none is.
    int rowAt(QPoint contents) const;
    int rowHeight() const { return rowSize_.height(); }
    // How wide the contents are: the measured row, or the view when it
    // never scrolls sideways.
    int contentsWidth() const;
    void updateScrollBars();

    QSize rowSize_;
    // The row under the mouse, as the base keeps it for itself.
    QPersistentModelIndex hover_;
};
