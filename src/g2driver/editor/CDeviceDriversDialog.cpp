/*
 * Plugs the station's G2 drivers into the generic list window: the base class works with titled
 * objects, and the overrides cast them to g2driver, which holds because the table is the driver
 * table.
 */
#include "g2driver/editor/CDeviceDriversDialog.h"

#include "g2driver/editor/CEditG2DeviceDriverDialog.h"
#include "g2driver/model/g2driverTables.h"
#include "shell/mainWindow.h"

CDeviceDriversDialog::CDeviceDriversDialog()
    : CLegacyListWindow("Select Dialogs\\Devices", templateId, 632, "Device Drivers")
{
}

bool CDeviceDriversDialog::isShownInLibraryMode() const { return true; }

jhashDatabaseTable& CDeviceDriversDialog::table() const { return station::g2Drivers(); }

gusedByList& CDeviceDriversDialog::usersOf(gtitledObject& object) const
{
    return static_cast<g2driver&>(object).usedBy();
}

gtitledObject* CDeviceDriversDialog::runDialog(gtitledObject* source, gtitledObject* target)
{
    CEditG2DeviceDriverDialog dialog(static_cast<g2driver*>(source), static_cast<g2driver*>(target),
                                     mainWindowWidget());
    // Any ending other than OK gives null, so the caller gets a driver only after OK.
    return dialog.DoModal() == IDOK ? dialog.driver() : nullptr;
}

bool CDeviceDriversDialog::editShowsInSclViews() const { return true; }
