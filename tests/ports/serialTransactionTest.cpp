#include "g2driver/model/g2driver.h"
#include "g2driver/model/g2driverTables.h"
#include "g2driver/model/g2serialTransaction.h"
#include "g2driver/model/gexchangeResult.h"
#include "g2driver/model/gnamedValue.h"
#include "portTestSupport.h"
#include "ports/gcommandRequest.h"
#include "ports/gdevice.h"
#include "ports/gserialPort.h"
#include "ports/portTables.h"
#include "ptyDevice.h"
#include "responseElements.h"
#include "store/stationFile.h"
#include "support/model/manualClock.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using matcher = g2responseMatcher;

// A clock that moves one millisecond each time it is read: however fast
// bytes come, every deadline is reached.
class steppingClock : public gclock {
public:
    steppingClock() { installClock(this); }
    ~steppingClock() override { installClock(nullptr); }
    uint32_t tickCount() override { return ++now_; }
    void sleep(uint32_t milliseconds) override { now_ += milliseconds; }

private:
    uint32_t now_ = 0;
};

class serialTransactionTest : public emptyStation {
protected:
    void SetUp() override
    {
        emptyStation::SetUp();
        driver = station::g2Drivers().define("Pump");
        shape = driver->referenceTemplate("Query");
        shape->setBufferSize(16);
        shape->setTime(gmilliseconds(500));
        command = driver->referenceCommand("Read");
        command->setTemplate(shape);
        request.setCommand(command);
    }
    int feed(g2serialTransaction& t, const std::string& bytes)
    {
        int result = gexchangeResult::timedOut;
        for (char c : bytes) {
            result = t.receiveByte(c);
            if (result != gexchangeResult::timedOut)
                break;
        }
        return result;
    }
    static std::string window(const g2serialTransaction& t) { return std::string(t.windowStart(), t.windowUsed()); }

    g2driver* driver = nullptr;
    g2driverCommandTemplate* shape = nullptr;
    g2driverCommand* command = nullptr;
    gcommandRequest request;
};

TEST_F(serialTransactionTest, ValidResponseWithDecodedValues)
{
    shape->responses().append(new patternElement("OK"));
    shape->responses().append(new numberElement("flow", 3));
    shape->responses().append(new patternElement("\r"));
    g2serialTransaction t(request, nullptr);
    EXPECT_EQ(t.getWindowSize(), 16);
    EXPECT_EQ(feed(t, "noiseOK04"), gexchangeResult::timedOut);
    EXPECT_EQ(feed(t, "2\r"), gexchangeResult::valid);
    const matcher& m = *t.currentMatcher();
    EXPECT_EQ(&m, t.responseMatcher());
    EXPECT_EQ(m.position(0), 5);
    EXPECT_EQ(m.position(1), 7);
    EXPECT_EQ(m.position(2), 10);
    EXPECT_EQ(m.position(3), 11);
    auto* flow = static_cast<gnamedValue*>(m.values().find("flow"));
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->getNumber(), 42u);
    EXPECT_EQ(m.label(0).view(), "OK");
    EXPECT_EQ(m.label(1).view(), "flow");
}

TEST_F(serialTransactionTest, WindowDropsItsOldestBytesAndCandidatesFollow)
{
    shape->setBufferSize(8);
    shape->responses().append(new patternElement("AB"));
    shape->responses().append(new numberElement("n", 4));
    g2serialTransaction t(request, nullptr);
    EXPECT_EQ(feed(t, "xxxxxxAB123"), gexchangeResult::timedOut);
    EXPECT_EQ(t.responseMatcher()->position(0), 3);
    EXPECT_EQ(feed(t, "4"), gexchangeResult::valid);
    EXPECT_EQ(window(t), "xxAB1234");
    const matcher& m = *t.responseMatcher();
    EXPECT_EQ(m.position(0), 2);
    EXPECT_EQ(m.position(1), 4);
    EXPECT_EQ(m.position(2), 8);
}

