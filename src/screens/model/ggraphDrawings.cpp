/*
 * Implements the static drawing objects of a screen: line, spline, rectangle, ellipse, text,
 * picture and 3D area. Each one stores its own geometry and style, writes and loads them as
 * keyword lines, and passes keywords it doesn't know to ggraphObject. Interactive changes alter
 * the stored geometry directly or leave a transform pending in the base class; drawing and bounds
 * apply that transform, and endGeometryChange() makes it permanent before resetting it. New
 * objects take their look from the shared drawing defaults, and property changes and collection
 * use the same value records.
 */
#include "screens/model/ggraphDrawings.h"

#include "foundation/messageBoxes.h"
#include "foundation/valueParsers.h"
#include "screens/model/gbitmap.h"
#include "screens/model/gdrawContext.h"
#include "screens/model/gdrawingProperties.h"
#include "screens/model/gimage.h"
#include "screens/model/gimageLibrary.h"
#include "screens/model/gscreenBatchChange.h"
#include "screens/model/rectCorner.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

#include <cstdlib>

namespace {

// The returned reference points into the shared defaults, so objects must copy what they take from
// it, as the apply() calls do.
const gpropAppearanceValues& staticDefaults() { return drawingDefaults().get<gpropStatic>().values; }

// Ordered by area type: type n is stored at index n - 1, so RAISED at index 3 is type 4. Loading,
// writing and the hit test depend on this order.
constexpr int areaTypeTokens[9] = {kw::HLINE,   kw::VLINE,   kw::RECTANGLE, kw::RAISED, kw::SUNKEN,
                                   kw::SUNKEN2, kw::SUNKEN3, kw::WINDOW,    kw::DIALOG};

} // namespace

// Line.

ggraphLine::ggraphLine(const ggraphLine& source, int32_t dx, int32_t dy, fscreen* screen)
    : ggraphObject(source, dx, dy, screen), geometry_(source.geometry_), line_(source.line_)
{
    // The geometry is copied at the source's place and must be shifted by the same offset that the
    // base class received.
    geometry_.rect.offsetBy(dx, dy);
}

void ggraphLine::writeHeader(CObjectFile& file, int indent) const { writeKeywordLine(file, indent, kw::LINE); }

void ggraphLine::writeFields(CObjectFile& file, int indent) const
{
    ggraphObject::writeFields(file, indent);
    // A line without points writes no POINTS entry, but its style is still written.
    if (geometry_.isSet())
        geometry_.writePoints(file, indent);
    writeAppearance(file, indent, kw::LINE_STYLE, line_);
}

gloadStatus ggraphLine::loadField(int token, gstr& value)
{
    switch (token) {
    case kw::POINTS: return geometry_.loadPoints(value);
    case kw::LINE_STYLE: return loadAppearance(line_, value);
    default: return ggraphObject::loadField(token, value);
    }
}

void ggraphLine::draw(gdrawContext& dc) const { geometry_.draw(dc, getTransform(), line_); }

void ggraphLine::drawHandles(gdrawContext& dc, bool) const { geometry_.drawHandles(dc); }

// The line width is part of the bounds, so repainting them also covers the thickness of the
// stroke.
void ggraphLine::recalcBounds() { setBounds(geometry_.paintedBounds(getTransform(), line_.getWidth())); }

int ggraphLine::hitTest(int32_t x, int32_t y, bool, bool bodyOnly) const
{
    return geometry_.hitTest(x, y, line_.getWidth(), getTransform(), bodyOnly);
}

void ggraphLine::moveHandle(int code, int32_t dx, int32_t dy) { geometry_.rect.moveHandle(code, dx, dy); }

void ggraphLine::transform(int32_t cx2, int32_t cy2, int rotation, bool flipH, bool flipV)
{
    geometry_.transform(cx2, cy2, rotation, flipH, flipV);
}

// The geometry takes over the pending transform while it is still there; resetting first would
// make the line jump back.
void ggraphLine::endGeometryChange()
{
    geometry_.endGeometryChange(getTransform());
    resetTransform();
}

int ggraphLine::beginCreate(int32_t x, int32_t y)
{
    line_.apply(staticDefaults().line);
    return geometry_.beginCreate(x, y);
}

