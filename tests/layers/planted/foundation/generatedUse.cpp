// Includes a header the build generates, which no folder of the tree holds.
#include "tally.h"

int generatedTally() { return tally(); }
