// ICU's collation, which only the window layer may read.
#include <unicode/ucol.h>

int collationKinds() { return UCOL_TERTIARY; }
