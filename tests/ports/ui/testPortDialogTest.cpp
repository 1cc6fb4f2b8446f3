/*
 * Exercises the Test Port dialog end to end over a pseudo-terminal. A test chooses a device and a
 * command, scripts the far end's reply, sends, and then compares the bytes written with what the
 * dialog shows: status, raw data, response elements and the transaction it keeps. Replies and
 * timers must be set up before the send, because sending returns only once the command or sequence
 * is over, while events keep running inside the wait. The dialog works on the lists of an owning
 * port dialog and on a separate line object, so both have to outlive it.
 */
#include "portsUiFixture.h"

#include "g2driver/editor/CParameterValuesPanel.h"
#include "g2driver/model/g2driver.h"
#include "g2driver/model/g2driverTables.h"
#include "g2driver/model/g2serialTransaction.h"
#include "platform/settingsStore.h"
#include "ports/deviceLockFile.h"
#include "ports/gcommandRequest.h"
#include "ports/gcommandSequenceEntry.h"
#include "ports/gdevice.h"
#include "ports/gdeviceRef.h"
#include "ports/glegacyDevice.h"
#include "ports/portTables.h"
#include "ports/ptyDevice.h"
#include "ports/responseElements.h"
#include "ports/ui/CEditSerialPortDialog.h"
#include "ports/ui/CResponseElementsList.h"
#include "ports/ui/CSendingCommandsDialog.h"
#include "ports/ui/CTestPortDialog.h"
#include "shell/CEscapedStringEdit.h"
#include "shell/CValueRowDialog.h"
#include "shell/portDialogItems.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

using testDialog = CTestPortDialog;

// The Test Port over the working lists of an Edit Serial Port dialog on
// North, talking to a scripted device on a pseudo-terminal.
class testPort : public portsUi {
protected:
    void SetUp() override
    {
        portsUi::SetUp();
        readFlow = station::g2Drivers().find("Pump")->commands().find("ReadFlow");
        // The station gives ReadFlow 0.3 seconds. Tests that expect an answer run with these two
        // seconds, and tests about timeouts set a value of their own. The pointer belongs to the
        // loaded station, so it is of no use after another loadStation.
        readFlow->setTimeout(gmilliseconds(2000));
        owner = std::make_unique<CEditSerialPortDialog>(north(), north());
        owner->ensureInitialized();
        // The dialog talks over this line and not over North, whose own path is COM1. With a
        // minimum delay of zero the line adds no pause of its own to the tests.
        line.setDevicePath(gstrSlice(pty.path().c_str()));
        line.setSettings(9600, 8, gserialPort::parityNone, 1);
        line.setMinimumDelay(gmilliseconds(0));
    }

    // The result refers to owner and line. As a local of the test it is destroyed before the
    // fixture's members; a test that replaces owner has to let go of the dialog first.
    std::unique_ptr<testDialog> open()
    {
        auto dialog = std::make_unique<testDialog>(owner.get(), &line);
        dialog->ensureInitialized();
        return dialog;
    }
    static QComboBox* combo(testDialog& d, int id) { return d.controlAs<QComboBox>(id); }
    static std::string status(testDialog& d) { return text(d.controlText(testDialog::statusId)); }
    static std::string shown(testDialog& d, int id) { return d.controlAs<QLineEdit>(id)->text().toStdString(); }
    // The device has to come first, because choosing it decides which commands the second combo
    // lists.
    void select(testDialog& d, const char* device, const char* command)
    {
        chooseText(combo(d, testDialog::deviceId), device);
        chooseText(combo(d, testDialog::commandId), command);
    }

    ptyDevice pty;
    gserialPort line;
    g2driverCommand* readFlow = nullptr;
    std::unique_ptr<CEditSerialPortDialog> owner;
};

