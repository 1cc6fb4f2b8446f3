/*
 * Implements the digital, string and analog value indicators on top of gindValue, which handles
 * the box, prefix, suffix and state texts. Each class keeps a pointer to its own class part of a
 * register, turns the preview value into text in formatValue, and passes the fields and property
 * ids it doesn't know to the base. Loading relies on marker values for "not given yet": loadField
 * refuses a field whose marker is gone, and afterLoad turns the markers left over into defaults.
 * writeFields leaves out values equal to those defaults, so the two must change together.
 * bindRegister only stores the pointer; linkRegister is a separate call that its callers have to
 * make.
 */
#include "screens/model/gindValueIndicators.h"

#include "foundation/gnumFormat.h"
#include "foundation/valueParsers.h"
#include "registers/ganalogSupplement.h"
#include "registers/gdigitalSupplement.h"
#include "registers/gregister.h"
#include "registers/gstringSupplement.h"
#include "screens/model/gdrawingProperties.h"
#include "screens/model/gpreviewValues.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The replaceText methods hand these to rebindByTag, one per class, beside a callback that turns
// down registers of another class.
constexpr int notDigitalText = 20142;
constexpr int notStringText = 20146;
constexpr int notAnalogText = 20140;
// Padding shown in the editor stops here, whatever WIDTH a file gives.
constexpr int32_t widestPadding = 256;
// The index is valueShown_ - 1, for writing and loading alike. formatValue tests for 2 and 3
// directly, so reordering this table would change what a saved keyword means.
constexpr int valueShownTokens[3] = {kw::VALUE, kw::MINIMUM, kw::MAXIMUM};

// Marks a factor or offset that has not been loaded. It must stay equal to the initial values of
// factor_ and offset_ in the header, and loadReal refuses infinite input so that a file cannot
// produce it.
constexpr double unsetReal = std::numeric_limits<double>::infinity();

// An unbound indicator gives a null register here, so callers need no test of their own before
// asking for the owner.
template <class P>
gregister* ownerOf(P* part)
{
    return part ? &part->getRegister() : nullptr;
}

} // namespace

// Digital.

gindDigital::gindDigital(const gindDigital& source, int32_t dx, int32_t dy, fscreen* screen, bool linkReferences)
    : gindValue(source, dx, dy, screen), register_(source.register_), base_(source.base_), width_(source.width_),
      useValueNames_(source.useValueNames_)
{
    // The register pointer is copied in either case; without linkReferences the copy refers to the
    // register but is not linked to it.
    if (linkReferences)
        linkRegister(ownerOf(register_));
}

gregisterSupplement* gindDigital::bindRegister(gregister* reg)
{
    // A null register or one without a digital part leaves the earlier binding in place; the null
    // result is how the caller learns of it.
    gdigitalSupplement* part = reg ? reg->getDigitalSupplement() : nullptr;
    if (part)
        register_ = part;
    return part;
}

gregisterSupplement* gindDigital::getRegisterPart(bool) const { return register_; }

int gindDigital::previewState() const { return previewValues().digitalState; }

void gindDigital::formatValue(gstr& value, gstr&) const
{
    // A value name, when names are wanted and this value has one, replaces the number altogether,
    // without padding. An empty name falls through to the number.
    uint32_t shown = previewValues().digitalValue;
    if (useValueNames_ == 1 && register_) {
        const gstr& name = register_->getValueName(shown);
        if (!name.isEmpty()) {
            value.assign(name);
            return;
        }
    }
    // A base that is still 0, because loading has not finished, is shown as decimal.
    bool known = base_ == 2 || base_ == 8 || base_ == 10 || base_ == 16;
    gnumFormat(known ? uint32_t(base_) : 10u).appendToString(value, shown);
    // Zeros go in front until the minimum length is reached; a longer number is never cut. With
    // base 2, width 8 and value 5 the number is "101", the loop adds five zeros and the text
    // becomes "00000101".
    int32_t width = std::min(width_, widestPadding);
    if (value.length() >= width)
        return;
    gstr padded;
    for (int32_t i = value.length(); i < width; ++i)
        padded.append('0');
    padded.append(value);
    value.adopt(padded);
}

