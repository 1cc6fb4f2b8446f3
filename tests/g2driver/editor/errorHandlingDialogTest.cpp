/*
 * Drives the error handling dialog from inside the driver dialog and checks the messages it shows,
 * its controls and the driver as saved afterwards. A script for a nested dialog is queued on the
 * user first, and the command that opens the dialog then plays it. Scripts press buttons as a user
 * would, so a refused OK leaves the dialog open and the script can go on with the same edits. What
 * reached the driver is checked after runErrorHandling returns, when both dialogs have ended.
 */
#include "driverDialogFixture.h"
#include "g2driver/editor/CEditErrorCodeDialog.h"
#include "g2driver/editor/CErrorHandlingDialog.h"

#include <functional>

namespace {

using D = CEditG2DeviceDriverDialog;
using H = CErrorHandlingDialog;
using E = CEditErrorCodeDialog;

class errorHandlingTest : public driverDialogTest {
protected:
    // Opens the driver dialog on the source (Edit mode when given), then
    // Error Handling with the script, then ends the driver dialog with
    // driverEnd.
    void runErrorHandling(g2driver* driver, std::function<void(H&)> script, int driverEnd = IDOK)
    {
        runDriverDialog(driver, driver, [&](D& d) {
            // A null driver means a new one, with no source to take a tag from, so the helper
            // types one.
            if (!driver)
                d.setControlText(D::tagId, "Pump");
            // Must be queued before errorHandlingId is sent, since that command runs the dialog
            // and plays the script before it returns. For the same reason the captured references
            // still refer to living objects when the script uses them.
            user.scripts.push_back([&](CDialog& h) {
                EXPECT_EQ(h.templateId(), H::templateId);
                script(static_cast<H&>(h));
                // A script that ended the dialog itself is left alone. After a refused OK, or with
                // no OK at all, Cancel closes it so that driverEnd can reach the driver dialog,
                // and the edits are dropped.
                if (!h.hasEnded())
                    h.sendCommand(IDCANCEL);
            });
            d.sendCommand(D::errorHandlingId);
            d.sendCommand(driverEnd);
        });
    }
    // Answers the next Edit Error Code dialog.
    void answerCode(const char* tag, int typeId, int okCount = 1)
    {
        // Captures by value because the script runs after answerCode has returned. The tag is
        // still only a pointer, so its text must live until then, as a string literal does.
        user.scripts.push_back([=](CDialog& e) {
            EXPECT_EQ(e.templateId(), E::templateId);
            if (tag)
                e.setControlText(E::tagId, tag);
            // A type id of 0 keeps the type the dialog opened with, as a null tag keeps its text.
            if (typeId) {
                e.setChecked(typeId, true);
                e.sendCommand(typeId);
            }
            for (int i = 0; i < okCount && !e.hasEnded(); ++i)
                e.sendCommand(IDOK);
        });
    }
    static void check(H& h, int id)
    {
        // The state comes first and the command second, so that the dialog's handler finds the new
        // choice when it runs.
        h.setChecked(id, true);
        h.sendCommand(id);
    }
    static void chooseMain(H& h, const char* tag)
    {
        select(h, H::mainCodeId, tag);
        // QComboBox emits activated for a user's choice but not when code changes the index, so
        // the signal is sent by hand, after the selection, with the index just chosen.
        emit h.controlAs<QComboBox>(H::mainCodeId)->activated(h.selectedItem(H::mainCodeId));
    }
};

TEST_F(errorHandlingTest, NewDriverOpensWithIgnoreAllOtherAndNoMainCode)
{
    runErrorHandling(nullptr, [](H& h) {
        EXPECT_EQ(h.itemCount(H::codesId), 0);
        EXPECT_EQ(items(h, H::mainCodeId), std::vector<std::string>{"<None>"});
        // The id arrays share one index per rule: 0 is the ignore rule, 1 the reinitialize rule
        // and 2 the retry rule.
        EXPECT_TRUE(h.isChecked(H::otherIds[0]));
        EXPECT_TRUE(h.isChecked(H::noneIds[1]));
        EXPECT_TRUE(h.isChecked(H::noneIds[2]));
        // The "only these" options need a main code to take values from, and a new driver has
        // none.
        for (int rule = 0; rule < 3; ++rule)
            EXPECT_FALSE(h.isControlEnabled(H::onlyIds[rule]));
        // The delay and retry defaults are shown even though rule 2 stands at None, which is why
        // both fields are disabled.
        EXPECT_EQ(h.controlText(H::delayId).view(), "0.25");
        EXPECT_EQ(h.controlText(H::retriesId).view(), "3");
        EXPECT_FALSE(h.isControlEnabled(H::delayId));
        EXPECT_FALSE(h.isControlEnabled(H::retriesId));
        for (int id : {H::editId, H::deleteId, H::duplicateId})
            EXPECT_FALSE(h.isControlEnabled(id));
    });
}

TEST_F(errorHandlingTest, OpensWithTheDriversRecordAndOkWritesItBack)
{
    runErrorHandling(meter(), [](H& h) {
        EXPECT_EQ(items(h, H::codesId), (std::vector<std::string>{"Message", "Fault"}));
        // The list keeps the codes' own order, while the combo puts "<None>" first and sorts the
        // tags after it.
        EXPECT_EQ(items(h, H::mainCodeId), (std::vector<std::string>{"<None>", "Fault", "Message"}));
        EXPECT_EQ(h.itemText(H::mainCodeId, h.selectedItem(H::mainCodeId)).view(), "Fault");
        EXPECT_TRUE(h.isChecked(H::onlyIds[0]));
        EXPECT_EQ(h.controlText(H::valuesIds[0]).view(), "1, 2");
        EXPECT_TRUE(h.isChecked(H::otherIds[2]));
        EXPECT_EQ(h.controlText(H::delayId).view(), "0.1");
        EXPECT_TRUE(h.isControlEnabled(H::retriesId));
        h.sendCommand(IDOK);
        EXPECT_TRUE(h.hasEnded());
    });
    // An OK without edits has to give back the same text, which would show a field that changes on
    // its way through the dialog.
    EXPECT_EQ(saved(), expected());
}

TEST_F(errorHandlingTest, ExactlyOneRuleTakesAllOther)
{
    runErrorHandling(meter(), [](H& h) {
        // The meter opens with rule 2 on "All other", so ticking it for rule 0 as well makes two
        // and the first OK is refused. Setting rules 0 and 2 to None leaves no rule with it, and
        // the second OK is refused with the other message.
        check(h, H::otherIds[0]);
        h.sendCommand(IDOK);
        check(h, H::noneIds[0]);
        check(h, H::noneIds[2]);
        h.sendCommand(IDOK);
    }, IDCANCEL);
    EXPECT_EQ(messageTexts(),
              (std::vector<std::string>{
                  "Please select the \"All other\" option for only one of the types of error handling.",
                  "Please select the \"All other\" option for one of the types of error handling."}));
}

// One row of the table below: either message or written is set, and the other is null.
struct valuesCase {
    const char* mainCode;
    const char* text;
    const char* message; // null: accepted
    const char* written; // the IGNORE_ERRORS line when accepted
};

TEST_F(errorHandlingTest, ValueTextsOfOnlyTheseRules)
{
    // The main code decides how the text is read: a comma-separated list of numbers for Fault, a
    // regular expression for Message. Numbers have to fit 32 bits, so 4294967295 is taken while
    // 4294967296 and the twenty nines are refused instead of wrapping round. An empty item, as in
    // "1,,2" or after a trailing comma, is refused too.
    const valuesCase cases[] = {
        {"Fault", "1, 2, 3", nullptr, "IGNORE_ERRORS\tVALUES, 1, 2, 3"},
        {"Fault", "4", nullptr, "IGNORE_ERRORS\tVALUES, 4"},
        {"Fault", "1,,2", "Please enter a list of error values separated by commas.", nullptr},
        {"Fault", "1, 2,", "Please enter a list of error values separated by commas.", nullptr},
        {"Fault", "1 2", "Please enter a list of error values separated by commas.", nullptr},
        {"Fault", "0, 4294967295", nullptr, "IGNORE_ERRORS\tVALUES, 0, 4294967295"},
        {"Fault", "1, 4294967296", "Please enter a list of error values separated by commas.", nullptr},
        {"Fault", "99999999999999999999", "Please enter a list of error values separated by commas.", nullptr},
        {"Fault", "", "Please enter some error values, or select the \"None\" or \"All other\" option.", nullptr},
        {"Message", "E[0-9]+", nullptr, "IGNORE_ERRORS\tVALUES, E[0-9]+"},
        {"Message", "E[", "The text you entered for the error values in not a valid regular expression.", nullptr},
        {"Message", "",
         "Please enter a regular expression for the error values, or select the \"None\" or \"All other\" option.",
         nullptr},
    };
    for (const valuesCase& c : cases) {
        // The cases share one driver and each accepted one changes it, so the text to compare with
        // is taken anew every time. When "1,,2" is refused, for example, the record still has to
        // hold the 4 of the case before.
        const std::string before = saved();
        user.messages.clear();
        runErrorHandling(meter(), [&c](H& h) {
            chooseMain(h, c.mainCode);
            // onlyIds[0] is not ticked here: the meter opens with it, and the accepted cases keep
            // it.
            h.setControlText(H::valuesIds[0], c.text);
            h.sendCommand(IDOK);
            if (c.message) {
                EXPECT_FALSE(h.hasEnded()) << c.text;
            }
        });
        if (c.message) {
            EXPECT_EQ(messageTexts(), std::vector<std::string>{c.message}) << c.text;
            EXPECT_EQ(saved(), before) << c.text;
            continue;
        }
        EXPECT_EQ(messageTexts(), std::vector<std::string>{}) << c.text;
        EXPECT_NE(saved().find(c.written), std::string::npos) << c.text;
        // This compares addresses, so the record has to refer to the code in the driver's own
        // table and not to an equal one elsewhere.
        EXPECT_EQ(meter()->errorHandling().getErrorCode(), meter()->errorCodes().find(c.mainCode));
    }
}

TEST_F(errorHandlingTest, NoMainCodeTurnsOnlyTheseIntoNone)
{
    runErrorHandling(meter(), [](H& h) {
        // The meter opens with rule 0 on "only these" and the values 1, 2. Without a main code
        // that option cannot stand, so the rule falls back to None and its text field is disabled.
        chooseMain(h, "<None>");
        EXPECT_TRUE(h.isChecked(H::noneIds[0]));
        EXPECT_FALSE(h.isControlEnabled(H::valuesIds[0]));
        EXPECT_FALSE(h.isControlEnabled(H::onlyIds[1]));
        h.sendCommand(IDOK);
    });
    EXPECT_EQ(meter()->errorHandling().getErrorCode(), nullptr);
    EXPECT_EQ(meter()->errorHandling().ignoreSet().getKind(), g2driverErrorValueSet::none);
}

TEST_F(errorHandlingTest, RetryLimits)
{
    struct retryCase {
        const char* delay;
        const char* retries;
        bool accepted;
    };
    // The delay is kept in whole thousandths of the number typed: 4294967 becomes 4294967000,
    // which fits 32 bits, and anything above 4294967 is refused. 0.0019 is 1.9 thousandths and is
    // cut to 1, not rounded to 2. Retries run from 2 to 2147483646, so 1 and 2147483647 fall just
    // outside.
    const retryCase cases[] = {{"4294967", "2147483646", true}, {"4294967.1", "3", false},
                               {"1", "1", false},               {"1", "2147483647", false},
                               {"x", "3", false},               {"0.0019", "2", true}};
    for (const retryCase& c : cases) {
        user.messages.clear();
        runErrorHandling(meter(), [&c](H& h) {
            h.setControlText(H::delayId, c.delay);
            h.setControlText(H::retriesId, c.retries);
            h.sendCommand(IDOK);
        });
        EXPECT_EQ(user.messages.empty(), c.accepted) << c.delay << " " << c.retries;
    }
    // These are the values of the last case, which therefore has to stay an accepted one.
    EXPECT_EQ(meter()->errorHandling().getRetryDelay().get(), 1u);
    EXPECT_EQ(meter()->errorHandling().getRetries(), 2);
}

TEST_F(errorHandlingTest, CodesAreMadeDeletedAndGuarded)
{
    runErrorHandling(meter(), [this](H& h) {
        // Fault is used by an error element: not deleted.
        select(h, H::codesId, "Fault");
        h.sendCommand(H::deleteId);
        EXPECT_EQ(user.messages.size(), 1u);
        EXPECT_EQ(items(h, H::codesId), (std::vector<std::string>{"Message", "Fault"}));
        // The same tag again is refused; another is taken.
        answerCode(nullptr, 0, 1);
        // The answer changes nothing, so the copy is offered with the tag Fault that the driver
        // already has.
        h.sendCommand(H::duplicateId);
        EXPECT_EQ(user.lastMessage().text,
                  "The device driver already has an error code with this tag. Please enter a different tag.");
        answerCode("Alarm", E::stringId);
        h.sendCommand(H::newId);
        EXPECT_EQ(items(h, H::codesId), (std::vector<std::string>{"Message", "Fault", "Alarm"}));
        EXPECT_EQ(items(h, H::mainCodeId), (std::vector<std::string>{"<None>", "Alarm", "Fault", "Message"}));
        // Alarm sorts in front of Fault and moves it from index 1 to 2, so the choice has to
        // follow the code and not the position.
        EXPECT_EQ(h.itemText(H::mainCodeId, h.selectedItem(H::mainCodeId)).view(), "Fault");
        // A new, unused code that is the main code goes, and "<None>" is chosen.
        chooseMain(h, "Alarm");
        select(h, H::codesId, "Alarm");
        h.sendCommand(H::deleteId);
        EXPECT_EQ(items(h, H::codesId), (std::vector<std::string>{"Message", "Fault"}));
        EXPECT_EQ(h.selectedItem(H::mainCodeId), 0);
        EXPECT_TRUE(h.isChecked(H::noneIds[0]));
        answerCode("Spare", 0);
        h.sendCommand(H::newId);
        // Rule 2 still holds "All other", so this OK is accepted although the main code is now
        // "<None>".
        h.sendCommand(IDOK);
    });
    EXPECT_NE(meter()->errorCodes().find("Spare"), nullptr);
    EXPECT_EQ(meter()->errorCodes().find("Spare")->getKind(), g2driverErrorCode::numerical);
    // Alarm was made and deleted within the same run, so it never shows up in the driver.
    EXPECT_EQ(meter()->errorCodes().find("Alarm"), nullptr);
}

TEST_F(errorHandlingTest, UsedCodeKeepsItsType)
{
    runErrorHandling(meter(), [this](H& h) {
        user.scripts.push_back([](CDialog& e) {
            EXPECT_TRUE(e.controlAs<QLineEdit>(E::tagId)->isReadOnly());
            e.setChecked(E::stringId, true);
            // The command is what gets refused: the dialog shows the message and sets the type
            // back to numerical, so the OK that follows has nothing wrong to store.
            e.sendCommand(E::stringId);
            EXPECT_TRUE(e.isChecked(E::numericalId));
            e.sendCommand(IDOK);
        });
        select(h, H::codesId, "Fault");
        h.sendCommand(H::editId);
        h.sendCommand(IDOK);
    });
    ASSERT_EQ(user.messages.size(), 1u);
    // rfind with position 0 can match only at the start, which leaves the list of users after the
    // heading unchecked.
    EXPECT_EQ(user.lastMessage().text.rfind("You cannot change the type of this this object because it is used by the "
                                        "following:\n",
                                        0),
              0u);
    EXPECT_EQ(meter()->errorCodes().find("Fault")->getKind(), g2driverErrorCode::numerical);
}

TEST_F(errorHandlingTest, CancelLeavesCodesAndRecord)
{
    runErrorHandling(meter(), [this](H& h) {
        answerCode("Spare", E::stringId);
        h.sendCommand(H::newId);
        select(h, H::codesId, "Message");
        h.sendCommand(H::deleteId);
        check(h, H::noneIds[2]);
        check(h, H::otherIds[1]);
        // The driver dialog still ends with OK after this, so it is this Cancel alone that keeps
        // the new code, the deletion and the changed rules out of the driver.
        h.sendCommand(IDCANCEL);
    });
    EXPECT_EQ(saved(), expected());
}

} // namespace

namespace {

TEST_F(errorHandlingTest, PatternWithSeparatorsReadsBackFromTheSavedFile)
{
    runErrorHandling(meter(), [](H& h) {
        chooseMain(h, "Message");
        // The pattern holds a comma, quotes and a space, characters that could be mistaken for
        // separators or quoting when the saved line is read.
        h.setControlText(H::valuesIds[1], "E,\"x\" [0-9]+");
        check(h, H::onlyIds[1]);
        check(h, H::noneIds[0]);
        h.sendCommand(IDOK);
        EXPECT_TRUE(h.hasEnded());
    });
    std::string first = saved();
    std::string path = folder.path("again.stn");
    putFile(path, first);
    // Empties the station first, so that meter() below finds the driver read from the file and not
    // the one just edited.
    emptyAll();
    ASSERT_EQ(loadObjectFile(gstrSlice(path.c_str()), false, false), gloadError::none);
    EXPECT_EQ(saved(), first);
    gstr shown("");
    meter()->errorHandling().reinitSet().pattern().toString(shown, true);
    EXPECT_EQ(shown.view(), "E,\"x\" [0-9]+");
}

} // namespace