TEST_F(testPort, OpeningListsThePortsDevicesAndTheirDriversCommands)
{
    auto d = open();
    // Devices stand in the order of the port's rows, G2 and legacy mixed. A title is shown where
    // there is one; "P 2" has none and appears under its tag.
    EXPECT_EQ(itemTexts(combo(*d, testDialog::deviceId)), (std::vector<std::string>{"Pump one", "Meter 12", "P 2"}));
    EXPECT_EQ(combo(*d, testDialog::deviceId)->currentIndex(), 0);
    EXPECT_EQ(itemTexts(combo(*d, testDialog::commandId)), (std::vector<std::string>{"ReadFlow", "Start"}));
    EXPECT_EQ(d->panel()->rowCount(), 2);
    EXPECT_TRUE(d->isChecked(testDialog::useSpecifiedId));
    EXPECT_FALSE(d->isControlEnabled(testDialog::comPortId));
    EXPECT_TRUE(d->isControlEnabled(testDialog::initPortId));
    EXPECT_TRUE(d->isControlEnabled(testDialog::pollPortId));
    int withPanel = d->height();

    // A legacy device: its driver's commands, no parameter editors.
    chooseText(combo(*d, testDialog::deviceId), "Meter 12");
    // The driver's REPLY is offered next to its commands, and comes first although the station
    // text defines it last. Its RESPONSE, Value, is not something to send and is missing here.
    EXPECT_EQ(itemTexts(combo(*d, testDialog::commandId)), (std::vector<std::string>{"Ack", "Read", "Reset"}));
    EXPECT_EQ(d->panel()->rowCount(), 0);
    EXPECT_LT(d->height(), withPanel);

    // Two devices of one driver share the list and its selection.
    chooseText(combo(*d, testDialog::deviceId), "Pump one");
    chooseText(combo(*d, testDialog::commandId), "Start");
    QComboBox* commands = combo(*d, testDialog::commandId);
    chooseText(combo(*d, testDialog::deviceId), "P 2");
    // Start is the second entry, so finding it still chosen shows that the change of device did
    // not go back to the top of the list.
    EXPECT_EQ(commands->currentText().toStdString(), "Start");
}

// Escape and Enter typed into a parameter row go to the Test Port: the row
// stays, Escape closes the window.
TEST_F(testPort, KeysInAParameterRowAreTheWindows)
{
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        auto d = open();
        CValueRowDialog* row = d->panel()->row(0);
        // The window is not shown in this test, so the row's visibility is compared with what it
        // was before the key and not with a fixed value.
        bool hidden = row->isHidden();
        QTest::keyClick(row->control(1496), key);
        EXPECT_FALSE(row->hasEnded()) << key;
        EXPECT_EQ(row->isHidden(), hidden) << key;
        EXPECT_EQ(d->hasEnded(), key == Qt::Key_Escape) << key;
    }
}

TEST_F(testPort, LegacyCommandWithItsResponse)
{
    auto d = open();
    select(*d, "Meter 12", "Read");
    // The literal is split because a hex escape takes as many hex digits as follow: "\x0242" would
    // be one character. The Reading mask wants \x02, digits and \x03, so the noise is passed over
    // and just 42 reaches the response field.
    pty.play(2, {{0, "noise\x02" "42\x03"}});
    d->sendCommand(testDialog::sendId);
    EXPECT_EQ(pty.heard(), "R\r");
    EXPECT_EQ(status(*d), "A valid response was received.");
    EXPECT_EQ(shown(*d, testDialog::commandDataId), "R\\r");
    EXPECT_EQ(shown(*d, testDialog::responseDataId), "42");
    // The line is opened for the send and closed again afterwards, so other programs can have it
    // between two sends.
    EXPECT_FALSE(line.isOpenForTest());

    // The error pattern is searched for in the incoming bytes too: the two leading x are dropped
    // and the field shows the match alone.
    pty.play(2, {{0, "xxNAK"}});
    d->sendCommand(testDialog::sendId);
    EXPECT_EQ(status(*d), "An error response was received.");
    EXPECT_EQ(shown(*d, testDialog::responseDataId), "NAK");
}

