// The tests' own scratch writer: a writer under test that does not end (a
// fault in its loop) stops at a bound with the reason, rather than fill the
// disk, and leaves no scratch file behind.
#include "store/CObjectFile.h"

#include "support/model/stationLines.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

TEST(writtenTextDeathTest, AWriterThatDoesNotEndStopsTheTestProgramWithItsScratchFileGone)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "korvelBoundXXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    std::filesystem::path folder = pattern;
    EXPECT_EXIT(
        {
            ::setenv("TMPDIR", folder.c_str(), 1);
            writtenText([](CObjectFile& file) {
                for (;;)
                    file.writeString("ANALOG_REG Spare\n\tLEVEL\t\tNONE\nEND\n");
            });
        },
        testing::ExitedWithCode(3), "writer wrote past 256 MiB");
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << folder.native() << " holds a file";
    std::filesystem::remove_all(folder);
}
