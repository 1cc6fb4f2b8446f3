/*
 * Loads, writes, describes and rebinds the response data kinds that are bound to a register. The
 * base handles the error and masked texts and the REGISTER line, and each kind takes its own
 * keywords first and passes the rest down to it. After the lines have gone through loadField,
 * afterLoad fills in what no line gave, and isComplete tells whether the item is usable. Unset
 * marks such as a null register, base 0, sign -1 or padding 0 also serve to refuse a repeated
 * line. The loaders parse into locals and store only when the whole value is valid.
 */
#include "sabus/gsabusRegisterData.h"

#include "foundation/charClasses.h"
#include "foundation/valueParsers.h"
#include "registers/gregister.h"
#include "registers/registerTables.h"
#include "sabus/gsabusReplaceOptions.h"
#include "sabus/sabusFieldLines.h"
#include "sabus/sabusRebinding.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"
#include "store/gusedByList.h"

#include <climits>
#include <cmath>

using namespace sabusLines;

namespace {

constexpr int numberText = 20188;
constexpr int stringsText = 20189;
constexpr int onOffText = 20193;

// The analog REGISTER line's selector keyword by selector - 1.
constexpr int selectorKeywords[] = {kw::VALUE, kw::MINIMUM, kw::MAXIMUM, kw::ALL};

gstr describeRegister(int id, const gregister* reg)
{
    gstr text;
    text.format(id, registerTitle(reg));
    return text;
}

// Gives the selector as table index plus 1, so MINIMUM at index 1 becomes 2 (lowest). A keyword
// outside the table gives 0, which equals noSelector and is how loadRegister recognizes a wrong
// word.
int selectorOfKeyword(int token)
{
    for (int i = 0; i < 4; ++i) {
        if (selectorKeywords[i] == token)
            return i + 1;
    }
    return 0;
}

} // namespace

// --- the register-bound base

bool gsabusRegisterData::takesClass(gregister& reg, int classCode)
{
    // Asking for a supplement is the test itself: null means the register cannot have that class.
    // Class 0 accepts the register without asking for one, and a code not listed here is refused.
    switch (classCode) {
    case 0: return true;
    case 2: return reg.getDigitalSupplement() != nullptr;
    case 3: return reg.getAnalogSupplement() != nullptr;
    case 4: return reg.getStringSupplement() != nullptr;
    default: return false;
    }
}

void gsabusRegisterData::writeFields(CObjectFile& file, int indent) const
{
    writeTextIfAny(file, indent, kw::ERROR_STRING, errorString_);
    writeTextIfAny(file, indent, kw::MASKED_STRING, maskedString_);
    // The two texts are written even without a register; only the REGISTER line depends on it.
    if (!register_)
        return;
    gkeyword::byToken(kw::REGISTER).writeKey(file, indent);
    // A virtual call, so the analog kind can add its selector after the tag while the key stays
    // common to the kinds.
    writeRegisterValue(file);
}

void gsabusRegisterData::writeRegisterValue(CObjectFile& file) const { writeStringValue(file, register_->getTag(), 1); }

gloadStatus gsabusRegisterData::loadField(int token, gstr& value)
{
    switch (token) {
    case kw::ERROR_STRING: return loadText(errorString_, value, false, true);
    case kw::MASKED_STRING: return loadText(maskedString_, value, false, true);
    // Checked before parsing, so a second REGISTER line cannot replace the first binding.
    case kw::REGISTER: return register_ ? gload::alreadyLoaded : loadRegister(value);
    default: return gsabusResponseData::loadField(token, value);
    }
}

gloadStatus gsabusRegisterData::loadRegister(const gstr& value)
{
    gstr tag;
    if (!tag.parseValue(value.data()) || tag.isEmpty())
        return gload::invalidValue;
    return bindTag(tag) ? gload::accepted : gload::invalidValue;
}

bool gsabusRegisterData::bindTag(const gstrSlice& tag)
{
    // The reference comes before the class check, so a tag not yet defined already has its
    // placeholder when the class is asked of it. On refusal register_ keeps its former value.
    gregister* reg = station::registers().reference(tag);
    if (!takesClass(*reg, requiredClass()))
        return false;
    register_ = reg;
    return true;
}

void gsabusRegisterData::afterLoad()
{
    // Null means that no line gave the text; a text that was read or set is left alone.
    if (errorString_.isNull())
        errorString_.assign("");
    if (maskedString_.isNull())
        maskedString_.assign("");
}

