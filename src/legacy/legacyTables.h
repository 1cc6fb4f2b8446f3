#pragma once

#include "store/jhashTypedDatabaseTable.h"

class glegacyDriver;
class glegacyMask;
class glegacyParameter;
class gobjectType;

// Makes the station's tables of legacy drivers, data masks and parameters
// and the library tables of drivers and masks, and installs the object types
// DRIVER, MASK and PARAMETER. Every program that loads stations calls it
// once at start-up (through installStationModel); reaching the tables or the
// types before is an internal fault.
void installLegacyTypes();

namespace station {
jhashTypedDatabaseTable<glegacyDriver>& legacyDrivers();
jhashTypedDatabaseTable<glegacyMask>& legacyMasks();
jhashTypedDatabaseTable<glegacyParameter>& legacyParameters();
} // namespace station

// Where a device-driver library's legacy drivers and masks go while it is
// read for import.
namespace driverLibrary {
jhashTypedDatabaseTable<glegacyDriver>& legacyDrivers();
jhashTypedDatabaseTable<glegacyMask>& legacyMasks();
} // namespace driverLibrary

namespace objectTypes {
const gobjectType& legacyDriver();
const gobjectType& legacyMask();
const gobjectType& legacyParameter();
} // namespace objectTypes
