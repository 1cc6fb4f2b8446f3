#pragma once

// The SABus part of the program: the SABus Requests window, which gives the
// frame its New Request command.
void installSabusWindows();
