/*
 * Checks the items of a query's response data: which lines each kind takes, what it defaults to,
 * what it writes back, how it describes itself and how it clones. Most tests feed a block of lines
 * to the fixture, which makes the item through the factory on the DATA line, hands it the lines
 * that follow and collects one status for each line. The items name registers and programs, so a
 * station holding those objects is loaded before a block is fed. The finished items stay in the
 * fixture, where a test can read, change or write them.
 */
#include "sabus/gsabusResponseData.h"
#include "registers/registerTables.h"
#include "sabus/sabusTables.h"
#include "scl/sclTables.h"

#include "registers/gregister.h"
#include "sabus/gsabusBitFieldData.h"
#include "sabus/gsabusFixedStringData.h"
#include "sabus/gsabusProcessorData.h"
#include "sabus/gsabusRegisterData.h"
#include "sabus/gsabusRequest.h"
#include "sabus/gsabusRequestBody.h"
#include "scl/gsclProgram.h"
#include "store/gkeyword.h"
#include "sabusTestSupport.h"

#include <cmath>

namespace {

// Owns one item for each block fed, the newest at the back. When the vector grows it moves only
// the owning pointers, so a pointer got from last() stays good across later feeds.
class responseData : public sabusStation {
protected:
    void SetUp() override
    {
        sabusStation::SetUp();
        ASSERT_EQ(loadWithObjects(""), gloadError::none);
    }

    // The statuses of an item block: the DATA line makes a new item by the
    // factory, which takes the following lines.
    std::vector<gloadStatus> feed(const std::string& lines)
    {
        // The new slot is null, and that is how the callback knows the first line of a block: it
        // goes to the factory, and the lines after it go to loadLine.
        items.emplace_back();
        return feedLines(lines, [&](int token, gstr& value) -> gloadStatus {
            std::unique_ptr<gsabusResponseData>& item = items.back();
            if (item)
                return item->loadLine(token, value);
            int kind = 0;
            parseKeywordItem(value.data(), kind);
            item = createSabusResponseData(kind);
            return token == kw::DATA && item ? gload::accepted : gload::invalidValue;
        });
    }
    // Null when the factory made nothing for the latest block. It needs at least one feed before
    // it, as back() may not be called on an empty vector.
    gsabusResponseData* last() const { return items.back().get(); }
    template <class T>
    T* lastAs() const
    {
        // Null when the latest item is of another kind.
        return dynamic_cast<T*>(last());
    }
    static std::string written(const gsabusResponseData& item)
    {
        // Depth 0 puts DATA at the left margin, so the expected texts here have two tabs fewer
        // than the same item inside a request.
        return writtenText([&](CObjectFile& file) { item.writeEmbedded(file, 0); });
    }
    static gregister* reg(const char* tag) { return station::registers().find(tag); }

