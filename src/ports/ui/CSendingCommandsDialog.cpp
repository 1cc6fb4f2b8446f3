/*
 * Sends a chosen set of sequence entries over the test port, one at a time, inside a single call.
 * doModal shows the window and does not return until run has finished. Control goes from run
 * through runDevice and runSequence to sendEntry, which hands over to sendRequest or sendLegacy; a
 * false from sendEntry unwinds the whole chain. The last result, the failed entry, its transaction
 * and the collected reply bytes stay in members for the caller to read afterwards.
 */
#include "ports/ui/CSendingCommandsDialog.h"

#include "foundation/jbuffer.h"
#include "g2driver/model/g2serialTransaction.h"
#include "g2driver/model/gexchangeResult.h"
#include "legacy/glegacyCommand.h"
#include "platform/textCodec.h"
#include "platform/waitCursor.h"
#include "ports/gcommandRequest.h"
#include "ports/gcommandSequence.h"
#include "ports/gcommandSequenceEntry.h"
#include "ports/gdevice.h"
#include "ports/gdeviceRef.h"
#include "ports/glegacyPoll.h"
#include "ports/gserialPort.h"
#include "ports/ui/CEditSerialPortDialog.h"
#include "ports/ui/CTestPortDialog.h"
#include "resources/stringTable.h"

#include <QCoreApplication>

namespace {

constexpr int waitingDelay = 10308;
constexpr int waitingResponse = 10309;

// A command that expects no response ends as sent, so that counts as success beside a valid reply.
bool succeeded(int result) { return result == gexchangeResult::valid || result == gexchangeResult::sent; }

} // namespace

CSendingCommandsDialog::CSendingCommandsDialog(CTestPortDialog& testPort, int mode)
    : CDialog(templateId, &testPort), testPort_(testPort), mode_(mode), lastResult_(gexchangeResult::nothingSent)
{
    setWindowTitle(QStringLiteral("Sending Commands"));
    setDialogSize(200, 62);
    addLabel(-1, "Device:", 7, 7, 40, 8);
    addLabel(deviceId, "", 50, 7, 143, 8);
    addLabel(-1, "Command:", 7, 19, 40, 8);
    addLabel(commandId, "", 50, 19, 143, 8);
    addLabel(statusId, "", 7, 31, 186, 8);
    addButton(IDCANCEL, "Cancel", 143, 43, 50, 14);
    // doModal uses show(), so this setting is what blocks input to the Test Port; it has to be
    // made before the window is shown.
    setWindowModality(Qt::WindowModal);
}

CSendingCommandsDialog::~CSendingCommandsDialog() = default;

int CSendingCommandsDialog::doModal()
{
    ensureInitialized();
    show();
    run();
    hide();
    testPort_.activateWindow();
    return lastResult_;
}

// Cancel (or closing the window) stops the wait of the entry being sent; the
// run ends there.
void CSendingCommandsDialog::OnCancel() { testPort_.requestStop(); }

// Moving empties the member, so a second call returns null.
std::unique_ptr<g2serialTransaction> CSendingCommandsDialog::takeFailedTransaction()
{
    return std::move(failedTransaction_);
}

const gstr& CSendingCommandsDialog::getFailedLegacyCommandBytes() const
{
    // Static because the function returns a reference, which must stay valid when there is no
    // failed entry or it has no legacy command.
    static const gstr none("");
    const glegacyCommand* command = failedEntry_ ? failedEntry_->getLegacyCommand() : nullptr;
    return command ? command->getString() : none;
}

void CSendingCommandsDialog::showStatus(const gstr& text)
{
    setControlText(statusId, text);
    // Draws at once, since the port call that follows starts before control returns to the event
    // loop.
    repaint();
}

void CSendingCommandsDialog::run()
{
    waitingDelay_.loadString(waitingDelay);
    waitingResponse_.loadString(waitingResponse);
    repaint();
    // Lets the window just shown handle its pending events before the first entry is sent.
    QCoreApplication::processEvents();
    waitCursor wait;
    CEditSerialPortDialog& owner = testPort_.ownerDialog();
    // Modes 0 and 1 both end in the last branch and send the same sequences to the selected
    // device. Without a selection nothing is sent and the result stays nothingSent.
    if (mode_ == 3) {
        for (int row = 0; row < owner.pollCount(); ++row) {
            gcommandSequenceEntry* entry = owner.pollAt(row);
            if (entry && !sendEntry(*entry, nullptr))
                return;
        }
    } else if (mode_ == 2) {
        for (int row = 0; row < owner.deviceCount(); ++row) {
            const gdeviceRef* device = owner.deviceAt(row);
            if (device && !runDevice(*device))
                return;
        }
    } else if (const gdeviceRef* device = testPort_.selectedDevice()) {
        runDevice(*device);
    }
}

