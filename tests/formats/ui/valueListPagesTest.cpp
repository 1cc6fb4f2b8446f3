/*
 * Exercises the two list pages that pair numeric values with strings or with patterns. Each test
 * fills a page from a table, queues scripts on the recordingResponder, and then sends a page
 * command that opens the entry dialog; the script answers it before the command returns. Results
 * are read from the rows, from the recorded messages and from what apply writes to a fresh table.
 * The string page also has a text and a hexadecimal mode, which it shares with its dialog and
 * keeps in the settings.
 */
#include "formats/gvalueStringMap.h"
#include "formats/gvalueTextMap.h"
#include "formats/ui/CValuePatternsPage.h"
#include "formats/ui/CValueStringsPage.h"
#include "foundation/gregexp.h"
#include "platform/recordingResponder.h"
#include "platform/settingsStore.h"
#include "support/ui/pageHost.h"
#include "support/ui/temporarySettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The members are destroyed in reverse order, so the page goes first, while the responder, the
// host and the temporary settings still exist.
struct valueStringsPage : testing::Test {
    temporarySettings store;
    pageHost host;
    recordingResponder user;
    CValueStringsPage page;

    void createWith(std::initializer_list<uint32_t> values)
    {
        gvalueTextMap table;
        for (uint32_t v : values)
            table.entries()[v] = gstr("s");
        page.create(host, pageHost::placeholderId, &table, 0);
    }
    // The New, Duplicate or Edit dialog, filled and confirmed.
    void answerDialog(const char* value, const char* string, std::string* title = nullptr,
                      std::string* proposed = nullptr)
    {
        // The script runs later and copies only the pointers, so the strings behind title and
        // proposed must live until the page command returns. A null value or string leaves that
        // field as the dialog proposed it.
        user.scripts.push_back([=](CDialog& d) {
            EXPECT_EQ(d.templateId(), 768);
            if (title)
                *title = d.windowTitle().toStdString();
            if (proposed)
                *proposed = std::string(d.controlText(CEditValueStringDialog::valueId).view());
            if (value)
                d.setControlText(CEditValueStringDialog::valueId, value);
            if (string)
                d.setControlText(CEditValueStringDialog::stringId, string);
            d.sendCommand(IDOK);
        });
    }
};

TEST_F(valueStringsPage, RowsShowEscapedBytesAndApplyKeepsThem)
{
    gvalueTextMap table;
    // The carriage return is part of the three bytes. The row must show it as a backslash and an
    // r, and apply must give back the raw byte.
    table.entries()[3] = gstr(gstrSlice("ON\r", 3));
    table.entries()[4] = gstr("a,\"b\\");
    table.setDefaultString("other");
    page.create(host, pageHost::placeholderId, &table, 1);
    EXPECT_EQ(page.templateId(), 891);
    EXPECT_EQ(page.itemText(CValueListPage::listId, 0).view(), "3\tON\\r");
    // The backslash is doubled for display, while the comma and the quote stay as they are.
    EXPECT_EQ(page.itemText(CValueListPage::listId, 1).view(), "4\ta,\"b\\\\");
    EXPECT_FALSE(page.isControlEnabled(CValueListPage::editId));

    page.selectItem(CValueListPage::listId, 0);
    EXPECT_TRUE(page.isControlEnabled(CValueListPage::editId));
    std::string title;
    // Confirms the dialog without touching a field, so that any change in row 0 would come from
    // the trip through the escaped text.
    answerDialog(nullptr, nullptr, &title);
    page.sendCommand(CValueListPage::editId);
    EXPECT_EQ(title, "Edit Value String");
    EXPECT_TRUE(user.messages.empty());

    gvalueTextMap out;
    ASSERT_TRUE(page.apply(out));
    EXPECT_EQ(out.entries().at(3).view(), std::string_view("ON\r", 3));
    EXPECT_EQ(out.entries().at(4).view(), "a,\"b\\");
    EXPECT_EQ(out.defaultString().view(), "other");
}

