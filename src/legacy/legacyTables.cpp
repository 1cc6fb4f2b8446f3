#include "legacy/glegacyDriver.h"
#include "legacy/glegacyMask.h"
#include "legacy/glegacyParameter.h"
#include "store/gstation.h"

namespace {

// Programs name a driver's responses and commands too.
stationTables::innerTableList driverTables(jhashDatabaseObject& entry)
{
    glegacyDriver& driver = *jhashTypedDatabaseTable<glegacyDriver>::cast(&entry);
    return {&driver.responses(), &driver.commands(), nullptr};
}

} // namespace

jhashTypedDatabaseTable<glegacyDriver>& station::legacyDrivers()
{
    static jhashTypedDatabaseTable<glegacyDriver>& table =
        stationTables::make<glegacyDriver>(stationTables::legacyDrivers, 20, driverTables);
    return table;
}

jhashTypedDatabaseTable<glegacyMask>& station::legacyMasks()
{
    static jhashTypedDatabaseTable<glegacyMask>& table =
        stationTables::make<glegacyMask>(stationTables::legacyMasks, 100);
    return table;
}

jhashTypedDatabaseTable<glegacyParameter>& station::legacyParameters()
{
    static jhashTypedDatabaseTable<glegacyParameter>& table =
        stationTables::make<glegacyParameter>(stationTables::legacyParameters, 10);
    return table;
}

jhashTypedDatabaseTable<glegacyDriver>& driverLibrary::legacyDrivers()
{
    static jhashTypedDatabaseTable<glegacyDriver>& table =
        stationTables::make<glegacyDriver>(stationTables::libraryLegacyDrivers, 20, driverTables);
    return table;
}

jhashTypedDatabaseTable<glegacyMask>& driverLibrary::legacyMasks()
{
    static jhashTypedDatabaseTable<glegacyMask>& table =
        stationTables::make<glegacyMask>(stationTables::libraryLegacyMasks, 100);
    return table;
}
