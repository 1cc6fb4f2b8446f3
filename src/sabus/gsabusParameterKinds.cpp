/*
 * Loads, writes, describes and copies the five kinds of command parameter. Each class handles its
 * own keywords in loadField and leaves the rest to the base class, while the line loaders here
 * parse into local values and store them only once the line has passed. Variable names are checked
 * against the type the kind needs, and a second line for a value already held is refused. What
 * writeFields leaves out is either empty, unset or equal to the default that afterLoad puts back.
 */
#include "sabus/gsabusParameterKinds.h"

#include "foundation/gfault.h"
#include "foundation/valueParsers.h"
#include "sabus/sabusFieldLines.h"
#include "scl/gprogramArgument.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

#include <climits>
#include <cmath>

using namespace sabusLines;

namespace {

constexpr int booleansFromBits = 20187;
constexpr int setOfStringsText = 20196;
constexpr int numberText = 20191;
constexpr int oneBoolean = 20198;
constexpr int quotedPattern = 20199;

// A VARIABLE line naming a variable of the type (sclVariableType).
gloadStatus loadVariable(gstr& field, const gstr& value, int type)
{
    // Null means that no line has set the name yet, so the first VARIABLE line wins and a second
    // is refused.
    if (!field.isNull())
        return gload::alreadyLoaded;
    gstr name;
    // The type codes passed in are 1 for numerical, 2 for string and 3 for boolean variables. A
    // name of another type is refused here, before the field changes.
    if (!name.parseValue(value.data()) || sclVariableType(name) != type)
        return gload::invalidValue;
    field.adopt(name);
    return gload::accepted;
}

void writeVariable(CObjectFile& file, int indent, const gstr& name)
{
    writeTextIfAny(file, indent, kw::VARIABLE, name);
}

gstr formatted(int id, const gstrSlice& text)
{
    gstr out;
    out.format(id, text);
    return out;
}

} // namespace

// --- STRING

gsabusStringParameter::gsabusStringParameter() : pattern_(false) {}

gstr gsabusStringParameter::patternText() const
{
    gstr text("");
    pattern_.toString(text, true);
    return text;
}

void gsabusStringParameter::writeFields(CObjectFile& file, int indent) const
{
    writeVariable(file, indent, variable_);
    // Without a pattern no line is written, so the field is still unset after the next load.
    if (!pattern_.isSet())
        return;
    gkeyword::byToken(kw::PATTERN).writeKey(file, indent);
    pattern_.write(file, 1);
}

gloadStatus gsabusStringParameter::loadField(int token, gstr& value)
{
    switch (token) {
    case kw::VARIABLE: return loadVariable(variable_, value, 2);
    case kw::PATTERN: return loadPattern(value);
    default: return gsabusParameter::loadField(token, value);
    }
}

// A pattern followed by a comma is refused whole.
gloadStatus gsabusStringParameter::loadPattern(const gstr& value)
{
    if (pattern_.isSet())
        return gload::alreadyLoaded;
    // Parsing goes into a separate object, so a refused pattern leaves pattern_ unset and a later
    // PATTERN line can still be accepted.
    gregexp parsed(false);
    if (parsed.parse(value.data(), false, false) != itemResult::end)
        return gload::invalidValue;
    pattern_.transferFrom(parsed);
    return gload::accepted;
}

gstr gsabusStringParameter::describe() const
{
    // The variable is optional for this kind, so the row falls back to the quoted pattern when
    // there is no name to show.
    if (!variable_.isEmpty())
        return variable_;
    return formatted(quotedPattern, patternText());
}

std::unique_ptr<gsabusParameter> gsabusStringParameter::duplicate() const
{
    return std::make_unique<gsabusStringParameter>(*this);
}

// --- NUMBER

gsabusNumberParameter::gsabusNumberParameter() : factor_(HUGE_VAL), offset_(HUGE_VAL) {}

void gsabusNumberParameter::writeFields(CObjectFile& file, int indent) const
{
    writeVariable(file, indent, variable_);
    // An offset of 0 and a factor of 1 change nothing and are what afterLoad fills in, so leaving
    // them out loses nothing.
    if (offset_ != 0.0 && isSet(offset_))
        writeReal(file, indent, kw::OFFSET, offset_);
    if (factor_ != 1.0 && isSet(factor_))
        writeReal(file, indent, kw::FACTOR, factor_);
    // Base 0 means that no format is set, and then sign, decimals and width are not written
    // either.
    if (base_ == 0)
        return;
    // The width is optional and comes last, so it decides whether the item before it ends the
    // line. Signed base 10 with decimals and width 8 gives 10, SIGNED, YES, 8; with width 0 the
    // line ends at YES.
    int ending = width_ != 0 ? 2 : 1;
    gkeyword::byToken(kw::FORMAT).writeKey(file, indent);
    if (base_ == 10) {
        file.writeInt(base_, 2);
        gkeyword::byToken(signed_ ? kw::SIGNED : kw::UNSIGNED).writeValue(file, 2);
        gkeyword::byToken(allowDecimals_ ? kw::YES : kw::NO).writeValue(file, ending);
    } else {
        file.writeInt(base_, ending);
    }
    if (width_ != 0)
        file.writeInt(width_, 1);
}

