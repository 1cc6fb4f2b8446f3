/*
 * Runs the command and template dialogs from the driver dialog's command pane and checks the
 * resulting driver, either through its tables or through its saved text. Each test hands a script
 * to a helper, which queues it, opens the dialog by the pane's button and finally closes the
 * driver dialog with OK. What a script accepts can therefore be inspected in the driver
 * afterwards, and what it cancels or is refused should leave the saved text as it was. Dialogs
 * opened from within a script need scripts of their own, queued in the order in which the dialogs
 * appear.
 */
#include "driverDialogFixture.h"
#include "g2driver/editor/CCommandDataPage.h"
#include "g2driver/editor/CDriverCommandsPane.h"
#include "g2driver/editor/CEditCommandDialog.h"
#include "g2driver/editor/CEditCommandTemplateDialog.h"
#include "g2driver/editor/CEditFixedStringElementDialog.h"
#include "g2driver/editor/CResponseElementsPage.h"
#include "g2driver/editor/CSelectElementTypeDialogs.h"

#include <source_location>

namespace {

using D = CEditG2DeviceDriverDialog;
using T = CEditCommandTemplateDialog;
using C = CEditCommandDialog;
using Pane = CDriverCommandsPane;

// The helpers form a chain: the template and command variants pick the list and the line to
// select, and the common one runs the dialogs. Existing items are addressed as the template Read
// and the command ReadInlet, so both must be present in the driver under test.
class templateAndCommandTest : public driverDialogTest {
protected:
    // Setting the state alone does not tell the dialog anything, so the command is sent as well.
    // The box or button always ends up set before the command; clearing a check box needs the two
    // calls written out.
    static void click(CDialog& d, int id)
    {
        d.setChecked(id, true);
        d.sendCommand(id);
    }
    // The script runs in the dialog that the pane's button opens (on the
    // selected line when one is named); the driver dialog then ends with OK.
    void runFromPane(int button, const char* selectIn, int listId, const dialogScript& script,
                     std::source_location where)
    {
        runDriverDialog(meter(), meter(), [&](D& d) {
            // The script has to be in the queue before the button is sent, because the new dialog
            // runs within that call. The added step cancels the dialog if the script has left it
            // open, which lets a test stop after its checks and still return to the driver dialog.
            user.scripts.push_back(script.followedBy([](CDialog& t) {
                if (!t.hasEnded())
                    t.sendCommand(IDCANCEL);
            }), where);
            if (selectIn)
                select(d.commandsPane(), listId, selectIn);
            d.commandsPane().sendCommand(button);
            d.sendCommand(IDOK);
        });
    }
    // The default argument is evaluated where the helper is called, so the location passed along
    // is that of the test and not of this helper.
    void runTemplate(int button, dialogScript script, std::source_location where = std::source_location::current())
    {
        // Creating a template needs no selected line, so null is passed and the selection is
        // skipped. Editing and duplicating act on Read.
        runFromPane(button, button == Pane::newTemplateId ? nullptr : "Read", Pane::templateListId, script, where);
    }
    void runCommand(int button, dialogScript script, std::source_location where = std::source_location::current())
    {
        runFromPane(button, button == Pane::newCommandId ? nullptr : "ReadInlet", Pane::commandListId, script, where);
    }
};

TEST_F(templateAndCommandTest, NewTemplateOpensExpectingAResponseAndNeedsAnElement)
{
    runTemplate(Pane::newTemplateId, [this](CDialog& t) {
        EXPECT_FALSE(t.isControlEnabled(IDOK));
        EXPECT_TRUE(t.isChecked(T::expectsResponseId));
        EXPECT_EQ(t.controlText(T::timeoutId).view(), "1");
        EXPECT_EQ(t.controlText(T::bufferSizeId).view(), "40");
        EXPECT_EQ(t.controlText(T::delayId).view(), "0");
        EXPECT_FALSE(t.isControlEnabled(T::delayId));
        EXPECT_FALSE(t.isControlEnabled(T::errorHandlingId));
        t.setControlText(T::tagId, "Quiet");
        t.sendCommand(IDOK);
        EXPECT_EQ(user.lastMessage().text, "Please create at least one response element, or select the \"Command "
                                           "doesn't expect a response\" option.");
        click(t, T::noResponseId);
        // The limit comes from keeping milliseconds in a signed 32-bit range: 2147483 s are
        // 2147483000 ms and fit below 2147483647, while 2147484 s are 2147484000 ms and do not.
        t.setControlText(T::delayId, "2147484");
        t.sendCommand(IDOK);
        EXPECT_EQ(user.lastMessage().text, "Please enter a delay between 0 and 2147483s.");
        // An empty delay is accepted and counts as 0, as the stored time below confirms.
        t.setControlText(T::delayId, "");
        t.sendCommand(IDOK);
        EXPECT_TRUE(t.hasEnded());
    });
    g2driverCommandTemplate* quiet = meter()->templates().find("Quiet");
    ASSERT_NE(quiet, nullptr);
    // The field offered 40 at the start, but a template that expects no response stores a buffer
    // size of 0.
    EXPECT_EQ(quiet->getBufferSize(), 0);
    EXPECT_EQ(quiet->getTime().get(), 0u);
}

TEST_F(templateAndCommandTest, DuplicateNeedsANewTag)
{
    runTemplate(Pane::duplicateTemplateId, [this](CDialog& t) {
        // The copy opens with the original's tag, so pressing OK straight away collides with Read.
        // Only a new tag lets it through, and the original stays in the table next to the copy.
        EXPECT_EQ(t.controlText(T::tagId).view(), "Read");
        t.sendCommand(IDOK);
        EXPECT_EQ(user.lastMessage().text,
                  "The device driver already contains a command template with this tag. Please enter a different tag.");
        t.setControlText(T::tagId, "Read2");
        t.sendCommand(IDOK);
    });
    ASSERT_NE(meter()->templates().find("Read2"), nullptr);
    EXPECT_EQ(meter()->templates().find("Read2")->elements().size(),
              meter()->templates().find("Read")->elements().size());
}

TEST_F(templateAndCommandTest, TimeoutIsCheckedAndTruncatedToMilliseconds)
{
    runTemplate(Pane::editTemplateId, [this](CDialog& t) {
        // 0.0005 s is half a millisecond, below the smallest timeout of 0.001 s, and is refused.
        // 0.0015 s is 1.5 ms and is stored as 1, so the fraction is cut off and not rounded up to
        // 2.
        t.setControlText(T::timeoutId, "0.0005");
        t.sendCommand(IDOK);
        EXPECT_EQ(user.lastMessage().text, "Please enter a timeout between 0.001 and 2147483s.");
        EXPECT_FALSE(t.hasEnded());
        t.setControlText(T::timeoutId, "0.0015");
        t.sendCommand(IDOK);
    });
    EXPECT_EQ(meter()->templates().find("Read")->getTime().get(), 1u);
}

TEST_F(templateAndCommandTest, ResponseDataInUseBlocksDroppingTheResponse)
{
    runTemplate(Pane::editTemplateId, [this](CDialog& t) {
        EXPECT_TRUE(t.isControlEnabled(T::errorHandlingId));
        click(t, T::noResponseId);
        // Searching backwards from position 0 can match only at the very start, so this tests the
        // beginning of the message and leaves open the list of users that follows it.
        EXPECT_EQ(user.lastMessage().text.rfind("You cannot remove the response of this template because it is used "
                                                "by the following:\n",
                                                0),
                  0u);
        // The refusal has to put the choice back to expecting a response and keep the elements.
        // The script does not close the dialog, so the helper cancels it, and the saved text must
        // equal the expected one.
        EXPECT_TRUE(t.isChecked(T::expectsResponseId));
        EXPECT_GT(static_cast<T&>(t).responsePage(0).elementCount(), 0);
    });
    EXPECT_EQ(saved(), expected());
}

TEST_F(templateAndCommandTest, DroppingAnUnusedResponseAsksFirst)
{
    // A copy of Read: its data names are nobody's yet.
    runTemplate(Pane::duplicateTemplateId, [this](CDialog& t) {
        t.setControlText(T::tagId, "Copy");
        // No answer is queued for this first question, and the response stays. The second click
        // comes after an OK answer has been queued and clears the elements of both pages, the
        // valid and the error list.
        click(t, T::noResponseId);
        EXPECT_EQ(user.lastMessage().text, "Are you sure you want to delete all response elements?");
        EXPECT_TRUE(t.isChecked(T::expectsResponseId));
        user.answers.push_back(ganswer::ok);
        click(t, T::noResponseId);
        EXPECT_EQ(static_cast<T&>(t).responsePage(0).elementCount(), 0);
        EXPECT_EQ(static_cast<T&>(t).responsePage(1).elementCount(), 0);
        EXPECT_FALSE(t.isControlEnabled(T::errorHandlingId));
        t.sendCommand(IDOK);
    });
    ASSERT_NE(meter()->templates().find("Copy"), nullptr);
    EXPECT_FALSE(meter()->templates().find("Copy")->hasResponseData());
}

TEST_F(templateAndCommandTest, CommandRetriesFollowTheCheckBox)
{
    runCommand(Pane::editCommandId, [](CDialog& c) {
        EXPECT_TRUE(c.isChecked(C::customRetriesId));
        EXPECT_EQ(c.controlText(C::retriesId).view(), "2");
        // The box is already checked, so this click leaves it checked and only sends the command
        // once more. The two lines after it do the actual unchecking, and the custom count of 2
        // must then be stored as 0.
        click(c, C::customRetriesId);
        c.setChecked(C::customRetriesId, false);
        c.sendCommand(C::customRetriesId);
        c.sendCommand(IDOK);
    });
    EXPECT_EQ(meter()->commands().find("ReadInlet")->getRetries(), 0);
}

// A file may give a text parameter the empty text: the field shows it
// empty, and a bare OK keeps it rather than dropping the value.
TEST_F(templateAndCommandTest, AnEmptyTextValueStaysThroughABareOk)
{
    meter()->commands().find("ReadInlet")->templateValues().find("Tag")->setString(gstrSlice::empty);
    std::string before = saved();
    // This makes sure that the empty value really appears in the saved text. Without it the
    // comparison at the end could pass even though the parameter had been missing from the start.
    ASSERT_NE(before.find("TEMPLATE_PARAM\tTag, STRING, \r\n"), std::string::npos);
    runCommand(Pane::editCommandId, [](CDialog& c) { c.sendCommand(IDOK); });
    EXPECT_EQ(saved(), before);
}

TEST_F(templateAndCommandTest, UsedCommandKeepsItsTemplate)
{
    // The first run only supplies a second template to switch to. It has to be finished with OK,
    // so that Other is in the driver when the command dialog opens.
    runTemplate(Pane::duplicateTemplateId, [](CDialog& t) {
        t.setControlText(T::tagId, "Other");
        t.sendCommand(IDOK);
    });
    runCommand(Pane::editCommandId, [](CDialog& c) {
        select(c, C::templateComboId, "Other");
        // The selection jumps back to Read as soon as Other is picked, before OK is pressed. The
        // OK that follows therefore stores the command with its old template.
        EXPECT_EQ(c.itemText(C::templateComboId, c.selectedItem(C::templateComboId)).view(), "Read");
        c.sendCommand(IDOK);
    });
    EXPECT_EQ(user.lastMessage().text.rfind("You cannot change the command template because it is used by the "
                                            "following:\n",
                                            0),
              0u)
        << user.lastMessage().text;
    EXPECT_EQ(meter()->commands().find("ReadInlet")->getTemplate(), meter()->templates().find("Read"));
}

} // namespace

