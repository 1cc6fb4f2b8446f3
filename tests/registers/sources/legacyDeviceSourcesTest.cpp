/*
 * Covers the register sources that read a response of a legacy device, from bit masks and search
 * strings to filters and processors. Most tests load a register from text on top of a station with
 * ports, drivers and programs, then compare the lines it writes, the answer to its last line, or
 * the use lists of the objects it refers to. Others copy, clone or re-bind the source and look at
 * the same lists again. Registers share one table, so loops that reuse a tag call emptyRegisters
 * between loads. The last test sends a whole station file through load and save.
 */
#include "legacyStation.h"

#include "legacy/glegacyDriver.h"
#include "legacy/legacyTables.h"
#include "ports/gserialPort.h"
#include "ports/portTables.h"
#include "registers/ganalogSupplement.h"
#include "registers/gbistateSupplement.h"
#include "registers/gdigitalSupplement.h"
#include "registers/gstringSupplement.h"
#include "registers/sources/gsourceLegacyBitCollection.h"
#include "registers/sources/gsourceLegacyFilter.h"
#include "registers/sources/gsourceLegacyLevel.h"
#include "registers/sources/gsourceLegacyProcessor.h"
#include "scl/gsclProgram.h"
#include "scl/sclTables.h"

#include <string>

namespace {

// The two texts differ wherever the writer has a fixed order or leaves a line out, so input may
// come in free order while output may not.
struct roundTripCase {
    const char* read;
    const char* written;
};

// Every kind writes back what it reads: same lines, the optional ones
// left out when they hold their defaults, ordered lists in their order.
TEST_F(legacyStationTest, EveryLegacyKindWritesWhatItReads)
{
    // Rows give their lines out of order on purpose; RESPONSE, KEY, OFFSET, LENGTH and TYPE come
    // out in that sequence, ahead of the kind's own lines. Value maps, thresholds and triggers are
    // sorted by their key: VALUE_MAP 5, 1 read before 2, 3 is written after it, and THRESHOLD
    // -1.25 precedes 7.5. Sections and allowed strings keep the order read, repeats included.
    // Defaults vanish, such as FACTOR 1, VALUE_OFFSET -0, ROTATE_LEFT 0 and a collection's MASK 0,
    // and numbers are written in their plain form, 1E-3 as 0.001.
    const roundTripCase cases[] = {
        {"BISTATE_REG R\nSOURCE BIT MASK\nTYPE \"LITTLE ENDIAN\"\nLENGTH 4\nOFFSET 2\nKEY V=\n"
         "RESPONSE North, Meter, Status\nMASK 255, 15\nINVERT YES\nEND\nEND\n",
         "BISTATE_REG R\n\tLEVEL\t\tNONE\n\tSOURCE\t\tBIT MASK\n\t\tRESPONSE\tNorth, Meter, Status\n\t\tKEY\t\tV=\n"
         "\t\tOFFSET\t\t2\n\t\tLENGTH\t\t4\n\t\tTYPE\t\tLITTLE ENDIAN\n\t\tMASK\t\t255, 15\n\t\tINVERT\t\tYES\n"
         "\tEND\nEND\n"},
        // MASK 255, 0 is the AND mask alone; INVERT NO and OFFSET 0 write nothing.
        {"BISTATE_REG R\nSOURCE BIT MASK\nRESPONSE North, Meter, Status\nTYPE BYTE\nOFFSET 0\nMASK 255, 0\n"
         "INVERT NO\nEND\nEND\n",
         "BISTATE_REG R\n\tLEVEL\t\tNONE\n\tSOURCE\t\tBIT MASK\n\t\tRESPONSE\tNorth, Meter, Status\n"
         "\t\tTYPE\t\tBYTE\n\t\tMASK\t\t255\n\tEND\nEND\n"},
        // INVERT NO is read and not written; a search string keeps its
        // quotes where a bare one would read differently.
        {"BISTATE_REG R\nSOURCE SEARCH STRING\nINVERT NO\nSEARCH_STRING \"a, b\"\nRESPONSE North, Meter, Status\n"
         "LENGTH 3\nEND\nEND\n",
         "BISTATE_REG R\n\tLEVEL\t\tNONE\n\tSOURCE\t\tSEARCH STRING\n\t\tRESPONSE\tNorth, Meter, Status\n"
         "\t\tLENGTH\t\t3\n\t\tSEARCH_STRING\t\"a, b\"\n\tEND\nEND\n"},
        {"BISTATE_REG R\nSOURCE SEARCH STRING\nRESPONSE North, Meter, Status\nSEARCH_STRING ERR#+\nINVERT YES\n"
         "KEY X\nEND\nEND\n",
         "BISTATE_REG R\n\tLEVEL\t\tNONE\n\tSOURCE\t\tSEARCH STRING\n\t\tRESPONSE\tNorth, Meter, Status\n"
         "\t\tKEY\t\tX\n\t\tSEARCH_STRING\tERR#+\n\t\tINVERT\t\tYES\n\tEND\nEND\n"},
        {"DIGITAL_REG R\nSOURCE DIRECT\nRESPONSE South, Valve, Position\nTYPE DECIMAL\nVALUE_MAP 5, 1\n"
         "VALUE_MAP 2, 3\nOFFSET -5\nEND\nEND\n",
         "DIGITAL_REG R\n\tLEVEL\t\tNONE\n\tSOURCE\t\tDIRECT\n\t\tRESPONSE\tSouth, Valve, Position\n"
         "\t\tOFFSET\t\t-5\n\t\tTYPE\t\tDECIMAL\n\t\tVALUE_MAP\t2, 3\n\t\tVALUE_MAP\t5, 1\n\tEND\nEND\n"},
        {"DIGITAL_REG R\nSOURCE THRESHOLDS\nTHRESHOLD 7.5, 2\nRESPONSE North, Pump, State\nTYPE BCD\nLENGTH 2\n"
         "BOTTOM 0\nTHRESHOLD -1.25, 1\nEND\nEND\n",
         "DIGITAL_REG R\n\tLEVEL\t\tNONE\n\tSOURCE\t\tTHRESHOLDS\n\t\tRESPONSE\tNorth, Pump, State\n"
         "\t\tLENGTH\t\t2\n\t\tTYPE\t\tBCD\n\t\tBOTTOM\t\t0\n\t\tTHRESHOLD\t-1.25, 1\n\t\tTHRESHOLD\t7.5, 2\n"
         "\tEND\nEND\n"},
        {"DIGITAL_REG R\nSOURCE STRINGS\nTRIGGER 3, B\nRESPONSE North, Meter, Alarm\nTRIGGER 1, \"A, a\"\nEND\nEND\n",
         "DIGITAL_REG R\n\tLEVEL\t\tNONE\n\tSOURCE\t\tSTRINGS\n\t\tRESPONSE\tNorth, Meter, Alarm\n"
         "\t\tTRIGGER\t\t1, \"A, a\"\n\t\tTRIGGER\t\t3, B\n\tEND\nEND\n"},
        {"DIGITAL_REG R\nSOURCE BIT COLLECTION\nVALUE_MAP 9, 1\nMASK 0\nSECTION\nRESPONSE North, Meter, Value\n"
         "TYPE HEX\nROTATE_LEFT -3\nMASK 15\nEND\nSECTION\nMASK 240, 16\nRESPONSE South, Meter, Status\n"
         "TYPE \"SIGNED BYTE\"\nROTATE_LEFT 0\nEND\nVALUE_MAP 1, 2\nEND\nEND\n",
         "DIGITAL_REG R\n\tLEVEL\t\tNONE\n\tSOURCE\t\tBIT COLLECTION\n\t\tVALUE_MAP\t1, 2\n\t\tVALUE_MAP\t9, 1\n"
         "\t\tSECTION\n\t\t\tRESPONSE\tNorth, Meter, Value\n\t\t\tTYPE\t\tHEX\n\t\t\tMASK\t\t15\n"
         "\t\t\tROTATE_LEFT\t-3\n\t\tEND\n\t\tSECTION\n\t\t\tRESPONSE\tSouth, Meter, Status\n"
         "\t\t\tTYPE\t\tSIGNED BYTE\n\t\t\tMASK\t\t240, 16\n\t\tEND\n\tEND\nEND\n"},
        {"ANALOG_REG R\nSOURCE LEVEL\nFACTOR 2.5\nVALUE_OFFSET -0\nRESPONSE North, Meter, Value\nTYPE OCTAL\n"
         "END\nEND\n",
         "ANALOG_REG R\n\tLEVEL\t\tNONE\n\tSOURCE\t\tLEVEL\n\t\tRESPONSE\tNorth, Meter, Value\n\t\tTYPE\t\tOCTAL\n"
         "\t\tFACTOR\t\t2.5\n\tEND\nEND\n"},
        {"ANALOG_REG R\nSOURCE LEVEL\nFACTOR 1\nVALUE_OFFSET 1E-3\nRESPONSE North, Meter, Value\nTYPE BINARY\n"
         "END\nEND\n",
         "ANALOG_REG R\n\tLEVEL\t\tNONE\n\tSOURCE\t\tLEVEL\n\t\tRESPONSE\tNorth, Meter, Value\n\t\tTYPE\t\tBINARY\n"
         "\t\tVALUE_OFFSET\t0.001\n\tEND\nEND\n"},
        {"STRING_REG R\nSOURCE LITERAL\nLENGTH 12\nRESPONSE \"North\", Meter, Value\nEND\nEND\n",
         "STRING_REG R\n\tLEVEL\t\tNONE\n\tSOURCE\t\tLITERAL\n\t\tRESPONSE\tNorth, Meter, Value\n"
         "\t\tLENGTH\t\t12\n\tEND\nEND\n"},
        // ALLOW reads braces as plain bytes; written as ALLOW2 they stay so.
        {"STRING_REG R\nSOURCE FILTER\nALLOW a{2}\nRESPONSE North, Meter, Value\nALLOW2 b{2}\nALLOW2 b{2}\nEND\nEND\n",
         "STRING_REG R\n\tLEVEL\t\tNONE\n\tSOURCE\t\tFILTER\n\t\tRESPONSE\tNorth, Meter, Value\n"
         "\t\tALLOW2\t\t\"a\\{2}\"\n\t\tALLOW2\t\tb{2}\n\t\tALLOW2\t\tb{2}\n\tEND\nEND\n"},
        // The short form of the call comes back nested.
        {"STRING_REG R\nSOURCE PROCESSOR\nPROGRAM Scale\nRESPONSE North, Meter, Value\nEND\nEND\n",
         "STRING_REG R\n\tLEVEL\t\tNONE\n\tSOURCE\t\tPROCESSOR\n\t\tRESPONSE\tNorth, Meter, Value\n\t\tPROGRAM\n"
         "\t\t\tPROGRAM\t\tScale\n\t\tEND\n\tEND\nEND\n"},
        {"BISTATE_REG R\nSOURCE PROCESSOR\nRESPONSE North, Meter, Value\nPROGRAM\nARGUMENT Line, 2\nPROGRAM Scale\n"
         "END\nEND\nEND\n",
         "BISTATE_REG R\n\tLEVEL\t\tNONE\n\tSOURCE\t\tPROCESSOR\n\t\tRESPONSE\tNorth, Meter, Value\n\t\tPROGRAM\n"
         "\t\t\tPROGRAM\t\tScale\n\t\t\tARGUMENT\tLine, 2\n\t\tEND\n\tEND\nEND\n"},
    };
    for (const roundTripCase& c : cases) {
        SCOPED_TRACE(c.read);
        EXPECT_EQ(roundTrip(c.read), c.written);
        // Both texts define R, so the first must be gone before the second is loaded.
        emptyRegisters();
        // What is written reads back to the same lines.
        EXPECT_EQ(roundTrip(c.written), c.written);
        emptyRegisters();
    }
}

// Pairs a register text, cut off after the line of interest, with the answer to that line. The
// text is loaded as it stands, so every row brings its own register and SOURCE lines.
struct statusCase {
    const char* block; // the lines after "SOURCE"
    gloadStatus last;
};

// The answers to the last line of a register whose source block ends with
// the line.
TEST_F(legacyStationTest, LegacyKindsRefuseWhatTheyCannotRead)
{
    // A repeat is recognised by the line having been read, not by its value: OFFSET 0 followed by
    // OFFSET 2 is refused although 0 is the default. Repeated keys in lists differ by kind: a
    // second TRIGGER 1 is already loaded, while a second VALUE_MAP 5 or THRESHOLD 1.5 is an
    // invalid value. Limits come in pairs: OFFSET takes 2147483646 but not 2147483647, and
    // ROTATE_LEFT takes 31 but not 32. MASK 0 is refused for a bit mask, yet a collection takes it
    // once.
    const statusCase cases[] = {
        // The location.
        {"DIGITAL_REG R\nSOURCE DIRECT\nOFFSET 2147483647\n", gload::invalidValue},
        {"DIGITAL_REG R\nSOURCE DIRECT\nOFFSET 2147483646\n", gload::accepted},
        {"DIGITAL_REG R\nSOURCE DIRECT\nOFFSET 1\nOFFSET 2\n", gload::alreadyLoaded},
        {"DIGITAL_REG R\nSOURCE DIRECT\nOFFSET 0\nOFFSET 2\n", gload::alreadyLoaded},
        {"DIGITAL_REG R\nSOURCE DIRECT\nOFFSET 2, 3\n", gload::invalidValue},
        {"DIGITAL_REG R\nSOURCE DIRECT\nLENGTH 0\n", gload::invalidValue},
        {"DIGITAL_REG R\nSOURCE DIRECT\nLENGTH 2\nLENGTH 2\n", gload::alreadyLoaded},
        {"DIGITAL_REG R\nSOURCE DIRECT\nKEY\n", gload::invalidValue},
        {"DIGITAL_REG R\nSOURCE DIRECT\nKEY a, b\n", gload::invalidValue},
        {"DIGITAL_REG R\nSOURCE DIRECT\nKEY (a\n", gload::invalidValue},
        {"DIGITAL_REG R\nSOURCE DIRECT\nKEY a\nKEY b\n", gload::alreadyLoaded},
        {"DIGITAL_REG R\nSOURCE DIRECT\nTYPE \"MULTIBYTE LO-HI\"\n", gload::invalidValue},
        {"DIGITAL_REG R\nSOURCE DIRECT\nTYPE BYTE, BCD\n", gload::invalidValue},
        {"DIGITAL_REG R\nSOURCE DIRECT\nTYPE BYTE\nTYPE BYTE\n", gload::alreadyLoaded},
        {"DIGITAL_REG R\nSOURCE DIRECT\nRESPONSE North, Meter\n", gload::invalidValue},
        {"DIGITAL_REG R\nSOURCE DIRECT\nRESPONSE North, Meter, Value, X\n", gload::invalidValue},
        {"DIGITAL_REG R\nSOURCE DIRECT\nRESPONSE North, , Value\n", gload::invalidValue},
        {"DIGITAL_REG R\nSOURCE DIRECT\nRESPONSE North, Meter, Value\nRESPONSE North, Meter, Value\n",
         gload::alreadyLoaded},
        // The search string.
        {"BISTATE_REG R\nSOURCE SEARCH STRING\nRESPONSE North, Meter, Status\nEND\n", gload::incomplete},
        {"BISTATE_REG R\nSOURCE SEARCH STRING\nSEARCH_STRING x\nEND\n", gload::incomplete},
        {"BISTATE_REG R\nSOURCE SEARCH STRING\nSEARCH_STRING x\nSEARCH_STRING y\n", gload::alreadyLoaded},
        {"BISTATE_REG R\nSOURCE SEARCH STRING\nSEARCH_STRING\n", gload::invalidValue},
        {"BISTATE_REG R\nSOURCE SEARCH STRING\nSEARCH_STRING (\n", gload::invalidValue},
        {"BISTATE_REG R\nSOURCE SEARCH STRING\nINVERT MAYBE\n", gload::invalidValue},
        {"BISTATE_REG R\nSOURCE SEARCH STRING\nINVERT NO\nINVERT NO\n", gload::alreadyLoaded},
        {"DIGITAL_REG R\nSOURCE SEARCH STRING\n", gload::invalidValue},
        // Completeness by data type.
        {"DIGITAL_REG R\nSOURCE DIRECT\nRESPONSE North, Meter, Value\nTYPE BYTE\nEND\n", gload::accepted},
        {"DIGITAL_REG R\nSOURCE DIRECT\nRESPONSE North, Meter, Value\nTYPE BYTE\nLENGTH 2\nEND\n", gload::incomplete},
        {"DIGITAL_REG R\nSOURCE DIRECT\nRESPONSE North, Meter, Value\nTYPE BCD\nEND\n", gload::incomplete},
        {"DIGITAL_REG R\nSOURCE DIRECT\nRESPONSE North, Meter, Value\nTYPE BCD\nLENGTH 1\nEND\n", gload::accepted},
        {"DIGITAL_REG R\nSOURCE DIRECT\nRESPONSE North, Meter, Value\nTYPE \"BIG ENDIAN\"\nLENGTH 5\nEND\n",
         gload::incomplete},
        {"DIGITAL_REG R\nSOURCE DIRECT\nRESPONSE North, Meter, Value\nTYPE DECIMAL\nLENGTH 9\nEND\n",
         gload::accepted},
        {"DIGITAL_REG R\nSOURCE DIRECT\nRESPONSE North, Meter, Value\nEND\n", gload::incomplete},
        {"DIGITAL_REG R\nSOURCE DIRECT\nTYPE HEX\nEND\n", gload::incomplete},
        {"DIGITAL_REG R\nSOURCE DIRECT\nVALUE_MAP 5, 1\nVALUE_MAP 5, 2\n", gload::invalidValue},
        {"DIGITAL_REG R\nSOURCE DIRECT\nVALUE_MAP 5\n", gload::invalidValue},
        // Bit mask.
        {"BISTATE_REG R\nSOURCE BIT MASK\nMASK 0\n", gload::invalidValue},
        {"BISTATE_REG R\nSOURCE BIT MASK\nMASK 0, 3\n", gload::invalidValue},
        {"BISTATE_REG R\nSOURCE BIT MASK\nINVERT NO\nINVERT YES\n", gload::alreadyLoaded},
        {"BISTATE_REG R\nSOURCE BIT MASK\nRESPONSE North, Meter, Value\nTYPE DECIMAL\nEND\n", gload::incomplete},
        // Level.
        {"ANALOG_REG R\nSOURCE LEVEL\nFACTOR 2\nFACTOR 3\n", gload::alreadyLoaded},
        {"ANALOG_REG R\nSOURCE LEVEL\nFACTOR x\n", gload::invalidValue},
        {"ANALOG_REG R\nSOURCE LEVEL\nVALUE_OFFSET 1e999\n", gload::invalidValue},
        // Literal has no data type.
        {"STRING_REG R\nSOURCE LITERAL\nTYPE BYTE\n", gload::unknownKeyword},
        // Strings.
        {"DIGITAL_REG R\nSOURCE STRINGS\nTRIGGER 1, A\nTRIGGER 1, B\n", gload::alreadyLoaded},
        {"DIGITAL_REG R\nSOURCE STRINGS\nTRIGGER 1 A\n", gload::invalidValue},
        {"DIGITAL_REG R\nSOURCE STRINGS\nTRIGGER 1,\n", gload::invalidValue},
        {"DIGITAL_REG R\nSOURCE STRINGS\nRESPONSE North, Meter, Value\nEND\n", gload::incomplete},
        // Filter.
        {"STRING_REG R\nSOURCE FILTER\nALLOW2 a, b\n", gload::invalidValue},
        {"STRING_REG R\nSOURCE FILTER\nRESPONSE North, Meter, Value\nEND\n", gload::incomplete},
        // Processor.
        {"STRING_REG R\nSOURCE PROCESSOR\nPROGRAM Scale\nPROGRAM Scale\n", gload::alreadyLoaded},
        {"STRING_REG R\nSOURCE PROCESSOR\nPROGRAM Scale, Other\n", gload::invalidValue},
        {"STRING_REG R\nSOURCE PROCESSOR\nRESPONSE North, Meter, Value\nEND\n", gload::incomplete},
        {"STRING_REG R\nSOURCE PROCESSOR\nRESPONSE North, Meter, Value\nPROGRAM\nARGUMENT A, 1\nEND\n",
         gload::incomplete},
        // Thresholds.
        {"DIGITAL_REG R\nSOURCE THRESHOLDS\nBOTTOM 1\nBOTTOM 2\n", gload::alreadyLoaded},
        {"DIGITAL_REG R\nSOURCE THRESHOLDS\nTHRESHOLD 1.5, 1\nTHRESHOLD 1.5, 2\n", gload::invalidValue},
        {"DIGITAL_REG R\nSOURCE THRESHOLDS\nRESPONSE North, Meter, Value\nTYPE HEX\nBOTTOM 1\nEND\n",
         gload::incomplete},
        {"DIGITAL_REG R\nSOURCE THRESHOLDS\nRESPONSE North, Meter, Value\nTYPE HEX\nTHRESHOLD 1, 1\nEND\n",
         gload::incomplete},
        // Bit collection and its sections.
        {"DIGITAL_REG R\nSOURCE BIT COLLECTION\nEND\n", gload::incomplete},
        {"DIGITAL_REG R\nSOURCE BIT COLLECTION\nMASK 0\nMASK 0\n", gload::alreadyLoaded},
        {"DIGITAL_REG R\nSOURCE BIT COLLECTION\nSECTION x\n", gload::invalidValue},
        {"DIGITAL_REG R\nSOURCE BIT COLLECTION\nSECTION\nMASK 0, 1\n", gload::invalidValue},
        {"DIGITAL_REG R\nSOURCE BIT COLLECTION\nSECTION\nMASK 1, 2, 3\n", gload::invalidValue},
        {"DIGITAL_REG R\nSOURCE BIT COLLECTION\nSECTION\nROTATE_LEFT 32\n", gload::invalidValue},
        {"DIGITAL_REG R\nSOURCE BIT COLLECTION\nSECTION\nROTATE_LEFT 31\nROTATE_LEFT 1\n", gload::alreadyLoaded},
        {"DIGITAL_REG R\nSOURCE BIT COLLECTION\nSECTION\nRESPONSE North, Meter, Value\nTYPE HEX\nEND\n",
         gload::incomplete},
    };
    // Whether END is accepted depends on the data type and length together: BYTE stands without a
    // LENGTH and fails with LENGTH 2, BCD needs one, BIG ENDIAN fails at 5 and DECIMAL passes at
    // 9. Thresholds need both a BOTTOM and a THRESHOLD, and a section needs its MASK.
    for (const statusCase& c : cases) {
        SCOPED_TRACE(c.block);
        EXPECT_EQ(loadRegister(c.block).last(), c.last);
        // Many rows leave the register or its source open; emptying the table lets the next row
        // define R afresh.
        emptyRegisters();
    }
}

// A RESPONSE may name what the file defines later; what it never defines
// fails the load with the list of undefined objects.
TEST_F(registerTest, ResponseNamesObjectsDefinedLaterOrNever)
{
    recordingMessages messages;
    // The register stands ahead of the station text, so its port, device and response are unknown
    // when the RESPONSE line is read and must be matched up once the rest has loaded.
    std::string later = std::string("DIGITAL_REG R\n\tSOURCE\tDIRECT\n\t\tRESPONSE\tNorth, Meter, Status\n"
                                     "\t\tTYPE\tDECIMAL\n\tEND\nEND\n") +
                        legacyStationText;
    EXPECT_EQ(loadStationText(later, messages), 0) << messages.lastText();
    // The first load defined R and the whole station; the second text defines them again.
    emptyAll();
    // Differs from the first text only in the response name, so the failure can come from nothing
    // else.
    std::string never = std::string("DIGITAL_REG R\n\tSOURCE\tDIRECT\n\t\tRESPONSE\tNorth, Meter, Missing\n"
                                    "\t\tTYPE\tDECIMAL\n\tEND\nEND\n") +
                        legacyStationText;
    EXPECT_EQ(loadStationText(never, messages), gloadError::undefinedObjects);
    // The error code alone doesn't say which object is undefined; the message has to name it.
    EXPECT_NE(messages.lastText().find("Missing"), std::string::npos) << messages.lastText();
}

// The port, the device and the response list the register that reads them;
// a deleted source releases them.
TEST_F(legacyStationTest, LocationKeepsPortDeviceAndResponseInUse)
{
    // The title differs from the tag, which shows that the use lists print the title.
    gregister* reg = loadRegister("DIGITAL_REG R\nTITLE \"Flow meter\"\nSOURCE DIRECT\n"
                                  "RESPONSE North, Meter, Status\nTYPE DECIMAL\nEND\nEND\n")
                         .reg;
    gserialPort* north = station::serialPorts().find("North");
    // Responses belong to the driver, while the device of the same tag is found in the port, so
    // one RESPONSE line leads to links in two tables.
    glegacyDriver* meter = station::legacyDrivers().find("Meter");
    EXPECT_EQ(users(north->usedBy()), "\nThe register Flow meter");
    // The device is itself the object in use, whereas the port and the response hand out their
    // list through usedBy.
    EXPECT_EQ(users(*north->legacyDevices().find("Meter")), "\nThe register Flow meter");
    EXPECT_EQ(users(meter->responses().find("Status")->usedBy()), "\nThe register Flow meter");
    // Putting in a parameter source deletes the direct one, and its links have to go with it.
    reg->getDigitalSupplement()->newSource(gsourceType::parameterDigital);
    EXPECT_TRUE(north->usedBy().isUnused());
    EXPECT_TRUE(meter->responses().find("Status")->usedBy().isUnused());
}

// "port - device - response": the device by its title, else its driver's.
TEST_F(legacyStationTest, LocationDescribesItself)
{
    // The cast relies on the text above: SOURCE BIT COLLECTION is what gives the register a source
    // of this class. Two sections let one register cover both ways of naming the device.
    auto* one = static_cast<gsourceLegacyBitCollection*>(
        loadRegister("DIGITAL_REG R\nSOURCE BIT COLLECTION\nSECTION\nRESPONSE North, Meter, Value\nTYPE HEX\n"
                     "MASK 1\nEND\nSECTION\nRESPONSE South, Meter, Status\nTYPE HEX\nMASK 1\nEND\nEND\nEND\n")
            .reg->getDigitalSupplement()
            ->getSource());
    // Both devices have the tag Meter, but they sit in different ports: the one in North prints
    // its own title, the one in South falls back to the driver's.
    EXPECT_EQ(one->collection().sections()[0]->location().describe().view(), "North line - Meter 12 - Value");
    EXPECT_EQ(one->collection().sections()[1]->location().describe().view(), "South - Meter, legacy - Status");
}

// Clones refer to the same objects and keep them in use by themselves; a
// collection's and a filter's lists come out reversed.
TEST_F(legacyStationTest, ClonesKeepTheirOwnLinks)
{
    // The sections differ in port and in mask, 1 and 2, so their order in the copy can be told
    // from either.
    gregister* from = loadRegister("DIGITAL_REG A\nSOURCE BIT COLLECTION\nMASK 7\nSECTION\n"
                                   "RESPONSE North, Meter, Value\nTYPE HEX\nMASK 1\nEND\nSECTION\n"
                                   "RESPONSE South, Meter, Status\nTYPE HEX\nMASK 2\nEND\nEND\nEND\n")
                          .reg;
    // The target is another digital register, so the copied source goes into a supplement of the
    // same kind.
    gregister* to = loadRegister("DIGITAL_REG B\nEND\n").reg;
    to->getDigitalSupplement()->copySourceFrom(*from);
    auto* copy = static_cast<gsourceLegacyBitCollection*>(to->getDigitalSupplement()->getSource());
    // An assertion rather than an expectation, since the lines below index into the sections.
    ASSERT_EQ(copy->collection().sections().size(), 2u);
    // Mask 2 belonged to the second section of A; finding it first shows the reversal.
    EXPECT_EQ(copy->collection().sections()[0]->masks().andMask, 2u);
    // A section must point to the collection that holds it; a pointer left on the original would
    // dangle once A's source is replaced below.
    EXPECT_EQ(copy->collection().sections()[0]->getOwner(), copy);
    EXPECT_EQ(copy->collection().getXorMask(), 7u);
    // South is used by the second section alone, so each register appears once, and B's entry
    // comes from the copy's own link.
    EXPECT_EQ(users(station::serialPorts().find("South")->usedBy()), "\nThe register A\nThe register B");
    // Deleting the original must release A's link and leave B's in place.
    from->getDigitalSupplement()->newSource(gsourceType::parameterDigital);
    EXPECT_EQ(users(station::serialPorts().find("South")->usedBy()), "\nThe register B");

    // The strings z, b, m are in no sorted order, so the first one after cloning tells the
    // outcomes apart: z would mean the order was kept, b that it was sorted, m that it was
    // reversed.
    gregister* filter = loadRegister("STRING_REG F\nSOURCE FILTER\nRESPONSE North, Meter, Value\nALLOW2 z\n"
                                     "ALLOW2 b\nALLOW2 m\nEND\nEND\n")
                            .reg;
    // The clone is handed the supplement of B, a digital register, although F is a string
    // register. It is not installed there; twin holds it, and patterns refers into it, so twin has
    // to stay alive for the checks.
    auto twin = filter->getStringSupplement()->getSource()->clone(*to->getDigitalSupplement());
    const auto& patterns = static_cast<gsourceLegacyFilter&>(*twin).allowedStrings();
    ASSERT_EQ(patterns.size(), 3u);
    gstr last;
    patterns[0].toString(last, true);
    EXPECT_EQ(last.view(), "m");
}

// A duplicate and a copied source write what the original writes: the
// kind's own fields, and the search key, or no key, as the location has it.
TEST_F(legacyStationTest, DuplicateAndCopiedSourceWriteAsTheOriginal)
{
    // The search string comes with and without KEY, so a copy that lost the key, or wrote one that
    // was never there, would show. The other rows carry settings away from their defaults, because
    // a default isn't written and its loss would go unseen.
    const char* texts[] = {
        "BISTATE_REG R\nSOURCE SEARCH STRING\nRESPONSE North, Meter, Status\nSEARCH_STRING ERR#+\nKEY X\nEND\nEND\n",
        "BISTATE_REG R\nSOURCE SEARCH STRING\nRESPONSE North, Meter, Status\nSEARCH_STRING ERR#+\nEND\nEND\n",
        "BISTATE_REG R\nSOURCE BIT MASK\nRESPONSE North, Meter, Status\nTYPE BYTE\nMASK 255, 15\nINVERT YES\nEND\nEND\n",
        "DIGITAL_REG R\nSOURCE DIRECT\nRESPONSE South, Valve, Position\nTYPE DECIMAL\nOFFSET -5\nVALUE_MAP 2, 3\nEND\n"
        "END\n",
        "DIGITAL_REG R\nSOURCE THRESHOLDS\nRESPONSE North, Pump, State\nTYPE BCD\nLENGTH 2\nBOTTOM 0\nTHRESHOLD 7.5, 2\nEND\n"
        "END\n",
        "DIGITAL_REG R\nSOURCE STRINGS\nRESPONSE North, Meter, Alarm\nTRIGGER 3, B\nEND\nEND\n",
        "ANALOG_REG R\nSOURCE LEVEL\nRESPONSE North, Meter, Value\nTYPE OCTAL\nFACTOR 2.5\nVALUE_OFFSET 1\nEND\nEND\n",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        loadedRegister loaded = loadRegister(text);
        // The last END closes the register, which answers finished, not accepted; a row that
        // failed to load would otherwise compare two incomplete texts.
        ASSERT_EQ(loaded.last(), gload::finished);
        gregister* from = loaded.reg;
        std::string written = writtenRegister(*from);
        // The copy constructor takes the tag along too, so the whole text must match, first line
        // included.
        gregister copy(*from);
        EXPECT_EQ(writtenRegister(copy), written);
        // Takes the keyword before the first space, for example BISTATE_REG, so that the target is
        // a register of the same kind as the original.
        std::string header = written.substr(0, written.find(' '));
        gregister* to = loadRegister(header + " T\nEND\n").reg;
        ASSERT_NE(to, nullptr);
        to->copySourceFrom(*from);
        // Copying the source leaves the target its own tag. The expected text is therefore the
        // keyword with T, followed by everything from the original's first line break on:
        // BISTATE_REG R becomes BISTATE_REG T and the rest is unchanged.
        EXPECT_EQ(writtenRegister(*to), header + " T" + written.substr(written.find('\n')));
        emptyRegisters();
    }
}

// A level source gives its analog register one element.
TEST_F(legacyStationTest, LevelSourceCountsOneElement)
{
    gregister* reg = loadRegister("ANALOG_REG R\nSOURCE LEVEL\nRESPONSE North, Meter, Value\nTYPE DECIMAL\n"
                                  "END\nEND\n")
                         .reg;
    auto* level = static_cast<gsourceLegacyLevel*>(reg->getAnalogSupplement()->getSource());
    EXPECT_EQ(level->getElementCount(), 1);
    // Neither FACTOR nor VALUE_OFFSET was given, so these are the defaults, the same values the
    // writer leaves out.
    EXPECT_EQ(level->getFactor(), 1.0);
    EXPECT_EQ(level->getValueOffset(), 0.0);
    // Three elements can't be filled by a source that supplies one, so the load must not end as
    // finished. The tag is S because R is still in the table.
    EXPECT_EQ(loadRegister("ANALOG_REG S\nELEMENTS 3\nSOURCE LEVEL\nRESPONSE North, Meter, Value\nTYPE DECIMAL\n"
                           "END\nEND\n")
                  .last(),
              gload::incomplete);
}

// The processor source keeps its program in use; re-binding renames it by
// the tag find and replace.
TEST_F(legacyStationTest, ProcessorProgramIsRebound)
{
    // PUMP occurs both in the program's tag and in an argument, so each can be counted on its own
    // when re-binding. The title Pumps is what the use list and the log print.
    gregister* reg = loadRegister("DIGITAL_REG R\nTITLE Pumps\nSOURCE PROCESSOR\nRESPONSE North, Meter, Value\n"
                                  "PROGRAM\nPROGRAM PUMP_1\nARGUMENT Unit$, \"PUMP 1\"\nEND\nEND\nEND\n")
                         .reg;
    auto& source = static_cast<gsourceLegacyProcessorDigital&>(*reg->getDigitalSupplement()->getSource());
    // Checked before re-binding, so that the later isUnused shows a link given up and not one that
    // never existed.
    EXPECT_EQ(users(*station::programs().find("PUMP_1")), "\nThe register Pumps");

    gregisterBatchOptions options;
    options.find = "PUMP";
    options.replace = "VALVE";
    // Case matters in the search, and program tags and arguments each have a switch of their own;
    // both are on for the first run.
    options.matchCase = true;
    options.programsInSources = true;
    options.programArgumentsInSources = true;
    gstr log("");
    // Two changes: PUMP_1 becomes VALVE_1, which exists as a program, and the argument is
    // rewritten as well.
    EXPECT_EQ(source.resolveReferences(options, log, nullptr), 2);
    EXPECT_EQ(log.view(), "");
    EXPECT_EQ(source.call().getProgram()->programTag().view(), "VALVE_1");
    // The link has moved along with the program, so the old one is free again.
    EXPECT_TRUE(station::programs().find("PUMP_1")->isUnused());

    options.find = "VALVE";
    options.replace = "GATE";
    // With arguments off, only the tag is tried. VALVE_1 would become GATE_1, which doesn't exist,
    // so the result is 0 and the source keeps the program it has.
    options.programArgumentsInSources = false;
    EXPECT_EQ(source.resolveReferences(options, log, nullptr), 0);
    EXPECT_EQ(log.view(), "\nThe program with tag GATE_1 specified by Pumps does not exist: retained program VALVE_1");
    // MOTOR doesn't occur in VALVE_1, so the tag stays as it is: that is neither a change nor a
    // failure, and nothing may be logged.
    options.find = "MOTOR";
    // Without this, the message from the previous run would still be in the log and fail the check
    // for an empty one.
    log.clear();
    EXPECT_EQ(source.resolveReferences(options, log, nullptr), 0);
    EXPECT_TRUE(log.isEmpty());
}

} // namespace

