/*
 * Writes and reads a driver program's lines, adding the tag and the internal flag to what the
 * shared program body handles.
 */
#include "scl/gsclDriverProgram.h"

#include "store/CObjectFile.h"
#include "store/gkeyword.h"

void gsclDriverProgram::writeHeader(CObjectFile& file, int indent) const
{
    gkeyword::byToken(kw::PROGRAM).writeKey(file, indent);
    writeStringValue(file, programTag(), 1);
}

void gsclDriverProgram::writeFields(CObjectFile& file, int indent) const
{
    gsclProgramBody::writeFields(file, indent);
    // Both 0 and -1 write no line, and afterLoad turns the absent line into 0.
    if (internal_ > 0) {
        gkeyword::byToken(kw::INTERNAL).writeKey(file, indent);
        gkeyword::byToken(kw::YES).writeValue(file, 1);
    }
}

gloadStatus gsclDriverProgram::loadField(int token, gstr& value)
{
    if (token == kw::INTERNAL)
        return loadBooleanKeyword(value, internal_, kw::YES, kw::NO);
    gloadStatus status = gsclProgramBody::loadField(*this, token, value);
    // Only an unknown keyword is passed on to gstorable; any other status, errors included, is
    // final.
    if (status != gload::unknownKeyword)
        return status;
    return gstorable::loadField(token, value);
}

void gsclDriverProgram::afterLoad()
{
    gsclProgramBody::afterLoad();
    if (internal_ == -1)
        internal_ = 0;
}
