/*
 * Loads, stores, edits and previews a marker plotted inside a rectangle by two analog axes. A
 * preview state picks one of five owned records, and placement gathers the plot, point, trace and
 * label text that this record needs for drawing, hit tests and bounds. The label box is kept
 * relative to the preview point, so it has to be offset by that point before it is used on the
 * screen. The four register references are shared, not owned, and relink follows a change to them.
 * Without a state register the single look lives in the off slot.
 */
#include "screens/model/gindMarker.h"

#include "foundation/valueParsers.h"
#include "registers/ganalogSupplement.h"
#include "registers/gregister.h"
#include "registers/gstringSupplement.h"
#include "registers/registerTables.h"
#include "screens/model/gdrawContext.h"
#include "screens/model/gdrawingProperties.h"
#include "screens/model/gpreviewValues.h"
#include "screens/model/gscreenBatchChange.h"
#include "screens/model/gshapeGeometry.h"
#include "screens/model/rectCorner.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int noRegisterText = 20144;
constexpr int notAnalogText = 20140;
constexpr int notStringText = 20146;
// The position here is the index into records_, for loading and for writing, so the order must
// agree with the gstate values used as indexes.
constexpr int stateTokens[5] = {kw::MASKED_STATE, kw::ERROR_STATE, kw::BLINK_STATE, kw::ON_STATE, kw::OFF_STATE};
// Position plus one is the value kept in axis::shows: 1 for VALUE, 2 for MINIMUM, 3 for MAXIMUM.
constexpr int showsTokens[3] = {kw::VALUE, kw::MINIMUM, kw::MAXIMUM};

template <class P>
gregister* ownerOf(P* part)
{
    return part ? &part->getRegister() : nullptr;
}

// Place on the axis in sixths of its length: the minimum at 2/6, the current value at 4/6, the
// maximum at 5/6, so the three kinds are told apart and keep their order.
int32_t positionNumber(int32_t shows) { return shows == 2 ? 2 : shows == 3 ? 5 : 4; }

// Goes b sixths of the way from one end to the other: from 0 to 600 with b = 4 gives (2 * 0 + 4 *
// 600) / 6 = 400. The products need 64 bits; the result lies between the two ends and fits in 32
// again.
int32_t share(int64_t from, int64_t to, int64_t b) { return static_cast<int32_t>(((6 - b) * from + b * to) / 6); }

// Adding a half before floor rounds to the nearest whole number: 0.833 of 100 is 83.3 and gives
// 83, 0.107 of 100 is 10.7 and gives 11.
int32_t rounded(double f, int64_t n) { return static_cast<int32_t>(std::floor(double(n) * f + 0.5)); }

} // namespace

gindMarker::gindMarker(const gindMarker& source, int32_t dx, int32_t dy, fscreen* screen, bool linkReferences)
    : gindObject(source, dx, dy, screen), plot_(source.plot_.offset(dx, dy)), label_(source.label_),
      register_(source.register_), xAxis_(source.xAxis_), yAxis_(source.yAxis_), labelRegister_(source.labelRegister_)
{
    // The records are copied one by one because each marker owns its own. label_ was taken over
    // without dx and dy, since it is relative to a point that moves with the plot.
    for (int i = 0; i < 5; ++i) {
        if (source.records_[i])
            records_[i] = std::make_unique<gindMarkerLabel>(*source.records_[i]);
    }
    if (linkReferences)
        relink();
}

gindMarker::~gindMarker() = default;

void gindMarker::relink()
{
    // Hands over the four references together, null ones included, so it is called again after a
    // change to one of them.
    linkRegisters({register_, ownerOf(xAxis_.part), ownerOf(yAxis_.part), ownerOf(labelRegister_)});
}

bool gindMarker::anyLabelText() const
{
    for (const auto& each : records_) {
        if (each && each->hasLabelText())
            return true;
    }
    return false;
}

// Storing.

void gindMarker::writeHeader(CObjectFile& file, int indent) const { writeKeywordLine(file, indent, kw::MARKER); }

// Writes tag, shown quantity, minimum and maximum in the order in which loadAxis reads them back.
// An axis without a register leaves no field.
void gindMarker::writeAxis(CObjectFile& file, int indent, int token, const axis& source) const
{
    if (!source.part)
        return;
    writeKeyOf(file, indent, token);
    writeStringValue(file, source.part->getRegisterTag(), 2);
    // The clamp keeps the table index within 0..2 whatever shows holds.
    gkeyword::byToken(showsTokens[std::clamp(source.shows, 1, 3) - 1]).writeValue(file, 2);
    file.writeReal(source.minimum, 2);
    file.writeReal(source.maximum, 1);
}

