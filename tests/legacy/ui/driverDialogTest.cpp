/*
 * Plays a user's work in the device driver dialog and checks the controls, the messages and the
 * driver that results. A test pushes scripts onto user.scripts first and then opens the dialog,
 * which takes them in the order pushed; when a script opens an inner dialog, that one takes the
 * next script, and the script after it goes on with the outer dialog. The dialog edits working
 * copies of the entries, so the tests look at its panes while it is open and at the station's
 * driver after it has closed.
 */
#include "legacy/legacyTables.h"
#include "legacy/ui/CEditLegacyCommandDialog.h"
#include "legacy/ui/CEditLegacyDriverDialog.h"
#include "legacy/ui/CLegacyDriverPane.h"
#include "legacy/ui/CLegacyListWindows.h"
#include "legacyDialogFixture.h"
#include "shell/CObjectListCtrl.h"

#include <QListWidget>
#include <QTabBar>

namespace {

using D = CEditLegacyDriverDialog;
using Pane = CLegacyDriverPane;

// Stands for a user of an entry outside the driver. Its text is what the refusal to delete such an
// entry must list.
struct registerSource : greferrer {
    void describeReferrer(gstr& text) const override { text.append("The register R1"); }
};

struct devicePoll : greferrer {
    void describeReferrer(gstr& text) const override { text.append("The poll of device D1"); }
};

class driverDialog : public legacyDialogTest {
protected:
    void SetUp() override
    {
        legacyDialogTest::SetUp();
        // The mask comes before the driver because the lines for r, s and m name it.
        mask("M");
        // Inside the driver, c uses r and m uses a, while s has no user and can be deleted.
        // MESSAGE names its reply before the REPLY line has been read, so the load also covers a
        // forward reference.
        meter = driver("Meter", "DELAY 0.25\nPREFIX \"\\x02\"\nRESPONSE r, M\nRESPONSE s, M\nMESSAGE m, M, a\n"
                                "COMMAND c, C, r\nREPLY a, A");
    }

    // The source fills the fields and the target takes the result: two nulls make a new driver, a
    // source alone makes a duplicate, and the same driver twice edits it in place. The result is
    // null when the dialog was cancelled.
    glegacyDriver* run(glegacyDriver* source, glegacyDriver* target)
    {
        D dialog(source, target, nullptr);
        return dialog.DoModal() == IDOK ? dialog.driver() : nullptr;
    }
    // The cast is unchecked, so pass only the driver dialog itself, not a pane or the inner dialog
    // of an entry.
    static D& owner(CDialog& d) { return static_cast<D&>(d); }
    static std::vector<std::string> rows(const CDialog& pane, int id)
    {
        std::vector<std::string> out;
        auto* list = pane.controlAs<QListWidget>(id);
        for (int i = 0; i < list->count(); ++i)
            out.push_back(list->item(i)->text().toStdString());
        return out;
    }
    static void select(CDialog& pane, int id, const char* text)
    {
        auto* list = pane.controlAs<QListWidget>(id);
        auto found = list->findItems(QString::fromLatin1(text), Qt::MatchExactly);
        // A failed ASSERT leaves only this helper; the script that called it goes on with the old
        // selection.
        ASSERT_EQ(found.size(), 1) << text;
        list->setCurrentItem(found[0]);
    }

