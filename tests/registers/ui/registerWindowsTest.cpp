/*
 * Drives the registers window and the dialogs around it through a main frame, with the user played
 * by scripts queued in user.scripts. A script is queued before the call that opens its dialog, and
 * a command that opens two dialogs needs two scripts in the order they appear. The Add Registers
 * tests work out the expected result a second way and compare: once by walking the register table,
 * once by a list box that places the picks from their texts.
 */
#include "foundation/jhashIterator.h"
#include "registers/gregister.h"
#include "registers/registerTables.h"
#include "registers/ui/CEditDigitalRegisterDialog.h"
#include "registers/ui/CSelectRegisterTypeDialog.h"
#include "scl/gprocessorCall.h"
#include "scl/ui/CAddRegistersDialog.h"
#include "scl/ui/CEditProgramArgumentsDialog.h"
#include "shell/CIconListBox.h"
#include "shell/CObjectListCtrl.h"
#include "shell/CRegistersDialog.h"
#include "shell/mainFrameFixture.h"
#include "shell/programArgumentsDialog.h"

#include "support/ui/pageHost.h"

#include <QItemSelectionModel>
#include <vector>

namespace {

using registerWindows = mainFrameTest;

TEST_F(registerWindows, NewRegisterAsksForTheClassAndOpensItsDialog)
{
    frame->newStation();
    ASSERT_TRUE(enabled(32865));
    // The command opens two dialogs in turn, the choice of class and then the dialog of that
    // class, so both scripts have to be queued before it is routed, in this order.
    user.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(d.templateId(), 589);
        clickButton(d, CSelectRegisterTypeDialog::digitalId);
        d.sendCommand(IDOK);
    });
    user.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(d.templateId(), 539);
        // Control 1326 takes the tag, by which the register is found below; the later scripts fill
        // 1480, which takes the title.
        d.setControlText(1326, "Mode");
        d.sendCommand(IDOK);
    });
    frame->routeCommand(32865);
    gregister* made = station::registers().find("Mode");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(gregister::classCode(*made), 2);
    EXPECT_EQ(stationState().modified, 1);
    auto* window = dynamic_cast<CRegistersDialog*>(frame->listWindowAt(CMainFrame::registers));
    ASSERT_NE(window, nullptr);
    // The new register is left selected, and the edit command below relies on that, as no row is
    // selected before it is sent.
    EXPECT_EQ(window->list().getSelectedObject(), made);

    // Edit from the list window runs the same dialog on it.
    user.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Edit Digital Register");
        d.setControlText(1480, "Operating mode");
        d.sendCommand(IDOK);
    });
    window->sendCommand(CSelectDialog::editId);
    EXPECT_EQ(made->getTitle(false).view(), "Operating mode");
}

// Add Registers lists every register but the one edited and those chosen
// already, in the order of a register list, which it takes from the orders
// the registers window keeps: after registers were renamed, deleted and
// made through the window, it lists the station as it is.
TEST_F(registerWindows, AddRegistersListsTheStationAsItIsInTheListsOrder)
{
    // The titles cover the awkward cases of the order: texts that differ only in case (P1 and P2),
    // equal texts (P1 and B1), no title at all (T1) and a first byte outside ASCII (E1).
    open(file("picks.stn", "BISTATE_REG P1\n\tTITLE\t\tpump\nEND\nANALOG_REG P2\n\tTITLE\t\tPump\nEND\n"
                           "DIGITAL_REG A1\n\tTITLE\t\talarm\nEND\nSTRING_REG Z1\n\tTITLE\t\tZeta\nEND\n"
                           "BISTATE_REG T1\nEND\nANALOG_REG T2\n\tTITLE\t\ttank level\nEND\n"
                           "DIGITAL_REG E1\n\tTITLE\t\t\xC9tat\nEND\nSTRING_REG B1\n\tTITLE\t\tpump\nEND\n"));
    auto reg = [](const char* tag) { return station::registers().find(tag); };
    auto* window = frame->listWindowAt(CMainFrame::registers);
    auto expectListed = [&](gregister* leftOut, const std::vector<gregister*>& chosen, const char* when) {
        std::vector<gregister*> rows;
        CAddRegistersDialog add(false);
        add.setLeftOut(leftOut);
        add.result() = chosen;
        user.scripts.push_back([&rows](CDialog& d) {
            auto* list = dynamic_cast<CRegisterListBox*>(d.control(CAddRegistersDialog::listId));
            // Without a list box no rows are collected, and the comparison with the station below
            // then fails instead of the script crashing.
            for (int row = 0; list && row < list->count(); ++row)
                rows.push_back(list->registerAt(row));
            d.sendCommand(IDCANCEL);
        });
        add.DoModal();
        // A row fails only if it compares less than the one before it, so registers that compare
        // as equal may stand in either order.
        EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(), [](const gregister* a, const gregister* b) {
            return compareListedTitles(*a, *b) < 0;
        })) << when;
        std::vector<gregister*> others;
        jhashTypedIterator<gregister> it(station::registers());
        gregister* r = nullptr;
        while (it.get(r)) {
            if (r->isDefined() && r != leftOut && std::find(chosen.begin(), chosen.end(), r) == chosen.end())
                others.push_back(r);
        }
        // The order has been checked by now, so both sides are sorted by pointer to compare
        // membership only. With P1 left out and Z1 chosen, six of the eight registers in the file
        // remain.
        std::sort(rows.begin(), rows.end());
        std::sort(others.begin(), others.end());
        EXPECT_EQ(rows, others) << when;
    };
    expectListed(reg("P1"), {reg("Z1")}, "as opened");

    window->list().selectRow(window->list().indexOf(reg("A1")));
    user.scripts.push_back([](CDialog& d) {
        d.setControlText(1480, "Aardvark");
        d.sendCommand(IDOK);
    });
    window->sendCommand(CSelectDialog::editId);
    ASSERT_EQ(reg("A1")->getTitle(false).view(), "Aardvark");
    window->list().selectRow(window->list().indexOf(reg("T2")));
    window->sendCommand(CSelectDialog::deleteId);
    ASSERT_EQ(reg("T2"), nullptr);
    user.scripts.push_back([](CDialog& d) {
        clickButton(d, CSelectRegisterTypeDialog::digitalId);
        d.sendCommand(IDOK);
    });
    user.scripts.push_back([](CDialog& d) {
        d.setControlText(1326, "M1");
        // P2 already has the title Pump, so the new register has to be placed among equal texts.
        d.setControlText(1480, "Pump");
        d.sendCommand(IDOK);
    });
    frame->routeCommand(32865);
    ASSERT_NE(reg("M1"), nullptr);
    expectListed(reg("B1"), {}, "after a rename, a delete and a new register");
}

