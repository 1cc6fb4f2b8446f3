// The build includes store/recordKinds.h before the first line
// (-include).

int forcedKinds() { return 5; }
