/*
 * Keeps a serial port's settings, devices, polling sequence and message program, loads and writes
 * them as station file fields, and exchanges bytes with the line in port tests. Devices live in
 * two tables by tag, while a linked list of refs records the order in which they are written. The
 * legacy table, message control and polling sequence are created on first non-const use; const
 * access treats a missing one as empty. Loading stores field by field, then afterLoad fills
 * defaults. Tests open the port, write, then receive until a deadline.
 */
#include "ports/gserialPort.h"

#include "foundation/jbuffer.h"
#include "foundation/jhashIterator.h"
#include "foundation/valueParsers.h"
#include "g2driver/model/g2driver.h"
#include "g2driver/model/g2driverCommand.h"
#include "g2driver/model/g2driverCommandTemplate.h"
#include "g2driver/model/g2serialTransaction.h"
#include "g2driver/model/gexchangeResult.h"
#include "legacy/glegacyCommand.h"
#include "legacy/glegacyDriver.h"
#include "legacy/glegacyMask.h"
#include "legacy/glegacyResponse.h"
#include "ports/gdevice.h"
#include "ports/gdeviceRef.h"
#include "ports/glegacyDevice.h"
#include "ports/glegacyReplyMatcher.h"
#include "ports/gserialPortPollReader.h"
#include "ports/portFields.h"
#include "ports/portTables.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"
#include "store/gobjectType.h"
#include "store/gstationState.h"

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

namespace {

constexpr int serialPortDescription = 20174;
constexpr int legacyDeviceInPort = 20099;
constexpr int deviceInPort = 20204;

constexpr uint32_t baudRates[] = {300, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200, 230400, 460800, 921600};
// The index in this table is the stored parity, 0 to 2, so the order must agree with what the port
// is opened with.
constexpr int parityTokens[] = {kw::NONE, kw::EVEN, kw::ODD};
// Flow control and line termination are stored as index plus 1, which leaves 0 for not given:
// XON_XOFF is 2.
constexpr int flowTokens[] = {kw::RTS_CTS, kw::XON_XOFF, kw::DTR_DSR};
constexpr int termTokens[] = {kw::CR, kw::LF, kw::CR_LF};

// A deadline further than this lies beyond what the wrapping tick count can
// compare; longer waits are cut to it.
constexpr uint32_t longestWait = 0x7FFFFFFF;

// How often a port test's wait hook is called.
constexpr uint32_t waitSlice = 20;

// The most bytes a legacy response may keep: its mask's size sizes memory
// and the matching after every byte.
constexpr int32_t maxLegacyBuffer = 4096;

template <class E>
void listPlaceholders(const jhashTypedDatabaseTable<E>& table, const gstr& description, gstr& text)
{
    jhashTypedIterator<E> it(table);
    E* entry = nullptr;
    while (it.get(entry)) {
        if (!entry->isDefined())
            text.appendFormat(20216, description, entry->getName());
    }
}

// Entries of a table from its last to its first.
template <class E>
std::vector<E*> entriesLastToFirst(const jhashTypedDatabaseTable<E>& table)
{
    // The entries are gathered in a vector first, so a caller may remove and delete them from the
    // table while looping.
    std::vector<E*> all = entriesOf(table);
    std::reverse(all.begin(), all.end());
    return all;
}

// The later of two durations; an unset one never wins.
gmilliseconds later(gmilliseconds delay, gmilliseconds other)
{
    return other.isSet() && other.isAfter(delay) ? other : delay;
}

} // namespace

gserialPort::gserialPort() = default;

// The refs are raw pointers in a hand-linked list, so they need an explicit delete.
gserialPort::~gserialPort() { deleteRefs(); }

const gobjectType* gserialPort::getObjectType() const { return &objectTypes::serialPort(); }

void gserialPort::describeReferrer(gstr& text) const
{
    gstr line;
    text.append(line.format(serialPortDescription, getTitle(true)));
}

