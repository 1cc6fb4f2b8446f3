/*
 * Drives the legacy list dialogs and the main frame's New commands by sending commands instead of
 * clicking, then checks the rows, the messages and the station's tables. A dialog opened by a
 * command takes its input from a script in user.scripts, so the script has to be pushed before the
 * command that runs it. stationState().modified shows whether an action counted as a change.
 */
#include "legacy/legacyTables.h"
#include "legacy/ui/CEditLegacyDriverDialog.h"
#include "legacy/ui/CEditLegacyParameterDialog.h"
#include "legacy/ui/CLegacyListWindows.h"
#include "legacyDialogFixture.h"
#include "shell/CObjectListCtrl.h"
#include "shell/mainFrameFixture.h"

namespace {

// Poses as a user of a driver: the text appended here becomes the last line of the message that
// refuses the deletion.
struct legacyDevice : greferrer {
    void describeReferrer(gstr& text) const override { text.append("The serial port COM1"); }
};

class listWindows : public legacyDialogTest {
protected:
    // Fills the list once after creating the window, so objects that a test expects as rows from
    // the start have to be defined before this call.
    template <class W>
    void open(W& window)
    {
        window.create(nullptr);
        window.refresh();
    }
};

TEST_F(listWindows, MaskInUseIsKeptAndAFreeOneDeleted)
{
    mask("Free", "A free mask");
    glegacyMask* used = mask("Used", "Used mask");
    driver("Meter", "RESPONSE r, Used");
    CLegacyDataMasksDialog window;
    open(window);
    EXPECT_TRUE(window.isShownInLibraryMode());
    EXPECT_EQ(window.windowTitle(), "Legacy Data Masks");
    ASSERT_EQ(window.list().rowCount(), 2);
    // Row 1 is "Used mask". Response r of driver Meter names it, and that use blocks the deletion
    // and supplies the message.
    window.list().selectRow(1);
    window.sendCommand(CSelectDialog::deleteId);
    EXPECT_EQ(user.lastMessage().text,
              "You cannot delete this item because it is used by the following:\n"
              "\nThe response r in device driver Meter");
    EXPECT_EQ(station::legacyMasks().find("Used"), used);
    EXPECT_EQ(stationState().modified, 0);

    window.list().selectRow(0);
    window.sendCommand(CSelectDialog::deleteId);
    EXPECT_EQ(station::legacyMasks().find("Free"), nullptr);
    EXPECT_EQ(window.list().rowCount(), 1);
    EXPECT_EQ(window.list().getSelectedIndex(), 0);
    EXPECT_EQ(stationState().modified, 1);
}

TEST_F(listWindows, DriversAreDuplicatedEditedAndGuarded)
{
    mask("M");
    glegacyDriver* meter = driver("Meter", "RESPONSE r, M\nCOMMAND c, C, r\nREPLY a, A");
    legacyDevice device;
    // Enters the device as a user of Meter for the rest of the test. The copy made below gets no
    // such entry, which is why it can be deleted at the end.
    gusesList uses(&device);
    uses.add(meter->usedBy());
    CLegacyDriversDialog window;
    open(window);
    // No row is selected by hand: the first one already is after refresh().
    window.sendCommand(CSelectDialog::deleteId);
    EXPECT_EQ(user.lastMessage().text,
              "You cannot delete this item because it is used by the following:\n\nThe serial port COM1");

    user.scripts.push_back([](CDialog& d) {
        d.setControlText(CEditLegacyDriverDialog::tagId, "Meter2");
        d.setControlText(CEditLegacyDriverDialog::nameId, "Copy");
        d.sendCommand(IDOK);
    });
    window.sendCommand(CSelectDialog::duplicateId);
    glegacyDriver* copy = station::legacyDrivers().find("Meter2");
    ASSERT_NE(copy, nullptr);
    // A REPLY counts as a command, so c and a make 2, while r is the one response.
    EXPECT_EQ(copy->commands().count(), 2);
    EXPECT_EQ(copy->responses().count(), 1);
    EXPECT_EQ(window.list().getSelectedObject(), copy);
    EXPECT_EQ(window.list().nameAt(0).view(), "Copy");
    EXPECT_EQ(stationState().modified, 1);

    user.scripts.push_back([](CDialog& d) {
        d.setControlText(CEditLegacyDriverDialog::nameId, "Zeta");
        d.sendCommand(IDOK);
    });
    window.sendCommand(CSelectDialog::editId);
    EXPECT_EQ(copy->getTitle(false).view(), "Zeta");
    // Rows are ordered by name: "Copy" stood before "Meter", but "Zeta" follows it, so the rename
    // moves the same driver from row 0 to row 1.
    EXPECT_EQ(window.list().nameAt(1).view(), "Zeta");

    window.list().selectRow(1);
    window.sendCommand(CSelectDialog::deleteId);
    EXPECT_EQ(station::legacyDrivers().find("Meter2"), nullptr);
    EXPECT_EQ(window.list().rowCount(), 1);
}

TEST_F(listWindows, ParametersAreMadeAndHiddenInLibraryMode)
{
    CLegacyParametersDialog window;
    open(window);
    EXPECT_FALSE(window.isShownInLibraryMode());
    EXPECT_TRUE(window.canCreateObjects());
    EXPECT_FALSE(window.isControlEnabled(CSelectDialog::editId));
    user.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(d.templateId(), CEditLegacyParameterDialog::templateId);
        d.setControlText(CEditLegacyParameterDialog::tagId, "Bell");
        d.sendCommand(IDOK);
    });
    window.newObject();
    ASSERT_EQ(window.list().rowCount(), 1);
    EXPECT_TRUE(window.isControlEnabled(CSelectDialog::editId));
    EXPECT_EQ(station::legacyParameters().find("Bell")->getDefaultValue().view(), "");

    // A cancelled New changes nothing.
    stationState().modified = 0;
    window.newObject();
    EXPECT_EQ(window.list().rowCount(), 1);
    EXPECT_EQ(stationState().modified, 0);
}

using mainFrameLegacy = mainFrameTest;

TEST_F(mainFrameLegacy, NewCommandsOpenTheLegacyDialogs)
{
    user.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(d.windowTitle(), "New Parameter");
        d.setControlText(CEditLegacyParameterDialog::tagId, "P1");
        d.sendCommand(IDOK);
    });
    frame->routeCommand(32862);
    EXPECT_EQ(frame->listWindowAt(CMainFrame::legacyParameters)->list().rowCount(), 1);
    EXPECT_EQ(stationState().modified, 1);
    // This script and the next check the title and send no IDOK. Their dialogs still count, which
    // makes 3 with the first.
    user.scripts.push_back([](CDialog& d) { EXPECT_EQ(d.windowTitle(), "New Data Mask"); });
    frame->routeCommand(32920);
    user.scripts.push_back([](CDialog& d) { EXPECT_EQ(d.windowTitle(), "New Device Driver"); });
    frame->routeCommand(32921);
    EXPECT_EQ(user.dialogs.size(), 3u);
}

} // namespace
