// Enter in the editor's dialogs as the user who found the fault pressed it:
// with the focus on Cancel it cancels, on a list's New... it opens the new
// object's dialog, and the station stays as it was. The editor runs with a
// station of two serial ports open, each dialog in a modal loop of its own,
// the keys going to the window in front.
#include "foundation/gfileName.h"
#include "ports/gserialPort.h"
#include "ports/portTables.h"
#include "ports/ui/CEditDeviceDialog.h"
#include "ports/ui/CEditSerialPortDialog.h"
#include "g2driver/editor/CSelectDeviceDriverTypeDialog.h"
#include "shell/CMainFrame.h"
#include "shell/CSelectDialog.h"
#include "shell/CStationEditorApp.h"
#include "store/gstationState.h"
#include "store/stationFile.h"

#include "support/ui/realModalRun.h"
#include "support/ui/temporarySettings.h"

#include <QApplication>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A key as the window system delivers it: to the focused control of the
// window.
void press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(window.windowHandle(), key, modifiers);
}

// The window is active with the focus in it, as a window system leaves it
// some time after it shows.
bool inFront(QWidget& window)
{
    return QTest::qWaitForWindowActive(&window) && QTest::qWaitFor([&] {
               return QApplication::focusWidget() && QApplication::focusWidget()->window() == &window;
           });
}

// Tab until the control has the focus; false when Tab never reaches it.
bool tabTo(QWidget& window, QWidget* control)
{
    for (int presses = 0; presses < 60 && QApplication::focusWidget() != control; ++presses)
        press(window, Qt::Key_Tab);
    return QApplication::focusWidget() == control;
}

// The first steps in New Serial Port: a tag, Tab, a name, Alt+C
// and a port.
void fillNewPort(CEditSerialPortDialog& dialog)
{
    ASSERT_TRUE(inFront(dialog));
    ASSERT_EQ(QApplication::focusWidget(), dialog.control(CEditSerialPortDialog::tagId));
    typeKeys(*QApplication::focusWidget(), QStringLiteral("West"));
    press(dialog, Qt::Key_Tab);
    typeKeys(*QApplication::focusWidget(), QStringLiteral("West line"));
    press(dialog, Qt::Key_C, Qt::AltModifier);
    ASSERT_TRUE(dialog.control(CEditSerialPortDialog::comPortId)->isAncestorOf(QApplication::focusWidget()));
    typeKeys(*QApplication::focusWidget(), QStringLiteral("/dev/ttyS2"));
}

class enterKeys : public testing::Test {
protected:
    void SetUp() override
    {
        app_ = std::make_unique<CStationEditorApp>();
        ASSERT_TRUE(app_->InitInstance({"-nologo"}));
        station_ = temp_.folder() + "/plant.stn";
        {
            std::ofstream out(station_, std::ios::binary);
            out << std::ifstream(std::string(KORVEL_TEST_DATA_DIR) + "/ports/fixtures/plant.stn", std::ios::binary)
                       .rdbuf();
        }
        gfileName file;
        file.fullPath = gstr(station_.c_str());
        frame_ = app_->mainFrame();
        ASSERT_EQ(frame_->openFile(file), 0);
        frame_->show();
        frame_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame_));
        before_ = savedNow();
    }

    void TearDown() override
    {
        app_.reset();
        clearObjectDatabase(true);
        closeObjectDatabase();
        stationState() = gstationState{};
    }

    std::string savedNow()
    {
        std::string path = temp_.folder() + "/saved.stn";
        EXPECT_EQ(saveObjectFile(gstrSlice(path.c_str()), false), gsaveError::none);
        return bytesOf(path);
    }

    // The station as it was: not modified, and saved as before.
    void expectAsItWas()
    {
        EXPECT_EQ(stationState().modified, 0);
        EXPECT_EQ(savedNow(), before_);
        gserialPort* west = station::serialPorts().find("West");
        EXPECT_TRUE(!west || !west->isDefined());
    }

    temporarySettings temp_;
    std::unique_ptr<CStationEditorApp> app_;
    CMainFrame* frame_ = nullptr;
    std::string station_;
    std::string before_;
    realModalRun user;
};

TEST_F(enterKeys, EnterOnCancelInNewSerialPortAddsNoPort)
{
    bool ended = false;
    user.scripts.push_back([&](CEditSerialPortDialog& dialog) {
        fillNewPort(dialog);
        ASSERT_TRUE(tabTo(dialog, dialog.control(IDCANCEL)));
        press(dialog, Qt::Key_Return);
        ended = dialog.hasEnded() && dialog.endResult() == IDCANCEL;
    });
    press(*frame_, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_TRUE(ended);
    expectAsItWas();
}

// Enter on the Devices list's New... opens New Device (after the choice of
// the driver's kind, which Enter confirms) and leaves New Serial Port open
// with the focus on New...; Escape then leaves both.
TEST_F(enterKeys, EnterOnNewDeviceOpensNewDevice)
{
    bool newDeviceRan = false;
    user.scripts.push_back([&](CEditSerialPortDialog& dialog) {
        fillNewPort(dialog);
        QWidget* newDevice = dialog.control(CEditSerialPortDialog::newDeviceId);
        ASSERT_TRUE(tabTo(dialog, newDevice));
        press(dialog, Qt::Key_Return);
        EXPECT_TRUE(newDeviceRan);
        EXPECT_FALSE(dialog.hasEnded());
        ASSERT_TRUE(inFront(dialog));
        EXPECT_EQ(QApplication::focusWidget(), newDevice);
        press(dialog, Qt::Key_Escape);
        EXPECT_TRUE(dialog.hasEnded());
    });
    user.scripts.push_back([](CSelectDeviceDriverTypeDialog& kind) {
        ASSERT_TRUE(inFront(kind));
        press(kind, Qt::Key_Return);
        EXPECT_TRUE(kind.regularChosen());
    });
    user.scripts.push_back([&](CEditDeviceDialog& device) {
        ASSERT_TRUE(inFront(device));
        newDeviceRan = device.windowTitle() == QLatin1String("New Device");
        press(device, Qt::Key_Escape);
    });
    press(*frame_, Qt::Key_F3, Qt::ShiftModifier);
    expectAsItWas();
}

// A port renamed in Edit Serial Port, opened by Enter on the list window's
// Edit..., keeps its name when Enter goes to Cancel.
TEST_F(enterKeys, EnterOnCancelInEditSerialPortKeepsTheName)
{
    CSelectDialog& ports = *frame_->listWindowAt(mainWindow::serialPorts);
    press(*frame_, Qt::Key_F3);
    ASSERT_TRUE(inFront(ports));
    bool ran = false;
    user.scripts.push_back([&](CEditSerialPortDialog& dialog) {
        ASSERT_TRUE(inFront(dialog));
        ASSERT_EQ(QApplication::focusWidget(), dialog.control(CEditSerialPortDialog::nameId));
        press(dialog, Qt::Key_A, Qt::ControlModifier);
        typeKeys(*QApplication::focusWidget(), QStringLiteral("Renamed"));
        ASSERT_TRUE(tabTo(dialog, dialog.control(IDCANCEL)));
        press(dialog, Qt::Key_Return);
        ran = dialog.hasEnded() && dialog.endResult() == IDCANCEL;
    });
    ASSERT_TRUE(tabTo(ports, ports.control(CSelectDialog::editId)));
    press(ports, Qt::Key_Return);
    EXPECT_TRUE(ran);
    EXPECT_EQ(std::string(station::serialPorts().find("North")->getTitle(false).view()), "North line");
    expectAsItWas();
}

} // namespace
