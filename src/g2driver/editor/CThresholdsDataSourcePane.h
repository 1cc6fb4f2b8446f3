#pragma once

#include "g2driver/editor/CDataElementSourcePane.h"

class CNumberInputFormatPage;
class CThresholdPointsPage;

// The pane of a data object's Thresholds source (template 808): the shared
// command data, the narrow threshold points page over placeholder 1844
// beside it and the number input format over placeholder 1843 below both,
// which follows the parameter rows once they reach past the points.
class CThresholdsDataSourcePane : public CDataElementSourcePane {
public:
    static constexpr int templateId = 808;
    static constexpr int formatPlaceholderId = 1843;
    static constexpr int pointsPlaceholderId = 1844;

    explicit CThresholdsDataSourcePane(CSourceTypeHostPane& host);
    ~CThresholdsDataSourcePane() override;

    bool create(const g2driverDataSource* source) override;
    std::unique_ptr<g2driverDataSource> makeSource() override;

    CNumberInputFormatPage& formatPage() const { return *format_; }
    CThresholdPointsPage& pointsPage() const { return *points_; }

protected:
    void moveChildren(int extra) override;

private:
    // Dialog units between the command rows and the points.
    static constexpr int pointsGap = 6;

    CNumberInputFormatPage* format_ = nullptr;
    CThresholdPointsPage* points_ = nullptr;
    // Pixels: where the format stands without parameter rows.
    int formatTop_ = 0;
};
