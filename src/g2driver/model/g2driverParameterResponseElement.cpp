/*
 * Checks that a device's reply repeats a parameter value sent in the request. The base class binds
 * an element to a parameter by tag, during loading, copying or a move to another list or driver,
 * and its decode fetches the value from the transaction and passes it to the kind's matches. Each
 * kind reads the bytes through its own format and compares the result with that value. The
 * caller's cursor moves only when both steps succeed. Binding goes through setParameter
 * throughout, which keeps the parameter's list of users in step with the pointer.
 */
#include "g2driver/model/g2driverParameterResponseElement.h"

#include "foundation/gfault.h"
#include "g2driver/model/g2driver.h"
#include "g2driver/model/g2driverCommandTemplate.h"
#include "g2driver/model/g2driverFieldReaders.h"
#include "g2driver/model/g2driverParameterCommandElement.h"
#include "g2driver/model/g2driverParameterValue.h"
#include "g2driver/model/g2driverResponseList.h"
#include "g2driver/model/g2serialTransaction.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

namespace {

// Text of the fault thrown by the copy constructor below when the target table has no parameter
// with the source's tag.
constexpr const char* parameterMismatch =
    "Parameter type mismatch in g2driverParameterResponseElement::g2driverParameterResponseElement(const "
    "g2driverBitFieldResponseElement &,jhashTypedDatabaseTable<g2driverParameter> &,"
    "jhashTypedDatabaseTable<g2driverParameter> &)";

} // namespace

// --- base ---

g2driverParameterResponseElement::g2driverParameterResponseElement(const g2driverParameterResponseElement& other,
                                                                   g2driverParameterTable& driverParameters,
                                                                   g2driverParameterTable& templateParameters,
                                                                   g2driverResponseValueTable& values)
    : g2driverResponseElement(other, values)
{
    // An unbound source gives an unbound copy and is no fault: parameter_ keeps its null default
    // and no table is searched.
    if (!other.parameter_)
        return;
    // The source's scope picks the table, and every scope other than driver falls to
    // templateParameters. A caller must therefore have filled both tables before copying elements.
    g2driverParameterTable& table =
        other.parameter_->getScope() == g2parameterScope::driver ? driverParameters : templateParameters;
    g2driverParameter* parameter = table.find(other.parameter_->getName());
    // Thrown while the object is still being built, so the new in duplicate releases the memory
    // and the caller gets no element at all.
    if (!parameter)
        throw gfault(parameterMismatch);
    // The kind is not tested here. getValueKind is pure in this class and the derived part does
    // not exist yet while this constructor runs, so it must not be called.
    setParameter(parameter);
}

void g2driverParameterResponseElement::setParameter(g2driverParameter* parameter)
{
    parameter_ = parameter;
    // The old link goes before the new one is added, so an element is listed with one parameter at
    // most. Setting the same parameter twice still leaves one link, and setting null leaves none.
    uses_.clear();
    if (parameter)
        uses_.add(parameter->usedBy());
}

void g2driverParameterResponseElement::writeFields(CObjectFile& file, int indent) const
{
    g2driverResponseElement::writeFields(file, indent);
    // An unbound element writes no scope line, so it is still unbound, and hence incomplete, when
    // it is read back.
    if (parameter_) {
        gkeyword::byToken(scopeKeyword(parameter_->getScope())).writeKey(file, indent);
        writeQuoted(file, parameter_->getName(), 1);
    }
    writeRecord(file, indent);
}

