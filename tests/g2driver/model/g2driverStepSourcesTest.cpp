/*
 * Loads threshold and bit collection sources into a digital data object line by line, then checks
 * the status of the line that ends each case, the text written back, and what a copy in a second
 * driver refers to. Cases start from a rebuilt station, because a case may stop inside an open
 * block and its objects would stay in the driver. The order is to load the lines, close the driver
 * with END where a finished object is needed, and only then look the object up to write it, copy
 * it or ask for its users.
 */
#include "g2driver/model/g2driverBitCollectionSource.h"
#include "g2driver/model/g2driverTables.h"
#include "g2driver/model/g2driverTestSupport.h"
#include "g2driver/model/g2driverThresholdsSource.h"

#include <string>

namespace {

// A driver with a template T (response data Values and Tail), a command C
// (Count digital) and the digital object Mode (parameter Channel).
class stepSources : public g2driverTest {
protected:
    // Ends with the END of Mode while the driver itself is still open. The OBJECT line of a case
    // therefore continues the same driver, and one more END finishes it.
    static constexpr const char* base =
        "CR_TEMPLATE T\nDELAY 1\nBUFFER_SIZE 64\n"
        "RESPONSE_ELEMENT DATA\nNAME Values\nPATTERN .*\nEND\n"
        "RESPONSE_ELEMENT DATA\nNAME Tail\nPATTERN .\nEND\nEND\n"
        "COMMAND C\nPARAMETER Count, DIGITAL\nINTERNAL_PARAM Label, STRING\nCR_TEMPLATE T\nEND\n"
        "OBJECT Mode, DIGITAL\nPARAMETER Channel, DIGITAL\nSOURCE PARAMETER\nEND\nEND\n";

