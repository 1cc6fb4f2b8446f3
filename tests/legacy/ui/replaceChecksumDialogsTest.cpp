/*
 * Tests the driver dialogs that change many strings at once: Search and Replace with its five
 * pages, and Add/Change Checksum. The fixture builds commands and responses in tables of its own
 * and hands them to the dialogs by reference, so results are read straight from the objects.
 * Helpers run each dialog from a script and close it with Cancel, which does not undo what was
 * replaced or added. Settings outlive a dialog, so later runs in a test start from the choices of
 * the earlier ones.
 */
#include "legacy/ui/CAddChecksumDialog.h"
#include "legacy/ui/CDriverReplaceDialog.h"
#include "legacy/ui/CDriverReplacePages.h"
#include "legacyDialogFixture.h"

#include <QTabBar>

namespace {

using R = CDriverReplaceDialog;
using K = CAddChecksumDialog;

class replaceDialogs : public legacyDialogTest {
protected:
    // The counterpart decides the kind: a response is what the command waits for, replyMarker()
    // makes it a reply, and null leaves a command without a response.
    glegacyCommand* command(const char* name, const gstrSlice& bytes, glegacyResponse* counterpart = nullptr)
    {
        glegacyCommand* c = commands.define(name);
        c->set(bytes, counterpart);
        return c;
    }
    // The counterpart decides the kind here too: responseMarker() makes a response to commands,
    // while a command given here is the reply to a message.
    glegacyResponse* response(const char* name, glegacyMask* mask, glegacyCommand* counterpart)
    {
        glegacyResponse* r = responses.define(name);
        r->set(mask, counterpart);
        return r;
    }
    // Runs the Search and Replace dialog on the page: the script sets its
    // controls, then Replace All is pressed and the dialog closed.
    void replaceOn(int page, const std::function<void(CDialog&)>& set)
    {
        // The page is brought to the front before its controls are set, because Replace All acts
        // on the shown page and is enabled by what that page holds.
        user.scripts.push_back([page, set](CDialog& d) {
            d.controlAs<QTabBar>(R::tabId)->setCurrentIndex(page);
            CDriverReplacePage& shown = static_cast<R&>(d).page(page);
            set(shown);
            EXPECT_TRUE(d.isControlEnabled(R::replaceAllId));
            d.sendCommand(R::replaceAllId);
            d.sendCommand(IDCANCEL);
        });
        R dialog(commands, responses, nullptr);
        dialog.DoModal();
    }
    // Unlike replaceOn(), this leaves pressing Add to the script, which may press it several times
    // or have it refused before the dialog is closed.
    void checksum(const std::function<void(CDialog&)>& set)
    {
        user.scripts.push_back([set](CDialog& d) {
            set(d);
            d.sendCommand(IDCANCEL);
        });
        K dialog(commands, nullptr);
        dialog.DoModal();
    }

