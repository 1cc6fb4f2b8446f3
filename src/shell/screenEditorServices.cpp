/*
 * Keeps a plain pointer to the installed services without owning them; null must be installed
 * before they are destroyed.
 */
#include "shell/screenEditorServices.h"

namespace {

screenEditorServices* installed = nullptr;

} // namespace

void installScreenEditorServices(screenEditorServices* services) { installed = services; }

screenEditorServices* screenEditor() { return installed; }

void refreshDrawingBarPrograms()
{
    if (installed)
        installed->refreshDrawingBarPrograms();
}
