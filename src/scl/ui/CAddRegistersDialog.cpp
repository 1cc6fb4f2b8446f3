#include "scl/ui/CAddRegistersDialog.h"

#include "foundation/jhashIterator.h"
#include "platform/modalRun.h"
#include "platform/selectedRows.h"
#include "registers/gregister.h"
#include "registers/registerTables.h"
#include "shell/CIconListBox.h"
#include "shell/CObjectListCtrl.h"
#include "shell/mainWindow.h"

#include <QItemSelectionModel>
#include <unordered_set>

namespace {

constexpr int noAlarmsLeft = 10295;
constexpr int noRegistersLeft = 10296;

// Every register of the station in the order of a register list, from the
// orders the registers window shares with the lists of its registers; null
// when it has none.
const std::vector<gtitledObject*>* registersInListOrder()
{
    CObjectListCtrl* window = frameObjectList(mainWindow::registers);
    sortedObjectOrders* orders = window ? window->sharedOrders() : nullptr;
    return orders ? &orders->listedRows() : nullptr;
}

} // namespace

CAddRegistersDialog::CAddRegistersDialog(bool alarmsOnly, QWidget* parent)
    : CDialog(591, parent), alarmsOnly_(alarmsOnly)
{
    setWindowTitle("Add Registers");
    setDialogSize(186, 150);
    list_ = addControl(listId, new CRegisterListBox, 7, 7, 118, 136);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    addButton(IDOK, "OK", 129, 7, 50, 14, true);
    addButton(IDCANCEL, "Cancel", 129, 24, 50, 14);
    QObject::connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                     [this] { enableControl(IDOK, list_->selectionModel()->hasSelection()); });
}

bool CAddRegistersDialog::OnInitDialog()
{
    // A set of the chosen: a search of the result for every register of a
    // big station would cost its size times theirs.
    std::unordered_set<const gregister*> chosen(result_.begin(), result_.end());
    auto listed = [&](const gregister& reg) {
        if (!reg.isDefined() || gregister::classCode(reg) == 0)
            return false;
        if (alarmsOnly_ && reg.getLevel() < gregister::levelAlarm)
            return false;
        return &reg != leftOut_ && !chosen.count(&reg);
    };
    std::vector<gregister*> candidates;
    if (const std::vector<gtitledObject*>* ordered = registersInListOrder()) {
        // Taken in the order the list sorts in, from the orders the
        // registers window keeps; each register asked for well before it is
        // read, so that the reads of many overlap.
        constexpr size_t ahead = 16;
        candidates.reserve(ordered->size());
        for (size_t i = 0; i < ordered->size(); ++i) {
            if (i + ahead < ordered->size()) {
                const char* next = reinterpret_cast<const char*>((*ordered)[i + ahead]);
                __builtin_prefetch(next);
                __builtin_prefetch(next + 64);
            }
            auto* reg = static_cast<gregister*>((*ordered)[i]);
            if (listed(*reg))
                candidates.push_back(reg);
        }
        list_->addRegisters(std::move(candidates));
    } else {
        // Gathered, then listed and sorted in one step each.
        jhashTypedIterator<gregister> it(station::registers());
        gregister* reg = nullptr;
        while (it.get(reg)) {
            if (listed(*reg))
                candidates.push_back(reg);
        }
        list_->addRegisters(std::move(candidates));
        list_->sortItems();
    }
    enableControl(IDOK, false);
    if (list_->count() == 0) {
        messageBox(alarmsOnly_ ? noAlarmsLeft : noRegistersLeft, gbuttons::ok);
        EndDialog(IDCANCEL);
    }
    return true;
}

void CAddRegistersDialog::OnOK()
{
    result_.clear();
    for (int row : selectedRowsOf(*list_))
        result_.push_back(list_->registerAt(row));
    CDialog::OnOK();
}
