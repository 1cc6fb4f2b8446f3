/*
 * Holds one command with its parameter values and an optional device, copies it between ports and
 * drivers, and writes and reads the block that stores it. The command and device are plain
 * pointers to objects kept in other tables, so moving a request to another port or driver means
 * looking them up again by name. The parameter values belong to the request itself and are copied
 * one by one. References are gathered into a uses list that the caller passes in.
 */
#include "ports/gcommandRequest.h"

#include "foundation/jhashIterator.h"
#include "foundation/valueParsers.h"
#include "g2driver/model/g2driver.h"
#include "g2driver/model/g2driverCommand.h"
#include "ports/gdevice.h"
#include "ports/gserialPort.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

#include <memory>

gcommandRequest::gcommandRequest() = default;

gcommandRequest::~gcommandRequest() = default;

g2commandDevice* gcommandRequest::commandDevice() const noexcept { return device_; }

void gcommandRequest::copy(const gcommandRequest& source)
{
    // Without this test a self-copy would delete the very values it is about to copy.
    if (&source == this)
        return;
    command_ = source.command_;
    device_ = source.device_;
    values_.deleteAll();
    g2driverParameterValue::copyAll(source.values_, values_);
    keepWithNext_ = source.keepWithNext_;
}

void gcommandRequest::copy(const gcommandRequest& source, jhashTypedDatabaseTable<gdevice>& devices)
{
    copy(source);
    // The plain copy has just put the source's device here; its name is the key into the other
    // table.
    if (device_)
        device_ = devices.reference(device_->getName());
}

void gcommandRequest::copy(const gcommandRequest& source, const jhashTypedDatabaseTable<g2driverCommand>& commands)
{
    copy(source);
    device_ = nullptr;
    // A command the table lacks leaves null here, and isComplete then reports false.
    if (command_)
        command_ = commands.find(command_->getName());
}

// The caller owns the returned request. The source's device is replaced even when the given one is
// null.
gcommandRequest* gcommandRequest::copyForDevice(gdevice* device) const
{
    auto request = std::make_unique<gcommandRequest>();
    request->copy(*this);
    request->device_ = device;
    return request.release();
}

void gcommandRequest::rebindDevice(gserialPort& port)
{
    // The name is read from the old device, so that device must still exist when this is called.
    if (device_)
        device_ = port.getDevice(device_->getName());
}

void gcommandRequest::rebindCommand(g2driver& driver)
{
    if (command_)
        command_ = driver.commands().find(command_->getName());
}

void gcommandRequest::addParameterReferences(gusesList& uses) const
{
    // Parameters are reached through the command, so without one even stored values add no
    // references.
    if (!command_)
        return;
    uses.add(command_->usedBy());
    jhashTypedIterator<g2driverParameterValue> it(values_);
    g2driverParameterValue* value = nullptr;
    while (it.get(value))
        uses.add(command_->parameters().referenceAs(value->getName(), g2parameterScope::command)->usedBy(2));
}

void gcommandRequest::addReferences(gusesList& uses, const gdevice* excluded) const
{
    addParameterReferences(uses);
    if (device_ && device_ != excluded)
        uses.add(*device_);
}

void gcommandRequest::addDriverReferences(gusesList& uses) const { addParameterReferences(uses); }

void gcommandRequest::describe(gstr& text, bool withDevice) const
{
    if (withDevice && device_) {
        text.append(device_->getDisplayName(true));
        text.append(" - ");
    }
    if (!command_)
        return;
    text.append(command_->getName());
    g2driverParameterValue::describeList(text, command_->parameters().ordered(), values_);
}

void gcommandRequest::writeHeader(CObjectFile& file, int indent) const
{
    gkeyword::byToken(kw::COMMAND).writeKey(file, indent);
    // With a device three items follow the keyword, without one just the command. These are the
    // two layouts that the sequence's loadCommand and loadDriverCommand read.
    if (device_) {
        writeStringValue(file, device_->getName(), 2);
        if (g2driver* driver = device_->getDriver())
            writeStringValue(file, driver->getTag(), 2);
        else
            writeStringValue(file, gstrSlice::empty, 2);
    }
    if (command_)
        writeStringValue(file, command_->getName(), 1);
    else
        writeStringValue(file, gstrSlice::empty, 1);
}

void gcommandRequest::writeFields(CObjectFile& file, int indent) const
{
    jhashTypedIterator<g2driverParameterValue> it(values_);
    g2driverParameterValue* value = nullptr;
    while (it.get(value)) {
        gkeyword::byToken(kw::PARAMETER).writeKey(file, indent);
        value->write(file, 1);
    }
    // The device condition matches loadField. A count of 0 needs no line, because afterLoad turns
    // an unread count into 0.
    if (device_ && keepWithNext_ > 0) {
        gkeyword::byToken(kw::KEEP_WITH_NEXT).writeKey(file, indent);
        file.writeInt(keepWithNext_, 1);
    }
}

gloadStatus gcommandRequest::loadField(int token, gstr& value)
{
    if (token == kw::PARAMETER)
        return g2driverParameterValue::loadLine(values_, value);
    // The device must be set before the fields are read, otherwise this keyword goes to the base
    // class.
    if (token != kw::KEEP_WITH_NEXT || !device_)
        return gstorable::loadField(token, value);
    // Any count already read blocks a second line, even a first one that gave 0.
    if (keepWithNext_ != -1)
        return gload::alreadyLoaded;
    int32_t count = 0;
    // The number must be the last item. A negative count is refused, so -1 keeps its single
    // meaning of not given.
    if (parseIntItem(value.data(), count) != itemResult::end || count < 0)
        return gload::invalidValue;
    keepWithNext_ = count;
    return gload::accepted;
}

void gcommandRequest::afterLoad()
{
    gstorable::afterLoad();
    if (keepWithNext_ == -1)
        keepWithNext_ = 0;
}

// A request without values passes on its command alone; otherwise the first value whose kind is
// refused ends the check.
bool gcommandRequest::isComplete() const
{
    if (!command_)
        return false;
    jhashTypedIterator<g2driverParameterValue> it(values_);
    g2driverParameterValue* value = nullptr;
    while (it.get(value)) {
        g2driverParameter* parameter = command_->parameters().referenceAs(value->getName(), g2parameterScope::command);
        if (!parameter->acceptKind(value->getKind()))
            return false;
    }
    return true;
}
