#pragma once

// Declares what store defines and calls it from inline code; only store
// includes it, so no foundation object calls it.
int storeCount();

inline int countTwiceMore() { return storeCount() + 2; }
