#include "shell/objectListSelection.h"

#include "shell/CObjectListCtrl.h"
#include "store/gtitledObject.h"

#include <QItemSelectionModel>
#include <unordered_set>

namespace {

// The rows for which hit answers true, as whole rows, in one change: the
// ranges span every column already, so that the selection model need not
// make them again. ahead(row) asks for what hit will read of a later row.
template <class Hit, class Ahead>
int selectRows(CObjectListCtrl& list, const Hit& hit, const Ahead& ahead)
{
    QItemSelection chosen;
    int count = 0;
    int runStart = -1;
    int rows = list.rowCount();
    int lastColumn = list.model()->columnCount() - 1;
    for (int i = 0; i <= rows; ++i) {
        ahead(i);
        const gtitledObject* object = i < rows ? list.objectAt(i) : nullptr;
        bool in = object && hit(*object);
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
    return selectRows(list, hit, [](int) {});
}

// The objects of a long list and their tags lie all over memory: each is
// asked for well before it is read, so that the reads of many overlap.
int selectRowsWhoseTag(CObjectListCtrl& list, const std::function<bool(const gstrSlice&)>& hit)
{
    constexpr int ahead = 16;
    int rows = list.rowCount();
    auto readAhead = [&list, rows](int row) {
        if (row + ahead < rows) {
            const char* object = reinterpret_cast<const char*>(list.objectAt(row + ahead));
            __builtin_prefetch(object);
            __builtin_prefetch(object + 64);
        }
        if (row + ahead / 2 < rows)
            __builtin_prefetch(list.objectAt(row + ahead / 2)->getTag().data());
    };
    return selectRows(list, [&hit](const gtitledObject& object) { return hit(object.getTag()); }, readAhead);
}

void selectObjects(CObjectListCtrl& list, const std::vector<gtitledObject*>& objects)
{
    std::unordered_set<const gtitledObject*> wanted(objects.begin(), objects.end());
    selectRowsWhere(list, [&wanted](const gtitledObject& object) { return wanted.count(&object) > 0; });
}
