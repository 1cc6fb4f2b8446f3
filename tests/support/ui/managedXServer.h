#pragma once

#include "support/ui/windowManager.h"
#include "support/ui/xServer.h"

#include <string>

// The tools an X server with a window manager on it needs, in words; empty
// when all are installed.
std::string missingManagedXTools();

// An X server of its own with a window manager on it, as a desktop gives
// the program: the window manager decides which window is active and where
// the keyboard goes.
class managedXServer {
public:
    explicit managedXServer(const char* screen = "1280x720x24");
    managedXServer(const managedXServer&) = delete;
    managedXServer& operator=(const managedXServer&) = delete;

    const xServer& server() const { return server_; }
    // Both started; else failure() says which did not, with its output.
    bool running() const { return manager_.running(); }
    std::string failure();

private:
    xServer server_;
    windowManager manager_;
};