void ggraphLine::setProperties(const gpropStatic& set, int id) { line_.applyOne(set.values.line, id); }

void ggraphLine::collectProperties(gdrawingProperties& record) const { line_.mergeInto(record.get<gpropStatic>().values.line); }

ggraphObject* ggraphLine::clone(int32_t dx, int32_t dy, fscreen* screen, bool) const
{
    return new ggraphLine(*this, dx, dy, screen);
}

// Spline.

ggraphSpline::ggraphSpline(const ggraphSpline& source, int32_t dx, int32_t dy, fscreen* screen)
    : ggraphObject(source, dx, dy, screen), geometry_(source.geometry_), line_(source.line_)
{
    // Code 1 stands for the whole body in the hit tests below, so this shifts the copied curve by
    // the copy's offset.
    geometry_.moveHandle(1, dx, dy);
}

void ggraphSpline::writeHeader(CObjectFile& file, int indent) const { writeKeywordLine(file, indent, kw::SPLINE); }

void ggraphSpline::writeFields(CObjectFile& file, int indent) const
{
    ggraphObject::writeFields(file, indent);
    if (geometry_.isSet())
        geometry_.writePoints(file, indent);
    writeAppearance(file, indent, kw::LINE_STYLE, line_);
}

gloadStatus ggraphSpline::loadField(int token, gstr& value)
{
    switch (token) {
    case kw::POINTS: return geometry_.loadPoints(value);
    case kw::LINE_STYLE: return loadAppearance(line_, value);
    default: return ggraphObject::loadField(token, value);
    }
}

void ggraphSpline::afterLoad()
{
    // The quadrant is not among the fields written to the file, so it is worked out again once
    // loading is done and before the base class finishes.
    geometry_.computeQuadrant();
    ggraphObject::afterLoad();
}

void ggraphSpline::draw(gdrawContext& dc) const { geometry_.draw(dc, getTransform(), line_); }

void ggraphSpline::drawHandles(gdrawContext& dc, bool reshape) const { geometry_.drawHandles(dc, reshape); }

void ggraphSpline::recalcBounds() { setBounds(geometry_.paintedBounds(getTransform(), line_.getWidth())); }

int ggraphSpline::hitTest(int32_t x, int32_t y, bool reshape, bool bodyOnly) const
{
    return geometry_.hitTest(x, y, line_.getWidth(), getTransform(), reshape, bodyOnly);
}

// The geometry answers for the handles it knows; for the others the base class supplies the point.
void ggraphSpline::getHandlePoint(int code, int32_t& x, int32_t& y) const
{
    if (!geometry_.getHandlePoint(code, x, y))
        ggraphObject::getHandlePoint(code, x, y);
}

// Tests the curve's own box, widened by the pen, instead of the object's bounds.
bool ggraphSpline::isInsideRect(const grect& rect) const
{
    return geometry_.curveBox(getTransform()).penBounds(line_.getWidth()).isInside(rect);
}

void ggraphSpline::moveHandle(int code, int32_t dx, int32_t dy) { geometry_.moveHandle(code, dx, dy); }

void ggraphSpline::transform(int32_t cx2, int32_t cy2, int rotation, bool flipH, bool flipV)
{
    geometry_.transform(cx2, cy2, rotation, flipH, flipV);
}

void ggraphSpline::endGeometryChange()
{
    geometry_.endGeometryChange(getTransform());
    resetTransform();
}

int ggraphSpline::beginCreate(int32_t x, int32_t y)
{
    // A spline that already has a line style keeps it; the defaults fill in an unset one.
    if (!line_.isSet())
        line_.apply(staticDefaults().line);
    return geometry_.beginCreate(x, y);
}

// A non-zero code from the geometry is passed back and the base class step is skipped. The object
// is completed by ggraphObject::endCreate() once the geometry returns 0.
int ggraphSpline::endCreate(bool moved)
{
    int code = geometry_.endCreate();
    if (code != 0)
        return code;
    return ggraphObject::endCreate(moved);
}

void ggraphSpline::setProperties(const gpropStatic& set, int id) { line_.applyOne(set.values.line, id); }

