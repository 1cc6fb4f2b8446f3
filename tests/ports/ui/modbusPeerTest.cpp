#include "modbusTestPort.h"

#include "g2driver/model/g2serialTransaction.h"
#include "g2driver/model/gnamedValue.h"
#include "ports/modbusSlave.h"
#include "ports/ptyDevice.h"

#include <array>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Test Port against a real Modbus RTU slave (pymodbus on a socat
// pseudo-terminal pair, started once for all these tests), with the driver
// of modbusRtu.stn as a station engineer writes it: read holding registers
// with a start and a count, write a single register, write several, CRC 16
// (65535, 0) over every frame. Slave 1 answers; nothing answers slave 2. The
// commands wait five seconds for a reply, which a loaded machine still gives
// in time. Every test runs on a plain line and on an echoing one, where a
// stand-in in front of the server sends each request back before the
// server's reply, as on a two-wire RS-485 line.
class modbusPeer : public modbusTestPort, public testing::WithParamInterface<bool> {
protected:
    static void SetUpTestSuite() { skipReason() = modbusSlave::missingTools(); }
    static void TearDownTestSuite()
    {
        for (peer& p : peers())
            p = peer{};
    }

    void SetUp() override
    {
        modbusTestPort::SetUp();
        // The project's test command installs the peer, so there a missing
        // peer fails the test instead of passing it by a skip.
        if (!skipReason().empty() && std::getenv("KORVEL_REQUIRE_MODBUS_PEER"))
            FAIL() << skipReason() << "; KORVEL_REQUIRE_MODBUS_PEER is set";
        if (!skipReason().empty())
            GTEST_SKIP() << skipReason();
        peer& p = thePeer();
        if (!p.slave) {
            p.folder = std::make_unique<tempFolder>();
            p.slave = std::make_unique<modbusSlave>(p.folder->dir().string(), echoing());
            p.started = p.slave->start();
        }
        ASSERT_TRUE(p.started) << "the Modbus slave did not start:\n" << p.slave->log();
        openTestPort(p.slave->path());
    }

    static bool echoing() { return GetParam(); }
    modbusSlave* slave() { return thePeer().slave.get(); }

    // The bytes the port receives for a request and its reply: on an
    // echoing line the request comes first.
    static std::string heard(const std::string& request, const std::string& reply)
    {
        if (!echoing())
            return reply;
        return reply.empty() ? request : request + " " + reply;
    }

    // Bytes that came on the line after the exchange ended, read with the
    // port's own reads: as many as asked, or what came within five seconds.
    std::string lateBytes(size_t count)
    {
        std::string bytes;
        if (!line.openForTest())
            return bytes;
        char byte = 0;
        while (bytes.size() < count && line.comPort().readByte(byte, 5000))
            bytes += byte;
        line.closeForTest();
        return ptyDevice::hex(bytes);
    }

    // A value the response elements decoded; -1 when none has the name.
    long long value(const char* name) const
    {
        const g2serialTransaction* t = dialog->keptTransaction();
        if (!t || !t->currentMatcher())
            return -1;
        auto* v = static_cast<gnamedValue*>(t->currentMatcher()->values().find(name));
        return v ? static_cast<long long>(v->getNumber()) : -1;
    }

    // The server of one kind of line, started by the first test on it.
    struct peer {
        std::unique_ptr<tempFolder> folder;
        std::unique_ptr<modbusSlave> slave;
        bool started = false;
    };
    static std::string& skipReason()
    {
        static std::string reason;
        return reason;
    }
    static std::array<peer, 2>& peers()
    {
        static std::array<peer, 2> all;
        return all;
    }
    static peer& thePeer() { return peers()[echoing() ? 1 : 0]; }

};

