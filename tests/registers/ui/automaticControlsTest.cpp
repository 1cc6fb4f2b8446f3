/*
 * Opens the automatic controls dialogs from inside a register dialog and checks what reaches the
 * register. Registers are loaded from text, withControls runs a script in the controls dialog and
 * then presses OK in the register dialog, and the outcome is read from the written text, the
 * analog supplement or the users of a program. Dialogs nest, and sendCommand returns only when the
 * dialog it opened has ended, so scripts and answers for an inner dialog are queued before the
 * command that opens it.
 */
#include "registerDialogFixture.h"

#include "registers/ganalogSupplement.h"
#include "registers/ui/CAnalogAutomaticControlsDialog.h"
#include "registers/ui/CAutomaticControlsDialog.h"
#include "registers/ui/CDigitalAutomaticControlsDialog.h"
#include "registers/ui/CRegisterDialog.h"
#include "registers/ui/CValueControlDialog.h"
#include "scl/gsclProgram.h"
#include "scl/ui/CEditProgramArgumentsDialog.h"
#include "scl/ui/CEditStringArgumentDialog.h"
#include "scl/ui/CSelectArgumentTypeDialog.h"

namespace {

using base = CRegisterDialog;
using controls = CAutomaticControlsDialog;
using digitalControls = CDigitalAutomaticControlsDialog;
using valueControl = CValueControlDialog;

constexpr int offCombo = 1645;
constexpr int offArguments = 1360;
constexpr int valueCombo = 1176;

class automaticControlsTest : public registerDialogTest {
protected:
    // The controls dialog of the register's class, then OK in the register
    // dialog.
    void withControls(int classCode, gregister* reg, std::function<void(CDialog&)> script)
    {
        run(classCode, reg, reg, [&](CDialog& d) {
            // At the front of the queue the script reaches the controls dialog even if the caller
            // has queued others. It is moved out of the local variable, so this lambda can serve
            // one run only.
            user.scripts.push_front(std::move(script));
            d.sendCommand(base::controlsId);
            d.sendCommand(IDOK);
        });
    }

    // Answers Select Argument Type with the radio and the Edit Argument
    // dialog with the name and value.
    void newStringArgument(const char* name, const char* value)
    {
        // The order of the two scripts matters: New asks for the type first and opens the argument
        // editor after that.
        user.scripts.push_back([](CDialog& t) {
            t.checkRadioButton(CSelectArgumentTypeDialog::booleanId, CSelectArgumentTypeDialog::stringId,
                               CSelectArgumentTypeDialog::stringId);
            t.sendCommand(IDOK);
        });
        editArgument(name, value);
    }