void gindDigital::writeHeader(CObjectFile& file, int indent) const { writeKeywordLine(file, indent, kw::DIGITAL_IND); }

void gindDigital::writeFields(CObjectFile& file, int indent) const
{
    gindValue::writeFields(file, indent);
    // 10 is what afterLoad puts in when BASE is absent, and 0 means not set, so neither needs a
    // line.
    if (base_ != 10 && base_ != 0) {
        writeKeyOf(file, indent, kw::BASE);
        file.writeInt(base_, 1);
    }
    if (width_ != 0) {
        writeKeyOf(file, indent, kw::WIDTH);
        file.writeInt(width_, 1);
    }
    // Only NO is written, because afterLoad turns a missing line into yes.
    if (useValueNames_ == 0) {
        writeKeyOf(file, indent, kw::USE_VALUE_NAMES);
        gkeyword::byToken(kw::NO).writeValue(file, 1);
    }
}

gloadStatus gindDigital::loadField(int token, gstr& value)
{
    int32_t number = 0;
    switch (token) {
    case kw::BASE:
        // 0 is not an accepted base, so anything else here means an earlier BASE line was taken,
        // even if that line gave the default 10.
        if (base_ != 0)
            return gload::alreadyLoaded;
        if (parseIntItem(value.data(), number) != itemResult::end
            || (number != 2 && number != 8 && number != 10 && number != 16))
            return gload::invalidValue;
        base_ = number;
        return gload::accepted;
    case kw::WIDTH:
        if (width_ != 0)
            return gload::alreadyLoaded;
        // Zero has to be refused as well as negative numbers: it is the marker for no WIDTH, and
        // storing it would let a second WIDTH line through.
        if (parseIntItem(value.data(), number) != itemResult::end || number <= 0)
            return gload::invalidValue;
        width_ = number;
        return gload::accepted;
    case kw::USE_VALUE_NAMES: return loadBooleanKeyword(value, useValueNames_, kw::YES, kw::NO);
    default: return gindValue::loadField(token, value);
    }
}

void gindDigital::afterLoad()
{
    gindValue::afterLoad();
    // width_ has no default to fill in: 0 stays and simply means no padding.
    if (base_ == 0)
        base_ = 10;
    if (useValueNames_ == -1)
        useValueNames_ = 1;
}

int gindDigital::beginCreate(int32_t x, int32_t y)
{
    // A drawn indicator takes its values from the drawing defaults and never passes through
    // afterLoad here, so every marker has to be replaced in this method. Note that the fallback
    // width is 1, while a loaded indicator without WIDTH keeps 0.
    const gpropDigital& set = drawingDefaults().get<gpropDigital>();
    set.base.getOr(base_, 10);
    set.minimumDigits.getOr(width_, 1);
    useValueNames_ = set.useValueNames.hasValue() ? set.useValueNames.get() : 1;
    register_ = referredObject(set.reg);
    linkRegister(ownerOf(register_));
    return beginCreateFrom(set.valueText, x, y);
}

void gindDigital::setProperties(const gpropDigital& set, int id, int stateId)
{
    // Changes just the property named by id, even though the set carries values for the others
    // too. Ids that are not the digital indicator's own go to the base with the state they apply
    // to.
    switch (id) {
    case gprop::registerRef:
        register_ = referredObject(set.reg);
        linkRegister(ownerOf(register_));
        return;
    case gprop::base: set.base.getOr(base_, 10); return;
    case gprop::minimumDigits: set.minimumDigits.getOr(width_, 1); return;
    case gprop::useValueNames: useValueNames_ = set.useValueNames.hasValue() ? set.useValueNames.get() : 1; return;
    default: applyCommon(set.valueText, id, stateId); return;
    }
}

void gindDigital::collectProperties(gdrawingProperties& record) const
{
    gpropDigital& set = record.get<gpropDigital>();
    set.base.merge(base_);
    set.minimumDigits.merge(width_);
    set.useValueNames.merge(useValueNames_);
    set.reg.merge(register_);
    collectCommon(set.valueText);
}

