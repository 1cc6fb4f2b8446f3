/*
 * Handles the choice of where on a legacy device a register finds its data, and optionally the
 * type of that data. Choices cascade: a port determines the devices listed, a device the data
 * buffers, and each change tries to keep an equivalent lower choice before falling back to the
 * first row. Controls feed the working members, validateLocation checks them, commitLocation makes
 * them the saved ones and applyLocation passes those to a source. The typed pane wraps each of
 * these steps and ties the permitted length to the data type.
 */
#include "registers/sources/ui/CLegacySourcePane.h"

#include "foundation/jhashIterator.h"
#include "legacy/glegacyDriver.h"
#include "legacy/glegacyResponse.h"
#include "platform/modalRun.h"
#include "platform/sortedItems.h"
#include "ports/glegacyDevice.h"
#include "ports/gserialPort.h"
#include "ports/portTables.h"
#include "registers/sources/gsourceSerialInterface.h"
#include "shell/CSpinEdit.h"

#include <QComboBox>
#include <algorithm>
#include <utility>

namespace {

constexpr int noResponsesMessage = 10152;
constexpr int noDevicesMessage = 10326;
constexpr int noKeyMessage = 10150;
constexpr int badKeyMessage = 10090;
constexpr int badOffsetMessage = 10534;
constexpr int badLengthMessage = 10328;
constexpr int byteLengthMessage = 10011;
constexpr int bcdLengthMessage = 10008;
constexpr int multibyteLengthMessage = 10058;

// A sorted list's rows: its texts in the order of a sorted box.
template <class T>
using rowList = std::vector<std::pair<gstr, T*>>;

template <class T>
void sortRows(rowList<T>& rows)
{
    sortListed(rows, [](const auto& row) { return gstrSlice(row.first); });
}

// Fills the combo with the rows and keeps what they stand for; the row of
// wanted (or none) is selected.
template <class T>
void fillCombo(CDialog& pane, int id, rowList<T>& rows, std::vector<T*>& items, const T* wanted)
{
    // Sorting must come before the loop: row n of the combo and items[n] then stand for the same
    // object, which chosen relies on.
    sortRows(rows);
    pane.clearItems(id);
    items.clear();
    for (auto& [text, item] : rows) {
        pane.addItem(id, text);
        items.push_back(item);
    }
    auto found = std::find(items.begin(), items.end(), wanted);
    // A null wanted, or one that is not listed, leaves the combo without a selected row (-1).
    pane.selectItem(id, wanted && found != items.end() ? static_cast<int>(found - items.begin()) : -1);
}

template <class T>
T* chosen(const CDialog& pane, int id, const std::vector<T*>& items)
{
    // With no selection the index is -1 and the result is null, so callers have to test it.
    int index = pane.selectedItem(id);
    return index >= 0 && index < static_cast<int>(items.size()) ? items[index] : nullptr;
}

// Looks a data buffer up by name and treats an undefined one as missing. A null driver or null
// name also gives null, so callers can pass on the result of an earlier failed search.
glegacyResponse* definedResponse(glegacyDriver* driver, const gstrSlice& name)
{
    if (!driver || name.isNull())
        return nullptr;
    glegacyResponse* response = driver->responses().find(name);
    return response && response->isDefined() ? response : nullptr;
}

} // namespace

CLegacySourcePane::CLegacySourcePane(int templateId) : CSourcePane(templateId) {}

int CLegacySourcePane::addLocationControls()
{
    addLabel(-1, "&Port:", 0, 2, 55, 8);
    addComboBox(portId, false, 60, 0, 150, 12);
    addLabel(-1, "&Device:", 0, 18, 55, 8);
    addComboBox(deviceId, false, 60, 16, 150, 12);
    addLabel(-1, "Data &buffer:", 0, 34, 55, 8);
    addComboBox(dataBufferId, false, 60, 32, 150, 12);
    addCheckBox(useKeyId, "&Use search key:", 0, 49, 72, 10);
    addEdit(keyId, 75, 48, 135, 12)->setEnabled(false);
    addLabel(-1, "&Offset:", 0, 66, 55, 8);
    addControl(offsetId, new CSignedSpinEdit, 60, 64, 60, 12);
    addCheckBox(fixedLengthId, "&Fixed length:", 0, 81, 72, 10);
    addControl(lengthId, new CSignedSpinEdit, 75, 80, 60, 12)->setEnabled(false);

    // currentIndexChanged is also emitted when code changes the selection. The filling_ flag keeps
    // the handlers quiet then; otherwise they would run while a combo and its item vector are out
    // of step.
    auto onChoice = [this](int id, void (CLegacySourcePane::*handler)()) {
        QObject::connect(controlAs<QComboBox>(id), &QComboBox::currentIndexChanged, this, [this, handler] {
            if (!filling_)
                (this->*handler)();
        });
    };
    onChoice(portId, &CLegacySourcePane::portChosen);
    onChoice(deviceId, &CLegacySourcePane::deviceChosen);
    onChoice(dataBufferId, &CLegacySourcePane::dataBufferChosen);
    onCommand(useKeyId, [this] { enableControl(keyId, isChecked(useKeyId)); });
    onCommand(fixedLengthId, [this] { fixedLengthClicked(); });
    // The last row starts at 80 and rows are 16 units apart, so the next free one starts at 96.
    return 96;
}

