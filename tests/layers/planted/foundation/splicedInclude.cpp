// The directive split by a line splice.
#inc\
lude "store/recordKinds.h"

int splicedKinds() { return 3; }
