// Model tests load and save stations as the program does: the screen model
// follows the station file's steps.
#include "screens/model/stationScreens.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    installStationScreens();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