namespace {

TEST_F(templateAndCommandTest, CommandDataContentIsListedAndAnEmptiedBlockGoes)
{
    runCommand(Pane::editCommandId, [](C& c) {
        CCommandDataPage& page = c.dataPage();
        EXPECT_EQ(items(page, CCommandDataPage::dataListId), std::vector<std::string>{"Body"});
        page.selectItem(CCommandDataPage::dataListId, 0);
        EXPECT_EQ(page.itemCount(CCommandDataPage::contentListId), 2);
        for (int i = 0; i < 2; ++i) {
            // Entry 0 is deleted both times because the remaining entry moves up after the first
            // deletion. Counting the index up would miss it.
            page.selectItem(CCommandDataPage::contentListId, 0);
            page.sendCommand(CCommandDataPage::deleteId);
        }
        EXPECT_EQ(page.itemCount(CCommandDataPage::contentListId), 0);
        c.sendCommand(IDOK);
    });
    // Emptying the content removes the whole block: its DATA line must be gone from the saved
    // text, not merely its elements.
    EXPECT_EQ(saved().find("\t\tDATA\t\tBody"), std::string::npos);
}

TEST_F(templateAndCommandTest, ResponseElementsComeFromTheTypeChoice)
{
    runTemplate(Pane::editTemplateId, [this](CDialog& t) {
        CResponseElementsPage& valid = static_cast<T&>(t).responsePage(0);
        int before = valid.elementCount();
        // Two scripts are queued because one command opens two dialogs in turn: the type choice,
        // accepted with whatever it has preset, and then the element dialog. Cancelling the second
        // must leave the count of elements unchanged.
        user.scripts.push_back([](CDialog& choice) {
            EXPECT_EQ(choice.templateId(), 750);
            choice.sendCommand(IDOK);
        });
        user.scripts.push_back([](CDialog& e) { e.sendCommand(IDCANCEL); });
        valid.sendCommand(CResponseElementsPage::newId);
        EXPECT_EQ(valid.elementCount(), before);
        // The error list offers its own choice.
        user.scripts.push_back([](CDialog& choice) {
            EXPECT_EQ(choice.templateId(), 777);
            choice.sendCommand(IDCANCEL);
        });
        static_cast<T&>(t).responsePage(1).sendCommand(CResponseElementsPage::newId);
        t.sendCommand(IDOK);
    });
    EXPECT_EQ(saved(), expected());
}

} // namespace

