/*
 * Copies the source of one register to others of the same class. The To list depends on the From
 * choice: fromChanged shows the kind of source and refills the list when the class differs from
 * the one it holds. OnCopy then takes the selected registers, asks first if one of them already
 * has a source, and copies register by register. The members shownKind_ and toClass_ remember what
 * is on display, so that moving through the From list does little work.
 */
#include "batch/ui/CCopyRegisterSourcesDialog.h"

#include "foundation/gmessageService.h"
#include "foundation/jhashIterator.h"
#include "foundation/messageBoxes.h"
#include "platform/selectedRows.h"
#include "registers/gregister.h"
#include "registers/gsourceType.h"
#include "registers/registerTables.h"
#include "shell/CIconListBox.h"
#include "store/gstationState.h"

#include <QItemSelectionModel>
#include <algorithm>

namespace {

constexpr int existingSourceQuestion = 10267;
constexpr int copiedOne = 10203;
constexpr int copiedMany = 10142;

// Every register of the class (any class for 0), sorted by name.
void fill(CRegisterListBox& list, int classCode)
{
    std::vector<gregister*> listed;
    jhashTypedIterator<gregister> it(station::registers());
    gregister* reg = nullptr;
    while (it.get(reg)) {
        if (reg->isDefined() && (classCode == 0 || gregister::classCode(*reg) == classCode))
            listed.push_back(reg);
    }
    list.addRegisters(std::move(listed));
    list.sortItems();
}

} // namespace

CCopyRegisterSourcesDialog::CCopyRegisterSourcesDialog(QWidget* parent) : CDialog(519, parent)
{
    setWindowTitle("Copy Register Sources");
    setDialogSize(300, 170);
    addLabel(-1, "&From:", 7, 7, 110, 8);
    from_ = addControl(fromId, new CRegisterListBox, 7, 17, 110, 130);
    addLabel(kindTextId, "", 7, 151, 140, 8);
    addButton(copyId, ">> C&opy >>", 123, 60, 54, 14, true);
    addLabel(-1, "&To:", 183, 7, 110, 8);
    to_ = addControl(toId, new CRegisterListBox, 183, 17, 110, 126);
    // Several targets may be picked at once; the From list keeps its own selection mode, and
    // fromRegister takes the first selected row.
    to_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    addButton(IDCANCEL, "&Close", 243, 149, 50, 14);
    QObject::connect(from_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { fromChanged(); });
    QObject::connect(to_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                     [this] { enableControl(copyId, to_->selectionModel()->hasSelection()); });
    onCommand(copyId, [this] { OnCopy(); });
}

bool CCopyRegisterSourcesDialog::OnInitDialog()
{
    // Class 0 lists every defined register as a possible source. The To list stays empty until a
    // source is chosen, which agrees with toClass_ starting at 0.
    fill(*from_, 0);
    from_->clearSelection();
    showControl(kindTextId, false);
    enableControl(copyId, false);
    return true;
}

gregister* CCopyRegisterSourcesDialog::fromRegister() const
{
    std::vector<int> selected = selectedRowsOf(*from_);
    return selected.empty() ? nullptr : from_->registerAt(selected.front());
}

std::vector<gregister*> CCopyRegisterSourcesDialog::targets() const
{
    std::vector<gregister*> registers;
    std::vector<int> rows = selectedRowsOf(*to_);
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        registers.push_back(to_->registerAt(*row));
    return registers;
}

void CCopyRegisterSourcesDialog::fromChanged()
{
    gregister* from = fromRegister();
    if (!from)
        return;
    gsourceType::kind kind = from->sourceTypeCode();
    // Starting at -1, shownKind_ lets the first choice set and reveal the label; later choices of
    // the same kind leave it alone.
    if (kind != shownKind_) {
        setControlText(kindTextId, gstr().loadString(sourceTypeNameId(kind)));
        showControl(kindTextId, true);
        shownKind_ = kind;
    }
    // A register without a source has nothing to copy, so it is given class 0, which empties the
    // To list.
    int classCode = kind != gsourceType::none ? gregister::classCode(*from) : 0;
    // With the class unchanged the To list keeps its rows and its selection, so the user can try
    // another source for the same targets.
    if (classCode == toClass_)
        return;
    to_->setUpdatesEnabled(false);
    to_->clear();
    // Class 0 must not reach fill, where it stands for every class and would list all registers.
    if (classCode != 0)
        fill(*to_, classCode);
    to_->setUpdatesEnabled(true);
    toClass_ = classCode;
    // The old selection went with the old rows. A Qt model reset does not send selectionChanged,
    // so the button is disabled here directly.
    enableControl(copyId, false);
}

void CCopyRegisterSourcesDialog::OnCopy()
{
    gregister* from = fromRegister();
    std::vector<gregister*> to = targets();
    if (!from || to.empty())
        return;
    // One target with a source is enough to ask, and the question is put once for the whole
    // selection. Any answer but OK leaves every register as it was.
    if (std::any_of(to.begin(), to.end(), [](gregister* r) { return r->sourceTypeCode() != gsourceType::none; })) {
        gstr question;
        question.loadString(existingSourceQuestion);
        if (messageService().messageBox(question, gbuttons::okCancel, gicon::warning, existingSourceQuestion)
            != ganswer::ok)
            return;
    }
    for (gregister* target : to) {
        if (target == from)
            continue;
        target->copySourceFrom(*from);
        // Set inside the loop, after the test for the source itself, so that choosing just that
        // register does not mark the station as modified.
        stationState().modified = 1;
    }
    int count = static_cast<int>(to.size());
    int id = count == 1 ? copiedOne : copiedMany;
    informationBox(gstr().format(id, count), id);
}
