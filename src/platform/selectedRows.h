#pragma once

#include <vector>

class QAbstractItemView;
class QListWidget;

// The view's selected rows, in ascending order, read from the selection's
// ranges. Asking every item of a long list whether it is selected costs a
// search for the item once the list has been sorted.
std::vector<int> selectedRowsOf(const QAbstractItemView& view);

// The row of a single-selection list's current item while it is selected,
// -1 otherwise: the list keeps a current item that the user unselected.
int selectedRowOf(const QListWidget& list);