TEST_F(serialTransactionTest, FirstElementNeverFound)
{
    shape->responses().append(new patternElement("OK"));
    shape->responses().append(new patternElement("#+"));
    shape->responses().append(new numberElement("n", 2));
    g2serialTransaction t(request, nullptr);
    EXPECT_EQ(feed(t, "garbage"), gexchangeResult::timedOut);
    EXPECT_EQ(t.finish(), gexchangeResult::timedOut);
    const matcher& m = *t.currentMatcher();
    EXPECT_EQ(&m, t.responseMatcher());
    EXPECT_EQ(m.position(0), 0);
    EXPECT_EQ(m.position(1), matcher::notFound);
    EXPECT_EQ(m.position(2), matcher::skipped);
    EXPECT_EQ(m.position(3), matcher::skipped);

    // With nothing received at all the first element shows "<not found>" too.
    g2serialTransaction silent(request, nullptr);
    EXPECT_EQ(silent.finish(), gexchangeResult::timedOut);
    EXPECT_EQ(silent.currentMatcher()->position(1), matcher::notFound);
}

TEST_F(serialTransactionTest, ResponseThatGotFurtherIsShownAtTheDeadline)
{
    shape->responses().append(new patternElement("OK"));
    shape->responses().append(new numberElement("n", 2));
    shape->errors().append(new patternElement("ER"));
    shape->errors().append(new numberElement("e", 2));
    g2serialTransaction t(request, nullptr);
    EXPECT_EQ(feed(t, "OK1.ER3"), gexchangeResult::timedOut);
    EXPECT_EQ(t.finish(), gexchangeResult::timedOut);
    EXPECT_EQ(t.currentMatcher(), t.errorMatcher());
    g2serialTransaction u(request, nullptr);
    EXPECT_EQ(feed(u, "ER3.OK1"), gexchangeResult::timedOut);
    EXPECT_EQ(u.finish(), gexchangeResult::timedOut);
    EXPECT_EQ(u.currentMatcher(), u.responseMatcher());
}

TEST_F(serialTransactionTest, WindowWithoutResponseElementsReadsUntilTheDeadline)
{
    g2serialTransaction t(request, nullptr);
    EXPECT_EQ(feed(t, "anything at all"), gexchangeResult::timedOut);
    EXPECT_EQ(t.finish(), gexchangeResult::sent);
}

TEST_F(serialTransactionTest, ErrorElementsAreTestedFirst)
{
    shape->responses().append(new patternElement("#"));
    shape->errors().append(new patternElement("1"));
    g2serialTransaction t(request, nullptr);
    EXPECT_EQ(feed(t, "1"), gexchangeResult::error);
    EXPECT_EQ(t.currentMatcher(), t.errorMatcher());
}

TEST_F(serialTransactionTest, ErrorCodeReplacesTheDefaultAndValuesAreListedByName)
{
    shape->defaultValues().insert(new gnamedValue("code", 0u));
    shape->defaultValues().insert(new gnamedValue("unit", "V\t1"));
    shape->defaultValues().insert(new gnamedValue("Zeta", 4294967295u));
    shape->errors().append(new patternElement("E"));
    shape->errors().append(new errorCodeElement("code"));
    g2serialTransaction t(request, nullptr);
    gstr text("");
    t.describeValues(text);
    EXPECT_EQ(text.view(), " (Zeta = 4294967295, code = 0, unit = \"V\\t1\")");
    EXPECT_EQ(feed(t, "E\xff"), gexchangeResult::error);
    text.assign("");
    t.describeValues(text);
    EXPECT_EQ(text.view(), " (Zeta = 4294967295, code = 255, unit = \"V\\t1\")");
    // The template's own values are not touched.
    EXPECT_EQ(static_cast<gnamedValue*>(shape->defaultValues().find("code"))->getNumber(), 0u);

    shape->defaultValues().deleteAll();
    g2serialTransaction empty(request, nullptr);
    text.assign("");
    empty.describeValues(text);
    EXPECT_TRUE(text.isEmpty());
}

// An error code counts once its response is recognised: a false start
// that decoded one leaves the template's default.
TEST_F(serialTransactionTest, ErrorCodeOfAFalseStartIsNotTaken)
{
    shape->defaultValues().insert(new gnamedValue("code", 0u));
    shape->errors().append(new patternElement("E"));
    shape->errors().append(new errorCodeElement("code"));
    shape->errors().append(new patternElement("!"));
    auto code = [](const g2serialTransaction& t) {
        return static_cast<gnamedValue*>(t.values().find("code"))->getNumber();
    };
    g2serialTransaction t(request, nullptr);
    EXPECT_EQ(feed(t, "E7x!"), gexchangeResult::timedOut);
    EXPECT_EQ(t.finish(), gexchangeResult::sent);
    EXPECT_EQ(code(t), 0u);
    g2serialTransaction u(request, nullptr);
    EXPECT_EQ(feed(u, "E7x!E5!"), gexchangeResult::error);
    EXPECT_EQ(code(u), static_cast<uint32_t>('5'));
}