gloadStatus g2driverParameterResponseElement::loadField(int token, gstr& value)
{
    // A token that is not a scope keyword goes to the common base first and reaches loadRecord
    // only if the base does not know it. Any other status from the base, errors included, is
    // returned as it is, so a kind cannot take over a keyword the base already handles.
    if (token != kw::DRIVER_PARAM && token != kw::TEMPLATE_PARAM) {
        gloadStatus status = g2driverResponseElement::loadField(token, value);
        return status == gload::unknownKeyword ? loadRecord(token, value) : status;
    }
    // One scope line is allowed per element, whichever keyword it uses: a TEMPLATE_PARAM after a
    // DRIVER_PARAM is turned down too, and the first binding stays.
    if (parameter_)
        return gload::alreadyLoaded;
    gstr tag;
    // The element must already sit in a template when its lines are loaded. Even a DRIVER_PARAM
    // needs this, because the driver is reached through the template.
    g2driverCommandTemplate* shape = owningTemplate();
    if (readOneTag(value, tag) != gload::accepted || !shape)
        return gload::invalidValue;
    const int32_t scope = scopeOfKeyword(token);
    g2driverParameterTable* table = &shape->parameters();
    // A template without a driver has no table for this scope, which ends in invalidValue below.
    if (scope == g2parameterScope::driver)
        table = shape->getDriver() ? &shape->getDriver()->parameters() : nullptr;
    if (!table)
        return gload::invalidValue;
    g2driverParameter* parameter = table->referenceAs(tag, scope);
    // The kind is tested before binding, so a refused parameter leaves the element unbound and
    // parameter_ null.
    if (!parameter->acceptKind(getValueKind()))
        return gload::invalidValue;
    setParameter(parameter);
    return gload::accepted;
}

gstr g2driverParameterResponseElement::describe() const { return parameter_ ? parameter_->getName() : gstr(""); }

void g2driverParameterResponseElement::rebind(int32_t scope, g2driverParameterTable* table)
{
    // Three cases leave the binding as it is: nothing bound, a parameter of the other scope, and
    // no table. So taking an element out of its list or driver does not unbind it, and the tag is
    // still known when it is put somewhere else.
    if (!parameter_ || parameter_->getScope() != scope || !table)
        return;
    // The tag is read from the old parameter, which must therefore still exist at this point.
    g2driverParameter* parameter = table->find(parameter_->getName());
    // A parameter with the right tag but a refused kind counts as absent. An analog element moved
    // to a template where its tag names a string parameter that refuses the analog kind ends up
    // unbound, and isComplete turns false.
    if (parameter && !parameter->acceptKind(getValueKind()))
        parameter = nullptr;
    setParameter(parameter);
}

void g2driverParameterResponseElement::setList(g2driverResponseList* list)
{
    // The base takes the new list first, so that owningTemplate is asked about the new place and
    // not the old one.
    g2driverResponseElement::setList(list);
    g2driverCommandTemplate* shape = owningTemplate();
    rebind(g2parameterScope::templateOf, shape ? &shape->parameters() : nullptr);
}

void g2driverParameterResponseElement::setDriver(g2driver* driver)
{
    rebind(g2parameterScope::driver, driver ? &driver->parameters() : nullptr);
}

int g2driverParameterResponseElement::decode(g2serialTransaction& transaction, const char*& cursor, int32_t remaining)
{
    // An unbound element and a request without this parameter both give null, which the kinds
    // compare as 0 or as empty text.
    const g2driverParameterValue* value = parameter_ ? transaction.findParameter(*parameter_) : nullptr;
    // A value of another kind is treated as not given, so the getters used in matches are not
    // applied to the wrong kind.
    if (value && value->getKind() != getValueKind())
        value = nullptr;
    // Works on a copy, since matches may move its cursor past bytes it could read and still fail
    // on the comparison.
    const char* at = cursor;
    // Bytes that are too few, malformed or different from the request all give needMore; the
    // result does not tell them apart. A count of 0 is still passed to the kind, a negative one is
    // not.
    if (remaining < 0 || !matches(at, remaining, value))
        return needMore;
    cursor = at;
    return decoded;
}

// --- BISTATE ---

g2driverBistateResponseElement::g2driverBistateResponseElement(const g2driverBistateResponseElement& other,
                                                               g2driverParameterTable& driverParameters,
                                                               g2driverParameterTable& templateParameters,
                                                               g2driverResponseValueTable& values)
    : g2driverParameterResponseElement(other, driverParameters, templateParameters, values), patterns_(other.patterns_)
{
}

g2driverResponseElement* g2driverBistateResponseElement::duplicate(
    g2driverParameterTable& driverParameters, g2driverParameterTable& templateParameters,
    g2driverResponseValueTable& responseValues, g2driverResponseDataNameTable&,
    jhashTypedDatabaseTable<g2driverProgram>*, g2driverErrorCodeTable&, bool) const
{
    // Uses the parameter and value tables alone; the unnamed arguments concern things this element
    // does not refer to. The caller receives a newly allocated object.
    return new g2driverBistateResponseElement(*this, driverParameters, templateParameters, responseValues);
}

