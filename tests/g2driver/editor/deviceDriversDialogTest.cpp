/*
 * Checks the window that lists device drivers and the dialog that asks which kind of driver is
 * wanted. The window tests start from the one driver the fixture loads, queue a script for the
 * modal dialog that the next command opens, send the command, and then check the list, the driver
 * table and the modified flag. A script has to be queued before its command, because the dialog
 * runs inside sendCommand. The last test varies only which of the two driver tables have entries.
 */
#include "driverDialogFixture.h"
#include "g2driver/editor/CDeviceDriversDialog.h"
#include "g2driver/editor/CSelectDeviceDriverTypeDialog.h"
#include "g2driver/model/g2driverTables.h"
#include "legacy/glegacyDriver.h"
#include "legacy/legacyTables.h"
#include "shell/CObjectListCtrl.h"
#include "store/gstationState.h"

namespace {

using D = CEditG2DeviceDriverDialog;

// Plays a device that uses a driver. The text it appends comes back as the last line of the
// refusal to delete.
struct serialDevice : greferrer {
    void describeReferrer(gstr& text) const override { text.append("The device D on serial port COM1"); }
};

class deviceDriversTest : public driverDialogTest {
protected:
    void SetUp() override
    {
        // The station is loaded before the window refreshes, so the list shows Meter from the
        // start.
        driverDialogTest::SetUp();
        window.create(nullptr);
        window.refresh();
    }
    void answerDriverDialog(std::function<void(D&)> script)
    {
        user.scripts.push_back([script](CDialog& d) {
            // The script receives a plain CDialog, so the template id is compared before the cast.
            EXPECT_EQ(d.templateId(), D::templateId);
            script(static_cast<D&>(d));
        });
    }

    CDeviceDriversDialog window;
};

TEST_F(deviceDriversTest, NewDuplicateAndEditGoThroughTheDriverDialog)
{
    EXPECT_EQ(window.windowTitle(), "Device Drivers");
    EXPECT_TRUE(window.isShownInLibraryMode());
    ASSERT_EQ(window.list().rowCount(), 1);

    // Cancel changes nothing.
    answerDriverDialog([](D& d) { d.sendCommand(IDCANCEL); });
    window.sendCommand(CSelectDialog::newId);
    EXPECT_EQ(window.list().rowCount(), 1);
    EXPECT_EQ(stationState().modified, 0);

    answerDriverDialog([](D& d) {
        d.setControlText(D::tagId, "Pump");
        d.sendCommand(IDOK);
    });
    window.sendCommand(CSelectDialog::newId);
    EXPECT_EQ(window.list().rowCount(), 2);
    EXPECT_EQ(window.list().getSelectedObject(), station::g2Drivers().find("Pump"));
    EXPECT_EQ(stationState().modified, 1);

    // Cleared before each step, so that the 1 checked afterwards can only come from that step.
    stationState().modified = 0;
    // New left Pump selected, so Meter has to be selected again before it can be duplicated.
    window.list().selectRow(window.list().indexOf(meter()));
    answerDriverDialog([](D& d) {
        EXPECT_EQ(d.source(), station::g2Drivers().find("Meter"));
        // Duplicate passes Meter as the source only. OK therefore adds a driver, and two rows
        // become three.
        EXPECT_FALSE(d.isEditing());
        d.setControlText(D::tagId, "Meter2");
        d.sendCommand(IDOK);
    });
    window.sendCommand(CSelectDialog::duplicateId);
    EXPECT_EQ(window.list().rowCount(), 3);
    ASSERT_NE(station::g2Drivers().find("Meter2"), nullptr);
    EXPECT_EQ(stationState().modified, 1);

    stationState().modified = 0;
    window.list().selectRow(window.list().indexOf(meter()));
    answerDriverDialog([](D& d) {
        EXPECT_TRUE(d.isEditing());
        d.setControlText(D::nameId, "A meter");
        d.sendCommand(IDOK);
    });
    window.sendCommand(CSelectDialog::editId);
    EXPECT_EQ(meter()->getTitle(false).view(), "A meter");
    EXPECT_EQ(stationState().modified, 1);
}

TEST_F(deviceDriversTest, DriverInUseIsKeptAndAFreeOneDeleted)
{
    serialDevice device;
    gusesList uses(&device);
    // Enters the device as a user of Meter. While this entry stands, Delete shows the message and
    // leaves driver and flag alone.
    uses.add(meter()->usedBy());
    window.list().selectRow(0);
    window.sendCommand(CSelectDialog::deleteId);
    EXPECT_EQ(user.lastMessage().text, "You cannot delete this item because it is used by the following:\n"
                                       "\nThe device D on serial port COM1");
    EXPECT_NE(meter(), nullptr);
    EXPECT_EQ(stationState().modified, 0);

    uses.clear();
    // The row is still selected after the refusal, so the same command now deletes it. That
    // empties the list, and Edit has nothing left to act on.
    window.sendCommand(CSelectDialog::deleteId);
    EXPECT_EQ(meter(), nullptr);
    EXPECT_EQ(window.list().rowCount(), 0);
    EXPECT_FALSE(window.isControlEnabled(CSelectDialog::editId));
    EXPECT_EQ(stationState().modified, 1);
}

TEST_F(deviceDriversTest, DriverTypeIsAskedOnlyWithBothKinds)
{
    // With no script a dialog that waited for the user would be cancelled:
    // OK means it answered at once. G2 drivers only: regular.
    {
        CSelectDeviceDriverTypeDialog choice;
        EXPECT_EQ(choice.DoModal(), IDOK);
        EXPECT_TRUE(choice.regularChosen());
    }
    station::legacyDrivers().define("Old");
    {
        user.scripts.push_back([](CDialog& d) {
            EXPECT_TRUE(d.isChecked(CSelectDeviceDriverTypeDialog::regularId));
            d.setChecked(CSelectDeviceDriverTypeDialog::legacyId, true);
            d.sendCommand(IDOK);
        });
        CSelectDeviceDriverTypeDialog choice;
        EXPECT_EQ(choice.DoModal(), IDOK);
        EXPECT_FALSE(choice.regularChosen());
    }
    // Empties the G2 drivers as well, so Old is defined again and is now the only driver. The
    // dialog answers legacy without a script.
    emptyAll();
    station::legacyDrivers().define("Old");
    CSelectDeviceDriverTypeDialog choice;
    EXPECT_EQ(choice.DoModal(), IDOK);
    EXPECT_FALSE(choice.regularChosen());
}

} // namespace