void gsabusRegisterData::addReferences(gusesList& uses) const
{
    if (register_)
        uses.add(register_->usedBy());
}

int gsabusRegisterData::rebindReferences(const gsabusRequest& owner, const gsabusReplaceOptions& options,
                                         gstr& log)
{
    // With registers excluded from the replacement nothing is touched and the count of changes is
    // 0.
    if (!options.registersInQueries)
        return 0;
    return rebindRegisterTag(register_, requiredClass(), owner, options, log);
}

// --- REGISTER STATUS

void gsabusRegisterStatusData::writeFields(CObjectFile& file, int indent) const
{
    gsabusRegisterData::writeFields(file, indent);
    writeTextIfAny(file, indent, kw::OFF_STRING, offString_);
    writeTextIfAny(file, indent, kw::ON_STRING, onString_);
}

gloadStatus gsabusRegisterStatusData::loadField(int token, gstr& value)
{
    switch (token) {
    case kw::OFF_STRING: return loadText(offString_, value, true, true);
    case kw::ON_STRING: return loadText(onString_, value, true, true);
    default: return gsabusRegisterData::loadField(token, value);
    }
}

bool gsabusRegisterStatusData::isComplete() const
{
    // An empty off or on text counts as missing, in line with writeFields, which would leave its
    // line out.
    return getRegister() && !offString_.isEmpty() && !onString_.isEmpty();
}

gstr gsabusRegisterStatusData::describe() const { return describeRegister(onOffText, getRegister()); }

std::unique_ptr<gsabusResponseData> gsabusRegisterStatusData::clone() const
{
    return std::make_unique<gsabusRegisterStatusData>(*this);
}

// --- DIGITAL NUMBER

void gsabusDigitalNumberData::writeFields(CObjectFile& file, int indent) const
{
    gsabusRegisterData::writeFields(file, indent);
    // Base 0 stands for no format, so a width set without a base is not written.
    if (base_ == 0)
        return;
    gkeyword::byToken(kw::FORMAT).writeKey(file, indent);
    // The last argument is 2 when another item follows on the line and 1 for the last item.
    file.writeInt(base_, width_ != 0 ? 2 : 1);
    if (width_ != 0)
        file.writeInt(width_, 1);
}

gloadStatus gsabusDigitalNumberData::loadField(int token, gstr& value)
{
    if (token == kw::FORMAT)
        return loadFormat(value);
    return gsabusRegisterData::loadField(token, value);
}

gloadStatus gsabusDigitalNumberData::loadFormat(const gstr& value)
{
    if (base_ != 0)
        return gload::alreadyLoaded;
    int32_t base = 0;
    const char* next = nullptr;
    int read = parseIntItem(value.data(), base, next);
    if (read == itemResult::error || !isNumberBase(base))
        return gload::invalidValue;
    int32_t width = 0;
    // A width after the comma must be at least 1, because 0 in memory means no fixed width. So
    // 16,4 gives base 16 and width 4, 16 alone gives width 0, and 16,0 is refused.
    if (read == itemResult::comma && !parseIntInRange(next, 1, INT32_MAX, width))
        return gload::invalidValue;
    base_ = base;
    width_ = width;
    return gload::accepted;
}

bool gsabusDigitalNumberData::isComplete() const { return getRegister() && base_ != 0; }

gstr gsabusDigitalNumberData::describe() const { return describeRegister(numberText, getRegister()); }

std::unique_ptr<gsabusResponseData> gsabusDigitalNumberData::clone() const
{
    return std::make_unique<gsabusDigitalNumberData>(*this);
}

// --- DIGITAL STRINGS

void gsabusDigitalStringsData::writeFields(CObjectFile& file, int indent) const
{
    gsabusRegisterData::writeFields(file, indent);
    writeTextIfAny(file, indent, kw::DEFAULT_STRING, defaultString_);
    for (const auto& [value, text] : strings_) {
        gkeyword::byToken(kw::VALUE_STRING).writeKey(file, indent);
        file.writeUnsigned(value, 2);
        writeStringValue(file, text, 1);
    }
}

gloadStatus gsabusDigitalStringsData::loadField(int token, gstr& value)
{
    switch (token) {
    case kw::DEFAULT_STRING: return loadText(defaultString_, value, true, true);
    case kw::VALUE_STRING: return loadValueString(value);
    default: return gsabusRegisterData::loadField(token, value);
    }
}