    std::vector<std::unique_ptr<gsabusResponseData>> items;
};

// The numbers are the statuses of the lines in order: 0 for a line taken, 1 for the END that
// closes a complete item, 2 for a keyword the item does not know, 3 for a refused value, 4 for a
// repeat and 5 for an END while something required is missing.
TEST_F(responseData, LinesOfEveryKind)
{
    // A refused line sets nothing, so its keyword can be tried again: OFF_STRING gives 3 and 3,
    // then 0 for the first good value and 4 for the next one. An empty ERROR_STRING is a good
    // value, so the one after it is already a repeat.
    struct {
        // An analog width must hold a digit, the point and the decimals: 2 decimals are refused at
        // width 3 and taken at width 4, and 1 decimal is refused at width 2. Without decimals a
        // width of 1 is enough.
        const char* lines;
        // Bit positions run from 0 to 5 and masks from 0 to 63, so 6 and 64 are the first values
        // refused. A bit field is complete even with no line between DATA and END. Argument names
        // of a processor ignore case, so A after a is a repeat.
        std::vector<gloadStatus> statuses;
    } cases[] = {
        // REGISTER STATUS
        {"DATA REGISTER STATUS\nREGISTER Mode\nREGISTER Pump\nOFF_STRING\nOFF_STRING \"a\\tb\"\nOFF_STRING 0\n"
         "OFF_STRING 1\nON_STRING 1\nERROR_STRING\nERROR_STRING x\nMASKED_STRING \"\\x7F\"\nEND\n",
         {0, 0, 4, 3, 3, 0, 4, 0, 0, 4, 3, 1}},
        {"DATA REGISTER STATUS\nREGISTER Mode\nOFF_STRING 0\nEND\n", {0, 0, 0, 5}},
        {"DATA REGISTER STATUS\nREGISTER Mode\nON_STRING\nON_STRING \"o\\x01n\"\nON_STRING 1\nON_STRING 2\nEND\n",
         {0, 0, 3, 3, 0, 4, 5}},
        {"DATA REGISTER STATUS\nREGISTER\nREGISTER \"\"\nREGISTER a, b\nOFF_STRING 0\nON_STRING 1\nEND\n",
         {0, 3, 3, 3, 0, 0, 5}},
        // DIGITAL NUMBER
        {"DATA DIGITAL NUMBER\nREGISTER Level\nREGISTER Mode\nFORMAT 12\nFORMAT 16, 0\nFORMAT 16, 2, 3\n"
         "FORMAT x\nFORMAT 16\nFORMAT 10\nEND\n",
         {0, 3, 0, 3, 3, 3, 3, 0, 4, 1}},
        {"DATA DIGITAL NUMBER\nREGISTER Mode\nEND\n", {0, 0, 5}},
        // DIGITAL STRINGS
        {"DATA DIGITAL STRINGS\nREGISTER Mode\nVALUE_STRING 1\nVALUE_STRING -1, a\nVALUE_STRING 1, \n"
         "VALUE_STRING 1, a, b\nVALUE_STRING 1, a\nVALUE_STRING 1, b\nDEFAULT_STRING\nDEFAULT_STRING d\n"
         "DEFAULT_STRING e\nEND\n",
         {0, 0, 3, 3, 3, 3, 0, 4, 3, 0, 4, 1}},
        {"DATA DIGITAL STRINGS\nREGISTER Mode\nDEFAULT_STRING d\nEND\n", {0, 0, 0, 5}},
        // ANALOG NUMBER
        {"DATA ANALOG NUMBER\nREGISTER Mode\nREGISTER Level, AVERAGE\nREGISTER Level, ALL, VALUE\n"
         "REGISTER Level, MINIMUM\nFORMAT SIGNED\nFORMAT SIGNED, -1\nFORMAT SIGNED, 2, 3\nFORMAT NO, 2\n"
         "FORMAT SIGNED, 2, 4\nFORMAT UNSIGNED, 0\nEND\n",
         {0, 3, 3, 3, 0, 3, 3, 3, 3, 0, 4, 1}},
        {"DATA ANALOG NUMBER\nREGISTER Level\nFORMAT UNSIGNED, 0, 1\nOFFSET 1e999\nOFFSET inf\nOFFSET 1, 2\n"
         "OFFSET -0\nOFFSET 1\nFACTOR 0x10\nFACTOR 3\nFACTOR 4\nEND\n",
         {0, 0, 0, 3, 3, 3, 0, 4, 3, 0, 4, 1}},
        {"DATA ANALOG NUMBER\nREGISTER Level\nFORMAT UNSIGNED, 1, 2\nEND\n", {0, 0, 3, 5}},
        // A separator is for every value only.
        {"DATA ANALOG NUMBER\nREGISTER Level, VALUE\nFORMAT UNSIGNED, 0\nSEPARATOR \";\"\nEND\n", {0, 0, 0, 0, 5}},
        {"DATA ANALOG NUMBER\nREGISTER Level, ALL\nFORMAT UNSIGNED, 0\nSEPARATOR\nSEPARATOR \"\\t\"\n"
         "SEPARATOR x\nEND\n",
         {0, 0, 0, 3, 0, 4, 1}},
        // STRING
        {"DATA STRING\nREGISTER Mode\nREGISTER Label\nFORMAT ab\nFORMAT \"\\t\"\nFORMAT x, 3\nFORMAT x, 0, LEFT\n"
         "FORMAT x, 3, CENTER\nFORMAT x, 3, LEFT, 1\nFORMAT x\nFORMAT y\nEND\n",
         {0, 3, 0, 3, 3, 3, 3, 3, 3, 0, 4, 1}},
        {"DATA STRING\nREGISTER Label\nEND\n", {0, 0, 5}},
        // BIT FIELD
        {"DATA BIT FIELD\nREGISTER 6, Pump\nREGISTER -1, Pump\nREGISTER 2\nREGISTER 2,\nREGISTER 2, Pump\n"
         "REGISTER 2, Mode\nSUBSTITUTE_BITS 64, 0\nSUBSTITUTE_BITS 1\nSUBSTITUTE_BITS 1, 2, 3\n"
         "SUBSTITUTE_BITS 1, 2\nSUBSTITUTE_BITS 0, 0\nMASK 64\nMASK -1\nMASK 63\nMASK 1\nEND\n",
         {0, 3, 3, 3, 3, 0, 4, 3, 3, 3, 0, 4, 3, 3, 0, 4, 1}},
        {"DATA BIT FIELD\nEND\n", {0, 1}},
        // PROCESSOR
        {"DATA PROCESSOR\nARGUMENT a, 1\nEND\n", {0, 0, 5}},
        {"DATA PROCESSOR\nPROGRAM Report\nPROGRAM Report\nARGUMENT a, 1\nARGUMENT A, 2\nOPCODE x\nEND\n",
         {0, 0, 4, 0, 4, 2, 1}},
        // FIXED STRING
        {"DATA FIXED STRING\nEND\n", {0, 5}},
        {"DATA FIXED STRING\nSTRING\nSTRING \"\\r\"\nSTRING a, b\nSTRING ab\nSTRING c\nEND x\nEND\n",
         {0, 3, 3, 3, 0, 4, 3, 1}},
    };
    // The station is loaded once for the whole table; the rows share its registers, but each row
    // gets an item of its own.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        EXPECT_EQ(feed(c.lines), c.statuses);
    }
}

