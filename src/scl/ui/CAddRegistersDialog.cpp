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
#include <algorithm>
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

// Which rows of ordered, visited in the order the registers lie in memory
// (rowsInMemoryOrder), are listable and not among the chosen. The chosen
// are sorted by the page of memory they lie in, and each page's marked in a
// small bitmap while the registers of that page are asked: neither making
// it nor asking it leaves the processor's caches, where a table of a
// million addresses costs a miss for each. Registers spread over a vast
// span of memory are asked of such a table.
std::vector<bool> takenRows(const std::vector<gtitledObject*>& ordered, const std::vector<gregister*>& chosen,
                            const std::function<bool(const gregister&)>& listable)
{
    constexpr int pageBits = 21;
    constexpr int slotBits = 3;
    constexpr uint64_t mostPages = uint64_t{1} << 16;
    auto pageOf = [](const void* object) { return reinterpret_cast<uintptr_t>(object) >> pageBits; };
    auto slotOf = [](const void* object) {
        return (reinterpret_cast<uintptr_t>(object) & ((uintptr_t{1} << pageBits) - 1)) >> slotBits;
    };
    std::vector<bool> taken(ordered.size());
    std::vector<uint32_t> inMemory = rowsInMemoryOrder(ordered);
    uintptr_t first = UINTPTR_MAX;
    uintptr_t last = 0;
    for (const gtitledObject* object : ordered) {
        first = std::min(first, pageOf(object));
        last = std::max(last, pageOf(object));
    }
    for (const gregister* reg : chosen) {
        if (reg) {
            first = std::min(first, pageOf(reg));
            last = std::max(last, pageOf(reg));
        }
    }
    if (ordered.empty() || last - first + 1 > mostPages) {
        chosenRegisters set(chosen);
        for (uint32_t row : inMemory) {
            const auto* reg = static_cast<const gregister*>(ordered[row]);
            taken[row] = listable(*reg) && !set.contains(reg);
        }
        return taken;
    }
    size_t pages = last - first + 1;
    std::vector<uint32_t> starts(pages + 1, 0);
    for (const gregister* reg : chosen) {
        if (reg)
            ++starts[pageOf(reg) - first + 1];
    }
    for (size_t page = 0; page < pages; ++page)
        starts[page + 1] += starts[page];
    std::vector<uint32_t> offsets(starts[pages]);
    std::vector<uint32_t> next(starts.begin(), starts.end() - 1);
    for (const gregister* reg : chosen) {
        if (reg)
            offsets[next[pageOf(reg) - first]++] = static_cast<uint32_t>(slotOf(reg));
    }
    std::vector<uint64_t> marked((size_t{1} << (pageBits - slotBits)) / 64);
    auto mark = [&](size_t page, bool on) {
        for (uint32_t at = starts[page]; at < starts[page + 1]; ++at) {
            uint64_t bit = uint64_t{1} << (offsets[at] % 64);
            marked[offsets[at] / 64] = on ? marked[offsets[at] / 64] | bit : marked[offsets[at] / 64] & ~bit;
        }
    };
    size_t current = pages;
    for (uint32_t row : inMemory) {
        const auto* reg = static_cast<const gregister*>(ordered[row]);
        size_t page = pageOf(reg) - first;
        if (page != current) {
            if (current < pages)
                mark(current, false);
            mark(page, true);
            current = page;
        }
        size_t slot = slotOf(reg);
        taken[row] = listable(*reg) && (marked[slot / 64] & (uint64_t{1} << (slot % 64))) == 0;
    }
    return taken;
}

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
    auto listable = [this](const gregister& reg) {
        if (!reg.isDefined() || gregister::classCode(reg) == 0)
            return false;
        if (alarmsOnly_ && reg.getLevel() < gregister::levelAlarm)
            return false;
        return &reg != leftOut_;
    };
    if (sortedObjectOrders* orders = registerOrders()) {
        const std::vector<gtitledObject*>& ordered = orders->listedRows();
        listInOrder(ordered, orders->listedTies(), takenRows(ordered, result_, listable));
    } else {
        // A set of the chosen: a search of the result for every register
        // of a big station would cost its size times theirs. Gathered, then
        // listed and sorted in one step each.
        chosenRegisters chosen(result_);
        std::vector<gregister*> candidates;
        jhashTypedIterator<gregister> it(station::registers());
        gregister* reg = nullptr;
        while (it.get(reg)) {
            if (listable(*reg) && !chosen.contains(reg))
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
// them: which registers are listed (taken) is read of them in the order
// they lie in memory. After a change the texts are read instead, in the
// list's order.
void CAddRegistersDialog::listInOrder(const std::vector<gtitledObject*>& ordered, const std::vector<bool>* rowTies,
                                      const std::vector<bool>& taken)
{
    if (!rowTies) {
        listReadingTexts(ordered, taken);
        return;
    }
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
    list_->addListedRegisters(std::move(candidates), ties_);
}

// Each register asked for well before it is read, and its text a little
// later, so that the reads of many overlap; each text is compared with the
// one before it while at hand.
void CAddRegistersDialog::listReadingTexts(const std::vector<gtitledObject*>& ordered, const std::vector<bool>& taken)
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
        if (!taken[i])
            continue;
        auto* reg = static_cast<gregister*>(ordered[i]);
        gstrSlice text = reg->getTitle(true);
        ties_.push_back(!candidates.empty() && text == previous);
        previous = text;
        candidates.push_back(reg);
    }
    list_->addListedRegisters(std::move(candidates), ties_);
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
