/*
 * Hooks the legacy windows into the shell: one call registers a factory for each of three list
 * dialogs, then adds two menu tables, one for viewing and one for creating.
 */
#include "legacy/ui/legacyWindows.h"

#include "legacy/ui/CLegacyListWindows.h"
#include "shell/commandIds.h"
#include "shell/editorParts.h"
#include "shell/mainMenu.h"

namespace {

// Each command's ampersand marks a different letter (M, D, A), so the mnemonics don't clash within
// the table.
constexpr menuEntry listWindowItems[] = {
    {1, 0, "Legacy Objects"},
    {2, commandIds::viewLegacyMasks, "&Masks..."},
    {2, commandIds::viewLegacyDeviceDrivers, "&Device Drivers..."},
    {2, commandIds::viewLegacyParameters, "P&arameters..."},
};

constexpr menuEntry newObjectItems[] = {
    {1, 0, "Legacy Object"},
    {2, commandIds::newLegacyMask, "&Mask..."},
    {2, commandIds::newLegacyDeviceDriver, "&Device Driver..."},
    {2, commandIds::newLegacyParameter, "P&arameter..."},
};

} // namespace

void installLegacyWindows()
{
    // Registering builds no dialog; each call of a lambda returns a new one as a raw pointer.
    registerListWindow(mainWindow::legacyDeviceDrivers, [] { return new CLegacyDriversDialog; });
    registerListWindow(mainWindow::legacyDataMasks, [] { return new CLegacyDataMasksDialog; });
    registerListWindow(mainWindow::legacyParameters, [] { return new CLegacyParametersDialog; });
    // Both tables have static storage, so they outlive this call.
    registerMenuItems(menuSlot::viewLegacyObjects, listWindowItems);
    registerMenuItems(menuSlot::newLegacyObject, newObjectItems);
}
