/*
 * Dialogs that let the user pick a serial device, or an object of a device, and leave its tag as
 * quoted text in result_. In the cascade, each choice refills what depends on it: the port fills
 * the devices, the device fills the objects. The derived dialogs decide through offersDevice and
 * listObjects which devices and objects are listed. OnInitDialog restores the choices of the last
 * run from the settings and the destructors store them again. The filling_ flag keeps list changes
 * made by the code from being taken for choices of the user.
 */
#include "scl/ui/CPasteCascadeTagDialogs.h"

#include "foundation/jhashIterator.h"
#include "g2driver/model/g2driver.h"
#include "g2driver/model/g2driverCommand.h"
#include "g2driver/model/g2driverDataObject.h"
#include "g2driver/model/g2driverProgram.h"
#include "legacy/glegacyCommand.h"
#include "legacy/glegacyDriver.h"
#include "legacy/glegacyResponse.h"
#include "platform/selectedRows.h"
#include "platform/settingsStore.h"
#include "platform/sortedItems.h"
#include "platform/textCodec.h"
#include "ports/gdeviceRef.h"
#include "ports/gserialPort.h"
#include "ports/portTables.h"
#include "shell/CIconListBox.h"

#include <QComboBox>
#include <QListWidget>
#include <algorithm>
#include <iterator>

namespace {

// Shared by the serial device dialog and the cascade dialogs, so a port or device picked in one is
// preselected in the next. The object and check box values have names of their own for each
// dialog.
const char* const portValue = "Port";
const char* const deviceValue = "Device";
// Between two quoted tags: a quote, a comma, a blank and a quote.
const char* const tagSeparator = "\", \"";

// Keeps the bare address, with no ownership and no type. It must be read back as the same T it was
// stored from, since the reinterpret_cast makes no adjustment between base and derived.
template <class T>
QVariant itemData(T* object)
{
    return QVariant::fromValue(reinterpret_cast<quintptr>(object));
}

template <class T>
T* comboObject(const QComboBox& combo, int index)
{
    // An index of -1, which a combo box gives when nothing is selected, ends here as null.
    if (index < 0 || index >= combo.count())
        return nullptr;
    return reinterpret_cast<T*>(combo.itemData(index).value<quintptr>());
}

// Every serial port of the station, sorted by its title (else tag); the
// first whose tag is the wanted one is selected, else the first port.
void fillPorts(QComboBox& combo, const gstrSlice& wanted)
{
    std::vector<listedItem> items;
    jhashTypedIterator<gserialPort> it(station::serialPorts());
    gserialPort* port = nullptr;
    while (it.get(port)) {
        if (port->isDefined())
            items.push_back({toUiText(port->getTitle(true)), itemData(port)});
    }
    sortListedItems(items, listOrder::collated);
    appendListedItems(combo, items);
    int chosen = 0;
    for (int i = 0; i < combo.count(); ++i) {
        if (comboObject<gserialPort>(combo, i)->getTag() == wanted) {
            chosen = i;
            break;
        }
    }
    // With no port the index is -1 and selectedPort answers null. With ports A, B and C, a wanted
    // B gives 1 and an unknown tag gives 0.
    combo.setCurrentIndex(combo.count() > 0 ? chosen : -1);
}

gserialPort* selectedPort(const QComboBox& combo) { return comboObject<gserialPort>(combo, combo.currentIndex()); }

// A null tag removes the value, so that nothing stale is found next time and the dialog falls back
// to its default selection.
void writeTag(const char* value, const gstr* tag)
{
    if (tag)
        writeProfileString(pasteDialogsSection, value, *tag);
    else
        deleteProfileValue(pasteDialogsSection, value);
}

} // namespace

// --- Paste Serial Device Tag ---

