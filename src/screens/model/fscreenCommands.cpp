// The screen editor's commands on a screen as a whole or on its selection:
// drawing order, alignment, the grid, flips and rotations, grouping, the
// clipboard, delete and select all.

#include "screens/model/fscreen.h"

#include "screens/model/ggraphGroup.h"

#include <cmath>
#include <vector>

namespace {

// The sum is taken in 64 bits so that two large coordinates cannot overflow. The division
// truncates toward zero, so -3 and 0 give -1.
int32_t half(int32_t a, int32_t b) { return static_cast<int32_t>((int64_t(a) + b) / 2); }

// The distribution targets of the selected objects' frame centres in one
// axis; false when every centre ranks first.
bool distribute(const std::vector<int32_t>& centres, std::vector<int32_t>& targets)
{
    // A centre's rank is the number of strictly smaller centres, so equal centres share a rank and
    // a target. Centres 10, 20, 20, 70 rank 0, 1, 1, 3; the step is 60 / 3 = 20 and the targets
    // are 10, 30, 30, 70. The outermost centres keep their places.
    size_t n = centres.size();
    std::vector<size_t> ranks(n, 0);
    size_t largest = 0;
    int32_t low = INT32_MAX;
    int32_t high = INT32_MIN;
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = 0; j < n; ++j) {
            if (j != i && centres[j] < centres[i])
                ++ranks[i];
        }
        largest = std::max(largest, ranks[i]);
        low = std::min(low, centres[i]);
        high = std::max(high, centres[i]);
    }
    // This also catches an empty list, and it keeps the division below from having a zero divisor.
    // The targets stay untouched.
    if (largest == 0)
        return false;
    double step = double(int64_t(high) - low) / double(largest);
    targets.resize(n);
    // Adding 0.5 before floor rounds halves upward, also for negative values: 2.5 becomes 3 and
    // -2.5 becomes -2.
    for (size_t i = 0; i < n; ++i)
        targets[i] = wrapCoordinate(static_cast<int64_t>(std::floor(low + double(ranks[i]) * step + 0.5)));
    return true;
}

} // namespace

// Drawing order.

bool fscreen::canRaise() const noexcept { return hasSelection() && last_ && !isSelected(last_); }

// The first object is the rearmost. If it is selected, the whole command is off, even when other
// selected objects could still move back.
bool fscreen::canLower() const noexcept { return hasSelection() && first_ && !isSelected(first_); }

void fscreen::raiseSelection()
{
    if (!canRaise())
        return;
    // Walking from front to back lets a block of selected neighbours move together. With A B C D
    // from back to front and B and C selected, C passes D first, then B passes D, giving A D B C.
    // The next object is read before relinking, which changes the neighbours.
    for (ggraphObject* object = last_->getPrev(); object;) {
        ggraphObject* behind = object->getPrev();
        if (isSelected(object)) {
            ggraphObject* inFront = object->getNext();
            unlink(object);
            linkInFrontOf(object, inFront);
            markStationModified();
            object->redraw();
        }
        object = behind;
    }
}

void fscreen::lowerSelection()
{
    if (!canLower())
        return;
    // The mirror of raising: the walk goes from back to front, so the rearmost selected object
    // steps back first and the selected objects keep their order among themselves.
    for (ggraphObject* object = first_->getNext(); object;) {
        ggraphObject* inFront = object->getNext();
        ggraphObject* behind = object->getPrev();
        if (isSelected(object) && behind) {
            unlink(object);
            linkInFrontOf(object, behind->getPrev());
            markStationModified();
            object->redraw();
        }
        object = inFront;
    }
}

void fscreen::bringSelectionToFront()
{
    // The first object moved marks where the already moved ones begin, and the walk ends on
    // reaching it; without it the loop would go on moving them again and again. From A B C with A
    // and C selected, A moves to give B C A, then C to give B A C, and the walk stops at A with
    // their order kept.
    ggraphObject* firstMoved = nullptr;
    for (ggraphObject* object = first_; object && object != firstMoved;) {
        ggraphObject* inFront = object->getNext();
        if (isSelected(object) && object != last_) {
            unlink(object);
            object->redraw();
            linkAtFront(object);
            markStationModified();
            if (!firstMoved)
                firstMoved = object;
        }
        object = inFront;
    }
}

