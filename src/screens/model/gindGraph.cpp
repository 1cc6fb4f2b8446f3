/*
 * Stores, edits and previews a graph of an analog register. type_, from 1 to 8, governs
 * everything: drawsLine, isFilled and hasMarkers derive from it which of line_, fill_ and image_
 * are saved, required, drawn and edited. draw and hitTest both take their points from
 * previewPoints, so strokes, bars and markers are tested where they are painted. A pending
 * transform is applied through transformRect on reading, until endGeometryChange folds it into
 * rect_. When register_ is set, linkRegister has to follow with the same register.
 */
#include "screens/model/gindGraph.h"

#include "foundation/valueParsers.h"
#include "registers/ganalogSupplement.h"
#include "registers/gregister.h"
#include "screens/model/gbitmap.h"
#include "screens/model/gdrawContext.h"
#include "screens/model/gdrawingProperties.h"
#include "screens/model/gshapeGeometry.h"
#include "screens/model/rectCorner.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int notAnalogText = 20140;
// The order is the meaning: type_ is the index plus one, so VLINE at index 4 is type 5. Loading,
// saving and the type predicates all depend on it.
constexpr int typeTokens[8] = {kw::LINE,  kw::V_FILLED_LINE, kw::V_LINE_MARKERS, kw::V_FILLED_LINE_MARKERS,
                               kw::VLINE, kw::BARS,          kw::MARKERS,        kw::HLINE};

// Casting a double outside the int32_t range is undefined, so such values are held at the limits.
// The negated comparison also catches NaN, which becomes INT32_MIN.
int32_t toCoordinate(double v)
{
    if (!(v > -2147483648.0))
        return INT32_MIN;
    if (!(v < 2147483647.0))
        return INT32_MAX;
    return static_cast<int32_t>(v);
}

// n points of the preview wave over m steps.
std::vector<gpoint> wave(const grect& r, int32_t n, int32_t m)
{
    std::vector<gpoint> points;
    points.reserve(size_t(n));
    double w = double(r.width());
    double h = double(r.height());
    for (int32_t i = 0; i < n; ++i) {
        // Dividing by m spreads the same stretch of wave over the width however many points there
        // are. m must be at least 1, which previewPoints ensures.
        double t = double(i) * 8 / m;
        double u = 0.3 + double(i) * 1.5 * 8 / m;
        // With left 10, width 100 and m 4, point 1 lies at floor(10.5 + 25) = 35.
        int32_t x = toCoordinate(std::floor(r.left + 0.5 + double(i) * w / m));
        // The sum in brackets lies between 0.3 and 3.7, so a quarter of it keeps the wave between
        // 0.075 and 0.925 of the height. Point 0 with height 100 is 66 above the bottom.
        int32_t y = toCoordinate(double(r.bottom) - std::trunc((std::sin(t) + 0.7 * std::cos(u) + 2.0) * h * 0.25));
        points.push_back({x, y});
    }
    return points;
}

// Tells whether a property set carries any line value at all; if not, setProperties uses the
// drawing defaults on a type change.
bool hasAnyLine(const gpropLineValues& v) { return v.style.hasValue() || v.width.hasValue() || v.colour.isSet(); }

bool hasAnyFill(const gpropFillValues& v)
{
    return v.kind.hasValue() || v.pattern.hasValue() || v.foreground.isSet() || v.background.isSet();
}

// Projects the point onto the segment and clamps t, so that beyond an end the distance is to that
// end. From (0, 0) to (10, 0), the point (13, 4) has t 1.3, clamped to 1, and distance 5. A
// segment of no length uses t 0, which avoids dividing by zero.
double distanceToSegment(const gpoint& a, const gpoint& b, double x, double y)
{
    double dx = double(b.x) - a.x;
    double dy = double(b.y) - a.y;
    double length = dx * dx + dy * dy;
    double t = length > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / length : 0;
    t = std::clamp(t, 0.0, 1.0);
    double px = a.x + t * dx - x;
    double py = a.y + t * dy - y;
    return std::sqrt(px * px + py * py);
}

} // namespace

gindGraph::gindGraph(const gindGraph& source, int32_t dx, int32_t dy, fscreen* screen, bool linkReferences)
    : gindObject(source, dx, dy, screen), rect_(source.rect_.offset(dx, dy)), register_(source.register_),
      type_(source.type_), top_(source.top_), bottom_(source.bottom_), line_(source.line_), fill_(source.fill_),
      image_(source.image_)
{
    // The copy always takes over the register pointer, but is linked to the register only on
    // request.
    if (linkReferences && register_)
        linkRegister(&register_->getRegister());
}

