/*
 * Tests the two kinds of device on a serial port, G2 and legacy: which lines they accept, what
 * they write back, how they are described to users of other objects, and how copying, moving and
 * clearing treat their contents. The fixture defines a titled port and one driver of each kind,
 * and its helpers read a device from lines and hand it back with the status of the load. Some
 * tests then reach both kinds through one common reference type, which must give the same answers
 * as the devices themselves.
 */
#include "g2driver/model/g2driver.h"
#include "g2driver/model/g2driverTables.h"
#include "legacy/glegacyDriver.h"
#include "legacy/legacyTables.h"
#include "portTestSupport.h"
#include "ports/gcommandRequest.h"
#include "ports/gcommandSequenceEntry.h"
#include "ports/gdevice.h"
#include "ports/gdeviceRef.h"
#include "ports/glegacyDevice.h"
#include "ports/gserialPort.h"
#include "ports/portTables.h"
#include "scl/gsclProgram.h"
#include "scl/sclTables.h"

#include <string>

namespace {

class deviceTest : public emptyStation {
protected:
    // Also called by the table tests after emptyAll, so it has to set every pointer again. Pump
    // gets a FIRST TIME sequence, which gives a device without sequences of its own something to
    // initialize with.
    void SetUp() override
    {
        emptyStation::SetUp();
        port = station::serialPorts().define("COM1");
        port->setTitle("North");
        pump = station::g2Drivers().define("Pump");
        ASSERT_EQ(feedLines(*pump, "PARAMETER Address, DIGITAL\nCOMMAND Start\nCR_TEMPLATE Set\nEND\n"
                                   "INIT_SEQUENCE FIRST TIME\nCOMMAND Start\nEND\nEND"),
                  gload::accepted);
        meter = station::legacyDrivers().define("Meter");
        ASSERT_EQ(feedLines(*meter, "COMMAND Read, R\nREPLY Ack, A"), gload::accepted);
    }
    // A G2 device of the port read from its lines; the status of its END.
    gloadStatus g2Status(const std::string& lines, gdevice*& device)
    {
        // The device is handed back even when a line is refused, so callers can look at what was
        // left.
        device = port->getDevice("D");
        return feedLines(*device, lines + "\nEND");
    }
    gloadStatus legacyStatus(const std::string& lines, glegacyDevice*& device)
    {
        device = port->getLegacyDevice("Meter");
        return feedLines(*device, lines + "\nEND");
    }

    gserialPort* port = nullptr;
    g2driver* pump = nullptr;
    glegacyDriver* meter = nullptr;
};

TEST_F(deviceTest, G2DeviceFields)
{
    struct row {
        const char* lines;
        gloadStatus status;
    };
    // DRIVER is the one line a G2 device cannot do without, and an empty title is allowed. RETRIES
    // must be above 0. A parameter of the wrong kind gives incomplete, while a malformed line or
    // an unreadable number gives invalidValue. ENABLE_CONTROL takes nothing on its own line.
    const row rows[] = {
        {"DRIVER Pump", gload::finished},
        {"TITLE x", gload::incomplete},
        {"DRIVER Pump\nTITLE \"\"", gload::finished},
        {"DRIVER Pump\nTITLE a\nTITLE b", gload::alreadyLoaded},
        {"DRIVER Pump\nDRIVER Pump", gload::alreadyLoaded},
        {"DRIVER Pump\nRETRIES 0", gload::invalidValue},
        {"DRIVER Pump\nRETRIES 2\nRETRIES 3", gload::alreadyLoaded},
        {"DRIVER Pump\nPARAMETER Address, DIGITAL, 4", gload::finished},
        {"DRIVER Pump\nPARAMETER Address, ANALOG, 4", gload::incomplete},
        {"DRIVER Pump\nPARAMETER Address, DIGITAL, 4\nPARAMETER Address, DIGITAL, 5", gload::alreadyLoaded},
        {"DRIVER Pump\nPARAMETER Address DIGITAL 4", gload::invalidValue},
        {"DRIVER Pump\nPARAMETER Address, DIGITAL, x", gload::invalidValue},
        {"DRIVER Pump\nDEFAULT_INIT MAYBE", gload::invalidValue},
        {"DRIVER Pump\nENABLE_CONTROL now", gload::invalidValue},
        {"DRIVER Pump\nINIT_SEQUENCE SOMETIMES", gload::invalidValue},
        {"DRIVER Pump\nINIT_SEQUENCE FIRST TIME\nCOMMAND D, Pump, Start\nEND\nEND\nINIT_SEQUENCE FIRST TIME",
         gload::alreadyLoaded},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.lines);
        emptyAll();
        // Each row needs a device that has read nothing, or its lines would meet those of the row
        // before and give alreadyLoaded.
        SetUp();
        gdevice* device = nullptr;
        EXPECT_EQ(g2Status(r.lines, device), r.status);
    }
}

