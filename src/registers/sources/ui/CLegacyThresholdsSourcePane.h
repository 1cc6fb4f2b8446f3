#pragma once

#include "g2driver/editor/CThresholdPointsPage.h"
#include "g2driver/model/gthresholdList.h"
#include "registers/sources/ui/CLegacySourcePane.h"

// The pane of a legacy thresholds source (template 620): the typed
// location and, below it, the threshold points page.
class CLegacyThresholdsSourcePane final : public CLegacyDataTypeSourcePane {
public:
    static constexpr int pagePlaceholderId = 1844;

    CLegacyThresholdsSourcePane();
    static std::unique_ptr<CSourcePane> createFor(const gregisterSource* source);

    bool create(sourcePaneHost& dialog) override;
    bool validate() override;
    void applyToDigital(gdigitalSupplement& supplement) override;

private:
    gthresholdList thresholds_;
    CThresholdPointsPage page_;
};
