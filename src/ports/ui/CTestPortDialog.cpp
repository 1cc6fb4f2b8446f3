/*
 * Sends one command, or a whole sequence, to a serial device and shows the bytes that went out,
 * the bytes that came back and the outcome. Filling runs from device to command to parameter
 * panel, since each list depends on the selection before it. Each action goes through runAction,
 * which disables the controls, installs the wait hook, lets the action open the port and closes it
 * again. The hook pumps events during a wait, so handlers can run in the middle of an exchange;
 * busy_, stopRequested_ and closeRequested_ keep that in order. The element list points into
 * transaction_, so it is reset before the transaction is replaced.
 */
#include "ports/ui/CTestPortDialog.h"

#include "foundation/jbuffer.h"
#include "foundation/jhashIterator.h"
#include "g2driver/editor/CParameterValuesPanel.h"
#include "g2driver/model/g2driver.h"
#include "g2driver/model/g2serialTransaction.h"
#include "g2driver/model/gexchangeResult.h"
#include "legacy/glegacyDriver.h"
#include "platform/modalRun.h"
#include "platform/settingsStore.h"
#include "platform/textCodec.h"
#include "platform/waitCursor.h"
#include "ports/gcommandRequest.h"
#include "ports/gcommandSequenceEntry.h"
#include "ports/gdevice.h"
#include "ports/gdeviceRef.h"
#include "ports/glegacyDevice.h"
#include "ports/gserialPort.h"
#include "ports/ui/CComPortCombo.h"
#include "ports/ui/CEditSerialPortDialog.h"
#include "ports/ui/CResponseElementsList.h"
#include "ports/ui/CSendingCommandsDialog.h"
#include "resources/stringTable.h"
#include "shell/CAutoWidthCombo.h"
#include "shell/CEscapedStringEdit.h"
#include "shell/portDialogItems.h"

#include <QCoreApplication>

namespace {

constexpr const char* dialogSection = "Dialogs\\Test Port";
constexpr const char* settingsSection = "Settings\\Test Port";

// String table ids: some are shown in message boxes, others in the status line, and notSentText
// serves both.
constexpr int noDevices = 10599;
constexpr int cannotOpen = 10034;
constexpr int waitingDelay = 10308;
constexpr int waitingResponse = 10309;
constexpr int sentText = 10193;
constexpr int timedOutText = 10302;
constexpr int notSentText = 13020;
constexpr int validText = 10240;
constexpr int errorText = 10233;
constexpr int nothingToSend = 10608;
constexpr int allSent = 10210;
constexpr int timeoutBox = 10215;
constexpr int errorBox = 10214;

// A result without its own case, a timeout among them, reads as timed out.
int resultText(int result)
{
    switch (result) {
    case gexchangeResult::sent: return sentText;
    case gexchangeResult::valid: return validText;
    case gexchangeResult::error: return errorText;
    case gexchangeResult::notSent: return notSentText;
    default: return timedOutText;
    }
}

// The message box of a sequence run that stopped at an entry.
int failureBox(int result)
{
    switch (result) {
    case gexchangeResult::error: return errorBox;
    case gexchangeResult::notSent: return notSentText;
    default: return timeoutBox;
    }
}

// The length comes from the window itself, so zero bytes in a binary reply don't cut the display
// short.
gstrSlice windowOf(const g2serialTransaction& transaction)
{
    return {transaction.windowStart(), transaction.windowUsed()};
}

// The controls that start an action or change what it sends.
constexpr int actionControls[] = {CTestPortDialog::useSpecifiedId, CTestPortDialog::useOtherId,
                                  CTestPortDialog::comPortId,      CTestPortDialog::deviceId,
                                  CTestPortDialog::commandId,      CTestPortDialog::sendId,
                                  CTestPortDialog::initDeviceId,   CTestPortDialog::reinitDeviceId,
                                  CTestPortDialog::initPortId,     CTestPortDialog::pollPortId,
                                  CTestPortDialog::showTextId,     CTestPortDialog::showHexId};

} // namespace