TEST_F(deviceTest, DriverBoundByAnEarlierEntryMustAgree)
{
    g2driver* other = station::g2Drivers().define("Other");
    gdevice* device = port->getDevice("D");
    // Stands for a sequence entry that named this device, with its driver, before the device's own
    // lines were read.
    device->bindDriver(other);
    EXPECT_EQ(feedLines(*device, "DRIVER Pump"), gload::invalidValue);
    // The earlier binding does not count as a DRIVER line, so naming the same driver is accepted
    // and not taken for a repeat.
    EXPECT_EQ(feedLines(*device, "DRIVER Other\nEND"), gload::finished);
    EXPECT_EQ(device->getDriver(), other);
}

TEST_F(deviceTest, G2DeviceWritesWhatItRead)
{
    station::programs().define("OnEnable");
    gdevice* device = nullptr;
    const std::string lines = "TITLE \"Pump, one\"\nDRIVER Pump\nPARAMETER Address, DIGITAL, 7\nRETRIES 4\n"
                              "ENABLE_CONTROL\nPROGRAM OnEnable\nEND\n"
                              "INIT_SEQUENCE REINIT\nCOMMAND D, Pump, Start\nEND\nEND\nDEFAULT_INIT YES";
    ASSERT_EQ(g2Status(lines, device), gload::finished);
    // DEFAULT_INIT YES is the default and is left out. The title is quoted because it contains a
    // comma.
    EXPECT_EQ(writtenBlock(*device), "G2DEVICE\tD\n\tTITLE\t\t\"Pump, one\"\n\tDRIVER\t\tPump\n"
                                     "\tPARAMETER\tAddress, DIGITAL, 7\n\tRETRIES\t\t4\n"
                                     "\tENABLE_CONTROL\n\t\tPROGRAM\t\tOnEnable\n\tEND\n"
                                     "\tINIT_SEQUENCE\tREINIT\n\t\tCOMMAND\t\tD, Pump, Start\n\t\tEND\n\tEND\nEND\n");
    gstr users("");
    // Giving a parameter a value registers the device as a user of it. The description prefers
    // titles to tags, for the device as well as for the port.
    pump->parameters().find("Address")->usedBy().describeUsers(users);
    EXPECT_EQ(users.view(), "\nThe device Pump, one in serial port North");
}

TEST_F(deviceTest, DefaultInitDecidesWhetherTheDriverInitializes)
{
    gdevice* device = nullptr;
    ASSERT_EQ(g2Status("DRIVER Pump", device), gload::finished);
    // The stored numbers run against intuition: 0 means YES and 1 means NO.
    EXPECT_EQ(device->getDefaultInit(), 0);
    // The device has no sequence of its own, so this comes from the FIRST TIME sequence of Pump.
    // Setting 1 shuts the driver's sequences out.
    EXPECT_TRUE(device->hasInitialization());
    device->setDefaultInit(1);
    EXPECT_FALSE(device->hasInitialization());
    EXPECT_NE(writtenBlock(*device).find("\tDEFAULT_INIT\tNO\n"), std::string::npos);
}

