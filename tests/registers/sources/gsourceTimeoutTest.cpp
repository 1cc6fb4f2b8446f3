/*
 * Exercises the timeout source of a bistate register: the text it reads and writes, the lines it
 * refuses, the use links on its port and device, and how a batch moves it elsewhere. The text
 * tests load a register, reach its source through the bistate supplement and compare statuses or
 * written lines. The rebinding tests load one register, put its source back on COM1 with set
 * before each row, then run resolveReferences and look at the result, the log and the links. Ports
 * sit in a station-wide table, so the text rows call emptyAll before they load.
 */
#include "registers/sources/gsourceTimeout.h"

#include "ports/gdevice.h"
#include "ports/glegacyDevice.h"
#include "ports/gserialPort.h"
#include "ports/portTables.h"
#include "registers/gbistateSupplement.h"
#include "registers/gregisterBatchOptions.h"
#include "registers/registerTestSupport.h"

#include <string>

namespace {

// Gives the form the writer produces, tabs and the LEVEL NONE line included, so one string can
// serve as both input and expected output.
std::string block(const std::string& fields)
{
    return "BISTATE_REG R\n\tLEVEL\t\tNONE\n\tSOURCE\t\tTIMEOUT\n" + fields + "\tEND\nEND\n";
}

class timeoutTest : public registerTest {
protected:
    // Finds before it defines, so a port that a loaded register already brought into the table is
    // returned as the same object and pointers can be compared.
    static gserialPort* port(const char* tag)
    {
        gserialPort* p = station::serialPorts().find(tag);
        return p ? p : station::serialPorts().define(tag);
    }
    static glegacyDevice* legacy(const char* portTag, const char* tag)
    {
        glegacyDevice* d = port(portTag)->getLegacyDevice(tag);
        d->setDefined(1);
        return d;
    }
    static gdevice* g2(const char* portTag, const char* tag)
    {
        gdevice* d = port(portTag)->getDevice(tag);
        d->setDefined(1);
        return d;
    }
    // The reference holds only as long as the register keeps this source; newPingSource, for one,
    // replaces it.
    static gsourceTimeout& timeoutOf(gregister* reg)
    {
        return sourceAs<gsourceTimeout>(reg->getBistateSupplement()->getSource());
    }
};

TEST_F(timeoutTest, WritesWhatItReads)
{
    // The last row has a comma inside the port tag: without its quotes, North and 2 would read
    // back as separate values.
    const char* cases[] = {
        "\t\tG2DEVICE\tCOM1, P1\n",
        "\t\tDEVICE\t\tCOM1, Meter\n",
        "\t\tPORT\t\tCOM1\n",
        "\t\tDEVICE\t\t\"North, 2\", Meter 1\n",
    };
    for (const char* fields : cases) {
        // Each row defines the tag R again, so nothing of the previous row may remain.
        emptyAll();
        EXPECT_EQ(roundTrip(block(fields)), block(fields));
    }
    // The older two-line form, in either order, is one DEVICE line.
    for (const char* older : {"DRIVER Meter\nPORT COM1\n", "PORT COM1\nDRIVER Meter\n"}) {
        emptyAll();
        gregister* reg = loadRegister(std::string("BISTATE_REG R\nSOURCE TIMEOUT\n") + older + "END\nEND\n").reg;
        EXPECT_EQ(writtenRegister(*reg), block("\t\tDEVICE\t\tCOM1, Meter\n")) << older;
        EXPECT_EQ(timeoutOf(reg).getLegacyDevice(), port("COM1")->legacyDevices().find("Meter"));
    }
}

TEST_F(timeoutTest, Refusals)
{
    // A row is what follows SOURCE TIMEOUT. PORT COM1 is complete alone and means the whole port,
    // while DRIVER M still lacks a port at END. PORT followed by G2DEVICE counts as a repeat,
    // since both name the port.
    struct {
        const char* lines;
        gloadStatus status;
    } cases[] = {
        {"DEVICE COM1\n", gload::invalidValue},
        {"DEVICE COM1, M, X\n", gload::invalidValue},
        {"G2DEVICE \"\", M\n", gload::invalidValue},
        {"PORT A, B\n", gload::invalidValue},
        {"DRIVER A, B\n", gload::invalidValue},
        {"PORT COM1\nPORT COM1\n", gload::alreadyLoaded},
        {"PORT COM1\nG2DEVICE COM1, P\n", gload::alreadyLoaded},
        {"DEVICE COM1, M\nDRIVER M\n", gload::alreadyLoaded},
        {"DRIVER M\nDRIVER M\n", gload::alreadyLoaded},
        {"END\n", gload::incomplete},
        {"DRIVER M\nEND\n", gload::incomplete},
        {"PORT COM1\nEND\n", gload::accepted},
    };
    for (auto [lines, status] : cases) {
        emptyAll();
        // Only the answer to the last line is compared; earlier lines just set the state. The END
        // in a row closes the source and leaves the register open, hence accepted for the good
        // one.
        EXPECT_EQ(loadRegister(std::string("BISTATE_REG R\nSOURCE TIMEOUT\n") + lines).last(), status) << lines;
    }
    // Only bistate registers have timeout sources.
    emptyAll();
    EXPECT_NE(loadRegister("DIGITAL_REG R\nSOURCE TIMEOUT\n").last(), gload::accepted);
}

TEST_F(timeoutTest, PortAndDeviceListTheRegister)
{
    // Created before the load, so the pointer comparison below shows that the source took the
    // existing device.
    gdevice* p1 = g2("COM1", "P1");
    gregister* reg = loadRegister("BISTATE_REG R\nTITLE Pump lost\nSOURCE TIMEOUT\nG2DEVICE COM1, P1\nEND\nEND\n").reg;
    // The register is listed by its title; in the tests below, where it has none, by its tag R.
    EXPECT_EQ(users(port("COM1")->usedBy()), "\nThe register Pump lost");
    EXPECT_EQ(users(*p1), "\nThe register Pump lost");
    EXPECT_EQ(timeoutOf(reg).getDevice(), p1);

    // Replacing the source must drop the links on both the port and the device.
    reg->getBistateSupplement()->newPingSource();
    EXPECT_TRUE(port("COM1")->usedBy().isUnused());
    EXPECT_TRUE(p1->isUnused());
}

// The batch's port change and device renaming, with what is kept when a
// device cannot be found.
TEST_F(timeoutTest, Rebinding)
{
    // COM1 gets legacy Meter1 to Meter4; COM2 gets only a legacy Meter1 and a G2 Meter2. Meter3
    // and Meter4 are therefore missing on COM2, and Meter9 on both ports.
    glegacyDevice* m1 = legacy("COM1", "Meter1");
    legacy("COM1", "Meter2");
    glegacyDevice* m3 = legacy("COM1", "Meter3");
    legacy("COM1", "Meter4");
    legacy("COM2", "Meter1");
    g2("COM2", "Meter2");
    gregister* reg = loadRegister("BISTATE_REG R\nSOURCE TIMEOUT\nDEVICE COM1, Meter1\nEND\nEND\n").reg;
    gsourceTimeout& source = timeoutOf(reg);

    // The result counts the changes made: one for the port, one for a renamed device. Meter1 moved
    // and renamed to Meter2 gives 2. Meter3 renamed to Meter4 gives 1, because COM2 has no Meter4
    // and the source stays on COM1 with the new device.
    struct step {
        glegacyDevice* from; // the device on COM1 the step starts with; nullptr: the whole port
        bool movePort;
        const char* find; // nullptr: no renaming
        const char* replace;
        int result;
        const char* port;
        const char* device;
        bool g2;
        const char* log;
    } steps[] = {
        {m1, false, nullptr, nullptr, 0, "COM1", "Meter1", false, ""},
        {m1, false, "1", "9", 0, "COM1", "Meter1", false,
         "\nThe serial device Meter9 specified by R is not in port COM1: retained device Meter1"},
        {m1, false, "1", "2", 1, "COM1", "Meter2", false, ""},
        // A replacement that gives the same tag changes nothing.
        {m1, false, "1", "1", 0, "COM1", "Meter1", false, ""},
        {m1, true, nullptr, nullptr, 1, "COM2", "Meter1", false, ""},
        // A legacy device's new tag found among the target's G2 devices.
        {m1, true, "1", "2", 2, "COM2", "Meter2", true, ""},
        {m1, true, "1", "9", 1, "COM2", "Meter1", false,
         "\nThe serial device Meter9 specified by R is not in port COM2: retained device Meter1"},
        {m3, true, nullptr, nullptr, 0, "COM1", "Meter3", false,
         "\nThe serial device Meter3 specified by R is not in port COM2: retained port COM1"},
        {m3, true, "3", "4", 1, "COM1", "Meter4", false,
         "\nThe serial device Meter4 specified by R is not in port COM2: retained port COM1"},
        {m3, true, "3", "9", 0, "COM1", "Meter3", false,
         "\nThe serial device Meter9 specified by R is not in port COM2: retained device Meter3 in port COM1"},
        {nullptr, true, nullptr, nullptr, 1, "COM2", "", false, ""},
    };
    for (const step& s : steps) {
        // Undoes the previous step, so the order of the steps doesn't matter.
        source.set(port("COM1"), nullptr, s.from);
        gregisterBatchOptions options;
        if (s.movePort) {
            options.fromPort = port("COM1");
            options.toPort = port("COM2");
        }
        if (s.find) {
            options.devices.on = true;
            // The search text is part of a tag: 1 replaced by 9 turns Meter1 into Meter9.
            options.devices.find.assign(s.find);
            options.devices.replace.assign(s.replace);
        }
        gstr log("");
        EXPECT_EQ(source.resolveReferences(options, log, nullptr), s.result) << s.log;
        EXPECT_EQ(source.getPort()->getTag().view(), s.port);
        const gstr* device = source.getDevice()          ? &source.getDevice()->getName()
                             : source.getLegacyDevice() ? &source.getLegacyDevice()->getName()
                                                        : nullptr;
        EXPECT_EQ(device ? std::string(device->view()) : std::string(), s.device);
        EXPECT_EQ(source.getDevice() != nullptr, s.g2);
        EXPECT_EQ(log.view(), s.log);
        // The exact text also shows that the port lists the register once, however often the
        // source was set or moved.
        EXPECT_EQ(users(source.getPort()->usedBy()), "\nThe register R");
    }
}

// A port may hold a G2 device and a legacy device under one tag: the source
// follows a port change or a renaming to the device of its own kind.
TEST_F(timeoutTest, RebindingKeepsTheDevicesKindWhereBothKindsShareATag)
{
    // With Pump present in both kinds on both ports, a search by tag alone could return the wrong
    // kind.
    for (const char* p : {"COM1", "COM2"}) {
        legacy(p, "Pump");
        g2(p, "Pump");
    }
    // Old exists on COM1 only, so a row that also changes the port succeeds only if the new tag is
    // what is looked up on COM2.
    legacy("COM1", "Old");
    g2("COM1", "Old");
    gregister* reg = loadRegister("BISTATE_REG R\nSOURCE TIMEOUT\nPORT COM1\nEND\nEND\n").reg;
    gsourceTimeout& source = timeoutOf(reg);

    const struct {
        const char* name;
        const char* from; // the device on COM1 the row starts with
        bool g2;          // its kind, and the kind it must keep
        bool movePort;
        bool rename;      // Old becomes Pump
        const char* port;
    } rows[] = {
        {"legacy, port changed", "Pump", false, true, false, "COM2"},
        {"G2, port changed", "Pump", true, true, false, "COM2"},
        {"legacy, renamed", "Old", false, false, true, "COM1"},
        {"G2, renamed", "Old", true, false, true, "COM1"},
        {"legacy, port changed and renamed", "Old", false, true, true, "COM2"},
        {"G2, port changed and renamed", "Old", true, true, true, "COM2"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        gserialPort* com1 = port("COM1");
        if (r.g2)
            source.set(com1, com1->devices().find(r.from), nullptr);
        else
            source.set(com1, nullptr, com1->legacyDevices().find(r.from));
        gregisterBatchOptions options;
        if (r.movePort) {
            options.fromPort = com1;
            options.toPort = port("COM2");
        }
        if (r.rename) {
            options.devices.on = true;
            options.devices.find.assign("Old");
            options.devices.replace.assign("Pump");
        }
        gstr log("");
        // The exact counts are checked in Rebinding; here it is enough that something changed.
        EXPECT_GT(source.resolveReferences(options, log, nullptr), 0);
        EXPECT_EQ(log.view(), "");
        gserialPort* where = port(r.port);
        EXPECT_EQ(source.getPort(), where);
        // The other kind's getter must give null, or the source would hold two devices.
        if (r.g2) {
            EXPECT_EQ(source.getDevice(), where->devices().find("Pump"));
            EXPECT_EQ(source.getLegacyDevice(), nullptr);
        } else {
            EXPECT_EQ(source.getLegacyDevice(), where->legacyDevices().find("Pump"));
            EXPECT_EQ(source.getDevice(), nullptr);
        }
    }
}

} // namespace