void ggraphSpline::collectProperties(gdrawingProperties& record) const
{
    line_.mergeInto(record.get<gpropStatic>().values.line);
}

ggraphObject* ggraphSpline::clone(int32_t dx, int32_t dy, fscreen* screen, bool) const
{
    return new ggraphSpline(*this, dx, dy, screen);
}

// Rectangle and ellipse.

ggraphFilledShape::ggraphFilledShape(const ggraphFilledShape& source, int32_t dx, int32_t dy, fscreen* screen)
    : ggraphObject(source, dx, dy, screen), rect_(source.rect_.offset(dx, dy)), line_(source.line_), fill_(source.fill_)
{
}

void ggraphFilledShape::writeFields(CObjectFile& file, int indent) const
{
    ggraphObject::writeFields(file, indent);
    if (!rect_.isEmpty())
        writeRectangle(file, indent, kw::BOUNDS, rect_);
    writeAppearance(file, indent, kw::LINE_STYLE, line_);
    writeAppearance(file, indent, kw::FILL_STYLE, fill_);
}

gloadStatus ggraphFilledShape::loadField(int token, gstr& value)
{
    switch (token) {
    case kw::BOUNDS: return loadRectangle(rect_, value, true);
    case kw::LINE_STYLE: return loadAppearance(line_, value);
    case kw::FILL_STYLE: return loadAppearance(fill_, value);
    default: return ggraphObject::loadField(token, value);
    }
}

// The pen may paint outside the rectangle, so the bounds are widened for it. hitTest() starts from
// these widened bounds.
void ggraphFilledShape::recalcBounds() { setBounds(transformRect(rect_).penBounds(line_.getWidth())); }

// Returns a corner code, 1 for the body, or 0 for a miss. An EMPTY fill can be picked by its
// outline alone; any other kind, including an unset one, by its whole figure.
int ggraphFilledShape::hitTest(int32_t x, int32_t y, bool reshape, bool bodyOnly) const
{
    if (!bodyOnly) {
        // Corners are tried before the body, so a point that belongs to both starts a resize. With
        // bodyOnly set they are skipped.
        if (int code = hitTestRectCorner(getBounds(), x, y, true, true))
            return code;
    }
    (void)reshape;
    const grect& area = getBounds();
    if (!figureContains(area, x, y))
        return 0;
    if (fill_.getKind() != gfillInfo::empty)
        return 1;
    // Removes the outline's width from each side. With width 3, a point 2 pixels inside a straight
    // edge is still on the outline and a point 10 pixels inside is not. If nothing remains inside,
    // the outline covers the whole figure and every point in it counts.
    grect inner = area.inset(line_.getWidth());
    return inner.isEmpty() || !figureContains(inner, x, y) ? 1 : 0;
}

void ggraphFilledShape::transform(int32_t cx2, int32_t cy2, int rotation, bool flipH, bool flipV)
{
    rect_.transform(cx2, cy2, rotation, flipH, flipV);
}

void ggraphFilledShape::endGeometryChange()
{
    // Normalising restores the order of the edges after a flip or a drag past the opposite corner.
    // It has to happen before the transform is reset.
    rect_ = transformRect(rect_).normalized();
    resetTransform();
}

int ggraphFilledShape::beginCreate(int32_t x, int32_t y)
{
    // A point-sized rectangle whose bottom right corner the drag then moves.
    rect_ = grect{x, y, x, y};
    line_.apply(staticDefaults().line);
    fill_.apply(staticDefaults().fill);
    return rectCorner::bottomRight;
}

void ggraphFilledShape::setProperties(const gpropStatic& set, int id)
{
    // The same id is offered to both styles; the fill ignores ids that are not its own.
    line_.applyOne(set.values.line, id);
    fill_.applyOne(set.values.fill, id);
}

void ggraphFilledShape::collectProperties(gdrawingProperties& record) const
{
    line_.mergeInto(record.get<gpropStatic>().values.line);
    fill_.mergeInto(record.get<gpropStatic>().values.fill);
}

void ggraphRectangle::writeHeader(CObjectFile& file, int indent) const
{
    writeKeywordLine(file, indent, kw::RECTANGLE);
}

