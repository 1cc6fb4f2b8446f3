/*
 * Runs the register dialogs with scripted input and checks the result in the open dialog, in the
 * station's registers and in the text a save writes. A test first queues a script in the fixture's
 * user, then starts the dialog; the script runs while the dialog is open and normally ends it with
 * IDOK or IDCANCEL. Prompts raised on the way take their replies from user.answers and are
 * recorded in user.messages, so a reply has to be queued before the action that raises its
 * question. The class codes 1 to 4 stand for bistate, digital, analog and string registers.
 */
#include "registerDialogFixture.h"

#include "legacy/legacyTables.h"
#include "registers/gbistateSupplement.h"
#include "registers/registerTables.h"
#include "registers/sources/ui/CParameterSourcePanes.h"
#include "registers/ui/CEditBistateRegisterDialog.h"
#include "registers/ui/CRegisterDialog.h"

#include "platform/settingsStore.h"
#include "registers/gregisterSource.h"
#include "store/gobjectType.h"
#include "store/stationFile.h"

#include <QLineEdit>

namespace {

using base = CRegisterDialog;

// Follows a new register from the empty dialog to its saved text. The source pane is never
// touched, yet a source is written: for a new register the default parameter pane counts, unlike
// in Edit of a register without a source.
TEST_F(registerDialogTest, NewBistateRegister)
{
    gregister* made = run(1, nullptr, nullptr, [](CDialog& d) {
        EXPECT_EQ(d.templateId(), 536);
        EXPECT_EQ(d.windowTitle(), "New Bistate Register");
        EXPECT_FALSE(d.isControlEnabled(IDOK));
        EXPECT_TRUE(d.hasFocus(base::tagId));
        d.setControlText(base::tagId, "P1");
        // OK follows the tag text on each change, in both directions: filling the tag enables it
        // and clearing the tag disables it again.
        EXPECT_TRUE(d.isControlEnabled(IDOK));
        d.setControlText(base::tagId, "");
        EXPECT_FALSE(d.isControlEnabled(IDOK));
        d.setControlText(base::tagId, "P1");
        d.setControlText(base::nameId, "Pump one");
        // The list starts at level 1, so index 1 is level 2, which the save writes as STATUS.
        d.selectItem(base::levelId, 1);
        // The field takes seconds but the register holds whole milliseconds: 0.0015 s is 1.5 ms,
        // which rounds to 2 ms and is written as 0.002.
        d.setControlText(CEditBistateRegisterDialog::responseTimeId, "0.0015");
        clickButton(d, CEditBistateRegisterDialog::setDelayId);
        d.sendCommand(IDOK);
    });
    ASSERT_NE(made, nullptr);
    // The dialog itself enters the new register in the station; the caller gets a pointer to that
    // same object.
    EXPECT_EQ(station::registers().find("P1"), made);
    EXPECT_EQ(writtenRegister(*made), "BISTATE_REG P1\n"
                                      "\tTITLE\t\tPump one\n"
                                      "\tLEVEL\t\tSTATUS\n"
                                      "\tNEW_LOG_STRINGS\tYES\n"
                                      "\tDELAY\t\t0.002\n"
                                      "\tSET_DELAY\tYES\n"
                                      "\tSOURCE\t\tG2 PARAMETER\n"
                                      "\tEND\n"
                                      "END\n");
}


// Opening a register and pressing OK must lose nothing: whatever the dialog fails to load into its
// controls or to store back shows up as a difference between the two saved texts.
TEST_F(registerDialogTest, EditOfALoadedRegisterWithoutChangesWritesTheSameLines)
{
    struct {
        const char* header;
        int classCode;
    } cases[] = {{"BISTATE_REG Pump", 1}, {"DIGITAL_REG Mode", 2}, {"ANALOG_REG Flow", 3}, {"STRING_REG Text", 4}};
    // The port, device and response that the text register's source reads.
    tempFolder folder;
    putFile(folder.path("objects.stn"), "MASK Reading\nPATTERN2 #+\nBUFFER_SIZE 32\nTIMEOUT 0.5\nEND\n"
                                        "DRIVER Meter\nRESPONSE Status, Reading\nEND\nPORT COM1\nDEVICE_PATH COM1\n"
                                        "SETTINGS 9600, 8, NONE, 1\nLINE_TERM CR\nDEVICE Meter\nEND\nEND\nPROGRAM Parse\nEND\n");
    // The objects have to exist before the loop reaches the string register, because its source
    // refers to them by name.
    ASSERT_EQ(loadObjectFile(gstrSlice(folder.path("objects.stn").c_str()), false, false), 0);
    for (auto [header, classCode] : cases) {
        auto [before, after] = editUnchanged(fixtureBlock(header), classCode);
        EXPECT_EQ(after, before) << header;
        // Two empty or wrong texts would also compare equal, so the first four letters, such as
        // BIST or ANAL, prove that a register of the right class was written.
        EXPECT_EQ(after.substr(0, 4), std::string(header).substr(0, 4));
    }
    EXPECT_TRUE(user.messages.empty());
}

// The dialog shows the default kind's empty pane for a register without a
// source; OK without touching it leaves the register without one.
TEST_F(registerDialogTest, EditOfARegisterWithoutSourceKeepsItWithout)
{
    struct {
        const char* text;
        int classCode;
    } cases[] = {{"BISTATE_REG N1\nLEVEL NONE\nEND\n", 1},
                 {"DIGITAL_REG N2\nLEVEL NONE\nEND\n", 2},
                 {"ANALOG_REG N3\nLEVEL NONE\nEND\n", 3},
                 {"STRING_REG N4\nLEVEL NONE\nEND\n", 4}};
    for (auto [text, classCode] : cases) {
        auto [before, after] = editUnchanged(text, classCode);
        EXPECT_EQ(after, before) << text;
        // Together with the equality above, this shows that the text after OK has no source
        // either.
        EXPECT_EQ(before.find("SOURCE"), std::string::npos) << before;
    }
    EXPECT_TRUE(user.messages.empty());

    // Checking the default makes it a source.
    gregister* reg = station::registers().find("N1");
    run(1, reg, reg, [](CDialog& d) {
        // Clicking one box is enough to make the pane differ from its empty state, so OK now
        // creates the source that the bare OK in the loop did not. N1 is still in the station from
        // that loop.
        clickButton(*dynamic_cast<CRegisterDialog&>(d).sourcePane(), CParameterSourcePane::persistentId);
        d.sendCommand(IDOK);
    });
    EXPECT_NE(writtenRegister(*reg).find("\tSOURCE\t\tG2 PARAMETER\n"), std::string::npos);
}

// The name field falls back to the tag when there is no title. The second run checks the way back:
// storing the shown tag as a title would turn the fallback into real data.
TEST_F(registerDialogTest, EditShowsTheTagForAMissingTitleAndKeepsTheTagReadOnly)
{
    gregister* reg = loadRegister("BISTATE_REG B7\nLEVEL NONE\nEND\n").reg;
    run(1, reg, reg, [](CDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Edit Bistate Register");
        EXPECT_EQ(d.controlText(base::nameId).view(), "B7");
        EXPECT_TRUE(d.controlAs<QLineEdit>(base::tagId)->isReadOnly());
        // Focus starts on the name because the tag cannot be edited here; in a new register it
        // starts on the tag.
        EXPECT_TRUE(d.hasFocus(base::nameId));
        d.setControlText(base::nameId, "Bell");
        d.sendCommand(IDOK);
    });
    EXPECT_EQ(reg->getTitle(false).view(), "Bell");
    // A name equal to the tag is no title.
    run(1, reg, reg, [](CDialog& d) {
        d.setControlText(base::nameId, "B7");
        d.sendCommand(IDOK);
    });
    // The title Bell from the first run is removed, not just left unchanged.
    EXPECT_FALSE(reg->hasTitle());
}

// Duplicate passes a start register but no edited one, so the dialog is titled as New and filled
// from the original, including its tag.
TEST_F(registerDialogTest, DuplicateNeedsANewTagAndCopiesTheSource)
{
    gregister* pump = loadRegister(fixtureBlock("BISTATE_REG Pump")).reg;
    gregister* made = run(1, pump, nullptr, [this](CDialog& d) {
        EXPECT_EQ(d.windowTitle(), "New Bistate Register");
        EXPECT_EQ(d.controlText(base::tagId).view(), "Pump");
        EXPECT_EQ(d.controlText(base::nameId).view(), "Pump running");
        // The tag is still Pump, which the station already holds, so this OK only raises the
        // prompt, puts the focus back on the tag and leaves the dialog open for a second try.
        d.sendCommand(IDOK);
        EXPECT_EQ(user.lastMessage().promptId, 10226);
        EXPECT_EQ(user.lastMessage().text, "A register with this tag already exsits. Please enter a different tag.");
        EXPECT_TRUE(d.hasFocus(base::tagId));
        EXPECT_FALSE(d.hasEnded());
        d.setControlText(base::tagId, "Pump2");
        d.sendCommand(IDOK);
    });
    ASSERT_NE(made, nullptr);
    std::string original = writtenRegister(*pump);
    std::string copy = writtenRegister(*made);
    // The header line carries the tag and has to differ, so the comparison starts at the first
    // line break.
    EXPECT_EQ(copy.substr(copy.find('\n')), original.substr(original.find('\n')));
    // The copied source must belong to the new register; one still tied to Pump would pass the
    // text comparison above.
    EXPECT_EQ(made->getBistateSupplement()->getSource()->getRegister().getTag().view(), "Pump2");
}

// The ask-to-mask box needs both user definable and manual mask. Switching user definable off also
// decides what is saved, whatever the boxes below it were set to.
TEST_F(registerDialogTest, UserDefinableDecidesTheOptionsBelowIt)
{
    gregister* made = run(1, nullptr, nullptr, [](CDialog& d) {
        for (int id : {base::autoMaskId, base::manualMaskId, base::askToMaskId})
            EXPECT_TRUE(d.isChecked(id)) << id;
        // Checked and enabled are separate: the box starts checked although it cannot be changed
        // yet.
        EXPECT_FALSE(d.isControlEnabled(base::askToMaskId));
        EXPECT_FALSE(d.isControlEnabled(base::configureLogStringsId));
        EXPECT_FALSE(d.isControlEnabled(CEditBistateRegisterDialog::polarityId));
        clickButton(d, base::userDefinableId);
        EXPECT_TRUE(d.isControlEnabled(base::askToMaskId));
        EXPECT_TRUE(d.isControlEnabled(CEditBistateRegisterDialog::polarityId));
        clickButton(d, base::manualMaskId);
        EXPECT_FALSE(d.isControlEnabled(base::askToMaskId));
        clickButton(d, base::manualMaskId);
        clickButton(d, CEditBistateRegisterDialog::polarityId);
        // With user definable off again, ask-to-mask and polarity are stored as 0, although the
        // first started checked and the second was clicked just before.
        clickButton(d, base::userDefinableId);
        d.setControlText(base::tagId, "U");
        d.sendCommand(IDOK);
    });
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getUserDefinable(), 0);
    EXPECT_EQ(made->getAskToMask(), 0);
    EXPECT_EQ(made->getBistateSupplement()->getSetPolarity(), 0);
}

