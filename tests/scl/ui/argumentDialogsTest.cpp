/*
 * Drives the argument dialogs from inside their own modal calls: a recordingResponder holds queued
 * scripts, and a dialog that opens takes the next one, which types, sends commands and checks the
 * prompts. Two tests edit a single gprogramArgument through editProgramArgument, where the
 * argument's type decides the dialog; two open the list dialog on a gprocessorCall, whose nested
 * editors take scripts too. A script or answer must therefore be queued before the command that
 * needs it, in the order in which the dialogs appear.
 */
#include "platform/messageBeep.h"
#include "platform/recordingResponder.h"
#include "scl/gprocessorCall.h"
#include "scl/gprogramArgument.h"
#include "scl/ui/CEditBooleanArgumentDialog.h"
#include "scl/ui/CEditNumericalArgumentDialog.h"
#include "scl/ui/CEditProgramArgumentsDialog.h"
#include "scl/ui/CEditStringArgumentDialog.h"
#include "scl/ui/editProgramArgument.h"
#include "support/ui/controlHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using edit = CEditArgumentDialogBase;

// Rows come back in display order, so comparing the result checks the sorting as well as the
// texts.
std::vector<std::string> listed(CDialog& d)
{
    std::vector<std::string> texts;
    for (int i = 0; i < d.itemCount(CEditProgramArgumentsDialog::listId); ++i)
        texts.emplace_back(d.itemText(CEditProgramArgumentsDialog::listId, i).view());
    return texts;
}

TEST(editArgumentDialogs, StringNamesMustBeStringVariables)
{
    recordingResponder user;
    gprogramArgument argument(2);
    user.scripts.push_back([&user](CDialog& d) {
        EXPECT_EQ(d.templateId(), 552);
        EXPECT_EQ(d.windowTitle(), "Edit Argument");
        // A new argument has no name, which keeps OK disabled. The bad names below enable it all
        // the same, since they are judged when OK is sent.
        EXPECT_FALSE(d.isControlEnabled(IDOK));
        // Each name breaks another rule: "Text" lacks the $, "1a$" starts with a digit and "a$b"
        // has its $ before the end.
        for (const char* name : {"Text", "1a$", "a$b"}) {
            d.setControlText(edit::nameId, name);
            EXPECT_TRUE(d.isControlEnabled(IDOK));
            d.sendCommand(IDOK);
            EXPECT_EQ(user.lastMessage().promptId, 10108) << name;
            // A refused OK keeps the typed text and leaves the dialog open, which lets the loop
            // try the next name in it.
            EXPECT_EQ(d.controlText(edit::nameId).view(), name);
            EXPECT_FALSE(d.hasEnded());
        }
        // Only characters of a string variable's name can be typed.
        d.setControlText(edit::nameId, "");
        int beeps = messageBeepCount();
        // Five characters are typed; % and the space are refused with one beep each, which leaves
        // "A1$".
        typeText(d.control(edit::nameId), "A% 1$");
        EXPECT_EQ(d.controlText(edit::nameId).view(), "A1$");
        EXPECT_EQ(messageBeepCount(), beeps + 2);
        d.sendCommand(IDOK);
    });
    ASSERT_TRUE(editProgramArgument(argument));
    EXPECT_EQ(argument.name().view(), "A1$");
    EXPECT_EQ(argument.string().view(), "");
    // The value was never touched, yet the argument gets an empty string and not a null one.
    EXPECT_FALSE(argument.string().isNull());

    for (const char* name : {"Text$", "_x$"}) {
        user.scripts.push_back([name](CDialog& d) {
            EXPECT_EQ(d.controlText(edit::nameId).view(), "A1$");
            d.setControlText(edit::nameId, name);
            d.setControlText(edit::valueId, "say \"hi\"");
            d.sendCommand(IDOK);
        });
        ASSERT_TRUE(editProgramArgument(argument)) << name;
        // Quotes inside the value are described as they stand, without doubling or escaping.
        EXPECT_EQ(describeProgramArgument(argument).view(), std::string(name) + " = \"say \"hi\"\"");
        // The next script expects to find A1$ in the name box, so the name is put back.
        argument.setName("A1$");
    }
    // Cancel stores nothing.
    user.scripts.push_back([](CDialog& d) {
        d.setControlText(edit::nameId, "Other$");
        d.sendCommand(IDCANCEL);
    });
    EXPECT_FALSE(editProgramArgument(argument));
    EXPECT_EQ(argument.name().view(), "A1$");
}

