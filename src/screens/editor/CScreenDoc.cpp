/*
 * Connects one screen window to the screen model: command ids come in, are translated into calls
 * on the bound screen, and the property bar, titles and views are then refreshed where needed.
 * Commands are tried against four groups in turn, edit, draw, arrange and view, until one claims
 * the id. A parallel set of update methods sets the enabled and checked states. Both entry points
 * refuse every command while no screen is bound, and the group methods rely on that check when
 * they dereference the pointer.
 */
#include "screens/editor/CScreenDoc.h"

#include "platform/textCodec.h"
#include "screens/editor/CAlignObjectsDialog.h"
#include "screens/editor/CGridSizeDialog.h"
#include "screens/editor/CScreenPropertiesDialog.h"
#include "screens/editor/CScreenView.h"
#include "screens/editor/CScreensDialog.h"
#include "screens/editor/drawingBarLink.h"
#include "screens/editor/screenEditorHooks.h"
#include "screens/editor/screenObjectKindViews.h"
#include "screens/model/fscreen.h"
#include "screens/model/gdrawingProperties.h"
#include "shell/commandIds.h"
#include "shell/mainWindow.h"
#include "store/gstationState.h"

#include <QMdiSubWindow>
#include <QWidget>
#include <array>

namespace {

// Lines, splines, rectangles, ellipses, texts, images.
constexpr std::array<int, 6> subKindItems = {
    commandIds::drawLines, commandIds::drawSplines, commandIds::drawRectangles, commandIds::drawEllipses,
    commandIds::drawText, commandIds::drawImages
};

// Flip horizontally, flip vertically, rotate left, right, 180 degrees.
struct transformCommand {
    int id;
    // Counted in quarter turns, 1 to the left and -1 to the right. A half turn is written as both
    // flips with rotation 0, which gives the same picture.
    int rotation;
    bool flipH;
    bool flipV;
};
constexpr transformCommand transforms[] = {
    {commandIds::flipHorizontally, 0, true, false}, {commandIds::flipVertically, 0, false, true},
    {commandIds::rotate90Left, 1, false, false}, {commandIds::rotate90Right, -1, false, false},
    {commandIds::rotate180, 0, true, true},
};

// The Alignment Tools buttons are numbered in a run, left edges first.
bool isAlignmentButton(int id) { return id >= commandIds::alignLeftEdges && id <= commandIds::distributeVertically; }

QWidget* frameWindow() { return mainWindowWidget(); }

// Null when there is no main window, when the screens list is not open, or when the window there
// has another type, so callers must test the result.
CScreensDialog* screensWindow()
{
    mainWindow* frame = theMainWindow();
    return frame ? dynamic_cast<CScreensDialog*>(frame->listWindowAt(mainWindow::screens)) : nullptr;
}

// Gives the position of the id in the array, or -1 when it is absent.
template <std::size_t N>
int indexIn(const std::array<int, N>& ids, int id)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (ids[i] == id)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

// Only the address is kept, and this class never deletes the screen. The screen must therefore
// outlive its use here.
void CScreenDoc::setScreen(fscreen& screen)
{
    screen_ = &screen;
    setTitle(screen.getTitle(true));
}

void CScreenDoc::retitle()
{
    if (!screen_)
        return;
    setTitle(screen_->getTitle(true));
    // The caption belongs to the MDI subwindow around each view, so it is set there as well as on
    // the document. A view whose direct parent is not such a subwindow is skipped.
    for (QWidget* view : views()) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(view->parentWidget()))
            frame->setWindowTitle(toUiText(title()));
    }
    updateAllViews();
}

// The position moves by the difference between the old and new tracker corners, while the size
// comes from the new tracker alone. With the screen's left at 100, a tracker going from left 10 to
// left 30 with its new right at 231 gives left 120 and right 120 + 231 - 30 - 1 = 320. The sums
// are made in 64 bits so that they cannot overflow before wrapCoordinate brings them back to 32.
void CScreenDoc::moveScreenFrame(int32_t oldLeft, int32_t oldTop, int32_t, int32_t, int32_t newLeft, int32_t newTop,
                                 int32_t newRight, int32_t newBottom)
{
    if (!screen_)
        return;
    const grect& b = screen_->getBounds();
    grect moved;
    moved.left = wrapCoordinate(int64_t(b.left) + newLeft - oldLeft);
    moved.top = wrapCoordinate(int64_t(b.top) + newTop - oldTop);
    moved.right = wrapCoordinate(int64_t(moved.left) + newRight - newLeft - 1);
    moved.bottom = wrapCoordinate(int64_t(moved.top) + newBottom - newTop - 1);
    screen_->setBounds(moved);
    // Edits are recorded on the station, since the document's own modified flag stays unused.
    stationState().modified = 1;
    updateAllViews();
}