namespace {

TEST_F(templateAndCommandTest, ContentTypesWithoutADialogAddNothing)
{
    runCommand(Pane::editCommandId, [this](C& c) {
        CCommandDataPage& page = c.dataPage();
        page.selectItem(CCommandDataPage::dataListId, 0);
        user.scripts.push_back([](CDialog& choice) {
            EXPECT_EQ(choice.templateId(), CSelectContentElementTypeDialog::templateId);
            // Only one script is queued for this round, as choosing the length type opens no
            // further dialog. The content list has to stay at its two entries.
            choice.setChecked(CSelectContentElementTypeDialog::lengthId, true);
            choice.sendCommand(IDOK);
        });
        page.sendCommand(CCommandDataPage::newId);
        EXPECT_EQ(page.itemCount(CCommandDataPage::contentListId), 2);
        user.scripts.push_back([](CDialog& choice) { choice.sendCommand(IDOK); });
        user.scripts.push_back([](CDialog& e) {
            // The C++ literal stands for two characters, a backslash and an r, which is the
            // escaped spelling typed into the field. The content list shows the same spelling in
            // quotes.
            e.setControlText(CEditFixedStringElementDialog::stringId, "\\r");
            e.sendCommand(IDOK);
        });
        // The last of the two entries is selected before the new one is made, and the new element
        // then appears at the end of the list.
        page.selectItem(CCommandDataPage::contentListId, 1);
        page.sendCommand(CCommandDataPage::newId);
        EXPECT_EQ(items(page, CCommandDataPage::contentListId).back(), "\"\\r\"");
        c.sendCommand(IDOK);
    });
    // The closing END of the data block is part of the searched text, so the new element must be
    // not only saved but also the last one in its block.
    EXPECT_NE(saved().find("\t\t\tCOMMAND_ELEMENT\tFIXED STRING\r\n\t\t\t\tSTRING\t\t\"\\r\"\r\n"
                           "\t\t\tEND\r\n\t\tEND\r\n"),
              std::string::npos);
}

} // namespace
