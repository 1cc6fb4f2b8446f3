#include "sabus/ui/sabusWindows.h"

#include "sabus/ui/CSabusRequestsDialog.h"
#include "shell/editorParts.h"

void installSabusWindows()
{
    registerListWindow(mainWindow::sabusRequests, [] { return new CSabusRequestsDialog(theMainWindow()); });
}
