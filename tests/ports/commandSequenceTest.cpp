/*
 * Tests how command sequences are read from text lines, written back, described, copied and moved
 * between owners, and how a G2 driver reads its error handling block. The first fixture prepares a
 * port, a G2 driver, a legacy driver and a device; its helper reads each polling block through a
 * newly defined port. Lines go in through feedLines, and the outcome is checked as a load status,
 * as the block written back, or through the getters of the entries. The second fixture builds on
 * the first but reads its blocks through a driver defined anew for each call.
 */
#include "g2driver/model/g2driver.h"
#include "g2driver/model/g2driverErrorHandling.h"
#include "g2driver/model/g2driverTables.h"
#include "legacy/glegacyDriver.h"
#include "legacy/legacyTables.h"
#include "portTestSupport.h"
#include "ports/gcommandRequest.h"
#include "ports/gcommandSequence.h"
#include "ports/gcommandSequenceEntry.h"
#include "ports/gdevice.h"
#include "ports/gdeviceRef.h"
#include "ports/glegacyDevice.h"
#include "ports/glegacyPoll.h"
#include "ports/gserialPort.h"
#include "ports/portTables.h"

#include <string>

namespace {

// The pointers refer to objects obtained from the station's tables, and the fixture does not
// delete them. googletest builds a new fixture for each test, so the port counter starts again
// each time.
class commandSequenceTest : public emptyStation {
protected:
    void SetUp() override
    {
        emptyStation::SetUp();
        port = station::serialPorts().define("COM1");
        pump = station::g2Drivers().define("Pump");
        // ReadFlow has a parameter of each kind that the description test prints, and Mode also
        // names its values: 0 is Off and 1 is Fast. Start has no parameters.
        ASSERT_EQ(feedLines(*pump, "COMMAND ReadFlow\nPARAMETER Channel, DIGITAL\nPARAMETER Mode, DIGITAL, 0, Off, 1, Fast\n"
                                   "PARAMETER Scale, ANALOG\nPARAMETER Run, BISTATE\nPARAMETER Name, STRING\n"
                                   "CR_TEMPLATE Set\nEND\nCOMMAND Start\nCR_TEMPLATE Set\nEND"),
                  gload::accepted);
        meter = station::legacyDrivers().define("Meter");
        ASSERT_EQ(feedLines(*meter, "COMMAND Read, R\nREPLY Ack, A"), gload::accepted);
        device = port->getDevice("P1");
        device->setDriver(pump);
    }
    // A fresh port of the same devices reads the polling sequence.
    gloadStatus pollingStatus(const std::string& lines)
    {
        // The counter is raised before use, so the first block goes to COM2. The members port and
        // device are redirected to the new pair, so a test that needs them must read them after
        // this call.
        gstr tag;
        port = station::serialPorts().define(tag.format("COM%d", ++ports));
        device = port->getDevice("P1");
        device->setDriver(pump);
        // Bound is set up only when a test has defined Other beforehand. It then has a driver
        // other than Pump, which a request naming Pump must not override.
        if (g2driver* other = station::g2Drivers().find("Other"))
            port->getDevice("Bound")->bindDriver(other);
        gstr none("");
        // The opening keyword goes to the port first. If it is refused, the helper returns that
        // status and feeds no line of the block.
        gloadStatus status = port->loadLine(kw::POLLING_SEQUENCE, none);
        if (status != gload::accepted)
            return status;
        // The added END closes the sequence, not the port, so a good block gives accepted rather
        // than finished.
        return feedLines(*port, lines + "\nEND");
    }
    std::string pollingWritten() { return writtenBlock(port->pollingSequence()); }

