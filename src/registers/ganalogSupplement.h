#pragma once

#include "registers/ganalogLogInfo.h"
#include "registers/gcalibration.h"
#include "registers/gregisterSource.h"
#include "registers/gregisterSupplement.h"

#include <cstdint>
#include <limits>
#include <memory>

// The class part of an analog register: the number of values, the limits,
// the change threshold of the value control, the value log format, the
// calibration and the operator's rights. The log format and the calibration,
// which most analog registers leave as they are, are made together when
// either is first read or changed; until then the getters answer new ones
// (the log format in mode NONE once the register is loaded).
class ganalogSupplement final : public gregisterSupplement {
public:
    static constexpr double noMinimum = -std::numeric_limits<double>::max();
    static constexpr double noMaximum = std::numeric_limits<double>::max();

    explicit ganalogSupplement(gregister& owner) noexcept;
    ~ganalogSupplement() override;

    int classCode() const override { return 3; }
    ganalogRegisterSource* getSource() const noexcept
    {
        return static_cast<ganalogRegisterSource*>(gregisterSupplement::getSource());
    }

    // The source's count when it supplies one, else the register's own.
    int32_t elementCount() const;
    // Whether the source may mark values beyond its range.
    bool hasRangeMarks() const;

    gcalibration& calibration();
    const gcalibration& calibration() const noexcept;
    ganalogLogInfo& logInfo();
    const ganalogLogInfo& logInfo() const noexcept;
    // ELEMENTS: 0 while not read; 1 after loading unless the source counts.
    int32_t getElements() const noexcept { return elements_; }
    void setElements(int32_t count) noexcept { elements_ = count; }
    double getMinimum() const noexcept { return minimum_; }
    void setMinimum(double value) noexcept { minimum_ = value; }
    double getMaximum() const noexcept { return maximum_; }
    void setMaximum(double value) noexcept { maximum_ = value; }
    // The value control's change threshold: 0 none, positive an absolute
    // change, negative a change in dB of the magnitude.
    double getMinimumChange() const noexcept { return minimumChange_; }
    void setMinimumChange(double value) noexcept { minimumChange_ = value; }
    int32_t getCalibrate() const noexcept { return calibrate_; }
    void setCalibrate(int32_t flag) noexcept { calibrate_ = static_cast<int8_t>(flag); }
    int32_t getSetLimits() const noexcept { return setLimits_; }
    void setSetLimits(int32_t flag) noexcept { setLimits_ = static_cast<int8_t>(flag); }
    int32_t getSetUnits() const noexcept { return setUnits_; }
    void setSetUnits(int32_t flag) noexcept { setUnits_ = static_cast<int8_t>(flag); }
    int32_t getSetDecimals() const noexcept { return setDecimals_; }
    void setSetDecimals(int32_t flag) noexcept { setDecimals_ = static_cast<int8_t>(flag); }

    // Each replaces the source by a new empty one of its kind.
    ganalogRegisterSource* newParameterSource() { return typed(newSource(gsourceType::parameterAnalog)); }
    ganalogRegisterSource* newLegacyParameterSource() { return typed(newSource(gsourceType::legacyParameter)); }
    ganalogRegisterSource* newRemoteRegisterSource() { return typed(newSource(gsourceType::remoteRegister)); }
    ganalogRegisterSource* newSummarySource() { return typed(newSource(gsourceType::summary)); }
    ganalogRegisterSource* newDataObjectSource() { return typed(newSource(gsourceType::dataObjectAnalog)); }
    ganalogRegisterSource* newLegacyLevelSource() { return typed(newSource(gsourceType::legacyLevel)); }
    ganalogRegisterSource* newLegacyProcessorSource() { return typed(newSource(gsourceType::legacyProcessor)); }

    void writeFields(CObjectFile& file, int indent) const override;
    gloadStatus loadField(int token, gstr& value) override;
    void afterLoad() override;
    bool isComplete() const override;
    std::unique_ptr<gregisterSupplement> clone(gregister& owner) const override;
    int replaceText(const gregisterBatchOptions& options, gstr& log,
                    jhashTypedDatabaseTable<gregister>* newRegisters) override;

private:
    struct rareParts;

    static ganalogRegisterSource* typed(gregisterSource* source) noexcept
    {
        return static_cast<ganalogRegisterSource*>(source);
    }
    rareParts& rare();
    int32_t sourceElementCount() const;
    bool valueControlRuns() const;

    int32_t elements_ = 0;
    // The operator's rights: -1 not given, 0 or 1.
    int8_t calibrate_ = -1;
    int8_t setLimits_ = -1;
    int8_t setUnits_ = -1;
    int8_t setDecimals_ = -1;
    double minimum_ = noMinimum;
    double maximum_ = noMaximum;
    double minimumChange_ = 0;
    std::unique_ptr<rareParts> rare_;
};
