// The digraph of '#'.
%:include "store/recordKinds.h"

int digraphKinds() { return 2; }