TEST_F(registerDialogTest, ResponseTimeIsRefusedOutsideItsRange)
{
    run(1, nullptr, nullptr, [this](CDialog& d) {
        d.setControlText(base::tagId, "R");
        // Covers empty, negative, too large and non-numeric input. 2147483.001 s would be
        // 2147483001 ms, which still fits a signed 32-bit number, so the accepted range ends below
        // that type's limit.
        for (const char* text : {"", "-1", "2147483.001", "x"}) {
            d.setControlText(CEditBistateRegisterDialog::responseTimeId, text);
            d.sendCommand(IDOK);
            EXPECT_EQ(user.lastMessage().promptId, 10074) << text;
            EXPECT_TRUE(d.hasFocus(CEditBistateRegisterDialog::responseTimeId));
        }
        // Four refused OKs must not leave a half-made register behind.
        EXPECT_EQ(station::registers().find("R"), nullptr);
        d.setControlText(CEditBistateRegisterDialog::responseTimeId, "1.1");
        d.sendCommand(IDOK);
    });
    // Seconds become milliseconds: 1.1 is stored as 1100.
    EXPECT_EQ(station::registers().find("R")->getBistateSupplement()->getResponseTime().get(), 1100u);
}

TEST_F(registerDialogTest, NewAlarmRegisterShowsTheNoticeOfTheNewLogStrings)
{
    // Queues the register dialog's script first and the notice's second, since the notice opens
    // from inside the first script's OK. Passing nullptr for the notice means that none is
    // expected.
    auto newAlarm = [this](const char* tag, int level, std::function<void(CDialog&)> notice) {
        user.scripts.push_back([tag, level](CDialog& d) {
            d.setControlText(base::tagId, tag);
            // Levels count from 1 and list rows from 0.
            d.selectItem(base::levelId, level - 1);
            d.sendCommand(IDOK);
        });
        if (notice)
            user.scripts.push_back(std::move(notice));
        return runRegisterDialog(1, nullptr, nullptr, nullptr);
    };
    // Cancel in the notice keeps the register dialog open, even with the
    // box checked.
    EXPECT_EQ(newAlarm("A1", gregister::levelAlarm,
                       [](CDialog& n) {
                           EXPECT_EQ(n.templateId(), 688);
                           // The proposed log strings are built from the tag: the plain tag, then
                           // the tag with "clear" and with "acknowledged".
                           EXPECT_EQ(n.controlText(1241).view(), "A1");
                           EXPECT_EQ(n.controlText(1239).view(), "A1 clear");
                           EXPECT_EQ(n.controlText(1224).view(), "A1 acknowledged");
                           // OK stands left of Cancel on one row at the
                           // notice's foot, below the check box.
                           const QRect ok = n.control(IDOK)->geometry();
                           const QRect cancel = n.control(IDCANCEL)->geometry();
                           EXPECT_EQ(ok.top(), cancel.top());
                           EXPECT_EQ(ok.size(), cancel.size());
                           EXPECT_LT(ok.right(), cancel.left());
                           EXPECT_GT(ok.top(), n.control(1665)->geometry().bottom());
                           EXPECT_TRUE(n.rect().contains(ok));
                           EXPECT_TRUE(n.rect().contains(cancel));
                           // The box is checked before Cancel on purpose: the setting may change
                           // only when the notice is confirmed with OK.
                           clickButton(n, 1665);
                           n.sendCommand(IDCANCEL);
                       }),
              nullptr);
    EXPECT_EQ(station::registers().find("A1"), nullptr);
    // The default passed is 1, so this holds whether the setting was never written or was written
    // as 1.
    EXPECT_EQ(profileInt("General", "WarnNewLogStrings", 1), 1);

    EXPECT_NE(newAlarm("A2", gregister::levelLatchingAlarm,
                       [](CDialog& n) {
                           clickButton(n, 1665);
                           n.sendCommand(IDOK);
                       }),
              nullptr);
    EXPECT_EQ(profileInt("General", "WarnNewLogStrings", 1), 0);
    size_t runs = user.dialogs.size();
    // Once turned off, the notice is not shown: no script is left for it.
    EXPECT_NE(newAlarm("A3", gregister::levelAlarm, nullptr), nullptr);
    // One more dialog than before means that only the register dialog was shown.
    EXPECT_EQ(user.dialogs.size(), runs + 1);

    // Turns the notice back on, so that its absence for S1 comes from the status level and not
    // from the setting.
    writeProfileInt("General", "WarnNewLogStrings", 1);
    runs = user.dialogs.size();
    EXPECT_NE(run(1, nullptr, nullptr,
                  [](CDialog& d) {
                      d.setControlText(base::tagId, "S1");
                      d.selectItem(base::levelId, 1);
                      d.sendCommand(IDOK);
                  }),
              nullptr);
    EXPECT_EQ(user.dialogs.size(), runs + 1);
}

