/*
 * Ties a data object's source to a place in a command's response, and loads, saves, copies and
 * rebinds that link. A DATA line binds the command at once but only parks the element's name in
 * pendingName_; afterLoad then checks the values against the command's parameters, and
 * resolveReferences swaps the name for the real element once the command is defined. The text that
 * describe builds is cached in description_, so each method that replaces command_ also clears it.
 */
#include "g2driver/model/gcommandDataRef.h"

#include "foundation/jhashIterator.h"
#include "foundation/valueParsers.h"
#include "g2driver/model/g2driver.h"
#include "g2driver/model/g2driverCommand.h"
#include "g2driver/model/g2driverCommandTemplate.h"
#include "g2driver/model/g2driverDataObject.h"
#include "g2driver/model/g2driverParameter.h"
#include "g2driver/model/g2driverResponseDataName.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"
#include "store/gusedByList.h"

gstrSlice gcommandDataRef::dataElementName() const
{
    return dataElement_ ? gstrSlice(dataElement_->getName()) : gstrSlice(pendingName_);
}

void gcommandDataRef::setLocation(g2driverCommand* command, const g2driverParameterValueTable& values,
                                  g2driverResponseDataName* dataElement)
{
    description_.clear();
    command_ = command;
    // The caller's table must not be values_ itself, because that is emptied before the copying
    // starts.
    values_.deleteAll();
    g2driverParameterValue::copyAll(values, values_);
    dataElement_ = dataElement;
    pendingName_.clear();
}

void gcommandDataRef::copyFrom(const gcommandDataRef& other, jhashTypedDatabaseTable<g2driverCommand>& commands)
{
    description_.clear();
    // The command is looked up by tag so that the copy points into the given table and not at the
    // command other uses.
    command_ = other.command_ ? commands.reference(other.command_->getName()) : nullptr;
    dataElement_ = nullptr;
    pendingName_.clear();
    // bindDataElement dereferences command_, so it is called only with one set. Passing
    // dataElementName() carries over a name that is still waiting in other as well as a resolved
    // element.
    if (command_)
        bindDataElement(other.dataElementName());
    values_.deleteAll();
    g2driverParameterValue::copyAll(other.values_, values_);
    key_ = other.key_;
    offset_ = other.offset_;
    // The copied entries still point at the parameters other used, until rebindOffsetParameters
    // moves them to another table.
    offsetParameters_ = other.offsetParameters_;
}

void gcommandDataRef::rebindOffsetParameters(g2driverParameterTable& parameters)
{
    for (goffsetParameter& parameter : offsetParameters_)
        parameter.rebindParameter(parameters);
}

// Needs command_ set. A name that is not empty ends up either as dataElement_ or in pendingName_,
// not both, and an empty one clears both. Since pendingName_ is cleared before name is used, name
// must not be a slice of it.
void gcommandDataRef::bindDataElement(const gstrSlice& name)
{
    dataElement_ = nullptr;
    pendingName_.clear();
    if (name.isEmpty())
        return;
    g2driverCommandTemplate* commandTemplate = command_->isDefined() ? command_->getTemplate() : nullptr;
    if (commandTemplate)
        dataElement_ = commandTemplate->responseDataNames().reference(name);
    else
        pendingName_.assign(name);
}

void gcommandDataRef::writeFields(CObjectFile& file, int indent) const
{
    gstrSlice name = dataElementName();
    // A name still waiting is written just like a resolved element, so saving before
    // resolveReferences does not lose it.
    if (command_ && !name.isEmpty()) {
        gkeyword::byToken(kw::DATA).writeKey(file, indent);
        writeStringValue(file, command_->getName(), 2);
        writeStringValue(file, name, 1);
    }
    jhashTypedIterator<g2driverParameterValue> it(values_);
    g2driverParameterValue* value = nullptr;
    while (it.get(value)) {
        gkeyword::byToken(kw::PARAMETER).writeKey(file, indent);
        value->write(file, 1);
    }
    if (key_.isSet()) {
        gkeyword::byToken(kw::KEY).writeKey(file, indent);
        key_.write(file, 1);
    }
    // Neither 0 nor the unread mark is written; afterLoad gives 0 back when the line is absent.
    if (offset_ != 0 && offset_ != offsetNotRead) {
        gkeyword::byToken(kw::OFFSET).writeKey(file, indent);
        file.writeInt(offset_, 1);
    }
    for (const goffsetParameter& parameter : offsetParameters_) {
        gkeyword::byToken(kw::OFFSET_PARAM).writeKey(file, indent);
        parameter.write(file, 1);
    }
}

gloadStatus gcommandDataRef::loadField(int token, const gstr& value)
{
    switch (token) {
    case kw::DATA: return loadData(value);
    case kw::KEY: return loadKey(value);
    case kw::OFFSET: return loadOffset(value);
    case kw::OFFSET_PARAM: return loadOffsetParameter(value);
    case kw::PARAMETER: return g2driverParameterValue::loadLine(values_, value);
    default: return gload::unknownKeyword;
    }
}