// Bytes waiting on the line when Send is pressed (the reply to a command
// that timed out before) are no answer to the new command.
TEST_F(testPort, ReplyWaitingBeforeSendIsNotTakenForTheAnswer)
{
    readFlow->setTimeout(gmilliseconds(300));
    auto d = open();
    select(*d, "Pump one", "ReadFlow");
    d->sendCommand(testDialog::sendId);
    EXPECT_EQ(status(*d), "The command timed out.");
    // This would be a complete and valid answer to ReadFlow, so the second timeout can only come
    // from the waiting bytes being discarded before the command is written.
    pty.send("OK17\r");
    d->sendCommand(testDialog::sendId);
    EXPECT_EQ(status(*d), "The command timed out.");
    EXPECT_EQ(shown(*d, testDialog::responseDataId), "");
    EXPECT_EQ(pty.received(), "Q\rQ\r");

    // The same for a legacy command: the stale frame is dropped and the
    // reply that follows the command is taken.
    select(*d, "Meter 12", "Read");
    // Both frames fit the mask. The 17 is on the line before Send and the 42 is played in answer
    // to the command, so the number shown tells which one was taken.
    pty.send("\x02" "17\x03");
    pty.play(2, {{0, "\x02" "42\x03"}});
    d->sendCommand(testDialog::sendId);
    EXPECT_EQ(pty.heard(), "R\r");
    EXPECT_EQ(status(*d), "A valid response was received.");
    EXPECT_EQ(shown(*d, testDialog::responseDataId), "42");
}

TEST_F(testPort, G2CommandShowsItsResponseElementsInTextOrHex)
{
    auto d = open();
    select(*d, "Pump one", "ReadFlow");
    CParameterValuesPanel* panel = d->panel();
    ASSERT_EQ(panel->rowCount(), 2);
    // Row 0 is Channel, the command's first parameter. The 5 typed here is looked up again in the
    // kept request below.
    panel->row(0)->controlAs<QLineEdit>(1496)->setText("5");
    // The elements match OK, then the two digits 42, then the CR. The raw field keeps the x that
    // came before the match, unlike a legacy response, but not the "tail" after it.
    pty.play(2, {{0, "xOK42\rtail"}});
    d->sendCommand(testDialog::sendId);
    pty.heard();
    EXPECT_EQ(status(*d), "A valid response was received.");
    EXPECT_EQ(shown(*d, testDialog::responseDataId), "xOK42\\r");
    const g2serialTransaction* kept = d->keptTransaction();
    ASSERT_NE(kept, nullptr);
    // The request refers to the device in the owner's working list, which is one more reason for
    // the owner to outlive the dialog.
    EXPECT_EQ(kept->getRequest().getDevice(), owner->workingDevices().find("P1"));
    EXPECT_EQ(kept->getRequest().values().find("Channel")->getNumber(), 5u);

    CResponseElementsList* list = d->responseList();
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(text(list->lineLabel(1)), "flow:");
    EXPECT_EQ(text(list->lineText(0)), "OK");
    EXPECT_EQ(text(list->lineText(1)), "42");
    EXPECT_EQ(text(list->lineText(2)), "\\r");
    EXPECT_GT(list->labelWidth(), 0);

    // Setting the check box from code is followed by the handler a click would run. Nothing is
    // sent again: the response already held is written anew, so "OK" becomes 4F 4B and the CR 0D.
    d->setChecked(testDialog::showHexId, true);
    d->OnShowAsClicked();
    EXPECT_EQ(text(list->lineText(0)), "4F 4B");
    EXPECT_EQ(text(list->lineText(2)), "0D");
    EXPECT_EQ(shown(*d, testDialog::responseDataId), "78 4F 4B 34 32 0D");
}

TEST_F(testPort, ErrorResponseListsItsValuesAndMarksTheCode)
{
    auto d = open();
    select(*d, "Pump one", "ReadFlow");
    // The error elements are the text ER and one binary byte, so \x05 is read as the number 5. The
    // driver's ERROR_CODE names that element, which is why the status can add "(code = 5)".
    pty.play(2, {{0, "ER\x05"}});
    d->sendCommand(testDialog::sendId);
    pty.heard();
    EXPECT_EQ(status(*d), "An error response was received. (code = 5)");
    CResponseElementsList* list = d->responseList();
    // The two error elements take the place of the three response elements, and the red line is
    // the one holding the code.
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->lineColour(1), QColor(255, 0, 0));
    EXPECT_NE(list->lineColour(0), QColor(255, 0, 0));
}