void CLegacySourcePane::loadLocation(const gsourceSerialInterface& location)
{
    port_ = location.getPort();
    response_ = location.getResponse();
    key_ = location.searchKey();
    length_ = location.getLength();
    offset_ = location.getOffset();
}

bool CLegacySourcePane::initLocation(int messageId)
{
    workingPort_ = port_;
    // The driver is not saved on its own but derived from the response. A new pane has neither, so
    // fillDevices and fillDataBuffers choose the first rows.
    workingDriver_ = response_ ? response_->getDriver() : nullptr;
    workingResponse_ = response_;
    fillPorts();
    if (ports_.empty())
        return refuseCreate(messageId);
    // No row is selected when there is no saved port or the saved one is not listed, for example
    // because it is not defined. The first port in sort order is then used, with the handler held
    // back because the devices are filled just below.
    if (selectedItem(portId) < 0) {
        filling_ = true;
        selectItem(portId, 0);
        filling_ = false;
        port_ = workingPort_ = ports_.front();
    }
    fillDevices();
    // The driver is still null if the port has no usable device; fillDataBuffers would dereference
    // it.
    if (workingDriver_)
        fillDataBuffers();

    auto* length = dynamic_cast<CSignedSpinEdit*>(control(lengthId));
    length->spin().minimum = 1;
    // A saved length of 0 means that the length is not fixed. The field then shows 1 but is
    // disabled, and the check box stays clear.
    length->setValue(length_ != 0 ? length_ : 1);
    dynamic_cast<CSignedSpinEdit*>(control(offsetId))->setValue(offset_);
    setChecked(fixedLengthId, length_ != 0);
    enableControl(lengthId, length_ != 0);
    setChecked(useKeyId, key_.isSet());
    enableControl(keyId, key_.isSet());
    gstr keyText("");
    key_.toString(keyText, true);
    setControlText(keyId, keyText);
    return true;
}

void CLegacySourcePane::fillPorts()
{
    rowList<gserialPort> rows;
    jhashTypedIterator<gserialPort> it(station::serialPorts());
    gserialPort* port = nullptr;
    while (it.get(port)) {
        if (port->isDefined())
            rows.emplace_back(gstr(port->getTitle(true)), port);
    }
    filling_ = true;
    fillCombo(*this, portId, rows, ports_, workingPort_);
    filling_ = false;
}

void CLegacySourcePane::fillDevices()
{
    rowList<glegacyDriver> rows;
    jhashTypedIterator<glegacyDevice> it(workingPort_->legacyDevices());
    glegacyDevice* device = nullptr;
    while (it.get(device)) {
        // The rows stand for drivers, not devices, so a device without a driver cannot be offered.
        if (device->isDefined() && device->getDriver())
            rows.emplace_back(gstr(device->getDisplayName()), device->getDriver());
    }
    filling_ = true;
    fillCombo(*this, deviceId, rows, drivers_, workingDriver_);
    // Without a working driver the first row is taken. If the list is empty the driver stays null,
    // which validateLocation reports as having no devices.
    if (!workingDriver_ && !drivers_.empty()) {
        selectItem(deviceId, 0);
        workingDriver_ = drivers_.front();
    }
    filling_ = false;
}

void CLegacySourcePane::fillDataBuffers()
{
    rowList<glegacyResponse> rows;
    jhashTypedIterator<glegacyResponse> it(workingDriver_->responses());
    glegacyResponse* response = nullptr;
    while (it.get(response)) {
        if (response->isDefined())
            rows.emplace_back(gstr(response->getName()), response);
    }
    filling_ = true;
    fillCombo(*this, dataBufferId, rows, responses_, workingResponse_);
    // This fallback also serves portChosen and deviceChosen, which leave workingResponse_ null
    // when the new driver has no defined buffer of the old name.
    if (!workingResponse_ && !responses_.empty()) {
        selectItem(dataBufferId, 0);
        response_ = workingResponse_ = responses_.front();
    }
    filling_ = false;
}