TEST_F(serialTransactionTest, SecondValueOfOneNameIsABadElement)
{
    shape->responses().append(new numberElement("n", 1));
    shape->responses().append(new numberElement("n", 1));
    g2serialTransaction t(request, nullptr);
    EXPECT_EQ(feed(t, "12"), gexchangeResult::timedOut);
    EXPECT_EQ(t.finish(), gexchangeResult::timedOut);
    EXPECT_EQ(t.currentMatcher()->position(2), matcher::badElement);
    // Setting a name twice outside the matching is the fault it always was.
    EXPECT_THROW(
        {
            t.setValue("m", 1u);
            t.setValue("m", "x");
        },
        gfault);
}

TEST_F(serialTransactionTest, ConditionsThatDoNotHoldSkipTheirElements)
{
    shape->responses().append(new numberElement("a", 1));
    shape->responses().append(new patternElement("X", "b"));
    shape->responses().append(new patternElement("Y", "a"));
    g2serialTransaction t(request, nullptr);
    EXPECT_EQ(feed(t, "5Y"), gexchangeResult::valid);
    EXPECT_EQ(t.currentMatcher()->position(2), matcher::skipped);
    EXPECT_EQ(t.currentMatcher()->position(3), 2);
}

// Whether a pattern under a condition belongs to the response depends on
// the values of the candidate being tried, not on those of another one:
// the pattern is neither required of a reply that leaves it out nor left
// out of the run it sits in when its condition holds.
TEST_F(serialTransactionTest, PatternsUnderConditionsFollowTheCandidatesOwnValues)
{
    shape->responses().append(new numberElement("n", 1));
    shape->responses().append(new patternElement("A"));
    shape->responses().append(new patternElement("B", "n", 5));
    shape->responses().append(new patternElement("C"));
    const struct {
        const char* bytes;
        int32_t start;
    } cases[] = {{"7ABC", 0}, {"3AC", 0}, {"7AC3AC", 3}, {"3A?7ABC", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        g2serialTransaction t(request, nullptr);
        EXPECT_EQ(feed(t, c.bytes), gexchangeResult::valid);
        EXPECT_EQ(t.currentMatcher()->position(0), c.start);
    }
}

// A DATA length that counts the bytes of the elements before it, from the
// response's first byte on, whether the response is found at once or after
// a false start that got as far.
TEST_F(serialTransactionTest, LengthThatIncludesTheElementsBeforeIt)
{
    g2driver* scale = station::g2Drivers().define("Scale");
    ASSERT_EQ(feedLines(*scale, "CR_TEMPLATE Weigh\nDELAY 1\nBUFFER_SIZE 32\n"
                                "RESPONSE_ELEMENT NUMERICAL VALUE\nNAME \"L\"\nTYPE DECIMAL\nWIDTH 1\nEND\n"
                                "RESPONSE_ELEMENT DATA\nNAME \"d\"\nLENGTH \"L\", 1, 1\nPATTERN #*\nEND\n"
                                "RESPONSE_ELEMENT REGEXP\nPATTERN \"\\r\"\nEND\n"
                                "END\nCOMMAND Weight\nCR_TEMPLATE Weigh\nEND"),
              gload::accepted);
    gcommandRequest weight;
    weight.setCommand(scale->commands().find("Weight"));
    for (const auto& [bytes, start] : {std::pair<const char*, int32_t>{"312\r", 0}, {"512x312\r", 4}}) {
        SCOPED_TRACE(bytes);
        g2serialTransaction t(weight, nullptr);
        EXPECT_EQ(feed(t, bytes), gexchangeResult::valid);
        EXPECT_EQ(t.currentMatcher()->position(0), start);
        EXPECT_EQ(t.currentMatcher()->position(2), start + 3);
    }
}

TEST_F(serialTransactionTest, WindowSizeAndTimeout)
{
    EXPECT_EQ(g2serialTransaction(request, nullptr).getTimeout(), gmilliseconds(500));
    command->setTimeout(gmilliseconds(2500));
    command->setBufferSize(1000000);
    g2serialTransaction big(request, nullptr);
    EXPECT_EQ(big.getTimeout(), gmilliseconds(2500));
    EXPECT_EQ(big.getWindowSize(), g2serialTransaction::maxWindowSize);

    // No response expected: nothing is matched.
    command->setBufferSize(0);
    shape->setBufferSize(0);
    shape->responses().append(new patternElement("OK"));
    g2serialTransaction none(request, nullptr);
    EXPECT_EQ(none.getWindowSize(), 0);
    EXPECT_EQ(none.responseMatcher(), nullptr);
    EXPECT_EQ(none.receiveByte('O'), gexchangeResult::timedOut);
    EXPECT_EQ(none.finish(), gexchangeResult::timedOut);

    // A request without a command builds nothing and reads nothing.
    gcommandRequest bare;
    g2serialTransaction nothing(bare, nullptr);
    EXPECT_EQ(nothing.getWindowSize(), 0);
    EXPECT_EQ(nothing.finish(), gexchangeResult::sent);
}

TEST_F(serialTransactionTest, DriverSequenceRequestTakesTheGivenDevice)
{
    gserialPort* port = station::serialPorts().define("COM1");
    gdevice* device = port->getDevice("P1");
    g2serialTransaction forDevice(request, device);
    EXPECT_EQ(forDevice.getDevice(), device);
    EXPECT_EQ(forDevice.getDriver(), driver);
    gcommandRequest addressed;
    addressed.setCommand(command);
    addressed.setDevice(port->getDevice("P2"));
    EXPECT_EQ(g2serialTransaction(addressed, device).getDevice(), addressed.getDevice());
}

// --- the exchange on a line ---

class lineExchangeTest : public serialTransactionTest {
protected:
    void SetUp() override
    {
        serialTransactionTest::SetUp();
        shape->responses().append(new patternElement("OK"));
        shape->responses().append(new numberElement("flow", 2));
        shape->responses().append(new patternElement("\r"));
        port = station::serialPorts().define("COM1");
        port->setDevicePath(gstrSlice(device.path().c_str()));
        port->setSettings(9600, 8, gserialPort::parityNone, 1);
        ASSERT_TRUE(port->openForTest());
        commandBytes.addSegment("R?\r", gmilliseconds::notSet);
    }
    int exchange(g2serialTransaction& t)
    {
        commandBytes.send(*port);
        return port->receiveTransaction(t);
    }

    ptyDevice device;
    gserialPort* port = nullptr;
    g2driverCommandOutput commandBytes;
};

TEST_F(lineExchangeTest, DeviceAnswers)
{
    device.play(3, {{0, "OK42\r"}});
    g2serialTransaction t(request, nullptr);
    EXPECT_EQ(exchange(t), gexchangeResult::valid);
    EXPECT_EQ(device.heard(), "R?\r");
    EXPECT_EQ(static_cast<gnamedValue*>(t.currentMatcher()->values().find("flow"))->getNumber(), 42u);
}

// A reply that came after its command timed out waits in the input queue;
// the next command must not take it for its own.
TEST_F(lineExchangeTest, ReplyQueuedBeforeTheCommandIsNotTakenForItsAnswer)
{
    device.send("OK17\r");
    device.play(3, {{0, "OK42\r"}});
    g2serialTransaction t(request, nullptr);
    EXPECT_EQ(exchange(t), gexchangeResult::valid);
    EXPECT_EQ(device.heard(), "R?\r");
    EXPECT_EQ(window(t), "OK42\r");
    EXPECT_EQ(static_cast<gnamedValue*>(t.currentMatcher()->values().find("flow"))->getNumber(), 42u);
}

TEST_F(lineExchangeTest, AnswerSplitAcrossReads)
{
    device.play(3, {{0, "xO"}, {30, "K4"}, {30, "2"}, {30, "\r"}});
    g2serialTransaction t(request, nullptr);
    EXPECT_EQ(exchange(t), gexchangeResult::valid);
    EXPECT_EQ(window(t), "xOK42\r");
}

TEST_F(lineExchangeTest, DeviceThatNeverAnswers)
{
    command->setTimeout(gmilliseconds(100));
    device.play(3, {});
    g2serialTransaction t(request, nullptr);
    EXPECT_EQ(exchange(t), gexchangeResult::timedOut);
    EXPECT_EQ(t.currentMatcher()->position(1), matcher::notFound);
}

TEST_F(lineExchangeTest, AnswerAfterTheDeadline)
{
    manualClock clock(1000);
    command->setTimeout(gmilliseconds(100));
    device.play(3, {{400, "OK42\r"}});
    g2serialTransaction t(request, nullptr);
    EXPECT_EQ(exchange(t), gexchangeResult::timedOut);
    EXPECT_EQ(port->getDeadline(), gmilliseconds(1100));
    EXPECT_EQ(t.windowUsed(), 0);
}

// A request takes its time to leave a slow line (at 1200 baud 256 bytes
// take 2.1 s): the reply's time limit counts from the moment its last byte
// left, not from the moment the bytes were handed to the device.
TEST_F(lineExchangeTest, TimeLimitCountsFromTheEndOfTransmission)
{
    manualClock clock(1000);
    command->setTimeout(gmilliseconds(1000));
    std::string sentBeforeTheWait;
    port->comPort().setOutputQueueHook([&](int) {
        sentBeforeTheWait = device.received();
        clock.advance(2133);
        device.send("OK42\r");
        return 0;
    });
    g2serialTransaction t(request, nullptr);
    EXPECT_EQ(exchange(t), gexchangeResult::valid);
    EXPECT_EQ(sentBeforeTheWait, "R?\r");
    EXPECT_EQ(port->getDeadline(), gmilliseconds(1000 + 2133 + 1000));
}

TEST_F(lineExchangeTest, EndlessStreamEndsAtTheDeadline)
{
    steppingClock clock;
    command->setTimeout(gmilliseconds(200));
    device.flood("OK");
    g2serialTransaction t(request, nullptr);
    EXPECT_EQ(port->receiveTransaction(t), gexchangeResult::timedOut);
    EXPECT_LE(t.windowUsed(), 16);
}

TEST_F(lineExchangeTest, CommandSegmentsAreWrittenWithTheirDelays)
{
    manualClock clock;
    g2driverCommandOutput first;
    first.addSegment("AB", gmilliseconds::notSet);
    first.addSegment("C", gmilliseconds(20));
    g2driverCommandOutput second;
    second.addSegment("D", gmilliseconds::notSet);
    second.addSegment("E", gmilliseconds(5));
    second.addSegment("F", gmilliseconds::notSet);
    g2driverCommandOutput all;
    all.append(first);
    all.append(second);
    // Segments are joined until a delay ends one.
    ASSERT_EQ(all.segmentCount(), 3);
    EXPECT_EQ(all.segment(0).view(), "ABC");
    EXPECT_EQ(all.delay(0), gmilliseconds(20));
    EXPECT_EQ(all.segment(1).view(), "DE");
    EXPECT_EQ(all.delay(1), gmilliseconds(5));
    EXPECT_EQ(all.segment(2).view(), "F");
    EXPECT_FALSE(all.delay(2).isSet());
    all.send(*port);
    EXPECT_EQ(device.received(), "ABCDEF");
    EXPECT_EQ(clock.sleeps(), (std::vector<uint32_t>{20, 5}));

    // A template without command elements builds no bytes.
    g2driverCommandBuilder builder(request, nullptr);
    builder.buildCommand(all);
    EXPECT_EQ(all.segmentCount(), 0);
}

// A command of a driver read from its lines: the transaction builds it,
// the port sends its segments, the device answers with the address it was
// sent, a reading and a checksum, and the response elements decode it.
TEST_F(lineExchangeTest, AssembledCommandAndDecodedAnswer)
{
    manualClock clock;
    g2driver* meter = station::g2Drivers().define("Meter");
    ASSERT_EQ(feedLines(*meter, "PARAMETER Address, DIGITAL\nCR_TEMPLATE Read\nPARAMETER Register, DIGITAL\n"
                                "DELAY 1\nBUFFER_SIZE 32\n"
                                "COMMAND_ELEMENT FIXED STRING\nSTRING \"\\x02\"\nEND\n"
                                "COMMAND_ELEMENT DIGITAL NUMBER\nDRIVER_PARAM Address\nTYPE DECIMAL\nWIDTH 2, RIGHT, 0\nEND\n"
                                "COMMAND_ELEMENT DELAY\nDELAY 0.02\nEND\n"
                                "COMMAND_ELEMENT DIGITAL NUMBER\nTEMPLATE_PARAM Register\nTYPE HEX, A\nEND\n"
                                "COMMAND_ELEMENT CHECKSUM\nCHECKSUM LRC\nTYPE HEX, A\nWIDTH 2, RIGHT, 0\nEND\n"
                                "COMMAND_ELEMENT FIXED STRING\nSTRING \"\\r\"\nEND\n"
                                "RESPONSE_ELEMENT REGEXP\nPATTERN \"\\x06\"\nEND\n"
                                "RESPONSE_ELEMENT COMMAND ELEMENT\nCOMMAND_ELEMENT 2\nEND\n"
                                "RESPONSE_ELEMENT NUMERICAL VALUE\nNAME \"flow\"\nTYPE DECIMAL\nWIDTH 4\nEND\n"
                                "RESPONSE_ELEMENT CHECKSUM\nCHECKSUM MOD 256\nTYPE BYTE\nWIDTH 1\nSKIP_FIRST 1\nEND\n"
                                "END\nCOMMAND Flow\nCR_TEMPLATE Read\nTEMPLATE_PARAM Register, DIGITAL, 255\nEND"),
              gload::accepted);
    gdevice* unit = port->getDevice("U7");
    unit->setDriver(meter);
    g2driverParameterValueTable values(5);
    gstr address("Address, DIGITAL, 7");
    ASSERT_EQ(g2driverParameterValue::loadLine(values, address), gload::accepted);
    unit->setParameterValues(values);
    gcommandRequest flow;
    flow.setCommand(meter->commands().find("Flow"));
    flow.setDevice(unit);

    g2serialTransaction t(flow, nullptr);
    g2driverCommandOutput bytes;
    t.buildCommand(bytes);
    // LRC of the bytes before the checksum: 02 ^ '0' ^ '7' ^ 'F' ^ 'F' = 0x05.
    ASSERT_EQ(bytes.segmentCount(), 2);
    EXPECT_EQ(bytes.segment(0).view(), "\x02" "07");
    EXPECT_EQ(bytes.delay(0), gmilliseconds(20));
    EXPECT_EQ(bytes.segment(1).view(), "FF05\r");
    // '0' '7' '0' '4' '2' '5' add up to 0x132.
    device.play(8, {{0, "\x06" "0704252"}});
    bytes.send(*port);
    EXPECT_EQ(port->receiveTransaction(t), gexchangeResult::valid);
    EXPECT_EQ(device.heard(), "\x02" "07FF05\r");
    EXPECT_EQ(clock.sleeps(), (std::vector<uint32_t>{20}));
    auto* value = static_cast<gnamedValue*>(t.currentMatcher()->values().find("flow"));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->getNumber(), 425u);
}