TEST(editArgumentDialogs, NumericalAndBooleanArguments)
{
    recordingResponder user;
    gprogramArgument number(1);
    number.setName("Count");
    number.setNumber(2.5);
    user.scripts.push_back([&user](CDialog& d) {
        EXPECT_EQ(d.templateId(), 543);
        EXPECT_EQ(d.controlText(edit::valueId).view(), "2.5");
        // A name ending in $ is a string name and is refused with 10096; a value that is no number
        // gives 10095 and moves the focus to the value box.
        d.setControlText(edit::nameId, "Count$");
        d.sendCommand(IDOK);
        EXPECT_EQ(user.lastMessage().promptId, 10096);
        d.setControlText(edit::nameId, "Count");
        d.setControlText(edit::valueId, "lots");
        d.sendCommand(IDOK);
        EXPECT_EQ(user.lastMessage().promptId, 10095);
        EXPECT_TRUE(d.hasFocus(edit::valueId));
        // 1e999 is beyond the range of a double, so OK must not end the dialog.
        d.setControlText(edit::valueId, "1e999");
        d.sendCommand(IDOK);
        EXPECT_FALSE(d.hasEnded());
        // Sign and exponent are accepted: -4e2 is -4 times 100, stored as -400.
        d.setControlText(edit::valueId, "-4e2");
        d.sendCommand(IDOK);
    });
    ASSERT_TRUE(editProgramArgument(number));
    EXPECT_EQ(number.number(), -400);

    gprogramArgument truth(3);
    user.scripts.push_back([&user](CDialog& d) {
        EXPECT_EQ(d.templateId(), 537);
        EXPECT_TRUE(d.isChecked(CEditBooleanArgumentDialog::falseId));
        d.setControlText(edit::nameId, "Done");
        d.sendCommand(IDOK);
        EXPECT_EQ(user.lastMessage().promptId, 10075);
        d.setControlText(edit::nameId, "Done%");
        d.checkRadioButton(CEditBooleanArgumentDialog::trueId, CEditBooleanArgumentDialog::falseId,
                           CEditBooleanArgumentDialog::trueId);
        d.sendCommand(IDOK);
    });
    ASSERT_TRUE(editProgramArgument(truth));
    EXPECT_EQ(describeProgramArgument(truth).view(), "Done% = TRUE%");
}