CPasteSerialDeviceTagDialog::CPasteSerialDeviceTagDialog() : CPasteTagDialog(572)
{
    setWindowTitle(QStringLiteral("Paste Serial Device Tag"));
    setDialogSize(200, 170);
    addLabel(-1, "&Port:", 7, 9, 40, 8);
    ports_ = addComboBox(portComboId, false, 50, 7, 143, 100);
    addLabel(-1, "&Device:", 7, 25, 60, 8);
    devices_ = addListBox(deviceListId, 7, 35, 186, 90);
    addCheckBox(pastePortId, "Paste port tag as &well", 7, 131, 150, 10);
    addButton(IDOK, "OK", 86, 150, 50, 14, true);
    addButton(IDCANCEL, "Cancel", 143, 150, 50, 14);
    // The device list still shows the old port's devices at this point. The selected name is
    // carried over, so a device of the same name on the new port is selected again.
    QObject::connect(ports_, &QComboBox::currentIndexChanged, this, [this] {
        gdeviceRef* device = selectedDevice();
        fillDevices(device ? device->getName() : gstrSlice::empty);
    });
    QObject::connect(devices_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            enableControl(IDOK, true);
    });
    QObject::connect(devices_, &QListWidget::itemDoubleClicked, this, [this] { sendCommand(IDOK); });
}

CPasteSerialDeviceTagDialog::~CPasteSerialDeviceTagDialog()
{
    // Until OnInitDialog has run, the controls are empty, and storing them would wipe the choices
    // of the last run.
    if (!opened_)
        return;
    gserialPort* port = selectedPort(*ports_);
    gdeviceRef* device = selectedDevice();
    writeTag(portValue, port ? &port->getTag() : nullptr);
    writeTag(deviceValue, device ? &device->getName() : nullptr);
    writeProfileInt(pasteDialogsSection, "PasteDevicePort", isChecked(pastePortId) ? 1 : 0);
}

bool CPasteSerialDeviceTagDialog::OnInitDialog()
{
    opened_ = true;
    // Filling the ports changes the combo's index, which would fill the devices once without the
    // stored name. Blocked until the function returns, so the devices are filled once, by the call
    // below.
    QSignalBlocker quiet(ports_);
    fillPorts(*ports_, profileString(pasteDialogsSection, portValue, ""));
    fillDevices(profileString(pasteDialogsSection, deviceValue, ""));
    setChecked(pastePortId, profileInt(pasteDialogsSection, "PasteDevicePort", 1) != 0);
    return true;
}

void CPasteSerialDeviceTagDialog::fillDevices(const gstrSlice& wanted)
{
    devices_->clear();
    int chosen = -1;
    if (gserialPort* port = selectedPort(*ports_)) {
        for (gdeviceRef* device = port->firstDevice(); device; device = device->getNext()) {
            auto* item = new QListWidgetItem(toUiText(device->getDisplayName()));
            item->setData(Qt::UserRole, itemData(device));
            devices_->addItem(item);
            // The first device with the wanted name counts; later ones of the same name don't
            // replace it.
            if (chosen < 0 && device->getName() == wanted)
                chosen = devices_->count() - 1;
        }
    }
    enableControl(IDOK, devices_->count() > 0);
    // Without a match the first row is taken, so OK has a device to paste whenever the port has
    // one.
    if (devices_->count() > 0)
        devices_->setCurrentRow(chosen < 0 ? 0 : chosen);
}

// Null when no row is selected. The list keeps the address of the gdeviceRef itself, so it is cast
// straight back to that type.
gdeviceRef* CPasteSerialDeviceTagDialog::selectedDevice() const
{
    int row = selectedRowOf(*devices_);
    return row < 0 ? nullptr : static_cast<gdeviceRef*>(const_cast<void*>(pasteItems::objectAt(*devices_, row)));
}

void CPasteSerialDeviceTagDialog::OnOK()
{
    // With no device selected the dialog stays open and result_ is unchanged.
    gdeviceRef* device = selectedDevice();
    if (!device)
        return;
    result_.assign("\"");
    gserialPort* port = selectedPort(*ports_);
    if (port && isChecked(pastePortId)) {
        // The separator closes the port's quote and opens the device's. For port P1 and device D1
        // the result is "P1", "D1" with the box ticked and "D1" without.
        result_.append(port->getTag());
        result_.append(tagSeparator);
    }
    result_.append(device->getName());
    result_.append('"');
    EndDialog(IDOK);
}

// --- the cascade ---

