/*
 * Lets the user pick one register from a list narrowed by four class check boxes, and gives its
 * tag in double quotes. Opening restores the boxes and then calls fill, which rebuilds the list
 * from the station's registers and selects the one with the given tag. Clicking a box runs fill
 * again with the tag selected at that moment. The destructor stores the boxes and the selection,
 * however the dialog was closed.
 */
#include "scl/ui/CPasteRegisterTagDialog.h"

#include "foundation/jhashIterator.h"
#include "platform/settingsStore.h"
#include "registers/gregister.h"
#include "registers/registerTables.h"
#include "shell/CIconListBox.h"

#include <QItemSelectionModel>
#include <vector>

namespace {

const char* const section = "Settings\\Paste Dialogs";
const char* const lastRegister = "Register";

struct classBox {
    int id;
    const char* entry;
};

// In class-code order.
constexpr classBox classBoxes[] = {
    {CPasteRegisterTagDialog::bistateId, "ShowBistateRegisters"},
    {CPasteRegisterTagDialog::digitalId, "ShowDigitalRegisters"},
    {CPasteRegisterTagDialog::analogId, "ShowAnalogRegisters"},
    {CPasteRegisterTagDialog::stringId, "ShowStringRegisters"},
};

} // namespace

CPasteRegisterTagDialog::CPasteRegisterTagDialog(QWidget* parent) : CDialog(576, parent)
{
    setWindowTitle("Paste Register Tag");
    setDialogSize(200, 150);
    addLabel(-1, "&Register:", 7, 7, 60, 8);
    list_ = addControl(listId, new CRegisterListBox, 7, 17, 126, 126);
    addLabel(-1, "Show:", 140, 50, 50, 8);
    addCheckBox(bistateId, "&Bistate Regs.", 140, 62, 56, 10);
    addCheckBox(digitalId, "&Digital Regs.", 140, 74, 56, 10);
    addCheckBox(analogId, "&Analog Regs.", 140, 86, 56, 10);
    addCheckBox(stringId, "&String Regs.", 140, 98, 56, 10);
    addButton(IDOK, "OK", 143, 7, 50, 14, true);
    addButton(IDCANCEL, "Cancel", 143, 24, 50, 14);

    for (const classBox& box : classBoxes) {
        onCommand(box.id, [this] {
            gregister* reg = selectedRegister();
            // The selection is carried over by tag because the rows are rebuilt. If the box just
            // cleared hides that register, nothing is selected and OK is disabled.
            fill(reg ? gstrSlice(reg->getTag()) : gstrSlice::null);
        });
    }
    QObject::connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                     [this] { enableControl(IDOK, selectedRegister() != nullptr); });
    QObject::connect(list_, &QAbstractItemView::doubleClicked, this, [this] { OnOK(); });
}

CPasteRegisterTagDialog::~CPasteRegisterTagDialog()
{
    if (opened_)
        saveSettings();
}

bool CPasteRegisterTagDialog::OnInitDialog()
{
    opened_ = true;
    // The boxes are set before fill, which reads them to choose what to list. A box with no stored
    // value starts checked.
    for (const classBox& box : classBoxes)
        setChecked(box.id, profileInt(section, box.entry, 1) != 0);
    gstr tag = profileString(section, lastRegister, gstrSlice::null);
    fill(tag);
    return true;
}

void CPasteRegisterTagDialog::fill(const gstrSlice& tag)
{
    // Indexed by class code, with slot 0 left false so that code 0 is never listed. With only the
    // analog box clear, i = 2 leaves shown[3] false and registers of code 3 are skipped. A class
    // code above 4 would read past the array.
    bool shown[5] = {false};
    for (int i = 0; i < 4; ++i)
        shown[i + 1] = isChecked(classBoxes[i].id);
    list_->clear();
    std::vector<gregister*> listed;
    jhashTypedIterator<gregister> it(station::registers());
    gregister* reg = nullptr;
    while (it.get(reg)) {
        if (reg->isDefined() && shown[gregister::classCode(*reg)])
            listed.push_back(reg);
    }
    list_->addRegisters(std::move(listed));
    list_->sortItems();
    // The search runs after sorting, so the row found is the one displayed; a null tag skips it.
    for (int row = 0; row < list_->count() && !tag.isNull(); ++row) {
        if (list_->registerAt(row)->getTag() == tag) {
            list_->setCurrentRow(row);
            break;
        }
    }
    // Set directly, so that OK is right even if the refill raised no selection change.
    enableControl(IDOK, selectedRegister() != nullptr);
}

gregister* CPasteRegisterTagDialog::selectedRegister() const
{
    QModelIndex current = list_->currentIndex();
    // In Qt an item can be current without being selected, so the current index alone does not
    // prove a choice.
    if (!current.isValid() || !list_->selectionModel()->isSelected(current))
        return nullptr;
    return list_->registerAt(current.row());
}

void CPasteRegisterTagDialog::OnOK()
{
    gregister* reg = selectedRegister();
    if (!reg)
        return;
    result_.assign("\"");
    result_.append(reg->getTag());
    result_.append('"');
    EndDialog(IDOK);
}

void CPasteRegisterTagDialog::saveSettings() const
{
    // Runs from the destructor body, while the child controls still exist. With no register
    // selected, the stored tag is removed, so the next opening selects nothing.
    if (gregister* reg = selectedRegister())
        writeProfileString(section, lastRegister, reg->getTag());
    else
        deleteProfileValue(section, lastRegister);
    for (const classBox& box : classBoxes)
        writeProfileInt(section, box.entry, isChecked(box.id) ? 1 : 0);
}
