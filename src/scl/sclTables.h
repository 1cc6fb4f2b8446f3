#pragma once

#include "store/jhashTypedDatabaseTable.h"

class gobjectType;
class gsclProgram;

// Makes the station's SCL program table and installs the object type
// PROGRAM. Every program that loads stations calls it once at start-up
// (through installStationModel); reaching the table or the type before is an
// internal fault.
void installSclTypes();

namespace station {
jhashTypedDatabaseTable<gsclProgram>& programs();
} // namespace station

namespace objectTypes {
const gobjectType& program();
} // namespace objectTypes
