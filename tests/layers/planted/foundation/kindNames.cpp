// Includes its list through a macro, which hides the include from the check.
#include "foundation/counter.h"

#define KIND_LIST "foundation/kinds.def"
#include KIND_LIST
