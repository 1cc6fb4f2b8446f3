/*
 * Runs the two entry dialogs by themselves on tables the fixture fills, without the driver dialog
 * around them. One dialog class serves commands and replies, the other responses and messages, and
 * a flag chooses the side. Both take both tables, since a command names a response and a message
 * names a reply. As each dialog opens it takes the next script from user.scripts, so a test pushes
 * the script before it calls runCommand or runResponse.
 */
#include "legacy/legacyTables.h"
#include "legacy/ui/CEditLegacyCommandDialog.h"
#include "legacy/ui/CEditLegacyResponseDialog.h"
#include "legacyDialogFixture.h"
#include "shell/objectItems.h"

namespace {

using C = CEditLegacyCommandDialog;
using R = CEditLegacyResponseDialog;

// The working tables of an Edit Legacy Driver dialog, filled by hand.
class entryDialogs : public legacyDialogTest {
protected:
    void SetUp() override
    {
        legacyDialogTest::SetUp();
        // Both masks have the same title, so a dialog that told its items apart by text would
        // confuse them.
        m1 = mask("M1", "Numbers");
        m2 = mask("M2", "Numbers");
        // Defined before alpha, although the response box lists alpha first.
        r = responses.define("r");
        r->set(m1, glegacyResponse::responseMarker());
        responses.define("alpha")->set(m2, glegacyResponse::responseMarker());
        a = commands.define("a");
        a->set("\x06", glegacyCommand::replyMarker());
    }

    // Without a target a new entry is made in the table; with one, that entry is changed and
    // returned. Cancel gives null.
    glegacyCommand* runCommand(bool replySide, glegacyCommand* source, glegacyCommand* target)
    {
        C dialog(commands, responses, replySide, source, target, nullptr);
        return dialog.DoModal() == IDOK ? dialog.entry() : nullptr;
    }
    glegacyResponse* runResponse(bool messageSide, glegacyResponse* source, glegacyResponse* target)
    {
        R dialog(commands, responses, messageSide, source, target, nullptr);
        return dialog.DoModal() == IDOK ? dialog.entry() : nullptr;
    }

    glegacyCommandTable commands{glegacyDriver::tableBuckets};
    glegacyResponseTable responses{glegacyDriver::tableBuckets};
    glegacyMask* m1 = nullptr;
    glegacyMask* m2 = nullptr;
    glegacyResponse* r = nullptr;
    glegacyCommand* a = nullptr;
};

TEST_F(entryDialogs, NewCommandChoosesAResponseOrNone)
{
    user.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(d.windowTitle(), "New Command");
        EXPECT_EQ(items(d, C::responseId), (std::vector<std::string>{"<None>", "alpha", "r"}));
        EXPECT_EQ(d.controlText(C::responseId).view(), "<None>");
        EXPECT_FALSE(d.isControlEnabled(IDOK));
        // The entry a is a reply, yet a new command cannot take its tag, because commands and
        // replies share one table.
        d.setControlText(C::tagId, "a");
        d.setControlText(C::stringId, "R\\r");
        d.sendCommand(IDOK);
        EXPECT_TRUE(d.hasFocus(C::tagId));
        d.setControlText(C::tagId, "read");
        d.sendCommand(IDOK);
    });
    glegacyCommand* made = runCommand(false, nullptr, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(user.lastMessage().text,
              "A command or reply with this tag already exsists in this driver. Please specify a different tag.");
    EXPECT_EQ(made->getKind(), glegacyCommand::command);
    EXPECT_TRUE(made->getResponseName().isNull());
    // The field holds text with C escapes, and the entry holds the bytes: R followed by a carriage
    // return.
    EXPECT_EQ(made->getString().view(), "R\r");

    // Edited: the response named is selected; another one is chosen.
    user.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Edit Command");
        EXPECT_TRUE(isReadOnly(d, C::tagId));
        EXPECT_TRUE(d.hasFocus(C::stringId));
        pick(d, C::responseId, "r");
        d.sendCommand(IDOK);
    });
    // Editing returns the very object it was given, so whatever refers to the command keeps its
    // reference.
    ASSERT_EQ(runCommand(false, made, made), made);
    EXPECT_EQ(made->getResponseName().view(), "r");
    user.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(d.controlText(C::responseId).view(), "r");
        d.sendCommand(IDCANCEL);
    });
    EXPECT_EQ(runCommand(false, made, made), nullptr);
}

// A message named a reply not made yet: the new reply takes its place.
TEST_F(entryDialogs, NewReplyFillsThePlaceholderAMessageLeft)
{
    // Only referred to, not defined. The dialog must accept its tag as free and fill this same
    // object, the one the message m was given.
    glegacyCommand* placeholder = commands.reference("ack");
    responses.define("m")->set(m1, placeholder);
    user.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(d.windowTitle(), "New Reply");
        // A reply expects no response, so the dialog on this side has no such box.
        EXPECT_EQ(d.control(C::responseId), nullptr);
        d.setControlText(C::tagId, "ack");
        d.setControlText(C::stringId, "\\x06");
        d.sendCommand(IDOK);
    });
    EXPECT_EQ(runCommand(true, nullptr, nullptr), placeholder);
    EXPECT_EQ(placeholder->getKind(), glegacyCommand::reply);
    EXPECT_TRUE(placeholder->isDefined());
}