void gserialPort::listUndefinedReferences(gstr& text) const
{
    gstr description;
    listPlaceholders(devices_, description.format(deviceInPort, getTitle(true)), text);
    if (legacyDevices_)
        listPlaceholders(*legacyDevices_, description.format(legacyDeviceInPort, getTitle(true)), text);
}

const gprocessorCall& gserialPort::getMessageControl() const noexcept
{
    // One shared empty call lets the getter return a reference without creating a control for a
    // port that has none.
    static const gprocessorCall none;
    return messageControl_ ? messageControl_->call : none;
}

gserialPort::messageControlCall& gserialPort::messageControl()
{
    // The control is made with this port as its argument and stays until the port goes; clearing
    // only empties it.
    if (!messageControl_)
        messageControl_ = std::make_unique<messageControlCall>(this);
    return *messageControl_;
}

jhashTypedDatabaseTable<glegacyDevice>& gserialPort::legacyDevices()
{
    if (!legacyDevices_)
        legacyDevices_ = std::make_unique<jhashTypedDatabaseTable<glegacyDevice>>(10);
    return *legacyDevices_;
}

gcommandSequence& gserialPort::pollingSequence()
{
    // Creating the sequence is a side effect of the non-const accessor. Code that just asks
    // whether there is one goes through the const overload.
    if (!polling_) {
        polling_ = std::make_unique<gcommandSequence>(gcommandSequence::polling, kw::NONE);
        polling_->setOwner(this, static_cast<gdevice*>(nullptr));
    }
    return *polling_;
}

const gcommandSequence& gserialPort::pollingSequence() const noexcept
{
    static const gcommandSequence none(gcommandSequence::polling, kw::NONE);
    return polling_ ? *polling_ : none;
}

void gserialPort::setWaitHook(std::function<bool()> keepWaiting)
{
    // The hook is handed to the com port before it is moved from below; the other order would pass
    // on an emptied function.
    comPort_.setWaitHook(keepWaiting);
    // An empty hook is stored as null, which the waiting and reading methods take as the sign to
    // block for the whole time in one call.
    keepWaiting_ = keepWaiting ? std::make_unique<std::function<bool()>>(std::move(keepWaiting)) : nullptr;
}

bool gserialPort::isBaudRate(uint32_t rate) noexcept
{
    return std::find(std::begin(baudRates), std::end(baudRates), rate) != std::end(baudRates);
}

void gserialPort::setSettings(uint32_t baudRate, int32_t dataBits, int32_t parity, int32_t stopBits) noexcept
{
    baudRate_ = baudRate;
    dataBits_ = dataBits;
    parity_ = parity;
    stopBits_ = stopBits;
}

void gserialPort::setMessageControl(const gprocessorCall& call)
{
    messageControlCall& control = messageControl();
    control.call.assign(call);
    // The uses are linked after the assignment, so that they follow the new call and not the one
    // replaced.
    linkProgramCall(control.uses, control.call);
}

void gserialPort::clearMessageControl()
{
    // Returning here avoids creating a control just to clear it.
    if (!messageControl_)
        return;
    messageControl_->call.clear();
    messageControl_->uses.clear();
}

// --- devices ---

void gserialPort::appendRef(gdeviceRef* ref)
{
    // Adding at the tail keeps the refs in the order in which devices were loaded or added, which
    // is also the order writeFields gives them.
    if (lastRef_)
        lastRef_->setNext(ref);
    else
        firstRef_ = ref;
    lastRef_ = ref;
}

void gserialPort::deleteRefs() noexcept
{
    while (gdeviceRef* ref = firstRef_) {
        // The next ref is read before its predecessor is deleted.
        firstRef_ = ref->getNext();
        delete ref;
    }
    // Without this reset, the next appendRef would link to a deleted ref.
    lastRef_ = nullptr;
}

gdevice* gserialPort::getDevice(const gstrSlice& tag)
{
    gdevice* device = devices_.reference(tag);
    // Setting the port makes a device look things up again, so it is done just when the port
    // differs, such as for an entry newly made by this lookup.
    if (device->getPort() != this)
        device->setPort(this);
    return device;
}