    glegacyDriver* meter = nullptr;
};

TEST_F(driverDialog, NewDriverNeedsAFreeTagAndSoundFields)
{
    station::legacyDrivers().define("Taken");
    struct row {
        int field;
        const char* text;
        const char* message;
    };
    // Each row spoils one field of an otherwise sound dialog. The delay has an upper bound too:
    // 4294967.295 seconds are 4294967295 milliseconds, the largest unsigned 32-bit number, and get
    // the same message as a negative or empty delay.
    const row refused[] = {
        {D::delayId, "-0.5", "Please enter a delay of at least 0s."},
        {D::delayId, "", "Please enter a delay of at least 0s."},
        {D::delayId, "4294967.295", "Please enter a delay of at least 0s."},
        {D::prefixId, "a{", "The prefix is not a valid regular expression"},
        {D::suffixId, "(", "The suffix is not a valid regular expression"},
        {D::errorPatternId, "x*", "The error pattern is not a valid regular expression"},
        {D::tagId, "Taken", "A driver with this tag already exsits. Please enter a different tag."},
    };
    user.scripts.push_back([&refused](CDialog& d) {
        EXPECT_EQ(d.windowTitle(), "New Device Driver");
        EXPECT_EQ(d.controlText(D::delayId).view(), "0");
        // With an empty tag there is nothing to confirm; typing one below enables OK.
        EXPECT_FALSE(d.isControlEnabled(IDOK));
        EXPECT_FALSE(d.isControlEnabled(D::replaceId));
        EXPECT_FALSE(d.isControlEnabled(D::checksumId));
        EXPECT_TRUE(d.hasFocus(D::tagId));
        d.setControlText(D::tagId, "Gauge");
        EXPECT_TRUE(d.isControlEnabled(IDOK));
        for (const row& r : refused) {
            gstr before = d.controlText(r.field);
            d.setControlText(r.field, r.text);
            d.sendCommand(IDOK);
            EXPECT_FALSE(d.hasEnded()) << r.text;
            // A refusal keeps the dialog open and puts the focus on the field at fault.
            EXPECT_TRUE(d.hasFocus(r.field)) << r.text;
            // The field gets a sound value again, so that the next row's OK is refused for its own
            // field alone.
            d.setControlText(r.field, r.field == D::tagId ? gstr("Gauge") : before);
        }
        // The delay is cut to whole milliseconds, not rounded: 1.2345 seconds become 1234 and are
        // written as 1.234.
        d.setControlText(D::delayId, "1.2345");
        d.setControlText(D::suffixId, "\\r");
        // The name equals the tag, and the block written at the end has no title line.
        d.setControlText(D::nameId, "Gauge");
        d.sendCommand(IDOK);
    });
    glegacyDriver* made = run(nullptr, nullptr);
    ASSERT_NE(made, nullptr);
    std::vector<std::string> expected;
    for (const row& r : refused)
        expected.emplace_back(r.message);
    // One message for each refused row, in the order of the table, so no OK reported a second
    // fault.
    EXPECT_EQ(messageTexts(), expected);
    EXPECT_EQ(station::legacyDrivers().find("Gauge"), made);
    EXPECT_EQ(made->getDelay().get(), 1234u);
    EXPECT_EQ(writtenBlock(*made), "DRIVER Gauge\n\tDELAY\t\t1.234\n\tSUFFIX\t\t\"\\r\"\nEND\n");
}

TEST_F(driverDialog, EditShowsTheDriverAndWritesBackOnlyOnOk)
{
    user.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Edit Device Driver");
        EXPECT_TRUE(isReadOnly(d, D::tagId));
        EXPECT_TRUE(d.hasFocus(D::nameId));
        EXPECT_EQ(d.controlText(D::nameId).view(), "Meter");
        EXPECT_EQ(d.controlText(D::delayId).view(), "0.25");
        EXPECT_EQ(d.controlText(D::prefixId).view(), "\\x02");
        Pane& polling = owner(d).pane(0);
        Pane& unsolicited = owner(d).pane(1);
        // The first pane shows responses and commands, the second messages and replies, although
        // each pair is held in one table of the driver.
        EXPECT_EQ(rows(polling, Pane::responsesId), (std::vector<std::string>{"r", "s"}));
        EXPECT_EQ(rows(polling, Pane::commandsId), (std::vector<std::string>{"c"}));
        EXPECT_EQ(rows(unsolicited, Pane::responsesId), (std::vector<std::string>{"m"}));
        EXPECT_EQ(rows(unsolicited, Pane::commandsId), (std::vector<std::string>{"a"}));
        EXPECT_EQ(unsolicited.controlText(Pane::responsesLabelId).view(), "&Messages:");
        EXPECT_EQ(unsolicited.controlText(Pane::commandsLabelId).view(), "&Replies:");
        // The list has two rows at opening, yet Edit is disabled. Selecting a row is what enables
        // the buttons, as Delete shows below.
        EXPECT_FALSE(polling.isControlEnabled(Pane::editResponseId));
        EXPECT_TRUE(d.isControlEnabled(D::replaceId));
        EXPECT_TRUE(d.isControlEnabled(D::checksumId));

        // Deleting in the pane changes only the working copies.
        select(polling, Pane::responsesId, "s");
        EXPECT_TRUE(polling.isControlEnabled(Pane::deleteResponseId));
        polling.sendCommand(Pane::deleteResponseId);
        EXPECT_EQ(rows(polling, Pane::responsesId), (std::vector<std::string>{"r"}));
        // The selection moves to the row that is left, so the buttons still have an entry to work
        // on.
        EXPECT_EQ(polling.selectedItem(Pane::responsesId), 0);
        d.setControlText(D::prefixId, "");
        d.sendCommand(IDCANCEL);
    });
    // Cancel returns null and drops both changes: the driver still has s and its prefix.
    EXPECT_EQ(run(meter, meter), nullptr);
    EXPECT_NE(meter->responses().find("s"), nullptr);
    EXPECT_TRUE(meter->prefix().isSet());

    // The same two changes again, this time confirmed, must reach the driver.
    user.scripts.push_back([](CDialog& d) {
        Pane& polling = owner(d).pane(0);
        select(polling, Pane::responsesId, "s");
        polling.sendCommand(Pane::deleteResponseId);
        d.setControlText(D::prefixId, "");
        d.setControlText(D::nameId, "");
        d.sendCommand(IDOK);
    });
    EXPECT_EQ(run(meter, meter), meter);
    EXPECT_EQ(meter->responses().find("s"), nullptr);
    // The emptied prefix leaves no PREFIX line, and the emptied name adds no title line. The links
    // of the other entries survive the write-back: m still names a, and c still names r.
    EXPECT_EQ(writtenBlock(*meter), "DRIVER Meter\n\tDELAY\t\t0.25\n\tMESSAGE\t\tm, M, a\n\tRESPONSE\tr, M\n"
                                    "\tREPLY\t\ta, A\n\tCOMMAND\t\tc, C, r\nEND\n");
}