TEST_F(testPort, TimeoutMarksWhatWasNotFound)
{
    // Far longer than a loaded machine takes to answer, so that the reply
    // is in before the command times out.
    readFlow->setTimeout(gmilliseconds(1500));
    auto d = open();
    select(*d, "Pump one", "ReadFlow");
    pty.play(2, {{0, "OKx4\r"}});
    d->sendCommand(testDialog::sendId);
    pty.heard();
    EXPECT_EQ(status(*d), "The command timed out.");
    CResponseElementsList* list = d->responseList();
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(shown(*d, testDialog::responseDataId), "OKx4\\r");
    EXPECT_EQ(text(list->lineText(0)), "OK");
    // The decimal element waits for two digits, which never came.
    EXPECT_EQ(text(list->lineText(1)), "<not found>");
    EXPECT_EQ(list->lineColour(1), QColor(255, 0, 0));
    // The CR did arrive, as the raw field shows, but elements are matched in order and the search
    // had stopped at the one before it.
    EXPECT_EQ(text(list->lineText(2)), "<skipped>");

    // An element that cannot evaluate the bytes it meets.
    g2driverResponseList& responses = station::g2Drivers().find("Pump")->templates().find("Query")->responses();
    // The template is changed in the station while the dialog stays open, and the next send
    // already uses the new elements.
    responses.clear();
    responses.append(new patternElement("OK"));
    responses.append(new numberElement("flow", 2));
    responses.append(new patternElement("\r"));
    pty.play(2, {{0, "OKx4\r"}});
    d->sendCommand(testDialog::sendId);
    pty.heard();
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(text(list->lineText(1)), "<bad response element>");
    EXPECT_EQ(list->lineColour(1), QColor(255, 0, 0));
}

TEST_F(testPort, CommandWithoutResponseWaitsItsDelay)
{
    auto d = open();
    // Start uses the template Set, which has a delay of 0.02 seconds and no response elements. No
    // reply is scripted, and success means no more than that the command went out.
    select(*d, "Pump one", "Start");
    d->sendCommand(testDialog::sendId);
    EXPECT_EQ(status(*d), "The command was successfully sent.");
    EXPECT_EQ(d->responseList()->count(), 0);
}

// A line that does not take a command (its device failed, or held it back
// too long) is said so, by Send, Init Port and Poll Port alike: the
// command was neither sent nor left unanswered.
TEST_F(testPort, CommandTheLineDidNotTakeIsNotReportedAsSent)
{
    const std::string notTaken = "The command could not be sent because the serial port did not take it.";
    // The hook replaces the count of bytes still waiting to go out. A result of -1 stands for a
    // line that fails the query, and the command then counts as not taken.
    line.comPort().setOutputQueueHook([](int) { return -1; });
    auto d = open();
    // One command of each kind: legacy without a response, legacy with one, and G2. The status has
    // to be the same whether or not an answer would have been awaited.
    const std::pair<const char*, const char*> sends[] = {
        {"Meter 12", "Reset"}, {"Meter 12", "Read"}, {"Pump one", "ReadFlow"}};
    for (const auto& [device, command] : sends) {
        select(*d, device, command);
        d->sendCommand(testDialog::sendId);
        EXPECT_EQ(status(*d), notTaken) << command;
    }
    // Each run stops at its first entry, a G2 one or (Init Device of the
    // meter) a legacy one.
    struct run {
        int action;
        const char* device;
        const char* command;
    };
    // North's first initialization entry and its first polling entry are both P1's ReadFlow, hence
    // Q\r twice; the meter's own sequence begins with Reset, which is X\r.
    const run runs[] = {{testDialog::initPortId, "Pump one", "Q\\r"},
                        {testDialog::pollPortId, "Pump one", "Q\\r"},
                        {testDialog::initDeviceId, "Meter 12", "X\\r"}};
    for (const run& r : runs) {
        // Without this, the message of the run before could satisfy the checks of a run that
        // showed none.
        user.messages.clear();
        chooseText(combo(*d, testDialog::deviceId), r.device);
        d->sendCommand(r.action);
        EXPECT_EQ(user.lastMessage().text, notTaken) << r.action;
        EXPECT_EQ(user.lastMessage().icon, gicon::error) << r.action;
        EXPECT_EQ(status(*d), notTaken) << r.action;
        EXPECT_EQ(shown(*d, testDialog::commandDataId), r.command) << r.action;
    }
}

