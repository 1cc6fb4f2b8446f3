/*
 * Implements the figures an indicator can show, from the factories that create them by keyword or
 * tool number to painting, hit testing, editing and storage. A shape holds geometry alone; line
 * width, fill, text or image come from the state record passed to the call, so one shape can have
 * different bounds in different states. Painting and bounds go through the gtransform argument and
 * leave the stored coordinates as they are, until endGeometryChange folds that transform into
 * them. Loading accepts a shape's single field once, and writing skips geometry that has not been
 * set.
 */
#include "screens/model/gshape.h"

#include "foundation/valueParsers.h"
#include "screens/model/gbitmap.h"
#include "screens/model/gdrawContext.h"
#include "screens/model/ggraphObject.h"
#include "screens/model/gimageLibrary.h"
#include "screens/model/gindObjectInfo.h"
#include "screens/model/rectCorner.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

#include <cstdlib>

namespace {

void writeKeywordValue(CObjectFile& file, int token, int ending) { gkeyword::byToken(token).writeValue(file, ending); }

} // namespace

// Inverse of writeKind: each keyword a shape writes there must have its case here, or a stored
// indicator could not get its shape back. The caller owns the result and must test it for null.
std::unique_ptr<gshape> makeShapeByKeyword(int token)
{
    switch (token) {
    case kw::BITMAP: return std::make_unique<gshapeBitmap>();
    case kw::ELLIPSE: return std::make_unique<gshapeEllipse>();
    case kw::LINE: return std::make_unique<gshapeLine>();
    case kw::RECTANGLE: return std::make_unique<gshapeRectangle>();
    case kw::SPLINE: return std::make_unique<gshapeSpline>();
    case kw::TEXT: return std::make_unique<gshapeText>();
    default: return nullptr;
    }
}

std::unique_ptr<gshape> makeShapeByTool(int subKind)
{
    // The position in this array is the sub-kind, so the order is part of the contract with the
    // tools. Sub-kind 4 picks TEXT and yields a gshapeText; -1 and 6 fail the range test before
    // the array is indexed.
    constexpr int tokens[6] = {kw::LINE, kw::SPLINE, kw::RECTANGLE, kw::ELLIPSE, kw::TEXT, kw::BITMAP};
    return subKind >= 0 && subKind < 6 ? makeShapeByKeyword(tokens[subKind]) : nullptr;
}

// Default for shapes whose handles are the corners of their frame. The point is in stored
// coordinates, since getFrame applies no transform.
void gshape::getHandlePoint(int code, int32_t& x, int32_t& y) const { getRectCorner(getFrame(), code, x, y); }

bool gshape::isInsideRect(const grect& rect, const gindObjectInfo& record, const gtransform& t) const
{
    // Uses the painted bounds rather than the frame, so a thick outline that sticks out of the
    // rectangle keeps the shape from counting as inside.
    return getBounds(record, t).isInside(rect);
}

void gshape::drawHandles(gdrawContext& dc, bool) const
{
    // The handles sit on the stored frame and take no transform. Shapes with fewer or other grips
    // override this.
    grect frame = getFrame();
    dc.handle(frame.left, frame.top);
    dc.handle(frame.left, frame.bottom);
    dc.handle(frame.right, frame.top);
    dc.handle(frame.right, frame.bottom);
}

// Rectangle and ellipse.

int gshapeFilled::beginCreate(int32_t x, int32_t y)
{
    // The rectangle starts with no size at the pressed point, and the returned code makes the drag
    // pull its bottom right corner while the pressed point stays fixed.
    rect_ = grect{x, y, x, y};
    return rectCorner::bottomRight;
}

std::unique_ptr<gindObjectInfo> gshapeFilled::makeStateRecord() const
{
    return std::make_unique<gindFilledObjectInfo>();
}

grect gshapeFilled::getBounds(const gindObjectInfo& record, const gtransform& t) const
{
    // The line width is read from the record, so bounds have to be asked for again when the
    // indicator changes state.
    return t.rect(rect_).penBounds(record.getLineInfo().getWidth());
}

