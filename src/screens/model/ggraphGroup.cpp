/*
 * Combines several screen objects into one that is drawn, hit, moved, scaled and saved as a unit.
 * The members form a doubly linked list which the group owns, and most calls are simply passed on
 * to them, nested groups included. Two rectangles are kept: the bounds, united from the members'
 * bounds, and frame_, united from their frames, which carries the corner handles. Dragging a
 * corner gives the members a scale relative to the frame at the start; endGeometryChange must
 * follow to settle them and rebuild frame_.
 */
#include "screens/model/ggraphGroup.h"

#include "foundation/gfault.h"
#include "screens/model/fscreen.h"
#include "screens/model/gdrawContext.h"
#include "screens/model/rectCorner.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

// Copies deeply: every member is cloned onto the new screen, and the source keeps its own.
ggraphGroup::ggraphGroup(const ggraphGroup& source, int32_t dx, int32_t dy, fscreen* screen, bool linkReferences)
    : ggraphObject(source, dx, dy, screen), depth_(source.depth_)
{
    // The bounds are emptied first because addMember only widens them; what the base constructor
    // left would otherwise stay part of the union.
    setBounds(grect{});
    source.forEach(
        [&](const ggraphObject& member) { addMember(member.clone(dx, dy, screen, linkReferences), false, true); });
}

ggraphGroup::~ggraphGroup()
{
    while (first_) {
        ggraphObject* member = first_;
        // The successor is read before the delete, since the link lives in the member itself.
        first_ = member->getNext();
        delete member;
    }
}

// Takes ownership. The member must not be in another list, because its links are overwritten. The
// back is the first_ end. With grow false, bounds and frame stay as they are and the caller has to
// rebuild them.
void ggraphGroup::addMember(ggraphObject* member, bool atBack, bool grow)
{
    if (!first_) {
        member->setPrev(nullptr);
        member->setNext(nullptr);
        first_ = last_ = member;
    } else if (atBack) {
        member->setPrev(nullptr);
        member->setNext(first_);
        first_->setPrev(member);
        first_ = member;
    } else {
        member->setNext(nullptr);
        member->setPrev(last_);
        last_->setNext(member);
        last_ = member;
    }
    if (grow) {
        setBounds(grect::unite(getBounds(), member->getBounds()));
        frame_.uniteWith(member->getFrame());
    }
}

// Hands the chain and its ownership to the caller, with the links between members intact. The
// group is left empty, so destroying it afterwards deletes none of them.
void ggraphGroup::takeMembers(ggraphObject*& first, ggraphObject*& last)
{
    first = first_;
    last = last_;
    first_ = last_ = nullptr;
    setBounds(grect{});
    frame_ = grect{};
}

void ggraphGroup::writeHeader(CObjectFile& file, int indent) const
{
    gkeyword::byToken(kw::GROUP).writeIndented(file, indent);
    file.newLine();
}

void ggraphGroup::writeFields(CObjectFile& file, int indent) const
{
    // Members are written in list order and loadField appends at the end, so saving and loading
    // keeps their stacking.
    forEach([&](const ggraphObject& member) { member.writeEmbedded(file, indent); });
}

// A keyword of a screen object opens a new member; any other token is left to the base. Fails with
// invalidValue when no member can be created, for instance for a drawing while the group has no
// screen.
gloadStatus ggraphGroup::loadField(int token, gstr& value)
{
    if (token != kw::GROUP && !screenObjectKindOfKeyword(token))
        return gstorable::loadField(token, value);
    // Limits nesting, as most methods here recurse into nested groups. A group at maximumDepth - 1
    // may still hold one at maximumDepth, which then refuses another.
    if (token == kw::GROUP && depth_ >= maximumDepth)
        return gload::invalidValue;
    ggraphObject* member = nullptr;
    if (token == kw::GROUP)
        member = value.isEmpty() ? new ggraphGroup(getScreen(), depth_ + 1) : nullptr;
    else if (getScreen())
        member = getScreen()->createByKeyword(token, value);
    if (!member)
        return gload::invalidValue;
    // Linked in before its fields are loaded, so the destructor frees it however loading ends. It
    // has no geometry yet, hence no growing; afterLoad catches up on that.
    addMember(member, false, false);
    loadEmbeddedObject(member);
    return gload::accepted;
}

