/*
 * Shows a register's value as text in a rectangle, between a prefix and a suffix that can have
 * columns of their own. States 0 and 1, masked and error, show a text template instead of the
 * value; states 2 to 4, blink, on and off, format the value in that state's style. Loading goes
 * through loadField and needs afterLoad to turn the marks for absent fields into usable values.
 * While a geometry change is pending, drawing and hit tests work on the transformed rectangle,
 * until endGeometryChange makes the result permanent.
 */
#include "screens/model/gindValue.h"

#include "foundation/valueParsers.h"
#include "registers/gregister.h"
#include "registers/gregisterSource.h"
#include "registers/gregisterSupplement.h"
#include "screens/model/gdrawContext.h"
#include "screens/model/gdrawingProperties.h"
#include "screens/model/gpreviewValues.h"
#include "screens/model/gscreenBatchChange.h"
#include "screens/model/gshapeGeometry.h"
#include "screens/model/rectCorner.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Indexed by state - 2, like styles_: blink is state 2, on is 3 and off is 4.
constexpr int styleTokens[3] = {kw::BLINK_STYLE, kw::ON_STYLE, kw::OFF_STYLE};

// Edges are computed in 64 bits and saturate here, so a sum past the int32_t range sticks at the
// limit instead of wrapping to the other side.
int32_t clampCoordinate(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

grect box(int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    return grect{clampCoordinate(left), clampCoordinate(top), clampCoordinate(right), clampCoordinate(bottom)};
}

} // namespace

gindValue::gindValue(const gindValue& source, int32_t dx, int32_t dy, fscreen* screen)
    : gindObject(source, dx, dy, screen), bounds_(source.bounds_.offset(dx, dy)), prefix_(source.prefix_),
      suffix_(source.suffix_), leftMargin_(source.leftMargin_), rightMargin_(source.rightMargin_)
{
    // The copy gets its own text records and styles, so editing one indicator leaves the other
    // alone. An empty slot stays empty, which means the state is disabled.
    for (int i = 0; i < 2; ++i) {
        if (source.texts_[i])
            texts_[i] = std::make_unique<gindTextObjectInfo>(*source.texts_[i]);
    }
    for (int i = 0; i < 3; ++i) {
        if (source.styles_[i])
            styles_[i] = std::make_unique<gtextInfo>(*source.styles_[i]);
    }
}

gindValue::~gindValue() = default;

// Null for a disabled style, and also for states 0 and 1, whose appearance is in their text
// records.
const gtextInfo* gindValue::styleState(int state) const noexcept
{
    return state >= 2 && state <= 4 ? styles_[state - 2].get() : nullptr;
}

// Leaves both arguments alone: the exponent then has the value's own style and a raise of 0.
void gindValue::styleExponent(gtextInfo&, int32_t&) const {}

gregister* gindValue::boundRegister() const
{
    gregisterSupplement* part = getRegisterPart(false);
    return part ? &part->getRegister() : nullptr;
}

// Storing.

void gindValue::writeRegister(CObjectFile& file, int indent) const
{
    gregisterSupplement* part = getRegisterPart(true);
    if (!part)
        return;
    writeKeyOf(file, indent, kw::REGISTER);
    writeStringValue(file, part->getRegisterTag(), 1);
}

void gindValue::writeTextState(CObjectFile& file, int indent, int token, int state) const
{
    if (!texts_[state])
        return;
    writeKeywordLine(file, indent, token);
    texts_[state]->writeEmbedded(file, indent);
}

void gindValue::writeFields(CObjectFile& file, int indent) const
{
    ggraphObject::writeFields(file, indent);
    writeRegister(file, indent);
    // Empty texts and zero margins are left out of the file; afterLoad supplies the same values
    // when their keys are missing.
    if (!prefix_.isEmpty()) {
        writeKeyOf(file, indent, kw::PREFIX2);
        writeStringValue(file, prefix_, 1);
    }
    if (!suffix_.isEmpty()) {
        writeKeyOf(file, indent, kw::SUFFIX2);
        writeStringValue(file, suffix_, 1);
    }
    if (!bounds_.isEmpty())
        writeRectangle(file, indent, kw::BOUNDS, bounds_);
    if (leftMargin_ > 0) {
        writeKeyOf(file, indent, kw::LEFT_MARGIN);
        file.writeInt(leftMargin_, 1);
    }
    if (rightMargin_ > 0) {
        writeKeyOf(file, indent, kw::RIGHT_MARGIN);
        file.writeInt(rightMargin_, 1);
    }
    writeTextState(file, indent, kw::MASKED_STATE, 0);
    writeTextState(file, indent, kw::ERROR_STATE, 1);
    // The styles are written in the order on, blink, off, which is not their index order.
    for (int state : {3, 2, 4}) {
        if (const gtextInfo* style = styleState(state)) {
            writeKeyOf(file, indent, styleTokens[state - 2]);
            style->write(file, 1);
        }
    }
}

