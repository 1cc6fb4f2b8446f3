/*
 * Provides what the response element types share: creation from a keyword, the CONDITION line,
 * access to the owning list, and the arithmetic for how many bytes an element may read. The list
 * supplies the value table, template and driver, so an element has to be in a list before its
 * CONDITION can load. A condition is kept together with a use registered on its value, and both
 * are replaced as a pair. The span helpers measure formats and patterns so that subclasses can
 * state their limits without decoding.
 */
#include "g2driver/model/g2driverResponseElement.h"

#include "g2driver/model/g2driverChecksumResponseElement.h"
#include "g2driver/model/g2driverCommandElementResponseElement.h"
#include "g2driver/model/g2driverCommandTemplate.h"
#include "g2driver/model/g2driverDataResponseElement.h"
#include "g2driver/model/g2driverErrorCodeElement.h"
#include "g2driver/model/g2driverFieldReaders.h"
#include "g2driver/model/g2driverParameterResponseElement.h"
#include "g2driver/model/g2driverRegexpResponseElement.h"
#include "g2driver/model/g2driverResponseList.h"
#include "g2driver/model/g2driverValueResponseElement.h"
#include "formats/gintegerInputFormat.h"
#include "formats/gintegerType.h"
#include "foundation/gregexp.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

#include <algorithm>
#include <climits>
#include <iterator>

namespace {

constexpr int aResponseElement = 20183;

// Indexed by the ids in g2responseElementType, so both must keep the same order: id 9, checksum,
// gives kw::CHECKSUM. An entry out of place would write the wrong type keyword.
constexpr int typeTokens[] = {kw::REGEXP,
                              kw::V_COMMAND_ELEMENT,
                              kw::BISTATE,
                              kw::V_DIGITAL_NUMBER,
                              kw::V_DIGITAL_STRINGS,
                              kw::ANALOG,
                              kw::STRING,
                              kw::V_NUMERICAL_VALUE,
                              kw::V_STRING_VALUE,
                              kw::CHECKSUM,
                              kw::DATA,
                              kw::V_NUMERICAL_ERROR_CODE,
                              kw::V_STRING_ERROR_CODE};

// The longest match of a chain of nodes, or -1 when it has none; a length
// beyond the 32-bit range counts as none.
int64_t longestChain(const gregexpNode* node);

// One alternative without a bound makes the whole list unbounded; a list with no alternatives
// gives 0. Groups nest, so this and longestChain call each other.
int64_t longestAlternative(const gregexpNodeList& list)
{
    int64_t longest = 0;
    for (const auto& chain : list.alternatives()) {
        int64_t length = longestChain(chain.get());
        if (length < 0)
            return -1;
        longest = std::max(longest, length);
    }
    return longest;
}

int64_t longestChain(const gregexpNode* node)
{
    int64_t total = 0;
    for (; node; node = node->next()) {
        // Nodes that are neither literals nor groups count as one byte. A three-byte literal
        // repeated up to 2 times and then one such node give 3 * 2 + 1 = 7.
        int64_t unit = 1;
        if (node->kind() == gregexpNode::Kind::literal)
            unit = static_cast<const gregexpLiteralNode*>(node)->text().length();
        else if (node->kind() == gregexpNode::Kind::group)
            unit = longestAlternative(*static_cast<const gregexpNodeList*>(node));
        // Unbounded repetition matters only for a unit that can take bytes; a unit of length 0
        // adds 0 however often it repeats.
        if (unit < 0 || (unit > 0 && node->maxRepeat() == gregexpNode::unbounded))
            return -1;
        total += unit * node->maxRepeat();
        // Checking after each node keeps the running total within 32 bits, which lets patternSpan
        // narrow the result without loss.
        if (total > INT32_MAX)
            return -1;
    }
    return total;
}

} // namespace

// The default span, least 0 and most -1, promises nothing, so an element that does not override
// this is never taken as settled by the bytes already there.
g2driverResponseElement::span g2driverResponseElement::decodeSpan(const g2serialTransaction&) const { return {}; }

g2driverResponseElement::span g2driverResponseElement::integerSpan(const gintegerInputFormat& format) noexcept
{
    // A format that is not valid reads nothing, and decodes nothing.
    if (!format.isValid())
        return {0, 0};
    // A negative width is treated as 0. A text type without a width needs at least one byte and
    // has no upper bound; any other valid format reads exactly its width, so 4 gives {4, 4}.
    const int32_t width = std::max(format.width(), 0);
    if (gintegerType::isTextType(format.type()) && width == 0)
        return {1, -1};
    return {width, width};
}

g2driverResponseElement::span g2driverResponseElement::patternSpan(const gregexp& pattern) noexcept
{
    if (!pattern.isSet())
        return {0, 0};
    return {pattern.minLength(), static_cast<int32_t>(longestAlternative(pattern.alternatives()))};
}

g2driverResponseElement::span g2driverResponseElement::repeated(span one, int64_t count) noexcept
{
    // The products are formed in 64 bits before narrowing. {2, 5} taken 3 times gives {6, 15};
    // taken 1,000,000,000 times, least is 2,000,000,000 and still fits, but most would be
    // 5,000,000,000 and becomes -1. A most of -1 stays -1.
    const int64_t least = one.least * count;
    const int64_t most = one.most * count;
    return {static_cast<int32_t>(std::min<int64_t>(least, INT32_MAX)),
            one.most < 0 || most > INT32_MAX ? -1 : static_cast<int32_t>(most)};
}

