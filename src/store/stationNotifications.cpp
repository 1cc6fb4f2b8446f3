/*
 * Keeps one program-wide list of pointers to listeners, which it does not own, and passes each
 * change on by direct calls before the notify function returns.
 */
#include "store/stationNotifications.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<stationListener*>& listeners()
{
    static std::vector<stationListener*> list;
    return list;
}

// A copy, so that a listener may unsubscribe while it is told.
template <class Call>
void tellAll(Call call)
{
    // A listener that subscribes meanwhile is first told by the next call.
    std::vector<stationListener*> now = listeners();
    for (stationListener* l : now)
        call(*l);
}

} // namespace

void subscribeToStation(stationListener& listener)
{
    // A second subscription changes nothing, so a listener is told once per change and keeps its
    // first place.
    if (std::find(listeners().begin(), listeners().end(), &listener) == listeners().end())
        listeners().push_back(&listener);
}

void unsubscribeFromStation(stationListener& listener) { std::erase(listeners(), &listener); }

void notifyStationObjectsChanged()
{
    tellAll([](stationListener& l) { l.stationObjectsChanged(); });
}

void notifyScreenObjectsChanged(int argument, unsigned kindMask)
{
    tellAll([=](stationListener& l) { l.screenObjectsChanged(argument, kindMask); });
}

void notifyProgramTextsReplaced()
{
    tellAll([](stationListener& l) { l.programTextsReplaced(); });
}
