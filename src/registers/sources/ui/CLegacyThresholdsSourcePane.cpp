/*
 * Edits a legacy source that pairs a typed data location with threshold points for a digital
 * register. The base class looks after the location and data type, and an embedded page shows the
 * points below them and checks them.
 */
#include "registers/sources/ui/CLegacyThresholdsSourcePane.h"

#include "registers/gdigitalSupplement.h"
#include "registers/sources/gsourceLegacyThresholds.h"

#include <QLabel>

CLegacyThresholdsSourcePane::CLegacyThresholdsSourcePane() : CLegacyDataTypeSourcePane(620) {}

std::unique_ptr<CSourcePane> CLegacyThresholdsSourcePane::createFor(const gregisterSource* source)
{
    auto pane = std::make_unique<CLegacyThresholdsSourcePane>();
    if (const auto* thresholds = dynamic_cast<const gsourceLegacyThresholds*>(source)) {
        pane->loadDataType(thresholds->location());
        pane->thresholds_ = thresholds->thresholds();
    }
    return pane;
}

bool CLegacyThresholdsSourcePane::create(sourcePaneHost& dialog)
{
    int y = addDataTypeControls() + 2;
    // A hidden, empty label that marks where the page goes; its id is passed to page_.create.
    addLabel(pagePlaceholderId, "", 0, y, 286, 8)->hide();
    becomeChildOf(dialog, 286, y + CThresholdPointsPage::height);
    if (!initDataType(noPortsMessage))
        return false;
    // A list without a bottom, as in a new pane, is passed as null rather than as points to show.
    page_.create(*this, pagePlaceholderId, thresholds_.hasBottom() ? &thresholds_ : nullptr, true);
    return true;
}

bool CLegacyThresholdsSourcePane::validate()
{
    // The page writes into thresholds_ only after the location and type have passed.
    if (!validateDataType() || !page_.validate(thresholds_))
        return false;
    commitDataType();
    return true;
}

void CLegacyThresholdsSourcePane::applyToDigital(gdigitalSupplement& supplement)
{
    auto& source = sourceAs<gsourceLegacyThresholds>(supplement.newLegacyThresholdsSource());
    applyDataType(source.location());
    source.thresholds() = thresholds_;
}
