/*
 * Keeps a value map beside the shared location: VALUE_MAP lines are loaded into it, other lines go
 * on to the base.
 */
#include "registers/sources/gsourceLegacyDirect.h"

#include "g2driver/model/valueMapLines.h"
#include "store/gkeyword.h"

std::unique_ptr<gregisterSource> gsourceLegacyDirect::clone(gregisterSupplement& owner) const
{
    // The constructor takes over the location only, so the map needs its own copy.
    auto copy = std::make_unique<gsourceLegacyDirect>(owner, *this);
    copy->valueMap_ = valueMap_;
    return copy;
}

void gsourceLegacyDirect::writeFields(CObjectFile& file, int indent) const
{
    gsourceLegacyLocated::writeFields(file, indent);
    writeValueMap(file, indent, valueMap_);
}

gloadStatus gsourceLegacyDirect::loadField(int token, gstr& value)
{
    if (token == kw::VALUE_MAP)
        return loadValueMapLine(valueMap_, value);
    return gsourceLegacyLocated::loadField(token, value);
}
