#pragma once

// The ports' part of the program: the Serial Ports window.
void installPortWindows();