void fscreen::sendSelectionToBack()
{
    // As in bringing to front, but walked from the front: the first object sent back ends the walk
    // when it is met again.
    ggraphObject* firstMoved = nullptr;
    for (ggraphObject* object = last_; object && object != firstMoved;) {
        ggraphObject* behind = object->getPrev();
        if (isSelected(object) && object != first_) {
            unlink(object);
            object->redraw();
            linkAtBack(object);
            markStationModified();
            if (!firstMoved)
                firstMoved = object;
        }
        object = behind;
    }
}

// Alignment.

void fscreen::alignSelection(int horizontal, int vertical)
{
    if (horizontal == 0 && vertical == 0)
        return;
    // The frames are collected before anything moves, so each shift is worked out from the
    // starting positions and not from objects already aligned. They are normalized so that left
    // and right, top and bottom can be compared directly.
    std::vector<ggraphObject*> objects;
    std::vector<grect> frames;
    grect all;
    for (ggraphObject* object = firstSelected(); object; object = nextSelected(object)) {
        objects.push_back(object);
        frames.push_back(object->getFrame().normalized());
        all.uniteWith(frames.back());
    }
    std::vector<int32_t> centresX;
    std::vector<int32_t> centresY;
    for (const grect& frame : frames) {
        int32_t cx = 0;
        int32_t cy = 0;
        frame.center(cx, cy);
        centresX.push_back(cx);
        centresY.push_back(cy);
    }
    std::vector<int32_t> targetsX;
    std::vector<int32_t> targetsY;
    // Only mode 4 spreads the centres. When they all coincide in an axis, distribute returns false
    // and that axis gets no shift.
    bool spreadX = horizontal == 4 && distribute(centresX, targetsX);
    bool spreadY = vertical == 4 && distribute(centresY, targetsY);
    int32_t allCentreX = 0;
    int32_t allCentreY = 0;
    all.center(allCentreX, allCentreY);
    for (size_t i = 0; i < objects.size(); ++i) {
        const grect& f = frames[i];
        int64_t dx = 0;
        int64_t dy = 0;
        // Modes 1 and 3 line up the edges with those of the joint frame, and mode 2 lines up the
        // centres. Frames 0 to 10 and 20 to 60 join to 0 to 60 with centre 30, so mode 2 shifts
        // them by 25 and -10. Mode 0 leaves the axis alone.
        switch (horizontal) {
        case 1: dx = int64_t(all.left) - f.left; break;
        case 2: dx = int64_t(allCentreX) - half(f.left, f.right); break;
        case 3: dx = int64_t(all.right) - f.right; break;
        case 4: dx = spreadX ? int64_t(targetsX[i]) - half(f.left, f.right) : 0; break;
        default: break;
        }
        switch (vertical) {
        case 1: dy = int64_t(all.top) - f.top; break;
        case 2: dy = int64_t(allCentreY) - half(f.top, f.bottom); break;
        case 3: dy = int64_t(all.bottom) - f.bottom; break;
        case 4: dy = spreadY ? int64_t(targetsY[i]) - half(f.top, f.bottom) : 0; break;
        default: break;
        }
        // An object already in place is skipped, so a command that shifts no object leaves the
        // station unmodified.
        if (dx == 0 && dy == 0)
            continue;
        markStationModified();
        objects[i]->redraw();
        objects[i]->moveHandle(1, wrapCoordinate(dx), wrapCoordinate(dy));
        objects[i]->recalcBounds();
        objects[i]->redraw();
    }
}

