/*
 * Describes the source kinds in one constant table and hands it to the registers' registry. A row
 * lists its source classes through classes(), which uses classSlot() to place a pointer to make()
 * for each class in the slot of the register class it serves. The slot is worked out at compile
 * time from the base class, so a row need not name it and the order of classes within a row does
 * not matter. A keyword alone does not identify a row: the four G2 parameter rows share one and
 * differ in type code and class.
 */
#include "registers/sources/sourceKindTable.h"

#include "registers/gregisterSource.h"
#include "registers/registerSourceKinds.h"
#include "registers/sources/gsourceDataObject.h"
#include "registers/sources/gsourceDataObjectBitCollection.h"
#include "registers/sources/gsourceDataObjectThresholds.h"
#include "registers/sources/gsourceGrandSummary.h"
#include "registers/sources/gsourceLegacyBitCollection.h"
#include "registers/sources/gsourceLegacyBitMask.h"
#include "registers/sources/gsourceLegacyDirect.h"
#include "registers/sources/gsourceLegacyFilter.h"
#include "registers/sources/gsourceLegacyLevel.h"
#include "registers/sources/gsourceLegacyLiteral.h"
#include "registers/sources/gsourceLegacyParameter.h"
#include "registers/sources/gsourceLegacyProcessor.h"
#include "registers/sources/gsourceLegacySearchString.h"
#include "registers/sources/gsourceLegacyStrings.h"
#include "registers/sources/gsourceLegacyThresholds.h"
#include "registers/sources/gsourceParameter.h"
#include "registers/sources/gsourcePing.h"
#include "registers/sources/gsourceRemoteRegister.h"
#include "registers/sources/gsourceRemoteStationAlarm.h"
#include "registers/sources/gsourceSummary.h"
#include "registers/sources/gsourceTimeout.h"
#include "store/keywordTokens.h"

#include <array>
#include <type_traits>

