/*
 * Gives a data source its single command-data reference and forwards saving, loading, linking and
 * description to it. The reference sees each loaded keyword first, and the base source gets what
 * it does not know. The LENGTH helpers for derived kinds work on a number the caller holds, with 0
 * meaning no width.
 */
#include "g2driver/model/g2driverCommandDataSource.h"

#include "foundation/valueParsers.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

g2driverCommandDataSource::g2driverCommandDataSource(const g2driverCommandDataSource& other,
                                                     const g2driverSourceTables& tables)
    : g2driverDataSource(other), reference_(*this)
{
    // The reference was built on this object, not copied whole, so that it belongs to the copy and
    // not to other; only its content is taken over here.
    reference_.copyFrom(other.reference_, tables.commands);
}

void g2driverCommandDataSource::writeFields(CObjectFile& file, int indent) const
{
    reference_.writeFields(file, indent);
}

gloadStatus g2driverCommandDataSource::loadField(int token, gstr& value)
{
    gloadStatus status = reference_.loadField(token, value);
    // Only an unknown keyword goes on to the base; any other status, errors included, is final.
    if (status != gload::unknownKeyword)
        return status;
    return g2driverDataSource::loadField(token, value);
}

void g2driverCommandDataSource::afterLoad() { reference_.afterLoad(); }

bool g2driverCommandDataSource::isComplete() const { return reference_.isComplete(); }

gstr g2driverCommandDataSource::describe() const { return reference_.describe(); }

void g2driverCommandDataSource::setOwner(g2driverDataObject* owner, g2driverParameterTable& parameters)
{
    g2driverDataSource::setOwner(owner, parameters);
    reference_.rebindOffsetParameters(parameters);
}

void g2driverCommandDataSource::bindDriver(g2driver* driver) { reference_.bindDriver(driver); }

void g2driverCommandDataSource::collectUses(gusesList& uses) { reference_.collectUses(uses); }

void g2driverCommandDataSource::resolveReferences() { reference_.resolveReferences(); }

gloadStatus g2driverCommandDataSource::loadLength(const gstr& value, int32_t& length)
{
    // Zero doubles as the mark for not yet loaded, which is why values below 1 are refused: after
    // LENGTH 8, a second LENGTH gives alreadyLoaded.
    if (length != 0)
        return gload::alreadyLoaded;
    int32_t read = 0;
    if (parseIntItem(value.data(), read) != itemResult::end || read < 1)
        return gload::invalidValue;
    // Set only after the checks, so a refused value leaves the length at 0.
    length = read;
    return gload::accepted;
}

void g2driverCommandDataSource::writeLength(CObjectFile& file, int indent, int32_t length)
{
    // A written 0 would be refused by loadLength() when read back.
    if (length == 0)
        return;
    gkeyword::byToken(kw::LENGTH).writeKey(file, indent);
    file.writeInt(length, 1);
}
