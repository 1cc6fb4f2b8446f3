#pragma once

#include <cstdint>
#include <vector>

class gtitledObject;

// The rows (indices into objects) in the order their objects lie in memory,
// a page of memory at a time, each page's rows in their order: the objects
// of a big station, and the texts each holds, read in the order of a list
// cost the processor a look-up of each one's page as well as the read;
// read page by page they do not. Objects spread over a vast span of memory
// keep their order.
std::vector<uint32_t> rowsInMemoryOrder(const std::vector<gtitledObject*>& objects);
