#pragma once

#include "bareOkWalker.h"

#include "platform/recordingResponder.h"
#include "store/stationFile.h"
#include "store/storeFiles.h"
#include "store/storeTestSupport.h"
#include "support/ui/temporarySettings.h"

class fscreen;
class gtitledObject;

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A station or library file of the tests. Fixtures must load, apart from
// those whose name says they show a load error; a fuzz corpus file is
// taken when it loads, except the seeds that must.
struct sweepFile {
    std::filesystem::path path;
    bool library;
    bool mustLoad;

    std::string name() const;
};

// Every fixture file and every file of the fuzz corpora, in name order.
std::vector<sweepFile> sweepFiles();

// The lines where two saves part and meet again, as a short diff.
std::string changedLines(const std::string& before, const std::string& after);

// A station of its own with settings of its own and a user who answers from
// scripts. Files are loaded and saved through the program's own reader and
// writer.
class sweepTest : public emptyStation {
protected:
    // The dialog services the application installs as it starts, so that
    // every button that opens one of them does.
    void SetUp() override;
    void TearDown() override;

    // Loads the file into an emptied station; the load result.
    int load(const std::string& path, bool library);
    // Whether a load result leaves a station: references that stay
    // undefined do.
    static bool loaded(int result)
    {
        return result == gloadError::none || result == gloadError::undefinedObjects;
    }
    // The bytes a save of the station writes now.
    std::string saved(bool library);
    // Saves, reloads and saves again: the second save writes the first byte
    // for byte, whatever order the file loaded first gave its objects.
    void checkRoundTrip(const std::string& what, bool library);

    // The messages shown since mark, as "id text" lines.
    std::string messagesSince(size_t mark) const;

    // Opens every object of the station that wanted takes (all without it)
    // with everything inside it, confirms each dialog with a bare OK (or
    // leaves it as the walker is asked to), and checks after each object
    // that the save is still before: see confirm.
    // A screen's graph objects are all walked, or only the one of index
    // screenObject (none for -1).
    void editObjects(const std::string& before, bool library,
                     const std::function<bool(const gtitledObject&)>& wanted = nullptr,
                     std::optional<int> screenObject = std::nullopt);

    tempFolder folder;
    temporarySettings settings;
    recordingResponder user;
    bareOkWalker walker{user};
    // Names the file in every failure.
    std::string where;
    int objectsEdited = 0;

private:
    // Runs edit and checks what its dialogs left: the save unchanged, no
    // message, no script or answer unused, every dialog ended with OK.
    void confirm(const std::string& what, const std::function<void()>& edit);
    void open(const std::string& what, const std::function<void()>& runDialog);
    void editScreenObjects(fscreen& screen, std::optional<int> only);

    std::string before_;
    bool library_ = false;
};
