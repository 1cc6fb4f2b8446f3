/*
 * Joins a number format and a threshold list to a source that reads command data. Each line is
 * offered to the thresholds, then the format, then the base class, and all three must be satisfied
 * before the source is complete.
 */
#include "g2driver/model/g2driverThresholdsSource.h"

#include "store/gkeyword.h"

g2driverThresholdsSource::g2driverThresholdsSource(const g2driverThresholdsSource& other,
                                                   const g2driverSourceTables& tables)
    : g2driverCommandDataSource(other, tables), format_(other.format_), thresholds_(other.thresholds_)
{
}

std::unique_ptr<g2driverDataSource> g2driverThresholdsSource::clone(const g2driverSourceTables& tables) const
{
    return std::unique_ptr<g2driverDataSource>(new g2driverThresholdsSource(*this, tables));
}

void g2driverThresholdsSource::writeFields(CObjectFile& file, int indent) const
{
    g2driverCommandDataSource::writeFields(file, indent);
    format_.write(file, indent);
    thresholds_.write(file, indent);
}

gloadStatus g2driverThresholdsSource::loadField(int token, gstr& value)
{
    gloadStatus status = thresholds_.loadField(token, value);
    // Any answer but an unknown keyword is final, so an invalid threshold line is reported and not
    // offered to the format.
    if (status != gload::unknownKeyword)
        return status;
    status = format_.readKeyword(token, value, false);
    if (status != gload::unknownKeyword)
        return status;
    return g2driverCommandDataSource::loadField(token, value);
}

void g2driverThresholdsSource::afterLoad()
{
    g2driverCommandDataSource::afterLoad();
    // The format needs its own call once loading ends, since the base class does not know of it.
    format_.afterLoad();
}

bool g2driverThresholdsSource::isComplete() const
{
    return thresholds_.isComplete() && g2driverCommandDataSource::isComplete() && format_.isValid();
}