void gindMarker::writeFields(CObjectFile& file, int indent) const
{
    ggraphObject::writeFields(file, indent);
    if (register_) {
        writeKeyOf(file, indent, kw::REGISTER);
        writeStringValue(file, register_->getTag(), 1);
    }
    writeAxis(file, indent, kw::X_COORDINATE, xAxis_);
    writeAxis(file, indent, kw::Y_COORDINATE, yAxis_);
    if (!plot_.isEmpty())
        writeRectangle(file, indent, kw::BOUNDS, plot_);
    // label_ may hold the default box even when no record has label text, so the box and the label
    // register are written just for markers that show a label. This agrees with isComplete, which
    // refuses a label register without label text.
    bool labelled = anyLabelText();
    if (labelled && !label_.isEmpty())
        writeRectangle(file, indent, kw::LABEL_BOUNDS, label_);
    if (labelled && labelRegister_) {
        writeKeyOf(file, indent, kw::LABEL);
        writeStringValue(file, labelRegister_->getRegisterTag(), 1);
    }
    for (int i = 0; i < 5; ++i) {
        if (!records_[i])
            continue;
        writeKeywordLine(file, indent, stateTokens[i]);
        records_[i]->writeEmbedded(file, indent);
    }
}

gloadStatus gindMarker::loadField(int token, gstr& value)
{
    // State keywords open an embedded record, so they are matched before the plain fields. The
    // record is put into its slot first and then passed on for loading; the slot keeps the
    // ownership.
    for (int i = 0; i < 5; ++i) {
        if (token != stateTokens[i])
            continue;
        if (records_[i])
            return gload::alreadyLoaded;
        records_[i] = std::make_unique<gindMarkerLabel>();
        loadEmbeddedObject(records_[i].get());
        return gload::accepted;
    }
    switch (token) {
    case kw::REGISTER:
        if (register_)
            return gload::alreadyLoaded;
        register_ = readRegisterTag(value);
        if (!register_)
            return gload::invalidValue;
        relink();
        return gload::accepted;
    case kw::X_COORDINATE: return loadAxis(xAxis_, value);
    case kw::Y_COORDINATE: return loadAxis(yAxis_, value);
    case kw::BOUNDS: return loadRectangle(plot_, value, true);
    case kw::LABEL_BOUNDS: return loadRectangle(label_, value, true);
    case kw::LABEL: {
        if (labelRegister_)
            return gload::alreadyLoaded;
        gregister* reg = readRegisterTag(value);
        // A register without a string part is refused in the same way as a missing one.
        labelRegister_ = reg ? reg->getStringSupplement() : nullptr;
        if (!labelRegister_)
            return gload::invalidValue;
        relink();
        return gload::accepted;
    }
    default: return ggraphObject::loadField(token, value);
    }
}

// Reads four items separated by commas: tag, shown quantity, minimum, maximum. A register already
// present marks the axis as loaded, so a repeated field is refused.
gloadStatus gindMarker::loadAxis(axis& target, const gstr& value)
{
    if (target.part)
        return gload::alreadyLoaded;
    gstr tag;
    const char* next = nullptr;
    if (tag.parse(value.data(), next) != itemResult::comma || tag.isEmpty())
        return gload::invalidValue;
    gregister* reg = referenceRegister(tag);
    ganalogSupplement* part = reg->getAnalogSupplement();
    if (!part)
        return gload::invalidValue;
    target.part = part;
    relink();
    int keyword = -1;
    if (parseKeywordItem(next, keyword, next) != itemResult::comma)
        return gload::invalidValue;
    int shows = 0;
    // The position found becomes 1 to 3, for example MAXIMUM gives 3; a keyword outside the table
    // leaves 0, which is refused below.
    for (int i = 0; i < 3; ++i) {
        if (showsTokens[i] == keyword)
            shows = i + 1;
    }
    double minimum = 0;
    double maximum = 0;
    // The minimum must be followed by a comma and the maximum by the end of the value. HUGE_VAL is
    // refused because it is the limit an axis holds before one is set.
    if (shows == 0 || parseDoubleItem(next, minimum, next) != itemResult::comma || minimum == HUGE_VAL
        || parseDoubleItem(next, maximum) != itemResult::end || maximum == HUGE_VAL)
        return gload::invalidValue;
    target.shows = shows;
    target.minimum = minimum;
    target.maximum = maximum;
    return gload::accepted;
}

