/*
 * Supplies the batch list dialog with what is particular to SABus requests and carries out a
 * replacement on one request at a time. The constructor hands the base class a spec with the
 * captions and check boxes, and a kind with the message ids and the request table. For a request,
 * applyChange reads the controls afresh through gatherOptions, changes the title itself and leaves
 * the other scopes to the request's own findAndReplace.
 */
#include "batch/ui/CChangeRequestsDialog.h"

#include "sabus/gsabusReplaceOptions.h"
#include "sabus/gsabusRequest.h"
#include "sabus/sabusTables.h"
#include "shell/mainWindow.h"

namespace {

const gbatchTexts requestTexts{10496, 10497, 10495, 20155, 20163, 20124, 20152, 20159, 20167,
                               20128, 10492, 10493, 10494, 0, 0};

const gbatchKindOf<gsabusRequest>& requestKind()
{
    // Built on the first call and kept for the life of the program, so the reference stays valid
    // for every dialog. No in-use test is passed, which matches keepsObjectsInUse returning false.
    static const gbatchKindOf<gsabusRequest> kind(requestTexts, station::requests, nullptr);
    return kind;
}

batchDialogSpec requestSpec()
{
    using d = CChangeRequestsDialog;
    // Each scope row ties a control id to its label and to the settings name of its state;
    // gatherOptions reads the same ids back.
    return {716,
            "Change/Duplicate SABus Requests",
            "&SABus requests:",
            "Settings\\Batch Dialogs\\Request List",
            mainWindow::sabusRequests,
            {{d::namesId, "&Names", "ChangeName", 1},
             {d::fixedParametersId, "Fi&xed parameters", "ChangeFixedParameters", 1},
             {d::queryRegistersId, "R&egisters in queries", "ChangeQueryRegisters", 1},
             {d::queryProgramsId, "&Programs in queries", "ChangeQueryProcessors", 0},
             {d::queryArgumentsId, "Ar&guments of programs in queries", "ChangeQueryProcessorArguments", 0},
             {d::commandProgramsId, "C&ommand programs", "ChangeCommandPrograms", 1},
             {d::commandArgumentsId, "Arg&uments of command programs", "ChangeCommandProgramArguments", 0}},
            true};
}

} // namespace

CChangeRequestsDialog::CChangeRequestsDialog(QWidget* parent) : CBatchListDialog(requestSpec(), requestKind(), parent)
{
}

gsabusReplaceOptions CChangeRequestsDialog::gatherOptions() const
{
    gsabusReplaceOptions o;
    gbatchFind find = currentFind();
    o.find = find.find;
    o.replace = find.replace;
    o.wholeWord = find.wholeWord;
    o.matchCase = find.matchCase;
    o.names = isChecked(namesId);
    o.fixedParameters = isChecked(fixedParametersId);
    o.registersInQueries = isChecked(queryRegistersId);
    o.programsInQueries = isChecked(queryProgramsId);
    o.programArgumentsInQueries = isChecked(queryArgumentsId);
    o.commandPrograms = isChecked(commandProgramsId);
    o.commandProgramArguments = isChecked(commandArgumentsId);
    return o;
}

int CChangeRequestsDialog::applyChange(gtitledObject& object, const gbatchFind& find, gstr& log, jhashDatabaseTable*)
{
    auto& request = static_cast<gsabusRequest&>(object);
    gsabusReplaceOptions options = gatherOptions();
    // The title follows the batch tools' matching rules here.
    options.names = false;
    // Names are switched off in the options above, so findAndReplace does not run over the title a
    // second time and count its replacements twice.
    int count = isChecked(namesId) ? replaceInOwnTitle(request, find) : 0;
    return count + request.findAndReplace(options, log);
}
