#pragma once

#include <QProcess>
#include <QString>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// What only a window manager or the X server shows is read from a real X
// server (Xvfb) with the X utilities (xprop, xwininfo). The project's test
// command installs them and sets requireXServerVariable: there a missing
// tool fails the test, elsewhere it skips.
inline constexpr const char* requireXServerVariable = "KORVEL_REQUIRE_X_SERVER";

// The tools of Xvfb and x11-utils not installed, in words; empty when all are.
std::string missingXTools();
// The tools named that are not installed, in words with the Debian packages
// that hold them; empty when all are.
std::string missingTools(std::initializer_list<const char*> tools, const char* packages);

// Skips, or fails where the project's test command asks for them, without
// the tools.
#define REQUIRE_X_TOOLS(missing)                                                \
    do {                                                                        \
        std::string why = (missing);                                            \
        if (!why.empty() && std::getenv(requireXServerVariable))                \
            FAIL() << why << "; " << requireXServerVariable << " is set";       \
        if (!why.empty())                                                       \
            GTEST_SKIP() << why;                                                \
    } while (false)

// An X server of its own on a display it chooses itself, so that it never
// meets another one on the machine; its screen is WIDTHxHEIGHTxDEPTH.
class xServer {
public:
    explicit xServer(const char* screen = "1280x720x24");
    ~xServer();
    xServer(const xServer&) = delete;
    xServer& operator=(const xServer&) = delete;

    // ":n"; empty when the server did not start.
    const QString& display() const { return display_; }
    std::string log();

private:
    QProcess server_;
    QString display_;
};

// Runs the tests of this program the filter names (disabled ones included)
// on the X server's X platform, with the variables given added to the
// environment, and expects exactly one to run and pass.
void runOnTheXServer(const xServer& server, const char* filter,
                     const std::vector<std::pair<QString, QString>>& variables = {});
