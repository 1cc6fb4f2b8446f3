/*
 * Lets the user set up one serial port: line settings, devices, and either a polling sequence or a
 * program that receives unsolicited data. Opening copies a given port's devices and polls into
 * working tables and list rows, and the New, Edit, Duplicate and Delete handlers change these
 * copies, so cancelling leaves the stored port as it was. Each row's item data points to a heap
 * object that the dialog deletes at the end unless OK has handed it over. OK checks the fields,
 * defines the port if it is new, then writes devices, polls or message program, title and line
 * settings. Test tries the current settings on a temporary port.
 */
#include "ports/ui/CEditSerialPortDialog.h"

#include "foundation/gmilliseconds.h"
#include "foundation/messageBoxes.h"
#include "g2driver/editor/CSelectDeviceDriverTypeDialog.h"
#include "g2driver/model/g2driver.h"
#include "platform/modalRun.h"
#include "platform/selectedRows.h"
#include "platform/systemColours.h"
#include "platform/textCodec.h"
#include "ports/gcommandRequest.h"
#include "ports/gcommandSequence.h"
#include "ports/gcommandSequenceEntry.h"
#include "ports/gdevice.h"
#include "ports/gdeviceRef.h"
#include "ports/glegacyDevice.h"
#include "ports/glegacyPoll.h"
#include "ports/gserialPort.h"
#include "ports/portFields.h"
#include "ports/portTables.h"
#include "ports/ui/CComPortCombo.h"
#include "ports/ui/CDuplicateDeviceDialog.h"
#include "ports/ui/CEditDeviceDialog.h"
#include "ports/ui/CEditLegacyDeviceDialog.h"
#include "ports/ui/CEditPollDialog.h"
#include "ports/ui/CSelectNewDeviceDriverDialog.h"
#include "ports/ui/CTestPortDialog.h"
#include "resources/stringTable.h"
#include "shell/CProgramCombo.h"
#include "shell/CSpinEdit.h"
#include "shell/fieldEdits.h"
#include "shell/portDialogItems.h"
#include "shell/programArgumentsDialog.h"
#include "store/gkeyword.h"

#include <QLineEdit>
#include <QListWidget>
#include <memory>

namespace {

// The first and the last of these ids are looked up in the string table as plain texts; the others
// go to message boxes.
constexpr int newSerialPort = 10168;
constexpr int enterComPort = 10036;
constexpr int tagTaken = 10216;
constexpr int inUse = 20024;
constexpr int pollingSequence = 20078;

// Runs parallel to baudTexts: the selected item's index is used directly in this table, so a rate
// has to be added at the same place in both.
constexpr uint32_t baudRates[] = {921600, 460800, 230400, 115200, 57600, 38400, 19200, 9600, 4800, 2400, 1200, 300};
constexpr const char* baudTexts[] = {"921600 baud", "460800 baud", "230400 baud", "115200 baud",
                                     "57600 baud",  "38400 baud",  "19200 baud",  "9600 baud",
                                     "4800 baud",   "2400 baud",   "1200 baud",   "300 baud"};
// The order is a code that dataFormatIndex and writeLineSettings calculate with: data bits
// alternate 7 and 8, the parity changes after every 2 entries, the stop bits after 6. Reordering
// or inserting an entry breaks both.
constexpr const char* dataFormats[] = {"7N1", "8N1", "7E1", "8E1", "7O1", "8O1",
                                       "7N2", "8N2", "7E2", "8E2", "7O2", "8O2"};
// The index is stored as the port's flow control value without conversion, so the order must match
// the port's constants.
constexpr const char* flowTexts[] = {"No flow control", "RTS/DTS", "XON/XOFF", "DTR/DSR"};
// The port stores the index plus 1: "CR only" is 1 and "CR + LF" is 3.
constexpr const char* terminationTexts[] = {"CR only", "LF only", "CR + LF"};
constexpr int defaultBaud = 2;      // 230400
constexpr int fallbackBaud = 3;     // 115200
constexpr int defaultDataFormat = 1; // 8N1

// A rate that is not in the table, such as 14400, shows as 115200, and OK then stores that. A new
// port starts at 230400 instead, through defaultBaud.
int baudIndex(uint32_t rate)
{
    for (int i = 0; i < static_cast<int>(std::size(baudRates)); ++i) {
        if (baudRates[i] == rate)
            return i;
    }
    return fallbackBaud;
}

// Inverse of the arithmetic in writeLineSettings. 7N1 gives 7 + 0 + 6 - 13 = 0, and 8E2 gives 8 +
// 2 * 1 + 6 * 2 - 13 = 9, the place of "8E2" in dataFormats. A result outside the table falls back
// to 8N1.
int dataFormatIndex(const gserialPort& port)
{
    int index = port.getDataBits() + 2 * port.getParity() + 6 * port.getStopBits() - 13;
    return index >= 0 && index < static_cast<int>(std::size(dataFormats)) ? index : defaultDataFormat;
}

// Items go in by array order, because the rest of the dialog treats an item's index as the index
// into its table.
void addTexts(CDialog& dialog, int id, const char* const* texts, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        dialog.addItem(id, texts[i]);
}

// The one source of the text of a poll row, so that inserted, edited and refreshed rows read
// alike.
gstr entryText(const gcommandSequenceEntry& entry)
{
    gstr text("");
    entry.describe(text, true);
    return text;
}

// A copy of a poll entry of the stored port, against the working tables.
gcommandSequenceEntry* copyEntry(const gcommandSequenceEntry& source, jhashTypedDatabaseTable<gdevice>& devices,
                                 jhashTypedDatabaseTable<glegacyDevice>& legacyDevices)
{
    // The copy is made against the tables passed in, so their devices must already be there when
    // this runs. The unique_ptr frees the request if copying throws; release() then passes it to
    // the entry.
    if (const gcommandRequest* request = source.getRequest()) {
        auto copy = std::make_unique<gcommandRequest>();
        copy->copy(*request, devices);
        return new gcommandSequenceEntry(copy.release());
    }
    // An entry with neither a request nor a legacy poll still yields an entry, with a newly
    // constructed glegacyPoll inside.
    auto copy = std::make_unique<glegacyPoll>();
    if (const glegacyPoll* poll = source.getLegacyPoll())
        copy->copy(*poll, legacyDevices);
    return new gcommandSequenceEntry(copy.release());
}

} // namespace

