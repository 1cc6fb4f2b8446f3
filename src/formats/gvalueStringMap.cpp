/*
 * Holds one pattern per digital value and reports the value whose pattern matches received data.
 * Entries come from set or, during loading, from loadKeyword, which unlike set refuses a value
 * that is already there. match walks the map in key order and stops at the first hit.
 */
#include "formats/gvalueStringMap.h"

#include "foundation/gregexpMatch.h"
#include "foundation/valueParsers.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

void gvalueStringMap::set(uint32_t value, const gregexp& pattern)
{
    // emplace keeps an existing entry, so without this erase the new pattern would be dropped.
    entries_.erase(value);
    entries_.emplace(value, pattern);
}

void gvalueStringMap::write(CObjectFile& file, int indent) const
{
    for (const auto& [number, pattern] : entries_) {
        gkeyword::byToken(kw::VALUE_STRING).writeKey(file, indent);
        file.writeUnsigned(number, 2);
        pattern.write(file, 1);
    }
}

gloadStatus gvalueStringMap::loadKeyword(int token, const gstr& value)
{
    if (token != kw::VALUE_STRING)
        return gload::unknownKeyword;
    uint32_t number = 0;
    const char* next = nullptr;
    // Built with false so that it may not match nothing; a hit without any bytes would leave the
    // cursor where it was.
    gregexp pattern(false);
    // The number must be followed by a comma and the pattern must reach the end of the text.
    if (parseUnsignedItem(value.data(), number, next) != itemResult::comma
        || pattern.parse(next, false, false) != itemResult::end)
        return gload::invalidValue;
    if (entries_.count(number) != 0)
        return gload::alreadyLoaded;
    entries_.emplace(number, std::move(pattern));
    return gload::accepted;
}

int gvalueStringMap::match(const char*& cursor, int32_t remaining, uint32_t& value) const
{
    if (remaining < 0)
        return 0;
    gregexpMatch matcher;
    for (const auto& [number, pattern] : entries_) {
        // If the patterns of 3 and 7 both match here, 3 is reported, because the map yields it
        // first.
        if (matcher.match(pattern, cursor, remaining, true, gregexpMode::shortest)) {
            value = number;
            cursor = matcher.end(0);
            return 1;
        }
    }
    return 0;
}