void fscreen::alignWithGrid()
{
    // One point, the selection's origin, is snapped and the whole selection moves by the
    // difference, so distances between the objects stay as they are. With step 8 and grid origin
    // 0, an origin of 13, 5 snaps to 16, 8 and every selected object moves by 3, 3.
    int32_t x = 0;
    int32_t y = 0;
    selectionOrigin(x, y);
    // The origin keeps this value when no object is selected.
    if (x == grect::emptyCoordinate)
        return;
    int32_t sx = x;
    int32_t sy = y;
    snapToGrid(sx, sy);
    if (sx == x && sy == y)
        return;
    moveSelection(1, wrapCoordinate(int64_t(sx) - x), wrapCoordinate(int64_t(sy) - y));
    followDuplicate();
}

// The grid.

void fscreen::setGridShown(bool shown)
{
    if ((showGrid_ > 0) == shown)
        return;
    showGrid_ = shown ? 1 : 0;
    redrawScreen();
    markStationModified();
}

void fscreen::setGridSize(int32_t x, int32_t y)
{
    if (x == gridStepX_ && y == gridStepY_)
        return;
    // The steps are stored as given. Snapping and grid alignment raise values below 1 to 1 when
    // they use them.
    gridStepX_ = x;
    gridStepY_ = y;
    if (isGridShown())
        redrawScreen();
    markStationModified();
}

void fscreen::alignGridWithSelection()
{
    // Here the grid moves and the objects stay. The selection's origin is reduced by the grid step
    // to give the new grid origin, and the step is held at 1 or more so that it can serve as a
    // divisor.
    int32_t x = 0;
    int32_t y = 0;
    selectionOrigin(x, y);
    if (x == grect::emptyCoordinate)
        return;
    int32_t ox = gridRemainder(x, std::max(gridStepX_, 1));
    int32_t oy = gridRemainder(y, std::max(gridStepY_, 1));
    if (ox == gridOriginX_ && oy == gridOriginY_)
        return;
    gridOriginX_ = ox;
    gridOriginY_ = oy;
    if (isGridShown())
        redrawScreen();
}

void fscreen::alignGridWithScreen()
{
    if (bounds_.isEmpty())
        return;
    int32_t ox = gridRemainder(bounds_.left, std::max(gridStepX_, 1));
    int32_t oy = gridRemainder(bounds_.top, std::max(gridStepY_, 1));
    if (ox == gridOriginX_ && oy == gridOriginY_)
        return;
    gridOriginX_ = ox;
    gridOriginY_ = oy;
    if (isGridShown())
        redrawScreen();
}

// Flips and rotations.

void fscreen::transformSelection(int rotation, bool flipH, bool flipV)
{
    if (!hasSelection())
        return;
    markStationModified();
    // The record is rebuilt in the loop because turning or flipping can change what the objects
    // report. The mask stays, since the same objects remain selected.
    clearSelectionRecord();
    for (ggraphObject* object = firstSelected(); object; object = nextSelected(object)) {
        object->redraw();
        object->transform(grect::emptyCoordinate, grect::emptyCoordinate, rotation, flipH, flipV);
        object->endGeometryChange();
        object->recalcBounds();
        object->redraw();
        object->collectProperties(getSelectionProperties());
        object->collectUserLevel(getSelectionProperties());
    }
}

// Groups.

void fscreen::groupSelection()
{
    markStationModified();
    ggraphObject* frontSelected = last_;
    while (frontSelected && !isSelected(frontSelected))
        frontSelected = frontSelected->getPrev();
    if (!frontSelected)
        return;
    // The search came from the front, so this object is unselected and stays in the list as an
    // anchor while the members are taken out. From A B C D with A and C selected it is D, and the
    // group lands between B and D.
    ggraphObject* standsBehind = frontSelected->getNext();
    auto* group = new ggraphGroup(this);
    for (ggraphObject* object = frontSelected; object;) {
        ggraphObject* behind = object->getPrev();
        if (isSelected(object)) {
            deselect(object);
            unlink(object);
            object->redraw();
            group->addMember(object, true, true);
        }
        object = behind;
    }
    // The position is looked up only now, because the object formerly behind the anchor has gone
    // into the group. Without an anchor the group goes in front of whatever is left.
    linkInFrontOf(group, standsBehind ? standsBehind->getPrev() : last_);
    selectObject(group);
    gatherSelection();
    group->redraw();
}

