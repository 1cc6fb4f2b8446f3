#pragma once

class CRowListView;
class QAccessibleEvent;
class QItemSelection;
class QModelIndex;

// Assistive technology reads a row list as it read the tree view the list
// stands in for: a tree whose children are a header cell for each column,
// then a cell for each column of each row, with the table interface's rows,
// columns, headers and selection, and the cells' texts and states. A cell is
// made only when it is asked for, from its row and column, and kept until
// the rows change, so that a list of a million rows costs nothing more while
// nothing reads it.

// Has the accessible interface of every row list made by the factory;
// installed once, whenever it is called again.
void installRowListAccessibility();

// Tells assistive technology, while one listens, that the current cell of
// the list that has the focus moved, and that rows joined or left the
// selection (the first of each, as the tree view tells them).
void announceCurrentCell(CRowListView& view, const QModelIndex& current);
void announceSelection(CRowListView& view, const QItemSelection& selected, const QItemSelection& deselected);

// Where the announcements go in place of assistive technology, which the
// offscreen platform never has listen; null to send them to it again.
// Returns the one before.
using rowListAnnouncements = void (*)(QAccessibleEvent* event);
rowListAnnouncements setRowListAnnouncements(rowListAnnouncements receiver);