gloadStatus gsabusNumberParameter::loadField(int token, gstr& value)
{
    switch (token) {
    case kw::VARIABLE: return loadVariable(variable_, value, 1);
    case kw::OFFSET: return loadReal(offset_, value);
    case kw::FACTOR: return loadReal(factor_, value);
    case kw::FORMAT: return loadFormat(value);
    default: return gsabusParameter::loadField(token, value);
    }
}

gloadStatus gsabusNumberParameter::loadFormat(const gstr& value)
{
    if (base_ != 0)
        return gload::alreadyLoaded;
    int32_t base = 0;
    const char* next = nullptr;
    // From here on, read tells how the latest item ended. The width check below relies on this,
    // whichever branch was taken.
    int read = parseIntItem(value.data(), base, next);
    if (read == itemResult::error || !isNumberBase(base))
        return gload::invalidValue;
    int32_t isSigned = 0;
    int32_t decimals = 0;
    if (base == 10) {
        int sign = 0;
        int allow = 0;
        // Base 10 must be followed by both the sign and the decimals keyword, so a line that ends
        // after either 10 or the sign is refused. The tests run left to right, each parse moving
        // next on to the following item.
        if (read != itemResult::comma || parseKeywordItem(next, sign, next) != itemResult::comma
            || (sign != kw::SIGNED && sign != kw::UNSIGNED))
            return gload::invalidValue;
        // This replaces the outcome of the base item, so a comma now means that a width follows
        // the decimals keyword.
        read = parseKeywordItem(next, allow, next);
        if (read == itemResult::error || (allow != kw::YES && allow != kw::NO))
            return gload::invalidValue;
        isSigned = sign == kw::SIGNED ? 1 : 0;
        decimals = allow == kw::YES ? 1 : 0;
    }
    int32_t width = 0;
    // The width starts at 1 because 0 stands for no width. A comma with no valid number after it
    // makes the whole line invalid.
    if (read == itemResult::comma && !parseIntInRange(next, 1, INT32_MAX, width))
        return gload::invalidValue;
    // The four fields change together, only after the last check, so a refused line leaves base_
    // at 0 and a later FORMAT line is not taken for a duplicate.
    base_ = base;
    signed_ = isSigned;
    allowDecimals_ = decimals;
    width_ = width;
    return gload::accepted;
}

void gsabusNumberParameter::afterLoad()
{
    // Runs after the fields are loaded: a factor or offset still unset becomes the neutral 1 or 0,
    // so that it leaves the number as it is.
    if (!isSet(factor_))
        factor_ = 1.0;
    if (!isSet(offset_))
        offset_ = 0.0;
}

gstr gsabusNumberParameter::describe() const { return formatted(numberText, variable_); }

std::unique_ptr<gsabusParameter> gsabusNumberParameter::duplicate() const
{
    return std::make_unique<gsabusNumberParameter>(*this);
}

// --- BOOLEAN

void gsabusBooleanParameter::writeFields(CObjectFile& file, int indent) const
{
    writeVariable(file, indent, variable_);
    writeTextIfAny(file, indent, kw::FALSE, falseString_);
    writeTextIfAny(file, indent, kw::TRUE, trueString_);
}

gloadStatus gsabusBooleanParameter::loadField(int token, gstr& value)
{
    switch (token) {
    case kw::VARIABLE: return loadVariable(variable_, value, 3);
    case kw::FALSE: return loadText(falseString_, value, true, true);
    case kw::TRUE: return loadText(trueString_, value, true, true);
    default: return gsabusParameter::loadField(token, value);
    }
}

// Loading accepts the three lines one by one, so a parameter may lack some of them; it is complete
// only with a variable and both strings.
bool gsabusBooleanParameter::isComplete() const
{
    return !variable_.isEmpty() && !trueString_.isEmpty() && !falseString_.isEmpty();
}

gstr gsabusBooleanParameter::describe() const { return gstr(variable_); }

std::unique_ptr<gsabusParameter> gsabusBooleanParameter::duplicate() const
{
    return std::make_unique<gsabusBooleanParameter>(*this);
}

// --- STRINGS