// Names the polling sequence as a user of a device. The text is appended, so whatever the caller
// has already collected stays in front.
void CEditSerialPortDialog::pollingSequenceReferrer::describeReferrer(gstr& text) const
{
    text.append(stringTableText(pollingSequence));
}

// The two ports choose the mode: neither for a new port, start alone for a new port that begins as
// a duplicate, both for editing. With edit null, OnOK defines the port and sets edit_ itself.
CEditSerialPortDialog::CEditSerialPortDialog(gserialPort* start, gserialPort* edit, QWidget* parent)
    : CDialog(templateId, parent), start_(start), edit_(edit)
{
    setWindowTitle(QStringLiteral("Edit Serial Port"));
    buildControls();
}

CEditSerialPortDialog::~CEditSerialPortDialog()
{
    // Deletes what the rows still hold. After OK in polling mode the poll rows hold null, as their
    // entries belong to the port by then; after Cancel or in waiting mode the entries are deleted
    // here.
    deleteListData();
    pollUses_.clear();
}

void CEditSerialPortDialog::buildControls()
{
    setDialogSize(340, 250);
    // The fields' labels have letters of the program's own, which give way
    // to the letters of the port's usage, its lists and its buttons.
    addOwnLabel(-1, "&Tag:", 7, 9, 60, 8);
    addEdit(tagId, 70, 7, 90, 12);
    addOwnLabel(-1, "&Name:", 7, 25, 60, 8);
    addEdit(nameId, 70, 23, 90, 12);
    addOwnLabel(-1, "&COM port:", 7, 41, 60, 8);
    comPort_ = addControl(comPortId, new CComPortCombo, 70, 39, 90, 60);
    comPort_->setEditable(true);
    comPort_->sortItems();
    // A Qt combo box with entries selects its first one by itself. Clearing the text leaves a new
    // port without a choice, which checkLine can then detect.
    comPort_->setEditText(QString());
    addOwnLabel(-1, "&Baud rate:", 7, 57, 60, 8);
    addComboBox(baudId, false, 70, 55, 90, 100);
    addTexts(*this, baudId, baudTexts, std::size(baudTexts));
    addOwnLabel(-1, "Data &format:", 7, 73, 60, 8);
    addComboBox(dataFormatId, false, 70, 71, 90, 100);
    addTexts(*this, dataFormatId, dataFormats, std::size(dataFormats));
    addOwnLabel(-1, "F&low control:", 7, 89, 60, 8);
    addComboBox(flowId, false, 70, 87, 90, 60);
    addTexts(*this, flowId, flowTexts, std::size(flowTexts));
    addOwnLabel(-1, "Line te&rmination:", 7, 105, 60, 8);
    addComboBox(terminationId, false, 70, 103, 90, 60);
    addTexts(*this, terminationId, terminationTexts, std::size(terminationTexts));
    addOwnLabel(-1, "Minimum de&lay:", 7, 121, 60, 8);
    delay_ = addControl(delayId, new CRealSpinEdit, 70, 119, 60, 12);
    addLabel(-1, "s", 134, 121, 10, 8);

    addOwnLabel(-1, "De&vices:", 7, 138, 60, 8);
    devicesList_ = addListBox(devicesId, 7, 148, 110, 74);
    addButton(editDeviceId, "Ed&it...", 120, 148, 45, 14);
    addButton(deleteDeviceId, "Delete", 120, 164, 45, 14);
    addButton(duplicateDeviceId, "Duplicate...", 120, 180, 45, 14);
    addButton(newDeviceId, "New...", 120, 196, 45, 14);

    // The port's fields and its devices make one column, read before the
    // port's usage and its polls beside them.
    addGroupBox(-1, "Port usage", 170, 4, 163, 64);
    addRadioButton(pollRadioId, "&Poll the port for data", 176, 16, 150, 10);
    addRadioButton(waitRadioId, "&Wait for unsolicited data from the port", 176, 28, 150, 10);
    addLabel(messageLabelId, "Receive &message:", 176, 44, 60, 8);
    // The combo box gets the address of messageCall_, the same object that fillFromPort loads,
    // OnArgs edits and OnOK stores.
    messageCombo_ = addControl(messageComboId, new CProgramCombo(&messageCall_), 176, 53, 110, 60);
    addButton(argsId, "Args...", 290, 52, 38, 14);
    addLabel(pollsLabelId, "Polling se&quence:", 170, 74, 100, 8);
    pollsList_ = addListBox(pollsId, 170, 84, 110, 138);
    pollsList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    addButton(editPollId, "Edit...", 284, 84, 50, 14);
    addButton(deletePollId, "Delete", 284, 100, 50, 14);
    addButton(duplicatePollId, "Duplicate", 284, 116, 50, 14);
    addButton(duplicateDevicePollsId, "Duplicate Device...", 284, 132, 50, 14);
    addButton(newPollId, "New...", 284, 148, 50, 14);
    addButton(IDOK, "OK", 170, 230, 50, 14, true);
    addButton(IDCANCEL, "Cancel", 226, 230, 50, 14);
    addButton(testId, "T&est...", 284, 230, 50, 14);

    // A disabled polls list shows the button face, as a disabled edit does.
    QPalette palette = pollsList_->palette();
    palette.setColor(QPalette::Disabled, QPalette::Base, systemColour(sysColour::buttonFace));
    pollsList_->setPalette(palette);

    // Start state for an empty dialog in polling mode: these controls need a selected row,
    // existing polls or the waiting mode. The selection handlers, OnPortUsage and the fill methods
    // enable them later.
    for (int id : {messageLabelId, messageComboId, argsId, editDeviceId, deleteDeviceId, duplicateDeviceId,
                   editPollId, deletePollId, duplicatePollId, duplicateDevicePollsId})
        enableControl(id, false);

    onCommand(newDeviceId, [this] { OnNewDevice(); });
    onCommand(editDeviceId, [this] { OnEditDevice(); });
    onCommand(deleteDeviceId, [this] { OnDeleteDevice(); });
    onCommand(duplicateDeviceId, [this] { OnDuplicateDevice(); });
    onCommand(newPollId, [this] { OnNewPoll(); });
    onCommand(editPollId, [this] { OnEditPoll(); });
    onCommand(deletePollId, [this] { OnDeletePoll(); });
    onCommand(duplicatePollId, [this] { OnDuplicatePoll(); });
    onCommand(duplicateDevicePollsId, [this] { OnDuplicateDevicePolls(); });
    onCommand(pollRadioId, [this] { OnPortUsage(); });
    onCommand(waitRadioId, [this] { OnPortUsage(); });
    onCommand(argsId, [this] { OnArgs(); });
    onCommand(testId, [this] { OnTest(); });
    QObject::connect(devicesList_, &QListWidget::itemDoubleClicked, this, [this] { OnEditDevice(); });
    QObject::connect(pollsList_, &QListWidget::itemDoubleClicked, this, [this] { OnEditPoll(); });
    // The handlers look at the selected row only and not at the object behind it, so they may run
    // while a row is being removed and its object is already deleted.
    QObject::connect(devicesList_, &QListWidget::itemSelectionChanged, this,
                     [this] { enableDeviceButtons(selectedRowOf(*devicesList_) >= 0); });
    QObject::connect(pollsList_, &QListWidget::itemSelectionChanged, this,
                     [this] { enablePollButtons(selectedRowOf(*pollsList_) >= 0); });
    QObject::connect(messageCombo_, &QComboBox::currentIndexChanged, this, [this] { enableArgs(); });
    // A port needs a tag, so OK follows the text of the tag field on every change.
    QObject::connect(controlAs<QLineEdit>(tagId), &QLineEdit::textChanged, this,
                     [this] { enableControl(IDOK, !controlText(tagId).isEmpty()); });
}

