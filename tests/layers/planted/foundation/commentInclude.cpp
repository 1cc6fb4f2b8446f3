// A comment inside the directive.
#include /* the records */ "store/recordKinds.h"

int commentedKinds() { return 1; }
