/*
 * Shows the station's registers in a list window and turns its buttons into runs of the register
 * dialogs. New and Duplicate hand the register a dialog made to insertMade, which adds the row and
 * tells the screen editor; Edit and Delete work on the selected row. Each completed change sets
 * the station's modified flag and then sends the station-wide notice. Without a dialog runner,
 * New, Edit and Duplicate return without doing anything.
 */
#include "shell/CRegistersDialog.h"

#include "registers/gregister.h"
#include "registers/registerTables.h"
#include "shell/CIconListBox.h"
#include "shell/CObjectListCtrl.h"
#include "shell/mainWindow.h"
#include "shell/ownerDrawItems.h"
#include "shell/registerDialogs.h"
#include "shell/screenEditorServices.h"
#include "store/gstationState.h"
#include "store/stationNotifications.h"

#include <QIcon>
#include <QPixmap>

namespace {

constexpr int inUseMessage = 20024;
// What screen objects bound to registers answer to.
constexpr unsigned registerBoundObjects = 2043;

// The template: the list on the left, the buttons in a column on the right
// (dialog units).
constexpr int templateWidth = 245;
constexpr int templateHeight = 198;
constexpr int buttonX = 193;
constexpr int buttonWidth = 50;
constexpr int buttonHeight = 14;

struct buttonPlace {
    int id;
    int y;
};
// The base class's buttons, 17 units apart from top to top. The three buttons the constructor adds
// at 87, 104 and 121 continue the same column.
constexpr buttonPlace baseButtons[] = {
    {CSelectDialog::closeId, 2},     {CSelectDialog::editId, 19}, {CSelectDialog::deleteId, 36},
    {CSelectDialog::duplicateId, 53}, {CSelectDialog::newId, 70},
};

QWidget* frameWindow() { return mainWindowWidget(); }

} // namespace

int registerRowImage(const gregister& reg)
{
    int code = gregister::classCode(reg);
    return code == 0 ? -1 : registerIconIndex(reg);
}

CRegistersDialog::CRegistersDialog()
    : CSelectDialog("Select Dialogs\\Registers", dialogId, 639, "Registers"), images_(12, 10)
{
    // The base constructor laid out a narrower window. The new size has to come first because
    // attach() stores each button's distance from width(): at 193 in a width of 245 that is -52
    // dialog units.
    setDialogSize(templateWidth, templateHeight);
    list().setGeometry(dialogUnits(0, 0, 191, 198));
    for (const buttonPlace& b : baseButtons) {
        // The cast holds because the base constructor made the controls with these ids through
        // addAnchoredButton.
        auto* button = static_cast<CAnchoredButton*>(control(b.id));
        button->setGeometry(dialogUnits(buttonX, b.y, buttonWidth, buttonHeight));
        button->attach(width());
    }
    // newBistateId is the base's newId, so the existing New button only needs another text. Its
    // command still calls OnNew, which this class directs to OnNewBistate.
    setControlText(newBistateId, "New &Bistate...");
    addAnchoredButton(newDigitalId, "New Di&gital...", buttonX, 87, buttonWidth, buttonHeight);
    addAnchoredButton(newAnalogId, "New &Analog...", buttonX, 104, buttonWidth, buttonHeight);
    addAnchoredButton(newStringId, "New &String...", buttonX, 121, buttonWidth, buttonHeight);
    onCommand(newDigitalId, [this] { OnNewDigital(); });
    onCommand(newAnalogId, [this] { OnNewAnalog(); });
    onCommand(newStringId, [this] { OnNewString(); });

    images_.addStrip(registerRowStrip(), iconMaskColour);
    std::vector<QIcon> icons;
    for (int i = 0; i < images_.count(); ++i)
        icons.emplace_back(QPixmap::fromImage(images_.masked(i)));
    list().setIconSize(QSize(images_.width(), images_.height()));
    // The cast relies on the list holding registers only: rows come from the register table or
    // from insertMade.
    list().setRowImages(std::move(icons), [](const gtitledObject& object) {
        return registerRowImage(static_cast<const gregister&>(object));
    });
}

bool CRegistersDialog::canCreateObjects() const { return static_cast<bool>(registerDialogs()); }

void CRegistersDialog::fillList() { listDefinedObjects(station::registers()); }

void CRegistersDialog::newRegister(int choice)
{
    // Choices count from 0 and class codes from 1, so choice 2 (analog) becomes class 3. Other
    // choices are ignored.
    if (choice >= 0 && choice <= 3)
        newOfClass(choice + 1);
}

void CRegistersDialog::newOfClass(int classCode)
{
    const registerDialogRunner& run = registerDialogs();
    if (!run)
        return;
    // The second argument is the register to start from, the third the one to change. New passes
    // neither, Duplicate only the first, Edit the same register as both.
    gregister* made = run(classCode, nullptr, nullptr, frameWindow());
    if (!made)
        return;
    insertMade(made);
    notifyStationObjectsChanged();
}

// The drawing-properties bar's register lists take the new register too.
void CRegistersDialog::insertMade(gregister* reg)
{
    stationState().modified = 1;
    // list() first sorts rows still waiting from a refresh while the window was hidden, so the new
    // row joins a sorted list.
    list().insertObject(reg, true);
    enableSelectionButtons(true);
    if (screenEditorServices* editor = screenEditor())
        editor->registerAdded(*reg);
}

gregister* CRegistersDialog::selectedRegister() const
{
    return static_cast<gregister*>(list().getSelectedObject());
}

void CRegistersDialog::OnEdit()
{
    gregister* reg = selectedRegister();
    const registerDialogRunner& run = registerDialogs();
    int code = reg ? gregister::classCode(*reg) : 0;
    if (!reg || !run || code == 0)
        return;
    // Taken before the dialog runs, because the dialog may rename the register and registerChanged
    // needs the earlier title.
    gstr titleBefore(reg->getTitle(true));
    if (!run(code, reg, reg, frameWindow()))
        return;
    stationState().modified = 1;
    // Its name and its level, and so its picture, may have changed.
    list().updateRow(list().getSelectedIndex());
    if (screenEditorServices* editor = screenEditor())
        editor->registerChanged(*reg, titleBefore);
    notifyScreenObjectsChanged(0, registerBoundObjects);
    notifyStationObjectsChanged();
}

void CRegistersDialog::OnDuplicate()
{
    gregister* reg = selectedRegister();
    const registerDialogRunner& run = registerDialogs();
    int code = reg ? gregister::classCode(*reg) : 0;
    if (!reg || !run || code == 0)
        return;
    gregister* made = run(code, reg, nullptr, frameWindow());
    if (!made)
        return;
    insertMade(made);
    notifyStationObjectsChanged();
}

// Without a question: a register still referred to is refused with the
// list of its users.
void CRegistersDialog::OnDelete()
{
    gregister* reg = selectedRegister();
    if (!reg)
        return;
    if (!reg->usedBy().isUnused()) {
        reg->usedBy().reportInUse(inUseMessage);
        return;
    }
    if (list().deleteRow(list().getSelectedIndex(), true) == 1)
        enableSelectionButtons(false);
    // The table, clipboard and editor let go of the register while it still exists; the delete has
    // to stay after them.
    station::registers().remove(reg);
    if (screenEditorServices* editor = screenEditor()) {
        if (editor->clipboardUsesRegister(*reg))
            editor->emptyClipboard();
        editor->forgetRegister(*reg);
        editor->registerRemoved(*reg);
    }
    delete reg;
    stationState().modified = 1;
    notifyStationObjectsChanged();
}

