/*
 * Connects the batch dialogs to the frame's menu commands and to the screen editor. The menu
 * entries are registered at once, while the dialog hookups wait in a frame step because they need
 * a mainWindow to attach to. Each command then builds its dialog as a temporary and runs it
 * modally, so no dialog object outlives one use.
 */
#include "batch/ui/batchTools.h"

#include "batch/ui/CChangeProgramsDialog.h"
#include "batch/ui/CChangeRequestsDialog.h"
#include "batch/ui/CChangeScreenObjectsDialog.h"
#include "batch/ui/CCopyProgramCodeDialog.h"
#include "batch/ui/CCopyRegisterSourcesDialog.h"
#include "batch/ui/CModifyParametersDialog.h"
#include "batch/ui/CModifyRegistersDialog.h"
#include "legacy/glegacyDriver.h"
#include "legacy/legacyTables.h"
#include "screens/editor/screenEditorHooks.h"
#include "shell/commandIds.h"
#include "shell/editorParts.h"
#include "shell/mainMenu.h"

namespace {

// The entry with command 0 and no text parts the modify commands from the copy commands and has no
// dialog bound to it.
constexpr menuEntry specialItems[] = {
    {1, commandIds::modifyRegisters, "Modify/Duplicate &Registers..."},
    {1, commandIds::modifyPrograms, "Modify/Duplicate &Programs..."},
    {1, commandIds::modifyParameters, "Modify/Duplicate P&arameters..."},
    {1, commandIds::modifySabusRequests, "Modify/Duplicate SABus Re&quests..."},
    {1, 0, nullptr},
    {1, commandIds::copyRegisterSources, "&Copy Register Sources..."},
    {1, commandIds::copyProgramCode, "Cop&y Program Code..."},
};

void addBatchDialogs(mainWindow& frame)
{
    // The drivers are counted whenever the command runs, not at installation: a count of 0 gives
    // layout 534, 1 or more gives 852. The lambda holds the frame by reference, so the frame must
    // outlive it.
    frame.setToolDialog(commandIds::modifyRegisters, [&frame] {
        CModifyRegistersDialog(station::legacyDrivers().count() > 0, frame.widget()).DoModal();
    });
    // The caller supplies the parent, so nothing of the frame is captured; the answer is true
    // however the dialog was closed.
    installScreenObjectsChanger([](fscreen& screen, QWidget* parent) {
        CChangeScreenObjectsDialog(screen, parent).DoModal();
        return true;
    });
    frame.setToolDialog(commandIds::modifyPrograms, [&frame] { CChangeProgramsDialog(frame.widget()).DoModal(); });
    frame.setToolDialog(commandIds::modifyParameters, [&frame] { CModifyParametersDialog(frame.widget()).DoModal(); });
    frame.setToolDialog(commandIds::modifySabusRequests, [&frame] { CChangeRequestsDialog(frame.widget()).DoModal(); });
    frame.setToolDialog(commandIds::copyRegisterSources, [&frame] { CCopyRegisterSourcesDialog(frame.widget()).DoModal(); });
    frame.setToolDialog(commandIds::copyProgramCode, [&frame] { CCopyProgramCodeDialog(frame.widget()).DoModal(); });
}

} // namespace

void installBatchTools()
{
    registerMenuItems(menuSlot::specialBatchTools, specialItems);
    addFrameStep(addBatchDialogs);
}