// Only builds and connects the controls. Lists, saved choices and enabled states follow in
// OnInitDialog.
CTestPortDialog::CTestPortDialog(CEditSerialPortDialog* owner, gserialPort* port, QWidget* parent)
    : CDialog(templateId, parent), owner_(owner), port_(port)
{
    setWindowTitle(QStringLiteral("Test Port"));
    setDialogSize(300, 198);
    addRadioButton(useSpecifiedId, "&Use specified port", 7, 7, 90, 10);
    addRadioButton(useOtherId, "Use:", 100, 7, 30, 10);
    comPort_ = addControl(comPortId, new CComPortCombo, 132, 6, 100, 60);
    addLabel(-1, "&Device:", 7, 24, 40, 8);
    devices_ = addControl(deviceId, new CAutoWidthCombo, 50, 22, 182, 100);
    addLabel(-1, "&Command:", 7, 40, 40, 8);
    commands_ = addControl(commandId, new CAutoWidthCombo, 50, 38, 182, 100);
    addButton(IDOK, "Close", 240, 6, 54, 14);
    addButton(sendId, "&Send", 240, 22, 54, 14, true);
    addButton(initDeviceId, "I&nit Device", 240, 38, 54, 14);
    addButton(reinitDeviceId, "&Reinit Device", 240, 54, 54, 14);
    addButton(initPortId, "&Init Port", 240, 70, 54, 14);
    addButton(pollPortId, "&Poll Port", 240, 86, 54, 14);
    addLabel(-1, "Command data:", 7, 58, 100, 8);
    commandData_ = addControl(commandDataId, new CEscapedStringEdit, 7, 68, 228, 12);
    addLabel(-1, "Response data:", 7, 84, 100, 8);
    responseData_ = addControl(responseDataId, new CEscapedStringEdit, 7, 94, 228, 12);
    addLabel(-1, "Response elements:", 7, 110, 100, 8);
    elements_ = addControl(elementsId, new CResponseElementsList, 7, 120, 228, 60);
    addRadioButton(showTextId, "Show as &text", 240, 120, 54, 10);
    addRadioButton(showHexId, "Show as &hex", 240, 132, 54, 10);
    addLabel(statusId, "", 7, 184, 286, 8);
    // The panel starts one unit high at the bottom edge; layOutPanel enlarges the dialog once a
    // command with parameters is selected.
    panel_ = addControl(panelId, new CParameterValuesPanel(false), 7, 196, 286, 1);
    commandData_->setReadOnly(true);
    responseData_->setReadOnly(true);
    // Two separate groups, so choosing text or hex leaves the port choice alone.
    portItems::groupRadios(*this, {useSpecifiedId, useOtherId});
    portItems::groupRadios(*this, {showTextId, showHexId});

    onCommand(sendId, [this] { OnSend(); });
    onCommand(initDeviceId, [this] { runSequence(0); });
    onCommand(reinitDeviceId, [this] { runSequence(1); });
    onCommand(initPortId, [this] { runSequence(2); });
    onCommand(pollPortId, [this] { runSequence(3); });
    onCommand(useSpecifiedId, [this] { OnUseClicked(); });
    onCommand(useOtherId, [this] { OnUseClicked(); });
    onCommand(showTextId, [this] { OnShowAsClicked(); });
    onCommand(showHexId, [this] { OnShowAsClicked(); });
    // QComboBox::activated fires on a user's choice but not on setCurrentIndex, so code that
    // changes the selection must call fillCommands or layOutPanel itself.
    QObject::connect(devices_, &QComboBox::activated, this, [this] { OnDeviceChange(); });
    QObject::connect(commands_, &QComboBox::activated, this, [this] { OnCommandChange(); });
}

