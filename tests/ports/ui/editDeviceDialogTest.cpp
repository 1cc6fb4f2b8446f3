/*
 * Tests the dialog that makes, duplicates or edits a device with a g2 driver. It works on the
 * working devices of an open port dialog, and the tests read the results back from there. The two
 * device arguments choose the mode: both null makes a new device, a source with a null target
 * makes a duplicate, and the same device twice edits it. Answers to questions and scripts for
 * nested dialogs are queued before the step that brings them up. A refused OK leaves the dialog
 * open with a message, so hasEnded tells the two outcomes apart.
 */
#include "portsUiFixture.h"

#include "g2driver/editor/CParameterValuesPanel.h"
#include "g2driver/model/g2driver.h"
#include "g2driver/model/g2driverTables.h"
#include "platform/settingsStore.h"
#include "ports/gcommandSequenceEntry.h"
#include "ports/gdevice.h"
#include "ports/ui/CDeviceCommandsToSendPage.h"
#include "ports/ui/CEditDeviceDialog.h"
#include "ports/ui/CEditSerialPortDialog.h"
#include "scl/gsclProgram.h"
#include "scl/sclTables.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <memory>

namespace {

using deviceDialog = CEditDeviceDialog;

// A user of a device that is not a port. Its text becomes one line of the message that refuses a
// change of driver.
struct sourceUser : greferrer {
    void describeReferrer(gstr& text) const override { text.append("The register Flow"); }
};

class editDevice : public portsUi {
protected:
    void SetUp() override
    {
        portsUi::SetUp();
        // The device dialogs get a plain pointer to this port dialog, so it has to outlive them. A
        // member does, since they are locals of the tests.
        owner = std::make_unique<CEditSerialPortDialog>(north(), north());
        owner->ensureInitialized();
    }
    // Looks the tag up anew on each call, so it also finds a device that a dialog has just stored,
    // and gives null when there is none.
    gdevice* working(const char* tag) { return owner->workingDevices().find(tag); }
    static QComboBox* drivers(deviceDialog& d) { return d.controlAs<QComboBox>(deviceDialog::driverId); }

