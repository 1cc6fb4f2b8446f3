#include "g2driver/editor/driverEditorStartup.h"

#include "g2driver/editor/CDeviceDriversDialog.h"
#include "g2driver/editor/CEditValueNamesDialog.h"
#include "g2driver/editor/dataSourcePanes.h"
#include "shell/editorParts.h"

void installDriverEditor()
{
    installDataSourcePaneTable();
    registerListWindow(mainWindow::deviceDrivers, [] { return new CDeviceDriversDialog; });
    addFrameStep([](mainWindow&) { installValueNamesEditor(); });
}
