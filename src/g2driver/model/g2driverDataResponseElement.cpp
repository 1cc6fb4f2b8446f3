/*
 * Locates a template's response data either by a pattern alone or by a byte count computed from a
 * decoded length value. The load methods parse keyword lines into the same fields that writeFields
 * puts out, afterLoad fills in the default factor, and isComplete then judges the combination. At
 * run time decodeSpan and decode both rely on byteCount, so the span reported and the bytes
 * consumed follow the same arithmetic. The element is the definer of its data name, and it
 * registers in the use lists of its length and factor values, so changes to these pointers go
 * through setName, setLength and setFactor.
 */
#include "g2driver/model/g2driverDataResponseElement.h"

#include "foundation/gregexpMatch.h"
#include "foundation/valueParsers.h"
#include "g2driver/model/g2driverCommandTemplate.h"
#include "g2driver/model/g2driverFieldReaders.h"
#include "g2driver/model/g2driverRegexpResponseElement.h"
#include "g2driver/model/g2serialTransaction.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

#include <climits>

// Copies into other tables: the data name and the values are looked up there by name, so the copy
// holds no pointer to the tables of the original. When define gives no name, the copy stays
// unnamed.
g2driverDataResponseElement::g2driverDataResponseElement(const g2driverDataResponseElement& other,
                                                         g2driverResponseValueTable& values,
                                                         g2driverResponseDataNameTable& names, bool shareDataUsers)
    : g2driverResponseElement(other, values), pattern_(other.pattern_)
{
    if (other.name_) {
        g2driverResponseDataName* name = names.define(other.name_->getName());
        if (name && shareDataUsers)
            name->usedBy().makeAliasOf(other.name_->usedBy());
        setName(name);
    }
    if (other.length_)
        setLength(values.reference(other.length_->getName()), other.charSize_, other.includes_, other.lengthOffset_);
    // A factor value is optional, hence the null check before its name is read; the fixed factor
    // and the offset are copied as they are.
    setFactor(other.factor_, other.factorValue_ ? values.reference(other.factorValue_->getName()) : nullptr,
              other.factorOffset_);
}

// Withdraws this element as definer, so that the name, which lives on in its table, keeps no
// pointer to a destroyed element.
g2driverDataResponseElement::~g2driverDataResponseElement() { setName(nullptr); }

void g2driverDataResponseElement::setName(g2driverResponseDataName* name)
{
    // Another element may have become the definer of this name since; the test keeps this one from
    // clearing that newer link.
    if (name_ && name_->getDefiner() == this)
        name_->setDefiner(nullptr);
    name_ = name;
    if (!name)
        return;
    name->setDefiner(this);
    name->setDefined(1);
}

void g2driverDataResponseElement::setLength(g2driverResponseValue* value, int32_t charSize, int32_t includes,
                                            int32_t offset)
{
    length_ = value;
    charSize_ = charSize;
    includes_ = includes;
    lengthOffset_ = offset;
    // The old link goes first, so that replacing one length value by another leaves no use
    // registered on the former.
    lengthUses_.clear();
    if (value) {
        value->acceptKind(g2driverResponseValue::numerical);
        lengthUses_.add(value->usedBy());
    }
}

void g2driverDataResponseElement::setFactor(int32_t factor, g2driverResponseValue* value, int32_t offset)
{
    factor_ = factor;
    factorValue_ = value;
    factorOffset_ = offset;
    // As in setLength, the former factor value is unlinked before the new one is linked, and a
    // null value leaves the list empty.
    factorUses_.clear();
    if (value) {
        value->acceptKind(g2driverResponseValue::numerical);
        factorUses_.add(value->usedBy());
    }
}

