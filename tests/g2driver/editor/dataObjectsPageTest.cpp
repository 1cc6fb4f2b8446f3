/*
 * Exercises the page of the driver dialog that lists data objects and programs: sorting, tabs,
 * deletion and the program properties dialog. Objects sit in a tree that rows() and selectObject()
 * read directly, programs in a plain list reached through the shared list helpers. Runs that end
 * with Cancel check what the page shows or which messages came up, and in one case the remembered
 * sort order; runs that end with OK go on to check the stored driver and its saved text.
 */
#include "driverDialogFixture.h"
#include "g2driver/editor/CDriverCommandsPane.h"
#include "g2driver/editor/CDriverObjectsPage.h"
#include "g2driver/editor/CEditDriverProgramDialog.h"

#include <QTabBar>
#include <QTreeWidget>

namespace {

using D = CEditG2DeviceDriverDialog;
using Page = CDriverObjectsPage;

class dataObjectsPageTest : public driverDialogTest {
protected:
    // Each row as "tag|type|source".
    static std::vector<std::string> rows(const Page& page)
    {
        std::vector<std::string> out;
        auto* tree = page.controlAs<QTreeWidget>(Page::objectListId);
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = tree->topLevelItem(i);
            out.push_back((item->text(0) + "|" + item->text(1) + "|" + item->text(2)).toStdString());
        }
        return out;
    }
    // Takes the first row whose tag matches. A missing tag records a failure but does not stop the
    // test, so the caller's next command would then act on whatever was selected before.
    static void selectObject(Page& page, const char* tag)
    {
        auto* tree = page.controlAs<QTreeWidget>(Page::objectListId);
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            if (tree->topLevelItem(i)->text(0) == tag) {
                // Qt tracks the current item and the selection separately, so both are set and the
                // page finds the row either way.
                tree->setCurrentItem(tree->topLevelItem(i));
                tree->topLevelItem(i)->setSelected(true);
                return;
            }
        }
        ADD_FAILURE() << tag;
    }
};

TEST_F(dataObjectsPageTest, RowsShowTypeAndSourceAndFollowTheSortColumns)
{
    runDriverDialog(meter(), meter(), [](D& d) {
        Page& page = d.objectsPage();
        EXPECT_EQ(rows(page), (std::vector<std::string>{"Flow|Analog|Number", "Running|Bistate|<Multiple sources>",
                                                        "State|Digital|Bit collection"}));
        // The new column becomes the first sort key and the former one, the tag, moves to second
        // place. Running now leads, because the angle bracket of its source text sorts before the
        // B of Bit collection and the N of Number.
        page.sortByColumn(Page::sourceColumn);
        EXPECT_EQ(page.sortColumns()[0], Page::sourceColumn);
        EXPECT_EQ(page.sortColumns()[1], Page::tagColumn);
        EXPECT_EQ(rows(page).front(), "Running|Bistate|<Multiple sources>");
        // A tag may hold a comma: Poll, fast is one program, not two.
        EXPECT_EQ(items(page, Page::programListId), (std::vector<std::string>{"Crc", "Poll, fast"}));
        d.sendCommand(IDCANCEL);
    });
    // The run was cancelled, yet the sort column is kept: it belongs to the user's profile, not to
    // the driver being edited.
    EXPECT_EQ(profileInt("Dialogs\\Edit G2Driver", "ObjectSortColumn1", 0), Page::sourceColumn);
    // A new dialog must come up with both sort keys, not just the first.
    runDriverDialog(meter(), meter(), [](D& d) {
        EXPECT_EQ(d.objectsPage().sortColumns()[0], Page::sourceColumn);
        EXPECT_EQ(d.objectsPage().sortColumns()[1], Page::tagColumn);
        d.sendCommand(IDCANCEL);
    });
}

// Each tab shows its own page and hides the other.
TEST_F(dataObjectsPageTest, TheTabsShowTheirOwnPage)
{
    runDriverDialog(meter(), meter(), [](D& d) {
        auto* tabs = d.controlAs<QTabBar>(D::tabId);
        // Going to the second tab first makes the later return to index 0 a real change, whichever
        // tab the dialog opened on.
        tabs->setCurrentIndex(1);
        // In Qt, isHidden tells of the page's own hidden state, so a parent that is not on screen
        // does not disturb the check.
        EXPECT_FALSE(d.objectsPage().isHidden());
        EXPECT_TRUE(d.commandsPane().isHidden());
        tabs->setCurrentIndex(0);
        EXPECT_TRUE(d.objectsPage().isHidden());
        EXPECT_FALSE(d.commandsPane().isHidden());
        d.sendCommand(IDCANCEL);
    });
}

TEST_F(dataObjectsPageTest, ObjectsAndProgramsInUseAreKept)
{
    runDriverDialog(meter(), meter(), [](D& d) {
        Page& page = d.objectsPage();
        selectObject(page, "Flow");
        page.sendCommand(Page::deleteObjectId);
        select(page, Page::programListId, "Crc");
        page.sendCommand(Page::deleteProgramId);
        // Three rows and two programs are what the untouched driver lists.
        EXPECT_EQ(rows(page).size(), 3u);
        EXPECT_EQ(items(page, Page::programListId).size(), 2u);
        d.sendCommand(IDOK);
    });
    // Stops here if the count is wrong, since the second message is read by index below.
    ASSERT_EQ(user.messages.size(), 2u);
    for (const shownMessage& m : user.messages)
        EXPECT_EQ(m.text.rfind("You cannot delete this item because it is used by the following:\n", 0), 0u) << m.text;
    // The messages follow the order of the attempts: the first is for Flow, the second for Crc,
    // which the template Read uses.
    EXPECT_NE(user.messages[1].text.find("The command template Read"), std::string::npos) << user.messages[1].text;
    EXPECT_EQ(saved(), expected());
}

