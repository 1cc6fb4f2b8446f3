/*
 * Lets the user pick the registers to summarise and the program that does it, and writes the
 * choice into a new summary source. make copies the settings of an existing source into the pane,
 * and create shows them. While the pane is open, edits live in the list box, the radio buttons and
 * working_. validate takes them over into call_, updateOnAnyChange_ and registers_, the only state
 * apply reads, so it has to succeed before an applyTo call for the edits to count.
 */
#include "registers/sources/ui/CSummarySourcePane.h"

#include "foundation/jhashIterator.h"
#include "platform/selectedRows.h"
#include "registers/ganalogSupplement.h"
#include "registers/gbistateSupplement.h"
#include "registers/gdigitalSupplement.h"
#include "registers/gregister.h"
#include "registers/gstringSupplement.h"
#include "registers/registerTables.h"
#include "registers/sources/gsourceSummary.h"
#include "registers/sources/ui/sourcePaneHost.h"
#include "scl/ui/CAddRegistersDialog.h"
#include "scl/ui/CEditProgramArgumentsDialog.h"
#include "shell/CIconListBox.h"
#include "shell/CProgramCombo.h"

#include <QItemSelectionModel>
#include <algorithm>
#include <unordered_set>
#include <utility>

namespace {

constexpr int noOtherRegisters = 10431;
constexpr int noRegisters = 10300;

// Stops at the first register that is defined, has a non-zero class code and is not the edited
// one. A station holding just the edited register therefore answers false, and create refuses.
bool hasOtherRegister(const gregister* edited)
{
    jhashTypedIterator<gregister> it(station::registers());
    gregister* reg = nullptr;
    while (it.get(reg)) {
        if (reg != edited && reg->isDefined() && gregister::classCode(*reg) != 0)
            return true;
    }
    return false;
}

} // namespace

std::unique_ptr<CSourcePane> CSummarySourcePane::make(const gregisterSource* source)
{
    auto pane = std::make_unique<CSummarySourcePane>();
    if (const gsourceSummaryPart* part = summaryPart(source)) {
        pane->call_ = part->getCall();
        // The second copy is the one the program combo and the arguments dialog work on; call_
        // keeps the source's program and arguments until validate succeeds.
        pane->working_ = part->getCall();
        // The option counts only together with a program: a source with no call set starts at 0
        // whatever it has stored.
        pane->updateOnAnyChange_ = part->getCall().isSet() && part->getUpdateOnAnyChange() != 0 ? 1 : 0;
        pane->registers_ = part->registers();
    }
    return pane;
}

bool CSummarySourcePane::create(sourcePaneHost& dialog)
{
    edited_ = dialog.targetRegister();
    addLabel(-1, "&Registers:", 0, 2, 60, 8);
    auto* registers = addControl(registersId, new CRegisterListBox, 0, 12, 170, 70);
    registers->setSorted(true);
    registers->setSelectionMode(QAbstractItemView::ExtendedSelection);
    addButton(addId, "&Add...", 176, 12, 60, 14);
    addButton(addAlarmsId, "Add A&larms...", 176, 29, 60, 14);
    addButton(removeId, "Remo&ve", 176, 46, 60, 14);
    addLabel(-1, "&Program:", 0, 90, 40, 8);
    // The combo is given the address of working_, the same call the arguments dialog edits, so
    // that call must stay a member living as long as the combo.
    auto* programs = addControl(programId, new CProgramCombo(&working_), 42, 88, 128, 12);
    programs->setSorted(true);
    addButton(argumentsId, "Ar&gs...", 176, 87, 60, 14);
    addRadioButton(anyValueId, "&Update whenever a register value changes", 0, 106, 200, 10);
    addRadioButton(stateOnlyId, "Update only when an ON/OFF &state changes", 0, 118, 200, 10);
    onCommand(addId, [this] { addRegisters(false); });
    onCommand(addAlarmsId, [this] { addRegisters(true); });
    onCommand(removeId, [this] { onRemove(); });
    onCommand(argumentsId, [this] {
        CEditProgramArgumentsDialog arguments(working_, this);
        if (arguments.DoModal() == IDOK)
            this->programs().update();
    });
    QObject::connect(registers->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                     [this] { enableControl(removeId, list().selectionModel()->hasSelection()); });
    QObject::connect(programs, &QComboBox::currentIndexChanged, this, [this] { enableProgramOptions(); });
    becomeChildOf(dialog, 286, 130);
    if (!hasOtherRegister(edited_))
        return refuseCreate(noOtherRegisters);

    // Filling the list may touch its selection, so the selection is cleared afterwards and Remove
    // starts out disabled.
    registers->addRegisters(registers_);
    registers->clearSelection();
    programs->fill(true);
    checkRadioButton(stateOnlyId, anyValueId, updateOnAnyChange_ ? anyValueId : stateOnlyId);
    enableControl(removeId, false);
    enableProgramOptions();
    return true;
}

CRegisterListBox& CSummarySourcePane::list() const { return *controlOf<CRegisterListBox>(registersId); }

CProgramCombo& CSummarySourcePane::programs() const { return *controlOf<CProgramCombo>(programId); }

void CSummarySourcePane::enableProgramOptions()
{
    // Index 0 counts as no program, as does Qt's -1 for no current entry; arguments and update
    // options are then disabled.
    bool program = programs().currentIndex() > 0;
    for (int id : {argumentsId, anyValueId, stateOnlyId})
        enableControl(id, program);
}