glegacyDevice* gserialPort::getLegacyDevice(const gstrSlice& tag)
{
    glegacyDevice* device = legacyDevices().reference(tag);
    if (device->getPort() != this)
        device->setPort(this);
    return device;
}

gdevice* gserialPort::addDeviceCopy(gdevice& device)
{
    gdevice* own = devices_.define(device.getName());
    // A refused definition leaves the list of refs unchanged.
    if (!own)
        return nullptr;
    own->assign(device);
    appendRef(new gdeviceRef(own));
    own->setPort(this);
    return own;
}

glegacyDevice* gserialPort::addLegacyDeviceCopy(glegacyDevice& device)
{
    glegacyDevice* own = legacyDevices().define(device.getName());
    if (!own)
        return nullptr;
    own->assign(device);
    appendRef(new gdeviceRef(own));
    // The port is set after the content is assigned, because setting it looks up the sequence's
    // entries in this port; before the assignment there would be none of the copied entries to
    // rebind.
    own->setPort(this);
    return own;
}

void gserialPort::clearDevices()
{
    // The refs go first, so the list is empty while the devices are being cleared. The device
    // objects stay in their tables as placeholders, and pointers to them remain valid.
    deleteRefs();
    for (gdevice* device : entriesLastToFirst(devices_))
        device->clear();
    if (legacyDevices_) {
        for (glegacyDevice* device : entriesLastToFirst(*legacyDevices_))
            device->clear();
    }
}

void gserialPort::purgeUndefinedDevices()
{
    if (legacyDevices_) {
        for (glegacyDevice* device : entriesLastToFirst(*legacyDevices_)) {
            if (!device->isDefined()) {
                // The entry leaves the table before it is deleted, so the table does not hold a
                // dangling pointer.
                legacyDevices_->remove(device);
                delete device;
            }
        }
    }
    for (gdevice* device : entriesLastToFirst(devices_)) {
        if (!device->isDefined()) {
            devices_.remove(device);
            delete device;
        }
    }
}

// --- port tests ---

bool gserialPort::openForTest(const char* deviceName)
{
    // A given device name replaces the stored path for this opening alone; the other settings are
    // still the port's.
    gstrSlice name = deviceName ? gstrSlice(deviceName) : gstrSlice(devicePath_);
    return comPort_.open(name, baudRate_, dataBits_, parity_, stopBits_, flowControl_);
}

bool gserialPort::writeForTest(const gstrSlice& bytes) { return comPort_.write(bytes.data(), bytes.length()); }

bool gserialPort::writeCommandForTest(const gstrSlice& bytes)
{
    // Bytes left from earlier traffic are dropped before sending, so that they are not taken for
    // the reply to this command.
    discardInputForTest();
    return writeForTest(bytes);
}

void gserialPort::setDeadline(uint32_t milliseconds)
{
    // The deadline is a member that each receive sets anew, so two receives on the same port must
    // not overlap.
    deadline_ = gmilliseconds::now().plus(gmilliseconds(std::min(milliseconds, longestWait)));
}

int gserialPort::receiveTransaction(g2serialTransaction& transaction)
{
    gmilliseconds timeout = transaction.getTimeout();
    // An unset timeout counts as 0: the loop ends before it reads a byte and the transaction is
    // finished at once.
    setDeadline(timeout.isSet() ? timeout.get() : 0);
    for (;;) {
        gmilliseconds now = gmilliseconds::now();
        if (!now.isBefore(deadline_))
            break;
        char byte = 0;
        // Each read is given just the time left until the deadline, so a slow trickle of bytes
        // cannot stretch the total. With 500 ms allowed and 120 ms gone, the next read may take
        // 380 ms.
        if (!readForTest(byte, deadline_.minus(now).get()))
            break;
        // Here timedOut from receiveByte means that more bytes are needed; another result ends the
        // exchange.
        int result = transaction.receiveByte(byte);
        if (result != gexchangeResult::timedOut)
            return result;
    }
    // Reached when time is up or a read fails; the transaction then settles the result from what
    // it has received so far.
    return transaction.finish();
}

