#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include <unistd.h>

// Some checks need the superuser: files, links and processes of other
// users, files given away. Run as an ordinary user such a test skips, with
// the reason; the project's test command (tools/run-tests.sh, which CI
// runs) sets requireRootTestsVariable, and there it fails instead, so that
// a run without the superuser's rights cannot pass without those checks.
inline constexpr const char* requireRootTestsVariable = "KORVEL_REQUIRE_ROOT_TESTS";

#define REQUIRE_ROOT(why)                                                                                          \
    do {                                                                                                           \
        if (::geteuid() != 0 && std::getenv(requireRootTestsVariable))                                             \
            FAIL() << "needs root: " << (why) << "; " << requireRootTestsVariable << " is set";                   \
        if (::geteuid() != 0)                                                                                      \
            GTEST_SKIP() << "needs root: " << (why);                                                               \
    } while (false)
