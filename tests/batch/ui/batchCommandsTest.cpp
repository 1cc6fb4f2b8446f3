#include "shell/mainFrameFixture.h"

#include "batch/ui/CChangeProgramsDialog.h"
#include "batch/ui/CCopyProgramCodeDialog.h"
#include "foundation/jhashIterator.h"
#include "platform/settingsStore.h"
#include "platform/sortedItems.h"
#include "platform/textCodec.h"
#include "registers/gregister.h"
#include "registers/registerTables.h"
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
// the dialog sorts nothing again. Every list shows what a plain stable sort
// gives.
class sharedRegisterOrders : public mainFrameTest {
protected:
    void SetUp() override
    {
        mainFrameTest::SetUp();
        // Equal names, so that the name order a click gives differs from the
        // one a fill gives.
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
        {"dialog by tag", [&] { return dialogRows(true); }, [] { return freshly(true); }, 0},
        {"window by name", [&] { return clicked(objectListModel::nameColumn); }, [&] { return stableSorted(before, false); }, 1},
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
        {"window by name after the change", [&] { return clicked(objectListModel::nameColumn); }, [&] { return stableSorted(before, false); }, 1},
    };
    for (const step& s : steps) {
        long sorts = sortedObjectOrders::sortsMade();
        std::vector<gtitledObject*> rows = s.act();
        EXPECT_EQ(sortedObjectOrders::sortsMade() - sorts, s.sorts) << s.what;
        EXPECT_EQ(rows, s.expected()) << s.what;
    }
}

} // namespace
