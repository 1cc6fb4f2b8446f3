/*
 * Describes where in a legacy device's response a register finds its data: port, response, search
 * key, offset and length, and in the typed variant a data type. The location is filled either at
 * once through fillValues or line by line through loadField, and both ways end in relink, which
 * records the port, device and response as used by the owner. Only port and response are stored;
 * driver and device are derived from them when needed. afterLoad closes the line by line way by
 * settling the offset.
 */
#include "registers/sources/gsourceSerialInterface.h"

#include "foundation/gfault.h"
#include "foundation/valueParsers.h"
#include "legacy/glegacyDriver.h"
#include "legacy/glegacyResponse.h"
#include "ports/glegacyDevice.h"
#include "ports/gserialPort.h"
#include "ports/portTables.h"
#include "registers/gregister.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

#include <iterator>
#include <utility>

namespace {

constexpr int registerReferrerText = 20178;

struct dataTypeRow {
    int keyword;
    const char* label;
};

// Indexed by code - 1; the panes list the labels in this order.
constexpr dataTypeRow dataTypes[] = {
    {kw::BYTE, "Byte (unsigned)"},
    {kw::V_SIGNED_BYTE, "Byte (signed)"},
    {kw::V_BIG_ENDIAN, "Multibyte (lo-hi, unsigned)"},
    {kw::V_SIGNED_BIG_ENDIAN, "Multibyte (lo-hi, signed)"},
    {kw::V_LITTLE_ENDIAN, "Multibyte (hi-lo, unsigned)"},
    {kw::V_SIGNED_LITTLE_ENDIAN, "Multibyte (hi-lo, signed)"},
    {kw::BCD, "BCD"},
    {kw::DECIMAL, "Decimal"},
    {kw::HEX, "Hexadecimal"},
    {kw::BINARY, "Binary"},
    {kw::OCTAL, "Octal"},
};
// A code is a position in the table, so adding a row without raising last, or the reverse, stops
// the build.
static_assert(std::size(dataTypes) == legacyDataType::last);

bool isDataType(int32_t code) noexcept { return code >= 1 && code <= legacyDataType::last; }

// One name of a RESPONSE value: not empty, followed by a comma unless it
// is the last.
bool parseName(const char*& cursor, gstr& name, bool last)
{
    const char* next = nullptr;
    int result = name.parse(cursor, next);
    if (result == itemResult::error || name.isEmpty())
        return false;
    cursor = next;
    // For three names A, B, C the first two calls must stop at a comma and the third at the end.
    // With only A and B the second call meets the end too early and fails.
    return result == (last ? itemResult::end : itemResult::comma);
}

} // namespace

void gsourceLocationOwner::describeReferrer(gstr& text) const
{
    // A location without a register still adds a line, with an empty title.
    const gregister* reg = locationRegister();
    gstr line;
    line.format(registerReferrerText, reg ? gstrSlice(reg->getTitle(true)) : gstrSlice::empty);
    text.append(line);
}

// The owner is referred to, not copied, so it must outlive the location.
gsourceSerialInterface::gsourceSerialInterface(const gsourceLocationOwner& owner) : owner_(&owner), uses_(&owner) {}

// The search key is duplicated, while port and response are the same objects as in the other
// location. Going through fillValues records the uses for the new owner instead of taking over
// those of the old one.
gsourceSerialInterface::gsourceSerialInterface(const gsourceLocationOwner& owner, const gsourceSerialInterface& other)
    : owner_(&owner), uses_(&owner), key_(other.key_ ? std::make_unique<gregexp>(*other.key_) : nullptr)
{
    fillValues(other.port_, other.response_, other.offset_, other.length_);
}

gregexp& gsourceSerialInterface::searchKey()
{
    // Calling this overload creates the key even if the caller only looks at it. Use the const
    // overload for a mere test, as loadKey does.
    if (!key_)
        key_ = std::make_unique<gregexp>(false);
    return *key_;
}

const gregexp& gsourceSerialInterface::searchKey() const noexcept
{
    static const gregexp none(false);
    return key_ ? *key_ : none;
}

void gsourceSerialInterface::fillValues(gserialPort* port, glegacyResponse* response, int32_t offset, int32_t length)
{
    // The cached description names port, device and response but not offset or length, so only a
    // change of the first kind drops it.
    if (port != port_ || response != response_)
        description_.clear();
    offset_ = offset;
    length_ = length;
    port_ = port;
    response_ = response;
    // Cleared before the early return, so a location without port or response keeps no earlier
    // uses.
    uses_.clear();
    if (!port || !response)
        return;
    glegacyDevice* device = getDevice();
    // The response's driver must belong to a device on this very port. When the fault is thrown
    // the new values are already stored and the uses are empty.
    if (!device)
        throw gfault("driver not in port in gsourceSerialInterface::fillValues()");
    relink(device);
}

