#include "modbusTestPort.h"

#include "ports/portTestSupport.h"
#include "ports/ptyDevice.h"
#include "ports/ui/CResponseElementsList.h"

#include <string>

namespace {

// The Modbus RTU commands of modbusRtu.stn, their requests and the slave's
// replies. The device's sequence and the port's polling sequence send the
// read, then the write.
const std::string readRequest = hexBytes("01 03 00 00 00 01 84 0A");
const std::string readReply = hexBytes("01 03 02 03 E8 B8 FA");
const std::string writeRequest = hexBytes("01 10 00 08 00 02 04 00 0A 00 0B 93 CC");
const std::string writeReply = hexBytes("01 10 00 08 00 02 C0 0A");

// What the line carries before each reply: the request itself (a two-wire
// RS-485 adapter hears what it sends), noise that begins a frame, or a
// frame with a bad CRC.
struct falseStart {
    const char* what;
    std::string beforeRead;
    std::string beforeWrite;
};
const falseStart falseStarts[] = {
    {"the echo", readRequest, writeRequest},
    {"noise", hexBytes("00 FF 01 03 02 55 AA 13 11 01 03"), hexBytes("00 FF 01 10 00 08 00 02 55 01")},
    {"a bad frame", hexBytes("01 03 02 03 E8 81 26"), hexBytes("01 10 00 08 00 02 C0 0B")},
};

// The Test Port talking to a device on a pseudo-terminal that answers each
// command after a false start.
class testPortFalseStart : public modbusTestPort {
protected:
    void SetUp() override
    {
        modbusTestPort::SetUp();
        openTestPort(pty.path());
    }
    // The line of the response element list that shows the element.
    std::string elementShown(int index) const { return text(dialog->responseList()->lineText(index)); }

    ptyDevice pty;
};

TEST_F(testPortFalseStart, SendTakesTheReplyAfterAFalseStart)
{
    for (const falseStart& f : falseStarts) {
        SCOPED_TRACE(f.what);
        pty.play(readRequest.size(), {{0, f.beforeRead + readReply}});
        EXPECT_EQ(send("Flow meter", "ReadHolding", {"0", "1"}), "A valid response was received.");
        EXPECT_EQ(pty.heard(), readRequest);
        EXPECT_EQ(shown(testDialog::responseDataId), ptyDevice::hex(f.beforeRead + readReply));
        // The elements show the reply's values, not the false start's.
        EXPECT_EQ(elementShown(2), "02");
        EXPECT_EQ(elementShown(3), "03 E8");
        EXPECT_EQ(elementShown(7), "B8 FA");

        pty.play(writeRequest.size(), {{0, f.beforeWrite + writeReply}});
        EXPECT_EQ(send("Flow meter", "WriteMultiple", {"8", "10", "11"}), "A valid response was received.");
        EXPECT_EQ(pty.heard(), writeRequest);
        EXPECT_EQ(elementShown(3), "C0 0A");
    }

    // An exception after the echo is still an error response.
    pty.play(readRequest.size(), {{0, readRequest + hexBytes("01 83 02 C0 F1")}});
    EXPECT_EQ(send("Flow meter", "ReadHolding", {"0", "1"}), "An error response was received. (exception = 2)");
    pty.heard();
}

// Init Port and Poll Port go on past the first entry when its reply follows
// a false start, and the run ends with every command sent.
TEST_F(testPortFalseStart, SequencesGoOnAfterAFalseStart)
{
    for (int button : {testDialog::initPortId, testDialog::pollPortId}) {
        for (const falseStart& f : falseStarts) {
            SCOPED_TRACE(f.what);
            pty.converse({{readRequest.size(), 0, f.beforeRead + readReply},
                          {writeRequest.size(), 0, f.beforeWrite + writeReply}});
            const size_t messages = user.messages.size();
            dialog->sendCommand(button);
            EXPECT_EQ(pty.heard(), readRequest + writeRequest);
            EXPECT_EQ(user.messages.size(), messages + 1);
            EXPECT_EQ(user.lastMessage().text, "All commands were sent successfully.");
            EXPECT_EQ(text(dialog->controlText(testDialog::statusId)), "");
        }
    }
}

} // namespace