// The rectangle may be reversed while a corner is being dragged, so drawing normalises a copy and
// leaves the stored one as it is.
void ggraphRectangle::draw(gdrawContext& dc) const { dc.rectangle(transformRect(rect_).normalized(), line_, fill_); }

ggraphObject* ggraphRectangle::clone(int32_t dx, int32_t dy, fscreen* screen, bool) const
{
    return new ggraphRectangle(*this, dx, dy, screen);
}

void ggraphEllipse::writeHeader(CObjectFile& file, int indent) const { writeKeywordLine(file, indent, kw::ELLIPSE); }

void ggraphEllipse::draw(gdrawContext& dc) const { dc.ellipse(transformRect(rect_).normalized(), line_, fill_); }

ggraphObject* ggraphEllipse::clone(int32_t dx, int32_t dy, fscreen* screen, bool) const
{
    return new ggraphEllipse(*this, dx, dy, screen);
}

// Text.

ggraphText::ggraphText(const ggraphText& source, int32_t dx, int32_t dy, fscreen* screen)
    : ggraphObject(source, dx, dy, screen), box_(source.box_.offset(dx, dy)), text_(source.text_), style_(source.style_)
{
}

void ggraphText::writeHeader(CObjectFile& file, int indent) const { writeKeywordLine(file, indent, kw::TEXT); }

void ggraphText::writeFields(CObjectFile& file, int indent) const
{
    ggraphObject::writeFields(file, indent);
    // Null means that no text was given; an empty text is still written.
    if (!text_.isNull()) {
        writeKeyOf(file, indent, kw::TEXT);
        writeStringValue(file, text_, 1);
    }
    if (!box_.isEmpty())
        writeRectangle(file, indent, kw::BOUNDS, box_);
    writeAppearance(file, indent, kw::STYLE, style_);
}

gloadStatus ggraphText::loadField(int token, gstr& value)
{
    switch (token) {
    case kw::TEXT: {
        if (!text_.isNull())
            return gload::alreadyLoaded;
        gstr text;
        if (!text.parseValue(value.data()))
            return gload::invalidValue;
        // Keeps a loaded empty text distinct from null, so that a second TEXT line is refused as
        // already loaded.
        if (text.isNull())
            text.resize(0);
        text_.adopt(text);
        return gload::accepted;
    }
    case kw::BOUNDS: return loadRectangle(box_, value, true);
    case kw::STYLE: return loadAppearance(style_, value);
    default: return ggraphObject::loadField(token, value);
    }
}

void ggraphText::draw(gdrawContext& dc) const { dc.text(getBounds(), text_, style_); }

void ggraphText::recalcBounds() { setBounds(transformRect(box_).normalized()); }

void ggraphText::transform(int32_t cx2, int32_t cy2, int rotation, bool flipH, bool flipV)
{
    box_.transformPosition(cx2, cy2, rotation, flipH, flipV);
}

void ggraphText::endGeometryChange()
{
    box_ = transformRect(box_).normalized();
    resetTransform();
}

int ggraphText::beginCreate(int32_t x, int32_t y)
{
    box_ = grect{x, y, x, y};
    // Makes the text empty rather than null from the start.
    text_.resize(0);
    style_.apply(staticDefaults().textValues);
    return rectCorner::bottomRight;
}

// Asks for the text once the box is placed; the object is given up when none is entered.
int ggraphText::endCreate(bool moved)
{
    // A click without a drag leaves a box without size, so it gets 100 by 14 pixels: a click at
    // (40, 20) ends at right 140 and bottom 34. The sums use 64 bits so that they can't overflow
    // before wrapCoordinate() brings them back to 32.
    if (!moved) {
        box_ = box_.normalized();
        box_.right = wrapCoordinate(int64_t(box_.left) + 100);
        box_.bottom = wrapCoordinate(int64_t(box_.top) + 14);
    }
    gstr entered;
    askText(entered, false, text_);
    // Escape, or OK with nothing typed: a text without characters would be
    // an invisible object, so none is made.
    if (entered.isEmpty())
        return creationCancelled;
    text_.adopt(entered);
    return ggraphObject::endCreate(moved);
}

