#pragma once

#include <set>
#include <string>

// The headers of the system that the tree may read besides Qt's: the
// compiler's own, the C++ standard library's, and the C library's with the
// kernel's headers it includes. They are the files Debian's packages of
// these install, as dpkg lists them; their folders cannot tell them apart,
// as <zlib.h> lies beside <stdio.h>. Another library's header, or a file of
// tests/, is none of them.
namespace layers {

// As dpkg lists them; empty, with a failure reported, where it cannot.
const std::set<std::string>& systemHeaders();

} // namespace layers