bool CEditSerialPortDialog::OnInitDialog()
{
    // Also taken for a duplicate, where start_ is set and edit_ is null: the fields are filled,
    // but the dialog still behaves as for a new port below.
    if (start_) {
        fillFromPort(*start_);
    } else {
        checkRadioButton(pollRadioId, waitRadioId, pollRadioId);
        delay_->setValue(0);
        selectItem(baudId, defaultBaud);
        selectItem(dataFormatId, defaultDataFormat);
        selectItem(terminationId, 0);
        selectItem(flowId, gserialPort::flowNone);
    }
    // Comes after fillFromPort, which has put the port's program into messageCall_ by now.
    // enableArgs follows because it reads the combo box's current index.
    messageCombo_->fill(true);
    enableArgs();
    if (edit_) {
        // The tag is the key under which the port is defined, and OnOK uses it for that only with
        // a new port, so it cannot be changed when editing.
        controlAs<QLineEdit>(tagId)->setReadOnly(true);
        focusControl(nameId);
    } else {
        setWindowTitle(QString::fromLatin1(stringTableText(newSerialPort)));
        // Needed besides the textChanged handler: an empty field that stays empty sends no signal,
        // and OK would remain enabled.
        enableControl(IDOK, !controlText(tagId).isEmpty());
        focusControl(tagId);
    }
    fieldEdits::limitSpin(*delay_, portFields::minimumDelay);
    // By the MFC convention, false says that the focus has been placed here and must not be moved
    // to the first control.
    return false;
}