// A write the line holds back may wait long at a low speed: the window
// keeps repainting meanwhile, and Close gives the write up at once.
TEST_F(testPort, CloseDuringAHeldWriteGivesItUp)
{
    line.setSettings(300, 8, gserialPort::parityNone, 1);
    // The queue reports 64 bytes for as long as it is asked, so the write cannot finish. At 300
    // baud and ten bits a byte these stand for about 2.1 seconds, far beyond the 150 ms after
    // which the timer presses Close.
    line.comPort().setOutputQueueHook([](int) { return 64; });
    auto d = open();
    select(*d, "Meter 12", "Reset");
    QTimer::singleShot(150, d.get(), [&] { d->sendCommand(IDOK); });
    d->sendCommand(testDialog::sendId);
    EXPECT_TRUE(d->hasEnded());
    EXPECT_EQ(status(*d), "The command could not be sent because the serial port did not take it.");
}

// Send is there for a device whose driver has a command, however few, as
// the device is chosen and again after a send: here one the line refused
// to open.
TEST_F(testPort, SendIsThereWheneverTheDevicesDriverHasACommand)
{
    std::string station = portsStation;
    // The new drivers go in ahead of the port, whose devices refer to them by name. Beacon has a
    // single command and Silent has none, the two cases around the limit.
    station.insert(station.find("PORT North"), "G2DRIVER Beacon\n\tCR_TEMPLATE\tPing\n\t\tDELAY\t\t0.01\n\tEND\n"
                                               "\tCOMMAND\t\tPing\n\t\tCR_TEMPLATE\tPing\n\tEND\nEND\n"
                                               "G2DRIVER Silent\nEND\n");
    station.insert(station.find("\tPOLLING_SEQUENCE"), "\tG2DEVICE\tB1\n\t\tDRIVER\t\tBeacon\n\tEND\n"
                                                       "\tG2DEVICE\tS1\n\t\tDRIVER\t\tSilent\n\tEND\n"
                                                       "\tDEVICE\t\tGauge\n\t\tTITLE\t\t\"Gauge 4\"\n\tEND\n");
    // The owner was opened on the port of the station about to be emptied, so it goes before the
    // load and is made anew after it.
    owner.reset();
    loadStation(station);
    owner = std::make_unique<CEditSerialPortDialog>(north(), north());
    owner->ensureInitialized();
    // With a path that does not exist a send ends at opening the line, so the loop needs no
    // replies and can check the button after a refused send.
    line.setDevicePath("/dev/korvel-no-such-device");
    auto d = open();
    const struct {
        const char* device;
        int commands;
    } rows[] = {{"B1", 1}, {"Gauge 4", 1}, {"Meter 12", 3}, {"S1", 0}, {"Pump one", 2}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.device);
        chooseText(combo(*d, testDialog::deviceId), row.device);
        ASSERT_EQ(combo(*d, testDialog::commandId)->count(), row.commands);
        EXPECT_EQ(d->isControlEnabled(testDialog::sendId), row.commands > 0);
        d->sendCommand(testDialog::sendId);
        EXPECT_EQ(d->isControlEnabled(testDialog::sendId), row.commands > 0);
    }
    // Five devices were tried, but S1 has nothing to send and brings up no message, which leaves
    // four.
    EXPECT_EQ(user.messages.size(), 4u);
}

TEST_F(testPort, PortThatCannotBeOpenedClearsTheDisplay)
{
    auto d = open();
    select(*d, "Meter 12", "Reset");
    d->sendCommand(testDialog::sendId);
    EXPECT_EQ(shown(*d, testDialog::commandDataId), "X\\r");
    // The path changes under the open dialog and the next send uses it. The first send had filled
    // the fields, so empty ones afterwards show that they were cleared and not merely left blank.
    line.setDevicePath("/dev/korvel-no-such-device");
    d->sendCommand(testDialog::sendId);
    EXPECT_EQ(user.lastMessage().text, "Could not open the serial port.");
    EXPECT_EQ(shown(*d, testDialog::commandDataId), "");
    EXPECT_EQ(status(*d), "");
    EXPECT_EQ(d->keptTransaction(), nullptr);
}

