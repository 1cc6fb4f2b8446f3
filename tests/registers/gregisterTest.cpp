/*
 * Loads registers of the four classes from station text, changes, copies and deletes them, and
 * checks the text a save writes and which programs list them as users. Most tests go through the
 * fixture: loadRegister gives the register and the loader's answers, roundTrip and writtenRegister
 * give the saved text, and program and users make a program and read back who calls it. The texts
 * of everyField serve several tests, as input and as expected output. Registers and programs stand
 * in station-wide sets, so a test that loads the same tag again calls emptyAll in between, and
 * pointers from before that call must not be used after it.
 */
#include "registers/gregister.h"
#include "registers/gregisterSet.h"
#include "registers/registerTables.h"
#include "scl/sclTables.h"

#include "registerTestSupport.h"
#include "registers/ganalogSupplement.h"
#include "registers/gbistateSupplement.h"
#include "registers/gdigitalSupplement.h"
#include "registers/gregisterBatchOptions.h"
#include "registers/gstringSupplement.h"
#include "store/gstationState.h"

#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// One register of each class with every field of the register and of its
// supplement that a save writes, in the form a save writes it.
const char* const everyField[] = {
    "BISTATE_REG Pump\n"
    "\tTITLE\t\tPump running\n"
    "\tLEVEL\t\tLATCHING ALARM\n"
    "\tLOG_MODE\tFILE ONLY\n"
    "\tNEW_LOG_STRINGS\tYES\n"
    "\tLOCAL\t\tYES\n"
    "\tON_LOG_STR\t% started\n"
    "\tOFF_LOG_STR\t\"\"\n"
    "\tACK_LOG_STR\t\"seen, 100%%\"\n"
    "\tMASK_LOG_STR\tmasked\n"
    "\tUNMASK_LOG_STR\tunmasked\n"
    "\tON_CONTROL\n"
    "\t\tPROGRAM\t\tAlarm\n"
    "\t\tARGUMENT\tLevel, 3\n"
    "\tEND\n"
    "\tOFF_CONTROL\n"
    "\t\tPROGRAM\t\tClear\n"
    "\tEND\n"
    "\tACK_CONTROL\n"
    "\t\tPROGRAM\t\tAck\n"
    "\tEND\n"
    "\tMASK_CONTROL\n"
    "\t\tPROGRAM\t\tMask\n"
    "\tEND\n"
    "\tUNMASK_CONTROL\n"
    "\t\tPROGRAM\t\tUnmask\n"
    "\t\tARGUMENT\tWho$, \"operator, night\"\n"
    "\tEND\n"
    "\tVALUE_CONTROL\n"
    "\t\tPROGRAM\t\tValue\n"
    "\tEND\n"
    "\tAUTO_MASK\tNO\n"
    "\tMASK\t\tNO\n"
    "\tHIDDEN\t\tYES\n"
    "\tSET_TITLE\tYES\n"
    "\tASK_MASK\tNO\n"
    "\tSET_LOG_STRINGS\tYES\n"
    "\tDELAY\t\t2.5\n"
    "\tSET_DELAY\tYES\n"
    "\tSET_POLARITY\tYES\n"
    "\tSOURCE\t\tTIMEOUT\n"
    "\t\tDEVICE\t\tCOM1, Meter\n"
    "\tEND\n"
    "END\n",

    "DIGITAL_REG Mode\n"
    "\tLEVEL\t\tSTATUS\n"
    "\tVALUE_CONTROL\n"
    "\t\tPROGRAM\t\tValue\n"
    "\tEND\n"
    "\tALARM_VALUES\t3, 1, 3\n"
    "\tVALUE_LOG_INFO\n"
    "\t\tVALUE_LOG_STR\t0, Stopped\n"
    "\t\tVALUE_LOG_STR\t7, \"\"\n"
    "\t\tVALUES\t\tEXCLUDE, 4, 2\n"
    "\t\tPREFIX\t\t\"% is \"\n"
    "\t\tSUFFIX\t\t!\n"
    "\t\tBASE\t\t16\n"
    "\t\tWIDTH\t\t4\n"
    "\t\tUSE_VALUE_NAMES\tNO\n"
    "\tEND\n"
    "\tVALUE_CONTROL\t1\n"
    "\t\tPROGRAM\t\tAlarm\n"
    "\tEND\n"
    "\tVALUE_CONTROL\t4294967295\n"
    "\t\tPROGRAM\t\tClear\n"
    "\t\tARGUMENT\tOn%, TRUE\n"
    "\tEND\n"
    "\tVALUE_NAME\t0, Off\n"
    "\tVALUE_NAME\t1, \"On, running\"\n"
    "\tVALUE_NAME\t2, \"\"\n"
    "\tSOURCE\t\tG2D BIT COLLECTION\n"
    "\t\tMASK\t\t3\n"
    "\t\tSECTION\n"
    "\t\t\tDEVICE\t\tCOM1, Meter\n"
    "\t\t\tDRIVER\t\tG2\n"
    "\t\t\t\tOBJECT\t\tState\n"
    "\t\t\tEND\n"
    "\t\t\tMASK\t\t1\n"
    "\t\tEND\n"
    "\tEND\n"
    "END\n",

    "ANALOG_REG Flow\n"
    "\tLEVEL\t\tALARM\n"
    "\tVALUE_CONTROL\n"
    "\t\tPROGRAM\t\tValue\n"
    "\tEND\n"
    "\tSET_TITLE\tYES\n"
    "\tELEMENTS\t4\n"
    "\tMINIMUM\t\t-0.5\n"
    "\tMAXIMUM\t\t1.5E+20\n"
    "\tMIN_CHANGE_DB\t3\n"
    "\tVALUE_LOG_INFO\n"
    "\t\tVALUES\t\tSTRICTLY OUTSIDE\n"
    "\t\tMINIMUM\t\t1\n"
    "\t\tMAXIMUM\t\t2.25\n"
    "\t\tMIN_CHANGE\t0.125\n"
    "\t\tPREFIX\t\t\"Flow \"\n"
    "\t\tSUFFIX\t\t\" \"\n"
    "\t\tSUFFIX2\t\t\" (%)\"\n"
    "\t\tPRECISION\t2\n"
    "\t\tPLUS_SIGN\tYES\n"
    "\t\tEXPONENT\t\" E\"\n"
    "\t\t\tWIDTH\t\t3\n"
    "\t\t\tPLUS_SIGN\tYES\n"
    "\t\tEND\n"
    "\t\tFACTOR\t\t1000\n"
    "\t\tOFFSET\t\t-2.5\n"
    "\tEND\n"
    "\tSET_LIMITS\tYES\n"
    "\tCALIBRATION\n"
    "\t\tSMOOTHING\t1, 3, YES\n"
    "\t\tPOINT\t\t-1, 0.5\n"
    "\t\tPOINT\t\t2, 8\n"
    "\tEND\n"
    "\tCALIBRATE\tYES\n"
    "\tSET_UNITS\tYES\n"
    "\tSET_DECIMALS\tYES\n"
    "\tSOURCE\t\tNETWORK2\n"
    "\t\tREGISTER\tFLOW\n"
    "\t\tADDRESS\t\t10.0.0.2\n"
    "\tEND\n"
    "END\n",

    "STRING_REG Text\n"
    "\tLEVEL\t\tALARM\n"
    "\tTRIGGER2\tERR#+\n"
    "\tTRIGGER2\t\"a, b\"\n"
    "\tTRIGGER\t\tx*\n"
    "\tSOURCE\t\tPROCESSOR\n"
    "\t\tRESPONSE\tCOM1, Meter, Status\n"
    "\t\tPROGRAM\n"
    "\t\t\tPROGRAM\t\tParse\n"
    "\t\tEND\n"
    "\tEND\n"
    "\tVALUE_LOG_INFO\n"
    "\t\tVALUES\t\tINCLUDE, \"[A-Z]+, now\"\n"
    "\t\tPREFIX\t\t<\n"
    "\t\tSUFFIX\t\t>\n"
    "\tEND\n"
    "END\n",
};