void ggraphText::drawCreateFeedback(gdrawContext& dc) const { dc.xorFrame(box_); }

void ggraphText::setProperties(const gpropStatic& set, int id)
{
    if (id != gprop::text) {
        style_.applyOne(set.values.textValues, id);
        return;
    }
    // Texts that differ across a selection have no common value, and each object keeps its own.
    if (!set.values.text.hasValue())
        return;
    text_.assign(set.values.text.getValue());
    // Holds the rule that a text object's string is not null after an edit; writeFields() and
    // replaceText() would skip a null one.
    if (text_.isNull())
        text_.resize(0);
}

void ggraphText::collectProperties(gdrawingProperties& record) const
{
    record.get<gpropStatic>().values.text.merge(text_);
    style_.mergeInto(record.get<gpropStatic>().values.textValues);
}

ggraphObject* ggraphText::clone(int32_t dx, int32_t dy, fscreen* screen, bool) const
{
    return new ggraphText(*this, dx, dy, screen);
}

// Returns true when the text has really changed, so the caller can tell an edit from a null entry
// or an unchanged one. Unlike endCreate(), it takes an empty entry that differs from the old text.
bool ggraphText::editText()
{
    gstr entered;
    askText(entered, true, text_);
    if (entered.isNull() || entered.compare(text_) == 0)
        return false;
    text_.adopt(entered);
    return true;
}

int ggraphText::replaceText(const gscreenBatchChange& change, gstr&)
{
    if (!change.text || text_.isNull())
        return 0;
    return change.replaceAllIn(text_);
}

// Picture.

ggraphBitmap::ggraphBitmap(const ggraphBitmap& source, int32_t dx, int32_t dy, fscreen* screen)
    : ggraphObject(source, dx, dy, screen), x_(source.x_), y_(source.y_), image_(source.image_)
{
    // emptyCoordinate in x_ marks a picture without a position. Adding an offset to it would turn
    // the mark into an ordinary coordinate, so such a picture is copied as it is.
    if (x_ != grect::emptyCoordinate) {
        x_ = wrapCoordinate(int64_t(x_) + dx);
        y_ = wrapCoordinate(int64_t(y_) + dy);
    }
}

void ggraphBitmap::writeHeader(CObjectFile& file, int indent) const { writeKeywordLine(file, indent, kw::BITMAP); }

void ggraphBitmap::writeFields(CObjectFile& file, int indent) const
{
    ggraphObject::writeFields(file, indent);
    if (image_.hasName()) {
        writeKeyOf(file, indent, kw::IMAGE);
        writeStringValue(file, image_.name(), 1);
    }
    if (x_ != grect::emptyCoordinate) {
        writeKeyOf(file, indent, kw::POSITION);
        file.writeInt(x_, 2);
        file.writeInt(y_, 1);
    }
}

gloadStatus ggraphBitmap::loadField(int token, gstr& value)
{
    switch (token) {
    case kw::IMAGE: {
        gloadStatus status = image_.load(value, false);
        // The image is looked up once its name has been accepted.
        if (status == gload::accepted)
            image_.find();
        return status;
    }
    case kw::POSITION: {
        if (x_ != grect::emptyCoordinate)
            return gload::alreadyLoaded;
        int32_t x = 0;
        int32_t y = 0;
        const char* next = nullptr;
        // Exactly two integers are needed, as in "120, 45": a comma after the first and the end of
        // the text after the second. An x equal to the mark for "no position" is refused, because
        // the picture would then count as unplaced. Reading into locals keeps the old state on
        // failure.
        if (parseIntItem(value.data(), x, next) != itemResult::comma || parseIntItem(next, y) != itemResult::end
            || x == grect::emptyCoordinate)
            return gload::invalidValue;
        x_ = x;
        y_ = y;
        return gload::accepted;
    }
    default: return ggraphObject::loadField(token, value);
    }
}

// The picture's size comes from the image, not from the file. Without an image to draw, the area
// shrinks to the position point.
grect ggraphBitmap::area() const
{
    int32_t x = transformX(x_);
    int32_t y = transformY(y_);
    if (const gbitmap* image = image_.drawn())
        return image->getBounds().offset(x, y);
    return grect{x, y, x, y};
}