    gserialPort* port = nullptr;
    g2driver* pump = nullptr;
    glegacyDriver* meter = nullptr;
    gdevice* device = nullptr;
    // Number of the last COM tag in use; 1 is the port that SetUp defines.
    int ports = 1;
};

TEST_F(commandSequenceTest, PollingLinesReadAndWrittenBack)
{
    ASSERT_EQ(pollingStatus("POLL Meter, Read, 0\nPOLL Meter, Read, 3\n"
                            "COMMAND P1, Pump, ReadFlow\nPARAMETER Channel, DIGITAL, 2\nKEEP_WITH_NEXT 1\nEND\n"
                            "COMMAND P1, Pump, ReadFlow\nEND"),
              gload::accepted);
    // Two entries naming one command both stay.
    EXPECT_EQ(port->pollingSequence().count(), 4);
    // A keep count of 0 is the default and is left out: "Read, 0" comes back as "Read", while
    // "Read, 3" keeps its number. Likewise the second request gets no KEEP_WITH_NEXT line, as it
    // was read without one.
    EXPECT_EQ(pollingWritten(), "POLLING_SEQUENCE\n\tPOLL\t\tMeter, Read\n\tPOLL\t\tMeter, Read, 3\n"
                                "\tCOMMAND\t\tP1, Pump, ReadFlow\n\t\tPARAMETER\tChannel, DIGITAL, 2\n"
                                "\t\tKEEP_WITH_NEXT\t1\n\tEND\n\tCOMMAND\t\tP1, Pump, ReadFlow\n\tEND\nEND\n");
}

TEST_F(commandSequenceTest, RefusedLines)
{
    // Other must exist before the first call of pollingStatus, or the Bound row would have no
    // conflicting driver.
    station::g2Drivers().define("Other");
    struct row {
        const char* lines;
        gloadStatus status;
    };
    // A request needs exactly a device, a driver and a command, with a device tag that is not
    // empty. A POLL needs a device and a command, not a reply such as Ack, plus at most one
    // number. A value of the wrong kind, ANALOG for the DIGITAL Channel, gives incomplete rather
    // than invalidValue. A second value for one parameter, or a second KEEP_WITH_NEXT, gives
    // alreadyLoaded.
    const row rows[] = {
        {"COMMAND Bound, Pump, Start", gload::invalidValue},
        {"COMMAND P1, Pump", gload::invalidValue},
        {"COMMAND P1, Pump, Start, x", gload::invalidValue},
        {"COMMAND \"\", Pump, Start", gload::invalidValue},
        {"POLL Meter, Ack", gload::invalidValue},
        {"POLL Meter", gload::invalidValue},
        {"POLL Meter, Read, x", gload::invalidValue},
        {"POLL Meter, Read, 1, 2", gload::invalidValue},
        {"COMMAND P1, Pump, ReadFlow\nPARAMETER Channel, ANALOG, 1.5\nEND", gload::incomplete},
        {"COMMAND P1, Pump, ReadFlow\nPARAMETER Channel, DIGITAL, 1\nPARAMETER Channel, DIGITAL, 2",
         gload::alreadyLoaded},
        {"COMMAND P1, Pump, ReadFlow\nKEEP_WITH_NEXT -1", gload::invalidValue},
        {"COMMAND P1, Pump, ReadFlow\nKEEP_WITH_NEXT 1\nKEEP_WITH_NEXT 1", gload::alreadyLoaded},
        {"STRANGE 1", gload::unknownKeyword},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.lines);
        EXPECT_EQ(pollingStatus(r.lines), r.status);
    }
    // A block without entries is incomplete.
    EXPECT_EQ(pollingStatus(""), gload::incomplete);
    // A POLL line that failed leaves no entry behind.
    port->pollingSequence().clear();
    // The line goes straight to the sequence here, so the check covers the sequence's own clean-up
    // after a failed line.
    gstr value("Meter, Ack");
    EXPECT_EQ(port->pollingSequence().loadLine(kw::POLL, value), gload::invalidValue);
    EXPECT_TRUE(port->pollingSequence().isEmpty());
}