int gshapeFilled::hitTest(int32_t x, int32_t y, const gindObjectInfo& record, const gtransform& t, bool,
                          bool bodyOnly) const
{
    // Corners are tried before the body, so a press where both overlap resizes instead of moving.
    // With bodyOnly set, the result can only be 0 or 1.
    if (!bodyOnly) {
        if (int code = hitTestRectCorner(rect_, x, y, true, true))
            return code;
    }
    grect area = getBounds(record, t);
    if (!figureContains(area, x, y))
        return 0;
    // With any fill kind other than empty, the whole figure responds, its interior included.
    if (record.getFillInfo().getKind() != gfillInfo::empty)
        return 1;
    // Without a fill only the outline responds: the point is inside the painted area but must not
    // be inside the same figure shrunk by the line width. When the line is so wide that nothing is
    // left after shrinking, the whole area counts as outline.
    grect inner = area.inset(record.getLineInfo().getWidth());
    return inner.isEmpty() || !figureContains(inner, x, y) ? 1 : 0;
}

void gshapeFilled::transform(int32_t cx2, int32_t cy2, int rotation, bool flipH, bool flipV)
{
    rect_.transform(cx2, cy2, rotation, flipH, flipV);
}

void gshapeFilled::writeFields(CObjectFile& file, int indent) const
{
    // An unset rectangle writes no BOUNDS key at all, so after reading back the shape is again
    // incomplete.
    if (!rect_.isEmpty())
        writeRectangle(file, indent, kw::BOUNDS, rect_);
}

gloadStatus gshapeFilled::loadField(int token, gstr& value)
{
    // Corners given in any order are accepted and normalised. A second BOUNDS is reported as
    // already loaded, because the rectangle is no longer empty by then.
    return token == kw::BOUNDS ? loadRectangle(rect_, value, true) : gload::unknownKeyword;
}

void gshapeRectangle::draw(gdrawContext& dc, const gindObjectInfo& record, const gstrSlice&, const gtransform& t) const
{
    // Dragging a corner past its opposite, or a mirroring transform, can swap the sides, so they
    // are put in order before painting.
    dc.rectangle(t.rect(rect_).normalized(), record.getLineInfo(), record.getFillInfo());
}

void gshapeRectangle::writeKind(CObjectFile& file, int ending) const { writeKeywordValue(file, kw::RECTANGLE, ending); }

std::unique_ptr<gshape> gshapeRectangle::clone(int32_t dx, int32_t dy) const
{
    // The copy is shifted, never the original, and it has the same concrete type. It carries
    // geometry only; the state records belong to the indicator and have to be copied there.
    auto copy = std::make_unique<gshapeRectangle>(*this);
    copy->rect_.offsetBy(dx, dy);
    return copy;
}

void gshapeEllipse::draw(gdrawContext& dc, const gindObjectInfo& record, const gstrSlice&, const gtransform& t) const
{
    dc.ellipse(t.rect(rect_).normalized(), record.getLineInfo(), record.getFillInfo());
}

void gshapeEllipse::writeKind(CObjectFile& file, int ending) const { writeKeywordValue(file, kw::ELLIPSE, ending); }

std::unique_ptr<gshape> gshapeEllipse::clone(int32_t dx, int32_t dy) const
{
    auto copy = std::make_unique<gshapeEllipse>(*this);
    copy->rect_.offsetBy(dx, dy);
    return copy;
}

// Line.

std::unique_ptr<gindObjectInfo> gshapeLine::makeStateRecord() const { return std::make_unique<gindLineObjectInfo>(); }

grect gshapeLine::getBounds(const gindObjectInfo& record, const gtransform& t) const
{
    // The transform is handed on instead of being applied first, because the geometry needs it to
    // place both end points.
    return geometry_.paintedBounds(t, record.getLineInfo().getWidth());
}

void gshapeLine::draw(gdrawContext& dc, const gindObjectInfo& record, const gstrSlice&, const gtransform& t) const
{
    geometry_.draw(dc, t, record.getLineInfo());
}

void gshapeLine::writeKind(CObjectFile& file, int ending) const { writeKeywordValue(file, kw::LINE, ending); }

int gshapeLine::hitTest(int32_t x, int32_t y, const gindObjectInfo& record, const gtransform& t, bool,
                        bool bodyOnly) const
{
    return geometry_.hitTest(x, y, record.getLineInfo().getWidth(), t, bodyOnly);
}

