#include "g2driver/model/g2driver.h"
#include "store/gstation.h"

namespace {

// Programs name a driver's commands, data objects and programs too.
stationTables::innerTableList driverTables(jhashDatabaseObject& entry)
{
    g2driver& driver = *jhashTypedDatabaseTable<g2driver>::cast(&entry);
    return {&driver.commands(), &driver.dataObjects(), &driver.programs()};
}

} // namespace

jhashTypedDatabaseTable<g2driver>& station::g2Drivers()
{
    static jhashTypedDatabaseTable<g2driver>& table =
        stationTables::make<g2driver>(stationTables::g2Drivers, 20, driverTables);
    return table;
}

jhashTypedDatabaseTable<g2driver>& driverLibrary::g2Drivers()
{
    static jhashTypedDatabaseTable<g2driver>& table =
        stationTables::make<g2driver>(stationTables::libraryG2Drivers, 20, driverTables);
    return table;
}