ggraphObject* gindDigital::clone(int32_t dx, int32_t dy, fscreen* screen, bool linkReferences) const
{
    return new gindDigital(*this, dx, dy, screen, linkReferences);
}

int gindDigital::replaceText(const gscreenBatchChange& change, gstr& log)
{
    // The result adds the replacements in the common texts to what rebindByTag reports for the
    // register.
    int count = replaceCommon(change);
    return count + rebindByTag(change, log, ownerOf(register_), notDigitalText, [this](gregister& reg) {
               gdigitalSupplement* part = reg.getDigitalSupplement();
               // Refusing before anything is assigned keeps the old register and its link together
               // when the new one has no digital part.
               if (!part)
                   return false;
               register_ = part;
               linkRegister(&reg);
               return true;
           });
}

// String.

gindString::gindString(const gindString& source, int32_t dx, int32_t dy, fscreen* screen, bool linkReferences)
    : gindValue(source, dx, dy, screen), register_(source.register_)
{
    if (linkReferences)
        linkRegister(ownerOf(register_));
}

gregisterSupplement* gindString::bindRegister(gregister* reg)
{
    // Same rule as for the digital indicator: without a string part the current binding stays and
    // null is returned.
    gstringSupplement* part = reg ? reg->getStringSupplement() : nullptr;
    if (part)
        register_ = part;
    return part;
}

gregisterSupplement* gindString::getRegisterPart(bool) const { return register_; }

int gindString::previewState() const { return previewValues().stringState; }

// The exponent text is left untouched, as a string has no power to raise.
void gindString::formatValue(gstr& value, gstr&) const { value.assign(previewValues().stringText); }

void gindString::writeHeader(CObjectFile& file, int indent) const { writeKeywordLine(file, indent, kw::STRING_IND); }

int gindString::beginCreate(int32_t x, int32_t y)
{
    const gpropString& set = drawingDefaults().get<gpropString>();
    register_ = referredObject(set.reg);
    linkRegister(ownerOf(register_));
    return beginCreateFrom(set.valueText, x, y);
}

void gindString::setProperties(const gpropString& set, int id, int stateId)
{
    // The register is the only property of its own that a string indicator has. For the same
    // reason it does not override writeFields, loadField or afterLoad.
    if (id == gprop::registerRef) {
        register_ = referredObject(set.reg);
        linkRegister(ownerOf(register_));
        return;
    }
    applyCommon(set.valueText, id, stateId);
}

void gindString::collectProperties(gdrawingProperties& record) const
{
    record.get<gpropString>().reg.merge(register_);
    collectCommon(record.get<gpropString>().valueText);
}

ggraphObject* gindString::clone(int32_t dx, int32_t dy, fscreen* screen, bool linkReferences) const
{
    return new gindString(*this, dx, dy, screen, linkReferences);
}

int gindString::replaceText(const gscreenBatchChange& change, gstr& log)
{
    int count = replaceCommon(change);
    return count + rebindByTag(change, log, ownerOf(register_), notStringText, [this](gregister& reg) {
               gstringSupplement* part = reg.getStringSupplement();
               // The test comes first so that a register of another class changes neither the
               // pointer nor the link.
               if (!part)
                   return false;
               register_ = part;
               linkRegister(&reg);
               return true;
           });
}

// Analog.

gindAnalog::gindAnalog(const gindAnalog& source, int32_t dx, int32_t dy, fscreen* screen, bool linkReferences)
    : gindValue(source, dx, dy, screen), register_(source.register_), valueShown_(source.valueShown_),
      factor_(source.factor_), offset_(source.offset_), precision_(source.precision_), plusSign_(source.plusSign_)
{
    // The notation is copied, not shared, so changing the exponent settings of one indicator
    // leaves its copy alone.
    if (source.exponent_)
        exponent_ = std::make_unique<gexponentNotation>(*source.exponent_);
    if (linkReferences)
        linkRegister(ownerOf(register_));
}

gindAnalog::~gindAnalog() = default;