gloadStatus gsabusDigitalStringsData::loadValueString(const gstr& value)
{
    uint32_t key = 0;
    const char* next = nullptr;
    // The comma is required: a value without a text after it is invalid.
    if (parseUnsignedItem(value.data(), key, next) != itemResult::comma)
        return gload::invalidValue;
    // A value may occur once only; the text read first stays.
    if (strings_.count(key) != 0)
        return gload::alreadyLoaded;
    gstr text;
    if (!parseText(next, text, true))
        return gload::invalidValue;
    // The entry is created only after the text has parsed, since indexing the map earlier would
    // leave an empty entry behind on failure, and isComplete would count it.
    strings_[key].adopt(text);
    return gload::accepted;
}

void gsabusDigitalStringsData::afterLoad()
{
    gsabusRegisterData::afterLoad();
    if (defaultString_.isNull())
        defaultString_.assign("");
}

bool gsabusDigitalStringsData::isComplete() const { return getRegister() && !strings_.empty(); }

gstr gsabusDigitalStringsData::describe() const { return describeRegister(stringsText, getRegister()); }

std::unique_ptr<gsabusResponseData> gsabusDigitalStringsData::clone() const
{
    return std::make_unique<gsabusDigitalStringsData>(*this);
}

// --- ANALOG NUMBER

gsabusAnalogNumberData::gsabusAnalogNumberData() : factor_(HUGE_VAL), offset_(HUGE_VAL) {}

void gsabusAnalogNumberData::writeRegisterValue(CObjectFile& file) const
{
    // Without a valid selector only the tag is written, which loadRegister reads back as current.
    // The check also keeps the index into selectorKeywords within 0 to 3.
    if (selector_ < current || selector_ > allValues) {
        gsabusRegisterData::writeRegisterValue(file);
        return;
    }
    writeStringValue(file, getRegister()->getTag(), 2);
    gkeyword::byToken(selectorKeywords[selector_ - 1]).writeValue(file, 1);
}

void gsabusAnalogNumberData::writeFields(CObjectFile& file, int indent) const
{
    gsabusRegisterData::writeFields(file, indent);
    // Offset 0 and factor 1 are left out because afterLoad puts back just these values when their
    // lines are absent.
    if (offset_ != 0.0 && isSet(offset_))
        writeReal(file, indent, kw::OFFSET, offset_);
    if (factor_ != 1.0 && isSet(factor_))
        writeReal(file, indent, kw::FACTOR, factor_);
    // Sign -1 means no format. Decimals are written along with the sign without a check of their
    // own, so set both together: loadFormat refuses a negative count.
    if (sign_ != -1) {
        gkeyword::byToken(kw::FORMAT).writeKey(file, indent);
        gkeyword::byToken(sign_ == 1 ? kw::SIGNED : kw::UNSIGNED).writeValue(file, 2);
        file.writeInt(decimals_, width_ != 0 ? 2 : 1);
        if (width_ != 0)
            file.writeInt(width_, 1);
    }
    if (selector_ == allValues)
        writeTextIfAny(file, indent, kw::SEPARATOR, separator_);
}

gloadStatus gsabusAnalogNumberData::loadField(int token, gstr& value)
{
    switch (token) {
    case kw::OFFSET: return loadReal(offset_, value);
    case kw::FACTOR: return loadReal(factor_, value);
    case kw::FORMAT: return loadFormat(value);
    case kw::SEPARATOR: return loadText(separator_, value, true, false);
    default: return gsabusRegisterData::loadField(token, value);
    }
}

gloadStatus gsabusAnalogNumberData::loadRegister(const gstr& value)
{
    gstr tag;
    const char* next = nullptr;
    int read = tag.parse(value.data(), next);
    if (read == itemResult::error || tag.isEmpty())
        return gload::invalidValue;
    // A tag with no selector after it means the current value.
    int32_t selector = current;
    if (read == itemResult::comma) {
        int token = 0;
        if (parseKeywordItem(next, token) != itemResult::end)
            return gload::invalidValue;
        selector = selectorOfKeyword(token);
        if (selector == noSelector)
            return gload::invalidValue;
    }
    // Binding comes after the selector check, so a line with a wrong selector makes no reference
    // to its tag.
    if (!bindTag(tag))
        return gload::invalidValue;
    selector_ = selector;
    return gload::accepted;
}

