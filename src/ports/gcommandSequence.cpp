/*
 * Keeps an owned, singly linked list of commands and legacy polls, together with a uses list of
 * what those entries refer to. Entries arrive by loading, appending, copying or taking over
 * another sequence, and the kind decides how they are read, written and linked. The port or driver
 * must be set before loading, because names are resolved through it. Changing the entries and
 * updating the uses list are separate steps: append and takeOver add no references, while
 * setOwner, setDriver and rebuildUses build them anew from the entries.
 */
#include "ports/gcommandSequence.h"

#include "foundation/gfault.h"
#include "foundation/valueParsers.h"
#include "g2driver/model/g2driver.h"
#include "g2driver/model/g2driverTables.h"
#include "ports/gcommandRequest.h"
#include "ports/gcommandSequenceEntry.h"
#include "ports/gdevice.h"
#include "ports/glegacyDevice.h"
#include "ports/glegacyPoll.h"
#include "ports/gserialPort.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

#include <memory>

namespace {

// Numbers handed to gstr::format in describeReferrer. The variants for a port take the port's
// title as their last argument.
constexpr int initializationSequence = 20057;
constexpr int deviceSequence = 20058;
constexpr int deviceSequenceInPort = 20059;
constexpr int legacySequence = 20060;
constexpr int legacySequenceInPort = 20061;
constexpr int pollingSequence = 20078;
constexpr int pollingSequenceOfPort = 20079;

} // namespace

gcommandSequence::gcommandSequence(int32_t kind, int qualifier) : kind_(kind), qualifier_(qualifier) {}

gcommandSequence::~gcommandSequence() { deleteEntries(); }

// Leaves the uses list alone; clear empties it as well.
void gcommandSequence::deleteEntries() noexcept
{
    while (gcommandSequenceEntry* entry = head_) {
        // The next entry is read before the delete, since the link lives in the entry being
        // deleted.
        head_ = entry->getNext();
        delete entry;
    }
    tail_ = nullptr;
    count_ = 0;
}

void gcommandSequence::append(gcommandSequenceEntry* entry)
{
    // The new entry becomes the end of the list, so a link left from earlier use must not survive.
    // In an empty list it becomes both head and tail with a count of 1; a second entry is linked
    // behind the first and the head stays.
    entry->setNext(nullptr);
    if (tail_)
        tail_->setNext(entry);
    else
        head_ = entry;
    tail_ = entry;
    ++count_;
}

// Suits an entry that is already filled in: parameter values added to it later are not in the uses
// list until rebuildUses runs.
void gcommandSequence::appendLinked(gcommandSequenceEntry* entry)
{
    append(entry);
    addReferences(*entry);
}

void gcommandSequence::clear()
{
    deleteEntries();
    uses_.clear();
}

void gcommandSequence::copy(const gcommandSequence& source, jhashTypedDatabaseTable<gdevice>& devices,
                            jhashTypedDatabaseTable<glegacyDevice>& legacyDevices)
{
    // Clearing first would otherwise destroy the entries that are to be copied.
    if (&source == this)
        return;
    clear();
    // The subject is set before the loop because addReferences leaves it out of the uses list. A
    // source without a subject leaves this sequence's own in place.
    if (kind_ == deviceInit && source.device_)
        device_ = devices.reference(source.device_->getName());
    if (kind_ == legacyInit && source.legacyDevice_)
        legacyDevice_ = legacyDevices.reference(source.legacyDevice_->getName());
    for (const gcommandSequenceEntry* e = source.head_; e; e = e->getNext()) {
        if (const gcommandRequest* request = e->getRequest()) {
            auto copy = std::make_unique<gcommandRequest>();
            copy->copy(*request, devices);
            copy->addReferences(uses_, device_);
            append(new gcommandSequenceEntry(copy.release()));
        } else if (const glegacyPoll* poll = e->getLegacyPoll()) {
            auto copy = std::make_unique<glegacyPoll>();
            copy->copy(*poll, legacyDevices);
            copy->addReferences(uses_, legacyDevice_);
            append(new gcommandSequenceEntry(copy.release()));
        }
    }
}

