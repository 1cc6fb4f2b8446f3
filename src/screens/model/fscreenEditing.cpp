// The screen's answers to the editor's mouse and keyboard gestures: hit
// tests, the selection, the rubber band, moving and reshaping, snapping,
// drawing tools, nudging, duplicating and the properties of the selection.

#include "screens/model/fscreen.h"

#include "screens/model/rectCorner.h"
#include "screens/model/screenObjectKinds.h"
#include "store/gstationState.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// Distance per axis between an original and its duplicate while snapping is off; with snapping on,
// the grid step takes its place.
constexpr int32_t defaultDuplicateStep = 8;

// The nearer of the two grid points around v (relative to the origin); a
// tie goes toward the origin.
int64_t snapAxis(int64_t v, int64_t step)
{
    // The remainder has the sign of v, so a is the grid point on the origin's side and b is the
    // next one beyond v. With step 8, 13 lies between 8 and 16 and gives 16, -13 gives -16, and 12
    // is a tie and gives 8. The step must be at least 1.
    int64_t a = v - v % step;
    int64_t b = a < v ? a + step : a - step;
    return std::llabs(b - v) < std::llabs(a - v) ? b : a;
}

} // namespace

void fscreen::forgetDuplicateOrigin() noexcept
{
    // The empty x coordinate means that no duplicate is being followed, and zero offsets make the
    // next offset duplicate start with the default step.
    duplicateOriginX_ = grect::emptyCoordinate;
    duplicateOriginY_ = grect::emptyCoordinate;
    duplicateOffsetX_ = 0;
    duplicateOffsetY_ = 0;
}

// Learns the distance between the originals and their moved duplicate, so that the next duplicate
// repeats it. Originals at x 10 are duplicated to 18 and the copy is nudged by 12 to 30; the
// offset becomes 20 and the next copy lands at 50. Call it after moving the selection.
void fscreen::followDuplicate()
{
    if (duplicateOriginX_ == grect::emptyCoordinate)
        return;
    int32_t x = 0;
    int32_t y = 0;
    selectionOrigin(x, y);
    duplicateOffsetX_ = wrapCoordinate(int64_t(x) - duplicateOriginX_);
    duplicateOffsetY_ = wrapCoordinate(int64_t(y) - duplicateOriginY_);
}

// The selection.

bool fscreen::isSelected(const ggraphObject* object) const noexcept { return object->getQueue() == &selection_; }

// The selection is a queue linked through the objects themselves, and an object is selected while
// that queue is the one it stands in.
ggraphObject* fscreen::firstSelected() const noexcept
{
    return static_cast<ggraphObject*>(gqueueObject::firstObject(selection_));
}

ggraphObject* fscreen::nextSelected(const ggraphObject* object) const noexcept
{
    return static_cast<ggraphObject*>(gqueueObject::nextObject(object));
}

bool fscreen::hasSeveralSelected() const noexcept
{
    ggraphObject* first = firstSelected();
    return first && nextSelected(first);
}

// Changes only the membership. The caller redraws the object and calls gatherSelection, so that a
// series of changes needs one gathering at its end.
void fscreen::selectObject(ggraphObject* object)
{
    if (!isSelected(object))
        object->queue(selection_);
}

void fscreen::deselect(ggraphObject* object) { object->unqueue(); }

void fscreen::toggleSelection(ggraphObject* object)
{
    if (isSelected(object))
        deselect(object);
    else
        selectObject(object);
}

// Rebuilds the mask, as the union of the objects' masks, and the property record from nothing. It
// must run after the selected set changes, or both would still describe the former set.
void fscreen::gatherSelection()
{
    selectionMask_ = 0;
    clearSelectionRecord();
    for (const ggraphObject* object = firstSelected(); object; object = nextSelected(object)) {
        selectionMask_ |= object->getPropertyMask();
        object->collectProperties(getSelectionProperties());
        object->collectUserLevel(getSelectionProperties());
    }
}

void fscreen::emptySelection()
{
    selectionMask_ = 0;
    clearSelectionRecord();
    while (ggraphObject* object = firstSelected()) {
        deselect(object);
        object->redraw();
    }
}

