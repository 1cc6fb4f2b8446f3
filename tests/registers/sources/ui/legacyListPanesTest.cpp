/*
 * Exercises the list-based panes of the legacy sources: triggers, allowed strings, and the
 * processor's port and program. newRegister opens the dialog, picks the source type, runs the
 * given steps and then presses OK itself, so the steps end with the state to be saved. Scripts for
 * nested dialogs and answers to questions are queued ahead of the command that uses them and are
 * taken in order. At the end the prompt numbers and the written text show which refusals came up
 * and what was kept.
 */
#include "legacyPaneFixture.h"

#include "formats/ui/CRegexpEntryDialog.h"
#include "g2driver/editor/CAllowedStringsPage.h"
#include "registers/sources/ui/CLegacyProcessorSourcePane.h"
#include "registers/sources/ui/CLegacyStringsSourcePane.h"
#include "registers/sources/ui/CTriggerListBox.h"
#include "scl/sclTables.h"

#include <QListWidget>

namespace {

using location = CLegacySourcePane;
using triggers = CTriggerListBox;
using entry = CNewTriggerDialog;

// The dialog scripts of one New Trigger run: the value it proposes is
// checked, then the value and trigger typed and OK pressed as often as
// the values list says.
std::function<void(CDialog&)> trigger(const char* proposed, std::vector<const char*> values, const char* text)
{
    // Captured by value, because the script runs long after this function has returned. With an
    // empty values list OK is never pressed, so nothing is added and only the proposed value is
    // checked.
    return [=](CDialog& d) {
        EXPECT_EQ(d.controlText(entry::valueId).view(), proposed);
        d.setControlText(entry::triggerId, text);
        for (const char* value : values) {
            d.setControlText(entry::valueId, value);
            d.sendCommand(IDOK);
        }
    };
}

// A row's text holds its columns separated by a tab, so a trigger reads as "0\tA".
std::vector<std::string> rows(CDialog& p, int id)
{
    std::vector<std::string> texts;
    for (int i = 0; i < p.itemCount(id); ++i)
        texts.emplace_back(p.itemText(id, i).view());
    return texts;
}

// New proposes the next free value after the selected row; a value taken
// already asks before it replaces; editing a row to its own value asks
// nothing.
TEST_F(legacyPaneTest, TriggerList)
{
    // This register exists only so that its tag is in use when the test tries it near the end.
    loadRegister("DIGITAL_REG Taken\nEND\n");
    gregister* made = newRegister(2, gsourceType::legacyStrings, [this](CDialog& d, CSourcePane& p) {
        choose(p, location::portId, "North line");
        EXPECT_FALSE(p.isControlEnabled(triggers::editId));
        // The last entry types 5 where 3 was proposed. That leaves 3 and 4 free, and the proposals
        // below depend on this gap.
        for (auto script : {trigger("0", {"0"}, "A"), trigger("1", {"1"}, "B"), trigger("2", {"2"}, "C"),
                            trigger("3", {"5"}, "F")}) {
            user.scripts.push_back(script);
            p.sendCommand(triggers::newId);
        }
        EXPECT_EQ(rows(p, CLegacyStringsSourcePane::triggersId),
                  (std::vector<std::string>{"0\tA", "1\tB", "2\tC", "5\tF"}));
        p.selectItem(CLegacyStringsSourcePane::triggersId, 0);
        // Starting from the value 0, the values 1 and 2 are taken, so 3 is the next free one.
        user.scripts.push_back(trigger("3", {}, "x"));
        p.sendCommand(triggers::newId);
        p.selectItem(CLegacyStringsSourcePane::triggersId, 3);
        // The row selected has the value 5, so the search starts behind it and gives 6, although 3
        // and 4 are free.
        user.scripts.push_back(trigger("6", {}, "x"));
        p.sendCommand(triggers::newId);

        // Duplicate of 1 proposes 3; 1 asks, No keeps the dialog, Yes replaces.
        p.selectItem(CLegacyStringsSourcePane::triggersId, 1);
        // The value 1 is typed twice in one dialog: No leaves the dialog open, and the second OK
        // asks again and gets Yes. B then becomes B2 and the number of rows stays the same.
        user.answers.push_back(ganswer::no);
        user.answers.push_back(ganswer::yes);
        user.scripts.push_back(trigger("3", {"1", "1"}, "B2"));
        p.sendCommand(triggers::duplicateId);
        // Editing 2 to its own value asks nothing; to 5 it asks.
        p.selectItem(CLegacyStringsSourcePane::triggersId, 2);
        user.scripts.push_back([](CDialog& e) {
            EXPECT_EQ(e.windowTitle(), "Edit Trigger");
            e.sendCommand(IDOK);
        });
        p.sendCommand(triggers::editId);
        user.answers.push_back(ganswer::yes);
        // Moving 2 to the taken value 5 replaces F and gives up the old row, so four rows become
        // three and C now stands at 5.
        user.scripts.push_back(trigger("2", {"5"}, "C"));
        p.sendCommand(triggers::editId);
        EXPECT_EQ(rows(p, CLegacyStringsSourcePane::triggersId),
                  (std::vector<std::string>{"0\tA", "1\tB2", "5\tC"}));
        // An empty value and the largest one.
        user.scripts.push_back(trigger("6", {"", "4294967295"}, "Z"));
        p.sendCommand(triggers::newId);
        // A tag already taken refuses OK after the pane's checks; the
        // second OK stores the same triggers.
        d.setControlText(CRegisterDialog::tagId, "Taken");
        d.sendCommand(IDOK);
        // The steps end with a free tag, so that the OK pressed by newRegister goes through.
        d.setControlText(CRegisterDialog::tagId, "R");
    });
    ASSERT_NE(made, nullptr);
    // Three questions about a taken value, answered No, Yes and Yes, then the empty value, then
    // the taken tag. Editing 2 to itself adds no entry.
    EXPECT_EQ(prompts(), (std::vector<int>{10231, 10231, 10231, 10082, 10226}));
    EXPECT_NE(writtenRegister(*made).find("\t\tTRIGGER\t\t0, A\n\t\tTRIGGER\t\t1, B2\n\t\tTRIGGER\t\t5, C\n"
                                          "\t\tTRIGGER\t\t4294967295, Z\n\tEND"),
              std::string::npos)
        << writtenRegister(*made);
}

// Deleting the only trigger disables the buttons; OK then asks for one.
TEST_F(legacyPaneTest, TriggerListNeedsOneTrigger)
{
    newRegister(2, gsourceType::legacyStrings, [this](CDialog&, CSourcePane& p) {
        choose(p, location::portId, "South");
        user.scripts.push_back(trigger("0", {"0"}, "A"));
        p.sendCommand(triggers::newId);
        user.scripts.push_back([](CDialog& e) {
            // The text is typed and then cleared, so that OK has to be disabled again by the
            // change and not just by the initial state.
            e.setControlText(entry::triggerId, "x");
            e.setControlText(entry::triggerId, "");
            EXPECT_FALSE(e.isControlEnabled(IDOK));
            // A lone parenthesis is enough to enable OK but is refused with 10107, and the dialog
            // stays open until Cancel.
            e.setControlText(entry::triggerId, "(");
            e.sendCommand(IDOK);
            e.sendCommand(IDCANCEL);
        });
        p.sendCommand(triggers::newId);
        p.sendCommand(triggers::deleteId);
        EXPECT_FALSE(p.isControlEnabled(triggers::editId));
        EXPECT_FALSE(p.isControlEnabled(triggers::deleteId));
        EXPECT_FALSE(p.isControlEnabled(triggers::duplicateId));
    });
    // The second number comes from the OK that newRegister presses after the only trigger was
    // deleted.
    EXPECT_EQ(prompts(), (std::vector<int>{10107, 10154}));
}

// The allowed strings are sorted by their text; Cancel of an edit keeps
// the row; without a row OK is refused.
TEST_F(legacyPaneTest, AllowedStringsPage)
{
    // Builds a script that types one string and presses OK. The inner lambda copies the pointer,
    // since it runs after this call has ended.
    auto allowed = [](const char* text) {
        return [=](CDialog& d) {
            EXPECT_EQ(d.templateId(), CRegexpEntryDialog::allowedStringTemplate);
            d.setControlText(CRegexpEntryDialog::fieldId, text);
            d.sendCommand(IDOK);
        };
    };
    gregister* made = newRegister(4, gsourceType::legacyFilter, [&](CDialog& d, CSourcePane& p) {
        choose(p, location::portId, "South");
        auto* page = p.findChild<CAllowedStringsPage*>();
        EXPECT_EQ(page->templateId(), 815);
        // The list is still empty, so this OK gives the 10067 expected below, and the dialog goes
        // on.
        d.sendCommand(IDOK);
        for (const char* text : {"z", "b", "m"}) {
            user.scripts.push_back(allowed(text));
            page->sendCommand(CAllowedStringsPage::newId);
        }
        EXPECT_EQ(rows(*page, CAllowedStringsPage::listId), (std::vector<std::string>{"b", "m", "z"}));
        page->selectItem(CAllowedStringsPage::listId, 0);
        user.scripts.push_back([](CDialog& e) {
            EXPECT_EQ(e.windowTitle(), "Edit Allowed String");
            e.setControlText(CRegexpEntryDialog::fieldId, "q");
            e.sendCommand(IDCANCEL);
        });
        page->sendCommand(CAllowedStringsPage::editId);
        user.scripts.push_back([](CDialog& e) {
            EXPECT_EQ(e.windowTitle(), "New Allowed String");
            // The duplicate starts with "b", which also shows that the "q" typed in the cancelled
            // edit was not kept.
            EXPECT_EQ(e.controlText(CRegexpEntryDialog::fieldId).view(), "b");
            e.sendCommand(IDOK);
        });
        page->sendCommand(CAllowedStringsPage::duplicateId);
        // Equal strings may stand side by side: the second "b" is added without a question, and
        // both are written as ALLOW2 lines.
        EXPECT_EQ(rows(*page, CAllowedStringsPage::listId), (std::vector<std::string>{"b", "b", "m", "z"}));
    });
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(prompts(), std::vector<int>{10067});
    EXPECT_NE(writtenRegister(*made).find("\t\tALLOW2\t\tb\n\t\tALLOW2\t\tb\n\t\tALLOW2\t\tm\n\t\tALLOW2\t\tz\n"),
              std::string::npos);

    run(4, made, made, [](CDialog& d) {
        auto* page = pane(d).findChild<CAllowedStringsPage*>();
        // There are four rows, but none is selected when the page opens, so Delete starts out
        // disabled.
        EXPECT_FALSE(page->isControlEnabled(CAllowedStringsPage::deleteId));
        for (int i = 0; i < 4; ++i) {
            // Goes from row 3 down to row 0, so the index is valid at each step while the list
            // shrinks.
            page->selectItem(CAllowedStringsPage::listId, 3 - i);
            page->sendCommand(CAllowedStringsPage::deleteId);
        }
        EXPECT_FALSE(page->isControlEnabled(CAllowedStringsPage::deleteId));
        EXPECT_FALSE(page->isControlEnabled(CAllowedStringsPage::editId));
        d.sendCommand(IDCANCEL);
    });
}

// The processor pane wants ports and programs, and names what is missing.
TEST_F(legacyPaneTest, ProcessorPaneNeedsPortsAndPrograms)
{
    // A port without a program gives 10180, a program without a port gives 10186, and 10187 stands
    // for both missing.
    struct {
        const char* station;
        int message;
    } cases[] = {
        {"DRIVER Meter\nEND\nPORT North\nDEVICE_PATH COM1\nSETTINGS 9600, 8, NONE, 1\nLINE_TERM CR\nEND\n", 10180},
        {"DRIVER Meter\nEND\nPROGRAM Scale\nEND\n", 10186},
        {"DRIVER Meter\nEND\n", 10187},
    };
    for (auto c : cases) {
        emptyAll();
        user.messages.clear();
        // Loading reports to a recorder of its own, so that user.messages holds just the prompts
        // of the dialog.
        recordingMessages loading;
        ASSERT_EQ(loadStationText(c.station, loading), 0) << loading.lastText();
        run(4, nullptr, nullptr, [](CDialog& d) {
            chooseType(d, gsourceType::legacyProcessor);
            // After the refusal the dialog is back at the parameter source of a string register
            // instead of the type that was asked for.
            EXPECT_EQ(dynamic_cast<CRegisterDialog&>(d).sourceTypeCode(), gsourceType::parameterString);
            d.sendCommand(IDCANCEL);
        });
        EXPECT_EQ(prompts(), std::vector<int>{c.message});
    }
}

// The program chosen and the call's arguments go into the nested block,
// whatever the register's class.
TEST_F(legacyPaneTest, ProcessorPaneOfEveryClass)
{
    for (int classCode = 1; classCode <= 4; ++classCode) {
        gregister* made = newRegister(classCode, gsourceType::legacyProcessor, [this](CDialog&, CSourcePane& p) {
            choose(p, location::portId, "South");
            // PUMP_1 is selected before the test picks a program, so choosing Scale is a real
            // change that the text below has to show.
            EXPECT_EQ(selected(p, CLegacyProcessorSourcePane::programId), "PUMP_1");
            choose(p, CLegacyProcessorSourcePane::programId, "Scale");
            user.scripts.push_back([](CDialog& args) {
                EXPECT_EQ(args.templateId(), 579);
                // The arguments dialog is cancelled, so the nested PROGRAM block holds the
                // program's name and no arguments.
                args.sendCommand(IDCANCEL);
            });
            p.sendCommand(CLegacyProcessorSourcePane::argumentsId);
        });
        ASSERT_NE(made, nullptr);
        std::string written = writtenRegister(*made);
        EXPECT_NE(written.find("\tSOURCE\t\tPROCESSOR\n\t\tRESPONSE\tSouth, Meter, Alarm\n\t\tPROGRAM\n"
                               "\t\t\tPROGRAM\t\tScale\n\t\tEND\n\tEND\n"),
                  std::string::npos)
            << written;
        EXPECT_EQ(users(*station::programs().find("Scale")), "\nThe register R");
        // The next round makes a register R again, so the tag has to be free and Scale must have
        // no user left over from this class.
        emptyRegisters();
    }
}

} // namespace
