#pragma once

// The program's version as the About box and the splash picture show it:
// there is no version resource to read it from, so the build gives it, the
// project's version in CMakeLists.txt.
extern const char programVersion[];