TEST_F(valueStringsPage, NextFreeValueFollowsTheSelectedRun)
{
    createWith({});
    EXPECT_EQ(page.nextFreeValue(), 0u);
    CValueStringsPage other;
    gvalueTextMap table;
    // Without a selection the run starts at the first row: 0, 1, 2 are taken, so 3 is free. With
    // row 3 selected the run is just 5, which gives 6.
    for (uint32_t v : {0u, 1u, 2u, 5u})
        table.entries()[v] = gstr("x");
    other.create(host, pageHost::placeholderId, &table, 0);
    EXPECT_EQ(other.nextFreeValue(), 3u);
    other.selectItem(CValueListPage::listId, 3);
    EXPECT_EQ(other.nextFreeValue(), 6u);
    // Row 3 is selected and holds 5. With true the search does not report it, with false it does;
    // this is what lets a row keep its own value when it is edited.
    EXPECT_EQ(other.findValue(5, true), -1);
    EXPECT_EQ(other.findValue(5, false), 3);
}

// New proposes the value after the run of listed values that starts at the
// selected row (the first row when none is selected), over every set of
// values below 6 and every selection, the last row's included.
TEST_F(valueStringsPage, NewProposesTheFirstValueAfterTheSelectedRun)
{
    // The bits of set choose the listed values. It starts at 1 because an empty list has no first
    // row from which to compute the expected value.
    for (unsigned set = 1; set < 64; ++set) {
        std::vector<uint32_t> values;
        for (uint32_t v = 0; v < 6; ++v) {
            if (set & (1u << v))
                values.push_back(v);
        }
        for (int selected = -1; selected < static_cast<int>(values.size()); ++selected) {
            SCOPED_TRACE(testing::Message() << "set " << set << ", row " << selected << " selected");
            CValueStringsPage p;
            gvalueTextMap table;
            for (uint32_t v : values)
                table.entries()[v] = gstr("s");
            p.create(host, pageHost::placeholderId, &table, 0);
            if (selected >= 0)
                p.selectItem(CValueListPage::listId, selected);
            // For set 11 the values are 0, 1 and 3. From row 0 the search steps over 1 and ends at
            // 2; from row 2, which holds 3, it ends at 4.
            uint32_t expected = values[std::max(selected, 0)] + 1;
            while (std::find(values.begin(), values.end(), expected) != values.end())
                ++expected;
            std::string proposed;
            user.scripts.push_back([&proposed](CDialog& d) {
                proposed = std::string(d.controlText(CEditValueStringDialog::valueId).view());
                // Cancelling adds no row; only the proposal matters here.
                d.sendCommand(IDCANCEL);
            });
            p.sendCommand(CValueListPage::newId);
            EXPECT_EQ(proposed, std::to_string(expected));
        }
    }
}

TEST_F(valueStringsPage, NewDuplicateAndReplace)
{
    createWith({5, 9});
    page.selectItem(CValueListPage::listId, 0);
    std::string proposed;
    // The proposal for a duplicate of 5 is 6, but the user types 7. The new row is sorted in
    // between 5 and 9, at index 1, and becomes the selected one.
    answerDialog("7", nullptr, nullptr, &proposed);
    page.sendCommand(CValueListPage::duplicateId);
    EXPECT_EQ(proposed, "6");
    ASSERT_EQ(page.rowCount(), 3);
    EXPECT_EQ(page.rowValue(1), 7u);
    EXPECT_EQ(page.selectedItem(CValueListPage::listId), 1);

    // A value already listed asks first; No keeps the dialog open.
    user.answers.push_back(ganswer::no);
    answerDialog("9", "new");
    // After the No the dialog is still open and needs a second answer, so this script cancels it.
    // Without it the command would have nothing to end the dialog.
    user.scripts.push_back([](CDialog& d) { d.sendCommand(IDCANCEL); });
    page.sendCommand(CValueListPage::newId);
    EXPECT_EQ(user.lastMessage().promptId, 10592);
    EXPECT_EQ(page.rowEntry(2).view(), "s");

    user.answers.push_back(ganswer::yes);
    answerDialog("9", "new");
    // With Yes the existing row for 9 takes the new string, so the count stays at 3.
    page.sendCommand(CValueListPage::newId);
    ASSERT_EQ(page.rowCount(), 3);
    EXPECT_EQ(page.rowEntry(2).view(), "new");

    // Editing a row without changing its value asks nothing.
    size_t asked = user.messages.size();
    page.selectItem(CValueListPage::listId, 0);
    answerDialog(nullptr, "changed");
    page.sendCommand(CValueListPage::editId);
    EXPECT_EQ(user.messages.size(), asked);
    EXPECT_EQ(page.rowEntry(0).view(), "changed");

    // Deletes the row for 5. The selection stays at index 0, which now holds 7.
    page.sendCommand(CValueListPage::deleteId);
    EXPECT_EQ(page.rowCount(), 2);
    EXPECT_EQ(page.selectedItem(CValueListPage::listId), 0);
}