int32_t g2driverBistateResponseElement::getValueKind() const { return g2valueKind::bistate; }

bool g2driverBistateResponseElement::matches(const char*& cursor, int32_t remaining,
                                             const g2driverParameterValue* value) const
{
    int state = 0;
    const uint32_t expected = value ? value->getNumber() : 0;
    // match takes an end pointer where the other kinds pass a count. The state is read only after
    // a successful match: a request value of 1 with a matched state of 0 gives false.
    return patterns_.match(cursor, cursor + remaining, state) && static_cast<uint32_t>(state) == expected;
}

// --- DIGITAL NUMBER ---

g2driverDigitalNumberResponseElement::g2driverDigitalNumberResponseElement(
    const g2driverDigitalNumberResponseElement& other, g2driverParameterTable& driverParameters,
    g2driverParameterTable& templateParameters, g2driverResponseValueTable& values)
    : g2driverParameterResponseElement(other, driverParameters, templateParameters, values), format_(other.format_)
{
}

g2driverResponseElement* g2driverDigitalNumberResponseElement::duplicate(
    g2driverParameterTable& driverParameters, g2driverParameterTable& templateParameters,
    g2driverResponseValueTable& responseValues, g2driverResponseDataNameTable&,
    jhashTypedDatabaseTable<g2driverProgram>*, g2driverErrorCodeTable&, bool) const
{
    return new g2driverDigitalNumberResponseElement(*this, driverParameters, templateParameters, responseValues);
}

int32_t g2driverDigitalNumberResponseElement::getValueKind() const { return g2valueKind::digital; }

bool g2driverDigitalNumberResponseElement::matches(const char*& cursor, int32_t remaining,
                                                   const g2driverParameterValue* value) const
{
    uint32_t number = 0;
    // The format must both read a number and read the right one: for a request value of 42 the
    // bytes for 42 pass and those for 43 fail. Without a value only 0 passes.
    return format_.decode(cursor, remaining, number) && number == (value ? value->getNumber() : 0);
}

// --- DIGITAL STRINGS ---

g2driverDigitalStringsResponseElement::g2driverDigitalStringsResponseElement(
    const g2driverDigitalStringsResponseElement& other, g2driverParameterTable& driverParameters,
    g2driverParameterTable& templateParameters, g2driverResponseValueTable& values)
    : g2driverParameterResponseElement(other, driverParameters, templateParameters, values), strings_(other.strings_)
{
}

g2driverResponseElement* g2driverDigitalStringsResponseElement::duplicate(
    g2driverParameterTable& driverParameters, g2driverParameterTable& templateParameters,
    g2driverResponseValueTable& responseValues, g2driverResponseDataNameTable&,
    jhashTypedDatabaseTable<g2driverProgram>*, g2driverErrorCodeTable&, bool) const
{
    return new g2driverDigitalStringsResponseElement(*this, driverParameters, templateParameters, responseValues);
}

// Same kind as the digital number element, so one digital parameter can be checked by either of
// them.
int32_t g2driverDigitalStringsResponseElement::getValueKind() const { return g2valueKind::digital; }

bool g2driverDigitalStringsResponseElement::matches(const char*& cursor, int32_t remaining,
                                                    const g2driverParameterValue* value) const
{
    uint32_t number = 0;
    // The comparison is made on the mapped number, not on the text. If two patterns map to 3,
    // either one satisfies a request value of 3.
    return strings_.match(cursor, remaining, number) && number == (value ? value->getNumber() : 0);
}

// --- ANALOG ---

g2driverAnalogResponseElement::g2driverAnalogResponseElement(const g2driverAnalogResponseElement& other,
                                                             g2driverParameterTable& driverParameters,
                                                             g2driverParameterTable& templateParameters,
                                                             g2driverResponseValueTable& values)
    : g2driverParameterResponseElement(other, driverParameters, templateParameters, values), format_(other.format_),
      factor_(other.factor_), offset_(other.offset_)
{
}

