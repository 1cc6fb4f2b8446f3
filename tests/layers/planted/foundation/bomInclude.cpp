#include "store/recordKinds.h"

// A byte order mark before the directive.
int markedKinds() { return 4; }
