#include "scl/ui/CAddRegistersDialog.h"

#include "foundation/jhashIterator.h"
#include "platform/modalRun.h"
#include "platform/selectedRows.h"
#include "registers/gregister.h"
#include "registers/registerTables.h"
#include "shell/CIconListBox.h"
#include "shell/CObjectListCtrl.h"
#include "shell/mainWindow.h"
#include "shell/memoryOrder.h"
#include "shell/sortedObjectOrders.h"

#include <QItemSelectionModel>
#include <cstdint>

namespace {

constexpr int noAlarmsLeft = 10295;
constexpr int noRegistersLeft = 10296;

// The registers already chosen, asked of every register of the station: a
// flat table of their addresses with twice as many slots, so that making it
// costs no allocation a register and a look-up one read, where a set of
// nodes costs both for each of a million registers chosen before.
class chosenRegisters {
public:
    explicit chosenRegisters(const std::vector<gregister*>& chosen)
    {
        size_t room = 16;
        while (room < 2 * chosen.size())
            room *= 2;
        slots_.assign(room, nullptr);
        mask_ = room - 1;
        for (const gregister* reg : chosen) {
            if (!reg)
                continue;
            size_t at = slotOf(reg);
            while (slots_[at] && slots_[at] != reg)
                at = (at + 1) & mask_;
            slots_[at] = reg;
        }
    }

    bool contains(const gregister* reg) const
    {
        for (size_t at = slotOf(reg);; at = (at + 1) & mask_) {
            if (slots_[at] == reg)
                return true;
            if (!slots_[at])
                return false;
        }
    }

private:
    size_t slotOf(const gregister* reg) const
    {
        auto address = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(reg));
        return static_cast<size_t>((address >> 4) * 0x9E3779B97F4A7C15ull >> 32) & mask_;
    }

    std::vector<const gregister*> slots_;
    size_t mask_ = 0;
};

// The orders the registers window shares with the lists of its registers,
// which hold every register of the station in the order of a register
// list; null when it has none.
sortedObjectOrders* registerOrders()
{
    CObjectListCtrl* window = frameObjectList(mainWindow::registers);
    return window ? window->sharedOrders() : nullptr;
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
    chosenRegisters chosen(result_);
    auto listed = [&](const gregister& reg) {
        if (!reg.isDefined() || gregister::classCode(reg) == 0)
            return false;
        if (alarmsOnly_ && reg.getLevel() < gregister::levelAlarm)
            return false;
        return &reg != leftOut_ && !chosen.contains(&reg);
    };
    if (sortedObjectOrders* orders = registerOrders()) {
        const std::vector<gtitledObject*>& ordered = orders->listedRows();
        listInOrder(ordered, orders->listedTies(), listed);
    } else {
        // Gathered, then listed and sorted in one step each.
        std::vector<gregister*> candidates;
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

// Taken in the order the list sorts in, from the orders the registers
// window keeps. Whether each text equals the one before it, which the list
// the result goes to places the result by without reading the texts again,
// follows from the ties of the rows between, as the sort of the rows found
// them: which registers are listed is read of them in the order they lie in
// memory. After a change the texts are read instead, in the list's order.
void CAddRegistersDialog::listInOrder(const std::vector<gtitledObject*>& ordered, const std::vector<bool>* rowTies,
                                      const std::function<bool(const gregister&)>& listed)
{
    if (!rowTies) {
        listReadingTexts(ordered, listed);
        return;
    }
    std::vector<bool> taken(ordered.size());
    for (uint32_t row : rowsInMemoryOrder(ordered))
        taken[row] = listed(*static_cast<gregister*>(ordered[row]));
    std::vector<gregister*> candidates;
    candidates.reserve(ordered.size());
    ties_.reserve(ordered.size());
    // Every row since the last one taken has the text of the row before it.
    bool equalSince = false;
    for (size_t i = 0; i < ordered.size(); ++i) {
        equalSince = equalSince && (*rowTies)[i];
        if (!taken[i])
            continue;
        ties_.push_back(equalSince);
        equalSince = true;
        candidates.push_back(static_cast<gregister*>(ordered[i]));
    }
    list_->addRegisters(std::move(candidates));
}

// Each register asked for well before it is read, and its text a little
// later, so that the reads of many overlap; each text is compared with the
// one before it while at hand.
void CAddRegistersDialog::listReadingTexts(const std::vector<gtitledObject*>& ordered,
                                           const std::function<bool(const gregister&)>& listed)
{
    constexpr size_t ahead = 16;
    std::vector<gregister*> candidates;
    candidates.reserve(ordered.size());
    ties_.reserve(ordered.size());
    gstrSlice previous;
    for (size_t i = 0; i < ordered.size(); ++i) {
        if (i + ahead < ordered.size()) {
            const char* next = reinterpret_cast<const char*>(ordered[i + ahead]);
            __builtin_prefetch(next);
            __builtin_prefetch(next + 64);
        }
        if (i + ahead / 2 < ordered.size())
            __builtin_prefetch(ordered[i + ahead / 2]->getTitle(true).data());
        auto* reg = static_cast<gregister*>(ordered[i]);
        if (!listed(*reg))
            continue;
        gstrSlice text = reg->getTitle(true);
        ties_.push_back(!candidates.empty() && text == previous);
        previous = text;
        candidates.push_back(reg);
    }
    list_->addRegisters(std::move(candidates));
}

// Two selected rows have equal texts when every row from the first to the
// second has the text of the one before it: the rows are in order.
void CAddRegistersDialog::OnOK()
{
    result_.clear();
    resultTies_.clear();
    std::vector<int> rows = selectedRowsOf(*list_);
    result_.reserve(rows.size());
    resultTies_.reserve(ties_.empty() ? 0 : rows.size());
    int previous = -1;
    for (int row : rows) {
        result_.push_back(list_->registerAt(row));
        if (ties_.empty())
            continue;
        bool tie = previous >= 0;
        for (int between = previous + 1; tie && between <= row; ++between)
            tie = ties_[static_cast<size_t>(between)];
        resultTies_.push_back(tie);
        previous = row;
    }
    CDialog::OnOK();
}
