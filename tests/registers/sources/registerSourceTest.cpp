/*
 * Checks the table that links source keywords, source codes and register classes, and the making
 * of sources through a register's supplement. Register classes are numbered 1 to 4 for bistate,
 * digital, analog and string, and arrays by class are indexed with the number less one. The
 * lookups are tested in both directions, from keyword to code and back, and then against the
 * sources that newSource really makes. A source made this way becomes the current source of its
 * register, which is why the tests can read its code back from the register. The last tests cover
 * the source's description of itself and the closing of source blocks.
 */
#include "registers/gregisterSource.h"
#include "registers/registerTables.h"

#include "foundation/gfault.h"
#include "registers/gbistateSupplement.h"
#include "registers/gdigitalSupplement.h"
#include "registers/gsourceType.h"
#include "registers/registerSourceKinds.h"
#include "registers/registerTestSupport.h"
#include "resources/stringTable.h"
#include "store/keywordTokens.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

namespace {

TEST(gsourceType, KeywordsGiveTheKindOfEachClass)
{
    using enum gsourceType::kind;
    // The class takes part in the lookup: one keyword can give a different code in each class, the
    // same code in all four, a code in a single class, or none at all, as TITLE does.
    struct {
        int keyword;
        gsourceType::kind codes[4]; // bistate, digital, analog, string
    } cases[] = {
        {kw::V_G2_PARAMETER, {parameterBistate, parameterDigital, parameterAnalog, parameterString}},
        {kw::PARAMETER, {legacyParameter, legacyParameter, legacyParameter, legacyParameter}},
        {kw::NETWORK2, {remoteRegister, remoteRegister, remoteRegister, remoteRegister}},
        {kw::SUMMARY, {summary, summary, summary, summary}},
        {kw::PROCESSOR, {legacyProcessor, legacyProcessor, legacyProcessor, legacyProcessor}},
        {kw::PING, {ping, none, none, none}},
        {kw::V_G2D_THRESHOLDS, {none, dataObjectThresholds, none, none}},
        {kw::LEVEL, {none, none, legacyLevel, none}},
        {kw::V_G2D_FILTER, {none, none, none, dataObjectFilter}},
        {kw::TITLE, {none, none, none, none}},
    };
    for (const auto& c : cases) {
        for (int classCode = 1; classCode <= 4; ++classCode) {
            gsourceType::kind code = sourceTypeOfKeyword(classCode, c.keyword);
            EXPECT_EQ(code, c.codes[classCode - 1]) << c.keyword << " in class " << classCode;
            // Only a real code can be taken back to its keyword; none stands for a keyword that
            // the class does not know.
            if (code != gsourceType::none) {
                EXPECT_EQ(sourceTypeKeyword(code), c.keyword);
                EXPECT_TRUE(classAcceptsSourceType(classCode, code));
            }
        }
    }
    // Neither the code none nor a class number outside 1 to 4 is accepted, and both are answered
    // with false instead of a fault.
    EXPECT_FALSE(classAcceptsSourceType(1, gsourceType::none));
    EXPECT_FALSE(classAcceptsSourceType(0, gsourceType::legacyParameter));
    // A code just past legacyProcessor has no row, and asking for its keyword is a fault.
    EXPECT_THROW(sourceTypeKeyword(static_cast<gsourceType::kind>(gsourceType::legacyProcessor + 1)), gfault);
}

// The register class whose base the source derives from.
int registerClassOf(const gregisterSource& source)
{
    if (dynamic_cast<const gbistateRegisterSource*>(&source))
        return 1;
    if (dynamic_cast<const gdigitalRegisterSource*>(&source))
        return 2;
    if (dynamic_cast<const ganalogRegisterSource*>(&source))
        return 3;
    return dynamic_cast<const gstringRegisterSource*>(&source) ? 4 : 0;
}

// Each row is reached by its keyword in each register class it serves and
// in no other, and makes a source of its own code and of that class.
TEST_F(registerTest, EveryKindRowIsReachedInItsClassesOnly)
{
    const char* classes[] = {"BISTATE_REG", "DIGITAL_REG", "ANALOG_REG", "STRING_REG"};
    for (int classCode = 1; classCode <= 4; ++classCode) {
        // The header line is enough here, as the test only needs a register of the class to make
        // sources for.
        gregister* reg = loadRegister(std::string(classes[classCode - 1]) + " K" + std::to_string(classCode) + "\n").reg;
        ASSERT_NE(reg, nullptr);
        std::span<const gsourceType::kind> offered = sourceTypesOfClass(classCode);
        for (const registerSourceKind& row : registerSourceKinds()) {
            SCOPED_TRACE(testing::Message() << "kind " << row.code << " in class " << classCode);
            // An empty maker slot is how a row says that it does not serve a class. All the other
            // answers about the row must agree with it.
            const bool serves = row.makers[static_cast<size_t>(classCode - 1)] != nullptr;
            EXPECT_EQ(sourceTypeKeyword(row.code), row.keyword);
            // Compares the code with that of the row, not with none, since the keyword of a row
            // that does not serve this class may well lead to another row that does.
            EXPECT_EQ(sourceTypeOfKeyword(classCode, row.keyword) == row.code, serves);
            EXPECT_EQ(classAcceptsSourceType(classCode, row.code), serves);
            // Counting also catches a code that is offered twice, which a plain search would miss.
            EXPECT_EQ(std::count(offered.begin(), offered.end(), row.code), serves ? 1 : 0);
            if (!serves)
                continue;
            // Each new source takes the place of the one made for the row before, so the pointer
            // is used in this pass only.
            gregisterSource* made = reg->getSupplement()->newSource(row.code);
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(made->getSourceType(), row.code);
            EXPECT_EQ(registerClassOf(*made), classCode);
        }
    }
}

// A table the registry could not answer from is refused whole, and the kinds
// installed before stay.
TEST(registerSourceKinds, RefusesATableThatWouldDrift)
{
    // Fills a maker slot and nothing more: for these tables it matters only whether a slot is
    // empty.
    registerSourceMaker any = [](gregisterSupplement&) -> std::unique_ptr<gregisterSource> { return nullptr; };
    registerSourceMaker no = nullptr;
    const auto always = sourceOffer::always;
    // A sound row. In the cases with two rows it comes first, so the fault lies in how the second
    // one clashes with it.
    const registerSourceKind ping{gsourceType::ping, kw::PING, 10401, always, {any, no, no, no}};
    // Each table breaks one rule. The repeated code, for example, comes with another keyword and
    // another class, so that nothing but the code is there twice.
    struct {
        const char* fault;
        std::vector<registerSourceKind> rows;
    } cases[] = {
        {"no rows", {}},
        {"no code", {{gsourceType::none, kw::PING, 10401, always, {any, no, no, no}}}},
        {"one code twice", {ping, {gsourceType::ping, kw::TIMEOUT, 10293, always, {no, any, no, no}}}},
        {"no register class", {{gsourceType::timeout, kw::TIMEOUT, 10293, always, {no, no, no, no}}}},
        {"one keyword twice in a class", {ping, {gsourceType::timeout, kw::PING, 10293, always, {any, no, no, no}}}},
    };
    for (const auto& c : cases)
        EXPECT_THROW(installRegisterSourceKinds(c.rows), gfault) << c.fault;
    // The refused tables held at most ping and timeout rows, so nine string kinds can only come
    // from the table installed before.
    EXPECT_EQ(sourceTypeOfKeyword(1, kw::TIMEOUT), gsourceType::timeout);
    EXPECT_EQ(sourceTypesOfClass(4).size(), 9u);
}

// Every code a class offers is one the class accepts, and a supplement's
// new-source operation makes a source of that code; the display names are
// the table's.
TEST_F(registerTest, EveryOfferedKindIsMadeForItsClass)
{
    const char* classes[] = {"BISTATE_REG", "DIGITAL_REG", "ANALOG_REG", "STRING_REG"};
    // Counts over all four classes, so a kind that serves several classes is counted once for
    // each.
    int offered = 0;
    for (int classCode = 1; classCode <= 4; ++classCode) {
        gregister* reg =
            loadRegister(std::string(classes[classCode - 1]) + " R" + std::to_string(classCode) + "\n").reg;
        ASSERT_NE(reg, nullptr);
        for (gsourceType::kind code : sourceTypesOfClass(classCode)) {
            ++offered;
            EXPECT_TRUE(classAcceptsSourceType(classCode, code)) << classCode << ' ' << code;
            gregisterSource* made = reg->getSupplement()->newSource(code);
            ASSERT_NE(made, nullptr) << code;
            EXPECT_EQ(made->getSourceType(), code);
            // newSource does not just return the source, it also makes it the one the register
            // uses.
            EXPECT_EQ(reg->sourceTypeCode(), code);
            EXPECT_EQ(&made->getRegister(), reg);
        }
        // A kind of another class leaves the source alone.
        gsourceType::kind foreign = classCode == 1 ? gsourceType::dataObjectAnalog : gsourceType::ping;
        // At this point the register holds the last kind made in the loop above. A refused request
        // returns null and must not drop that source.
        gsourceType::kind kept = reg->sourceTypeCode();
        EXPECT_EQ(reg->getSupplement()->newSource(foreign), nullptr);
        EXPECT_EQ(reg->sourceTypeCode(), kept);
    }
    // The numbers of kinds for bistate, digital, analog and string, 41 in all. A kind added to a
    // class has to be added here too.
    EXPECT_EQ(offered, 13 + 12 + 7 + 9);
    EXPECT_STREQ(stringTableText(sourceTypeNameId(gsourceType::none)), "<No source>");
    EXPECT_STREQ(stringTableText(sourceTypeNameId(gsourceType::ping)), "Ping result source");
    EXPECT_STREQ(stringTableText(sourceTypeNameId(gsourceType::legacyProcessor)), "Legacy device processor source");
    // Unlike the keyword lookup, the name lookup answers an unknown code with 0 and raises no
    // fault.
    EXPECT_EQ(sourceTypeNameId(static_cast<gsourceType::kind>(gsourceType::legacyProcessor + 1)), 0);
    EXPECT_TRUE(sourceTypesOfClass(0).empty());

    // The typed operations of the bistate and digital supplements.
    gregister* b = station::registers().find("R1");
    // R1 and R2 are the bistate and digital registers that the loop above loaded.
    EXPECT_EQ(b->getBistateSupplement()->newPingSource()->getSourceType(), gsourceType::ping);
    EXPECT_EQ(b->getBistateSupplement()->newTimeoutSource()->getSourceType(), gsourceType::timeout);
    EXPECT_EQ(station::registers().find("R2")->getDigitalSupplement()->newLegacyStringsSource()->getSourceType(),
        gsourceType::legacyStrings);
}

TEST_F(registerTest, ASourceDescribesItselfAsItsRegister)
{
    // The register has both a tag and a title, and the description must use the title.
    gregister* reg = loadRegister("BISTATE_REG Bell\nTITLE Door bell\n").reg;
    gregisterSource* source = reg->getSupplement()->newSource(gsourceType::ping);
    gstr text("");
    source->describeReferrer(text);
    EXPECT_EQ(text.view(), "The register Door bell");
    // sourceAs is a checked cast: it gives back the same object when the class fits and raises a
    // fault when it does not.
    EXPECT_EQ(&sourceAs<gbistateRegisterSource>(source), source);
    EXPECT_THROW(sourceAs<gdigitalRegisterSource>(source), gfault);
}

// Each text stops at the line under test, so the last load result is the answer to that line and
// the blocks may be left open.
TEST_F(registerTest, SourceBlockEndsOnlyAtItsOwnEnd)
{
    // The register's END closes the unfinished source; the register stays
    // open.
    EXPECT_EQ(loadRegister("BISTATE_REG R\nSOURCE GRAND SUMMARY\nEND\n").last(), gload::accepted);
    // A nested block's END may not carry a value.
    EXPECT_EQ(loadRegister("DIGITAL_REG Q\nSOURCE BIT COLLECTION\nSECTION\nEND x\n").last(), gload::invalidValue);
    // The END of the source itself takes no value either.
    EXPECT_EQ(loadRegister("DIGITAL_REG P\nSOURCE DIRECT\nEND x\n").last(), gload::invalidValue);
    // A section holds no section.
    EXPECT_EQ(loadRegister("DIGITAL_REG O\nSOURCE G2D BIT COLLECTION\nSECTION\nSECTION\n").last(),
              gload::unknownKeyword);
}

} // namespace
