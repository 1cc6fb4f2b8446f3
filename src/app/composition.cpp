/*
 * Runs the start-up installers of the subsystems one after another, behind a function-local flag
 * that makes a repeated call return at once.
 */
#include "app/composition.h"

#include "app/stationModel.h"
#include "batch/ui/batchTools.h"
#include "foundation/largeBlocks.h"
#include "g2driver/editor/driverEditorStartup.h"
#include "legacy/ui/legacyWindows.h"
#include "platform/keyboardRules.h"
#include "ports/ui/portWindows.h"
#include "registers/ui/registerWindows.h"
#include "sabus/ui/sabusWindows.h"
#include "scl/ui/sclEditorStartup.h"
#include "screens/editor/screenEditorStartup.h"
#include "sourceedit/ui/sourceEditorStartup.h"

void installEditorParts()
{
    static bool installed = false;
    if (installed)
        return;
    // Set before the installers run, so a call made from within one of them would return instead
    // of starting over.
    installed = true;
    keepFreedBlocksAtHand();
    installKeyboardRules();
    installStationModel();
    installSourceEditor();
    installSclEditor();
    installScreenEditor();
    installRegisterWindows();
    installBatchTools();
    installDriverEditor();
    installPortWindows();
    installLegacyWindows();
    installSabusWindows();
}
