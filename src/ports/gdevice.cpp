/*
 * Keeps a G2 device's settings together with the uses lists that link it to its driver, to the
 * driver parameters its values name and to the programs its controls call. The setters for driver,
 * values and controls change the field and its list in one step, whereas loading fills the values
 * and controls directly and afterLoad links them at the end. A driver can be bound before it is
 * given, and driverGiven_ tells the two states apart for loading, writing and isComplete.
 * Parameter links are looked up through driver_, so the driver must be set before the values.
 */
#include "ports/gdevice.h"

#include "foundation/jhashIterator.h"
#include "foundation/valueParsers.h"
#include "g2driver/model/g2driver.h"
#include "g2driver/model/g2driverTables.h"
#include "ports/gserialPort.h"
#include "ports/portFields.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

#include <utility>

namespace {

constexpr int deviceInPort = 20028;

const gstr& noText()
{
    static const gstr empty("");
    return empty;
}

void writeControl(CObjectFile& file, int indent, int token, const gprocessorCall& call)
{
    // An unset call leaves no trace in the file. The keyword stands alone on its line because
    // loadControl refuses a value after it.
    if (!call.isSet())
        return;
    gkeyword::byToken(token).writeIndented(file, indent);
    file.newLine();
    call.writeEmbedded(file, indent);
}

} // namespace

void linkProgramCall(gusesList& uses, const gprocessorCall& call)
{
    // Emptied first, so relinking replaces the old program instead of adding a second one.
    uses.clear();
    if (gprogramUsedByList* program = call.getProgram())
        uses.add(*program);
}

gdevice::gdevice()
    : firstTime_(gcommandSequence::deviceInit, kw::V_FIRST_TIME), reinit_(gcommandSequence::deviceInit, kw::REINIT),
      common_(gcommandSequence::deviceInit, kw::COMMON)
{
    // The sequences learn their device at once, before a port is known; setPort repeats this with
    // the port.
    for (gcommandSequence* sequence : {&firstTime_, &reinit_, &common_})
        sequence->setOwner(nullptr, this);
}

gdevice::~gdevice() = default;

const gstr& gdevice::getDisplayName(bool fallback) const
{
    if (!title_.isEmpty())
        return title_;
    return fallback ? getName() : noText();
}

void gdevice::setPort(gserialPort* port)
{
    port_ = port;
    for (gcommandSequence* sequence : {&firstTime_, &reinit_, &common_})
        sequence->setOwner(port, this);
}

void gdevice::setDriver(g2driver* driver)
{
    driver_ = driver;
    driverGiven_ = 1;
    driverUses_.clear();
    if (driver)
        driverUses_.add(driver->usedBy());
}

void gdevice::linkParameters()
{
    parameterUses_.clear();
    // Without a driver there is no parameter table to look the names up in, so the list stays
    // empty.
    if (!driver_)
        return;
    jhashTypedIterator<g2driverParameterValue> it(values_);
    g2driverParameterValue* value = nullptr;
    while (it.get(value))
        parameterUses_.add(driver_->parameters().referenceAs(value->getName(), g2parameterScope::driver)->usedBy());
}

void gdevice::setParameterValues(g2driverParameterValueTable& table)
{
    values_.copyFrom(table);
    linkParameters();
}

void gdevice::setEnableControl(const gprocessorCall& call)
{
    enable_.assign(call);
    linkProgramCall(enableUses_, enable_);
}

void gdevice::setDisableControl(const gprocessorCall& call)
{
    disable_.assign(call);
    linkProgramCall(disableUses_, disable_);
}

void gdevice::setMessageControl(const gprocessorCall& call)
{
    message_.assign(call);
    linkProgramCall(messageUses_, message_);
}

void gdevice::clearMessageControl()
{
    message_.clear();
    messageUses_.clear();
}

bool gdevice::hasInitialization() const
{
    if (!firstTime_.isEmpty() || !common_.isEmpty())
        return true;
    // Both 0 and the initial -1 let the driver's sequences count; 1 switches them off. With its
    // own two sequences empty and a driver that has two common entries, the result is true for 0
    // and false for 1.
    if (defaultInit_ == 1 || !driver_)
        return false;
    return !driver_->firstTimeSequence().isEmpty() || !driver_->commonSequence().isEmpty();
}