void CEditSerialPortDialog::fillFromPort(gserialPort& port)
{
    setControlText(tagId, port.getTag());
    setControlText(nameId, port.getTitle(edit_ != nullptr));
    comPort_->setEditText(toUiPath(port.getDevicePath()));
    fieldEdits::showSeconds(*delay_, port.getMinimumDelay());
    // Above 0 means waiting for data. The radio button and both groups of controls are set from
    // this one flag, as checking the button from code does not go through OnPortUsage here.
    bool wait = port.getWaitForData() > 0;
    checkRadioButton(pollRadioId, waitRadioId, wait ? waitRadioId : pollRadioId);
    enableControl(newPollId, !wait);
    enableControl(pollsId, !wait);
    enableControl(pollsLabelId, !wait);
    enableControl(messageLabelId, wait);
    enableControl(messageComboId, wait);
    selectLineSettings(port);
    // Devices come before polls, since the poll copies made by addWorkingPolls are resolved
    // against the working device tables filled here.
    addWorkingDevices(port);
    messageCall_.assign(port.getMessageControl());
    addWorkingPolls(port);
}

void CEditSerialPortDialog::selectLineSettings(const gserialPort& port)
{
    selectItem(baudId, baudIndex(port.getBaudRate()));
    selectItem(dataFormatId, dataFormatIndex(port));
    // Stored values start at 1 and items at 0, so "LF only", stored as 2, is item 1.
    // writeLineSettings adds the 1 again.
    selectItem(terminationId, port.getLineTermination() - 1);
    selectItem(flowId, port.getFlowControl());
}

// Copies the port's devices into the working tables, in the port's order, and gives each copy a
// row with a gdeviceRef of its own. The stored devices are only read.
void CEditSerialPortDialog::addWorkingDevices(gserialPort& port)
{
    // True when the port itself is edited, false when it serves as the pattern for a duplicate.
    bool keepUsers = edit_ != nullptr;
    for (gdeviceRef* ref = port.firstDevice(); ref; ref = ref->getNext()) {
        gdeviceRef* copy = nullptr;
        if (gdevice* device = ref->getDevice()) {
            gdevice* working = devices_.define(device->getName());
            // When the working table refuses the name, the device gets neither a copy nor a row.
            if (!working)
                continue;
            working->copy(*device, devices_, legacyDevices_, keepUsers);
            copy = new gdeviceRef(working);
        } else if (glegacyDevice* legacy = ref->getLegacyDevice()) {
            glegacyDevice* working = legacyDevices_.define(legacy->getName());
            if (!working)
                continue;
            working->copy(*legacy, devices_, legacyDevices_, keepUsers);
            copy = new gdeviceRef(working);
        }
        // A reference that names no device of either kind leaves copy null and adds no row.
        if (copy)
            portItems::insertRow(*devicesList_, -1, copy->getDisplayName(), portItems::data(copy));
    }
}

// Fills the polls list with copies, which the rows own from here on. The port's own sequence stays
// untouched until writePolls replaces it.
void CEditSerialPortDialog::addWorkingPolls(gserialPort& port)
{
    const gcommandSequence& polls = port.pollingSequence();
    enableControl(duplicateDevicePollsId, !polls.isEmpty());
    for (const gcommandSequenceEntry* e = polls.first(); e; e = e->getNext()) {
        gcommandSequenceEntry* copy = copyEntry(*e, devices_, legacyDevices_);
        portItems::insertRow(*pollsList_, -1, entryText(*copy), portItems::data(copy));
    }
}

bool CEditSerialPortDialog::waitsForData() const { return isChecked(waitRadioId); }

int CEditSerialPortDialog::deviceCount() const { return devicesList_->count(); }

