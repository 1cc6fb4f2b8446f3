/*
 * Parses, writes and evaluates one test of a named response value. The operator decides everything
 * else: neededKind splits the operators into number and text tests, and read, write and holds all
 * branch on it to choose between number_ and pattern_. The value pointer ties the condition to a
 * table entry, but evaluation uses only its name to find what was decoded.
 */
#include "g2driver/model/g2driverResponseCondition.h"

#include "foundation/gregexpMatch.h"
#include "foundation/jhashTable.h"
#include "foundation/valueParsers.h"
#include "g2driver/model/g2driverFieldReaders.h"
#include "g2driver/model/gnamedValue.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

#include <iterator>

namespace {

// The position of a token is the operator's id, so the order must follow the constants from equal
// to doesNotContain: kw::GE at index 5 is greaterOrEqual. operatorOfToken and write both rely on
// it.
constexpr int operatorTokens[] = {kw::EQ, kw::NE, kw::LT, kw::GT, kw::LE, kw::GE,
                                  kw::IS, kw::IS_NOT, kw::CONTAINS, kw::DOES_NOT_CONTAIN};

int32_t operatorOfToken(int token)
{
    for (int32_t op = 0; op < static_cast<int32_t>(std::size(operatorTokens)); ++op) {
        if (operatorTokens[op] == token)
            return op;
    }
    return -1;
}

// Both sides are unsigned, so a negative number converted on the way in ranks as a large one: -1
// becomes 4294967295.
bool compare(int32_t op, uint32_t value, uint32_t number)
{
    switch (op) {
    case g2driverResponseCondition::equal: return value == number;
    case g2driverResponseCondition::notEqual: return value != number;
    case g2driverResponseCondition::less: return value < number;
    case g2driverResponseCondition::greater: return value > number;
    case g2driverResponseCondition::lessOrEqual: return value <= number;
    default: return value >= number;
    }
}

} // namespace

void g2driverResponseCondition::setNumberTest(int32_t op, uint32_t number)
{
    op_ = op;
    number_ = number;
    // Setting one kind of test resets the operand of the other, so no stale pattern stays behind a
    // number test.
    pattern_.clear();
}

void g2driverResponseCondition::setTextTest(int32_t op, const gregexp& pattern)
{
    op_ = op;
    number_ = 0;
    pattern_ = pattern;
}

gloadStatus g2driverResponseCondition::read(const gstr& text, g2driverResponseValueTable& values)
{
    gstr name;
    const char* next = nullptr;
    if (name.parse(text.data(), next) != itemResult::comma || name.isEmpty())
        return gload::invalidValue;
    int token = -1;
    if (parseKeywordItem(next, token, next) != itemResult::comma)
        return gload::invalidValue;
    const int32_t op = operatorOfToken(token);
    if (op < 0)
        return gload::invalidValue;
    g2driverResponseValue* value = values.reference(name);
    // The value must take the kind before the operand is parsed, since the same operator decides
    // whether a number or a pattern follows.
    if (!value->acceptKind(neededKind(op)))
        return gload::invalidValue;
    if (neededKind(op) == 1) {
        uint32_t number = 0;
        if (parseUnsignedItem(next, number) != itemResult::end)
            return gload::invalidValue;
        setNumberTest(op, number);
    } else {
        gregexp pattern(false);
        if (pattern.parse(next, false, false) != itemResult::end)
            return gload::invalidValue;
        setTextTest(op, pattern);
    }
    // The members change only after the last check, so a refused line leaves this condition as it
    // was.
    value_ = value;
    return gload::accepted;
}

void g2driverResponseCondition::write(CObjectFile& file, int indent) const
{
    if (!value_)
        return;
    gkeyword::byToken(kw::CONDITION).writeKey(file, indent);
    writeQuoted(file, value_->getName(), 2);
    gkeyword::byToken(operatorTokens[op_]).writeValue(file, 2);
    if (neededKind(op_) == 1)
        file.writeUnsigned(number_, 1);
    else
        pattern_.write(file, 1);
}

bool g2driverResponseCondition::holds(const jhashNamedObjectTable& decoded) const
{
    if (!value_)
        return false;
    const auto* found = static_cast<const gnamedValue*>(decoded.find(value_->getName()));
    // An undecoded value fails the negated operators too: notEqual and doesNotContain are not true
    // by absence.
    if (!found)
        return false;
    if (neededKind(op_) == 1)
        return found->getKind() == gnamedValue::number && compare(op_, found->getNumber(), number_);
    if (found->getKind() != gnamedValue::text || !pattern_.isSet())
        return false;
    const gstr& text = found->getText();
    gregexpMatch match;
    const bool whole = op_ == is || op_ == isNot;
    // For a literal pattern OK and the text "OK 12", contains finds a match while is does not, as
    // the match must cover the whole text. A null data pointer is replaced by an empty string.
    const bool matched = match.match(pattern_, text.data() ? text.data() : "", text.length(), whole,
                                       whole ? gregexpMode::wholeText : gregexpMode::shortest);
    return (op_ == is || op_ == contains) ? matched : !matched;
}