int gserialPort::receiveLegacy(jbuffer& buffer, const glegacyResponse& response)
{
    const glegacyMask* mask = response.getMask();
    // Without a mask, or with a buffer size below 1, there is nothing to match against, so no byte
    // is read.
    if (!mask || mask->getBufferSize() < 1)
        return gexchangeResult::timedOut;
    glegacyReplyMatcher matcher(response);
    // The mask's size is used up to the limit: 256 stays 256, while 10000 becomes 4096.
    buffer.create(std::min(mask->getBufferSize(), maxLegacyBuffer));
    setDeadline(mask->getTimeout().isSet() ? mask->getTimeout().get() : 0);
    for (;;) {
        gmilliseconds now = gmilliseconds::now();
        if (!now.isBefore(deadline_))
            return gexchangeResult::timedOut;
        char byte = 0;
        if (!readForTest(byte, deadline_.minus(now).get()))
            return gexchangeResult::timedOut;
        buffer.appendByte(static_cast<uint8_t>(byte));
        // A result of 0 means no match yet and goes on reading; valid and error both end it, with
        // the buffer already cut to the match.
        if (int result = matcher.match(buffer))
            return result;
    }
}

void gserialPort::waitAfterCommand(const g2driverCommand& command)
{
    // The wait is the longest of the delays that apply, not their sum. With a minimum of 50, a
    // driver delay of 200 and a template time of 100, the wait is 200.
    gmilliseconds delay = minimumDelay_.isSet() ? minimumDelay_ : gmilliseconds(0);
    if (const g2driver* driver = command.getDriver())
        delay = later(delay, driver->getDelay());
    const g2driverCommandTemplate* commandTemplate = command.getTemplate();
    // The template's time counts as a delay just when its buffer size is 0 or less; otherwise it
    // is left out here.
    if (commandTemplate && commandTemplate->getBufferSize() <= 0)
        delay = later(delay, commandTemplate->getTime());
    waitForTest(delay);
}

void gserialPort::waitAfterLegacyCommand(const glegacyCommand& command)
{
    // A reply is not followed by a wait, not even the port's minimum delay.
    if (command.getKind() == glegacyCommand::reply)
        return;
    gmilliseconds delay = minimumDelay_.isSet() ? minimumDelay_ : gmilliseconds(0);
    // The driver's delay is added to the choice for a command that names no response; with a
    // response name, the minimum delay alone remains.
    if (command.getResponseName().isNull() && command.getDriver())
        delay = later(delay, command.getDriver()->getDelay());
    waitForTest(delay);
}

void gserialPort::waitForTest(gmilliseconds delay)
{
    if (!keepWaiting_ || !delay.isSet()) {
        delay.sleep();
        return;
    }
    // The hook is asked before each slice, and a false answer ends the wait early without telling
    // the caller. A delay of 50 is slept as 20, 20 and 10.
    for (uint32_t left = delay.get(); left > 0 && (*keepWaiting_)();) {
        uint32_t slice = std::min(left, waitSlice);
        gmilliseconds(slice).sleep();
        left -= slice;
    }
}

bool gserialPort::readForTest(char& byte, uint32_t milliseconds)
{
    if (!keepWaiting_)
        return comPort_.readByte(byte, milliseconds);
    using clock = std::chrono::steady_clock;
    for (;;) {
        // A stop asked for by the hook looks the same to the caller as a timeout: both return
        // false.
        if (!(*keepWaiting_)())
            return false;
        // The last slice is the remainder: 50 ms is read as 20, 20 and 10.
        uint32_t slice = std::min(milliseconds, waitSlice);
        auto start = clock::now();
        if (comPort_.readByte(byte, slice))
            return true;
        // A read that gives up well before its slice is over met a failed
        // device, not the end of its time.
        auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(clock::now() - start).count();
        // The 2 ms allow for a read that returns slightly early. In a slice of 20, giving up after
        // 17 ms counts as a failure (19 is below 20), while after 18 ms the reading goes on.
        if (milliseconds <= slice || spent + 2 < static_cast<long long>(slice))
            return false;
        milliseconds -= slice;
    }
}