// The handlers pass selectedRowOf() straight in, which is negative without a selection, and rely
// on getting null back then. The same holds for pollAt.
gdeviceRef* CEditSerialPortDialog::deviceAt(int row) const { return portItems::at<gdeviceRef>(*devicesList_, row); }

int CEditSerialPortDialog::pollCount() const { return pollsList_->count(); }

gcommandSequenceEntry* CEditSerialPortDialog::pollAt(int row) const
{
    return portItems::at<gcommandSequenceEntry>(*pollsList_, row);
}

void CEditSerialPortDialog::enableDeviceButtons(bool enable)
{
    for (int id : {editDeviceId, deleteDeviceId, duplicateDeviceId})
        enableControl(id, enable);
}

void CEditSerialPortDialog::enablePollButtons(bool enable)
{
    for (int id : {editPollId, deletePollId, duplicatePollId})
        enableControl(id, enable);
}

// Args goes with a chosen program while the port waits for data.
void CEditSerialPortDialog::enableArgs()
{
    // Index 0 and -1 both count as no program chosen.
    enableControl(argsId, waitsForData() && messageCombo_->currentIndex() > 0);
}

// Switches the controls between polling and waiting. The poll rows are kept while the user tries
// the other mode; only OnOK drops them if waiting is still chosen.
void CEditSerialPortDialog::OnPortUsage()
{
    bool poll = isChecked(pollRadioId);
    enableControl(newPollId, poll);
    enableControl(pollsId, poll);
    enableControl(pollsLabelId, poll);
    enableControl(messageLabelId, !poll);
    enableControl(messageComboId, !poll);
    enableArgs();
    // Waiting always disables the poll buttons, but polling enables them only with a selected row,
    // since Edit, Delete and Duplicate act on that row.
    if (!poll || selectedRowOf(*pollsList_) >= 0)
        enablePollButtons(poll);
}

void CEditSerialPortDialog::OnArgs()
{
    if (!editProgramArguments(messageCall_, this))
        return;
    messageCombo_->update();
}

// --- devices ---

void CEditSerialPortDialog::insertDevice(int row, gdeviceRef* ref)
{
    // A row of -1 appends. The returned row is the real position, which the selection below needs.
    row = portItems::insertRow(*devicesList_, row, ref->getDisplayName(), portItems::data(ref));
    portItems::selectRow(*devicesList_, row);
    enableDeviceButtons(true);
}

void CEditSerialPortDialog::OnNewDevice()
{
    int selected = selectedRowOf(*devicesList_);
    // The new device goes right below the selected one, so selected row 2 gives row 3; without a
    // selection it goes to the end. The row is fixed before the dialogs open.
    int row = selected >= 0 ? selected + 1 : -1;
    CSelectDeviceDriverTypeDialog type(this);
    if (type.DoModal() != IDOK)
        return;
    if (type.regularChosen()) {
        CEditDeviceDialog dialog(this, nullptr, nullptr, this);
        if (dialog.DoModal() == IDOK)
            insertDevice(row, new gdeviceRef(dialog.editedDevice()));
        return;
    }
    CEditLegacyDeviceDialog dialog(this, nullptr, nullptr, this);
    if (dialog.DoModal() == IDOK)
        insertDevice(row, new gdeviceRef(dialog.editedDevice()));
}

void CEditSerialPortDialog::OnEditDevice()
{
    int row = selectedRowOf(*devicesList_);
    gdeviceRef* ref = deviceAt(row);
    if (!ref)
        return;
    if (gdevice* device = ref->getDevice()) {
        // Passing the device twice means editing it in place; OnDuplicateDevice passes it once,
        // with null for the device to edit.
        CEditDeviceDialog dialog(this, device, device, this);
        if (dialog.DoModal() != IDOK)
            return;
    } else {
        // Here the third argument is a driver, not a device: null edits the given legacy device,
        // while OnDuplicateDevice passes the driver for the duplicate.
        CEditLegacyDeviceDialog dialog(this, ref->getLegacyDevice(), nullptr, this);
        if (dialog.DoModal() != IDOK)
            return;
    }
    // The reference stays the same and its device was changed in place, so only the texts need
    // renewing, here and in the polls that name the device.
    portItems::setRowText(*devicesList_, row, ref->getDisplayName());
    portItems::selectRow(*devicesList_, row);
    refreshPollTexts(*ref);
}

// The polls of the device show its new name; selection and scrolling stay.
void CEditSerialPortDialog::refreshPollTexts(const gdeviceRef& ref)
{
    // Holds back repainting until every matching row has its new text.
    pollsList_->setUpdatesEnabled(false);
    for (int row = pollsList_->count() - 1; row >= 0; --row) {
        const gcommandSequenceEntry* entry = pollAt(row);
        if (entry && entry->matches(ref))
            portItems::setRowText(*pollsList_, row, entryText(*entry));
    }
    pollsList_->setUpdatesEnabled(true);
}