TEST_F(deviceTest, LegacyDeviceFields)
{
    struct row {
        const char* lines;
        gloadStatus status;
        // Expected block, or null where the lines are refused and the written form is not
        // compared.
        const char* written;
    };
    // Unlike a G2 device, a legacy device needs no lines at all but refuses an empty title. Values
    // equal to the default, TOLERANCE 0 and INIT_ON_TIMEOUT YES, are not written back. An
    // initialization sequence must hold at least one entry.
    const row rows[] = {
        {"", gload::finished, "DEVICE\t\tMeter\nEND\n"},
        {"TITLE \"\"", gload::invalidValue, nullptr},
        {"TOLERANCE 0", gload::finished, "DEVICE\t\tMeter\nEND\n"},
        {"TOLERANCE 2", gload::finished, "DEVICE\t\tMeter\n\tTOLERANCE\t2\nEND\n"},
        {"TOLERANCE -1", gload::invalidValue, nullptr},
        {"INIT_ON_TIMEOUT YES", gload::finished, "DEVICE\t\tMeter\nEND\n"},
        {"INIT_ON_TIMEOUT NO", gload::finished, "DEVICE\t\tMeter\n\tINIT_ON_TIMEOUT\tNO\nEND\n"},
        {"INIT_SEQUENCE x", gload::invalidValue, nullptr},
        {"INIT_SEQUENCE\nEND", gload::incomplete, nullptr},
        {"INIT_SEQUENCE\nPOLL Meter, Read\nEND\nINIT_SEQUENCE", gload::alreadyLoaded, nullptr},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.lines);
        emptyAll();
        SetUp();
        glegacyDevice* device = nullptr;
        EXPECT_EQ(legacyStatus(r.lines, device), r.status);
        if (r.written) {
            EXPECT_EQ(writtenBlock(*device), r.written);
        }
    }
}

TEST_F(deviceTest, DeviceReferencesTreatBothKindsAlike)
{
    gdevice* g2 = nullptr;
    ASSERT_EQ(g2Status("DRIVER Pump\nINIT_SEQUENCE COMMON\nCOMMAND D, Pump, Start\nEND\nEND", g2), gload::finished);
    glegacyDevice* legacy = nullptr;
    ASSERT_EQ(legacyStatus("INIT_SEQUENCE\nPOLL Meter, Read\nEND", legacy), gload::finished);
    gdeviceRef g2Ref(g2);
    gdeviceRef legacyRef(legacy);

    EXPECT_EQ(g2Ref.getDisplayName().view(), "D");
    EXPECT_EQ(legacyRef.getDisplayName().view(), "Meter");
    meter->setTitle("Meter unit");
    // Without a title of its own, a legacy device shows the title of its driver, and its tag if
    // there is none.
    EXPECT_EQ(legacyRef.getDisplayName().view(), "Meter unit");
    EXPECT_EQ(g2Ref.getDriver(), pump);
    EXPECT_EQ(legacyRef.getLegacyDriver(), meter);
    // Addresses are compared, since the reference must give the device's own sequence and not a
    // copy.
    EXPECT_EQ(&g2Ref.getCommonSequence(), &g2->commonSequence());
    EXPECT_EQ(&g2Ref.getDriverReinitSequence(), &pump->reinitSequence());
    // A legacy device has no counterpart to these sequences. The shared empty one is returned
    // instead, so callers get a valid reference without checking the kind.
    EXPECT_EQ(&legacyRef.getReinitSequence(), &gdeviceRef::emptySequence());
    EXPECT_EQ(&legacyRef.getDriverCommonSequence(), &gdeviceRef::emptySequence());

    // A legacy device without INIT_ON_TIMEOUT initializes again after a
    // timeout; with NO it does not.
    EXPECT_EQ(&legacyRef.getCommonSequence(), &legacy->initSequence());
    EXPECT_TRUE(legacyRef.hasReinitialization());
    // Here 0 means NO, the reverse of the numbers used by setDefaultInit.
    legacy->setInitOnTimeout(0);
    EXPECT_EQ(&legacyRef.getCommonSequence(), &gdeviceRef::emptySequence());
    EXPECT_FALSE(legacyRef.hasReinitialization());
    // The first initialization does not depend on the timeout setting.
    EXPECT_TRUE(legacyRef.hasInitialization());
}

