#pragma once

#include "foundation/gstr.h"

class QMainWindow;

// Where a frame's tool bars and docked bars are, kept as the value "State"
// of a settings section. A bar that floats comes back where it was, onto the
// screen when its title bar would be off every screen, and, loaded before
// its frame is shown, comes up with the frame, above it. Docked and floated
// again in the session, a bar goes back to the place the user chose.
void loadBarState(QMainWindow& frame, const gstrSlice& section, int version);
void saveBarState(const QMainWindow& frame, const gstrSlice& section, int version);