// The minimum is taken per axis, so the result need not be a point of any object: handles at 10,
// 50 and 40, 20 give 10, 20. An empty selection leaves both at the empty coordinate, which has to
// be larger than real coordinates for the minimum to work.
void fscreen::selectionOrigin(int32_t& x, int32_t& y) const
{
    x = grect::emptyCoordinate;
    y = grect::emptyCoordinate;
    for (const ggraphObject* object = firstSelected(); object; object = nextSelected(object)) {
        int32_t hx = 0;
        int32_t hy = 0;
        object->getHandlePoint(1, hx, hy);
        x = std::min(x, hx);
        y = std::min(y, hy);
    }
}

ggraphObject* fscreen::objectAt(int32_t x, int32_t y, int& hitCode, bool preferSelected) const
{
    ggraphObject* best = nullptr;
    int bestCode = 0;
    bool bestSelected = false;
    // The walk runs from back to front, so an accepted later hit is the one drawn on top.
    for (ggraphObject* object = first_; object; object = object->getNext()) {
        int code = object->hitTest(x, y, tool_ == toolReshape, false);
        if (code == 0)
            continue;
        bool selected = isSelected(object);
        // Code 1 is a hit on the object as a whole and higher codes are handles. A handle hit on a
        // selected object is not displaced by a mere body hit. With preferSelected, a selected
        // object also holds out against unselected ones in front of it, so a covered selection can
        // still be dragged.
        bool better = bestCode <= 1 || code > 1;
        if (!best || !bestSelected || (selected && better) || (!preferSelected && better)) {
            best = object;
            bestCode = code;
            bestSelected = selected;
        }
    }
    hitCode = bestCode;
    return best;
}

void fscreen::snapToGrid(int32_t& x, int32_t& y) const noexcept
{
    int64_t stepX = std::max(gridStepX_, 1);
    int64_t stepY = std::max(gridStepY_, 1);
    // Snapping works relative to the grid origin: with origin 5 and step 8, x 18 is 13 from the
    // origin, snaps to 16 and becomes 21.
    x = wrapCoordinate(gridOriginX_ + snapAxis(int64_t(x) - gridOriginX_, stepX));
    y = wrapCoordinate(gridOriginY_ + snapAxis(int64_t(y) - gridOriginY_, stepY));
}

// Tools.

void fscreen::setTool(int tool)
{
    if (tool == tool_)
        return;
    // Tools up to toolReshape select and those above it draw. The selection is given up only when
    // going from selecting to drawing.
    if (tool_ > toolReshape || tool <= toolReshape) {
        for (const ggraphObject* object = firstSelected(); object; object = nextSelected(object))
            object->redraw();
    } else {
        emptySelection();
        forgetDuplicateOrigin();
    }
    tool_ = tool;
}

void fscreen::setSnap(bool on)
{
    snap_ = on ? 1 : 0;
    markStationModified();
}

void fscreen::getGridSize(int32_t& x, int32_t& y) const noexcept
{
    x = gridStepX_;
    y = gridStepY_;
}

void fscreen::getGridOrigin(int32_t& x, int32_t& y) const noexcept
{
    x = gridOriginX_;
    y = gridOriginY_;
}

// Pressing.

int fscreen::mouseDown(int32_t x, int32_t y, bool shift, bool ctrl)
{
    if (finishing_)
        return 0;
    int result = tool_ <= toolReshape ? selectAt(x, y, shift, ctrl) : createByTool(x, y);
    // The band's left and top keep the pressed point, while its right and bottom follow the last
    // pointer position handled. A drawing tool may have snapped x and y, so the band then starts
    // at the snapped point.
    if (result == 1) {
        band_ = grect{x, y, x, y};
        moved_ = 0;
    }
    return result;
}

int fscreen::selectAt(int32_t x, int32_t y, bool shift, bool ctrl)
{
    ggraphObject* hit = objectAt(x, y, hitCode_, !shift);
    if (!hit) {
        forgetDuplicateOrigin();
        // With shift held the existing selection stays, and the rubber band adds to it or takes
        // from it.
        if (!shift)
            emptySelection();
        band_ = grect{x, y, x, y};
        drawFocusRect(band_);
        return 1;
    }
    if (shift) {
        toggleSelection(hit);
        hit->redraw();
        // A shift click only toggles, so the result 0 starts no drag and the hit code is cleared.
        hitCode_ = 0;
        gatherSelection();
        forgetDuplicateOrigin();
        return 0;
    }
    // Pressing an object that is already selected keeps the whole selection, so several objects
    // can be dragged together.
    if (!isSelected(hit)) {
        emptySelection();
        forgetDuplicateOrigin();
        selectObject(hit);
        hit->redraw();
        gatherSelection();
    }
    // The copies are made without an offset and become the selection, so the drag carries them
    // away and leaves the originals. The hit object is now an unselected original, but its handles
    // still lie where those of its copy do.
    if (ctrl)
        duplicateSelection(false);
    // The point to snap is the grabbed handle, or the selection's origin for a body drag, not the
    // pointer. Their distance is kept for the drag: a handle at 40 pressed at 42 gives an offset
    // of -2.
    if (snap_) {
        if (hitCode_ == 1)
            selectionOrigin(grabX_, grabY_);
        else
            hit->getHandlePoint(hitCode_, grabX_, grabY_);
        grabOffsetX_ = wrapCoordinate(int64_t(grabX_) - x);
        grabOffsetY_ = wrapCoordinate(int64_t(grabY_) - y);
    }
    return 1;
}