TEST_F(responseData, ClassesOfTheRegisters)
{
    // A register referred to before its definition takes the item's class.
    EXPECT_EQ(feed("DATA ANALOG NUMBER\nREGISTER Later\nFORMAT SIGNED, 0\nEND\n"),
              (std::vector<gloadStatus>{0, 0, 0, 1}));
    EXPECT_EQ(station::registers().find("Later")->getObjectType(), &objectTypes::analogRegister());
    // The analog item above has already settled the class of Later, so an item that needs a
    // digital register refuses it.
    EXPECT_EQ(feed("DATA DIGITAL STRINGS\nREGISTER Later\n"), (std::vector<gloadStatus>{0, 3}));
    // A register status fits more than one class of register, so naming an unknown one creates it
    // but leaves its class open.
    EXPECT_EQ(feed("DATA REGISTER STATUS\nREGISTER Unknown\n"), (std::vector<gloadStatus>{0, 0}));
    EXPECT_EQ(station::registers().find("Unknown")->getObjectType(), nullptr);

    // The load empties the station first. The STRING item then makes R a string register, and the
    // later DIGITAL_REG definition contradicts that, which fails the whole load.
    EXPECT_EQ(loadText("REQUEST Q\n\tOPCODE q\n\tTYPE QUERY\n\t\tDATA STRING\n\t\t\tREGISTER R\n"
                       "\t\t\tFORMAT x\n\t\tEND\n\tEND\nEND\nDIGITAL_REG R\nEND\n"),
              gloadError::registerKindDiffers);
}

TEST_F(responseData, DefaultsAfterLoadingAndWhatIsWrittenBack)
{
    feed("DATA ANALOG NUMBER\nREGISTER Level\nFORMAT SIGNED, 0\nEND\n");
    auto* analog = lastAs<gsabusAnalogNumberData>();
    EXPECT_EQ(analog->getFactor(), 1.0);
    EXPECT_EQ(analog->getOffset(), 0.0);
    EXPECT_EQ(analog->getSelector(), gsabusAnalogNumberData::current);
    EXPECT_TRUE(analog->getSeparator().isNull());
    // A string that was not given ends up empty but not null once the item is complete.
    EXPECT_TRUE(analog->getErrorString().isEmpty() && !analog->getErrorString().isNull());
    EXPECT_EQ(written(*analog), "DATA\t\tANALOG NUMBER\n\tREGISTER\tLevel, VALUE\n\tFORMAT\t\tSIGNED, 0\nEND\n");
    // Minus zero compares equal to 0, so the offset still counts as the default and no OFFSET line
    // appears. The same goes for a factor of 1.
    analog->setOffset(-0.0);
    analog->setFactor(1.0);
    EXPECT_EQ(written(*analog), "DATA\t\tANALOG NUMBER\n\tREGISTER\tLevel, VALUE\n\tFORMAT\t\tSIGNED, 0\nEND\n");

    // Every value: the separator follows FORMAT, reads back and is copied.
    feed("DATA ANALOG NUMBER\nREGISTER Level, ALL\nFORMAT UNSIGNED, 2, 4\nSEPARATOR ;\nEND\n");
    std::string all = written(*last());
    EXPECT_EQ(all, "DATA\t\tANALOG NUMBER\n\tREGISTER\tLevel, ALL\n\tFORMAT\t\tUNSIGNED, 2, 4\n"
                   "\tSEPARATOR\t;\nEND\n");
    EXPECT_EQ(written(*last()->clone()), all);
    // Feeding the written text back makes a new item, so last() below is the one that was read
    // back, not the one that wrote it.
    EXPECT_EQ(feed(all), (std::vector<gloadStatus>{0, 0, 0, 0, 1}));
    EXPECT_EQ(text(lastAs<gsabusAnalogNumberData>()->getSeparator()), ";");
    feed("DATA ANALOG NUMBER\nREGISTER Level, ALL\nFORMAT UNSIGNED, 0\nEND\n");
    // With ALL the separator may be left out; the item is still complete and joins with nothing.
    EXPECT_EQ(text(lastAs<gsabusAnalogNumberData>()->getSeparator()), "");

    feed("DATA DIGITAL NUMBER\nREGISTER Mode\nFORMAT 16\nEND\n");
    EXPECT_EQ(written(*last()), "DATA\t\tDIGITAL NUMBER\n\tREGISTER\tMode\n\tFORMAT\t\t16\nEND\n");

    // The quotes keep the comma from being read as a separator between values, and they have to
    // come back when the item is written.
    feed("DATA STRING\nREGISTER Label\nFORMAT \",\"\nEND\n");
    EXPECT_EQ(lastAs<gsabusStringData>()->getPadding(), ',');
    EXPECT_EQ(written(*last()), "DATA\t\tSTRING\n\tREGISTER\tLabel\n\tFORMAT\t\t\",\"\nEND\n");

    // Masks given as 0 are not written; masks not given become 0.
    feed("DATA BIT FIELD\nSUBSTITUTE_BITS 0, 0\nMASK 0\nEND\n");
    EXPECT_EQ(written(*last()), "DATA\t\tBIT FIELD\nEND\n");
    feed("DATA BIT FIELD\nREGISTER 3, Pump\nEND\n");
    auto* bits = lastAs<gsabusBitFieldData>();
    // One sum stands for three checks: with masks from 0 to 63 it is 0 only if each of them is 0.
    EXPECT_EQ(bits->getErrorBits() + bits->getMaskedBits() + bits->getInvertBits(), 0);

    feed("DATA DIGITAL STRINGS\nREGISTER Mode\nVALUE_STRING 1, a\nEND\n");
    EXPECT_TRUE(lastAs<gsabusDigitalStringsData>()->getDefaultString().isEmpty());
    EXPECT_FALSE(lastAs<gsabusDigitalStringsData>()->getDefaultString().isNull());
}

