#pragma once

#include "store/jhashTypedDatabaseTable.h"

class gobjectType;
class gsabusRequest;

// Makes the station's SABus request table and installs the object type
// REQUEST. Every program that loads stations calls it once at start-up
// (through installStationModel); reaching the table or the type before is an
// internal fault.
void installSabusTypes();

namespace station {
jhashTypedDatabaseTable<gsabusRequest>& requests();
} // namespace station

namespace objectTypes {
const gobjectType& request();
} // namespace objectTypes