void gshapeLine::drawHandles(gdrawContext& dc, bool) const { geometry_.drawHandles(dc); }

void gshapeLine::transform(int32_t cx2, int32_t cy2, int rotation, bool flipH, bool flipV)
{
    geometry_.transform(cx2, cy2, rotation, flipH, flipV);
}

std::unique_ptr<gshape> gshapeLine::clone(int32_t dx, int32_t dy) const
{
    auto copy = std::make_unique<gshapeLine>(*this);
    // Shifting the rectangle is enough: the flag for the diagonal is copied with the geometry, and
    // a plain offset cannot change which diagonal the line follows.
    copy->geometry_.rect.offsetBy(dx, dy);
    return copy;
}

void gshapeLine::writeFields(CObjectFile& file, int indent) const
{
    if (geometry_.isSet())
        geometry_.writePoints(file, indent);
}

gloadStatus gshapeLine::loadField(int token, gstr& value)
{
    return token == kw::POINTS ? geometry_.loadPoints(value) : gload::unknownKeyword;
}

// Spline.

std::unique_ptr<gindObjectInfo> gshapeSpline::makeStateRecord() const { return std::make_unique<gindLineObjectInfo>(); }

grect gshapeSpline::getBounds(const gindObjectInfo& record, const gtransform& t) const
{
    return geometry_.paintedBounds(t, record.getLineInfo().getWidth());
}

void gshapeSpline::draw(gdrawContext& dc, const gindObjectInfo& record, const gstrSlice&, const gtransform& t) const
{
    geometry_.draw(dc, t, record.getLineInfo());
}

void gshapeSpline::writeKind(CObjectFile& file, int ending) const { writeKeywordValue(file, kw::SPLINE, ending); }

int gshapeSpline::hitTest(int32_t x, int32_t y, const gindObjectInfo& record, const gtransform& t, bool reshape,
                          bool bodyOnly) const
{
    return geometry_.hitTest(x, y, record.getLineInfo().getWidth(), t, reshape, bodyOnly);
}

void gshapeSpline::getHandlePoint(int code, int32_t& x, int32_t& y) const
{
    // The geometry answers for the curve's end points and control points. Any other code falls
    // back to a corner of the curve's box: with the second end right of and below the first, codes
    // 2 and 5 are the ends, while 3 and 4 reach the fallback.
    if (!geometry_.getHandlePoint(code, x, y))
        gshape::getHandlePoint(code, x, y);
}

bool gshapeSpline::isInsideRect(const grect& rect, const gindObjectInfo& record, const gtransform& t) const
{
    // Measures the curve itself instead of calling getBounds, which also covers the control
    // points. These often lie well outside the curve, and a rectangle drawn round the visible
    // curve would otherwise fail to enclose it.
    return geometry_.curveBox(t).penBounds(record.getLineInfo().getWidth()).isInside(rect);
}

void gshapeSpline::transform(int32_t cx2, int32_t cy2, int rotation, bool flipH, bool flipV)
{
    geometry_.transform(cx2, cy2, rotation, flipH, flipV);
}

std::unique_ptr<gshape> gshapeSpline::clone(int32_t dx, int32_t dy) const
{
    auto copy = std::make_unique<gshapeSpline>(*this);
    // Code 1 moves both nodes together. The quadrant copied with the geometry stays valid, as it
    // depends only on how the two end points lie to each other.
    copy->geometry_.moveHandle(1, dx, dy);
    return copy;
}

void gshapeSpline::writeFields(CObjectFile& file, int indent) const
{
    if (geometry_.isSet())
        geometry_.writePoints(file, indent);
}

gloadStatus gshapeSpline::loadField(int token, gstr& value)
{
    return token == kw::POINTS ? geometry_.loadPoints(value) : gload::unknownKeyword;
}

// Text.

int gshapeText::beginCreate(int32_t x, int32_t y)
{
    // As with rectangles, the drag pulls the bottom right corner away from the pressed point. A
    // press without a drag is given a size in endCreate.
    box_ = grect{x, y, x, y};
    return rectCorner::bottomRight;
}

