// A header the compiler ships for a library of its own (OpenMP's), which
// lies beside the compiler's standard headers.
#include <omp.h>

int threadKinds() { return static_cast<int>(omp_sched_static); }