// The driver's sequences (unless the device does without them) for this
// device, then the device's own, whose entries name their devices. The
// first-time sequences are not sent.
bool CSendingCommandsDialog::runDevice(const gdeviceRef& device)
{
    const gdevice* g2 = device.getDevice();
    // A reference without a gdevice gets the driver's sequences too; a default init of 1 leaves
    // just the device's own two. Each reinit sequence goes before its common one, and a failure in
    // one keeps the later ones from being sent.
    bool driverSequences = !g2 || g2->getDefaultInit() != 1;
    if (driverSequences && (!runSequence(device.getDriverReinitSequence(), &device) ||
                            !runSequence(device.getDriverCommonSequence(), &device)))
        return false;
    return runSequence(device.getReinitSequence(), nullptr) && runSequence(device.getCommonSequence(), nullptr);
}

bool CSendingCommandsDialog::runSequence(gcommandSequence& sequence, const gdeviceRef* device)
{
    // An empty sequence counts as success.
    for (gcommandSequenceEntry* e = sequence.first(); e; e = e->getNext()) {
        if (!sendEntry(*e, device))
            return false;
    }
    return true;
}

bool CSendingCommandsDialog::sendEntry(gcommandSequenceEntry& entry, const gdeviceRef* device)
{
    // A stop between two entries ends the run at the next one, unsent, as
    // a stop during a wait ends it at the entry waited for.
    if (testPort_.stopRequested()) {
        // No transaction exists for this entry, so the caller can find a failed entry while
        // takeFailedTransaction returns null.
        lastResult_ = gexchangeResult::timedOut;
        failedEntry_ = &entry;
        return false;
    }
    const gstr& name = entry.getDeviceDisplayName();
    // The entry's own device name wins; the device passed in is used only when that name is empty.
    setControlText(deviceId, !name.isEmpty() || !device ? name : device->getDisplayName());
    gstr text("");
    entry.describe(text, false);
    setControlText(commandId, text);
    if (const gcommandRequest* request = entry.getRequest())
        sendRequest(*request, device ? device->getDevice() : nullptr);
    else if (const glegacyPoll* poll = entry.getLegacyPoll(); poll && poll->getCommand())
        sendLegacy(*poll->getCommand());
    // An entry with neither a request nor a legacy command leaves the previous result in place.
    // That result is a success or nothingSent, or the run would have ended already, so the run
    // goes on.
    if (lastResult_ == gexchangeResult::nothingSent || succeeded(lastResult_))
        return true;
    failedEntry_ = &entry;
    return false;
}

void CSendingCommandsDialog::sendRequest(const gcommandRequest& request, gdevice* device)
{
    gserialPort& port = testPort_.testPort();
    auto transaction = std::make_unique<g2serialTransaction>(request, device);
    // The command bytes must be built into the output before it is sent below.
    transaction->buildCommand(transaction->getOutput());
    if (!transaction->getOutput().send(port)) {
        lastResult_ = gexchangeResult::notSent;
        // Hands the transaction to the member so that it outlives this function and the caller can
        // examine the failure.
        failedTransaction_ = std::move(transaction);
        return;
    }
    // A window size of 0 means there is no response to wait for, so sending alone completes the
    // entry.
    if (transaction->getWindowSize() > 0) {
        showStatus(waitingResponse_);
        lastResult_ = port.receiveTransaction(*transaction);
        if (!succeeded(lastResult_)) {
            failedTransaction_ = std::move(transaction);
            return;
        }
    } else {
        lastResult_ = gexchangeResult::sent;
    }
    // The delay is waited out here, before the next entry can be sent; a failed entry returns
    // earlier and skips it. A request without a command has no delay.
    showStatus(waitingDelay_);
    if (const g2driverCommand* command = request.getCommand())
        port.waitAfterCommand(*command);
}

void CSendingCommandsDialog::sendLegacy(const glegacyCommand& command)
{
    gserialPort& port = testPort_.testPort();
    if (!port.writeCommandForTest(command.getString())) {
        lastResult_ = gexchangeResult::notSent;
        return;
    }
    const glegacyResponse* response = command.getResponse();
    // replyMarker() is compared by address: it marks a case and is not a response to match, so it
    // must not reach receiveLegacy. The command then counts as sent, as it does with no response
    // at all.
    if (response && response != glegacyCommand::replyMarker()) {
        showStatus(waitingResponse_);
        jbuffer reply;
        lastResult_ = port.receiveLegacy(reply, *response);
        if (lastResult_ != gexchangeResult::valid) {
            // Bytes are kept only when the reply failed to match; those of valid replies are
            // dropped with the local buffer.
            if (reply.used() > 0)
                collected_.append(reinterpret_cast<const char*>(reply.data()), reply.used());
            return;
        }
    } else {
        lastResult_ = gexchangeResult::sent;
    }
    showStatus(waitingDelay_);
    port.waitAfterLegacyCommand(command);
}