void ggraphGroup::rebuildFrame()
{
    // Starts from an empty frame, because uniteWith can only enlarge and a group whose members
    // shrank would keep its old size.
    frame_ = grect{};
    forEach([&](const ggraphObject& member) { frame_.uniteWith(member.getFrame()); });
}

void ggraphGroup::afterLoad()
{
    rebuildFrame();
    recalcBounds();
}

// Needs at least two members: an empty group has no first_, and with a single one first_ and last_
// are the same.
bool ggraphGroup::isComplete() const { return first_ && first_ != last_; }

void ggraphGroup::draw(gdrawContext& dc) const
{
    forEach([&](const ggraphObject& member) { member.draw(dc); });
}

void ggraphGroup::drawOverlay(gdrawContext& dc) const
{
    forEach([&](const ggraphObject& member) { member.drawOverlay(dc); });
}

void ggraphGroup::drawHandles(gdrawContext& dc, bool) const
{
    dc.handle(frame_.left, frame_.top);
    dc.handle(frame_.left, frame_.bottom);
    dc.handle(frame_.right, frame_.top);
    dc.handle(frame_.right, frame_.bottom);
}

void ggraphGroup::recalcBounds()
{
    grect bounds;
    forEach([&](ggraphObject& member) {
        // Each member must refresh its own bounds before they are united, or the group would take
        // over old values. frame_ is not touched here.
        member.recalcBounds();
        bounds.uniteWith(member.getBounds());
    });
    setBounds(bounds);
}

// Returns a corner's code, 1 for a hit on a member's body, or 0. Corners come first so that they
// can be grabbed even above a member. Members are asked for their body only, so their own handles
// do not react inside a group.
int ggraphGroup::hitTest(int32_t x, int32_t y, bool, bool bodyOnly) const
{
    if (!bodyOnly) {
        if (int code = hitTestRectCorner(frame_, x, y, true, true))
            return code;
    }
    return any([&](const ggraphObject& member) { return member.hitTest(x, y, false, true) == 1; }) ? 1 : 0;
}

void ggraphGroup::getHandlePoint(int code, int32_t& x, int32_t& y) const { getRectCorner(frame_, code, x, y); }

// Code 1 moves everything, 2 to 5 drag the left top, right top, left bottom and right bottom
// corner; other codes do nothing.
void ggraphGroup::moveHandle(int code, int32_t dx, int32_t dy)
{
    if (code == 1) {
        frame_.offsetBy(dx, dy);
        forEach([&](ggraphObject& member) { member.moveHandle(1, dx, dy); });
        return;
    }
    if (code < 2 || code > 5)
        return;
    // An empty startFrame_ means that no drag is running. The first step records the frame and
    // sets the fixed point; later steps must not, as the factors refer to the start.
    if (startFrame_.isEmpty()) {
        startFrame_ = frame_;
        // The members scale about the corner opposite the grabbed one.
        int32_t ox = code == 2 || code == 4 ? frame_.right : frame_.left;
        int32_t oy = code == 2 || code == 3 ? frame_.bottom : frame_.top;
        forEach([&](ggraphObject& member) { member.setTransformOrigin(ox, oy); });
    }
    frame_.moveHandle(code, dx, dy);
    // A start frame without extent in an axis cannot be scaled in it: that
    // axis keeps its factor 1.
    int64_t startWidth = int64_t(startFrame_.right) - startFrame_.left;
    // Widened to 64 bits, since the difference of two 32-bit coordinates can overflow.
    int64_t startHeight = int64_t(startFrame_.bottom) - startFrame_.top;
    // Measured against the start frame, not the previous step, so rounding does not add up. A
    // frame 100 to 300 whose right side is dragged to 400 gives 300 / 200 = 1.5.
    double scaleX = startWidth ? double(int64_t(frame_.right) - frame_.left) / double(startWidth) : 1.0;
    double scaleY = startHeight ? double(int64_t(frame_.bottom) - frame_.top) / double(startHeight) : 1.0;
    forEach([&](ggraphObject& member) { member.setTransformScale(scaleX, scaleY); });
}