// --- station file ---

void gserialPort::writeSettings(CObjectFile& file, int indent) const
{
    gkeyword::byToken(kw::SETTINGS).writeKey(file, indent);
    file.writeUnsigned(baudRate_, 2);
    file.writeInt(dataBits_, 2);
    // A parity outside the table is written as an empty item, so that the stop bits stay fourth in
    // the line.
    if (parity_ >= 0 && parity_ <= 2)
        gkeyword::byToken(parityTokens[parity_]).writeValue(file, 2);
    else
        file.writeListSeparator();
    file.writeInt(stopBits_, 1);
}

void gserialPort::writeFields(CObjectFile& file, int indent) const
{
    // The inherited fields come first, and a field is written just when it was given, so unset
    // ones leave no line.
    gtitledObject::writeFields(file, indent);
    if (!devicePath_.isEmpty()) {
        gkeyword::byToken(kw::DEVICE_PATH).writeKey(file, indent);
        writeStringValue(file, devicePath_, 1);
    }
    // A baud rate of 0 marks settings that were not given.
    if (baudRate_ != 0)
        writeSettings(file, indent);
    if (flowControl_ >= 1 && flowControl_ <= 3) {
        gkeyword::byToken(kw::FLOW_CONTROL).writeKey(file, indent);
        gkeyword::byToken(flowTokens[flowControl_ - 1]).writeValue(file, 1);
    }
    if (lineTermination_ >= 1 && lineTermination_ <= 3) {
        gkeyword::byToken(kw::LINE_TERM).writeKey(file, indent);
        gkeyword::byToken(termTokens[lineTermination_ - 1]).writeValue(file, 1);
    }
    if (minimumDelay_.isSet()) {
        portFields::minimumDelay.write(file, indent, minimumDelay_);
    }
    // Only YES is written: afterLoad turns a missing field into 0, so leaving out a NO loses
    // nothing.
    if (waitForData_ == 1) {
        gkeyword::byToken(kw::WAIT_FOR_DATA).writeKey(file, indent);
        gkeyword::byToken(kw::YES).writeValue(file, 1);
    }
    for (const gdeviceRef* ref = firstRef_; ref; ref = ref->getNext())
        ref->write(file, indent);
    // The getter yields a set call just when messageControl_ exists, so the pointer can be used
    // below without a null check. The polling sequence further down relies on the same rule.
    if (getMessageControl().isSet()) {
        gkeyword::byToken(kw::MESSAGE_CONTROL).writeIndented(file, indent);
        file.newLine();
        messageControl_->call.writeEmbedded(file, indent);
    }
    if (!pollingSequence().isEmpty())
        polling_->writeEmbedded(file, indent);
    if (linkedPort_) {
        gkeyword::byToken(kw::PORT).writeKey(file, indent);
        writeStringValue(file, linkedPort_->getTag(), 1);
    }
}