TEST_F(lineExchangeTest, WaitsAfterCommands)
{
    manualClock clock;
    port->setMinimumDelay(gmilliseconds(100));
    port->waitAfterCommand(*command);
    driver->setDelay(gmilliseconds(250));
    port->waitAfterCommand(*command);
    // A template without response waits its time when that is longer.
    shape->setBufferSize(0);
    port->waitAfterCommand(*command);
    shape->setTime(gmilliseconds(50));
    port->waitAfterCommand(*command);
    EXPECT_EQ(clock.sleeps(), (std::vector<uint32_t>{100, 250, 500, 250}));
}

// The wait of a port test asks the hook between slices; a hook that says
// stop ends this wait and every later one at once.
TEST_F(lineExchangeTest, WaitHookEndsAWaitThatWouldLastLong)
{
    command->setTimeout(gmilliseconds(600000));
    int asked = 0;
    port->setWaitHook([&] { return ++asked < 3; });
    device.play(3, {});
    g2serialTransaction t(request, nullptr);
    EXPECT_EQ(exchange(t), gexchangeResult::timedOut);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(device.heard(), "R?\r");
    port->setMinimumDelay(gmilliseconds(600000));
    port->waitAfterCommand(*command);
    EXPECT_EQ(asked, 4);

    // A hook that lets the wait go on still sees the answer arrive.
    port->setWaitHook([&] { return ++asked > 0; });
    device.play(0, {{60, "OK42\r"}});
    g2serialTransaction answered(request, nullptr);
    EXPECT_EQ(port->receiveTransaction(answered), gexchangeResult::valid);
    EXPECT_GT(asked, 4);
    port->setWaitHook({});
}

