#pragma once

#include "registers/gregisterSource.h"
#include "registers/gregisterSupplement.h"
#include "registers/gvalueLogInfo.h"
#include "scl/gprocessorCall.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// The class part of a digital register: the values that mean alarm, the
// programs run for specific values, the names of values and the value log
// format. Most digital registers have none of them: they are made together
// when the first is read or changed; until then the getters answer empty
// ones and the log format of a new record (NONE once loaded).
class gdigitalSupplement final : public gregisterSupplement {
public:
    explicit gdigitalSupplement(gregister& owner) noexcept;
    ~gdigitalSupplement() override;

    int classCode() const override { return 2; }
    gdigitalRegisterSource* getSource() const noexcept
    {
        return static_cast<gdigitalRegisterSource*>(gregisterSupplement::getSource());
    }

    // In file order; a value may repeat.
    std::vector<uint32_t>& alarmValues();
    const std::vector<uint32_t>& alarmValues() const noexcept;
    gvalueLogInfo& logInfo();
    const gvalueLogInfo& logInfo() const noexcept;
    // The program run when the register takes a specific value.
    const std::map<uint32_t, gprocessorCall>& valueControls() const noexcept;
    // Replaces the controls by copies of the given ones and lists the
    // register among the users of their programs.
    void setValueControls(const std::map<uint32_t, gprocessorCall>& controls);
    std::map<uint32_t, gstr>& valueNames();
    const std::map<uint32_t, gstr>& valueNames() const noexcept;

    // The register's own name of the value while it names any value;
    // otherwise the source's; the shared empty text when there is none.
    const gstr& getValueName(uint32_t value) const;
    // The own names, or else the source's; false when there are none.
    bool getValueNames(std::map<uint32_t, gstr>& names) const;

    // Each replaces the source by a new empty one of its kind.
    gdigitalRegisterSource* newParameterSource() { return typed(newSource(gsourceType::parameterDigital)); }
    gdigitalRegisterSource* newLegacyParameterSource() { return typed(newSource(gsourceType::legacyParameter)); }
    gdigitalRegisterSource* newRemoteRegisterSource() { return typed(newSource(gsourceType::remoteRegister)); }
    gdigitalRegisterSource* newSummarySource() { return typed(newSource(gsourceType::summary)); }
    gdigitalRegisterSource* newDataObjectSource() { return typed(newSource(gsourceType::dataObjectDigital)); }
    gdigitalRegisterSource* newDataObjectThresholdsSource()
    {
        return typed(newSource(gsourceType::dataObjectThresholds));
    }
    gdigitalRegisterSource* newDataObjectBitCollectionSource()
    {
        return typed(newSource(gsourceType::dataObjectBitCollection));
    }
    gdigitalRegisterSource* newLegacyDirectSource() { return typed(newSource(gsourceType::legacyDirect)); }
    gdigitalRegisterSource* newLegacyThresholdsSource() { return typed(newSource(gsourceType::legacyThresholds)); }
    gdigitalRegisterSource* newLegacyStringsSource() { return typed(newSource(gsourceType::legacyStrings)); }
    gdigitalRegisterSource* newLegacyBitCollectionSource()
    {
        return typed(newSource(gsourceType::legacyBitCollection));
    }
    gdigitalRegisterSource* newLegacyProcessorSource() { return typed(newSource(gsourceType::legacyProcessor)); }

    void writeFields(CObjectFile& file, int indent) const override;
    gloadStatus loadField(int token, gstr& value) override;
    void afterLoad() override;
    bool isComplete() const override;
    std::unique_ptr<gregisterSupplement> clone(gregister& owner) const override;
    int replaceText(const gregisterBatchOptions& options, gstr& log,
                    jhashTypedDatabaseTable<gregister>* newRegisters) override;

private:
    struct valueParts;

    static gdigitalRegisterSource* typed(gregisterSource* source) noexcept
    {
        return static_cast<gdigitalRegisterSource*>(source);
    }
    valueParts& parts();
    gloadStatus loadAlarmValues(const gstr& value);
    gloadStatus loadValueControl(const gstr& value);
    gloadStatus loadValueName(const gstr& value);
    gloadStatus loadLogInfo(const gstr& value);
    void linkControlPrograms();

    std::unique_ptr<valueParts> parts_;
};
