#pragma once

#include "foundation/garray.h"
#include "foundation/gregexp.h"
#include "registers/gregisterSource.h"
#include "registers/gregisterSupplement.h"
#include "registers/gstringLogInfo.h"

#include <memory>

// The class part of a string register: the patterns of the texts that raise
// its alarm and the value log format. Most string registers have neither:
// they are made together when either is first read or changed; until then
// the getters answer no patterns and a new log format (NONE once the
// register is loaded).
class gstringSupplement final : public gregisterSupplement {
public:
    explicit gstringSupplement(gregister& owner) noexcept;
    ~gstringSupplement() override;

    int classCode() const override { return 4; }
    gstringRegisterSource* getSource() const noexcept
    {
        return static_cast<gstringRegisterSource*>(gregisterSupplement::getSource());
    }

    // The alarm triggers in file order, owned.
    garrayOwned<gregexp>& triggers();
    const garrayOwned<gregexp>& triggers() const noexcept;
    gstringLogInfo& logInfo();
    const gstringLogInfo& logInfo() const noexcept;

    // Each replaces the source by a new empty one of its kind.
    gstringRegisterSource* newParameterSource() { return typed(newSource(gsourceType::parameterString)); }
    gstringRegisterSource* newLegacyParameterSource() { return typed(newSource(gsourceType::legacyParameter)); }
    gstringRegisterSource* newRemoteRegisterSource() { return typed(newSource(gsourceType::remoteRegister)); }
    gstringRegisterSource* newSummarySource() { return typed(newSource(gsourceType::summary)); }
    gstringRegisterSource* newDataObjectSource() { return typed(newSource(gsourceType::dataObjectString)); }
    gstringRegisterSource* newDataObjectFilterSource() { return typed(newSource(gsourceType::dataObjectFilter)); }
    gstringRegisterSource* newLegacyLiteralSource() { return typed(newSource(gsourceType::legacyLiteral)); }
    gstringRegisterSource* newLegacyFilterSource() { return typed(newSource(gsourceType::legacyFilter)); }
    gstringRegisterSource* newLegacyProcessorSource() { return typed(newSource(gsourceType::legacyProcessor)); }

    // A trigger is written as TRIGGER2, the form that refuses patterns
    // matching an empty text; one that can match an empty text (read from an
    // older TRIGGER line) keeps the TRIGGER form, which reads it back.
    void writeFields(CObjectFile& file, int indent) const override;
    gloadStatus loadField(int token, gstr& value) override;
    void afterLoad() override;
    bool isComplete() const override;
    std::unique_ptr<gregisterSupplement> clone(gregister& owner) const override;
    int replaceText(const gregisterBatchOptions& options, gstr& log,
                    jhashTypedDatabaseTable<gregister>* newRegisters) override;

private:
    struct rareParts;

    static gstringRegisterSource* typed(gregisterSource* source) noexcept
    {
        return static_cast<gstringRegisterSource*>(source);
    }
    rareParts& rare();
    gloadStatus loadTrigger(const gstr& value, bool older);

    std::unique_ptr<rareParts> rare_;
};