gloadStatus gserialPort::loadField(int token, gstr& value)
{
    switch (token) {
    case kw::DEVICE_PATH: {
        if (!devicePath_.isEmpty())
            return gload::alreadyLoaded;
        gstr path;
        if (!path.parseValue(value.data()) || path.isEmpty())
            return gload::invalidValue;
        devicePath_.adopt(path);
        return gload::accepted;
    }
    case kw::SETTINGS: return loadSettings(value);
    case kw::FLOW_CONTROL: return loadKeywordField(flowControl_, value, flowTokens, 3);
    case kw::LINE_TERM: return loadKeywordField(lineTermination_, value, termTokens, 3);
    case kw::DELAY: return portFields::minimumDelay.load(value, minimumDelay_);
    case kw::WAIT_FOR_DATA: return loadBooleanKeyword(value, waitForData_, kw::YES, kw::NO);
    case kw::MESSAGE_CONTROL:
        if (getMessageControl().isSet())
            return gload::alreadyLoaded;
        // The keyword stands alone on its line; the call's own lines follow and are read by the
        // embedded object.
        if (!value.isEmpty())
            return gload::invalidValue;
        loadEmbeddedObject(&messageControl().call);
        return gload::accepted;
    case kw::G2DEVICE: return loadDevice(value);
    case kw::DEVICE: return loadLegacyDevice(value);
    case kw::POLLING_SEQUENCE:
        // The const overload is asked, so that the test does not create a sequence before the line
        // has been accepted.
        if (!std::as_const(*this).pollingSequence().isEmpty())
            return gload::alreadyLoaded;
        if (!value.isEmpty())
            return gload::invalidValue;
        loadEmbeddedObject(&pollingSequence());
        return gload::accepted;
    case kw::PORT: {
        if (linkedPort_)
            return gload::alreadyLoaded;
        // A bare tag, as nearly every file has it, is looked up as it stands.
        if (gstr::isBareValue(value)) {
            linkedPort_ = station::serialPorts().reference(value);
            return gload::accepted;
        }
        gstr tag;
        if (!tag.parseValue(value.data()) || tag.isEmpty())
            return gload::invalidValue;
        linkedPort_ = station::serialPorts().reference(tag);
        return gload::accepted;
    }
    case kw::DRIVER: return loadOldDriver(value);
    // These fields are accepted with their values dropped, and writeFields does not write them
    // back; the station is marked modified because its file would now differ.
    case kw::INIT_ON_TIMEOUT:
    case kw::OK_LOG_STR:
    case kw::TIMEOUT_LOG_STR: stationState().modified = 1; return gload::accepted;
    case kw::INIT_SEQUENCE: return loadOldSequence();
    default: return gtitledObject::loadField(token, value);
    }
}

// Each item is kept as soon as it is read, so that a line that fails after
// a valid baud rate still counts as given.
gloadStatus gserialPort::loadSettings(const gstr& value)
{
    // The baud rate alone marks the settings as given. After a line starting "9600,9", which fails
    // at the data bits, the rate stays 9600 and a second SETTINGS line is refused.
    if (baudRate_ != 0)
        return gload::alreadyLoaded;
    const char* next = nullptr;
    uint32_t baud = 0;
    // Each item but the last must end with a comma, so a short line fails. "9600,8,NONE,1" gives
    // rate 9600, data bits 8, parity 0 and stop bits 1.
    if (parseUnsignedItem(value.data(), baud, next) != itemResult::comma || !isBaudRate(baud))
        return gload::invalidValue;
    baudRate_ = baud;
    int32_t bits = 0;
    if (parseIntItem(next, bits, next) != itemResult::comma || (bits != 7 && bits != 8))
        return gload::invalidValue;
    dataBits_ = bits;
    int token = -1;
    if (parseKeywordItem(next, token, next) != itemResult::comma)
        return gload::invalidValue;
    const int* parity = std::find(std::begin(parityTokens), std::end(parityTokens), token);
    if (parity == std::end(parityTokens))
        return gload::invalidValue;
    parity_ = static_cast<int32_t>(parity - std::begin(parityTokens));
    int32_t stop = 0;
    if (parseIntItem(next, stop) != itemResult::end || (stop != 1 && stop != 2))
        return gload::invalidValue;
    stopBits_ = stop;
    return gload::accepted;
}

