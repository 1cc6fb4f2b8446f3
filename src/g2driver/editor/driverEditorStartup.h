#pragma once

// The driver editor's part of the program: the panes of the data-source
// kinds, the Device Drivers window, and once the main frame exists the
// value-names editor of every dialog that opens one.
void installDriverEditor();
