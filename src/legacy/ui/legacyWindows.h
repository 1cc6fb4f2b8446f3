#pragma once

// The Legacy part of the program: the windows of its drivers, data masks and
// parameters.
void installLegacyWindows();
