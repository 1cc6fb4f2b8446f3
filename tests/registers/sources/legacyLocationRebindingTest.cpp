/*
 * Runs batches of reference changes over direct and literal legacy sources and checks what becomes
 * of their locations. Each test loads a register from text on top of the station's ports and
 * drivers, fills in the batch options and calls resolveReferences. The result is then checked
 * through the returned number of changes, the location the source ends up with and the lines added
 * to the log. The options and the log belong to the fixture, so within one test they carry over
 * from call to call until they are reset. A test that loads R more than once empties the register
 * table in between.
 */
#include "legacyStation.h"

#include "legacy/glegacyDriver.h"
#include "ports/gserialPort.h"
#include "ports/portTables.h"
#include "registers/gdigitalSupplement.h"
#include "registers/gstringSupplement.h"
#include "registers/registerTables.h"
#include "registers/sources/gsourceLegacyDirect.h"
#include "registers/sources/gsourceLegacyLiteral.h"

#include <string>

namespace {

class legacyRebindingTest : public legacyStationTest {
protected:
    // A direct source of the register R at port, device and response.
    gsourceLegacyDirect& direct(const std::string& response, const std::string& more = "")
    {
        // The extra text lands inside the source block, ahead of the first END, so it can add
        // source lines such as "OFFSET 5\n". The first END closes the source and the second closes
        // the register.
        std::string text = "DIGITAL_REG R\nSOURCE DIRECT\nRESPONSE " + response + "\nTYPE DECIMAL\n" + more + "END\nEND\n";
        gregister* reg = loadRegister(text).reg;
        // The source belongs to the register, so the reference must not be used once the registers
        // have been emptied.
        return sourceAs<gsourceLegacyDirect>(reg->getDigitalSupplement()->getSource());
    }

    // Builds the location from tags, not titles, in the form of a RESPONSE line. The result can
    // thus be compared with the text a source was loaded from: port North gives "North" here,
    // while the log calls it "North line".
    static std::string where(const gsourceSerialInterface& location)
    {
        return location.getPort()->getTag().view().data() + std::string(", ") +
               location.getDriver()->getTag().view().data() + ", " + location.getResponse()->getName().view().data();
    }

    static gserialPort* port(const char* tag) { return station::serialPorts().find(tag); }

    // Switches on the device change, which is off in fresh options. The pair is compared with
    // matching case.
    static void renameDevices(gregisterBatchOptions& options, const char* find, const char* replace)
    {
        options.devices.on = true;
        options.devices.find = find;
        options.devices.replace = replace;
        options.devices.matchCase = true;
    }

    // The same for serial objects, which in these tests are the responses of a driver.
    static void renameBuffers(gregisterBatchOptions& options, const char* find, const char* replace)
    {
        options.serialObjects.on = true;
        options.serialObjects.find = find;
        options.serialObjects.replace = replace;
        options.serialObjects.matchCase = true;
    }

