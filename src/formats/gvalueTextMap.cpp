/*
 * Gives the text to send for a digital value, with a default for values not listed, and loads and
 * saves both. loadField tells a missing default from a given one by its missing buffer, so
 * afterLoad, which supplies an empty buffer, has to come after the last field.
 */
#include "formats/gvalueTextMap.h"

#include "foundation/valueParsers.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

gloadStatus gvalueTextMap::loadField(int token, const gstr& value)
{
    if (token == kw::DEFAULT_STRING) {
        if (!default_.isNull())
            return gload::alreadyLoaded;
        // Parsed into a local string, so a refused text leaves the default not given.
        gstr text;
        if (!text.parseValue(value.data()) || text.isEmpty())
            return gload::invalidValue;
        default_.adopt(text);
        return gload::accepted;
    }
    if (token != kw::VALUE_STRING)
        return gload::unknownKeyword;
    uint32_t number = 0;
    const char* next = nullptr;
    gstr text;
    // An empty text is accepted here, unlike for DEFAULT_STRING.
    if (parseUnsignedItem(value.data(), number, next) != itemResult::comma || !text.parseValue(next))
        return gload::invalidValue;
    // try_emplace leaves an existing entry alone and reports it, so the first text of a value
    // stays.
    if (!entries_.try_emplace(number, std::move(text)).second)
        return gload::alreadyLoaded;
    return gload::accepted;
}

void gvalueTextMap::writeFields(CObjectFile& file, int indent) const
{
    // loadField refuses an empty default, so an empty one is left out and afterLoad restores it.
    if (!default_.isEmpty()) {
        gkeyword::byToken(kw::DEFAULT_STRING).writeKey(file, indent);
        writeStringValue(file, default_, 1);
    }
    for (const auto& [number, text] : entries_) {
        gkeyword::byToken(kw::VALUE_STRING).writeKey(file, indent);
        file.writeUnsigned(number, 2);
        writeStringValue(file, text, 1);
    }
}

void gvalueTextMap::afterLoad()
{
    if (default_.isNull())
        default_.assign("");
}

const gstr& gvalueTextMap::textFor(uint32_t value) const noexcept
{
    // A value listed with an empty text gives that empty text, not the default. The reference
    // points into this object and is good only while the entry stays unchanged.
    auto it = entries_.find(value);
    return it == entries_.end() ? default_ : it->second;
}
