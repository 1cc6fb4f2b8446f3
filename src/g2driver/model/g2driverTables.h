#pragma once

#include "store/jhashTypedDatabaseTable.h"

class g2driver;
class gobjectType;

// Makes the station's and the library's G2 driver tables and installs the
// object type G2DRIVER. Every program that loads stations calls it once at
// start-up (through installStationModel); reaching the tables or the type
// before is an internal fault.
void installDriverTypes();

namespace station {
jhashTypedDatabaseTable<g2driver>& g2Drivers();
} // namespace station

// Where a device-driver library's G2 drivers go while it is read for import.
namespace driverLibrary {
jhashTypedDatabaseTable<g2driver>& g2Drivers();
} // namespace driverLibrary

namespace objectTypes {
const gobjectType& g2Driver();
} // namespace objectTypes