void gindMarker::afterLoad()
{
    // The default box has to be in place before recalcBounds, which counts label_ into the bounds.
    if (!anyLabelText())
        placeDefaultLabel();
    recalcBounds();
}

bool gindMarker::isComplete() const
{
    int present = 0;
    for (const auto& each : records_)
        present += each ? 1 : 0;
    // With a state register one record of any state is enough. Without one there must be exactly
    // one record, and it must be in the off slot, where chosen looks for it.
    if (register_ ? present == 0 : (!records_[gstate::off] || present != 1))
        return false;
    if (plot_.isEmpty() || !xAxis_.part || !yAxis_.part)
        return false;
    // Label text needs a box to stand in; without label text there must be no label register
    // either.
    return anyLabelText() ? !label_.isEmpty() : labelRegister_ == nullptr;
}

void gindMarker::placeDefaultLabel()
{
    // Unites the images of the records as they lie around the point (0, 0), so the label keeps
    // clear of whichever state is shown.
    grect images;
    for (const auto& each : records_) {
        if (each)
            images.uniteWith(each->imageRect(0, 0));
    }
    if (images.isEmpty())
        images = grect{0, 0, 0, 0};
    int64_t below = int64_t(images.bottom) + 2;
    int64_t beside = int64_t(images.right) + 4;
    // Takes the place nearer to the point, with a tie going beside. Images reaching to right 20
    // and bottom 10 give beside = 24 and below = 12, so the box becomes 0, 12, 100, 26. With no
    // images it becomes 0, 2, 100, 16.
    int32_t left = below < beside ? 0 : wrapCoordinate(beside);
    int32_t top = below < beside ? wrapCoordinate(below) : 0;
    label_ = grect{left, top, wrapCoordinate(int64_t(left) + 100), wrapCoordinate(int64_t(top) + 14)};
}

// The preview.

void gindMarker::previewPoint(int32_t& x, int32_t& y) const
{
    // Uses the plot with the pending transform applied, so the point follows a drag before
    // endGeometryChange stores it.
    grect p = transformRect(plot_).normalized();
    int64_t bx = positionNumber(xAxis_.shows);
    int64_t by = positionNumber(yAxis_.shows);
    // A range of no length has no direction, and the point is set on the right edge. A reversed
    // range runs from right to left: in a plot from 0 to 600 a current value lies at 400, or at
    // 200 when minimum and maximum are reversed.
    if (xAxis_.maximum == xAxis_.minimum)
        x = p.right;
    else if (xAxis_.maximum > xAxis_.minimum)
        x = share(p.left, p.right, bx);
    else
        x = share(p.right, p.left, bx);
    // Screen y grows downwards, so a normal range starts at the bottom: between top 0 and bottom
    // 300 a current value lies at y = 100, two thirds of the way up.
    if (yAxis_.maximum == yAxis_.minimum)
        y = p.bottom;
    else if (yAxis_.minimum > yAxis_.maximum)
        y = share(p.top, p.bottom, by);
    else
        y = share(p.bottom, p.top, by);
}

