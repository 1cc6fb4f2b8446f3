/*
 * Runs the serial ports window and the dialog it opens for a port against a loaded station, then
 * checks the rows, the selection, the station's port table and its modified flag. The dialogs are
 * modal, so a test queues the user's answer first and sends the command second; the queued script
 * runs while the command is still executing. The last test takes the same route through the main
 * frame, under another fixture that starts without ports.
 */
#include "portsUiFixture.h"

#include "ports/portTables.h"
#include "ports/ui/CEditSerialPortDialog.h"
#include "ports/ui/CSerialPortsDialog.h"
#include "shell/CObjectListCtrl.h"
#include "shell/mainFrameFixture.h"

namespace {

using portDialog = CEditSerialPortDialog;

struct sourceUser : greferrer {
    void describeReferrer(gstr& text) const override { text.append("The register Level"); }
};

class serialPortsWindow : public portsUi {
protected:
    void SetUp() override
    {
        portsUi::SetUp();
        // The station is already loaded at this point, so the refresh finds North and the tests
        // start with one row.
        window.create(nullptr);
        window.refresh();
    }
    CObjectListCtrl& list() { return window.list(); }
    // The Edit Serial Port dialog of the next run: tag and name, then OK.
    void answerPort(const char* tag, const char* name)
    {
        // The script runs later, inside the next modal dialog, and holds bare pointers to the
        // texts, so these must live until then; string literals do. A null tag leaves the tag
        // field as the dialog filled it.
        thenOk([tag, name](CDialog& d) {
            if (tag)
                d.setControlText(portDialog::tagId, tag);
            d.setControlText(portDialog::nameId, name);
            d.setControlText(portDialog::comPortId, "COM2");
        });
    }

    CSerialPortsDialog window;
};

TEST_F(serialPortsWindow, NewAddsTheSelectedRowAndCancelAddsNothing)
{
    ASSERT_EQ(list().rowCount(), 1);
    thenCancel();
    window.sendCommand(CSelectDialog::newId);
    EXPECT_EQ(list().rowCount(), 1);
    EXPECT_EQ(stationState().modified, 0);

    answerPort("East", "");
    window.sendCommand(CSelectDialog::newId);
    ASSERT_EQ(list().rowCount(), 2);
    EXPECT_EQ(list().getSelectedObject(), station::serialPorts().find("East"));
    // The name was left empty, so the name column falls back to the tag.
    EXPECT_EQ(text(list().nameAt(list().getSelectedIndex())), "East");
    EXPECT_EQ(stationState().modified, 1);
    EXPECT_TRUE(window.isControlEnabled(CSelectDialog::editId));
    EXPECT_TRUE(window.canCreateObjects());
}

TEST_F(serialPortsWindow, EditRenamesTheRowAndDuplicateAddsOne)
{
    list().selectRow(0);
    answerPort(nullptr, "A line");
    window.sendCommand(CSelectDialog::editId);
    EXPECT_EQ(text(list().nameAt(0)), "A line");
    EXPECT_EQ(list().getSelectedIndex(), 0);
    EXPECT_EQ(stationState().modified, 1);

    answerPort("Copy", "");
    window.sendCommand(CSelectDialog::duplicateId);
    ASSERT_EQ(list().rowCount(), 2);
    EXPECT_EQ(text(list().tagAt(list().getSelectedIndex())), "Copy");
    // North's sequence has three entries (ReadFlow, Read, Start), so a count of 3 shows that the
    // copy took them along.
    EXPECT_EQ(station::serialPorts().find("Copy")->pollingSequence().count(), 3);
}

TEST_F(serialPortsWindow, PortInUseStaysAndTheLastDeletionDisablesTheButtons)
{
    // Declared before the uses list that points to it, so it is destroyed after that list.
    sourceUser source;
    auto uses = std::make_unique<gusesList>(&source);
    uses->add(north()->usedBy());
    list().selectRow(0);
    window.sendCommand(CSelectDialog::deleteId);
    EXPECT_EQ(user.lastMessage().text,
              "You cannot delete this item because it is used by the following:\n\nThe register Level");
    EXPECT_EQ(list().rowCount(), 1);

    uses.reset();
    window.sendCommand(CSelectDialog::deleteId);
    EXPECT_EQ(list().rowCount(), 0);
    EXPECT_EQ(station::serialPorts().find("North"), nullptr);
    EXPECT_FALSE(window.isControlEnabled(CSelectDialog::editId));
    EXPECT_FALSE(window.isControlEnabled(CSelectDialog::deleteId));
    EXPECT_EQ(stationState().modified, 1);
}

// The main frame's ports window is this one, and New Port runs its New.
class serialPortsInTheFrame : public mainFrameTest {};

TEST_F(serialPortsInTheFrame, NewPortMakesAPortAndItsRow)
{
    auto* window = dynamic_cast<CSerialPortsDialog*>(frame->listWindowAt(CMainFrame::serialPorts));
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isShownInLibraryMode());
    // This script presses OK itself, because the helper that adds it belongs to the other fixture.
    user.scripts.push_back([](CDialog& d) {
        d.setControlText(portDialog::tagId, "West");
        d.setControlText(portDialog::comPortId, "COM4");
        d.sendCommand(IDOK);
    });
    frame->routeCommand(32863);
    ASSERT_EQ(window->list().rowCount(), 1);
    EXPECT_EQ(text(window->list().tagAt(0)), "West");
    EXPECT_EQ(stationState().modified, 1);
}

} // namespace
