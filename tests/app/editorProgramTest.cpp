#include "store/storeFiles.h"
#include "support/ui/xServer.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

namespace {

// The shipped program as a user starts it, with settings of its own: it
// opens its main window and runs until it is ended, instead of leaving at
// once after a start that went well.
TEST(editorProgram, StartsAndRunsUntilItIsEnded)
{
    tempFolder home;
    std::vector<std::string> environment = {
        "HOME=" + home.dir().string(), "XDG_CONFIG_HOME=" + home.path("config"),
        "XDG_RUNTIME_DIR=" + home.dir().string(), "QT_QPA_PLATFORM=offscreen", "LC_ALL=C.UTF-8"};
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = KORVEL_EDITOR_PROGRAM;
    std::string nologo = "-nologo";
    char* argv[] = {program.data(), nologo.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()), 0);

    // A program that leaves at its start does so within its first seconds;
    // one that is still running then runs as a user sees it.
    int status = 0;
    pid_t ended = 0;
    for (int i = 0; i < 60 && ended == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ended = ::waitpid(pid, &status, WNOHANG);
    }
    if (ended == 0) {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, &status, 0);
    }
    EXPECT_EQ(ended, 0) << "the editor ended at its start, "
                        << (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                              : "signal " + std::to_string(WTERMSIG(status)));
}

// The program's environment as a user's, with settings of the home folder's
// own, on the window platform named.
QProcessEnvironment editorEnvironment(const tempFolder& home, const char* platform)
{
    QProcessEnvironment environment;
    for (const auto& [name, value] : {std::pair{"HOME", home.dir().string()},
                                      {"XDG_CONFIG_HOME", home.path("config")},
                                      {"XDG_RUNTIME_DIR", home.dir().string()}, {"LC_ALL", std::string("C.UTF-8")},
                                      {"QT_QPA_PLATFORM", std::string(platform)}})
        environment.insert(QString::fromLatin1(name), QString::fromStdString(value));
    return environment;
}

// A station named on the command line that cannot be opened ends the
// program once the user has answered the loader's question, with a status
// that tells of the failure, whether or not the splash window came up: it
// never goes on running without its main window. Offscreen nobody can
// answer a box, so the program takes Cancel itself and tells standard
// error.
TEST(editorProgram, AStationThatCannotBeOpenedEndsTheProgramWithAFailure)
{
    tempFolder home;
    const QString missing = QString::fromStdString(home.path("missing.stn"));
    for (const QStringList& arguments : {QStringList{QStringLiteral("-nologo"), missing}, QStringList{missing}}) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        QProcess editor;
        editor.setProcessEnvironment(editorEnvironment(home, "offscreen"));
        editor.start(QStringLiteral(KORVEL_EDITOR_PROGRAM), arguments);
        ASSERT_TRUE(editor.waitForStarted());
        // A program that waits for nothing ends within its first seconds; a
        // minute without an end means it runs on.
        if (!editor.waitForFinished(60000)) {
            editor.kill();
            editor.waitForFinished();
            ADD_FAILURE() << "the editor ran on without its window; output:\n"
                          << editor.readAllStandardError().toStdString();
            continue;
        }
        std::string output = editor.readAllStandardError().toStdString();
        EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit) << output;
        EXPECT_NE(editor.exitCode(), 0) << output;
        EXPECT_NE(output.find("message 10064: Could not find the file \"" + missing.toStdString() + ".\""),
                  std::string::npos)
            << output;
    }
}

// The windows at the top of an X server's display, as xwininfo lists them:
// "0x400007 "plant.stn - K.O.R.V.E.L. Quillane": (...)  ...". Their names
// are what the window system shows in title bars.
QStringList topWindows(const QString& display)
{
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"),
                   {QStringLiteral("-display"), display, QStringLiteral("-root"), QStringLiteral("-children")});
    xwininfo.waitForFinished();
    QStringList windows;
    for (const QString& line : QString::fromUtf8(xwininfo.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.trimmed().startsWith(QStringLiteral("0x")))
            windows << line.trimmed();
    }
    return windows;
}

// Whether the window of an xwininfo line says it is a splash window.
bool isSplash(const QString& display, const QString& window)
{
    QProcess xprop;
    QString id = window.section(QLatin1Char(' '), 0, 0);
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-display"), display, QStringLiteral("-id"), id,
                                          QStringLiteral("_NET_WM_WINDOW_TYPE")});
    xprop.waitForFinished();
    return QString::fromLatin1(xprop.readAllStandardOutput()).contains(QStringLiteral("_NET_WM_WINDOW_TYPE_SPLASH"));
}

// The program opens the station its command line names, whose name the
// main window's title then shows; its splash window shows at the start
// unless -nologo is given. Both are read from a real X server, on which the
// splash window is one of its kind.
TEST(editorProgram, OpensTheStationNamedAndShowsTheSplashUnlessTold)
{
    std::string missing = missingXTools();
    if (!missing.empty() && std::getenv(requireXServerVariable))
        FAIL() << missing << "; " << requireXServerVariable << " is set";
    if (!missing.empty())
        GTEST_SKIP() << missing;
    tempFolder home;
    const std::string station = home.path("plant.stn");
    std::ofstream(station, std::ios::binary) << "BISTATE_REG Pump\nEND\n";

    struct {
        QStringList arguments;
        bool splash;
    } const runs[] = {
        {{QStringLiteral("-nologo"), QString::fromStdString(station)}, false},
        {{QString::fromStdString(station)}, true},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.arguments.join(QLatin1Char(' ')).toStdString());
        // A server of each run's own, which shows no window of the run before.
        xServer server;
        ASSERT_FALSE(server.display().isEmpty()) << "Xvfb did not start:\n" << server.log();
        QProcessEnvironment environment = editorEnvironment(home, "xcb");
        environment.insert(QStringLiteral("DISPLAY"), server.display());
        QProcess editor;
        editor.setProcessEnvironment(environment);
        editor.setProcessChannelMode(QProcess::MergedChannels);
        editor.start(QStringLiteral(KORVEL_EDITOR_PROGRAM), run.arguments);
        ASSERT_TRUE(editor.waitForStarted());

        // The splash window comes before the main window and stays for
        // seconds after it: a look every tenth of a second sees it.
        bool opened = false;
        bool splashSeen = false;
        QStringList looked;
        for (int i = 0; i < 600 && !opened && editor.state() == QProcess::Running; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            looked = topWindows(server.display());
            for (const QString& window : looked) {
                opened = opened || window.contains(QStringLiteral("\"plant.stn - "));
                splashSeen = splashSeen || isSplash(server.display(), window);
            }
        }
        editor.kill();
        editor.waitForFinished();
        EXPECT_TRUE(opened) << "windows: " << looked.join(QLatin1Char('\n')).toStdString() << "\noutput: "
                            << editor.readAll().toStdString();
        EXPECT_EQ(splashSeen, run.splash);
    }
}

} // namespace
