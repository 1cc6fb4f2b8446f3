/*
 * Drives three source panes through the register dialog: a remote register with a list of
 * addresses, a remote station alarm, and the grand summary, which needs no input. Scripts for the
 * address dialog are queued in the responder before the command that opens it, and they run nested
 * inside the script of the register dialog. Each test ends by comparing the source block the
 * register writes.
 */
#include "registers/sources/ui/CEditIpAddressDialog.h"
#include "registers/sources/ui/CRemoteRegisterSourcePane.h"
#include "registers/sources/ui/CRemoteStationAlarmSourcePane.h"
#include "registers/sources/ui/sourcePaneTestSupport.h"

namespace {

using base = CRegisterDialog;
using remote = CRemoteRegisterSourcePane;
using ipDialog = CEditIpAddressDialog;

TEST_F(registerDialogTest, RemoteRegisterPaneKeepsItsAddressesInOrder)
{
    gregister* made = run(3, nullptr, nullptr, [this](CDialog& d) {
        d.setControlText(base::tagId, "A");
        ASSERT_TRUE(chooseSourceType(d, gsourceType::remoteRegister));
        CSourcePane& p = paneOf(d);
        EXPECT_EQ(p.templateId(), 876);
        // These three buttons act on a selected line, and the list is still empty.
        for (int id : {remote::editId, remote::removeId, remote::duplicateId})
            EXPECT_FALSE(p.isControlEnabled(id)) << id;
        // Tag and list are both empty here, and the tag is reported first. The missing address is
        // reported only once the tag is filled in.
        d.sendCommand(IDOK);
        EXPECT_EQ(user.lastMessage().promptId, 10369);
        EXPECT_TRUE(p.hasFocus(remote::tagId));
        p.setControlText(remote::tagId, "FLOW");
        d.sendCommand(IDOK);
        EXPECT_EQ(user.lastMessage().promptId, 10371);
        EXPECT_EQ(user.lastMessage().text, "Please add at least one IP address.");

        // Add: a refused address keeps the dialog open.
        user.scripts.push_back([this](CDialog& a) {
            EXPECT_EQ(a.windowTitle(), "Add IP Address");
            EXPECT_FALSE(a.isControlEnabled(IDOK));
            a.setControlText(ipDialog::addressId, "10.0.0.256");
            // Any text enables OK; the address itself is checked when OK is pressed. Here 256 does
            // not fit into one byte of an address.
            EXPECT_TRUE(a.isControlEnabled(IDOK));
            a.sendCommand(IDOK);
            EXPECT_EQ(user.lastMessage().promptId, 10319);
            EXPECT_TRUE(a.hasFocus(ipDialog::addressId));
            a.setControlText(ipDialog::addressId, "10.0.0.1");
            a.sendCommand(IDOK);
        });
        p.sendCommand(remote::addId);
        // The added line is selected at once, which also lets Duplicate work below without a
        // selection by hand.
        EXPECT_TRUE(p.isControlEnabled(remote::editId));
        // Duplicate goes after the selected line.
        user.scripts.push_back([](CDialog& a) {
            EXPECT_EQ(a.windowTitle(), "Add IP Address");
            EXPECT_EQ(a.controlText(ipDialog::addressId).view(), "10.0.0.1");
            a.setControlText(ipDialog::addressId, "10.0.0.3");
            a.sendCommand(IDOK);
        });
        p.sendCommand(remote::duplicateId);
        // A new one goes after the selected line too.
        p.selectItem(remote::listId, 0);
        user.scripts.push_back([](CDialog& a) {
            a.setControlText(ipDialog::addressId, "10.0.0.2");
            a.sendCommand(IDOK);
        });
        p.sendCommand(remote::addId);
        // Edit replaces the line in place.
        p.selectItem(remote::listId, 2);
        user.scripts.push_back([](CDialog& a) {
            EXPECT_EQ(a.windowTitle(), "Edit IP Address");
            // This pane takes a loopback address, while the ping pane refuses 127.0.0.2.
            a.setControlText(ipDialog::addressId, "127.0.0.1");
            a.sendCommand(IDOK);
        });
        p.sendCommand(remote::editId);
        EXPECT_EQ(items(p, remote::listId), (std::vector<std::string>{"10.0.0.1", "10.0.0.2", "127.0.0.1"}));
        EXPECT_EQ(p.selectedItem(remote::listId), 2);
        // Removing the last line selects the one before.
        p.sendCommand(remote::removeId);
        // Row 2 of three lines is gone, so the selection moves up to row 1.
        EXPECT_EQ(p.selectedItem(remote::listId), 1);
        d.sendCommand(IDOK);
    });
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(sourceLines(*made),
              "\tSOURCE\t\tNETWORK2\n\t\tREGISTER\tFLOW\n\t\tADDRESS\t\t10.0.0.1\n\t\tADDRESS\t\t10.0.0.2\n\tEND\n");

    // Shown again; removing every line disables the buttons.
    run(3, made, made, [](CDialog& d) {
        CSourcePane& p = paneOf(d);
        EXPECT_EQ(p.controlText(remote::tagId).view(), "FLOW");
        EXPECT_EQ(items(p, remote::listId), (std::vector<std::string>{"10.0.0.1", "10.0.0.2"}));
        p.selectItem(remote::listId, 0);
        p.sendCommand(remote::removeId);
        // When a line follows the removed one, the selection stays on the same row, which now
        // holds 10.0.0.2.
        EXPECT_EQ(p.selectedItem(remote::listId), 0);
        p.sendCommand(remote::removeId);
        EXPECT_FALSE(p.isControlEnabled(remote::removeId));
        // Cancel, since OK refuses a list without addresses.
        d.sendCommand(IDCANCEL);
    });
}

// The station name is required and the register tag is optional. The second run edits the same
// register in place, so the pointer from the first run shows the changed source.
TEST_F(registerDialogTest, RemoteStationAlarmPaneNeedsAStationName)
{
    gregister* made = run(1, nullptr, nullptr, [this](CDialog& d) {
        d.setControlText(base::tagId, "B");
        ASSERT_TRUE(chooseSourceType(d, gsourceType::remoteStationAlarm));
        CSourcePane& p = paneOf(d);
        EXPECT_EQ(p.templateId(), 569);
        p.setControlText(CRemoteStationAlarmSourcePane::registerId, "B7");
        d.sendCommand(IDOK);
        EXPECT_EQ(user.lastMessage().promptId, 10156);
        EXPECT_TRUE(p.hasFocus(CRemoteStationAlarmSourcePane::stationId));
        // The comma and the blank make the written name need its quotes; the second run shows that
        // they are not part of the name.
        p.setControlText(CRemoteStationAlarmSourcePane::stationId, "North, east");
        d.sendCommand(IDOK);
    });
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(sourceLines(*made), "\tSOURCE\t\tNETWORK\n\t\tSTATION\t\t\"North, east\"\n\t\tREGISTER\tB7\n\tEND\n");
    // An empty tag stands for the whole station.
    run(1, made, made, [](CDialog& d) {
        CSourcePane& p = paneOf(d);
        EXPECT_EQ(p.controlText(CRemoteStationAlarmSourcePane::stationId).view(), "North, east");
        p.setControlText(CRemoteStationAlarmSourcePane::registerId, "");
        d.sendCommand(IDOK);
    });
    EXPECT_EQ(sourceLines(*made), "\tSOURCE\t\tNETWORK\n\t\tSTATION\t\t\"North, east\"\n\tEND\n");
}

// OK directly after the choice of the kind is enough, and the written block has no lines between
// its first and its END.
TEST_F(registerDialogTest, GrandSummaryPaneMakesTheSource)
{
    gregister* made = run(1, nullptr, nullptr, [](CDialog& d) {
        d.setControlText(base::tagId, "G");
        ASSERT_TRUE(chooseSourceType(d, gsourceType::grandSummary));
        EXPECT_EQ(paneOf(d).templateId(), 858);
        d.sendCommand(IDOK);
    });
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(sourceLines(*made), "\tSOURCE\t\tGRAND SUMMARY\n\tEND\n");
}

} // namespace