// Add Registers gives with its picks whether each one's text equals the
// one before it, from the ties the sort of the registers found or, after a
// register was renamed, from their texts; a sorted list places the picks
// with that as it places them reading their texts, before the entries of an
// equal text it holds.
TEST_F(registerWindows, AddRegistersTiesPlaceThePicksAsTheirTextsDo)
{
    open(file("ties.stn", "BISTATE_REG P1\n\tTITLE\t\tpump\nEND\nBISTATE_REG P2\n\tTITLE\t\tpump\nEND\n"
                          "BISTATE_REG P3\n\tTITLE\t\tPump\nEND\nBISTATE_REG P4\n\tTITLE\t\tpump\nEND\n"
                          "BISTATE_REG A1\nEND\nBISTATE_REG Z1\n\tTITLE\t\tpump\nEND\n"
                          "BISTATE_REG Z2\n\tTITLE\t\tzed\nEND\n"));
    // Z1 is chosen in every round, so the dialog leaves it out and shows the other six. Its title
    // is pump, so the lists below already hold an entry whose text equals that of some picks.
    gregister* chosen = station::registers().find("Z1");
    // Rows of the dialog's list: A1, Pump, pump three times, zed (then zee).
    const std::vector<int> picks[] = {{0, 1, 2, 3, 4, 5}, {0, 2, 4}, {1, 3}, {5}};
    for (const std::vector<int>& rows : picks) {
        SCOPED_TRACE(rows.size());
        // Only the third round has two rows, so the rename happens once: two rounds run before it
        // and two with the title changed.
        if (rows.size() == 2) {
            gregister* renamed = station::registers().find("Z2");
            renamed->setTitle("zee");
            // The title was set directly and not through the edit dialog, so the window's list has
            // to be told of it here.
            frame->listWindowAt(CMainFrame::registers)->list().renameObjectRows({renamed});
        }
        CAddRegistersDialog add(false);
        add.result() = {chosen};
        user.scripts.push_back([&rows](CDialog& d) {
            auto* list = dynamic_cast<CRegisterListBox*>(d.control(CAddRegistersDialog::listId));
            ASSERT_EQ(list->count(), 6);
            for (int row : rows)
                list->selectionModel()->select(list->model()->index(row, 0), QItemSelectionModel::Select);
            d.sendCommand(IDOK);
        });
        ASSERT_EQ(add.DoModal(), IDOK);
        const std::vector<gregister*>& picked = add.result();
        ASSERT_EQ(add.resultTies().size(), picked.size());
        // A tie is between neighbouring picks, not neighbouring rows. Rows 0, 2 and 4 are A1, pump
        // and pump, so the ties are false, false and true, although row 3 lies between the last
        // two.
        for (size_t i = 0; i < picked.size(); ++i)
            EXPECT_EQ(add.resultTies()[i], i > 0 && picked[i]->getTitle(true) == picked[i - 1]->getTitle(true)) << i;
        CRegisterListBox byTexts;
        CRegisterListBox byTies;
        for (CRegisterListBox* list : {&byTexts, &byTies}) {
            list->setSorted(true);
            list->addRegisters({chosen});
        }
        std::vector<int> added = byTexts.addRegisters(picked);
        // The positions returned are compared too, and the rows by pointer, so two registers of
        // equal text that changed places would be noticed.
        EXPECT_EQ(byTies.addListedRegisters(picked, add.resultTies()), added);
        ASSERT_EQ(byTies.count(), byTexts.count());
        for (int row = 0; row < byTexts.count(); ++row)
            EXPECT_EQ(byTies.registerAt(row), byTexts.registerAt(row)) << row;
    }
}

TEST_F(registerWindows, ArgsButtonsRunTheEditProgramArgumentsDialog)
{
    gprocessorCall call;
    user.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(d.templateId(), 579);
        d.sendCommand(IDOK);
    });
    EXPECT_TRUE(editProgramArguments(call, frame));
}

} // namespace