gregisterSupplement* gindAnalog::bindRegister(gregister* reg)
{
    // loadAnalogRegister depends on the null result to reject a register that has no analog part.
    ganalogSupplement* part = reg ? reg->getAnalogSupplement() : nullptr;
    if (part)
        register_ = part;
    return part;
}

// Null for writing because writeFields below writes the REGISTER line itself, with the keyword for
// the value shown after the tag.
gregisterSupplement* gindAnalog::getRegisterPart(bool forWriting) const { return forWriting ? nullptr : register_; }

int gindAnalog::previewState() const { return previewValues().analogState; }

void gindAnalog::formatValue(gstr& value, gstr& exponent) const
{
    // The mark goes in front of the number. A negative factor reverses the direction of the scale,
    // so the mark is reversed with it; a factor of 0 gives no mark.
    if (register_ && register_->hasRangeMarks()) {
        if (factor_ > 0)
            value.append('>');
        else if (factor_ < 0)
            value.append('<');
    }
    // The preview holds a single analog value, so the lowest and highest are derived from it after
    // scaling: a scaled value of 100 is shown as 65 for the minimum and 135 for the maximum.
    double x = factor_ * previewValues().analogValue + offset_;
    if (valueShown_ == 2)
        x *= 0.65;
    else if (valueShown_ == 3)
        x *= 1.35;
    gnumFormat decimal(10);
    // precision_ is -1 until it is loaded or set, and that counts as no decimals.
    int decimals = std::max(precision_, int32_t(0));
    if (!exponent_) {
        decimal.appendToString(value, x, decimals, plusSign_ == 1 ? 1 : 0, 1);
        return;
    }
    double power = 0;
    double mantissa = 0;
    // Splits x into mantissa and power of ten. For 1234.5 the logarithm is about 3.09, so the
    // power is 3 and the mantissa 1.2345; for 0.05 it is about -1.3, so the power is -2 and the
    // mantissa 5. Zero has no finite logarithm, so zero and non-finite values keep 0 for both.
    if (x != 0 && std::isfinite(x)) {
        power = std::floor(std::log10(std::fabs(x)));
        mantissa = x * std::pow(0.1, power);
    }
    decimal.appendToString(value, mantissa, decimals, plusSign_ == 1 ? 1 : 0, 1);
    // The marker belongs to the value text and the power alone goes to the exponent text, so that
    // the exponent's own style and raise affect only the power.
    value.append(exponent_->marker());
    decimal.appendToString(exponent, power, 0, exponent_->plusSign() == 1 ? -1 : 0, exponent_->width());
}

void gindAnalog::styleExponent(gtextInfo& style, int32_t& raise) const
{
    // Without exponential notation the style and raise stay as the caller set them.
    if (exponent_)
        exponent_->styleExponent(style, raise);
}

void gindAnalog::writeHeader(CObjectFile& file, int indent) const { writeKeywordLine(file, indent, kw::ANALOG_IND); }

void gindAnalog::writeFields(CObjectFile& file, int indent) const
{
    // Writes the tag and then the keyword on one line; ending 2 means another item follows, 1 that
    // the line ends. A valueShown_ of 2 picks index 1, MINIMUM. The clamp keeps the index inside
    // the table whatever number was set.
    if (register_) {
        writeKeyOf(file, indent, kw::REGISTER);
        writeStringValue(file, register_->getRegisterTag(), 2);
        gkeyword::byToken(valueShownTokens[std::clamp(valueShown_, 1, 3) - 1]).writeValue(file, 1);
    }
    gindValue::writeFields(file, indent);
    // 0 is the default afterLoad restores, and the infinite marker must not reach the file, since
    // loadReal would refuse it. The factor below follows the same rule with 1 as its default.
    if (offset_ != 0 && offset_ != unsetReal) {
        writeKeyOf(file, indent, kw::OFFSET);
        file.writeReal(offset_, 1);
    }
    if (factor_ != 1 && factor_ != unsetReal) {
        writeKeyOf(file, indent, kw::FACTOR);
        file.writeReal(factor_, 1);
    }
    if (precision_ > 0) {
        writeKeyOf(file, indent, kw::PRECISION);
        file.writeInt(precision_, 1);
    }
    if (plusSign_ == 1) {
        writeKeyOf(file, indent, kw::PLUS_SIGN);
        gkeyword::byToken(kw::YES).writeValue(file, 1);
    }
    if (exponent_)
        exponent_->writeEmbedded(file, indent);
}