    std::unique_ptr<CEditSerialPortDialog> owner;
};

TEST_F(editDevice, NewDeviceTakesTheFirstDriverAndItsParameters)
{
    deviceDialog d(owner.get(), nullptr, nullptr);
    // Measured before initialization, because the parameter panel added there makes the dialog
    // taller.
    int before = d.height();
    d.ensureInitialized();
    EXPECT_EQ(d.windowTitle().toStdString(), "New Device");
    // OK stays disabled until a tag is entered.
    EXPECT_FALSE(d.isControlEnabled(IDOK));
    EXPECT_EQ(itemTexts(drivers(d)), (std::vector<std::string>{"Pump", "Valve"}));
    EXPECT_EQ(drivers(d)->currentIndex(), 0);
    // The field shows 1, yet the device made below stores 0, which stands for no custom number of
    // retries.
    EXPECT_EQ(text(d.controlText(deviceDialog::retriesId)), "1");
    ASSERT_EQ(d.panel()->rowCount(), 1);
    EXPECT_NE(d.panel()->decimalHexPane(), nullptr);
    EXPECT_GT(d.height(), before);

    d.setControlText(deviceDialog::tagId, "P3");
    EXPECT_TRUE(d.isControlEnabled(IDOK));
    // A name equal to the tag is not kept as a title, so the title checked below is empty.
    d.setControlText(deviceDialog::nameId, "P3");
    // Row 0 is Pump's only parameter, Address, read back below as 12.
    d.panel()->row(0)->controlAs<QLineEdit>(1496)->setText("12");
    d.sendCommand(IDOK);
    ASSERT_TRUE(d.hasEnded());
    gdevice* made = working("P3");
    // The device handed back is the very object stored among the working devices, not a copy of
    // it.
    ASSERT_EQ(d.editedDevice(), made);
    EXPECT_EQ(made->getDriver(), station::g2Drivers().find("Pump"));
    EXPECT_TRUE(made->getTitle().isEmpty());
    EXPECT_EQ(made->getRetries(), 0);
    EXPECT_EQ(made->parameterValues().find("Address")->getNumber(), 12u);
    EXPECT_EQ(made->getDefaultInit(), 0);
}

// Edit Serial Port's device buttons open Edit Device on the device edited,
// and New Device on one to make, new or a duplicate.
TEST_F(editDevice, TitleSaysWhetherTheDeviceIsEditedOrMade)
{
    const struct {
        const char* what;
        int button;
        int row;
        const char* title;
    } rows[] = {
        {"Edit of the first", CEditSerialPortDialog::editDeviceId, 0, "Edit Device"},
        {"Edit of the last", CEditSerialPortDialog::editDeviceId, 2, "Edit Device"},
        {"Duplicate", CEditSerialPortDialog::duplicateDeviceId, 0, "New Device"},
        {"New", CEditSerialPortDialog::newDeviceId, 0, "New Device"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        owner->controlAs<QListWidget>(CEditSerialPortDialog::devicesId)->setCurrentRow(r.row);
        // New first asks for the driver type, one dialog more than the other buttons open. Its
        // script must be queued ahead of the one that reads the title.
        if (r.button == CEditSerialPortDialog::newDeviceId)
            thenOk(); // driver type: both kinds exist, regular chosen
        std::string title;
        user.scripts.push_back([&title](CDialog& d) {
            EXPECT_EQ(d.templateId(), deviceDialog::templateId);
            title = d.windowTitle().toStdString();
            // Cancelling keeps a new or duplicate device from being added, so the row numbers hold
            // for the cases that follow.
            d.sendCommand(IDCANCEL);
        });
        owner->sendCommand(r.button);
        EXPECT_EQ(title, r.title);
    }
}

TEST_F(editDevice, TagMustBeFreeAmongTheG2DevicesOnly)
{
    // P1 is already a working device, so OK is refused.
    deviceDialog taken(owner.get(), nullptr, nullptr);
    taken.ensureInitialized();
    taken.setControlText(deviceDialog::tagId, "P1");
    taken.sendCommand(IDOK);
    EXPECT_FALSE(taken.hasEnded());
    EXPECT_EQ(messageIds(), std::vector<int>{10601});

    // Meter is the tag of a legacy device. Those are kept in a separate table, so the tag is free
    // here.
    deviceDialog legacyTag(owner.get(), nullptr, nullptr);
    legacyTag.ensureInitialized();
    legacyTag.setControlText(deviceDialog::tagId, "Meter");
    legacyTag.sendCommand(IDOK);
    EXPECT_TRUE(legacyTag.hasEnded());
    EXPECT_NE(working("Meter"), nullptr);
}

TEST_F(editDevice, CustomRetriesMustBeInRange)
{
    struct retriesCase {
        bool custom;
        const char* text;
        bool accepted;
        // Looked at only for accepted cases.
        int32_t stored;
    };
    // Custom retries run from 1 to 2147483646, so 0, an empty field and 2147483647 are refused. In
    // the last case the box is off: the 0 in the field is not checked, and 0 is stored.
    const retriesCase cases[] = {{true, "0", false, 0},   {true, "", false, 0},
                                 {true, "2147483647", false, 0}, {true, "1", true, 1},
                                 {true, "2147483646", true, 2147483646}, {false, "0", true, 0}};
    {
        deviceDialog d(owner.get(), working("P1"), working("P1"));
        d.ensureInitialized();
        // P1 has a retry count of its own, 4, so the box starts checked. P 2 has none, so its box
        // is clear and its field disabled.
        EXPECT_TRUE(d.isChecked(deviceDialog::customRetriesId));
        EXPECT_EQ(text(d.controlText(deviceDialog::retriesId)), "4");
        EXPECT_FALSE(working("P 2")->getRetries() > 0);
        deviceDialog other(owner.get(), working("P 2"), working("P 2"));
        other.ensureInitialized();
        EXPECT_FALSE(other.isChecked(deviceDialog::customRetriesId));
        EXPECT_FALSE(other.isControlEnabled(deviceDialog::retriesId));
    }
    for (const retriesCase& c : cases) {
        // The list is compared as a whole, so a message from an earlier case would spoil the
        // match.
        user.messages.clear();
        // P1 keeps what an accepted case stored, so each case sets both the box and the text
        // itself.
        deviceDialog d(owner.get(), working("P1"), working("P1"));
        d.ensureInitialized();
        d.setChecked(deviceDialog::customRetriesId, c.custom);
        // The handler brings the field's enabled state into line with the box, so it runs before
        // that state is checked.
        d.OnCustomRetries();
        EXPECT_EQ(d.isControlEnabled(deviceDialog::retriesId), c.custom);
        d.setControlText(deviceDialog::retriesId, c.text);
        d.sendCommand(IDOK);
        EXPECT_EQ(d.hasEnded(), c.accepted) << c.text;
        if (c.accepted)
            EXPECT_EQ(working("P1")->getRetries(), c.stored) << c.text;
        else
            EXPECT_EQ(messageIds(), std::vector<int>{10499}) << c.text;
    }
}

TEST_F(editDevice, DriverOfADeviceInUseStays)
{
    // Declared before the list that points to it, so it is destroyed after that list.
    sourceUser source;
    gusesList uses(&source);
    // The use is recorded on the port's own P 2, while the dialog edits the working one. It has to
    // count all the same.
    uses.add(*north()->devices().find("P 2"));
    deviceDialog d(owner.get(), working("P 2"), working("P 2"));
    d.ensureInitialized();
    chooseText(drivers(d), "Valve");
    // The port's polling sequence uses P 2 as well, so two users are listed.
    EXPECT_EQ(user.lastMessage().text,
              "You cannot change the device driver because it is used by the following:\n\nThe polling sequence "
              "of serial port North line\nThe register Flow");
    // A refused change puts the combo back, so that it agrees with the dialog's current driver.
    EXPECT_EQ(drivers(d)->currentText().toStdString(), "Pump");
    EXPECT_EQ(d.currentDriver(), station::g2Drivers().find("Pump"));
}

TEST_F(editDevice, ChangingTheDriverAsksBeforeThePollsGo)
{
    // A duplicate of P1 carries its common sequence.
    deviceDialog d(owner.get(), working("P1"), nullptr);
    d.ensureInitialized();
    ASSERT_EQ(d.page(2).rowCount(), 1);
    EXPECT_EQ(text(d.page(2).rowText(0)), "ReadFlow (Channel = 3)");

    // The question comes up inside the selection change, so its answer has to be waiting.
    user.answers.push_back(ganswer::cancel);
    chooseText(drivers(d), "Valve");
    EXPECT_EQ(user.lastMessage().promptId, 10602);
    EXPECT_EQ(drivers(d)->currentText().toStdString(), "Pump");
    // Cancelling restores the old driver and leaves both the sequence and the parameter rows as
    // they were.
    EXPECT_EQ(d.page(2).rowCount(), 1);
    EXPECT_EQ(d.panel()->rowCount(), 1);

    user.answers.push_back(ganswer::ok);
    chooseText(drivers(d), "Valve");
    EXPECT_EQ(d.currentDriver(), station::g2Drivers().find("Valve"));
    // After the consent the ReadFlow row is gone, and the panel is empty because Valve shows no
    // parameters.
    EXPECT_EQ(d.page(2).rowCount(), 0);
    EXPECT_EQ(d.panel()->rowCount(), 0);
}

TEST_F(editDevice, OwnCommandsShowWithoutTheDeviceAndComeBackAddressed)
{
    deviceDialog dup(owner.get(), working("P1"), nullptr);
    dup.ensureInitialized();
    EXPECT_EQ(text(dup.controlText(deviceDialog::nameId)), "Pump one");
    // A duplicate needs a tag of its own, as P1 is taken.
    dup.setControlText(deviceDialog::tagId, "P9");
    dup.sendCommand(IDOK);
    ASSERT_TRUE(dup.hasEnded());
    gdevice* copy = working("P9");
    ASSERT_EQ(copy->commonSequence().count(), 1);
    // The copied command must address the copy. If it kept the source's pointer, a command of P9
    // would go to P1.
    EXPECT_EQ(copy->commonSequence().first()->getDevice(), copy);
    // The source's command still addresses the source.
    EXPECT_EQ(working("P1")->commonSequence().first()->getDevice(), working("P1"));
    EXPECT_EQ(copy->getRetries(), 4);
    EXPECT_EQ(copy->parameterValues().find("Address")->getNumber(), 7u);
}

TEST_F(editDevice, MessageProgramOnlyWhileThePortWaitsForData)
{
    gsclProgram* onMessage = station::programs().find("OnMessage");
    // The device dialog goes by the mode chosen in the port dialog, which need not be accepted
    // first. The radio button is therefore set before the device dialog is opened.
    owner->checkRadioButton(CEditSerialPortDialog::pollRadioId, CEditSerialPortDialog::waitRadioId,
                            CEditSerialPortDialog::waitRadioId);
    {
        deviceDialog d(owner.get(), working("P1"), working("P1"));
        d.ensureInitialized();
        EXPECT_TRUE(d.isControlEnabled(deviceDialog::messageComboId));
        auto* combo = d.controlAs<QComboBox>(deviceDialog::messageComboId);
        combo->setCurrentIndex(combo->findText("OnMessage"));
        // Choosing a program is what enables its arguments button.
        EXPECT_TRUE(d.isControlEnabled(deviceDialog::messageArgsId));
        d.sendCommand(IDOK);
        EXPECT_EQ(working("P1")->getMessageControl().getProgram(), onMessage);
    }
    owner->checkRadioButton(CEditSerialPortDialog::pollRadioId, CEditSerialPortDialog::waitRadioId,
                            CEditSerialPortDialog::pollRadioId);
    deviceDialog d(owner.get(), working("P1"), working("P1"));
    d.ensureInitialized();
    EXPECT_FALSE(d.isControlEnabled(deviceDialog::messageComboId));
    EXPECT_FALSE(d.isControlEnabled(deviceDialog::messageArgsId));
    // P1 still holds the program stored above. Accepting the dialog while the port polls clears
    // it.
    d.sendCommand(IDOK);
    EXPECT_FALSE(working("P1")->getMessageControl().isSet());
}

TEST_F(editDevice, ArgsOnlyWithAProgram)
{
    // Waiting for data enables the message program too, so its arguments button can be tested with
    // the others.
    owner->checkRadioButton(CEditSerialPortDialog::pollRadioId, CEditSerialPortDialog::waitRadioId,
                            CEditSerialPortDialog::waitRadioId);
    deviceDialog d(owner.get(), working("P1"), working("P1"));
    d.ensureInitialized();
    expectArgsOnlyWithAProgram(d);
}

// The three Args buttons stand in a column beside the programs they give
// arguments to, one of a size, each clear of the next.
TEST_F(editDevice, ArgsButtonsStandInAColumnBesideTheirPrograms)
{
    deviceDialog d(owner.get(), working("P1"), working("P1"));
    d.ensureInitialized();
    const std::pair<int, int> rows[] = {{deviceDialog::disableComboId, deviceDialog::disableArgsId},
                                        {deviceDialog::enableComboId, deviceDialog::enableArgsId},
                                        {deviceDialog::messageComboId, deviceDialog::messageArgsId}};
    const QRect first = d.control(deviceDialog::disableArgsId)->geometry();
    // Starts one pixel above the first button so that the first strict comparison holds. With a
    // top of 100 this is 99.
    int above = first.top() - 1;
    for (auto [combo, args] : rows) {
        SCOPED_TRACE(args);
        const QRect program = d.control(combo)->geometry();
        const QRect button = d.control(args)->geometry();
        EXPECT_EQ(button.size(), first.size());
        EXPECT_EQ(button.left(), first.left());
        // Right and bottom of a QRect are its last pixels: a button 14 high at 100 has its bottom
        // at 113, and the next may start at 114. Strict comparisons thus mean no overlap.
        EXPECT_GT(button.left(), program.right());
        EXPECT_GT(button.top(), above);
        EXPECT_LE(button.top(), program.top());
        EXPECT_TRUE(d.rect().contains(button));
        above = button.bottom();
    }
}

TEST_F(editDevice, TheTabShownLastIsShownFirst)
{
    {
        // The inner scope destroys this dialog before the stored tab is read and a second dialog
        // opened.
        deviceDialog d(owner.get(), working("P1"), working("P1"));
        d.ensureInitialized();
        auto* tabs = d.controlAs<QTabBar>(deviceDialog::tabsId);
        EXPECT_EQ(tabs->currentIndex(), 0);
        EXPECT_EQ(tabs->tabText(1).toStdString(), "Reinitialization after timeout");
        tabs->setCurrentIndex(2);
        // The dialog is never shown, so isVisible would be false for either page. isVisibleTo asks
        // whether the page would show along with the dialog.
        EXPECT_TRUE(d.page(2).isVisibleTo(&d));
        EXPECT_FALSE(d.page(0).isVisibleTo(&d));
        EXPECT_EQ(text(d.page(2).controlText(CCommandsToSendPageBase::descriptionId)), "(Sent in both cases)");
        // The tab is remembered even though the dialog is cancelled.
        d.sendCommand(IDCANCEL);
    }
    EXPECT_EQ(profileInt("Dialogs\\Edit G2Device", "ActivePane", -1), 2);
    deviceDialog again(owner.get(), working("P1"), working("P1"));
    again.ensureInitialized();
    EXPECT_EQ(again.controlAs<QTabBar>(deviceDialog::tabsId)->currentIndex(), 2);
}

TEST_F(editDevice, WithoutG2DriversThereIsNothingToEdit)
{
    // The port dialog works on objects of the station loaded at set-up, so it has to go before
    // another station replaces them.
    owner.reset();
    // Gauge is a legacy driver, which leaves the table of g2 drivers empty.
    loadStation("DRIVER Gauge\n\tCOMMAND\t\tRead, \"G\\r\"\nEND\n");
    CEditSerialPortDialog bare(nullptr, nullptr);
    bare.ensureInitialized();
    deviceDialog d(&bare, nullptr, nullptr);
    d.ensureInitialized();
    // With no driver to choose, the dialog gives its message and ends itself as cancelled during
    // initialization.
    EXPECT_TRUE(d.hasEnded());
    EXPECT_EQ(d.endResult(), IDCANCEL);
    EXPECT_EQ(user.lastMessage().text, "You haven't created any device drivers yet.");
}

} // namespace