CTestPortDialog::~CTestPortDialog()
{
    // A dialog that ended early for want of devices has empty lists; writing then would drop the
    // saved port path.
    if (initialised_)
        writeSettings();
    // The list is reset while transaction_ still exists; the member is destroyed after this body.
    elements_->resetList();
}

bool CTestPortDialog::OnInitDialog()
{
    // Any nonzero value becomes 1, because OnShowAsClicked compares the mode with exactly 0 or 1.
    hexMode_ = profileInt(dialogSection, "HexMode", 0) != 0 ? 1 : 0;
    gstr path = profileString(dialogSection, "Path", "");
    // PortOverride counts only when no path is saved: 1 gives COM1, 2 gives COM2, and other values
    // leave the specified port in use.
    if (path.isEmpty()) {
        int override = profileInt(dialogSection, "PortOverride", 0);
        if (override == 1 || override == 2)
            path.assign(override == 1 ? "COM1" : "COM2");
    }
    gstr driver = profileString(settingsSection, "Driver", "");
    gstr command = profileString(settingsSection, "Command", "");
    // The size without parameter editors, taken before fillCommands can enlarge the dialog;
    // layOutPanel computes from it.
    noted_ = size();
    setChecked(hexMode_ ? showHexId : showTextId, true);
    commandData_->setHexMode(hexMode_, true);
    responseData_->setHexMode(hexMode_, true);
    elements_->setHexMode(hexMode_);
    // initialised_ stays false on this way out, so the destructor leaves the settings as they
    // were.
    if (owner_->deviceCount() == 0) {
        messageBox(noDevices, gbuttons::ok);
        EndDialog(IDCANCEL);
        return true;
    }
    // The devices come first, because fillCommands reads the selected one.
    fillDevices(driver);
    fillCommands(command);
    choosePort(path);
    initialised_ = true;
    return true;
}

// The saved device is found again by its tag, the property it is saved by.
void CTestPortDialog::fillDevices(const gstr& savedDriver)
{
    bool anyInitialization = false;
    int saved = -1;
    for (int row = 0; row < owner_->deviceCount(); ++row) {
        gdeviceRef* ref = owner_->deviceAt(row);
        if (!ref)
            continue;
        // Null entries are skipped, so a combo row may differ from the owner's row. The item
        // therefore carries the device pointer, and selections are resolved through it.
        devices_->addItem(toUiText(ref->getDisplayName()), portItems::data(ref));
        // The first match wins when several devices share the saved name.
        if (saved < 0 && ref->getName().compare(savedDriver) == 0)
            saved = devices_->count() - 1;
        anyInitialization = anyInitialization || ref->hasInitialization();
    }
    enableControl(initPortId, anyInitialization);
    enableControl(pollPortId, owner_->pollCount() > 0);
    devices_->setCurrentIndex(saved >= 0 ? saved : 0);
}

gdeviceRef* CTestPortDialog::selectedDevice() const { return portItems::selected<gdeviceRef>(*devices_); }

// Selects the saved COM device if it is still listed. An empty or vanished path falls back to the
// specified port.
void CTestPortDialog::choosePort(gstr path)
{
    int found = path.isEmpty() ? -1 : comPort_->findText(toUiPath(path), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0) {
        comPort_->setCurrentIndex(found);
        setChecked(useOtherId, true);
        enableControl(comPortId, true);
        return;
    }
    setChecked(useSpecifiedId, true);
    // The first COM device is preselected even though the combo is disabled, so switching to the
    // other radio button has a device ready.
    comPort_->setCurrentIndex(comPort_->count() > 0 ? 0 : -1);
    enableControl(comPortId, false);
    if (comPort_->count() == 0)
        enableControl(useOtherId, false);
}

// The current command text is handed on as the wanted name, so a command of the same name stays
// selected on the new device.
void CTestPortDialog::OnDeviceChange() { fillCommands(fromUiText(commands_->currentText())); }

