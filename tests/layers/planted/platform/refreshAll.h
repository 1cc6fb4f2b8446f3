#pragma once

// Declares what shell defines and calls it from inline code; only shell
// includes it, so no platform object calls it but its headers' own.
void shellRefresh();

inline void refreshAll() { shellRefresh(); }
