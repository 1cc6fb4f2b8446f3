/*
 * Ties each G2 source code to its keyword, display-name id, value kind, offer rule and maker
 * function in one constant table. Installing passes that table to the registry, which checks it
 * and keeps pointers to the rows instead of copies. A new kind needs a code in g2sourcePane, with
 * last moved along when the range grows, and a row here; a code left without a row makes the
 * install throw.
 */
#include "g2driver/model/g2sourceKindTable.h"

#include "g2driver/model/g2driverAnalogNumberSource.h"
#include "g2driver/model/g2driverBitCollectionSource.h"
#include "g2driver/model/g2driverBitMaskSource.h"
#include "g2driver/model/g2driverDigitalNumberSource.h"
#include "g2driver/model/g2driverDigitalStringsSource.h"
#include "g2driver/model/g2driverMultipleSource.h"
#include "g2driver/model/g2driverOnOffStringSource.h"
#include "g2driver/model/g2driverParameterSource.h"
#include "g2driver/model/g2driverPatternMatchSource.h"
#include "g2driver/model/g2driverProcessorSource.h"
#include "g2driver/model/g2driverSearchStringSource.h"
#include "g2driver/model/g2driverStringSource.h"
#include "g2driver/model/g2driverSummarySource.h"
#include "g2driver/model/g2driverThresholdsSource.h"
#include "g2driver/model/g2driverValueLimitsSource.h"
#include "g2driver/model/g2driverValueListSource.h"
#include "g2driver/model/g2sourceKinds.h"
#include "store/keywordTokens.h"

#include <type_traits>

namespace {

// Gives a plain function pointer that makes a default-constructed S. The lambda captures nothing,
// so it converts to g2sourceMaker and the table can stay constexpr.
template <class S>
constexpr g2sourceMaker classOf()
{
    // The test needs S to be a complete type, so the header of a kind's class has to be included
    // here; a forward declaration is not enough.
    static_assert(std::is_base_of_v<g2driverDataSource, S>);
    // The return type is spelled out because a lambda returning unique_ptr<S> would not convert to
    // g2sourceMaker.
    return []() -> std::unique_ptr<g2driverDataSource> { return std::make_unique<S>(); };
}

using namespace g2sourcePane;
// Keeps the rows short. The row of multiple is the one that departs from it.
constexpr auto always = g2sourceOffer::always;

// One row per kind, in any order: code, keyword after SOURCE, display name,
// the value kind it serves (0 any), where it is offered, and its class.
constexpr g2sourceKind kinds[] = {
    {onOffString, kw::BISTATE, 20033, 1, always, classOf<g2driverOnOffStringSource>()},
    {bitMask, kw::V_BIT_MASK, 20037, 1, always, classOf<g2driverBitMaskSource>()},
    {searchString, kw::V_SEARCH_STRING, 20077, 1, always, classOf<g2driverSearchStringSource>()},
    {valueList, kw::V_VALUE_LIST, 20086, 1, always, classOf<g2driverValueListSource>()},
    {valueLimits, kw::LIMIT, 20063, 1, always, classOf<g2driverValueLimitsSource>()},
    {patternMatch, kw::PATTERN, 20073, 1, always, classOf<g2driverPatternMatchSource>()},
    {digitalNumber, kw::V_DIGITAL_NUMBER, 20049, 2, always, classOf<g2driverDigitalNumberSource>()},
    {digitalStrings, kw::V_DIGITAL_STRINGS, 20050, 2, always, classOf<g2driverDigitalStringsSource>()},
    {thresholds, kw::THRESHOLDS, 20085, 2, always, classOf<g2driverThresholdsSource>()},
    {bitCollection, kw::V_BIT_COLLECTION, 20034, 2, always, classOf<g2driverBitCollectionSource>()},
    {analogNumber, kw::V_ANALOG_NUMBER, 20032, 3, always, classOf<g2driverAnalogNumberSource>()},
    {string, kw::STRING, 20082, 4, always, classOf<g2driverStringSource>()},
    {filter, kw::FILTER, 20053, 4, always, classOf<g2driverFilterSource>()},
    {processor, kw::PROCESSOR, 20074, 0, always, classOf<g2driverProcessorSource>()},
    {summary, kw::SUMMARY, 20083, 0, always, classOf<g2driverSummarySource>()},
    {parameter, kw::PARAMETER, 20072, 0, always, classOf<g2driverParameterSource>()},
    {multiple, kw::MULTIPLE, 20064, 0, g2sourceOffer::whereMultipleAllowed, classOf<g2driverMultipleSource>()},
};

} // namespace

// The array has static storage, as the registry requires. Row order does not matter: valueLimits,
// code 5, lands in index slot 4 wherever its row stands.
void installG2SourceKindTable() { installG2SourceKinds(kinds); }
