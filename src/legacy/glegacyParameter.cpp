/*
 * Stores a parameter's default value as one DEFAULT field beside those of the base class, keeping
 * null, which means not set, apart from an empty text until loading ends.
 */
#include "legacy/glegacyParameter.h"

#include "legacy/legacyTables.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"
#include "store/gobjectType.h"

const gobjectType* glegacyParameter::getObjectType() const { return &objectTypes::legacyParameter(); }

void glegacyParameter::writeFields(CObjectFile& file, int indent) const
{
    gtitledObject::writeFields(file, indent);
    if (defaultValue_.isNull())
        return;
    gkeyword::byToken(kw::DEFAULT).writeKey(file, indent);
    writeStringValue(file, defaultValue_, 1);
}

gloadStatus glegacyParameter::loadField(int token, gstr& value)
{
    if (token != kw::DEFAULT)
        return gtitledObject::loadField(token, value);
    // Null doubles as the mark for not yet read, so a second DEFAULT is reported and the first
    // value stays.
    if (!defaultValue_.isNull())
        return gload::alreadyLoaded;
    gstr text;
    if (!text.parseValue(value.data()))
        return gload::invalidValue;
    defaultValue_.adopt(text);
    return gload::accepted;
}

void glegacyParameter::afterLoad()
{
    if (defaultValue_.isNull())
        defaultValue_.assign("");
    gtitledObject::afterLoad();
}
