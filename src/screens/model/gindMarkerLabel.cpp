/*
 * Holds what a marker shows in one state and takes it through loading, saving, property editing,
 * drawing and hit testing. Values come in from a file through loadField, or from a property record
 * through apply and applyOne; writeFields and mergeInto carry them back out. Positions are not
 * stored here: a gmarkerPlacement comes with the call, and drawing and hit testing share the same
 * small geometry helpers. Label text and label style form a pair, present together or absent
 * together, and the editing methods keep it so. In property records the lines are numbered 0 for
 * the X leader, 1 for the Y leader and 2 for the trace.
 */
#include "screens/model/gindMarkerLabel.h"

#include "screens/model/gbezier.h"
#include "screens/model/gbitmap.h"
#include "screens/model/ggraphObject.h"
#include "screens/model/gpropStates.h"
#include "screens/model/gscreenBatchChange.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

namespace {

// Splits the four trace points into two pairs that both begin at an outer end of the curve: a
// takes points 0 and 1, b takes 3 and then 2. Drawing and hit testing both use this order, so they
// work on the same curve.
void traceNodes(const gmarkerPlacement& place, grect& a, grect& b)
{
    const gpoint* p = place.trace;
    a = grect{p[0].x, p[0].y, p[1].x, p[1].y};
    b = grect{p[3].x, p[3].y, p[2].x, p[2].y};
}

// A Bezier curve stays inside the hull of its four points, so their bounding box is enough to
// cover it, though it may be larger than the curve itself.
grect traceBox(const gmarkerPlacement& place)
{
    grect box;
    for (const gpoint& p : place.trace)
        box.uniteWith(grect{p.x, p.y, p.x, p.y});
    return box;
}

// The rectangle has no width, as left and right are both place.x. Callers normalize it, in case
// top and bottom are swapped, and then grow it by the line width with a negative inset, without
// which there would be no area to test.
grect xLeaderRect(const gmarkerPlacement& place) { return grect{place.x, place.plot.top, place.x, place.plot.bottom}; }

grect yLeaderRect(const gmarkerPlacement& place) { return grect{place.plot.left, place.y, place.plot.right, place.y}; }

} // namespace

void gindMarkerLabel::writeHeader(CObjectFile&, int) const {}

void gindMarkerLabel::writeFields(CObjectFile& file, int indent) const
{
    // An image without a name gets no entry; isComplete refuses such a look anyway.
    if (image_.hasName()) {
        writeKeyOf(file, indent, kw::IMAGE);
        writeStringValue(file, image_.name(), 1);
    }
    writeAppearance(file, indent, kw::X_LEADER, xLeader_);
    writeAppearance(file, indent, kw::Y_LEADER, yLeader_);
    writeAppearance(file, indent, kw::LINE, trace_);
    // The style is written just for a label that has text, since isComplete would reject a style
    // standing alone.
    if (!hasLabelText())
        return;
    writeAppearance(file, indent, kw::STYLE, labelStyle_);
    writeKeyOf(file, indent, kw::TEXT);
    writeStringValue(file, labelText_, 1);
}

gloadStatus gindMarkerLabel::loadField(int token, gstr& value)
{
    switch (token) {
    case kw::IMAGE: {
        gloadStatus status = image_.load(value, true);
        // The image is looked up once its name has been accepted; a refused value leaves the
        // lookup undone.
        if (status == gload::accepted)
            image_.find();
        return status;
    }
    case kw::X_LEADER: return loadAppearance(xLeader_, value);
    case kw::Y_LEADER: return loadAppearance(yLeader_, value);
    case kw::LINE: return loadAppearance(trace_, value);
    case kw::STYLE: return loadAppearance(labelStyle_, value);
    case kw::TEXT: {
        // A non-null text doubles as the mark that TEXT was already read, so a second one is
        // refused. Empty texts are refused below, because here having a label means having
        // something to show.
        if (hasLabelText())
            return gload::alreadyLoaded;
        gstr text;
        if (!text.parseValue(value.data()) || text.isEmpty())
            return gload::invalidValue;
        labelText_.adopt(text);
        return gload::accepted;
    }
    default: return gstorable::loadField(token, value);
    }
}