void g2driverDataResponseElement::writeFields(CObjectFile& file, int indent) const
{
    g2driverResponseElement::writeFields(file, indent);
    if (name_) {
        gkeyword::byToken(kw::NAME).writeKey(file, indent);
        writeQuoted(file, name_->getName(), 1);
    }
    if (length_) {
        // The numbers are positional, so a later one forces out those before it. An offset of -2
        // with the other numbers at their defaults writes the name, 1, 0, -2; a charSize_ of 2
        // alone writes the name and 2. The second argument of the write calls is 2 when another
        // item follows and 1 for the last.
        const bool withOffset = lengthOffset_ != 0;
        const bool withIncludes = withOffset || includes_ != 0;
        const bool withCharSize = withIncludes || charSize_ > 1;
        gkeyword::byToken(kw::LENGTH).writeKey(file, indent);
        writeQuoted(file, length_->getName(), withCharSize ? 2 : 1);
        if (withCharSize)
            file.writeInt(charSize_, withIncludes ? 2 : 1);
        if (withIncludes)
            file.writeInt(includes_, withOffset ? 2 : 1);
        if (withOffset)
            file.writeInt(lengthOffset_, 1);
        // A factor of 1 is left out because afterLoad restores it on reading. Factor lines depend
        // on a length and are therefore written inside this block.
        if (factor_ > 1) {
            writeIntLine(file, indent, kw::FACTOR, factor_);
        } else if (factorValue_) {
            gkeyword::byToken(kw::FACTOR_VALUE).writeKey(file, indent);
            writeQuoted(file, factorValue_->getName(), factorOffset_ != 0 ? 2 : 1);
            if (factorOffset_ != 0)
                file.writeInt(factorOffset_, 1);
        }
    }
    if (pattern_.isSet()) {
        gkeyword::byToken(kw::PATTERN).writeKey(file, indent);
        pattern_.write(file, 1);
    }
}

gloadStatus g2driverDataResponseElement::loadField(int token, gstr& value)
{
    switch (token) {
    case kw::NAME: return loadName(value);
    case kw::LENGTH: return loadLength(value);
    case kw::FACTOR: return loadFactor(value);
    case kw::FACTOR_VALUE: return loadFactorValue(value);
    case kw::PATTERN:
        if (pattern_.isSet())
            return gload::alreadyLoaded;
        return pattern_.parse(value.data(), false, false) == itemResult::end ? gload::accepted : gload::invalidValue;
    default: return g2driverResponseElement::loadField(token, value);
    }
}

gloadStatus g2driverDataResponseElement::loadName(const gstr& value)
{
    if (name_)
        return gload::alreadyLoaded;
    gstr tag;
    g2driverCommandTemplate* shape = owningTemplate();
    // The name is defined in the owning template's table, so an element outside a template cannot
    // load one.
    if (readOneTag(value, tag) != gload::accepted || !shape)
        return gload::invalidValue;
    // No result from define is reported as alreadyLoaded, the same status as for a second NAME
    // line.
    g2driverResponseDataName* name = shape->responseDataNames().define(tag);
    if (!name)
        return gload::alreadyLoaded;
    setName(name);
    return gload::accepted;
}

gloadStatus g2driverDataResponseElement::loadLength(const gstr& value)
{
    if (length_)
        return gload::alreadyLoaded;
    gstr name;
    const char* next = nullptr;
    int result = name.parse(value.data(), next);
    g2driverResponseValueTable* values = valueTable();
    if (result == itemResult::error || name.isEmpty() || !values)
        return gload::invalidValue;
    // Defaults for character size, included elements and offset, overwritten in that order as long
    // as commas follow. A name followed by 2 gives {2, 0, 0}.
    int32_t numbers[3] = {1, 0, 0};
    for (int32_t& number : numbers) {
        if (result != itemResult::comma)
            break;
        result = parseIntItem(next, number, next);
    }
    // A fourth number leaves the status at comma and so fails here, as does a malformed number.
    // The offset may be negative, but the character size must lie in 1 to 4 and the included count
    // must not be below 0.
    if (result != itemResult::end || numbers[0] < 1 || numbers[0] > 4 || numbers[1] < 0)
        return gload::invalidValue;
    g2driverResponseValue* length = values->reference(name);
    // Tested before setLength, which makes the same call without looking at its result; a value
    // that refuses the numerical kind leaves the element's fields untouched.
    if (!length->acceptKind(g2driverResponseValue::numerical))
        return gload::invalidValue;
    setLength(length, numbers[0], numbers[1], numbers[2]);
    return gload::accepted;
}

gloadStatus g2driverDataResponseElement::loadFactor(const gstr& value)
{
    // FACTOR and FACTOR_VALUE exclude each other: whichever comes first makes the other, or a
    // repeat, alreadyLoaded. This works because 0 means no fixed factor and readCount is given 1
    // as its minimum.
    if (factor_ != 0 || factorValue_)
        return gload::alreadyLoaded;
    int32_t factor = 0;
    gloadStatus status = readCount(value, factor, 0, 1, INT_MAX);
    if (status == gload::accepted)
        factor_ = factor;
    return status;
}

