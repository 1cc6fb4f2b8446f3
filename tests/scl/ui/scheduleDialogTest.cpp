/*
 * Drives the dialog that edits a gexecutionTime rule: what it shows on opening, which fields its
 * radio buttons enable, what it refuses, and the rule it yields. A test builds the dialog, calls
 * ensureInitialized before touching the controls, fills in fields and sends IDOK. Where the rule
 * matters, it is then read back through makeExecutionTime. The fixture's recordingResponder
 * collects the messages, which show whether input was refused. Minutes are compared as an ordered
 * list, while hours, days and weekdays are bit masks.
 */
#include "platform/recordingResponder.h"
#include "scl/gexecutionTime.h"
#include "scl/ui/CScheduleExecutionTimeDialog.h"
#include "support/ui/temporarySettings.h"

#include <QAbstractButton>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using dialogType = CScheduleExecutionTimeDialog;

// googletest builds a new fixture for each test, so settings and recorded messages do not carry
// over. store is declared first and therefore outlives user.
struct scheduleDialog : testing::Test {
    temporarySettings store;
    recordingResponder user;

    // Uses the button's own click(), which emits the signals a user's click would. id must name a
    // button, since the result is used unchecked, and a disabled button would ignore the click.
    static void click(CDialog& d, int id) { d.controlAs<QAbstractButton>(id)->click(); }

    // Copies the minutes in stored order without sorting, so that callers can compare the order
    // too.
    static std::vector<int> minutesOf(const gexecutionTime& rule)
    {
        std::vector<int> out;
        for (int32_t i = 0; i < rule.getMinuteCount(); ++i)
            out.push_back(rule.getMinute(i));
        return out;
    }
};

TEST_F(scheduleDialog, NewRuleStartsUnrestrictedAndKeepsMinutesInTheirOrder)
{
    // Without a rule to edit, the dialog starts with the three "every" choices.
    dialogType dialog(nullptr);
    dialog.ensureInitialized();
    EXPECT_TRUE(dialog.isChecked(dialogType::everyHourId));
    EXPECT_TRUE(dialog.isChecked(dialogType::everyDayId));
    EXPECT_TRUE(dialog.isChecked(dialogType::everyWeekDayId));
    EXPECT_FALSE(dialog.isControlEnabled(dialogType::hoursId));
    EXPECT_FALSE(dialog.isControlEnabled(dialogType::daysId));
    // The weekday boxes have consecutive ids, so mondayId + 6 is the seventh and last one.
    EXPECT_FALSE(dialog.isControlEnabled(dialogType::mondayId + 6));

    // The repeated 30 is dropped rather than refused, and the rest keep the order typed, giving
    // {30, 0}.
    dialog.setControlText(dialogType::minutesId, "30, 0, 30");
    dialog.sendCommand(IDOK);
    ASSERT_TRUE(dialog.hasEnded());
    // The caller owns the rule that makeExecutionTime hands out.
    std::unique_ptr<gexecutionTime> rule(dialog.makeExecutionTime());
    EXPECT_EQ(minutesOf(*rule), (std::vector<int>{30, 0}));
    EXPECT_EQ(rule->getHours(), gexecutionTime::any);
    EXPECT_EQ(rule->getDaysOfMonth(), gexecutionTime::any);
    EXPECT_EQ(rule->getWeekDays(), gexecutionTime::any);
}

TEST_F(scheduleDialog, RadioButtonsEnableTheirFieldsAndRestrictTheRule)
{
    dialogType dialog(nullptr);
    dialog.ensureInitialized();
    click(dialog, dialogType::someHoursId);
    click(dialog, dialogType::someDaysId);
    click(dialog, dialogType::someWeekDaysId);
    EXPECT_TRUE(dialog.isControlEnabled(dialogType::hoursId));
    EXPECT_TRUE(dialog.isControlEnabled(dialogType::daysId));
    EXPECT_TRUE(dialog.isControlEnabled(dialogType::mondayId));
    // The three pairs are groups of their own.
    EXPECT_TRUE(dialog.isChecked(dialogType::someHoursId));
    // The weekday button was clicked last; in one shared group it would have unchecked these two.
    EXPECT_TRUE(dialog.isChecked(dialogType::someDaysId));

    dialog.setControlText(dialogType::minutesId, "15");
    dialog.setControlText(dialogType::hoursId, "17, 8");
    dialog.setControlText(dialogType::daysId, "31");
    dialog.setChecked(dialogType::mondayId, true);
    dialog.setChecked(dialogType::mondayId + 6, true);
    dialog.sendCommand(IDOK);
    ASSERT_TRUE(dialog.hasEnded());
    std::unique_ptr<gexecutionTime> rule(dialog.makeExecutionTime());
    // Bit n stands for hour n, so "17, 8" gives 256 + 131072 whatever the order typed.
    EXPECT_EQ(rule->getHours(), (1 << 8) | (1 << 17));
    // Day 31 takes the top bit of a 32-bit value, hence the unsigned comparison.
    EXPECT_EQ(static_cast<uint32_t>(rule->getDaysOfMonth()), 1u << 31);
    // Weekday bits count from 1: mondayId + i sets bit i + 1, so the first and seventh boxes give
    // 2 + 128 = 130.
    EXPECT_EQ(rule->getWeekDays(), (1 << 1) | (1 << 7));

    click(dialog, dialogType::everyWeekDayId);
    EXPECT_FALSE(dialog.isControlEnabled(dialogType::mondayId));
}

