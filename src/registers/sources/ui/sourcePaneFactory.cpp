/*
 * Maps each kind of register source to the function that makes its pane and builds panes through
 * that one table. createSourcePane gives an empty pane after asking whether the register class
 * takes the kind, while createSourcePaneFor passes an existing source on to the maker. Both find
 * their row through paneMaker, which throws for a kind that has none. checkSourcePanes compares
 * the table with the model's kinds, so it has to run once those kinds are installed.
 */
#include "registers/sources/ui/sourcePaneFactory.h"

#include "foundation/gfault.h"
#include "registers/gregisterSource.h"
#include "registers/registerSourceKinds.h"
#include "registers/sources/ui/CDataObjectBitCollectionSourcePane.h"
#include "registers/sources/ui/CDataObjectSourcePane.h"
#include "registers/sources/ui/CDataObjectThresholdsSourcePane.h"
#include "registers/sources/ui/CGrandSummarySourcePane.h"
#include "registers/sources/ui/CLegacyBitCollectionSourcePane.h"
#include "registers/sources/ui/CLegacyBitMaskSourcePane.h"
#include "registers/sources/ui/CLegacyFilterSourcePane.h"
#include "registers/sources/ui/CLegacyParameterSourcePane.h"
#include "registers/sources/ui/CLegacyProcessorSourcePane.h"
#include "registers/sources/ui/CLegacySearchStringSourcePane.h"
#include "registers/sources/ui/CLegacyStringsSourcePane.h"
#include "registers/sources/ui/CLegacyThresholdsSourcePane.h"
#include "registers/sources/ui/CLegacyValueSourcePanes.h"
#include "registers/sources/ui/CParameterSourcePanes.h"
#include "registers/sources/ui/CPingSourcePane.h"
#include "registers/sources/ui/CRemoteRegisterSourcePane.h"
#include "registers/sources/ui/CRemoteStationAlarmSourcePane.h"
#include "registers/sources/ui/CSummarySourcePane.h"
#include "registers/sources/ui/CTimeoutSourcePane.h"

#include <algorithm>
#include <iterator>

namespace {

// One row per kind, in any order.
constexpr sourcePaneKind panes[] = {
    {gsourceType::parameterBistate, &CBistateParameterSourcePane::make},
    {gsourceType::parameterDigital, &CDigitalParameterSourcePane::make},
    {gsourceType::parameterAnalog, &CAnalogParameterSourcePane::make},
    {gsourceType::parameterString, &CStringParameterSourcePane::make},
    {gsourceType::legacyParameter, &CLegacyParameterSourcePane::make},
    {gsourceType::remoteRegister, &CRemoteRegisterSourcePane::make},
    {gsourceType::summary, &CSummarySourcePane::make},
    {gsourceType::grandSummary, &CGrandSummarySourcePane::make},
    {gsourceType::remoteStationAlarm, &CRemoteStationAlarmSourcePane::make},
    {gsourceType::ping, &CPingSourcePane::make},
    {gsourceType::dataObjectBistate, &CDataObjectBistateSourcePane::make},
    {gsourceType::dataObjectBitMask, &CDataObjectBitMaskSourcePane::make},
    {gsourceType::dataObjectDigital, &CDataObjectDigitalSourcePane::make},
    {gsourceType::dataObjectThresholds, &CDataObjectThresholdsSourcePane::make},
    {gsourceType::dataObjectBitCollection, &CDataObjectBitCollectionSourcePane::createFor},
    {gsourceType::dataObjectAnalog, &CDataObjectAnalogSourcePane::make},
    {gsourceType::dataObjectString, &CDataObjectStringSourcePane::make},
    {gsourceType::dataObjectFilter, &CDataObjectFilterSourcePane::make},
    {gsourceType::timeout, &CTimeoutSourcePane::make},
    {gsourceType::legacyBitMask, &CLegacyBitMaskSourcePane::createFor},
    {gsourceType::legacySearchString, &CLegacySearchStringSourcePane::createFor},
    {gsourceType::legacyDirect, &CLegacyDirectSourcePane::createFor},
    {gsourceType::legacyThresholds, &CLegacyThresholdsSourcePane::createFor},
    {gsourceType::legacyStrings, &CLegacyStringsSourcePane::createFor},
    {gsourceType::legacyBitCollection, &CLegacyBitCollectionSourcePane::createFor},
    {gsourceType::legacyLevel, &CLegacyLevelSourcePane::createFor},
    {gsourceType::legacyLiteral, &CLegacyLiteralSourcePane::createFor},
    {gsourceType::legacyFilter, &CLegacyFilterSourcePane::createFor},
    {gsourceType::legacyProcessor, &CLegacyProcessorSourcePane::createFor},
};

// Takes the first row with the kind's code. A second row for the same kind would never be reached,
// which is why checkSourcePanes insists on exactly one.
sourcePaneMaker paneMaker(gsourceType::kind kind)
{
    auto row =
        std::find_if(std::begin(panes), std::end(panes), [&](const sourcePaneKind& p) { return p.code == kind; });
    // The end iterator must not be dereferenced, so a kind without a row leaves here by exception
    // and callers get a maker from the table.
    if (row == std::end(panes))
        throw gfault("source kind without a pane in createSourcePane()");
    return row->make;
}

// The parameter hides the file's table of the same name, so the count is made in whatever table
// the caller passes.
size_t panesOf(std::span<const sourcePaneKind> panes, gsourceType::kind kind)
{
    return static_cast<size_t>(
        std::count_if(panes.begin(), panes.end(), [&](const sourcePaneKind& p) { return p.code == kind; }));
}

} // namespace

// A refused kind gives null, but an accepted kind without a table row throws gfault, so callers
// have two outcomes to handle.
std::unique_ptr<CSourcePane> createSourcePane(int classCode, gsourceType::kind kind)
{
    // The class is asked before the table is searched, so a kind it refuses gives null even when
    // the table has no row for it.
    if (!classAcceptsSourceType(classCode, kind))
        return nullptr;
    // The null source asks the maker for an empty pane.
    return paneMaker(kind)(nullptr);
}

// No class check is made here: the kind comes from the source itself, and the maker gets the
// source's address to take the settings from.
std::unique_ptr<CSourcePane> createSourcePaneFor(const gregisterSource& source)
{
    return paneMaker(source.getSourceType())(&source);
}

void checkSourcePanes() { checkSourcePanes(registerSourceKinds(), panes); }

// Works in two steps: each kind must have one row, then the two sizes must agree. The first
// mismatch throws.
void checkSourcePanes(std::span<const registerSourceKind> kinds, std::span<const sourcePaneKind> panes)
{
    for (const registerSourceKind& kind : kinds) {
        if (panesOf(panes, kind.code) != 1)
            throw gfault("source kind without exactly one pane in checkSourcePanes()");
    }
    // With distinct kind codes, the loop has already matched one row to each kind, so a larger
    // table must hold a row of no kind. For example, three kinds with one row each and a table of
    // four rows leave one row over.
    if (panes.size() != kinds.size())
        throw gfault("source pane of no kind in checkSourcePanes()");
}