TEST(editProgramArgumentsDialog, NamesStayUniqueAndOkReplacesTheList)
{
    recordingResponder user;
    gprocessorCall call;
    for (const char* text : {"A, 1", "B$, \"b\"", "C%, TRUE", "D, 4"}) {
        auto* argument = new gprogramArgument;
        ASSERT_EQ(argument->parse(text), 1);
        call.addArgument(argument, true);
    }
    user.scripts.push_back([&user](CDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Edit Program Arguments");
        EXPECT_EQ(listed(d), (std::vector<std::string>{"A = 1", "B$ = \"b\"", "C% = TRUE%", "D = 4"}));
        EXPECT_FALSE(d.isControlEnabled(CEditProgramArgumentsDialog::editId));
        // Renaming A to d asks; Cancel reopens the editor, OK replaces D.
        d.selectItem(CEditProgramArgumentsDialog::listId, 0);
        EXPECT_TRUE(d.isControlEnabled(CEditProgramArgumentsDialog::editId));
        // "d" clashes with D because names are compared without case. The question comes up once
        // for each pass through the editor, so two answers and two editor scripts are queued.
        user.answers.push_back(ganswer::cancel);
        user.answers.push_back(ganswer::ok);
        for (int i = 0; i < 2; ++i) {
            user.scripts.push_back([](CDialog& e) {
                EXPECT_EQ(e.templateId(), 543);
                e.setControlText(edit::nameId, "d");
                e.sendCommand(IDOK);
            });
        }
        d.sendCommand(CEditProgramArgumentsDialog::editId);
        EXPECT_EQ(user.messages.size(), 2u);
        EXPECT_EQ(user.lastMessage().promptId, 10227);
        // The renamed argument keeps A's value 1 and is sorted to the end, where D = 4 has made
        // way for it; the selection moves along from row 0 to row 2.
        EXPECT_EQ(listed(d), (std::vector<std::string>{"B$ = \"b\"", "C% = TRUE%", "d = 1"}));
        EXPECT_EQ(d.selectedItem(CEditProgramArgumentsDialog::listId), 2);
        // Deleting the last row selects the new last one.
        d.sendCommand(CEditProgramArgumentsDialog::deleteId);
        EXPECT_EQ(d.selectedItem(CEditProgramArgumentsDialog::listId), 1);
        d.sendCommand(IDOK);
    });
    CEditProgramArgumentsDialog dialog(call);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The call keeps B$ before C%, as it had them; the list is described
    // from the last argument.
    EXPECT_EQ(describeProgramArgumentList(call).view(), " (C% = TRUE%, B$ = \"b\")");
    EXPECT_TRUE(user.scripts.empty());
}

// Arguments are passed in order: a bare OK keeps the call's order, an
// edited argument keeps its place and a new one follows the others, while
// the list shows them sorted.
TEST(editProgramArgumentsDialog, ArgumentsKeepTheirOrder)
{
    recordingResponder user;
    gprocessorCall call;
    for (const char* text : {"D, 4", "B$, \"b\"", "A, 1", "C%, TRUE"}) {
        auto* argument = new gprogramArgument;
        ASSERT_EQ(argument->parse(text), 1);
        call.addArgument(argument, true);
    }
    auto names = [&call] {
        std::string text;
        for (int i = 0; i < call.argumentCount(); ++i)
            text.append(call.getArgument(i)->name().view()).append(" ");
        return text;
    };
    // Sorted order would be A B$ C% D, so writing the rows back as shown would change the call.
    user.scripts.push_back([](CDialog& d) { d.sendCommand(IDOK); });
    ASSERT_EQ(CEditProgramArgumentsDialog(call).DoModal(), IDOK);
    EXPECT_EQ(names(), "D B$ A C% ");

    user.scripts.push_back([&user](CDialog& d) {
        EXPECT_EQ(listed(d), (std::vector<std::string>{"A = 1", "B$ = \"b\"", "C% = TRUE%", "D = 4"}));
        d.selectItem(CEditProgramArgumentsDialog::listId, 1);
        // Queued from within the outer script, because the editor opens while that script is still
        // running.
        user.scripts.push_back([](CDialog& e) {
            e.setControlText(edit::valueId, "x");
            e.sendCommand(IDOK);
        });
        d.sendCommand(CEditProgramArgumentsDialog::editId);
        // New opens two dialogs in turn. The first is confirmed with the choice it starts with,
        // and since the editor then takes the name E and the value 5, that choice is numerical.
        user.scripts.push_back([](CDialog& t) { t.sendCommand(IDOK); });
        user.scripts.push_back([](CDialog& e) {
            e.setControlText(edit::nameId, "E");
            e.setControlText(edit::valueId, "5");
            e.sendCommand(IDOK);
        });
        d.sendCommand(CEditProgramArgumentsDialog::newId);
        d.sendCommand(IDOK);
    });
    ASSERT_EQ(CEditProgramArgumentsDialog(call).DoModal(), IDOK);
    EXPECT_TRUE(user.scripts.empty());
    EXPECT_EQ(names(), "D B$ A C% E ");
    EXPECT_EQ(describeProgramArgument(*call.getArgument(1)).view(), "B$ = \"x\"");
}

} // namespace
