/*
 * Implements the register sources that read a data object of a G2 driver behind a serial port. The
 * gsourceDataObject classes each hold a part_ that keeps the device, the driver and the
 * data-object reference, and add their own settings such as inversion, masks, factor or patterns.
 * Loading offers each line to the class or its part and lastly to the base class; afterLoad then
 * fills in defaults and links the uses. A batch run goes through resolveReferences, which searches
 * for the renamed device and object and links again.
 */
#include "registers/sources/gsourceDataObject.h"

#include "foundation/valueParsers.h"
#include "g2driver/model/g2driver.h"
#include "g2driver/model/g2driverDataObject.h"
#include "g2driver/model/g2driverTables.h"
#include "ports/gdevice.h"
#include "ports/gserialPort.h"
#include "ports/portTables.h"
#include "registers/gregister.h"
#include "registers/gregisterBatchOptions.h"
#include "registers/sources/sourceFields.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"
#include "store/keywordLines.h"

namespace {

// Exactly two non-empty text items.
bool readTwoTags(const gstr& value, gstr& first, gstr& second)
{
    // The first item must stop at a comma, which leaves next at the second; a third item would
    // stop the second at a comma too, and the line is refused.
    const char* next = nullptr;
    if (first.parse(value.data(), next) != itemResult::comma || first.isEmpty())
        return false;
    return second.parse(next) == itemResult::end && !second.isEmpty();
}

// One real number, finite, for a field not read yet.
gloadStatus loadReal(double& field, const gstr& value)
{
    // A finite field counts as read, so a field has to start out non-finite for its line to be
    // accepted.
    if (std::isfinite(field))
        return gload::alreadyLoaded;
    double read = 0;
    // A non-finite number is refused, since once stored it would look like a field not read yet.
    if (parseDoubleItem(value.data(), read) != itemResult::end || !std::isfinite(read))
        return gload::invalidValue;
    field = read;
    return gload::accepted;
}

} // namespace

// Points the source at a new place. relink comes last because it collects the uses from the
// device, driver and reference set here.
void gsourceSerialObject::set(gdevice* device, g2driverDataObject* object, const g2driverParameterValueTable& values)
{
    description_.clear();
    device_ = device;
    reference_.bindDriver(device ? device->getDriver() : nullptr);
    reference_.setDataObject(object);
    reference_.copyValues(values);
    relink();
}

// Takes the driver from the other reference, not from the device as set does, so the copy has the
// same driver even where the device has none. The owning source stays this one's own.
void gsourceSerialObject::copyFrom(const gsourceSerialObject& other)
{
    description_.clear();
    device_ = other.device_;
    reference_.bindDriver(other.reference_.getDriver());
    reference_.setDataObject(other.reference_.getDataObject());
    reference_.copyValues(other.reference_.values());
    relink();
}

// Rebuilds the uses list from empty, so entries of a former device or driver do not stay behind.
// It must run after each change of device_ or reference_; missing parts are skipped.
void gsourceSerialObject::relink()
{
    uses_.clear();
    if (device_) {
        uses_.add(*device_);
        if (gserialPort* port = device_->getPort())
            uses_.add(port->usedBy());
    }
    if (g2driver* driver = reference_.getDriver())
        uses_.add(driver->usedBy());
    reference_.collectUses(uses_);
}

const gstr& gsourceSerialObject::describe() const
{
    // The text is built once and kept, so code that changes the device or the reference has to
    // clear description_. Without a device it stays empty and is tried again on the next call.
    if (!description_.isEmpty() || !device_)
        return description_;
    if (gserialPort* port = device_->getPort())
        description_.assign(port->getTitle(true));
    description_.append(" - ");
    description_.append(device_->getDisplayName(true));
    description_.append(" - ");
    description_.append(reference_.describe());
    return description_;
}

