/*
 * Gives screen objects their default behaviour: corner handles and hit testing on the bounds, the
 * user level in files and property records, and empty answers to queries that do not concern them.
 * Derived classes supply the geometry through recalcBounds, which afterLoad runs once the fields
 * are read; handles, hit test and redraw then work from the resulting bounds. The property setters
 * and editText throw instead, so a caller has to match the call to the object's kind first.
 */
#include "screens/model/ggraphObject.h"

#include "foundation/gfault.h"
#include "screens/model/fscreen.h"
#include "screens/model/gdrawContext.h"
#include "screens/model/gdrawingProperties.h"
#include "screens/model/rectCorner.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"
#include "store/gstationState.h"

namespace {

// The keyword of each user level 1 to 13.
constexpr int levelTokens[13] = {
    kw::NONE,        kw::OPERATOR,     kw::SUPERVISOR,  kw::ADMINISTRATOR,     kw::ACKNOWLEDGE,        kw::CONTROL,
    kw::CALIBRATE,   kw::V_SET_LIMITS, kw::V_SET_DELAY, kw::V_DISABLE_DRIVERS, kw::V_PORT_DIAGNOSTICS, kw::MASK,
    kw::V_SET_TITLE,
};

} // namespace

void markStationModified() { stationState().modified = 1; }

// Ends the line itself, unlike writeKeyOf, which leaves it open for the caller's value.
void writeKeywordLine(CObjectFile& file, int indent, int token)
{
    gkeyword::byToken(token).writeIndented(file, indent);
    file.newLine();
}

void writeKeyOf(CObjectFile& file, int indent, int token) { gkeyword::byToken(token).writeKey(file, indent); }

// Links, queue base and pending transform start afresh, so the copy is in no drawing order until
// it is inserted. The bounds are shifted here, but a derived class has to shift its own geometry
// to match.
ggraphObject::ggraphObject(const ggraphObject& source, int32_t dx, int32_t dy, fscreen* screen)
    : gstorable(source), gqueueObject(), screen_(screen ? screen : source.screen_),
      bounds_(source.bounds_.offset(dx, dy)), userLevel_(source.userLevel_)
{
}

ggraphObject::~ggraphObject() = default;

void ggraphObject::writeFields(CObjectFile& file, int indent) const
{
    // Levels 0 (unset) and 1 (NONE) write no line, and the upper limit keeps the index inside the
    // 13 entries. Level 3 writes levelTokens[2], SUPERVISOR; loadField finds it at index 2 and
    // stores 3 again.
    if (userLevel_ < 2 || userLevel_ > 13)
        return;
    gkeyword::byToken(kw::USER_LEVEL).writeKey(file, indent);
    gkeyword::byToken(levelTokens[userLevel_ - 1]).writeValue(file, 1);
}

gloadStatus ggraphObject::loadField(int token, gstr& value)
{
    if (token != kw::USER_LEVEL)
        return gstorable::loadField(token, value);
    // 0 doubles as the mark for not yet read. A line saying NONE stores 1, so a second USER_LEVEL
    // line is refused even then.
    if (userLevel_ != 0)
        return gload::alreadyLoaded;
    int level = 0;
    if (parseKeywordItem(value.data(), level) != 1)
        return gload::invalidValue;
    // A keyword that parses but names no level falls through to invalidValue, leaving the level
    // unset.
    for (int i = 0; i < 13; ++i) {
        if (levelTokens[i] == level) {
            userLevel_ = i + 1;
            return gload::accepted;
        }
    }
    return gload::invalidValue;
}

void ggraphObject::afterLoad() { recalcBounds(); }

void ggraphObject::drawOverlay(gdrawContext&) const {}

void ggraphObject::drawHandles(gdrawContext& dc, bool) const
{
    dc.handle(bounds_.left, bounds_.top);
    dc.handle(bounds_.left, bounds_.bottom);
    dc.handle(bounds_.right, bounds_.top);
    dc.handle(bounds_.right, bounds_.bottom);
}

int ggraphObject::hitTest(int32_t x, int32_t y, bool, bool bodyOnly) const
{
    // Corners are tried before the body because they touch it: a press there must give the
    // handle's code, not 1. With bodyOnly the same press can only give 1 or 0.
    if (!bodyOnly) {
        if (int code = hitTestRectCorner(bounds_, x, y, true, true))
            return code;
    }
    return bounds_.contains(x, y) ? 1 : 0;
}

void ggraphObject::getHandlePoint(int code, int32_t& x, int32_t& y) const { getRectCorner(bounds_, code, x, y); }

grect ggraphObject::getFrame() const { return bounds_; }

bool ggraphObject::isInsideRect(const grect& rect) const { return bounds_.isInside(rect); }

