/*
 * Runs the station's screen list window, where the selected row decides what Edit, Duplicate,
 * Properties and Delete act on. New and Duplicate both go through the properties dialog and meet
 * in addMadeScreen; Properties ends in updateScreenRow. Once any of these or Delete goes through,
 * the station is marked modified and the drawing bar's screen list is refreshed. Making and
 * deleting a screen also send the station-wide notification.
 */
#include "screens/editor/CScreensDialog.h"

#include "screens/editor/CScreenDoc.h"
#include "screens/editor/CScreenPropertiesDialog.h"
#include "screens/editor/drawingBarLink.h"
#include "screens/editor/screenDocuments.h"
#include "screens/model/fscreen.h"
#include "screens/model/screenTables.h"
#include "shell/CObjectListCtrl.h"
#include "shell/mainWindow.h"
#include "store/gstationState.h"
#include "store/stationNotifications.h"

namespace {

constexpr int inUseMessage = 20024;

} // namespace

CScreensDialog::CScreensDialog() : CSelectDialog("Select Dialogs\\Screens", 604, 640, "Screens")
{
    setControlText(editId, "&Edit");
    addAnchoredButton(propertiesId, "&Properties...", 176, 94, 40, 14);
    onCommand(propertiesId, [this] { OnProperties(); });
}

void CScreensDialog::enableSelectionButtons(bool enable)
{
    CSelectDialog::enableSelectionButtons(enable);
    enableControl(propertiesId, enable);
}

void CScreensDialog::fillList() { listDefinedObjects(station::screens()); }

// Null when nothing is selected, which the callers test. The cast relies on this list holding
// screens alone.
fscreen* CScreensDialog::selectedScreen() const { return static_cast<fscreen*>(list().getSelectedObject()); }

void CScreensDialog::updateScreenRow(const fscreen& screen)
{
    int row = list().indexOf(&screen);
    // A negative index means the screen has no row here; the bar is refreshed all the same.
    if (row >= 0)
        list().updateRow(row);
    barRefreshScreenList();
}

void CScreensDialog::OnEdit()
{
    if (fscreen* screen = selectedScreen())
        openScreenDocument(*screen);
}

void CScreensDialog::addMadeScreen(fscreen* made)
{
    stationState().modified = 1;
    list().insertObject(made, true);
    enableSelectionButtons(true);
    barRefreshScreenList();
    notifyStationObjectsChanged();
}

void CScreensDialog::OnNew()
{
    CScreenPropertiesDialog dialog(nullptr, nullptr, mainWindowWidget());
    if (dialog.DoModal() == IDOK && dialog.target())
        addMadeScreen(dialog.target());
}

void CScreensDialog::OnDuplicate()
{
    fscreen* source = selectedScreen();
    if (!source)
        return;
    // A source without a screen to edit makes the dialog come back with a new target to add,
    // whereas OnProperties passes the same screen twice to edit it in place.
    CScreenPropertiesDialog dialog(source, nullptr, mainWindowWidget());
    if (dialog.DoModal() == IDOK && dialog.target())
        addMadeScreen(dialog.target());
}

void CScreensDialog::OnProperties()
{
    fscreen* screen = selectedScreen();
    if (!screen)
        return;
    CScreenPropertiesDialog dialog(screen, screen, mainWindowWidget());
    if (dialog.DoModal() != IDOK)
        return;
    stationState().modified = 1;
    if (CScreenDoc* doc = findScreenDocument(*screen))
        doc->retitle();
    updateScreenRow(*screen);
}

void CScreensDialog::OnDelete()
{
    fscreen* screen = selectedScreen();
    if (!screen)
        return;
    if (!screen->isUnused()) {
        screen->reportInUse(inUseMessage);
        return;
    }
    // The document, the row, the station table, the clipboard and the drawing defaults all let go
    // of the screen before it is deleted below, so none is left with a dangling pointer.
    closeScreenDocument(*screen);
    if (list().deleteRow(list().getSelectedIndex(), true) == 1)
        enableSelectionButtons(false);
    station::screens().remove(screen);
    fscreen& clipboard = clipboardScreen();
    // One reference to the screen is enough to empty the whole clipboard, not just the objects
    // that use it.
    if (clipboard.usesScreen(screen))
        clipboard.deleteAllObjects();
    drawingDefaults().forgetScreen(screen);
    barRefreshScreenList();
    stationState().modified = 1;
    delete screen;
    notifyStationObjectsChanged();
}