// --- a valid reply after a false start ---

std::string repeated(const std::string& bytes, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += bytes;
    return all;
}

// The Modbus RTU driver of modbusRtu.stn on its device "Flow meter": a reply
// stands in the window after bytes that begin like one (the line's echo of
// the request on a two-wire RS-485 adapter, noise, a frame with a bad CRC).
// Each response begins with the slave address and ends with a CRC over all
// its bytes from that address on.
class falseStartTest : public emptyStation {
protected:
    void SetUp() override
    {
        emptyStation::SetUp();
        ASSERT_EQ(loadObjectFile(gstrSlice(portFixture("modbusRtu.stn").c_str()), false, false), 0);
        meter = station::serialPorts().find("Field")->devices().find("Meter");
        ASSERT_NE(meter, nullptr);
    }
    // The command with its parameters' values ("Start, DIGITAL, 0").
    std::unique_ptr<gcommandRequest> request(const char* command, const std::vector<const char*>& values)
    {
        auto r = std::make_unique<gcommandRequest>();
        r->setCommand(meter->getDriver()->commands().find(command));
        r->setDevice(meter);
        for (const char* value : values)
            EXPECT_EQ(g2driverParameterValue::loadLine(r->values(), gstr(value)), gload::accepted);
        return r;
    }
    static std::string built(g2serialTransaction& t)
    {
        t.buildCommand(t.getOutput());
        return std::string(t.getOutput().allBytes().view());
    }
    // Fed byte by byte as a port reads them; at their end the deadline.
    static int exchange(g2serialTransaction& t, const std::string& bytes)
    {
        for (char c : bytes) {
            if (int result = t.receiveByte(c); result != gexchangeResult::timedOut)
                return result;
        }
        return t.finish();
    }
    static long long value(const g2serialTransaction& t, const char* name)
    {
        auto* v = static_cast<gnamedValue*>(t.currentMatcher()->values().find(name));
        return v ? static_cast<long long>(v->getNumber()) : -1;
    }
    static long long ownValue(const g2serialTransaction& t, const char* name)
    {
        auto* v = static_cast<gnamedValue*>(t.values().find(name));
        return v ? static_cast<long long>(v->getNumber()) : -1;
    }