// Brings the command list, buttons and panel in line with the selected device, then selects the
// command named by the tag, or the first one if there is no such command. Afterwards at most one
// of currentDevice_ and currentLegacyDevice_ is set, and this tells the other methods which
// command type the combo items hold.
void CTestPortDialog::fillCommands(const gstr& tag)
{
    gdeviceRef* ref = selectedDevice();
    enableControl(initDeviceId, ref && ref->hasInitialization());
    enableControl(reinitDeviceId, ref && ref->hasReinitialization());
    gdevice* device = ref ? ref->getDevice() : nullptr;
    if (device) {
        g2driver* driver = device->getDriver();
        // Two devices with the same driver share one command list, so moving between them keeps
        // it. Coming from a legacy device, currentDevice_ is null and the list is rebuilt. The
        // comparison needs the old currentDevice_, so the member is updated afterwards.
        if (!currentDevice_ || currentDevice_->getDriver() != driver) {
            commands_->clear();
            jhashTypedIterator<g2driverCommand> it;
            if (driver)
                it.attach(driver->commands());
            g2driverCommand* command = nullptr;
            while (driver && it.get(command)) {
                // The hash gives no useful order, so the names are sorted on insertion; undefined
                // commands are left out.
                if (command->isDefined())
                    portItems::insertSorted(*commands_, command->getName(), portItems::data(command));
            }
        }
        currentLegacyDevice_ = nullptr;
        currentDevice_ = device;
    } else {
        // Clearing currentDevice_ makes the next G2 device rebuild the list, which from here on
        // holds legacy commands.
        currentDevice_ = nullptr;
        currentLegacyDevice_ = ref ? ref->getLegacyDevice() : nullptr;
        commands_->clear();
        glegacyDriver* driver = currentLegacyDevice_ ? currentLegacyDevice_->getDriver() : nullptr;
        if (driver) {
            jhashTypedIterator<glegacyCommand> it(driver->commands());
            glegacyCommand* command = nullptr;
            while (it.get(command)) {
                if (command->isDefined())
                    portItems::insertSorted(*commands_, command->getName(), portItems::data(command));
            }
        }
    }
    int index = commands_->findText(toUiText(tag), Qt::MatchExactly | Qt::MatchCaseSensitive);
    commands_->setCurrentIndex(index >= 0 ? index : (commands_->count() > 0 ? 0 : -1));
    enableControl(sendId, commands_->count() > 0);
    layOutPanel();
}

void CTestPortDialog::OnCommandChange() { layOutPanel(); }

// The parameter editors of the selected G2 command below the dialog's
// template; none for a legacy command.
void CTestPortDialog::layOutPanel()
{
    int height = 0;
    // The item data is an untyped pointer, and it may be read as a G2 command only while
    // currentDevice_ is set.
    const g2driverCommand* command = currentDevice_ ? portItems::selected<g2driverCommand>(*commands_) : nullptr;
    if (command)
        height = panel_->setParameters(command->parameters().ordered());
    else
        panel_->clear();
    // Computed from the noted size, not the present one, so heights don't add up: a panel of 40
    // followed by one of 25 gives the noted height plus 25, not plus 65.
    resize(noted_.width(), noted_.height() + height);
}

void CTestPortDialog::OnUseClicked() { enableControl(comPortId, isChecked(useOtherId)); }

void CTestPortDialog::OnShowAsClicked()
{
    int hex = isChecked(showHexId) ? 1 : 0;
    // A click on the button already chosen changes nothing.
    if (hex == hexMode_)
        return;
    hexMode_ = hex;
    commandData_->setHexMode(hex, true);
    responseData_->setHexMode(hex, true);
    elements_->setHexMode(hex);
}

// --- actions ---

