#include "mainFrameFixture.h"

#include "shell/CLoadingStationDialog.h"
#include "platform/settingsStore.h"
#include "shell/CSelectDialog.h"
#include "shell/commandIds.h"
#include "support/ui/managedXServer.h"

#include <QDockWidget>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

// Which window a window stays above is the window manager's business, and
// it reads it from the X server (WM_TRANSIENT_FOR). Qt writes that hint on X
// only for some kinds of window, and the offscreen platform has none of it:
// this test starts a real X server (Xvfb), runs the editor's windows on it
// in a second run of this program and reads the hint back with xprop. How a
// window manager stacks what it is told is the window manager's: for that
// the test starts one that keeps transient windows above their owner
// (openbox) and reads its stacking order.

namespace {

// Waits for the condition, giving it up to a minute on a loaded machine.
bool waitFor(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, 60000);
}

// Waits for the window manager to show the window, as long as waitFor.
bool exposed(QWidget* window)
{
    return QTest::qWaitForWindowExposed(window, 60000);
}

// The window WM_TRANSIENT_FOR of window names, 0 when it has none.
WId transientFor(WId window)
{
    // "WM_TRANSIENT_FOR(WINDOW): window id # 0x1e00007"
    std::vector<WId> shown = windowsShown(propertyShown(window, "WM_TRANSIENT_FOR"));
    return shown.empty() ? 0 : shown.front();
}

// The windows the window manager manages, from the lowest to the highest.
std::vector<WId> stackingOrder() { return windowsShown(propertyShown(0, "_NET_CLIENT_LIST_STACKING")); }

std::string describe(const std::vector<WId>& windows)
{
    std::string text;
    for (WId window : windows)
        text += (text.empty() ? "" : " ") + QString::number(window, 16).toStdString();
    return text;
}

} // namespace

TEST(ownedWindowsOnX, stayAboveTheMainFrame)
{
    REQUIRE_X_TOOLS(missingXTools());
    xServer server;
    ASSERT_FALSE(server.display().isEmpty()) << "Xvfb did not start:\n" << server.log();
    runOnTheXServer(server, "ownedWindows.DISABLED_*");
}

// A floating bar the last session left over the frame comes back above it,
// under a window manager that stacks windows as they are mapped and keeps
// transient ones above their owner.
TEST(ownedWindowsOnX, aRestoredFloatingBarStaysAboveTheMainFrame)
{
    REQUIRE_X_TOOLS(missingManagedXTools());
    managedXServer x;
    ASSERT_TRUE(x.running()) << x.failure();
    runOnTheXServer(x.server(), "restoredBarOnX.DISABLED_*");
}

// The part that runs on the X server: never run on its own.
class ownedWindows : public mainFrameTest {};

TEST_F(ownedWindows, DISABLED_onTheXServer)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    frame->show();
    ASSERT_TRUE(exposed(frame));
    WId owner = frame->winId();
    for (int which = 0; which < mainWindow::listWindowCount; ++which) {
        CSelectDialog* list = frame->listWindowAt(static_cast<mainWindow::listWindow>(which));
        list->show();
        ASSERT_TRUE(exposed(list));
        EXPECT_EQ(transientFor(list->winId()), owner) << list->windowTitle().toStdString();
        list->hide();
    }
    CLoadingStationDialog loading(frame);
    ASSERT_TRUE(exposed(&loading));
    EXPECT_EQ(transientFor(loading.winId()), owner);
}

// Two sessions on the X server: in the first the user floats the
// drawing-properties bar over the frame and ends the program; the second
// brings it back floating there, and the window manager keeps it above the
// frame, the frame activated again included.
TEST(restoredBarOnX, DISABLED_staysAboveTheMainFrame)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    temporarySettings temp;
    recordingResponder user;
    auto session = [](const std::function<void(CMainFrame&, QDockWidget&)>& run) {
        {
            CStationEditorApp app;
            ASSERT_TRUE(app.InitInstance({"-nologo"}));
            CMainFrame* frame = app.mainFrame();
            ASSERT_TRUE(exposed(frame));
            run(*frame, *frame->drawingPropertiesBar());
            frame->close();
        }
        clearObjectDatabase(true);
        closeObjectDatabase();
        stationState() = gstationState{};
    };
    session([](CMainFrame& frame, QDockWidget& bar) {
        bar.setFloating(true);
        ASSERT_TRUE(exposed(&bar));
        bar.move(frame.geometry().topLeft() + QPoint(200, 100));
        ASSERT_TRUE(waitFor([&] { return bar.geometry().intersects(frame.geometry()); }));
    });
    session([](CMainFrame& frame, QDockWidget& bar) {
        ASSERT_TRUE(bar.isFloating());
        ASSERT_TRUE(exposed(&bar));
        EXPECT_EQ(transientFor(bar.winId()), frame.winId());
        auto barAboveFrame = [&] {
            std::vector<WId> order = stackingOrder();
            auto barAt = std::find(order.begin(), order.end(), bar.winId());
            auto frameAt = std::find(order.begin(), order.end(), frame.winId());
            return barAt != order.end() && frameAt != order.end() && barAt > frameAt;
        };
        EXPECT_TRUE(waitFor(barAboveFrame)) << "stacking " << describe(stackingOrder()) << "; frame "
                                           << describe({frame.winId()}) << ", bar " << describe({bar.winId()});
        // The user clicks the frame: it comes to the front, and the bar
        // stays above it.
        bar.activateWindow();
        ASSERT_TRUE(waitFor([&] { return windowsShown(propertyShown(0, "_NET_ACTIVE_WINDOW")) ==
                                         std::vector<WId>{bar.winId()}; }));
        frame.activateWindow();
        ASSERT_TRUE(waitFor([&] { return windowsShown(propertyShown(0, "_NET_ACTIVE_WINDOW")) ==
                                         std::vector<WId>{frame.winId()}; }));
        EXPECT_TRUE(barAboveFrame()) << "stacking " << describe(stackingOrder());
    });
}