void gindGraph::writeHeader(CObjectFile& file, int indent) const { writeKeywordLine(file, indent, kw::GRAPH); }

void gindGraph::writeFields(CObjectFile& file, int indent) const
{
    ggraphObject::writeFields(file, indent);
    if (!rect_.isEmpty())
        writeRectangle(file, indent, kw::BOUNDS, rect_);
    // The order tag, bottom, top is the one loadGraphRegister reads back.
    if (register_) {
        writeKeyOf(file, indent, kw::REGISTER);
        writeStringValue(file, register_->getRegisterTag(), 2);
        file.writeReal(bottom_, 2);
        file.writeReal(top_, 1);
    }
    if (type_ >= 1 && type_ <= 8) {
        writeKeyOf(file, indent, kw::TYPE);
        gkeyword::byToken(typeTokens[type_ - 1]).writeValue(file, 1);
    }
    if (drawsLine(type_))
        writeAppearance(file, indent, kw::LINE_STYLE, line_);
    if (isFilled(type_))
        writeAppearance(file, indent, kw::FILL_STYLE, fill_);
    if (hasMarkers(type_) && image_.hasName()) {
        writeKeyOf(file, indent, kw::IMAGE);
        writeStringValue(file, image_.name(), 1);
    }
}

gloadStatus gindGraph::loadField(int token, gstr& value)
{
    switch (token) {
    case kw::BOUNDS: return loadRectangle(rect_, value, true);
    case kw::REGISTER: return loadGraphRegister(value);
    case kw::TYPE: {
        // Type 0 means none read so far, so a second TYPE is refused.
        if (type_ != 0)
            return gload::alreadyLoaded;
        int keyword = -1;
        if (parseKeywordItem(value.data(), keyword) != itemResult::end)
            return gload::invalidValue;
        for (int i = 0; i < 8; ++i) {
            if (typeTokens[i] == keyword) {
                type_ = i + 1;
                return gload::accepted;
            }
        }
        return gload::invalidValue;
    }
    // Appearance fields are accepted without looking at type_, which may still be 0 here;
    // isComplete checks later that they fit the type.
    case kw::LINE_STYLE: return loadAppearance(line_, value);
    case kw::FILL_STYLE: return loadAppearance(fill_, value);
    case kw::IMAGE: {
        gloadStatus status = image_.load(value, true);
        if (status == gload::accepted)
            image_.find();
        return status;
    }
    default: return ggraphObject::loadField(token, value);
    }
}

gloadStatus gindGraph::loadGraphRegister(const gstr& value)
{
    if (register_)
        return gload::alreadyLoaded;
    gstr tag;
    const char* next = nullptr;
    if (tag.parse(value.data(), next) != itemResult::comma || tag.isEmpty())
        return gload::invalidValue;
    gregister* reg = referenceRegister(tag);
    // Only a register with an analog part can be plotted; for others the pointer is null and the
    // field is refused.
    register_ = reg->getAnalogSupplement();
    if (!register_)
        return gload::invalidValue;
    linkRegister(reg);
    double bottom = 0;
    double top = 0;
    // Both limits must be finite, and they are stored only once both have been read, so a bad top
    // does not leave a new bottom behind.
    if (parseDoubleItem(next, bottom, next) != itemResult::comma || !std::isfinite(bottom)
        || parseDoubleItem(next, top) != itemResult::end || !std::isfinite(top))
        return gload::invalidValue;
    bottom_ = bottom;
    top_ = top;
    return gload::accepted;
}

bool gindGraph::isComplete() const
{
    if (rect_.isEmpty() || !register_ || type_ == 0)
        return false;
    // These are equalities, so a surplus appearance fails just as a missing one does. Type 6 needs
    // a line and a fill and must have no image name; type 7 needs only the image.
    return line_.isSet() == drawsLine(type_) && fill_.isSet() == isFilled(type_)
        && image_.hasName() == hasMarkers(type_);
}

// The preview.

int32_t gindGraph::pointCount() const
{
    int32_t n = register_ ? register_->elementCount() : 0;
    // The register's count is not trusted as a size: a negative one becomes 0 and a large one
    // stops at mostPreviewPoints, which bounds the memory and the drawing work.
    return std::clamp(n, int32_t(0), mostPreviewPoints);
}

