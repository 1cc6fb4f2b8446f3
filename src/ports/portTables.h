#pragma once

#include "store/jhashTypedDatabaseTable.h"

class gobjectType;
class gserialPort;

// Makes the station's serial port table, installs the object type PORT and
// the operations by which a G2 driver holds its initialization sequences.
// Every program that loads stations calls it once at start-up (through
// installStationModel); reaching the table or the type before is an
// internal fault.
void installPortTypes();

namespace station {
jhashTypedDatabaseTable<gserialPort>& serialPorts();
} // namespace station

namespace objectTypes {
const gobjectType& serialPort();
} // namespace objectTypes