// Needs a bound screen. On the command path onCommand has already made sure of it.
void CScreenDoc::groupSelection()
{
    screen_->groupSelection();
    followSelection();
}

// The screen is detached first, while the window still exists. Deleting the subwindow also
// destroys the view, its Qt child, so the method returns at once and does not continue walking the
// view list.
void CScreenDoc::onCloseDocument()
{
    if (screen_)
        screen_->detachWindow();
    for (QWidget* view : views()) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(view->parentWidget())) {
            delete frame;
            return;
        }
    }
}

void CScreenDoc::updateAllViews()
{
    for (QWidget* view : views()) {
        if (auto* screenView = dynamic_cast<CScreenView*>(view))
            screenView->onUpdate();
    }
}

void CScreenDoc::notifyObjects(int argument, unsigned kindMask)
{
    if (screen_)
        screen_->refreshPreviews(argument != 0, static_cast<int>(kindMask));
}

// Brings the drawing-properties bar in line with the current selection. Call it after a step that
// changes what is selected or how it looks.
void CScreenDoc::followSelection()
{
    if (screen_)
        barShowSelection(*screen_);
}

int CScreenDoc::toolOfButton(int id) { return kindOfToolButton(id); }

// The reshape tool has two command ids, and both map to the same tool so that their check marks
// agree.
int CScreenDoc::toolOfMenuItem(int id)
{
    if (id == commandIds::selectTool)
        return fscreen::toolSelect;
    if (id == commandIds::reshapeTool || id == commandIds::reshapeButton)
        return fscreen::toolReshape;
    return kindOfToolMenuItem(id);
}

// The position in subKindItems is itself the sub-kind number handed to the screen, so reordering
// that array changes what each item draws.
int CScreenDoc::subKindOfItem(int id) { return indexIn(subKindItems, id); }

bool CScreenDoc::onCommand(int id)
{
    if (!screen_)
        return false;
    // Evaluation stops at the first group that returns true, so an id handled by two groups would
    // reach only the earlier one. A group must return false for an id it does not know, or the
    // later groups never see it.
    return runEditCommand(id) || runDrawCommand(id) || runArrangeCommand(id) || runViewCommand(id);
}

bool CScreenDoc::onUpdateCommand(commandState& state)
{
    if (!screen_)
        return false;
    return updateEditCommand(state) || updateDrawCommand(state) || updateArrangeCommand(state) ||
           updateViewCommand(state);
}

// Cases that break go on to followSelection, because deleting, cutting, pasting and selecting all
// change the selection. Cases that return true skip that refresh.
bool CScreenDoc::runEditCommand(int id)
{
    fscreen& s = *screen_;
    switch (id) {
    case commandIds::deleteSelection: s.deleteSelection(); break;
    case commandIds::copy: s.copySelection(); return true;
    case commandIds::cut: s.cutSelection(); break;
    case commandIds::paste: s.paste(); break;
    case commandIds::duplicate: s.duplicateSelection(true); return true;
    case commandIds::selectAll: s.selectAll(); break;
    case commandIds::properties: showScreenProperties(); return true;
    case commandIds::modifyScreenObjects: modifyObjects(); return true;
    case commandIds::deleteOffScreenObjects: s.deleteOffScreenObjects(); return true;
    default: return false;
    }
    followSelection();
    return true;
}

// Must claim the same ids as runEditCommand: an id missing here falls through to the other groups
// and is left without a state from this one.
bool CScreenDoc::updateEditCommand(commandState& state)
{
    const fscreen& s = *screen_;
    switch (state.id) {
    case commandIds::deleteSelection:
    case commandIds::copy:
    case commandIds::cut:
    case commandIds::duplicate:
    case commandIds::modifyScreenObjects: state.enable(s.hasSelection()); return true;
    case commandIds::paste: state.enable(clipboardScreen().firstObject() != nullptr); return true;
    case commandIds::selectAll: state.enable(s.firstObject() != nullptr); return true;
    case commandIds::properties: state.enable(); return true;
    case commandIds::deleteOffScreenObjects: state.enable(s.hasOffScreenObjects()); return true;
    default: return false;
    }
}