// A terminal program left on the line holds it through its lock file: Send
// says the port cannot be opened instead of sharing the line with it.
TEST_F(testPort, LineHeldByAnotherProgramIsNotOpened)
{
    // A folder of its own keeps the test away from the lock files of the machine it runs on.
    tempFolder locks;
    deviceLockFile::setFolder(locks.dir().c_str());
    std::string lock = deviceLockFile::pathFor(gstrSlice(pty.path().c_str())).data();
    // The parent process is alive and is not this one, so the lock can be taken neither for a
    // leftover nor for the test's own.
    putFile(lock, std::to_string(getppid()) + "\n");
    auto d = open();
    select(*d, "Meter 12", "Reset");
    d->sendCommand(testDialog::sendId);
    EXPECT_EQ(user.lastMessage().text, "Could not open the serial port.");
    EXPECT_EQ(status(*d), "");
    EXPECT_EQ(fileBytes(lock), std::to_string(getppid()) + "\n");
    // The folder is a setting of the whole process, so it must not go on naming a directory that
    // is removed with this test.
    deviceLockFile::setFolder(nullptr);
}

TEST_F(testPort, CloseDuringAWaitStopsItAndTheWindowKeepsRepainting)
{
    // Ten minutes, so that the test can end in reasonable time only if Close breaks off the wait.
    readFlow->setTimeout(gmilliseconds(600000));
    auto d = open();
    select(*d, "Pump one", "ReadFlow");
    bool sendWasDisabled = true;
    // The timer fires only while the wait lets events through.
    QTimer::singleShot(150, d.get(), [&] {
        sendWasDisabled = !d->isControlEnabled(testDialog::sendId);
        d->sendCommand(IDOK);
    });
    d->sendCommand(testDialog::sendId);
    EXPECT_TRUE(sendWasDisabled);
    EXPECT_TRUE(d->hasEnded());
    // A wait broken off by Close is reported in the same words as one that ran out.
    EXPECT_EQ(status(*d), "The command timed out.");
    EXPECT_TRUE(d->isControlEnabled(testDialog::sendId));
}

TEST_F(testPort, PollPortStopsAtTheFirstFailureAndSelectsIt)
{
    readFlow->setTimeout(gmilliseconds(200));
    auto d = open();
    // The selection starts on another device, so that its move to the entry that failed can be
    // seen.
    chooseText(combo(*d, testDialog::deviceId), "P 2");
    // A late reply waiting on the line is no answer to the sequence's first
    // command either.
    pty.send("OK17\r");
    d->sendCommand(testDialog::pollPortId);
    // The legacy poll after the failed one was never written.
    EXPECT_EQ(pty.received(), "Q\r");
    EXPECT_EQ(user.lastMessage().text, "There was a timeout.");
    EXPECT_EQ(user.lastMessage().icon, gicon::error);
    EXPECT_EQ(status(*d), "The command timed out.");
    EXPECT_EQ(combo(*d, testDialog::deviceId)->currentText().toStdString(), "Pump one");
    EXPECT_EQ(combo(*d, testDialog::commandId)->currentText().toStdString(), "ReadFlow");
    // The failed entry's own value, Channel = 1, is put into the parameter row, so pressing Send
    // would repeat that entry.
    EXPECT_EQ(d->panel()->row(0)->controlAs<QLineEdit>(1496)->text().toStdString(), "1");
    ASSERT_NE(d->keptTransaction(), nullptr);
    // Nothing was received, yet the list still has a line for each of the three expected elements.
    EXPECT_EQ(d->responseList()->count(), 3);
}

TEST_F(testPort, SendingCommandsShowsTheEntryAndItsCancelStopsTheRun)
{
    readFlow->setTimeout(gmilliseconds(600000));
    auto d = open();
    std::vector<std::string> seen;
    // The poll command does not return while the sequence runs, so the progress window is looked
    // up among the application's top-level widgets from a timer, and its texts are copied before
    // Cancel ends it.
    QTimer::singleShot(150, d.get(), [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* sending = dynamic_cast<CSendingCommandsDialog*>(w);
            if (!sending || !sending->isVisible())
                continue;
            seen = {sending->windowTitle().toStdString(), text(sending->controlText(CSendingCommandsDialog::deviceId)),
                    text(sending->controlText(CSendingCommandsDialog::commandId)),
                    text(sending->controlText(CSendingCommandsDialog::statusId))};
            sending->sendCommand(IDCANCEL);
        }
    });
    d->sendCommand(testDialog::pollPortId);
    // Scale is a parameter of ReadFlow too, but the entry gives no value for it, so the
    // description names Channel alone.
    EXPECT_EQ(seen, (std::vector<std::string>{"Sending Commands", "Pump one", "ReadFlow (Channel = 1)",
                                              "Waiting for response..."}));
    EXPECT_EQ(user.lastMessage().text, "There was a timeout.");
    EXPECT_EQ(pty.received(), "Q\r");
    EXPECT_FALSE(d->hasEnded());
}

