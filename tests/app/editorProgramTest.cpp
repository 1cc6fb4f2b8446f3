#include "store/storeFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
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

} // namespace
