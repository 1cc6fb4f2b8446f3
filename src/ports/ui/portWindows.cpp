#include "ports/ui/portWindows.h"

#include "ports/ui/CSerialPortsDialog.h"
#include "shell/editorParts.h"

void installPortWindows()
{
    registerListWindow(mainWindow::serialPorts, [] { return new CSerialPortsDialog; });
}