gloadStatus gcommandDataRef::loadData(const gstr& value)
{
    if (command_)
        return gload::alreadyLoaded;
    gstr tag;
    gstr name;
    const char* next = nullptr;
    if (tag.parse(value.data(), next) != itemResult::comma || tag.isEmpty())
        return gload::invalidValue;
    if (name.parse(next) != itemResult::end || name.isEmpty())
        return gload::invalidValue;
    g2driverDataObject* object = owner_->getDataObject();
    g2driver* driver = object ? object->getDriver() : nullptr;
    if (!driver)
        return gload::invalidValue;
    command_ = driver->referenceCommand(tag);
    // The name waits here even when the command is already defined; resolveReferences does the
    // binding later.
    pendingName_.adopt(name);
    description_.clear();
    return gload::accepted;
}

gloadStatus gcommandDataRef::loadKey(const gstr& value)
{
    if (key_.isSet())
        return gload::alreadyLoaded;
    return key_.parse(value.data(), false, false) == itemResult::end ? gload::accepted : gload::invalidValue;
}

gloadStatus gcommandDataRef::loadOffset(const gstr& value)
{
    if (offset_ != offsetNotRead)
        return gload::alreadyLoaded;
    int32_t offset = 0;
    // INT_MAX is refused although it parses, because storing it would make the offset look unread
    // and let a second OFFSET line through.
    if (parseIntItem(value.data(), offset) != itemResult::end || offset == offsetNotRead)
        return gload::invalidValue;
    offset_ = offset;
    return gload::accepted;
}

gloadStatus gcommandDataRef::loadOffsetParameter(const gstr& value)
{
    g2driverDataObject* object = owner_->getDataObject();
    if (!object)
        return gload::invalidValue;
    goffsetParameter parameter;
    const char* cursor = nullptr;
    // Parsing into a local record keeps a half-read line out of the list. A comma after the last
    // item is refused too, as only an end result passes.
    if (parameter.parse(*object, value.data(), cursor) != itemResult::end)
        return gload::invalidValue;
    offsetParameters_.push_back(parameter);
    return gload::accepted;
}

void gcommandDataRef::afterLoad()
{
    if (offset_ == offsetNotRead)
        offset_ = 0;
    if (!command_)
        return;
    jhashTypedIterator<g2driverParameterValue> it(values_);
    g2driverParameterValue* value = nullptr;
    while (it.get(value)) {
        g2driverParameter* parameter = command_->parameters().reference(value->getName());
        // One unsuitable value drops the whole command, so isComplete then answers false. The
        // check waits until loading is over because PARAMETER lines may come before DATA.
        if (parameter->getInternal() == 1 || !parameter->acceptKind(value->getKind())) {
            command_ = nullptr;
            description_.clear();
            return;
        }
        if (parameter->getInternal() == 0)
            parameter->setInternal(-1);
    }
}

bool gcommandDataRef::isComplete() const
{
    if (!command_)
        return false;
    // An offset of -4 is complete only together with a key or an offset parameter, whereas 0 is
    // enough alone. After afterLoad, a reference without an OFFSET line therefore passes on its 0.
    return key_.isSet() || !offsetParameters_.empty() || offset_ >= 0;
}

void gcommandDataRef::bindDriver(g2driver* driver)
{
    if (!command_ || !driver)
        return;
    // The name is copied first because dataElementName() may return a slice of pendingName_, which
    // bindDataElement clears before reading its argument.
    gstr name(dataElementName());
    command_ = driver->referenceCommand(command_->getName());
    bindDataElement(name);
    description_.clear();
}

void gcommandDataRef::resolveReferences()
{
    // With the command still undefined nothing changes, so this can be called again later. The
    // name is moved out first because bindDataElement clears pendingName_, and it puts the name
    // back if the command has no template.
    if (command_ && !pendingName_.isEmpty() && command_->isDefined()) {
        gstr name;
        name.adopt(pendingName_);
        bindDataElement(name);
    }
}

void gcommandDataRef::collectUses(gusesList& uses)
{
    // A reference whose element name is still waiting enters no uses, so resolveReferences has to
    // come before this.
    if (!dataElement_ || !command_)
        return;
    uses.add(command_->usedBy(1));
    uses.add(dataElement_->usedBy());
    jhashTypedIterator<g2driverParameterValue> it(values_);
    g2driverParameterValue* value = nullptr;
    while (it.get(value))
        uses.add(command_->parameters().reference(value->getName())->usedBy(3));
    for (const goffsetParameter& parameter : offsetParameters_)
        parameter.addReferences(uses);
}

const gstr& gcommandDataRef::describe() const
{
    if (description_.isEmpty() && command_) {
        description_.assign(command_->getName());
        g2driverParameterValue::describeList(description_, command_->parameters().ordered(), values_);
    }
    // Without a command the text may still be null here; callers get an empty string instead.
    if (description_.isNull())
        description_.assign("");
    return description_;
}