TEST_F(valueStringsPage, RefusalsOfTheEntryDialogAndThePage)
{
    createWith({});
    gvalueTextMap out;
    EXPECT_FALSE(page.apply(out));
    EXPECT_EQ(user.lastMessage().promptId, 10590);

    // One opening of the dialog covers three states: OK is disabled until a string is entered, an
    // empty value is refused, and then an incomplete escape is refused. Both refusals leave the
    // dialog open, so the script can go on and finally cancel.
    user.scripts.push_back([](CDialog& d) {
        EXPECT_FALSE(d.isControlEnabled(IDOK));
        d.setControlText(CEditValueStringDialog::stringId, "x");
        EXPECT_TRUE(d.isControlEnabled(IDOK));
        d.setControlText(CEditValueStringDialog::valueId, "");
        d.sendCommand(IDOK);
        d.setControlText(CEditValueStringDialog::valueId, "2");
        d.setControlText(CEditValueStringDialog::stringId, "\\x");
        d.sendCommand(IDOK);
        d.sendCommand(IDCANCEL);
    });
    page.sendCommand(CValueListPage::newId);
    // The first message is the page's own refusal of the empty list, so those of the dialog start
    // at index 1.
    ASSERT_EQ(user.messages.size(), 3u);
    EXPECT_EQ(user.messages[1].promptId, 10082);
    EXPECT_EQ(user.messages[2].promptId, 10051);
    EXPECT_EQ(page.rowCount(), 0);
}

// An "other values" text that does not read, in either mode, keeps the page
// from applying: the field takes the focus and the table keeps its default.
TEST_F(valueStringsPage, UnreadableOtherValuesTextIsRefused)
{
    struct row {
        int hexMode;
        const char* text;
    };
    // The page starts as text; the user may switch it to hexadecimal.
    writeProfileInt("Dialogs\\Edit G2Driver", "HexMode", 0);
    // In text mode an escape breaks off at the end of the text. In hexadecimal mode a character is
    // not a hexadecimal digit, once within the first byte and once after a good byte 41.
    const row unreadable[] = {{0, "\\x"}, {0, "ab\\"}, {1, "4G"}, {1, "41 XY"}};
    for (const row& r : unreadable) {
        SCOPED_TRACE(r.text);
        CValueStringsPage p;
        gvalueTextMap table;
        table.entries()[1] = gstr("one");
        table.setDefaultString("other");
        p.create(host, pageHost::placeholderId, &table, 0);
        if (r.hexMode)
            p.controlAs<QAbstractButton>(CDataFormatPage::showAsHexId)->click();
        ASSERT_EQ(p.hexMode(), r.hexMode);
        p.setControlText(CValueStringsPage::defaultFieldId, r.text);
        // The responder is shared by all rows, so the count is taken again for each one to prove
        // that exactly one message was added.
        size_t shown = user.messages.size();
        gvalueTextMap out;
        out.setDefaultString("kept");
        EXPECT_FALSE(p.apply(out));
        EXPECT_EQ(user.messages.size(), shown + 1);
        EXPECT_TRUE(p.hasFocus(CValueStringsPage::defaultFieldId));
        EXPECT_EQ(out.defaultString().view(), "kept");
    }
}