// The device of the same driver and the data buffer of the same name are
// looked for on the new port.
void CLegacySourcePane::portChosen()
{
    workingPort_ = chosen(*this, portId, ports_);
    if (!workingPort_)
        return;
    // The name has to be taken before workingResponse_ is replaced, as it is the only link between
    // the old driver's buffer and its counterpart on the new one.
    gstr bufferName(workingResponse_ ? gstrSlice(workingResponse_->getName()) : gstrSlice::null);
    glegacyDevice* device =
        workingDriver_ ? workingPort_->legacyDevices().find(workingDriver_->getTag()) : nullptr;
    // The counterpart on the new port is a different driver object with the same tag. If there is
    // none, null makes fillDevices choose the first device.
    workingDriver_ = device && device->isDefined() ? device->getDriver() : nullptr;
    fillDevices();
    // Still null after fillDevices means that the port offers no device. The buffer list and the
    // working response are emptied so that nothing from the previous port can pass validation.
    if (!workingDriver_) {
        clearItems(dataBufferId);
        responses_.clear();
        workingResponse_ = nullptr;
        return;
    }
    workingResponse_ = definedResponse(workingDriver_, bufferName);
    fillDataBuffers();
}

void CLegacySourcePane::deviceChosen()
{
    workingDriver_ = chosen(*this, deviceId, drivers_);
    gstr bufferName(workingResponse_ ? gstrSlice(workingResponse_->getName()) : gstrSlice::null);
    // A buffer of the same name stays chosen across the change of device; otherwise null lets
    // fillDataBuffers take the first one.
    workingResponse_ = definedResponse(workingDriver_, bufferName);
    if (workingDriver_)
        fillDataBuffers();
}

void CLegacySourcePane::dataBufferChosen() { workingResponse_ = chosen(*this, dataBufferId, responses_); }

void CLegacySourcePane::fixedLengthClicked()
{
    bool fixed = isChecked(fixedLengthId);
    enableControl(lengthId, fixed);
    if (fixed && controlText(lengthId).isEmpty())
        setControlText(lengthId, "1");
}

void CLegacySourcePane::fixLength()
{
    setChecked(fixedLengthId, true);
    // Running the click handler directly enables the length field and puts 1 in it if it is empty,
    // just as a user's click does.
    fixedLengthClicked();
}

void CLegacySourcePane::setLengthRange(int32_t minimum, int32_t maximum)
{
    auto* length = dynamic_cast<CSignedSpinEdit*>(control(lengthId));
    length->spin().minimum = minimum;
    length->spin().maximum = maximum;
}

bool CLegacySourcePane::validateLocation()
{
    // A missing response covers two cases, told apart by the driver: with a driver the device has
    // no data buffer selected, without one there is no device.
    if (!workingResponse_) {
        messageBox(workingDriver_ ? noResponsesMessage : noDevicesMessage, gbuttons::ok, gicon::warning);
        return false;
    }
    if (!validateKey())
        return false;
    int32_t offset = 0;
    // noOffset is a reserved value, so it is refused even though it reads as a valid number.
    if (!dynamic_cast<CSignedSpinEdit*>(control(offsetId))->getValue(offset) || offset == gsourceSerialInterface::noOffset)
        return refuseField(offsetId, badOffsetMessage);
    workingOffset_ = offset;
    if (!isChecked(fixedLengthId)) {
        // 0 is how an unfixed length is stored; initLocation reads it back as a clear check box.
        workingLength_ = 0;
        return true;
    }
    int32_t length = 0;
    if (!dynamic_cast<CSignedSpinEdit*>(control(lengthId))->getValue(length))
        length = 0;
    if (length < 1)
        return refuseField(lengthId, badLengthMessage);
    workingLength_ = length;
    return true;
}

// The key is compiled exactly as typed.
bool CLegacySourcePane::validateKey()
{
    if (!isChecked(useKeyId)) {
        // An empty working key replaces the saved one on commit, which is how clearing the check
        // box removes a key.
        workingKey_.clear();
        return true;
    }
    gstr text = controlText(keyId);
    if (text.isEmpty())
        return refuseField(keyId, noKeyMessage);
    // Parsing into a local key leaves workingKey_ untouched when the expression is refused.
    gregexp key(false);
    if (key.parse(text.data(), true, false) != 1)
        return refuseField(keyId, badKeyMessage);
    workingKey_.transferFrom(key);
    return true;
}