ggraphObject* fscreen::makeToolObject()
{
    const screenObjectKindRow* kind = findScreenObjectKind(tool_);
    return kind ? kind->makeForTool(this, subKind_) : nullptr;
}

int fscreen::createByTool(int32_t& x, int32_t& y)
{
    // An object still being created is waiting for a further stroke, which continues it instead of
    // making another.
    if (!creating_) {
        if (!drawingDefaults().isComplete(tool_))
            return 0;
        ggraphObject* object = makeToolObject();
        if (!object)
            return 0;
        if (findScreenObjectKind(tool_)->madeAtBack)
            linkAtBack(object);
        else
            linkAtFront(object);
        // The flag is saved before the station is marked, so that a cancelled creation can put it
        // back.
        modifiedBeforeCreation_ = stationState().modified;
        markStationModified();
        creating_ = object;
    }
    if (snap_)
        snapToGrid(x, y);
    hitCode_ = creating_->beginCreate(x, y);
    creating_->recalcBounds();
    creating_->redraw();
    return 1;
}

// Dragging.

void fscreen::mouseMove(int32_t x, int32_t y)
{
    if (finishing_)
        return;
    // Right and bottom hold the last position handled, so a repeated event at the same place does
    // nothing.
    if (x == band_.right && y == band_.bottom)
        return;
    dragStep(x, y);
}

void fscreen::dragStep(int32_t& x, int32_t& y)
{
    // Once the pointer has gone far enough from the pressed point in either axis, the drag counts
    // as moved until the next press, even if the pointer comes back.
    if (std::llabs(int64_t(band_.left) - x) >= dragThreshold() || std::llabs(int64_t(band_.top) - y) >= dragThreshold())
        moved_ = 1;
    if (tool_ <= toolReshape)
        dragSelect(x, y);
    else
        dragCreate(x, y);
    // The tools may have changed x and y, by snapping or by holding back a small movement. The
    // next difference is measured from what was really applied.
    band_.right = x;
    band_.bottom = y;
}

void fscreen::moveSelection(int code, int32_t dx, int32_t dy)
{
    if (hasSelection())
        markStationModified();
    for (ggraphObject* object = firstSelected(); object; object = nextSelected(object)) {
        object->redraw();
        object->moveHandle(code, dx, dy);
        object->recalcBounds();
        object->redraw();
    }
}

void fscreen::dragSelect(int32_t& x, int32_t& y)
{
    if (hitCode_ == 0) {
        // Drawing the band a second time at the same place removes it, so the old band is drawn
        // again before the new one.
        drawFocusRect(band_);
        band_.right = x;
        band_.bottom = y;
        drawFocusRect(band_);
        return;
    }
    // Below the threshold the coordinates are set back, so the held movement is not lost. With a
    // threshold of 4, a press at 100 and a move to 102 leaves 100 in the band, and a move to 105
    // then shifts by 5.
    if (!moved_) {
        x = band_.right;
        y = band_.bottom;
        return;
    }
    int32_t dx = 0;
    int32_t dy = 0;
    if (snap_) {
        // The grabbed point is snapped and the objects move by its change. With a grab at 40,
        // offset -2 and step 8, the pointer at 50 gives 48 and a shift of 8; 48 is the grab point
        // for the next step.
        int32_t tx = wrapCoordinate(int64_t(x) + grabOffsetX_);
        int32_t ty = wrapCoordinate(int64_t(y) + grabOffsetY_);
        snapToGrid(tx, ty);
        dx = wrapCoordinate(int64_t(tx) - grabX_);
        dy = wrapCoordinate(int64_t(ty) - grabY_);
        grabX_ = tx;
        grabY_ = ty;
    } else {
        dx = wrapCoordinate(int64_t(x) - band_.right);
        dy = wrapCoordinate(int64_t(y) - band_.bottom);
    }
    moveSelection(hitCode_, dx, dy);
    followDuplicate();
}