void CEditSerialPortDialog::OnDuplicateDevice()
{
    int row = selectedRowOf(*devicesList_);
    gdeviceRef* ref = deviceAt(row);
    if (!ref)
        return;
    gdeviceRef* made = nullptr;
    if (gdevice* device = ref->getDevice()) {
        CEditDeviceDialog dialog(this, device, nullptr, this);
        if (dialog.DoModal() == IDOK)
            made = new gdeviceRef(dialog.editedDevice());
    } else {
        // A duplicate of a legacy device first needs a choice of driver. Cancelling that choice
        // ends the whole operation before any device is made.
        CSelectNewDeviceDriverDialog choice(legacyDevices_, ref->getLegacyDevice(), this);
        if (choice.DoModal() != IDOK)
            return;
        CEditLegacyDeviceDialog dialog(this, ref->getLegacyDevice(), choice.getDriver(), this);
        if (dialog.DoModal() == IDOK)
            made = new gdeviceRef(dialog.editedDevice());
    }
    if (made)
        insertDevice(row + 1, made);
}

// Deletes a device only when nothing uses it. The current polls are entered as references in
// pollUses_, the device is asked whether it is unused, and the references are dropped again before
// anything is deleted.
void CEditSerialPortDialog::OnDeleteDevice()
{
    int row = selectedRowOf(*devicesList_);
    gdeviceRef* ref = deviceAt(row);
    if (!ref)
        return;
    // The check sees exactly the polls of the list as they are now.
    pollUses_.clear();
    for (int i = pollsList_->count() - 1; i >= 0; --i) {
        const gcommandSequenceEntry* entry = pollAt(i);
        if (!entry)
            continue;
        if (const gcommandRequest* request = entry->getRequest())
            request->addReferences(pollUses_, nullptr);
        else if (const glegacyPoll* poll = entry->getLegacyPoll())
            poll->addReferences(pollUses_, nullptr);
    }
    // The two device classes are brought to their common base by casts, because the conditional
    // operator needs one type for both branches.
    greferenceNode& users = ref->getDevice() ? static_cast<greferenceNode&>(*ref->getDevice())
                                             : static_cast<greferenceNode&>(*ref->getLegacyDevice());
    // The answer and the report must come before the clear below, which removes the polls'
    // references. The result is kept in a variable for the test after it.
    bool unused = users.isUnused();
    if (!unused)
        users.reportInUse(inUse);
    pollUses_.clear();
    if (!unused)
        return;
    // The device leaves its working table before it is deleted, so that the table keeps no pointer
    // to freed memory. The reference is deleted last, since it is still asked for its device here.
    if (gdevice* device = ref->getDevice()) {
        devices_.remove(device);
        delete device;
    } else {
        glegacyDevice* legacy = ref->getLegacyDevice();
        legacyDevices_.remove(legacy);
        delete legacy;
    }
    delete devicesList_->takeItem(row);
    delete ref;
    // The next device moves up into the selection. After deleting row 2 of three, count is 2 and
    // row 1 is selected; with an empty list the result is -1 and the buttons go off.
    portItems::selectRow(*devicesList_, std::min(row, devicesList_->count() - 1));
    if (selectedRowOf(*devicesList_) < 0)
        enableDeviceButtons(false);
}

// --- polls ---

void CEditSerialPortDialog::insertPoll(int row, gcommandSequenceEntry* entry)
{
    // The row takes ownership of the entry, until writePolls passes it to the port or the dialog
    // deletes it.
    row = portItems::insertRow(*pollsList_, row, entryText(*entry), portItems::data(entry));
    portItems::selectRow(*pollsList_, row);
    enablePollButtons(true);
}

void CEditSerialPortDialog::OnNewPoll()
{
    int selected = selectedRowOf(*pollsList_);
    CEditPollDialog dialog(this, nullptr, nullptr, this);
    if (dialog.DoModal() == IDOK)
        insertPoll(selected >= 0 ? selected + 1 : -1, dialog.editedEntry());
}

void CEditSerialPortDialog::OnEditPoll()
{
    int row = selectedRowOf(*pollsList_);
    gcommandSequenceEntry* entry = pollAt(row);
    if (!entry)
        return;
    // The same entry twice means editing in place, so the row's pointer stays valid and only its
    // text changes.
    CEditPollDialog dialog(this, entry, entry, this);
    if (dialog.DoModal() != IDOK)
        return;
    portItems::setRowText(*pollsList_, row, entryText(*entry));
    portItems::selectRow(*pollsList_, row);
}

void CEditSerialPortDialog::OnDuplicatePoll()
{
    int row = selectedRowOf(*pollsList_);
    gcommandSequenceEntry* entry = pollAt(row);
    if (!entry)
        return;
    // The entry is only the pattern here. The dialog returns a separate entry, which gets its own
    // row below the source.
    CEditPollDialog dialog(this, entry, nullptr, this);
    if (dialog.DoModal() == IDOK)
        insertPoll(row + 1, dialog.editedEntry());
}

