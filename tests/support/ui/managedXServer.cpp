/*
 * Starts a window manager on the display of its own X server.
 */
#include "support/ui/managedXServer.h"

std::string missingManagedXTools() { return missingTools({"Xvfb", "xprop", "openbox"}, "xvfb, x11-utils and openbox"); }

managedXServer::managedXServer(const char* screen) : server_(screen), manager_(server_.display()) {}

std::string managedXServer::failure()
{
    // An empty display means the server failed; otherwise the window manager is blamed.
    if (server_.display().isEmpty())
        return "Xvfb did not start:\n" + server_.log();
    return "openbox did not start:\n" + manager_.log();
}