gloadStatus gindValue::loadField(int token, gstr& value)
{
    switch (token) {
    case kw::BOUNDS: return loadRectangle(bounds_, value, true);
    // The older and newer keys share one target, so a file holding both PREFIX and PREFIX2 gets
    // alreadyLoaded for the second. The older text is literal and has its percent signs escaped to
    // fit the template form.
    case kw::PREFIX: return loadTemplate(prefix_, value, true);
    case kw::PREFIX2: return loadTemplate(prefix_, value, false);
    case kw::SUFFIX: return loadTemplate(suffix_, value, true);
    case kw::SUFFIX2: return loadTemplate(suffix_, value, false);
    case kw::LEFT_MARGIN: return loadMargin(leftMargin_, value);
    case kw::RIGHT_MARGIN: return loadMargin(rightMargin_, value);
    case kw::MASKED_STATE: return loadTextState(0, value);
    case kw::ERROR_STATE: return loadTextState(1, value);
    case kw::BLINK_STYLE: return loadStyle(2, value);
    case kw::ON_STYLE: return loadStyle(3, value);
    case kw::OFF_STYLE: return loadStyle(4, value);
    case kw::REGISTER: return loadRegister(value);
    default: return ggraphObject::loadField(token, value);
    }
}

gloadStatus gindValue::loadTemplate(gstr& target, const gstr& value, bool literal)
{
    // A null string means not loaded yet. That is why an empty value is turned into a non-null
    // empty string below: it has to count as loaded.
    if (!target.isNull())
        return gload::alreadyLoaded;
    gstr text;
    if (!text.parseValue(value.data()))
        return gload::invalidValue;
    if (literal)
        text.escapePercent();
    if (text.isNull())
        text.resize(0);
    target.adopt(text);
    return gload::accepted;
}

gloadStatus gindValue::loadMargin(int32_t& margin, const gstr& value)
{
    // -1 marks a margin not loaded yet, so an explicit 0 counts as loaded and a second key is
    // refused. Negative input is rejected and can never be confused with the mark.
    if (margin != -1)
        return gload::alreadyLoaded;
    int32_t read = 0;
    if (parseIntItem(value.data(), read) != itemResult::end || read < 0)
        return gload::invalidValue;
    margin = read;
    return gload::accepted;
}

gloadStatus gindValue::loadTextState(int state, const gstr&)
{
    if (texts_[state])
        return gload::alreadyLoaded;
    texts_[state] = std::make_unique<gindTextObjectInfo>();
    loadEmbeddedObject(texts_[state].get());
    return gload::accepted;
}

gloadStatus gindValue::loadStyle(int state, const gstr& value)
{
    std::unique_ptr<gtextInfo>& style = styles_[state - 2];
    if (style)
        return gload::alreadyLoaded;
    // Parsed into a local first, so a bad value leaves the slot empty and not half filled.
    gtextInfo read;
    if (read.parse(value.data()) != itemResult::end)
        return gload::invalidValue;
    style = std::make_unique<gtextInfo>(read);
    return gload::accepted;
}

gloadStatus gindValue::loadRegister(const gstr& value)
{
    if (getRegisterPart(false))
        return gload::alreadyLoaded;
    gregister* reg = readRegisterTag(value);
    // Linking comes last, once the tag has resolved to a register and the binding has succeeded; a
    // failure at either step reports an invalid value.
    if (!reg || !bindRegister(reg))
        return gload::invalidValue;
    linkRegister(reg);
    return gload::accepted;
}

void gindValue::afterLoad()
{
    recalcBounds();
    // Replaces the not-loaded marks. From here on -1 and null no longer stand for missing keys, so
    // loadField would refuse these fields as duplicates.
    if (leftMargin_ == -1)
        leftMargin_ = 0;
    if (rightMargin_ == -1)
        rightMargin_ = 0;
    if (prefix_.isNull())
        prefix_.resize(0);
    if (suffix_.isNull())
        suffix_.resize(0);
}