std::unique_ptr<gindObjectInfo> gshapeText::makeStateRecord() const { return std::make_unique<gindTextObjectInfo>(); }

// Text has no outline, so no pen width is added and the record is not needed.
grect gshapeText::getBounds(const gindObjectInfo&, const gtransform& t) const { return t.rect(box_).normalized(); }

void gshapeText::draw(gdrawContext& dc, const gindObjectInfo& record, const gstrSlice& title, const gtransform& t) const
{
    gstr shown;
    // The record's text is a pattern that is expanded into a local string on each draw. The record
    // itself keeps its '%', so a new title shows up at the next paint.
    shown.substitute(record.getText(), title);
    dc.text(t.rect(box_).normalized(), shown, record.getTextInfo());
}

void gshapeText::writeKind(CObjectFile& file, int ending) const { writeKeywordValue(file, kw::TEXT, ending); }

int gshapeText::hitTest(int32_t x, int32_t y, const gindObjectInfo& record, const gtransform& t, bool,
                        bool bodyOnly) const
{
    // Handles and body are both tested on the transformed box. The whole box responds, not just
    // the letters, so an empty text can still be picked.
    grect area = getBounds(record, t);
    if (!bodyOnly) {
        if (int code = hitTestRectCorner(area, x, y, true, true))
            return code;
    }
    return area.contains(x, y) ? 1 : 0;
}

void gshapeText::transform(int32_t cx2, int32_t cy2, int rotation, bool flipH, bool flipV)
{
    box_.transformPosition(cx2, cy2, rotation, flipH, flipV);
}

int gshapeText::endCreate(bool moved)
{
    // A press without a drag would leave a box with no size, so it gets 100 by 14: a press at (10,
    // 20) gives 10, 20, 110, 34. The sums are made in 64 bits so that a box near the coordinate
    // limit cannot overflow before wrapCoordinate brings it into range.
    if (!moved) {
        box_ = box_.normalized();
        box_.right = wrapCoordinate(int64_t(box_.left) + 100);
        box_.bottom = wrapCoordinate(int64_t(box_.top) + 14);
    }
    return 0;
}

void gshapeText::drawCreateFeedback(gdrawContext& dc) const { dc.xorFrame(box_); }

std::unique_ptr<gshape> gshapeText::clone(int32_t dx, int32_t dy) const
{
    auto copy = std::make_unique<gshapeText>(*this);
    copy->box_.offsetBy(dx, dy);
    return copy;
}

void gshapeText::writeFields(CObjectFile& file, int indent) const
{
    if (!box_.isEmpty())
        writeRectangle(file, indent, kw::BOUNDS, box_);
}

gloadStatus gshapeText::loadField(int token, gstr& value)
{
    return token == kw::BOUNDS ? loadRectangle(box_, value, true) : gload::unknownKeyword;
}

// Picture.

int gshapeBitmap::beginCreate(int32_t x, int32_t y)
{
    x_ = x;
    y_ = y;
    // Code 1 stands for the whole picture, so the drag that follows carries it along; a picture
    // has no size to pull.
    return 1;
}

std::unique_ptr<gindObjectInfo> gshapeBitmap::makeStateRecord() const
{
    return std::make_unique<gindBitmapObjectInfo>();
}

bool gshapeBitmap::imageArea(const gindObjectInfo& record, const gtransform& t, grect& area) const
{
    // The choice of image must stay the same as in draw, otherwise the area for hits and bounds
    // would not match what is painted. On false the area is left untouched, so callers must test
    // the result before using it.
    const gbitmap* image = record.getBitmap();
    if (!image)
        image = imageLibrary().getPlaceholder();
    if (!image)
        return false;
    // The transform moves the reference point only; the image keeps its own size.
    area = image->getBounds().offset(t.x(x_), t.y(y_));
    return true;
}

grect gshapeBitmap::getBounds(const gindObjectInfo& record, const gtransform& t) const
{
    grect area;
    if (imageArea(record, t, area))
        return area;
    // With no image to measure, the bounds shrink to the reference point, so the picture still has
    // a position for selection and repainting.
    int32_t x = t.x(x_);
    int32_t y = t.y(y_);
    return grect{x, y, x, y};
}