// The copy takes factor_ and offset_ as they stand, so a scale marked as not given stays so in the
// copy.
g2driverResponseElement* g2driverAnalogResponseElement::duplicate(
    g2driverParameterTable& driverParameters, g2driverParameterTable& templateParameters,
    g2driverResponseValueTable& responseValues, g2driverResponseDataNameTable&,
    jhashTypedDatabaseTable<g2driverProgram>*, g2driverErrorCodeTable&, bool) const
{
    return new g2driverAnalogResponseElement(*this, driverParameters, templateParameters, responseValues);
}

int32_t g2driverAnalogResponseElement::getValueKind() const { return g2valueKind::analog; }

void g2driverAnalogResponseElement::writeRecord(CObjectFile& file, int indent) const
{
    format_.write(file, indent);
    // A factor that was not given or equals 1 is left out, and likewise an offset of 0 below. With
    // factor 2.5 and offset 0 only the FACTOR line is written, and afterLoad supplies the 0 on
    // reading.
    if (factor_ != HUGE_VAL && factor_ != 1)
        writeRealLine(file, indent, kw::FACTOR, factor_);
    if (offset_ != HUGE_VAL && offset_ != 0)
        writeRealLine(file, indent, kw::OFFSET, offset_);
}

gloadStatus g2driverAnalogResponseElement::loadRecord(int token, gstr& value)
{
    if (token == kw::FACTOR)
        return readReal(value, factor_, HUGE_VAL);
    if (token == kw::OFFSET)
        return readReal(value, offset_, HUGE_VAL);
    // Last stop for a keyword: loadField returns whatever status the format gives here.
    return format_.readKeyword(token, value, true);
}

void g2driverAnalogResponseElement::afterLoad()
{
    format_.afterLoad();
    // Runs once the lines are in, so a FACTOR or OFFSET that never appeared gets its neutral
    // value.
    if (factor_ == HUGE_VAL)
        factor_ = 1;
    if (offset_ == HUGE_VAL)
        offset_ = 0;
}

bool g2driverAnalogResponseElement::matches(const char*& cursor, int32_t remaining,
                                            const g2driverParameterValue* value) const
{
    double number = 0;
    int marker = 0;
    if (!format_.decode(cursor, remaining, number, marker))
        return false;
    // Resolved again here because an element built in code may not have gone through afterLoad,
    // and this const method cannot change the members.
    const double factor = factor_ == HUGE_VAL ? 1 : factor_;
    const double offset = offset_ == HUGE_VAL ? 0 : offset_;
    // The request value is scaled, not the reply: with value 20.5, factor 2 and offset 1 the reply
    // must read as 42. Equality is exact, without a tolerance. When no value was given the offset
    // alone is expected, the same as for a value of 0.
    return number == (value ? value->getReal() * factor + offset : offset);
}

// --- STRING ---

g2driverStringResponseElement::g2driverStringResponseElement(const g2driverStringResponseElement& other,
                                                             g2driverParameterTable& driverParameters,
                                                             g2driverParameterTable& templateParameters,
                                                             g2driverResponseValueTable& values)
    : g2driverParameterResponseElement(other, driverParameters, templateParameters, values), match_(other.match_)
{
}

g2driverResponseElement* g2driverStringResponseElement::duplicate(
    g2driverParameterTable& driverParameters, g2driverParameterTable& templateParameters,
    g2driverResponseValueTable& responseValues, g2driverResponseDataNameTable&,
    jhashTypedDatabaseTable<g2driverProgram>*, g2driverErrorCodeTable&, bool) const
{
    return new g2driverStringResponseElement(*this, driverParameters, templateParameters, responseValues);
}

int32_t g2driverStringResponseElement::getValueKind() const { return g2valueKind::string; }

bool g2driverStringResponseElement::matches(const char*& cursor, int32_t remaining,
                                            const g2driverParameterValue* value) const
{
    gstr text;
    if (!match_.match(cursor, remaining, text))
        return false;
    // Without a value the reply's text has to be empty, so the match must succeed and yield no
    // bytes.
    const gstrSlice expected = value ? gstrSlice(value->getText()) : gstrSlice::empty;
    return text.view() == expected.view();
}