void CEditSerialPortDialog::OnDeletePoll()
{
    int row = selectedRowOf(*pollsList_);
    gcommandSequenceEntry* entry = pollAt(row);
    if (!entry)
        return;
    delete entry;
    // takeItem gives the item to the caller, so it has to be deleted here. Deleting the item does
    // not delete the entry, as Qt knows it only as item data.
    delete pollsList_->takeItem(row);
    portItems::selectRow(*pollsList_, std::min(row, pollsList_->count() - 1));
    if (pollsList_->count() == 0)
        enablePollButtons(false);
}

void CEditSerialPortDialog::OnDuplicateDevicePolls()
{
    CDuplicateDeviceDialog dialog(this, this);
    dialog.DoModal();
}

// Appends a copy, made for the target device, of every poll that matches the source device, then
// selects the first copy and reports how many could be made.
void CEditSerialPortDialog::duplicatePolls(const gdeviceRef& source, const gdeviceRef& target)
{
    int found = 0;
    int made = 0;
    int firstRow = -1;
    // Taken before the loop because copies are appended to the same list. With a live count the
    // loop would visit them too, and would not end if they matched the source.
    int count = pollsList_->count();
    for (int row = 0; row < count; ++row) {
        const gcommandSequenceEntry* entry = pollAt(row);
        if (!entry || !entry->matches(source))
            continue;
        ++found;
        gcommandSequenceEntry* copy = entry->copyForDevice(target);
        // No copy could be made for the target; the poll still counts as found, which the message
        // below makes use of.
        if (!copy)
            continue;
        ++made;
        int at = portItems::insertRow(*pollsList_, -1, entryText(*copy), portItems::data(copy));
        if (firstRow < 0)
            firstRow = at;
    }
    if (firstRow >= 0) {
        portItems::selectRow(*pollsList_, firstRow);
        enablePollButtons(true);
    }
    gstr text;
    // One message for each outcome. With 5 polls found, 5 copies give 10416, 4 give 10414, 2 give
    // 10415 with 3 as the number left out, and none gives 10413. A single poll is handled earlier,
    // so the test for a difference of 1 is reached only with at least one copy made.
    if (found == 0)
        messageBox(10410, gbuttons::ok, gicon::none);
    else if (found == 1 && made == 1)
        messageBox(10412, gbuttons::ok, gicon::information);
    else if (found == 1)
        messageBox(10411, gbuttons::ok, gicon::none);
    else if (made == found)
        messageBox(text.format(10416, found), gbuttons::ok, gicon::information, 10416);
    else if (found - made == 1)
        messageBox(text.format(10414, found), gbuttons::ok, gicon::none, 10414);
    else if (made != 0)
        messageBox(text.format(10415, found, found - made), gbuttons::ok, gicon::none, 10415);
    else
        messageBox(text.format(10413, found), gbuttons::ok, gicon::none, 10413);
}

// --- OK and Test ---

