// Compiled with store/recordNames.h precompiled: the compiler reads the
// precompiled form, so the object's dependencies name neither the header nor
// what it includes, and the include below, already done, adds nothing.
#include "store/recordNames.h"

int precompiledKinds() { return 6; }
