// A file of tests/, outside the tree.
#include "../../plantedOutside.h"

int testedKinds() { return outsideKinds(); }