bool gindValue::isComplete() const
{
    if (bounds_.isEmpty() || !getRegisterPart(false))
        return false;
    // One style of the three is enough, and the masked and error texts are optional. applyCommon
    // keeps to this by refusing to remove the last style.
    return styles_[0] || styles_[1] || styles_[2];
}

// Drawing.

int gindValue::shownState() const
{
    int s = previewState();
    // Blink is resolved through the register's level into the state to show at this moment. A
    // result outside 0 to 4 becomes -1, for which draw shows nothing.
    if (s == gstate::blink)
        s = blinkingState(registerLevel(boundRegister()));
    return s >= 0 && s <= 4 ? s : -1;
}

void gindValue::draw(gdrawContext& dc) const
{
    int s = shownState();
    if (s < 0)
        return;
    const gstr& title = registerTitle(boundRegister());
    gstr value;
    gstr exponent;
    gstr prefix;
    gstr suffix;
    gtextInfo style;
    // Masked and error texts leave prefix, suffix and exponent empty, but the margins below still
    // narrow the space they are drawn in.
    if (s <= 1) {
        if (!texts_[s])
            return;
        value.substitute(texts_[s]->getText(), title);
        style = texts_[s]->getTextInfo();
    } else {
        if (!styles_[s - 2])
            return;
        prefix.substitute(prefix_, title);
        suffix.substitute(suffix_, title);
        formatValue(value, exponent);
        style = *styles_[s - 2];
    }
    grect r = transformRect(bounds_).normalized();
    int64_t lm = scaleLength(std::max(leftMargin_, 0));
    int64_t rm = scaleLength(std::max(rightMargin_, 0));
    gtextInfo column = style;
    // With a left margin the prefix gets its own column, right aligned against the value. For a
    // left edge of 10 and a margin of 30 it covers 10 to 39, and the value starts at 40. Without a
    // margin the prefix is simply joined to the front of the value.
    if (lm > 0) {
        column.setAlignment(gtextInfo::right);
        dc.text(box(r.left, r.top, std::min<int64_t>(r.left + lm - 1, r.right), r.bottom), prefix, column);
    } else {
        prefix.append(value);
        value.adopt(prefix);
    }
    // The mirror image for the suffix: a right edge of 200 and a margin of 20 give it 181 to 200,
    // and the value ends at 180. The column never starts inside the prefix column.
    if (rm > 0) {
        column.setAlignment(gtextInfo::left);
        grect s2 = box(std::max<int64_t>(int64_t(r.right) - rm + 1, r.left + lm), r.top, r.right, r.bottom);
        if (s2.left < s2.right)
            dc.text(s2, suffix, column);
        // Already dealt with in its column; left in place, drawWithExponent would draw it a second
        // time.
        suffix.clear();
    } else if (exponent.isEmpty()) {
        // Joined only when there is no exponent. Otherwise the suffix stays separate, because it
        // has to follow the exponent.
        value.append(suffix);
    }
    // The margins leave no room for the value. Edges 0 and 99 with margins 60 and 40 would give a
    // span from 60 to 59.
    if (int64_t(r.right) - rm < int64_t(r.left) + lm)
        return;
    grect v = box(int64_t(r.left) + lm, r.top, int64_t(r.right) - rm, r.bottom);
    if (exponent.isEmpty()) {
        dc.text(v, value, style);
        return;
    }
    drawWithExponent(dc, v, style, value, exponent, suffix);
}

