/*
 * Matches a stretch of a response that must repeat the bytes one element of the sent command
 * produced. The element is chosen by its number, counted from 1, and its bytes come from the
 * outputs the transaction keeps, so the command must have been built before decodeSpan() or
 * decode() can find them.
 */
#include "g2driver/model/g2driverCommandElementResponseElement.h"

#include "g2driver/model/g2driverFieldReaders.h"
#include "g2driver/model/g2serialTransaction.h"
#include "store/gkeyword.h"

#include <climits>
#include <cstring>

namespace {

constexpr int numberText = 20042;

} // namespace

void g2driverCommandElementResponseElement::writeFields(CObjectFile& file, int indent) const
{
    g2driverResponseElement::writeFields(file, indent);
    // 0 means no number is set; it is left out because loading accepts 1 and above.
    if (number_ > 0)
        writeIntLine(file, indent, kw::COMMAND_ELEMENT, number_);
}

gloadStatus g2driverCommandElementResponseElement::loadField(int token, gstr& value)
{
    // Whether the command has that many elements is not checked here but against outputCount()
    // when a response is decoded.
    if (token == kw::COMMAND_ELEMENT)
        return readCount(value, number_, 0, 1, INT_MAX);
    return g2driverResponseElement::loadField(token, value);
}

gstr g2driverCommandElementResponseElement::describe() const
{
    gstr text;
    text.format(numberText, number_);
    return text;
}

g2driverResponseElement* g2driverCommandElementResponseElement::duplicate(
    g2driverParameterTable&, g2driverParameterTable&, g2driverResponseValueTable& responseValues,
    g2driverResponseDataNameTable&, jhashTypedDatabaseTable<g2driverProgram>*, g2driverErrorCodeTable&, bool) const
{
    return new g2driverCommandElementResponseElement(*this, responseValues);
}

g2driverResponseElement::span g2driverCommandElementResponseElement::decodeSpan(
    const g2serialTransaction& transaction) const
{
    if (number_ <= 0 || number_ > transaction.outputCount())
        return {0, 0};
    // The expected bytes are already known, so both ends of the span are equal: element 3 with 6
    // bytes is read from index 2 and gives {6, 6}.
    const int32_t length = transaction.elementOutput(number_ - 1).allBytes().length();
    return {length, length};
}

int g2driverCommandElementResponseElement::decode(g2serialTransaction& transaction, const char*& cursor,
                                                  int32_t remaining)
{
    // Tested before elementOutput(), which throws for an index out of range.
    if (number_ <= 0 || number_ > transaction.outputCount())
        return badData;
    const gstr expected = transaction.elementOutput(number_ - 1).allBytes();
    const auto length = static_cast<size_t>(expected.length());
    // The length is compared first, so that memcmp does not read past the bytes received.
    if (remaining < expected.length() || std::memcmp(cursor, expected.data(), length) != 0)
        return needMore;
    // The cursor moves only on a full match; with any other result it still stands at the start of
    // this element. An empty output matches at once and consumes nothing.
    cursor += expected.length();
    return decoded;
}