void gsourceSerialObject::writeFields(CObjectFile& file, int indent) const
{
    // The port tag goes before the device name, the order in which loadDevice reads them back.
    if (device_ && device_->getPort()) {
        gkeyword::byToken(kw::DEVICE).writeKey(file, indent);
        writeStringValue(file, device_->getPort()->getTag(), 2);
        writeStringValue(file, device_->getName(), 1);
    }
    g2driver* driver = reference_.getDriver();
    // The DRIVER block is written whole or not at all: it needs both the driver for its tag and a
    // data object for its lines.
    if (!reference_.getDataObject() || !driver)
        return;
    gkeyword::byToken(kw::DRIVER).writeKey(file, indent);
    writeStringValue(file, driver->getTag(), 1);
    reference_.writeFields(file, indent + 1);
    gkeyword::byToken(kw::END).writeIndented(file, indent);
    file.newLine();
}

// An unknown keyword is handed back as such rather than refused, so that the owning source can
// pass the line to its base class.
gloadStatus gsourceSerialObject::loadField(int token, gstr& value)
{
    switch (token) {
    case kw::DEVICE: return loadDevice(value);
    case kw::DRIVER: return loadDriver(value);
    default: return gload::unknownKeyword;
    }
}

gloadStatus gsourceSerialObject::loadDevice(const gstr& value)
{
    // A device already set means that a DEVICE line was read, so a second one is refused.
    if (device_)
        return gload::alreadyLoaded;
    gstr portTag;
    gstr deviceTag;
    // Both tags are checked before the port and device are looked up, so a malformed line changes
    // nothing.
    if (!readTwoTags(value, portTag, deviceTag))
        return gload::invalidValue;
    gserialPort* port = station::serialPorts().reference(portTag);
    device_ = port->getDevice(deviceTag);
    description_.clear();
    return gload::accepted;
}

gloadStatus gsourceSerialObject::loadDriver(const gstr& value)
{
    // The data object, not the driver, marks the block as read.
    if (reference_.getDataObject())
        return gload::alreadyLoaded;
    gstr tag;
    if (!readTagItem(value, tag))
        return gload::invalidValue;
    // The driver is bound before the reference is handed to the embedder, which loads the nested
    // lines of the DRIVER block into it.
    reference_.bindDriver(station::g2Drivers().reference(tag));
    embedder_.loadEmbeddedObject(&reference_);
    description_.clear();
    return gload::accepted;
}

// Settles what needs the whole block. An object whose type is still open is limited to the kinds
// this source can read, and the uses are linked once both device and object are known.
void gsourceSerialObject::afterLoad()
{
    g2driverDataObject* object = reference_.getDataObject();
    const gsourceType::kind kind = source_.getSourceType();
    if (object && object->getTypeCode() == g2valueKind::untyped && gsourceDataObjectKinds::covers(kind))
        object->narrowKinds(gsourceDataObjectKinds::kindsOf(kind));
    if (device_ && object)
        relink();
}

// Needs a data object, which isComplete checks before calling. An untyped object passes, and so
// does a source kind that covers does not list.
bool gsourceSerialObject::readsObjectKind() const
{
    gsourceType::kind kind = source_.getSourceType();
    int32_t valueKind = reference_.getDataObject()->getTypeCode();
    return !gsourceDataObjectKinds::covers(kind) || valueKind == g2valueKind::untyped ||
           gsourceDataObjectKinds::accepts(kind, valueKind);
}

bool gsourceSerialObject::isComplete() const
{
    g2driver* driver = reference_.getDriver();
    if (!device_ || !reference_.getDataObject() || !driver || !readsObjectKind())
        return false;
    // A device without a driver takes over the driver of this source, so this test can change the
    // device. It comes after the checks above so that an incomplete source binds nothing. A device
    // that already has another driver makes the source incomplete.
    if (!device_->getDriver())
        device_->bindDriver(driver);
    return device_->getDriver() == driver;
}

