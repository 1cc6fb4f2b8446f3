/*
 * Tests the dialog that edits a value map, a sorted list of source and object value pairs,
 * together with the small dialog for one entry. A test fills the map, opens the dialog on it,
 * queues scripts and answers for the entry dialogs and questions to come, and then sends commands.
 * The dialog works on its own lines: OK stores them in the map and Cancel leaves the map alone.
 * Column widths and the sort column go through the settings instead, and are kept even on Cancel.
 * Values are shown as unsigned numbers but ordered as signed ones, so 4294967295 comes before 0.
 */
#include "g2driver/editor/CEditValueMapDialog.h"
#include "platform/recordingResponder.h"
#include "platform/settingsStore.h"
#include "support/ui/temporarySettings.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

using mapDialog = CEditValueMapDialog;
using entryDialog = CValueMapEntryDialog;
constexpr const char* section = "Dialogs\\Edit G2Driver";

class valueMapDialog : public testing::Test {
protected:
    // The casts keep the bits and change the reading: 4294967295 is stored as -1. The new entry is
    // handed to the map and not freed here, and insert() has to report 1 for it.
    void add(uint32_t source, uint32_t object)
    {
        auto* entry = new gvalueMapEntry;
        entry->key = static_cast<int32_t>(source);
        entry->value = static_cast<int32_t>(object);
        ASSERT_EQ(map.insert(entry), 1);
    }
    static QTreeWidget& list(const mapDialog& d) { return *d.controlAs<QTreeWidget>(mapDialog::listId); }
    static std::vector<std::string> lines(const mapDialog& d)
    {
        std::vector<std::string> out;
        for (int i = 0; i < list(d).topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = list(d).topLevelItem(i);
            out.push_back((item->text(0) + " " + item->text(1)).toStdString());
        }
        return out;
    }
    // The map as (source value, object value), in its own order.
    std::vector<std::pair<uint32_t, uint32_t>> entries() const
    {
        std::vector<std::pair<uint32_t, uint32_t>> out;
        for (const gvalueMapEntry* e = map.first(); e; e = e->next)
            out.emplace_back(static_cast<uint32_t>(e->key), static_cast<uint32_t>(e->value));
        return out;
    }
    static void select(mapDialog& d, int row) { list(d).setCurrentItem(list(d).topLevelItem(row)); }
    // Gives -1 when no line is selected, so it can be compared directly with an expected row.
    static int selected(const mapDialog& d)
    {
        QList<QTreeWidgetItem*> items = list(d).selectedItems();
        return items.isEmpty() ? -1 : list(d).indexOfTopLevelItem(items.front());
    }
    // Emits the header's signal directly, which needs no shown window or mouse position.
    static void clickHeader(mapDialog& d, int column) { emit list(d).header()->sectionClicked(column); }
    // The next entry dialog: the script, then OK.
    void thenOk(std::function<void(entryDialog&)> script)
    {
        // The script is captured by value because it runs later, when a command opens the entry
        // dialog. OK is sent only if the script has not ended the dialog; a script whose own OK
        // was refused therefore gets a second one.
        user.scripts.push_back([script](entryDialog& e) {
            script(e);
            if (!e.hasEnded())
                e.sendCommand(IDOK);
        });
    }

    // Declared first, so the temporary settings are set up before the other members and outlive
    // them.
    temporarySettings settings;
    recordingResponder user;
    gsortedList<gvalueMapEntry> map;
};

TEST_F(valueMapDialog, ColumnWidthsAndSortColumnAreKeptFromOneOpeningToTheNext)
{
    add(1, 20);
    add(4294967295u, 10);
    add(7, 5);
    {
        // The inner scope destroys the first dialog before the second opens, so the second can
        // know the widths only from the settings.
        mapDialog d(map, nullptr);
        d.ensureInitialized();
        // Nothing kept yet: the client width shared between the columns,
        // lines by source value.
        int client = list(d).contentsRect().width();
        // An odd width gives its spare pixel to the first column: 301 would split into 151 and
        // 150.
        EXPECT_EQ(list(d).columnWidth(0), client - client / 2);
        EXPECT_EQ(list(d).columnWidth(1), client / 2);
        EXPECT_EQ(lines(d), (std::vector<std::string>{"4294967295 10", "1 20", "7 5"}));
        list(d).setColumnWidth(0, 61);
        list(d).setColumnWidth(1, 83);
        clickHeader(d, 1);
        d.sendCommand(IDCANCEL);
    }
    // The default of -1 is none of the expected values, so a missing setting fails the check. The
    // setting names count the columns from 1, the list from 0.
    EXPECT_EQ(profileInt(section, "ValueMapSortColumn", -1), 1);
    EXPECT_EQ(profileInt(section, "ValueMapColumn1", -1), 61);
    EXPECT_EQ(profileInt(section, "ValueMapColumn2", -1), 83);
    mapDialog again(map, nullptr);
    again.ensureInitialized();
    EXPECT_EQ(list(again).columnWidth(0), 61);
    EXPECT_EQ(list(again).columnWidth(1), 83);
    // Now ordered by object value: 5, 10, 20.
    EXPECT_EQ(lines(again), (std::vector<std::string>{"7 5", "4294967295 10", "1 20"}));
    again.sendCommand(IDCANCEL);
}

