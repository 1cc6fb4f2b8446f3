/*
 * Checks how serial ports are read from keyword lines and station files, saved again, and linked
 * to their devices, drivers and sequences. Whole files go through load and saved, and their bytes
 * are compared with fixtures; single ports go through portStatus, which empties the station, reads
 * one port named P and returns the last load status. The table-driven tests append lines to a port
 * text that is just complete and expect a status for each row. Other tests look at the objects a
 * load leaves behind: the order of devices, the texts that say who uses what, and devices that are
 * named but not defined.
 */
#include "g2driver/model/g2driver.h"
#include "g2driver/model/g2driverTables.h"
#include "legacy/glegacyDriver.h"
#include "legacy/legacyTables.h"
#include "portTestSupport.h"
#include "ports/gcommandSequenceEntry.h"
#include "ports/gdevice.h"
#include "ports/gdeviceRef.h"
#include "ports/glegacyDevice.h"
#include "ports/gserialPort.h"
#include "ports/portTables.h"
#include "store/gstationState.h"
#include "store/stationFile.h"
#include "support/model/recordingMessages.h"

#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace {

class serialPortTest : public emptyStation {
protected:
    int load(const std::string& path) { return loadObjectFile(gstrSlice(path.c_str()), false, false); }
    // Returns the bytes as they are on disk, line ends included, unlike writtenBlock. Each call
    // writes over the same out.stn.
    std::string saved()
    {
        std::string out = folder.path("out.stn");
        EXPECT_EQ(saveObjectFile(gstrSlice(out.c_str()), false), gsaveError::none);
        return fileBytes(out);
    }
    // A port of the station read from the lines up to its END.
    gloadStatus portStatus(const std::string& lines)
    {
        // Emptying first lets rows of a table use the same port name without affecting each other,
        // so tests look P up again after each call.
        emptyAll();
        gserialPort* port = station::serialPorts().define("P");
        // A refused line stops feedLines before END is reached. Finished and incomplete are
        // therefore the verdict of this END on the whole port, while other statuses come from the
        // line that was refused.
        return feedLines(*port, lines + "\nEND");
    }

    tempFolder folder;
    recordingMessages messages;
};

// All three lines are required: Completeness leaves out one at a time and gets incomplete. There
// is no newline at the end, so tests put one before the lines they add.
const std::string complete = "DEVICE_PATH COM1\nSETTINGS 9600, 8, NONE, 1\nLINE_TERM CR";

TEST_F(serialPortTest, StationWithPortsDevicesSequencesAndPollsSavesAsLoaded)
{
    ASSERT_EQ(load(portFixture("plant.stn")), gloadError::none) << messages.lastText();
    EXPECT_EQ(stationState().modified, 0);
    std::string first = saved();
    EXPECT_EQ(first, fileBytes(portFixture("plant.expected.stn")));

    // Loading the expected file and saving it again must give the same bytes, which shows that the
    // saved form is stable and loses nothing on a second pass.
    emptyAll();
    ASSERT_EQ(load(portFixture("plant.expected.stn")), gloadError::none);
    EXPECT_EQ(saved(), first);

    gserialPort* north = station::serialPorts().find("North");
    ASSERT_NE(north, nullptr);
    EXPECT_EQ(north->getLinkedPort(), station::serialPorts().find("South"));
    std::vector<std::string> order;
    for (const gdeviceRef* ref = north->firstDevice(); ref; ref = ref->getNext())
        order.emplace_back(ref->getDisplayName().view());
    EXPECT_EQ(order, (std::vector<std::string>{"Pump one", "Meter 12", "P 2"}));

    // The sequences are linked to what they send and to whom.
    g2driver* pump = station::g2Drivers().find("Pump");
    // Each user is appended as a line that begins with a newline, so the text starts empty and the
    // expected string opens with one.
    gstr users("");
    pump->commands().find("ReadFlow")->usedBy().describeUsers(users);
    EXPECT_EQ(users.view(), "\nThe initialization sequence of device Pump one in serial port North line"
                            "\nThe polling sequence of serial port North line");
    gstr deviceUsers("");
    north->devices().find("P 2")->describeUsers(deviceUsers);
    EXPECT_EQ(deviceUsers.view(), "\nThe polling sequence of serial port North line");
    gstr driverUsers("");
    pump->usedBy().describeUsers(driverUsers);
    EXPECT_EQ(driverUsers.view(), "\nThe device Pump one in serial port North line\nThe device P 2 in serial port North line");
    // A legacy device is used by the polls of other sequences that name it,
    // not by its own initialization.
    gstr meterUsers("");
    north->legacyDevices().find("Meter")->describeUsers(meterUsers);
    // Only the beginning is fixed, so further users may follow; the next check rules out the
    // device's own initialization among them.
    EXPECT_THAT(meterUsers.view(),
                testing::StartsWith("\nThe initialization sequence of device Pump one in serial port North line"
                                    "\nThe polling sequence of serial port North line"));
    EXPECT_THAT(meterUsers.view(), testing::Not(testing::HasSubstr("legacy device Meter")));
}

