/*
 * Holds the settings a bistate register has beyond the common ones and gives typed access to its
 * source. The source itself is kept by the base class; the factory methods ask the base for a new
 * one and narrow the pointer to the bistate type. Settings start as not given, are filled by
 * loadField or the setters, and get their defaults in afterLoad.
 */
#pragma once

#include "foundation/gmilliseconds.h"
#include "registers/gregisterSource.h"
#include "registers/gregisterSupplement.h"

#include <cstdint>

// The class part of a bistate register: its response time and whether the
// operator may change it or configure the polarity.
class gbistateSupplement final : public gregisterSupplement {
public:
    explicit gbistateSupplement(gregister& owner) noexcept : gregisterSupplement(owner) {}

    int classCode() const override { return 1; }
    // Hides the base getter to spare callers the cast. The cast is unchecked, so the source of
    // this class must be a gbistateRegisterSource.
    gbistateRegisterSource* getSource() const noexcept
    {
        return static_cast<gbistateRegisterSource*>(gregisterSupplement::getSource());
    }

    // Not set until loaded or set; 0 after loading without DELAY.
    gmilliseconds getResponseTime() const noexcept { return responseTime_; }
    void setResponseTime(gmilliseconds time) noexcept { responseTime_ = time; }
    int32_t getSetDelay() const noexcept { return setDelay_; }
    // The flag is narrowed to 8 bits; the values in use, -1, 0 and 1, fit.
    void setSetDelay(int32_t flag) noexcept { setDelay_ = static_cast<int8_t>(flag); }
    // Meaningful only while the register is user definable.
    int32_t getSetPolarity() const noexcept { return setPolarity_; }
    void setSetPolarity(int32_t flag) noexcept { setPolarity_ = static_cast<int8_t>(flag); }

    // Each replaces the source by a new empty one of its kind.
    gbistateRegisterSource* newParameterSource() { return typed(newSource(gsourceType::parameterBistate)); }
    gbistateRegisterSource* newLegacyParameterSource() { return typed(newSource(gsourceType::legacyParameter)); }
    gbistateRegisterSource* newRemoteRegisterSource() { return typed(newSource(gsourceType::remoteRegister)); }
    gbistateRegisterSource* newSummarySource() { return typed(newSource(gsourceType::summary)); }
    gbistateRegisterSource* newGrandSummarySource() { return typed(newSource(gsourceType::grandSummary)); }
    gbistateRegisterSource* newRemoteStationAlarmSource() { return typed(newSource(gsourceType::remoteStationAlarm)); }
    gbistateRegisterSource* newPingSource() { return typed(newSource(gsourceType::ping)); }
    gbistateRegisterSource* newDataObjectSource() { return typed(newSource(gsourceType::dataObjectBistate)); }
    gbistateRegisterSource* newDataObjectBitMaskSource() { return typed(newSource(gsourceType::dataObjectBitMask)); }
    gbistateRegisterSource* newTimeoutSource() { return typed(newSource(gsourceType::timeout)); }
    gbistateRegisterSource* newLegacyBitMaskSource() { return typed(newSource(gsourceType::legacyBitMask)); }
    gbistateRegisterSource* newLegacySearchStringSource() { return typed(newSource(gsourceType::legacySearchString)); }
    gbistateRegisterSource* newLegacyProcessorSource() { return typed(newSource(gsourceType::legacyProcessor)); }

    void writeFields(CObjectFile& file, int indent) const override;
    gloadStatus loadField(int token, gstr& value) override;
    void afterLoad() override;
    // No combination of these fields is refused, since each has a valid default after afterLoad.
    bool isComplete() const override { return true; }
    std::unique_ptr<gregisterSupplement> clone(gregister& owner) const override;

private:
    // Unchecked as well: a source kind passed to newSource here must yield a
    // gbistateRegisterSource, or null, which the cast keeps as null.
    static gbistateRegisterSource* typed(gregisterSource* source) noexcept
    {
        return static_cast<gbistateRegisterSource*>(source);
    }

    // Starts as not set rather than 0, so that afterLoad can tell a missing value from one that
    // was read.
    gmilliseconds responseTime_;
    // -1 not given, 0 or 1.
    int8_t setDelay_ = -1;
    int8_t setPolarity_ = -1;
};