    gdevice* meter = nullptr;
};

// A read of register 0 or a write of 10 and 11 to registers 4 and 5, what
// comes before the reply, the reply, and what the exchange makes of it.
struct falseStart {
    const char* what;
    bool write;
    std::string before;
    std::string reply;
    int result;
};

TEST_F(falseStartTest, RepliesAfterAFalseStart)
{
    const std::string readEcho = hexBytes("01 03 00 00 00 01 84 0A");
    const std::string read = hexBytes("01 03 02 03 E8 B8 FA");
    const std::string writeEcho = hexBytes("01 10 00 04 00 02 04 00 0A 00 0B 93 99");
    const std::string write = hexBytes("01 10 00 04 00 02 00 09");
    const int valid = gexchangeResult::valid;
    const int error = gexchangeResult::error;
    const falseStart cases[] = {
        {"nothing", false, "", read, valid},
        {"the echo", false, readEcho, read, valid},
        {"noise with a frame's start", false, hexBytes("00 FF 01 03 02 55 AA 13 11 01 03"), read, valid},
        {"noise without one", false, hexBytes("00 FF 7E 55 AA 13"), read, valid},
        {"a frame with a bad CRC", false, hexBytes("01 03 02 03 E8 81 26"), read, valid},
        {"forty false frames", false, repeated(hexBytes("01 03 02 55 AA 00 00"), 40), read, valid},
        {"the echo, then an exception", false, readEcho, hexBytes("01 83 02 C0 F1"), error},
        {"the echo, then nothing", false, readEcho, "", gexchangeResult::timedOut},
        {"a write, nothing", true, "", write, valid},
        {"a write, the echo", true, writeEcho, write, valid},
        {"a write, noise with a frame's start", true, hexBytes("00 FF 01 10 00 04 00 02 55 01"), write, valid},
        {"a write, a frame with a bad CRC", true, hexBytes("01 10 00 04 00 02 00 08"), write, valid},
        {"a write, the echo, then an exception", true, writeEcho, hexBytes("01 90 02 CD C1"), error},
        {"a write, the echo, then nothing", true, writeEcho, "", gexchangeResult::timedOut},
    };
    for (const falseStart& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = c.write ? request("WriteMultiple", {"Start, DIGITAL, 4", "First, DIGITAL, 10", "Second, DIGITAL, 11"})
                         : request("ReadHolding", {"Start, DIGITAL, 0", "Count, DIGITAL, 1"});
        g2serialTransaction t(*r, nullptr);
        ASSERT_EQ(built(t), c.write ? writeEcho : readEcho);
        const int result = exchange(t, c.before + c.reply);
        EXPECT_EQ(result, c.result);
        // The reply is shown, not what came before it; the window keeps its
        // last 256 bytes. A reply that never came shows the echo.
        const size_t start = c.reply.empty() ? 0 : std::min(c.before.size(), size_t{256} - c.reply.size());
        EXPECT_EQ(t.currentMatcher()->position(0), static_cast<int32_t>(start));
        if (result == valid && !c.write) {
            EXPECT_EQ(value(t, "bytes"), 2);
            EXPECT_EQ(value(t, "first"), 1000);
        }
        if (result == error) {
            EXPECT_EQ(ownValue(t, "exception"), 2);
        }
    }
}