namespace {

// Message numbers for gstr::format: the first two name what was missing, the others what was kept
// instead.
constexpr int objectMissing = 20219;
constexpr int deviceMissing = 20220;
constexpr int retainedObject = 20221;
constexpr int retainedDevice = 20222;
constexpr int retainedObjectInDevice = 20223;
constexpr int retainedPort = 20224;
constexpr int retainedDeviceInPort = 20225;
constexpr int retainedAll = 20226;

// Each bit marks something old that was kept; explain switches on their sum, for instance 5 for
// the old object name in the old port.
constexpr int objectBit = 1;
constexpr int deviceBit = 2;
constexpr int portBit = 4;

// A name after the renaming; changed is false when the find text is not in
// it.
struct renamed {
    gstr before;
    gstr after;
    bool changed = false;
};

renamed rename(const gstr& name, const gregisterBatchOptions::renaming& change)
{
    renamed result{name, name, false};
    // With the renaming off, both names stay equal and changed stays false, so the search makes no
    // second try with the old name.
    if (change.on)
        result.changed =
            result.after.replaceFirst(change.find, change.replace, change.wholeWord, change.matchCase) != 0;
    return result;
}

// A null port, an unknown name and a device that is not defined all give null, so the search needs
// no separate tests.
gdevice* definedDevice(gserialPort* port, const gstr& name)
{
    gdevice* device = port ? port->devices().find(name) : nullptr;
    return device && device->isDefined() ? device : nullptr;
}

g2driverDataObject* definedObject(gdevice* device, const gstr& name)
{
    // The object is looked up in the device's own driver, so a device without a driver has no
    // objects to find.
    g2driver* driver = device ? device->getDriver() : nullptr;
    g2driverDataObject* object = driver ? driver->dataObjects().find(name) : nullptr;
    return object && object->isDefined() ? object : nullptr;
}

} // namespace

// The search of the device and object after a renaming: first in the target
// port by the new names, then by the old object name, then by the old
// device name, then the same in the device's own port.
struct gsourceSerialObject::rebinding {
    renamed device;
    renamed object;
    // Target and own are the same port when the run does not change the port of this source.
    gserialPort* target;
    gserialPort* own;
    int bits = 0;
    // The number of the message that gives the reason, or 0 when nothing has to be explained.
    int explanation = 0;
    gdevice* foundDevice = nullptr;
    g2driverDataObject* foundObject = nullptr;

    bool searchByName(gdevice* device)
    {
        g2driverDataObject* found = definedObject(device, object.after);
        if (!found && object.changed) {
            found = definedObject(device, object.before);
            // Set for the attempt with the old name, whether or not it succeeds.
            bits |= objectBit;
        }
        if (!found)
            return false;
        foundDevice = device;
        foundObject = found;
        return true;
    }

    bool searchIn(gserialPort* port, bool first)
    {
        if (searchByName(definedDevice(port, device.after))) {
            // In the target port the reason follows from the object name found; in the own port
            // the missing device set by search stays the reason.
            if (first)
                explanation = (bits & objectBit) ? objectMissing : 0;
            return true;
        }
        if (!device.changed)
            return false;
        // The old device is searched for the new object name first, so the mark of the failed try
        // above must go.
        bits &= ~objectBit;
        explanation = deviceMissing;
        bool found = searchByName(definedDevice(port, device.before));
        // Set after the try and also when it fails, so a failed search leaves a renamed device
        // marked as kept.
        bits |= deviceBit;
        return found;
    }

    bool search()
    {
        if (searchIn(target, true))
            return true;
        // The own port is searched for the new device name first, so a mark from the target port
        // no longer holds.
        bits &= ~deviceBit;
        explanation = deviceMissing;
        bool found = searchIn(own, false);
        bits |= portBit;
        return found;
    }