g2driverResponseElement* g2driverResponseElement::create(int token, int32_t errorList)
{
    switch (token) {
    case kw::REGEXP: return new g2driverRegexpResponseElement;
    case kw::V_COMMAND_ELEMENT: return new g2driverCommandElementResponseElement;
    case kw::BISTATE: return new g2driverBistateResponseElement;
    case kw::V_DIGITAL_NUMBER: return new g2driverDigitalNumberResponseElement;
    case kw::V_DIGITAL_STRINGS: return new g2driverDigitalStringsResponseElement;
    case kw::ANALOG: return new g2driverAnalogResponseElement;
    case kw::STRING: return new g2driverStringResponseElement;
    case kw::V_NUMERICAL_VALUE: return new g2driverNumericalValueResponseElement;
    case kw::V_STRING_VALUE: return new g2driverStringValueResponseElement;
    case kw::CHECKSUM: return new g2driverChecksumResponseElement;
    case kw::DATA: return errorList ? nullptr : new g2driverDataResponseElement;
    case kw::V_NUMERICAL_ERROR_CODE: return errorList ? new g2driverNumericalErrorCodeElement : nullptr;
    case kw::V_STRING_ERROR_CODE: return errorList ? new g2driverStringErrorCodeElement : nullptr;
    default: return nullptr;
    }
}

int g2driverResponseElement::typeKeyword(int type) noexcept
{
    // An id outside the table falls back to REGEXP instead of indexing past the end.
    return type >= 0 && type < static_cast<int>(std::size(typeTokens)) ? typeTokens[type] : kw::REGEXP;
}

g2driverResponseElement::g2driverResponseElement(const g2driverResponseElement& other,
                                                 g2driverResponseValueTable& values)
    : gstorable(), greferrer()
{
    // The bases start fresh and list_ stays null, so the copy belongs to no list until setList is
    // called. Its condition is rebound by name in values, because the source's pointer refers to
    // an entry of another table.
    setCondition(other.condition_.get(), values);
}

g2driverResponseElement::~g2driverResponseElement() = default;

void g2driverResponseElement::writeHeader(CObjectFile& file, int indent) const
{
    const int type = getType();
    // An element in no list is written as a RESPONSE_ELEMENT.
    const bool errorList = list_ && list_->getErrorFlag() != 0 && type != g2responseElementType::data;
    writeKeywordLine(file, indent, errorList ? kw::ERROR_ELEMENT : kw::RESPONSE_ELEMENT, typeKeyword(type));
}

void g2driverResponseElement::writeFields(CObjectFile& file, int indent) const
{
    if (condition_)
        condition_->write(file, indent);
}

gloadStatus g2driverResponseElement::loadField(int token, gstr& value)
{
    if (token != kw::CONDITION)
        return gstorable::loadField(token, value);
    if (condition_)
        return gload::alreadyLoaded;
    g2driverResponseValueTable* values = valueTable();
    // Without a list there is no table in which to reference the value's name, so the line is
    // refused.
    if (!values)
        return gload::invalidValue;
    auto condition = std::make_unique<g2driverResponseCondition>();
    if (condition->read(value, *values) != gload::accepted)
        return gload::invalidValue;
    // The condition is read into a local object first, so a refused line leaves the element
    // without a condition. The use registered here lets the value list this element among its
    // users.
    conditionUses_.set(condition->value()->usedBy());
    condition_ = std::move(condition);
    return gload::accepted;
}

bool g2driverResponseElement::conditionHolds(const jhashNamedObjectTable& values) const
{
    return !condition_ || condition_->holds(values);
}

void g2driverResponseElement::setCondition(const g2driverResponseCondition* record, g2driverResponseValueTable& values)
{
    if (!record || !record->value()) {
        condition_.reset();
        conditionUses_.clear();
        return;
    }
    // The record is copied before condition_ is replaced, so passing the element's own condition
    // works. Until setValue runs, the copy still points at the record's value.
    auto condition = std::make_unique<g2driverResponseCondition>(*record);
    g2driverResponseValue* value = values.reference(record->value()->getName());
    value->acceptKind(g2driverResponseCondition::neededKind(record->op()));
    condition->setValue(value);
    conditionUses_.set(value->usedBy());
    condition_ = std::move(condition);
}

g2driverCommandTemplate* g2driverResponseElement::owningTemplate() const noexcept
{
    return list_ ? list_->getTemplate() : nullptr;
}

g2driver* g2driverResponseElement::owningDriver() const noexcept
{
    g2driverCommandTemplate* shape = owningTemplate();
    return shape ? shape->getDriver() : nullptr;
}

g2driverResponseValueTable* g2driverResponseElement::valueTable() const noexcept
{
    // Null here is what makes loadField refuse a CONDITION line, so callers must test the result.
    return list_ ? &list_->values() : nullptr;
}

void g2driverResponseElement::describeReferrer(gstr& text) const
{
    // A template describes itself on the element's behalf; the general text is loaded only for an
    // element that no template owns.
    if (g2driverCommandTemplate* shape = owningTemplate()) {
        shape->describeReferrer(text);
        return;
    }
    gstr line;
    text.append(line.loadString(aResponseElement));
}