std::vector<gpoint> gindGraph::previewPoints() const
{
    grect r = transformRect(rect_).normalized();
    int32_t n = pointCount();
    // Bars and horizontal strokes fill the space between neighbouring points, so n values need n +
    // 1 points. The extra one closes the last column at the right edge: 4 values give 5 points.
    if (type_ == 6 || type_ == 8) {
        // Returning here keeps m from being 0 in wave and back() from being called on an empty
        // vector.
        if (n == 0)
            return {};
        std::vector<gpoint> points = wave(r, n, n);
        points.push_back({r.right, points.back().y});
        return points;
    }
    // The other types put a point on each end, hence n - 1 steps and at least two points, even
    // without a register.
    n = std::max(n, int32_t(2));
    std::vector<gpoint> points = wave(r, n, n - 1);
    // Pins the last point to the right edge, whatever the rounding in wave gave.
    points.back().x = r.right;
    return points;
}

void gindGraph::draw(gdrawContext& dc) const
{
    if (rect_.isEmpty() || type_ < 1 || type_ > 8)
        return;
    grect r = transformRect(rect_).normalized();
    std::vector<gpoint> points = previewPoints();
    if (type_ == 6 || type_ == 8) {
        // Each column runs from point i to point i + 1 at the height of point i. Writing i + 1 <
        // size() also copes with an empty vector, where size() - 1 would wrap round.
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            if (type_ == 6)
                dc.rectangle(grect{points[i].x, points[i].y, points[i + 1].x, r.bottom}, line_, fill_);
            else
                dc.line(points[i].x, points[i].y, points[i + 1].x, points[i].y, line_);
        }
        return;
    }
    if (isFilled(type_)) {
        // The outline is closed along the bottom in a copy, so the two added corners get no
        // markers below.
        std::vector<gpoint> area = points;
        area.push_back({r.right, r.bottom});
        area.push_back({r.left, r.bottom});
        dc.polygon(area.data(), static_cast<int>(area.size()), line_, fill_);
    } else if (type_ == 1 || type_ == 3) {
        dc.polyline(points.data(), static_cast<int>(points.size()), line_);
    } else if (type_ == 5) {
        for (const gpoint& p : points)
            dc.line(p.x, r.bottom, p.x, p.y, line_);
    }
    // Markers come last and so lie over the line or area. For type 7 they are all that is drawn.
    if (!hasMarkers(type_))
        return;
    if (const gbitmap* image = image_.drawn()) {
        for (const gpoint& p : points)
            dc.image(p.x, p.y, *image);
    }
}

void gindGraph::drawHandles(gdrawContext& dc, bool) const
{
    dc.handle(rect_.left, rect_.top);
    dc.handle(rect_.left, rect_.bottom);
    dc.handle(rect_.right, rect_.top);
    dc.handle(rect_.right, rect_.bottom);
}

void gindGraph::recalcBounds()
{
    grect r = transformRect(rect_).normalized();
    // An empty rectangle is passed on as it is, without room for line or markers, since draw
    // paints nothing for it.
    if (r.isEmpty()) {
        setBounds(r);
        return;
    }
    grect bounds = drawsLine(type_) ? r.inset(-line_.getWidth()) : r;
    if (hasMarkers(type_)) {
        if (const gbitmap* image = image_.drawn()) {
            const grect& ib = image->getBounds();
            // A marker may sit on any point of the rectangle, so each edge moves out by the
            // image's own bounds. Edges 10 and 110 with image bounds from -4 to 4 give 6 and 114.
            bounds.uniteWith(grect{wrapCoordinate(int64_t(r.left) + ib.left), wrapCoordinate(int64_t(r.top) + ib.top),
                                   wrapCoordinate(int64_t(r.right) + ib.right),
                                   wrapCoordinate(int64_t(r.bottom) + ib.bottom)});
        }
    }
    setBounds(bounds);
}

// Works out from x the one column to test instead of trying them all.
bool gindGraph::hitColumns(const grect& r, const std::vector<gpoint>& points, int32_t x, int32_t y) const
{
    int64_t n = type_ == 5 ? int64_t(points.size()) : int64_t(points.size()) - 1;
    int64_t c = type_ == 5 ? n - 1 : n;
    // Must come before the clamp, whose upper limit c - 1 would otherwise be below 0.
    if (c <= 0)
        return false;
    // Dividing by the width plus one keeps the right edge inside the last column. For bars with
    // left 0, width 100 and 4 columns, x 30 gives 1.19, so column 1, which runs from 25 to 50; x
    // 100 gives 3.96, so column 3.
    int64_t column = static_cast<int64_t>(std::floor(double(int64_t(x) - r.left) / double(r.width() + 1) * double(c)));
    if (type_ == 5 && x != r.left)
        ++column;
    // An x just outside the rectangle goes to the nearest column, so the part of the line that
    // sticks out can still be hit.
    column = std::clamp<int64_t>(column, 0, c - 1);
    const gpoint& p = points[size_t(column)];
    int32_t w = line_.getWidth();
    if (type_ == 5)
        return grect{p.x, p.y, p.x, r.bottom}.normalized().inset(-w).contains(x, y);
    const gpoint& q = points[size_t(column) + 1];
    if (type_ == 8)
        return grect{p.x, p.y, q.x, p.y}.normalized().inset(-w).contains(x, y);
    grect bar = grect{p.x, p.y, q.x, r.bottom}.normalized();
    if (!bar.inset(-w).contains(x, y))
        return false;
    grect inner = bar.inset(w);
    // A bar with an empty fill is hit only on its outline, unless the line leaves no inside.
    return fill_.getKind() != gfillInfo::empty || inner.isEmpty() || !inner.contains(x, y);
}

