/*
 * Connects the screen editor to the shell. installScreenEditor registers tools, menus, document
 * kind, windows and services, and leaves two functions to run later: one sets the drawing
 * defaults, the other works on the main frame. Afterwards the shell reaches the editor through the
 * editorLink object, which passes register and program events on to the drawing-properties bar,
 * the drawing defaults, the clipboard screen or the image library.
 */
#include "screens/editor/screenEditorStartup.h"

#include "scl/gsclProgram.h"
#include "screens/editor/CDrawingPropertiesBar.h"
#include "screens/editor/CIndicatorValuesDialog.h"
#include "screens/editor/CScreensDialog.h"
#include "screens/editor/screenDocuments.h"
#include "screens/editor/screenMenus.h"
#include "screens/editor/screenObjectKindViews.h"
#include "screens/model/fscreen.h"
#include "screens/model/gdrawingProperties.h"
#include "screens/model/gimageLibrary.h"
#include "shell/CDocument.h"
#include "shell/commandIds.h"
#include "shell/editorParts.h"
#include "shell/screenEditorServices.h"

#include <QApplication>

namespace {

// Calls meant for the bar look up its instance each time and do nothing while there is none, so
// the shell may send them before the bar is made.
class screenEditorLink final : public screenEditorServices {
public:
    void refreshDrawingBarPrograms() override
    {
        if (CDrawingPropertiesBar* bar = CDrawingPropertiesBar::instance())
            bar->refreshProgramList();
    }
    void registerAdded(gregister& reg) override
    {
        if (CDrawingPropertiesBar* bar = CDrawingPropertiesBar::instance())
            bar->registerAdded(reg);
    }
    // The title from before the change is passed along because the register no longer carries it
    // by now.
    void registerChanged(gregister& reg, const gstrSlice& titleBefore) override
    {
        if (CDrawingPropertiesBar* bar = CDrawingPropertiesBar::instance())
            bar->registerChanged(reg, titleBefore);
    }
    void registerRemoved(gregister& reg) override
    {
        if (CDrawingPropertiesBar* bar = CDrawingPropertiesBar::instance())
            bar->registerRemoved(reg);
    }
    void registersReplaced(const std::vector<gregister*>& leaving, const std::vector<gregister*>& entering) override
    {
        if (CDrawingPropertiesBar* bar = CDrawingPropertiesBar::instance())
            bar->registersReplaced(leaving, entering);
    }
    void forgetRegister(gregister& reg) override { drawingDefaults().forgetRegister(&reg); }
    // The clipboard is a screen itself, so the question is put to it as to any other screen.
    bool clipboardUsesRegister(const gregister& reg) override { return clipboardScreen().usesRegister(&reg); }
    void emptyClipboard() override { clipboardScreen().deleteAllObjects(); }
    void forgetProgram(gsclProgram& program) override { drawingDefaults().forgetProgram(&program); }
    bool clipboardUsesProgram(const gsclProgram& program) override
    {
        return clipboardScreen().usesProgram(&program);
    }
    bool loadImageLibrary(const gfileName& file) override { return imageLibrary().load(file); }
    bool reloadImageLibrary() override { return imageLibrary().reload(); }
    bool canReloadImageLibrary() override { return imageLibrary().canReload(); }
};

// The shell is given this object's address, so it has static lifetime and not that of the
// installing function.
screenEditorLink editorLink;

// The drag distance of the desktop, and the properties new drawing objects
// start with.
void setScreenDefaults()
{
    setDragThreshold(QApplication::startDragDistance());
    drawingDefaults().reset();
}

void startScreenEditor(mainWindow& frame)
{
    QWidget* owner = frame.widget();
    // The lambda copies the owner pointer and so does not refer to this function's locals when the
    // command runs later. The dialog is a temporary, built for each use and gone when DoModal
    // returns.
    frame.setToolDialog(commandIds::indicatorValues, [owner] { CIndicatorValuesDialog(owner).DoModal(); });
    // Shows the defaults that setScreenDefaults has reset, so that step has to run before this
    // one.
    if (CDrawingPropertiesBar* bar = CDrawingPropertiesBar::instance()) {
        bar->showDefaults();
        bar->refreshImageLists();
    }
}

} // namespace

// Runs once at start, before the main frame exists.
void installScreenEditor()
{
    // The tools come before the menus because registerScreenMenus copies the list of object tools
    // into the Draw menu; in the other order the menu would lack them.
    registerScreenObjectTools();
    registerScreenMenus();
    registerDocumentKind(screenDocumentKind, makeScreenDocument, makeScreenView);
    registerListWindow(mainWindow::screens, [] { return new CScreensDialog; });
    registerDrawingPropertiesBar([](QWidget* parent) { return new CDrawingPropertiesBar(parent); });
    installScreenEditorServices(&editorLink);
    // These two are handed over and not called here: the first needs the desktop's settings, the
    // second a finished main frame.
    addStartupStep(setScreenDefaults);
    addFrameStep(startScreenEditor);
}