// Walks through changes of the source type: refused by the user, accepted, impossible, and free of
// questions. List rows and type codes are checked together, because a change that fails has to
// restore both.
TEST_F(registerDialogTest, SourceTypesOfTheClassAndTheirChange)
{
    gregister* pump = loadRegister(fixtureBlock("BISTATE_REG Pump")).reg;
    run(1, pump, pump, [this](CDialog& d) {
        auto& dialog = dynamic_cast<CRegisterDialog&>(d);
        // Without legacy parameters and drivers: no code 5, none from 20.
        EXPECT_EQ(items(d, base::sourceTypeId),
                  (std::vector<std::string>{"Serial data object source", "Bit mask source", "Timeout source",
                                            "Ping result source", "Summary source", "Remote register value source",
                                            "Grand summary source", "Remote station alarm source",
                                            "Parameter source"}));
        EXPECT_EQ(dialog.sourceTypeCode(), gsourceType::timeout);
        EXPECT_EQ(d.selectedItem(base::sourceTypeId), 2);
        // A carried source is not dropped without asking.
        user.answers.push_back(ganswer::cancel);
        // The queued cancel answers the question during this call, so the list is already back on
        // row 2, the timeout source, when the call returns.
        d.selectItem(base::sourceTypeId, 8);
        EXPECT_EQ(user.lastMessage().promptId, 10721);
        EXPECT_EQ(user.lastMessage().text,
                  "Are you sure you want to delete the current source and replace it with a Parameter source?");
        EXPECT_EQ(d.selectedItem(base::sourceTypeId), 2);
        EXPECT_EQ(dialog.sourceTypeCode(), gsourceType::timeout);
        user.answers.push_back(ganswer::ok);
        d.selectItem(base::sourceTypeId, 8);
        EXPECT_EQ(dialog.sourceTypeCode(), gsourceType::parameterBistate);
        // A pane that cannot be made leaves the type as it was.
        d.selectItem(base::sourceTypeId, 4);
        EXPECT_EQ(user.lastMessage().promptId, 10431);
        EXPECT_EQ(dialog.sourceTypeCode(), gsourceType::parameterBistate);
        EXPECT_EQ(d.selectedItem(base::sourceTypeId), 8);
        // An empty parameter pane goes without a question.
        size_t asked = user.messages.size();
        d.selectItem(base::sourceTypeId, 6);
        EXPECT_EQ(user.messages.size(), asked);
        EXPECT_EQ(dialog.sourceTypeCode(), gsourceType::grandSummary);
        d.sendCommand(IDCANCEL);
    });
    // Cancel kept the old source.
    EXPECT_EQ(pump->sourceTypeCode(), gsourceType::timeout);

    run(1, pump, pump, [this](CDialog& d) {
        user.answers.push_back(ganswer::ok);
        d.selectItem(base::sourceTypeId, 6);
        d.sendCommand(IDOK);
    });
    std::string written = writtenRegister(*pump);
    // The match includes both END lines, which shows that the new source has no lines of its own
    // and that nothing of the timeout source follows it.
    EXPECT_NE(written.find("\tSOURCE\t\tGRAND SUMMARY\n\tEND\nEND\n"), std::string::npos) << written;
}

// The list of source types depends on which objects the station has, so each object is defined
// before the dialog opens.
TEST_F(registerDialogTest, LegacyObjectsBringTheirSourceTypes)
{
    objectTypes::legacyParameter().defineObject("LP", false);
    run(3, nullptr, nullptr, [](CDialog& d) {
        EXPECT_EQ(items(d, base::sourceTypeId),
                  (std::vector<std::string>{"Serial data object source", "Summary source",
                                            "Remote register value source", "Parameter source",
                                            "Legacy parameter source"}));
        // The plain parameter source on row 3 stays the default even when the legacy one is
        // offered.
        EXPECT_EQ(d.selectedItem(base::sourceTypeId), 3);
        d.sendCommand(IDCANCEL);
    });
    objectTypes::legacyDriver().defineObject("LD", false);
    run(4, nullptr, nullptr, [](CDialog& d) {
        // The legacy parameter defined earlier still exists here, so the nine entries are counted
        // with both legacy objects present.
        EXPECT_EQ(items(d, base::sourceTypeId).size(), 9u);
        d.sendCommand(IDCANCEL);
    });
}

} // namespace
