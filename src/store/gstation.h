#pragma once

#include "store/jhashTypedDatabaseTable.h"

#include <array>
#include <cstdint>
#include <memory>

class fscreen;
class g2driver;
class gimage;
class glegacyDriver;
class glegacyMask;
class glegacyParameter;
class gregister;
class gsabusRequest;
class gsclProgram;
class gserialPort;

// The tables of the open station, one per object type (the four register
// kinds share one), and the three library tables that hold a device-driver
// library while it is read for import. The subsystem that owns a table's
// objects defines its accessor (portTables.cpp, screenTables.cpp, ...) and
// makes the table on first use; loading and closing empty and refill them.
namespace station {
jhashTypedDatabaseTable<gimage>& images();
jhashTypedDatabaseTable<fscreen>& screens();
jhashTypedDatabaseTable<glegacyDriver>& legacyDrivers();
jhashTypedDatabaseTable<glegacyMask>& legacyMasks();
jhashTypedDatabaseTable<gregister>& registers();
jhashTypedDatabaseTable<gserialPort>& serialPorts();
jhashTypedDatabaseTable<glegacyParameter>& legacyParameters();
jhashTypedDatabaseTable<gsclProgram>& programs();
jhashTypedDatabaseTable<gsabusRequest>& requests();
jhashTypedDatabaseTable<g2driver>& g2Drivers();
} // namespace station

namespace driverLibrary {
jhashTypedDatabaseTable<glegacyDriver>& legacyDrivers();
jhashTypedDatabaseTable<glegacyMask>& legacyMasks();
jhashTypedDatabaseTable<g2driver>& g2Drivers();
} // namespace driverLibrary

// Where those tables live until the end of the run. The store keeps them so
// that they are destroyed together in one fixed order, the last slot first,
// whichever was made first: an object's destructor may still reach objects
// of the tables after its own.
namespace stationTables {

enum slot : int {
    images,
    screens,
    legacyDrivers,
    legacyMasks,
    registers,
    serialPorts,
    legacyParameters,
    programs,
    requests,
    g2Drivers,
    libraryLegacyDrivers,
    libraryLegacyMasks,
    libraryG2Drivers,
    slotCount
};

// The tables inside one entry whose objects carry tags of their own (a
// port's devices, a driver's commands); the places left over are null.
using innerTableList = std::array<const jhashDatabaseTable*, 3>;
using innerTables = innerTableList (*)(jhashDatabaseObject& entry);

// Takes the table; a slot is filled once.
void keep(slot at, std::unique_ptr<jhashDatabaseTable> table, innerTables inner);

template <class E>
jhashTypedDatabaseTable<E>& make(slot at, int32_t bucketCount, innerTables inner = nullptr)
{
    auto table = std::make_unique<jhashTypedDatabaseTable<E>>(bucketCount);
    jhashTypedDatabaseTable<E>& made = *table;
    keep(at, std::move(table), inner);
    return made;
}

// How to reach the inner tables of a kept table's entries; null when its
// entries hold none, or the table is not kept here.
innerTables innerTablesOf(const jhashDatabaseTable& table);

} // namespace stationTables
