/*
 * Defines storeCount, which foundation's inline code calls back: 1 + 2 makes 3.
 */
#include "foundation/inlineCall.h"

int storeCount() { return 1; }

int countedTwice() { return countTwiceMore(); }