void gsabusStringSetParameter::writeFields(CObjectFile& file, int indent) const
{
    writeVariable(file, indent, variable_);
    // One STRING line is written per entry, the number first and then its text, which is the order
    // loadString reads.
    for (const auto& [value, text] : strings_) {
        gkeyword::byToken(kw::STRING).writeKey(file, indent);
        file.writeUnsigned(value, 2);
        writeStringValue(file, text, 1);
    }
}

gloadStatus gsabusStringSetParameter::loadField(int token, gstr& value)
{
    switch (token) {
    case kw::VARIABLE: return loadVariable(variable_, value, 1);
    case kw::STRING: return loadString(value);
    default: return gsabusParameter::loadField(token, value);
    }
}

gloadStatus gsabusStringSetParameter::loadString(const gstr& value)
{
    uint32_t key = 0;
    const char* next = nullptr;
    if (parseUnsignedItem(value.data(), key, next) != itemResult::comma)
        return gload::invalidValue;
    // The number is the key: after a line for 7, another line for 7 is refused and the first text
    // stays.
    if (strings_.count(key) != 0)
        return gload::alreadyLoaded;
    gstr text;
    if (!parseText(next, text, true))
        return gload::invalidValue;
    // Indexing creates the entry, so it waits until the text has been parsed. Done earlier, a bad
    // line would leave an empty entry and block a correct line with the same number.
    strings_[key].adopt(text);
    return gload::accepted;
}

gstr gsabusStringSetParameter::describe() const { return formatted(setOfStringsText, variable_); }

std::unique_ptr<gsabusParameter> gsabusStringSetParameter::duplicate() const
{
    return std::make_unique<gsabusStringSetParameter>(*this);
}

// --- BIT FIELD

namespace {

void checkBit(int bit, const char* fault)
{
    // The setters and the getter share this check, so a bit outside 0 to 5 throws before the array
    // is touched.
    if (bit < 0 || bit >= gsabusBitsParameter::bitCount)
        throw gfault(fault);
}

} // namespace

const gstr& gsabusBitsParameter::getVariable(int bit) const
{
    checkBit(bit, "bit out of range in gsabusBitsParameter::getVariable()");
    return variables_[bit];
}

void gsabusBitsParameter::setVariable(int bit, const gstrSlice& name)
{
    checkBit(bit, "bit out of range in gsabusBitsParameter::setVariable()");
    variables_[bit].assign(name);
}

void gsabusBitsParameter::clearVariable(int bit)
{
    checkBit(bit, "bit out of range in gsabusBitsParameter::clearVariable()");
    variables_[bit].clear();
}

int gsabusBitsParameter::variableCount() const
{
    int count = 0;
    for (const gstr& name : variables_)
        count += name.isEmpty() ? 0 : 1;
    return count;
}

void gsabusBitsParameter::writeFields(CObjectFile& file, int indent) const
{
    for (int bit = 0; bit < bitCount; ++bit) {
        // Bits without a variable are skipped and the bit number is written with each name, so
        // gaps survive: names at bits 0 and 4 give two lines, numbered 0 and 4.
        if (variables_[bit].isEmpty())
            continue;
        gkeyword::byToken(kw::VARIABLE).writeKey(file, indent);
        file.writeInt(bit, 2);
        writeStringValue(file, variables_[bit], 1);
    }
}

gloadStatus gsabusBitsParameter::loadField(int token, gstr& value)
{
    // Inside the class this name finds the member function, which expects a bit number first, and
    // not the file's helper of the same name.
    if (token == kw::VARIABLE)
        return loadVariable(value);
    return gsabusParameter::loadField(token, value);
}

gloadStatus gsabusBitsParameter::loadVariable(const gstr& value)
{
    int32_t bit = 0;
    const char* next = nullptr;
    if (parseIntItem(value.data(), bit, next) != itemResult::comma || bit < 0 || bit >= bitCount)
        return gload::invalidValue;
    // The duplicate test is per bit and safe only after the range check above, since bit indexes
    // the array.
    if (!variables_[bit].isEmpty())
        return gload::alreadyLoaded;
    gstr name;
    if (!name.parseValue(next) || sclVariableType(name) != 3)
        return gload::invalidValue;
    variables_[bit].adopt(name);
    return gload::accepted;
}

gstr gsabusBitsParameter::describe() const
{
    int count = variableCount();
    gstr text;
    // Only a count of exactly 1 takes the singular text; 0 goes through the counted one, like 2 to
    // 6.
    if (count == 1)
        return text.format(oneBoolean);
    return text.format(booleansFromBits, count);
}

std::unique_ptr<gsabusParameter> gsabusBitsParameter::duplicate() const
{
    return std::make_unique<gsabusBitsParameter>(*this);
}