CPasteCascadeTagDialog::CPasteCascadeTagDialog(int templateId, const char* caption, int objectListId,
                                               const char* objectLabel, const valueNames& names,
                                               QListWidget* objectList, int extraHeight)
    : CPasteTagDialog(templateId), objectListId_(objectListId), names_(names), extraTop_(141)
{
    setWindowTitle(toUiText(caption));
    // The first free line under the object list, moved down by the room a derived dialog asks for.
    // With extraHeight 28 it is 169, so the dialog is 216 high and a derived dialog can place its
    // own controls from 141 on.
    int bottom = 141 + extraHeight;
    setDialogSize(200, bottom + 47);
    addLabel(-1, "&Port: ", 7, 9, 40, 8);
    ports_ = addComboBox(portComboId, false, 50, 7, 143, 100);
    addLabel(-1, "&Device:", 7, 25, 40, 8);
    devices_ = addComboBox(deviceComboId, false, 50, 23, 143, 100);
    addLabel(-1, objectLabel, 7, 41, 100, 8);
    // A derived dialog may bring its own list widget, which then takes the place and the id of the
    // plain list box.
    objects_ = objectList ? addControl(objectListId, objectList, 7, 51, 186, 88) : addListBox(objectListId, 7, 51, 186, 88);
    addCheckBox(pasteDeviceId, "Paste device tag as &well", 7, bottom + 2, 150, 10);
    addCheckBox(pastePortId, "Paste port tag &as well", 7, bottom + 14, 150, 10);
    // A port tag is pasted only in front of a device tag, so this box waits until the device box
    // is ticked.
    enableControl(pastePortId, false);
    addButton(IDOK, "OK", 86, bottom + 28, 50, 14, true);
    addButton(IDCANCEL, "Cancel", 143, bottom + 28, 50, 14);

    QObject::connect(ports_, &QComboBox::currentIndexChanged, this, [this] {
        // The combo also signals while the code fills it. Passing that on would start a refill in
        // the middle of another one.
        if (filling_)
            return;
        gdeviceRef* device = selectedDevice();
        // Device and object names are taken before the lists are cleared, so that a device and
        // object of the same names under the new port stay selected.
        fillDevices(device ? device->getName() : gstrSlice::empty, selectedObjectTag());
    });
    QObject::connect(devices_, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_)
            fillObjects(selectedObjectTag());
    });
    QObject::connect(objects_, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row changes during a fill are left out because fillObjects sets the OK button itself
        // once the final row is known.
        if (row >= 0 && !filling_)
            enableControl(IDOK, true);
    });
    QObject::connect(objects_, &QListWidget::itemDoubleClicked, this, [this] { sendCommand(IDOK); });
    onCommand(pasteDeviceId, [this] { onPasteDeviceClicked(); });
}

// The choices are kept for the next time, after OK and Cancel alike.
CPasteCascadeTagDialog::~CPasteCascadeTagDialog()
{
    if (!opened_)
        return;
    gserialPort* port = selectedPort(*ports_);
    gdeviceRef* device = selectedDevice();
    gstr object = selectedObjectTag();
    writeTag(portValue, port ? &port->getTag() : nullptr);
    writeTag(deviceValue, device ? &device->getName() : nullptr);
    // selectedObjectTag answers an empty text when no row is selected, so the row is checked here
    // to remove the value instead of storing that text.
    writeTag(names_.object, selectedRowOf(*objects_) >= 0 ? &object : nullptr);
    bool pasteDevice = isChecked(pasteDeviceId);
    writeProfileInt(pasteDialogsSection, names_.pasteDevice, pasteDevice ? 1 : 0);
    writeProfileInt(pasteDialogsSection, names_.pastePort, pasteDevice && isChecked(pastePortId) ? 1 : 0);
}

// The lists are filled here and not in the constructor, because filling calls the derived class's
// offersDevice and listObjects. The port comes first, since fillDevices reads the selected port
// and then fills the objects too.
bool CPasteCascadeTagDialog::OnInitDialog()
{
    opened_ = true;
    filling_ = true;
    fillPorts(*ports_, profileString(pasteDialogsSection, portValue, ""));
    filling_ = false;
    gstr object = profileString(pasteDialogsSection, names_.object, "");
    gstr device = profileString(pasteDialogsSection, deviceValue, "");
    fillDevices(device, object);
    // The default counts only when nothing is stored yet: 1 ticks the box on first use, 0 leaves
    // it clear. The port box is restored only together with a ticked device box; otherwise it
    // stays clear and disabled.
    if (profileInt(pasteDialogsSection, names_.pasteDevice, names_.pasteDeviceDefault) != 0) {
        setChecked(pasteDeviceId, true);
        enableControl(pastePortId, true);
        setChecked(pastePortId, profileInt(pasteDialogsSection, names_.pastePort, 1) != 0);
    }
    return true;
}