    // The test framework builds a new fixture for each test, so both start out unset in each of
    // them.
    gregisterBatchOptions options;
    gstr log{""};
};

TEST_F(legacyRebindingTest, NothingAskedOfTheLocationChangesNothing)
{
    auto& source = direct("North, Meter, Status");
    // The source is on North, so a move from South does not concern it. Empty has no Meter, yet
    // the log stays empty too: a location the move does not apply to is not reported as kept.
    options.fromPort = port("South");
    options.toPort = port("Empty");
    EXPECT_EQ(source.resolveReferences(options, log, nullptr), 0);
    EXPECT_EQ(where(source.location()), "North, Meter, Status");
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(legacyRebindingTest, MovesToAnotherPortThatHasTheDevice)
{
    auto& source = direct("North, Meter, Status");
    options.fromPort = port("North");
    options.toPort = port("South");
    // The port is the only part that changes, so the count is 1.
    EXPECT_EQ(source.resolveReferences(options, log, nullptr), 1);
    EXPECT_EQ(where(source.location()), "South, Meter, Status");
    // The description uses titles where there are some. South has no title and gives its tag, and
    // its Meter has none of its own and gives the title of the driver.
    EXPECT_EQ(source.location().describe().view(), "South - Meter, legacy - Status");
    EXPECT_TRUE(log.isEmpty());
    // The move must also carry the usage records along: the new port lists the register, and the
    // old port and its device are left without users.
    EXPECT_EQ(users(port("South")->usedBy()), "\nThe register R");
    EXPECT_TRUE(port("North")->usedBy().isUnused());
    EXPECT_TRUE(port("North")->legacyDevices().find("Meter")->isUnused());
}

// One row of the table below: a location on port North, the changes asked for and the outcome
// expected.
struct keptCase {
    const char* location;
    const char* devices[2];  // find, replace; empty: no device change
    const char* buffers[2];  // find, replace; empty: no buffer change
    const char* toPort;      // from North, or none
    // Port, device and response count one each when they really change, so a full move from
    // "North, Meter, Value" to "South, Valve, Position" gives 3, and a refused change gives
    // nothing.
    int changes;
    const char* result;
    // The whole log text. Each entry starts with a line break, and an empty string means that
    // nothing was refused.
    const char* log;
};

// What the location ends up with, and why a wanted object was kept.
TEST_F(legacyRebindingTest, KeepsWhatDoesNotExistAndSaysWhy)
{
    // A new driver is only taken if it has the wanted response and is in the wanted port;
    // otherwise as much as possible is changed without it. With Meter to Valve and North to South
    // for "North, Meter, Status", South has a Valve, but that driver has only Position. Meter is
    // therefore kept, and as South has a Meter with Status, the port still changes: one change and
    // one log line.
    const keptCase cases[] = {
        {"North, Pump, Status", {"", ""}, {"", ""}, "South", 0, "North, Pump, Status",
         "\nThe device driver Pump specified by R is not in port South: retained port North line"},
        {"North, Meter, Status", {"", ""}, {"Status", "State"}, nullptr, 0, "North, Meter, Status",
         "\nThe response State specified by R is not in device driver Meter, legacy: retained response Status"},
        {"North, Pump, Status", {"", ""}, {"Status", "State"}, nullptr, 1, "North, Pump, State", ""},
        {"North, Pump, Status", {"Pump", "Valve"}, {"", ""}, nullptr, 0, "North, Pump, Status",
         "\nThe device driver Valve specified by R is not in port North line: retained driver Pump"},
        {"North, Meter, Status", {"Meter", "Pump"}, {"", ""}, "South", 1, "South, Meter, Status",
         "\nThe device driver Pump specified by R is not in port South: retained driver Meter, legacy"},
        {"North, Meter, Status", {"Meter", "Pump"}, {"", ""}, nullptr, 1, "North, Pump, Status", ""},
        {"North, Meter, Status", {"Meter", "Valve"}, {"", ""}, "South", 1, "South, Meter, Status",
         "\nThe response Status specified by R is not in device driver Valve: retained driver Meter, legacy"},
        {"North, Meter, Value", {"Meter", "Valve"}, {"Value", "Position"}, "South", 3, "South, Valve, Position", ""},
        {"North, Meter, Value", {"Meter", "Valve"}, {"Value", "Level"}, "South", 1, "South, Meter, Value",
         "\nThe response Level specified by R is not in device driver Valve: retained response Value in driver "
         "Meter, legacy"},
        {"North, Pump, State", {"Pump", "Valve"}, {"State", "Level"}, "South", 0, "North, Pump, State",
         "\nThe response Level of device driver Valve specified by R is not in port South: retained response "
         "State in driver Pump of port North line"},
        // The port is kept where the target lacks the device, and what else
        // the location can have is still changed on the old port.
        {"North, Pump, Status", {"", ""}, {"Status", "State"}, "South", 1, "North, Pump, State",
         "\nThe device driver Pump specified by R is not in port South: retained port North line"},
        {"North, Pump, State", {"Pump", "Valve"}, {"State", "Status"}, "South", 1, "North, Pump, Status",
         "\nThe response Status of device driver Valve specified by R is not in port South: retained driver Pump "
         "of port North line"},
        {"North, Pump, Status", {"Pump", "Valve"}, {"", ""}, "South", 0, "North, Pump, Status",
         "\nThe response Status of device driver Valve specified by R is not in port South: retained driver Pump "
         "of port North line"},
        {"North, Pump, Status", {"Pump", "Valve"}, {"", ""}, "Empty", 0, "North, Pump, Status",
         "\nThe device driver Valve specified by R is not in port Empty: retained driver Pump in port North line"},
        // Driver and port kept, the response the old driver has is taken.
        {"North, Pump, Status", {"Pump", "Valve"}, {"Status", "State"}, "Empty", 1, "North, Pump, State",
         "\nThe device driver Valve specified by R is not in port Empty: retained driver Pump in port North line"},
        // The new driver stays on the old port, which lacks the new
        // response: a line for the response, then one for the port.
        {"North, Meter, Status", {"Meter", "Pump"}, {"Status", "Value"}, "Empty", 1, "North, Pump, Status",
         "\nThe response Value specified by R is not in device driver Pump: retained response Status"
         "\nThe device driver Pump specified by R is not in port Empty: retained port North line"},
    };
    for (const keptCase& c : cases) {
        SCOPED_TRACE(c.location + std::string(" ") + c.devices[1] + c.buffers[1]);
        // The steps below only switch changes on, so without fresh options a rename or a port pair
        // of an earlier row would still apply.
        options = gregisterBatchOptions{};
        if (*c.devices[0])
            renameDevices(options, c.devices[0], c.devices[1]);
        if (*c.buffers[0])
            renameBuffers(options, c.buffers[0], c.buffers[1]);
        // A row without a target port leaves both ports unset, which asks for no move.
        if (c.toPort) {
            options.fromPort = port("North");
            options.toPort = port(c.toPort);
        }
        // Entries are added to what the log already holds, so it has to be empty before each row.
        log.assign("");
        auto& source = direct(c.location);
        EXPECT_EQ(source.resolveReferences(options, log, nullptr), c.changes);
        EXPECT_EQ(where(source.location()), c.result);
        EXPECT_EQ(log.view(), c.log);
        // Makes room for the next R and ends the life of the source used above.
        emptyRegisters();
    }
}

// Typed locations add the shift to offsets at or above the minimum, of the
// named data buffer or of any; untyped ones never shift.
TEST_F(legacyRebindingTest, ShiftsTypedOffsetsOnly)
{
    // Offset 5 is just at the minimum and becomes 8; offset 4 below is just under it and stays.
    options.offsetShift = 3;
    options.minimumOffset = 5;
    EXPECT_EQ(direct("North, Meter, Status", "OFFSET 5\n").resolveReferences(options, log, nullptr), 1);
    // The source is looked up again through the register table, as the reference from direct() was
    // not kept.
    EXPECT_EQ(sourceAs<gsourceLegacyDirect>(station::registers().find("R")->getDigitalSupplement()->getSource())
                  .location()
                  .getOffset(),
              8);
    emptyRegisters();
    EXPECT_EQ(direct("North, Meter, Status", "OFFSET 4\n").resolveReferences(options, log, nullptr), 0);
    emptyRegisters();
    // The source reads Status, so a shift meant for Value passes it by even though its offset is
    // high enough.
    options.dataBufferName = "Value";
    EXPECT_EQ(direct("North, Meter, Status", "OFFSET 5\n").resolveReferences(options, log, nullptr), 0);
    emptyRegisters();
    options.dataBufferName = "Status";
    EXPECT_EQ(direct("North, Meter, Status", "OFFSET 5\n").resolveReferences(options, log, nullptr), 1);
    emptyRegisters();

    // The options still ask for a shift of Status from offset 5 on, which this location would
    // meet. Only the lack of a type keeps it from shifting.
    gregister* literal = loadRegister("STRING_REG L\nSOURCE LITERAL\nRESPONSE North, Meter, Status\nOFFSET 5\nEND\nEND\n").reg;
    EXPECT_EQ(literal->getStringSupplement()->getSource()->resolveReferences(options, log, nullptr), 0);
    EXPECT_TRUE(log.isEmpty());
}

// An offset that would leave the range a file can hold is not shifted.
TEST_F(legacyRebindingTest, RefusesAShiftBeyondTheOffsetRange)
{
    options.offsetShift = 10;
    // 2147483640 + 10 is 2147483650, which is 3 above the largest 32-bit signed number,
    // 2147483647.
    auto& source = direct("North, Meter, Status", "OFFSET 2147483640\n");
    EXPECT_EQ(source.resolveReferences(options, log, nullptr), 0);
    // The old offset must survive whole, neither wrapped nor cut to the limit.
    EXPECT_EQ(source.location().getOffset(), 2147483640);
    EXPECT_EQ(log.view(), "\nThe data buffer offset of R cannot be shifted by 10: retained offset 2147483640");
}

} // namespace