void fscreen::dragCreate(int32_t& x, int32_t& y)
{
    if (!creating_)
        return;
    if (snap_) {
        snapToGrid(x, y);
        if (x == band_.right && y == band_.bottom)
            return;
    }
    creating_->redraw();
    creating_->moveHandle(hitCode_, wrapCoordinate(int64_t(x) - band_.right),
                          wrapCoordinate(int64_t(y) - band_.bottom));
    creating_->recalcBounds();
    creating_->redraw();
}

// Releasing.

int fscreen::mouseUp(int32_t x, int32_t y)
{
    if (finishing_)
        return 0;
    // The release may come at a place no move event reported, so the last stretch is applied
    // first.
    if (x != band_.right || y != band_.bottom)
        dragStep(x, y);
    if (tool_ <= toolReshape) {
        endSelect(false);
        return 1;
    }
    return endCreate();
}

void fscreen::endSelect(bool cancelled)
{
    if (hitCode_ != 0) {
        for (ggraphObject* object = firstSelected(); object; object = nextSelected(object)) {
            object->endGeometryChange();
            object->recalcBounds();
            object->redraw();
        }
        hitCode_ = 0;
    } else {
        drawFocusRect(band_);
        if (!cancelled) {
            for (ggraphObject* object = first_; object; object = object->getNext()) {
                if (object->isInsideRect(band_)) {
                    // Without shift the press emptied the selection, so toggling selects the
                    // enclosed objects. With shift, enclosed objects that were already selected
                    // drop out.
                    toggleSelection(object);
                    object->redraw();
                }
            }
        }
    }
    band_ = grect{};
    gatherSelection();
}

int fscreen::endCreate()
{
    if (!creating_ || finishing_)
        return 1;
    ggraphObject* made = creating_;
    int code = finishCreation(*made);
    // The object went while its dialog was open.
    if (creating_ != made)
        return 1;
    if (code == ggraphObject::creationCancelled) {
        deleteObject(made);
        // Takes back the mark made when the object was created, while a station modified earlier
        // stays modified.
        stationState().modified = modifiedBeforeCreation_;
        hitCode_ = 0;
        band_ = grect{};
        return 1;
    }
    // Another code names the handle the next stroke will drag. The object stays in creation, and 0
    // tells the caller that it is unfinished.
    if (code != 0) {
        hitCode_ = code;
        return 0;
    }
    creating_ = nullptr;
    made->endGeometryChange();
    made->recalcBounds();
    made->redraw();
    // With the tool locked, the object is left unselected and the tool stays ready for the next
    // one.
    if (!lockTool_) {
        tool_ = made->toolAfterCreate();
        selectObject(made);
        selectionMask_ |= made->getPropertyMask();
        made->collectProperties(getSelectionProperties());
        made->collectUserLevel(getSelectionProperties());
    }
    hitCode_ = 0;
    band_ = grect{};
    return 1;
}

// Ending a creation may run a modal dialog (a text asks for its text); the
// window losing the activation to it, or any pointer event meanwhile, must
// neither end the same creation again nor start another.
int fscreen::finishCreation(ggraphObject& object)
{
    // The destructor clears the flag on every way out, including an exception; a flag left set
    // would block all further pointer input.
    struct finishingScope {
        bool& flag;
        explicit finishingScope(bool& f) : flag(f) { flag = true; }
        ~finishingScope() { flag = false; }
        finishingScope(const finishingScope&) = delete;
        finishingScope& operator=(const finishingScope&) = delete;
    } scope(finishing_);
    return object.endCreate(moved_ != 0);
}

void fscreen::cancelMode(int32_t x, int32_t y)
{
    if (finishing_)
        return;
    if (x != band_.right || y != band_.bottom)
        dragStep(x, y);
    if (tool_ <= toolReshape) {
        endSelect(true);
        return;
    }
    // The object is completed at the pointer; every object needs at most
    // two strokes, the bound only guards against one that never ends.
    for (int stroke = 0; stroke < 8 && endCreate() == 0; ++stroke) {
        // Copies are passed because createByTool may snap its arguments, and each stroke should
        // start from the same point.
        int32_t px = x;
        int32_t py = y;
        createByTool(px, py);
    }
}

