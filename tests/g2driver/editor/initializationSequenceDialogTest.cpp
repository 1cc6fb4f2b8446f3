/*
 * Drives the initialization sequence dialog from inside the driver dialog and checks its three
 * pages, the saved text and the remembered tab. The pages edit working sequences, so a deleted row
 * is gone from the driver only after this dialog and then the driver dialog have ended with OK.
 * Scripts are queued before the command that opens their dialog and run inside that command.
 */
#include "driverDialogFixture.h"
#include "g2driver/editor/CCommandsToSendPage.h"
#include "g2driver/editor/CInitializationSequenceDialog.h"

#include <QTabBar>
#include <functional>

namespace {

using D = CEditG2DeviceDriverDialog;
using S = CInitializationSequenceDialog;
using Page = CCommandsToSendPageBase;

class initSequenceTest : public driverDialogTest {
protected:
    void runSequences(std::function<void(S&)> script, int driverEnd = IDOK)
    {
        runDriverDialog(meter(), meter(), [&](D& d) {
            user.scripts.push_back([&](CDialog& s) {
                EXPECT_EQ(s.templateId(), S::templateId);
                script(static_cast<S&>(s));
                if (!s.hasEnded())
                    s.sendCommand(IDCANCEL);
            });
            d.sendCommand(D::initSequenceId);
            d.sendCommand(driverEnd);
        });
    }
    static void deleteFirst(Page& page)
    {
        // Delete acts on the selected row, so the page needs at least one row and it is selected
        // first.
        page.selectItem(Page::listId, 0);
        page.sendCommand(Page::deleteId);
    }
};

TEST_F(initSequenceTest, PagesShowTheWorkingSequencesAndOkWritesThem)
{
    runSequences([](S& s) {
        EXPECT_EQ(s.windowTitle(), "Initialization Sequence");
        auto* tabs = s.controlAs<QTabBar>(S::tabId);
        ASSERT_EQ(tabs->count(), 3);
        EXPECT_EQ(tabs->tabText(1), "Reinitialization after timeout");
        EXPECT_EQ(s.page(0).controlText(Page::descriptionId).view(), "(Sent when the port is opened)");
        // Page 0 is the first-time sequence and page 2 the common one, so the deletion below must
        // empty the first and leave the other with its one row.
        EXPECT_EQ(s.page(0).rowCount(), 1);
        EXPECT_EQ(s.page(1).rowCount(), 0);
        EXPECT_EQ(s.page(2).rowCount(), 1);
        EXPECT_TRUE(s.page(0).isVisibleTo(&s));
        EXPECT_FALSE(s.page(2).isVisibleTo(&s));
        tabs->setCurrentIndex(2);
        EXPECT_TRUE(s.page(2).isVisibleTo(&s));
        deleteFirst(s.page(0));
        s.sendCommand(IDOK);
    });
    EXPECT_EQ(meter()->firstTimeSequence().count(), 0);
    EXPECT_EQ(meter()->commonSequence().count(), 1);
    EXPECT_EQ(profileInt("Dialogs\\Edit G2Driver", "InitSequenceActivePane", 0), 2);
    std::string all = saved();
    EXPECT_EQ(all.find("INIT_SEQUENCE\tFIRST TIME"), std::string::npos);
    EXPECT_NE(all.find("INIT_SEQUENCE\tCOMMON"), std::string::npos);
}

TEST_F(initSequenceTest, CancelHereOrInTheDriverDialogLeavesTheSequences)
{
    runSequences([](S& s) {
        deleteFirst(s.page(0));
        deleteFirst(s.page(2));
        s.sendCommand(IDCANCEL);
    });
    // Here the inner dialog is accepted and the outer one cancelled, which has to drop the
    // deletion just the same.
    runSequences(
        [](S& s) {
            deleteFirst(s.page(0));
            s.sendCommand(IDOK);
        },
        IDCANCEL);
    EXPECT_EQ(saved(), expected());
}

// Deleting rows one by one, at any place, down to one row and to none: a
// row stays selected while there is one, at the place of the deleted row
// or the last, and Edit, Delete and Duplicate are there only while one is.
TEST_F(initSequenceTest, RowButtonsFollowTheRowsLeftAfterEachDelete)
{
    // Taking {1, 1, 0}: deleting row 1 of three leaves two and selects min(1, 1) = 1, deleting
    // that last row leaves one and selects min(1, 0) = 0, and deleting it leaves none, so -1.
    const std::vector<int> deletions[] = {{0, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    for (const std::vector<int>& order : deletions) {
        // The script sends no OK, so the helper cancels and the next order starts again from the
        // one row of the meter.
        runSequences([this, &order](S& s) {
            Page& page = s.page(0);
            page.selectItem(Page::listId, 0);
            for (int copy = 0; copy < 2; ++copy) {
                // Each Duplicate opens a dialog of its own and needs its own answer. The second
                // press relies on a row still being selected after the first.
                user.scripts.push_back([](CDialog& e) { e.sendCommand(IDOK); });
                page.sendCommand(Page::duplicateId);
            }
            ASSERT_EQ(page.rowCount(), 3);
            for (int row : order) {
                SCOPED_TRACE(testing::Message() << "deleting row " << row << " of " << page.rowCount());
                page.selectItem(Page::listId, row);
                page.sendCommand(Page::deleteId);
                const int left = page.rowCount();
                EXPECT_EQ(page.selectedItem(Page::listId), left > 0 ? std::min(row, left - 1) : -1);
                for (int id : {Page::editId, Page::deleteId, Page::duplicateId})
                    EXPECT_EQ(page.isControlEnabled(id), left > 0) << id;
                EXPECT_TRUE(page.isControlEnabled(Page::newId));
            }
        });
    }
}

TEST_F(initSequenceTest, TheTabShownLastIsShownFirst)
{
    // No OK is sent here, so the tab is remembered on Cancel too.
    runSequences([](S& s) { s.controlAs<QTabBar>(S::tabId)->setCurrentIndex(1); });
    runSequences([](S& s) {
        EXPECT_EQ(s.controlAs<QTabBar>(S::tabId)->currentIndex(), 1);
        EXPECT_TRUE(s.page(1).isVisibleTo(&s));
    });
    // The pages run from 0 to 2, so a stored 7 matches none of them and no page is shown.
    writeProfileInt("Dialogs\\Edit G2Driver", "InitSequenceActivePane", 7);
    runSequences([](S& s) {
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(s.page(i).isVisibleTo(&s));
    });
}

} // namespace