    // Logs the reason first and then what was kept. Example: a renamed device found in the target
    // port under its old name has bits 2, which logs deviceMissing and retainedDevice.
    void explain(gstr& log, const gstr& owner) const
    {
        if (explanation == 0)
            return;
        gstr line;
        if (explanation == objectMissing)
            log.append(line.format(objectMissing, object.after, owner, device.after));
        else
            log.append(line.format(deviceMissing, device.after, owner, target ? target->getTag() : gstr("")));
        gstr ownTag(own ? gstrSlice(own->getTag()) : gstrSlice(""));
        switch (bits) {
        case 1: log.append(line.format(retainedObject, object.before)); break;
        case 2: log.append(line.format(retainedDevice, device.before)); break;
        case 3: log.append(line.format(retainedObjectInDevice, object.before, device.before)); break;
        case 4: log.append(line.format(retainedPort, ownTag)); break;
        case 5:
            // Here the device was not kept under an old name, so the message names the device
            // found, or the new name when there is none.
            log.append(line.format(retainedAll, object.before, foundDevice ? foundDevice->getName() : device.after,
                                   ownTag));
            break;
        case 6: log.append(line.format(retainedDeviceInPort, device.before, ownTag)); break;
        case 7: log.append(line.format(retainedAll, object.before, device.before, ownTag)); break;
        default: break;
        }
    }

    // Counts each requested change whose old value was not kept. With port and device name changed
    // and the old device found in the new port, bits is 2 and the count is 1.
    int changes(bool portChanged) const
    {
        int count = 0;
        count += object.changed && !(bits & objectBit) ? 1 : 0;
        count += device.changed && !(bits & deviceBit) ? 1 : 0;
        count += portChanged && !(bits & portBit) ? 1 : 0;
        return count;
    }
};

int gsourceSerialObject::resolveReferences(const gregisterBatchOptions& options, gstr& log)
{
    int count = 0;
    // Replacements in the parameter values count on their own, even when there is no device or
    // object to search for.
    if (options.serialObjectParameters)
        count = reference_.replaceInValues(options.find, options.replace, options.matchCase, options.wholeWord);
    g2driverDataObject* object = reference_.getDataObject();
    if (!device_ || !object)
        return count;
    gserialPort* own = device_->getPort();
    // The port changes only for a source whose device is on fromPort, and only when both ports are
    // given.
    bool portChanged = options.fromPort && options.toPort && own == options.fromPort;
    rebinding search{rename(device_->getName(), options.devices), rename(object->getName(), options.serialObjects),
                     portChanged ? options.toPort : own, own};
    if (!portChanged && !search.device.changed && !search.object.changed)
        return count;
    bool found = search.search();
    search.explain(log, source_.getRegister().getTitle(true));
    // After a failed search the bits cover each changed name and the port, so this adds 0.
    count += search.changes(portChanged);
    if (!found)
        return count;
    device_ = search.foundDevice;
    // The found device has a driver, because definedObject finds objects only through one.
    reference_.bindDriver(device_->getDriver());
    reference_.setDataObject(search.foundObject);
    // Both the cached text and the uses list still describe the former place.
    description_.clear();
    relink();
    return count;
}

bool gsourceDataObjectKinds::accepts(gsourceType::kind kind, int32_t valueKind)
{
    switch (kind) {
    case gsourceType::dataObjectBistate: return valueKind == 1;
    case gsourceType::dataObjectBitMask:
    case gsourceType::dataObjectDigital: return valueKind == 2;
    // An analog source also reads digital objects, so two value kinds fit.
    case gsourceType::dataObjectAnalog: return valueKind == 2 || valueKind == 3;
    case gsourceType::dataObjectString:
    case gsourceType::dataObjectFilter: return valueKind == 4;
    default: return false;
    }
}

// Separates the kinds with a rule in accepts from the others, for which accepts answers false
// whatever the object is. The two switches must list the same kinds.
bool gsourceDataObjectKinds::covers(gsourceType::kind kind)
{
    switch (kind) {
    case gsourceType::dataObjectBistate:
    case gsourceType::dataObjectBitMask:
    case gsourceType::dataObjectDigital:
    case gsourceType::dataObjectAnalog:
    case gsourceType::dataObjectString:
    case gsourceType::dataObjectFilter: return true;
    default: return false;
    }
}

