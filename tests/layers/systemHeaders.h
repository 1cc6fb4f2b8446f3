#pragma once

#include <set>
#include <string>

// The headers of the system that the tree may read besides Qt's and ICU's:
// the C++ standard library's and the C library's, with the kernel's headers
// the C library includes (the files Debian's packages of these install, as
// dpkg lists them; their folders cannot tell them apart, as <zlib.h> lies
// beside <stdio.h>), and of the compiler's own headers only those that the
// standard headers and the processor's intrinsics read. The compiler's
// package also holds the headers of libraries of its own, such as <omp.h>,
// <quadmath.h> and <backtrace.h>: those, another library's header, or a
// file of tests/, are none of them.
namespace layers {

// As dpkg lists them, with what the object compiled from every standard
// header read (layers/standard); empty, with a failure reported, where dpkg
// lists none.
const std::set<std::string>& systemHeaders();

} // namespace layers