// Settings are a file anyone may edit: what this dialog never writes there
// opens as if nothing were kept.
TEST_F(valueMapDialog, KeptSettingsItNeverWritesGiveTheDefaults)
{
    add(1, 20);
    add(4294967295u, 10);
    // The columns are 0 and 1, so 2 names none; a negative width and one of 2000000000 are
    // likewise ignored, and all three fall back to the defaults.
    writeProfileInt(section, "ValueMapSortColumn", 2);
    writeProfileInt(section, "ValueMapColumn1", -40);
    writeProfileInt(section, "ValueMapColumn2", 2000000000);
    mapDialog d(map, nullptr);
    d.ensureInitialized();
    int client = list(d).contentsRect().width();
    EXPECT_EQ(list(d).columnWidth(0), client - client / 2);
    EXPECT_EQ(list(d).columnWidth(1), client / 2);
    EXPECT_EQ(lines(d), (std::vector<std::string>{"4294967295 10", "1 20"}));
    d.sendCommand(IDCANCEL);
}

// In either column the lines order by their values taken as signed 32-bit
// numbers, values more than half the range apart too; OK hands the map back
// in source order whichever column the lines were sorted by.
TEST_F(valueMapDialog, LinesOrderAsSignedNumbersInEitherColumn)
{
    // The values crowd both ends of the signed range, where comparing by subtraction would
    // overflow: 2147483647 must come last and 2147483648, read as -2147483648, first.
    const std::vector<uint32_t> values = {0u,          1u,          2147483646u, 2147483647u, 2147483648u,
                                          2147483649u, 3000000000u, 4294967294u, 4294967295u, 12345u};
    // 7 and 10 share no factor, so the index runs through all ten values once: 3, 0, 7 and so on.
    // With no object value repeated, the strict comparison below holds in column 1 as well.
    for (size_t i = 0; i < values.size(); ++i)
        add(values[i], values[(i * 7 + 3) % values.size()]);
    std::vector<std::pair<uint32_t, uint32_t>> before = entries();
    mapDialog d(map, nullptr);
    d.ensureInitialized();
    // Column 0 is already the sort column at the first click, so this also shows that clicking it
    // again does not reverse the order.
    for (int column : {0, 1, 0}) {
        SCOPED_TRACE(column);
        clickHeader(d, column);
        ASSERT_EQ(list(d).topLevelItemCount(), static_cast<int>(values.size()));
        for (int row = 1; row < list(d).topLevelItemCount(); ++row) {
            int32_t above = static_cast<int32_t>(list(d).topLevelItem(row - 1)->text(column).toUInt());
            int32_t here = static_cast<int32_t>(list(d).topLevelItem(row)->text(column).toUInt());
            EXPECT_LT(above, here) << "row " << row;
        }
    }
    // Left sorted by object value on purpose, so that an OK storing the lines in the order shown
    // would fail the comparison.
    clickHeader(d, 1);
    d.sendCommand(IDOK);
    EXPECT_EQ(entries(), before);
}

