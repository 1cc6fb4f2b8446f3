/*
 * Tests the dialog for legacy devices, which are found by the tag of their driver, so that a port
 * has at most one device for each driver. A device alone means editing, no device means a new one,
 * and a device with a driver means a duplicate for that driver. Changes go to the port dialog's
 * working devices and reach the station only when the port dialog is accepted too. Much of the
 * testing concerns the initialization sequence, whose polls survive a change of driver only if the
 * new driver has a command of the same name.
 */
#include "portsUiFixture.h"

#include "legacy/glegacyDriver.h"
#include "legacy/legacyTables.h"
#include "ports/gcommandSequenceEntry.h"
#include "ports/glegacyDevice.h"
#include "ports/glegacyPoll.h"
#include "ports/ui/CEditLegacyDeviceDialog.h"
#include "ports/ui/CEditPollDialog.h"
#include "ports/ui/CEditSerialPortDialog.h"
#include "scl/gsclProgram.h"
#include "scl/sclTables.h"

#include <QComboBox>
#include <QListWidget>
#include <memory>

namespace {

using legacyDialog = CEditLegacyDeviceDialog;

class editLegacyDevice : public portsUi {
protected:
    void SetUp() override
    {
        portsUi::SetUp();
        owner = std::make_unique<CEditSerialPortDialog>(north(), north());
        owner->ensureInitialized();
        // Borrowed from the port dialog, which owns it and has to stay alive while the tests use
        // it.
        meter = owner->workingLegacyDevices().find("Meter");
    }
    static QListWidget* sequence(legacyDialog& d) { return d.controlAs<QListWidget>(legacyDialog::sequenceId); }
    static QComboBox* drivers(legacyDialog& d) { return d.controlAs<QComboBox>(legacyDialog::driverId); }
    static glegacyDriver* driver(const char* tag) { return station::legacyDrivers().find(tag); }
    // A poll of the working meter for the command.
    void addPoll(glegacyDevice& device, const char* command)
    {
        auto* poll = new glegacyPoll;
        poll->setDevice(&device);
        // The command is looked up in the device's own driver, so the name must be one that this
        // driver has.
        poll->setCommand(device.getDriver()->commands().find(command));
        device.initSequence().append(new gcommandSequenceEntry(poll));
    }
    // The Edit Poll dialog that answers a New in the sequence: the device
    // itself and the command.
    void answerPoll(const char* command)
    {
        // The script runs later, when the poll dialog opens, and keeps only the pointer. The
        // command's text must live until then, as a string literal does.
        thenOk([command](CDialog& poll) {
            auto* devices = poll.controlAs<QComboBox>(CEditPollDialog::deviceId);
            EXPECT_EQ(devices->itemText(0).toStdString(), "<This device>");
            choose(devices, 0);
            chooseText(poll.controlAs<QComboBox>(CEditPollDialog::commandId), command);
        });
    }