// Day one on a 1600 x 1000 screen the user puts the Registers list low on
// the left and the Serial Ports list at the top right. A session at a scale
// of 1.5, under a window manager, shows them fitted to the smaller screen
// that makes, and leaves the places chosen as they were: back at 1 both are
// where the user left them, as large. A list the user moves at 1.5 keeps
// that place there.
TEST(listWindowsOnX, keepThePlacesChosenAcrossScales)
{
    REQUIRE_X_TOOLS(missingManagedXTools());
    managedXServer x("1600x1000x24");
    ASSERT_TRUE(x.running()) << x.failure();
    QTemporaryDir folder;
    QString report = folder.path() + QStringLiteral("/report.txt");
    // Where the session left the two lists: frame's left and top, client
    // width and height.
    auto session = [&](const char* scale, const char* place) {
        QFile::remove(report);
        runOnTheXServer(x.server(), "listWindowSessionOnX.DISABLED_*",
                        {{QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale)},
                         {QStringLiteral("KORVEL_SESSION_SETTINGS"), folder.path()},
                         {QStringLiteral("KORVEL_SESSION_PLACE"), QString::fromLatin1(place)},
                         {QStringLiteral("KORVEL_SESSION_REPORT"), report}});
        std::vector<std::string> places;
        std::ifstream in(report.toStdString());
        for (std::string line; std::getline(in, line);)
            places.push_back(line);
        return places;
    };
    std::vector<std::string> chosen = session("1", "20,400,1140,20");
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0].substr(0, chosen[0].find(' ', 3)), "20 400");
    EXPECT_EQ(chosen[1].substr(0, chosen[1].find(' ', 5)), "1140 20");
    EXPECT_EQ(session("1.5", "").size(), 2u);
    EXPECT_EQ(session("1", ""), chosen);

    std::vector<std::string> moved = session("1.5", "30,40,500,30");
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(session("1.5", ""), moved);
}

// One session of keepThePlacesChosenAcrossScales on the X server, in a
// process of its own: with the settings folder it is given, it shows the
// Registers and Serial Ports lists, moves them to the places given (the
// frames' left and top, one list after the other), if any, writes where they
// stand once the window manager has placed them to the report file it is
// given, and closes the frame.
TEST(listWindowSessionOnX, DISABLED_OneSession)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    std::string folder = qEnvironmentVariable("KORVEL_SESSION_SETTINGS").toStdString();
    ASSERT_FALSE(folder.empty());
    settings().setFolders(folder + "/user", folder + "/machine");
    recordingResponder user;
    {
        CStationEditorApp app;
        ASSERT_TRUE(app.InitInstance({"-nologo"}));
        CMainFrame* frame = app.mainFrame();
        ASSERT_TRUE(exposed(frame));
        std::vector<CSelectDialog*> lists;
        for (auto [command, which] : {std::pair{commandIds::viewRegisters, CMainFrame::registers},
                                      std::pair{commandIds::viewPorts, CMainFrame::serialPorts}}) {
            frame->routeCommand(command);
            lists.push_back(frame->listWindowAt(which));
            ASSERT_TRUE(exposed(lists.back()));
        }
        // The window manager places a window as it maps it; what it does
        // comes in over a while.
        auto settle = [&] {
            std::vector<QRect> before;
            for (int quiet = 0; quiet < 5;) {
                QTest::qWait(100);
                std::vector<QRect> now;
                for (CSelectDialog* list : lists)
                    now.emplace_back(list->pos(), list->size());
                quiet = now == before ? quiet + 1 : 0;
                before = now;
            }
        };
        settle();
        QStringList place = qEnvironmentVariable("KORVEL_SESSION_PLACE").split(',', Qt::SkipEmptyParts);
        if (place.size() == 2 * static_cast<int>(lists.size())) {
            for (size_t i = 0; i < lists.size(); ++i) {
                QPoint to(place[2 * static_cast<int>(i)].toInt(), place[2 * static_cast<int>(i) + 1].toInt());
                lists[i]->move(to);
                EXPECT_TRUE(waitFor([&] { return lists[i]->pos() == to; })) << lists[i]->section();
            }
            settle();
        }
        std::ofstream out(qEnvironmentVariable("KORVEL_SESSION_REPORT").toStdString());
        for (CSelectDialog* list : lists)
            out << list->x() << ' ' << list->y() << ' ' << list->width() << ' ' << list->height() << '\n';
        frame->close();
    }
    clearObjectDatabase(true);
    closeObjectDatabase();
    stationState() = gstationState{};
    settings().setFolders({}, {});
}
