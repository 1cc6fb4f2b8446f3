/*
 * Decodes the error code in an error response and stores it in the transaction under the code's
 * tag, as a number or as matched text. The shared base resolves the tag to a code of the owning
 * driver and keeps the element among that code's users. The two concrete elements supply the
 * format record and the decoding.
 */
#include "g2driver/model/g2driverErrorCodeElement.h"

#include "g2driver/model/g2driver.h"
#include "g2driver/model/g2driverFieldReaders.h"
#include "g2driver/model/g2serialTransaction.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

// --- base ---

g2driverErrorCodeElement::g2driverErrorCodeElement(const g2driverErrorCodeElement& other,
                                                   g2driverResponseValueTable& values, g2driverErrorCodeTable& codes)
    : g2driverResponseElement(other, values)
{
    // Looked up again by tag, so that the copy refers to the code in the table it was given and
    // not to the one the original uses.
    if (other.code_)
        setErrorCode(codes.find(other.code_->getName()));
}

void g2driverErrorCodeElement::setErrorCode(g2driverErrorCode* code)
{
    code_ = code;
    // The old link is dropped before the new one is added, so the element is a user of one code at
    // most.
    uses_.clear();
    if (code)
        uses_.add(code->usedBy());
}

void g2driverErrorCodeElement::writeFields(CObjectFile& file, int indent) const
{
    g2driverResponseElement::writeFields(file, indent);
    if (code_) {
        gkeyword::byToken(kw::NAME).writeKey(file, indent);
        writeQuoted(file, code_->getName(), 1);
    }
    writeRecord(file, indent);
}

gloadStatus g2driverErrorCodeElement::loadField(int token, gstr& value)
{
    if (token == kw::NAME)
        return loadName(value);
    // The base class gets the keyword before the format record does; the record is tried just when
    // the base does not know it.
    gloadStatus status = g2driverResponseElement::loadField(token, value);
    return status == gload::unknownKeyword ? loadRecord(token, value) : status;
}

gloadStatus g2driverErrorCodeElement::loadName(const gstr& value)
{
    if (code_)
        return gload::alreadyLoaded;
    gstr tag;
    g2driver* driver = owningDriver();
    if (readOneTag(value, tag) != gload::accepted || !driver)
        return gload::invalidValue;
    // The table supplies a code even for a tag it has not met, so the element can load ahead of
    // the code's own line. An unset code then takes this element's kind, and one with the other
    // kind makes the line invalid.
    g2driverErrorCode* code = driver->errorCodes().reference(tag);
    if (!code->acceptKind(getValueKind()))
        return gload::invalidValue;
    setErrorCode(code);
    return gload::accepted;
}

gstr g2driverErrorCodeElement::describe() const { return code_ ? code_->getName() : gstr(""); }

// --- NUMERICAL ERROR CODE ---

g2driverResponseElement* g2driverNumericalErrorCodeElement::duplicate(
    g2driverParameterTable&, g2driverParameterTable&, g2driverResponseValueTable& responseValues,
    g2driverResponseDataNameTable&, jhashTypedDatabaseTable<g2driverProgram>*, g2driverErrorCodeTable& errorCodes,
    bool) const
{
    return new g2driverNumericalErrorCodeElement(*this, responseValues, errorCodes);
}

int g2driverNumericalErrorCodeElement::decode(g2serialTransaction& transaction, const char*& cursor,
                                              int32_t remaining)
{
    uint32_t number = 0;
    // Decoding advances a copy, so on needMore the caller's cursor still points at the start of
    // the number.
    const char* at = cursor;
    if (remaining < 0 || !format_.decode(at, remaining, number))
        return needMore;
    if (g2driverErrorCode* code = getErrorCode())
        transaction.putValue(code->getName(), number);
    cursor = at;
    return decoded;
}

// --- STRING ERROR CODE ---

g2driverResponseElement* g2driverStringErrorCodeElement::duplicate(
    g2driverParameterTable&, g2driverParameterTable&, g2driverResponseValueTable& responseValues,
    g2driverResponseDataNameTable&, jhashTypedDatabaseTable<g2driverProgram>*, g2driverErrorCodeTable& errorCodes,
    bool) const
{
    return new g2driverStringErrorCodeElement(*this, responseValues, errorCodes);
}

int g2driverStringErrorCodeElement::decode(g2serialTransaction& transaction, const char*& cursor, int32_t remaining)
{
    gstr text;
    const char* at = cursor;
    if (remaining < 0 || !match_.match(at, remaining, text))
        return needMore;
    // Without a code the text is still consumed but not stored, and the elements after it start at
    // the right place.
    if (g2driverErrorCode* code = getErrorCode())
        transaction.putValue(code->getName(), text);
    cursor = at;
    return decoded;
}