void gindMarker::previewTrace(gpoint* points) const
{
    grect p = transformRect(plot_).normalized();
    int64_t w = p.width();
    int64_t h = p.height();
    int64_t xs[4];
    int64_t ys[4];
    // The fractions place four sample points. In a 100 by 100 plot at the origin with normal
    // ranges they are (83, 56), (-11, 104), (66, 33) and (54, -28), so the second and fourth fall
    // outside the plot. The third is the place previewPoint gives when both axes show the current
    // value.
    if (xAxis_.maximum == xAxis_.minimum) {
        xs[0] = xs[1] = xs[2] = xs[3] = p.right;
    } else if (xAxis_.maximum > xAxis_.minimum) {
        xs[0] = p.left + rounded(0.833, w);
        xs[1] = p.left - rounded(0.107, w);
        xs[2] = (int64_t(p.left) + 2 * int64_t(p.right)) / 3;
        xs[3] = p.left + rounded(0.543, w);
    } else {
        // For a reversed range the same distances are measured from the right edge, which mirrors
        // the trace.
        xs[0] = p.right - rounded(0.833, w);
        xs[1] = p.right + rounded(0.107, w);
        xs[2] = (int64_t(p.right) + 2 * int64_t(p.left)) / 3;
        xs[3] = p.right - rounded(0.543, w);
    }
    if (yAxis_.maximum == yAxis_.minimum) {
        ys[0] = ys[1] = ys[2] = ys[3] = p.bottom;
    } else if (yAxis_.minimum < yAxis_.maximum) {
        ys[0] = p.top + rounded(0.56, h);
        ys[1] = p.top + rounded(1.038, h);
        ys[2] = (int64_t(p.bottom) + 2 * int64_t(p.top)) / 3;
        ys[3] = p.top - rounded(0.283, h);
    } else {
        ys[0] = p.bottom - rounded(0.56, h);
        ys[1] = p.bottom - rounded(1.038, h);
        ys[2] = (int64_t(p.top) + 2 * int64_t(p.bottom)) / 3;
        ys[3] = p.bottom + rounded(0.283, h);
    }
    // Points outside the plot may pass the 32-bit range, so the 64-bit values go through
    // wrapCoordinate.
    for (int i = 0; i < 4; ++i)
        points[i] = gpoint{wrapCoordinate(xs[i]), wrapCoordinate(ys[i])};
}

const gstr& gindMarker::labelText() const
{
    // The label register wins; without it the label shows the title of the state register.
    if (labelRegister_)
        return previewValues().stringText;
    return registerTitle(register_);
}

gmarkerPlacement gindMarker::placement(const gstr& text) const
{
    gmarkerPlacement place;
    place.plot = transformRect(plot_).normalized();
    previewPoint(place.x, place.y);
    place.label = label_;
    previewTrace(place.trace);
    // The placement keeps a pointer, not a copy, so the text must live as long as the placement is
    // in use.
    place.text = &text;
    return place;
}

const gindMarkerLabel* gindMarker::chosen(bool forHit) const
{
    int s = previewValues().markerState;
    // Without a state register the off slot holds the single look; the plain preview state uses
    // that slot too.
    if (!register_ || s == gstate::plain)
        return records_[gstate::off].get();
    // Blinking is resolved to the state for the current register level, which may be a slot
    // without a record.
    if (s == gstate::blink)
        s = blinkingState(registerLevel(register_));
    if (s < 0 || s > 4)
        return nullptr;
    const gindMarkerLabel* found = records_[s].get();
    // Blink and on are slots 2 and 3, so 5 - s names the other one. A marker that has one of the
    // two can thus be picked in both phases, though it draws nothing in the phase without a
    // record.
    if (!found && forHit && (s == gstate::blink || s == gstate::on))
        found = records_[5 - s].get();
    return found;
}

void gindMarker::draw(gdrawContext& dc) const
{
    if (const gindMarkerLabel* shown = chosen(false))
        shown->draw(dc, placement(labelText()));
}

void gindMarker::drawHandles(gdrawContext& dc, bool reshape) const
{
    dc.handle(plot_.left, plot_.top);
    dc.handle(plot_.left, plot_.bottom);
    dc.handle(plot_.right, plot_.top);
    dc.handle(plot_.right, plot_.bottom);
    // The label's hollow handles appear just while reshaping, and not for an empty box.
    if (!reshape || label_.isEmpty())
        return;
    int32_t x = 0;
    int32_t y = 0;
    previewPoint(x, y);
    grect box = label_.offset(x, y);
    dc.hollowHandle(box.left, box.top);
    dc.hollowHandle(box.right, box.top);
    dc.hollowHandle(box.left, box.bottom);
    dc.hollowHandle(box.right, box.bottom);
}

void gindMarker::recalcBounds()
{
    grect bounds = transformRect(plot_).normalized();
    // Without a plot there is no sensible preview point, so the bounds stay empty and label and
    // images are left out.
    if (bounds.isEmpty()) {
        setBounds(bounds);
        return;
    }
    gmarkerPlacement place = placement(labelText());
    if (!label_.isEmpty())
        bounds.uniteWith(label_.offset(place.x, place.y));
    // Counts in the records of all states, not just the one shown, so a change of preview state
    // stays inside the area that refreshPreview invalidates.
    for (const auto& each : records_) {
        if (each)
            bounds.uniteWith(each->area(place));
    }
    setBounds(bounds);
}