template <class F>
void CTestPortDialog::runAction(F action)
{
    // Events are processed during a wait, so a handler can arrive here while an action is still
    // running; the second one is dropped.
    if (busy_)
        return;
    busy_ = true;
    // A stop from an earlier action must not end the first wait of this one.
    stopRequested_ = false;
    for (int id : actionControls)
        enableControl(id, false);
    // The port calls the hook while it waits; a false return ends the wait.
    port_->setWaitHook([this] { return keepWaiting(); });
    action();
    // The hook captures this dialog, and the port isn't owned by it, so the hook must not stay
    // behind.
    port_->setWaitHook({});
    // Runs whatever the action did, also after a failed open and after runSequence has already
    // closed the port.
    port_->closeForTest();
    enableActions();
    busy_ = false;
    // A close asked for during the action is carried out here, when the action no longer uses the
    // dialog's members.
    if (closeRequested_)
        EndDialog(IDOK);
}

// What the controls allow for the selection as it is after an action.
void CTestPortDialog::enableActions()
{
    // These five are available whatever the data. The rest follow the same conditions as in
    // fillDevices, fillCommands and choosePort, so a changed condition has to be changed in both
    // places.
    for (int id : {useSpecifiedId, deviceId, commandId, showTextId, showHexId})
        enableControl(id, true);
    enableControl(useOtherId, comPort_->count() > 0);
    enableControl(comPortId, isChecked(useOtherId));
    enableControl(sendId, commands_->count() > 0);
    const gdeviceRef* ref = selectedDevice();
    enableControl(initDeviceId, ref && ref->hasInitialization());
    enableControl(reinitDeviceId, ref && ref->hasReinitialization());
    bool anyInitialization = false;
    for (int row = 0; row < owner_->deviceCount(); ++row) {
        const gdeviceRef* device = owner_->deviceAt(row);
        anyInitialization = anyInitialization || (device && device->hasInitialization());
    }
    enableControl(initPortId, anyInitialization);
    enableControl(pollPortId, owner_->pollCount() > 0);
}

// Processing all events, user input included, is what lets a click on Close reach OnOK during a
// wait.
bool CTestPortDialog::keepWaiting()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return !stopRequested_;
}

// When idle it closes at once. During an action it sets two flags: the first ends the wait, the
// second makes runAction close the dialog afterwards. requestStop sets just the first, so the
// dialog then stays open.
void CTestPortDialog::OnOK()
{
    if (!busy_) {
        EndDialog(IDOK);
        return;
    }
    stopRequested_ = true;
    closeRequested_ = true;
}

// Escape takes the same path, so it can't end the dialog under a running exchange.
void CTestPortDialog::OnCancel() { OnOK(); }

bool CTestPortDialog::openPort()
{
    gstr name;
    if (isChecked(useOtherId))
        name = fromUiPath(comPort_->currentText());
    // A null name is passed when the specified port is chosen, otherwise the path picked in the
    // combo.
    if (port_->openForTest(isChecked(useOtherId) ? name.data() : nullptr))
        return true;
    // Bytes and elements of an earlier exchange would otherwise look like the result of this
    // attempt.
    commandData_->setValue(gstrSlice::empty);
    responseData_->setValue(gstrSlice::empty);
    forgetKept();
    setControlText(statusId, "");
    messageBox(cannotOpen, gbuttons::ok);
    return false;
}

void CTestPortDialog::forgetKept()
{
    // From user to used: the list shows the transaction's elements, and the transaction was made
    // from the request.
    elements_->resetList();
    transaction_.reset();
    request_.reset();
}

void CTestPortDialog::showStatus(int textId, const gstrSlice& more)
{
    gstr text(stringTableText(textId));
    text.append(more);
    setControlText(statusId, text);
    // Painted at once, because the caller may go straight into a wait.
    repaint();
}

void CTestPortDialog::repaintNow()
{
    commandData_->repaint();
    repaint();
    elements_->repaint();
}

void CTestPortDialog::showResult(int result, const g2serialTransaction* transaction)
{
    gstr values("");
    // Only an error adds the transaction's values to the status; legacy exchanges pass null and
    // show the bare text.
    if (result == gexchangeResult::error && transaction)
        transaction->describeValues(values);
    showStatus(resultText(result), values);
}

