/*
 * Writes a value map as one VALUE_MAP line per entry and adds such lines back to the sorted list
 * one by one.
 */
#include "g2driver/model/valueMapLines.h"

#include "g2driver/model/gvalueListNodes.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

#include <memory>

void writeValueMap(CObjectFile& file, int indent, const gsortedList<gvalueMapEntry>& map)
{
    for (const gvalueMapEntry* entry = map.first(); entry; entry = entry->next) {
        gkeyword::byToken(kw::VALUE_MAP).writeKey(file, indent);
        writeValueMapEntry(file, *entry, 1);
    }
}

gloadStatus loadValueMapLine(gsortedList<gvalueMapEntry>& map, const gstr& value)
{
    auto entry = std::make_unique<gvalueMapEntry>();
    // Result 2 means that more text follows, so "1, 2, 3" is refused.
    if (parseValueMapEntry(value.data(), *entry) != 1 || map.insert(entry.get()) == 0)
        return gload::invalidValue;
    // The list links the node itself, so the unique_ptr must let go of it.
    entry.release();
    return gload::accepted;
}