// Comparing a text with itself works because everyField is already in saved form: the order of the
// fields, the tabs, the TRIGGER2 lines, and the quotes around empty strings and those with a comma
// or a space at either end. A new field has to be added there in the place and form a save gives
// it.
TEST_F(registerTest, EveryFieldOfEachClassIsWrittenAsItWasRead)
{
    // The four tags differ, so the registers can stand side by side without emptyAll.
    for (const char* text : everyField) {
        SCOPED_TRACE(text);
        EXPECT_EQ(roundTrip(text), text);
    }
}

// A register the user may define (SET_TITLE) holds only the rights it was
// given of those such a register may have: the units and decimals of an
// analog one, the polarity and delay of a bistate one, its log strings, and
// mask asking, which it has unless refused. A save writes those it holds and
// no others.
TEST_F(registerTest, ARegisterTheUserMayDefineWritesOnlyTheRightsItWasGiven)
{
    // Each text gives one right at most besides SET_TITLE, so a save that lost it or added another
    // would differ by a line.
    const char* const cases[] = {
        "ANALOG_REG Flow\n\tLEVEL\t\tNONE\n\tSET_TITLE\tYES\nEND\n",
        "ANALOG_REG Flow\n\tLEVEL\t\tNONE\n\tSET_TITLE\tYES\n\tSET_UNITS\tYES\nEND\n",
        "ANALOG_REG Flow\n\tLEVEL\t\tNONE\n\tSET_TITLE\tYES\n\tSET_DECIMALS\tYES\nEND\n",
        "BISTATE_REG Pump\n\tLEVEL\t\tNONE\n\tSET_TITLE\tYES\nEND\n",
        "BISTATE_REG Pump\n\tLEVEL\t\tNONE\n\tSET_TITLE\tYES\n\tSET_DELAY\tYES\nEND\n",
        "BISTATE_REG Pump\n\tLEVEL\t\tNONE\n\tSET_TITLE\tYES\n\tSET_POLARITY\tYES\nEND\n",
        "DIGITAL_REG Mode\n\tLEVEL\t\tNONE\n\tSET_TITLE\tYES\n\tASK_MASK\tNO\nEND\n",
        "STRING_REG Text\n\tLEVEL\t\tNONE\n\tSET_TITLE\tYES\n\tSET_LOG_STRINGS\tYES\nEND\n",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        // Flow and Pump come up more than once in the cases, so the previous register has to go
        // first.
        emptyAll();
        EXPECT_EQ(roundTrip(text), text);
    }
}

