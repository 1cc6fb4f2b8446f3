/*
 * Drives three object lists through one set of button handlers, with the subclasses supplying the
 * table, the list of users and the dialog. Which of New, Duplicate and Edit is meant travels only
 * in the source and target pointers given to runDialog, and a null result means nothing is to be
 * done. Edit and Delete mark the station as modified themselves, while a made object is passed to
 * addNewObject.
 */
#include "legacy/ui/CLegacyListWindows.h"

#include "legacy/glegacyDriver.h"
#include "legacy/glegacyMask.h"
#include "legacy/glegacyParameter.h"
#include "legacy/legacyTables.h"
#include "legacy/ui/CEditDataMaskDialog.h"
#include "legacy/ui/CEditLegacyDriverDialog.h"
#include "legacy/ui/CEditLegacyParameterDialog.h"
#include "shell/CObjectListCtrl.h"
#include "shell/mainWindow.h"
#include "store/gstationState.h"
#include "store/stationNotifications.h"

namespace {

constexpr int inUseMessage = 20024;

QWidget* dialogParent() { return mainWindowWidget(); }

} // namespace

CLegacyListWindow::CLegacyListWindow(const char* section, int dialogId, int iconId, const char* title)
    : CSelectDialog(section, dialogId, iconId, title)
{
}

bool CLegacyListWindow::canCreateObjects() const { return true; }

bool CLegacyListWindow::editShowsInSclViews() const { return false; }

void CLegacyListWindow::fillList() { listDefinedObjects(table()); }

void CLegacyListWindow::OnNew()
{
    if (gtitledObject* made = runDialog(nullptr, nullptr))
        addNewObject(made);
}

void CLegacyListWindow::OnDuplicate()
{
    gtitledObject* selected = list().getSelectedObject();
    if (!selected)
        return;
    // The null target makes the dialog create a new object, with the selected one serving only for
    // its initial values.
    if (gtitledObject* made = runDialog(selected, nullptr))
        addNewObject(made);
}

void CLegacyListWindow::OnEdit()
{
    gtitledObject* selected = list().getSelectedObject();
    // Source and target being the same object is what tells the dialog to edit in place. Cancel
    // returns null, so the station is not marked as modified.
    if (!selected || !runDialog(selected, selected))
        return;
    stationState().modified = 1;
    // The object and its row stay the same; only the displayed contents can be out of date.
    list().updateRow(list().getSelectedIndex());
    // Only windows that ask for it notify after an edit, whereas OnDelete notifies for all of
    // them.
    if (editShowsInSclViews())
        notifyStationObjectsChanged();
}

void CLegacyListWindow::OnDelete()
{
    gtitledObject* selected = list().getSelectedObject();
    if (!selected)
        return;
    gusedByList& users = usersOf(*selected);
    // This check must come before anything is removed: an object still in use stays in the list,
    // in the table and in memory.
    if (!users.isUnused()) {
        users.reportInUse(inUseMessage);
        return;
    }
    if (list().deleteRow(list().getSelectedIndex(), true) == 1)
        enableSelectionButtons(false);
    // The object leaves the list and then the table before it is freed, so neither keeps a
    // dangling pointer, and the notification goes out only once it is gone from both.
    table().remove(selected);
    delete selected;
    stationState().modified = 1;
    notifyStationObjectsChanged();
}

CLegacyDriversDialog::CLegacyDriversDialog()
    : CLegacyListWindow("Select Dialogs\\Drivers", 596, 632, "Legacy Device Drivers")
{
}

bool CLegacyDriversDialog::isShownInLibraryMode() const { return true; }

jhashDatabaseTable& CLegacyDriversDialog::table() const { return station::legacyDrivers(); }

gusedByList& CLegacyDriversDialog::usersOf(gtitledObject& object) const
{
    // The downcast holds because the list is filled from this window's own table, which contains
    // drivers.
    return static_cast<glegacyDriver&>(object).usedBy();
}

gtitledObject* CLegacyDriversDialog::runDialog(gtitledObject* source, gtitledObject* target)
{
    CEditLegacyDriverDialog dialog(static_cast<glegacyDriver*>(source), static_cast<glegacyDriver*>(target),
                                   dialogParent());
    // The dialog dies on return, but the driver it points to does not belong to it, so the pointer
    // stays usable for the caller.
    return dialog.DoModal() == IDOK ? dialog.driver() : nullptr;
}

// Drivers are the one type here that overrides this, so an edited driver also triggers the station
// notification.
bool CLegacyDriversDialog::editShowsInSclViews() const { return true; }

CLegacyDataMasksDialog::CLegacyDataMasksDialog()
    : CLegacyListWindow("Select Dialogs\\Masks", 597, 634, "Legacy Data Masks")
{
}

bool CLegacyDataMasksDialog::isShownInLibraryMode() const { return true; }

jhashDatabaseTable& CLegacyDataMasksDialog::table() const { return station::legacyMasks(); }

gusedByList& CLegacyDataMasksDialog::usersOf(gtitledObject& object) const
{
    return static_cast<glegacyMask&>(object).usedBy();
}

gtitledObject* CLegacyDataMasksDialog::runDialog(gtitledObject* source, gtitledObject* target)
{
    // Null pointers pass through the casts unchanged, so New and Duplicate reach the dialog as
    // such.
    CEditDataMaskDialog dialog(static_cast<glegacyMask*>(source), static_cast<glegacyMask*>(target), dialogParent());
    return dialog.DoModal() == IDOK ? dialog.mask() : nullptr;
}

CLegacyParametersDialog::CLegacyParametersDialog()
    : CLegacyListWindow("Select Dialogs\\Parameters", 599, 636, "Legacy Parameters")
{
}

jhashDatabaseTable& CLegacyParametersDialog::table() const { return station::legacyParameters(); }

gusedByList& CLegacyParametersDialog::usersOf(gtitledObject& object) const
{
    return static_cast<glegacyParameter&>(object).usedBy();
}

gtitledObject* CLegacyParametersDialog::runDialog(gtitledObject* source, gtitledObject* target)
{
    CEditLegacyParameterDialog dialog(static_cast<glegacyParameter*>(source), static_cast<glegacyParameter*>(target),
                                      dialogParent());
    // For New and Duplicate, parameter() is null until OK has defined the object, so it is read
    // only after DoModal.
    return dialog.DoModal() == IDOK ? dialog.parameter() : nullptr;
}