    // Declared as members so that the tables outlive the dialogs, which are locals of the helpers
    // and tests and work on them directly.
    glegacyCommandTable commands{glegacyDriver::tableBuckets};
    glegacyResponseTable responses{glegacyDriver::tableBuckets};
};

TEST_F(replaceDialogs, AddressIsWrittenWhereTheStringIsLongEnough)
{
    // Lengths 0, 1 and 3: at offset 0 the address needs one byte to overwrite, so the empty string
    // is passed over and 2 are modified.
    glegacyCommand* strings[] = {command("e", ""), command("one", "a"), command("three", "abc")};
    replaceOn(0, [](CDialog& p) {
        p.setControlText(CReplaceAddressPage::addressId, "\\x01");
        p.setControlText(CReplaceAddressPage::offsetId, "0");
    });
    EXPECT_EQ(user.lastMessage().text, "2 command strings were modified.");
    EXPECT_EQ(user.lastMessage().icon, gicon::information);
    EXPECT_EQ(strings[0]->getString().view(), "");
    EXPECT_EQ(strings[1]->getString().view(), "\x01");
    // The literal is split because b and c are hex digits and would be read as part of the escape.
    EXPECT_EQ(strings[2]->getString().view(), "\x01" "bc");
    EXPECT_EQ(profileString("Dialogs\\Driver Replace", "Address", "").view(), "\\x01");
    EXPECT_EQ(profileInt("Dialogs\\Driver Replace", "ActivePane", 0), 0);

    // Reopened with the saved address, now in hex, at an offset too far.
    replaceOn(0, [](CDialog& p) {
        EXPECT_EQ(p.controlText(CReplaceAddressPage::addressId).view(), "\\x01");
        p.sendCommand(1434);
        EXPECT_EQ(p.controlText(CReplaceAddressPage::addressId).view(), "01");
        // The longest string has 3 bytes, so its last offset is 2 and an address at 3 fits
        // nowhere.
        p.setControlText(CReplaceAddressPage::offsetId, "3");
    });
    EXPECT_EQ(user.lastMessage().text,
              "The address could not be changed because all command strings are too short.");
    EXPECT_EQ(profileInt("Dialogs\\Driver Replace", "AddressHexMode", 0), 1);
    // The settings are kept although nothing could be replaced.
    EXPECT_EQ(profileInt("Dialogs\\Driver Replace", "AddressOffset", 0), 3);
}

TEST_F(replaceDialogs, StringsAreReplacedAndReportedWithEscapes)
{
    glegacyCommand* twice = command("twice", "abxab");
    glegacyCommand* once = command("once", "ab");
    replaceOn(1, [](CDialog& p) {
        EXPECT_TRUE(p.isChecked(CReplaceStringPage::onlyFirstId));
        p.setChecked(CReplaceStringPage::onlyFirstId, false);
        p.setControlText(CReplaceStringPage::searchId, "ab");
        p.setControlText(CReplaceStringPage::replacementId, "Q");
    });
    // The count is of strings, not of places: "ab" occurs three times in these two strings.
    EXPECT_EQ(user.lastMessage().text, "\"ab\" was replaced in 2 strings.");
    EXPECT_EQ(twice->getString().view(), "QxQ");
    EXPECT_EQ(once->getString().view(), "Q");

    // The page comes back with the strings of the last replace.
    replaceOn(1, [](CDialog& p) {
        EXPECT_FALSE(p.isChecked(CReplaceStringPage::onlyFirstId));
        EXPECT_EQ(std::string(p.controlText(CReplaceStringPage::searchId).view()), "ab");
        EXPECT_EQ(std::string(p.controlText(CReplaceStringPage::replacementId).view()), "Q");
        // Typed as \x05\\" this stands for three bytes: 5, a backslash and a quote. The message
        // shows them in escaped form again.
        p.setControlText(CReplaceStringPage::searchId, "\\x05\\\\\"");
    });
    EXPECT_EQ(user.lastMessage().text, " \"\\x05\\\\\"\" could not be found in any string.");
    EXPECT_EQ(user.lastMessage().icon, gicon::warning);

    replaceOn(1, [](CDialog& p) {
        p.setChecked(CReplaceStringPage::onlyFirstId, true);
        p.setControlText(CReplaceStringPage::searchId, "Q");
        // An empty replacement deletes what was found. With only the first place taken, "QxQ"
        // becomes "xQ", while "Q" becomes empty and still counts as changed.
        p.setControlText(CReplaceStringPage::replacementId, "");
    });
    EXPECT_EQ(user.lastMessage().text, "\"Q\" was replaced in 2 strings.");
    EXPECT_EQ(twice->getString().view(), "xQ");
    EXPECT_EQ(profileInt("Dialogs\\Driver Replace", "OnlyOnce", 0), 1);
    EXPECT_EQ(profileInt("Dialogs\\Driver Replace", "ActivePane", 0), 1);
}

TEST_F(replaceDialogs, ResponsesMasksAndRepliesAreExchanged)
{
    glegacyMask* m1 = mask("m1");
    glegacyMask* m2 = mask("m2", "Second");
    // r and s answer commands, and m is a message answered by a. Masks are spread so that m1 has
    // two users, r and m, and m2 has one, s.
    glegacyResponse* r = response("r", m1, glegacyResponse::responseMarker());
    response("s", m2, glegacyResponse::responseMarker());
    glegacyCommand* a = command("a", "A", glegacyCommand::replyMarker());
    glegacyResponse* m = response("m", m1, a);
    glegacyCommand* c = command("c", "C", r);
    glegacyCommand* bare = command("bare", "B");

    replaceOn(2, [](CDialog& p) {
        // m is not offered, since a message cannot be the response to a command.
        EXPECT_EQ(items(p, 1407), (std::vector<std::string>{"<None>", "r", "s"}));
        pick(p, 1407, "r");
        pick(p, 1408, "s");
    });
    EXPECT_EQ(user.lastMessage().text, "The response r was replaced in one command.");
    EXPECT_EQ(c->getResponseName().view(), "s");
    EXPECT_EQ(profileString("Dialogs\\Driver Replace", "Response1", "").view(), "r");

    // No response searched: the commands without one, not the replies.
    replaceOn(2, [](CDialog& p) {
        EXPECT_EQ(p.controlText(1407).view(), "r");
        // Command c already has s by now, so bare is the one command without a response. The reply
        // a has none either but must be left out of the count.
        pick(p, 1407, "<None>");
        pick(p, 1408, "r");
    });
    EXPECT_EQ(user.lastMessage().text, "The response <None> was replaced in one command.");
    EXPECT_EQ(bare->getResponseName().view(), "r");
    EXPECT_EQ(a->getKind(), glegacyCommand::reply);

    replaceOn(3, [](CDialog& p) {
        // Masks are listed by title where they have one, and there is no <None> entry.
        EXPECT_EQ(items(p, 1316), (std::vector<std::string>{"m1", "Second"}));
        pick(p, 1316, "m1");
        pick(p, 1317, "Second");
    });
    EXPECT_EQ(user.lastMessage().text, "The mask m1 was replaced in 2 responses.");
    EXPECT_EQ(m->getMask(), m2);
    // Replacing a mask also takes the responses off its list of users, so m1 is free afterwards.
    EXPECT_TRUE(m1->usedBy().isUnused());
    replaceOn(3, [](CDialog& p) { pick(p, 1316, "m1"); });
    EXPECT_EQ(user.lastMessage().text, "The mask \"m1 is not used by any responses.");
    // The setting holds the tag and not the title "Second" that the list shows.
    EXPECT_EQ(profileString("Dialogs\\Driver Replace", "Mask2", "").view(), "m2");

    replaceOn(4, [](CDialog& p) {
        // Only replies are offered; the commands c and bare are not.
        EXPECT_EQ(items(p, 1687), (std::vector<std::string>{"<None>", "a"}));
        pick(p, 1687, "a");
        pick(p, 1688, "<None>");
    });
    EXPECT_EQ(user.lastMessage().text, "The reply a was replaced in one message.");
    EXPECT_TRUE(m->getReplyName().isNull());
    // Losing its reply does not turn a message into a response.
    EXPECT_EQ(m->getKind(), glegacyResponse::message);
    EXPECT_EQ(profileString("Dialogs\\Driver Replace", "Reply2", "x").view(), "");
    // The replacement is not picked again. m was the one user of a and lost it in the run before,
    // so nothing is found.
    replaceOn(4, [](CDialog& p) { pick(p, 1687, "a"); });
    EXPECT_EQ(user.lastMessage().text, "The reply a is not used by any messages.");
}

TEST_F(replaceDialogs, PagesWithoutEntriesToChangeStayDisabled)
{
    mask("m1");
    command("c", "C");
    user.scripts.push_back([](CDialog& d) {
        auto* tabs = d.controlAs<QTabBar>(R::tabId);
        // One entry for each page, so the array has to grow with R::pageCount. There is a command
        // and a mask, but no response, and no address or search text has been entered.
        bool expected[] = {false, false, false, false, false};
        for (int page = 0; page < R::pageCount; ++page) {
            tabs->setCurrentIndex(page);
            EXPECT_EQ(d.isControlEnabled(R::replaceAllId), expected[page]) << page;
        }
        tabs->setCurrentIndex(1);
        // Typing into the page enables the button of the dialog around it at once, without another
        // change of tab.
        static_cast<R&>(d).page(1).setControlText(CReplaceStringPage::searchId, "C");
        EXPECT_TRUE(d.isControlEnabled(R::replaceAllId));
        // Replace All stands left of Close on one row at the dialog's foot.
        const QRect replaceAll = d.control(R::replaceAllId)->geometry();
        const QRect close = d.control(IDCANCEL)->geometry();
        EXPECT_EQ(replaceAll.top(), close.top());
        EXPECT_LT(replaceAll.right(), close.left());
        EXPECT_TRUE(d.rect().contains(replaceAll));
        EXPECT_TRUE(d.rect().contains(close));
        d.sendCommand(IDCANCEL);
    });
    R dialog(commands, responses, nullptr);
    dialog.DoModal();
}

// Responses to change but no mask to choose: the mask page has nothing to
// replace.
TEST_F(replaceDialogs, TheMaskPageWithoutMasksStaysDisabled)
{
    response("r", nullptr, nullptr);
    user.scripts.push_back([](CDialog& d) {
        d.controlAs<QTabBar>(R::tabId)->setCurrentIndex(3);
        EXPECT_FALSE(d.isControlEnabled(R::replaceAllId));
        d.sendCommand(IDCANCEL);
    });
    R dialog(commands, responses, nullptr);
    dialog.DoModal();
    // The checks inside the script count only if it ran; a script still queued would mean that the
    // dialog never took it.
    EXPECT_TRUE(user.scripts.empty());
}

TEST_F(replaceDialogs, ChecksumsAreAddedOrChanged)
{
    glegacyCommand* abc = command("abc", "abc");
    glegacyCommand* a = command("a", "a", glegacyCommand::replyMarker());
    checksum([](CDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Add/Change Checksum");
        EXPECT_TRUE(d.isChecked(K::lrcId));
        EXPECT_FALSE(d.isControlEnabled(K::offsetId));
        EXPECT_FALSE(d.isControlEnabled(K::excludeSizeId));
        d.sendCommand(K::addId);
    });
    EXPECT_EQ(user.lastMessage().text, "One checksum was added.");
    EXPECT_EQ(user.lastMessage().icon, gicon::information);
    // The LRC is the exclusive or of the bytes: 61 ^ 62 ^ 63 gives 60 in hex.
    EXPECT_EQ(abc->getString().view(), "abc\x60");
    EXPECT_EQ(a->getString().view(), "a");

    // Printable, over "abc" and written over the last byte.
    abc->set("abcX", nullptr);
    checksum([](CDialog& d) {
        d.checkRadioButton(K::lrcId, K::modulus256Id, K::printableId);
        d.setChecked(K::replaceId, true);
        // The box is set first and its command sent after it, as a click would do, so the dialog
        // sees the new state when it enables the offset field.
        d.sendCommand(K::replaceId);
        EXPECT_TRUE(d.isControlEnabled(K::offsetId));
        // An empty position is refused with the focus on the field, and the string stays as it is.
        // Position 0 then means the last byte, the X.
        d.setControlText(K::offsetId, "");
        d.sendCommand(K::addId);
        EXPECT_TRUE(d.hasFocus(K::offsetId));
        d.setControlText(K::offsetId, "0");
        d.sendCommand(K::addId);
    });
    // The messages add up over the test: 0 is the first run's report, 1 the refusal and 2 the
    // change.
    EXPECT_EQ(messageTexts().at(1), "Please enter a number for the position of the checksum to be replaced.");
    EXPECT_EQ(user.lastMessage().text, "One checksum was modified.");
    EXPECT_EQ(abc->getString().view(), "abc\x28");
    // The type is kept as a number, 2 for the printable checksum.
    EXPECT_EQ(profileInt("Dialogs\\Checksum", "Type", 0), 2);
    EXPECT_EQ(profileInt("Dialogs\\Checksum", "Replace", 0), 1);

    // Excluding 0 bytes is refused; closed so, the count is kept as 1 and
    // unchecked.
    checksum([](CDialog& d) {
        EXPECT_TRUE(d.isChecked(K::printableId));
        EXPECT_TRUE(d.isChecked(K::replaceId));
        d.setChecked(K::excludeId, true);
        d.sendCommand(K::excludeId);
        d.setControlText(K::excludeSizeId, "0");
        d.sendCommand(K::addId);
    });
    EXPECT_EQ(user.lastMessage().text, "Please enter a positive number of bytes to be excluded.");
    EXPECT_EQ(abc->getString().view(), "abc\x28");
    EXPECT_EQ(profileInt("Dialogs\\Checksum", "ExcludeSize", 0), 1);
    // The default of 1 differs from the expected 0, so a setting that was not written would fail
    // here.
    EXPECT_EQ(profileInt("Dialogs\\Checksum", "Exclude", 1), 0);

    // Modulus 256 appended twice after the first byte: the second covers
    // the first.
    abc->set("\x02\x10\x20", nullptr);
    checksum([](CDialog& d) {
        EXPECT_FALSE(d.isChecked(K::excludeId));
        EXPECT_EQ(d.controlText(K::excludeSizeId).view(), "1");
        d.checkRadioButton(K::lrcId, K::modulus256Id, K::modulus256Id);
        // The replace box comes back checked from the earlier run. Left so, Add would overwrite a
        // byte instead of appending one.
        d.setChecked(K::replaceId, false);
        d.setChecked(K::excludeId, true);
        d.sendCommand(K::addId);
        d.sendCommand(K::addId);
    });
    // Without the first byte, 10 + 20 gives 30 in hex, and the second Add sums 10 + 20 + 30 to 60.
    // An exclusive or would have given 0 the second time, so this also tells the two types apart.
    EXPECT_EQ(abc->getString().view(), "\x02\x10\x20\x30\x60");
    EXPECT_EQ(a->getString().view(), "a");
    EXPECT_EQ(user.lastMessage().text, "One checksum was added.");

    // Empties the table, so abc and a must not be used below this line.
    commands.deleteAll();
    command("x", "x");
    // One byte is too short for a checksum here, so Add ends in a warning instead of a count.
    checksum([](CDialog& d) { d.sendCommand(K::addId); });
    EXPECT_EQ(user.lastMessage().text,
              "No checksum could not be added because all command strings are too short.");
    EXPECT_EQ(user.lastMessage().icon, gicon::warning);
}

} // namespace