gloadStatus g2driverDataResponseElement::loadFactorValue(const gstr& value)
{
    if (factor_ != 0 || factorValue_)
        return gload::alreadyLoaded;
    gstr name;
    const char* next = nullptr;
    const int result = name.parse(value.data(), next);
    g2driverResponseValueTable* values = valueTable();
    if (result == itemResult::error || name.isEmpty() || !values)
        return gload::invalidValue;
    int32_t offset = 0;
    // The offset is optional and stays 0 when the name ends the line; after a comma, exactly one
    // integer must follow.
    if (result == itemResult::comma && parseIntItem(next, offset) != itemResult::end)
        return gload::invalidValue;
    g2driverResponseValue* factor = values->reference(name);
    if (!factor->acceptKind(g2driverResponseValue::numerical))
        return gload::invalidValue;
    setFactor(0, factor, offset);
    return gload::accepted;
}

void g2driverDataResponseElement::afterLoad()
{
    // Waits until the block is read, since a default set in loadLength would make a later FACTOR
    // line look like a repeat.
    if (length_ && factor_ == 0 && !factorValue_)
        factor_ = 1;
}

bool g2driverDataResponseElement::isComplete() const
{
    // A factor without a length has nothing to multiply, so it makes the element incomplete.
    return name_ && pattern_.isSet() && (length_ || (factor_ == 0 && !factorValue_));
}

gstr g2driverDataResponseElement::describe() const { return name_ ? name_->getName() : gstr(""); }

g2driverResponseElement* g2driverDataResponseElement::duplicate(
    g2driverParameterTable&, g2driverParameterTable&, g2driverResponseValueTable& responseValues,
    g2driverResponseDataNameTable& responseDataNames, jhashTypedDatabaseTable<g2driverProgram>*,
    g2driverErrorCodeTable&, bool shareDataUsers) const
{
    return new g2driverDataResponseElement(*this, responseValues, responseDataNames, shareDataUsers);
}

// Signed 64-bit arithmetic: a count beyond the 32-bit range cannot be
// evaluated rather than wrap.
int64_t g2driverDataResponseElement::byteCount(const g2serialTransaction& transaction) const
{
    // Works as ((length + offset) * factor) * character size, less the included bytes. A decoded
    // 10 with offset -2, factor 3 and character size 2 gives 8 * 3 * 2 = 48.
    int64_t length = 0;
    if (!decodedNumber(transaction, length_, length))
        return -1;
    length += lengthOffset_;
    if (length < 0)
        return -1;
    if (factor_ > 1) {
        length *= factor_;
    } else if (factorValue_) {
        int64_t factor = 0;
        if (!decodedNumber(transaction, factorValue_, factor))
            return -1;
        // The sum of factor and offset may be negative; the range check below then turns a
        // negative product into -1.
        length *= factor + factorOffset_;
    }
    // Bounding the count before the next multiplication keeps it within 64 bits, and the final
    // return checks the range again.
    if (length < 0 || length > INT32_MAX)
        return -1;
    length *= charSize_;
    // Takes off the bytes matched by the last includes_ elements up to the current one. With i = 5
    // and includes_ = 2, and last positions of 12 for 5 and 8 for 3, 4 bytes come off. Without a
    // matcher, or with an index outside its count, the length cannot be evaluated.
    if (includes_ != 0) {
        const int64_t i = transaction.currentElement();
        const g2responseMatcher* matcher = transaction.currentMatcher();
        if (i - includes_ < 0 || !matcher || i > matcher->count())
            return -1;
        length -= matcher->lastPosition(static_cast<int32_t>(i))
                  - matcher->lastPosition(static_cast<int32_t>(i - includes_));
    }
    return length < 0 || length > INT32_MAX ? -1 : length;
}

g2driverResponseElement::span g2driverDataResponseElement::decodeSpan(const g2serialTransaction& transaction) const
{
    const int64_t length = byteCount(transaction);
    // An unknown length (-1) and an empty one both give a zero span; decode tells them apart.
    if (length <= 0 || !pattern_.isSet())
        return {0, 0};
    return {static_cast<int32_t>(length), static_cast<int32_t>(length)};
}

int g2driverDataResponseElement::decode(g2serialTransaction& transaction, const char*& cursor, int32_t remaining)
{
    const int64_t length = byteCount(transaction);
    if (length < 0)
        return badData;
    // Empty data succeeds before the pattern is consulted, and the cursor stays where it is.
    if (length == 0)
        return decoded;
    if (remaining < length || !pattern_.isSet())
        return needMore;
    gregexpMatch match;
    // The pattern must cover exactly length bytes. A mismatch gives needMore like a short buffer
    // does, and the cursor moves on only after a match.
    if (!match.match(pattern_, cursor, static_cast<int32_t>(length), true, gregexpMode::wholeText))
        return needMore;
    cursor += length;
    return decoded;
}
