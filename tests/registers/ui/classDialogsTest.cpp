/*
 * Drives the digital, analog and string register dialogs through whole sessions and then compares
 * the register's written text or its fields. A test passes run a script, which types into the
 * controls, sends commands and reads the prompts; a refused OK leaves the dialog open, so one
 * script can go through several refusals before the entry that is accepted. When a command opens
 * another dialog or asks a question, the script or answer for it is queued in user beforehand,
 * because the command works through it before returning. Edited registers are loaded from text
 * first, and their written form shows what OK changed.
 */
#include "registerDialogFixture.h"

#include "formats/ui/CRegexpEntryDialog.h"
#include "legacy/legacyTables.h"
#include "platform/settingsStore.h"
#include "registers/ganalogSupplement.h"
#include "registers/gstringSupplement.h"
#include "registers/sources/ui/CSourcePane.h"
#include "registers/ui/CEditAnalogRegisterDialog.h"
#include "registers/ui/CEditDigitalRegisterDialog.h"
#include "registers/ui/CEditStringRegisterDialog.h"

#include "shell/CSpinEdit.h"
#include "shell/valueNamesDialog.h"
#include "support/ui/controlHost.h"

#include <QLineEdit>
#include <map>

namespace {

using base = CRegisterDialog;
using digital = CEditDigitalRegisterDialog;
using analog = CEditAnalogRegisterDialog;
using string = CEditStringRegisterDialog;

// A source pane that supplies the element count and marks values beyond
// its range, as a data-object pane does.
class countingPane final : public CSourcePane {
public:
    countingPane() : CSourcePane(838) {}
    // The count of 8 is reported last, after the pane has its parent and is initialised. The
    // dialog shows it in the size field, where a test below reads it back.
    bool create(sourcePaneHost& dialog) override
    {
        setParent(&dialog.hostDialog(), Qt::Widget);
        setDialogSize(290, 20);
        ensureInitialized();
        dialog.showElementCount(8);
        return true;
    }
    int hasGreaterLess() const override { return 1; }
    bool needsOwnElementCount() const override { return false; }
};

// Three OKs in one session: row 2 of the level list with no alarm values is refused, so is a list
// with a letter in it, and a list of numbers is taken.
TEST_F(registerDialogTest, NewDigitalRegisterAndItsAlarmValues)
{
    gregister* made = run(2, nullptr, nullptr, [this](CDialog& d) {
        EXPECT_EQ(d.windowTitle(), "New Digital Register");
        d.setControlText(base::tagId, "D1");
        d.selectItem(base::levelId, 2);
        d.sendCommand(IDOK);
        EXPECT_EQ(user.lastMessage().promptId, 10146);
        EXPECT_TRUE(d.hasFocus(digital::alarmValuesId));
        d.setControlText(digital::alarmValuesId, "3, x");
        d.sendCommand(IDOK);
        EXPECT_EQ(user.lastMessage().promptId, 10071);
        EXPECT_EQ(user.lastMessage().text,
                  "Please enter a list of numbers, separated by commas, into the \"Alarm values\" field.");
        // Spaces are evened out, but order and duplicates survive: " 7,2 , 7" is written as 7, 2,
        // 7. Sorting the list or dropping repeats would change the register.
        d.setControlText(digital::alarmValuesId, " 7,2 , 7");
        d.selectItem(base::levelId, 1);
        d.sendCommand(IDOK);
    });
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(writtenRegister(*made), "DIGITAL_REG D1\n"
                                      "\tLEVEL\t\tSTATUS\n"
                                      "\tNEW_LOG_STRINGS\tYES\n"
                                      "\tALARM_VALUES\t7, 2, 7\n"
                                      "\tSOURCE\t\tG2 PARAMETER\n"
                                      "\tEND\n"
                                      "END\n");
    // Level <none> takes an empty list.
    EXPECT_NE(run(2, nullptr, nullptr,
                  [](CDialog& d) {
                      d.setControlText(base::tagId, "D2");
                      d.sendCommand(IDOK);
                  }),
              nullptr);
}

TEST_F(registerDialogTest, NewAnalogRegisterAndItsLimits)
{
    writeProfileInt("General", "WarnNewLogStrings", 0);
    gregister* made = run(3, nullptr, nullptr, [this](CDialog& d) {
        EXPECT_EQ(d.controlText(analog::sizeId).view(), "1");
        d.setControlText(base::tagId, "F1");
        d.selectItem(base::levelId, 2);
        d.sendCommand(IDOK);
        EXPECT_EQ(prompts().back(), 10147);
        EXPECT_TRUE(d.hasFocus(analog::lowLimitId));
        // Both limits are still empty here, yet the prompt is the one for the size, so the size is
        // checked before them.
        d.setControlText(analog::sizeId, "0");
        d.sendCommand(IDOK);
        EXPECT_EQ(prompts().back(), 10331);
        d.setControlText(analog::sizeId, "3");
        d.setControlText(analog::lowLimitId, "low");
        d.sendCommand(IDOK);
        EXPECT_EQ(prompts().back(), 10432);
        d.setControlText(analog::lowLimitId, "");
        // 1.8E308 is a well-formed number but lies beyond the largest double, about 1.7977E308, so
        // it is refused like text that is no number.
        d.setControlText(analog::highLimitId, "1.8E308");
        d.sendCommand(IDOK);
        EXPECT_EQ(prompts().back(), 10433);
        // The low limit is still empty: one limit is enough for the alarm level, and the written
        // register has a MAXIMUM and no MINIMUM line.
        d.setControlText(analog::highLimitId, "95.5");
        clickButton(d, analog::calibrateId);
        d.sendCommand(IDOK);
    });
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(writtenRegister(*made), "ANALOG_REG F1\n"
                                      "\tLEVEL\t\tALARM\n"
                                      "\tNEW_LOG_STRINGS\tYES\n"
                                      "\tELEMENTS\t3\n"
                                      "\tMAXIMUM\t\t95.5\n"
                                      "\tCALIBRATE\tYES\n"
                                      "\tSOURCE\t\tG2 PARAMETER\n"
                                      "\tEND\n"
                                      "END\n");
}

// The size's arrows stop at one value: down from any number, up from an
// empty field.
TEST_F(registerDialogTest, TheSizeStepsToOneValueAndNoLower)
{
    run(3, nullptr, nullptr, [](CDialog& d) {
        auto& spin = dynamic_cast<CNonNegativeSpinEdit*>(d.control(analog::sizeId))->spin();
        // One pixel inside the top edge and one inside the bottom edge, so that each click lands
        // on its arrow however tall the control is laid out.
        const QPoint up(spin.width() / 2, 1);
        const QPoint down(spin.width() / 2, spin.height() - 2);
        struct {
            const char* text;
            QPoint arrow;
            const char* stepped;
        } cases[] = {{"3", down, "2"}, {"2", down, "1"}, {"1", down, "1"}, {"0", down, "1"}, {"", up, "1"}};
        // The field is set anew for each case, so no case depends on the step before. From 0,
        // which is below the lowest value, the down arrow gives 1, so here it raises the number.
        for (auto [text, arrow, stepped] : cases) {
            d.setControlText(analog::sizeId, text);
            click(&spin, arrow);
            EXPECT_EQ(d.controlText(analog::sizeId).view(), stepped) << text;
        }
        d.sendCommand(IDCANCEL);
    });
}

// "Allow user to change limits" is kept on OK and shown again.
TEST_F(registerDialogTest, AllowingTheUserToChangeTheLimitsIsKept)
{
    gregister* reg = loadRegister("ANALOG_REG F\nLEVEL NONE\nEND\n").reg;
    // The second pass needs the first: the register is loaded without SET_LIMITS, the first click
    // ticks the box and OK writes the line, the second pass finds it ticked, clears it and the
    // line is gone.
    for (bool allowed : {true, false}) {
        SCOPED_TRACE(allowed);
        run(3, reg, reg, [allowed](analog& d) {
            EXPECT_NE(d.isChecked(analog::setLimitsId), allowed);
            clickButton(d, analog::setLimitsId);
            d.sendCommand(IDOK);
        });
        EXPECT_EQ(writtenRegister(*reg).find("\tSET_LIMITS\tYES\n") != std::string::npos, allowed);
    }
}

TEST_F(registerDialogTest, ASourceThatCountsItsValuesMakesTheSizeReadOnly)
{
    gregister* made = run(3, nullptr, nullptr, [](CDialog& d) {
        auto& dialog = dynamic_cast<CEditAnalogRegisterDialog&>(d);
        dialog.showSourcePane(gsourceType::dataObjectAnalog, std::make_unique<countingPane>());
        EXPECT_EQ(d.controlText(analog::sizeId).view(), "8");
        EXPECT_TRUE(dialog.hasRangeMarks());
        d.setControlText(base::tagId, "F2");
        d.sendCommand(IDOK);
    });
    ASSERT_NE(made, nullptr);
    // The 8 was on display only: the register keeps its own count, which is still the 1 that a new
    // register starts with.
    EXPECT_EQ(made->getAnalogSupplement()->getElements(), 1);

    run(3, nullptr, nullptr, [this](CDialog& d) {
        auto& dialog = dynamic_cast<CEditAnalogRegisterDialog&>(d);
        EXPECT_FALSE(d.controlAs<QLineEdit>(analog::sizeId)->isReadOnly());
        dialog.showSourcePane(gsourceType::dataObjectAnalog, std::make_unique<countingPane>());
        d.setControlText(analog::sizeId, "");
        // A change of type gives the register its own count back.
        user.answers.push_back(ganswer::ok);
        // Choosing another type raises a question, which takes the answer queued above; with ok
        // the pane gives way to the parameter source and the size can be typed again.
        d.selectItem(base::sourceTypeId, 3);
        EXPECT_EQ(dialog.sourceTypeCode(), gsourceType::parameterAnalog);
        EXPECT_FALSE(d.controlAs<QLineEdit>(analog::sizeId)->isReadOnly());
        d.sendCommand(IDCANCEL);
    });
}

// One register goes through New, Duplicate, Edit and Delete. The list stays sorted by text and the
// selection follows an added or edited entry, so the row numbers used below shift from step to
// step.
TEST_F(registerDialogTest, StringRegisterTriggers)
{
    writeProfileInt("General", "WarnNewLogStrings", 0);
    gregister* made = run(4, nullptr, nullptr, [this](CDialog& d) {
        d.setControlText(base::tagId, "S1");
        d.selectItem(base::levelId, 2);
        d.sendCommand(IDOK);
        EXPECT_EQ(prompts().back(), 10145);
        for (int id : {string::editId, string::deleteId, string::duplicateId})
            EXPECT_FALSE(d.isControlEnabled(id));

        // New: an expression that can match nothing is refused.
        user.scripts.push_back([this](CDialog& e) {
            EXPECT_EQ(e.templateId(), 524);
            EXPECT_EQ(e.windowTitle(), "New Alarm Trigger");
            EXPECT_FALSE(e.isControlEnabled(IDOK));
            // x* also matches zero x's, so it would fit every string; OVER #+ needs at least the
            // word OVER and is taken.
            e.setControlText(CRegexpEntryDialog::fieldId, "x*");
            e.sendCommand(IDOK);
            EXPECT_EQ(user.lastMessage().promptId, 10225);
            EXPECT_EQ(user.lastMessage().text, "This is not a valid regular expression. ");
            e.setControlText(CRegexpEntryDialog::fieldId, "OVER #+");
            e.sendCommand(IDOK);
        });
        d.sendCommand(string::newId);
        user.scripts.push_back([](CDialog& e) {
            e.setControlText(CRegexpEntryDialog::fieldId, "ERR");
            e.sendCommand(IDOK);
        });
        d.sendCommand(string::newId);
        EXPECT_EQ(items(d, string::triggersId), (std::vector<std::string>{"ERR", "OVER #+"}));
        EXPECT_EQ(d.selectedItem(string::triggersId), 0);

        // Duplicate opens on the trigger's text as a new trigger; Edit keeps
        // the template's caption.
        user.scripts.push_back([](CDialog& e) {
            EXPECT_EQ(e.windowTitle(), "New Alarm Trigger");
            EXPECT_EQ(e.controlText(CRegexpEntryDialog::fieldId).view(), "ERR");
            e.setControlText(CRegexpEntryDialog::fieldId, "WARN");
            e.sendCommand(IDOK);
        });
        d.sendCommand(string::duplicateId);
        // Row 0 is ERR; renamed to ZERO it moves behind WARN to row 2, and the selection moves
        // with it.
        d.selectItem(string::triggersId, 0);
        user.scripts.push_back([](CDialog& e) {
            EXPECT_EQ(e.windowTitle(), "Edit Alarm Trigger");
            e.setControlText(CRegexpEntryDialog::fieldId, "ZERO");
            e.sendCommand(IDOK);
        });
        d.sendCommand(string::editId);
        EXPECT_EQ(items(d, string::triggersId), (std::vector<std::string>{"OVER #+", "WARN", "ZERO"}));
        EXPECT_EQ(d.selectedItem(string::triggersId), 2);
        // Deleting the last row leaves no row 2, so the selection falls back to row 1, WARN.
        d.sendCommand(string::deleteId);
        EXPECT_EQ(d.selectedItem(string::triggersId), 1);
        d.sendCommand(IDOK);
    });
    ASSERT_NE(made, nullptr);
    std::string written = writtenRegister(*made);
    EXPECT_NE(written.find("\tTRIGGER2\tOVER #+\n\tTRIGGER2\tWARN\n\tSOURCE\t\tG2 PARAMETER\n"), std::string::npos)
        << written;

    // Deleting the only trigger leaves nothing selected.
    gregister* one = loadRegister("STRING_REG S2\nTRIGGER2 A\nEND\n").reg;
    run(4, one, one, [](CDialog& d) {
        d.selectItem(string::triggersId, 0);
        d.sendCommand(string::deleteId);
        EXPECT_EQ(d.itemCount(string::triggersId), 0);
        EXPECT_EQ(d.selectedItem(string::triggersId), -1);
        EXPECT_FALSE(d.isControlEnabled(string::deleteId));
        d.sendCommand(IDOK);
    });
    EXPECT_EQ(one->getStringSupplement()->triggers().size(), 0);
}

// An older trigger that matches nothing is confirmed as loaded when left
// alone, but a pattern typed over it must not match nothing.
TEST_F(registerDialogTest, AnOlderTriggerIsKeptAsLoadedButNotRetypedToMatchNothing)
{
    gregister* reg = loadRegister("STRING_REG S3\nTRIGGER x*\nEND\n").reg;
    std::string before = writtenRegister(*reg);
    // Runs one editing session on the same register: the first trigger is opened, entry plays its
    // dialog, and OK then confirms the register dialog. The entry is queued before the Edit
    // command that uses it.
    auto editTrigger = [this, reg](std::function<void(CDialog&)> entry) {
        run(4, reg, reg, [this, entry](CDialog& d) {
            d.selectItem(string::triggersId, 0);
            user.scripts.push_back(entry);
            d.sendCommand(string::editId);
            d.sendCommand(IDOK);
        });
    };
    editTrigger([](CDialog& e) {
        EXPECT_EQ(e.controlText(CRegexpEntryDialog::fieldId).view(), "x*");
        e.sendCommand(IDOK);
    });
    EXPECT_EQ(writtenRegister(*reg), before);
    editTrigger([this](CDialog& e) {
        e.setControlText(CRegexpEntryDialog::fieldId, "y*");
        e.sendCommand(IDOK);
        EXPECT_EQ(user.lastMessage().promptId, 10225);
        // x+ needs at least one x, so it is accepted, and the trigger is now written with the
        // keyword TRIGGER2.
        e.setControlText(CRegexpEntryDialog::fieldId, "x+");
        e.sendCommand(IDOK);
    });
    EXPECT_NE(writtenRegister(*reg).find("\tTRIGGER2\tx+\n"), std::string::npos);
}

TEST_F(registerDialogTest, ASourceThatSuppliesOneValueKeepsTheSizeReadOnly)
{
    objectTypes::legacyParameter().defineObject("Speed", false);
    std::string text = "ANALOG_REG LP\nLEVEL NONE\nSOURCE PARAMETER\nPARAMETER Speed\nEND\nEND\n";
    gregister* reg = loadRegister(text).reg;
    std::string before = writtenRegister(*reg);
    run(3, reg, reg, [](CDialog& d) {
        EXPECT_TRUE(d.controlAs<QLineEdit>(analog::sizeId)->isReadOnly());
        EXPECT_EQ(d.controlText(analog::sizeId).view(), "1");
        d.sendCommand(IDOK);
    });
    EXPECT_EQ(writtenRegister(*reg), before);
    // Checks that the source was really loaded and written; without this, two texts that both
    // lacked it would also compare equal.
    EXPECT_NE(before.find("\tSOURCE\t\tPARAMETER\n\t\tPARAMETER\tSpeed\n\tEND\n"), std::string::npos) << before;
}

TEST_F(registerDialogTest, ValueNamesGoThroughTheInstalledDialog)
{
    // The installed function takes the place of the dialog: it adds a name for 720 to the map it
    // is given by reference and returns true as if confirmed.
    installValueNamesDialog([](std::map<uint32_t, gstr>& names, QWidget*) {
        names[720] = gstr("Full");
        return true;
    });
    gregister* made = run(2, nullptr, nullptr, [](CDialog& d) {
        d.setControlText(base::tagId, "V");
        d.sendCommand(digital::valueNamesId);
        gstr name("");
        EXPECT_TRUE(dynamic_cast<CEditDigitalRegisterDialog&>(d).valueName(720, name));
        EXPECT_EQ(name.view(), "Full");
        d.sendCommand(IDOK);
    });
    // The installed function outlives the run, so it is removed here for later tests. This comes
    // before the ASSERT, which would leave the test at once on a null register and skip the
    // removal.
    installValueNamesDialog({});
    ASSERT_NE(made, nullptr);
    EXPECT_NE(writtenRegister(*made).find("\tVALUE_NAME\t720, Full\n"), std::string::npos);
}

} // namespace