int ggraphObject::endCreate(bool)
{
    // Replaces whatever level the object had, so an override that wants the default level has to
    // call this one.
    userLevel_ = defaultUserLevel();
    return 0;
}

void ggraphObject::applyUserLevel(const gdrawingProperties& record)
{
    // A record without a level leaves the object's own one alone, so other properties can be
    // applied to objects of differing levels.
    if (record.userLevel.hasValue())
        userLevel_ = record.userLevel.get();
}

void ggraphObject::collectUserLevel(gdrawingProperties& record) const
{
    // Unset counts as NONE, so objects holding 0 and 1 do not appear to differ when their levels
    // are merged.
    record.userLevel.merge(userLevel_ == 0 ? 1 : userLevel_);
}

// Shared end of the calls a class must override before they may reach it. It does not return,
// which is why editText needs no return statement.
void ggraphObject::notSupplied(const char* text) { throw gfault(text); }

void ggraphObject::setProperties(const gpropLabel&, int)
{
    notSupplied("ggraphObject::setProperties(const gpropLabel &,gpropID,gpropStateID) was called!");
}

void ggraphObject::setProperties(const gpropControl&, int)
{
    notSupplied("ggraphObject::setProperties(const gpropControl &,gpropID,gpropStateID) was called!");
}

void ggraphObject::setProperties(const gpropMarker&, int, int)
{
    notSupplied("ggraphObject::setProperties(const gpropMarker &,gpropID,gpropStateID) was called!");
}

void ggraphObject::setProperties(const gpropGraph&, int)
{
    notSupplied("ggraphObject::setProperties(const gpropGraph &,gpropID) was called!");
}

void ggraphObject::setProperties(const gpropDial&, int, int)
{
    notSupplied("ggraphObject::setProperties(const gpropDial &,gpropID,gpropStateID) was called!");
}

void ggraphObject::setProperties(const gpropString&, int, int)
{
    notSupplied("ggraphObject::setProperties(const gpropString &,gpropID,gpropStateID) was called!");
}

void ggraphObject::setProperties(const gpropDigital&, int, int)
{
    notSupplied("ggraphObject::setProperties(const gpropDigital &,gpropID,gpropStateID) was called!");
}

void ggraphObject::setProperties(const gpropAnalog&, int, int)
{
    notSupplied("ggraphObject::setProperties(const gpropAnalog &,gpropID,gpropStateID) was called!");
}

void ggraphObject::setProperties(const gpropMultistate&, int, int, uint32_t)
{
    notSupplied("ggraphObject::setProperties(const gpropMultistate &,gpropID,gpropStateID,unsigned int) was called!");
}

void ggraphObject::setProperties(const gpropBistate&, int, int)
{
    notSupplied("ggraphObject::setProperties(const gpropBistate &,gpropID,gpropStateID) was called!");
}

void ggraphObject::setProperties(const gprop3dRect&, int)
{
    notSupplied("ggraphObject::setProperties(const gprop3dRect &,gpropID) was called!");
}

void ggraphObject::setProperties(const gpropStatic&, int)
{
    notSupplied("ggraphObject::setProperties(const gpropStatic &,gpropID) was called!");
}

void ggraphObject::collectStateNames(gstateNameMap&, int&) const {}

void ggraphObject::addStateNumbers(gpropMultistate&) const {}

// Only records the origin; the geometry stays as it is until endGeometryChange folds the transform
// in. The scale is set separately, and the two take effect together through transformX, transformY
// and transformRect.
void ggraphObject::setTransformOrigin(int32_t x, int32_t y)
{
    transform_.originX = x;
    transform_.originY = y;
}

void ggraphObject::setTransformScale(double scaleX, double scaleY)
{
    transform_.scaleX = scaleX;
    transform_.scaleY = scaleY;
}

void ggraphObject::refreshPreview(bool) {}

void ggraphObject::drawCreateFeedback(gdrawContext&) const {}

bool ggraphObject::editText() { notSupplied("ggraphObject::editText() was called!"); }

bool ggraphObject::usesRegister(const gregister*) const { return false; }

bool ggraphObject::usesScreen(const fscreen*) const { return false; }

bool ggraphObject::usesProgram(const gprogramUsedByList*) const { return false; }

void ggraphObject::imagesUnloading() {}

void ggraphObject::imagesLoaded(bool) {}

void ggraphObject::collectImages() const {}

int ggraphObject::replaceText(const gscreenBatchChange&, gstr&) { return 0; }

// Works on the current bounds, so a change of geometry needs one call before it, to repaint the
// old area, and one after it. Bounds from 10 to 50 repaint from 8 to 52.
void ggraphObject::redraw() const { invalidate(bounds_.inset(-2)); }

void ggraphObject::invalidate(const grect& rect) const
{
    // An object without a screen has no view to repaint, so the request is dropped.
    if (screen_)
        screen_->invalidateRect(rect);
}