// The comparison holds when text and style are both there or both missing: text without style
// gives true == false, and the look is incomplete.
bool gindMarkerLabel::isComplete() const { return image_.hasName() && hasLabelText() == labelStyle_.isSet(); }

// A text that is empty, or has no single value in the record, removes the label. Callers must
// bring labelStyle_ into line afterwards.
void gindMarkerLabel::takeLabelText(const gpropMarkerValues& record)
{
    if (record.labelText.hasValue() && !record.labelText.getValue().isEmpty())
        labelText_.assign(record.labelText.getValue());
    else
        labelText_.clear();
}

void gindMarkerLabel::apply(const gpropMarkerValues& record)
{
    const gtriStateString& name = record.image.name;
    // With no single name in the record the image falls back to noImageName(), whereas applyOne
    // keeps the current name in that case.
    image_.setName(name.hasValue() ? static_cast<const gstrSlice&>(name.getValue()) : noImageName());
    image_.find();
    // The order must match useLine and lines in the record: X leader, Y leader, trace.
    glineInfo* lines[3] = {&xLeader_, &yLeader_, &trace_};
    for (int i = 0; i < 3; ++i) {
        if (record.useLine[i].isTrue())
            lines[i]->apply(record.lines[i]);
        else
            lines[i]->reset();
    }
    takeLabelText(record);
    if (hasLabelText())
        labelStyle_.apply(record.labelValues);
    else
        labelStyle_ = gtextInfo();
}

// Applies one changed property. The id ranges are tested with >= and <=, so the gprop ids of a
// group must stay contiguous and in order. A style change for a line or label that is absent is
// dropped, so it cannot bring that part into being.
void gindMarkerLabel::applyOne(const gpropMarkerValues& record, int id)
{
    glineInfo* lines[3] = {&xLeader_, &yLeader_, &trace_};
    // The plain line ids address the trace, which is entry 2 of the record; the leaders have the
    // first-line and second-line ids further down.
    if (id >= gprop::lineStyle && id <= gprop::lineColour) {
        if (trace_.isSet())
            trace_.applyOne(record.lines[2], id);
    } else if (id >= gprop::font && id <= gprop::textColour) {
        if (hasLabelText())
            labelStyle_.applyOne(record.labelValues, id);
    } else if (id == gprop::text) {
        takeLabelText(record);
        // Removing the text resets the style, and a label that has just gained text takes the full
        // style from the record, which keeps the pair that isComplete checks.
        if (!hasLabelText())
            labelStyle_ = gtextInfo();
        else if (!labelStyle_.isSet())
            labelStyle_.apply(record.labelValues);
    } else if (id == gprop::image) {
        if (record.image.name.hasValue()) {
            image_.setName(record.image.name.getValue());
            image_.find();
        }
    } else if (id >= gprop::useFirstLine && id <= gprop::useThirdLine) {
        // For example, useFirstLine + 1 gives i = 1, the Y leader. Switching on a line that is
        // already set changes nothing, so its present style survives.
        int i = id - gprop::useFirstLine;
        if (!record.useLine[i].isTrue())
            lines[i]->reset();
        else if (!lines[i]->isSet())
            lines[i]->apply(record.lines[i]);
    } else if (id >= gprop::firstLineStyle && id <= gprop::firstLineColour) {
        if (xLeader_.isSet())
            xLeader_.applyOne(record.lines[0], id);
    } else if (id >= gprop::secondLineStyle && id <= gprop::secondLineColour) {
        if (yLeader_.isSet())
            yLeader_.applyOne(record.lines[1], id);
    }
}