// Tests the label first, then the plot corners, then the body, so a label lying over the plot can
// be grabbed. Label codes are the rectangle codes plus 9; bodyOnly skips both the label and the
// corners.
int gindMarker::hitTest(int32_t x, int32_t y, bool reshape, bool bodyOnly) const
{
    const gindMarkerLabel* shown = chosen(true);
    gmarkerPlacement place = placement(labelText());
    grect box = label_.offset(place.x, place.y);
    if (!bodyOnly) {
        if (reshape && !label_.isEmpty()) {
            if (int code = hitTestRectCorner(box, x, y, true, true))
                return code + 9;
        }
        // The inside of the label box gives 10, which is 1 + 9: the label's counterpart of the 1
        // returned for the body.
        if (shown && shown->hasLabelText() && box.contains(x, y))
            return 10;
        if (int code = hitTestRectCorner(transformRect(plot_).normalized(), x, y, true, true))
            return code;
    }
    return shown && shown->hitTest(place, x, y) ? 1 : 0;
}

void gindMarker::getHandlePoint(int code, int32_t& x, int32_t& y) const
{
    if (code <= 5) {
        getRectCorner(plot_, code, x, y);
        return;
    }
    // Undoes the shift by 9 made in hitTest: code 12 is corner 3 of the label box, which first has
    // to be moved to the preview point.
    int32_t px = 0;
    int32_t py = 0;
    previewPoint(px, py);
    getRectCorner(label_.offset(px, py), code - 9, x, y);
}

bool gindMarker::isInsideRect(const grect& rect) const
{
    // A marker without a record to show cannot lie inside. Otherwise the label, if shown, and the
    // record's area must both fit in the rectangle.
    const gindMarkerLabel* shown = chosen(true);
    if (!shown)
        return false;
    gmarkerPlacement place = placement(labelText());
    if (shown->hasLabelText() && !label_.offset(place.x, place.y).isInside(rect))
        return false;
    return shown->area(place).isInside(rect);
}

void gindMarker::moveHandle(int code, int32_t dx, int32_t dy)
{
    // Takes the codes that hitTest gives: below 6 for the plot, 10 to 14 for the label. Others
    // change nothing.
    if (code < 6)
        plot_.moveHandle(code, dx, dy);
    else if (code >= 10 && code <= 14)
        label_.moveHandle(code - 9, dx, dy);
}

void gindMarker::transform(int32_t cx2, int32_t cy2, int rotation, bool flipH, bool flipV)
{
    plot_.transform(cx2, cy2, rotation, flipH, flipV);
    // Turned about (0, 0) and not about the centre given, because the label box is relative to the
    // preview point.
    label_.transformPosition(0, 0, rotation, flipH, flipV);
    // A quarter turn exchanges the axes, and one of them then runs backwards. With x 0..100 and y
    // 0..50, rotation 1 gives x 50..0 and y 0..100: what rose upwards now rises to the left. The
    // other turn gives x 0..50 and y 100..0.
    if (rotation == 1) {
        std::swap(xAxis_, yAxis_);
        std::swap(xAxis_.minimum, xAxis_.maximum);
    } else if (rotation != 0) {
        std::swap(xAxis_, yAxis_);
        std::swap(yAxis_.minimum, yAxis_.maximum);
    } else {
        // A mirrored plot keeps its registers and has the limits of that axis exchanged, so the
        // preview point moves to the mirrored side.
        if (flipH)
            std::swap(xAxis_.minimum, xAxis_.maximum);
        if (flipV)
            std::swap(yAxis_.minimum, yAxis_.maximum);
    }
}

void gindMarker::endGeometryChange()
{
    plot_ = transformRect(plot_).normalized();
    // The pending transform is not applied here: the box hangs on the preview point and moves with
    // the plot.
    label_ = label_.normalized();
    resetTransform();
}

// Creation and properties.

