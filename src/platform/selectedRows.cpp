#include "platform/selectedRows.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QListWidget>

#include <algorithm>

// Ranges that come in order and apart, as a selection of whole rows mostly
// holds them, give their rows in order without a sort: a list that selects
// every register of a big station holds one range of millions of rows.
std::vector<int> selectedRowsOf(const QAbstractItemView& view)
{
    std::vector<int> rows;
    const QItemSelectionModel* selection = view.selectionModel();
    if (!selection)
        return rows;
    QItemSelection ranges = selection->selection();
    size_t count = 0;
    for (const QItemSelectionRange& range : ranges) {
        if (range.isValid() && !range.parent().isValid())
            count += static_cast<size_t>(range.bottom() - range.top() + 1);
    }
    rows.reserve(count);
    bool ascending = true;
    for (const QItemSelectionRange& range : ranges) {
        if (!range.isValid() || range.parent().isValid())
            continue;
        ascending = ascending && (rows.empty() || range.top() > rows.back());
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(row);
    }
    if (!ascending) {
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    }
    return rows;
}

int selectedRowOf(const QListWidget& list)
{
    QListWidgetItem* item = list.currentItem();
    return item && item->isSelected() ? list.row(item) : -1;
}