TEST_F(responseData, ListTexts)
{
    // This load replaces the objects from SetUp with those of the fixture file.
    ASSERT_EQ(loadFile(fixture("requests.stn")), gloadError::none);
    gsabusQuery* everything = station::requests().find("Everything")->getQuery();
    std::vector<std::string> texts;
    for (int i = 0; i < everything->itemCount(); ++i)
        texts.push_back(text(everything->getItem(i)->describe()));
    // A register or program is shown by its title, such as "Tank level", and by its tag when it
    // has none, such as Mode. The bit field texts count the registers placed, with a wording of
    // its own for exactly one.
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Pump running (on/off state)", "Mode (number)", "Mode (number)", "Mode (strings)",
                         "Tank level", "Tank level", "Tank level", "Label", "Label", "2 register status bits",
                         "0 register status bits", "Processor (Daily report)", "\"\\\\\""}));
    gsabusBitFieldData one;
    one.setRegister(3, station::registers().find("Pump"));
    EXPECT_EQ(text(one.describe()), "One register status bit");
    EXPECT_EQ(one.registerCount(), 1);
    // The loader answers a bad position with a status, but the setter throws. Position 6 is the
    // first one past the end.
    EXPECT_THROW(one.setRegister(6, nullptr), gfault);
}

TEST_F(responseData, ClonesAreIndependentCopies)
{
    // The lines come in another order than the item may write them in, which the loader allows.
    // The clone is compared with its source, so the test does not depend on the order written.
    feed("DATA DIGITAL STRINGS\nERROR_STRING e\nREGISTER Mode\nDEFAULT_STRING d\nVALUE_STRING 3, c\n"
         "VALUE_STRING 1, a\nEND\n");
    feed("DATA PROCESSOR\nPROGRAM Report\nARGUMENT n, 1\nARGUMENT s$, x\nEND\n");
    for (const auto& item : items)
        EXPECT_EQ(written(*item->clone()), written(*item));
    auto* strings = static_cast<gsabusDigitalStringsData*>(items[0].get());
    std::unique_ptr<gsabusResponseData> copy = strings->clone();
    // Value 3 exists, so its text is replaced; value 9 is new. That leaves 1, 3 and 9 in the
    // original, while the copy must still hold "c" for 3.
    strings->setString("z", 3);
    strings->setString("y", 9);
    EXPECT_EQ(strings->strings().size(), 3u);
    EXPECT_EQ(text(static_cast<gsabusDigitalStringsData&>(*copy).strings().at(3)), "c");
    auto* processor = static_cast<gsabusProcessorData*>(items[1].get());
    std::unique_ptr<gsabusResponseData> call = processor->clone();
    // The clone has argument objects of its own, but both calls point to the same program, which
    // belongs to the station.
    EXPECT_NE(static_cast<gsabusProcessorData&>(*call).call().getArgument(0), processor->call().getArgument(0));
    EXPECT_EQ(static_cast<gsabusProcessorData&>(*call).call().getProgram(),
              static_cast<gprogramUsedByList*>(station::programs().find("Report")));
}

} // namespace
