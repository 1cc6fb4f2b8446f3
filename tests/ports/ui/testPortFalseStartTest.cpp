#include "portsUiFixture.h"

#include "g2driver/editor/CParameterValuesPanel.h"
#include "g2driver/model/g2serialTransaction.h"
#include "g2driver/model/gnamedValue.h"
#include "ports/portTestSupport.h"
#include "ports/ptyDevice.h"
#include "ports/ui/CEditSerialPortDialog.h"
#include "ports/ui/CResponseElementsList.h"
#include "ports/ui/CTestPortDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <memory>
#include <string>
#include <vector>

namespace {

using testDialog = CTestPortDialog;

std::string hexBytes(const std::string& text)
{
    std::string bytes;
    for (size_t i = 0; i + 1 < text.size(); i += 3)
        bytes += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
    return bytes;
}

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

// The Test Port on the port "Field" of modbusRtu.stn, talking to a device on
// a pseudo-terminal that answers each command after a false start.
class testPortFalseStart : public portsUi {
protected:
    void SetUp() override
    {
        portsUi::SetUp();
        loadStation(modbusStation());
        gserialPort* field = station::serialPorts().find("Field");
        ASSERT_NE(field, nullptr);
        owner = std::make_unique<CEditSerialPortDialog>(field, field);
        owner->ensureInitialized();
        line.setDevicePath(gstrSlice(pty.path().c_str()));
        line.setSettings(9600, 8, gserialPort::parityNone, 1);
        line.setMinimumDelay(gmilliseconds(0));
        dialog = std::make_unique<testDialog>(owner.get(), &line);
        dialog->ensureInitialized();
        dialog->setChecked(testDialog::showHexId, true);
        dialog->OnShowAsClicked();
    }

    // Sends the command of "Flow meter" with its parameters' values in the
    // order of their rows; the status shown.
    std::string send(const char* command, const std::vector<const char*>& values)
    {
        chooseText(dialog->controlAs<QComboBox>(testDialog::deviceId), "Flow meter");
        chooseText(dialog->controlAs<QComboBox>(testDialog::commandId), command);
        CParameterValuesPanel* panel = dialog->panel();
        EXPECT_EQ(panel->rowCount(), static_cast<int>(values.size()));
        for (int i = 0; i < panel->rowCount() && i < static_cast<int>(values.size()); ++i)
            panel->row(i)->controlAs<QLineEdit>(1496)->setText(QString::fromLatin1(values[static_cast<size_t>(i)]));
        dialog->sendCommand(testDialog::sendId);
        return text(dialog->controlText(testDialog::statusId));
    }
    std::string shown(int id) const { return dialog->controlAs<QLineEdit>(id)->text().toStdString(); }
    // The line of the response element list that shows the element.
    std::string elementShown(int index) const { return text(dialog->responseList()->lineText(index)); }

    ptyDevice pty;
    gserialPort line;
    std::unique_ptr<CEditSerialPortDialog> owner;
    std::unique_ptr<testDialog> dialog;
};

TEST_F(testPortFalseStart, SendTakesTheReplyAfterAFalseStart)
{
    for (const falseStart& f : falseStarts) {
        SCOPED_TRACE(f.what);
        pty.play(readRequest.size(), {{0, f.beforeRead + readReply}});
        EXPECT_EQ(send("ReadHolding", {"0", "1"}), "A valid response was received.");
        EXPECT_EQ(pty.heard(), readRequest);
        EXPECT_EQ(shown(testDialog::responseDataId), ptyDevice::hex(f.beforeRead + readReply));
        // The elements show the reply's values, not the false start's.
        EXPECT_EQ(elementShown(2), "02");
        EXPECT_EQ(elementShown(3), "03 E8");
        EXPECT_EQ(elementShown(7), "B8 FA");

        pty.play(writeRequest.size(), {{0, f.beforeWrite + writeReply}});
        EXPECT_EQ(send("WriteMultiple", {"8", "10", "11"}), "A valid response was received.");
        EXPECT_EQ(pty.heard(), writeRequest);
        EXPECT_EQ(elementShown(3), "C0 0A");
    }

    // An exception after the echo is still an error response.
    pty.play(readRequest.size(), {{0, readRequest + hexBytes("01 83 02 C0 F1")}});
    EXPECT_EQ(send("ReadHolding", {"0", "1"}), "An error response was received. (exception = 2)");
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