// What loading fills in and a save then writes differently.
TEST_F(registerTest, LoadedFormsAreWrittenInTheirOwnForm)
{
    // A default is left out of the saved text even when it was read: DELAY 0 and ELEMENTS 1 vanish
    // like MASK YES. A log format with VALUES NONE loses its whole block, while VALUES ALL keeps
    // it. A TRIGGER line comes back as it was when it is x*, as in everyField, but ab{2} becomes a
    // TRIGGER2 line with its brace escaped.
    struct {
        const char* read;
        const char* written;
    } cases[] = {
        // No LEVEL is NONE; AUTO_MASK YES and MASK YES are the defaults.
        {"BISTATE_REG R\nAUTO_MASK YES\nMASK YES\nEND\n", "BISTATE_REG R\n\tLEVEL\t\tNONE\nEND\n"},
        // The short control form comes back as a block.
        {"BISTATE_REG R\nON_CONTROL Alarm\nEND\n",
         "BISTATE_REG R\n\tLEVEL\t\tNONE\n\tON_CONTROL\n\t\tPROGRAM\t\tAlarm\n\tEND\nEND\n"},
        // Without SET_TITLE neither ASK_MASK nor SET_LOG_STRINGS, nor the
        // polarity and the units and decimals rights.
        {"BISTATE_REG R\nASK_MASK NO\nSET_LOG_STRINGS YES\nSET_POLARITY YES\nDELAY 0\nEND\n",
         "BISTATE_REG R\n\tLEVEL\t\tNONE\nEND\n"},
        {"ANALOG_REG R\nSET_UNITS YES\nSET_DECIMALS YES\nELEMENTS 1\nEND\n",
         "ANALOG_REG R\n\tLEVEL\t\tNONE\nEND\n"},
        // A threshold without a value control is not written... (see the
        // refusals: it does not load either); the log format's defaults.
        {"ANALOG_REG R\nVALUE_LOG_INFO\nVALUES ALL\nFACTOR 1\nOFFSET 0\nPRECISION 0\nPLUS_SIGN NO\n"
         "EXPONENT E\nWIDTH 1\nPLUS_SIGN NO\nEND\nEND\nEND\n",
         "ANALOG_REG R\n\tLEVEL\t\tNONE\n\tVALUE_LOG_INFO\n\t\tVALUES\t\tALL\n\t\tEXPONENT\tE\n\t\tEND\n\tEND\nEND\n"},
        {"ANALOG_REG R\nVALUE_LOG_INFO\nVALUES NONE\nEND\nCALIBRATION\nPOINT 3, 1\nPOINT 1, 2\nEND\nEND\n",
         "ANALOG_REG R\n\tLEVEL\t\tNONE\n\tCALIBRATION\n\t\tPOINT\t\t1, 2\n\t\tPOINT\t\t3, 1\n\tEND\nEND\n"},
        // The older value log strings without a block, a control of one
        // value in its short form.
        {"DIGITAL_REG R\nVALUE_LOG_STR 2, two\nVALUE_CONTROL 5, Alarm\nEND\n",
         "DIGITAL_REG R\n\tLEVEL\t\tNONE\n\tVALUE_LOG_INFO\n\t\tVALUE_LOG_STR\t2, two\n\tEND\n"
         "\tVALUE_CONTROL\t5\n\t\tPROGRAM\t\tAlarm\n\tEND\nEND\n"},
        {"STRING_REG R\nTRIGGER ab{2}\nVALUE_LOG_INFO\nVALUES NONE\nEND\nEND\n",
         "STRING_REG R\n\tLEVEL\t\tNONE\n\tTRIGGER2\t\"ab\\{2}\"\nEND\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.read);
        emptyAll();
        EXPECT_EQ(roundTrip(c.read), c.written);
        emptyAll();
        // The saved form must be stable: loaded and saved once more it may not change again. The
        // sets are emptied before this because both texts define R.
        EXPECT_EQ(roundTrip(c.written), c.written);
    }
}

TEST_F(registerTest, RefusedLinesAnswerTheirStatus)
{
    // The refused line is the last of each text. A field counts as loaded even when its line gave
    // the default or an empty string, so LEVEL ALARM after LEVEL NONE and a second ON_LOG_STR
    // after an empty one are both refused. ON_CONTROL has a short form with the program on the
    // same line, MASK_CONTROL and UNMASK_CONTROL do not. A control block with an argument but no
    // PROGRAM is refused only at its END, as incomplete.
    struct {
        const char* text;
        gloadStatus status;
    } cases[] = {
        {"BISTATE_REG R\nLEVEL WARNING\n", gload::invalidValue},
        {"BISTATE_REG R\nLEVEL NONE\nLEVEL ALARM\n", gload::alreadyLoaded},
        {"BISTATE_REG R\nLOG_MODE NORMAL\nLOG_MODE FILE ONLY\n", gload::alreadyLoaded},
        {"BISTATE_REG R\nHIDDEN maybe\n", gload::invalidValue},
        {"BISTATE_REG R\nON_LOG_STR a, b\n", gload::invalidValue},
        {"BISTATE_REG R\nON_LOG_STR \"\"\nON_LOG_STR x\n", gload::alreadyLoaded},
        {"BISTATE_REG R\nON_CONTROL A\nON_CONTROL B\n", gload::alreadyLoaded},
        {"BISTATE_REG R\nON_CONTROL A, B\n", gload::invalidValue},
        {"BISTATE_REG R\nMASK_CONTROL Mask\n", gload::invalidValue},
        {"BISTATE_REG R\nUNMASK_CONTROL Mask\n", gload::invalidValue},
        {"BISTATE_REG R\nVALUE_CONTROL 5\n", gload::invalidValue},
        {"ANALOG_REG R\nVALUE_CONTROL 5, P\n", gload::invalidValue},
        {"BISTATE_REG R\nOFF_CONTROL\nARGUMENT X, 1\nEND\n", gload::incomplete},
        {"BISTATE_REG R\nMINIMUM 1\n", gload::unknownKeyword},
        {"BISTATE_REG R\nTITLE a\nTITLE b\n", gload::alreadyLoaded},
        {"BISTATE_REG R\nEND x\n", gload::invalidValue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        emptyAll();
        EXPECT_EQ(loadRegister(c.text).last(), c.status);
    }
}

TEST_F(registerTest, LoadedFlagsTakeTheirDefaults)
{
    gregister* plain = loadRegister("BISTATE_REG A\nEND\n").reg;
    EXPECT_EQ(plain->getLevel(), gregister::levelNone);
    for (int32_t flag : {plain->getLogMode(), plain->getNewLogStrings(), plain->getUserDefinable(),
                         plain->getConfigureLogStrings(), plain->getLocal(), plain->getHidden(), plain->getAskToMask()})
        EXPECT_EQ(flag, 0);
    // The two mask flags read -1 and not 0 when no line set them. A save writes nothing for them
    // then.
    EXPECT_EQ(plain->getAutoMask(), -1);
    EXPECT_EQ(plain->getManualMask(), -1);
    // Null means that the register has no such string, empty that a line set it to nothing. The
    // two must stay apart, because a save writes the empty one as a pair of quotes and leaves the
    // null one out.
    EXPECT_TRUE(plain->getLogString(gregister::onLog).isNull());

    gregister* definable = loadRegister("BISTATE_REG B\nSET_TITLE YES\nON_LOG_STR \"\"\nEND\n").reg;
    // SET_TITLE turns this default round: asking to mask is 1 here without an ASK_MASK line, while
    // it was 0 for the plain register.
    EXPECT_EQ(definable->getAskToMask(), 1);
    const gstr& on = definable->getLogString(gregister::onLog);
    EXPECT_FALSE(on.isNull());
    EXPECT_TRUE(on.isEmpty());
}

// Each of the six controls of everyField[0] calls a program of its own, so each program must list
// the register exactly once, by its title. The test relies on that text staying the first of the
// array and on its program names matching the tags below.
TEST_F(registerTest, EveryControlListsTheRegisterAsAUserOfItsProgram)
{
    const char* tags[] = {"Alarm", "Clear", "Ack", "Mask", "Unmask", "Value"};
    for (const char* tag : tags)
        program(tag);
    loadedRegister loaded = loadRegister(everyField[0]);
    ASSERT_EQ(loaded.last(), gload::finished);
    for (const char* tag : tags)
        EXPECT_EQ(users(*station::programs().find(tag)), "\nThe register Pump running") << tag;

    // The register leaves the set before it is deleted, so that the set keeps no pointer to it.
    // The programs must not list it afterwards either, since such an entry would point to freed
    // memory.
    station::registers().remove(loaded.reg);
    delete loaded.reg;
    for (const char* tag : tags)
        EXPECT_TRUE(station::programs().find(tag)->isUnused()) << tag;
}

TEST_F(registerTest, ClassIsSetOnceAndBindsThePlaceholder)
{
    // A register that was only referred to has no class yet: code 0, no supplement and no source.
    gregister* reg = station::registers().reference("R");
    EXPECT_EQ(gregister::classCode(*reg), 0);
    EXPECT_EQ(reg->getSupplement(), nullptr);
    EXPECT_EQ(reg->sourceTypeCode(), gsourceType::none);

    // A user that needs an analog register gives the placeholder its class.
    ganalogSupplement* analog = reg->getAnalogSupplement();
    // On a register without a class this getter is not a plain read: it sets the class and makes
    // the supplement. Once that is done the getters of the other classes give null and change
    // nothing, so the first one called decides the class.
    ASSERT_NE(analog, nullptr);
    EXPECT_EQ(gregister::classCode(*reg), 3);
    EXPECT_EQ(reg->getAnalogSupplement(), analog);
    EXPECT_EQ(reg->getDigitalSupplement(), nullptr);
    EXPECT_EQ(reg->getBistateSupplement(), nullptr);
    EXPECT_EQ(reg->getStringSupplement(), nullptr);

    // The definition's type does not change it: the loader reports the
    // difference.
    reg->setClass(objectTypes::stringRegister());
    EXPECT_EQ(reg->getObjectType(), &objectTypes::analogRegister());
    EXPECT_EQ(reg->getSupplement(), analog);

    // A register outside the station's set takes its class in the same way, here from setClass,
    // which then has an effect because no class was set before.
    gregister other;
    other.setClass(objectTypes::bistateRegister());
    EXPECT_EQ(gregister::classCode(other), 1);
    EXPECT_NE(other.getBistateSupplement(), nullptr);
}

TEST_F(registerTest, DuplicateCopiesEverythingAndUsesThePrograms)
{
    gsclProgram* value = program("Value");
    for (const char* text : everyField) {
        SCOPED_TRACE(text);
        emptyAll();
        // emptyAll has just cleared the programs, so the pointer of the last round is stale. The
        // program is made again before the register is loaded, and the register's control then
        // refers to this one.
        value = program("Value");
        gregister* original = loadRegister(text).reg;
        ASSERT_NE(original, nullptr);
        std::unique_ptr<gregister> copy(original->clone());
        EXPECT_EQ(writtenRegister(*copy), writtenRegister(*original));
        // The users of the original are not copied, as they refer to the original and not to its
        // duplicate.
        EXPECT_TRUE(copy->usedBy().isUnused());
        EXPECT_NE(copy->getSupplement(), original->getSupplement());
        // The supplement points back to its register. A copy that kept the original's pointer
        // would act on the wrong register, and on a deleted one once the original is gone.
        EXPECT_EQ(&copy->getSupplement()->getRegister(), copy.get());
        EXPECT_EQ(copy->sourceTypeCode(), original->sourceTypeCode());
        std::string expected;
        // The duplicate enters itself as a further user of the program, after the original. The
        // string register of everyField has no value control, so nothing is expected for it.
        if (original->getValueControl().isSet())
            expected = "\nThe register " + std::string(original->getTitle(true).view()) + "\nThe register " +
                       std::string(copy->getTitle(true).view());
        EXPECT_EQ(users(*value), expected);
        copy.reset();
    }
}

TEST_F(registerTest, ControlsCopiedOnlyWithAProgram)
{
    gregister reg;
    reg.setClass(objectTypes::bistateRegister());
    gprocessorCall call;
    call.addArgument(new gprogramArgument(1), false);
    reg.setControl(gregister::offControl, call);
    // The register itself keeps the argument of a call that has no program, but copying the
    // register drops such a call altogether: 1 argument here, 0 in the copy.
    EXPECT_EQ(reg.getControl(gregister::offControl).argumentCount(), 1);
    gregister copy(reg);
    EXPECT_EQ(copy.getControl(gregister::offControl).argumentCount(), 0);

    gsclProgram* p = program("P");
    call.setProgram(p);
    reg.setControl(gregister::offControl, call);
    EXPECT_FALSE(p->isUnused());
    reg.setControl(gregister::offControl, gprocessorCall());
    // The local call still names P here, yet P counts as unused. Only setting a call on the
    // register made it a user, and replacing that call with an empty one ended this.
    EXPECT_TRUE(p->isUnused());
}

TEST_F(registerTest, LogStringIsTakenOver)
{
    gregister reg;
    gstr text("% failed");
    reg.setLogString(gregister::offLog, text);
    // The setter empties the string it is given, so a caller that needs the text later has to keep
    // a copy.
    EXPECT_TRUE(text.isNull());
    EXPECT_EQ(reg.getLogString(gregister::offLog).view(), "% failed");
    gstr none;
    // A null string takes the log string away again.
    reg.setLogString(gregister::offLog, none);
    EXPECT_TRUE(reg.getLogString(gregister::offLog).isNull());
}

TEST_F(registerTest, ReplaceTextInTitleLogStringsControlsAndArguments)
{
    program("PumpOn", "Start pump");
    program("FanOn");
    loadedRegister loaded = loadRegister("ANALOG_REG R\nTITLE Pump speed\nON_LOG_STR \"Pump on, Pump\"\n"
                                         "OFF_LOG_STR \"\"\nON_CONTROL\nPROGRAM PumpOn\nARGUMENT Name$, Pump 1\nEND\n"
                                         "OFF_CONTROL PumpOn\nMINIMUM 0\nVALUE_LOG_INFO\nVALUES INSIDE\nMINIMUM 1\n"
                                         "PREFIX Pump\nEND\nEND\n");
    // Both controls name PumpOn, and the log string holds Pump twice. This is what tells a count
    // of occurrences from a count of fields in the total below.
    ASSERT_EQ(loaded.last(), gload::finished);
    gregister* reg = loaded.reg;
    gregisterBatchOptions options;
    options.find.assign("Pump");
    options.replace.assign("Fan");
    options.names = true;
    options.logStrings = true;
    options.automaticControls = true;
    options.controlArguments = true;
    gstr log("");
    // Title 1, log string 2, the two controls 2, the argument 1, the log
    // format's prefix 1.
    EXPECT_EQ(reg->replaceText(options, log, nullptr), 7);
    EXPECT_EQ(reg->getTitle(false).view(), "Fan speed");
    EXPECT_EQ(reg->getLogString(gregister::onLog).view(), "Fan on, Fan");
    // The tag PumpOn becomes FanOn, and the control moves to the program of that tag, which was
    // made beforehand. PumpOn loses both its entries and FanOn gets two, one for each control.
    EXPECT_EQ(reg->getControl(gregister::onControl).getProgram(), station::programs().find("FanOn"));
    EXPECT_EQ(reg->getControl(gregister::onControl).getArgument(0)->string().view(), "Fan 1");
    EXPECT_EQ(users(*station::programs().find("FanOn")), "\nThe register Fan speed\nThe register Fan speed");
    EXPECT_TRUE(station::programs().find("PumpOn")->isUnused());
    EXPECT_EQ(log.view(), "");

    // A tag that names no program keeps the old one and says so.
    options.find.assign("Fan");
    options.replace.assign("Mixer");
    // Only the automatic controls are left on. The title therefore stays Fan speed, and that is
    // the name the messages give.
    options.names = options.logStrings = options.controlArguments = false;
    EXPECT_EQ(reg->replaceText(options, log, nullptr), 1);
    EXPECT_EQ(reg->getControl(gregister::onControl).getProgram(), station::programs().find("FanOn"));
    // FanOn would become MixerOn, which no program has. Each of the two controls keeps its program
    // and adds a message of its own, so the same line comes twice.
    EXPECT_EQ(log.view(), "\nThe program with tag MixerOn specified by Fan speed does not exist: retained program "
                          "FanOn\nThe program with tag MixerOn specified by Fan speed does not exist: retained "
                          "program FanOn");
}

TEST_F(registerTest, CopySourceOnlyFromAnotherRegisterOfTheClassWithASource)
{
    gregister* from = loadRegister("ANALOG_REG A\nSOURCE LEVEL\nRESPONSE COM1, M, R\nEND\nEND\n").reg;
    gregister* to = loadRegister("ANALOG_REG B\nEND\n").reg;
    gregister* digital = loadRegister("DIGITAL_REG C\nEND\n").reg;
    gregister* empty = loadRegister("ANALOG_REG D\nEND\n").reg;
    ASSERT_TRUE(from && to && digital && empty);

    // The mark is cleared because loading may have set it. The next three calls must leave it at
    // 0: a register of another class, one without a source, and the register itself are no sources
    // to copy from.
    stationState().modified = 0;
    to->copySourceFrom(*digital);
    to->copySourceFrom(*empty);
    from->copySourceFrom(*from);
    EXPECT_EQ(stationState().modified, 0);
    EXPECT_EQ(to->sourceTypeCode(), gsourceType::none);

    to->copySourceFrom(*from);
    EXPECT_EQ(stationState().modified, 1);
    EXPECT_EQ(to->sourceTypeCode(), gsourceType::legacyLevel);
    // The source is duplicated and belongs to its new register. A shared one would be tied to the
    // register it came from.
    EXPECT_NE(to->getSupplement()->getSource(), from->getSupplement()->getSource());
    EXPECT_EQ(&to->getSupplement()->getSource()->getRegister(), to);
    std::string written = writtenRegister(*to);
    EXPECT_NE(written.find("\tSOURCE\t\tLEVEL\n\t\tRESPONSE\tCOM1, M, R\n\tEND\n"), std::string::npos);

    // Sources that name no register are never left useless.
    to->dropSourceIfEmptied(gregisterSet{from});
    EXPECT_EQ(to->sourceTypeCode(), gsourceType::legacyLevel);
}

// Each changes a part that registers make on first use and then puts back
// what was there; the register must then write what it wrote before.
void putBackRareParts(gregister& reg, gsclProgram& program)
{
    for (int i = 0; i < gregister::logStringCount; ++i) {
        auto which = static_cast<gregister::logString>(i);
        // These are copies, taken because setLogString empties what it is given. If the register
        // had no such string, before is null and the second call takes the changed one away again.
        gstr before(reg.getLogString(which));
        gstr changed("% changed");
        reg.setLogString(which, changed);
        reg.setLogString(which, before);
    }
    for (int i = 0; i < gregister::controlCount; ++i) {
        auto which = static_cast<gregister::control>(i);
        gprocessorCall before(reg.getControl(which));
        gprocessorCall changed;
        changed.setProgram(&program);
        reg.setControl(which, changed);
        // Putting the old call back also has to end the register's use of the program, which the
        // caller checks at the end.
        reg.setControl(which, before);
    }
    reg.usedBy();
    if (gdigitalSupplement* digital = reg.getDigitalSupplement()) {
        digital->alarmValues().push_back(9);
        digital->alarmValues().pop_back();
        // 99 is a value that the texts do not name or control, so erasing it cannot remove a
        // loaded entry, and the map of controls gains an entry without losing one.
        digital->valueNames().try_emplace(99, "ninety-nine");
        digital->valueNames().erase(99);
        std::map<uint32_t, gprocessorCall> before = digital->valueControls();
        std::map<uint32_t, gprocessorCall> changed = before;
        changed[99].setProgram(&program);
        digital->setValueControls(changed);
        digital->setValueControls(before);
        // The record is copied, not referred to: a reference would show the changed prefix, and
        // the assignment below would put nothing back.
        gvalueLogInfo log = digital->logInfo();
        digital->logInfo().setPrefix("changed");
        digital->logInfo() = log;
    }
    if (ganalogSupplement* analog = reg.getAnalogSupplement()) {
        gcalibration calibration = analog->calibration();
        // The raw value lies far beyond the loaded points, -1 and 2, so it is not refused as a
        // repeated one. Assigning the saved copy removes it, as the assignment replaces all the
        // points.
        analog->calibration().addPoint(1e9, 1);
        analog->calibration() = calibration;
        ganalogLogInfo log = analog->logInfo();
        analog->logInfo().setMode(ganalogLogInfo::all);
        analog->logInfo() = log;
    }
    if (gstringSupplement* text = reg.getStringSupplement()) {
        text->triggers().append(new gregexp(false));
        // remove hands the expression back, and the caller has to delete it. It was appended last,
        // so the loaded triggers keep their order.
        delete text->triggers().remove(text->triggers().size() - 1);
        text->triggers().pack();
        gstringLogInfo log = text->logInfo();
        text->logInfo().setMode(gstringLogInfo::all);
        text->logInfo() = log;
    }
}

// Registers without their rare parts and with every one of them write the
// same after those parts were made, changed and put back, and so do their
// duplicates.
TEST_F(registerTest, PartsMadeOnFirstUseLeaveTheWrittenTextAsItWas)
{
    std::vector<std::string> texts = {"BISTATE_REG Plain\nEND\n", "DIGITAL_REG Plain\nEND\n",
                                      "ANALOG_REG Plain\nEND\n", "STRING_REG Plain\nEND\n"};
    texts.insert(texts.end(), std::begin(everyField), std::end(everyField));
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        emptyAll();
        gsclProgram* changed = program("Changed");
        gregister* reg = loadRegister(text).reg;
        ASSERT_NE(reg, nullptr);
        // The reference text is taken before anything is touched, as a later one could already
        // hold the effect of a part made on first use.
        std::string written = writtenRegister(*reg);
        putBackRareParts(*reg, *changed);
        EXPECT_EQ(writtenRegister(*reg), written);
        EXPECT_TRUE(changed->isUnused());
        // The copy is made after the round trip, so it also shows whether parts that were made and
        // emptied again are copied without a trace. The second pass does the same to the copy's
        // own parts.
        gregister copy(*reg);
        EXPECT_EQ(writtenRegister(copy), written);
        putBackRareParts(copy, *changed);
        EXPECT_EQ(writtenRegister(copy), written);
    }
}

// A log format not made yet reads as a new record: not set in a new
// register, NONE once the register is loaded, and so does the record made
// from it.
TEST_F(registerTest, LogFormatsNotMadeReadAsNewRecords)
{
    gregister fresh;
    // Access through const reads the mode without making the record, and the plain call on the
    // next line makes it. The const read has to come first, or it would find the record already
    // there. The fresh register gets its class from the getter here.
    EXPECT_EQ(std::as_const(*fresh.getDigitalSupplement()).logInfo().getMode(), gvalueLogInfo::notSet);
    EXPECT_EQ(fresh.getDigitalSupplement()->logInfo().getMode(), gvalueLogInfo::notSet);

    gregister* digital = loadRegister("DIGITAL_REG D\nEND\n").reg;
    gregister* analog = loadRegister("ANALOG_REG A\nEND\n").reg;
    gregister* text = loadRegister("STRING_REG S\nEND\n").reg;
    ASSERT_TRUE(digital && analog && text);
    EXPECT_EQ(std::as_const(*digital->getDigitalSupplement()).logInfo().getMode(), gvalueLogInfo::none);
    EXPECT_EQ(std::as_const(*analog->getAnalogSupplement()).logInfo().getMode(), ganalogLogInfo::none);
    EXPECT_EQ(std::as_const(*text->getStringSupplement()).logInfo().getMode(), gstringLogInfo::none);
    // The copy is made while the original has no record yet, so NONE has to reach it by other
    // means than a copied record. Without that the record made on the next line would read as not
    // set.
    gregister copy(*analog);
    EXPECT_EQ(copy.getAnalogSupplement()->logInfo().getMode(), ganalogLogInfo::none);
    EXPECT_EQ(digital->getDigitalSupplement()->logInfo().getMode(), gvalueLogInfo::none);
    EXPECT_EQ(text->getStringSupplement()->logInfo().getMode(), gstringLogInfo::none);
}

TEST_F(registerTest, DescribesItselfByTitleElseTag)
{
    gregister* reg = station::registers().define("R7");
    // describeReferrer appends to the text, so both descriptions stand in it one after the other:
    // first by tag, as there is no title yet, then by title.
    gstr text("");
    reg->describeReferrer(text);
    reg->setTitle("Boiler");
    reg->describeReferrer(text);
    EXPECT_EQ(text.view(), "The register R7The register Boiler");
}

} // namespace