namespace {

// A station with every legacy-device kind, the processor in all four
// classes, loads and saves byte for byte; what the sources read is in use.
TEST_F(registerTest, StationOfLegacySourcesSavesByteForByte)
{
    recordingMessages messages;
    tempFolder folder;
    std::string fixture = std::string(KORVEL_TEST_DATA_DIR) + "/registers/fixtures/legacySources.stn";
    // An assertion, because saving after a failed load would compare something other than the
    // fixture's content.
    ASSERT_EQ(loadObjectFile(gstrSlice(fixture.c_str()), false, false), gloadError::none) << messages.lastText();
    std::string out = folder.path("out.stn");
    ASSERT_EQ(saveObjectFile(gstrSlice(out.c_str()), false), gsaveError::none);
    // Comparing bytes holds only while the fixture is itself in the writer's form, with its order,
    // tabs and omitted defaults; a line added to it by hand must follow that form.
    EXPECT_EQ(fileBytes(out), fileBytes(fixture));
    // The lists are compared as whole strings, so a missing user, an extra one or another order
    // fails. A register added to the fixture that calls Scale or reads Status changes the text
    // expected here.
    EXPECT_EQ(users(*station::programs().find("Scale")), "\nThe register Computed\nThe register ComputedD");
    EXPECT_EQ(users(station::legacyDrivers().find("Meter")->responses().find("Status")->usedBy()),
              "\nThe register Door open\nThe register Bits");
}

} // namespace