void CTestPortDialog::OnSend()
{
    if (commands_->currentIndex() < 0)
        return;
    if (currentDevice_) {
        // The values are read before the action starts, so a rejected entry neither opens the port
        // nor clears the last result.
        g2driverParameterValueTable values(5);
        if (!panel_->getValues(values, false))
            return;
        runAction([&] {
            if (!openPort())
                return;
            // The old transaction was made from the old request, so both list and transaction go
            // before request_ is replaced.
            elements_->resetList();
            transaction_.reset();
            request_ = std::make_unique<gcommandRequest>();
            request_->setCommand(portItems::selected<g2driverCommand>(*commands_));
            request_->setDevice(currentDevice_);
            request_->values().copyFrom(values);
            sendG2Command(request_.get());
        });
        return;
    }
    const glegacyCommand* command = portItems::selected<glegacyCommand>(*commands_);
    if (!command)
        return;
    runAction([&] {
        if (openPort())
            sendLegacyCommand(*command);
    });
}

// Builds the command bytes from the request, shows them, sends them, and then waits for a reply or
// just for the command's delay. The port must already be open.
void CTestPortDialog::sendG2Command(gcommandRequest* request)
{
    responseData_->setValue(gstrSlice::empty);
    elements_->resetList();
    setControlText(statusId, "");
    transaction_.reset();
    // A kept request is dropped unless it is the very one being sent, as it is when OnSend calls.
    if (request_.get() != request)
        request_.reset();
    transaction_ = std::make_unique<g2serialTransaction>(*request, nullptr);
    transaction_->buildCommand(transaction_->getOutput());
    // Shown before sending, so the bytes can be read even if the send fails.
    commandData_->setValue(transaction_->getOutput().allBytes());
    repaintNow();
    if (!transaction_->getOutput().send(*port_)) {
        showResult(gexchangeResult::notSent, nullptr);
        return;
    }
    waitCursor wait;
    // A window size above zero means a response is expected; with zero there is nothing to
    // receive.
    if (transaction_->getWindowSize() > 0) {
        showStatus(waitingResponse);
        int result = port_->receiveTransaction(*transaction_);
        responseData_->setValue(windowOf(*transaction_));
        // The list keeps showing this transaction, which is why transaction_ stays alive after the
        // exchange.
        elements_->setTransaction(transaction_.get());
        showResult(result, transaction_.get());
        return;
    }
    showStatus(waitingDelay);
    if (const g2driverCommand* command = request->getCommand())
        port_->waitAfterCommand(*command);
    showStatus(sentText);
}

void CTestPortDialog::sendLegacyCommand(const glegacyCommand& command)
{
    responseData_->setValue(gstrSlice::empty);
    setControlText(statusId, "");
    forgetKept();
    commandData_->setValue(command.getString());
    repaintNow();
    if (!port_->writeCommandForTest(command.getString())) {
        showResult(gexchangeResult::notSent, nullptr);
        return;
    }
    waitCursor wait;
    const glegacyResponse* response = command.getResponse();
    // The marker is recognised by its address. Like a null response, it leads to the delay instead
    // of a receive.
    if (response && response != glegacyCommand::replyMarker()) {
        showStatus(waitingResponse);
        jbuffer reply;
        int result = port_->receiveLegacy(reply, *response);
        // Passed with its length, since the reply may contain zero bytes.
        responseData_->setValue(gstrSlice(reinterpret_cast<const char*>(reply.data()), reply.used()));
        showResult(result, nullptr);
        return;
    }
    showStatus(waitingDelay);
    port_->waitAfterLegacyCommand(command);
    showStatus(sentText);
}