// A new or changed line goes after the lines whose value in the sort
// column is not greater, and is selected.
TEST_F(valueMapDialog, ALineGoesToItsPlaceInTheSortColumn)
{
    add(0, 7);
    add(1, 8);
    add(5, 9);
    mapDialog d(map, nullptr);
    d.ensureInitialized();
    clickHeader(d, 1);
    thenOk([](entryDialog& e) {
        e.setControlText(entryDialog::sourceValueId, "3");
        e.setControlText(entryDialog::objectValueId, "8");
    });
    d.sendCommand(mapDialog::addId);
    // The new line ties with \"1 8\" on object value 8 and goes after it.
    EXPECT_EQ(lines(d), (std::vector<std::string>{"0 7", "1 8", "3 8", "5 9"}));
    EXPECT_EQ(selected(d), 2);
    select(d, 3);
    // The line \"5 9\" gets an object value that counts as -1, so it moves from row 3 to the top.
    thenOk([](entryDialog& e) { e.setControlText(entryDialog::objectValueId, "4294967295"); });
    d.sendCommand(mapDialog::modifyId);
    EXPECT_EQ(lines(d), (std::vector<std::string>{"5 4294967295", "0 7", "1 8", "3 8"}));
    EXPECT_EQ(selected(d), 0);
    d.sendCommand(IDCANCEL);
}

// One case for New: the map's entries, the column they are sorted by, the source value of the line
// to select, if any, and the number the entry dialog should propose.
struct nextFreeCase {
    std::vector<std::pair<uint32_t, uint32_t>> entries;
    int sortColumn;
    std::optional<uint32_t> selectedSource;
    uint32_t proposed;
};

// New proposes, in both values, the first source value free from one above
// the selected line's (the first line's, in the order shown, when none is).
TEST_F(valueMapDialog, NewProposesTheNextFreeSourceValue)
{
    // The search wraps at the end of the range: from 4294967294 it tries 4294967295 and 0, both
    // taken, and proposes 1. Sorted by object value, the entries 0, 1 and 5 show 5 first because
    // its object value 7 is lowest, so 6 is proposed.
    const std::vector<nextFreeCase> cases = {
        {{}, 0, std::nullopt, 0},
        {{{0, 0}, {1, 0}, {3, 0}}, 0, 0u, 2},
        {{{0, 0}, {1, 0}, {3, 0}}, 0, 3u, 4},
        {{{0, 0}, {1, 0}, {3, 0}}, 0, std::nullopt, 2},
        {{{0, 9}, {1, 8}, {5, 7}}, 1, std::nullopt, 6},
        {{{4294967295u, 0}}, 0, 4294967295u, 0},
        {{{4294967295u, 0}, {0, 0}, {1, 0}}, 0, std::nullopt, 2},
        {{{4294967294u, 0}, {4294967295u, 0}, {0, 0}}, 0, 4294967294u, 1},
    };
    for (const nextFreeCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.entries) + " sorted by " + std::to_string(c.sortColumn));
        map.clear();
        for (const auto& [source, object] : c.entries)
            add(source, object);
        // The sort column is read from the settings at opening, so it has to be written before the
        // dialog is made; each case overwrites what the last dialog kept.
        writeProfileInt(section, "ValueMapSortColumn", c.sortColumn);
        mapDialog d(map, nullptr);
        d.ensureInitialized();
        if (c.selectedSource)
            select(d, d.findSourceValue(*c.selectedSource, false));
        thenOk([&c](entryDialog& e) {
            EXPECT_EQ(e.windowTitle().toStdString(), "New Value Map Entry");
            EXPECT_EQ(e.controlText(entryDialog::sourceValueId).view(), std::to_string(c.proposed));
            EXPECT_EQ(e.controlText(entryDialog::objectValueId).view(), std::to_string(c.proposed));
        });
        // The proposal is accepted unchanged, so the added line has the proposed source value and
        // must be the selected one.
        d.sendCommand(mapDialog::addId);
        EXPECT_EQ(d.findSourceValue(c.proposed, false), selected(d));
        d.sendCommand(IDCANCEL);
    }
}

// One pair of texts for the entry dialog, with the message expected and the control that should
// hold the focus afterwards.
struct refusalCase {
    const char* source;
    const char* object;
    int message;
    int focus;
};

