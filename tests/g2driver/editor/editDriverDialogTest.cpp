/*
 * Drives the device driver dialog as a user would and checks what it leaves behind in the driver
 * model. runDriverDialog opens the dialog and hands it to a script, which fills controls, sends
 * commands and ends it with IDOK or IDCANCEL. A dialog opened from within that script runs a
 * script of its own from user.scripts, which has to be queued before the command that opens it.
 * Message boxes collect in user.messages. Afterwards the tests read the model through meter() and
 * station::g2Drivers(), or compare the text of saved() with expected().
 */
#include "driverDialogFixture.h"
#include "g2driver/editor/CDriverCommandsPane.h"
#include "g2driver/editor/CEditCommandDialog.h"
#include "g2driver/editor/CEditCommandTemplateDialog.h"
#include "g2driver/model/g2driverTables.h"
#include "ports/portTables.h"

#include <QApplication>
#include <QPushButton>
#include <QtTest/QTest>

namespace {

using D = CEditG2DeviceDriverDialog;

// The same driver passed twice means editing it in place: the title says Edit and the tag is
// read-only. The tests below pass null as the second argument to get a new driver.
TEST_F(driverDialogTest, EditAndOkWritesTheDriverBackUnchanged)
{
    // Checked before the dialog runs, so that a difference found afterwards can only come from the
    // dialog and not from the starting data.
    std::string before = saved();
    ASSERT_EQ(before, expected());
    // The addresses are taken before the edit. Equal text alone would not show whether OK had
    // replaced the command and the parameter by equal copies, which would leave pointers to the
    // old ones dangling.
    g2driverCommand* command = meter()->commands().find("ReadInlet");
    g2driverParameter* address = meter()->parameters().find("Address");
    int result = runDriverDialog(meter(), meter(), [](D& d) {
        EXPECT_EQ(d.windowTitle(), "Edit Device Driver");
        EXPECT_TRUE(d.controlAs<QLineEdit>(D::tagId)->isReadOnly());
        EXPECT_EQ(d.controlText(D::nameId).view(), "Flow meter, G2");
        EXPECT_EQ(items(d, parameterListEditor::listId), (std::vector<std::string>{"Address", "Fast"}));
        d.sendCommand(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(saved(), before);
    // Objects others refer to keep their identity.
    EXPECT_EQ(meter()->commands().find("ReadInlet"), command);
    EXPECT_EQ(meter()->parameters().find("Address"), address);
}

// The parameters' and the command templates' New... each open their
// dialog by the letter they show, though they and the Name field mark the
// same letters in their own texts; letters the program added show none
// where the others show or are given every letter of the text.
TEST_F(driverDialogTest, EachNewButtonIsPressedByTheLetterItShows)
{
    runDriverDialog(meter(), meter(), [this](D& d) {
        d.show();
        d.activateWindow();
        // Shortcuts are delivered to the active window, so the key press below would go nowhere if
        // it were sent before the window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        struct {
            QWidget* button;
            const char* opens;
        } buttons[] = {{d.control(parameterListEditor::newId), "New Parameter"},
                       {d.commandsPane().control(CDriverCommandsPane::newTemplateId), "New Command Template"}};
        for (const auto& b : buttons) {
            QString text = static_cast<QPushButton*>(b.button)->text();
            qsizetype mark = text.indexOf(QLatin1Char('&'));
            // A button without a mark shows no letter to press, so there is nothing to check for
            // it.
            if (mark < 0)
                continue;
            std::string opened;
            // Queued before the key is pressed, because the nested dialog runs it as soon as it
            // opens. It cancels, so no parameter or template is added.
            user.scripts.push_back([&opened](CDialog& nested) {
                opened = nested.windowTitle().toStdString();
                nested.sendCommand(IDCANCEL);
            });
            // The character after the mark is the letter shown. Qt's codes for letter keys equal
            // the upper case characters, so a text such as "&New..." gives 'N' and presses Alt+N.
            QTest::keyClick(&d, static_cast<Qt::Key>(text[mark + 1].toUpper().unicode()), Qt::AltModifier);
            // A button pressed by its shortcut clicks after a short animation, so the dialog opens
            // only while events are processed. An opened title that differs from the expected one
            // means that the letter reached another control.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !opened.empty(); }, 2000)) << b.opens;
            EXPECT_EQ(opened, b.opens);
        }
        d.sendCommand(IDCANCEL);
    });
}

// The meter's one command template: its list, entered by its label's letter,
// shows the row as current and not yet selected, and each key that moves
// through a list selects it, so that Edit... and Delete can act on it.
TEST_F(driverDialogTest, TheOnlyTemplateIsSelectedByTheArrowKeys)
{
    using Pane = CDriverCommandsPane;
    // Each key gets a fresh dialog, since the selection made by one key would hide a failure of
    // the next.
    const std::pair<Qt::Key, const char*> keys[] = {
        {Qt::Key_Down, "Down"}, {Qt::Key_Up, "Up"}, {Qt::Key_Home, "Home"}, {Qt::Key_End, "End"}};
    for (const auto& [key, name] : keys) {
        SCOPED_TRACE(name);
        runDriverDialog(meter(), meter(), [key](D& d) {
            d.show();
            d.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            Pane& pane = d.commandsPane();
            auto* templates = pane.controlAs<QListWidget>(Pane::templateListId);
            // The key goes to whichever child has the focus, as typed input would, and the label's
            // shortcut has to move the focus to the list.
            QTest::keyClick(d.focusWidget(), Qt::Key_T, Qt::AltModifier);
            ASSERT_EQ(QApplication::focusWidget(), templates);
            ASSERT_EQ(templates->count(), 1);
            // Being current and being selected are separate states in a Qt list. Row 0 is current
            // here, yet Edit... stays disabled because it follows the selection.
            EXPECT_EQ(templates->currentRow(), 0);
            EXPECT_FALSE(pane.isControlEnabled(Pane::editTemplateId));

            // With a single row there is nowhere to move, so the current row stays 0 and a handler
            // that waits for it to change would see nothing. The key still has to select the row.
            QTest::keyClick(templates, key);
            EXPECT_EQ(pane.selectedItem(Pane::templateListId), 0);
            EXPECT_TRUE(pane.isControlEnabled(Pane::editTemplateId));
            EXPECT_TRUE(pane.isControlEnabled(Pane::deleteTemplateId));
            d.sendCommand(IDCANCEL);
        });
    }
}

// Changes controls of the dialog and of its parameter list, then cancels. The whole saved text is
// compared, so a change written early to any part of the driver that is saved would show up.
TEST_F(driverDialogTest, CancelLeavesTheDriverAsItWas)
{
    int result = runDriverDialog(meter(), meter(), [](D& d) {
        d.setControlText(D::nameId, "Other");
        d.setControlText(D::retriesId, "7");
        select(d, parameterListEditor::listId, "Fast");
        d.sendCommand(parameterListEditor::deleteId);
        select(d.commandsPane(), CDriverCommandsPane::commandListId, "ReadInlet");
        d.sendCommand(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(saved(), expected());
}

// With null for both drivers the dialog creates one, which can be found in station::g2Drivers()
// under its tag once OK has been accepted.
TEST_F(driverDialogTest, NewDriverNeedsATagAndStartsEmpty)
{
    g2driver* made = nullptr;
    int result = runDriverDialog(nullptr, nullptr, [](D& d) {
        EXPECT_EQ(d.windowTitle(), "New Device Driver");
        // OK follows the tag field: it is disabled while the tag is empty and enabled as soon as
        // one is set.
        EXPECT_FALSE(d.isControlEnabled(IDOK));
        EXPECT_EQ(d.controlText(D::retriesId).view(), "1");
        EXPECT_EQ(d.controlText(D::delayId).view(), "0");
        d.setControlText(D::tagId, "Pump");
        EXPECT_TRUE(d.isControlEnabled(IDOK));
        d.setControlText(D::nameId, "Pump");
        d.sendCommand(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    made = station::g2Drivers().find("Pump");
    ASSERT_NE(made, nullptr);
    // The name typed equals the tag, and the title then reads back empty.
    EXPECT_TRUE(made->getTitle(false).isEmpty());
    EXPECT_EQ(made->getRetries(), 1);
    // None of the error settings was touched, so these are the kinds a new driver starts with: the
    // ignore set differs from the other two.
    EXPECT_EQ(made->errorHandling().ignoreSet().getKind(), g2driverErrorValueSet::byDefault);
    EXPECT_EQ(made->errorHandling().reinitSet().getKind(), g2driverErrorValueSet::none);
    EXPECT_EQ(made->errorHandling().retrySet().getKind(), g2driverErrorValueSet::none);
    EXPECT_NE(saved().find("G2DRIVER Pump\r\n"), std::string::npos);
}

// A driver to copy from and null as the second argument give a new driver filled from the first.
TEST_F(driverDialogTest, DuplicateKeepsEverythingUnderTheNewTag)
{
    int result = runDriverDialog(meter(), nullptr, [](D& d) {
        EXPECT_EQ(d.windowTitle(), "New Device Driver");
        // The tag still reads as the original's, so this OK is refused with a message and the
        // dialog stays open for the second attempt.
        d.sendCommand(IDOK);
        EXPECT_EQ(d.hasEnded(), false);
        d.setControlText(D::tagId, "Copy");
        d.sendCommand(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(messageTexts(),
              (std::vector<std::string>{"A driver with this tag already exsits. Please enter a different tag."}));
    g2driver* copy = station::g2Drivers().find("Copy");
    ASSERT_NE(copy, nullptr);
    // The copy has to own its commands, and each reference inside it has to lead to its own
    // objects. A command still pointing at the original's template would change with that driver.
    EXPECT_NE(copy->commands().find("ReadInlet"), meter()->commands().find("ReadInlet"));
    EXPECT_EQ(copy->commands().find("ReadInlet")->getTemplate(), copy->templates().find("Read"));
    // The copy writes as the original does, but for its tag.
    std::string all = saved();
    // Cuts the original's block out of the expected text, from its G2DRIVER line up to the line
    // break before END, and looks for it in the saved text under the new tag. The 14 characters
    // replaced are exactly "G2DRIVER Meter".
    std::string original = expected();
    size_t start = original.find("G2DRIVER Meter");
    size_t end = original.find("\r\nEND\r\n", start);
    std::string block = original.substr(start, end - start);
    block.replace(0, 14, "G2DRIVER Copy");
    EXPECT_NE(all.find(block), std::string::npos);
}

// One pair of typed texts and its outcome. The stored values are compared only when the message is
// null, so refused cases leave them at 0.
struct fieldCase {
    const char* retries;
    const char* delay;
    const char* message; // null: accepted
    int32_t storedRetries;
    uint32_t storedDelay;
};

TEST_F(driverDialogTest, RetriesAndDelayAreCheckedBeforeAnythingIsWritten)
{
    const char* retriesText = "Please enter a number of retries between 1 and 2147483646.";
    const char* delayText = "Please enter a time between 0s and 4294967s for the minimum delay between commands.";
    // The delay is typed in seconds and stored in whole milliseconds in 32 bits. 4294967 becomes
    // 4294967000, which fits below 4294967295, while 4294967.5 would need 4294967500 and is
    // refused. 0.0015 is 1.5 milliseconds and is stored as 1.
    const fieldCase cases[] = {
        {"0", "0", retriesText, 0, 0},
        {"", "0", retriesText, 0, 0},
        {"1x", "0", retriesText, 0, 0},
        {"2147483647", "0", nullptr, 2147483647, 0},
        {"2", "4294967", nullptr, 2, 4294967000u},
        {"2", "4294967.5", delayText, 0, 0},
        {"2", "-0.001", delayText, 0, 0},
        {"2", "0.0015", nullptr, 2, 1},
    };
    for (const fieldCase& c : cases) {
        user.messages.clear();
        // Read again for each case, because accepted cases change the driver. The refused
        // 4294967.5 case, for example, has to leave the 2 stored by the case before it.
        int32_t retriesBefore = meter()->getRetries();
        runDriverDialog(meter(), meter(), [&c](D& d) {
            d.setControlText(D::retriesId, c.retries);
            d.setControlText(D::delayId, c.delay);
            d.sendCommand(IDOK);
            // A refused OK leaves the dialog open, so the script has to end it itself.
            if (!d.hasEnded())
                d.sendCommand(IDCANCEL);
        });
        if (c.message) {
            ASSERT_EQ(user.messages.size(), 1u) << c.retries << " " << c.delay;
            EXPECT_EQ(user.lastMessage().text, c.message);
            EXPECT_EQ(meter()->getRetries(), retriesBefore);
            continue;
        }
        EXPECT_TRUE(user.messages.empty()) << c.retries << " " << c.delay;
        EXPECT_EQ(meter()->getRetries(), c.storedRetries);
        EXPECT_EQ(meter()->getDelay().get(), c.storedDelay);
    }
}

// The template Read uses Address, so deleting it brings up a message naming the user and leaves
// the list as it was.
TEST_F(driverDialogTest, ParameterInUseCannotBeDeleted)
{
    runDriverDialog(meter(), meter(), [](D& d) {
        select(d, parameterListEditor::listId, "Address");
        d.sendCommand(parameterListEditor::deleteId);
        EXPECT_EQ(items(d, parameterListEditor::listId), (std::vector<std::string>{"Address", "Fast"}));
        d.sendCommand(IDCANCEL);
    });
    ASSERT_EQ(user.messages.size(), 1u);
    // rfind from position 0 can match only at the start, so this tests that the message begins
    // with the sentence. The users follow it.
    EXPECT_EQ(user.lastMessage().text.rfind("You cannot delete this item because it is used by the following:\n", 0),
              0u);
    EXPECT_NE(user.lastMessage().text.find("The command template Read"), std::string::npos);
}

// Opens a template and then a command from within the driver dialog and ends all three with OK.
// The saved text has to come out the same, though each dialog has read its object into controls
// and written it back.
TEST_F(driverDialogTest, TemplateAndCommandDialogsWriteBackUnchanged)
{
    runDriverDialog(meter(), meter(), [this](D& d) {
        CDriverCommandsPane& pane = d.commandsPane();
        // Each nested script is queued just before the command that opens its dialog, which keeps
        // the first for the template and the second for the command.
        user.scripts.push_back([](CDialog& t) {
            EXPECT_EQ(t.templateId(), CEditCommandTemplateDialog::templateId);
            EXPECT_EQ(t.controlText(CCommandDialogBase::tagId).view(), "Read");
            t.sendCommand(IDOK);
        });
        select(pane, CDriverCommandsPane::templateListId, "Read");
        pane.sendCommand(CDriverCommandsPane::editTemplateId);
        user.scripts.push_back([](CDialog& c) {
            EXPECT_EQ(c.templateId(), CEditCommandDialog::templateId);
            c.sendCommand(IDOK);
        });
        select(pane, CDriverCommandsPane::commandListId, "ReadInlet");
        pane.sendCommand(CDriverCommandsPane::editCommandId);
        d.sendCommand(IDOK);
    });
    EXPECT_EQ(messageTexts(), std::vector<std::string>{});
    EXPECT_EQ(saved(), expected());
}

} // namespace

namespace {

// A device holds parameter values that refer to the driver's parameters. OK on the driver must
// keep those parameter objects, or the device's values would lose theirs.
TEST_F(driverDialogTest, DeviceValuesKeepTheirParameterThroughAnEdit)
{
    gdevice* device = station::serialPorts().define("COM1")->getDevice("D");
    device->setDriver(meter());
    g2driverParameterValueTable values(5);
    gstr line("Fast, BISTATE, ON");
    ASSERT_EQ(g2driverParameterValue::loadLine(values, line), gload::accepted);
    device->setParameterValues(values);
    g2driverParameter* fast = meter()->parameters().find("Fast");
    gstr users("");
    fast->describeUsers(users);
    // Makes sure that the device counts as a user before the edit. Without this the refused
    // deletion below could be due to the template alone.
    ASSERT_NE(users.view().find("The device D in serial port COM1"), std::string_view::npos) << users.view();

    runDriverDialog(meter(), meter(), [](D& d) {
        select(d, parameterListEditor::listId, "Fast");
        // The deletion is refused, but the dialog goes on, and the new name is still written by
        // OK.
        d.sendCommand(parameterListEditor::deleteId);
        d.setControlText(D::nameId, "Renamed");
        d.sendCommand(IDOK);
    });
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.lastMessage().text.rfind("You cannot delete this item because it is used by the following:\n", 0),
              0u);
    EXPECT_NE(user.lastMessage().text.find("\nThe device D in serial port COM1"), std::string::npos);
    // The same parameter object, still used by the device and by the
    // template written back.
    EXPECT_EQ(meter()->parameters().find("Fast"), fast);
    gstr after("");
    fast->describeUsers(after);
    // Each user is added on a line of its own with the line break in front. The template's line
    // shows the new driver name, so the text is built from the driver as it is after the edit.
    EXPECT_EQ(after.view(), "\nThe device D in serial port COM1\nThe command template Read in device driver Renamed");
}

} // namespace