void ggraphBitmap::draw(gdrawContext& dc) const
{
    if (const gbitmap* image = image_.drawn())
        dc.image(transformX(x_), transformY(y_), *image);
}

void ggraphBitmap::recalcBounds() { setBounds(area()); }

int ggraphBitmap::hitTest(int32_t x, int32_t y, bool, bool bodyOnly) const
{
    int32_t px = transformX(x_);
    int32_t py = transformY(y_);
    // Lets a picture be picked near its position even when it has no image and so no area: for a
    // position of x 50, 48 to 52 are accepted, and likewise for y. The differences are taken in 64
    // bits, because two distant 32-bit coordinates could overflow.
    if (!bodyOnly && std::llabs(int64_t(x) - px) <= 2 && std::llabs(int64_t(y) - py) <= 2)
        return 1;
    return area().contains(x, y) ? 1 : 0;
}

bool ggraphBitmap::isInsideRect(const grect& rect) const { return area().isInside(rect); }

void ggraphBitmap::moveHandle(int code, int32_t dx, int32_t dy)
{
    // A picture has no corners to drag, so just the whole-body code moves it, and an unplaced one
    // stays unplaced.
    if (code != 1 || x_ == grect::emptyCoordinate)
        return;
    x_ = wrapCoordinate(int64_t(x_) + dx);
    y_ = wrapCoordinate(int64_t(y_) + dy);
}

void ggraphBitmap::transform(int32_t cx2, int32_t cy2, int rotation, bool flipH, bool flipV)
{
    transformPoint(x_, y_, cx2, cy2, rotation, flipH, flipV);
}

void ggraphBitmap::endGeometryChange()
{
    // The mark for "no position" must not go through the transform, or it would become a real
    // coordinate.
    if (x_ != grect::emptyCoordinate) {
        int32_t x = transformX(x_);
        y_ = transformY(y_);
        x_ = x;
    }
    resetTransform();
}

int ggraphBitmap::beginCreate(int32_t x, int32_t y)
{
    x_ = x;
    y_ = y;
    const gtriStateString& name = staticDefaults().image.name;
    // Without a name in the defaults, the picture gets the name that stands for no image, so that
    // image_ has a name from the start.
    image_.setName(name.hasValue() ? static_cast<const gstrSlice&>(name.getValue()) : noImageName());
    image_.find();
    // Code 1 makes the drag move the picture as a whole; the other shapes return a corner here.
    return 1;
}

void ggraphBitmap::setProperties(const gpropStatic& set, int id)
{
    if (id != gprop::image || !set.values.image.name.hasValue())
        return;
    // The new name takes effect through the lookup that follows it.
    image_.setName(set.values.image.name.getValue());
    image_.find();
}

void ggraphBitmap::collectProperties(gdrawingProperties& record) const
{
    record.get<gpropStatic>().values.image.name.merge(image_.name());
}

ggraphObject* ggraphBitmap::clone(int32_t dx, int32_t dy, fscreen* screen, bool) const
{
    return new ggraphBitmap(*this, dx, dy, screen);
}

// Invalidates twice because the bounds depend on the image: first the area it covered, then
// whatever is left after it is released, which may be just the position point.
void ggraphBitmap::imagesUnloading()
{
    invalidate(getBounds());
    image_.unloading();
    recalcBounds();
    invalidate(getBounds());
}

// Takes up the reloaded image, whose size may differ. The bounds are brought up to date in quiet
// mode too, but repainting and marking the station as modified are then left out.
void ggraphBitmap::imagesLoaded(bool quiet)
{
    bool changed = image_.loaded();
    // Saved before recalcBounds() replaces it, so that the area of the old size is repainted as
    // well.
    grect old = getBounds();
    recalcBounds();
    if (quiet)
        return;
    invalidate(old);
    invalidate(getBounds());
    if (changed)
        markStationModified();
}

void ggraphBitmap::collectImages() const { image_.collect(); }

// 3D area.

ggraph3dRect::ggraph3dRect(const ggraph3dRect& source, int32_t dx, int32_t dy, fscreen* screen)
    : ggraphObject(source, dx, dy, screen), rect_(source.rect_.offset(dx, dy)), type_(source.type_)
{
}

