/*
 * Passes the platform's ordering the object count and a lookup from index to pointer.
 */
#include "shell/memoryOrder.h"

#include "platform/memoryOrder.h"

std::vector<uint32_t> rowsInMemoryOrder(const std::vector<gtitledObject*>& objects)
{
    return positionsInMemoryOrder(objects.size(), [&objects](size_t i) { return objects[i]; });
}