void gcommandSequence::copyDriverSequence(const gcommandSequence& source,
                                          const jhashTypedDatabaseTable<g2driverCommand>& commands)
{
    if (&source == this)
        return;
    clear();
    for (const gcommandSequenceEntry* e = source.head_; e; e = e->getNext()) {
        const gcommandRequest* request = e->getRequest();
        // Legacy polls have no place in a driver sequence and are left behind, so the copy can be
        // shorter than the source.
        if (!request)
            continue;
        auto copy = std::make_unique<gcommandRequest>();
        copy->copy(*request, commands);
        copy->addDriverReferences(uses_);
        append(new gcommandSequenceEntry(copy.release()));
    }
}

// Only the entries move; port, subject, driver, kind and qualifier stay as they are. The uses list
// stays empty until setOwner, setDriver or rebuildUses is called.
void gcommandSequence::takeOver(gcommandSequence& source)
{
    if (&source == this)
        return;
    clear();
    head_ = source.head_;
    tail_ = source.tail_;
    count_ = source.count_;
    // The source must let go of the entries, or both sequences would delete them.
    source.head_ = source.tail_ = nullptr;
    source.count_ = 0;
    source.uses_.clear();
}

void gcommandSequence::setOwner(gserialPort* port, gdevice* subject)
{
    uses_.clear();
    owner_ = port;
    device_ = subject;
    rebindEntries();
}

void gcommandSequence::setOwner(gserialPort* port, glegacyDevice* subject)
{
    uses_.clear();
    owner_ = port;
    legacyDevice_ = subject;
    rebindEntries();
}

// Adds to the uses list without emptying it, so both setOwner methods clear it first. Without a
// port the entries keep their devices and just the references are rebuilt.
void gcommandSequence::rebindEntries()
{
    for (gcommandSequenceEntry* e = head_; e; e = e->getNext()) {
        if (gcommandRequest* request = e->getRequest()) {
            if (owner_)
                request->rebindDevice(*owner_);
            request->addReferences(uses_, device_);
        } else if (glegacyPoll* poll = e->getLegacyPoll()) {
            if (owner_)
                poll->rebindDevice(*owner_);
            poll->addReferences(uses_, legacyDevice_);
        }
    }
}

void gcommandSequence::setDriver(g2driver* driver)
{
    uses_.clear();
    driver_ = driver;
    for (gcommandSequenceEntry* e = head_; e; e = e->getNext()) {
        gcommandRequest* request = e->getRequest();
        if (!request)
            continue;
        // With a null driver the requests keep their present commands, and their references are
        // still added.
        if (driver)
            request->rebindCommand(*driver);
        request->addDriverReferences(uses_);
    }
}

void gcommandSequence::rebuildUses()
{
    uses_.clear();
    for (const gcommandSequenceEntry* e = head_; e; e = e->getNext())
        addReferences(*e);
}

// The subject is excluded so that a device's own sequence does not count as a use of that device.
// In a polling sequence set up with no subject, each request's device is added.
void gcommandSequence::addReferences(const gcommandSequenceEntry& entry)
{
    if (const gcommandRequest* request = entry.getRequest()) {
        if (kind_ == driverInit)
            request->addDriverReferences(uses_);
        else
            request->addReferences(uses_, device_);
    } else if (const glegacyPoll* poll = entry.getLegacyPoll()) {
        poll->addReferences(uses_, legacyDevice_);
    }
}

void gcommandSequence::describeReferrer(gstr& text) const
{
    gstr line;
    const gstr* portName = owner_ ? &owner_->getTitle(true) : nullptr;
    if (kind_ == polling) {
        text.append(portName ? line.format(pollingSequenceOfPort, *portName) : line.format(pollingSequence));
        return;
    }
    if (kind_ == deviceInit && device_) {
        const gstr& name = device_->getDisplayName(true);
        text.append(portName ? line.format(deviceSequenceInPort, name, *portName) : line.format(deviceSequence, name));
        return;
    }
    if (kind_ == legacyInit && legacyDevice_) {
        const gstr& name = legacyDevice_->getDisplayName();
        text.append(portName ? line.format(legacySequenceInPort, name, *portName) : line.format(legacySequence, name));
        return;
    }
    // Reached by driver sequences, and by device sequences whose subject is not set.
    text.append(line.format(initializationSequence));
}