gloadStatus gindAnalog::loadField(int token, gstr& value)
{
    switch (token) {
    case kw::REGISTER: return loadAnalogRegister(value);
    case kw::FACTOR: return loadReal(factor_, value);
    case kw::OFFSET: return loadReal(offset_, value);
    case kw::PRECISION: {
        // The marker is -1 because 0 is a valid precision: PRECISION 0 counts as given, and a
        // second line is refused.
        if (precision_ != -1)
            return gload::alreadyLoaded;
        int32_t number = 0;
        if (parseIntItem(value.data(), number) != itemResult::end || number < 0)
            return gload::invalidValue;
        precision_ = number;
        return gload::accepted;
    }
    case kw::PLUS_SIGN: return loadBooleanKeyword(value, plusSign_, kw::YES, kw::NO);
    case kw::EXPONENT: {
        if (exponent_)
            return gload::alreadyLoaded;
        // The header is parsed into a local object, so a bad header leaves exponent_ empty. The
        // member takes ownership before the raw pointer is passed on for loading.
        auto exponent = std::make_unique<gexponentNotation>();
        if (!exponent->parseHeader(value))
            return gload::invalidValue;
        exponent_ = std::move(exponent);
        loadEmbeddedObject(exponent_.get());
        return gload::accepted;
    }
    default: return gindValue::loadField(token, value);
    }
}

gloadStatus gindAnalog::loadAnalogRegister(const gstr& value)
{
    // A bound register doubles as the sign that a REGISTER line was already read.
    if (register_)
        return gload::alreadyLoaded;
    gstr tag;
    const char* next = nullptr;
    int status = tag.parse(value.data(), next);
    if (status == itemResult::error || tag.isEmpty())
        return gload::invalidValue;
    gregister* reg = referenceRegister(tag);
    // bindRegister comes before linkRegister so that a register without an analog part is rejected
    // while nothing is linked yet.
    if (!bindRegister(reg))
        return gload::invalidValue;
    linkRegister(reg);
    // A tag standing alone means the current value. After a comma exactly one keyword must follow
    // and end the line; MINIMUM is found at index 1 and gives 2.
    if (status != itemResult::comma) {
        valueShown_ = 1;
        return gload::accepted;
    }
    int keyword = -1;
    if (parseKeywordItem(next, keyword) != itemResult::end)
        return gload::invalidValue;
    for (int i = 0; i < 3; ++i) {
        if (valueShownTokens[i] == keyword) {
            valueShown_ = i + 1;
            return gload::accepted;
        }
    }
    return gload::invalidValue;
}

gloadStatus gindAnalog::loadReal(double& target, const gstr& value)
{
    // The marker test works only because the finite check below keeps infinity out of target.
    if (target != unsetReal)
        return gload::alreadyLoaded;
    double number = 0;
    if (parseDoubleItem(value.data(), number) != itemResult::end || !std::isfinite(number))
        return gload::invalidValue;
    target = number;
    return gload::accepted;
}

void gindAnalog::afterLoad()
{
    gindValue::afterLoad();
    // Until the markers are gone, formatValue would compute with infinity, so the bounds are
    // worked out again only after these defaults are in.
    if (offset_ == unsetReal)
        offset_ = 0.0;
    if (factor_ == unsetReal)
        factor_ = 1.0;
    if (precision_ == -1)
        precision_ = 0;
    if (plusSign_ == -1)
        plusSign_ = 0;
    recalcBounds();
}

void gindAnalog::recalcBounds()
{
    gindValue::recalcBounds();
    // An empty box is left empty, not stretched into one that has only height.
    if (!exponent_ || getBounds().isEmpty())
        return;
    // Only the raise matters here; the style is a throwaway that the call requires.
    gtextInfo unused;
    int32_t raise = 0;
    exponent_->styleExponent(unused, raise);
    if (raise < 3)
        return;
    grect bounds = getBounds();
    // Makes room for the raised exponent by moving the top edge up by the raise less 2: a raise of
    // 5 moves a top of 100 to 97. The sum is done in 64 bits so that it cannot overflow before
    // wrapCoordinate brings it back to 32.
    bounds.top = wrapCoordinate(int64_t(bounds.top) - (int64_t(raise) - 2));
    setBounds(bounds);
}