void gindValue::drawWithExponent(gdrawContext& dc, const grect& v, const gtextInfo& style, const gstr& value,
                                 const gstr& exponent, const gstr& suffix) const
{
    // Value, exponent and suffix are drawn as three adjoining boxes, since the exponent has its
    // own style and height. The alignment decides which edge the boxes are laid out from; each
    // edge is limited to v, and a box left without width is skipped.
    gtextInfo h = style;
    h.setSingleLine();
    gtextInfo x = style;
    int32_t raise = 0;
    styleExponent(x, raise);
    int32_t a = h.getAlignment();
    int64_t we = 0;
    // A left aligned exponent without a suffix may run to the right edge, so its width is not
    // needed.
    if (a != gtextInfo::left || !suffix.isEmpty()) {
        gstr measured(exponent);
        // A leading minus is measured as a plus, so -5 and +5 reserve the same width and a right
        // aligned value does not shift when the sign changes.
        if (a == gtextInfo::right && !measured.isEmpty() && measured[0] == '-')
            *measured.at(0) = '+';
        we = dc.textWidth(measured, x);
    }
    int64_t wv = dc.textWidth(value, h);
    int64_t ws = a != gtextInfo::left && !suffix.isEmpty() ? dc.textWidth(suffix, h) : 0;
    int64_t bRight = v.right, eLeft = v.left, eRight = v.right, sLeft = v.left;
    // Laid out from the left. With v.left 10, a value 40 wide and an exponent 12 wide, the value
    // covers 10 to 49, the exponent 50 to 61, and the suffix starts at 62.
    if (a == gtextInfo::left) {
        bRight = std::min<int64_t>(int64_t(v.left) + wv - 1, v.right);
        eLeft = bRight + 1;
        if (!suffix.isEmpty()) {
            eRight = std::min<int64_t>(eLeft + we - 1, v.right);
            sLeft = eRight + 1;
        }
    } else if (a == gtextInfo::center) {
        // The three widths are centred as one block. In a span of 0 to 99 with value 40, exponent
        // 20 and suffix 10, start is (100 - 70) / 2 = 15, so the exponent begins at 55 and the
        // suffix at 75.
        int64_t start = v.left + (int64_t(v.right) - v.left + 1 - ws - wv - we) / 2;
        bRight = start + wv - 1;
        eLeft = start + wv;
        if (!suffix.isEmpty()) {
            eRight = eLeft + we - 1;
            sLeft = eLeft + we;
        }
        bRight = std::min<int64_t>(bRight, v.right);
        eRight = std::min<int64_t>(eRight, v.right);
        eLeft = std::max<int64_t>(eLeft, v.left);
        sLeft = std::max<int64_t>(sLeft, v.left);
        // The value's box begins at v.left and not at start, so the value must be right aligned to
        // end against the exponent.
        h.setAlignment(gtextInfo::right);
        x.setAlignment(gtextInfo::left);
    } else {
        // Laid out from the right. With v.right 99, suffix 10 and exponent 20, the suffix covers
        // 90 to 99, the exponent 70 to 89, and the value ends at 69.
        if (!suffix.isEmpty()) {
            sLeft = std::max<int64_t>(int64_t(v.right) - ws + 1, v.left);
            eRight = sLeft - 1;
        }
        eLeft = std::max<int64_t>(eRight - we + 1, v.left);
        bRight = eLeft - 1;
    }
    // The difference of the ascents puts both texts on one baseline, and raise then lifts the
    // exponent. Ascents of 12 and 8 with a raise of 3 start it 1 below v.top.
    int64_t eTop = int64_t(v.top) + dc.ascent(h) - dc.ascent(x) - raise;
    if (bRight >= v.left)
        dc.text(box(v.left, v.top, bRight, v.bottom), value, h);
    if (eRight >= eLeft)
        dc.text(box(eLeft, eTop, eRight, v.bottom), exponent, x);
    if (!suffix.isEmpty() && v.right >= sLeft) {
        // The value needed right alignment, but the suffix has to start directly at sLeft, behind
        // the exponent.
        if (a == gtextInfo::center)
            h.setAlignment(gtextInfo::left);
        dc.text(box(sLeft, v.top, v.right, v.bottom), suffix, h);
    }
}

void gindValue::drawHandles(gdrawContext& dc, bool reshape) const
{
    ggraphObject::drawHandles(dc, reshape);
    if (!reshape)
        return;
    grect r = transformRect(bounds_).normalized();
    int64_t lm = scaleLength(std::max(leftMargin_, 0));
    int64_t rm = scaleLength(std::max(rightMargin_, 0));
    // A left margin wider than the rectangle puts the marker on the right edge. The right marker
    // is drawn only while it lies to the right of the left one.
    int32_t left = clampCoordinate(std::min<int64_t>(r.left + lm, r.right));
    dc.marginMarker(left, r.top, left, r.bottom);
    int64_t right = int64_t(r.right) - rm;
    if (left < right)
        dc.marginMarker(clampCoordinate(right), r.top, clampCoordinate(right), r.bottom);
}

void gindValue::recalcBounds()
{
    grect r = transformRect(bounds_).normalized();
    // An empty rectangle is passed on as it is; the 2 units added above and below would give it a
    // height.
    if (r.isEmpty()) {
        setBounds(r);
        return;
    }
    setBounds(box(r.left, int64_t(r.top) - 2, r.right, int64_t(r.bottom) + 2));
}