int gindMarker::beginCreate(int32_t x, int32_t y)
{
    const gpropMarker& set = drawingDefaults().get<gpropMarker>();
    plot_ = grect{x, y, x, y};
    register_ = referredObject(set.reg);
    xAxis_.part = referredObject(set.xReg);
    yAxis_.part = referredObject(set.yReg);
    labelRegister_ = referredObject(set.labelReg);
    // Quantities and limits not set in the defaults become the current value and the range 0 to
    // 100.
    set.xShows.getOr(xAxis_.shows, 1);
    set.yShows.getOr(yAxis_.shows, 1);
    set.xMinimum.getOr(xAxis_.minimum, 0.0);
    set.xMaximum.getOr(xAxis_.maximum, 100.0);
    set.yMinimum.getOr(yAxis_.minimum, 0.0);
    set.yMaximum.getOr(yAxis_.maximum, 100.0);
    relink();
    for (auto& each : records_)
        each.reset();
    // With a state register the enabled states get records; if none is enabled the marker has no
    // record and isComplete refuses it. Without a register the static look goes into the off slot.
    if (register_) {
        for (int i = 0; i < 5; ++i) {
            if (!set.states[i].enable.isTrue())
                continue;
            records_[i] = std::make_unique<gindMarkerLabel>();
            records_[i]->apply(set.states[i]);
        }
    } else {
        records_[gstate::off] = std::make_unique<gindMarkerLabel>();
        records_[gstate::off]->apply(set.staticRecord);
    }
    // Has to follow the records, whose images decide where the label box goes.
    placeDefaultLabel();
    return rectCorner::bottomRight;
}

void gindMarker::drawCreateFeedback(gdrawContext& dc) const { dc.xorFrame(plot_); }

void gindMarker::setProperties(const gpropMarker& set, int id, int stateId)
{
    switch (id) {
    case gprop::registerRef:
        register_ = referredObject(set.reg);
        if (!register_) {
            // Losing the state register leaves one look. An existing off record stays; otherwise
            // the first found of on, blink, error and masked moves into the off slot, and the rest
            // are dropped. With records in slots 1 and 3, slot 3 is kept and slot 1 is lost.
            for (int from : {3, 2, 1, 0}) {
                if (!records_[gstate::off] && records_[from])
                    records_[gstate::off] = std::move(records_[from]);
            }
            for (int i = 0; i < 4; ++i)
                records_[i].reset();
        }
        relink();
        return;
    case gprop::xRegister:
        xAxis_.part = referredObject(set.xReg);
        relink();
        return;
    case gprop::yRegister:
        yAxis_.part = referredObject(set.yReg);
        relink();
        return;
    case gprop::labelRegister:
        labelRegister_ = referredObject(set.labelReg);
        relink();
        return;
    case gprop::xShows: set.xShows.getOr(xAxis_.shows, 1); return;
    case gprop::yShows: set.yShows.getOr(yAxis_.shows, 1); return;
    case gprop::xMinimum: set.xMinimum.getOr(xAxis_.minimum, 0.0); return;
    case gprop::xMaximum: set.xMaximum.getOr(xAxis_.maximum, 100.0); return;
    // The ids without an axis in their name stand for the limits of the y axis here.
    case gprop::minimum: set.yMinimum.getOr(yAxis_.minimum, 0.0); return;
    case gprop::maximum: set.yMaximum.getOr(yAxis_.maximum, 100.0); return;
    default: break;
    }
    const gpropMarkerValues* values = set.record(stateId);
    if (!values)
        return;
    // From here on the id concerns one record. A state counts just for a marker with a state
    // register, the plain id for one without; other combinations change nothing.
    bool stateful = register_ && stateId != gstate::plain;
    if (id == gprop::enable) {
        if (!stateful || !values->enable.hasValue())
            return;
        std::unique_ptr<gindMarkerLabel>& slot = records_[stateId];
        if (values->enable.isTrue()) {
            if (!slot)
                slot = std::make_unique<gindMarkerLabel>();
            slot->apply(*values);
            return;
        }
        // The last record cannot be disabled, as isComplete needs one. With on and off present,
        // disabling on leaves one record, and disabling off is then ignored.
        int present = 0;
        for (const auto& each : records_)
            present += each ? 1 : 0;
        if (slot && present > 1)
            slot.reset();
        return;
    }
    gindMarkerLabel* target = nullptr;
    if (stateful)
        target = records_[stateId].get();
    else if (!register_ && stateId == gstate::plain)
        target = records_[gstate::off].get();
    if (target)
        target->applyOne(*values, id);
}

