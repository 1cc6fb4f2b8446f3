// Includes its list through a macro, which hides the include from a reader
// of the text.
#include "foundation/counter.h"

#define KIND(name) int name##Kind();
#define KIND_LIST "foundation/kinds.def"
#include KIND_LIST
