#include "legacy/ui/legacyWindows.h"

#include "legacy/ui/CLegacyListWindows.h"
#include "shell/editorParts.h"

void installLegacyWindows()
{
    registerListWindow(mainWindow::legacyDeviceDrivers, [] { return new CLegacyDriversDialog; });
    registerListWindow(mainWindow::legacyDataMasks, [] { return new CLegacyDataMasksDialog; });
    registerListWindow(mainWindow::legacyParameters, [] { return new CLegacyParametersDialog; });
}
