// Model tests load and save stations as the program does: every object type
// is installed, and the screen model follows the station file's steps.
#include "app/stationModel.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    installStationModel();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