// The entry dialog reads the source value, then the object value: a value
// that is no unsigned 32-bit number is named and gets the focus, and the
// dialog stays open.
TEST_F(valueMapDialog, EntryRefusesValuesThatAreNoUnsignedNumbers)
{
    // In the case \"-1\" with an empty object value both are wrong, and only the source value is
    // named, which fixes the order of the checks.
    const std::vector<refusalCase> cases = {
        {"", "5", 10668, entryDialog::sourceValueId},
        {"4294967296", "5", 10668, entryDialog::sourceValueId},
        {"-1", "", 10668, entryDialog::sourceValueId},
        {"5", "", 10669, entryDialog::objectValueId},
        {"5", "4294967296", 10669, entryDialog::objectValueId},
        {"5", "x", 10669, entryDialog::objectValueId},
    };
    mapDialog d(map, nullptr);
    d.ensureInitialized();
    for (const refusalCase& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " -> " + c.object);
        user.messages.clear();
        // Capturing the case by reference works because the script runs inside the add command
        // below, within the same pass of the loop.
        user.scripts.push_back([&c](entryDialog& e) {
            e.setControlText(entryDialog::sourceValueId, c.source);
            e.setControlText(entryDialog::objectValueId, c.object);
            e.sendCommand(IDOK);
            EXPECT_FALSE(e.hasEnded());
            EXPECT_TRUE(e.hasFocus(c.focus));
            e.sendCommand(IDCANCEL);
        });
        d.sendCommand(mapDialog::addId);
        // Exactly one message: the first bad value ends the check.
        ASSERT_EQ(user.messages.size(), 1u);
        EXPECT_EQ(user.messages[0].promptId, c.message);
    }
    EXPECT_TRUE(lines(d).empty());
    d.sendCommand(IDOK);
    EXPECT_EQ(map.first(), nullptr);
}

TEST_F(valueMapDialog, AddAsksBeforeReplacingALineAndOkStoresTheLines)
{
    add(0, 7);
    add(1, 8);
    add(5, 9);
    {
        mapDialog d(map, nullptr);
        d.ensureInitialized();
        // Nothing is selected on opening, although the map has lines.
        EXPECT_FALSE(d.isControlEnabled(mapDialog::modifyId));
        EXPECT_FALSE(d.isControlEnabled(mapDialog::removeId));

        // Source 5 is taken: No keeps the entry dialog open, Yes replaces.
        user.answers.push_back(ganswer::no);
        // The answers are used in the order queued: No for the OK inside the script, Yes for the
        // one thenOk() sends after it, which makes two messages.
        user.answers.push_back(ganswer::yes);
        thenOk([](entryDialog& e) {
            e.setControlText(entryDialog::sourceValueId, "5");
            e.setControlText(entryDialog::objectValueId, "3");
            e.sendCommand(IDOK);
            EXPECT_FALSE(e.hasEnded());
        });
        d.sendCommand(mapDialog::addId);
        ASSERT_EQ(user.messages.size(), 2u);
        EXPECT_EQ(user.messages[0].promptId, 10667);
        // The replaced line is updated instead of doubled, so there are still three.
        EXPECT_EQ(lines(d), (std::vector<std::string>{"0 7", "1 8", "5 3"}));
        EXPECT_EQ(selected(d), 2);
        EXPECT_TRUE(d.isControlEnabled(mapDialog::modifyId));
        EXPECT_TRUE(d.isControlEnabled(mapDialog::removeId));

        thenOk([](entryDialog& e) {
            e.setControlText(entryDialog::sourceValueId, "3");
            e.setControlText(entryDialog::objectValueId, "4");
        });
        d.sendCommand(mapDialog::addId);
        // Sorted by source value, 3 falls between 1 and 5, not at the end.
        EXPECT_EQ(lines(d), (std::vector<std::string>{"0 7", "1 8", "3 4", "5 3"}));
        EXPECT_EQ(selected(d), 2);
        d.sendCommand(IDOK);
    }
    // The map changes only with the OK above and then holds both the replaced and the added entry.
    EXPECT_EQ(entries(), (std::vector<std::pair<uint32_t, uint32_t>>{{0, 7}, {1, 8}, {3, 4}, {5, 3}}));
}

// The replace question comes for a source value held by any line, the
// first's as much as the last's.
TEST_F(valueMapDialog, AddingATakenSourceValueAsksWhicheverLineHoldsIt)
{
    add(0, 7);
    add(1, 8);
    add(5, 9);
    mapDialog d(map, nullptr);
    d.ensureInitialized();
    // The first, middle and last line in turn, so a search that skips either end would be noticed.
    for (const char* source : {"0", "1", "5"}) {
        SCOPED_TRACE(source);
        user.messages.clear();
        user.scripts.push_back([source](entryDialog& e) {
            e.setControlText(entryDialog::sourceValueId, source);
            e.sendCommand(IDOK); // answered No
            EXPECT_FALSE(e.hasEnded());
            // After the No the dialog is still open and has to be cancelled, or the add command
            // would not return.
            e.sendCommand(IDCANCEL);
        });
        d.sendCommand(mapDialog::addId);
        ASSERT_EQ(user.messages.size(), 1u);
        EXPECT_EQ(user.messages[0].promptId, 10667);
    }
    // Three declined questions have left the lines as they were.
    EXPECT_EQ(lines(d), (std::vector<std::string>{"0 7", "1 8", "5 9"}));
    d.sendCommand(IDCANCEL);
}