// An entry that others use stays: inside the driver until the user lets go,
// outside the driver while the driver is edited.
TEST_F(driverDialog, UsedEntriesCannotBeDeleted)
{
    registerSource source;
    gusesList uses(&source);
    // The source holds the driver's own r, not the working copy in the dialog. The dialog must
    // still count it as a user.
    uses.add(meter->responses().find("r")->usedBy());
    user.scripts.push_back([](CDialog& d) {
        Pane& polling = owner(d).pane(0);
        select(polling, Pane::responsesId, "r");
        polling.sendCommand(Pane::deleteResponseId);
        EXPECT_EQ(rows(polling, Pane::responsesId), (std::vector<std::string>{"r", "s"}));
        Pane& unsolicited = owner(d).pane(1);
        // The reply is held from inside the driver alone, by the message m, and that is enough to
        // refuse.
        select(unsolicited, Pane::commandsId, "a");
        unsolicited.sendCommand(Pane::deleteCommandId);
        d.sendCommand(IDCANCEL);
    });
    run(meter, meter);
    // Users are listed from both sides, the command in the dialog and the register outside. Inside
    // the dialog an entry is named without its driver.
    EXPECT_EQ(messageTexts(),
              (std::vector<std::string>{"You cannot delete this item because it is used by the following:\n"
                                        "\nThe command c\nThe register R1",
                                        "You cannot delete this item because it is used by the following:\n"
                                        "\nThe message m"}));

    // The command lets go of its response; the register source still holds
    // it. Without that source the response goes.
    user.messages.clear();
    user.scripts.push_back([](CDialog& d) {
        Pane& polling = owner(d).pane(0);
        select(polling, Pane::commandsId, "c");
        polling.sendCommand(Pane::editCommandId);
    });
    // Taken by the inner dialog that Edit opens. Choosing <None> ends the command's use of r in
    // the working tables, before the driver itself has changed.
    user.scripts.push_back([](CDialog& e) {
        EXPECT_EQ(e.windowTitle(), "Edit Command");
        pick(e, CEditLegacyCommandDialog::responseId, "<None>");
        e.sendCommand(IDOK);
    });
    // The source is captured by reference so that it can let go while the dialog is open. The
    // first delete is refused for the register alone, since the command no longer counts; after
    // clear the same delete goes through.
    user.scripts.push_back([&uses](CDialog& d) {
        Pane& polling = owner(d).pane(0);
        select(polling, Pane::responsesId, "r");
        polling.sendCommand(Pane::deleteResponseId);
        EXPECT_EQ(rows(polling, Pane::responsesId).size(), 2u);
        uses.clear();
        polling.sendCommand(Pane::deleteResponseId);
        EXPECT_EQ(rows(polling, Pane::responsesId), (std::vector<std::string>{"s"}));
        d.sendCommand(IDOK);
    });
    EXPECT_EQ(run(meter, meter), meter);
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{"You cannot delete this item because it is used by the "
                                                        "following:\n\nThe register R1"}));
    EXPECT_EQ(meter->responses().find("r"), nullptr);
    // OK wrote back both changes, the deleted response and the command that no longer names it.
    EXPECT_TRUE(meter->commands().find("c")->getResponseName().isNull());
}