// The counterpart of the test above: with nothing using them, the object and the program go
// without a refusal and OK carries that into the driver.
TEST_F(dataObjectsPageTest, UnusedObjectAndProgramAreDeleted)
{
    runDriverDialog(meter(), meter(), [](D& d) {
        Page& page = d.objectsPage();
        selectObject(page, "State");
        page.sendCommand(Page::deleteObjectId);
        select(page, Page::programListId, "Poll, fast");
        page.sendCommand(Page::deleteProgramId);
        EXPECT_EQ(rows(page).size(), 2u);
        EXPECT_EQ(items(page, Page::programListId), std::vector<std::string>{"Crc"});
        d.sendCommand(IDOK);
    });
    EXPECT_EQ(meter()->dataObjects().find("State"), nullptr);
    EXPECT_EQ(meter()->programs().find("Poll, fast"), nullptr);
    std::string all = saved();
    EXPECT_EQ(all.find("\"Poll, fast\""), std::string::npos);
    // State is sought as the head of its own block, since the bare word could occur elsewhere in
    // the text.
    EXPECT_EQ(all.find("OBJECT\t\tState"), std::string::npos);
}

TEST_F(dataObjectsPageTest, ProgramPropertiesRefuseATakenTagAndABadLimit)
{
    runDriverDialog(meter(), meter(), [this](D& d) {
        Page& page = d.objectsPage();
        user.scripts.push_back([this](CDialog& p) {
            EXPECT_EQ(p.templateId(), CEditDriverProgramDialog::templateId);
            EXPECT_EQ(p.controlText(CEditDriverProgramDialog::tagId).view(), "Crc");
            // The duplicate opens with the tag of its original, so an OK straight away meets the
            // taken tag.
            p.sendCommand(IDOK);
            EXPECT_EQ(user.lastMessage().text,
                      "The device driver already contains a program with this tag. Please enter a different tag.");
            // The tag is made free first, so that the limit of 0 is all that is left to refuse.
            // The limit is tried with the abort box checked.
            p.setControlText(CEditDriverProgramDialog::tagId, "Crc2");
            p.setChecked(CEditDriverProgramDialog::abortId, true);
            p.setControlText(CEditDriverProgramDialog::limitId, "0");
            p.sendCommand(IDOK);
            // A refused OK leaves the dialog open for correction; the Cancel after it is what ends
            // it, and no copy is added.
            EXPECT_FALSE(p.hasEnded());
            p.sendCommand(IDCANCEL);
        });
        select(page, Page::programListId, "Crc");
        page.sendCommand(Page::duplicateProgramId);
        EXPECT_EQ(items(page, Page::programListId).size(), 2u);
        d.sendCommand(IDCANCEL);
    });
    // One message for each of the two refused OKs, and none for the Cancel.
    EXPECT_EQ(user.messages.size(), 2u);
}

// Properties asked for in a program window show that program while the
// page lists it; one the page no longer lists shows nothing.
TEST_F(dataObjectsPageTest, PropertiesAskedInAProgramWindowShowOnlyAListedProgram)
{
    runDriverDialog(meter(), meter(), [this](D& d) {
        Page& page = d.objectsPage();
        // Dialogs are counted from here, as the list may already hold those opened earlier.
        const size_t shown = user.dialogs.size();
        user.scripts.push_back([](CDialog& p) {
            EXPECT_EQ(p.controlText(CEditDriverProgramDialog::tagId).view(), "Poll, fast");
            p.sendCommand(IDCANCEL);
        });
        // This pointer comes from the programs the dialog is working on, which are the ones the
        // page lists.
        page.pendingProperties = d.workingPrograms().find("Poll, fast");
        page.sendCommand(Page::editStoredProgramId);
        EXPECT_EQ(user.dialogs.size(), shown + 1);
        // The same tag is listed, but this is the stored driver's object and not the dialog's
        // working one. The page goes by the object, not by its tag, so no dialog opens and the
        // count stays.
        page.pendingProperties = meter()->programs().find("Crc");
        page.sendCommand(Page::editStoredProgramId);
        EXPECT_EQ(user.dialogs.size(), shown + 1);
        d.sendCommand(IDCANCEL);
    });
}

// Properties confirmed from a program window put the program's entry back
// and select it only where it was the selected entry: the selection the
// user made in the list stays where it was, on that entry, another or none.
TEST_F(dataObjectsPageTest, PropertiesFromAProgramWindowKeepTheListsSelection)
{
    for (const char* selected : {"Poll, fast", "Crc", ""}) {
        SCOPED_TRACE(selected);
        runDriverDialog(meter(), meter(), [&](D& d) {
            Page& page = d.objectsPage();
            page.selectItem(Page::programListId, indexOf(page, Page::programListId, selected));
            // Confirms without a change, which is enough to make the page put the entry back.
            user.scripts.push_back([](CDialog& p) { p.sendCommand(IDOK); });
            page.pendingProperties = d.workingPrograms().find("Poll, fast");
            page.sendCommand(Page::editStoredProgramId);
            EXPECT_EQ(items(page, Page::programListId), (std::vector<std::string>{"Crc", "Poll, fast"}));
            int now = page.selectedItem(Page::programListId);
            // With nothing selected the index is negative, so that case is settled before the
            // entry's text is asked for.
            EXPECT_EQ(now < 0 ? "" : page.itemText(Page::programListId, now).view(), std::string_view(selected));
            d.sendCommand(IDCANCEL);
        });
    }
}

} // namespace
