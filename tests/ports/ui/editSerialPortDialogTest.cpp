/*
 * Drives the serial port dialog and the dialogs it opens, and compares the result with the
 * station. The dialog works on its own copies of devices and polls, which reach the station when
 * OK is accepted. Its two port arguments choose the mode: none for a new port, only the first to
 * duplicate it, the same port twice to edit it. Nested dialogs are answered by scripts, which a
 * test must queue before it calls the handler that opens them, in the order they will open.
 * Messages are recorded and checked by their ids.
 */
#include "portsUiFixture.h"

#include "g2driver/model/g2driver.h"
#include "legacy/glegacyDriver.h"
#include "platform/selectedRows.h"
#include "platform/systemColours.h"
#include "ports/gcommandSequenceEntry.h"
#include "ports/gdevice.h"
#include "ports/gdeviceRef.h"
#include "ports/glegacyPoll.h"
#include "ports/portTables.h"
#include "ports/ui/CEditDeviceDialog.h"
#include "ports/ui/CEditLegacyDeviceDialog.h"
#include "ports/ui/CEditPollDialog.h"
#include "ports/ui/CEditSerialPortDialog.h"
#include "ports/ui/CTestPortDialog.h"
#include "scl/gsclProgram.h"
#include "scl/sclTables.h"
#include "shell/CProgramCombo.h"
#include "shell/CSpinEdit.h"
#include "shell/portDialogItems.h"
#include "store/gusedByList.h"

#include <QLineEdit>
#include <QListWidget>