    std::unique_ptr<CEditSerialPortDialog> owner;
    glegacyDevice* meter = nullptr;
};

TEST_F(editLegacyDevice, EditShowsTheDeviceAndStoresReinitializationAsNo)
{
    legacyDialog d(owner.get(), meter, nullptr);
    d.ensureInitialized();
    EXPECT_EQ(text(d.controlText(legacyDialog::nameId)), "Meter 12");
    EXPECT_EQ(itemTexts(drivers(d)), std::vector<std::string>{"Meter, legacy"});
    // The driver of an existing device is fixed, so the combo only displays it.
    EXPECT_FALSE(drivers(d)->isEnabled());
    // Not given in the file: shown as reinitializing.
    EXPECT_TRUE(d.isChecked(legacyDialog::reinitId));
    EXPECT_EQ(text(d.controlText(legacyDialog::toleranceId)), "3");
    EXPECT_EQ(rowTexts(sequence(d)), std::vector<std::string>{"Reset"});

    d.setChecked(legacyDialog::reinitId, false);
    // Emptying the name removes it from the device, so "Meter 12" must be missing from the saved
    // text.
    d.setControlText(legacyDialog::nameId, "");
    d.sendCommand(IDOK);
    ASSERT_TRUE(d.hasEnded());
    EXPECT_EQ(meter->getInitOnTimeout(), 0);
    // The sequence is rebuilt from the rows on OK, and its polls must still address this device.
    EXPECT_EQ(meter->initSequence().first()->getLegacyDevice(), meter);
    // Until the port dialog is accepted as well, the change exists only in its working devices and
    // would not be saved.
    owner->sendCommand(IDOK);
    ASSERT_TRUE(owner->hasEnded());
    std::string saved = savedStation();
    // A missing entry counts as reinitializing, so the NO has to be written out.
    EXPECT_NE(saved.find("INIT_ON_TIMEOUT\tNO"), std::string::npos);
    EXPECT_EQ(saved.find("Meter 12"), std::string::npos);
}

TEST_F(editLegacyDevice, NewOffersOnlyFreeDrivers)
{
    legacyDialog first(owner.get(), nullptr, nullptr);
    first.ensureInitialized();
    EXPECT_EQ(first.windowTitle().toStdString(), "New Device");
    // Meter's driver is already used by the port, which leaves Gauge alone.
    EXPECT_EQ(itemTexts(drivers(first)), std::vector<std::string>{"Gauge"});
    EXPECT_TRUE(first.isChecked(legacyDialog::reinitId));
    EXPECT_EQ(text(first.controlText(legacyDialog::toleranceId)), "0");
    // Nothing had to be filled in: the driver identifies the device, and the defaults are
    // accepted.
    first.sendCommand(IDOK);
    ASSERT_TRUE(first.hasEnded());
    glegacyDevice* gauge = first.editedDevice();
    ASSERT_EQ(owner->workingLegacyDevices().find("Gauge"), gauge);
    EXPECT_EQ(gauge->getDriver(), driver("Gauge"));

    // Gauge has been taken by the device just made, so no driver is free and the dialog ends
    // itself with a message.
    legacyDialog none(owner.get(), nullptr, nullptr);
    none.ensureInitialized();
    EXPECT_TRUE(none.hasEnded());
    EXPECT_EQ(user.lastMessage().text, "The port is already using all availiable drivers.");
}

TEST_F(editLegacyDevice, DuplicateKeepsThePollsTheNewDriverCanSend)
{
    // With the Reset from the file the sequence becomes Reset, Read, Reset, Read.
    addPoll(*meter, "Read");
    addPoll(*meter, "Reset");
    addPoll(*meter, "Read");
    // Marks the second entry, the first Read. Once the first Reset is dropped it is row 0, and the
    // mark must have moved with it.
    meter->initSequence().first()->getNext()->setKeepWithNext(1);
    legacyDialog d(owner.get(), meter, driver("Gauge"));
    d.ensureInitialized();
    EXPECT_EQ(text(d.controlText(legacyDialog::driverId)), "Gauge");
    // Reset (twice: the file's and the added one) is gone; the order stays.
    EXPECT_EQ(rowTexts(sequence(d)), (std::vector<std::string>{"Read", "Read"}));
    EXPECT_EQ(d.entryAt(0)->getKeepWithNext(), 1);
    d.sendCommand(IDOK);
    ASSERT_TRUE(d.hasEnded());
    glegacyDevice* copy = owner->workingLegacyDevices().find("Gauge");
    ASSERT_EQ(copy->initSequence().count(), 2);
    EXPECT_EQ(copy->initSequence().first()->getLegacyDevice(), copy);
    // The command is Gauge's own Read, found by name. The source's pointer would belong to another
    // driver.
    EXPECT_EQ(copy->initSequence().first()->getLegacyCommand(), driver("Gauge")->commands().find("Read"));
    // The source keeps its four polls, as only the duplicate was filtered.
    EXPECT_EQ(meter->initSequence().count(), 4);
}

TEST_F(editLegacyDevice, ChangingTheDriverAsksWhenPollsWouldGo)
{
    // A port dialog without devices leaves both drivers free, so the driver can be switched back
    // and forth.
    CEditSerialPortDialog bare(nullptr, nullptr);
    bare.ensureInitialized();
    legacyDialog d(&bare, nullptr, nullptr);
    d.ensureInitialized();
    ASSERT_EQ(itemTexts(drivers(d)), (std::vector<std::string>{"Gauge", "Meter, legacy"}));
    answerPoll("Read");
    d.OnNewPoll();
    // Both drivers have Read, so nothing would be lost and no question is asked.
    chooseText(drivers(d), "Meter, legacy");
    EXPECT_TRUE(user.messages.empty());
    answerPoll("Reset");
    d.OnNewPoll();
    // New goes above the selected row.
    ASSERT_EQ(rowTexts(sequence(d)), (std::vector<std::string>{"Reset", "Read"}));

    // Gauge has no Reset, so going back would drop one of the two polls, and that is asked first.
    user.answers.push_back(ganswer::cancel);
    chooseText(drivers(d), "Gauge");
    EXPECT_EQ(user.lastMessage().promptId, 10012);
    EXPECT_EQ(drivers(d)->currentText().toStdString(), "Meter, legacy");
    // Cancelling keeps the driver and both rows.
    EXPECT_EQ(rowTexts(sequence(d)), (std::vector<std::string>{"Reset", "Read"}));

    user.answers.push_back(ganswer::ok);
    chooseText(drivers(d), "Gauge");
    EXPECT_EQ(d.currentDriver(), driver("Gauge"));
    // Consent removes only the poll that Gauge cannot send.
    EXPECT_EQ(rowTexts(sequence(d)), std::vector<std::string>{"Read"});

    // When nothing would remain the question says so.
    legacyDialog other(&bare, nullptr, nullptr);
    other.ensureInitialized();
    chooseText(drivers(other), "Meter, legacy");
    answerPoll("Reset");
    other.OnNewPoll();
    // Reset is the only poll here, so the change would empty the sequence, and the question has a
    // different number from the one above.
    user.answers.push_back(ganswer::cancel);
    chooseText(drivers(other), "Gauge");
    EXPECT_EQ(user.lastMessage().promptId, 10603);
}

TEST_F(editLegacyDevice, ArgumentsOnlyWithAProgram)
{
    // The port has to wait for data for the message program to be enabled and tested with the
    // others.
    owner->checkRadioButton(CEditSerialPortDialog::pollRadioId, CEditSerialPortDialog::waitRadioId,
                            CEditSerialPortDialog::waitRadioId);
    legacyDialog d(owner.get(), meter, nullptr);
    d.ensureInitialized();
    expectArgsOnlyWithAProgram(d);
}

TEST_F(editLegacyDevice, MessageProgramOnlyWhileThePortWaitsForData)
{
    gsclProgram* onMessage = station::programs().find("OnMessage");
    ASSERT_NE(onMessage, nullptr);
    // Set before the device dialog opens, which takes the mode from the port dialog's radio
    // buttons as they stand.
    owner->checkRadioButton(CEditSerialPortDialog::pollRadioId, CEditSerialPortDialog::waitRadioId,
                            CEditSerialPortDialog::waitRadioId);
    {
        legacyDialog d(owner.get(), meter, nullptr);
        d.ensureInitialized();
        EXPECT_TRUE(d.isControlEnabled(legacyDialog::messageComboId));
        chooseText(d.controlAs<QComboBox>(legacyDialog::messageComboId), "OnMessage");
        d.sendCommand(IDOK);
        ASSERT_TRUE(d.hasEnded());
        EXPECT_EQ(meter->getMessageControl().getProgram(), onMessage);
    }
    // Back to polling while the meter still holds the program. The OK below must clear it, though
    // its combo is disabled.
    owner->checkRadioButton(CEditSerialPortDialog::pollRadioId, CEditSerialPortDialog::waitRadioId,
                            CEditSerialPortDialog::pollRadioId);
    legacyDialog d(owner.get(), meter, nullptr);
    d.ensureInitialized();
    EXPECT_FALSE(d.isControlEnabled(legacyDialog::messageComboId));
    d.sendCommand(IDOK);
    EXPECT_FALSE(meter->getMessageControl().isSet());
}

TEST_F(editLegacyDevice, EnableAndDisableProgramsAreEachKept)
{
    legacyDialog d(owner.get(), meter, nullptr);
    d.ensureInitialized();
    // Two different programs are chosen, so a mix-up of the two would show.
    chooseText(d.controlAs<QComboBox>(legacyDialog::enableComboId), "OnEnable");
    chooseText(d.controlAs<QComboBox>(legacyDialog::disableComboId), "OnMessage");
    d.sendCommand(IDOK);
    ASSERT_TRUE(d.hasEnded());
    EXPECT_EQ(meter->getEnableControl().getProgram(), station::programs().find("OnEnable"));
    EXPECT_EQ(meter->getDisableControl().getProgram(), station::programs().find("OnMessage"));
}

TEST_F(editLegacyDevice, ToleranceMustFitInThirtyOneBits)
{
    struct toleranceCase {
        const char* text;
        bool accepted;
    };
    // The field reads numbers up to 4294967295; an empty one reads as that.
    const toleranceCase cases[] = {{"2147483648", false}, {"4294967295", false}, {"4294967296", false},
                                   {"", false},           {"0", true},           {"2147483647", true}};
    for (const toleranceCase& c : cases) {
        // The check below compares the whole list, so messages of earlier cases must not remain.
        user.messages.clear();
        legacyDialog d(owner.get(), meter, nullptr);
        d.ensureInitialized();
        d.setControlText(legacyDialog::toleranceId, c.text);
        d.sendCommand(IDOK);
        EXPECT_EQ(d.hasEnded(), c.accepted) << c.text;
        // An accepted number is formatted back to text, so "0" and "2147483647" must come out
        // exactly as entered.
        if (c.accepted)
            EXPECT_EQ(text(gstr().format("%d", meter->getTolerance())), c.text);
        else
            EXPECT_EQ(messageIds(), std::vector<int>{10111}) << c.text;
    }
}

TEST_F(editLegacyDevice, SequenceRowsGoAboveOrBelowTheSelection)
{
    legacyDialog d(owner.get(), meter, nullptr);
    d.ensureInitialized();
    QListWidget* rows = sequence(d);
    // No row is selected at first, so there is nothing to edit.
    EXPECT_FALSE(d.isControlEnabled(legacyDialog::editId));
    rows->setCurrentRow(0);
    EXPECT_TRUE(d.isControlEnabled(legacyDialog::deleteId));
    // Tied to the device being edited: the poll dialog offers it as itself.
    answerPoll("Read");
    // Reset is selected, so the new Read goes above it.
    d.OnNewPoll();
    EXPECT_EQ(rowTexts(rows), (std::vector<std::string>{"Read", "Reset"}));
    // The duplicate opens in the poll dialog, which is accepted unchanged.
    thenOk();
    d.OnDuplicatePoll();
    // The new Read was left selected. Its duplicate goes below it and takes over the selection, at
    // row 1.
    EXPECT_EQ(rowTexts(rows), (std::vector<std::string>{"Read", "Read", "Reset"}));
    EXPECT_EQ(rows->currentRow(), 1);
    // Nothing is selected again between the calls, so each deletion has to leave a remaining row
    // selected for the next one.
    for (int i = 0; i < 3; ++i)
        d.OnDeletePoll();
    EXPECT_EQ(rows->count(), 0);
    // With the list empty there is no selection left, and the row buttons are disabled again.
    EXPECT_FALSE(d.isControlEnabled(legacyDialog::editId));
    EXPECT_FALSE(d.isControlEnabled(legacyDialog::duplicateId));
}

} // namespace