TEST_F(serialPortTest, OlderFormIsReadAndSavedInTheCurrentOne)
{
    ASSERT_EQ(load(portFixture("olderForm.stn")), gloadError::none) << messages.lastText();
    // The file loads without an error, yet the station counts as modified because saving it now
    // would write a different text.
    EXPECT_EQ(stationState().modified, 1);
    EXPECT_EQ(saved(), fileBytes(portFixture("olderForm.expected.stn")));
    glegacyDevice* meter = station::serialPorts().find("West")->legacyDevices().find("Meter");
    ASSERT_NE(meter, nullptr);
    EXPECT_TRUE(meter->isDefined());
    EXPECT_EQ(meter->getDriver(), station::legacyDrivers().find("Meter"));
    ASSERT_EQ(meter->initSequence().count(), 1);
    EXPECT_EQ(meter->initSequence().first()->getKeepWithNext(), 3);
}

TEST_F(serialPortTest, OlderLinesMarkTheStationModified)
{
    for (const char* line : {"OK_LOG_STR \"fine\"", "TIMEOUT_LOG_STR x, y", "INIT_ON_TIMEOUT whatever"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(portStatus(complete + "\n" + line), gload::finished);
        EXPECT_EQ(stationState().modified, 1);
    }
    // The loop left the modified mark at 1, so the 0 expected next shows two things: a refused
    // line does not set the mark, and emptying the station clears it.
    EXPECT_EQ(portStatus(complete + "\nDRIVER \"\""), gload::invalidValue);
    EXPECT_EQ(stationState().modified, 0);
}

TEST_F(serialPortTest, SettingsLine)
{
    struct row {
        const char* value;
        gloadStatus status;
    };
    // The parity word may be in lower case, but the rate must be one that is offered: 300 passes
    // and 600 does not. Exactly four values are needed, so three or five are refused.
    const row rows[] = {
        {"9600, 8, NONE, 1", gload::finished},    {"921600, 7, ODD, 2", gload::finished},
        {"300, 8, even, 1", gload::finished},     {"600, 8, NONE, 1", gload::invalidValue},
        {"9600, 9, NONE, 1", gload::invalidValue}, {"9600, 8, MARK, 1", gload::invalidValue},
        {"9600, 8, NONE, 3", gload::invalidValue}, {"9600, 8, NONE", gload::invalidValue},
        {"9600, 8, NONE, 1, 1", gload::invalidValue},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.value);
        // SETTINGS comes last, after the other required lines, so a refusal can only come from its
        // value, and a good value lets END finish the port.
        EXPECT_EQ(portStatus(std::string("DEVICE_PATH COM1\nLINE_TERM CR\nSETTINGS ") + r.value), r.status);
    }
    // A failed line with a valid rate still counts as given.
    emptyAll();
    // Both lines must go to the same port object, so this case calls feedLines itself; portStatus
    // would empty the station in between.
    gserialPort* port = station::serialPorts().define("P");
    EXPECT_EQ(feedLines(*port, "SETTINGS 9600, 9, NONE, 1"), gload::invalidValue);
    EXPECT_EQ(feedLines(*port, "SETTINGS 9600, 8, NONE, 1"), gload::alreadyLoaded);
}