void gcommandSequence::writeHeader(CObjectFile& file, int indent) const
{
    if (kind_ == deviceInit || kind_ == driverInit) {
        gkeyword::byToken(kw::INIT_SEQUENCE).writeKey(file, indent);
        gkeyword::byToken(qualifier_).writeValue(file, 1);
        return;
    }
    // These two kinds have no qualifier, so the keyword stands alone on its line.
    gkeyword::byToken(kind_ == polling ? kw::POLLING_SEQUENCE : kw::INIT_SEQUENCE).writeIndented(file, indent);
    file.newLine();
}

void gcommandSequence::writeFields(CObjectFile& file, int indent) const
{
    for (const gcommandSequenceEntry* e = head_; e; e = e->getNext())
        e->write(file, indent);
}

// The kind selects the layout of a COMMAND line: a driver sequence names just the command, the
// others name device, driver and command. POLL in a driver sequence is left to the base class.
gloadStatus gcommandSequence::loadField(int token, gstr& value)
{
    if (token == kw::COMMAND)
        return kind_ == driverInit ? loadDriverCommand(value) : loadCommand(value);
    if (token == kw::POLL && kind_ != driverInit)
        return loadPoll(value);
    return gstorable::loadField(token, value);
}

gloadStatus gcommandSequence::loadDriverCommand(const gstr& value)
{
    gstr tag;
    if (!driver_ || !tag.parseValue(value.data()) || tag.isEmpty())
        return gload::invalidValue;
    auto request = std::make_unique<gcommandRequest>();
    request->setCommand(driver_->referenceCommand(tag));
    // The entry takes over the request, so a plain pointer is kept for reading the nested block
    // into it.
    gcommandRequest* target = request.get();
    // Plain append is enough, since the parameter values are still to be read; afterLoad rebuilds
    // the uses list from the entries.
    append(new gcommandSequenceEntry(request.release()));
    loadEmbeddedObject(target);
    return gload::accepted;
}

gloadStatus gcommandSequence::loadCommand(const gstr& value)
{
    gstr deviceTag;
    gstr driverTag;
    gstr commandTag;
    const char* next = nullptr;
    // Each parse starts where the one before stopped, so the order of these tests matters. The
    // first two items must end at a comma and the third at the end of the text: with just two
    // items, the second ends the text and the line is refused before any device or driver is
    // looked up.
    if (deviceTag.parse(value.data(), next) != itemResult::comma || deviceTag.isEmpty()
        || driverTag.parse(next, next) != itemResult::comma || driverTag.isEmpty()
        || commandTag.parse(next, next) != itemResult::end || commandTag.isEmpty() || !owner_)
        return gload::invalidValue;
    gdevice* device = owner_->getDevice(deviceTag);
    g2driver* driver = station::g2Drivers().reference(driverTag);
    // A device without a driver takes the one named here. If a first line binds a device to driver
    // A, a later line naming driver B for the same device fails the next test.
    if (!device->getDriver())
        device->bindDriver(driver);
    if (device->getDriver() != driver)
        return gload::invalidValue;
    auto request = std::make_unique<gcommandRequest>();
    request->setCommand(driver->referenceCommand(commandTag));
    request->setDevice(device);
    gcommandRequest* target = request.get();
    append(new gcommandSequenceEntry(request.release()));
    loadEmbeddedObject(target);
    return gload::accepted;
}

gloadStatus gcommandSequence::loadPoll(const gstr& value)
{
    if (!owner_)
        return gload::invalidValue;
    // The poll is parsed inside an entry not yet in the list, so a line that fails leaves the
    // sequence unchanged.
    auto entry = std::make_unique<gcommandSequenceEntry>(new glegacyPoll());
    if (entry->getLegacyPoll()->parse(*owner_, value.data()) != itemResult::end)
        return gload::invalidValue;
    append(entry.release());
    return gload::accepted;
}
