// Windows the user placed in an earlier session, on this screen or on
// another (CTest runs these again on a 1280 x 720 screen and on one scaled
// by 1.5), come back whole, at the place the user chose and without
// drifting from it session after session.
#include "platform/modalRun.h"
#include "platform/recordingResponder.h"
#include "platform/screenFit.h"
#include "platform/settingsStore.h"
#include "shell/CMainFrame.h"
#include "shell/CObjectListCtrl.h"
#include "shell/CSelectDialog.h"
#include "shell/CSplashWindow.h"
#include "shell/CStationEditorApp.h"
#include "shell/commandIds.h"
#include "shell/listWindowState.h"
#include "store/gstationState.h"
#include "store/stationFile.h"

#include "support/ui/screenshots.h"
#include "support/ui/temporarySettings.h"

#include <QApplication>
#include <QDockWidget>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

namespace {

class restoredWindows : public testing::Test {
protected:
    void TearDown() override { end(); }

    // A session: the editor started on the settings as they stand, with
    // the station on the command line when there is one.
    void start(const std::string& station = {})
    {
        QStringList arguments{"-nologo"};
        if (!station.empty())
            arguments << QString::fromStdString(station);
        app = std::make_unique<CStationEditorApp>();
        ASSERT_TRUE(app->InitInstance(arguments));
        frame = app->mainFrame();
        frame->show();
        QApplication::processEvents();
    }

    // The session ends as the user closes the frame.
    void end()
    {
        if (!app)
            return;
        frame->close();
        app.reset();
        frame = nullptr;
        clearObjectDatabase(true);
        closeObjectDatabase();
        stationState() = gstationState{};
    }

    CSelectDialog* open(int command, CMainFrame::listWindow which)
    {
        frame->routeCommand(command);
        QApplication::processEvents();
        // A list shows or hides its scroll bars on a queued call.
        QApplication::processEvents();
        return frame->listWindowAt(which);
    }

    // A session whose drawing-properties bar the user floated.
    QDockWidget* startWithFloatingBar()
    {
        start();
        QDockWidget* bar = frame->drawingPropertiesBar();
        bar->setFloating(true);
        QApplication::processEvents();
        return bar;
    }

    // The settings entry that holds the place chosen for a window.
    static QString placeEntry(const QWidget& window) { return QStringLiteral("Place ") + window.objectName(); }