void CLegacySourcePane::commitLocation()
{
    length_ = workingLength_;
    offset_ = workingOffset_;
    // The key is moved rather than copied, so a commit needs a preceding successful
    // validateLocation, which sets workingKey_ anew.
    key_.transferFrom(workingKey_);
    port_ = workingPort_;
    response_ = workingResponse_;
}

void CLegacySourcePane::applyLocation(gsourceSerialInterface& location)
{
    location.searchKey().transferFrom(key_);
    location.fillValues(port_, response_, offset_, length_);
}

int CLegacyDataTypeSourcePane::addDataTypeControls()
{
    int y = addLocationControls();
    addLabel(-1, "Data &type:", 0, y + 2, 55, 8);
    addComboBox(dataTypeId, false, 60, y, 150, 12);
    // Codes are added in ascending order from 1 without sorting, so a row is always its code minus
    // 1: code 8, the default, is row 7. initDataType and dataTypeChosen both depend on this.
    for (int32_t code = 1; code <= legacyDataType::last; ++code)
        addItem(dataTypeId, legacyDataType::label(code));
    QObject::connect(controlAs<QComboBox>(dataTypeId), &QComboBox::currentIndexChanged, this,
                     [this] { dataTypeChosen(); });
    return y + 16;
}

void CLegacyDataTypeSourcePane::loadDataType(const gsourceSerialTypedInterface& location)
{
    loadLocation(location);
    dataType_ = location.getDataType();
}

bool CLegacyDataTypeSourcePane::initDataType(int messageId)
{
    if (!initLocation(messageId))
        return false;
    workingDataType_ = dataType_;
    // Without the blocker, selecting the saved type could run dataTypeChosen, which checks the
    // fixed length box for the types from byte to bcd even if the saved location has no fixed
    // length.
    QSignalBlocker quiet(controlAs<QComboBox>(dataTypeId));
    selectItem(dataTypeId, dataType_ - 1);
    updateLengthRange();
    return true;
}

void CLegacyDataTypeSourcePane::dataTypeChosen()
{
    // Row 0 gives code 1. With no row selected the result is 0, which updateLengthRange treats
    // like a type without special limits.
    workingDataType_ = selectedItem(dataTypeId) + 1;
    // Types in this range turn the fixed length on; choosing another type leaves the check box as
    // it is.
    if (workingDataType_ >= legacyDataType::byte && workingDataType_ <= legacyDataType::bcd)
        fixLength();
    updateLengthRange();
}

void CLegacyDataTypeSourcePane::updateLengthRange()
{
    if (!isChecked(fixedLengthId))
        return;
    auto* field = dynamic_cast<CSignedSpinEdit*>(control(lengthId));
    int32_t length = 0;
    // Read before the range is changed, so the decision below rests on what the field held until
    // now. An empty or unreadable field is left alone for the multibyte types.
    bool hasNumber = field->getValue(length);
    switch (workingDataType_) {
    case legacyDataType::byte:
    case legacyDataType::signedByte:
        setLengthRange(1, 1);
        field->setValue(1);
        break;
    case 3:
    case 4:
    case 5:
    case 6:
        setLengthRange(2, 4);
        // The length goes to the nearer limit: 1 becomes 2, 9 becomes 4, and 3 stays.
        if (hasNumber && (length < 2 || length > 4))
            field->setValue(length < 2 ? 2 : 4);
        break;
    default: setLengthRange(1, 2147483647); break;
    }
}

bool CLegacyDataTypeSourcePane::validateDataType()
{
    if (!validateLocation())
        return false;
    int32_t length = workingLength();
    // The saved type and length take part in this check, so it has to run before commitDataType
    // overwrites them with the working ones.
    if (legacyDataType::lengthConfirmed(workingDataType_, length, dataType_, savedLength()))
        return true;
    switch (workingDataType_) {
    case legacyDataType::byte:
    case legacyDataType::signedByte: return refuseField(lengthId, byteLengthMessage);
    case legacyDataType::bcd: return refuseField(lengthId, bcdLengthMessage);
    case 3:
    case 4:
    case 5:
    case 6: return refuseField(lengthId, multibyteLengthMessage);
    // Types without a length message of their own are accepted here.
    default: return true;
    }
}

void CLegacyDataTypeSourcePane::commitDataType()
{
    commitLocation();
    dataType_ = workingDataType_;
}

void CLegacyDataTypeSourcePane::applyDataType(gsourceSerialTypedInterface& location)
{
    applyLocation(location);
    location.setDataType(dataType_);
}