int gindAnalog::beginCreate(int32_t x, int32_t y)
{
    const gpropAnalog& set = drawingDefaults().get<gpropAnalog>();
    // Dropped first, so that no earlier notation survives when the defaults do not ask for one.
    exponent_.reset();
    set.valueShown.getOr(valueShown_, 1);
    set.factor.getOr(factor_, 1.0);
    set.offset.getOr(offset_, 0.0);
    plusSign_ = set.plusSign.hasValue() ? set.plusSign.get() : 0;
    // The fallback is 3 decimals here, but 0 for a loaded indicator that has no PRECISION line.
    set.precision.getOr(precision_, 3);
    register_ = referredObject(set.reg);
    linkRegister(ownerOf(register_));
    if (set.useExponent.isTrue()) {
        exponent_ = std::make_unique<gexponentNotation>();
        exponent_->apply(set.exponent);
    }
    return beginCreateFrom(set.valueText, x, y);
}

void gindAnalog::setProperties(const gpropAnalog& set, int id, int stateId)
{
    switch (id) {
    case gprop::registerRef:
        register_ = referredObject(set.reg);
        linkRegister(ownerOf(register_));
        return;
    case gprop::valueShown: set.valueShown.getOr(valueShown_, 1); return;
    case gprop::factor: set.factor.getOr(factor_, 1.0); return;
    case gprop::offset: set.offset.getOr(offset_, 0.0); return;
    case gprop::precision: set.precision.getOr(precision_, 3); return;
    case gprop::plusSign: plusSign_ = set.plusSign.hasValue() ? set.plusSign.get() : 0; return;
    case gprop::useExponent: {
        // Without a value in the set the present notation stays as it is. Switching on when a
        // notation already exists keeps its settings; only a newly made one takes them all from
        // the set.
        bool on = set.useExponent.hasValue() ? set.useExponent.isTrue() : exponent_ != nullptr;
        if (on && !exponent_) {
            exponent_ = std::make_unique<gexponentNotation>();
            exponent_->apply(set.exponent);
        } else if (!on) {
            exponent_.reset();
        }
        return;
    }
    default:
        // The notation gets the first look at an id, and only what it does not take goes to the
        // base. Without a notation, ids meant for it reach applyCommon too.
        if (exponent_ && exponent_->applyOne(set.exponent, id))
            return;
        applyCommon(set.valueText, id, stateId);
        return;
    }
}

void gindAnalog::collectProperties(gdrawingProperties& record) const
{
    gpropAnalog& set = record.get<gpropAnalog>();
    set.valueShown.merge(valueShown_);
    set.factor.merge(factor_);
    set.offset.merge(offset_);
    set.plusSign.merge(plusSign_);
    set.precision.merge(precision_);
    set.reg.merge(register_);
    // Whether there is a notation is recorded for every indicator, but its settings only when it
    // exists, so a plain one adds no exponent values to the record.
    set.useExponent.merge(exponent_ ? 1 : 0);
    if (exponent_)
        exponent_->mergeInto(set.exponent);
    collectCommon(set.valueText);
}

ggraphObject* gindAnalog::clone(int32_t dx, int32_t dy, fscreen* screen, bool linkReferences) const
{
    return new gindAnalog(*this, dx, dy, screen, linkReferences);
}

int gindAnalog::replaceText(const gscreenBatchChange& change, gstr& log)
{
    int count = replaceCommon(change);
    // The callback is run with a candidate register; returning false leaves this indicator bound
    // as before.
    return count + rebindByTag(change, log, ownerOf(register_), notAnalogText, [this](gregister& reg) {
               ganalogSupplement* part = reg.getAnalogSupplement();
               if (!part)
                   return false;
               register_ = part;
               linkRegister(&reg);
               return true;
           });
}
