#include "mainFrameFixture.h"

#include "ports/gserialPort.h"
#include "ports/portTables.h"
#include "store/deepFolder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* const plantStationText = "PORT COM1\r\n\tTITLE\t\tNorth line\r\n\tDEVICE_PATH\tCOM1\r\n"
                                     "\tSETTINGS\t9600, 8, NONE, 1\r\n\tLINE_TERM\tCR\r\nEND\r\n";

class stationSavePaths : public mainFrameTest {
protected:
    // An open station file, then changed by an edit.
    std::string openModifiedPlant()
    {
        std::string plant = file("plant.korvel-station", plantStationText);
        open(plant);
        EXPECT_EQ(frame->path().view(), plant);
        station::serialPorts().define("COM2");
        stationState().modified = 1;
        return plant;
    }
};

// Save As to a name ending in a slash saves nothing, not even the file
// before the slash, and says what File > Open says of the same name; the
// station stays open, modified, under its own name.
TEST_F(stationSavePaths, NameEndingInASlashIsRefusedAsOpenRefusesIt)
{
    std::string plant = openModifiedPlant();
    fs::create_directory(path("plain"));
    const std::vector<std::string> names{path("plain/x.korvel-station/"), plant + "/"};
    std::vector<std::string> refusals;
    for (const std::string& named : names) {
        SCOPED_TRACE(named);
        user.messages.clear();
        user.chosenFiles.push_back(named);
        EXPECT_FALSE(frame->saveAs());
        EXPECT_EQ(frame->path().view(), plant);
        EXPECT_EQ(stationState().modified, 1);
        EXPECT_TRUE(fs::is_empty(path("plain")));
        EXPECT_EQ(bytesOf(plant), plantStationText);
        ASSERT_EQ(user.messages.size(), 1u);
        const std::string prefix = "The file \"" + named + "\" could not be saved; it is left as it was.\n\n";
        ASSERT_EQ(user.lastMessage().text.rfind(prefix, 0), 0u) << user.lastMessage().text;
        refusals.push_back(user.lastMessage().text.substr(prefix.size()));
    }
    stationState().modified = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        user.answers.push_back(ganswer::cancel);
        open(names[i]);
        EXPECT_EQ(refusals[i], user.lastMessage().text);
        EXPECT_EQ(refusals[i], "The path \" " + names[i] + "\" is not valid.");
    }
}

// A station whose folder's path is longer than the system's limit is saved
// by Save As and then by File > Save, as any other.
TEST_F(stationSavePaths, PathPastTheSystemsLimitSaves)
{
    openModifiedPlant();
    deepFolder deep(temp.folder(), 45);
    const std::string named = deep.path() + "/deep.korvel-station";
    user.chosenFiles.push_back(named);
    ASSERT_TRUE(frame->saveAs());
    EXPECT_EQ(frame->path().view(), named);
    EXPECT_EQ(stationState().modified, 0);
    const std::string saved = deep.bytesOf("deep.korvel-station");
    EXPECT_NE(saved.find("PORT COM2"), std::string::npos);

    station::serialPorts().define("COM3");
    stationState().modified = 1;
    frame->routeCommand(32852);
    EXPECT_TRUE(user.messages.empty()) << user.lastMessage().text;
    EXPECT_EQ(stationState().modified, 0);
    EXPECT_NE(deep.bytesOf("deep.korvel-station").find("PORT COM3"), std::string::npos);
    EXPECT_EQ(deep.entries(), std::vector<std::string>{"deep.korvel-station"});
}

} // namespace