// Builds a mask with bit n set for value kind n. For an analog source, kinds 2 and 3 fit, which
// gives 4 + 8 = 12.
uint32_t gsourceDataObjectKinds::kindsOf(gsourceType::kind kind)
{
    uint32_t kinds = 0;
    for (int32_t valueKind = g2valueKind::bistate; valueKind <= g2valueKind::string; ++valueKind) {
        if (accepts(kind, valueKind))
            kinds |= 1u << valueKind;
    }
    return kinds;
}

std::unique_ptr<gregisterSource> gsourceDataObjectBistate::clone(gregisterSupplement& owner) const
{
    auto copy = std::make_unique<gsourceDataObjectBistate>(owner);
    copy->part_.copyFrom(part_);
    copy->invert_ = invert_;
    return copy;
}

void gsourceDataObjectBistate::writeFields(CObjectFile& file, int indent) const
{
    part_.writeFields(file, indent);
    // Only YES is written; a missing line becomes 0 in afterLoad, so NO survives saving and
    // loading.
    if (invert_ == 1)
        writeKeywordLine(file, indent, kw::INVERT, kw::YES);
}

gloadStatus gsourceDataObjectBistate::loadField(int token, gstr& value)
{
    if (token == kw::INVERT)
        return loadBooleanKeyword(value, invert_, kw::YES, kw::NO);
    // The base class gets only lines that the part does not know; an invalid or repeated line
    // keeps the part's answer.
    gloadStatus status = part_.loadField(token, value);
    return status != gload::unknownKeyword ? status : gbistateRegisterSource::loadField(token, value);
}

void gsourceDataObjectBistate::afterLoad()
{
    // A negative value means that no INVERT line was read.
    if (invert_ < 0)
        invert_ = 0;
    part_.afterLoad();
}

std::unique_ptr<gregisterSource> gsourceDataObjectBitMask::clone(gregisterSupplement& owner) const
{
    auto copy = std::make_unique<gsourceDataObjectBitMask>(owner);
    copy->part_.copyFrom(part_);
    copy->masks_ = masks_;
    return copy;
}

void gsourceDataObjectBitMask::writeFields(CObjectFile& file, int indent) const
{
    masks_.write(file, indent);
    part_.writeFields(file, indent);
}

gloadStatus gsourceDataObjectBitMask::loadField(int token, gstr& value)
{
    // The masks see the line first, then the part, then the base class; each step is taken only
    // while the keyword is unknown.
    gloadStatus status = masks_.loadField(token, value);
    if (status == gload::unknownKeyword)
        status = part_.loadField(token, value);
    return status != gload::unknownKeyword ? status : gbistateRegisterSource::loadField(token, value);
}

void gsourceDataObjectBitMask::afterLoad()
{
    // As in the bistate source, a negative value stands for a line not read.
    if (masks_.invert < 0)
        masks_.invert = 0;
    part_.afterLoad();
}

std::unique_ptr<gregisterSource> gsourceDataObjectDigital::clone(gregisterSupplement& owner) const
{
    auto copy = std::make_unique<gsourceDataObjectDigital>(owner);
    copy->part_.copyFrom(part_);
    return copy;
}

const gstr& gsourceDataObjectDigital::getValueName(uint32_t value) const
{
    // The names belong to the data object; without one the base class answers.
    if (g2driverDataObject* object = part_.getDataObject())
        return object->valueName(value);
    return gdigitalRegisterSource::getValueName(value);
}

bool gsourceDataObjectDigital::getValueNames(std::map<uint32_t, gstr>& names) const
{
    g2driverDataObject* object = part_.getDataObject();
    if (!object)
        return false;
    // Replaces whatever the map held; without an object the map is left as it was.
    names = object->valueNames();
    return true;
}

gloadStatus gsourceDataObjectDigital::loadField(int token, gstr& value)
{
    gloadStatus status = part_.loadField(token, value);
    return status != gload::unknownKeyword ? status : gdigitalRegisterSource::loadField(token, value);
}