void gshapeBitmap::draw(gdrawContext& dc, const gindObjectInfo& record, const gstrSlice&, const gtransform& t) const
{
    const gbitmap* image = record.getBitmap();
    if (!image)
        image = imageLibrary().getPlaceholder();
    if (image)
        dc.image(t.x(x_), t.y(y_), *image);
}

void gshapeBitmap::writeKind(CObjectFile& file, int ending) const { writeKeywordValue(file, kw::BITMAP, ending); }

int gshapeBitmap::hitTest(int32_t x, int32_t y, const gindObjectInfo& record, const gtransform& t, bool,
                          bool bodyOnly) const
{
    // The reference point responds within 2 units each way, a 5 by 5 square, even when there is no
    // image to hit. It returns 1 like the body, since grabbing either moves the whole picture.
    // Widening to 64 bits keeps the differences from overflowing.
    if (!bodyOnly && std::llabs(int64_t(x) - t.x(x_)) <= 2 && std::llabs(int64_t(y) - t.y(y_)) <= 2)
        return 1;
    grect area;
    return imageArea(record, t, area) && area.contains(x, y) ? 1 : 0;
}

void gshapeBitmap::getHandlePoint(int, int32_t& x, int32_t& y) const
{
    // There is a single handle, so the code makes no difference.
    x = x_;
    y = y_;
}

bool gshapeBitmap::isInsideRect(const grect& rect, const gindObjectInfo& record, const gtransform& t) const
{
    return getBounds(record, t).isInside(rect);
}

void gshapeBitmap::drawHandles(gdrawContext& dc, bool) const { dc.handle(x_, y_); }

void gshapeBitmap::moveHandle(int code, int32_t dx, int32_t dy)
{
    // An unset position must stay unset: adding an offset to the marker value would turn it into
    // what looks like a real coordinate.
    if (code != 1 || x_ == grect::emptyCoordinate)
        return;
    x_ = wrapCoordinate(int64_t(x_) + dx);
    y_ = wrapCoordinate(int64_t(y_) + dy);
}

void gshapeBitmap::transform(int32_t cx2, int32_t cy2, int rotation, bool flipH, bool flipV)
{
    transformPoint(x_, y_, cx2, cy2, rotation, flipH, flipV);
}

void gshapeBitmap::endGeometryChange(const gtransform& t)
{
    // The marker in x_ must not go through the transform, or the picture would seem to have been
    // placed.
    if (x_ == grect::emptyCoordinate)
        return;
    int32_t x = t.x(x_);
    y_ = t.y(y_);
    x_ = x;
}

std::unique_ptr<gshape> gshapeBitmap::clone(int32_t dx, int32_t dy) const
{
    auto copy = std::make_unique<gshapeBitmap>(*this);
    // Going through moveHandle keeps its test for an unset position, so a copy of an unplaced
    // picture is unplaced too.
    copy->moveHandle(1, dx, dy);
    return copy;
}

void gshapeBitmap::writeFields(CObjectFile& file, int indent) const
{
    if (x_ == grect::emptyCoordinate)
        return;
    writeKeyOf(file, indent, kw::POSITION);
    // The two endings differ because y follows x within one value; loadField expects a comma after
    // x and the end after y.
    file.writeInt(x_, 2);
    file.writeInt(y_, 1);
}

gloadStatus gshapeBitmap::loadField(int token, gstr& value)
{
    if (token != kw::POSITION)
        return gload::unknownKeyword;
    if (x_ != grect::emptyCoordinate)
        return gload::alreadyLoaded;
    int32_t x = 0;
    int32_t y = 0;
    const char* next = nullptr;
    // Exactly two integers are accepted: "12,34" loads, while "12" and "12,34,56" are refused. The
    // second parse runs only after the first has found its comma, so next is set by then. An x
    // equal to the marker is refused too, because the picture would still look unplaced. The
    // members change only once everything has been checked.
    if (parseIntItem(value.data(), x, next) != itemResult::comma || parseIntItem(next, y) != itemResult::end
        || x == grect::emptyCoordinate)
        return gload::invalidValue;
    x_ = x;
    y_ = y;
    return gload::accepted;
}