// Cancel pressed before the first entry goes out ends the run there, as a
// stop, not as a run that had nothing to send.
TEST_F(testPort, CancelBeforeTheFirstEntryStopsTheRun)
{
    auto d = open();
    // Looks for the progress window on each turn of the event loop and books itself again until
    // the window is visible, which a fixed delay could miss. It refers to itself and to the
    // dialog, so both must live as long as a call may be pending.
    std::function<void()> cancelWhenShown = [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* sending = dynamic_cast<CSendingCommandsDialog*>(w);
            if (sending && sending->isVisible()) {
                sending->sendCommand(IDCANCEL);
                return;
            }
        }
        QTimer::singleShot(0, d.get(), cancelWhenShown);
    };
    QTimer::singleShot(0, d.get(), cancelWhenShown);
    d->sendCommand(testDialog::pollPortId);
    EXPECT_EQ(pty.received(), "");
    EXPECT_EQ(user.lastMessage().text, "There was a timeout.");
}

TEST_F(testPort, PollPortAfterAValidResponseShowsTheLegacyError)
{
    auto d = open();
    // One step for each command expected: Q\r and R\r are two bytes long, which is the 2 in both.
    // The first reply is valid, so the run goes on to the meter, where NAK ends it.
    pty.converse({{2, 0, "OK42\r"}, {2, 0, "NAK"}});
    d->sendCommand(testDialog::pollPortId);
    pty.heard();
    EXPECT_EQ(user.lastMessage().promptId, 10214);
    EXPECT_EQ(status(*d), "An error response was received.");
    EXPECT_EQ(combo(*d, testDialog::deviceId)->currentText().toStdString(), "Meter 12");
    EXPECT_EQ(combo(*d, testDialog::commandId)->currentText().toStdString(), "Read");
    EXPECT_EQ(shown(*d, testDialog::commandDataId), "R\\r");
    EXPECT_EQ(shown(*d, testDialog::responseDataId), "NAK");
    // The entry shown is a legacy one, so the transaction of the G2 command that succeeded before
    // it must not linger beside it.
    EXPECT_EQ(d->keptTransaction(), nullptr);
}

TEST_F(testPort, InitSequencesThatSendNothingOrSucceed)
{
    // Only first-time sequences, which neither mode sends.
    gdevice* p1 = owner->workingDevices().find("P1");
    // Moves P1's common sequence away, which leaves it empty. With the meter's cleared as well and
    // none on P 2, there is nothing left to send, yet the button stays enabled because a sequence
    // exists.
    p1->firstTimeSequence().takeOver(p1->commonSequence());
    owner->workingLegacyDevices().find("Meter")->initSequence().clear();
    auto d = open();
    ASSERT_TRUE(d->isControlEnabled(testDialog::initPortId));
    d->sendCommand(testDialog::initPortId);
    EXPECT_EQ(user.lastMessage().text, "There were no commands to send.");
    EXPECT_EQ(user.lastMessage().icon, gicon::error);

    // The legacy device's own sequence: Reset, which expects no response.
    d.reset();
    owner.reset();
    loadStation(portsStation);
    owner = std::make_unique<CEditSerialPortDialog>(north(), north());
    owner->ensureInitialized();
    auto again = open();
    chooseText(combo(*again, testDialog::deviceId), "Meter 12");
    again->sendCommand(testDialog::initDeviceId);
    EXPECT_EQ(pty.received(), "X\r");
    EXPECT_EQ(user.lastMessage().text, "All commands were sent successfully.");
    EXPECT_EQ(user.lastMessage().icon, gicon::information);
}