bool gindGraph::hitSegments(const std::vector<gpoint>& points, int32_t x, int32_t y, const grect& r) const
{
    int64_t segments = int64_t(points.size()) - 1;
    if (segments <= 0)
        return false;
    // Picks the segment by x as hitColumns does for bars, and measures the distance to that one
    // alone.
    int64_t column =
        static_cast<int64_t>(std::floor(double(int64_t(x) - r.left) / double(r.width() + 1) * double(segments)));
    column = std::clamp<int64_t>(column, 0, segments - 1);
    return distanceToSegment(points[size_t(column)], points[size_t(column) + 1], x, y) <= line_.getWidth();
}

int gindGraph::hitTest(int32_t x, int32_t y, bool, bool bodyOnly) const
{
    grect r = transformRect(rect_).normalized();
    // Corners are tried before the body, so a handle wins where both lie under the point. With
    // bodyOnly they are skipped and the result is just 0 or 1.
    if (!bodyOnly) {
        if (int code = hitTestRectCorner(r, x, y, true, true))
            return code;
    }
    if (r.isEmpty() || type_ < 1 || type_ > 8)
        return 0;
    std::vector<gpoint> points = previewPoints();
    bool hit = false;
    if (type_ == 5 || type_ == 6 || type_ == 8) {
        hit = hitColumns(r, points, x, y);
    } else if (isFilled(type_)) {
        // Types 2 and 4 are tested against the whole rectangle, not the wave: with a fill any
        // point in it counts, without one only a band along its edge.
        int32_t w = line_.getWidth();
        grect inner = r.inset(w);
        hit = r.inset(-w).contains(x, y)
            && (fill_.getKind() != gfillInfo::empty || inner.isEmpty() || !inner.contains(x, y));
    } else if (type_ == 1 || type_ == 3) {
        hit = hitSegments(points, x, y, r);
    }
    // Markers are tried only if the line or area was missed; for type 7 this is the only test of
    // the body.
    if (!hit && hasMarkers(type_)) {
        if (const gbitmap* image = image_.drawn()) {
            for (const gpoint& p : points) {
                if (image->getBounds().offset(p.x, p.y).contains(x, y))
                    return 1;
            }
        }
    }
    return hit ? 1 : 0;
}

void gindGraph::getHandlePoint(int code, int32_t& x, int32_t& y) const { getRectCorner(rect_, code, x, y); }

void gindGraph::transform(int32_t cx2, int32_t cy2, int rotation, bool flipH, bool flipV)
{
    rect_.transform(cx2, cy2, rotation, flipH, flipV);
}

void gindGraph::endGeometryChange()
{
    // The pending transform moves into rect_ and is then cleared; left in place, it would be
    // applied a second time by the next transformRect.
    rect_ = transformRect(rect_).normalized();
    resetTransform();
}

// Creation and properties.

int gindGraph::beginCreate(int32_t x, int32_t y)
{
    const gpropGraph& set = drawingDefaults().get<gpropGraph>();
    // The rectangle starts as a single point, and the bottom right corner is returned as the one
    // to go on with.
    rect_ = grect{x, y, x, y};
    // The type has to be known first, because it decides below which appearances are taken from
    // the defaults.
    set.type.getOr(type_, 0);
    set.top.getOr(top_, 100.0);
    set.bottom.getOr(bottom_, 0.0);
    register_ = referredObject(set.reg);
    linkRegister(register_ ? &register_->getRegister() : nullptr);
    if (drawsLine(type_))
        line_.apply(set.line);
    if (isFilled(type_))
        fill_.apply(set.fill);
    if (hasMarkers(type_)) {
        image_.setName(set.image.name.hasValue() ? static_cast<const gstrSlice&>(set.image.name.getValue())
                                                 : noImageName());
        image_.find();
    }
    return rectCorner::bottomRight;
}