gloadStatus gsabusAnalogNumberData::loadFormat(const gstr& value)
{
    if (sign_ != -1)
        return gload::alreadyLoaded;
    int token = 0;
    const char* next = nullptr;
    if (parseKeywordItem(value.data(), token, next) != itemResult::comma
        || (token != kw::SIGNED && token != kw::UNSIGNED))
        return gload::invalidValue;
    int32_t decimals = 0;
    int read = parseIntItem(next, decimals, next);
    if (read == itemResult::error || decimals < 0)
        return gload::invalidValue;
    int32_t width = 0;
    if (read == itemResult::comma) {
        // With decimals the width holds at least a digit and the point too.
        int64_t least = decimals != 0 ? int64_t{decimals} + 2 : 1;
        // The sum is taken in 64 bits because decimals near INT32_MAX would overflow when 2 is
        // added. With 2 decimals the least width is 4, as in 1.23; without decimals it is 1.
        if (least > INT32_MAX || !parseIntInRange(next, static_cast<int32_t>(least), INT32_MAX, width))
            return gload::invalidValue;
    }
    sign_ = token == kw::SIGNED ? 1 : 0;
    decimals_ = decimals;
    width_ = width;
    return gload::accepted;
}

void gsabusAnalogNumberData::afterLoad()
{
    gsabusRegisterData::afterLoad();
    if (!isSet(offset_))
        offset_ = 0.0;
    if (!isSet(factor_))
        factor_ = 1.0;
    // For the other selectors the separator must stay null, since isComplete refuses one that is
    // set. This relies on the REGISTER line having been read already.
    if (selector_ == allValues && separator_.isNull())
        separator_.assign("");
}

bool gsabusAnalogNumberData::isComplete() const
{
    // Even an empty separator fails here unless all values are selected, so drop it when changing
    // to another selector.
    return getRegister() && sign_ != -1 && (separator_.isNull() || selector_ == allValues);
}

gstr gsabusAnalogNumberData::describe() const { return registerTitle(getRegister()); }

std::unique_ptr<gsabusResponseData> gsabusAnalogNumberData::clone() const
{
    return std::make_unique<gsabusAnalogNumberData>(*this);
}

// --- STRING

void gsabusStringData::writeFields(CObjectFile& file, int indent) const
{
    gsabusRegisterData::writeFields(file, indent);
    // Padding 0 stands for no format, so width and alignment are then not written either.
    if (padding_ == 0)
        return;
    gkeyword::byToken(kw::FORMAT).writeKey(file, indent);
    // The padding is a single char with no terminator, hence the slice of length 1.
    writeStringValue(file, gstrSlice(&padding_, 1), width_ != 0 ? 2 : 1);
    if (width_ == 0)
        return;
    file.writeInt(width_, 2);
    gkeyword::byToken(alignment_ == 1 ? kw::RIGHT : kw::LEFT).writeValue(file, 1);
}

gloadStatus gsabusStringData::loadField(int token, gstr& value)
{
    if (token == kw::FORMAT)
        return loadFormat(value);
    return gsabusRegisterData::loadField(token, value);
}

gloadStatus gsabusStringData::loadFormat(const gstr& value)
{
    if (padding_ != 0)
        return gload::alreadyLoaded;
    gstr padding;
    const char* next = nullptr;
    int read = padding.parse(value.data(), next);
    // Exactly one printable character is accepted, so a loaded padding can never be the 0 that
    // means not given.
    if (read == itemResult::error || padding.length() != 1 || !charClass::isPrintable(padding[0]))
        return gload::invalidValue;
    int32_t width = 0;
    int32_t alignment = 0;
    if (read == itemResult::comma) {
        int token = 0;
        // Width and alignment come as a pair: the comma after the width is required, so a width
        // alone is refused. A width of 8 followed by RIGHT stores 8 and alignment 1.
        if (parseIntItem(next, width, next) != itemResult::comma || width < 1)
            return gload::invalidValue;
        if (parseKeywordItem(next, token) != itemResult::end || (token != kw::LEFT && token != kw::RIGHT))
            return gload::invalidValue;
        alignment = token == kw::RIGHT ? 1 : 0;
    }
    padding_ = padding[0];
    width_ = width;
    alignment_ = alignment;
    return gload::accepted;
}

// The padding is needed even when there is no width, because it is what shows that a format was
// given.
bool gsabusStringData::isComplete() const { return getRegister() && padding_ != 0; }

gstr gsabusStringData::describe() const { return registerTitle(getRegister()); }

std::unique_ptr<gsabusResponseData> gsabusStringData::clone() const
{
    return std::make_unique<gsabusStringData>(*this);
}