void gdevice::clear()
{
    title_.clear();
    port_ = nullptr;
    driver_ = nullptr;
    driverGiven_ = 0;
    driverUses_.clear();
    values_.deleteAll();
    parameterUses_.clear();
    // Call and list go in pairs, since a list left behind would still name a program the device no
    // longer calls.
    for (auto [call, uses] : {std::pair{&enable_, &enableUses_}, std::pair{&disable_, &disableUses_},
                              std::pair{&message_, &messageUses_}}) {
        call->clear();
        uses->clear();
    }
    for (gcommandSequence* sequence : {&firstTime_, &reinit_, &common_})
        sequence->clear();
    setDefined(0);
}

void gdevice::copyControls(const gdevice& source)
{
    setEnableControl(source.enable_);
    setDisableControl(source.disable_);
    setMessageControl(source.message_);
}

void gdevice::copyCommon(const gdevice& source)
{
    title_ = source.title_;
    // Copied field by field because setDriver would set driverGiven_ to 1, turning a driver that
    // is merely bound in source into a given one.
    driver_ = source.driver_;
    driverGiven_ = source.driverGiven_;
    driverUses_.clear();
    if (driver_)
        driverUses_.add(driver_->usedBy());
    retries_ = source.retries_;
    copyControls(source);
    defaultInit_ = source.defaultInit_;
}

void gdevice::copy(gdevice& source, jhashTypedDatabaseTable<gdevice>& devices,
                   jhashTypedDatabaseTable<glegacyDevice>& legacyDevices, bool keepUsers)
{
    if (&source == this)
        return;
    copyCommon(source);
    // linkParameters reads both driver_ and values_, so it has to follow copyCommon and the
    // copying of the values.
    values_.deleteAll();
    g2driverParameterValue::copyAll(source.values_, values_);
    linkParameters();
    firstTime_.copy(source.firstTime_, devices, legacyDevices);
    reinit_.copy(source.reinit_, devices, legacyDevices);
    common_.copy(source.common_, devices, legacyDevices);
    if (keepUsers)
        makeAliasOf(source);
}

void gdevice::assign(gdevice& source)
{
    if (&source == this)
        return;
    copyCommon(source);
    setParameterValues(source.values_);
    firstTime_.takeOver(source.firstTime_);
    reinit_.takeOver(source.reinit_);
    common_.takeOver(source.common_);
}

void gdevice::describeReferrer(gstr& text) const
{
    gstr line;
    text.append(line.format(deviceInPort, getDisplayName(true), port_ ? port_->getTitle(true) : noText()));
}

void gdevice::writeHeader(CObjectFile& file, int indent) const
{
    gkeyword::byToken(kw::G2DEVICE).writeKey(file, indent);
    writeStringValue(file, getName(), 1);
}

void gdevice::writeFields(CObjectFile& file, int indent) const
{
    if (!title_.isEmpty()) {
        gkeyword::byToken(kw::TITLE).writeKey(file, indent);
        writeStringValue(file, title_, 1);
    }
    // A driver that is bound but not given gets no DRIVER line.
    if (driver_ && driverGiven_ == 1) {
        gkeyword::byToken(kw::DRIVER).writeKey(file, indent);
        writeStringValue(file, driver_->getTag(), 1);
    }
    jhashTypedIterator<g2driverParameterValue> it(values_);
    g2driverParameterValue* value = nullptr;
    while (it.get(value)) {
        gkeyword::byToken(kw::PARAMETER).writeKey(file, indent);
        value->write(file, 1);
    }
    if (retries_ > 0)
        portFields::deviceRetries.write(file, indent, retries_);
    writeControl(file, indent, kw::ENABLE_CONTROL, enable_);
    writeControl(file, indent, kw::DISABLE_CONTROL, disable_);
    writeControl(file, indent, kw::MESSAGE_CONTROL, message_);
    for (const gcommandSequence* sequence : {&firstTime_, &reinit_, &common_}) {
        if (!sequence->isEmpty())
            sequence->writeEmbedded(file, indent);
    }
    if (defaultInit_ == 1) {
        gkeyword::byToken(kw::DEFAULT_INIT).writeKey(file, indent);
        gkeyword::byToken(kw::NO).writeValue(file, 1);
    }
}

