/*
 * Checks the dialog that edits the arguments of several calls at once. The arguments of two calls
 * are gathered into a gprogramArgumentSet, the dialog changes a copy of it, and applyTo() carries
 * the changes back to each call. The tests create the dialog without running it modally, send it
 * commands, then call applyEdits() and compare the calls; editors and questions that open on the
 * way take queued scripts and answers.
 */
#include "sclUiFixture.h"

#include "scl/gprocessorCall.h"
#include "scl/ui/CEditArgumentDialogBase.h"
#include "scl/ui/CSelectArgumentTypeDialog.h"
#include "scl/gprogramArgumentSet.h"
#include "scl/ui/CEditMultipleProgramArgumentsDialog.h"
#include "shell/CArgumentListBox.h"

#include <algorithm>

namespace {

using dialogType = CEditMultipleProgramArgumentsDialog;

gprogramArgument numerical(const char* name, double value)
{
    gprogramArgument a(1);
    a.setName(name);
    a.setNumber(value);
    return a;
}

gprogramArgument text(const char* name, const char* value)
{
    gprogramArgument a(2);
    a.setName(name);
    a.setString(value);
    return a;
}

// Sorted, so that comparisons do not depend on the order in which a call holds its arguments.
std::vector<std::string> argumentsOf(const gprocessorCall& call)
{
    std::vector<std::string> out;
    for (int i = 0; i < call.argumentCount(); ++i) {
        if (const gprogramArgument* a = call.getArgument(i))
            out.emplace_back(describeProgramArgument(*a).view());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Two selected objects: one passes Speed = 1, the other Speed = 2 and
// Mode$ = "x". The dialog edits a copy with its states cleared, as the
// screen editor's pages hand it over.
struct multipleArguments : sclUiTest {
    void SetUp() override
    {
        first.addArgumentCopy(numerical("Speed", 1), true);
        second.addArgumentCopy(numerical("Speed", 2), true);
        second.addArgumentCopy(text("Mode$", "x"), true);
        gathered.gather(first);
        gathered.gather(second);
        edited.assign(gathered);
        // With the states cleared, an argument that the dialog leaves alone is not applied: Mode$
        // stays in the second call and does not appear in the first.
        edited.clearStates();
    }
    void applyEdits()
    {
        edited.applyTo(first, first);
        edited.applyTo(second, second);
    }
    // Only queues the script, so it has to come before the command that opens the editor. The
    // lambda keeps the two pointers until then; the string literals passed in live long enough.
    void editArgument(const char* name, const char* value)
    {
        user.scripts.push_back([name, value](CDialog& d) {
            d.setControlText(CEditArgumentDialogBase::nameId, name);
            d.setControlText(CEditArgumentDialogBase::valueId, value);
            d.sendCommand(IDOK);
        });
    }
    std::vector<std::string> rows(const CDialog& d) const
    {
        std::vector<std::string> out;
        for (int i = 0; i < d.itemCount(dialogType::listId); ++i)
            out.emplace_back(d.itemText(dialogType::listId, i).view());
        return out;
    }
    static bool greyed(CDialog& d, int row) { return dynamic_cast<CArgumentListBox*>(d.control(dialogType::listId))->isItemDisabled(row); }

    gprocessorCall first;
    gprocessorCall second;
    gprogramArgumentSet gathered;
    gprogramArgumentSet edited;
};

TEST_F(multipleArguments, MixedArgumentsAreGreyedAndStartEmpty)
{
    dialogType d(edited);
    d.ensureInitialized();
    EXPECT_EQ(d.templateId(), 678);
    // Mode$ has one value wherever it occurs, so it is shown; Speed is 1 in one call and 2 in the
    // other, so only the name is. Both are greyed: Mode$ is missing from the first call and Speed
    // differs.
    EXPECT_EQ(rows(d), (std::vector<std::string>{"Mode$ = \"x\"", "Speed"}));
    EXPECT_TRUE(greyed(d, 0));
    EXPECT_TRUE(greyed(d, 1));
    EXPECT_FALSE(d.isControlEnabled(dialogType::editId));

    d.selectItem(dialogType::listId, 1);
    EXPECT_TRUE(d.isControlEnabled(dialogType::editId));
    std::string shownValue;
    user.scripts.push_back([&shownValue](CDialog& e) {
        shownValue = e.controlText(CEditArgumentDialogBase::valueId).view();
        e.setControlText(CEditArgumentDialogBase::valueId, "5");
        e.sendCommand(IDOK);
    });
    d.sendCommand(dialogType::editId);
    // The editor starts from 0 and takes neither 1 nor 2.
    EXPECT_EQ(shownValue, "0");
    EXPECT_EQ(rows(d), (std::vector<std::string>{"Mode$ = \"x\"", "Speed = 5"}));
    EXPECT_FALSE(greyed(d, 1));
    applyEdits();
    EXPECT_EQ(argumentsOf(first), std::vector<std::string>{"Speed = 5"});
    EXPECT_EQ(argumentsOf(second), (std::vector<std::string>{"Mode$ = \"x\"", "Speed = 5"}));
}

TEST_F(multipleArguments, DeleteTakesTheArgumentFromEveryObject)
{
    dialogType d(edited);
    d.ensureInitialized();
    d.selectItem(dialogType::listId, 1);
    d.sendCommand(dialogType::deleteId);
    EXPECT_EQ(rows(d), std::vector<std::string>{"Mode$ = \"x\""});
    EXPECT_EQ(d.selectedItem(dialogType::listId), 0);
    // The first delete has moved the selection to Mode$, so no row needs selecting here.
    d.sendCommand(dialogType::deleteId);
    EXPECT_FALSE(d.isControlEnabled(dialogType::deleteId));
    applyEdits();
    EXPECT_TRUE(argumentsOf(first).empty());
    EXPECT_TRUE(argumentsOf(second).empty());
}

// Deleting rows one by one, at any place, down to one row and to none: a
// row stays selected while there is one, at the place of the deleted row
// or the last, and Edit and Delete are there only while one is.
TEST_F(multipleArguments, ButtonsFollowTheRowsLeftAfterEachDelete)
{
    // Each list gives the row to delete at each step, counted in the rows then left: first row
    // each time, last row each time, and two mixed orders.
    const std::vector<int> deletions[] = {{0, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    for (const std::vector<int>& order : deletions) {
        gprocessorCall call;
        for (const char* name : {"A", "B", "C"})
            call.addArgumentCopy(numerical(name, 1), true);
        gprogramArgumentSet set;
        set.gather(call);
        dialogType d(set);
        d.ensureInitialized();
        ASSERT_EQ(rows(d).size(), 3u);
        for (int row : order) {
            SCOPED_TRACE(testing::Message() << "deleting row " << row << " of " << rows(d).size());
            d.selectItem(dialogType::listId, row);
            d.sendCommand(dialogType::deleteId);
            const int left = static_cast<int>(rows(d).size());
            // Deleting row 2 of 3 leaves 2 rows and selects min(2, 1) = 1; deleting the only row
            // leaves none and gives -1.
            EXPECT_EQ(d.selectedItem(dialogType::listId), left > 0 ? std::min(row, left - 1) : -1);
            for (int id : {dialogType::editId, dialogType::deleteId})
                EXPECT_EQ(d.isControlEnabled(id), left > 0) << id;
            EXPECT_TRUE(d.isControlEnabled(dialogType::newId));
        }
    }
}

TEST_F(multipleArguments, RenamingOntoAnotherArgumentAsksFirst)
{
    dialogType d(edited);
    d.ensureInitialized();
    d.selectItem(dialogType::listId, 1);
    // Speed becomes a new name of its own.
    editArgument("Rate", "3");
    d.sendCommand(dialogType::editId);
    EXPECT_EQ(rows(d), (std::vector<std::string>{"Mode$ = \"x\"", "Rate = 3"}));

    // A new Rate exists in every object now: replace after the question;
    // Cancel there edits again.
    user.scripts.push_back([](CDialog& t) {
        EXPECT_EQ(t.templateId(), 593);
        t.sendCommand(IDOK);
    });
    // Scripts and answers are separate queues used in turn: RATE = 4 is refused by Cancel, RATE =
    // 7 replaces Rate after OK. Names compare without case, and the row takes the new spelling.
    editArgument("RATE", "4");
    user.answers.push_back(ganswer::cancel);
    editArgument("RATE", "7");
    user.answers.push_back(ganswer::ok);
    d.sendCommand(dialogType::newId);
    EXPECT_EQ(promptIds(), (std::vector<int>{10227, 10227}));
    EXPECT_EQ(rows(d), (std::vector<std::string>{"Mode$ = \"x\"", "RATE = 7"}));
    applyEdits();
    // The rename took Speed out of both calls, so neither 1 nor 2 is left.
    EXPECT_EQ(argumentsOf(first), std::vector<std::string>{"RATE = 7"});
    EXPECT_EQ(argumentsOf(second), (std::vector<std::string>{"Mode$ = \"x\"", "RATE = 7"}));
}

} // namespace