TEST_F(valueMapDialog, ModifyReplacesTheSelectedLine)
{
    add(0, 7);
    add(1, 8);
    add(5, 9);
    mapDialog d(map, nullptr);
    d.ensureInitialized();

    // Its own source value asks nothing.
    select(d, 0);
    thenOk([](entryDialog& e) {
        EXPECT_EQ(e.windowTitle().toStdString(), "Change Value Map Entry");
        EXPECT_EQ(e.controlText(entryDialog::sourceValueId).view(), "0");
        EXPECT_EQ(e.controlText(entryDialog::objectValueId).view(), "7");
        e.setControlText(entryDialog::objectValueId, "70");
    });
    d.sendCommand(mapDialog::modifyId);
    // Source value 0 is taken, but by the very line being changed, so no question may come.
    EXPECT_TRUE(user.messages.empty());
    EXPECT_EQ(lines(d), (std::vector<std::string>{"0 70", "1 8", "5 9"}));

    // Another line's asks, and Yes leaves one line of that value, the
    // changed one, in its place and selected. A double-click opens it too.
    select(d, 2);
    user.answers.push_back(ganswer::yes);
    thenOk([](entryDialog& e) {
        e.setControlText(entryDialog::sourceValueId, "1");
        e.setControlText(entryDialog::objectValueId, "2");
    });
    // Emits the list's signal in place of a real double-click; row 2 is the line \"5 9\".
    emit list(d).itemDoubleClicked(list(d).topLevelItem(2), 0);
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0].promptId, 10667);
    // The old \"1 8\" is gone and the changed line stands in its place, so three lines become two
    // and the selection moves from row 2 to row 1.
    EXPECT_EQ(lines(d), (std::vector<std::string>{"0 70", "1 2"}));
    EXPECT_EQ(selected(d), 1);

    // Cancel changes nothing, in the dialog or the map.
    user.scripts.push_back([](entryDialog& e) {
        e.setControlText(entryDialog::sourceValueId, "8");
        e.sendCommand(IDCANCEL);
    });
    d.sendCommand(mapDialog::modifyId);
    EXPECT_EQ(lines(d), (std::vector<std::string>{"0 70", "1 2"}));
    d.sendCommand(IDCANCEL);
    // The two accepted changes lived only in the dialog's lines, so the cancelled dialog leaves
    // the three original entries.
    EXPECT_EQ(entries(), (std::vector<std::pair<uint32_t, uint32_t>>{{0, 7}, {1, 8}, {5, 9}}));
}

// Remove selects the line now at the same place, or the last; with no line
// left Modify and Remove are off.
TEST_F(valueMapDialog, RemoveSelectsTheNextLineUntilNoneIsLeft)
{
    add(0, 7);
    add(1, 8);
    add(5, 9);
    mapDialog d(map, nullptr);
    d.ensureInitialized();
    select(d, 1);
    d.sendCommand(mapDialog::removeId);
    EXPECT_EQ(lines(d), (std::vector<std::string>{"0 7", "5 9"}));
    // Removing row 1 moved \"5 9\" up into it, so the selection stays at 1. Removing that one, now
    // the last, leaves row 0 as the only choice.
    EXPECT_EQ(selected(d), 1);
    d.sendCommand(mapDialog::removeId);
    EXPECT_EQ(selected(d), 0);
    EXPECT_TRUE(d.isControlEnabled(mapDialog::removeId));
    d.sendCommand(mapDialog::removeId);
    EXPECT_TRUE(lines(d).empty());
    EXPECT_FALSE(d.isControlEnabled(mapDialog::modifyId));
    EXPECT_FALSE(d.isControlEnabled(mapDialog::removeId));
    // OK with no lines must empty the map, not keep its old entries.
    d.sendCommand(IDOK);
    EXPECT_EQ(map.first(), nullptr);
}

} // namespace