TEST_F(deviceTest, UsedByDescriptions)
{
    gdevice* g2 = port->getDevice("D");
    glegacyDevice* legacy = port->getLegacyDevice("Meter");
    gstr text("");
    g2->describeReferrer(text);
    text.append('|');
    // An untitled legacy device is described by its port alone; once titled, it is named like a G2
    // device. An untitled G2 device is named by its tag.
    legacy->describeReferrer(text);
    text.append('|');
    g2->setTitle("Pump one");
    legacy->setTitle("Meter 12");
    g2->describeReferrer(text);
    text.append('|');
    legacy->describeReferrer(text);
    EXPECT_EQ(text.view(), "The device D in serial port North|The serial port North|"
                           "The device Pump one in serial port North|The device Meter 12 in serial port North");
}

TEST_F(deviceTest, CopyAndAssign)
{
    gdevice* source = nullptr;
    ASSERT_EQ(g2Status("TITLE T\nDRIVER Pump\nPARAMETER Address, DIGITAL, 4\nRETRIES 2\n"
                       "INIT_SEQUENCE FIRST TIME\nCOMMAND D, Pump, Start\nEND\nEND",
                       source),
              gload::finished);
    port->getDevice("User");
    gserialPort other;
    gdevice copy;
    copy.setName("D");
    // The copy is a device outside any table, and its sequence entries are looked up by tag in the
    // tables passed in.
    copy.copy(*source, other.devices(), other.legacyDevices(), true);
    EXPECT_EQ(copy.getTitle().view(), "T");
    EXPECT_EQ(copy.getDriver(), pump);
    EXPECT_EQ(copy.getRetries(), 2);
    ASSERT_NE(copy.parameterValues().find("Address"), nullptr);
    EXPECT_EQ(copy.parameterValues().find("Address")->getNumber(), 4u);
    ASSERT_EQ(copy.firstTimeSequence().count(), 1);
    // The copy's sequence addresses the device of the same tag in the
    // other tables.
    EXPECT_EQ(copy.firstTimeSequence().first()->getDevice(), other.devices().find("D"));
    EXPECT_TRUE(copy.isAlias());

    gdevice target;
    target.setName("D");
    // Assigning moves the contents: the parameter value and the sequence entry go to the target,
    // and the copy is left with neither.
    target.assign(copy);
    EXPECT_EQ(target.parameterValues().count(), 1);
    EXPECT_EQ(copy.parameterValues().count(), 0);
    EXPECT_EQ(target.firstTimeSequence().count(), 1);
    EXPECT_TRUE(copy.firstTimeSequence().isEmpty());

    // Clearing drops the driver and the sequences but keeps the retries, so code that reuses a
    // cleared device will still find the 2.
    source->clear();
    EXPECT_FALSE(source->isDefined());
    EXPECT_EQ(source->getDriver(), nullptr);
    // The copies still use the driver: it may not be deleted under them.
    EXPECT_FALSE(pump->usedBy().isUnused());
    EXPECT_EQ(source->getRetries(), 2);
    EXPECT_TRUE(source->firstTimeSequence().isEmpty());
}

TEST_F(deviceTest, MessageControlsAreLinkedAndCleared)
{
    gsclProgram* program = station::programs().define("OnMessage");
    gprocessorCall call;
    call.setProgram(program);
    glegacyDevice* legacy = port->getLegacyDevice("Meter");
    // From here on the program counts the device's message control as a user.
    legacy->setMessageControl(call);
    EXPECT_FALSE(program->isUnused());
    gdeviceRef ref(legacy);
    EXPECT_TRUE(ref.getMessageControl().isSet());
    // Clearing through the reference changes the device itself. The local call still names the
    // program, yet the program is unused again, so a call counts as a user only while it is
    // attached.
    ref.clearMessageControl();
    EXPECT_FALSE(ref.getMessageControl().isSet());
    EXPECT_TRUE(program->isUnused());
}

} // namespace