// Every kind of entry a poll or source outside the driver uses stays when
// Edit Device Driver, opened from the drivers' list, is told to delete it;
// after OK it is still there for its user.
TEST_F(driverDialog, EntriesUsedFromOutsideStayThroughEditAndOk)
{
    // The reply is used inside the driver too, by the message.
    struct row {
        const char* what;
        int pane;
        int listId;
        int deleteId;
        const char* entry;
        const char* users;
        // Differs from users for the reply alone: the open dialog names the message by itself,
        // while the station's list adds the driver it belongs to.
        const char* usersAfterOk;
    };
    const char* poll = "\nThe poll of device D1";
    const row rowsUsed[] = {
        {"polling response", 0, Pane::responsesId, Pane::deleteResponseId, "s", poll, poll},
        {"polling command", 0, Pane::commandsId, Pane::deleteCommandId, "c", poll, poll},
        {"message", 1, Pane::responsesId, Pane::deleteResponseId, "m", poll, poll},
        {"reply", 1, Pane::commandsId, Pane::deleteCommandId, "a", "\nThe message m\nThe poll of device D1",
         "\nThe message m in device driver Meter\nThe poll of device D1"},
    };
    // The driver's entry of that name, as the station holds it.
    auto usedByOf = [this](const row& r) -> gusedByList* {
        if (r.listId == Pane::responsesId) {
            glegacyResponse* response = meter->responses().find(r.entry);
            return response ? &response->usedBy() : nullptr;
        }
        glegacyCommand* command = meter->commands().find(r.entry);
        return command ? &command->usedBy() : nullptr;
    };
    CLegacyDriversDialog window;
    window.create(nullptr);
    window.refresh();
    for (const row& r : rowsUsed) {
        SCOPED_TRACE(r.what);
        // Declared before uses, which is given its address, so that it outlives uses at the end of
        // the row.
        devicePoll outside;
        gusesList uses(&outside);
        uses.add(*usedByOf(r));
        user.messages.clear();
        // Nothing but the refused delete happens before OK, so the write-back alone could lose the
        // entry or its outside user.
        user.scripts.push_back([&r](CDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Edit Device Driver");
            Pane& pane = owner(d).pane(r.pane);
            std::vector<std::string> before = rows(pane, r.listId);
            select(pane, r.listId, r.entry);
            pane.sendCommand(r.deleteId);
            EXPECT_EQ(rows(pane, r.listId), before);
            d.sendCommand(IDOK);
        });
        // Meter is the one driver of the station here, so it is row 0.
        window.list().selectRow(0);
        window.sendCommand(CSelectDialog::editId);
        EXPECT_EQ(messageTexts(),
                  std::vector<std::string>{
                      std::string("You cannot delete this item because it is used by the following:\n") + r.users});
        gusedByList* after = usedByOf(r);
        // Stops the test if OK dropped the entry, before its users are read through the pointer.
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(usersOf(*after), r.usersAfterOk);
    }
}

