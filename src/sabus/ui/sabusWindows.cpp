/*
 * Registers the SABus Requests window and its two menu entries with the shell. The window is
 * registered as a factory, so the main window is looked up when the dialog is made, not at
 * installation.
 */
#include "sabus/ui/sabusWindows.h"

#include "sabus/ui/CSabusRequestsDialog.h"
#include "shell/commandIds.h"
#include "shell/editorParts.h"
#include "shell/mainMenu.h"

namespace {

constexpr menuEntry listWindowItem[] = {{1, commandIds::viewSabusRequests, "SABus Re&quests...\tF7"}};
constexpr menuEntry newRequestItem[] = {{1, commandIds::newSabusRequest, "SABus Re&quest...\tShift+F7"}};

} // namespace

void installSabusWindows()
{
    registerListWindow(mainWindow::sabusRequests, [] { return new CSabusRequestsDialog(theMainWindow()); });
    registerMenuItems(menuSlot::viewSabusRequests, listWindowItem);
    registerMenuItems(menuSlot::newSabusRequest, newRequestItem);
}