TEST_F(commandSequenceTest, DriverSequenceRequestsNameOnlyTheCommand)
{
    // A driver's sequence names the command alone, without device and driver, and does not know
    // KEEP_WITH_NEXT.
    EXPECT_EQ(feedLines(pump->reinitSequence(), "COMMAND Start\nKEEP_WITH_NEXT 1"), gload::unknownKeyword);
    gcommandSequence& first = pump->firstTimeSequence();
    // POLL is unknown in a driver's sequence as well. The request closed before it must survive,
    // which the count of 1 confirms.
    ASSERT_EQ(feedLines(first, "COMMAND ReadFlow\nPARAMETER Channel, DIGITAL, 4\nEND\nPOLL Meter, Read"),
              gload::unknownKeyword);
    EXPECT_EQ(first.count(), 1);
    EXPECT_EQ(writtenBlock(first), "INIT_SEQUENCE\tFIRST TIME\n\tCOMMAND\t\tReadFlow\n\t\tPARAMETER\tChannel, "
                                   "DIGITAL, 4\n\tEND\nEND\n");
}

TEST_F(commandSequenceTest, Descriptions)
{
    ASSERT_EQ(pollingStatus("COMMAND P1, Pump, ReadFlow\nPARAMETER Channel, DIGITAL, 3\nPARAMETER Mode, DIGITAL, 1\n"
                            "PARAMETER Scale, ANALOG, 0.25\nPARAMETER Run, BISTATE, ON\nPARAMETER Name, STRING, \"a\\tb\"\n"
                            "END\nPOLL Meter, Read"),
              gload::accepted);
    const gcommandSequenceEntry* request = port->pollingSequence().first();
    gstr text("");
    request->describe(text, true);
    // Mode was read as 1 and is described by the name of that value, Fast. The string keeps its
    // quotes and its backslash escape in the description.
    EXPECT_EQ(text.view(), "P1 - ReadFlow (Channel = 3, Mode = Fast, Scale = 0.25, Run = on, Name = \"a\\tb\")");
    text.assign("");
    // With false the device prefix "P1 - " is dropped and the rest stays the same.
    request->describe(text, false);
    EXPECT_EQ(text.view(), "ReadFlow (Channel = 3, Mode = Fast, Scale = 0.25, Run = on, Name = \"a\\tb\")");
    text.assign("");
    request->getNext()->describe(text, true);
    EXPECT_EQ(text.view(), "Meter - Read");
    meter->setTitle("Meter unit");
    // The name shown for a poll follows the title of the legacy driver, even when that is set
    // after the entry was read. A request gives an empty name here.
    EXPECT_EQ(request->getNext()->getDeviceDisplayName().view(), "Meter unit");
    EXPECT_EQ(request->getDeviceDisplayName().view(), "");
}

TEST_F(commandSequenceTest, SequencesDescribeThemselvesAsUsers)
{
    glegacyDevice* legacy = port->getLegacyDevice("Meter");
    gcommandSequence loose(gcommandSequence::deviceInit, kw::COMMON);
    gcommandSequence working(gcommandSequence::polling, kw::NONE);
    gstr text("");
    // The calls append to one text, with a bar after each, so a single comparison covers all the
    // owners. The first two sequences have no owner and the last belongs to a driver; these three
    // are described by their kind alone.
    for (const gcommandSequence* s : {&working, &loose, &device->commonSequence(), &legacy->initSequence(),
                                      &port->pollingSequence(), &pump->reinitSequence()}) {
        s->describeReferrer(text);
        text.append('|');
    }
    // With a device but no port, the description names the device and leaves out the port part.
    loose.setOwner(nullptr, device);
    loose.describeReferrer(text);
    EXPECT_EQ(text.view(), "The polling sequence|The initialization sequence|"
                           "The initialization sequence of device P1 in serial port COM1|"
                           "The initialization sequence of legacy device Meter in serial port COM1|"
                           "The polling sequence of serial port COM1|The initialization sequence|"
                           "The initialization sequence of device P1");
}