gloadStatus gdevice::loadField(int token, gstr& value)
{
    switch (token) {
    case kw::TITLE: {
        // An earlier title is recognised by its text, so a second TITLE line is refused once a
        // non-empty one is in. Parsing into a local keeps title_ unchanged when the value is bad.
        if (!title_.isEmpty())
            return gload::alreadyLoaded;
        gstr title;
        if (!title.parseValue(value.data()))
            return gload::invalidValue;
        title_.adopt(title);
        return gload::accepted;
    }
    case kw::DRIVER: return loadDriver(value);
    case kw::PARAMETER: return g2driverParameterValue::loadLine(values_, value);
    case kw::RETRIES: return portFields::deviceRetries.load(value, retries_, 0);
    case kw::ENABLE_CONTROL: return loadControl(enable_, value);
    case kw::DISABLE_CONTROL: return loadControl(disable_, value);
    case kw::MESSAGE_CONTROL: return loadControl(message_, value);
    case kw::INIT_SEQUENCE: return loadSequence(value);
    // NO comes first here because 1 means that the driver's sequences are off, and writeFields
    // writes 1 as NO.
    case kw::DEFAULT_INIT: return loadBooleanKeyword(value, defaultInit_, kw::NO, kw::YES);
    default: return gstorable::loadField(token, value);
    }
}

gloadStatus gdevice::loadDriver(const gstr& value)
{
    if (driverGiven_ == 1)
        return gload::alreadyLoaded;
    gstr tag;
    if (!tag.parseValue(value.data()))
        return gload::invalidValue;
    // A sequence entry read earlier may already have bound a driver, and the line must then name
    // the same one: bound to A, a line naming B gives invalidValue and leaves driverGiven_ unset.
    // An unbound device takes the named driver and so passes the test.
    g2driver* driver = station::g2Drivers().reference(tag);
    if (!driver_)
        driver_ = driver;
    if (driver_ != driver)
        return gload::invalidValue;
    setDriver(driver);
    return gload::accepted;
}

gloadStatus gdevice::loadControl(gprocessorCall& call, const gstr& value)
{
    if (call.isSet())
        return gload::alreadyLoaded;
    // The call's content follows as an embedded block, so text after the keyword is an error.
    if (!value.isEmpty())
        return gload::invalidValue;
    loadEmbeddedObject(&call);
    return gload::accepted;
}

gloadStatus gdevice::loadSequence(const gstr& value)
{
    int token = -1;
    // The keyword must be the last item of the value; anything after it makes the line invalid. It
    // picks which of the three sequences the embedded block fills.
    if (parseKeywordItem(value.data(), token) != itemResult::end)
        return gload::invalidValue;
    gcommandSequence* sequence = nullptr;
    switch (token) {
    case kw::V_FIRST_TIME: sequence = &firstTime_; break;
    case kw::REINIT: sequence = &reinit_; break;
    case kw::COMMON: sequence = &common_; break;
    default: return gload::invalidValue;
    }
    if (!sequence->isEmpty())
        return gload::alreadyLoaded;
    loadEmbeddedObject(sequence);
    return gload::accepted;
}

void gdevice::afterLoad()
{
    // loadControl fills the calls without the setters, so their program links are made here.
    linkProgramCall(enableUses_, enable_);
    linkProgramCall(disableUses_, disable_);
    linkProgramCall(messageUses_, message_);
    if (driverGiven_ == 1 && driver_) {
        parameterUses_.clear();
        jhashTypedIterator<g2driverParameterValue> it(values_);
        g2driverParameterValue* value = nullptr;
        while (it.get(value)) {
            g2driverParameter* parameter =
                driver_->parameters().referenceAs(value->getName(), g2parameterScope::driver);
            // A value whose kind the parameter refuses takes back driverGiven_, so isComplete
            // reports false, and the early return keeps the device from being marked defined here.
            if (!parameter->acceptKind(value->getKind())) {
                driverGiven_ = 0;
                return;
            }
            parameterUses_.add(parameter->usedBy());
        }
    }
    // A remaining -1 means that no DEFAULT_INIT setting was made, which settles to using the
    // driver's sequences.
    if (defaultInit_ == -1)
        defaultInit_ = 0;
    gstorable::afterLoad();
    setDefined(1);
}
