/*
 * Edits a remote station alarm source: make copies its two texts into the fields, create shows
 * them, validate takes them back, and applyToBistate writes them to a new source.
 */
#include "registers/sources/ui/CRemoteStationAlarmSourcePane.h"

#include "registers/gbistateSupplement.h"
#include "registers/sources/gsourceRemoteStationAlarm.h"

namespace {

constexpr int noStationName = 10156;

} // namespace

std::unique_ptr<CSourcePane> CRemoteStationAlarmSourcePane::make(const gregisterSource* source)
{
    auto pane = std::make_unique<CRemoteStationAlarmSourcePane>();
    if (auto* alarm = dynamic_cast<const gsourceRemoteStationAlarm*>(source)) {
        pane->station_ = alarm->getStationName();
        pane->register_ = alarm->getRegisterTag();
    }
    return pane;
}

bool CRemoteStationAlarmSourcePane::create(sourcePaneHost& dialog)
{
    addLabel(-1, "&Station name:", 0, 2, 60, 8);
    addEdit(stationId, 64, 0, 150, 12);
    addLabel(-1, "&Register tag:", 0, 18, 60, 8);
    addEdit(registerId, 64, 16, 150, 12);
    becomeChildOf(dialog, 286, 30);
    setControlText(stationId, station_);
    setControlText(registerId, register_);
    return true;
}

bool CRemoteStationAlarmSourcePane::validate()
{
    gstr station = controlText(stationId);
    // Only the station name is required. It is checked before either field is stored, so a refusal
    // leaves both as they were.
    if (station.isEmpty())
        return refuseFocusOnly(stationId, noStationName);
    station_ = station;
    // An empty tag is accepted and stored as it is.
    register_ = controlText(registerId);
    return true;
}

void CRemoteStationAlarmSourcePane::applyToBistate(gbistateSupplement& supplement)
{
    // Both texts are handed over in one call, the station first.
    sourceAs<gsourceRemoteStationAlarm>(supplement.newRemoteStationAlarmSource()).set(station_, register_);
}