TEST_F(testPort, SequenceButtonsFollowWhatThereIsToSend)
{
    // The meter still has its sequence, so Init stays available; switching off initialization on
    // timeout takes away just Reinit.
    owner->workingLegacyDevices().find("Meter")->setInitOnTimeout(0);
    auto d = open();
    chooseText(combo(*d, testDialog::deviceId), "Meter 12");
    EXPECT_TRUE(d->isControlEnabled(testDialog::initDeviceId));
    EXPECT_FALSE(d->isControlEnabled(testDialog::reinitDeviceId));
    chooseText(combo(*d, testDialog::deviceId), "P 2");
    EXPECT_FALSE(d->isControlEnabled(testDialog::initDeviceId));

    // An owner without a port. Its one device has no initialization sequence and there is no
    // polling sequence, so both port buttons are off.
    CEditSerialPortDialog bare(nullptr, nullptr);
    bare.ensureInitialized();
    glegacyDevice* meter = bare.workingLegacyDevices().define("Meter");
    meter->setPort(nullptr);
    // The device is given a row in the owner's list as well as its place in the working table.
    portItems::insertRow(*bare.controlAs<QListWidget>(CEditSerialPortDialog::devicesId), -1, "Meter",
                         portItems::data(new gdeviceRef(meter)));
    testDialog plain(&bare, &line);
    plain.ensureInitialized();
    EXPECT_FALSE(plain.isControlEnabled(testDialog::initPortId));
    EXPECT_FALSE(plain.isControlEnabled(testDialog::pollPortId));

    CEditSerialPortDialog empty(nullptr, nullptr);
    empty.ensureInitialized();
    testDialog none(&empty, &line);
    none.ensureInitialized();
    // Without a device to test, the dialog ends itself while it is being initialized and leaves a
    // message.
    EXPECT_TRUE(none.hasEnded());
    EXPECT_EQ(user.lastMessage().text, "You haven't created any devices yet");
}

TEST_F(testPort, SettingsBringBackTheDeviceTheDisplayAndThePort)
{
    // Leftover values for another port. The dialog has to open on the specified port in spite of
    // them, and they are gone once it has closed.
    writeProfileString("Dialogs\\Test Port", "Path", "/dev/korvel-gone");
    writeProfileInt("Dialogs\\Test Port", "PortOverride", 2);
    {
        auto d = open();
        EXPECT_TRUE(d->isChecked(testDialog::useSpecifiedId));
        chooseText(combo(*d, testDialog::deviceId), "P 2");
        chooseText(combo(*d, testDialog::commandId), "Start");
        d->setChecked(testDialog::showHexId, true);
        d->OnShowAsClicked();
    }
    // The settings are written as the dialog goes out of scope above. The entry "Driver" holds the
    // device's tag, not the name of its driver, which would be Pump.
    EXPECT_EQ(text(profileString("Settings\\Test Port", "Driver", "")), "P 2");
    EXPECT_EQ(text(profileString("Settings\\Test Port", "Command", "")), "Start");
    EXPECT_EQ(profileInt("Dialogs\\Test Port", "HexMode", 0), 1);
    // The default handed in comes back, which shows that the entry was removed and not just
    // emptied.
    EXPECT_EQ(text(profileString("Dialogs\\Test Port", "Path", "none")), "none");
    EXPECT_EQ(profileInt("Dialogs\\Test Port", "PortOverride", -1), -1);

    // The device is found again by its tag even though it has a title.
    station::serialPorts().find("North")->devices().find("P 2")->setTitle("Second pump");
    // The title was set on the station's device, so the owner is built again to show it.
    owner = std::make_unique<CEditSerialPortDialog>(north(), north());
    owner->ensureInitialized();
    auto d = open();
    EXPECT_EQ(combo(*d, testDialog::deviceId)->currentText().toStdString(), "Second pump");
    EXPECT_EQ(combo(*d, testDialog::commandId)->currentText().toStdString(), "Start");
    EXPECT_TRUE(d->isChecked(testDialog::showHexId));
    EXPECT_EQ(static_cast<CEscapedStringEdit*>(d->control(testDialog::commandDataId))->hexMode(), 1);
}

} // namespace
