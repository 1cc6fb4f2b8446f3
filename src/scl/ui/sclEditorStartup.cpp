/*
 * Connects the SCL editor to the shell by registering factories, menu items and steps, which the
 * shell can run later. No document, window or dialog is created here; the lambdas do that when
 * they are called.
 */
#include "scl/ui/sclEditorStartup.h"

#include "scl/ui/CSclDoc.h"
#include "scl/ui/CSclProgramsDialog.h"
#include "scl/ui/CSclSyntaxColoursDialog.h"
#include "scl/ui/CSclView.h"
#include "scl/ui/sclColourTable.h"
#include "scl/ui/sclMenus.h"
#include "shell/commandIds.h"
#include "shell/editorParts.h"
#include "shell/mainMenu.h"

#include <memory>

namespace {

constexpr menuEntry listWindowItem[] = {{1, commandIds::viewPrograms, "Pro&grams...\tF6"}};
constexpr menuEntry newProgramItem[] = {{1, commandIds::newProgram, "Pro&gram...\tShift+F6"}};

} // namespace

void installSclEditor()
{
    // The view factory casts without a check, so it must be given documents made by the first
    // lambda, which are CSclGlobalDoc.
    registerDocumentKind(
        sclDocumentKind, [] { return std::make_unique<CSclGlobalDoc>(); },
        [](CDocument& d) { return new CSclGlobalView(&static_cast<CSclGlobalDoc&>(d)); });
    registerEditMenu(sclDocumentKind, sclMenus::documentEditMenu());
    registerMenuItems(menuSlot::editPasteSpecial, sclMenus::pasteSpecialMenu());
    registerMenuItems(menuSlot::editBookmarks, sclMenus::bookmarkItems());
    registerMenuItems(menuSlot::editSclColours, sclMenus::syntaxColoursItem());
    registerMenuItems(menuSlot::viewPrograms, listWindowItem);
    registerMenuItems(menuSlot::newProgram, newProgramItem);
    // Passed as a function, not called here: the saved colours are read when the start-up steps
    // run.
    addStartupStep(initSclColourTable);
    registerListWindow(mainWindow::sclPrograms, [] { return new CSclProgramsDialog; });
    // The inner lambda keeps the widget pointer by value, so the widget must outlive the command;
    // a new dialog is made for each use.
    addFrameStep([](mainWindow& frame) {
        QWidget* owner = frame.widget();
        frame.setToolDialog(commandIds::sclSyntaxColours, [owner] { CSclSyntaxColoursDialog(owner).DoModal(); });
    });
}
