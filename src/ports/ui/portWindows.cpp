/*
 * Connects the serial ports list to the shell: one call registers the factory that creates its
 * window and the two menu entries for viewing ports and adding one.
 */
#include "ports/ui/portWindows.h"

#include "ports/ui/CSerialPortsDialog.h"
#include "shell/commandIds.h"
#include "shell/editorParts.h"
#include "shell/mainMenu.h"

namespace {

constexpr menuEntry listWindowItem[] = {{1, commandIds::viewPorts, "&Ports...\tF3"}};
constexpr menuEntry newPortItem[] = {{1, commandIds::newPort, "P&ort...\tShift+F3"}};

} // namespace

void installPortWindows()
{
    registerListWindow(mainWindow::serialPorts, [] { return new CSerialPortsDialog; });
    registerMenuItems(menuSlot::viewPorts, listWindowItem);
    registerMenuItems(menuSlot::newPort, newPortItem);
}