void CScreenDoc::chooseTool(int tool, bool fromButton)
{
    fscreen& s = *screen_;
    // Pressing the button of the tool already in use toggles its lock and leaves the tool as it
    // is. Pressing another tool's button releases the lock first, so a lock does not carry over to
    // the new tool.
    if (fromButton && s.getTool() == tool) {
        s.setToolLocked(!s.isToolLocked());
        return;
    }
    if (fromButton)
        s.setToolLocked(false);
    s.setTool(tool);
    followSelection();
}

bool CScreenDoc::runDrawCommand(int id)
{
    fscreen& s = *screen_;
    // The lookups run from sub-kind items to tool buttons to single commands, with tool menu items
    // last. Both lookups here report an unknown id as a negative number.
    if (int kind = subKindOfItem(id); kind >= 0) {
        s.setSubKind(kind);
        return true;
    }
    if (int tool = toolOfButton(id); tool >= 0) {
        chooseTool(tool, true);
        return true;
    }
    switch (id) {
    case commandIds::selectTool: s.setTool(fscreen::toolSelect); return true;
    // The menu command releases the tool lock before switching, whereas the button below leaves
    // the lock as it was.
    case commandIds::reshapeTool:
        s.setToolLocked(false);
        s.setTool(fscreen::toolReshape);
        return true;
    case commandIds::reshapeButton: s.setTool(fscreen::toolReshape); return true;
    case commandIds::lockTool: s.setToolLocked(!s.isToolLocked()); return true;
    case commandIds::snapToGrid: s.setSnap(!s.isSnapOn()); return true;
    // Merges the selection's properties into the shared drawing defaults. With nothing selected
    // the command is still claimed but changes nothing.
    case commandIds::getPropertiesFromSelection:
        if (s.hasSelection())
            drawingDefaults().mergeFrom(s.getSelectionProperties());
        return true;
    default: break;
    }
    // The result is checked against the table of object kinds, so an id that names no drawable
    // kind is passed on to the next group. Unlike a tool button, the menu item leaves the lock
    // alone.
    if (int tool = toolOfMenuItem(id); findScreenObjectKind(tool)) {
        s.setTool(tool);
        followSelection();
        return true;
    }
    return false;
}

bool CScreenDoc::updateDrawCommand(commandState& state)
{
    const fscreen& s = *screen_;
    int id = state.id;
    // Sub-kinds apply only to shaped kinds. With any other tool the items are disabled and also
    // unchecked, even if the stored sub-kind matches.
    if (int subKind = subKindOfItem(id); subKind >= 0) {
        const screenObjectKindRow* kind = findScreenObjectKind(s.getTool());
        bool on = kind && kind->shaped;
        state.enable(on);
        state.setCheck(on && s.getSubKind() == subKind);
        return true;
    }
    int tool = toolOfButton(id);
    if (tool >= 0) {
        // A tool button also has its state pushed to the main window, which a menu item does not
        // need.
        if (mainWindow* frame = theMainWindow())
            frame->setDrawingToolState(tool, &s);
    } else {
        tool = toolOfMenuItem(id);
    }
    if (tool >= 0) {
        // A drawing tool is offered only when the defaults hold everything its kind requires.
        state.enable(drawingDefaults().isComplete(tool));
        state.setCheck(s.getTool() == tool);
        return true;
    }
    switch (id) {
    case commandIds::lockTool:
        state.enable();
        state.setCheck(s.isToolLocked());
        return true;
    case commandIds::snapToGrid:
        state.enable();
        state.setCheck(s.isSnapOn());
        return true;
    case commandIds::getPropertiesFromSelection: state.enable(s.hasSelection()); return true;
    default: return false;
    }
}

