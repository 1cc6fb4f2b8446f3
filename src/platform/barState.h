#pragma once

#include "foundation/gstr.h"

class QMainWindow;

// Where a frame's tool bars and docked bars are, kept as the value "State"
// of a settings section. A bar that floats comes back where it was, onto the
// screen when its title bar would be off every screen.
void loadBarState(QMainWindow& frame, const gstrSlice& section, int version);
void saveBarState(const QMainWindow& frame, const gstrSlice& section, int version);
