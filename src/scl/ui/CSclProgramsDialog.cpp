/*
 * Runs the list of the station's programs and the buttons that act on the selected one. New,
 * Duplicate, Properties and Delete mark the station modified, refresh the list and the drawing
 * bar, and announce the change to the rest of the station. Open program windows are reached
 * through the static functions of CSclGlobalDoc: text is written back before a copy is made, and a
 * window is closed before its program is deleted. The constructor registers the dialog as the
 * current one and the destructor takes it back.
 */
#include "scl/ui/CSclProgramsDialog.h"

#include "scl/gsclProgram.h"
#include "scl/sclTables.h"
#include "scl/ui/CProgramPropertiesDialog.h"
#include "scl/ui/CSclDoc.h"
#include "shell/CObjectListCtrl.h"
#include "shell/mainWindow.h"
#include "shell/screenEditorServices.h"
#include "store/gstationState.h"
#include "store/stationNotifications.h"

namespace {

constexpr int inUseMessage = 20024;

// The template: the list on the left, the buttons in a column on the right
// (dialog units).
constexpr int templateWidth = 220;
constexpr int templateHeight = 150;
constexpr int buttonX = 172;
constexpr int buttonWidth = 46;
constexpr int buttonHeight = 14;

struct buttonPlace {
    int id;
    int y;
};
// The column has a button every 18 units. The gap between 22 and 58 leaves y = 40 for Properties,
// which the constructor adds.
constexpr buttonPlace baseButtons[] = {
    {CSelectDialog::closeId, 4},      {CSelectDialog::editId, 22},     {CSelectDialog::deleteId, 58},
    {CSelectDialog::duplicateId, 76}, {CSelectDialog::newId, 94},
};

CSclProgramsDialog* theWindow = nullptr;

QWidget* dialogParent() { return mainWindowWidget(); }

} // namespace

CSclProgramsDialog::CSclProgramsDialog() : CSelectDialog("Select Dialogs\\Programs", dialogId, 638, "SCL Programs")
{
    setDialogSize(templateWidth, templateHeight);
    list().setGeometry(dialogUnits(4, 4, buttonX - 8, templateHeight - 8));
    for (const buttonPlace& b : baseButtons) {
        // The cast is unchecked and relies on the base dialog having made these ids as anchored
        // buttons.
        auto* button = static_cast<CAnchoredButton*>(control(b.id));
        button->setGeometry(dialogUnits(buttonX, b.y, buttonWidth, buttonHeight));
        // Takes the dialog's current width, so setDialogSize() has to come first.
        button->attach(width());
    }
    setControlText(editId, "&Edit");
    addAnchoredButton(propertiesId, "&Properties...", buttonX, 40, buttonWidth, buttonHeight);
    onCommand(propertiesId, [this] { OnProperties(); });
    // Comes after Properties has been added, since the override in this class switches that
    // control too.
    enableSelectionButtons(false);
    theWindow = this;
}

CSclProgramsDialog::~CSclProgramsDialog()
{
    // The test keeps the destruction of an older dialog from unregistering a newer one.
    if (theWindow == this)
        theWindow = nullptr;
}

CSclProgramsDialog* CSclProgramsDialog::instance() { return theWindow; }

bool CSclProgramsDialog::canCreateObjects() const { return true; }

void CSclProgramsDialog::fillList() { listDefinedObjects(station::programs()); }

void CSclProgramsDialog::enableSelectionButtons(bool enable)
{
    CSelectDialog::enableSelectionButtons(enable);
    enableControl(propertiesId, enable);
}

gsclProgram* CSclProgramsDialog::selectedProgram() const
{
    // The unchecked cast holds as long as the list is filled with programs alone, as fillList()
    // and addMade() do. Callers take null to mean that nothing is selected.
    return static_cast<gsclProgram*>(list().getSelectedObject());
}

void CSclProgramsDialog::updateProgramRow(gsclProgram* program)
{
    list().renameObjectRow(program);
    refreshDrawingBarPrograms();
}

void CSclProgramsDialog::OnEdit()
{
    if (gsclProgram* program = selectedProgram())
        CSclGlobalDoc::show(*program);
}

void CSclProgramsDialog::OnProperties()
{
    gsclProgram* program = selectedProgram();
    if (!program)
        return;
    // The first program supplies what the dialog shows and the second is the one to change.
    // OnDuplicate() passes null for the second and OnNew() for both, and they then fetch the
    // program made with getTarget().
    CProgramPropertiesDialog dialog(program, program, dialogParent());
    if (dialog.DoModal() != IDOK)
        return;
    stationState().modified = 1;
    if (CSclGlobalDoc* doc = CSclGlobalDoc::find(program))
        doc->retitle(program->getTitle(true));
    list().updateRow(list().getSelectedIndex());
    notifyStationObjectsChanged();
    refreshDrawingBarPrograms();
}

// The dialog has already opened the new program's window.
void CSclProgramsDialog::addMade(gsclProgram* program)
{
    stationState().modified = 1;
    list().insertObject(program, true);
    refreshDrawingBarPrograms();
    enableSelectionButtons(true);
    notifyStationObjectsChanged();
}

void CSclProgramsDialog::OnNew()
{
    CProgramPropertiesDialog dialog(nullptr, nullptr, dialogParent());
    if (dialog.DoModal() == IDOK)
        addMade(dialog.getTarget());
}

void CSclProgramsDialog::OnDuplicate()
{
    gsclProgram* program = selectedProgram();
    if (!program)
        return;
    // The copy takes the code its window shows.
    CSclGlobalDoc::writeBack(program);
    CProgramPropertiesDialog dialog(program, nullptr, dialogParent());
    if (dialog.DoModal() == IDOK)
        addMade(dialog.getTarget());
}

// Without a question: a program still called is refused with the list of
// its callers.
void CSclProgramsDialog::OnDelete()
{
    gsclProgram* program = selectedProgram();
    if (!program)
        return;
    if (!program->isUnused()) {
        program->reportInUse(inUseMessage);
        return;
    }
    // The document keeps a bare pointer to the program, so its window has to go before the program
    // does.
    CSclGlobalDoc::closeWindow(program);
    if (list().deleteRow(list().getSelectedIndex(), true) == 1)
        enableSelectionButtons(false);
    // The table, the clipboard and the screen editor let go of the program while it still exists,
    // because the editor's functions take it by reference. The delete follows once the drawing bar
    // has been refreshed from a table without it.
    station::programs().remove(program);
    if (screenEditorServices* editor = screenEditor()) {
        if (editor->clipboardUsesProgram(*program))
            editor->emptyClipboard();
        editor->forgetProgram(*program);
    }
    refreshDrawingBarPrograms();
    delete program;
    stationState().modified = 1;
    notifyStationObjectsChanged();
}