namespace {

// Instantiated once per source class. Each instance is an ordinary function with the same
// signature, so its address fits a maker slot and can be stored in a constexpr table.
template <class S>
std::unique_ptr<gregisterSource> make(gregisterSupplement& owner)
{
    return std::make_unique<S>(owner);
}

// The register class a source class serves, as a slot of a row's makers.
template <class S>
constexpr size_t classSlot()
{
    // The slots are 0 bistate, 1 digital, 2 analog and 3 for the rest. Slot 3 is reached by
    // elimination and not by a test of its own, so a class derived directly from gregisterSource
    // lands there with the string sources. The order of the slots must agree with what the
    // registry expects of a row.
    if constexpr (std::is_base_of_v<gbistateRegisterSource, S>)
        return 0;
    else if constexpr (std::is_base_of_v<gdigitalRegisterSource, S>)
        return 1;
    else if constexpr (std::is_base_of_v<ganalogRegisterSource, S>)
        return 2;
    else
        return 3;
}

// The makers of a kind, each class in the slot of the register class it
// serves: a kind of one register class names one class, a kind of every
// class names four.
template <class... S>
constexpr std::array<registerSourceMaker, 4> classes()
{
    // Stops the build when a row names a class that is not a register source, or a shared base in
    // place of a final class. The fold checks every class of the row.
    static_assert(((std::is_base_of_v<gregisterSource, S> && std::is_final_v<S>) && ...));
    // The braces set all four slots to null, and the fold below then fills those that have a
    // class. The timeout row names one bistate class and so gets slot 0 and three nulls; the
    // processor row fills all four. Two classes of the same register class in one row would share
    // a slot, and the later one would replace the earlier without an error, which is why the
    // parameter kinds of G2 devices can each stand in a row of their own.
    std::array<registerSourceMaker, 4> makers{};
    ((makers[classSlot<S>()] = &make<S>), ...);
    return makers;
}

// One row per kind: code, keyword after SOURCE, display name, when the
// register dialog offers it, and its classes. The rows are in the order of
// the register dialog's source-type lists: each class lists the kinds it
// accepts in this order.
constexpr registerSourceKind kinds[] = {
    {gsourceType::dataObjectBistate, kw::BISTATE, 10680, sourceOffer::always, classes<gsourceDataObjectBistate>()},
    {gsourceType::dataObjectBitMask, kw::V_G2D_BIT_MASK, 10682, sourceOffer::always,
        classes<gsourceDataObjectBitMask>()},
    {gsourceType::dataObjectDigital, kw::DIGITAL, 10680, sourceOffer::always, classes<gsourceDataObjectDigital>()},
    {gsourceType::dataObjectThresholds, kw::V_G2D_THRESHOLDS, 10684, sourceOffer::always,
        classes<gsourceDataObjectThresholds>()},
    {gsourceType::dataObjectBitCollection, kw::V_G2D_BIT_COLLECTION, 10686, sourceOffer::always,
        classes<gsourceDataObjectBitCollection>()},
    {gsourceType::dataObjectAnalog, kw::ANALOG, 10680, sourceOffer::always, classes<gsourceDataObjectAnalog>()},
    {gsourceType::dataObjectString, kw::STRING, 10680, sourceOffer::always, classes<gsourceDataObjectString>()},
    {gsourceType::dataObjectFilter, kw::V_G2D_FILTER, 10688, sourceOffer::always, classes<gsourceDataObjectFilter>()},
    {gsourceType::legacyBitMask, kw::V_BIT_MASK, 10268, sourceOffer::withLegacyDriver, classes<gsourceLegacyBitMask>()},
    {gsourceType::legacySearchString, kw::V_SEARCH_STRING, 10406, sourceOffer::withLegacyDriver,
        classes<gsourceLegacySearchString>()},
    {gsourceType::legacyDirect, kw::DIRECT, 10272, sourceOffer::withLegacyDriver, classes<gsourceLegacyDirect>()},
    {gsourceType::legacyThresholds, kw::THRESHOLDS, 10291, sourceOffer::withLegacyDriver,
        classes<gsourceLegacyThresholds>()},
    {gsourceType::legacyStrings, kw::STRINGS, 10288, sourceOffer::withLegacyDriver, classes<gsourceLegacyStrings>()},
    {gsourceType::legacyBitCollection, kw::V_BIT_COLLECTION, 10270, sourceOffer::withLegacyDriver,
        classes<gsourceLegacyBitCollection>()},
    {gsourceType::legacyLevel, kw::LEVEL, 10277, sourceOffer::withLegacyDriver, classes<gsourceLegacyLevel>()},
    {gsourceType::legacyLiteral, kw::LITERAL, 10279, sourceOffer::withLegacyDriver, classes<gsourceLegacyLiteral>()},
    {gsourceType::legacyFilter, kw::FILTER, 10274, sourceOffer::withLegacyDriver, classes<gsourceLegacyFilter>()},
    {gsourceType::legacyProcessor, kw::PROCESSOR, 10286, sourceOffer::withLegacyDriver,
        classes<gsourceLegacyProcessorBistate, gsourceLegacyProcessorDigital, gsourceLegacyProcessorAnalog,
            gsourceLegacyProcessorString>()},
    {gsourceType::timeout, kw::TIMEOUT, 10293, sourceOffer::always, classes<gsourceTimeout>()},
    {gsourceType::ping, kw::PING, 10401, sourceOffer::always, classes<gsourcePing>()},
    {gsourceType::summary, kw::SUMMARY, 10289, sourceOffer::always,
        classes<gsourceSummaryBistate, gsourceSummaryDigital, gsourceSummaryAnalog, gsourceSummaryString>()},
    {gsourceType::remoteRegister, kw::NETWORK2, 10750, sourceOffer::always,
        classes<gsourceRemoteRegisterBistate, gsourceRemoteRegisterDigital, gsourceRemoteRegisterAnalog,
            gsourceRemoteRegisterString>()},
    {gsourceType::grandSummary, kw::V_GRAND_SUMMARY, 10276, sourceOffer::always, classes<gsourceGrandSummary>()},
    {gsourceType::remoteStationAlarm, kw::NETWORK, 10281, sourceOffer::always, classes<gsourceRemoteStationAlarm>()},
    {gsourceType::parameterBistate, kw::V_G2_PARAMETER, 10722, sourceOffer::always, classes<gsourceParameterBistate>()},
    {gsourceType::parameterDigital, kw::V_G2_PARAMETER, 10722, sourceOffer::always, classes<gsourceParameterDigital>()},
    {gsourceType::parameterAnalog, kw::V_G2_PARAMETER, 10722, sourceOffer::always, classes<gsourceParameterAnalog>()},
    {gsourceType::parameterString, kw::V_G2_PARAMETER, 10722, sourceOffer::always, classes<gsourceParameterString>()},
    {gsourceType::legacyParameter, kw::PARAMETER, 10284, sourceOffer::withLegacyParameter,
        classes<gsourceLegacyParameterBistate, gsourceLegacyParameterDigital, gsourceLegacyParameterAnalog,
            gsourceLegacyParameterString>()},
};

} // namespace

// The table has static storage, so pointers into it stay valid for the whole run of the program.
void installSourceKinds() { installRegisterSourceKinds(kinds); }