TEST_F(scheduleDialog, RefusedFieldsKeepTheDialogOpenWithTheFieldsMessage)
{
    // A radio or field of 0 skips that step. The rows probe the edges: a trailing comma, minute
    // 60, hour 24, days 0 and 32, and a restriction chosen with nothing entered for it.
    struct {
        const char* minutes;
        int radio;      // 0: none
        int field;
        const char* text;
        int message;
        int focused;
    } const cases[] = {
        {"", 0, 0, "", 10093, dialogType::minutesId},
        {"5,", 0, 0, "", 10093, dialogType::minutesId},
        {"60", 0, 0, "", 10093, dialogType::minutesId},
        {"5", dialogType::someHoursId, dialogType::hoursId, "24", 10088, dialogType::hoursId},
        {"5", dialogType::someHoursId, dialogType::hoursId, "", 10088, dialogType::hoursId},
        {"5", dialogType::someDaysId, dialogType::daysId, "0", 10080, dialogType::daysId},
        {"5", dialogType::someDaysId, dialogType::daysId, "32", 10080, dialogType::daysId},
        {"5", dialogType::someWeekDaysId, 0, "", 10155, dialogType::mondayId},
    };
    for (const auto& c : cases) {
        dialogType dialog(nullptr);
        dialog.ensureInitialized();
        // Qt gives keyboard focus to a widget in an active, visible window, and the hasFocus check
        // below depends on that.
        dialog.show();
        dialog.activateWindow();
        dialog.setControlText(dialogType::minutesId, c.minutes);
        if (c.radio)
            click(dialog, c.radio);
        if (c.field)
            dialog.setControlText(c.field, c.text);
        // user serves all rows, so earlier messages must go before this row's are counted.
        user.messages.clear();
        dialog.sendCommand(IDOK);
        EXPECT_FALSE(dialog.hasEnded()) << c.minutes << " " << c.text;
        ASSERT_EQ(user.messages.size(), 1u) << c.minutes << " " << c.text;
        EXPECT_EQ(user.lastMessage().promptId, c.message);
        EXPECT_TRUE(dialog.hasFocus(c.focused)) << c.message;
    }
}

// Hours read before a later field was refused do not outlive the user's
// switch to every hour.
TEST_F(scheduleDialog, EveryHourChosenAfterARefusalLiftsTheHours)
{
    dialogType dialog(nullptr);
    dialog.ensureInitialized();
    dialog.setControlText(dialogType::minutesId, "0");
    click(dialog, dialogType::someHoursId);
    dialog.setControlText(dialogType::hoursId, "5");
    click(dialog, dialogType::someDaysId);
    dialog.setControlText(dialogType::daysId, "99");
    dialog.sendCommand(IDOK);
    ASSERT_FALSE(dialog.hasEnded());
    // The hours field still holds "5". Hours kept from the refused attempt would show up below as
    // 1 << 5 instead of any.
    click(dialog, dialogType::everyHourId);
    dialog.setControlText(dialogType::daysId, "1");
    dialog.sendCommand(IDOK);
    ASSERT_TRUE(dialog.hasEnded());
    std::unique_ptr<gexecutionTime> rule(dialog.makeExecutionTime());
    EXPECT_EQ(rule->getHours(), gexecutionTime::any);
    EXPECT_EQ(rule->getDaysOfMonth(), 1 << 1);
}

TEST_F(scheduleDialog, AnUnusedHoursFieldIsNotRead)
{
    dialogType dialog(nullptr);
    dialog.ensureInitialized();
    dialog.setControlText(dialogType::minutesId, "0");
    // The field is disabled here, yet text set from code still lands in it. OK must therefore go
    // by the radio button, not by whether text is present.
    dialog.setControlText(dialogType::hoursId, "nonsense");
    dialog.sendCommand(IDOK);
    EXPECT_TRUE(dialog.hasEnded());
    EXPECT_TRUE(user.messages.empty());
}

TEST_F(scheduleDialog, ARuleReopensAsItWasEntered)
{
    gexecutionTime rule;
    garrayVariable<int32_t> minutes;
    minutes.append(45);
    minutes.append(15);
    rule.setMinutes(minutes);
    rule.setHours((1 << 9) | (1 << 3));
    rule.setDaysOfMonth(1 << 15);
    rule.setWeekDays((1 << 1) | (1 << 7));
    dialogType dialog(&rule);
    dialog.ensureInitialized();
    // Minutes come back in stored order, 45 before 15, whereas hours come from a mask and so are
    // listed ascending.
    EXPECT_EQ(dialog.controlText(dialogType::minutesId).view(), "45, 15");
    EXPECT_TRUE(dialog.isChecked(dialogType::someHoursId));
    EXPECT_EQ(dialog.controlText(dialogType::hoursId).view(), "3, 9");
    EXPECT_TRUE(dialog.isChecked(dialogType::someDaysId));
    EXPECT_EQ(dialog.controlText(dialogType::daysId).view(), "15");
    EXPECT_TRUE(dialog.isControlEnabled(dialogType::daysId));
    EXPECT_TRUE(dialog.isChecked(dialogType::someWeekDaysId));
    EXPECT_TRUE(dialog.isChecked(dialogType::mondayId));
    EXPECT_FALSE(dialog.isChecked(dialogType::mondayId + 1));
    EXPECT_TRUE(dialog.isChecked(dialogType::mondayId + 6));

    dialog.sendCommand(IDOK);
    std::unique_ptr<gexecutionTime> copy(dialog.makeExecutionTime());
    // An OK without edits must lose nothing, so both rules have to describe themselves alike.
    EXPECT_EQ(describeExecutionTime(*copy, ','), describeExecutionTime(rule, ','));

}

} // namespace