TEST_F(commandSequenceTest, CopiesFollowTheTablesTheyAreGiven)
{
    ASSERT_EQ(pollingStatus("COMMAND P1, Pump, ReadFlow\nPARAMETER Channel, DIGITAL, 3\nEND\nPOLL Meter, Read, 2"),
              gload::accepted);
    gserialPort other;
    gcommandSequence copy(gcommandSequence::polling, kw::NONE);
    // The entries are matched by tag against the given tables, so the copy refers to devices of
    // the other port. The command still comes from the shared Pump driver, and the value 3 and the
    // keep count 2 are carried over.
    copy.copy(port->pollingSequence(), other.devices(), other.legacyDevices());
    ASSERT_EQ(copy.count(), 2);
    EXPECT_EQ(copy.first()->getDevice(), other.devices().find("P1"));
    EXPECT_EQ(copy.first()->getCommand(), pump->commands().find("ReadFlow"));
    EXPECT_EQ(copy.first()->getRequest()->values().find("Channel")->getNumber(), 3u);
    EXPECT_EQ(copy.last()->getLegacyDevice(), other.legacyDevices().find("Meter"));
    EXPECT_EQ(copy.last()->getKeepWithNext(), 2);

    // Taking over moves the entries; the source is left empty.
    gcommandSequence target(gcommandSequence::polling, kw::NONE);
    target.takeOver(copy);
    EXPECT_EQ(target.count(), 2);
    EXPECT_TRUE(copy.isEmpty());
    // Set to a port, the entries' devices become that port's.
    target.setOwner(port, static_cast<gdevice*>(nullptr));
    // The tags P1 and Meter are looked up again in the new owner's tables, which leads back from
    // the other port's devices to the original ones.
    EXPECT_EQ(target.first()->getDevice(), device);
    EXPECT_EQ(target.last()->getLegacyDevice(), port->legacyDevices().find("Meter"));

    // A driver sequence copied into another driver's commands.
    g2driver* clone = station::g2Drivers().define("Clone");
    // Clone gets Start but not ReadFlow, so that one entry finds its command and the other does
    // not.
    ASSERT_EQ(feedLines(*clone, "COMMAND Start\nCR_TEMPLATE Set\nEND"), gload::accepted);
    // The first two ENDs close the requests and the third closes the sequence, which is why the
    // status is finished.
    ASSERT_EQ(feedLines(pump->firstTimeSequence(), "COMMAND Start\nEND\nCOMMAND ReadFlow\nEND\nEND"),
              gload::finished);
    clone->firstTimeSequence().copyDriverSequence(pump->firstTimeSequence(), clone->commands());
    ASSERT_EQ(clone->firstTimeSequence().count(), 2);
    EXPECT_EQ(clone->firstTimeSequence().first()->getCommand(), clone->commands().find("Start"));
    // An entry whose command is missing from the target driver is kept with a null command, so
    // code that walks a copied sequence must expect one.
    EXPECT_EQ(clone->firstTimeSequence().last()->getCommand(), nullptr);
}

TEST_F(commandSequenceTest, EntriesForAnotherDevice)
{
    ASSERT_EQ(pollingStatus("COMMAND P1, Pump, ReadFlow\nEND\nPOLL Meter, Read, 1"), gload::accepted);
    const gcommandSequenceEntry* request = port->pollingSequence().first();
    const gcommandSequenceEntry* poll = port->pollingSequence().last();

    gdevice* p2 = port->getDevice("P2");
    // The caller owns the returned entry, hence the unique_ptr. The source entry keeps its own
    // device.
    std::unique_ptr<gcommandSequenceEntry> forP2(request->copyForDevice(gdeviceRef(p2)));
    ASSERT_NE(forP2, nullptr);
    EXPECT_EQ(forP2->getDevice(), p2);
    EXPECT_EQ(forP2->getCommand(), request->getCommand());

    glegacyDriver* gauge = station::legacyDrivers().define("Gauge");
    ASSERT_EQ(feedLines(*gauge, "COMMAND Write, W"), gload::accepted);
    glegacyDevice* gaugeDevice = port->getLegacyDevice("Gauge");
    // Gauge has no Read command yet, so there is nothing to carry the poll over to and the result
    // is null.
    EXPECT_EQ(poll->copyForDevice(gdeviceRef(gaugeDevice)), nullptr);
    // The command is matched by its tag: Read is found although its second field is R2 here and R
    // in Meter.
    ASSERT_EQ(feedLines(*gauge, "COMMAND Read, R2"), gload::accepted);
    std::unique_ptr<gcommandSequenceEntry> forGauge(poll->copyForDevice(gdeviceRef(gaugeDevice)));
    ASSERT_NE(forGauge, nullptr);
    EXPECT_EQ(forGauge->getLegacyCommand(), gauge->commands().find("Read"));
    EXPECT_EQ(forGauge->getKeepWithNext(), 1);
    EXPECT_TRUE(forGauge->matches(gdeviceRef(gaugeDevice)));
    EXPECT_FALSE(forGauge->matches(gdeviceRef(p2)));
}