void fscreen::ungroupSelection()
{
    for (ggraphObject* object = first_; object;) {
        // Read before the group is replaced, so the walk goes on past its members. A member that
        // is itself a group is therefore not taken apart in the same pass.
        ggraphObject* inFront = object->getNext();
        ggraphGroup* group = isSelected(object) ? object->asGroup() : nullptr;
        if (group) {
            markStationModified();
            deselect(group);
            group->redraw();
            ggraphObject* behind = group->getPrev();
            unlink(group);
            ggraphObject* member = nullptr;
            ggraphObject* lastMember = nullptr;
            group->takeMembers(member, lastMember);
            std::vector<ggraphObject*> members;
            // Each member goes in front of the one before it, starting at the group's old place,
            // so the drawing order is kept. Its successor is read first, since relinking changes
            // it.
            while (member) {
                ggraphObject* next = member->getNext();
                linkInFrontOf(member, behind);
                behind = member;
                members.push_back(member);
                member = next;
            }
            for (ggraphObject* each : members) {
                selectObject(each);
                each->redraw();
            }
            delete group;
        }
        object = inFront;
    }
    gatherSelection();
}

// The clipboard.

void fscreen::copySelection() const
{
    fscreen& clipboard = clipboardScreen();
    // The old content goes even if no object is selected, so copying an empty selection empties
    // the clipboard.
    clipboard.deleteAllObjects();
    for (const ggraphObject* object = firstSelected(); object; object = nextSelected(object)) {
        // Copies are stored relative to the screen's top left corner: with the screen's left at
        // 100, an object at 120 is stored at 20.
        ggraphObject* copy = object->clone(wrapCoordinate(-int64_t(bounds_.left)),
                                           wrapCoordinate(-int64_t(bounds_.top)), &clipboard, false);
        clipboard.linkAtFront(copy);
    }
}

void fscreen::cutSelection()
{
    if (hasSelection())
        markStationModified();
    // The copy must come first, as the deletion destroys the objects it is made from.
    copySelection();
    deleteSelection();
}

void fscreen::paste()
{
    if (tool_ != toolReshape)
        tool_ = toolSelect;
    // Pasted objects replace the current selection.
    deleteSelection();
    const fscreen& clipboard = clipboardScreen();
    copyObjectsFrom(clipboard, true);
    if (clipboard.firstObject())
        markStationModified();
}

void fscreen::deleteSelection()
{
    selectionMask_ = 0;
    clearSelectionRecord();
    forgetDuplicateOrigin();
    bool deleted = false;
    // The first selected object is asked for anew each time, because the previous one no longer
    // exists.
    while (ggraphObject* object = firstSelected()) {
        deleteObject(object);
        deleted = true;
    }
    if (deleted)
        markStationModified();
}

void fscreen::selectAll()
{
    if (tool_ != toolReshape)
        tool_ = toolSelect;
    for (ggraphObject* object = first_; object; object = object->getNext()) {
        if (!isSelected(object)) {
            selectObject(object);
            object->redraw();
        }
    }
    gatherSelection();
    forgetDuplicateOrigin();
}

bool fscreen::hasOffScreenObjects() const
{
    for (const ggraphObject* object = first_; object; object = object->getNext()) {
        // An object that is only partly on the screen still overlaps it and does not count.
        if (!object->getBounds().overlaps(bounds_))
            return true;
    }
    return false;
}

void fscreen::deleteOffScreenObjects()
{
    bool deleted = false;
    for (ggraphObject* object = first_; object;) {
        ggraphObject* inFront = object->getNext();
        if (!object->getBounds().overlaps(bounds_)) {
            deleteObject(object);
            deleted = true;
        }
        object = inFront;
    }
    if (deleted)
        markStationModified();
    // Deleted objects may have been selected, so the mask and the record are rebuilt from those
    // that remain.
    gatherSelection();
}