void gsourceSerialInterface::relink(glegacyDevice* device)
{
    // Port and response are dereferenced unchecked, so both must be stored before relink is
    // called.
    uses_.set(port_->usedBy());
    uses_.add(*device);
    uses_.add(response_->usedBy());
}

glegacyDriver* gsourceSerialInterface::getDriver() const noexcept
{
    return response_ ? response_->getDriver() : nullptr;
}

glegacyDevice* gsourceSerialInterface::getDevice() const
{
    glegacyDriver* driver = getDriver();
    if (!port_ || !driver)
        return nullptr;
    // The device is looked up by the driver's tag on each call; callers must expect null when the
    // port has no such device.
    return port_->legacyDevices().find(driver->getTag());
}

void gsourceSerialInterface::writeFields(CObjectFile& file, int indent) const
{
    // Port, driver and response are written in the order in which loadResponse parses them.
    if (response_) {
        gkeyword::byToken(kw::RESPONSE).writeKey(file, indent);
        writeStringValue(file, port_->getTag(), 2);
        writeStringValue(file, getDriver()->getTag(), 2);
        writeStringValue(file, response_->getName(), 1);
    }
    // The const searchKey() yields an unset key when key_ is null, so a set key proves that key_
    // can be dereferenced.
    if (searchKey().isSet()) {
        gkeyword::byToken(kw::KEY).writeKey(file, indent);
        key_->write(file, 1);
    }
    // Offset 0 needs no line, since afterLoad turns a missing OFFSET into 0.
    if (offset_ != 0 && offset_ != noOffset) {
        gkeyword::byToken(kw::OFFSET).writeKey(file, indent);
        file.writeInt(offset_, 1);
    }
    if (length_ != 0) {
        gkeyword::byToken(kw::LENGTH).writeKey(file, indent);
        file.writeInt(length_, 1);
    }
}

gloadStatus gsourceSerialInterface::loadField(int token, const gstr& value)
{
    int32_t number = 0;
    switch (token) {
    case kw::RESPONSE: return loadResponse(value);
    case kw::KEY: return loadKey(value);
    case kw::LENGTH:
        // 0 can mark an unread length because the smallest length accepted is 1.
        if (length_ != 0)
            return gload::alreadyLoaded;
        if (parseIntItem(value.data(), number) != itemResult::end || number < 1)
            return gload::invalidValue;
        length_ = number;
        return gload::accepted;
    case kw::OFFSET:
        // 0 is a valid offset, so noOffset marks the unread state: after "OFFSET 0" a second line
        // is refused. For the same reason noOffset itself is not accepted as a value.
        if (offset_ != noOffset)
            return gload::alreadyLoaded;
        if (parseIntItem(value.data(), number) != itemResult::end || number == noOffset)
            return gload::invalidValue;
        offset_ = number;
        return gload::accepted;
    default: return gload::unknownKeyword;
    }
}

// Port, device and response are referenced in that order, each a
// placeholder while the file has not defined it yet.
gloadStatus gsourceSerialInterface::loadResponse(const gstr& value)
{
    if (response_)
        return gload::alreadyLoaded;
    gstr portTag;
    gstr deviceName;
    gstr responseTag;
    const char* cursor = value.data();
    if (!parseName(cursor, portTag, false) || !parseName(cursor, deviceName, false) ||
        !parseName(cursor, responseTag, true))
        return gload::invalidValue;
    gserialPort* port = station::serialPorts().reference(portTag);
    glegacyDevice* device = port->getLegacyDevice(deviceName);
    glegacyDriver* driver = device->getDriver();
    // Responses are referenced through the driver, so without one the third name cannot be
    // resolved. The location's own members are still unchanged here.
    if (!driver)
        return gload::invalidValue;
    description_.clear();
    port_ = port;
    response_ = driver->referenceResponse(responseTag);
    relink(device);
    return gload::accepted;
}

gloadStatus gsourceSerialInterface::loadKey(const gstr& value)
{
    // The const overload tests the key without creating one.
    if (std::as_const(*this).searchKey().isSet())
        return gload::alreadyLoaded;
    // A local key takes the parse, so a malformed value leaves the location's key unset.
    gregexp key(false);
    if (key.parse(value.data(), false, false) != itemResult::end)
        return gload::invalidValue;
    searchKey().transferFrom(key);
    return gload::accepted;
}