bool CEditSerialPortDialog::checkLine(uint32_t& delay)
{
    if (comPort_->currentText().isEmpty()) {
        messageBox(enterComPort, gbuttons::ok);
        comPort_->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const gsecondsField& field = portFields::minimumDelay;
    // The delay the field showed at the start, or notSet for a new port, goes to readSeconds along
    // with the control.
    gmilliseconds shown = start_ ? start_->getMinimumDelay() : gmilliseconds::notSet;
    // refuseField runs only if the delay could not be read, and its result then becomes the result
    // of the check.
    return fieldEdits::readSeconds(*delay_, field, shown, -1, delay) || refuseField(delayId, field.refusal);
}

// Writes the fields to any port, the stored one from OnOK or the temporary one from OnTest. The
// delay is a parameter because checkLine has already read it.
void CEditSerialPortDialog::writeLineSettings(gserialPort& port, uint32_t delay) const
{
    port.setDevicePath(fromUiPath(comPort_->currentText()));
    port.setMinimumDelay(gmilliseconds(delay));
    int baud = selectedItem(baudId);
    int format = selectedItem(dataFormatId);
    if (format < 0)
        format = defaultDataFormat;
    // Takes the index of dataFormats apart: 9 gives 7 + 9 % 2 = 8 data bits, (9 / 2) % 3 = 1 for
    // even parity and 9 / 6 + 1 = 2 stop bits, so 8E2. Without a selection, baud rate and format
    // use their defaults, so a negative index does not reach the table or the arithmetic.
    port.setSettings(baud >= 0 ? baudRates[baud] : baudRates[fallbackBaud], 7 + format % 2, (format / 2) % 3,
                     format / 6 + 1);
    port.setFlowControl(std::max(selectedItem(flowId), 0));
    // Without a selection the index is -1 and 0 is stored.
    port.setLineTermination(selectedItem(terminationId) + 1);
}

void CEditSerialPortDialog::OnOK()
{
    uint32_t delay = 0;
    // Everything that can be refused is checked before the port is written: the line fields here
    // and the tag below. A refusal leaves the dialog open.
    if (!checkLine(delay))
        return;
    gstr tag = controlText(tagId);
    bool wait = waitsForData();
    if (!edit_) {
        // define() returns null for a tag that is taken. Nothing has been written at that point,
        // so the user can correct the tag and press OK again.
        gserialPort* made = station::serialPorts().define(tag);
        if (!made) {
            messageBox(tagTaken, gbuttons::ok);
            return;
        }
        edit_ = made;
    }
    writeDevices(*edit_, wait);
    // The two usages exclude each other in the stored port: polling clears the message program,
    // and waiting clears the polling sequence.
    if (!wait) {
        edit_->clearMessageControl();
        writePolls(*edit_);
    } else {
        // The arguments are already in messageCall_; the program is taken from the combo box only
        // now.
        messageCall_.setProgram(messageCombo_->selectedProgram());
        edit_->setMessageControl(messageCall_);
        edit_->pollingSequence().clear();
    }
    gstr name = controlText(nameId);
    // A name left as it was keeps a title that equals the tag.
    if (name != edit_->getTitle(false))
        edit_->setTitle(name.isEmpty() || name.compare(tag) == 0 ? gstrSlice::empty : gstrSlice(name));
    writeLineSettings(*edit_, delay);
    edit_->setWaitForData(wait ? 1 : 0);
    EndDialog(IDOK);
}

// Rebuilds the port's devices from the rows, so the list order becomes the port's order. The port
// receives copies, and the working devices stay with the dialog.
void CEditSerialPortDialog::writeDevices(gserialPort& port, bool wait)
{
    port.clearDevices();
    for (int row = 0; row < devicesList_->count(); ++row) {
        gdeviceRef* ref = deviceAt(row);
        if (!ref)
            continue;
        // A polled port keeps no message programs on its devices either. This has to happen before
        // the device is copied to the port.
        if (!wait)
            ref->clearMessageControl();
        if (gdevice* device = ref->getDevice())
            port.addDeviceCopy(*device);
        else
            port.addLegacyDeviceCopy(*ref->getLegacyDevice());
    }
    // Runs after the loop, when every listed device has been added again.
    port.purgeUndefinedDevices();
}

// The entries go over to the port's polling sequence.
void CEditSerialPortDialog::writePolls(gserialPort& port)
{
    gcommandSequence polls(gcommandSequence::polling, kw::NONE);
    for (int row = 0; row < pollsList_->count(); ++row) {
        gcommandSequenceEntry* entry = pollAt(row);
        if (!entry)
            continue;
        polls.append(entry);
        // The sequence has the entry now. Setting the row to null keeps deleteListData from
        // deleting it a second time.
        pollsList_->item(row)->setData(Qt::UserRole, portItems::data<gcommandSequenceEntry>(nullptr));
    }
    port.pollingSequence().takeOver(polls);
    // The temporary sequence was built without an owner, so the port is entered after the
    // takeover, with null for the device.
    port.pollingSequence().setOwner(&port, static_cast<gdevice*>(nullptr));
}

// Tests the settings as shown, without saving. The delay used is the longest of the port's and
// those of the device drivers: with 100 in the field and drivers at 250 and 50, it is 250.
void CEditSerialPortDialog::OnTest()
{
    uint32_t delay = 0;
    if (!checkLine(delay))
        return;
    for (int row = 0; row < devicesList_->count(); ++row) {
        gdeviceRef* ref = deviceAt(row);
        g2driver* driver = ref ? ref->getDriver() : nullptr;
        // Durations, not time stamps: compared as counts.
        if (driver && driver->getDelay().isSet() && driver->getDelay().get() > delay)
            delay = driver->getDelay().get();
    }
    // Local and not defined in the station's table, so the stored port keeps its settings. It must
    // outlive DoModal, because the test dialog works with its address.
    gserialPort port;
    writeLineSettings(port, 0);
    port.setMinimumDelay(gmilliseconds(delay));
    CTestPortDialog test(this, &port, this);
    test.DoModal();
}

// Deletes the references and poll entries behind the rows, but not the devices the references
// name. Each pointer is set to null afterwards, so a later look at the row finds nothing, and rows
// already emptied by writePolls do no harm, as deleting null has no effect.
void CEditSerialPortDialog::deleteListData()
{
    for (int row = 0; row < devicesList_->count(); ++row) {
        delete deviceAt(row);
        devicesList_->item(row)->setData(Qt::UserRole, portItems::data<gdeviceRef>(nullptr));
    }
    for (int row = 0; row < pollsList_->count(); ++row) {
        delete pollAt(row);
        pollsList_->item(row)->setData(Qt::UserRole, portItems::data<gcommandSequenceEntry>(nullptr));
    }
}
