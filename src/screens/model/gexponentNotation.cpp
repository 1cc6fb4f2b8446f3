/*
 * Holds how an exponent is shown: marker text, digits, plus sign, font, size reduction and raise.
 * Values arrive either from a file, through parseHeader, loadField and then afterLoad, or from a
 * property set through apply. They go out through writeHeader and writeFields, mergeInto and
 * styleExponent. While loading, special values mark fields not yet read: 0 for the width, -1 for
 * the plus sign and the reduction. afterLoad must run last to replace them.
 */
#include "screens/model/gexponentNotation.h"

#include "foundation/valueParsers.h"
#include "resources/stringTable.h"
#include "screens/model/gfontName.h"
#include "screens/model/gpropExponentValues.h"
#include "screens/model/gtextInfo.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int defaultMarkerId = 20019;

const gstr& defaultMarker()
{
    // Looked up in the string table once, on first use, and kept for the rest of the run.
    static const gstr text(stringTableText(defaultMarkerId));
    return text;
}

} // namespace

gexponentNotation::gexponentNotation() : marker_(defaultMarker()) {}

void gexponentNotation::setSize(int32_t reduction, int32_t raise) noexcept
{
    reduction_ = reduction;
    raise_ = raise;
}

bool gexponentNotation::parseHeader(const gstr& value)
{
    // Parsed into a local first, so a bad or empty text leaves the current marker as it was.
    gstr text;
    if (!text.parseValue(value.data()) || text.isEmpty())
        return false;
    marker_.adopt(text);
    return true;
}

void gexponentNotation::writeHeader(CObjectFile& file, int indent) const
{
    gkeyword::byToken(kw::EXPONENT).writeKey(file, indent);
    writeStringValue(file, marker_, 1);
}

void gexponentNotation::writeFields(CObjectFile& file, int indent) const
{
    // A width of 1 is left out because afterLoad supplies it when the field is missing.
    if (width_ > 1) {
        gkeyword::byToken(kw::WIDTH).writeKey(file, indent);
        file.writeInt(width_, 1);
    }
    // An unset plus sign, -1, writes nothing.
    if (plusSign_ == 0 || plusSign_ == 1) {
        gkeyword::byToken(kw::PLUS_SIGN).writeKey(file, indent);
        gkeyword::byToken(plusSign_ ? kw::YES : kw::NO).writeValue(file, 1);
    }
    if (font_) {
        gkeyword::byToken(kw::FONT).writeKey(file, indent);
        writeStringValue(file, gstrSlice(font_->name()), 1);
    }
    if (reduction_ > 0 || raise_ > 0) {
        gkeyword::byToken(kw::SIZE).writeKey(file, indent);
        // The reduction is stored positive but written negative. An unset -1 counts as 0 here;
        // negated directly it would become 1, which readSize refuses.
        file.writeInt(-std::max(reduction_, 0), 2);
        file.writeInt(raise_, 1);
    }
}

gloadStatus gexponentNotation::loadField(int token, gstr& value)
{
    switch (token) {
    case kw::WIDTH: return readWidth(value);
    case kw::PLUS_SIGN: return loadBooleanKeyword(value, plusSign_, kw::YES, kw::NO);
    case kw::FONT: return readFont(value);
    case kw::SIZE: return readSize(value);
    default: return gstorable::loadField(token, value);
    }
}

gloadStatus gexponentNotation::readWidth(const gstr& value)
{
    // 0 means no width read yet. A WIDTH of 0 is accepted and leaves that mark in place, so
    // afterLoad makes it 1.
    if (width_ != 0)
        return gload::alreadyLoaded;
    int32_t number = 0;
    if (parseIntItem(value.data(), number) != itemResult::end || number < 0)
        return gload::invalidValue;
    width_ = number;
    return gload::accepted;
}

gloadStatus gexponentNotation::readFont(const gstr& value)
{
    // Set only after a successful lookup, so a refused name does not make a later FONT count as a
    // repeat.
    if (fontLoaded_)
        return gload::alreadyLoaded;
    gstr name;
    if (!name.parseValue(value.data()))
        return gload::invalidValue;
    const gfontName* found = findFontName(name);
    if (!found)
        return gload::invalidValue;
    font_ = found;
    fontLoaded_ = true;
    return gload::accepted;
}

// "SIZE -reduction, raise": the first 0 or negative, the second 0 or more.
gloadStatus gexponentNotation::readSize(const gstr& value)
{
    // An accepted reduction is 0 or more, so -1 can only mean that no SIZE was read.
    if (reduction_ != -1)
        return gload::alreadyLoaded;
    int32_t shrink = 0;
    int32_t lift = 0;
    const char* next = nullptr;
    // The smallest int32_t is refused because its negation would overflow. The text "-2, 5" gives
    // a reduction of 2 and a raise of 5.
    if (parseIntItem(value.data(), shrink, next) != itemResult::comma || shrink > 0
        || shrink == std::numeric_limits<int32_t>::min() || parseIntItem(next, lift) != itemResult::end || lift < 0)
        return gload::invalidValue;
    setSize(-shrink, lift);
    return gload::accepted;
}

// These fallbacks differ from those in applyOne: a missing width becomes 1 here but 2 there, a
// missing reduction 0 here but 2 there.
void gexponentNotation::afterLoad()
{
    if (width_ == 0)
        width_ = 1;
    if (plusSign_ == -1)
        plusSign_ = 1;
    if (reduction_ == -1)
        reduction_ = 0;
}

void gexponentNotation::apply(const gpropExponentValues& values)
{
    for (int id = 48; id <= 53; ++id)
        applyOne(values, id);
}

// Takes over the one value with that property number, or its fallback when the set has none.
// Returns 1 for a number handled here and 0 for others.
int gexponentNotation::applyOne(const gpropExponentValues& values, int id)
{
    switch (id) {
    case 48:
        // An empty marker is treated like a missing one, so the default text is used, just as
        // parseHeader refuses an empty text.
        if (values.marker.hasValue() && !values.marker.getValue().isEmpty())
            marker_.assign(values.marker.getValue());
        else
            marker_.assign(defaultMarker());
        return 1;
    // The fallback is two digits; a value below 1 is lifted to 1.
    case 49: values.digits.getOr(width_, 2); width_ = std::max(width_, int32_t(1)); return 1;
    case 50: values.plusSign.getOr(plusSign_, 1); return 1;
    case 51: values.font.getOr(font_, nullptr); return 1;
    case 52: values.reduceBy.getOr(reduction_, 2); return 1;
    case 53: values.raiseBy.getOr(raise_, 5); return 1;
    default: return 0;
    }
}

void gexponentNotation::mergeInto(gpropExponentValues& values) const
{
    values.marker.merge(marker_);
    values.digits.merge(width_);
    values.plusSign.merge(plusSign_);
    values.font.merge(font_);
    // An unset reduction is reported as 0, so the -1 mark does not reach the property set.
    values.reduceBy.merge(std::max(reduction_, int32_t(0)));
    values.raiseBy.merge(raise_);
}

void gexponentNotation::styleExponent(gtextInfo& style, int32_t& raise) const
{
    // A reduction of 2 is passed as a size change of -2. The raise is handed back separately for
    // the caller to apply.
    style.adjustSize(font_, -std::max(reduction_, int32_t(0)));
    raise = raise_;
}
