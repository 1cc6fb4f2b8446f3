#pragma once

// A generated station as the editor writes it. The generator lays a station
// out in the order it copies its pieces; the editor writes each kind of
// object in its table's order, and a station's objects lie in memory in the
// order its file gave them. The files a user opens were written by the
// editor, so a benchmark's station is written once by the model before it
// is timed: the editor's save then walks memory in the order a user's
// station lies in it. Or, as a station a script wrote, in a random order.

#include "shuffledOrder.h"

#include "store/stationFile.h"

#include <string>

namespace editorsOrder {

// The station of `path` loaded and saved over it. The model must be
// installed; it is left empty.
inline bool rewrite(const std::string& path)
{
    clearObjectDatabase(false);
    bool done = loadObjectFile(gstrSlice(path.c_str()), false, false) == gloadError::none &&
                saveObjectFile(gstrSlice(path.c_str()), false) == gsaveError::none;
    clearObjectDatabase(false);
    return done;
}

// The station of `path` as a user has it: saved by the editor, and then
// its objects put in the order given (a random one drawn from the seed).
inline bool asUsersHaveIt(const std::string& path, shuffledOrder::order how, uint64_t seed)
{
    return rewrite(path) && shuffledOrder::reorder(path, how, seed);
}

} // namespace editorsOrder
