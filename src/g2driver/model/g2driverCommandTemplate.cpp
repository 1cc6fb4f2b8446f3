/*
 * Loads a command template from its keyword lines, writes it back, copies it for an editor and
 * takes the edited parts over again. Elements and responses refer to entries in the template's
 * name tables, where an entry can be undefined and still used, so edits mark entries undefined and
 * define them again instead of replacing them. The error-code defaults are values by name, and a
 * separate list of uses ties them to the codes of a driver or an editor. That list holds links to
 * a particular table, so it is rebuilt when the driver or the defaults change. While loading, the
 * driver must be set before an error-code default is read.
 */
#include "g2driver/model/g2driverCommandTemplate.h"

#include "foundation/jhashIterator.h"
#include "foundation/valueParsers.h"
#include "g2driver/model/driverFields.h"
#include "g2driver/model/g2driver.h"
#include "g2driver/model/g2driverDataCommandElement.h"
#include "g2driver/model/g2driverDataResponseElement.h"
#include "g2driver/model/g2driverFieldReaders.h"
#include "g2driver/model/gnamedValue.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

#include <memory>
#include <vector>

namespace {

constexpr int templateInDriver = 20031;
constexpr int templateAlone = 20045;
constexpr int responseDataInTemplate = 20044;
constexpr int errorValueInTemplate = 20046;
constexpr int parameterInTemplate = 20047;
constexpr int responseValueInTemplate = 20048;

// The error-code kind a default stands for: 1 NUMERICAL VALUE, 2 STRING VALUE.
int32_t codeKind(const gnamedValue& value)
{
    return value.getKind() == gnamedValue::number ? g2driverErrorCode::numerical : g2driverErrorCode::text;
}

// Removes and destroys the placeholders that nothing uses.
template <class E>
void removeUnusedPlaceholders(jhashTypedDatabaseTable<E>& table)
{
    // Entries are gathered first and removed afterwards, so that the table does not change under
    // the iterator.
    std::vector<E*> unused;
    jhashTypedIterator<E> it(table);
    E* entry = nullptr;
    while (it.get(entry)) {
        // An undefined entry that is still used stays, since its users point at it.
        if (!entry->isDefined() && entry->usedBy().isUnused())
            unused.push_back(entry);
    }
    for (E* e : unused) {
        table.remove(e);
        delete e;
    }
}

template <class E>
void undefineAll(jhashTypedDatabaseTable<E>& table)
{
    jhashTypedIterator<E> it(table);
    E* entry = nullptr;
    while (it.get(entry))
        entry->setDefined(0);
}

} // namespace

g2driverCommandTemplate::g2driverCommandTemplate()
{
    responses_.setTemplate(this);
    errors_.setTemplate(this);
}

g2driverCommandTemplate::~g2driverCommandTemplate()
{
    // The responses and elements go while the name tables still exist: a data element clears the
    // back pointer in its name entry when it is destroyed.
    errors_.clear();
    responses_.clear();
    elements_.deleteAll();
    defaultValues_.deleteAll();
}

void g2driverCommandTemplate::setDriver(g2driver* driver)
{
    driver_ = driver;
    for (int32_t i = elements_.size() - 1; i >= 0; --i)
        elements_[i]->setDriver(driver);
    responses_.setDriver(driver);
    errors_.setDriver(driver);
    // Comes after driver_ is set, because the codes are looked up in that driver.
    linkErrorCodes();
}

// The driver's codes are referenced (a placeholder for a name it lacks, as
// while loading); an editor's table is only looked in.
void g2driverCommandTemplate::linkErrorCodes(g2driverErrorCodeTable* codes)
{
    // The old uses are dropped even when there is nothing to link to, so that none remains on the
    // codes of a former driver.
    errorCodeUses_.clear();
    if (!codes && !driver_)
        return;
    jhashTypedIterator<gnamedValue> it(defaultValues_);
    gnamedValue* value = nullptr;
    while (it.get(value)) {
        g2driverErrorCode* code =
            codes ? codes->find(value->getName()) : driver_->errorCodes().reference(value->getName());
        // A lookup in an editor's table can find nothing; the default is then kept without a link.
        if (code)
            errorCodeUses_.add(code->usedBy());
    }
}

void g2driverCommandTemplate::appendElement(g2driverCommandElement* element)
{
    elements_.append(element);
    element->setTemplate(this);
    element->setDriver(driver_);
}