    // Used on its own where no type is asked for: when an existing argument is edited, or when a
    // clash of names brings the editor back.
    void editArgument(const char* name, const char* value)
    {
        user.scripts.push_back([name, value](CDialog& e) {
            e.setControlText(CEditArgumentDialogBase::nameId, name);
            e.setControlText(CEditArgumentDialogBase::valueId, value);
            e.sendCommand(IDOK);
        });
    }
};

TEST_F(automaticControlsTest, AStationWithoutProgramsHasNothingToChoose)
{
    gregister* reg = loadRegister("BISTATE_REG B\nEND\n").reg;
    // The dialog ends in its set-up with the message, before any script of
    // the user could run.
    run(1, reg, reg, [](CDialog& d) {
        // The command is sent without withControls, whose script would be left over in the queue,
        // as the controls dialog ends before it could run one.
        d.sendCommand(base::controlsId);
        d.sendCommand(IDOK);
    });
    EXPECT_EQ(user.lastMessage().promptId, 10180);
    EXPECT_EQ(user.dialogs.back().templateId, 683);
    EXPECT_EQ(user.dialogs.back().result, IDCANCEL);
}

TEST_F(automaticControlsTest, RowsChooseProgramsAndKeepTheirArguments)
{
    program("Zeta");
    program("Alpha", "Start pump");
    gregister* reg = loadRegister("STRING_REG S\nUNMASK_CONTROL\nPROGRAM Zeta\nARGUMENT Who$, \"me\"\nEND\nEND\n").reg;
    withControls(4, reg, [this](CDialog& c) {
        EXPECT_EQ(c.templateId(), 683);
        EXPECT_EQ(c.windowTitle(), "Edit Automatic Controls");
        // Zeta was defined first but comes last, so the list is sorted. A program with a title is
        // shown by it: Alpha appears as "Start pump".
        EXPECT_EQ(items(c, offCombo), (std::vector<std::string>{"<None>", "Start pump", "Zeta"}));
        // The off row has no program yet, so its arguments button is disabled. 1004 is the button
        // of the unmask row, which was loaded with Zeta.
        EXPECT_FALSE(c.isControlEnabled(offArguments));
        EXPECT_TRUE(c.isControlEnabled(1004));
        c.selectItem(offCombo, 1);
        EXPECT_TRUE(c.isControlEnabled(offArguments));
        // Arguments of the off row's call.
        user.scripts.push_back([this](CDialog& a) {
            EXPECT_EQ(a.templateId(), 579);
            // Queued while the arguments dialog is already running, these scripts serve the type
            // and edit dialogs that New opens next.
            newStringArgument("Why$", "fault, cleared");
            a.sendCommand(CEditProgramArgumentsDialog::newId);
            EXPECT_EQ(items(a, CEditProgramArgumentsDialog::listId),
                      (std::vector<std::string>{"Why$ = \"fault, cleared\""}));
            a.sendCommand(IDOK);
        });
        c.sendCommand(offArguments);
        // "<None>" drops the program; the arguments stay in the copy but
        // are not written.
        c.selectItem(1175, 0);
        EXPECT_FALSE(c.isControlEnabled(1004));
        c.sendCommand(IDOK);
    });
    std::string written = writtenRegister(*reg);
    // The program is written by its name Alpha, not by the title chosen in the list. The value
    // with a comma is written in quotes, while plain values such as 1 or b in the last test are
    // written without.
    EXPECT_NE(written.find("\tOFF_CONTROL\n"
                           "\t\tPROGRAM\t\tAlpha\n"
                           "\t\tARGUMENT\tWhy$, \"fault, cleared\"\n"
                           "\tEND\n"),
              std::string::npos)
        << written;
    EXPECT_EQ(written.find("UNMASK_CONTROL"), std::string::npos) << written;
    EXPECT_EQ(users(*program("Alpha")), "\nThe register S");
}

TEST_F(automaticControlsTest, AnalogThresholdOfTheValueControl)
{
    program("Calc");
    gregister* reg = loadRegister("ANALOG_REG A\nEND\n").reg;
    using analog = CAnalogAutomaticControlsDialog;
    withControls(3, reg, [this](CDialog& c) {
        EXPECT_EQ(c.templateId(), 850);
        EXPECT_FALSE(c.isControlEnabled(analog::thresholdBoxId));
        c.selectItem(valueCombo, 1);
        EXPECT_TRUE(c.isControlEnabled(analog::thresholdBoxId));
        // The field needs both a value program and the ticked box; choosing the program enables
        // only the box.
        EXPECT_FALSE(c.isControlEnabled(analog::thresholdId));
        clickButton(c, analog::thresholdBoxId);
        EXPECT_TRUE(c.isControlEnabled(analog::thresholdId));
        // A threshold must be above 0. After a refusal the dialog stays open with the focus in the
        // field, so the next round can type again.
        for (const char* text : {"", "0", "-1"}) {
            c.setControlText(analog::thresholdId, text);
            c.sendCommand(IDOK);
            EXPECT_EQ(user.lastMessage().promptId, 10718) << text;
            EXPECT_TRUE(c.hasFocus(analog::thresholdId));
        }
        c.setControlText(analog::thresholdId, "2");
        clickButton(c, analog::decibelId);
        c.sendCommand(IDOK);
    });
    // The sign carries the unit: 2 in decibels is held as -2 and written as MIN_CHANGE_DB 2. No
    // threshold is held as 0, as the last check shows.
    EXPECT_EQ(reg->getAnalogSupplement()->getMinimumChange(), -2);
    EXPECT_NE(writtenRegister(*reg).find("\tMIN_CHANGE_DB\t2\n"), std::string::npos);

    // Without a value program the threshold goes, checked or not.
    withControls(3, reg, [](CDialog& c) {
        EXPECT_TRUE(c.isChecked(analog::thresholdBoxId));
        // The stored -2 is shown without its sign.
        EXPECT_EQ(c.controlText(analog::thresholdId).view(), "2");
        c.selectItem(valueCombo, 0);
        EXPECT_FALSE(c.isControlEnabled(analog::thresholdBoxId));
        c.sendCommand(IDOK);
    });
    EXPECT_EQ(reg->getAnalogSupplement()->getMinimumChange(), 0);
}

TEST_F(automaticControlsTest, ControlsForSpecificValues)
{
    program("One");
    program("Two");
    gregister* reg = loadRegister("DIGITAL_REG D\nVALUE_CONTROL 1\nPROGRAM One\nEND\nVALUE_CONTROL 2\nPROGRAM Two\n"
                                  "ARGUMENT N, 2\nEND\nVALUE_CONTROL 3\nPROGRAM One\nEND\nVALUE_CONTROL 5\nPROGRAM Two\n"
                                  "END\nEND\n")
                       .reg;
    withControls(2, reg, [this](CDialog& c) {
        auto& dialog = dynamic_cast<CDigitalAutomaticControlsDialog&>(c);
        EXPECT_EQ(c.templateId(), 685);
        EXPECT_EQ(items(c, digitalControls::listId),
                  (std::vector<std::string>{"1\tOne", "2\tTwo (N = 2)", "3\tOne", "5\tTwo"}));
        // 1, 2, 3 and 5 are taken, so 4 is the first gap. Selecting the row of 1 changes nothing,
        // as counting on from it passes 2 and 3 and ends at 4 too.
        EXPECT_EQ(dialog.nextFreeValue(), 4u);
        c.selectItem(digitalControls::listId, 0);
        EXPECT_EQ(dialog.nextFreeValue(), 4u);

        // Edit 5 to 2: the existing control of 2 goes after Yes.
        c.selectItem(digitalControls::listId, 3);
        user.scripts.push_back([this](CDialog& v) {
            EXPECT_EQ(v.templateId(), 686);
            EXPECT_EQ(v.windowTitle(), "Edit Value Control");
            EXPECT_EQ(v.controlText(valueControl::valueId).view(), "5");
            EXPECT_EQ(v.controlText(valueControl::programId).view(), "Two");
            v.setControlText(valueControl::valueId, "2");
            // Item 0 is One: this list has no "<None>" entry in front, unlike the combo boxes of
            // the rows.
            v.selectItem(valueControl::programId, 0);
            // No leaves the value dialog open with its entries, so the same OK can be sent again
            // and answered with Yes.
            user.answers.push_back(ganswer::no);
            v.sendCommand(IDOK);
            EXPECT_EQ(user.lastMessage().promptId, 10229);
            EXPECT_FALSE(v.hasEnded());
            user.answers.push_back(ganswer::yes);
            v.sendCommand(IDOK);
        });
        c.sendCommand(digitalControls::editId);
        // The edited row moves from the end to the place of 2 and stays selected. The old control
        // of 2 is gone together with its argument N, so no brackets follow the name.
        EXPECT_EQ(items(c, digitalControls::listId), (std::vector<std::string>{"1\tOne", "2\tOne", "3\tOne"}));
        EXPECT_EQ(c.selectedItem(digitalControls::listId), 1);

        // New proposes the first free value after the selected run.
        user.scripts.push_back([this](CDialog& v) {
            EXPECT_EQ(v.windowTitle(), "New Value Control");
            // The selected row is 2 and 3 is taken, which leaves 4.
            EXPECT_EQ(v.controlText(valueControl::valueId).view(), "4");
            v.setControlText(valueControl::valueId, "x");
            v.sendCommand(IDOK);
            EXPECT_EQ(user.lastMessage().promptId, 10082);
            EXPECT_FALSE(v.hasEnded());
            v.setControlText(valueControl::valueId, "4");
            v.sendCommand(IDOK);
        });
        c.sendCommand(digitalControls::newId);
        // Row 3 is the 4 just added. Deleting the last row selects the one before it, index 2.
        c.selectItem(digitalControls::listId, 3);
        c.sendCommand(digitalControls::deleteId);
        EXPECT_EQ(c.selectedItem(digitalControls::listId), 2);
        c.sendCommand(IDOK);
    });
    std::string written = writtenRegister(*reg);
    // The closing END of the register follows directly on value 3, so neither the former 5 nor the
    // deleted 4 was written.
    EXPECT_NE(written.find("\tVALUE_CONTROL\t1\n\t\tPROGRAM\t\tOne\n\tEND\n"
                           "\tVALUE_CONTROL\t2\n\t\tPROGRAM\t\tOne\n\tEND\n"
                           "\tVALUE_CONTROL\t3\n\t\tPROGRAM\t\tOne\n\tEND\nEND\n"),
              std::string::npos)
        << written;
    // Two was named by the controls of 2 and 5. With both gone the register must no longer count
    // as its user.
    EXPECT_EQ(users(*program("Two")), "");
}

// New with a value already listed replaces that value's row after Yes: the
// list and the register hold one control for it.
TEST_F(automaticControlsTest, NewForAListedValueReplacesItsRow)
{
    program("One");
    program("Two");
    gregister* reg =
        loadRegister("DIGITAL_REG D\nVALUE_CONTROL 1\nPROGRAM One\nEND\nVALUE_CONTROL 2\nPROGRAM One\nEND\nEND\n").reg;
    withControls(2, reg, [this](CDialog& c) {
        user.scripts.push_back([this](CDialog& v) {
            v.setControlText(valueControl::valueId, "1");
            v.selectItem(valueControl::programId, 1);
            // The question comes up inside the OK command below, so its answer has to be waiting
            // by then.
            user.answers.push_back(ganswer::yes);
            v.sendCommand(IDOK);
            EXPECT_EQ(user.lastMessage().promptId, 10229);
        });
        c.sendCommand(digitalControls::newId);
        // The row of 1 changes from One to Two, keeps its place and becomes the selected one.
        EXPECT_EQ(items(c, digitalControls::listId), (std::vector<std::string>{"1\tTwo", "2\tOne"}));
        EXPECT_EQ(c.selectedItem(digitalControls::listId), 0);
        c.sendCommand(IDOK);
    });
    std::string written = writtenRegister(*reg);
    EXPECT_NE(written.find("\tVALUE_CONTROL\t1\n\t\tPROGRAM\t\tTwo\n\tEND\n"
                           "\tVALUE_CONTROL\t2\n\t\tPROGRAM\t\tOne\n\tEND\nEND\n"),
              std::string::npos)
        << written;
}

TEST_F(automaticControlsTest, ArgumentsOfAValueControlKeepUniqueNames)
{
    program("P");
    gregister* reg = loadRegister("DIGITAL_REG D\nVALUE_CONTROL 7\nPROGRAM P\nARGUMENT SPEED$, \"1\"\n"
                                  "ARGUMENT A$, \"a\"\nARGUMENT B$, \"b\"\nEND\nEND\n")
                       .reg;
    withControls(2, reg, [this](CDialog& c) {
        c.selectItem(digitalControls::listId, 0);
        user.scripts.push_back([this](CDialog& v) {
            // The list is sorted by name, although SPEED$ comes first in the register text.
            EXPECT_EQ(items(v, valueControl::argumentsId),
                      (std::vector<std::string>{"A$ = \"a\"", "B$ = \"b\"", "SPEED$ = \"1\""}));
            EXPECT_FALSE(v.isControlEnabled(valueControl::editId));
            // Speed$ clashes with SPEED$: Cancel reopens the editor, where
            // it becomes Rate$.
            newStringArgument("Speed$", "2");
            // One New runs the editor twice: Speed$ raises 10227, because names are compared
            // without regard to case, and after Cancel the second script types Rate$. The type is
            // not asked for again, so a single type script is enough.
            user.answers.push_back(ganswer::cancel);
            editArgument("Rate$", "3");
            v.sendCommand(valueControl::newId);
            EXPECT_EQ(user.lastMessage().promptId, 10227);
            EXPECT_EQ(items(v, valueControl::argumentsId),
                      (std::vector<std::string>{"A$ = \"a\"", "B$ = \"b\"", "Rate$ = \"3\"", "SPEED$ = \"1\""}));
            EXPECT_EQ(v.selectedItem(valueControl::argumentsId), 2);
            EXPECT_TRUE(v.isControlEnabled(valueControl::editId));

            // Deleting the first leaves nothing selected.
            v.selectItem(valueControl::argumentsId, 0);
            // This differs from the list of value controls above, where a delete selects a
            // remaining row. Edit and Delete depend on a selection, so both become disabled here.
            v.sendCommand(valueControl::deleteId);
            EXPECT_EQ(v.itemCount(valueControl::argumentsId), 3);
            EXPECT_EQ(v.selectedItem(valueControl::argumentsId), -1);
            EXPECT_FALSE(v.isControlEnabled(valueControl::editId));
            EXPECT_FALSE(v.isControlEnabled(valueControl::deleteId));

            // Renaming onto another name and cancelling the editor leaves
            // the argument as it was.
            v.selectItem(valueControl::argumentsId, 1);
            // With A$ deleted, row 1 is Rate$. The name speed$ clashes with SPEED$, and no further
            // script is queued for the editor, so Rate$ keeps its value 3.
            user.answers.push_back(ganswer::cancel);
            editArgument("speed$", "9");
            v.sendCommand(valueControl::editId);
            EXPECT_EQ(items(v, valueControl::argumentsId),
                      (std::vector<std::string>{"B$ = \"b\"", "Rate$ = \"3\"", "SPEED$ = \"1\""}));
            v.sendCommand(IDOK);
        });
        c.sendCommand(digitalControls::editId);
        c.sendCommand(IDOK);
    });
    // The arguments kept stay in the order read, the new one follows.
    EXPECT_NE(writtenRegister(*reg).find("\t\tPROGRAM\t\tP\n"
                                         "\t\tARGUMENT\tSPEED$, 1\n"
                                         "\t\tARGUMENT\tB$, b\n"
                                         "\t\tARGUMENT\tRate$, 3\n"),
              std::string::npos)
        << writtenRegister(*reg);
}

} // namespace
