#include "mainFrameFixture.h"

#include "shell/CLoadingStationDialog.h"
#include "shell/CSelectDialog.h"
#include "support/ui/xServer.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QtTest/QTest>

#include <cstdlib>
#include <string>

// Which window a window stays above is the window manager's business, and
// it reads it from the X server (WM_TRANSIENT_FOR). Qt writes that hint on X
// only for some kinds of window, and the offscreen platform has none of it:
// this test starts a real X server (Xvfb), runs the editor's windows on it
// in a second run of this program and reads the hint back with xprop.

namespace {

// The window WM_TRANSIENT_FOR of window names, 0 when it has none.
WId transientFor(WId window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(window), QStringLiteral("WM_TRANSIENT_FOR")});
    xprop.waitForFinished();
    // "WM_TRANSIENT_FOR(WINDOW): window id # 0x1e00007"
    QString shown = QString::fromLatin1(xprop.readAllStandardOutput());
    int at = shown.indexOf(QStringLiteral("# 0x"));
    return at < 0 ? 0 : shown.mid(at + 4).trimmed().toULongLong(nullptr, 16);
}

} // namespace

TEST(ownedWindowsOnX, stayAboveTheMainFrame)
{
    std::string missing = missingXTools();
    if (!missing.empty() && std::getenv(requireXServerVariable))
        FAIL() << missing << "; " << requireXServerVariable << " is set";
    if (!missing.empty())
        GTEST_SKIP() << missing;
    xServer server;
    ASSERT_FALSE(server.display().isEmpty()) << "Xvfb did not start:\n" << server.log();

    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), server.display());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("QT_SCALE_FACTOR"));
    // Under the sanitizers, what the X platform's libraries keep to the end
    // is no leak of the editor's; the offscreen tests check the same windows.
    QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       sanitizer + (sanitizer.isEmpty() ? "" : ":") + QStringLiteral("detect_leaks=0"));
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ownedWindows.DISABLED_*"),
                                                        QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(run.waitForFinished(300000));
    std::string output = run.readAll().toStdString();
    EXPECT_EQ(run.exitCode(), 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

// The part that runs on the X server: never run on its own.
class ownedWindows : public mainFrameTest {};

TEST_F(ownedWindows, DISABLED_onTheXServer)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    WId owner = frame->winId();
    for (int which = 0; which < mainWindow::listWindowCount; ++which) {
        CSelectDialog* list = frame->listWindowAt(static_cast<mainWindow::listWindow>(which));
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
        EXPECT_EQ(transientFor(list->winId()), owner) << list->windowTitle().toStdString();
        list->hide();
    }
    CLoadingStationDialog loading(frame);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&loading));
    EXPECT_EQ(transientFor(loading.winId()), owner);
}
