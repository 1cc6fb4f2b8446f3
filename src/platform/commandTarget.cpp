/*
 * Maps command ids to a handler that runs the command and one that updates its state; both lookups
 * return false for an unknown id.
 */
#include "platform/commandTarget.h"

void commandMap::on(int id, runHandler run, updateHandler update)
{
    entry& e = entries_[id];
    e.run = std::move(run);
    // Without a new update handler, one set earlier through onUpdate stays.
    if (update)
        e.update = std::move(update);
}

void commandMap::onUpdate(int id, updateHandler update) { entries_[id].update = std::move(update); }

bool commandMap::onCommand(int id)
{
    auto it = entries_.find(id);
    // An id known only through onUpdate has nothing to run.
    if (it == entries_.end() || !it->second.run)
        return false;
    // The handler may change this map; run a copy.
    runHandler run = it->second.run;
    run();
    return true;
}

bool commandMap::onUpdateCommand(commandState& state)
{
    auto it = entries_.find(state.id);
    if (it == entries_.end())
        return false;
    if (it->second.update)
        it->second.update(state);
    else
        state.enable();
    return true;
}
