#pragma once

// The steps of a station file's life that parts keeping state beside the
// station's tables (images, drawing defaults) take part in. The loader and
// writer announce each step; subscribers hear it in the order they
// subscribed.
class stationFileListener {
public:
    virtual ~stationFileListener() = default;
    // A station file was read (not a library read for import).
    virtual void afterStationLoad() {}
    // Before a station (not a driver library) is written.
    virtual void beforeStationSave() {}
    // After a station was written, whether or not the write succeeded.
    virtual void afterStationSave() {}
    // The station is about to close; its tables are still full.
    virtual void beforeStationClose() {}
    // The station's tables were emptied (closing, or a load that failed).
    virtual void afterStationClear() {}
};

void subscribeToStationFile(stationFileListener& listener);
void unsubscribeFromStationFile(stationFileListener& listener);

// Announces one step to every subscriber.
void announceStationFileStep(void (stationFileListener::*step)());
