// The whole editor under a bare OK: every station and library file of the
// tests is loaded, every object a user can open is opened with everything
// inside it (see bareOkWalker.h), each dialog confirmed without a change,
// and the save after each object must be the save before, byte for byte.
// Every file that loads must also save to a file that reloads to the same
// objects.
#include "sweepSupport.h"

#include "screens/model/gimageLibrary.h"
#include "screens/model/screenTestSupport.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>

namespace {

class editUnchanged : public sweepTest {
protected:
    void check(const sweepFile& file)
    {
        where = file.name();
        size_t shown = user.messages.size();
        int result = load(file.path.string(), file.library);
        if (!loaded(result)) {
            EXPECT_FALSE(file.mustLoad) << where << ": load error " << result << " " << messagesSince(shown);
            ++skipped_;
            return;
        }
        ++files_;
        editObjects(saved(file.library), file.library);
        checkRoundTrip(where, file.library);
    }

    void report() const
    {
        int dialogs = 0;
        for (const auto& [name, count] : walker.reached)
            dialogs += count;
        std::cout << "Swept " << files_ << " files (" << skipped_ << " corpus files do not load), " << objectsEdited
                  << " objects, " << dialogs << " dialogs confirmed, of " << walker.reached.size()
                  << " classes\n";
        for (const auto& [name, count] : walker.reached)
            std::cout << "  " << count << " " << name << "\n";
    }

    int files_ = 0;
    int skipped_ = 0;
};

TEST_F(editUnchanged, EveryFileSavesAsItWasAfterBareOksEverywhere)
{
    std::vector<sweepFile> files = sweepFiles();
    ASSERT_GE(files.size(), 50u);
    for (const sweepFile& file : files)
        check(file);
    report();
}

// The program's station model takes the screens' images along: a save
// writes each image a screen shows, from the library loaded, and no image
// that no screen shows.
TEST_F(editUnchanged, ASaveWritesTheImagesTheScreensShowAndNoOthers)
{
    ASSERT_TRUE(screenTests::loadLibrary(screenTests::libraryBytes({{"", 0, 0, 1, 1, 1}, {"valve", 0, 0, 2, 1, 2}})));
    const std::string path = folder.path("images.stn");
    putFile(path, "IMAGE spare\nBOUNDS 0, 0, 2, 1\nSIZE 2\nBITMAP BQE=\nEND\n"
                  "SCREEN S\nBOUNDS 0, 0, 100, 100\nBITMAP\nIMAGE valve\nPOSITION 10, 10\nEND\nEND\n");
    const bool stationLoaded = loaded(load(path, false));
    const std::string first = stationLoaded ? saved(false) : std::string();
    emptyAll();
    imageLibrary().clear();
    imageLibrary().forget();
    ASSERT_TRUE(stationLoaded) << messagesSince(0);
    EXPECT_NE(first.find("\nIMAGE valve\r\n"), std::string::npos) << first;
    EXPECT_EQ(first.find("IMAGE spare"), std::string::npos) << first;
}

} // namespace