int gindValue::hitTest(int32_t x, int32_t y, bool reshape, bool bodyOnly) const
{
    grect r = transformRect(bounds_).normalized();
    if (!bodyOnly) {
        int64_t lm = scaleLength(std::max(leftMargin_, 0));
        int64_t rm = scaleLength(std::max(rightMargin_, 0));
        // The margin handles, codes 8 and 9, respond only near the top and bottom edges. They are
        // tested before the corners, so the handle of a zero margin, which lies on a corner, wins
        // there. Code 1 is the body and 0 a miss.
        if (reshape && (std::llabs(int64_t(y) - r.top) < 2 || std::llabs(int64_t(y) - r.bottom) < 2)) {
            if (std::llabs(int64_t(x) - (r.left + lm)) < 2)
                return 8;
            if (std::llabs(int64_t(x) - (int64_t(r.right) - rm)) < 2)
                return 9;
        }
        if (int code = hitTestRectCorner(r, x, y, true, true))
            return code;
    }
    return r.contains(x, y) ? 1 : 0;
}

void gindValue::getHandlePoint(int code, int32_t& x, int32_t& y) const
{
    // Taken from the stored rectangle and margins, without the pending transform.
    if (code == 8 || code == 9) {
        x = clampCoordinate(code == 8 ? int64_t(bounds_.left) + std::max(leftMargin_, 0)
                                      : int64_t(bounds_.right) - std::max(rightMargin_, 0));
        y = bounds_.top;
        return;
    }
    getRectCorner(bounds_, code, x, y);
}

void gindValue::moveHandle(int code, int32_t dx, int32_t dy)
{
    int64_t width = bounds_.width();
    // A margin may grow only into what the other one leaves. With width 100 and a right margin of
    // 30, moving a left margin of 20 by 60 gives 80, which is cut to 70.
    if (code == 8) {
        int64_t margin = int64_t(leftMargin_) + dx;
        leftMargin_ = static_cast<int32_t>(std::clamp<int64_t>(margin, 0, std::max<int64_t>(width - rightMargin_, 0)));
        return;
    }
    if (code == 9) {
        // Subtracted, because moving this handle to the left widens the right margin: 30 with a dx
        // of -10 becomes 40.
        int64_t margin = int64_t(rightMargin_) - dx;
        rightMargin_ = static_cast<int32_t>(std::clamp<int64_t>(margin, 0, std::max<int64_t>(width - leftMargin_, 0)));
        return;
    }
    bounds_.moveHandle(code, dx, dy);
}

void gindValue::transform(int32_t cx2, int32_t cy2, int rotation, bool flipH, bool flipV)
{
    bounds_.transform(cx2, cy2, rotation, flipH, flipV);
}

void gindValue::endGeometryChange()
{
    // Rectangle and margins must both be converted before resetTransform drops the scale. The left
    // margin is limited first and the right one gets the rest: at width 100, scaled margins of 70
    // and 50 end as 70 and 30.
    bounds_ = transformRect(bounds_).normalized();
    int64_t width = bounds_.width();
    leftMargin_ = static_cast<int32_t>(std::min<int64_t>(scaleLength(std::max(leftMargin_, 0)), width));
    rightMargin_ = static_cast<int32_t>(std::min<int64_t>(scaleLength(std::max(rightMargin_, 0)), width - leftMargin_));
    resetTransform();
}

// Creation and properties.

int gindValue::beginCreateFrom(const gpropValueText& set, int32_t x, int32_t y)
{
    // Starts as a single point; the returned code names the corner that the creating drag moves.
    bounds_ = grect{x, y, x, y};
    leftMargin_ = 0;
    rightMargin_ = 0;
    set.prefix.getOr(prefix_, gstrSlice::empty);
    set.suffix.getOr(suffix_, gstrSlice::empty);
    if (prefix_.isNull())
        prefix_.resize(0);
    if (suffix_.isNull())
        suffix_.resize(0);
    for (int i = 0; i < 2; ++i) {
        texts_[i].reset();
        // Only states enabled in the property set get a record; the others stay empty and are not
        // drawn.
        if (set.states[i].enable.isTrue()) {
            texts_[i] = std::make_unique<gindTextObjectInfo>();
            texts_[i]->applyState(set.states[i]);
        }
    }
    for (int i = 0; i < 3; ++i) {
        styles_[i].reset();
        if (set.states[i + 2].enable.isTrue()) {
            styles_[i] = std::make_unique<gtextInfo>();
            styles_[i]->apply(set.states[i + 2].textValues);
        }
    }
    return rectCorner::bottomRight;
}

