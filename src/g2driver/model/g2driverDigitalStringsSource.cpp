/*
 * Loads, writes and copies a digital source made of command data and a map of value patterns. Each
 * operation handles the pattern map here and leaves the rest to the base class, and the source is
 * complete when both parts are.
 */
#include "g2driver/model/g2driverDigitalStringsSource.h"

#include "store/gkeyword.h"

g2driverDigitalStringsSource::g2driverDigitalStringsSource(const g2driverDigitalStringsSource& other,
                                                           const g2driverSourceTables& tables)
    : g2driverCommandDataSource(other, tables), patterns_(other.patterns_)
{
}

std::unique_ptr<g2driverDataSource> g2driverDigitalStringsSource::clone(const g2driverSourceTables& tables) const
{
    return std::unique_ptr<g2driverDataSource>(new g2driverDigitalStringsSource(*this, tables));
}

void g2driverDigitalStringsSource::writeFields(CObjectFile& file, int indent) const
{
    g2driverCommandDataSource::writeFields(file, indent);
    patterns_.write(file, indent);
}

gloadStatus g2driverDigitalStringsSource::loadField(int token, gstr& value)
{
    // The pattern map sees the keyword first. Any status other than unknownKeyword, errors
    // included, is final, so the base class is asked just for keywords the map does not know.
    gloadStatus status = patterns_.loadKeyword(token, value);
    if (status != gload::unknownKeyword)
        return status;
    return g2driverCommandDataSource::loadField(token, value);
}

bool g2driverDigitalStringsSource::isComplete() const
{
    return g2driverCommandDataSource::isComplete() && patterns_.hasEntries();
}
