/*
 * Adds a number format and a list of value-map entries to a command data source. Loading offers a
 * line to the map, then to the format, then to the base class, and a source is complete when both
 * base and format are.
 */
#include "g2driver/model/g2driverDigitalNumberSource.h"

#include "foundation/valueParsers.h"
#include "g2driver/model/gvalueListNodes.h"
#include "store/gkeyword.h"

#include <memory>

g2driverDigitalNumberSource::g2driverDigitalNumberSource(const g2driverDigitalNumberSource& other,
                                                         const g2driverSourceTables& tables)
    : g2driverCommandDataSource(other, tables), format_(other.format_), valueMap_(other.valueMap_)
{
}

std::unique_ptr<g2driverDataSource> g2driverDigitalNumberSource::clone(const g2driverSourceTables& tables) const
{
    return std::unique_ptr<g2driverDataSource>(new g2driverDigitalNumberSource(*this, tables));
}

void g2driverDigitalNumberSource::writeFields(CObjectFile& file, int indent) const
{
    // Map entries are written one line apiece in list order, ahead of the base fields and the
    // format.
    for (const gvalueMapEntry* entry = valueMap_.first(); entry; entry = entry->next) {
        gkeyword::byToken(kw::VALUE_MAP).writeKey(file, indent);
        writeValueMapEntry(file, *entry, 1);
    }
    g2driverCommandDataSource::writeFields(file, indent);
    format_.write(file, indent);
}

gloadStatus g2driverDigitalNumberSource::loadField(int token, gstr& value)
{
    if (token == kw::VALUE_MAP)
        return loadValueMap(value);
    // Only unknownKeyword passes the line on to the base class; an error from the format is
    // returned at once, so a bad format line is not tried again there.
    gloadStatus status = format_.readKeyword(token, value, false);
    if (status != gload::unknownKeyword)
        return status;
    return g2driverCommandDataSource::loadField(token, value);
}

gloadStatus g2driverDigitalNumberSource::loadValueMap(const gstr& value)
{
    auto entry = std::make_unique<gvalueMapEntry>();
    // The order matters: an entry is inserted only once its whole text has parsed. If either step
    // fails, the unique_ptr frees the entry, which is then not in the list.
    if (parseValueMapEntry(value.data(), *entry) != itemResult::end || !valueMap_.insert(entry.get()))
        return gload::invalidValue;
    // The list has taken the entry over, so the unique_ptr must give it up or it would be freed
    // while still linked.
    entry.release();
    return gload::accepted;
}

void g2driverDigitalNumberSource::afterLoad()
{
    g2driverCommandDataSource::afterLoad();
    format_.afterLoad();
}

bool g2driverDigitalNumberSource::isComplete() const
{
    return g2driverCommandDataSource::isComplete() && format_.isValid();
}