TEST_F(driverDialog, DuplicateCopiesEveryEntryUnderANewTag)
{
    // A title set to empty text shows as an empty name. In the edit test, where no title was set,
    // the name field shows the tag instead.
    meter->setTitle("");
    user.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(d.windowTitle(), "New Device Driver");
        EXPECT_EQ(d.controlText(D::tagId).view(), "Meter");
        EXPECT_EQ(d.controlText(D::nameId).view(), "");
        EXPECT_FALSE(isReadOnly(d, D::tagId));
        // The tag field still holds Meter, which is taken, so the first OK is refused.
        d.sendCommand(IDOK);
        EXPECT_FALSE(d.hasEnded());
        d.setControlText(D::tagId, "Meter2");
        d.sendCommand(IDOK);
    });
    glegacyDriver* copy = run(meter, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getTag().view(), "Meter2");
    std::string original = writtenBlock(*meter);
    std::string duplicate = writtenBlock(*copy);
    // The first line holds the tag and must differ, so the comparison starts at the first line
    // break.
    EXPECT_EQ(duplicate.substr(duplicate.find('\n')), original.substr(original.find('\n')));
    // The copied command must point to the copy's own r. A pointer to the original's would write
    // the same text and pass the comparison above.
    EXPECT_EQ(copy->commands().find("c")->getResponse(), copy->responses().find("r"));
    EXPECT_EQ(usersOf(copy->responses().find("r")->usedBy()), "\nThe command c in device driver Meter2");
}

TEST_F(driverDialog, NewEntriesEnableTheButtonsAndTheTabIsRemembered)
{
    glegacyDriver* empty = driver("Empty", "");
    user.scripts.push_back([](CDialog& d) {
        // A driver without entries offers neither Replace nor Checksum; the first new entry
        // enables both.
        EXPECT_FALSE(d.isControlEnabled(D::replaceId));
        d.controlAs<QTabBar>(D::tabId)->setCurrentIndex(1);
        Pane& unsolicited = owner(d).pane(1);
        EXPECT_FALSE(unsolicited.isHidden());
        EXPECT_TRUE(owner(d).pane(0).isHidden());
        // Opens the inner dialog, which takes the next script. The script after that finds the new
        // reply in the list.
        unsolicited.sendCommand(Pane::newCommandId);
    });
    user.scripts.push_back([](CDialog& e) {
        EXPECT_EQ(e.windowTitle(), "New Reply");
        e.setControlText(CEditLegacyCommandDialog::tagId, "ack");
        e.sendCommand(IDOK);
    });
    user.scripts.push_back([](CDialog& d) {
        Pane& unsolicited = owner(d).pane(1);
        EXPECT_EQ(rows(unsolicited, Pane::commandsId), (std::vector<std::string>{"ack"}));
        EXPECT_TRUE(unsolicited.isControlEnabled(Pane::editCommandId));
        EXPECT_TRUE(d.isControlEnabled(D::replaceId));
        EXPECT_TRUE(d.isControlEnabled(D::checksumId));
        unsolicited.sendCommand(Pane::deleteCommandId);
        EXPECT_FALSE(unsolicited.isControlEnabled(Pane::editCommandId));
        // With its last entry gone the driver has nothing for Checksum to work on, so the button
        // is disabled again.
        EXPECT_FALSE(d.isControlEnabled(D::checksumId));
        d.sendCommand(IDCANCEL);
    });
    run(empty, empty);
    // The chosen tab is stored although the dialog was cancelled, and the next dialog opens on it.
    EXPECT_EQ(profileInt("Dialogs\\Edit Driver", "ActivePane", 0), 1);
    user.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(d.controlAs<QTabBar>(D::tabId)->currentIndex(), 1);
        EXPECT_FALSE(owner(d).pane(1).isHidden());
    });
    run(empty, empty);
}

} // namespace
