/*
 * Tests the summary source pane, which collects registers through an add dialog and can name a
 * program. The pane shows its registers sorted by title, while the source keeps its own order, so
 * the tests compare the rows of the list with the written REGISTER lines. They also follow the
 * record of which registers use which, and the last test compares whole saved files byte by byte.
 * Registers and programs are set up before the dialog opens, and later runs edit the same register
 * in place.
 */
#include "registers/registerTables.h"
#include "registers/sources/ui/CSummarySourcePane.h"
#include "registers/sources/ui/sourcePaneTestSupport.h"
#include "scl/ui/CAddRegistersDialog.h"

#include "shell/CIconListBox.h"
#include "store/stationFile.h"

#include <QItemSelectionModel>
#include <algorithm>
#include <string>
#include <vector>

namespace {

using base = CRegisterDialog;
using summary = CSummarySourcePane;

// The id must belong to a CRegisterListBox, as the result of the cast is dereferenced at once.
CRegisterListBox& listOf(CDialog& d, int id) { return *dynamic_cast<CRegisterListBox*>(d.control(id)); }

void selectAll(CDialog& d, int id) { listOf(d, id).selectAll(); }

// One flag per row from the top, so a comparison also tells which rows are selected.
std::vector<bool> selection(CDialog& d, int id)
{
    CRegisterListBox& list = listOf(d, id);
    std::vector<bool> selected;
    for (int row = 0; row < list.count(); ++row)
        selected.push_back(list.selectionModel()->isRowSelected(row, QModelIndex()));
    return selected;
}

TEST_F(registerDialogTest, SummaryPaneListsRegistersAndItsProgram)
{
    program("Sum");
    loadRegister("BISTATE_REG A\nTITLE Alpha\nLEVEL ALARM\nEND\n");
    loadRegister("DIGITAL_REG B\nLEVEL NONE\nEND\n");
    gregister* made = run(2, nullptr, nullptr, [this](CDialog& d) {
        d.setControlText(base::tagId, "S");
        ASSERT_TRUE(chooseSourceType(d, gsourceType::summary));
        CSourcePane& p = paneOf(d);
        EXPECT_EQ(p.templateId(), 617);
        // Remove needs a selected register, and the other three controls need a program; a new
        // pane has neither.
        for (int id : {summary::removeId, summary::argumentsId, summary::anyValueId, summary::stateOnlyId})
            EXPECT_FALSE(p.isControlEnabled(id)) << id;
        EXPECT_EQ(p.itemText(summary::programId, 0).view(), "<None>");
        d.sendCommand(IDOK);
        EXPECT_EQ(user.lastMessage().promptId, 10300);
        EXPECT_EQ(user.lastMessage().text, "Please add at least one register.");

        user.scripts.push_back([](CDialog& a) {
            // Alpha is the title of A. B has no title and is listed by its tag.
            EXPECT_EQ(items(a, CAddRegistersDialog::listId), (std::vector<std::string>{"Alpha", "B"}));
            selectAll(a, CAddRegistersDialog::listId);
            a.sendCommand(IDOK);
        });
        p.sendCommand(summary::addId);
        EXPECT_EQ(items(p, summary::registersId), (std::vector<std::string>{"Alpha", "B"}));
        // The registers just added are selected, so Remove is available at once.
        EXPECT_TRUE(p.isControlEnabled(summary::removeId));
        // Every alarm is listed already.
        p.sendCommand(summary::addAlarmsId);
        EXPECT_EQ(user.lastMessage().promptId, 10295);

        // Row 0 is the entry for no program, so the first real program is row 1.
        p.selectItem(summary::programId, 1);
        EXPECT_TRUE(p.isControlEnabled(summary::argumentsId));
        EXPECT_TRUE(p.isChecked(summary::stateOnlyId));
        d.sendCommand(IDOK);
    });
    ASSERT_NE(made, nullptr);
    // The source names the registers by tag, so Alpha is written as A. The "only on state changes"
    // choice, which the pane preset, appears as VALUES NO.
    EXPECT_EQ(sourceLines(*made), "\tSOURCE\t\tSUMMARY\n\t\tPROGRAM\n\t\t\tPROGRAM\t\tSum\n\t\tEND\n\t\tVALUES\t\tNO\n"
                                  "\t\tREGISTER\tA\n\t\tREGISTER\tB\n\tEND\n");
    EXPECT_EQ(users(station::registers().find("A")->usedBy()), "\nThe register S");

    // Shown again; removing a register, no program and any value change.
    run(2, made, made, [this](CDialog& d) {
        CSourcePane& p = paneOf(d);
        EXPECT_EQ(p.selectedItem(summary::programId), 1);
        EXPECT_TRUE(p.isChecked(summary::stateOnlyId));
        // The pane opens with its registers listed but none of them selected.
        EXPECT_FALSE(p.isControlEnabled(summary::removeId));
        p.selectItem(summary::registersId, 0);
        p.sendCommand(summary::removeId);
        EXPECT_EQ(items(p, summary::registersId), (std::vector<std::string>{"B"}));
        // The register being edited is not offered.
        user.scripts.push_back([](CDialog& a) {
            // Only A is left to offer: B is still in the list, and S is the register being edited.
            EXPECT_EQ(a.itemCount(CAddRegistersDialog::listId), 1);
            a.sendCommand(IDCANCEL);
        });
        p.sendCommand(summary::addId);
        clickButton(p, summary::anyValueId);
        // Any value was chosen just before, but without a program its control is disabled, and
        // neither a PROGRAM nor a VALUES line is written.
        p.selectItem(summary::programId, 0);
        EXPECT_FALSE(p.isControlEnabled(summary::anyValueId));
        d.sendCommand(IDOK);
    });
    EXPECT_EQ(sourceLines(*made), "\tSOURCE\t\tSUMMARY\n\t\tREGISTER\tB\n\tEND\n");
    // OK also releases the use of the removed register, which S held after the first run.
    EXPECT_TRUE(station::registers().find("A")->usedBy().isUnused());
}

// Without a program the pane holds "only on state changes", whatever the
// source read.
TEST_F(registerDialogTest, SummaryPaneWithoutProgram)
{
    loadRegister("BISTATE_REG A\nEND\n");
    gregister* reg = loadRegister("BISTATE_REG S\nSOURCE SUMMARY\nREGISTER A\nEND\nEND\n").reg;
    run(1, reg, reg, [](CDialog& d) {
        CSourcePane& p = paneOf(d);
        EXPECT_TRUE(p.isChecked(summary::stateOnlyId));
        EXPECT_FALSE(p.isControlEnabled(summary::stateOnlyId));
        EXPECT_EQ(items(p, summary::registersId), (std::vector<std::string>{"A"}));
        d.sendCommand(IDOK);
    });
    // The checked but disabled choice writes no VALUES line, so the block stays as it was read.
    EXPECT_EQ(sourceLines(*reg), "\tSOURCE\t\tSUMMARY\n\t\tREGISTER\tA\n\tEND\n");
}

// The list sorts by title; the source keeps the order it had, registers
// added follow it.
TEST_F(registerDialogTest, SummaryPaneKeepsTheSourceOrder)
{
    for (const char* tag : {"C", "A", "B", "D"})
        loadRegister("BISTATE_REG " + std::string(tag) + "\nEND\n");
    gregister* reg = loadRegister("BISTATE_REG S\nSOURCE SUMMARY\nREGISTER C\nREGISTER A\nREGISTER B\nEND\nEND\n").reg;
    const std::string loaded = sourceLines(*reg);
    EXPECT_EQ(loaded, "\tSOURCE\t\tSUMMARY\n\t\tREGISTER\tC\n\t\tREGISTER\tA\n\t\tREGISTER\tB\n\tEND\n");
    // The pane shows A, B, C, and a bare OK must not write that order over C, A, B.
    run(1, reg, reg, [](CDialog& d) { d.sendCommand(IDOK); });
    EXPECT_EQ(sourceLines(*reg), loaded);

    run(1, reg, reg, [this](CDialog& d) {
        CSourcePane& p = paneOf(d);
        EXPECT_EQ(items(p, summary::registersId), (std::vector<std::string>{"A", "B", "C"}));
        // Row 0 is A in the sorted list, though A stands second in the source.
        p.selectItem(summary::registersId, 0);
        p.sendCommand(summary::removeId);
        user.scripts.push_back([](CDialog& a) {
            selectAll(a, CAddRegistersDialog::listId);
            a.sendCommand(IDOK);
        });
        p.sendCommand(summary::addId);
        // The registers added, and only they, are selected in their places.
        EXPECT_EQ(items(p, summary::registersId), (std::vector<std::string>{"A", "B", "C", "D"}));
        EXPECT_EQ(selection(p, summary::registersId), (std::vector<bool>{true, false, false, true}));
        d.sendCommand(IDOK);
    });
    // A was removed and added again, so it has lost its old place. C and B come first in their old
    // order, then A and D as additions.
    EXPECT_EQ(sourceLines(*reg), "\tSOURCE\t\tSUMMARY\n\t\tREGISTER\tC\n\t\tREGISTER\tB\n\t\tREGISTER\tA\n"
                                 "\t\tREGISTER\tD\n\tEND\n");
}

// A summary of many registers, listed in another order than their titles,
// some of them also listed by another summary: Add picks every register,
// and the saved station is the one before with the summary's list alone
// changed, the registers it had first in their order, the ones added after
// them by title. Each register names its users in their order, and a bare
// OK after it saves the same bytes again.
TEST_F(registerDialogTest, SummaryOfManyRegistersSavesTheListAsShown)
{
    constexpr int count = 40;
    // Adding 100 and dropping the first digit pads to two digits: 3 gives 103, then R03. Sorting
    // as text then matches sorting by number.
    auto tagOf = [](int i) { return "R" + std::to_string(100 + i).substr(1); };
    std::vector<std::string> titleOf(count);
    for (int k = 0; k < count; ++k) {
        // 13 and 40 have no common factor, so i takes each value from 0 to 39 once, in the order
        // 0, 13, 26, 39, 12 and so on.
        int i = k * 13 % count;
        // 7 and 40 have no common factor either, so the titles are distinct. Their order differs
        // from that of the tags: R01 is Item 07 and R06 is Item 02.
        titleOf[i] = "Item " + std::to_string(100 + i * 7 % count).substr(1);
        loadRegister("BISTATE_REG " + tagOf(i) + "\nTITLE " + titleOf[i] + "\nEND\n");
    }
    std::vector<std::string> had;
    std::string lines;
    for (int k = 0; k < 20; ++k) {
        // Gives 20 different tags: R00, R03 and so on up to R39, then R02 to R17 in steps of
        // three.
        had.push_back(tagOf(k * 3 % count));
        lines += "REGISTER " + had.back() + "\n";
    }
    gregister* reg = loadRegister("BISTATE_REG S\nSOURCE SUMMARY\n" + lines + "END\nEND\n").reg;
    // R03 and R21 are also in the list of S, while R04 is not, so Add meets registers with and
    // without an earlier user.
    loadRegister("BISTATE_REG Other\nSOURCE SUMMARY\nREGISTER R03\nREGISTER R04\nREGISTER R21\nEND\nEND\n");
    tempFolder folder;
    const std::string path = folder.path("station.stn");
    ASSERT_EQ(saveObjectFile(gstrSlice(path.c_str()), false), gsaveError::none);
    const std::string before = fileBytes(path);

    std::vector<std::string> removed;
    run(1, reg, reg, [&](CDialog& d) {
        CSourcePane& p = paneOf(d);
        CRegisterListBox& list = listOf(p, summary::registersId);
        ASSERT_EQ(list.count(), 20);
        for (int row : {0, 7}) {
            // The rows follow the titles, so the tags are read from the list and not from had. Row
            // 0 is R00, and row 7 is Item 14, which is R02.
            removed.emplace_back(list.registerAt(row)->getTag().view());
            // Select adds the row to the selection without clearing it, so one Remove takes both.
            list.selectionModel()->select(list.model()->index(row, 0), QItemSelectionModel::Select);
        }
        p.sendCommand(summary::removeId);
        user.scripts.push_back([](CDialog& a) {
            selectAll(a, CAddRegistersDialog::listId);
            a.sendCommand(IDOK);
        });
        p.sendCommand(summary::addId);
        // The 40 items and Other; S itself is not offered.
        EXPECT_EQ(list.count(), count + 1);
        d.sendCommand(IDOK);
    });
    // The 18 registers that stayed, in the order of the source, followed by the 23 added ones by
    // title.
    std::vector<std::string> expected;
    for (const std::string& tag : had) {
        if (std::find(removed.begin(), removed.end(), tag) == removed.end())
            expected.push_back(tag);
    }
    // Other has no title and sorts by its tag, which puts it after every "Item" title.
    std::vector<std::pair<std::string, std::string>> added{{"Other", "Other"}};
    for (int i = 0; i < count; ++i) {
        if (std::find(expected.begin(), expected.end(), tagOf(i)) == expected.end())
            added.emplace_back(titleOf[i], tagOf(i));
    }
    std::sort(added.begin(), added.end());
    for (const auto& entry : added)
        expected.push_back(entry.second);

    // The file ends its lines with a carriage return and a line feed, unlike the text sourceLines
    // returns. The lines are joined into one block, so the search finds the list of S as a whole.
    std::string oldLines;
    for (const std::string& tag : had)
        oldLines += "\t\tREGISTER\t" + tag + "\r\n";
    std::string newLines;
    for (const std::string& tag : expected)
        newLines += "\t\tREGISTER\t" + tag + "\r\n";
    std::string wanted = before;
    size_t at = wanted.find(oldLines);
    // Without a match the replace below would throw for a position past the end.
    ASSERT_NE(at, std::string::npos);
    wanted.replace(at, oldLines.size(), newLines);
    ASSERT_EQ(saveObjectFile(gstrSlice(path.c_str()), false), gsaveError::none);
    const std::string after = fileBytes(path);
    EXPECT_EQ(after, wanted);

    for (int i = 0; i < count; ++i) {
        std::string tag = tagOf(i);
        // Other was loaded with these three in its list, and its line comes before that of S.
        bool other = tag == "R03" || tag == "R04" || tag == "R21";
        std::string users = std::string(other ? "\nThe register Other" : "") + "\nThe register S";
        // The local string hides the fixture's method of the same name, hence this->.
        EXPECT_EQ(this->users(station::registers().find(tag.c_str())->usedBy()), users) << tag;
    }
    EXPECT_EQ(users(station::registers().find("Other")->usedBy()), "\nThe register S");

    // The list is shown by title again, but the source order just saved must survive, so the file
    // has to match the last one byte for byte.
    run(1, reg, reg, [](CDialog& d) { d.sendCommand(IDOK); });
    ASSERT_EQ(saveObjectFile(gstrSlice(path.c_str()), false), gsaveError::none);
    EXPECT_EQ(fileBytes(path), after);
}

} // namespace