void fscreen::doubleClick(int32_t x, int32_t y)
{
    if (creating_ || tool_ > toolReshape)
        return;
    // The search starts at the front, and the first object with editable text hit on its body ends
    // it, whether or not the text is changed.
    for (ggraphObject* object = last_; object; object = object->getPrev()) {
        if (object->hitTest(x, y, false, true) != 1 || !object->hasEditableText())
            continue;
        if (object->editText()) {
            invalidateRect(object->getBounds());
            markStationModified();
        }
        return;
    }
}

void fscreen::nudgeSelection(int32_t dx, int32_t dy)
{
    if (!hasSelection())
        return;
    moveSelection(1, dx, dy);
    followDuplicate();
}

void fscreen::duplicateSelection(bool withOffset)
{
    if (!hasSelection())
        return;
    int32_t stepX = snap_ ? gridStepX_ : defaultDuplicateStep;
    int32_t stepY = snap_ ? gridStepY_ : defaultDuplicateStep;
    int32_t ox = 0;
    int32_t oy = 0;
    if (withOffset) {
        // Before the duplicate has been moved there is no learned distance, so the plain step is
        // used.
        if (duplicateOffsetX_ == 0 && duplicateOffsetY_ == 0) {
            ox = stepX;
            oy = stepY;
        } else {
            grect frames;
            for (const ggraphObject* object = firstSelected(); object; object = nextSelected(object))
                frames.uniteWith(object->getFrame());
            frames = frames.offset(duplicateOffsetX_, duplicateOffsetY_);
            // The test rectangle has the screen's full height, so only the horizontal position
            // counts. On a screen from 0 to 800, frames from 700 to 760 with offset 120 would land
            // at 820 to 880, so the x offset falls back to the step. The next test does the same
            // for y.
            if (!grect{frames.left, bounds_.top, frames.right, bounds_.bottom}.overlaps(bounds_) || frames.isEmpty())
                duplicateOffsetX_ = stepX;
            if (!grect{bounds_.left, frames.top, bounds_.right, frames.bottom}.overlaps(bounds_) || frames.isEmpty())
                duplicateOffsetY_ = stepY;
            ox = duplicateOffsetX_;
            oy = duplicateOffsetY_;
        }
    }
    // Taken while the originals are still selected; followDuplicate measures later moves from
    // here.
    selectionOrigin(duplicateOriginX_, duplicateOriginY_);
    // The copies wait in a queue of their own. Put straight into the selection, they would be
    // found by the loop and duplicated without end.
    gqueue copies;
    while (ggraphObject* object = firstSelected()) {
        deselect(object);
        ggraphObject* copy = object->clone(ox, oy, nullptr, true);
        linkInFrontOf(copy, object);
        copy->queue(copies);
        object->redraw();
        copy->redraw();
        markStationModified();
    }
    selection_.takeFrom(copies);
}

void fscreen::drawRubberBand() const
{
    // Other drags also keep a band for the pointer positions, so the hit code must be 0 for it to
    // be shown.
    if (tool_ <= toolReshape && hitCode_ == 0 && !band_.isEmpty())
        drawFocusRect(band_);
}

// Properties.

void fscreen::setSelectionProperties(int maskBit, int id, int stateId, uint32_t stateNumber)
{
    const screenObjectKindRow* kind = screenObjectKindOfMask(maskBit);
    if (!kind)
        return;
    gdrawingProperties& r = getSelectionProperties();
    // The record supplies the new values, so it is gathered again only in a second loop after they
    // have been applied. Objects without the mask bit are left alone.
    for (ggraphObject* object = firstSelected(); object; object = nextSelected(object)) {
        if (!(object->getPropertyMask() & maskBit))
            continue;
        markStationModified();
        object->redraw();
        kind->applyProperty(*object, r, id, stateId, stateNumber);
        object->recalcBounds();
        object->redraw();
    }
    // For such kinds the old entry would otherwise mix with the values collected next.
    if (kind->clearedBeforeRegather)
        r.set(kind->code).clear();
    for (const ggraphObject* object = firstSelected(); object; object = nextSelected(object)) {
        if (object->getPropertyMask() & maskBit)
            object->collectProperties(r);
    }
}

void fscreen::applyUserLevelToSelection()
{
    for (ggraphObject* object = firstSelected(); object; object = nextSelected(object))
        object->applyUserLevel(getSelectionProperties());
    if (hasSelection())
        markStationModified();
}