// Rebuilds the devices of the selected port and then the objects of the device selected by that.
// Devices that offersDevice turns down are left out. With no port both lists end up empty and OK
// disabled.
void CPasteCascadeTagDialog::fillDevices(const gstrSlice& wantedDevice, const gstrSlice& wantedObject)
{
    gstr device(wantedDevice);
    gstr object(wantedObject);
    filling_ = true;
    devices_->clear();
    int chosen = -1;
    if (gserialPort* port = selectedPort(*ports_)) {
        for (gdeviceRef* ref = port->firstDevice(); ref; ref = ref->getNext()) {
            if (!offersDevice(*ref))
                continue;
            devices_->addItem(toUiText(ref->getDisplayName()), itemData(ref));
            if (chosen < 0 && ref->getName() == device)
                chosen = devices_->count() - 1;
        }
    }
    // A wanted device that isn't listed leaves chosen at -1, which max turns into 0, the first
    // device. An empty list gets -1, and selectedDevice then answers null.
    devices_->setCurrentIndex(devices_->count() > 0 ? std::max(chosen, 0) : -1);
    filling_ = false;
    // filling_ is a plain flag, not a count, and fillObjects clears it at its end. The device list
    // therefore has to be finished before this call.
    fillObjects(object);
}

gdeviceRef* CPasteCascadeTagDialog::selectedDevice() const
{
    return comboObject<gdeviceRef>(*devices_, devices_->currentIndex());
}

// Unlike the devices, the objects get no default row: when the wanted name isn't listed, nothing
// is selected and OK stays disabled until the user picks a row.
void CPasteCascadeTagDialog::fillObjects(const gstrSlice& wanted)
{
    gstr object(wanted);
    filling_ = true;
    objects_->clear();
    gdeviceRef* device = selectedDevice();
    if (device)
        listObjects(*device);
    int chosen = -1;
    // The search waits until the list is complete, because each sorted insertion can move rows
    // that are already there.
    for (int row = 0; device && row < objects_->count() && chosen < 0; ++row) {
        auto* entry = static_cast<const jhashDatabaseObject*>(pasteItems::objectAt(*objects_, row));
        if (entry->getName() == object)
            chosen = row;
    }
    objects_->setCurrentRow(chosen);
    filling_ = false;
    enableControl(IDOK, chosen >= 0);
}

// The address is stored as that of the jhashDatabaseObject base. Whoever reads a row back must
// cast to this base first and only then to a derived class.
void CPasteCascadeTagDialog::addObject(jhashDatabaseObject* object)
{
    pasteItems::insertSorted(*objects_, object->getName(), object);
}

gstr CPasteCascadeTagDialog::selectedObjectTag() const
{
    int row = selectedRowOf(*objects_);
    if (row < 0)
        return gstr("");
    return gstr(static_cast<const jhashDatabaseObject*>(pasteItems::objectAt(*objects_, row))->getName());
}

void CPasteCascadeTagDialog::onPasteDeviceClicked()
{
    bool checked = isChecked(pasteDeviceId);
    // Clearing the device box clears the port box as well, so a port tag can't be left ticked
    // without its device.
    enableControl(pastePortId, checked);
    if (!checked)
        setChecked(pastePortId, false);
}

void CPasteCascadeTagDialog::OnOK()
{
    if (selectedRowOf(*objects_) < 0)
        return;
    result_.assign("\"");
    gserialPort* port = selectedPort(*ports_);
    gdeviceRef* device = selectedDevice();
    if (device && isChecked(pasteDeviceId)) {
        // Nested, so the port is written only in front of a device. For P1, D1 and object X the
        // result is "P1", "D1", "X" with both boxes ticked, "D1", "X" with the device box alone
        // and "X" with neither.
        if (port && isChecked(pastePortId)) {
            result_.append(port->getTag());
            result_.append(tagSeparator);
        }
        result_.append(device->getName());
        result_.append(tagSeparator);
    }
    result_.append(selectedObjectTag());
    result_.append('"');
    EndDialog(IDOK);
}

