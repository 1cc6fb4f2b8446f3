/*
 * Connects the driver editor to the shell: pane table, list window, menu items and a frame step.
 * The pane table goes first, so a mismatch throws before anything is registered with the shell.
 */
#include "g2driver/editor/driverEditorStartup.h"

#include "g2driver/editor/CDeviceDriversDialog.h"
#include "g2driver/editor/CEditValueNamesDialog.h"
#include "g2driver/editor/dataSourcePanes.h"
#include "shell/commandIds.h"
#include "shell/editorParts.h"
#include "shell/mainMenu.h"

namespace {

constexpr menuEntry listWindowItem[] = {{1, commandIds::viewDeviceDrivers, "&Device Drivers...\tF2"}};
constexpr menuEntry newDriverItem[] = {{1, commandIds::newDeviceDriver, "&Device Driver...\tShift+F2"}};

} // namespace

void installDriverEditor()
{
    installDataSourcePaneTable();
    registerListWindow(mainWindow::deviceDrivers, [] { return new CDeviceDriversDialog; });
    registerMenuItems(menuSlot::viewDeviceDrivers, listWindowItem);
    registerMenuItems(menuSlot::newDeviceDriver, newDriverItem);
    // Puts the install off until the step runs with a main window.
    addFrameStep([](mainWindow&) { installValueNamesEditor(); });
}