TEST_F(valueStringsPage, HexModeSwitchesWithTheEntryDialogAndIsSaved)
{
    {
        // The page has a block of its own so that it is gone before the saved mode is read back.
        CValueStringsPage p;
        gvalueTextMap table;
        table.setDefaultString("AB");
        p.create(host, pageHost::placeholderId, &table, 0);
        user.scripts.push_back([](CDialog& d) {
            // The letter A has the byte value 41 in hexadecimal, so the click must rewrite the
            // field at once. After OK the page follows: its default AB reads 41 42.
            d.setControlText(CEditValueStringDialog::stringId, "A");
            d.controlAs<QAbstractButton>(CDataFormatPage::showAsHexId)->click();
            EXPECT_EQ(d.controlText(CEditValueStringDialog::stringId).view(), "41");
            d.sendCommand(IDOK);
        });
        p.sendCommand(CValueListPage::newId);
        EXPECT_EQ(p.hexMode(), 1);
        EXPECT_TRUE(p.isChecked(CDataFormatPage::showAsHexId));
        EXPECT_EQ(p.controlText(CValueStringsPage::defaultFieldId).view(), "41 42");
        // Only the display changes with the mode; the row still holds the byte itself.
        EXPECT_EQ(p.rowEntry(0).view(), "A");
    }
    // The fallback of -1 cannot be mistaken for either mode, so a result of 1 proves that the
    // setting was written.
    EXPECT_EQ(profileInt("Dialogs\\Edit G2Driver", "HexMode", -1), 1);
}

struct valuePatternsPage : testing::Test {
    pageHost host;
    recordingResponder user;
    CValuePatternsPage page;
};

TEST_F(valuePatternsPage, PatternsRoundTripAndBadOnesAreRefused)
{
    gvalueStringMap map;
    gregexp on(false);
    ASSERT_EQ(on.parse("ON", true, false), 1);
    map.set(1, on);
    page.create(host, pageHost::placeholderId, &map, 1);
    EXPECT_EQ(page.templateId(), 795);
    EXPECT_EQ(page.itemText(CValueListPage::listId, 0).view(), "1\tON");

    // Tries three patterns in one opening of the dialog. The first does not parse, the second
    // could match an empty string, and the third is accepted and closes the dialog. The proposed
    // value is 2 because the list holds only 1.
    user.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(d.templateId(), 769);
        EXPECT_EQ(d.controlText(CEditValuePatternDialog::valueId).view(), "2");
        d.setControlText(CEditValuePatternDialog::patternId, "[OF");
        d.sendCommand(IDOK);
        EXPECT_FALSE(d.hasEnded());
        // A pattern that may match nothing would not load again.
        d.setControlText(CEditValuePatternDialog::patternId, "X*");
        d.sendCommand(IDOK);
        EXPECT_FALSE(d.hasEnded());
        d.setControlText(CEditValuePatternDialog::patternId, "OFF|0");
        d.sendCommand(IDOK);
    });
    page.sendCommand(CValueListPage::newId);
    // One message for each refused pattern, none for the accepted one.
    ASSERT_EQ(user.messages.size(), 2u);
    EXPECT_EQ(user.messages[0].promptId, 10593);

    gvalueStringMap out;
    ASSERT_TRUE(page.apply(out));
    ASSERT_EQ(out.entries().size(), 2u);
    EXPECT_TRUE(out.entries().at(1) == on);
    gstr source("");
    out.entries().at(2).toString(source, true);
    EXPECT_EQ(source.view(), "OFF|0");

    // A page created without a map has no rows, and apply refuses that just as the string page
    // does.
    CValuePatternsPage empty;
    empty.create(host, pageHost::placeholderId, nullptr, 0);
    EXPECT_FALSE(empty.apply(out));
    EXPECT_EQ(user.lastMessage().promptId, 10594);
}

} // namespace