bool CScreenDoc::runArrangeCommand(int id)
{
    fscreen& s = *screen_;
    for (const transformCommand& t : transforms) {
        if (t.id == id) {
            s.transformSelection(t.rotation, t.flipH, t.flipV);
            followSelection();
            return true;
        }
    }
    if (isAlignmentButton(id)) {
        // The offset in the button run picks the direction: offsets 0 to 3 become horizontal modes
        // 1 to 4 with vertical 0, and later ones become vertical modes from 1 with horizontal 0.
        // Offset 5, for example, gives horizontal 0 and vertical 2. The four horizontal ids must
        // stay first in the run.
        int n = id - commandIds::alignLeftEdges;
        s.alignSelection(n < 4 ? n + 1 : 0, n < 4 ? 0 : n - 3);
        return true;
    }
    switch (id) {
    case commandIds::raise: s.raiseSelection(); return true;
    case commandIds::lower: s.lowerSelection(); return true;
    case commandIds::bringToFront: s.bringSelectionToFront(); return true;
    case commandIds::sendToBack: s.sendSelectionToBack(); return true;
    case commandIds::alignWithGrid: s.alignWithGrid(); return true;
    case commandIds::alignObjects: showAlignObjects(); return true;
    case commandIds::group: groupSelection(); return true;
    case commandIds::ungroup: s.ungroupSelection(); return true;
    default: return false;
    }
}

bool CScreenDoc::updateArrangeCommand(commandState& state)
{
    const fscreen& s = *screen_;
    int id = state.id;
    // The transform ids come from the same table that runArrangeCommand searches, so a new row
    // there is enabled here as well.
    bool transform = false;
    for (const transformCommand& t : transforms)
        transform = transform || t.id == id;
    if (transform || id == commandIds::bringToFront || id == commandIds::sendToBack
        || id == commandIds::alignWithGrid) {
        state.enable(s.hasSelection());
        return true;
    }
    // Aligning objects with each other and grouping need at least two of them, so a single
    // selected object is not enough.
    if (isAlignmentButton(id) || id == commandIds::alignObjects || id == commandIds::group) {
        state.enable(s.hasSeveralSelected());
        return true;
    }
    switch (id) {
    case commandIds::raise: state.enable(s.canRaise()); return true;
    case commandIds::lower: state.enable(s.canLower()); return true;
    case commandIds::ungroup: state.enable(s.isGroupSelected()); return true;
    default: return false;
    }
}

bool CScreenDoc::runViewCommand(int id)
{
    fscreen& s = *screen_;
    switch (id) {
    case commandIds::showGrid: s.setGridShown(!s.isGridShown()); return true;
    case commandIds::gridSize: showGridSize(); return true;
    case commandIds::alignGridWithScreen: s.alignGridWithScreen(); return true;
    case commandIds::alignGridWithSelection: s.alignGridWithSelection(); return true;
    default: return false;
    }
}

bool CScreenDoc::updateViewCommand(commandState& state)
{
    const fscreen& s = *screen_;
    switch (state.id) {
    case commandIds::showGrid:
        state.enable();
        state.setCheck(s.isGridShown());
        return true;
    case commandIds::gridSize:
    case commandIds::alignGridWithScreen: state.enable(); return true;
    case commandIds::alignGridWithSelection: state.enable(s.hasSelection()); return true;
    default: return false;
    }
}

void CScreenDoc::showScreenProperties()
{
    // Passing the same screen as source and target puts the dialog into editing mode.
    CScreenPropertiesDialog dialog(screen_, screen_, frameWindow());
    if (dialog.DoModal() != IDOK)
        return;
    stationState().modified = 1;
    retitle();
    // An open screens window updates just this screen's row. Without one, the list in the bar is
    // refreshed instead.
    if (CScreensDialog* list = screensWindow())
        list->updateScreenRow(*screen_);
    else
        barRefreshScreenList();
}

void CScreenDoc::showGridSize()
{
    // The dialog starts from the current steps, and Cancel leaves the grid untouched.
    CGridSizeDialog dialog(frameWindow());
    screen_->getGridSize(dialog.stepX, dialog.stepY);
    if (dialog.DoModal() == IDOK)
        screen_->setGridSize(dialog.stepX, dialog.stepY);
}

void CScreenDoc::showAlignObjects()
{
    CAlignObjectsDialog dialog(frameWindow());
    // Unlike the alignment buttons, the dialog can pass a horizontal and a vertical mode in one
    // call.
    if (dialog.DoModal() == IDOK)
        screen_->alignSelection(dialog.horizontal, dialog.vertical);
}

void CScreenDoc::modifyObjects()
{
    // The changer is a callable held by reference and may be empty, in which case the command does
    // nothing. The bar is refreshed only when the callable returns true.
    const screenObjectsChanger& run = screenObjectsChangerDialog();
    if (run && run(*screen_, frameWindow()))
        followSelection();
}