// The chosen registers go into the list in one step and become its
// selection in one change.
void CSummarySourcePane::addRegisters(bool alarmsOnly)
{
    CAddRegistersDialog dialog(alarmsOnly, this);
    dialog.setLeftOut(edited_);
    // The dialog starts from the registers already listed; the edited register is left out, so it
    // is not offered as a source of itself.
    dialog.result() = list().registers();
    if (dialog.DoModal() != IDOK)
        return;
    // The select call below only adds to the selection, so the old one has to go first for the new
    // rows alone to end up selected.
    list().clearSelection();
    std::vector<int> added = list().addListedRegisters(std::move(dialog.result()), dialog.resultTies());
    QItemSelection selection;
    const QAbstractItemModel& model = *list().model();
    // Neighbouring rows are joined into one range to keep the selection small: rows 2, 3, 4 and 7
    // become the ranges 2 to 4 and 7 to 7.
    for (size_t i = 0; i < added.size();) {
        size_t last = i;
        while (last + 1 < added.size() && added[last + 1] == added[last] + 1)
            ++last;
        selection.select(model.index(added[i], 0), model.index(added[last], 0));
        i = last + 1;
    }
    list().selectionModel()->select(selection, QItemSelectionModel::Select);
    enableControl(removeId, list().selectionModel()->hasSelection());
}

// A register removed leaves the kept order at once: added again, it follows
// the others like any register added.
void CSummarySourcePane::onRemove()
{
    // The registers are looked up before any row is removed, because the row numbers refer to the
    // list as it is now.
    std::vector<int> rows = selectedRowsOf(list());
    std::unordered_set<const gregister*> going;
    for (int row : rows)
        going.insert(list().registerAt(row));
    std::erase_if(registers_, [&going](gregister* reg) { return going.count(reg) > 0; });
    list().removeRows(rows);
    enableControl(removeId, list().selectionModel()->hasSelection());
}

bool CSummarySourcePane::validate()
{
    // A summary needs at least one register; the focus goes to the Add button, where the user can
    // mend that.
    if (list().count() == 0)
        return refuseFocusOnly(addId, noRegisters);
    gprogramUsedByList* program = programs().selectedProgram();
    if (program)
        working_.setProgram(program);
    else
        working_.clear();
    call_ = working_;
    // Without a program this is 0 even if the "any value" button is still checked, matching how
    // make reads a source.
    updateOnAnyChange_ = program && isChecked(anyValueId) ? 1 : 0;
    keepListed();
    return true;
}

// The registers the source had keep their order, the ones added follow in
// the list's order: the list sorts by title, the file keeps what it had.
// Only the registers it had are sorted, to be found: a list of every
// register with a few of them had costs a search among those few for each.
void CSummarySourcePane::keepListed()
{
    // Example: registers_ holds C, A and the list shows A, B, C. The flags mark A and C as known,
    // nothing is dropped, and B is appended, giving C, A, B. A second validate leaves that order
    // alone, since all three are then known.
    const std::vector<gregister*>& shown = list().registers();
    std::vector<gregister*> had = registers_;
    // Sorted by pointer, not by title, purely for the binary searches below; registers_ itself
    // keeps its order because a copy is sorted.
    std::sort(had.begin(), had.end());
    std::vector<char> stillListed(had.size(), 0);
    std::vector<char> shownHad(shown.size(), 0);
    for (size_t row = 0; row < shown.size(); ++row) {
        auto at = std::lower_bound(had.begin(), had.end(), shown[row]);
        if (at != had.end() && *at == shown[row]) {
            stillListed[static_cast<size_t>(at - had.begin())] = 1;
            shownHad[row] = 1;
        }
    }
    std::erase_if(registers_, [&](gregister* reg) {
        // The search needs no check for a miss: had is a copy of registers_, so each register
        // tested here is in it. Equal pointers would find the same first position and share one
        // flag.
        return !stillListed[static_cast<size_t>(std::lower_bound(had.begin(), had.end(), reg) - had.begin())];
    });
    registers_.reserve(shown.size());
    for (size_t row = 0; row < shown.size(); ++row) {
        if (!shownHad[row])
            registers_.push_back(shown[row]);
    }
}

// Writes the validated state into a source the supplement has just made. A source without a
// summary part means the caller and the pane disagree about the kind, which is reported as a fault
// instead of losing the settings silently.
void CSummarySourcePane::apply(gregisterSource* made) const
{
    gsourceSummaryPart* part = summaryPart(made);
    if (!part)
        throw gfault("source of another kind in CSummarySourcePane::apply()");
    part->setCall(call_);
    part->setUpdateOnAnyChange(updateOnAnyChange_);
    part->setRegisters(registers_);
}

void CSummarySourcePane::applyToAnalog(ganalogSupplement& supplement) { apply(supplement.newSummarySource()); }

void CSummarySourcePane::applyToBistate(gbistateSupplement& supplement) { apply(supplement.newSummarySource()); }

void CSummarySourcePane::applyToDigital(gdigitalSupplement& supplement) { apply(supplement.newSummarySource()); }

void CSummarySourcePane::applyToString(gstringSupplement& supplement) { apply(supplement.newSummarySource()); }
