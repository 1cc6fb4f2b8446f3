/*
 * Walks the station's serial ports and stops at the first defined one; with no ports the answer is
 * false.
 */
#include "registers/sources/ui/CBitCollectionSourcePane.h"

#include "foundation/jhashIterator.h"
#include "ports/gserialPort.h"
#include "ports/portTables.h"

bool stationHasDefinedPort()
{
    jhashTypedIterator<gserialPort> it(station::serialPorts());
    gserialPort* port = nullptr;
    while (it.get(port)) {
        if (port->isDefined())
            return true;
    }
    return false;
}
