/*
 * Drives the page on which the logging of a register's values is set up, for analog and for string
 * registers, and compares the VALUE_LOG_INFO block written afterwards. logFormatTest::withPane
 * opens the register dialog, then the log strings dialog inside it, and runs the test's script on
 * the page; unless the script ends the inner dialog itself, both are confirmed, so what is left in
 * the controls ends up in the register. A test can call it again on the same register to see the
 * stored settings come back. The sample texts are made from the sample value in the settings.
 */
#include "registerDialogFixture.h"

#include "platform/settingsStore.h"
#include "registers/sources/ui/CSourcePane.h"
#include "registers/ui/CAnalogLogFormatPane.h"
#include "registers/ui/CEditAnalogRegisterDialog.h"
#include "registers/ui/CLogStringsTabDialog.h"
#include "registers/ui/CStringLogValuesPane.h"

namespace {

using base = CRegisterDialog;
using analogPane = CAnalogLogFormatPane;
using stringPane = CStringLogValuesPane;

// The source of a data object whose values may be marked beyond the range.
class markingPane final : public CSourcePane {
public:
    markingPane() : CSourcePane(838) {}
    bool create(sourcePaneHost& dialog) override
    {
        setParent(&dialog.hostDialog(), Qt::Widget);
        ensureInitialized();
        return true;
    }
    int hasGreaterLess() const override { return 1; }
};

class logFormatTest : public registerDialogTest {
protected:
    // The value pane of the class's log strings dialog, then OK there (when
    // the script left it open) and OK or Cancel in the register dialog.
    void withPane(int classCode, gregister* reg, std::function<void(CDialog& tabs, CDialog& pane)> script,
                  std::function<void(CRegisterDialog&)> before = {})
    {
        // before runs first, so that a source pane it puts into the register dialog is there when
        // the log strings dialog opens. The register dialog gets OK whether the tabs were
        // confirmed or cancelled.
        run(classCode, reg, reg, [&](CDialog& d) {
            if (before)
                before(dynamic_cast<CRegisterDialog&>(d));
            // Captures script by reference, so it has to be used up by the logStringsId command
            // below, before withPane returns. A script that ended the tabs itself must not be
            // followed by a second OK, hence the hasEnded test.
            user.scripts.push_front([&](CDialog& tabs) {
                script(tabs, dynamic_cast<CLogStringsTabDialog&>(tabs).valuePane());
                if (!tabs.hasEnded())
                    tabs.sendCommand(IDOK);
            });
            d.sendCommand(base::logStringsId);
            d.sendCommand(IDOK);
        });
    }