TEST_F(commandSequenceTest, PollFollowsADriverChange)
{
    glegacyDevice* legacy = port->getLegacyDevice("Meter");
    glegacyPoll poll;
    ASSERT_EQ(poll.parse(*port, "Meter, Read"), 1);
    // Rebinding to the driver already in use succeeds and keeps the device.
    EXPECT_TRUE(poll.rebindDriver(*meter, nullptr));
    EXPECT_EQ(poll.getDevice(), legacy);

    glegacyDriver* gauge = station::legacyDrivers().define("Gauge");
    ASSERT_EQ(feedLines(*gauge, "COMMAND Read, R\nREPLY Ack, A"), gload::accepted);
    // Gauge has a command with the same tag, so the poll moves to it. The device still belongs to
    // Meter and is therefore dropped from the poll.
    EXPECT_TRUE(poll.rebindDriver(*gauge, legacy));
    EXPECT_EQ(poll.getDevice(), nullptr);
    EXPECT_EQ(poll.getCommand(), gauge->commands().find("Read"));

    glegacyPoll reply;
    reply.setCommand(meter->commands().find("Ack"));
    reply.setDevice(legacy);
    // Gauge has an Ack too, but it is a reply, and a poll cannot be rebound to a reply.
    EXPECT_FALSE(reply.rebindDriver(*gauge, legacy));
}

TEST_F(commandSequenceTest, EntryPayloadSwitches)
{
    gcommandSequenceEntry entry(new gcommandRequest());
    // Asking for the payload already held returns the same object. Asking for the other kind
    // replaces it, so this pointer is not used after the switch below.
    gcommandRequest* request = &entry.useRequest();
    EXPECT_EQ(&entry.useRequest(), request);
    entry.useLegacyPoll().setKeepWithNext(2);
    EXPECT_EQ(entry.getRequest(), nullptr);
    EXPECT_EQ(entry.getKeepWithNext(), 2);
    entry.useRequest();
    EXPECT_EQ(entry.getLegacyPoll(), nullptr);
    // The new request starts with its own default of -1; the 2 set on the poll is not carried
    // over.
    EXPECT_EQ(entry.getKeepWithNext(), -1);
}

class errorHandlingTest : public commandSequenceTest {
protected:
    // Reads one ERROR_HANDLING block in a driver that first declares a numerical code, Code, and a
    // string code, Text. The station is emptied on each call, so tests here find the driver by its
    // tag D and leave the inherited pointers alone.
    gloadStatus status(const char* header, const std::string& lines)
    {
        emptyAll();
        g2driver* driver = station::g2Drivers().define("D");
        std::string text = std::string("ERROR_CODE Code, NUMERICAL VALUE\nERROR_CODE Text, STRING VALUE\nERROR_HANDLING ")
                           + header + "\n" + lines + "\nEND";
        return feedLines(*driver, text);
    }
};

