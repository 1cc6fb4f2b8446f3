/*
 * Loads, stores, edits and draws a text template bound to a register. The template reaches text_
 * through loadField and afterLoad or through takeText, and draw puts the register's title into it
 * at paint time. rect_ is the stored rectangle: recalcBounds derives the painted bounds from it
 * and the pending transform, and endGeometryChange folds that transform into it. Once the fields
 * are loaded, afterLoad has to run, since it sets the bounds and turns the older prefix and suffix
 * into text_.
 */
#include "screens/model/gindLabel.h"

#include "foundation/gfault.h"
#include "registers/gregister.h"
#include "screens/model/gdrawContext.h"
#include "screens/model/gdrawingProperties.h"
#include "screens/model/gscreenBatchChange.h"
#include "screens/model/gshapeGeometry.h"
#include "screens/model/rectCorner.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

gindLabel::gindLabel(const gindLabel& source, int32_t dx, int32_t dy, fscreen* screen, bool linkReferences)
    : gindObject(source, dx, dy, screen), rect_(source.rect_.offset(dx, dy)), style_(source.style_),
      register_(source.register_), text_(source.text_)
{
    // The pointer is copied either way; without linkReferences the copy names the register but
    // linkRegister has not been called for it.
    if (linkReferences)
        linkRegister(register_);
}

void gindLabel::writeHeader(CObjectFile& file, int indent) const { writeKeywordLine(file, indent, kw::LABEL); }

void gindLabel::writeFields(CObjectFile& file, int indent) const
{
    ggraphObject::writeFields(file, indent);
    if (register_) {
        writeKeyOf(file, indent, kw::REGISTER);
        writeStringValue(file, register_->getTag(), 1);
    }
    if (!text_.isNull()) {
        writeKeyOf(file, indent, kw::TEXT);
        writeStringValue(file, text_, 1);
    }
    if (!rect_.isEmpty())
        writeRectangle(file, indent, kw::BOUNDS, rect_);
    writeAppearance(file, indent, kw::STYLE, style_);
}

gloadStatus gindLabel::loadField(int token, gstr& value)
{
    switch (token) {
    case kw::BOUNDS: return loadRectangle(rect_, value, true);
    case kw::REGISTER:
        if (register_)
            return gload::alreadyLoaded;
        register_ = readRegisterTag(value);
        if (!register_)
            return gload::invalidValue;
        linkRegister(register_);
        return gload::accepted;
    case kw::STYLE: return loadAppearance(style_, value);
    case kw::TEXT:
        // A null string means the field has not been read. TEXT is refused once an older field has
        // come, and the older fields are refused once TEXT has.
        if (!prefix_.isNull() || !suffix_.isNull())
            return gload::alreadyLoaded;
        return loadText(text_, value);
    case kw::PREFIX:
    case kw::SUFFIX:
        if (!text_.isNull())
            return gload::alreadyLoaded;
        return loadText(token == kw::PREFIX ? prefix_ : suffix_, value);
    default: return ggraphObject::loadField(token, value);
    }
}

gloadStatus gindLabel::loadText(gstr& target, const gstr& value)
{
    if (!target.isNull())
        return gload::alreadyLoaded;
    gstr text;
    if (!text.parseValue(value.data()))
        return gload::invalidValue;
    // An empty value must not stay null, or a second field of the same kind would pass the
    // duplicate test above.
    if (text.isNull())
        text.resize(0);
    target.adopt(text);
    return gload::accepted;
}

void gindLabel::afterLoad()
{
    recalcBounds();
    if (!text_.isNull())
        return;
    // The older form: the literal prefix and suffix around the title.
    gstr text(prefix_);
    // Escaping comes before the placeholder is added, or the placeholder would be doubled too.
    // Prefix "50% " and suffix " left" give "50%% % left"; with neither field the template is "%",
    // the title alone.
    text.escapePercent();
    text.append('%');
    gstr suffix(suffix_);
    suffix.escapePercent();
    text.append(suffix);
    text_.adopt(text);
    prefix_.clear();
    suffix_.clear();
}

void gindLabel::draw(gdrawContext& dc) const
{
    gstr shown;
    shown.substitute(text_, registerTitle(register_));
    dc.text(getBounds(), shown, style_);
}

void gindLabel::recalcBounds() { setBounds(transformRect(rect_).normalized()); }

void gindLabel::transform(int32_t cx2, int32_t cy2, int rotation, bool flipH, bool flipV)
{
    rect_.transform(cx2, cy2, rotation, flipH, flipV);
}

void gindLabel::endGeometryChange()
{
    // Stored before the transform is reset; without the reset the next recalcBounds would apply
    // the same change again.
    rect_ = transformRect(rect_).normalized();
    resetTransform();
}

void gindLabel::takeText(const gpropLabel& set)
{
    if (set.text.hasValue() && !set.text.getValue().isNull())
        text_.assign(set.text.getValue());
    else
        text_.assign("%");
}

int gindLabel::beginCreate(int32_t x, int32_t y)
{
    const gpropLabel& set = drawingDefaults().get<gpropLabel>();
    rect_ = grect{x, y, x, y};
    style_.apply(set.textValues);
    register_ = referredObject(set.reg);
    // isComplete demands a register, so creation stops here, before anything is linked.
    if (!register_)
        throw gfault("register NULL in gindBistate::create()");
    linkRegister(register_);
    takeText(set);
    return rectCorner::bottomRight;
}

int gindLabel::endCreate(bool moved)
{
    ggraphObject::endCreate(moved);
    // A click without a drag leaves a rectangle of no size, so it gets 100 by 14: a start at (40,
    // 20) gives 40..140 by 20..34. The sums are made in 64 bits so that they cannot overflow near
    // the coordinate limit.
    if (!moved) {
        rect_ = rect_.normalized();
        rect_.right = wrapCoordinate(int64_t(rect_.left) + 100);
        rect_.bottom = wrapCoordinate(int64_t(rect_.top) + 14);
    }
    return 0;
}

void gindLabel::drawCreateFeedback(gdrawContext& dc) const { dc.xorFrame(rect_); }

void gindLabel::setProperties(const gpropLabel& set, int id)
{
    switch (id) {
    case gprop::text: takeText(set); return;
    case gprop::registerRef:
        // The text is taken again with the register, so a template missing from the set falls back
        // to "%".
        register_ = referredObject(set.reg);
        linkRegister(register_);
        takeText(set);
        return;
    default: style_.applyOne(set.textValues, id); return;
    }
}

void gindLabel::collectProperties(gdrawingProperties& record) const
{
    record.get<gpropLabel>().reg.merge(register_);
    style_.mergeInto(record.get<gpropLabel>().textValues);
    record.get<gpropLabel>().text.merge(text_);
}

void gindLabel::refreshPreview(bool blinkTick)
{
    if (!blinkTick)
        invalidate(getBounds());
}

ggraphObject* gindLabel::clone(int32_t dx, int32_t dy, fscreen* screen, bool linkReferences) const
{
    return new gindLabel(*this, dx, dy, screen, linkReferences);
}

int gindLabel::replaceText(const gscreenBatchChange& change, gstr& log)
{
    // The callback accepts whatever register it is handed, because a label may name one of any
    // class.
    int count = rebindByTag(change, log, register_, 0, [this](gregister& reg) {
        register_ = &reg;
        linkRegister(register_);
        return true;
    });
    if (change.text && !text_.isNull())
        count += change.replaceAllIn(text_);
    return count;
}
