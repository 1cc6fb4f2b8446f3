#include "batch/ui/batchTools.h"

#include "batch/ui/CChangeProgramsDialog.h"
#include "batch/ui/CChangeRequestsDialog.h"
#include "batch/ui/CChangeScreenObjectsDialog.h"
#include "batch/ui/CCopyProgramCodeDialog.h"
#include "batch/ui/CCopyRegisterSourcesDialog.h"
#include "batch/ui/CModifyParametersDialog.h"
#include "batch/ui/CModifyRegistersDialog.h"
#include "legacy/glegacyDriver.h"
#include "screens/editor/screenEditorHooks.h"
#include "shell/editorParts.h"
#include "store/gstation.h"

namespace {

void addBatchDialogs(mainWindow& frame)
{
    frame.setToolDialog(32878, [&frame] {
        CModifyRegistersDialog(station::legacyDrivers().count() > 0, frame.widget()).DoModal();
    });
    installScreenObjectsChanger([](fscreen& screen, QWidget* parent) {
        CChangeScreenObjectsDialog(screen, parent).DoModal();
        return true;
    });
    frame.setToolDialog(32877, [&frame] { CChangeProgramsDialog(frame.widget()).DoModal(); });
    frame.setToolDialog(32876, [&frame] { CModifyParametersDialog(frame.widget()).DoModal(); });
    frame.setToolDialog(32913, [&frame] { CChangeRequestsDialog(frame.widget()).DoModal(); });
    frame.setToolDialog(32874, [&frame] { CCopyRegisterSourcesDialog(frame.widget()).DoModal(); });
    frame.setToolDialog(32873, [&frame] { CCopyProgramCodeDialog(frame.widget()).DoModal(); });
}

} // namespace

void installBatchTools() { addFrameStep(addBatchDialogs); }