TEST_F(errorHandlingTest, Rules)
{
    struct row {
        const char* header;
        const char* lines;
        gloadStatus status;
    };
    // The three error lines are all required, and DEFAULT may stand in just one of them. RETRIES
    // does not go with RETRY_ERRORS NONE, and 1 is too low while 2 is accepted. VALUES needs an
    // error code in the header, and that code's kind must match its declaration: Text is a string,
    // so NUMERICAL VALUE is refused.
    const row rows[] = {
        {"", "IGNORE_ERRORS DEFAULT\nREINIT_ERRORS NONE\nRETRY_ERRORS NONE", gload::accepted},
        {"", "IGNORE_ERRORS DEFAULT\nREINIT_ERRORS DEFAULT\nRETRY_ERRORS NONE", gload::incomplete},
        {"", "IGNORE_ERRORS DEFAULT\nREINIT_ERRORS NONE", gload::incomplete},
        {"", "IGNORE_ERRORS DEFAULT\nREINIT_ERRORS NONE\nRETRY_ERRORS NONE\nRETRIES 3", gload::incomplete},
        {"", "IGNORE_ERRORS NONE\nREINIT_ERRORS NONE\nRETRY_ERRORS DEFAULT\nRETRIES 1", gload::invalidValue},
        {"", "IGNORE_ERRORS VALUES, 1", gload::invalidValue},
        {"", "IGNORE_ERRORS DEFAULT\nIGNORE_ERRORS NONE", gload::alreadyLoaded},
        {"", "IGNORE_ERRORS DEFAULT, 1", gload::invalidValue},
        {"Code, NUMERICAL VALUE", "IGNORE_ERRORS VALUES, 1, 2\nREINIT_ERRORS NONE\nRETRY_ERRORS DEFAULT\nDELAY 0.5\n"
                                  "RETRIES 2",
         gload::accepted},
        {"Code, NUMERICAL VALUE", "IGNORE_ERRORS VALUES, x", gload::invalidValue},
        {"Text, STRING VALUE", "IGNORE_ERRORS VALUES, E#+\nREINIT_ERRORS NONE\nRETRY_ERRORS DEFAULT", gload::accepted},
        {"Text, NUMERICAL VALUE", "", gload::invalidValue},
        {"Text", "", gload::invalidValue},
        {"E1, YES", "IGNORE_ERRORS DEFAULT\nREINIT_ERRORS NONE\nRETRY_ERRORS NONE", gload::invalidValue},
    };
    // The E1 row has to stay last, because the check after the loop looks at driver D as the final
    // row left it.
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.header) + " / " + r.lines);
        EXPECT_EQ(status(r.header, r.lines), r.status);
    }
    // A kind keyword that is neither kind makes no error code of unset kind.
    EXPECT_EQ(station::g2Drivers().find("D")->errorCodes().find("E1"), nullptr);
}

TEST_F(errorHandlingTest, WrittenWhenItSaysMoreThanTheDefault)
{
    // The value contains a comma, which would otherwise separate two values, so it is quoted here
    // and must be quoted again when written.
    ASSERT_EQ(status("Text, STRING VALUE", "IGNORE_ERRORS VALUES, \"E,1\"\nREINIT_ERRORS NONE\nRETRY_ERRORS DEFAULT"),
              gload::accepted);
    g2driverErrorHandling& handling = station::g2Drivers().find("D")->errorHandling();
    EXPECT_TRUE(handling.isWritten());
    // Retries other than NONE get a delay of 0.
    EXPECT_EQ(writtenBlock(handling), "ERROR_HANDLING\tText, STRING VALUE\n\tIGNORE_ERRORS\tVALUES, \"E,1\"\n"
                                      "\tREINIT_ERRORS\tNONE\n\tRETRY_ERRORS\tDEFAULT\n\tDELAY\t\t0\nEND\n");
    // This empties the station again, so the reference taken above is not used any more and the
    // handling is looked up anew.
    ASSERT_EQ(status("", "IGNORE_ERRORS DEFAULT\nREINIT_ERRORS NONE\nRETRY_ERRORS NONE"), gload::accepted);
    EXPECT_FALSE(station::g2Drivers().find("D")->errorHandling().isWritten());
}

} // namespace
