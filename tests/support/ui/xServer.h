#pragma once

#include <QProcess>
#include <QString>

#include <string>

// What only a window manager or the X server shows is read from a real X
// server (Xvfb) with the X utilities (xprop, xwininfo). The project's test
// command installs them and sets requireXServerVariable: there a missing
// tool fails the test, elsewhere it skips.
inline constexpr const char* requireXServerVariable = "KORVEL_REQUIRE_X_SERVER";

// The tools of Xvfb and x11-utils not installed, in words; empty when all are.
std::string missingXTools();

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
