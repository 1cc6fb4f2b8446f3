/*
 * Drives the panes that read a register's value from a legacy station through the register
 * dialogs, and checks what they show, refuse and write. A test opens a dialog with run or
 * newRegister and passes a script that fills the pane and sends OK. The register that comes back,
 * null when OK was refused, is then compared as written station text. Message numbers from prompts
 * add up over a test unless user.messages is cleared. Dialogs opened from within a dialog take
 * their scripts from user.scripts in turn. Class codes 1 to 4 select bistate, digital, analog and
 * string registers.
 */
#include "legacyPaneFixture.h"

#include "g2driver/editor/CBitMaskPane.h"
#include "g2driver/editor/CEditValueMapDialog.h"
#include "registers/registerTables.h"
#include "registers/sources/ui/CLegacyBitCollectionSourcePane.h"
#include "registers/sources/ui/CLegacyBitMaskSourcePane.h"
#include "registers/sources/ui/CLegacySearchStringSourcePane.h"
#include "registers/sources/ui/CLegacyValueSourcePanes.h"
#include "registers/ui/CEditAnalogRegisterDialog.h"
#include "shell/CByteMaskCtrl.h"

#include <QTreeWidget>

namespace {

using location = CLegacySourcePane;
using typed = CLegacyDataTypeSourcePane;

// A new pane picks the first port, device and data buffer, offset 0, a
// length of 1 not fixed, and decimal numbers; every register of a station
// edited without a change writes the same lines (a bit collection's are
// its own test).
TEST_F(legacyPaneTest, NewPaneDefaultsAndUnchangedEdits)
{
    // The first port, Empty, has no devices, so the device list starts without rows and the
    // remaining location defaults show only once North line is chosen. The length reads 1, but its
    // edit stays disabled while the length is not fixed.
    newRegister(2, gsourceType::legacyDirect, [](CDialog&, CSourcePane& p) {
        EXPECT_EQ(p.templateId(), 525);
        EXPECT_EQ(selected(p, location::portId), "Empty");
        EXPECT_EQ(p.itemCount(location::deviceId), 0);
        choose(p, location::portId, "North line");
        EXPECT_EQ(selected(p, location::deviceId), "Meter 12");
        EXPECT_EQ(selected(p, location::dataBufferId), "Alarm");
        EXPECT_EQ(p.controlText(location::offsetId).view(), "0");
        EXPECT_EQ(p.controlText(location::lengthId).view(), "1");
        EXPECT_FALSE(p.isChecked(location::fixedLengthId));
        EXPECT_FALSE(p.isControlEnabled(location::lengthId));
        EXPECT_EQ(selected(p, typed::dataTypeId), "Decimal");
    });
    // Offset 0 and a length that is not fixed leave no line of their own. RESPONSE carries the
    // names North and Meter where the lists show North line and Meter 12.
    EXPECT_EQ(writtenRegister(*station::registers().find("R")),
              "DIGITAL_REG R\n\tLEVEL\t\tNONE\n\tNEW_LOG_STRINGS\tYES\n\tSOURCE\t\tDIRECT\n\t\tRESPONSE\tNorth, Meter, Alarm\n"
              "\t\tTYPE\t\tDECIMAL\n\tEND\nEND\n");

    loadFixture("legacySources.stn");
    // The number is the class code that selects the dialog for the register. The computed source
    // appears once for each of the four classes.
    const std::pair<const char*, int> registers[] = {
        {"Door", 1}, {"Mode", 2}, {"Stage", 2}, {"Alarmed", 2}, {"Level", 3}, {"Text", 4},
        {"Filtered", 4}, {"Computed", 1}, {"ComputedD", 2}, {"ComputedA", 3}, {"ComputedS", 4}};
    for (auto [tag, classCode] : registers) {
        SCOPED_TRACE(tag);
        gregister* reg = station::registers().find(tag);
        std::string before = writtenRegister(*reg);
        // The same register in both places edits it in place, so run must return that very
        // pointer. Null for the second makes a duplicate, and null for both a new register.
        EXPECT_EQ(run(classCode, reg, reg, [](CDialog& d) { d.sendCommand(IDOK); }), reg);
        EXPECT_EQ(writtenRegister(*reg), before);
    }
    // Covers both halves of the test: neither the new pane nor any of the edits may have raised a
    // message.
    EXPECT_EQ(prompts(), std::vector<int>{});
}

// Choosing another port keeps the device and the data buffer where the new
// port has them; a port without devices, or devices without responses,
// refuses OK.
TEST_F(legacyPaneTest, PortChoiceKeepsWhatItCan)
{
    gregister* made = newRegister(4, gsourceType::legacyLiteral, [](CDialog&, CSourcePane& p) {
        choose(p, location::portId, "North line");
        choose(p, location::dataBufferId, "Status");
        // South also has a device named Meter, though its list shows another title, and that
        // device has a Status buffer, so both choices survive the change.
        choose(p, location::portId, "South");
        EXPECT_EQ(selected(p, location::deviceId), "Meter, legacy");
        EXPECT_EQ(selected(p, location::dataBufferId), "Status");
        // Valve has no Status buffer to keep, so the choice falls to Position. Going back to North
        // line then loses Valve as well, and the pane returns to the rows a new one picks there.
        choose(p, location::deviceId, "Valve");
        EXPECT_EQ(selected(p, location::dataBufferId), "Position");
        choose(p, location::portId, "North line");
        EXPECT_EQ(selected(p, location::deviceId), "Meter 12");
        EXPECT_EQ(selected(p, location::dataBufferId), "Alarm");
        // Left on Empty, the pane has no device to offer when newRegister sends OK after this
        // script. The refusal is 10326 and no register is made.
        choose(p, location::portId, "Empty");
    });
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(prompts(), std::vector<int>{10326});
}

// One typed location and the answer it should get. Offset and length are strings so that a case
// can hold an empty field or a number beyond 32 bits.
struct fieldCase {
    const char* offset;
    bool fixed;
    const char* length;
    int message; // 0: accepted
};

// The offset and the fixed length as typed; the first refusal names its
// field and keeps the dialog open.
TEST_F(legacyPaneTest, OffsetAndLengthRanges)
{
    // The accepted offsets run from -2147483648 to 2147483646, so 2147483647 is already refused
    // although it fits a signed 32-bit number. A fixed length runs from 1 to 2147483647. The
    // values 4294967296 and -2147483649 would turn into 0 and 2147483647 if cut to 32 bits, and
    // they must be refused instead. An empty length is accepted as long as it is not fixed.
    const fieldCase cases[] = {
        {"2147483646", false, "", 0}, {"-2147483648", false, "", 0}, {"2147483647", false, "", 10534},
        {"2147483648", false, "", 10534}, {"", false, "", 10534}, {"3", true, "0", 10328},
        {"3", true, "", 10328}, {"3", true, "7", 0}, {"-2147483649", false, "", 10534},
        {"4294967296", false, "", 10534}, {"3", true, "2147483647", 0}, {"3", true, "4294967296", 10328},
    };
    for (const fieldCase& c : cases) {
        SCOPED_TRACE(c.offset + std::string(" ") + c.length);
        // Each case expects only its own message, so those of the case before have to go first.
        user.messages.clear();
        gregister* made = newRegister(4, gsourceType::legacyLiteral, [&](CDialog&, CSourcePane& p) {
            // A port with devices comes first; on the default port Empty the refusal would be
            // 10326 and hide the one under test.
            choose(p, location::portId, "South");
            p.setControlText(location::offsetId, c.offset);
            if (c.fixed)
                clickButton(p, location::fixedLengthId);
            // The length is typed in each case, also when the box is clear, which shows that an
            // unfixed length is not checked.
            p.setControlText(location::lengthId, c.length);
        });
        EXPECT_EQ(made != nullptr, c.message == 0);
        EXPECT_EQ(prompts(), c.message ? std::vector<int>{c.message} : std::vector<int>{});
        // Each case uses the tag R again, so an accepted register is removed before the next one
        // is made.
        emptyRegisters();
    }
}

// The search key is compiled as typed; unchecking the box drops it however
// the field reads.
TEST_F(legacyPaneTest, SearchKeyChecks)
{
    // Makes a register with the given key and returns its written text, or "refused" with the
    // number of the first message. Clearing the messages on entry makes that first message belong
    // to this call.
    auto key = [this](const char* text, bool use) {
        user.messages.clear();
        gregister* made = newRegister(4, gsourceType::legacyLiteral, [&](CDialog&, CSourcePane& p) {
            choose(p, location::portId, "South");
            if (use)
                clickButton(p, location::useKeyId);
            p.setControlText(location::keyId, text);
        });
        return made ? writtenRegister(*made) : std::string("refused ") + std::to_string(prompts().at(0));
    };
    // An empty key and one that does not compile have separate messages; "(a" opens a group that
    // is never closed.
    EXPECT_EQ(key("", true), "refused 10150");
    EXPECT_EQ(key("(a", true), "refused 10090");
    // The leading blank and the comma both survive, because the key is written in quotes.
    EXPECT_NE(key(" A, B", true).find("\t\tKEY\t\t\" A, B\"\n"), std::string::npos);
    // The call above left a register R behind, while the refused ones made none.
    emptyRegisters();
    EXPECT_EQ(key("V=", false).find("KEY"), std::string::npos);
}

// The data type fixes the length it needs as it is chosen and again on OK.
TEST_F(legacyPaneTest, DataTypeAdjustsTheLength)
{
    newRegister(2, gsourceType::legacyDirect, [](CDialog&, CSourcePane& p) {
        choose(p, location::portId, "South");
        choose(p, typed::dataTypeId, "Byte (signed)");
        EXPECT_TRUE(p.isChecked(location::fixedLengthId));
        EXPECT_EQ(p.controlText(location::lengthId).view(), "1");
        choose(p, typed::dataTypeId, "Decimal");
        // A length of 7 stands with Decimal but not with the multibyte type, which replaces it by
        // 4 as soon as it is chosen.
        p.setControlText(location::lengthId, "7");
        choose(p, typed::dataTypeId, "Multibyte (hi-lo, signed)");
        EXPECT_EQ(p.controlText(location::lengthId).view(), "4");
        // With the length neither fixed nor filled in, choosing BCD has to check the box again and
        // put in 1.
        clickButton(p, location::fixedLengthId);
        p.setControlText(location::lengthId, "");
        choose(p, typed::dataTypeId, "BCD");
        EXPECT_TRUE(p.isChecked(location::fixedLengthId));
        EXPECT_EQ(p.controlText(location::lengthId).view(), "1");
        // The length is changed after the type was chosen, so only the check on OK can notice that
        // 2 does not suit a single byte. It refuses with 10011.
        choose(p, typed::dataTypeId, "Byte (unsigned)");
        p.setControlText(location::lengthId, "2");
    });
    EXPECT_EQ(prompts(), std::vector<int>{10011});

    // One byte of two BCD digits is a length BCD takes.
    gregister* made = newRegister(2, gsourceType::legacyDirect, [](CDialog&, CSourcePane& p) {
        choose(p, location::portId, "South");
        choose(p, typed::dataTypeId, "BCD");
    });
    ASSERT_NE(made, nullptr) << testing::PrintToString(prompts());
    EXPECT_NE(writtenRegister(*made).find("\t\tLENGTH\t\t1\n\t\tTYPE\t\tBCD\n"), std::string::npos);
}

// The masks pane refuses an empty AND mask; a loaded inverted source shows
// "In&verted".
TEST_F(legacyPaneTest, BitMaskPane)
{
    gregister* made = run(1, nullptr, nullptr, [](CDialog& d) {
        d.setControlText(CRegisterDialog::tagId, "R");
        chooseType(d, gsourceType::legacyBitMask);
        CSourcePane& p = pane(d);
        EXPECT_EQ(p.templateId(), 512);
        choose(p, location::portId, "North line");
        auto* masks = p.findChild<CBitMaskPane*>();
        EXPECT_EQ(masks->templateId(), 833);
        EXPECT_TRUE(masks->isChecked(CBitMaskPane::normalId));
        // The AND mask is still empty here, so this OK raises 10004 and moves the focus to it. The
        // dialog stays open and the same script goes on to fill in the masks.
        d.sendCommand(IDOK);
        EXPECT_TRUE(masks->hasFocus(CBitMaskPane::andMaskId));
        // The masks are written in decimal, AND mask first: 0x0F and 0x100 become MASK 15, 256. An
        // XOR bit outside the AND mask is accepted.
        dynamic_cast<CByteMaskCtrl*>(masks->control(CBitMaskPane::andMaskId))->setMask(0x0F);
        dynamic_cast<CByteMaskCtrl*>(masks->control(CBitMaskPane::xorMaskId))->setMask(0x100);
        clickButton(*masks, CBitMaskPane::invertedId);
        d.sendCommand(IDOK);
    });
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(prompts(), std::vector<int>{10004});
    EXPECT_EQ(writtenRegister(*made), "BISTATE_REG R\n\tLEVEL\t\tNONE\n\tNEW_LOG_STRINGS\tYES\n\tSOURCE\t\tBIT MASK\n"
                                      "\t\tRESPONSE\tNorth, Meter, Alarm\n\t\tTYPE\t\tDECIMAL\n"
                                      "\t\tMASK\t\t15, 256\n\t\tINVERT\t\tYES\n\tEND\nEND\n");
    // Opens the register just made, to see that INVERT YES selects the inverted button again.
    // Cancel leaves the register as it is.
    run(1, made, made, [](CDialog& d) {
        EXPECT_TRUE(pane(d).findChild<CBitMaskPane*>()->isChecked(CBitMaskPane::invertedId));
        d.sendCommand(IDCANCEL);
    });
}

// The location is checked first; the search string is compiled exactly as
// typed, blanks included.
TEST_F(legacyPaneTest, SearchStringPane)
{
    using searchPane = CLegacySearchStringSourcePane;
    gregister* made = run(1, nullptr, nullptr, [this](CDialog& d) {
        d.setControlText(CRegisterDialog::tagId, "R");
        chooseType(d, gsourceType::legacySearchString);
        CSourcePane& p = pane(d);
        EXPECT_EQ(p.templateId(), searchPane::templateId);
        EXPECT_TRUE(p.controlText(searchPane::searchId).isEmpty());
        EXPECT_TRUE(p.isChecked(searchPane::normalId));
        // The search string is empty as well at this point, so getting 10326 and not 10409 shows
        // that the location is checked before it.
        choose(p, location::portId, "Empty");
        d.sendCommand(IDOK);
        EXPECT_EQ(prompts().back(), 10326);
        choose(p, location::portId, "North line");
        d.sendCommand(IDOK);
        EXPECT_EQ(prompts().back(), 10409);
        EXPECT_TRUE(p.hasFocus(searchPane::searchId));
        // Text that does not compile has its own message, 10408, apart from 10409 for an empty
        // field. Both put the focus on the search string.
        p.setControlText(searchPane::searchId, "(a");
        d.sendCommand(IDOK);
        EXPECT_EQ(prompts().back(), 10408);
        EXPECT_TRUE(p.hasFocus(searchPane::searchId));
        p.setControlText(searchPane::searchId, " a+");
        clickButton(p, searchPane::invertedId);
        d.sendCommand(IDOK);
    });
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(writtenRegister(*made), "BISTATE_REG R\n\tLEVEL\t\tNONE\n\tNEW_LOG_STRINGS\tYES\n"
                                      "\tSOURCE\t\tSEARCH STRING\n\t\tRESPONSE\tNorth, Meter, Alarm\n"
                                      "\t\tSEARCH_STRING\t\" a+\"\n\t\tINVERT\t\tYES\n\tEND\nEND\n");
    run(1, made, made, [](CDialog& d) {
        EXPECT_EQ(pane(d).controlText(searchPane::searchId).view(), " a+");
        EXPECT_TRUE(pane(d).isChecked(searchPane::invertedId));
        d.sendCommand(IDCANCEL);
    });
}

// The value map is edited in its own dialog and stored on OK.
TEST_F(legacyPaneTest, DirectValueMap)
{
    // Scripts for five dialogs in the order they open: the map dialog, three Add entries and one
    // Modify entry. The map dialog's script is still running while the four entry dialogs take
    // theirs, so the order here must follow its commands.
    std::vector<std::function<void(CDialog&)>> dialogs;
    dialogs.push_back([](CDialog& map) {
        EXPECT_EQ(map.templateId(), 822);
        map.sendCommand(CEditValueMapDialog::addId);
        map.sendCommand(CEditValueMapDialog::addId);
        map.sendCommand(CEditValueMapDialog::addId);
        // The Add dialogs are done by now, and the first row is the entry 0 -> 0.
        auto* lines = map.controlAs<QTreeWidget>(CEditValueMapDialog::listId);
        lines->setCurrentItem(lines->topLevelItem(0));
        map.sendCommand(CEditValueMapDialog::modifyId);
        map.sendCommand(IDOK);
    });
    dialogs.push_back([](CDialog& entry) { // 0 -> 0, as proposed
        EXPECT_EQ(entry.controlText(CValueMapEntryDialog::sourceValueId).view(), "0");
        entry.sendCommand(IDOK);
    });
    dialogs.push_back([](CDialog& entry) { // 1 proposed; 5 -> 9
        EXPECT_EQ(entry.controlText(CValueMapEntryDialog::sourceValueId).view(), "1");
        entry.setControlText(CValueMapEntryDialog::sourceValueId, "5");
        entry.setControlText(CValueMapEntryDialog::objectValueId, "9");
        entry.sendCommand(IDOK);
    });
    // Source value 0 is taken, so OK asks with 10667 and the entry dialog must remain open after
    // No. Cancel then leaves the map with 0 -> 0 and 5 -> 9.
    dialogs.push_back([](CDialog& entry) { // 0 again, the first entry's: replace? No, then Cancel
        entry.setControlText(CValueMapEntryDialog::sourceValueId, "0");
        entry.sendCommand(IDOK);
        EXPECT_FALSE(entry.hasEnded());
        entry.sendCommand(IDCANCEL);
    });
    // Source value 5 belongs to the other entry, so the question 10667 comes again. Then 2 is
    // free, but the empty object value is refused with 10669, and 2 -> 3 is finally accepted in
    // place of 0 -> 0.
    dialogs.push_back([](CDialog& entry) { // 0 changed to 5: replace? No, then 2
        EXPECT_EQ(entry.windowTitle(), "Change Value Map Entry");
        entry.setControlText(CValueMapEntryDialog::sourceValueId, "5");
        entry.sendCommand(IDOK);
        entry.setControlText(CValueMapEntryDialog::sourceValueId, "2");
        entry.setControlText(CValueMapEntryDialog::objectValueId, "");
        entry.sendCommand(IDOK);
        entry.setControlText(CValueMapEntryDialog::objectValueId, "3");
        entry.sendCommand(IDOK);
    });
    gregister* made = newRegister(2, gsourceType::legacyDirect, [&](CDialog&, CSourcePane& p) {
        choose(p, location::portId, "South");
        // The scripts are queued before the command that opens the map dialog, since that command
        // runs all five dialogs before it returns.
        for (auto& script : dialogs)
            user.scripts.push_back(script);
        p.sendCommand(CLegacyDirectSourcePane::valueMapId);
    });
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(prompts(), (std::vector<int>{10667, 10667, 10669}));
    // The closing END is part of the text looked for, so no further entry may follow 5, 9.
    EXPECT_NE(writtenRegister(*made).find("\t\tVALUE_MAP\t2, 3\n\t\tVALUE_MAP\t5, 9\n\tEND"), std::string::npos);
}

// The level pane gives the analog register one element and refuses a
// factor or offset that is not a number, or one a file could not read back.
TEST_F(legacyPaneTest, LevelFactorAndOffset)
{
    gregister* made = run(3, nullptr, nullptr, [](CDialog& d) {
        d.setControlText(CRegisterDialog::tagId, "R");
        d.setControlText(CEditAnalogRegisterDialog::sizeId, "4");
        // Choosing the type must reset the 4 typed above to 1, since this source gives a single
        // value.
        chooseType(d, gsourceType::legacyLevel);
        EXPECT_EQ(d.controlText(CEditAnalogRegisterDialog::sizeId).view(), "1");
        CSourcePane& p = pane(d);
        EXPECT_FALSE(p.needsOwnElementCount());
        choose(p, location::portId, "North line");
        p.setControlText(CLegacyLevelSourcePane::factorId, "x");
        d.sendCommand(IDOK);
        // Well formed, but too large for a double, so it gets the same message 10006 as text that
        // is no number.
        p.setControlText(CLegacyLevelSourcePane::factorId, "1E999");
        d.sendCommand(IDOK);
        // The factor is now good, so the empty offset is what this OK stumbles over, with 10007.
        p.setControlText(CLegacyLevelSourcePane::factorId, "2.5");
        p.setControlText(CLegacyLevelSourcePane::valueOffsetId, "");
        d.sendCommand(IDOK);
        p.setControlText(CLegacyLevelSourcePane::valueOffsetId, "-1");
        d.sendCommand(IDOK);
    });
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(prompts(), (std::vector<int>{10006, 10006, 10007}));
    EXPECT_EQ(writtenRegister(*made), "ANALOG_REG R\n\tLEVEL\t\tNONE\n\tNEW_LOG_STRINGS\tYES\n\tSOURCE\t\tLEVEL\n"
                                      "\t\tRESPONSE\tNorth, Meter, Alarm\n\t\tTYPE\t\tDECIMAL\n"
                                      "\t\tVALUE_OFFSET\t-1\n\t\tFACTOR\t\t2.5\n\tEND\nEND\n");
}

// Without ports no legacy pane opens; the type stays.
TEST_F(legacyPaneTest, NoPortsNoPane)
{
    // SetUp has already loaded the legacy station, so it is emptied first and replaced by a driver
    // without any port.
    emptyAll();
    recordingMessages loading;
    ASSERT_EQ(loadStationText("DRIVER Meter\nEND\n", loading), 0);
    run(4, nullptr, nullptr, [this](CDialog& d) {
        chooseType(d, gsourceType::legacyLiteral);
        // A string register starts with the parameter source, and after the refusal 10186 the
        // dialog must still report that type.
        EXPECT_EQ(dynamic_cast<CRegisterDialog&>(d).sourceTypeCode(), gsourceType::parameterString);
        EXPECT_EQ(prompts(), std::vector<int>{10186});
        d.sendCommand(IDCANCEL);
    });
}

} // namespace

