// A header of another library than the standard one: GoogleTest's, which
// lies in the system's folder beside the C library's.
#include <gtest/gtest_prod.h>

int libraryKinds() { return 8; }