// The mode goes on to the sending window: 0 initialises the device, 1 reinitialises it, 2
// initialises the port and 3 polls it. On a failure, the stopped exchange is shown as if it had
// been sent singly.
void CTestPortDialog::runSequence(int mode)
{
    runAction([&] {
        if (!openPort())
            return;
        commandData_->setValue(gstrSlice::empty);
        responseData_->setValue(gstrSlice::empty);
        forgetKept();
        setControlText(statusId, "");
        repaintNow();
        CSendingCommandsDialog sending(*this, mode);
        int result = sending.doModal();
        // Closed before any message box opens, so the port isn't held while the user reads it.
        port_->closeForTest();
        if (result == gexchangeResult::nothingSent) {
            messageBox(nothingToSend, gbuttons::ok, gicon::error);
            return;
        }
        if (result == gexchangeResult::sent || result == gexchangeResult::valid) {
            messageBox(allSent, gbuttons::ok, gicon::information);
            return;
        }
        bool error = result == gexchangeResult::error;
        // Taken over before selectEntry, which uses transaction_ to find the device, and before
        // the sending window goes out of scope.
        transaction_ = sending.takeFailedTransaction();
        selectEntry(sending.failedEntry());
        gstr status(stringTableText(resultText(result)));
        if (transaction_) {
            if (error)
                transaction_->describeValues(status);
            commandData_->setValue(transaction_->getOutput().allBytes());
            responseData_->setValue(windowOf(*transaction_));
            elements_->setTransaction(transaction_.get());
        } else {
            // Without a transaction the failed entry was a legacy command, so its bytes come from
            // the sending window.
            commandData_->setValue(sending.getFailedLegacyCommandBytes());
            responseData_->setValue(sending.collectedReplyBytes());
        }
        setControlText(statusId, status);
        messageBox(failureBox(result), gbuttons::ok, gicon::error);
    });
}

// The failed device and command become the selection, with the values the
// entry sent.
void CTestPortDialog::selectEntry(const gcommandSequenceEntry* entry)
{
    int found = -1;
    // Searches from the last row and stops at the first hit: a device in rows 1 and 3 is selected
    // in row 3.
    for (int i = devices_->count() - 1; i >= 0 && found < 0; --i) {
        const gdeviceRef* ref = portItems::at<gdeviceRef>(*devices_, i);
        const glegacyDevice* legacy = entry ? entry->getLegacyDevice() : nullptr;
        bool same = transaction_ ? ref->getDevice() && ref->getDevice() == transaction_->getDevice()
                                 : legacy && ref->getLegacyDevice() == legacy;
        if (same)
            found = i;
    }
    // With no match this is -1, and fillCommands then finds no device and empties the command
    // list.
    devices_->setCurrentIndex(found);
    gstr tag("");
    if (entry && entry->getCommand())
        tag = entry->getCommand()->getName();
    else if (entry && entry->getLegacyCommand())
        tag = entry->getLegacyCommand()->getName();
    panel_->clear();
    fillCommands(tag);
    // Must follow fillCommands, which lays out the editors these values go into.
    if (const gcommandRequest* request = entry ? entry->getRequest() : nullptr)
        panel_->setValues(request->values());
}

void CTestPortDialog::writeSettings()
{
    writeProfileInt(dialogSection, "HexMode", hexMode_);
    // A missing path stands for the specified port at the next start, so the value is deleted
    // rather than written empty.
    if (isChecked(useOtherId))
        writeProfileString(dialogSection, "Path", fromUiPath(comPort_->currentText()));
    else
        deleteProfileValue(dialogSection, "Path");
    // OnInitDialog has already turned it into a path. Left in place, a 2 would bring COM2 back
    // after the user had returned to the specified port.
    deleteProfileValue(dialogSection, "PortOverride");
    if (const gdeviceRef* ref = selectedDevice())
        writeProfileString(settingsSection, "Driver", ref->getName());
    if (commands_->currentIndex() >= 0)
        writeProfileString(settingsSection, "Command", fromUiText(commands_->currentText()));
}