void gindMarkerLabel::mergeInto(gpropMarkerValues& record) const
{
    record.image.name.merge(image_.name());
    const glineInfo* lines[3] = {&xLeader_, &yLeader_, &trace_};
    for (int i = 0; i < 3; ++i) {
        // An absent line reports 0 for its use but adds no style values, so it does not disturb
        // the style gathered from other looks.
        record.useLine[i].merge(lines[i]->isSet() ? 1 : 0);
        if (lines[i]->isSet())
            lines[i]->mergeInto(record.lines[i]);
    }
    record.labelText.merge(labelText_);
    if (hasLabelText())
        labelStyle_.mergeInto(record.labelValues);
}

grect gindMarkerLabel::imageRect(int32_t x, int32_t y) const
{
    const gbitmap* image = image_.drawn();
    return image ? image->getBounds().offset(x, y) : grect{};
}

grect gindMarkerLabel::area(const gmarkerPlacement& place) const
{
    // Starts from the image's rectangle at the point and widens it by the lines that are set, with
    // the line width as margin.
    grect box = imageRect(place.x, place.y);
    if (trace_.isSet())
        box.uniteWith(traceBox(place).inset(-trace_.getWidth()));
    if (xLeader_.isSet())
        box.uniteWith(xLeaderRect(place).normalized().inset(-xLeader_.getWidth()));
    if (yLeader_.isSet())
        box.uniteWith(yLeaderRect(place).normalized().inset(-yLeader_.getWidth()));
    return box;
}

void gindMarkerLabel::draw(gdrawContext& dc, const gmarkerPlacement& place) const
{
    // Paint order matters: the trace comes first, then the leaders and the label, and the image
    // last so that it lies on top at the point.
    if (trace_.isSet()) {
        grect a, b;
        traceNodes(place, a, b);
        dc.bezier(a, b, trace_);
    }
    if (xLeader_.isSet())
        dc.line(place.x, place.plot.top, place.x, place.plot.bottom, xLeader_);
    if (yLeader_.isSet())
        dc.line(place.plot.left, place.y, place.plot.right, place.y, yLeader_);
    if (hasLabelText() && !place.label.isEmpty()) {
        gstr shown;
        // The substitution goes into a local string, so labelText_ keeps its '%' for the next
        // value. Without a value the label text is shown as it stands.
        if (place.text && !place.text->isNull())
            shown.substitute(labelText_, *place.text);
        else
            shown.assign(labelText_);
        dc.text(place.label.offset(place.x, place.y), shown, labelStyle_);
    }
    if (const gbitmap* image = image_.drawn())
        dc.image(place.x, place.y, *image);
}

bool gindMarkerLabel::hitTest(const gmarkerPlacement& place, int32_t x, int32_t y) const
{
    if (imageRect(place.x, place.y).contains(x, y))
        return true;
    if (trace_.isSet()) {
        grect a, b;
        traceNodes(place, a, b);
        if (bezierHit(a, b, trace_.getWidth(), x, y))
            return true;
    }
    if (xLeader_.isSet() && xLeaderRect(place).normalized().inset(-xLeader_.getWidth()).contains(x, y))
        return true;
    if (yLeader_.isSet() && yLeaderRect(place).normalized().inset(-yLeader_.getWidth()).contains(x, y))
        return true;
    // The label is hit anywhere in its box, not just on the letters; the box is relative to the
    // point and has to be offset first.
    return hasLabelText() && place.label.offset(place.x, place.y).contains(x, y);
}

void gindMarkerLabel::imagesLoaded(bool quiet)
{
    // loaded() comes first in the condition so that it runs for quiet reloads too; quiet merely
    // suppresses the modified mark.
    if (image_.loaded() && !quiet)
        markStationModified();
}

int gindMarkerLabel::replaceText(const gscreenBatchChange& change)
{
    if (!change.text || !hasLabelText())
        return 0;
    return change.replaceAllIn(labelText_);
}