    // Emptying comes first, since SetUp() defines Pump, COM1 and D anew and sets the driver and
    // device pointers again. It is a void function of its own because ASSERT_EQ cannot be used in
    // one that returns a value, such as status().
    void fresh()
    {
        emptyAll();
        SetUp();
        ASSERT_EQ(load(base), gload::accepted);
    }
    // The result is that of the last line fed, so a row puts the line under test at its end.
    gloadStatus status(const std::string& lines)
    {
        fresh();
        return load(lines);
    }
    // Needs the object's own END to be loaded already, as the END given here has to close the
    // driver. The result of find() is dereferenced, so the tag must exist.
    std::string finished(const char* object)
    {
        gstr end("");
        EXPECT_EQ(driver->loadLine(kw::END, end), gload::finished);
        return writtenBlock(*driver->dataObjects().find(object));
    }
    // Takes anything with describeUsers(), so parameters and the use lists of response data names
    // are asked in the same way. Without users the text is empty.
    template <class T>
    std::string users(const T& referred)
    {
        gstr text("");
        referred.describeUsers(text);
        return std::string(text.view());
    }
};

TEST_F(stepSources, StatusesOfTheLines)
{
    // Neighbouring rows mark the edges of a rule. ROTATE_LEFT takes -31 but not 32, and a
    // section's MASK must not start with 0 while the collection's own MASK may be 0. A second MASK
    // 0 in the collection is refused although it changes nothing, so a repeat is told by the line
    // having been loaded, not by its value.
    const struct {
        // A row may break off inside a section or source. Its END is needed only where
        // completeness is tested, because a missing line is reported as incomplete at END and not
        // before.
        const char* lines;
        // For ROTATE_PARAM, "S, 1, 2, 3, 4" is refused because 4 begins a range that has no upper
        // end, and "7, 6" because the range runs backwards. The name New is accepted although the
        // object declares no such parameter.
        gloadStatus status;
    } rows[] = {
        // Both kinds serve digital objects only.
        {"OBJECT O, ANALOG\nSOURCE THRESHOLDS", gload::invalidValue},
        {"OBJECT O, BISTATE\nSOURCE BIT COLLECTION", gload::invalidValue},
        // THRESHOLDS: the list, the number format without its extended
        // lines, the command data.
        {"OBJECT O, DIGITAL\nSOURCE THRESHOLDS\nBOTTOM 1\nBOTTOM 2", gload::alreadyLoaded},
        {"OBJECT O, DIGITAL\nSOURCE THRESHOLDS\nBOTTOM -1", gload::invalidValue},
        {"OBJECT O, DIGITAL\nSOURCE THRESHOLDS\nTHRESHOLD 1.5, 2\nTHRESHOLD 1.5, 3", gload::invalidValue},
        {"OBJECT O, DIGITAL\nSOURCE THRESHOLDS\nTHRESHOLD 1.5", gload::invalidValue},
        {"OBJECT O, DIGITAL\nSOURCE THRESHOLDS\nGREATER_LESS >, <", gload::unknownKeyword},
        {"OBJECT O, DIGITAL\nSOURCE THRESHOLDS\nDATA C, Values\nTYPE DECIMAL\nBOTTOM 0\nEND", gload::incomplete},
        {"OBJECT O, DIGITAL\nSOURCE THRESHOLDS\nDATA C, Values\nTYPE DECIMAL\nTHRESHOLD 1, 1\nEND",
         gload::incomplete},
        {"OBJECT O, DIGITAL\nSOURCE THRESHOLDS\nDATA C, Values\nBOTTOM 0\nTHRESHOLD 1, 1\nEND", gload::incomplete},
        {"OBJECT O, DIGITAL\nSOURCE THRESHOLDS\nDATA C, Values\nTYPE DECIMAL\nSYMBOLS NONE, -, NONE, .\nBOTTOM 0\n"
         "THRESHOLD 1, 1\nEND",
         gload::accepted},
        // BIT COLLECTION: the collection's lines.
        {"OBJECT O, DIGITAL\nSOURCE BIT COLLECTION\nEND", gload::incomplete},
        {"OBJECT O, DIGITAL\nSOURCE BIT COLLECTION\nMASK 0\nMASK 0", gload::alreadyLoaded},
        {"OBJECT O, DIGITAL\nSOURCE BIT COLLECTION\nVALUE_MAP 1, 2\nVALUE_MAP 1, 3", gload::invalidValue},
        {"OBJECT O, DIGITAL\nSOURCE BIT COLLECTION\nSECTION x", gload::invalidValue},
        // A section's lines.
        {"OBJECT O, DIGITAL\nSOURCE BIT COLLECTION\nSECTION\nMASK 0", gload::invalidValue},
        {"OBJECT O, DIGITAL\nSOURCE BIT COLLECTION\nSECTION\nMASK 0, 1", gload::invalidValue},
        {"OBJECT O, DIGITAL\nSOURCE BIT COLLECTION\nSECTION\nMASK 1, 2, 3", gload::invalidValue},
        {"OBJECT O, DIGITAL\nSOURCE BIT COLLECTION\nSECTION\nMASK 1\nMASK 2", gload::alreadyLoaded},
        {"OBJECT O, DIGITAL\nSOURCE BIT COLLECTION\nSECTION\nROTATE_LEFT -31", gload::accepted},
        {"OBJECT O, DIGITAL\nSOURCE BIT COLLECTION\nSECTION\nROTATE_LEFT 32", gload::invalidValue},
        {"OBJECT O, DIGITAL\nSOURCE BIT COLLECTION\nSECTION\nROTATE_LEFT 1\nROTATE_LEFT 2", gload::alreadyLoaded},
        {"OBJECT O, DIGITAL\nSOURCE BIT COLLECTION\nSECTION\nDATA C, Tail\nWIDTH 1\nTYPE BYTE\nEND",
         gload::incomplete},
        {"OBJECT O, DIGITAL\nSOURCE BIT COLLECTION\nSECTION\nDATA C, Tail\nMASK 1\nEND", gload::incomplete},
        {"OBJECT O, DIGITAL\nSOURCE BIT COLLECTION\nSECTION\nMASK 1\nWIDTH 1\nTYPE BYTE\nEND", gload::incomplete},
        {"OBJECT O, DIGITAL\nSOURCE BIT COLLECTION\nSECTION\nDATA C, Tail\nMASK 1\nWIDTH 1\nTYPE BYTE\nEND",
         gload::accepted},
        // ROTATE_PARAM: a digital parameter of the object, 1st offset and
        // factor at least, a whole range.
        {"OBJECT O, DIGITAL\nPARAMETER S, DIGITAL\nSOURCE BIT COLLECTION\nSECTION\nROTATE_PARAM S, 1, 2",
         gload::accepted},
        {"OBJECT O, DIGITAL\nSOURCE BIT COLLECTION\nSECTION\nROTATE_PARAM New, 1, 2", gload::accepted},
        {"OBJECT O, DIGITAL\nPARAMETER S, DIGITAL\nSOURCE BIT COLLECTION\nSECTION\nROTATE_PARAM S, 1",
         gload::invalidValue},
        {"OBJECT O, DIGITAL\nPARAMETER S, DIGITAL\nSOURCE BIT COLLECTION\nSECTION\nROTATE_PARAM S, 1, 2, 3, 4",
         gload::invalidValue},
        {"OBJECT O, DIGITAL\nPARAMETER S, DIGITAL\nSOURCE BIT COLLECTION\nSECTION\nROTATE_PARAM S, 1, 2, 3, 7, 6",
         gload::invalidValue},
        {"OBJECT O, DIGITAL\nPARAMETER S, ANALOG\nSOURCE BIT COLLECTION\nSECTION\nROTATE_PARAM S, 1, 2",
         gload::invalidValue},
    };
    for (const auto& row : rows) {
        // Names the failing row by its lines, as all rows share one expectation.
        SCOPED_TRACE(row.lines);
        EXPECT_EQ(status(row.lines), row.status);
    }
}

// Points and value-map entries are written in ascending order; masks,
// counts and ranges that hold their defaults are not written.
TEST_F(stepSources, WrittenForms)
{
    // The first row loads its points as 10, -2.5, 0.1234567890123456 and gets them back as -2.5,
    // 0.1234567890123456, 10: sorted as numbers, with all sixteen decimals kept. In the second row
    // DATA is loaded last in the first section and still written first, so the order of writing
    // does not depend on the order of loading.
    const struct {
        const char* lines;
        // Tabs and line ends count in the comparison. MASK 15, 0 comes back as MASK 15, but
        // ROTATE_PARAM S, 1, 2 comes back with a third number, 0, which is written even if it was
        // not given.
        const char* written;
    } rows[] = {
        {"OBJECT O, DIGITAL\nSOURCE THRESHOLDS\nTHRESHOLD 10, 3\nTHRESHOLD -2.5, 1\nBOTTOM 0\nDATA C, Values\n"
         "TYPE DECIMAL\nSYMBOLS NONE, -, NONE, .\nTHRESHOLD 0.1234567890123456, 2\nEND\nEND",
         "OBJECT\t\tO, DIGITAL\n\tSOURCE\t\tTHRESHOLDS\n\t\tDATA\t\tC, Values\n\t\tTYPE\t\tDECIMAL\n"
         "\t\tSYMBOLS\t\tNONE, -, NONE, .\n\t\tBOTTOM\t\t0\n\t\tTHRESHOLD\t-2.5, 1\n\t\tTHRESHOLD\t0.1234567890123456, 2\n"
         "\t\tTHRESHOLD\t10, 3\n\tEND\nEND\n"},
        {"OBJECT O, DIGITAL\nPARAMETER S, DIGITAL\nSOURCE BIT COLLECTION\nVALUE_MAP 9, 1\nMASK 0\nVALUE_MAP 2, 5\n"
         "SECTION\nROTATE_PARAM S, 1, 2\nTYPE BYTE\nWIDTH 1\nROTATE_LEFT 0\nMASK 15, 0\nDATA C, Tail\nEND\n"
         "SECTION\nROTATE_PARAM S, -1, 1, 0, 2, 5\nROTATE_LEFT 31\nMASK 1, 6\nPARAMETER Count, DIGITAL, 2\n"
         "DATA C, Values\nWIDTH 2\nTYPE DECIMAL\nKEY ab\nEND\nEND\nEND",
         "OBJECT\t\tO, DIGITAL\n\tPARAMETER\tS, DIGITAL\n\tSOURCE\t\tBIT COLLECTION\n"
         "\t\tVALUE_MAP\t2, 5\n\t\tVALUE_MAP\t9, 1\n"
         "\t\tSECTION\n\t\t\tDATA\t\tC, Tail\n\t\t\tMASK\t\t15\n\t\t\tWIDTH\t\t1\n\t\t\tTYPE\t\tBYTE\n"
         "\t\t\tROTATE_PARAM\tS, 1, 2, 0\n\t\tEND\n"
         "\t\tSECTION\n\t\t\tDATA\t\tC, Values\n\t\t\tPARAMETER\tCount, DIGITAL, 2\n\t\t\tKEY\t\tab\n"
         "\t\t\tMASK\t\t1, 6\n\t\t\tROTATE_LEFT\t31\n\t\t\tWIDTH\t\t2\n\t\t\tTYPE\t\tDECIMAL\n"
         "\t\t\tROTATE_PARAM\tS, -1, 1, 0, 2, 5\n\t\tEND\n\tEND\nEND\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.lines);
        // Both rows define an object O, so the second needs a driver without the first one's.
        fresh();
        ASSERT_EQ(load(row.lines), gload::accepted);
        EXPECT_EQ(finished("O"), row.written);
    }
}

// A copy for another driver keeps the sections in order, refers to that
// driver's command and binds the rotate parameters to its own object's
// table; the sections keep what they name in use.
TEST_F(stepSources, CopiesAndReferences)
{
    fresh();
    // The last three END lines close the source of P, then P, then the driver, which is why the
    // status is finished and not accepted.
    ASSERT_EQ(load("OBJECT O, DIGITAL\nPARAMETER S, DIGITAL\nSOURCE BIT COLLECTION\n"
                   "SECTION\nDATA C, Tail\nMASK 1\nWIDTH 1\nTYPE BYTE\nROTATE_PARAM S, 0, 1\nEND\n"
                   "SECTION\nDATA C, Values\nPARAMETER Count, DIGITAL, 4\nMASK 2\nWIDTH 1\nTYPE BYTE\nEND\nEND\nEND\n"
                   "OBJECT P, DIGITAL\nSOURCE THRESHOLDS\nDATA C, Values\nTYPE DECIMAL\nSYMBOLS NONE, -, NONE, .\n"
                   "BOTTOM 1\nTHRESHOLD 1, 2\n"
                   "END\nEND\nEND"),
              gload::finished);
    g2driverDataObject* object = driver->dataObjects().find("O");
    // S and Tail are named by the first section and Count by the second, yet all three report the
    // object O as their user, not a section.
    const char* user = "\nThe data object O in device driver Pump";
    EXPECT_EQ(users(*object->parameters().find("S")), user);
    EXPECT_EQ(users(driver->templates().find("T")->responseDataNames().find("Tail")->usedBy()), user);
    EXPECT_EQ(users(*driver->commands().find("C")->parameters().find("Count")), user);
    EXPECT_EQ(object->getSource()->describe().view(), "2 bit sections");
    EXPECT_EQ(object->getSource()->getKindName().view(), "Bit collection");
    EXPECT_EQ(driver->dataObjects().find("P")->getSource()->describe().view(), "C");
    EXPECT_EQ(driver->dataObjects().find("P")->getSource()->getKindName().view(), "Thresholds");

    // The same base gives Other its own C, T and Count, so the names in the copied sources can be
    // found there.
    g2driver* other = station::g2Drivers().define("Other");
    ASSERT_EQ(feedLines(*other, base), gload::accepted);
    for (const char* tag : {"O", "P"}) {
        g2driverDataObject* copy = other->dataObjects().define(tag);
        copy->copyFrom(*driver->dataObjects().find(tag), {other->commands(), other->dataObjects(), other->programs()},
                       false);
        // Equal text does not prove the binding, as both drivers use the same names. The pointers
        // are compared below for that.
        EXPECT_EQ(writtenBlock(*copy), writtenBlock(*driver->dataObjects().find(tag)));
    }
    // The cast is unchecked and relies on O having been loaded with SOURCE BIT COLLECTION, just as
    // the one for P relies on SOURCE THRESHOLDS.
    auto& copied = static_cast<g2driverBitCollectionSource&>(*other->dataObjects().find("O")->getSource());
    // Has to stop the test on failure, because front() on an empty list is undefined.
    ASSERT_EQ(copied.collection().sections().size(), 2u);
    const gbitSectionItem& first = *copied.collection().sections().front();
    EXPECT_EQ(first.reference().getCommand(), other->commands().find("C"));
    EXPECT_EQ(first.rotateParameters().front().getParameter(), other->dataObjects().find("O")->parameters().find("S"));
    EXPECT_EQ(first.getOwner(), &copied);
    auto& thresholds = static_cast<g2driverThresholdsSource&>(*other->dataObjects().find("P")->getSource());
    EXPECT_EQ(thresholds.reference().getCommand(), other->commands().find("C"));

    // Another source lets the names go.
    object->setSource(nullptr);
    // S stays declared in O and only its use ends. Tail is the response data to ask about, since
    // Values is still named by the thresholds of P.
    EXPECT_TRUE(object->parameters().find("S")->usedBy().isUnused());
    EXPECT_EQ(users(driver->templates().find("T")->responseDataNames().find("Tail")->usedBy()), "");
}

} // namespace