void gindGraph::drawCreateFeedback(gdrawContext& dc) const
{
    if (!isFilled(type_))
        dc.xorFrame(rect_);
}

void gindGraph::setProperties(const gpropGraph& set, int id)
{
    const gpropGraph& defaults = drawingDefaults().get<gpropGraph>();
    switch (id) {
    case gprop::image:
        if (hasMarkers(type_) && set.image.name.hasValue()) {
            image_.setName(set.image.name.getValue());
            image_.find();
        }
        return;
    case gprop::registerRef:
        register_ = referredObject(set.reg);
        linkRegister(register_ ? &register_->getRegister() : nullptr);
        return;
    case gprop::minimum: set.bottom.getOr(bottom_, 0.0); return;
    case gprop::maximum: set.top.getOr(top_, 100.0); return;
    case gprop::graphType: {
        // The old type is kept both as the fallback when the set has no type and to see which
        // appearances the new one adds. Those come from the set if it carries any value, otherwise
        // from the defaults; appearances already in use stay. From type 1 to 4 the line is kept,
        // while fill and image are taken.
        int32_t old = type_;
        set.type.getOr(type_, old);
        if (drawsLine(type_) && !drawsLine(old))
            line_.apply(hasAnyLine(set.line) ? set.line : defaults.line);
        if (isFilled(type_) && !isFilled(old))
            fill_.apply(hasAnyFill(set.fill) ? set.fill : defaults.fill);
        if (hasMarkers(type_) && !hasMarkers(old)) {
            const gtriStateString& name = set.image.name.hasValue() ? set.image.name : defaults.image.name;
            image_.setName(name.hasValue() ? static_cast<const gstrSlice&>(name.getValue()) : noImageName());
            image_.find();
        }
        return;
    }
    default:
        // Any other id is offered to both the line and the fill, as far as the type uses them.
        if (drawsLine(type_))
            line_.applyOne(set.line, id);
        if (isFilled(type_))
            fill_.applyOne(set.fill, id);
        return;
    }
}

void gindGraph::collectProperties(gdrawingProperties& record) const
{
    gpropGraph& set = record.get<gpropGraph>();
    set.reg.merge(register_);
    set.type.merge(type_);
    set.top.merge(top_);
    set.bottom.merge(bottom_);
    // Only appearances the type uses are merged, so leftovers from an earlier type do not show up
    // as properties.
    if (drawsLine(type_))
        line_.mergeInto(set.line);
    if (isFilled(type_))
        fill_.mergeInto(set.fill);
    if (hasMarkers(type_))
        set.image.name.merge(image_.name());
}

void gindGraph::refreshPreview(bool blinkTick)
{
    // A blink tick repaints only if registerLevel gives more than 2; other calls always repaint.
    if (blinkTick && registerLevel(register_ ? &register_->getRegister() : nullptr) <= 2)
        return;
    invalidate(getBounds());
}

ggraphObject* gindGraph::clone(int32_t dx, int32_t dy, fscreen* screen, bool linkReferences) const
{
    return new gindGraph(*this, dx, dy, screen, linkReferences);
}

bool gindGraph::usesRegister(const gregister* reg) const
{
    // A null register matches nothing, not even a graph that has no register.
    return reg && register_ && &register_->getRegister() == reg;
}

void gindGraph::imagesUnloading()
{
    if (!hasMarkers(type_))
        return;
    // The old bounds are invalidated while they still include the markers; the bounds are then
    // worked out afresh without the images.
    invalidate(getBounds());
    image_.unloading();
    recalcBounds();
    invalidate(getBounds());
}

void gindGraph::imagesLoaded(bool quiet)
{
    if (!hasMarkers(type_))
        return;
    // The bounds are saved before they change, so that both the old and the new place are
    // repainted. They are recalculated even when quiet, which suppresses only the repaint and the
    // modified mark.
    grect old = getBounds();
    bool changed = image_.loaded();
    recalcBounds();
    if (quiet)
        return;
    invalidate(old);
    invalidate(getBounds());
    if (changed)
        markStationModified();
}

void gindGraph::collectImages() const
{
    if (hasMarkers(type_))
        image_.collect();
}

int gindGraph::replaceText(const gscreenBatchChange& change, gstr& log)
{
    return rebindByTag(change, log, register_ ? &register_->getRegister() : nullptr, notAnalogText,
                       [this](gregister& reg) {
                           ganalogSupplement* part = reg.getAnalogSupplement();
                           // Returning false for a register without an analog part leaves the
                           // present binding as it was.
                           if (!part)
                               return false;
                           register_ = part;
                           linkRegister(&reg);
                           return true;
                       });
}