// A read of 125 registers: 250 bytes of data between the byte count and the
// CRC. Heads of such frames came first, each a start whose try must wait
// for its 250 bytes before it can fail; the reply after them is taken, and
// at the deadline a frame still short of its bytes shows how far it got.
TEST_F(falseStartTest, LongReplyAfterHeadsOfLongFrames)
{
    std::string reply = hexBytes("01 03 FA");
    for (int value = 1000; value < 1125; ++value) {
        reply += static_cast<char>(value >> 8);
        reply += static_cast<char>(value & 0xFF);
    }
    const uint32_t crc = gstrSlice(reply.data(), static_cast<int32_t>(reply.size())).checksum(3, 0, 0xFFFF, 0);
    reply += static_cast<char>(crc & 0xFF);
    reply += static_cast<char>(crc >> 8);
    auto r = request("ReadHolding", {"Start, DIGITAL, 0", "Count, DIGITAL, 125"});

    g2serialTransaction t(*r, nullptr);
    built(t);
    EXPECT_EQ(exchange(t, repeated(hexBytes("01 03 FA"), 10) + reply), gexchangeResult::valid);
    EXPECT_EQ(t.currentMatcher()->position(0), 256 - static_cast<int32_t>(reply.size()));
    EXPECT_EQ(value(t, "bytes"), 250);
    EXPECT_EQ(value(t, "third"), 1002);

    g2serialTransaction shortOfBytes(*r, nullptr);
    built(shortOfBytes);
    EXPECT_EQ(exchange(shortOfBytes, repeated(hexBytes("01 03 FA"), 3) + reply.substr(0, 100)),
              gexchangeResult::timedOut);
    // The first head got as far as the others and started first; it waits
    // for the bytes of its repeated element.
    const g2responseMatcher& shown = *shortOfBytes.currentMatcher();
    EXPECT_EQ(shown.position(0), 0);
    EXPECT_EQ(shown.getNext(), 6);
    EXPECT_EQ(shown.position(7), g2responseMatcher::notFound);

    // A hundred heads: the window drops the oldest, and the candidate shown
    // is the earliest head still in it, which has its 250 bytes and fails
    // at the CRC.
    g2serialTransaction streamed(*r, nullptr);
    built(streamed);
    EXPECT_EQ(exchange(streamed, repeated(hexBytes("01 03 FA"), 100)), gexchangeResult::timedOut);
    EXPECT_EQ(streamed.currentMatcher()->position(0), 1);
    EXPECT_EQ(streamed.currentMatcher()->getNext(), 7);
}

} // namespace
