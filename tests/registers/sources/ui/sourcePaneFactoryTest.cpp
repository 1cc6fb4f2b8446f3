/*
 * Checks that source kinds and panes match. One test walks the register classes and asks for a
 * pane for each kind they offer, both by code and from a source made by the register. The other
 * passes the start-up check the installed tables and then small tables with deliberate mismatches,
 * each of which must throw.
 */
#include "registers/sources/ui/sourcePaneFactory.h"

#include "foundation/gfault.h"
#include "registers/gregister.h"
#include "registers/gregisterSource.h"
#include "registers/gregisterSupplement.h"
#include "registers/registerSourceKinds.h"
#include "registers/registerTables.h"
#include "registers/sources/ui/CSourcePane.h"
#include "store/gobjectType.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The loop below passes 1 to 4, so the default branch stands for class 4.
const gobjectType& typeOfClass(int classCode)
{
    switch (classCode) {
    case 1: return objectTypes::bistateRegister();
    case 2: return objectTypes::digitalRegister();
    case 3: return objectTypes::analogRegister();
    default: return objectTypes::stringRegister();
    }
}

// Every kind a class offers has a pane, empty or for a source of the kind;
// a kind of another class has none.
TEST(sourcePaneFactory, EveryOfferedKindHasAPane)
{
    for (int classCode = 1; classCode <= 4; ++classCode) {
        gregister reg;
        reg.setClass(typeOfClass(classCode));
        for (gsourceType::kind code : sourceTypesOfClass(classCode)) {
            EXPECT_NE(createSourcePane(classCode, code), nullptr) << classCode << ' ' << code;
            gregisterSource* source = reg.getSupplement()->newSource(code);
            // The pointer is dereferenced in the next line, so a null must end the test here.
            ASSERT_NE(source, nullptr);
            EXPECT_NE(createSourcePaneFor(*source), nullptr) << classCode << ' ' << code;
        }
        EXPECT_EQ(createSourcePane(classCode, gsourceType::none), nullptr);
        // One foreign kind does not serve for every class: ping is foreign to class 3, and the
        // analog data object to the others.
        EXPECT_EQ(
            createSourcePane(classCode, classCode == 3 ? gsourceType::ping : gsourceType::dataObjectAnalog), nullptr);
    }
}

// Every installed kind has exactly one pane row and every pane row a kind:
// a missing, doubled or stray row stops the program at start-up.
TEST(sourcePaneFactory, EveryKindHasExactlyOnePaneRow)
{
    EXPECT_NO_THROW(checkSourcePanes());
    // A null of the maker type fills the rows; the check passes with null makers and null panes,
    // as the last call shows.
    registerSourceMaker no = nullptr;
    const registerSourceKind kinds[] = {
        {gsourceType::ping, 0, 0, sourceOffer::always, {no, no, no, no}},
        {gsourceType::timeout, 0, 0, sourceOffer::always, {no, no, no, no}},
    };
    // The second case has as many rows as there are kinds, so comparing the counts would not find
    // it.
    struct {
        const char* fault;
        std::vector<sourcePaneKind> panes;
    } cases[] = {
        {"a kind without a pane", {{gsourceType::ping, nullptr}}},
        {"a kind with two panes", {{gsourceType::ping, nullptr}, {gsourceType::ping, nullptr}}},
        {"two panes of one kind, none of another",
         {{gsourceType::ping, nullptr}, {gsourceType::ping, nullptr}, {gsourceType::timeout, nullptr}}},
        {"a pane of no kind",
         {{gsourceType::ping, nullptr}, {gsourceType::timeout, nullptr}, {gsourceType::summary, nullptr}}},
    };
    for (const auto& c : cases)
        EXPECT_THROW(checkSourcePanes(kinds, c.panes), gfault) << c.fault;
    // The panes stand in the opposite order to the kinds, so only the pairing counts.
    EXPECT_NO_THROW(checkSourcePanes(kinds, std::vector<sourcePaneKind>{{gsourceType::timeout, nullptr},
                                                                       {gsourceType::ping, nullptr}}));
}

} // namespace
