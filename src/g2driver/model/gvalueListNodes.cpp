/*
 * Converts line values of two numbers, such as "10, 3", to list nodes and back. Each parser needs
 * a comma after the first number and passes the result of the second on to its caller. The writers
 * mirror this: ending 2 puts the comma after the first number, and the caller chooses what follows
 * the second.
 */
#include "g2driver/model/gvalueListNodes.h"

#include "foundation/valueParsers.h"
#include "store/CObjectFile.h"

int parseValueMapEntry(const char* text, gvalueMapEntry& entry)
{
    const char* next = nullptr;
    uint32_t source = 0;
    if (parseUnsignedItem(text, source, next) != itemResult::comma)
        return itemResult::error;
    uint32_t object = 0;
    int result = parseUnsignedItem(next, object);
    if (result == itemResult::error)
        return result;
    // The casts keep all 32 bits: 4294967295 is held as -1, and writeValueMapEntry casts it back
    // to 4294967295.
    entry.key = static_cast<int32_t>(source);
    entry.value = static_cast<int32_t>(object);
    return result;
}

void writeValueMapEntry(CObjectFile& file, const gvalueMapEntry& entry, int ending)
{
    file.writeUnsigned(static_cast<uint32_t>(entry.key), 2);
    file.writeUnsigned(static_cast<uint32_t>(entry.value), ending);
}

int gthreshold::parse(const char* text)
{
    const char* next = nullptr;
    double bottom = 0;
    if (parseDoubleItem(text, bottom, next) != itemResult::comma)
        return itemResult::error;
    uint32_t result = 0;
    int outcome = parseUnsignedItem(next, result);
    if (outcome == itemResult::error)
        return outcome;
    // The fields are set once both numbers are read, so a failed parse leaves the node unchanged.
    key = bottom;
    value = result;
    return outcome;
}

void gthreshold::write(CObjectFile& file, int ending) const
{
    file.writeReal(key, 2);
    file.writeUnsigned(value, ending);
}

int gcalibrationPoint::parse(const char* text)
{
    const char* next = nullptr;
    double raw = 0;
    if (parseDoubleItem(text, raw, next) != itemResult::comma)
        return itemResult::error;
    double result = 0;
    int outcome = parseDoubleItem(next, result);
    if (outcome == itemResult::error)
        return outcome;
    key = raw;
    calibrated = result;
    return outcome;
}

void gcalibrationPoint::write(CObjectFile& file, int ending) const
{
    file.writeReal(key, 2);
    file.writeReal(calibrated, ending);
}