// A field given as one of the keywords, stored as 1 for the first and so on.
gloadStatus gserialPort::loadKeywordField(int32_t& field, const gstr& value, const int* tokens, int count)
{
    // 0 means not given, which is why stored values start at 1.
    if (field != 0)
        return gload::alreadyLoaded;
    int token = -1;
    // The keyword must be the whole value; another item after it makes the line invalid.
    if (parseKeywordItem(value.data(), token) != itemResult::end)
        return gload::invalidValue;
    const int* found = std::find(tokens, tokens + count, token);
    if (found == tokens + count)
        return gload::invalidValue;
    field = static_cast<int32_t>(found - tokens) + 1;
    return gload::accepted;
}

gloadStatus gserialPort::loadDevice(const gstr& value)
{
    gstr tag;
    if (!tag.parseValue(value.data()) || tag.isEmpty())
        return gload::invalidValue;
    gdevice* device = devices_.define(tag);
    if (!device)
        return gload::invalidValue;
    // The device gets its port and its place in the list before its own lines are read, as its
    // fields may need the port for lookups.
    device->setPort(this);
    appendRef(new gdeviceRef(device));
    loadEmbeddedObject(device);
    return gload::accepted;
}

gloadStatus gserialPort::loadLegacyDevice(const gstr& value)
{
    glegacyDevice* device = nullptr;
    {
        gstr tag;
        if (!tag.parseValue(value.data()) || tag.isEmpty())
            return gload::invalidValue;
        device = legacyDevices().define(tag);
    }
    if (!device)
        return gload::invalidValue;
    // The device names its driver by its own tag: the tag read is gone by
    // then, so that a tag as long as its line is held by the device and
    // the driver alone.
    device->setPort(this);
    // The ref is added before the body is read, so the device keeps its place in the list whatever
    // its body holds.
    appendRef(new gdeviceRef(device));
    loadEmbeddedObject(device);
    return gload::accepted;
}

// DRIVER names a legacy device's driver in older files: the device is
// defined complete at once, and the file is saved in the current form.
gloadStatus gserialPort::loadOldDriver(const gstr& value)
{
    gstr tag;
    if (!tag.parseValue(value.data()) || tag.isEmpty())
        return gload::invalidValue;
    glegacyDevice* device = legacyDevices().define(tag);
    if (!device)
        return gload::invalidValue;
    device->setPort(this);
    appendRef(new gdeviceRef(device));
    // The old form has no block of its own, so the closing line is fed to the device by hand to
    // run its end-of-load steps.
    gstr end("");
    gloadStatus status = device->loadLine(kw::END, end);
    stationState().modified = 1;
    // Anything but finished means the device could not be completed by its driver's tag alone. It
    // stays in the table and list even then.
    return status == gload::finished ? gload::accepted : gload::incomplete;
}

gloadStatus gserialPort::loadOldSequence()
{
    // The reader is a member because the lines of the sequence arrive after this method has
    // returned; a local object would be gone by then.
    pollReader_ = std::make_unique<gserialPortPollReader>(*this);
    loadEmbeddedObject(pollReader_.get());
    stationState().modified = 1;
    return gload::accepted;
}

void gserialPort::afterLoad()
{
    // Values not given in the file become definite here: a delay of 0 and no waiting for data.
    if (!minimumDelay_.isSet())
        minimumDelay_.set(0);
    if (waitForData_ == -1)
        waitForData_ = 0;
    // The program can be linked just now, when the embedded call has been read in full.
    if (messageControl_)
        linkProgramCall(messageControl_->uses, messageControl_->call);
    gtitledObject::afterLoad();
}

bool gserialPort::isComplete() const
{
    // These three have no default and must be given; 0 stands for not given in both numbers.
    if (devicePath_.isEmpty() || baudRate_ == 0 || lineTermination_ == 0)
        return false;
    // A port that waits for data must not poll, but may have message programs. Any other port may
    // poll, but neither it nor one of its devices may have a message program.
    if (waitForData_ == 1)
        return pollingSequence().isEmpty();
    if (getMessageControl().isSet())
        return false;
    for (const gdeviceRef* ref = firstRef_; ref; ref = ref->getNext()) {
        if (ref->getMessageControl().isSet())
            return false;
    }
    return true;
}