void ggraph3dRect::writeHeader(CObjectFile& file, int indent) const { writeKeywordLine(file, indent, kw::K_3D_RECT); }

void ggraph3dRect::writeFields(CObjectFile& file, int indent) const
{
    ggraphObject::writeFields(file, indent);
    if (!rect_.isEmpty())
        writeRectangle(file, indent, kw::BOUNDS, rect_);
    // Type 0 means not set and writes no TYPE line; the range test also guards the table index.
    if (type_ >= 1 && type_ <= 9) {
        writeKeyOf(file, indent, kw::TYPE);
        gkeyword::byToken(areaTypeTokens[type_ - 1]).writeValue(file, 1);
    }
}

gloadStatus ggraph3dRect::loadField(int token, gstr& value)
{
    switch (token) {
    case kw::BOUNDS: return loadRectangle(rect_, value, true);
    case kw::TYPE: {
        // A type other than 0 shows that a TYPE line has been read.
        if (type_ != 0)
            return gload::alreadyLoaded;
        int keyword = -1;
        if (parseKeywordItem(value.data(), keyword) != itemResult::end)
            return gload::invalidValue;
        // The position in the table gives the type: SUNKEN at index 4 becomes type 5. A keyword
        // that is not in the table is refused and the type stays 0.
        for (int i = 0; i < 9; ++i) {
            if (areaTypeTokens[i] == keyword) {
                type_ = i + 1;
                return gload::accepted;
            }
        }
        return gload::invalidValue;
    }
    default: return ggraphObject::loadField(token, value);
    }
}

void ggraph3dRect::draw(gdrawContext& dc) const { dc.area3d(transformRect(rect_).normalized(), type_); }

// The negative inset widens the bounds by one pixel on each side of the rectangle.
void ggraph3dRect::recalcBounds() { setBounds(transformRect(rect_).normalized().inset(-1)); }

// Corners come first unless bodyOnly is set. The types HLINE, VLINE and RECTANGLE (1 to 3) are
// then hit through hitBand() with their own number, while the remaining types are hit anywhere in
// the rectangle.
int ggraph3dRect::hitTest(int32_t x, int32_t y, bool, bool bodyOnly) const
{
    if (!bodyOnly) {
        if (int code = hitTestRectCorner(getBounds(), x, y, true, true))
            return code;
    }
    // Uses the rectangle itself and not the bounds, which are one pixel wider on each side.
    grect r = transformRect(rect_).normalized();
    switch (type_) {
    case 1: return r.hitBand(1, x, y) ? 1 : 0;
    case 2: return r.hitBand(2, x, y) ? 1 : 0;
    case 3: return r.hitBand(3, x, y) ? 1 : 0;
    default: return r.contains(x, y) ? 1 : 0;
    }
}

void ggraph3dRect::transform(int32_t cx2, int32_t cy2, int rotation, bool flipH, bool flipV)
{
    rect_.transform(cx2, cy2, rotation, flipH, flipV);
}

void ggraph3dRect::endGeometryChange()
{
    // As with the other shapes, the pending transform is folded into the rectangle before it is
    // reset.
    rect_ = transformRect(rect_).normalized();
    resetTransform();
}

int ggraph3dRect::beginCreate(int32_t x, int32_t y)
{
    rect_ = grect{x, y, x, y};
    // Falls back to type 1, HLINE, so that a new area has a type that can be written.
    drawingDefaults().get<gprop3dRect>().type.getOr(type_, 1);
    return rectCorner::bottomRight;
}

void ggraph3dRect::setProperties(const gprop3dRect& set, int id)
{
    // An unset or mixed type would leave an area no file takes back: the
    // type stays.
    if (id == gprop::areaType && set.type.hasValue() && set.type.get() >= 1 && set.type.get() <= 9)
        type_ = set.type.get();
}

void ggraph3dRect::collectProperties(gdrawingProperties& record) const { record.get<gprop3dRect>().type.merge(type_); }

ggraphObject* ggraph3dRect::clone(int32_t dx, int32_t dy, fscreen* screen, bool) const
{
    return new ggraph3dRect(*this, dx, dy, screen);
}