TEST_F(serialPortTest, KeywordFieldsAndTwiceGivenFields)
{
    struct row {
        const char* lines;
        gloadStatus status;
    };
    // The text in complete already holds DEVICE_PATH and LINE_TERM, so one more of either is a
    // second one. The other fields are given twice within their row. MESSAGE_CONTROL and
    // POLLING_SEQUENCE open blocks and take no value on their line.
    const row rows[] = {
        {"FLOW_CONTROL DTR/DSR", gload::finished},
        {"FLOW_CONTROL RTS", gload::invalidValue},
        {"FLOW_CONTROL XON/XOFF\nFLOW_CONTROL XON/XOFF", gload::alreadyLoaded},
        {"LINE_TERM LF", gload::alreadyLoaded},
        {"DEVICE_PATH COM2", gload::alreadyLoaded},
        {"DELAY 0.5\nDELAY 1", gload::alreadyLoaded},
        {"DELAY -1", gload::invalidValue},
        {"WAIT_FOR_DATA NO\nWAIT_FOR_DATA NO", gload::alreadyLoaded},
        {"MESSAGE_CONTROL x", gload::invalidValue},
        {"POLLING_SEQUENCE x", gload::invalidValue},
        {"PORT Q\nPORT Q", gload::alreadyLoaded},
        {"G2DEVICE \"\"", gload::invalidValue},
        {"NO_SUCH_FIELD 1", gload::unknownKeyword},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.lines);
        EXPECT_EQ(portStatus(complete + "\n" + r.lines), r.status);
    }
    // Tried without the text in complete, whose own DEVICE_PATH would make this the second one, so
    // that the empty value itself is what gets refused.
    EXPECT_EQ(portStatus("DEVICE_PATH \"\""), gload::invalidValue);
}

TEST_F(serialPortTest, Completeness)
{
    struct row {
        std::string lines;
        gloadStatus status;
    };
    const std::string message = "MESSAGE_CONTROL\nPROGRAM OnMessage\nEND";
    // The first END closes the command and the second the sequence. The device text below has no
    // END, so that a row can put a message block inside the device before closing it.
    const std::string poll = "POLLING_SEQUENCE\nCOMMAND D, G, C\nEND\nEND";
    const std::string device = "G2DEVICE D\nDRIVER G\n";
    // Apart from the three required lines, the rows fix how WAIT_FOR_DATA combines with the rest:
    // message control, in the port or in a device, is incomplete without YES, and a polling
    // sequence is incomplete with it.
    const row rows[] = {
        {"DEVICE_PATH COM1\nSETTINGS 9600, 8, NONE, 1", gload::incomplete},
        {"DEVICE_PATH COM1\nLINE_TERM CR", gload::incomplete},
        {"SETTINGS 9600, 8, NONE, 1\nLINE_TERM CR", gload::incomplete},
        {complete, gload::finished},
        {complete + "\n" + message, gload::incomplete},
        {complete + "\nWAIT_FOR_DATA NO\n" + message, gload::incomplete},
        {complete + "\nWAIT_FOR_DATA YES\n" + message, gload::finished},
        {complete + "\n" + device + message + "\nEND", gload::incomplete},
        {complete + "\nWAIT_FOR_DATA YES\n" + device + "END\n" + poll, gload::incomplete},
        {complete + "\nWAIT_FOR_DATA NO\n" + device + "END\n" + poll, gload::finished},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.lines);
        EXPECT_EQ(portStatus(r.lines), r.status);
    }
}

TEST_F(serialPortTest, DefaultsAfterLoading)
{
    ASSERT_EQ(portStatus(complete), gload::finished);
    gserialPort* port = station::serialPorts().find("P");
    EXPECT_EQ(port->getMinimumDelay(), gmilliseconds(0));
    EXPECT_EQ(port->getWaitForData(), 0);
    EXPECT_EQ(port->getFlowControl(), gserialPort::flowNone);
    // The delay is written even when it is 0, whereas the flow control and the waiting for data
    // are left out at their defaults.
    EXPECT_EQ(writtenBlock(*port), "PORT P\n\tDEVICE_PATH\tCOM1\n\tSETTINGS\t9600, 8, NONE, 1\n\tLINE_TERM\tCR\n"
                                   "\tDELAY\t\t0\nEND\n");
}

TEST_F(serialPortTest, DevicesOfAPort)
{
    // The second device of the same name is refused on its opening line, before any of its own
    // fields are read.
    ASSERT_EQ(portStatus(complete + "\nG2DEVICE D\nDRIVER G\nEND\nG2DEVICE D"), gload::invalidValue);
    // A legacy device named by the older DRIVER line is complete on its own.
    ASSERT_EQ(portStatus(complete + "\nDRIVER X"), gload::finished);
    gserialPort* port = station::serialPorts().find("P");
    glegacyDevice* x = port->legacyDevices().find("X");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->getDriver(), station::legacyDrivers().find("X"));
    // The older DRIVER line is saved as a device block in the current form.
    EXPECT_EQ(writtenBlock(*port).find("\tDEVICE\t\tX\n\tEND\n") != std::string::npos, true);
    // The older line defines a device too, so it clashes with a block that already has that name.
    EXPECT_EQ(portStatus(complete + "\nDEVICE X\nEND\nDRIVER X"), gload::invalidValue);
}

