#include "scl/ui/sclEditorStartup.h"

#include "scl/ui/CSclDoc.h"
#include "scl/ui/CSclProgramsDialog.h"
#include "scl/ui/CSclSyntaxColoursDialog.h"
#include "scl/ui/CSclView.h"
#include "scl/ui/sclColourTable.h"
#include "scl/ui/sclMenus.h"
#include "shell/commandIds.h"
#include "shell/editorParts.h"

#include <memory>

void installSclEditor()
{
    registerDocumentKind(
        sclDocumentKind, [] { return std::make_unique<CSclGlobalDoc>(); },
        [](CDocument& d) { return new CSclGlobalView(&static_cast<CSclGlobalDoc&>(d)); });
    registerEditMenu(sclDocumentKind, sclMenus::documentEditMenu());
    addStartupStep(initSclColourTable);
    registerListWindow(mainWindow::sclPrograms, [] { return new CSclProgramsDialog; });
    addFrameStep([](mainWindow& frame) {
        QWidget* owner = frame.widget();
        frame.setToolDialog(commandIds::sclSyntaxColours, [owner] { CSclSyntaxColoursDialog(owner).DoModal(); });
    });
}