// Three registers, then five: the count decides how many values the reply
// holds, the elements past the third skip the rest, and the CRC covers all.
TEST_P(modbusPeer, ReadsHoldingRegisters)
{
    EXPECT_EQ(send("Flow meter", "ReadHolding", {"0", "3"}), "A valid response was received.");
    EXPECT_EQ(shown(testDialog::commandDataId), "01 03 00 00 00 03 05 CB");
    EXPECT_EQ(shown(testDialog::responseDataId), heard("01 03 00 00 00 03 05 CB", "01 03 06 12 34 00 64 FF FF D3 AC"));
    EXPECT_EQ(value("bytes"), 6);
    EXPECT_EQ(value("first"), 4660);
    EXPECT_EQ(value("second"), 100);
    EXPECT_EQ(value("third"), 65535);

    EXPECT_EQ(send("Flow meter", "ReadHolding", {"1", "5"}), "A valid response was received.");
    EXPECT_EQ(shown(testDialog::commandDataId), "01 03 00 01 00 05 D4 09");
    EXPECT_EQ(shown(testDialog::responseDataId),
              heard("01 03 00 01 00 05 D4 09", "01 03 0A 00 64 FF FF 00 07 00 00 00 01 8A 7F"));
    EXPECT_EQ(value("bytes"), 10);
    EXPECT_EQ(value("first"), 100);
    EXPECT_EQ(value("third"), 7);
}

// The slave echoes a write of a single register and holds the value; a read
// through the driver gives it back.
TEST_P(modbusPeer, WrittenRegisterIsHeldByTheSlave)
{
    EXPECT_EQ(send("Flow meter", "WriteSingle", {"4", "4660"}), "A valid response was received.");
    EXPECT_EQ(shown(testDialog::commandDataId), "01 06 00 04 12 34 C5 7C");
    // On an echoing line the echo is the reply, which follows it.
    EXPECT_EQ(shown(testDialog::responseDataId), "01 06 00 04 12 34 C5 7C");
    if (echoing()) {
        EXPECT_EQ(lateBytes(8), "01 06 00 04 12 34 C5 7C");
    }
    EXPECT_EQ(slave()->holdingRegister(4), 4660);

    EXPECT_EQ(send("Flow meter", "ReadHolding", {"4", "1"}), "A valid response was received.");
    EXPECT_EQ(shown(testDialog::responseDataId), heard("01 03 00 04 00 01 C5 CB", "01 03 02 12 34 B5 33"));
    EXPECT_EQ(value("first"), 4660);
    EXPECT_EQ(value("second"), -1);
}

// Registers past the slave's last: exception 2, illegal data address.
TEST_P(modbusPeer, ExceptionReplyIsAnErrorResponse)
{
    EXPECT_EQ(send("Flow meter", "ReadHolding", {"9", "2"}), "An error response was received. (exception = 2)");
    EXPECT_EQ(shown(testDialog::commandDataId), "01 03 00 09 00 02 14 09");
    EXPECT_EQ(shown(testDialog::responseDataId), heard("01 03 00 09 00 02 14 09", "01 83 02 C0 F1"));
}

TEST_P(modbusPeer, SlaveThatDoesNotAnswerTimesOut)
{
    EXPECT_EQ(send("Absent slave", "ReadHolding", {"0", "1"}), "The command timed out.");
    EXPECT_EQ(shown(testDialog::commandDataId), "02 03 00 00 00 01 84 39");
    EXPECT_EQ(shown(testDialog::responseDataId), heard("02 03 00 00 00 01 84 39", ""));
}

// Two registers in one write; the slave answers with where and how many.
// The port's polling sequence reads, then writes two more.
TEST_P(modbusPeer, WritesSeveralRegistersAndPollsThePort)
{
    EXPECT_EQ(send("Flow meter", "WriteMultiple", {"6", "10", "11"}), "A valid response was received.");
    EXPECT_EQ(shown(testDialog::commandDataId), "01 10 00 06 00 02 04 00 0A 00 0B 12 40");
    EXPECT_EQ(shown(testDialog::responseDataId),
              heard("01 10 00 06 00 02 04 00 0A 00 0B 12 40", "01 10 00 06 00 02 A1 C9"));
    EXPECT_EQ(slave()->holdingRegister(6), 10);
    EXPECT_EQ(slave()->holdingRegister(7), 11);

    const size_t messages = user.messages.size();
    dialog->sendCommand(testDialog::pollPortId);
    ASSERT_EQ(user.messages.size(), messages + 1);
    EXPECT_EQ(user.lastMessage().text, "All commands were sent successfully.");
    EXPECT_EQ(slave()->holdingRegister(8), 10);
    EXPECT_EQ(slave()->holdingRegister(9), 11);
}

INSTANTIATE_TEST_SUITE_P(line, modbusPeer, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "echoing" : "plain"; });

} // namespace