void ggraphGroup::transform(int32_t cx2, int32_t cy2, int rotation, bool flipH, bool flipV)
{
    // emptyCoordinate asks for the group's own centre, kept doubled as left + right. It is
    // resolved before passing on, so nested groups turn about this centre and not about their own.
    if (cx2 == grect::emptyCoordinate)
        cx2 = wrapCoordinate(int64_t(frame_.left) + frame_.right);
    if (cy2 == grect::emptyCoordinate)
        cy2 = wrapCoordinate(int64_t(frame_.top) + frame_.bottom);
    forEach([&](ggraphObject& member) { member.transform(cx2, cy2, rotation, flipH, flipV); });
}

void ggraphGroup::endGeometryChange()
{
    startFrame_ = grect{};
    // The members settle first, then frame_ is read from them. The bounds are not renewed here;
    // that takes recalcBounds.
    forEach([](ggraphObject& member) { member.endGeometryChange(); });
    rebuildFrame();
}

// A group comes from existing objects, not from drawing with the mouse, so a call is a program
// error.
int ggraphGroup::beginCreate(int32_t, int32_t) { throw gfault("ggraphGroup::create() was called"); }

void ggraphGroup::applyUserLevel(const gdrawingProperties& record)
{
    forEach([&](ggraphObject& member) { member.applyUserLevel(record); });
}

void ggraphGroup::collectUserLevel(gdrawingProperties& record) const
{
    forEach([&](const ggraphObject& member) { member.collectUserLevel(record); });
}

// Passes a set only to members whose mask shares a bit with it. A nested group reports the bits of
// its members, so it is entered when something inside fits and then filters again. The arguments
// are variadic because the overloads take different numbers of ids.
#define KORVEL_GROUP_PASS(mask, ...)                                                                                   \
    forEach([&](ggraphObject& member) {                                                                                \
        if (member.getPropertyMask() & (mask))                                                                         \
            member.setProperties(__VA_ARGS__);                                                                         \
    })

void ggraphGroup::setProperties(const gpropLabel& set, int id) { KORVEL_GROUP_PASS(maskLabel, set, id); }
void ggraphGroup::setProperties(const gpropControl& set, int id) { KORVEL_GROUP_PASS(maskControl, set, id); }
void ggraphGroup::setProperties(const gpropMarker& set, int id, int stateId)
{
    KORVEL_GROUP_PASS(maskMarker, set, id, stateId);
}
void ggraphGroup::setProperties(const gpropGraph& set, int id) { KORVEL_GROUP_PASS(maskGraph, set, id); }
void ggraphGroup::setProperties(const gpropDial& set, int id, int stateId)
{
    KORVEL_GROUP_PASS(maskDial, set, id, stateId);
}
void ggraphGroup::setProperties(const gpropString& set, int id, int stateId)
{
    KORVEL_GROUP_PASS(maskString, set, id, stateId);
}
void ggraphGroup::setProperties(const gpropDigital& set, int id, int stateId)
{
    KORVEL_GROUP_PASS(maskDigital, set, id, stateId);
}
void ggraphGroup::setProperties(const gpropAnalog& set, int id, int stateId)
{
    KORVEL_GROUP_PASS(maskAnalog, set, id, stateId);
}
void ggraphGroup::setProperties(const gpropMultistate& set, int id, int stateId, uint32_t stateNumber)
{
    KORVEL_GROUP_PASS(maskMultistate, set, id, stateId, stateNumber);
}
void ggraphGroup::setProperties(const gpropBistate& set, int id, int stateId)
{
    KORVEL_GROUP_PASS(maskBistate, set, id, stateId);
}
void ggraphGroup::setProperties(const gprop3dRect& set, int id) { KORVEL_GROUP_PASS(mask3dRect, set, id); }
void ggraphGroup::setProperties(const gpropStatic& set, int id) { KORVEL_GROUP_PASS(maskStatic, set, id); }

