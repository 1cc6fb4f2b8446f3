#pragma once

#include "store/jhashTypedDatabaseTable.h"

class gobjectType;
class gregister;

// Makes the station's register table and installs the four register object
// types that share it. Every program that loads stations calls it once at
// start-up (through installStationModel); reaching the table or the types
// before is an internal fault.
void installRegisterTypes();

namespace station {
jhashTypedDatabaseTable<gregister>& registers();
} // namespace station

namespace objectTypes {
const gobjectType& bistateRegister();
const gobjectType& digitalRegister();
const gobjectType& analogRegister();
const gobjectType& stringRegister();
} // namespace objectTypes