std::unique_ptr<gregisterSource> gsourceDataObjectAnalog::clone(gregisterSupplement& owner) const
{
    auto copy = std::make_unique<gsourceDataObjectAnalog>(owner);
    copy->part_.copyFrom(part_);
    copy->factor_ = factor_;
    copy->offset_ = offset_;
    return copy;
}

int gsourceDataObjectAnalog::hasGreaterLess() const
{
    // The marks come from the object's own source, so an object without a source answers 0.
    g2driverDataObject* object = part_.getDataObject();
    g2driverDataSource* source = object ? object->getSource() : nullptr;
    return source && source->hasGreaterLessSymbols() ? 1 : 0;
}

int32_t gsourceDataObjectAnalog::getElementCount() const
{
    g2driverDataObject* object = part_.getDataObject();
    // Without an object 0 leaves the count to the register's own ELEMENTS.
    return object ? object->getElements() : 0;
}

void gsourceDataObjectAnalog::writeFields(CObjectFile& file, int indent) const
{
    part_.writeFields(file, indent);
    // A negative zero is no offset either.
    if (std::isfinite(offset_) && offset_ != 0)
        writeRealLine(file, indent, kw::OFFSET, offset_);
    // A factor of 1 is left out, because afterLoad gives a missing factor the value 1.
    if (std::isfinite(factor_) && factor_ != 1)
        writeRealLine(file, indent, kw::FACTOR, factor_);
}

gloadStatus gsourceDataObjectAnalog::loadField(int token, gstr& value)
{
    switch (token) {
    case kw::FACTOR: return loadReal(factor_, value);
    case kw::OFFSET: return loadReal(offset_, value);
    default: break;
    }
    gloadStatus status = part_.loadField(token, value);
    return status != gload::unknownKeyword ? status : ganalogRegisterSource::loadField(token, value);
}

void gsourceDataObjectAnalog::afterLoad()
{
    // Must wait until all lines are read: a finite default set earlier would make loadReal refuse
    // the line as already loaded.
    if (!std::isfinite(factor_))
        factor_ = 1;
    if (!std::isfinite(offset_))
        offset_ = 0;
    part_.afterLoad();
}

std::unique_ptr<gregisterSource> gsourceDataObjectString::clone(gregisterSupplement& owner) const
{
    auto copy = std::make_unique<gsourceDataObjectString>(owner);
    copy->part_.copyFrom(part_);
    return copy;
}

gloadStatus gsourceDataObjectString::loadField(int token, gstr& value)
{
    gloadStatus status = part_.loadField(token, value);
    return status != gload::unknownKeyword ? status : gstringRegisterSource::loadField(token, value);
}

std::unique_ptr<gregisterSource> gsourceDataObjectFilter::clone(gregisterSupplement& owner) const
{
    auto copy = std::make_unique<gsourceDataObjectFilter>(owner);
    copy->part_.copyFrom(part_);
    copy->allowed_ = allowed_;
    return copy;
}

void gsourceDataObjectFilter::writeFields(CObjectFile& file, int indent) const
{
    part_.writeFields(file, indent);
    // One ALLOW line per pattern, in list order, which loading restores by appending.
    for (const gregexp& pattern : allowed_) {
        gkeyword::byToken(kw::ALLOW).writeKey(file, indent);
        pattern.write(file, 1);
    }
}

gloadStatus gsourceDataObjectFilter::loadField(int token, gstr& value)
{
    if (token == kw::ALLOW) {
        gregexp pattern(false);
        // The pattern must take up the whole value; anything left over makes the line invalid and
        // adds nothing. ALLOW may occur repeatedly, so there is no check for a line already
        // loaded.
        if (pattern.parse(value.data(), false, false) != itemResult::end)
            return gload::invalidValue;
        allowed_.push_back(std::move(pattern));
        return gload::accepted;
    }
    gloadStatus status = part_.loadField(token, value);
    return status != gload::unknownKeyword ? status : gstringRegisterSource::loadField(token, value);
}