TEST_F(serialPortTest, UndefinedDevicesAreListed)
{
    // Sequences may name devices that the port does not define: the port still finishes loading,
    // and the missing devices are only reported on request.
    ASSERT_EQ(portStatus("TITLE Main\n" + complete + "\nPOLLING_SEQUENCE\nCOMMAND D, G, C\nEND\nPOLL L, R\nEND"),
              gload::finished);
    gstr text("");
    station::serialPorts().find("P")->listUndefinedReferences(text);
    // COMMAND refers to a device and POLL to a legacy one, and each is listed under its own kind.
    // The port appears by its title, and the driver, command and response names are not part of
    // this list.
    EXPECT_EQ(text.view(), "\n device in serial port Main: \"D\"\n legacy device in serial port Main: \"L\"");
}

TEST_F(serialPortTest, DeviceListIsRebuiltFromWorkingCopies)
{
    ASSERT_EQ(portStatus(complete + "\nG2DEVICE A\nDRIVER G\nEND\nG2DEVICE B\nDRIVER G\nEND\nDEVICE L\nTITLE Left\nEND\n"
                                    "DEVICE K\nEND\nPOLLING_SEQUENCE\nCOMMAND A, G, C\nEND\nEND"),
              gload::finished);
    gserialPort* port = station::serialPorts().find("P");
    // Kept to check later that rebuilding the list brings back these same objects and not new
    // ones.
    gdevice* a = port->devices().find("A");
    glegacyDevice* l = port->legacyDevices().find("L");

    // A dialog's working list: B and the legacy K dropped, A and the legacy
    // L kept, a new C.
    gserialPort working;
    gdevice copyA;
    copyA.setName("A");
    copyA.copy(*a, working.devices(), working.legacyDevices(), true);
    glegacyDevice copyL;
    copyL.setName("L");
    copyL.copy(*l, working.devices(), working.legacyDevices(), true);
    gdevice newC;
    newC.setName("C");
    newC.setDriver(station::g2Drivers().find("G"));
    // The copies have to be taken before this call, because clearing leaves the originals
    // undefined. It empties the list but keeps the objects, which the polling sequence still
    // points to.
    port->clearDevices();
    EXPECT_EQ(port->firstDevice(), nullptr);
    EXPECT_FALSE(a->isDefined());
    EXPECT_FALSE(l->isDefined());
    // Adding a copy under a known name fills the existing object again and returns it, so pointers
    // held elsewhere stay good.
    EXPECT_EQ(port->addDeviceCopy(copyA), a);
    EXPECT_EQ(port->addLegacyDeviceCopy(copyL), l);
    port->addDeviceCopy(newC);
    // Purging comes last: before the copies were added, A and L were undefined just like B and K,
    // the two that have to go.
    port->purgeUndefinedDevices();

    std::vector<std::string> names;
    for (const gdeviceRef* ref = port->firstDevice(); ref; ref = ref->getNext())
        names.emplace_back(ref->getName().view());
    // One list holds both kinds of device, in the order in which they were added.
    EXPECT_EQ(names, (std::vector<std::string>{"A", "L", "C"}));
    // A and C remain here, and L alone in the legacy table, so B and K have left the tables and
    // not just the list.
    EXPECT_EQ(port->devices().count(), 2);
    EXPECT_EQ(port->legacyDevices().count(), 1);
    EXPECT_TRUE(a->isDefined());
    EXPECT_EQ(a->getPort(), port);
    EXPECT_TRUE(l->isDefined());
    EXPECT_EQ(l->getPort(), port);
    EXPECT_EQ(l->getTitle().view(), "Left");
    const std::string written = writtenBlock(*port);
    EXPECT_NE(written.find("\tDEVICE\t\tL\n"), std::string::npos) << written;
    EXPECT_EQ(written.find("\tDEVICE\t\tK\n"), std::string::npos) << written;
    // The polling sequence still names the same device object.
    EXPECT_EQ(port->pollingSequence().first()->getDevice(), a);
}

TEST_F(serialPortTest, UsedByDescription)
{
    gserialPort* port = station::serialPorts().define("COM1");
    gstr text("");
    // Without a title the port is described by its name; once a title is set, the title takes its
    // place, also in the description of its sequence.
    port->describeReferrer(text);
    EXPECT_EQ(text.view(), "The serial port COM1");
    port->setTitle("North");
    text.assign("");
    port->pollingSequence().describeReferrer(text);
    EXPECT_EQ(text.view(), "The polling sequence of serial port North");
}

} // namespace