void gsourceSerialInterface::afterLoad() noexcept
{
    // From here on the offset counts as read, so a later OFFSET line would be refused as already
    // loaded.
    if (offset_ == noOffset)
        offset_ = 0;
}

const gstr& gsourceSerialInterface::describe() const
{
    // The text is built on the first call and kept until port or response changes. Without a
    // response it stays as it is, and a later call tries again.
    if (!description_.isEmpty() || !response_)
        return description_;
    description_.assign(port_->getTitle(true));
    description_.append(" - ");
    glegacyDevice* device = getDevice();
    // When the port no longer knows the device, the driver's title takes its place.
    description_.append(device ? device->getDisplayName() : getDriver()->getTitle(true));
    description_.append(" - ");
    description_.append(response_->getName());
    return description_;
}

gstr gsourceSerialInterface::ownerTitle() const
{
    const gregister* reg = owner_->locationRegister();
    return gstr(reg ? gstrSlice(reg->getTitle(true)) : gstrSlice::empty);
}

void gsourceSerialInterface::setOffset(int32_t offset) noexcept { offset_ = offset; }

namespace legacyDataType {

int keyword(int32_t code)
{
    // Checked before indexing: code 0 would read the element before the table.
    if (!isDataType(code))
        throw gfault("invalid data type in legacyDataType::keyword()");
    return dataTypes[code - 1].keyword;
}

int32_t ofKeyword(int token)
{
    // The inverse of keyword(): kw::BCD sits at index 6 and so gives code 7.
    for (int32_t code = 1; code <= last; ++code) {
        if (dataTypes[code - 1].keyword == token)
            return code;
    }
    return none;
}

const char* label(int32_t code)
{
    if (!isDataType(code))
        throw gfault("invalid data type in legacyDataType::label()");
    return dataTypes[code - 1].label;
}

bool lengthFits(int32_t code, int32_t length) noexcept
{
    switch (code) {
    case byte:
    case signedByte: return length == 0 || length == 1;
    // Codes 3 to 6 are the four multibyte rows of the table and take 2 to 4 bytes.
    case 3:
    case 4:
    case 5:
    case 6: return length >= 2 && length <= 4;
    case bcd: return length >= 1;
    // The remaining types set no limit on the length, so only a code outside the table fails here.
    default: return isDataType(code);
    }
}

bool lengthAsked(int32_t code, int32_t length) noexcept
{
    // Stricter than lengthFits for the two single byte types: there a length of 0 fits, here it
    // must be exactly 1.
    return (code == byte || code == signedByte) ? length == 1 : lengthFits(code, length);
}

bool lengthConfirmed(int32_t code, int32_t length, int32_t shownCode, int32_t shownLength) noexcept
{
    // A length that merely fits passes only if code and length are both as shown before. A byte
    // with length 0 passes when shown that way, but not when the shown type was BCD.
    return lengthAsked(code, length) || (code == shownCode && length == shownLength && lengthFits(code, length));
}

} // namespace legacyDataType

gsourceSerialTypedInterface::gsourceSerialTypedInterface(const gsourceLocationOwner& owner,
                                                         const gsourceSerialTypedInterface& other)
    : gsourceSerialInterface(owner, other), dataType_(other.dataType_)
{
}

void gsourceSerialTypedInterface::writeFields(CObjectFile& file, int indent) const
{
    gsourceSerialInterface::writeFields(file, indent);
    if (dataType_ == legacyDataType::none)
        return;
    gkeyword::byToken(kw::TYPE).writeKey(file, indent);
    gkeyword::byToken(legacyDataType::keyword(dataType_)).writeValue(file, 1);
}

gloadStatus gsourceSerialTypedInterface::loadField(int token, const gstr& value)
{
    if (token != kw::TYPE)
        return gsourceSerialInterface::loadField(token, value);
    if (dataType_ != legacyDataType::none)
        return gload::alreadyLoaded;
    int keywordToken = -1;
    if (parseKeywordItem(value.data(), keywordToken) != itemResult::end)
        return gload::invalidValue;
    // A known keyword that is not in the data type table is refused as well.
    int32_t code = legacyDataType::ofKeyword(keywordToken);
    if (code == legacyDataType::none)
        return gload::invalidValue;
    dataType_ = code;
    return gload::accepted;
}

bool gsourceSerialTypedInterface::isComplete() const noexcept
{
    // TYPE and LENGTH may come in either order, so the pair is judged here and not while loading.
    // A multibyte type without a LENGTH line has length 0 and stays incomplete.
    return legacyDataType::lengthFits(dataType_, getLength()) && hasResponse();
}
