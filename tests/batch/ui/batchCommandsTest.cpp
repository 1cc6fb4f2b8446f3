#include "shell/mainFrameFixture.h"

#include "batch/ui/CChangeProgramsDialog.h"
#include "batch/ui/CCopyProgramCodeDialog.h"
#include "batch/ui/CBatchListDialog.h"
#include "foundation/jhashIterator.h"
#include "platform/settingsStore.h"
#include "platform/sortedItems.h"
#include "platform/textCodec.h"
#include "registers/gregister.h"
#include "registers/registerTables.h"
#include "registers/ui/CRegisterDialog.h"
#include "scl/gsclProgram.h"
#include "scl/sclTables.h"
#include "scl/ui/CSclDoc.h"
#include "shell/CObjectListCtrl.h"
#include "shell/CSelectDialog.h"
#include "shell/objectListModel.h"
#include "shell/sortedObjectOrders.h"
#include "support/ui/controlHost.h"

#include <QHeaderView>
#include <QListWidget>
#include <algorithm>
#include <functional>

namespace {

using dialog = CChangeProgramsDialog;

class batchCommands : public mainFrameTest {
protected:
    void SetUp() override
    {
        mainFrameTest::SetUp();
        gfileName station;
        station.fullPath = gstr(KORVEL_TEST_DATA_DIR "/batch/fixtures/batch.stn");
        ASSERT_EQ(frame->openFile(station), 0);
    }
    std::vector<std::string> frameNames() const
    {
        CObjectListCtrl& list = frame->listWindowAt(CMainFrame::sclPrograms)->list();
        std::vector<std::string> names;
        for (int i = 0; i < list.rowCount(); ++i)
            names.push_back(std::string(list.nameAt(i).view()));
        return names;
    }
    // Runs the dialog of the command with the script, then closes it.
    void run(int command, std::function<void(dialog&)> script)
    {
        user.scripts.push_back([script](CDialog& d) {
            script(static_cast<dialog&>(d));
            d.sendCommand(IDCANCEL);
        });
        frame->routeCommand(command);
    }
    static void select(dialog& d, const char* tag)
    {
        CObjectListCtrl& list = d.list();
        list.selectRow(list.indexOf(station::programs().find(tag)));
    }
};

TEST_F(batchCommands, ProgramsDialogKeepsTheProgramsWindowUpToDate)
{
    ASSERT_TRUE(enabled(32877));
    std::vector<std::string> renamed;
    run(32877, [this, &renamed](dialog& d) {
        d.setControlText(dialog::findId, "PUMP");
        d.setControlText(dialog::replaceId, "Pump");
        d.setChecked(dialog::wholeWordId, false);
        d.setChecked(dialog::matchCaseId, true);
        for (int id : {dialog::literalsId, dialog::remarksId, dialog::allCodeId})
            d.setChecked(id, false);
        select(d, "PUMP1");
        d.sendCommand(dialog::replaceAllId);
        renamed = frameNames();
        select(d, "Alarm2");
        d.setControlText(dialog::findId, "2");
        d.setControlText(dialog::replaceId, "3");
        d.sendCommand(dialog::duplicateId);
        select(d, "PUMP1");
        user.answers.push_back(ganswer::ok);
        d.sendCommand(dialog::deleteAllId);
    });
    EXPECT_EQ(renamed, (std::vector<std::string>{"Alarm bell", "Alarm2", "Pump1", "Tank filling"}));
    EXPECT_EQ(frameNames(), (std::vector<std::string>{"Alarm bell", "Alarm2", "Alarm3", "Tank filling"}));
    EXPECT_EQ(station::programs().find("PUMP1"), nullptr);
}

// A Delete All that leaves the window one row, its selected one gone, selects
// that row.
TEST_F(batchCommands, DeleteLeavingOneRowSelectsIt)
{
    CObjectListCtrl& window = frame->listWindowAt(CMainFrame::sclPrograms)->list();
    window.selectRow(window.indexOf(station::programs().find("PUMP1")));
    run(32877, [this](dialog& d) {
        d.selectObjects({station::programs().find("Alarm2"), station::programs().find("PUMP1"),
                         station::programs().find("TANK_FILL")});
        user.answers.push_back(ganswer::ok);
        d.sendCommand(dialog::deleteAllId);
    });
    EXPECT_EQ(frameNames(), std::vector<std::string>{"Alarm bell"});
    EXPECT_EQ(window.getSelectedIndex(), 0);
}

// Text typed in an open program window is what the tools search, change
// and copy, and the window keeps it.
TEST_F(batchCommands, ProgramToolsWorkOnWhatOpenWindowsShow)
{
    gsclProgram* pump = station::programs().find("PUMP1");
    CSclGlobalDoc* doc = CSclGlobalDoc::openWindow(*pump);
    ASSERT_NE(doc, nullptr);
    typeText(doc->views().at(0), "ABC=1:");
    run(32877, [](dialog& d) {
        d.setControlText(dialog::findId, "ABC");
        d.setControlText(dialog::replaceId, "XYZ");
        d.setChecked(dialog::wholeWordId, true);
        d.setChecked(dialog::matchCaseId, true);
        select(d, "PUMP1");
        d.sendCommand(dialog::replaceAllId);
    });
    EXPECT_EQ(std::string(pump->code().view()), "XYZ=1:PRINT \"XYZ\"\rREM XYZ");
    EXPECT_EQ(std::string(doc->lineText(0), static_cast<size_t>(doc->getLineLength(0))), "XYZ=1:PRINT \"XYZ\"");

    // Copy Program Code takes the window's text as well.
    pressKey(doc->views().at(0), Qt::Key_Home, Qt::ControlModifier);
    typeText(doc->views().at(0), "B=2:");
    gsclProgram* tank = station::programs().find("TANK_FILL");
    user.scripts.push_back([pump, tank](CDialog& d) {
        auto pick = [](QListWidget* list, gsclProgram* p) {
            list->clearSelection();
            list->findItems(toUiText(p->getTitle(true)), Qt::MatchExactly).front()->setSelected(true);
        };
        pick(d.controlAs<QListWidget>(CCopyProgramCodeDialog::fromId), pump);
        pick(d.controlAs<QListWidget>(CCopyProgramCodeDialog::toId), tank);
        d.sendCommand(CCopyProgramCodeDialog::appendId);
        d.sendCommand(IDCANCEL);
    });
    frame->routeCommand(32873);
    EXPECT_EQ(std::string(tank->code().view()), "A$=\"ABC\":REM ABCB=2:XYZ=1:PRINT \"XYZ\"\rREM XYZ");
}

// One sort per order and set of registers serves the registers window and
// Modify Registers: the dialog takes the order the window sorted, in either
// column, and an order sorted for one serves the other; a register renamed
// since moves in that order as a stable sort by the new names moves it, and
// neither the dialog nor the window sorts again. Every list shows what a
// plain stable sort gives.
class sharedRegisterOrders : public mainFrameTest {
protected:
    void SetUp() override
    {
        mainFrameTest::SetUp();
        openStation();
    }
    // Equal names, so that the name order a click gives differs from the
    // one a fill gives.
    void openStation()
    {
        open(file("orders.stn", "BISTATE_REG P2\n\tTITLE\t\tPump\nEND\nANALOG_REG A1\n\tTITLE\t\tpump\nEND\n"
                                "DIGITAL_REG C1\nEND\nSTRING_REG B7\n\tTITLE\t\tPump\nEND\n"
                                "BISTATE_REG Z0\n\tTITLE\t\tAlarm\nEND\nANALOG_REG K4\n\tTITLE\t\tpUMP\nEND\n"));
        ASSERT_EQ(window().rowCount(), 6);
    }
    CObjectListCtrl& window() const { return frame->listWindowAt(CMainFrame::registers)->list(); }
    static std::vector<gtitledObject*> rowsOf(const CObjectListCtrl& list)
    {
        std::vector<gtitledObject*> rows;
        for (int i = 0; i < list.rowCount(); ++i)
            rows.push_back(list.objectAt(i));
        return rows;
    }
    static std::vector<gtitledObject*> stableSorted(std::vector<gtitledObject*> rows, bool byTag)
    {
        auto text = [byTag](const gtitledObject* o) { return byTag ? gstrSlice(o->getTag()) : gstrSlice(o->getTitle(true)); };
        std::stable_sort(rows.begin(), rows.end(), [&](const gtitledObject* a, const gtitledObject* b) {
            return compareListed(text(a), text(b), listOrder::collated) < 0;
        });
        return rows;
    }
    // What sorting the registers afresh as a fill does gives.
    static std::vector<gtitledObject*> freshly(bool byTag)
    {
        std::vector<gtitledObject*> gathered;
        jhashTypedIterator<gregister> it(station::registers());
        gregister* reg = nullptr;
        while (it.get(reg))
            gathered.insert(gathered.begin(), reg);
        return stableSorted(gathered, byTag);
    }
    // The rows of Modify Registers, sorted by the column.
    std::vector<gtitledObject*> dialogRows(bool byTag)
    {
        writeProfileInt("Settings\\Batch Dialogs\\Register List", "SortByTag", byTag ? 1 : 0);
        std::vector<gtitledObject*> rows;
        user.scripts.push_back([&rows](CDialog& d) {
            rows = rowsOf(static_cast<CBatchListDialog&>(d).list());
            d.sendCommand(IDCANCEL);
        });
        frame->routeCommand(32878);
        return rows;
    }
    void click(int column) { emit window().header()->sectionClicked(column); }
};

TEST_F(sharedRegisterOrders, OneSortPerOrderServesTheWindowAndTheDialog)
{
    struct step {
        const char* what;
        std::function<std::vector<gtitledObject*>()> act;
        std::function<std::vector<gtitledObject*>()> expected;
        long sorts;
    };
    std::vector<gtitledObject*> before;
    std::vector<gtitledObject*> dialogBefore;
    auto clicked = [&](int column) {
        before = rowsOf(window());
        click(column);
        return rowsOf(window());
    };
    const step steps[] = {
        {"dialog by name", [&] { return dialogRows(false); }, [] { return freshly(false); }, 0},
        {"window by tag", [&] { return clicked(objectListModel::tagColumn); }, [&] { return stableSorted(before, true); }, 1},
        {"dialog by name after", [&] { return dialogRows(false); }, [] { return freshly(false); }, 0},
        // The window's sort by tag, whose tags no two are equal, was the
        // filled order by tag too: the dialog shows it unsorted.
        {"dialog by tag", [&] { return dialogRows(true); }, [] { return freshly(true); }, 0},
        // The names sorted from the tags are the filled order by name with
        // its equal names put in order of their tags: no sort of them all.
        {"window by name", [&] { return clicked(objectListModel::nameColumn); }, [&] { return stableSorted(before, false); }, 0},
        {"window by tag again", [&] { return clicked(objectListModel::tagColumn); }, [&] { return stableSorted(before, true); }, 0},
        {"dialog by tag again", [&] { return dialogRows(true); }, [] { return freshly(true); }, 0},
        {"dialog by name again", [&] { return dialogBefore = dialogRows(false); }, [] { return freshly(false); }, 0},
        {"a renamed register", [&] {
             gregister* reg = station::registers().find("C1");
             reg->setTitle("Valve");
             window().renameObjectRow(reg);
             return rowsOf(window());
         }, [&] { return freshly(true); }, 0},
        {"dialog by name after the change", [&] { return dialogRows(false); },
         [&] { return stableSorted(dialogBefore, false); }, 0},
        {"window by name after the change", [&] { return clicked(objectListModel::nameColumn); }, [&] { return stableSorted(before, false); }, 0},
    };
    for (const step& s : steps) {
        long sorts = sortedObjectOrders::sortsMade();
        std::vector<gtitledObject*> rows = s.act();
        EXPECT_EQ(sortedObjectOrders::sortsMade() - sorts, s.sorts) << s.what;
        EXPECT_EQ(rows, s.expected()) << s.what;
    }
}

// Whichever window or tool changes the registers, the orders the registers
// window's clicks made follow the change: the change and every click after
// it sort nothing, the window shows every register in order, and each click
// gives what a stable sort of the rows shown gives.
TEST_F(sharedRegisterOrders, EveryChangeKeepsTheOrdersTheWindowsClicksMade)
{
    CSelectDialog& registers = *frame->listWindowAt(CMainFrame::registers);
    auto selectInWindow = [&](const char* tag) {
        window().selectRow(window().indexOf(station::registers().find(tag)));
    };
    // The register dialog with a text typed in a field, then OK.
    auto typed = [this](int id, const char* text) {
        user.scripts.push_back([id, text](CDialog& d) {
            d.setControlText(id, text);
            d.sendCommand(IDOK);
        });
    };
    // Modify Registers with the registers selected, its find and replace
    // texts typed, names in the changes' scope.
    auto modify = [this](std::vector<const char*> tags, const char* find, const char* replace, int command) {
        user.scripts.push_back([=, this](CDialog& d) {
            auto& batch = static_cast<CBatchListDialog&>(d);
            std::vector<gtitledObject*> chosen;
            for (const char* tag : tags)
                chosen.push_back(station::registers().find(tag));
            batch.selectObjects(chosen);
            d.setControlText(CBatchListDialog::findId, find);
            d.setControlText(CBatchListDialog::replaceId, replace);
            d.setChecked(CBatchListDialog::matchCaseId, true);
            d.setChecked(CBatchListDialog::wholeWordId, false);
            d.setChecked(CBatchListDialog::namesId, true);
            if (command == CBatchListDialog::deleteAllId)
                user.answers.push_back(ganswer::ok);
            d.sendCommand(command);
            d.sendCommand(IDCANCEL);
        });
        frame->routeCommand(32878);
    };
    auto titleOf = [](const char* tag) {
        gregister* reg = station::registers().find(tag);
        return reg ? std::string(reg->getTitle(true).view()) : std::string("(none)");
    };
    // What it does, and what it leaves: the registers that went or came.
    struct change {
        const char* what;
        std::function<void()> make;
        std::function<bool()> made;
    };
    const change changes[] = {
        {"Delete in the window",
         [&] {
             selectInWindow("C1");
             registers.sendCommand(CSelectDialog::deleteId);
         },
         [&] { return titleOf("C1") == "(none)"; }},
        {"a rename in the window to a name another has",
         [&] {
             selectInWindow("Z0");
             typed(CRegisterDialog::nameId, "pump");
             registers.sendCommand(CSelectDialog::editId);
         },
         [&] { return titleOf("Z0") == "pump"; }},
        {"New in the window",
         [&] {
             typed(CRegisterDialog::tagId, "N1");
             registers.sendCommand(CSelectDialog::newId);
         },
         [&] { return titleOf("N1") == "N1"; }},
        {"Duplicate in the window",
         [&] {
             selectInWindow("P2");
             typed(CRegisterDialog::tagId, "P3");
             registers.sendCommand(CSelectDialog::duplicateId);
         },
         [&] { return titleOf("P3") == "Pump"; }},
        {"New from the frame",
         [&] {
             user.scripts.push_back([](CDialog& d) { d.sendCommand(IDOK); });
             typed(CRegisterDialog::tagId, "N2");
             frame->routeCommand(32865);
         },
         [&] { return titleOf("N2") == "N2"; }},
        {"Delete All in Modify Registers", [&] { modify({"A1", "K4", "Z0"}, "", "", CBatchListDialog::deleteAllId); },
         [&] { return titleOf("A1") == "(none)" && titleOf("K4") == "(none)" && titleOf("Z0") == "(none)"; }},
        {"Duplicate in Modify Registers", [&] { modify({"Z0"}, "0", "9", CBatchListDialog::duplicateId); },
         [&] { return titleOf("Z9") == "Alarm"; }},
        {"Replace All of names in Modify Registers",
         [&] { modify({"P2", "C1", "B7"}, "Pump", "Alarm", CBatchListDialog::replaceAllId); },
         [&] { return titleOf("P2") == "Alarm" && titleOf("B7") == "Alarm"; }},
    };
    for (const change& c : changes) {
        SCOPED_TRACE(c.what);
        // Filled by name, as the window opens at first.
        window().setSortByTag(false);
        user.answers.push_back(ganswer::no);
        openStation();
        user.answers.clear();
        click(objectListModel::tagColumn);
        click(objectListModel::nameColumn);
        long sorts = sortedObjectOrders::sortsMade();
        c.make();
        ASSERT_TRUE(c.made());
        EXPECT_EQ(sortedObjectOrders::sortsMade(), sorts) << "the change";
        std::vector<gtitledObject*> shown = rowsOf(window());
        std::vector<gtitledObject*> every = freshly(false);
        EXPECT_TRUE(std::is_permutation(shown.begin(), shown.end(), every.begin(), every.end()));
        EXPECT_EQ(shown, stableSorted(shown, false));
        for (int column : {objectListModel::tagColumn, objectListModel::nameColumn, objectListModel::tagColumn}) {
            std::vector<gtitledObject*> before = rowsOf(window());
            click(column);
            EXPECT_EQ(rowsOf(window()), stableSorted(before, column == objectListModel::tagColumn)) << column;
            EXPECT_EQ(sortedObjectOrders::sortsMade(), sorts) << column;
        }
    }
}

} // namespace
