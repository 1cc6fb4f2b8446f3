#pragma once

#include <cstdint>

// The state of the open station, shared by the whole program.
struct gstationState {
    // What modified holds while the station's only changes are the texts of
    // open program windows, which an undo there may take back; every other
    // edit sets 1.
    static constexpr int32_t onlyTextsModified = 2;

    int32_t open = 0;       // a station (or library) is open
    int32_t modified = 0;   // it has unsaved changes (not 0); set by every edit
    int32_t unresolved = 0; // placeholders made by references and not yet
                            // defined; meaningful only during a load
};

gstationState& stationState();
