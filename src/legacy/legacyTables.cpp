/*
 * Creates the tables and object types for legacy drivers, masks and parameters together, in one
 * structure that installLegacyTypes() builds. The accessors in the three namespaces all reach into
 * that structure, so they can be used only after the installation. Drivers and masks have a
 * station table and a library table under one object type.
 */
#include "legacy/legacyTables.h"

#include "legacy/glegacyDriver.h"
#include "legacy/glegacyMask.h"
#include "legacy/glegacyParameter.h"
#include "store/gobjectType.h"
#include "store/stationTables.h"

namespace {

constexpr int nameLegacyDriver = 20093;
constexpr int nameLegacyMask = 20094;
constexpr int nameParameter = 20168;

// Programs name a driver's responses and commands too.
stationTables::innerTableList driverTables(jhashDatabaseObject& entry)
{
    glegacyDriver& driver = *jhashTypedDatabaseTable<glegacyDriver>::cast(&entry);
    return {&driver.responses(), &driver.commands(), nullptr};
}

struct legacyTypes {
    // Members are initialised in the order of declaration: the tables must stay above the object
    // types, whose initialisers take references to them.
    jhashTypedDatabaseTable<glegacyDriver>& drivers = stationTables::make<glegacyDriver>(20, driverTables);
    jhashTypedDatabaseTable<glegacyMask>& masks = stationTables::make<glegacyMask>(100);
    jhashTypedDatabaseTable<glegacyParameter>& parameters = stationTables::make<glegacyParameter>(10);
    jhashTypedDatabaseTable<glegacyDriver>& libraryDrivers = stationTables::make<glegacyDriver>(20, driverTables);
    jhashTypedDatabaseTable<glegacyMask>& libraryMasks = stationTables::make<glegacyMask>(100);
    gobjectType legacyDriver{"DRIVER", drivers, &libraryDrivers, false, nameLegacyDriver};
    gobjectType legacyMask{"MASK", masks, &libraryMasks, false, nameLegacyMask};
    // Parameters have no library table, hence the null pointer where the other two types pass one.
    gobjectType legacyParameter{"PARAMETER", parameters, nullptr, false, nameParameter};

    legacyTypes()
    {
        // The body runs after all members are initialised, so each type is complete when it is
        // installed.
        for (gobjectType* type : {&legacyDriver, &legacyMask, &legacyParameter})
            installObjectType(*type);
    }
};

// constinit makes the holder itself ready before any code runs, independent of the order in which
// other globals are initialised.
constinit stationTables::installed<legacyTypes> types("legacy tables used before installLegacyTypes()");

} // namespace

void installLegacyTypes() { types.install(); }

namespace station {
jhashTypedDatabaseTable<glegacyDriver>& legacyDrivers() { return types->drivers; }
jhashTypedDatabaseTable<glegacyMask>& legacyMasks() { return types->masks; }
jhashTypedDatabaseTable<glegacyParameter>& legacyParameters() { return types->parameters; }
} // namespace station

namespace driverLibrary {
jhashTypedDatabaseTable<glegacyDriver>& legacyDrivers() { return types->libraryDrivers; }
jhashTypedDatabaseTable<glegacyMask>& legacyMasks() { return types->libraryMasks; }
} // namespace driverLibrary

namespace objectTypes {
const gobjectType& legacyDriver() { return types->legacyDriver; }
const gobjectType& legacyMask() { return types->legacyMask; }
const gobjectType& legacyParameter() { return types->legacyParameter; }
} // namespace objectTypes