namespace {

// Cuts off the lines before the source, which hold the tag, so a register and its copy can be
// compared. The text must contain a SOURCE line, because substr throws when find returns npos.
std::string sourceBlock(const std::string& written) { return written.substr(written.find("\tSOURCE")); }

// A duplicate gets a source of its own with the same lines; the objects it
// reads now name both registers.
TEST_F(legacyPaneTest, DuplicateCopiesTheSource)
{
    loadFixture("legacySources.stn");
    for (auto [tag, classCode] : {std::pair{"Door", 1}, {"Mode", 2}, {"Alarmed", 2}, {"Filtered", 4}}) {
        SCOPED_TRACE(tag);
        // Looked up anew in each round, since reloading the fixture below deletes the registers
        // that earlier pointers referred to.
        gregister* from = station::registers().find(tag);
        gregister* copy = run(classCode, from, nullptr, [](CDialog& d) {
            d.setControlText(CRegisterDialog::tagId, "Copy");
            d.sendCommand(IDOK);
        });
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(sourceBlock(writtenRegister(*copy)), sourceBlock(writtenRegister(*from)));
        emptyRegisters();
        loadFixture("legacySources.stn");
    }
    EXPECT_EQ(prompts(), std::vector<int>{});
}

// A file may give a byte type without a length, which the panes ask for
// when one is typed: the unchanged location is confirmed as it was, in every
// pane that reads a data type and in a bit section, while a new one is still
// refused.
TEST_F(legacyPaneTest, ByteTypesWithoutLengthAreConfirmedUnchanged)
{
    // None of these texts has a LENGTH line, although each type is a byte type. The number is
    // again the class code of the dialog.
    const std::pair<const char*, int> registers[] = {
        {"BISTATE_REG R\nSOURCE BIT MASK\nRESPONSE North, Meter, Status\nTYPE BYTE\nMASK 1\nEND\nEND\n", 1},
        {"ANALOG_REG R\nSOURCE LEVEL\nRESPONSE North, Meter, Value\nTYPE SIGNED BYTE\nEND\nEND\n", 3},
        {"DIGITAL_REG R\nSOURCE DIRECT\nRESPONSE North, Meter, Value\nTYPE BYTE\nEND\nEND\n", 2},
        {"DIGITAL_REG R\nSOURCE THRESHOLDS\nRESPONSE North, Meter, Value\nTYPE SIGNED BYTE\nBOTTOM 0\n"
         "THRESHOLD 1, 1\nEND\nEND\n",
         2},
    };
    for (auto [text, classCode] : registers) {
        SCOPED_TRACE(text);
        emptyRegisters();
        auto [before, after] = editUnchanged(text, classCode);
        EXPECT_EQ(after, before);
        // Makes sure the case is what it claims: had loading filled in a length, the comparison
        // above would pass without testing anything.
        EXPECT_EQ(before.find("LENGTH"), std::string::npos);
    }

    emptyRegisters();
    gregister* reg = loadRegister("DIGITAL_REG B\nSOURCE BIT COLLECTION\nSECTION\nRESPONSE South, Meter, Status\n"
                                  "TYPE SIGNED BYTE\nMASK 240, 16\nEND\nEND\nEND\n")
                         .reg;
    const std::string loaded = writtenRegister(*reg);
    run(2, reg, reg, [this](CDialog& d) {
        auto* sections = pane(d).controlAs<QTreeWidget>(CLegacyBitCollectionSourcePane::sectionsId);
        sections->setCurrentItem(sections->topLevelItem(0));
        // The section's dialog opens from the edit command below and is confirmed untouched, so
        // its script must be queued before that command.
        user.scripts.push_back([](CDialog& s) { s.sendCommand(IDOK); });
        pane(d).sendCommand(CLegacyBitCollectionSourcePane::editId);
        d.sendCommand(IDOK);
    });
    EXPECT_EQ(writtenRegister(*reg), loaded);

    // The fixture's register of such a section: each of its sections and
    // the register confirmed unchanged.
    loadFixture("legacySources.stn");
    gregister* bits = station::registers().find("Bits");
    ASSERT_NE(bits, nullptr);
    const std::string bitsLoaded = writtenRegister(*bits);
    // Without a section of a signed byte type in the fixture, the rest of this part would prove
    // nothing, so the test stops here.
    ASSERT_NE(bitsLoaded.find("TYPE\t\tSIGNED BYTE\n"), std::string::npos) << bitsLoaded;
    run(2, bits, bits, [this](CDialog& d) {
        auto* sections = pane(d).controlAs<QTreeWidget>(CLegacyBitCollectionSourcePane::sectionsId);
        EXPECT_EQ(sections->topLevelItemCount(), 2);
        for (int i = 0; i < sections->topLevelItemCount(); ++i) {
            sections->setCurrentItem(sections->topLevelItem(i));
            user.scripts.push_back([](CDialog& s) { s.sendCommand(IDOK); });
            pane(d).sendCommand(CLegacyBitCollectionSourcePane::editId);
        }
        d.sendCommand(IDOK);
    });
    // One script was queued for each section; an empty queue shows that a dialog really opened for
    // each of them.
    EXPECT_TRUE(user.scripts.empty());
    EXPECT_EQ(writtenRegister(*bits), bitsLoaded);
    EXPECT_EQ(prompts(), std::vector<int>{});

    // Choosing the byte type fixes the length, and the script then clears the box. This location
    // is new, so OK refuses it with 10011.
    newRegister(2, gsourceType::legacyDirect, [](CDialog&, CSourcePane& p) {
        choose(p, location::portId, "North line");
        choose(p, typed::dataTypeId, "Byte (unsigned)");
        p.setChecked(location::fixedLengthId, false);
    });
    EXPECT_EQ(prompts(), std::vector<int>{10011});
}

} // namespace