void gindMarker::collectProperties(gdrawingProperties& record) const
{
    gpropMarker& set = record.get<gpropMarker>();
    set.reg.merge(register_);
    set.xReg.merge(xAxis_.part);
    set.yReg.merge(yAxis_.part);
    set.labelReg.merge(labelRegister_);
    set.xShows.merge(xAxis_.shows);
    set.yShows.merge(yAxis_.shows);
    set.xMinimum.merge(xAxis_.minimum);
    set.xMaximum.merge(xAxis_.maximum);
    set.yMinimum.merge(yAxis_.minimum);
    set.yMaximum.merge(yAxis_.maximum);
    // Without a state register the single record is reported as the static look, and the five
    // states are left untouched.
    if (!register_) {
        if (records_[gstate::off]) {
            set.staticRecord.enable.merge(1);
            records_[gstate::off]->mergeInto(set.staticRecord);
        }
        return;
    }
    for (int i = 0; i < 5; ++i) {
        // An absent state reports 0 for enable but gives no values of its own.
        set.states[i].enable.merge(records_[i] ? 1 : 0);
        if (records_[i])
            records_[i]->mergeInto(set.states[i]);
    }
}

void gindMarker::refreshPreview(bool blinkTick)
{
    // A blink tick is passed over below level 3; other refreshes repaint whatever the level.
    if (blinkTick && registerLevel(register_) < 3)
        return;
    invalidate(getBounds());
}

ggraphObject* gindMarker::clone(int32_t dx, int32_t dy, fscreen* screen, bool linkReferences) const
{
    return new gindMarker(*this, dx, dy, screen, linkReferences);
}

bool gindMarker::usesRegister(const gregister* reg) const
{
    // Axes and label refer to parts of registers, so their owners are compared. The null test
    // matters because an unset reference would otherwise match a null argument.
    return reg
        && (register_ == reg || ownerOf(xAxis_.part) == reg || ownerOf(yAxis_.part) == reg
            || ownerOf(labelRegister_) == reg);
}

void gindMarker::imagesUnloading()
{
    // Bounds depend on the images, so the old area is invalidated before the change and the new
    // one after recalcBounds.
    invalidate(getBounds());
    for (auto& each : records_) {
        if (each)
            each->imagesUnloading();
    }
    recalcBounds();
    invalidate(getBounds());
}

void gindMarker::imagesLoaded(bool quiet)
{
    // quiet leaves out the repaints, but the bounds are still computed again.
    if (!quiet)
        invalidate(getBounds());
    for (auto& each : records_) {
        if (each)
            each->imagesLoaded(quiet);
    }
    recalcBounds();
    if (!quiet)
        invalidate(getBounds());
}

void gindMarker::collectImages() const
{
    for (const auto& each : records_) {
        if (each)
            each->collectImages();
    }
}

int gindMarker::replaceText(const gscreenBatchChange& change, gstr& log)
{
    int count = 0;
    if (change.registers) {
        // Dropped here and built again by relink below, which therefore runs even when no
        // reference has changed.
        uses_.clear();
        // One reference: a single replacement in its tag, then the register
        // of the new tag when it has the part needed.
        auto rebind = [&](gregister* current, int wrongClassId, auto take) {
            if (!current)
                return;
            gstr tag(current->getTag());
            // A tag without the searched text is passed over without a log line and without being
            // counted.
            if (!change.replaceFirstIn(tag))
                return;
            gstr line;
            gregister* found = station::registers().find(tag);
            // The log names the new tag that failed together with the title of the register still
            // in use.
            if (!found)
                log.append(line.format(noRegisterText, tag, current->getTitle(true)));
            else if (!take(*found))
                log.append(line.format(wrongClassId, tag, current->getTitle(true)));
            else
                ++count;
        };
        // This callback accepts every register, so the message id 0 is not used.
        rebind(register_, 0, [this](gregister& reg) {
            register_ = &reg;
            return true;
        });
        rebind(ownerOf(xAxis_.part), notAnalogText, [this](gregister& reg) {
            ganalogSupplement* part = reg.getAnalogSupplement();
            // A register without an analog part leaves the axis as it was; returning false has the
            // refusal logged.
            xAxis_.part = part ? part : xAxis_.part;
            return part != nullptr;
        });
        rebind(ownerOf(yAxis_.part), notAnalogText, [this](gregister& reg) {
            ganalogSupplement* part = reg.getAnalogSupplement();
            yAxis_.part = part ? part : yAxis_.part;
            return part != nullptr;
        });
        rebind(ownerOf(labelRegister_), notStringText, [this](gregister& reg) {
            gstringSupplement* part = reg.getStringSupplement();
            labelRegister_ = part ? part : labelRegister_;
            return part != nullptr;
        });
        relink();
    }
    // Runs whether or not registers are replaced; the records add their own replacements to the
    // count.
    for (auto& each : records_) {
        if (each)
            count += each->replaceText(change);
    }
    return count;
}
