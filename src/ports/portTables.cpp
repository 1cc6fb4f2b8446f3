#include "ports/gserialPort.h"
#include "store/gstation.h"

namespace {

// Programs name a port's devices and legacy devices too.
stationTables::innerTableList portTables(jhashDatabaseObject& entry)
{
    gserialPort& port = *jhashTypedDatabaseTable<gserialPort>::cast(&entry);
    return {&port.devices(), port.legacyDevicesIfAny(), nullptr};
}

} // namespace

jhashTypedDatabaseTable<gserialPort>& station::serialPorts()
{
    static jhashTypedDatabaseTable<gserialPort>& table =
        stationTables::make<gserialPort>(stationTables::serialPorts, 32, portTables);
    return table;
}