    std::string file(const std::string& name, const std::string& text) const
    {
        std::string path = temp.folder() + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    static QRect room() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    static QSize screenSize() { return QGuiApplication::primaryScreen()->geometry().size(); }
    static QString screenName()
    {
        QSize size = screenSize();
        return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    }

    // Every button whole inside the window, each column's header in sight
    // from the list's left edge, the window wholly on the screen.
    static void expectUsable(CSelectDialog& window)
    {
        QRect frameRect = window.frameGeometry();
        EXPECT_TRUE(room().contains(frameRect)) << frameRect.x() << "," << frameRect.y() << " " << frameRect.width()
                                                << "x" << frameRect.height();
        EXPECT_GE(window.width(), window.minimumWidth());
        EXPECT_GE(window.height(), window.minimumHeight());
        for (QPushButton* button : window.findChildren<QPushButton*>()) {
            if (!button->isVisible())
                continue;
            EXPECT_TRUE(window.rect().contains(button->geometry())) << button->text().toStdString();
        }
        CObjectListCtrl& list = window.list();
        // Its columns fit beside each other: nothing to scroll sideways.
        EXPECT_EQ(list.horizontalScrollBar()->value(), 0);
        EXPECT_FALSE(list.horizontalScrollBar()->isVisible());
        QHeaderView& header = *list.header();
        for (int column = 0; column < header.count(); ++column) {
            int left = header.sectionViewportPosition(column);
            EXPECT_GE(left, 0) << column;
            EXPECT_GE(header.sectionSize(column), header.sectionSizeHint(column)) << column;
            EXPECT_LE(left + header.sectionSizeHint(column), list.viewport()->width()) << column;
        }
    }

    temporarySettings temp;
    recordingResponder user;
    std::unique_ptr<CStationEditorApp> app;
    CMainFrame* frame = nullptr;
};

// The Screens list (the one with a fifth button) as a session on some screen
// left it, and what a session on this screen makes of it: on the screen it
// was chosen on, the same place; on another, the same share of the screen,
// wholly on it; the size as chosen unless that cuts a button or a header or
// passes the screen. Closing again keeps what the user chose.
TEST_F(restoredWindows, ListWindowsComeBackUsableOnAnyScreen)
{
    QSize here = screenSize();
    struct restoreCase {
        const char* name;
        QSize screen;
        QPoint at;
        QSize size;
        int nameColumn;
        int tagColumn;
    } cases[] = {
        {"chosen on a larger screen", {1600, 1000}, {1150, 640}, {385, 263}, 262, 87},
        {"chosen at a smaller scale", here * 3 / 2, {90, 120}, {385, 263}, 262, 87},
        {"chosen here", here, {40, 60}, {400, 280}, 262, 87},
        {"too small for its buttons and headers", {1280, 720}, {40, 60}, {150, 90}, 8, 4},
        {"larger than this screen", {3840, 2160}, {200, 100}, {2400, 1500}, 1400, 900},
    };
    for (const restoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        const char* section = "Select Dialogs\\Screens";
        writeProfileInt(section, "PosX", c.at.x());
        writeProfileInt(section, "PosY", c.at.y());
        writeProfileInt(section, "SizeX", c.size.width());
        writeProfileInt(section, "SizeY", c.size.height());
        writeProfileInt(section, "ScreenCX", c.screen.width());
        writeProfileInt(section, "ScreenCY", c.screen.height());
        writeProfileInt(section, "Column1", c.nameColumn);
        writeProfileInt(section, "Column2", c.tagColumn);
        start();
        CSelectDialog* screens = open(commandIds::viewScreens, CMainFrame::screens);
        expectUsable(*screens);
        QSize wanted = c.size.expandedTo(screens->minimumSize()).boundedTo(clientRoom(*screens));
        EXPECT_EQ(screens->size(), wanted);
        QRect last(room().topLeft(), room().size() - screens->frameGeometry().size());
        QPoint share(c.at.x() * here.width() / c.screen.width(), c.at.y() * here.height() / c.screen.height());
        QPoint expected(std::clamp(share.x(), last.left(), std::max(last.left(), last.right() + 1)),
                        std::clamp(share.y(), last.top(), std::max(last.top(), last.bottom() + 1)));
        // Moved in from the edges as far as a frame the desktop may draw.
        int frameSlack = windowDecoration(*screens).height();
        EXPECT_NEAR(screens->pos().x(), expected.x(), frameSlack);
        EXPECT_NEAR(screens->pos().y(), expected.y(), frameSlack);
        saveScreenshot(screens->grab(),
                       QStringLiteral("restored Screens list, %1, on %2.png").arg(c.name, screenName()));
        end();
        EXPECT_EQ(profileInt(section, "PosX", -1), c.at.x());
        EXPECT_EQ(profileInt(section, "PosY", -1), c.at.y());
        EXPECT_EQ(profileInt(section, "SizeX", -1), c.size.width());
        EXPECT_EQ(profileInt(section, "ScreenCX", -1), c.screen.width());
    }
}

// The Screens list chosen on a larger screen, moved by the user on this
// one: the next session here opens it where the user moved it, and the
// place chosen there stays as it was for the larger screen.
TEST_F(restoredWindows, AListWindowMovedOnAnotherScreenKeepsThePlaceChosenThere)
{
    const char* section = "Select Dialogs\\Screens";
    QSize larger(1600, 1000);
    ASSERT_NE(screenSize(), larger);
    const int chosen[] = {1150, 640, 385, 263};
    const char* entries[] = {"PosX", "PosY", "SizeX", "SizeY"};
    for (int i = 0; i < 4; ++i)
        writeProfileInt(section, entries[i], chosen[i]);
    writeProfileInt(section, "ScreenCX", larger.width());
    writeProfileInt(section, "ScreenCY", larger.height());
    start();
    CSelectDialog* screens = open(commandIds::viewScreens, CMainFrame::screens);
    QPoint movedHere = room().topLeft() + QPoint(30, 40);
    screens->move(movedHere);
    QApplication::processEvents();
    QSize size = screens->size();
    end();
    for (int session = 1; session <= 2; ++session) {
        SCOPED_TRACE(session);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(profileInt(section, entries[i], -1), chosen[i]) << entries[i];
        EXPECT_EQ(profileInt(section, "ScreenCX", -1), larger.width());
        start();
        screens = open(commandIds::viewScreens, CMainFrame::screens);
        EXPECT_EQ(screens->pos(), movedHere);
        EXPECT_EQ(screens->size(), size);
        end();
    }
    // A place here that stands for another chosen place, or that is no
    // place, is passed over: the window opens at the chosen place's share.
    QByteArray entry = (QStringLiteral("Place ") + screenName()).toLatin1();
    for (const char* text : {"30,40,385,263,1,2,3,4,1600,1000", "30,40,99999999999,263", "30,40,-5,-5,1150,640,385"}) {
        SCOPED_TRACE(text);
        writeProfileString(section, entry.constData(), text);
        start();
        screens = open(commandIds::viewScreens, CMainFrame::screens);
        EXPECT_NE(screens->pos(), movedHere);
        expectUsable(*screens);
        end();
    }
}

// Day one the user makes the Registers list taller and wider; day two, on
// the same screen, it opens at its left edge.
TEST_F(restoredWindows, AResizedListOpensAtItsLeftEdgeOnAnyScreen)
{
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "ANALOG_REG BOILER_TEMPERATURE_" + std::to_string(i) + "\nEND\n";
    std::string station = file("plant.korvel-station", text);
    start(station);
    CSelectDialog* registers = open(commandIds::viewRegisters, CMainFrame::registers);
    registers->resize(430, 520);
    QApplication::processEvents();
    end();

    start(station);
    registers = open(commandIds::viewRegisters, CMainFrame::registers);
    expectUsable(*registers);
    saveScreenshot(registers->grab(), QStringLiteral("restored Registers list on %1.png").arg(screenName()));
}

// The drawing-properties bar floated far right on a larger screen; sessions
// on this one show it wholly here and leave the place chosen there as it
// was, until the user moves it here, which then holds.
TEST_F(restoredWindows, AFloatingBarKeepsThePlaceChosenForItsScreenOnAnyScreen)
{
    QDockWidget* bar = startWithFloatingBar();
    QString entry = placeEntry(*bar);
    QSize barSize = bar->size();
    end();
    QSize larger(1600, 1000);
    ASSERT_NE(screenSize(), larger);
    QByteArray chosenThere =
        QStringLiteral("1300,300,%1,%2,1600,1000").arg(barSize.width()).arg(barSize.height()).toLatin1();
    writeProfileString(barStateSection, entry.toLatin1().constData(), chosenThere.constData());

    QPoint shownHere;
    for (int session = 1; session <= 3; ++session) {
        SCOPED_TRACE(session);
        start();
        bar = frame->drawingPropertiesBar();
        ASSERT_TRUE(bar->isFloating());
        QRect at = bar->frameGeometry();
        EXPECT_TRUE(room().contains(at)) << at.x() << "," << at.y();
        if (session == 1)
            shownHere = bar->pos();
        EXPECT_EQ(bar->pos(), shownHere);
        end();
        EXPECT_EQ(profileString(barStateSection, entry.toLatin1().constData(), "").view(), chosenThere.toStdString());
    }

    start();
    bar = frame->drawingPropertiesBar();
    QPoint movedHere = room().topLeft() + QPoint(30, 40);
    bar->move(movedHere);
    QApplication::processEvents();
    end();
    start();
    EXPECT_EQ(frame->drawingPropertiesBar()->pos(), movedHere);
}

// The bar opens at the place the user chose, on this screen or on another
// (the frame's state holding the place a session on another screen fitted
// it to); docked and floated again it goes back there, and the session
// leaves the chosen place as it was. Moved before docking, it floats again
// where the user moved it, which is then the chosen place.
TEST_F(restoredWindows, AFloatingBarFloatedAgainGoesBackToThePlaceChosenForItsScreen)
{
    QDockWidget* bar = startWithFloatingBar();
    QString entry = placeEntry(*bar);
    QSize barSize = bar->size();
    // Where a session elsewhere left it in the frame's state.
    bar->move(room().topLeft() + QPoint(10, 20));
    QApplication::processEvents();
    end();
    struct refloatCase {
        const char* name;
        QPoint chosenAt;
        QSize chosenOn;
        QPoint movedBy;
    } cases[] = {
        {"chosen here", room().topLeft() + QPoint(90, 70), screenSize(), {}},
        {"chosen on a larger screen", {1300, 300}, {1600, 1000}, {}},
        {"chosen here, then moved", room().topLeft() + QPoint(90, 70), screenSize(), {25, 15}},
    };
    for (const refloatCase& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray chosen = QStringLiteral("%1,%2,%3,%4,%5,%6")
                                .arg(c.chosenAt.x())
                                .arg(c.chosenAt.y())
                                .arg(barSize.width())
                                .arg(barSize.height())
                                .arg(c.chosenOn.width())
                                .arg(c.chosenOn.height())
                                .toLatin1();
        writeProfileString(barStateSection, entry.toLatin1().constData(), chosen.constData());
        start();
        bar = frame->drawingPropertiesBar();
        ASSERT_TRUE(bar->isFloating());
        QPoint opened = bar->pos();
        if (c.chosenOn == screenSize()) {
            EXPECT_EQ(opened, c.chosenAt);
        }
        if (!c.movedBy.isNull()) {
            bar->move(opened + c.movedBy);
            QApplication::processEvents();
        }
        bar->setFloating(false);
        QApplication::processEvents();
        bar->setFloating(true);
        QApplication::processEvents();
        EXPECT_EQ(bar->pos(), opened + c.movedBy);
        end();
        std::string saved(profileString(barStateSection, entry.toLatin1().constData(), "").view());
        if (c.movedBy.isNull()) {
            EXPECT_EQ(saved, chosen.toStdString());
            continue;
        }
        QPoint moved = opened + c.movedBy;
        EXPECT_EQ(saved.substr(0, saved.find(',', saved.find(',') + 1)), std::to_string(moved.x()) + "," + std::to_string(moved.y()));
    }
}

// Windows the user never placed open over the frame apart from each other:
// each leaves the others' title bars and left edges in sight.
TEST_F(restoredWindows, ListWindowsNeverPlacedOpenApartOnAnyScreen)
{
    start();
    std::vector<CSelectDialog*> opened = {open(commandIds::viewScreens, CMainFrame::screens),
                                          open(commandIds::viewPrograms, CMainFrame::sclPrograms),
                                          open(commandIds::viewDeviceDrivers, CMainFrame::deviceDrivers)};
    int titleBar = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    for (size_t i = 0; i < opened.size(); ++i) {
        QRect a = opened[i]->frameGeometry();
        EXPECT_TRUE(room().contains(a)) << opened[i]->section();
        for (size_t j = i + 1; j < opened.size(); ++j) {
            QRect b = opened[j]->frameGeometry();
            EXPECT_GE(std::abs(a.top() - b.top()), titleBar) << opened[i]->section() << " " << opened[j]->section();
            EXPECT_GE(std::abs(a.left() - b.left()), titleBar) << opened[i]->section() << " " << opened[j]->section();
        }
    }
}

// One session of the editor on the screen this process was started with,
// run by AFloatingBarAndAListWindowDoNotDriftAcrossScreens in a process of
// its own: with the settings folder it names, it floats the
// drawing-properties bar and shows the Registers list, puts both at the
// places it names, or else leaves them where they open, writes where they
// stand to the report file it names, and closes the frame.
TEST(screenSession, DISABLED_OneSession)
{
    std::string folder = qEnvironmentVariable("KORVEL_SESSION_SETTINGS").toStdString();
    ASSERT_FALSE(folder.empty());
    settings().setFolders(folder + "/user", folder + "/machine");
    recordingResponder user;
    {
        CStationEditorApp app;
        ASSERT_TRUE(app.InitInstance({"-nologo"}));
        CMainFrame* frame = app.mainFrame();
        frame->show();
        QDockWidget* bar = frame->drawingPropertiesBar();
        frame->routeCommand(commandIds::viewRegisters);
        CSelectDialog* registers = frame->listWindowAt(CMainFrame::registers);
        QApplication::processEvents();
        QStringList place = qEnvironmentVariable("KORVEL_SESSION_PLACE").split(',', Qt::SkipEmptyParts);
        if (place.size() == 4) {
            bar->setFloating(true);
            bar->move(place[0].toInt(), place[1].toInt());
            registers->move(place[2].toInt(), place[3].toInt());
            QApplication::processEvents();
        }
        std::ofstream(qEnvironmentVariable("KORVEL_SESSION_REPORT").toStdString())
            << bar->isFloating() << ' ' << bar->x() << ' ' << bar->y() << ' ' << registers->x() << ' '
            << registers->y() << '\n';
        frame->close();
    }
    clearObjectDatabase(true);
    closeObjectDatabase();
    stationState() = gstationState{};
    settings().setFolders({}, {});
}

// Where a session on a screen left the bar and the list: floating or not,
// and their frames' left and top.
struct sessionReport {
    int floating = -1;
    QPoint bar;
    QPoint registers;
};

sessionReport runSession(const std::string& settingsFolder, const char* screen, const char* scale,
                         const std::string& place = {})
{
    std::string report = settingsFolder + "/report.txt";
    std::vector<std::string> environment = {"QT_QPA_PLATFORM=offscreen:configfile=" + std::string(screen),
                                            std::string("QT_SCALE_FACTOR=") + scale,
                                            "KORVEL_SESSION_SETTINGS=" + settingsFolder,
                                            "KORVEL_SESSION_REPORT=" + report,
                                            "KORVEL_SESSION_PLACE=" + place,
                                            "LC_ALL=C.UTF-8",
                                            "HOME=" + settingsFolder,
                                            "XDG_RUNTIME_DIR=" + settingsFolder};
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=screenSession.DISABLED_OneSession";
    std::string disabled = "--gtest_also_run_disabled_tests";
    char* argv[] = {program.data(), filter.data(), disabled.data(), nullptr};
    // What the session prints goes to a log, shown when it fails.
    std::string log = settingsFolder + "/session.log";
    posix_spawn_file_actions_t output;
    posix_spawn_file_actions_init(&output);
    posix_spawn_file_actions_addopen(&output, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&output, 1, 2);
    pid_t pid = 0;
    int status = -1;
    bool ran = ::posix_spawn(&pid, program.c_str(), &output, nullptr, argv, envp.data()) == 0 &&
               ::waitpid(pid, &status, 0) == pid;
    posix_spawn_file_actions_destroy(&output);
    if (!ran || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::ifstream in(log);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ADD_FAILURE() << "the session on " << screen << " at " << scale << " failed:\n" << text;
        return {};
    }
    sessionReport r;
    std::ifstream(report) >> r.floating >> r.bar.rx() >> r.bar.ry() >> r.registers.rx() >> r.registers.ry();
    return r;
}

// Day one on a 1600 x 1000 screen the user floats the bar far right and
// puts the Registers list mid-screen; sessions on a smaller screen and at
// larger scales show them fitted there; back on the first screen both are
// where the user left them.
TEST_F(restoredWindows, AFloatingBarAndAListWindowDoNotDriftAcrossScreens)
{
    std::string folder = temp.folder();
    sessionReport first = runSession(folder, "screen1600x1000.json", "1", "1300,300,600,300");
    EXPECT_EQ(first.floating, 1);
    runSession(folder, "screen1280x720.json", "1");
    runSession(folder, "screen1600x1000.json", "1.5");
    runSession(folder, "screen1600x1000.json", "2");
    sessionReport back = runSession(folder, "screen1600x1000.json", "1");
    EXPECT_EQ(back.floating, 1);
    EXPECT_EQ(back.bar, QPoint(1300, 300));
    EXPECT_EQ(back.registers, QPoint(600, 300));
}

// Records for each box whether a splash window was still in sight.
class splashWatcher final : public modalResponder {
public:
    splashWatcher() : previous_(installedModalResponder()) { installModalResponder(this); }
    ~splashWatcher() override { installModalResponder(previous_); }

    ganswer answerMessage(const shownMessage& message) override
    {
        bool seen = false;
        for (QWidget* w : QApplication::topLevelWidgets())
            seen = seen || (dynamic_cast<CSplashWindow*>(w) && w->isVisible());
        boxes.push_back({message.text, seen});
        return ganswer::cancel;
    }
    int runDialog(CDialog& dialog) override { return previous_->runDialog(dialog); }

    struct box {
        std::string text;
        bool underSplash;
    };
    std::vector<box> boxes;

private:
    modalResponder* previous_;
};

// A station that cannot be opened at start-up: its box is never under the
// splash window, which stays above every other window.
TEST_F(restoredWindows, AMessageBoxIsNeverUnderTheSplashOnAnyScreen)
{
    splashWatcher watcher;
    app = std::make_unique<CStationEditorApp>();
    EXPECT_FALSE(app->InitInstance({QString::fromStdString(temp.folder() + "/missing.stn")}));
    ASSERT_FALSE(watcher.boxes.empty());
    for (const auto& box : watcher.boxes)
        EXPECT_FALSE(box.underSplash) << box.text;
    EXPECT_FALSE(CSplashWindow::showing());
    app.reset();
}

} // namespace
