/*
 * Creates two separate tables of G2 drivers, one for the station and one for a library being
 * imported, and ties both to a single object type. The accessors reach them through one holder
 * that installDriverTypes() must fill first.
 */
#include "g2driver/model/g2driverTables.h"

#include "g2driver/model/g2driver.h"
#include "store/gobjectType.h"
#include "store/stationTables.h"

namespace {

constexpr int nameDriver = 20026;

// Programs name a driver's commands, data objects and programs too.
stationTables::innerTableList driverTables(jhashDatabaseObject& entry)
{
    g2driver& driver = *jhashTypedDatabaseTable<g2driver>::cast(&entry);
    return {&driver.commands(), &driver.dataObjects(), &driver.programs()};
}

// The tables are declared before g2Driver because members are initialised in that order and its
// initialiser uses both.
struct driverTypes {
    jhashTypedDatabaseTable<g2driver>& drivers = stationTables::make<g2driver>(20, driverTables);
    jhashTypedDatabaseTable<g2driver>& libraryDrivers = stationTables::make<g2driver>(20, driverTables);
    gobjectType g2Driver{"G2DRIVER", drivers, &libraryDrivers, false, nameDriver};

    driverTypes() { installObjectType(g2Driver); }
};

// Constant initialisation keeps the holder independent of the order in which other static objects
// are constructed.
constinit stationTables::installed<driverTypes> types("G2 driver tables used before installDriverTypes()");

} // namespace

void installDriverTypes() { types.install(); }

jhashTypedDatabaseTable<g2driver>& station::g2Drivers() { return types->drivers; }

jhashTypedDatabaseTable<g2driver>& driverLibrary::g2Drivers() { return types->libraryDrivers; }

const gobjectType& objectTypes::g2Driver() { return types->g2Driver; }