int gindValue::endCreate(bool moved)
{
    ggraphObject::endCreate(moved);
    // A click without a drag gives a default size: a start at 50, 20 ends at 150, 34.
    if (!moved) {
        bounds_.right = wrapCoordinate(int64_t(bounds_.left) + 100);
        bounds_.bottom = wrapCoordinate(int64_t(bounds_.top) + 14);
    }
    return 0;
}

void gindValue::drawCreateFeedback(gdrawContext& dc) const { dc.xorFrame(bounds_); }

void gindValue::applyCommon(const gpropValueText& set, int id, int stateId)
{
    if (id == gprop::prefix || id == gprop::suffix) {
        gstr& target = id == gprop::prefix ? prefix_ : suffix_;
        (id == gprop::prefix ? set.prefix : set.suffix).getOr(target, gstrSlice::empty);
        if (target.isNull())
            target.resize(0);
        return;
    }
    if (stateId < 0 || stateId > 4)
        return;
    const gstateText& record = set.states[stateId];
    if (id == gprop::enable) {
        // An enable without a value leaves the state as it is, neither created nor removed.
        if (!record.enable.hasValue())
            return;
        bool enabled = record.enable.isTrue();
        if (stateId <= 1) {
            // Enabling a state that already has a record changes nothing, so its present text and
            // appearance survive.
            if (enabled && !texts_[stateId]) {
                texts_[stateId] = std::make_unique<gindTextObjectInfo>();
                texts_[stateId]->applyState(record);
            } else if (!enabled) {
                texts_[stateId].reset();
            }
            return;
        }
        std::unique_ptr<gtextInfo>& style = styles_[stateId - 2];
        if (enabled && !style) {
            style = std::make_unique<gtextInfo>();
            style->apply(record.textValues);
        } else if (!enabled && style) {
            // The last remaining style cannot be disabled, as isComplete requires one. With only
            // the on style set, disabling it is ignored.
            int others = 0;
            for (const auto& each : styles_)
                others += each && &each != &style ? 1 : 0;
            if (others > 0)
                style.reset();
        }
        return;
    }
    // Other properties reach only a state that exists; they never create one.
    if (stateId <= 1) {
        if (texts_[stateId])
            texts_[stateId]->applyStateOne(record, id);
    } else if (styles_[stateId - 2]) {
        styles_[stateId - 2]->applyOne(record.textValues, id);
    }
}

void gindValue::collectCommon(gpropValueText& set) const
{
    set.prefix.merge(prefix_);
    set.suffix.merge(suffix_);
    for (int i = 0; i < 2; ++i) {
        // The enable flag is merged even for a missing record, so the set also learns of disabled
        // states.
        set.states[i].enable.merge(texts_[i] ? 1 : 0);
        if (texts_[i])
            texts_[i]->mergeIntoState(set.states[i]);
    }
    for (int i = 0; i < 3; ++i) {
        gstateText& record = set.states[i + 2];
        record.enable.merge(styles_[i] ? 1 : 0);
        if (!styles_[i])
            continue;
        styles_[i]->mergeInto(record.textValues);
        // States 2 to 4 have no text of their own, so an empty one is merged.
        record.text.merge(gstrSlice::empty);
    }
}

int gindValue::replaceCommon(const gscreenBatchChange& change)
{
    if (!change.text)
        return 0;
    // The count covers the prefix, the suffix and both state texts.
    int count = change.replaceAllIn(prefix_) + change.replaceAllIn(suffix_);
    for (auto& text : texts_) {
        if (text)
            count += text->replaceText(change);
    }
    return count;
}

void gindValue::refreshPreview(bool blinkTick)
{
    // A blink tick repaints only at levels above 2; other refreshes repaint at any level.
    if (blinkTick && registerLevel(boundRegister()) <= 2)
        return;
    invalidate(getBounds());
}

bool gindValue::hasEditableText() const
{
    int s = previewState();
    // Only masked and error have a text to edit, and only while the editor previews that state.
    return (s == 0 || s == 1) && texts_[s];
}

bool gindValue::editText()
{
    int s = previewState();
    if ((s != 0 && s != 1) || !texts_[s])
        return false;
    return texts_[s]->editText();
}

// The null check keeps an indicator without a register from matching a null argument.
bool gindValue::usesRegister(const gregister* reg) const { return reg && boundRegister() == reg; }