void g2driverCommandTemplate::copyFrom(const g2driverCommandTemplate& source, g2driverParameterTable& driverParameters,
                                       g2driverProgramTable* programs, g2driverErrorCodeTable& errorCodes)
{
    // The parameters come first because the element clones and both response lists are handed this
    // table to refer to.
    parameters_.copyFrom(source.parameters_, false);
    for (int32_t i = 0; i < source.elements_.size(); ++i) {
        g2driverCommandElement* copy =
            source.elements_[i]->cloneForTemplate(driverParameters, parameters_, dataNames_, programs);
        // The clones get their template here but no driver; setDriver is what passes one on.
        elements_.append(copy);
        copy->setTemplate(this);
    }
    responses_.copyFrom(source.responses_, driverParameters, parameters_, responseDataNames_, programs, errorCodes,
                        true);
    errors_.copyFrom(source.errors_, driverParameters, parameters_, responseDataNames_, programs, errorCodes, true);
    time_ = source.time_;
    bufferSize_ = source.bufferSize_;
    gnamedValue::copyAll(source.defaultValues_, defaultValues_);
    errorCodeUses_.clear();
    jhashTypedIterator<gnamedValue> it(defaultValues_);
    gnamedValue* value = nullptr;
    // The result needs no null check, as reference makes a placeholder for a name the table lacks.
    while (it.get(value))
        errorCodeUses_.add(errorCodes.reference(value->getName())->usedBy());
}

void g2driverCommandTemplate::replaceElements(garrayOwned<g2driverCommandElement>& elements,
                                              g2driverCommandDataNameTable& names)
{
    // The old elements go first: their destructors clear the owners of their name entries, which
    // must not happen after the new elements have taken those entries.
    elements_.deleteAll();
    // Example: with own names A and B and edited names B and C, B becomes defined again in the
    // same entry, C is added, and A is removed unless something still uses it.
    undefineAll(dataNames_);
    jhashTypedIterator<g2driverCommandDataName> it(names);
    g2driverCommandDataName* edited = nullptr;
    while (it.get(edited)) {
        g2driverCommandDataName* own = dataNames_.define(edited->getName());
        // setName moves the element to this template's entry and clears the owner in the edited
        // one, so the element no longer depends on the editor's table.
        if (own && edited->getOwner())
            edited->getOwner()->setName(own);
    }
    // By now no element points at an entry that was left undefined, so the unused ones can be
    // deleted.
    removeUnusedPlaceholders(dataNames_);
    elements_.transferFrom(elements);
    for (int32_t i = 0; i < elements_.size(); ++i)
        elements_[i]->setTemplate(this);
}

void g2driverCommandTemplate::replaceResponseDataNames(g2driverResponseDataNameTable& names)
{
    // Works like replaceElements for the names, but moves no elements: it only points the definers
    // found through the edited entries at this template's own entries.
    undefineAll(responseDataNames_);
    jhashTypedIterator<g2driverResponseDataName> it(names);
    g2driverResponseDataName* edited = nullptr;
    while (it.get(edited)) {
        g2driverResponseDataName* own = responseDataNames_.define(edited->getName());
        // The cast relies on the definer of a response data name being a data response element.
        auto* definer = static_cast<g2driverDataResponseElement*>(edited->getDefiner());
        if (own && definer)
            definer->setName(own);
    }
    removeUnusedPlaceholders(responseDataNames_);
}

void g2driverCommandTemplate::replaceErrorCodeDefaults(jhashNamedObjectTable& defaults, g2driverErrorCodeTable* codes)
{
    // The links are rebuilt last, because linkErrorCodes walks the values that the table holds at
    // that moment.
    defaultValues_.deleteAll();
    defaultValues_.transferFrom(defaults);
    linkErrorCodes(codes);
}

bool g2driverCommandTemplate::hasResponseData() const
{
    jhashTypedIterator<g2driverResponseDataName> it(responseDataNames_);
    g2driverResponseDataName* name = nullptr;
    while (it.get(name)) {
        // A placeholder made by a mere reference does not count as declared.
        if (name->isDefined())
            return true;
    }
    return false;
}

void g2driverCommandTemplate::listUndefinedReferences(gstr& out) const
{
    // The conditional yields a temporary, which the reference keeps alive until the method ends.
    const gstr& driverTitle = driver_ ? driver_->getTitle(true) : gstr("");
    const gstr& driverTag = driver_ ? driver_->getTag() : gstr("");
    gstr description;
    parameters_.listUndefined(description.format(parameterInTemplate, getName(), driverTitle), out);
    jhashTypedIterator<g2driverResponseDataName> it(responseDataNames_);
    g2driverResponseDataName* name = nullptr;
    description.format(responseDataInTemplate, getName(), driverTag);
    while (it.get(name)) {
        if (!name->isDefined())
            out.appendFormat(20216, description, name->getName());
    }
    responses_.listUndefined(description.format(responseValueInTemplate, getName(), driverTag), out);
    errors_.listUndefined(description.format(errorValueInTemplate, getName(), driverTag), out);
}

void g2driverCommandTemplate::describeReferrer(gstr& text) const
{
    gstr line;
    if (driver_)
        line.format(templateInDriver, getName(), driver_->getTitle(true));
    else
        line.format(templateAlone, getName());
    text.append(line);
}

