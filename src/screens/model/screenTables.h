#pragma once

#include "store/jhashTypedDatabaseTable.h"

class fscreen;
class gimage;
class gobjectType;

// Makes the station's image and screen tables and installs the object types
// IMAGE and SCREEN. Every program that loads stations calls it once at
// start-up (through installStationModel); reaching the tables or the types
// before is an internal fault.
void installScreenTypes();

namespace station {
jhashTypedDatabaseTable<gimage>& images();
jhashTypedDatabaseTable<fscreen>& screens();
} // namespace station

namespace objectTypes {
const gobjectType& image();
const gobjectType& screen();
} // namespace objectTypes
