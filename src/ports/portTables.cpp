/*
 * Builds the serial port table and its object type as one object when installPortTypes() runs, and
 * hands the G2 driver model three functions for making, deleting and storing its command
 * sequences. The accessors at the end read that same object, so they need the installation first.
 */
#include "ports/portTables.h"

#include "g2driver/model/driverSequences.h"
#include "ports/gcommandSequence.h"
#include "ports/gserialPort.h"
#include "store/gobjectType.h"
#include "store/stationTables.h"

#include <memory>

namespace {

constexpr int nameSerialPort = 20173;

// Programs name a port's devices and legacy devices too.
stationTables::innerTableList portTables(jhashDatabaseObject& entry)
{
    gserialPort& port = *jhashTypedDatabaseTable<gserialPort>::cast(&entry);
    // The legacy table is asked for with the call that does not create it, so a port without
    // legacy devices stays as it is and gives null here.
    return {&port.devices(), port.legacyDevicesIfAny(), nullptr};
}

struct portTypes {
    // Declared before the type, whose initializer takes this table.
    jhashTypedDatabaseTable<gserialPort>& serialPorts = stationTables::make<gserialPort>(32, portTables);
    gobjectType serialPort{"PORT", serialPorts, nullptr, false, nameSerialPort};

    portTypes()
    {
        serialPort.setReferenceField("PORT", serialPorts);
        installObjectType(serialPort);
    }
};

constinit stationTables::installed<portTypes> types("serial port table used before installPortTypes()");

gcommandSequence* makeDriverSequence(g2driver& driver, int qualifier)
{
    auto sequence = std::make_unique<gcommandSequence>(gcommandSequence::driverInit, qualifier);
    sequence->setDriver(&driver);
    return sequence.release();
}

void deleteDriverSequence(gcommandSequence* sequence) noexcept { delete sequence; }

gstorable& storedSequence(gcommandSequence& sequence) noexcept { return sequence; }

} // namespace

void installPortTypes()
{
    types.install();
    installDriverSequences({makeDriverSequence, deleteDriverSequence, storedSequence});
}

jhashTypedDatabaseTable<gserialPort>& station::serialPorts() { return types->serialPorts; }

const gobjectType& objectTypes::serialPort() { return types->serialPort; }