// --- Command and Reply ---

CPasteCommandTagDialog::CPasteCommandTagDialog(bool replyMode)
    : CPasteCascadeTagDialog(replyMode ? 696 : 571, replyMode ? "Paste Legacy Device Reply Tag" : "Paste Command Tag",
                             commandListId, replyMode ? "&Reply:" : "&Command:",
                             replyMode ? valueNames{"Reply", "PasteReplyDevice", 1, "PasteReplyPort"}
                                       : valueNames{"Command", "PasteCommandDevice", 1, "PasteCommandPort"}),
      replyMode_(replyMode)
{
}

bool CPasteCommandTagDialog::offersDevice(const gdeviceRef& device) const
{
    // Replies exist here only for legacy drivers, so in reply mode a device that has just the
    // other kind of driver is not offered.
    return device.getLegacyDriver() || (!replyMode_ && device.getDriver());
}

void CPasteCommandTagDialog::listObjects(const gdeviceRef& device)
{
    // In command mode this driver takes precedence: its commands are listed and a legacy driver of
    // the same device is not looked at. In reply mode the condition fails and the legacy driver is
    // used.
    if (g2driver* driver = device.getDriver(); driver && !replyMode_) {
        jhashTypedIterator<g2driverCommand> it(driver->commands());
        g2driverCommand* command = nullptr;
        while (it.get(command))
            addObject(command);
        return;
    }
    glegacyDriver* driver = device.getLegacyDriver();
    if (!driver)
        return;
    // The legacy driver keeps commands and replies in one table, so the entries are sorted out by
    // kind.
    int32_t kind = replyMode_ ? glegacyCommand::reply : glegacyCommand::command;
    jhashTypedIterator<glegacyCommand> it(driver->commands());
    glegacyCommand* entry = nullptr;
    while (it.get(entry)) {
        if (entry->getKind() == kind)
            addObject(entry);
    }
}

// --- Response and Message ---

CPasteLegacyResponseTagDialog::CPasteLegacyResponseTagDialog(bool messageMode)
    : CPasteCascadeTagDialog(
          messageMode ? 697 : 577, messageMode ? "Paste Legacy Device Message Tag" : "Paste Legacy Device Response Tag",
          responseListId, messageMode ? "&Message:" : "&Response:",
          messageMode ? valueNames{"Message", "PasteMessageDevice", 1, "PasteMessagePort"}
                      : valueNames{"Response", "PasteResponseDevice", 0, "PasteResponsePort"}),
      messageMode_(messageMode)
{
}

bool CPasteLegacyResponseTagDialog::offersDevice(const gdeviceRef& device) const
{
    return device.getLegacyDriver() != nullptr;
}

void CPasteLegacyResponseTagDialog::listObjects(const gdeviceRef& device)
{
    glegacyDriver* driver = device.getLegacyDriver();
    if (!driver)
        return;
    // Responses and messages share one table as well; the mode picks the kind that is listed.
    int32_t kind = messageMode_ ? glegacyResponse::message : glegacyResponse::response;
    jhashTypedIterator<glegacyResponse> it(driver->responses());
    glegacyResponse* entry = nullptr;
    while (it.get(entry)) {
        if (entry->getKind() == kind)
            addObject(entry);
    }
}

// --- Data objects ---

