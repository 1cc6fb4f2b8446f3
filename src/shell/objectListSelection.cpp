#include "shell/objectListSelection.h"

#include "shell/CObjectListCtrl.h"
#include "shell/memoryOrder.h"
#include "store/gtitledObject.h"

#include <QItemSelectionModel>
#include <unordered_set>

namespace {

// The rows for which hit answers true, as whole rows, in one change: the
// ranges span every column already, so that the selection model need not
// make them again.
template <class Hit>
int selectRows(CObjectListCtrl& list, const Hit& hit)
{
    QItemSelection chosen;
    int count = 0;
    int runStart = -1;
    int rows = list.rowCount();
    int lastColumn = list.model()->columnCount() - 1;
    for (int i = 0; i <= rows; ++i) {
        bool in = i < rows && hit(i);
        count += in ? 1 : 0;
        if (in && runStart < 0)
            runStart = i;
        if (!in && runStart >= 0) {
            chosen.select(list.model()->index(runStart, 0), list.model()->index(i - 1, lastColumn));
            runStart = -1;
        }
    }
    list.selectionModel()->select(chosen, QItemSelectionModel::ClearAndSelect);
    return count;
}

} // namespace

int selectRowsWhere(CObjectListCtrl& list, const std::function<bool(const gtitledObject&)>& hit)
{
    return selectRows(list, [&list, &hit](int row) { return hit(*list.objectAt(row)); });
}

// The tags are read in the order their objects lie in memory, which a long
// list's order is not (rowsInMemoryOrder), and the rows then chosen in the
// list's order.
int selectRowsWhoseTag(CObjectListCtrl& list, const std::function<bool(const gstrSlice&)>& hit)
{
    const std::vector<gtitledObject*>& rows = list.rows();
    std::vector<bool> hits(rows.size());
    for (uint32_t row : rowsInMemoryOrder(rows))
        hits[row] = hit(rows[row]->getTag());
    return selectRows(list, [&hits](int row) { return hits[static_cast<size_t>(row)]; });
}

void selectObjects(CObjectListCtrl& list, const std::vector<gtitledObject*>& objects)
{
    std::unordered_set<const gtitledObject*> wanted(objects.begin(), objects.end());
    selectRowsWhere(list, [&wanted](const gtitledObject& object) { return wanted.count(&object) > 0; });
}