    // Cuts the block out of the written register, or returns an empty text when there is none. The
    // search is for END behind exactly one tab, so the END of a nested block such as EXPONENT,
    // which has two, does not end it; 6 is the length of newline, tab, END, newline.
    static std::string logInfoLines(gregister& reg)
    {
        std::string written = writtenRegister(reg);
        size_t start = written.find("\tVALUE_LOG_INFO");
        return start == std::string::npos ? "" : written.substr(start, written.find("\n\tEND\n", start) + 6 - start);
    }
};

TEST_F(logFormatTest, AnalogPageOfANewRegisterLogsNothing)
{
    gregister* reg = loadRegister("ANALOG_REG F\nEND\n").reg;
    withPane(3, reg, [](CDialog&, CDialog& p) {
        EXPECT_EQ(p.templateId(), 848);
        EXPECT_EQ(p.controlText(analogPane::modeId).view(), "Don't log any values");
        EXPECT_EQ(p.controlText(analogPane::factorId).view(), "1");
        EXPECT_EQ(p.controlText(analogPane::offsetId).view(), "0");
        EXPECT_EQ(p.controlText(analogPane::markerId).view(), " E");
        EXPECT_EQ(p.controlText(analogPane::exponentDigitsId).view(), "2");
        for (int id : {analogPane::prefixId, analogPane::factorId, analogPane::exponentBoxId, analogPane::fromId,
                       analogPane::thresholdBoxId})
            EXPECT_FALSE(p.isControlEnabled(id)) << id;
        EXPECT_EQ(p.controlText(analogPane::sampleId).view(), "");
    });
    EXPECT_EQ(logInfoLines(*reg), "");
}

TEST_F(logFormatTest, AnalogSamples)
{
    gregister* reg = loadRegister("ANALOG_REG Flow\nEND\n").reg;
    withPane(3, reg, [](CDialog& tabs, CDialog& p) {
        p.selectItem(analogPane::modeId, 1);
        EXPECT_TRUE(p.isControlEnabled(analogPane::prefixId));
        EXPECT_FALSE(p.isControlEnabled(analogPane::fromId));
        p.setControlText(analogPane::prefixId, "% = ");
        p.setControlText(analogPane::suffixId, " l/s");
        p.setControlText(analogPane::factorId, "2");
        p.setControlText(analogPane::offsetId, "1");
        p.setControlText(analogPane::decimalsId, "2");
        // The sample starts from 1.53, so factor 2 and offset 1 give 1.53 * 2 + 1 = 4.06, and the
        // % of the prefix becomes the register's name, Flow.
        EXPECT_EQ(p.controlText(analogPane::sampleId).view(), "Flow = 4.06 l/s");
        clickButton(p, analogPane::plusSignId);
        EXPECT_EQ(p.controlText(analogPane::sampleId).view(), "Flow = +4.06 l/s");
        clickButton(p, analogPane::plusSignId);
        clickButton(p, analogPane::exponentBoxId);
        EXPECT_TRUE(p.isControlEnabled(analogPane::markerId));
        EXPECT_EQ(p.controlText(analogPane::sampleId).view(), "Flow = 4.06 E+00 l/s");
        // 1.53 * 1000 is 1530, shown with one decimal as 1.5 E+03: the decimals count for the
        // digits before the marker.
        p.setControlText(analogPane::factorId, "1000");
        p.setControlText(analogPane::offsetId, "0");
        p.setControlText(analogPane::decimalsId, "1");
        EXPECT_EQ(p.controlText(analogPane::sampleId).view(), "Flow = 1.5 E+03 l/s");
        p.setControlText(analogPane::factorId, "0");
        p.setControlText(analogPane::decimalsId, "2");
        EXPECT_EQ(p.controlText(analogPane::sampleId).view(), "Flow = 0.00 E+00 l/s");
        // The units spacer is not part of the sample.
        p.setControlText(analogPane::spacerId, "_");
        EXPECT_EQ(p.controlText(analogPane::sampleId).view(), "Flow = 0.00 E+00 l/s");
        // A width of 0 exponent digits is refused, and so is the factor 1e999 further on, which
        // overflows a double. Each refusal keeps the tabs open, so the last OK ends them with the
        // mended entries; the two prompts are compared in this order.
        p.setControlText(analogPane::exponentDigitsId, "0");
        tabs.sendCommand(IDOK);
        EXPECT_FALSE(tabs.hasEnded());
        p.setControlText(analogPane::exponentDigitsId, "3");
        p.setControlText(analogPane::factorId, "1e999");
        tabs.sendCommand(IDOK);
        EXPECT_FALSE(tabs.hasEnded());
        p.setControlText(analogPane::factorId, "-2.5");
        tabs.sendCommand(IDOK);
    });
    EXPECT_EQ(prompts(), (std::vector<int>{10716, 10393}));
    // The spacer is written as SUFFIX and the unit text as SUFFIX2. The number's own plus sign was
    // switched off again, so the PLUS_SIGN left is the one inside EXPONENT, and the offset of 0
    // gets no line.
    EXPECT_EQ(logInfoLines(*reg), "\tVALUE_LOG_INFO\n"
                                  "\t\tVALUES\t\tALL\n"
                                  "\t\tPREFIX\t\t\"% = \"\n"
                                  "\t\tSUFFIX\t\t_\n"
                                  "\t\tSUFFIX2\t\t\" l/s\"\n"
                                  "\t\tPRECISION\t2\n"
                                  "\t\tEXPONENT\t\" E\"\n"
                                  "\t\t\tWIDTH\t\t3\n"
                                  "\t\t\tPLUS_SIGN\tYES\n"
                                  "\t\tEND\n"
                                  "\t\tFACTOR\t\t-2.5\n"
                                  "\tEND\n");
}

TEST_F(logFormatTest, ARangeMarkPrecedesTheNumber)
{
    gregister* reg = loadRegister("ANALOG_REG M\nEND\n").reg;
    withPane(
        3, reg,
        [](CDialog& tabs, CDialog& p) {
            p.selectItem(analogPane::modeId, 1);
            EXPECT_EQ(p.controlText(analogPane::sampleId).view(), ">2");
            // 1.53 without decimals rounds to 2. Multiplied by -1 it becomes -1.53, shown as -2,
            // and > must turn into <: if x is above 2, -x is below -2.
            p.setControlText(analogPane::factorId, "-1");
            EXPECT_EQ(p.controlText(analogPane::sampleId).view(), "<-2");
            tabs.sendCommand(IDCANCEL);
        },
        [](CRegisterDialog& d) { d.showSourcePane(gsourceType::dataObjectAnalog, std::make_unique<markingPane>()); });
}

TEST_F(logFormatTest, AnalogLimitsAndThreshold)
{
    gregister* reg = loadRegister("ANALOG_REG L\nEND\n").reg;
    withPane(3, reg, [this](CDialog& tabs, CDialog& p) {
        p.selectItem(analogPane::modeId, 4);
        EXPECT_TRUE(p.isControlEnabled(analogPane::fromId));
        tabs.sendCommand(IDOK);
        EXPECT_EQ(user.lastMessage().promptId, 10711);
        EXPECT_TRUE(p.hasFocus(analogPane::fromId));
        p.setControlText(analogPane::fromId, "ten");
        tabs.sendCommand(IDOK);
        EXPECT_EQ(user.lastMessage().promptId, 10712);
        // From is above To and is still accepted: both numbers are written as typed, MINIMUM 50
        // and MAXIMUM 10.
        p.setControlText(analogPane::fromId, "50");
        p.setControlText(analogPane::toId, "10");
        // Ticking the box makes a threshold compulsory, so the empty field is refused until 3 is
        // typed. The decibel choice turns the line into MIN_CHANGE_DB.
        clickButton(p, analogPane::thresholdBoxId);
        EXPECT_TRUE(p.isControlEnabled(analogPane::thresholdId));
        tabs.sendCommand(IDOK);
        EXPECT_EQ(user.lastMessage().promptId, 10714);
        p.setControlText(analogPane::thresholdId, "3");
        clickButton(p, analogPane::decibelId);
    });
    EXPECT_EQ(logInfoLines(*reg), "\tVALUE_LOG_INFO\n"
                                  "\t\tVALUES\t\tINSIDE\n"
                                  "\t\tMINIMUM\t\t50\n"
                                  "\t\tMAXIMUM\t\t10\n"
                                  "\t\tMIN_CHANGE_DB\t3\n"
                                  "\tEND\n");

    // Reopened: the limits and the threshold again; From alone is enough.
    withPane(3, reg, [](CDialog&, CDialog& p) {
        EXPECT_EQ(p.controlText(analogPane::modeId).view(), "Log values within or on the following limits:");
        EXPECT_EQ(p.controlText(analogPane::fromId).view(), "50");
        EXPECT_TRUE(p.isChecked(analogPane::decibelId));
        EXPECT_EQ(p.controlText(analogPane::thresholdId).view(), "3");
        // Row 6 is the strict form of the same range. With To cleared and the threshold box
        // unticked, their lines disappear from the block.
        p.selectItem(analogPane::modeId, 6);
        p.setControlText(analogPane::toId, "");
        clickButton(p, analogPane::thresholdBoxId);
    });
    EXPECT_EQ(logInfoLines(*reg), "\tVALUE_LOG_INFO\n"
                                  "\t\tVALUES\t\tSTRICTLY INSIDE\n"
                                  "\t\tMINIMUM\t\t50\n"
                                  "\tEND\n");
}

TEST_F(logFormatTest, DontLogAnyValuesStartsOverFromTheDefaults)
{
    gregister* reg = loadRegister(fixtureBlock("ANALOG_REG Flow")).reg;
    withPane(3, reg, [](CDialog&, CDialog& p) {
        EXPECT_EQ(p.controlText(analogPane::modeId).view(), "Log values strictly outside the following limits:");
        EXPECT_TRUE(p.isChecked(analogPane::exponentBoxId));
        // Row 0 drops the format as a whole: OK writes no block, and the second opening finds the
        // exponent box, ticked before, cleared.
        p.selectItem(analogPane::modeId, 0);
    });
    EXPECT_EQ(logInfoLines(*reg), "");
    withPane(3, reg, [](CDialog& tabs, CDialog& p) {
        EXPECT_EQ(p.controlText(analogPane::prefixId).view(), "");
        EXPECT_EQ(p.controlText(analogPane::spacerId).view(), "");
        EXPECT_EQ(p.controlText(analogPane::decimalsId).view(), "0");
        EXPECT_EQ(p.controlText(analogPane::factorId).view(), "1");
        EXPECT_FALSE(p.isChecked(analogPane::exponentBoxId));
        p.selectItem(analogPane::modeId, 1);
        EXPECT_FALSE(p.isControlEnabled(analogPane::markerId));
        tabs.sendCommand(IDCANCEL);
    });
}

TEST_F(logFormatTest, StringPagePatternAndSample)
{
    // Stored before the dialog opens, because the sample text below is made from it: % gives Text,
    // and HI follows the prefix.
    writeProfileString("Settings", "StringValue", "HI");
    gregister* reg = loadRegister("STRING_REG Text\nEND\n").reg;
    withPane(4, reg, [this](CDialog& tabs, CDialog& p) {
        EXPECT_EQ(p.templateId(), 849);
        EXPECT_TRUE(p.isChecked(stringPane::firstModeId));
        EXPECT_FALSE(p.isControlEnabled(stringPane::prefixId));
        clickButton(p, 2043);
        EXPECT_TRUE(p.isControlEnabled(stringPane::patternId));
        p.setControlText(stringPane::prefixId, "% says ");
        EXPECT_EQ(p.controlText(stringPane::sampleId).view(), "Text says HI");
        tabs.sendCommand(IDOK);
        EXPECT_EQ(user.lastMessage().promptId, 10708);
        p.setControlText(stringPane::patternId, "(AB");
        tabs.sendCommand(IDOK);
        EXPECT_EQ(user.lastMessage().promptId, 10709);
        // The comma and the space belong to the pattern. It is written in quotes, and the next
        // opening reads it back in one piece.
        p.setControlText(stringPane::patternId, "E#+, x");
    });
    EXPECT_EQ(logInfoLines(*reg), "\tVALUE_LOG_INFO\n"
                                  "\t\tVALUES\t\tINCLUDE, \"E#+, x\"\n"
                                  "\t\tPREFIX\t\t\"% says \"\n"
                                  "\tEND\n");
    withPane(4, reg, [](CDialog&, CDialog& p) {
        EXPECT_EQ(p.controlText(stringPane::patternId).view(), "E#+, x");
        // Going over to all values removes the pattern from VALUES but keeps the prefix.
        clickButton(p, 2040);
        EXPECT_FALSE(p.isControlEnabled(stringPane::patternId));
    });
    EXPECT_EQ(logInfoLines(*reg), "\tVALUE_LOG_INFO\n"
                                  "\t\tVALUES\t\tALL\n"
                                  "\t\tPREFIX\t\t\"% says \"\n"
                                  "\tEND\n");
}

} // namespace