namespace {

using dialog = CEditSerialPortDialog;

class editSerialPort : public portsUi {
protected:
    QListWidget* devices(dialog& d) { return d.controlAs<QListWidget>(dialog::devicesId); }
    QListWidget* polls(dialog& d) { return d.controlAs<QListWidget>(dialog::pollsId); }
    // The edit, delete and duplicate handlers work on the current row, so a test sets it before it
    // calls them.
    void selectRow(QListWidget* list, int row) { list->setCurrentRow(row); }
};

// A station object that refers to a device, as a register source does.
struct sourceUser : greferrer {
    // The text a refused delete shows to tell the user who still needs the device.
    void describeReferrer(gstr& text) const override { text.append("The register Flow"); }
};

TEST_F(editSerialPort, NewPortStartsWithTheDefaultsAndNeedsATag)
{
    dialog d(nullptr, nullptr);
    d.ensureInitialized();
    EXPECT_EQ(d.windowTitle().toStdString(), "New Serial Port");
    EXPECT_FALSE(d.isControlEnabled(IDOK));
    // These defaults are checked twice: here as the texts shown, and after OK as the values
    // stored, for example "8N1" as 8 data bits, no parity and 1 stop bit.
    EXPECT_EQ(text(d.controlText(dialog::baudId)), "230400 baud");
    EXPECT_EQ(text(d.controlText(dialog::dataFormatId)), "8N1");
    EXPECT_EQ(text(d.controlText(dialog::terminationId)), "CR only");
    EXPECT_EQ(text(d.controlText(dialog::flowId)), "No flow control");
    EXPECT_EQ(text(d.controlText(dialog::delayId)), "0");
    EXPECT_TRUE(d.isChecked(dialog::pollRadioId));
    EXPECT_FALSE(d.isControlEnabled(dialog::messageComboId));

    d.setControlText(dialog::tagId, "West");
    EXPECT_TRUE(d.isControlEnabled(IDOK));
    d.setControlText(dialog::comPortId, "/dev/ttyUSB3");
    d.sendCommand(IDOK);
    ASSERT_TRUE(d.hasEnded());
    gserialPort* port = station::serialPorts().find("West");
    ASSERT_EQ(d.editedPort(), port);
    EXPECT_EQ(text(port->getDevicePath()), "/dev/ttyUSB3");
    EXPECT_EQ(port->getBaudRate(), 230400u);
    EXPECT_EQ(port->getDataBits(), 8);
    EXPECT_EQ(port->getParity(), gserialPort::parityNone);
    EXPECT_EQ(port->getStopBits(), 1);
    EXPECT_EQ(port->getLineTermination(), gserialPort::termCr);
    EXPECT_EQ(port->getFlowControl(), gserialPort::flowNone);
    EXPECT_EQ(port->getMinimumDelay(), gmilliseconds(0));
    EXPECT_EQ(port->getWaitForData(), 0);
    // The name was left empty, so the port gets no title of its own.
    EXPECT_FALSE(port->hasTitle());
}

TEST_F(editSerialPort, EditingWithoutChangesSavesTheStationAsItWas)
{
    // The whole station is compared as saved text, so a setting that the dialog loses or alters on
    // its way through the controls shows up as a difference.
    std::string before = savedStation();
    dialog d(north(), north());
    d.ensureInitialized();
    // The tag identifies the port in the station, so it cannot be changed while editing.
    EXPECT_TRUE(d.controlAs<QLineEdit>(dialog::tagId)->isReadOnly());
    // Unlike the sorted combos of the nested dialogs, this list keeps the port's order; later
    // tests rely on these row numbers.
    EXPECT_EQ(rowTexts(devices(d)), (std::vector<std::string>{"Pump one", "Meter 12", "P 2"}));
    EXPECT_EQ(rowTexts(polls(d)), (std::vector<std::string>{"Pump one - ReadFlow (Channel = 1)", "Meter 12 - Read",
                                                             "P 2 - Start (On = off)"}));
    EXPECT_EQ(text(d.controlText(dialog::dataFormatId)), "8N1");
    EXPECT_EQ(text(d.controlText(dialog::flowId)), "RTS/DTS");
    EXPECT_EQ(text(d.controlText(dialog::terminationId)), "CR + LF");
    EXPECT_TRUE(d.isControlEnabled(dialog::duplicateDevicePollsId));
    d.sendCommand(IDOK);
    ASSERT_TRUE(d.hasEnded());
    EXPECT_EQ(savedStation(), before);
}

// The delay shown in seconds goes back as the milliseconds it showed, to
// the port and to the port the Test button tries.
TEST_F(editSerialPort, AnUnchangedDelayKeepsItsMilliseconds)
{
    // In seconds none of these is an exact binary fraction: 1.005 times 1000 can come out just
    // below 1005, and cutting that off would lose a millisecond.
    for (uint32_t ms : {1001u, 1005u, 2007u, 4350u, 99999u}) {
        north()->setMinimumDelay(gmilliseconds(ms));
        dialog d(north(), north());
        d.ensureInitialized();
        uint32_t tested = 0;
        // This script sends IDOK itself, whereas thenOk adds the OK for its caller. It writes to a
        // local through a reference, which holds because the script runs inside OnTest below.
        user.scripts.push_back([&](CTestPortDialog& test) {
            tested = test.testPort().getMinimumDelay().get();
            test.sendCommand(IDOK);
        });
        d.OnTest();
        EXPECT_EQ(tested, ms);
        d.sendCommand(IDOK);
        ASSERT_TRUE(d.hasEnded());
        EXPECT_EQ(north()->getMinimumDelay().get(), ms);
    }
}

TEST_F(editSerialPort, LineSettingsTravelByTheirIndexFormulas)
{
    struct lineCase {
        int baud, format, flow, termination;
        uint32_t rate;
        int dataBits, parity, stopBits;
    };
    // The baud list runs from fast to slow, so index 0 is 921600 and index 11 is 300. The format
    // index packs data bits, parity and stop bits into one number: in these rows an odd index
    // gives 8 data bits and an even one 7, as 9 gives 8 data bits, even parity and 2 stop bits.
    const lineCase cases[] = {
        {0, 0, 0, 0, 921600, 7, gserialPort::parityNone, 1},
        {7, 9, 2, 1, 9600, 8, gserialPort::parityEven, 2},
        {11, 10, 3, 2, 300, 7, gserialPort::parityOdd, 2},
    };
    for (const lineCase& c : cases) {
        dialog d(north(), north());
        d.ensureInitialized();
        d.selectItem(dialog::baudId, c.baud);
        d.selectItem(dialog::dataFormatId, c.format);
        d.selectItem(dialog::flowId, c.flow);
        d.selectItem(dialog::terminationId, c.termination);
        d.sendCommand(IDOK);
        ASSERT_TRUE(d.hasEnded());
        EXPECT_EQ(north()->getBaudRate(), c.rate);
        EXPECT_EQ(north()->getDataBits(), c.dataBits);
        EXPECT_EQ(north()->getParity(), c.parity);
        EXPECT_EQ(north()->getStopBits(), c.stopBits);
        // Flow control is stored as the list index itself, while line termination is stored one
        // higher: index 0 becomes 1.
        EXPECT_EQ(north()->getFlowControl(), c.flow);
        EXPECT_EQ(north()->getLineTermination(), c.termination + 1);

        // A second dialog turns the stored values back into indexes, which checks that the two
        // directions agree.
        dialog again(north(), north());
        again.ensureInitialized();
        EXPECT_EQ(again.selectedItem(dialog::baudId), c.baud);
        EXPECT_EQ(again.selectedItem(dialog::dataFormatId), c.format);
    }
}

TEST_F(editSerialPort, MinimumDelayAndComPortAreChecked)
{
    struct delayCase {
        const char* text;
        bool accepted;
        uint32_t ms;
    };
    // The text is in seconds and the port keeps milliseconds in 32 bits. 4294967 gives 4294967000,
    // just under 2^32 = 4294967296, while 5000000 would need 5000000000 and is refused. What is
    // finer than a millisecond is dropped: 1.2345 gives 1234.
    const delayCase cases[] = {{"-1", false, 0},     {"", false, 0},          {"5000000", false, 0},
                               {"0", true, 0},       {"4294967", true, 4294967000u}, {"1.2345", true, 1234}};
    for (const delayCase& c : cases) {
        user.messages.clear();
        dialog d(north(), north());
        d.ensureInitialized();
        d.setControlText(dialog::delayId, c.text);
        d.sendCommand(IDOK);
        EXPECT_EQ(d.hasEnded(), c.accepted) << c.text;
        if (c.accepted) {
            EXPECT_EQ(north()->getMinimumDelay(), gmilliseconds(c.ms)) << c.text;
            continue;
        }
        EXPECT_EQ(messageIds(), std::vector<int>{10217}) << c.text;
    }

    // Now a port with a tag but no COM port: OK is refused and no port with that tag may be left
    // in the station.
    user.messages.clear();
    dialog d(nullptr, nullptr);
    d.ensureInitialized();
    d.setControlText(dialog::tagId, "East");
    d.sendCommand(IDOK);
    EXPECT_FALSE(d.hasEnded());
    EXPECT_EQ(messageIds(), std::vector<int>{10036});
    EXPECT_EQ(station::serialPorts().find("East"), nullptr);
}

TEST_F(editSerialPort, DuplicateNeedsANewTagAndCopiesDevicesAndPolls)
{
    // The source without a port to edit means a duplicate: its settings are filled in, but the tag
    // must be new.
    dialog d(north(), nullptr);
    d.ensureInitialized();
    EXPECT_EQ(text(d.controlText(dialog::nameId)), "North line");
    d.sendCommand(IDOK);
    EXPECT_FALSE(d.hasEnded());
    EXPECT_EQ(messageIds(), std::vector<int>{10216});

    d.setControlText(dialog::tagId, "South");
    // A name equal to the tag is not stored as a title, which is why hasTitle is false below.
    d.setControlText(dialog::nameId, "South");
    d.sendCommand(IDOK);
    ASSERT_TRUE(d.hasEnded());
    gserialPort* south = station::serialPorts().find("South");
    ASSERT_EQ(d.editedPort(), south);
    EXPECT_FALSE(south->hasTitle());
    std::vector<std::string> names;
    // Walks the chain of device references, as it is this chain, and not the table of devices,
    // that shows the order.
    for (const gdeviceRef* ref = south->firstDevice(); ref; ref = ref->getNext())
        names.emplace_back(ref->getDisplayName().view());
    EXPECT_EQ(names, (std::vector<std::string>{"Pump one", "Meter 12", "P 2"}));
    ASSERT_EQ(south->pollingSequence().count(), 3);
    // The copies belong to the new port, the originals stay with theirs.
    EXPECT_EQ(south->pollingSequence().first()->getDevice(), south->devices().find("P1"));
    EXPECT_EQ(north()->pollingSequence().first()->getDevice(), north()->devices().find("P1"));
    EXPECT_EQ(north()->devices().find("P1")->commonSequence().count(), 1);
    // A device's own command sequence has to be redirected as well: its entry must point to the
    // copied P1, not to the P1 of the north port.
    EXPECT_EQ(south->devices().find("P1")->commonSequence().first()->getDevice(), south->devices().find("P1"));
}

TEST_F(editSerialPort, WaitingForDataTakesTheMessageProgramInsteadOfPolls)
{
    gsclProgram* onMessage = station::programs().find("OnMessage");
    dialog d(north(), north());
    d.ensureInitialized();
    // The test checks the radio button and then calls its handler itself; the handler is what
    // enables and disables the controls that depend on the choice.
    d.checkRadioButton(dialog::pollRadioId, dialog::waitRadioId, dialog::waitRadioId);
    d.OnPortUsage();
    auto* pollList = polls(d);
    EXPECT_FALSE(pollList->isEnabled());
    // A disabled list is also painted in the button colour, so the disabled group of the palette
    // is the one to check.
    EXPECT_EQ(pollList->palette().color(QPalette::Disabled, QPalette::Base), systemColour(sysColour::buttonFace));
    EXPECT_FALSE(d.isControlEnabled(dialog::newPollId));
    EXPECT_TRUE(d.isControlEnabled(dialog::messageComboId));
    auto* combo = d.controlAs<QComboBox>(dialog::messageComboId);
    // Choosing a program is what enables its arguments.
    combo->setCurrentIndex(combo->findText("OnMessage"));
    EXPECT_TRUE(d.isControlEnabled(dialog::argsId));
    d.sendCommand(IDOK);
    ASSERT_TRUE(d.hasEnded());
    EXPECT_EQ(north()->getWaitForData(), 1);
    // The three polls were still in the disabled list; they are dropped on OK because a waiting
    // port sends none.
    EXPECT_TRUE(north()->pollingSequence().isEmpty());
    EXPECT_EQ(north()->getMessageControl().getProgram(), onMessage);

    // Back to polling: the port's program goes, and so do the devices'.
    gdevice* p1 = north()->devices().find("P1");
    gprocessorCall call;
    call.setProgram(onMessage);
    // Set directly in the station and before the next dialog is built, so that the dialog takes it
    // over with the device.
    p1->setMessageControl(call);
    dialog back(north(), north());
    back.ensureInitialized();
    EXPECT_TRUE(back.isChecked(dialog::waitRadioId));
    back.checkRadioButton(dialog::pollRadioId, dialog::waitRadioId, dialog::pollRadioId);
    back.OnPortUsage();
    back.sendCommand(IDOK);
    ASSERT_TRUE(back.hasEnded());
    EXPECT_EQ(north()->getWaitForData(), 0);
    EXPECT_FALSE(north()->getMessageControl().isSet());
    EXPECT_FALSE(north()->devices().find("P1")->getMessageControl().isSet());
}

TEST_F(editSerialPort, DeviceOfAPollCannotBeDeletedUntilThePollGoes)
{
    dialog d(nullptr, nullptr);
    d.ensureInitialized();
    // A G2 device and a poll for it, made through their dialogs.
    thenOk(); // driver type: both kinds exist, regular chosen
    // A new device opens two dialogs, so two scripts are queued: first the driver type, then the
    // device itself.
    thenOk([](CDialog& device) { device.setControlText(CEditDeviceDialog::tagId, "D1"); });
    d.OnNewDevice();
    ASSERT_EQ(rowTexts(devices(d)), std::vector<std::string>{"D1"});
    // OK on the untouched poll dialog takes the first device and its first command, which gives
    // "D1 - ReadFlow".
    thenOk();
    d.OnNewPoll();
    ASSERT_EQ(rowTexts(polls(d)), std::vector<std::string>{"D1 - ReadFlow"});
    // Of two polls, the one left after a delete is selected and can go too.
    thenOk();
    d.OnNewPoll();
    ASSERT_EQ(polls(d)->count(), 2);
    selectRow(polls(d), 1);
    d.OnDeletePoll();
    ASSERT_EQ(polls(d)->count(), 1);
    EXPECT_TRUE(d.isControlEnabled(dialog::deletePollId));

    selectRow(devices(d), 0);
    // The poll exists only in this dialog so far, yet it counts as a use: the check covers the
    // unsaved polls too.
    d.OnDeleteDevice();
    EXPECT_EQ(user.lastMessage().text,
              "You cannot delete this item because it is used by the following:\n\nThe polling sequence");
    EXPECT_EQ(devices(d)->count(), 1);

    selectRow(polls(d), 0);
    d.OnDeletePoll();
    EXPECT_EQ(polls(d)->count(), 0);
    EXPECT_FALSE(d.isControlEnabled(dialog::deletePollId));
    // No row is selected again here: the refused delete left the device row as the current one.
    d.OnDeleteDevice();
    EXPECT_EQ(devices(d)->count(), 0);
    EXPECT_FALSE(d.isControlEnabled(dialog::editDeviceId));
    EXPECT_EQ(d.workingDevices().find("D1"), nullptr);
}

// The check of a delete counts the polls as they are then and keeps none
// of them as a use: once the poll that kept the device is gone, its driver
// may change.
TEST_F(editSerialPort, PollGoneAfterADeleteWasRefusedNoLongerUsesItsDevice)
{
    dialog d(nullptr, nullptr);
    d.ensureInitialized();
    thenOk(); // driver type: both kinds exist, regular chosen
    thenOk([](CDialog& device) { device.setControlText(CEditDeviceDialog::tagId, "D1"); });
    d.OnNewDevice();
    thenOk();
    d.OnNewPoll();
    selectRow(devices(d), 0);
    d.OnDeleteDevice();
    ASSERT_EQ(messageIds(), std::vector<int>{20024});
    selectRow(polls(d), 0);
    d.OnDeletePoll();
    ASSERT_EQ(polls(d)->count(), 0);

    selectRow(devices(d), 0);
    thenOk([](CDialog& device) { chooseText(device.controlAs<QComboBox>(CEditDeviceDialog::driverId), "Valve"); });
    d.OnEditDevice();
    // Still just the one message from the refused delete, so the change of driver went through
    // without a complaint.
    EXPECT_EQ(messageIds(), std::vector<int>{20024});
    EXPECT_EQ(text(d.workingDevices().find("D1")->getDriver()->getTag()), "Valve");
}

TEST_F(editSerialPort, DeviceUsedByAStationObjectStaysInEditMode)
{
    sourceUser source;
    // Declared after the source it refers to, so it is destroyed first and takes its uses away
    // while the source still exists.
    gusesList uses(&source);
    // The use is recorded on the station's own device and not on the dialog's working copy, so the
    // check before a delete has to look at both.
    uses.add(*north()->devices().find("P 2"));
    dialog d(north(), north());
    d.ensureInitialized();
    selectRow(devices(d), 2);
    d.OnDeleteDevice();
    EXPECT_EQ(user.lastMessage().promptId, 20024);
    EXPECT_NE(user.lastMessage().text.find("The register Flow"), std::string::npos);
    EXPECT_EQ(devices(d)->count(), 3);
}

TEST_F(editSerialPort, EditingADeviceRenamesItsPolls)
{
    dialog d(north(), north());
    d.ensureInitialized();
    selectRow(devices(d), 0);
    thenOk([](CDialog& device) { device.setControlText(CEditDeviceDialog::nameId, "Main pump"); });
    d.OnEditDevice();
    EXPECT_EQ(rowTexts(devices(d))[0], "Main pump");
    // The poll rows contain the device's name, so they are rebuilt after the edit; the poll of the
    // other device keeps its text.
    EXPECT_EQ(rowTexts(polls(d))[0], "Main pump - ReadFlow (Channel = 1)");
    EXPECT_EQ(rowTexts(polls(d))[2], "P 2 - Start (On = off)");
    // Nothing reaches the station before OK.
    EXPECT_EQ(text(north()->devices().find("P1")->getTitle()), "Pump one");
}

TEST_F(editSerialPort, DuplicatingPollsReportsWhatCouldNotBeCopied)
{
    // Three polls of the legacy device, one of them with a command the
    // Gauge driver lacks.
    dialog d(north(), north());
    d.ensureInitialized();
    // The radio button 1916 picks the legacy kind; left alone, the dialog would make a regular
    // device, as in the tests above.
    user.scripts.push_back([](CDialog& type) {
        type.checkRadioButton(1916, 1917, 1916);
        type.sendCommand(IDOK);
    });
    // Gauge is the one legacy driver the port does not use yet.
    thenOk();
    d.OnNewDevice();
    ASSERT_EQ(devices(d)->count(), 4);
    // With the Read that the port already polls and the Reset added below, Meter 12 ends up with
    // four polls, three of them Read. The list grows from 3 rows to 6.
    for (const char* command : {"Read", "Read"}) {
        thenOk([command](CDialog& poll) {
            chooseText(poll.controlAs<QComboBox>(CEditPollDialog::deviceId), "Meter 12");
            chooseText(poll.controlAs<QComboBox>(CEditPollDialog::commandId), command);
        });
        d.OnNewPoll();
    }
    thenOk([](CDialog& poll) {
        chooseText(poll.controlAs<QComboBox>(CEditPollDialog::deviceId), "Meter 12");
        chooseText(poll.controlAs<QComboBox>(CEditPollDialog::commandId), "Reset");
    });
    d.OnNewPoll();
    ASSERT_EQ(polls(d)->count(), 6);

    const gdeviceRef* meter = d.deviceAt(1);
    const gdeviceRef* gauge = d.deviceAt(3);
    // Gauge has Read but not Reset, so three of the four polls are copied: 6 rows become 9, and
    // the first copy, at row 6, is selected.
    d.duplicatePolls(*meter, *gauge);
    EXPECT_EQ(user.lastMessage().text,
              "The source device has 4 polls, but one of them could not be duplicated because the new driver does "
              "not conatin the command it uses.");
    EXPECT_EQ(polls(d)->count(), 9);
    EXPECT_EQ(selectedRowOf(*polls(d)), 6);
    EXPECT_EQ(rowTexts(polls(d))[6], "Gauge - Read");

    struct reportCase {
        int polls;
        int copyable;
        int message;
    };
    // The rows of the report table, tried in their order.
    const reportCase cases[] = {{0, 0, 10410}, {1, 1, 10412}, {1, 0, 10411}, {2, 2, 10416},
                                {3, 2, 10414}, {4, 2, 10415}, {2, 0, 10413}};
    for (const reportCase& c : cases) {
        dialog fresh(nullptr, nullptr);
        fresh.ensureInitialized();
        glegacyDevice* from = fresh.workingLegacyDevices().define("Meter");
        from->setPort(nullptr);
        glegacyDevice* to = fresh.workingLegacyDevices().define("Gauge");
        to->setPort(nullptr);
        gdeviceRef fromRef(from), toRef(to);
        for (int i = 0; i < c.polls; ++i) {
            auto* poll = new glegacyPoll;
            poll->setDevice(from);
            // The first polls, as many as are copyable, use Read, which both drivers have; the
            // others use Reset, which Gauge lacks. For 3 and 2 that is Read, Read, Reset, and the
            // list ends with 3 + 2 = 5 rows.
            poll->setCommand(from->getDriver()->commands().find(i < c.copyable ? "Read" : "Reset"));
            portItems::insertRow(*polls(fresh), -1, "poll", portItems::data(new gcommandSequenceEntry(poll)));
        }
        fresh.duplicatePolls(fromRef, toRef);
        EXPECT_EQ(user.lastMessage().promptId, c.message) << c.polls << " " << c.copyable;
        EXPECT_EQ(polls(fresh)->count(), c.polls + c.copyable);
    }
}

TEST_F(editSerialPort, DuplicateDevicePollsOnlyForAPortThatHadPolls)
{
    dialog fresh(nullptr, nullptr);
    fresh.ensureInitialized();
    // A new port has no polls to copy, so the button starts disabled.
    EXPECT_FALSE(fresh.isControlEnabled(dialog::duplicateDevicePollsId));

    dialog d(north(), north());
    d.ensureInitialized();
    ASSERT_TRUE(d.isControlEnabled(dialog::duplicateDevicePollsId));
    // Sources sorted: Meter 12, P 2, Pump one; a G2 source offers only
    // the other devices of its driver.
    thenOk([](CDialog& dup) {
        // Control 1216 holds the source device and 1604 the device that receives the polls.
        auto* source = dup.controlAs<QComboBox>(1216);
        EXPECT_EQ(itemTexts(source), (std::vector<std::string>{"Meter 12", "P 2", "Pump one"}));
        EXPECT_TRUE(itemTexts(dup.controlAs<QComboBox>(1604)).empty());
        EXPECT_FALSE(dup.isControlEnabled(IDOK));
        chooseText(source, "Pump one");
        EXPECT_EQ(itemTexts(dup.controlAs<QComboBox>(1604)), std::vector<std::string>{"P 2"});
        // OK copies the polls but leaves the dialog open for another pair. Cancel then merely
        // closes it: the copied poll is still in the list afterwards.
        dup.sendCommand(IDOK);
        EXPECT_FALSE(dup.hasEnded());
        dup.sendCommand(IDCANCEL);
    });
    d.OnDuplicateDevicePolls();
    EXPECT_EQ(user.lastMessage().promptId, 10412);
    EXPECT_EQ(rowTexts(polls(d)).back(), "P 2 - ReadFlow (Channel = 1)");
}

// The new device chosen stays chosen while the user tries other sources
// that can give it their polls; where it cannot take them (it is the
// source, or of another kind) the first offered is chosen, or none.
TEST_F(editSerialPort, DuplicateDeviceKeepsTheNewDeviceChosenWhenTheSourceChanges)
{
    std::string station = portsStation;
    const std::string p2 = "\tG2DEVICE\t\"P 2\"\n\t\tDRIVER\t\tPump\n\tEND\n";
    ASSERT_NE(station.find(p2), std::string::npos);
    // Two more devices with the Pump driver are put right after P 2, so that a source has several
    // possible targets. The station must be loaded again before the dialog is built, as the dialog
    // reads its devices from it.
    station.insert(station.find(p2) + p2.size(),
                   "\tG2DEVICE\t\"P 3\"\n\t\tDRIVER\t\tPump\n\tEND\n\tG2DEVICE\t\"P 4\"\n\t\tDRIVER\t\tPump\n\tEND\n");
    loadStation(station);
    dialog d(north(), north());
    d.ensureInitialized();
    struct step {
        const char* source;
        const char* chosen; // null: the new device is left as offered
        const char* shown;  // empty: none
    };
    // P 4 stays chosen through the sources P 3 and Pump one, but cannot receive its own polls, so
    // for source P 4 the first one offered, P 2, is taken. Meter 12 has no possible target and
    // clears the choice; the Pump one chosen before it is not restored, and source P 2 starts
    // again with the first offered, P 3.
    const step steps[] = {{"P 2", "P 4", "P 4"},   {"P 3", nullptr, "P 4"}, {"Pump one", nullptr, "P 4"},
                          {"P 4", nullptr, "P 2"}, {"P 3", "Pump one", "Pump one"}, {"Meter 12", nullptr, ""},
                          {"P 2", nullptr, "P 3"}};
    thenOk([&steps](CDialog& dup) {
        auto* target = dup.controlAs<QComboBox>(1604);
        for (const step& s : steps) {
            SCOPED_TRACE(s.source);
            chooseText(dup.controlAs<QComboBox>(1216), s.source);
            if (s.chosen)
                chooseText(target, s.chosen);
            EXPECT_EQ(text(fromUiText(target->currentText())), s.shown);
            // OK is enabled exactly when a target is shown, so the empty row for Meter 12 must
            // disable it.
            EXPECT_EQ(dup.isControlEnabled(IDOK), *s.shown != 0);
        }
        dup.sendCommand(IDCANCEL);
    });
    d.OnDuplicateDevicePolls();
}

TEST_F(editSerialPort, DuplicatingALegacyDeviceNeedsAFreeDriver)
{
    dialog d(north(), north());
    d.ensureInitialized();
    selectRow(devices(d), 1);
    // Gauge is free: it is offered, and the copy keeps the polls whose
    // commands Gauge has.
    thenOk([](CDialog& choice) {
        EXPECT_EQ(text(choice.controlText(1606)), "Meter, legacy");
        EXPECT_EQ(itemTexts(choice.controlAs<QComboBox>(1215)), std::vector<std::string>{"Gauge"});
    });
    thenOk([](CDialog& legacy) {
        EXPECT_EQ(legacy.windowTitle().toStdString(), "New Device");
        EXPECT_EQ(text(legacy.controlText(CEditLegacyDeviceDialog::driverId)), "Gauge");
    });
    d.OnDuplicateDevice();
    // The copy goes in right after its source, under the same display name, and becomes the
    // selected row.
    ASSERT_EQ(rowTexts(devices(d)), (std::vector<std::string>{"Pump one", "Meter 12", "Meter 12", "P 2"}));
    EXPECT_EQ(selectedRowOf(*devices(d)), 2);

    user.messages.clear();
    // The selected row is now the copy, a legacy device too. Gauge is taken by it, so no legacy
    // driver is free, and a message comes instead of the choice dialog; no script is queued for
    // one.
    d.OnDuplicateDevice();
    EXPECT_EQ(messageIds(), std::vector<int>{10220});
    EXPECT_EQ(devices(d)->count(), 4);
}

TEST_F(editSerialPort, TestChecksTheLineAndUsesTheLongerDriverDelay)
{
    dialog d(north(), north());
    d.ensureInitialized();
    d.setControlText(dialog::comPortId, "");
    // The line is checked before the test dialog opens: without a COM port there is a message and
    // no dialog.
    d.OnTest();
    EXPECT_EQ(messageIds(), std::vector<int>{10036});
    EXPECT_TRUE(user.dialogs.empty());

    // The path is only typed, not saved, and the test port must still use it.
    d.setControlText(dialog::comPortId, "/dev/ttyS7");
    uint32_t delay = 0;
    std::string path;
    user.scripts.push_back([&](CTestPortDialog& test) {
        auto& port = test.testPort();
        delay = port.getMinimumDelay().get();
        path = text(port.getDevicePath());
        test.sendCommand(IDOK);
    });
    d.OnTest();
    // No driver asks for more here, so the port's own 250 ms applies.
    EXPECT_EQ(delay, 250u);
    EXPECT_EQ(path, "/dev/ttyS7");

    // A device whose driver waits longer between commands.
    thenOk([](CDialog&) {}); // driver type: regular
    thenOk([](CDialog& device) {
        device.setControlText(CEditDeviceDialog::tagId, "V1");
        chooseText(device.controlAs<QComboBox>(CEditDeviceDialog::driverId), "Valve");
    });
    d.OnNewDevice();
    user.scripts.push_back([&](CTestPortDialog& test) {
        delay = test.testPort().getMinimumDelay().get();
        test.sendCommand(IDOK);
    });
    d.OnTest();
    // The larger of the two delays counts: Valve's 3000 ms against the port's 250. It goes to the
    // port being tested alone, and the station's port keeps its 250.
    EXPECT_EQ(delay, 3000u);
    EXPECT_EQ(north()->getMinimumDelay(), gmilliseconds(250));
}

} // namespace
