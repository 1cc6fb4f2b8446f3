#pragma once

// Windows that show the station's objects follow its changes through this
// list instead of knowing each other: a dialog that renamed a register tells
// the list, and whoever shows program text or screens hears it.
class stationListener {
public:
    virtual ~stationListener() = default;
    // Objects were added, renamed, changed or deleted: views that show them
    // by name draw again.
    virtual void stationObjectsChanged() {}
    // Graphic objects whose kind bits meet kindMask take the change
    // (argument says which).
    virtual void screenObjectsChanged(int /*argument*/, unsigned /*kindMask*/) {}
    // Program texts were replaced in the model: open program documents take
    // them again.
    virtual void programTextsReplaced() {}
};

// A listener stays subscribed until it unsubscribes; listeners hear
// changes in the order they subscribed.
void subscribeToStation(stationListener& listener);
void unsubscribeFromStation(stationListener& listener);

void notifyStationObjectsChanged();
void notifyScreenObjectsChanged(int argument, unsigned kindMask);
void notifyProgramTextsReplaced();