TEST_F(entryDialogs, ChecksumButtonsAndDisplayModes)
{
    struct row {
        const char* text;
        int button;
        const char* shown;
    };
    // The bytes of abc are 0x61, 0x62 and 0x63. Combined by exclusive or they give 0x60, the
    // backquote; their sum is 294, which leaves 38 modulo 256, the ampersand.
    const row rows[] = {
        {"abc", C::printableId, "abc("},
        {"\\x80", C::printableId, "\\x80D"},
        {"abc", C::lrcId, "abc`"},
        {"abc", C::modulo256Id, "abc&"},
    };
    for (const row& x : rows) {
        SCOPED_TRACE(x.shown);
        user.scripts.push_back([&x](CDialog& d) {
            d.setControlText(C::stringId, x.text);
            d.sendCommand(x.button);
            // The button appends the checksum to the text; what was typed stays.
            EXPECT_EQ(d.controlText(C::stringId).view(), x.shown);
            d.sendCommand(IDCANCEL);
        });
        runCommand(false, nullptr, nullptr);
    }
    // 0x44 is the letter D, the same result the button gave for this byte above.
    EXPECT_EQ(C::signedPrintableChecksum("\x80"), '\x44');

    // A malformed escape refuses the switch to hex; in hex the checksum is
    // shown in hex, and the mode is kept for the next dialog.
    user.scripts.push_back([](CDialog& d) {
        d.setControlText(C::stringId, "\\x4");
        d.sendCommand(1434);
        // The refused switch leaves the earlier mode checked and the text as typed, so that it can
        // be corrected.
        EXPECT_TRUE(d.isChecked(1435));
        EXPECT_FALSE(d.isChecked(1434));
        d.setControlText(C::stringId, "ab");
        d.sendCommand(1434);
        EXPECT_TRUE(d.isChecked(1434));
        d.sendCommand(C::lrcId);
        // 0x61 and 0x62 combined by exclusive or give 0x03, shown as two more digits.
        EXPECT_EQ(d.controlText(C::stringId).view(), "61 62 03");
        d.sendCommand(IDCANCEL);
    });
    runCommand(false, nullptr, nullptr);
    EXPECT_EQ(user.lastMessage().text, "The string entered is not a valid C-Style string.");
    // The mode is stored although the dialog was cancelled, which is why the next one opens in
    // hex.
    EXPECT_EQ(profileInt("Dialogs\\Edit Command", "HexMode", 0), 1);
    user.scripts.push_back([](CDialog& d) {
        EXPECT_TRUE(d.isChecked(1434));
        EXPECT_EQ(d.controlText(C::stringId).view(), "06");
        // G is not a hex digit, so OK is refused and the reply keeps its string.
        d.setControlText(C::stringId, "0G");
        d.sendCommand(IDOK);
        EXPECT_FALSE(d.hasEnded());
        d.sendCommand(IDCANCEL);
    });
    EXPECT_EQ(runCommand(true, a, a), nullptr);
    EXPECT_EQ(a->getString().view(), "\x06");
}

TEST_F(entryDialogs, ResponseAndMessageChooseMaskAndReply)
{
    user.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(d.windowTitle(), "New Message");
        // Two masks with one title are two items.
        EXPECT_EQ(items(d, R::maskId), (std::vector<std::string>{"Numbers", "Numbers"}));
        EXPECT_EQ(items(d, R::replyId), (std::vector<std::string>{"<None>", "a"}));
        EXPECT_EQ(d.selectedItem(R::maskId), 0);
        // A mask is already selected, so it is the missing tag that holds OK back.
        EXPECT_FALSE(d.isControlEnabled(IDOK));
        // The tag belongs to a response, but messages share the table with responses, so it is
        // refused here too.
        d.setControlText(R::tagId, "r");
        d.selectItem(R::maskId, 1);
        pick(d, R::replyId, "a");
        d.sendCommand(IDOK);
        EXPECT_TRUE(d.hasFocus(R::tagId));
        d.setControlText(R::tagId, "alarm");
        d.sendCommand(IDOK);
    });
    glegacyResponse* made = runResponse(true, nullptr, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(user.lastMessage().text,
              "A response or message with this tag already exsists in this driver. Please enter a different tag.");
    EXPECT_EQ(made->getKind(), glegacyResponse::message);
    EXPECT_EQ(made->getReplyName().view(), "a");
    // The two items read alike, so the test does not fix which mask stands second. It accepts
    // either one, and then demands that the edit dialog selects that same mask again.
    glegacyMask* chosen = made->getMask();
    EXPECT_TRUE(chosen == m1 || chosen == m2);

    user.scripts.push_back([chosen](CDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Edit Message");
        EXPECT_TRUE(isReadOnly(d, R::tagId));
        EXPECT_TRUE(d.hasFocus(R::maskId));
        EXPECT_EQ(d.controlText(R::replyId).view(), "a");
        // Compares the object behind the item, as the text would be Numbers for both.
        EXPECT_EQ(itemObject(*d.controlAs<QComboBox>(R::maskId), d.selectedItem(R::maskId)), chosen);
        pick(d, R::replyId, "<None>");
        d.sendCommand(IDOK);
    });
    ASSERT_EQ(runResponse(true, made, made), made);
    EXPECT_TRUE(made->getReplyName().isNull());
    // Taking the reply away does not turn the message into a response, and it ends the message's
    // use of the reply.
    EXPECT_EQ(made->getKind(), glegacyResponse::message);
    EXPECT_TRUE(a->usedBy().isUnused());
}

TEST_F(entryDialogs, ResponseWithoutAnyMaskIsCancelled)
{
    station::legacyMasks().deleteAll();
    // No script is pushed: without a mask to choose, the dialog gives its message and ends as if
    // cancelled.
    EXPECT_EQ(runResponse(false, nullptr, nullptr), nullptr);
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{"You haven't created any masks yet."}));
    // Still just r and alpha, so the cancelled dialog left no half-made entry behind.
    EXPECT_EQ(responses.count(), 2);
}

} // namespace