namespace {

// The Show boxes by data-object class, 1 bistate to 4 string.
struct showBox {
    int id;
    const char* text;
    // Name of the setting that keeps whether the box is ticked.
    const char* value;
};
// The order matters: listObjects takes a box's index plus one as the class it shows, so index 2
// stands for class 3, analog.
constexpr showBox showBoxes[] = {
    {CPasteDataObjectTagDialog::showBistateId, "&Bistate Objects", "ShowBistateObjects"},
    {CPasteDataObjectTagDialog::showDigitalId, "Di&gital Objects", "ShowDigitalObjects"},
    {CPasteDataObjectTagDialog::showAnalogId, "A&nalog Objects", "ShowAnalogObjects"},
    {CPasteDataObjectTagDialog::showStringId, "&String Objects", "ShowStringObjects"},
};

// Gives the icon list box the class of a row. The pointer goes back through jhashDatabaseObject,
// the type addObject stored, before it becomes a data object; null gives -1.
int dataObjectClass(const void* entry)
{
    auto* object = static_cast<const g2driverDataObject*>(static_cast<const jhashDatabaseObject*>(entry));
    return object ? object->getTypeCode() : -1;
}

} // namespace

CPasteDataObjectTagDialog::CPasteDataObjectTagDialog()
    : CPasteCascadeTagDialog(862, "Paste Data Object Tag", objectListId, "&Object:",
                             valueNames{"Object", "PasteObjectDevice", 1, "PasteObjectPort"},
                             new CIconListBox(dataObjectClass), 28)
{
    for (size_t i = 0; i < std::size(showBoxes); ++i) {
        const showBox& box = showBoxes[i];
        addCheckBox(box.id, box.text, i % 2 == 0 ? 7 : 100, extraTop() + 2 + static_cast<int>(i / 2) * 12, 90, 10);
        // Keeps the selected object when it is still listed. If its class was just hidden, nothing
        // is selected and OK goes off.
        onCommand(box.id, [this] { fillObjects(selectedObjectTag()); });
    }
}

// Stores only the four Show boxes; the base destructor runs afterwards and stores the port,
// device, object and paste boxes.
CPasteDataObjectTagDialog::~CPasteDataObjectTagDialog()
{
    if (!opened_)
        return;
    for (const showBox& box : showBoxes)
        writeProfileInt(pasteDialogsSection, box.value, isChecked(box.id) ? 1 : 0);
}

bool CPasteDataObjectTagDialog::OnInitDialog()
{
    opened_ = true;
    // The boxes must be set before the base fills the lists, because listObjects reads them.
    // Otherwise their objects would be missing and the stored object could not be selected.
    for (const showBox& box : showBoxes)
        setChecked(box.id, profileInt(pasteDialogsSection, box.value, 1) != 0);
    return CPasteCascadeTagDialog::OnInitDialog();
}

bool CPasteDataObjectTagDialog::offersDevice(const gdeviceRef& device) const { return device.getDriver() != nullptr; }

void CPasteDataObjectTagDialog::listObjects(const gdeviceRef& device)
{
    g2driver* driver = device.getDriver();
    if (!driver)
        return;
    // Indexed by class code 1 to 4, so entry 0 stays unused.
    bool shown[5] = {false};
    for (size_t i = 0; i < std::size(showBoxes); ++i)
        shown[i + 1] = isChecked(showBoxes[i].id);
    jhashTypedIterator<g2driverDataObject> it(driver->dataObjects());
    g2driverDataObject* object = nullptr;
    while (it.get(object)) {
        int32_t kind = object->getTypeCode();
        // The range is tested before shown is indexed; an object with a code outside 1 to 4 is not
        // listed.
        if (kind >= 1 && kind <= 4 && shown[kind])
            addObject(object);
    }
}

// --- Driver programs ---

CPasteDriverProgramTagDialog::CPasteDriverProgramTagDialog()
    : CPasteCascadeTagDialog(863, "Paste Driver Program Tag", programListId, "Pro&gram:",
                             valueNames{"DriverProgram", "PasteProgramDevice", 1, "PasteProgramPort"})
{
}

bool CPasteDriverProgramTagDialog::offersDevice(const gdeviceRef& device) const
{
    return device.getDriver() != nullptr;
}

void CPasteDriverProgramTagDialog::listObjects(const gdeviceRef& device)
{
    g2driver* driver = device.getDriver();
    if (!driver)
        return;
    jhashTypedIterator<g2driverProgram> it(driver->programs());
    g2driverProgram* program = nullptr;
    while (it.get(program)) {
        // Programs with a positive internal value are left out of the list; zero and negative
        // values are offered.
        if (program->getInternal() <= 0)
            addObject(program);
    }
}
