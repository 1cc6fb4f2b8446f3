/*
 * Checks the table of G2 source kinds from both ends: the installed rows must agree with the
 * sources they make and with the lookups by code and keyword, and a spoiled copy of the rows must
 * be refused. The second test hands such copies to installG2SourceKinds(), the call that sets the
 * table g2sourceKinds() returns, so it relies on each refusal leaving that shared table alone.
 */
#include "foundation/gfault.h"
#include "g2driver/model/g2driverDataSource.h"
#include "g2driver/model/g2sourceKinds.h"
#include "store/keywordTokens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies the rows by value, so a case can spoil its own set without touching the installed ones.
std::vector<g2sourceKind> installedRows()
{
    std::vector<g2sourceKind> rows;
    for (const g2sourceKind* kind : g2sourceKinds())
        rows.push_back(*kind);
    return rows;
}

// Each row's class is of its kind, answers for it and serves the value kind
// the row offers it for; the rows come in the order of their codes.
TEST(g2sourceKinds, EachRowMakesASourceOfItsKind)
{
    int code = 0;
    for (const g2sourceKind* kind : g2sourceKinds()) {
        SCOPED_TRACE(kind->code);
        // Codes run from 1 without a gap; the check after the loop that the count ends at
        // g2sourcePane::last catches rows missing at the end.
        EXPECT_EQ(kind->code, ++code);
        EXPECT_EQ(findG2SourceKeyword(kind->keyword), kind);
        std::unique_ptr<g2driverDataSource> source = kind->make();
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->getPaneType(), kind->code);
        EXPECT_FALSE(source->getKindName().isEmpty());
        // A row with valueKind 0 skips this loop. One with valueKind 2 must accept 2 and refuse 1,
        // 3 and 4.
        for (int32_t valueKind = 1; kind->valueKind != 0 && valueKind <= 4; ++valueKind)
            EXPECT_EQ(source->acceptsValueKind(valueKind), valueKind == kind->valueKind) << valueKind;
    }
    EXPECT_EQ(code, g2sourcePane::last);
    EXPECT_EQ(findG2SourceKind(0), nullptr);
    EXPECT_EQ(findG2SourceKind(g2sourcePane::last + 1), nullptr);
    EXPECT_EQ(findG2SourceKeyword(kw::SOURCE), nullptr);
    EXPECT_THROW(g2sourceKindOf(0), gfault);
}

// A table the loader, the writer and the source-type lists could not walk
// is refused whole with its fault, and the kinds installed before stay.
TEST(g2sourceKinds, RefusesATableThatWouldDrift)
{
    const g2sourceKind* before = g2sourceKinds().front();
    // Some cases break two rules at once, so the text also fixes which check speaks first: setting
    // rows[2].code to 0 leaves its old code without a row too, and a second rows[5] repeats a
    // keyword as well as a code.
    struct {
        const char* fault;
        void (*spoil)(std::vector<g2sourceKind>& rows);
    } cases[] = {
        {"G2 source kind without a row in installG2SourceKinds()",
         [](std::vector<g2sourceKind>& rows) { rows.erase(rows.begin() + 3); }},
        {"G2 source kind installed twice in installG2SourceKinds()",
         [](std::vector<g2sourceKind>& rows) { rows.push_back(rows[5]); }},
        {"G2 source kind without a code in installG2SourceKinds()",
         [](std::vector<g2sourceKind>& rows) { rows[2].code = 0; }},
        {"G2 source kind without a code in installG2SourceKinds()",
         [](std::vector<g2sourceKind>& rows) { rows[2].code = g2sourcePane::last + 1; }},
        {"G2 source keyword of two kinds in installG2SourceKinds()",
         [](std::vector<g2sourceKind>& rows) { rows[7].keyword = rows[1].keyword; }},
        {"G2 source kind without a class in installG2SourceKinds()",
         [](std::vector<g2sourceKind>& rows) { rows[9].make = nullptr; }},
    };
    for (const auto& c : cases) {
        std::vector<g2sourceKind> rows = installedRows();
        c.spoil(rows);
        try {
            installG2SourceKinds(rows);
            // Reached only when the install returned without throwing.
            ADD_FAILURE() << c.fault;
        } catch (const gfault& fault) {
            EXPECT_EQ(std::string(fault.what()), c.fault);
        }
        EXPECT_EQ(g2sourceKinds().front(), before);
    }
}

} // namespace
