/*
 * Checks which steps a station file subscriber hears, and in what order, as a station is loaded,
 * saved, imported into and closed. The fixture subscribes a listener that appends a short word per
 * step to one string, and the tests compare that whole string, so a missing, extra or misplaced
 * step fails. The string keeps growing until a test clears it.
 */
#include "store/stationFileEvents.h"

#include "store/stationFile.h"
#include "storeTestSupport.h"
#include "support/model/recordingMessages.h"

#include <functional>
#include <string>

namespace {

std::string fixture(const std::string& name) { return std::string(KORVEL_TEST_DATA_DIR) + "/store/fixtures/" + name; }

// Writes down the steps it hears, in order.
class recordingListener final : public stationFileListener {
public:
    void afterStationLoad() override { steps += "load;"; }
    void beforeStationSave() override { steps += "beforeSave;"; }
    void afterStationSave() override { steps += "afterSave;"; }
    void beforeStationClose() override { steps += "close;"; }
    void afterStationClear() override { steps += "clear;"; }

    std::string steps;
};

class stationFileEvents : public emptyStation {
protected:
    void SetUp() override
    {
        emptyStation::SetUp();
        // Subscribed after the base set-up, so nothing that does is recorded.
        subscribeToStationFile(listener);
    }
    void TearDown() override
    {
        // The listener dies with the fixture, so it must leave the subscription first.
        unsubscribeFromStationFile(listener);
        emptyStation::TearDown();
    }
    static int load(const std::string& name, bool libraryMode = false, bool intoLibrary = false)
    {
        // The temporary path string lives until the call returns, which keeps the slice's pointer
        // valid.
        return loadObjectFile(gstrSlice(fixture(name).c_str()), libraryMode, intoLibrary);
    }

    recordingListener listener;
    tempFolder folder;
    recordingMessages messages;
};

// Each action on a loaded station and the steps the subscriber hears: a
// library read for import and a drivers-only save leave the screens alone.
TEST_F(stationFileEvents, SubscribersHearTheStepsOfEachActionInOrder)
{
    struct action {
        const char* what;
        std::function<void(const std::string& out)> run;
        const char* steps;
    };
    const action actions[] = {
        {"save", [](const std::string& out) { saveObjectFile(gstrSlice(out.c_str()), false); }, "beforeSave;afterSave;"},
        {"save drivers", [](const std::string& out) { saveObjectFile(gstrSlice(out.c_str()), true); }, ""},
        {"import", [](const std::string&) { load("library.kdl", false, true); }, ""},
        {"close", [](const std::string&) { closeObjectDatabase(); }, "close;clear;"},
    };
    for (const action& a : actions) {
        emptyAll();
        ASSERT_EQ(load("everyType.stn"), gloadError::none) << a.what;
        EXPECT_EQ(listener.steps, "load;") << a.what;
        // Drops "load;" so that closing, for example, compares as "close;clear;" alone.
        listener.steps.clear();
        a.run(folder.path("out.stn"));
        EXPECT_EQ(listener.steps, a.steps) << a.what;
        // The next round expects exactly "load;", so emptyAll must add no step either.
        listener.steps.clear();
    }
}

TEST_F(stationFileEvents, AFailedLoadClearsWithoutALoadStep)
{
    EXPECT_NE(load("error06-invalidValue.stn"), gloadError::none);
    EXPECT_EQ(listener.steps, "clear;");
}

} // namespace
