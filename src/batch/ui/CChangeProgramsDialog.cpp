/*
 * Fits the batch list dialog to SCL programs. Replacements reach a program's title and its code,
 * and the code scopes are passed on to the program code replacement. Open program windows are
 * written back before the dialog works on the code and told to show it again after a replacement.
 * Deleting a program also clears its traces from the clipboard screen, the drawing defaults and
 * its window.
 */
#include "batch/ui/CChangeProgramsDialog.h"

#include "batch/programCodeReplace.h"
#include "scl/gsclProgram.h"
#include "scl/sclTables.h"
#include "scl/ui/CSclDoc.h"
#include "screens/model/fscreen.h"
#include "screens/model/gdrawingProperties.h"
#include "shell/mainWindow.h"
#include "shell/screenEditorServices.h"
#include "store/stationNotifications.h"

namespace {

// The numbers are matched to the fields of gbatchTexts by position, so their order must follow
// that struct.
const gbatchTexts programTexts{10190, 10201, 10140, 20155, 20163, 20124, 20134, 20157, 20165,
                               20126, 10028, 10029, 10030, 10016, 10017};

const gbatchKindOf<gsclProgram>& programKind()
{
    // A function-local static lives until the program ends, which keeps the reference held by the
    // base dialog valid.
    static const gbatchKindOf<gsclProgram> kind(programTexts, station::programs,
                                                [](gsclProgram& p) { return !p.isUnused(); });
    return kind;
}

batchDialogSpec programSpec()
{
    return {533,
            "Change/Duplicate Programs",
            "&Programs:",
            "Settings\\Batch Dialogs\\Program List",
            mainWindow::sclPrograms,
            {{CBatchListDialog::namesId, "&Names", "ChangeName", 1},
             {CChangeProgramsDialog::literalsId, "&String literals", "ChangeLitterals", 1},
             {CChangeProgramsDialog::remarksId, "Re&marks", "ChangeComments", 1},
             {CChangeProgramsDialog::allCodeId, "All c&ode", "ChangeCode", 1}}};
}

void updateProgramViews()
{
    notifyStationObjectsChanged();
}

} // namespace

// The dialog is modal: the windows' text, given back once, stays what they
// show until the windows read the changed code again.
CChangeProgramsDialog::CChangeProgramsDialog(QWidget* parent) : CBatchListDialog(programSpec(), programKind(), parent)
{
    CSclGlobalDoc::writeBackAll();
}

int CChangeProgramsDialog::applyChange(gtitledObject& object, const gbatchFind& find, gstr&, jhashDatabaseTable*)
{
    auto& program = static_cast<gsclProgram&>(object);
    int count = isChecked(namesId) ? replaceInOwnTitle(program, find) : 0;
    // With all code chosen the literal and remark choices no longer matter, because the
    // replacement tests allCode first.
    gcodeScopes scopes{isChecked(literalsId), isChecked(remarksId), isChecked(allCodeId)};
    return count + replaceInProgramCode(program.body(), find, scopes);
}

// The open program windows show the code again, whatever was counted.
void CChangeProgramsDialog::afterReplace(const std::vector<gtitledObject*>&, int, bool)
{
    notifyProgramTextsReplaced();
}

void CChangeProgramsDialog::afterDuplicate(const std::vector<gtitledObject*>& added)
{
    if (!added.empty())
        updateProgramViews();
}

void CChangeProgramsDialog::destroyObject(gtitledObject* object)
{
    auto* program = static_cast<gsclProgram*>(object);
    station::programs().remove(program);
    // Copied screen objects do not list themselves as users of the program.
    fscreen& clipboard = clipboardScreen();
    // The whole clipboard content goes when any of it uses the program, not just the objects
    // concerned.
    if (clipboard.usesProgram(program))
        clipboard.deleteAllObjects();
    drawingDefaults().forgetProgram(program);
    CSclGlobalDoc::closeWindow(program);
    // Comes last, since the steps above still work with the pointer.
    delete program;
}

void CChangeProgramsDialog::afterDelete(int deleted)
{
    // Nothing was removed, so the drawing bar and the views are still current.
    if (deleted == 0)
        return;
    refreshDrawingBarPrograms();
    updateProgramViews();
}