void g2driverCommandTemplate::writeHeader(CObjectFile& file, int indent) const
{
    writeStringLine(file, indent, kw::CR_TEMPLATE, getName());
}

void g2driverCommandTemplate::writeFields(CObjectFile& file, int indent) const
{
    parameters_.writeLines(file, indent);
    // A zero time is left out, as afterLoad turns a missing one into 0 and the template reads back
    // the same.
    if (time_.isSet() && time_.get() != 0) {
        driverFields::templateTimeout.write(file, indent, time_);
    }
    if (bufferSize_ != 0)
        writeIntLine(file, indent, kw::BUFFER_SIZE, bufferSize_);
    for (int32_t i = 0; i < elements_.size(); ++i)
        elements_[i]->writeEmbedded(file, indent);
    // Without a receive window the responses and error-code defaults are not written; isComplete
    // refuses a template that has response elements but no window.
    if (bufferSize_ == 0)
        return;
    responses_.writeElements(file, indent);
    errors_.writeElements(file, indent);
    // The defaults depend on an error response, the same rule that isComplete applies.
    if (errors_.count() > 0)
        writeErrorCodes(file, indent);
}

void g2driverCommandTemplate::writeErrorCodes(CObjectFile& file, int indent) const
{
    jhashTypedIterator<gnamedValue> it(defaultValues_);
    gnamedValue* value = nullptr;
    while (it.get(value)) {
        // Each default becomes a line of its own, which loadErrorCode reads back as the code's
        // name, a comma and the value.
        gkeyword::byToken(kw::ERROR_CODE).writeKey(file, indent);
        value->write(file, 1);
    }
}

gloadStatus g2driverCommandTemplate::loadField(int token, gstr& value)
{
    switch (token) {
    case kw::PARAMETER: return parameters_.readLine(value, g2parameterScope::templateOf, 0);
    case kw::DELAY: return driverFields::templateTimeout.load(value, time_);
    case kw::BUFFER_SIZE: return readCount(value, bufferSize_, 0, 1, INT32_MAX);
    case kw::COMMAND_ELEMENT: return loadElement(value);
    case kw::RESPONSE_ELEMENT: return responses_.loadElement(*this, value);
    case kw::ERROR_ELEMENT: return errors_.loadElement(*this, value);
    case kw::ERROR_CODE: return loadErrorCode(value);
    default: return gstorable::loadField(token, value);
    }
}

gloadStatus g2driverCommandTemplate::loadElement(const gstr& value)
{
    int token = -1;
    // The kind keyword must be the whole value; text after it makes the line invalid.
    if (parseKeywordItem(value.data(), token) != itemResult::end)
        return gload::invalidValue;
    g2driverCommandElement* element = g2driverCommandElement::create(token, true);
    if (!element)
        return gload::invalidValue;
    // The element joins the template before its own fields are read, because the NAME of a data
    // element is defined in the template's table and is refused without a template.
    appendElement(element);
    loadEmbeddedObject(element);
    return gload::accepted;
}

gloadStatus g2driverCommandTemplate::loadErrorCode(const gstr& value)
{
    gstr tag;
    const char* next = nullptr;
    // The code is looked up among the driver's codes, so a template without a driver cannot take
    // this line.
    if (tag.parse(value.data(), next) != itemResult::comma || tag.isEmpty() || !driver_)
        return gload::invalidValue;
    if (defaultValues_.find(tag))
        return gload::alreadyLoaded;
    // The pointer owns the entry until the table has it, so a value that does not parse or a
    // refused kind leaves nothing behind in the defaults.
    auto entry = std::make_unique<gnamedValue>(tag, 0u);
    if (entry->parse(next) != itemResult::end)
        return gload::invalidValue;
    g2driverErrorCode* code = driver_->errorCodes().reference(tag);
    // The code has a say in whether its default is a number or a text; a refusal drops the
    // default.
    if (!code->acceptKind(codeKind(*entry)))
        return gload::invalidValue;
    defaultValues_.insert(entry.get());
    errorCodeUses_.add(code->usedBy());
    // The table owns the entry from here on and destroys it through deleteAll.
    entry.release();
    return gload::accepted;
}

void g2driverCommandTemplate::afterLoad()
{
    if (!time_.isSet())
        time_.set(0);
    setDefined(1);
}

bool g2driverCommandTemplate::isComplete() const
{
    const bool responds = responses_.count() > 0 || errors_.count() > 0;
    // Example: size 64, time 500 ms and one response element pass; the same with time 0 fails,
    // since a wait for a response needs a timeout. With size 0 the time does not matter, but a
    // response element fails the next check.
    if (bufferSize_ != 0 && (!time_.isSet() || time_.get() == 0 || !responds))
        return false;
    if (bufferSize_ == 0 && responds)
        return false;
    // Defaults are accepted only beside an error response; without one the table must be empty.
    return errors_.count() > 0 || defaultValues_.count() == 0;
}