#undef KORVEL_GROUP_PASS

void ggraphGroup::collectProperties(gdrawingProperties& record) const
{
    forEach([&](const ggraphObject& member) { member.collectProperties(record); });
}

// names and started go by reference from member to member, so each continues from what the earlier
// ones left.
void ggraphGroup::collectStateNames(gstateNameMap& names, int& started) const
{
    forEach([&](const ggraphObject& member) { member.collectStateNames(names, started); });
}

void ggraphGroup::addStateNumbers(gpropMultistate& set) const
{
    forEach([&](const ggraphObject& member) { member.addStateNumbers(set); });
}

void ggraphGroup::setTransformOrigin(int32_t x, int32_t y)
{
    forEach([&](ggraphObject& member) { member.setTransformOrigin(x, y); });
}

// The group stores no factor itself; the frame of a nested group therefore stays behind until
// endGeometryChange.
void ggraphGroup::setTransformScale(double scaleX, double scaleY)
{
    forEach([&](ggraphObject& member) { member.setTransformScale(scaleX, scaleY); });
}

void ggraphGroup::refreshPreview(bool blinkTick)
{
    forEach([&](ggraphObject& member) { member.refreshPreview(blinkTick); });
}

// Joins maskGroup with the bits of the members: a group holding a ggraph3dRect includes
// mask3dRect.
int ggraphGroup::getPropertyMask() const
{
    int mask = maskGroup;
    forEach([&](const ggraphObject& member) { mask |= member.getPropertyMask(); });
    return mask;
}

ggraphObject* ggraphGroup::clone(int32_t dx, int32_t dy, fscreen* screen, bool linkReferences) const
{
    return new ggraphGroup(*this, dx, dy, screen, linkReferences);
}

// Exactly one member must qualify, so that it is clear which text is meant. A nested group with
// two texts answers false and counts as none: beside a single text, the outer group still answers
// true.
bool ggraphGroup::hasEditableText() const
{
    int count = 0;
    forEach([&](const ggraphObject& member) { count += member.hasEditableText() ? 1 : 0; });
    return count == 1;
}

// Edits the first member that qualifies and does not check that it is the only one. Ask
// hasEditableText first, as a group without any throws.
bool ggraphGroup::editText()
{
    for (ggraphObject* member = first_; member; member = member->getNext()) {
        if (member->hasEditableText())
            return member->editText();
    }
    throw gfault("no editable text in ggraphGroup::editText()");
}

bool ggraphGroup::usesRegister(const gregister* reg) const
{
    return any([&](const ggraphObject& member) { return member.usesRegister(reg); });
}

bool ggraphGroup::usesScreen(const fscreen* screen) const
{
    return any([&](const ggraphObject& member) { return member.usesScreen(screen); });
}

bool ggraphGroup::usesProgram(const gprogramUsedByList* program) const
{
    return any([&](const ggraphObject& member) { return member.usesProgram(program); });
}

void ggraphGroup::imagesUnloading()
{
    forEach([](ggraphObject& member) { member.imagesUnloading(); });
}

void ggraphGroup::imagesLoaded(bool quiet)
{
    forEach([&](ggraphObject& member) { member.imagesLoaded(quiet); });
}

void ggraphGroup::collectImages() const
{
    forEach([](const ggraphObject& member) { member.collectImages(); });
}

// Returns the sum of the members' counts; all of them write to the same log.
int ggraphGroup::replaceText(const gscreenBatchChange& change, gstr& log)
{
    int count = 0;
    forEach([&](ggraphObject& member) { count += member.replaceText(change, log); });
    return count;
}
