#pragma once

// A header of tests/, outside the planted tree, which a planted source
// includes as a source of src/ might include a test's helper.
inline int outsideKinds() { return 11; }
