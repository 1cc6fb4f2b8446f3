#include "g2driver/editor/CThresholdsDataSourcePane.h"

#include "formats/ui/CNumberInputFormatPage.h"
#include "g2driver/editor/CThresholdPointsPage.h"
#include "g2driver/model/g2driverThresholdsSource.h"

#include <QLabel>
#include <algorithm>

CThresholdsDataSourcePane::CThresholdsDataSourcePane(CSourceTypeHostPane& host)
    : CDataElementSourcePane(host, templateId)
{
}

// The pages are child windows: they go with the pane.
CThresholdsDataSourcePane::~CThresholdsDataSourcePane() = default;

// The points stand beside the command rows and the number format below
// both: the three stacked make a data object's dialog taller than a small
// screen.
bool CThresholdsDataSourcePane::create(const g2driverDataSource* source)
{
    const auto* thresholds = static_cast<const g2driverThresholdsSource*>(source);
    addDataElementControls(0);
    addLabel(pointsPlaceholderId, "", paneWidth + pointsGap, 0, 1, 1)->hide();
    points_ = new CThresholdPointsPage();
    points_->create(*this, pointsPlaceholderId, thresholds ? &thresholds->thresholds() : nullptr, false);
    formatTop_ = std::max(dialogUnitsY(sharedHeight), points_->QWidget::height());
    auto* placeholder = addLabel(formatPlaceholderId, "", 0, 0, 1, 1);
    placeholder->move(0, formatTop_);
    placeholder->hide();
    // Thresholds read one number: no greater-than or less-than marks, no
    // separator.
    format_ = new CNumberInputFormatPage();
    format_->create(*this, formatPlaceholderId, thresholds ? &thresholds->format() : nullptr, 0);
    resize(std::max({width(), points_->x() + points_->width(), format_->width()}), formatTop_ + format_->height());
    return initFromReference(thresholds ? &thresholds->reference() : nullptr);
}

// The parameter rows push the format down once they reach past the points.
void CThresholdsDataSourcePane::moveChildren(int extra)
{
    int shift = std::max(0, dialogUnitsY(sharedHeight) + extra - formatTop_);
    format_->moveTo(shift);
    resize(width(), formatTop_ + shift + format_->height());
}

std::unique_ptr<g2driverDataSource> CThresholdsDataSourcePane::makeSource()
{
    auto source = std::make_unique<g2driverThresholdsSource>();
    if (!storeIntoReference(source->reference()) || !format_->apply(source->format())
        || !points_->validate(source->thresholds()))
        return nullptr;
    return source;
}
