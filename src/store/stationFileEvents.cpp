/*
 * Keeps non-owning pointers to the subscribers in one list and calls the announced step on each.
 */
#include "store/stationFileEvents.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<stationFileListener*>& listeners()
{
    // Constructed on the first call, so static initializers elsewhere can already subscribe.
    static std::vector<stationFileListener*> list;
    return list;
}

} // namespace

void subscribeToStationFile(stationFileListener& listener)
{
    if (std::find(listeners().begin(), listeners().end(), &listener) == listeners().end())
        listeners().push_back(&listener);
}

void unsubscribeFromStationFile(stationFileListener& listener) { std::erase(listeners(), &listener); }

void announceStationFileStep(void (stationFileListener::*step)())
{
    // Walks a copy, so subscribing or unsubscribing within a step affects only later
    // announcements.
    std::vector<stationFileListener*> now = listeners();
    for (stationFileListener* l : now)
        (l->*step)();
}
