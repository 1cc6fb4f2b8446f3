// The commands a user meets at scale, each run with every allocation of the
// program's own code that it makes failing in turn, as the first one that
// finds no memory would (allocationFaults.h): a command that cannot get
// the memory it needs is refused with the message that says so, and leaves
// the station as it was, its saved bytes and its modified flag; or it is
// done whole. The program goes on after it, and a view it left is usable:
// the same command then does what it does without a fault.
#include "allocationFaults.h"

#include "registers/gregister.h"
#include "platform/recordingResponder.h"
#include "registers/registerTables.h"
#include "shell/CMainFrame.h"
#include "shell/CObjectListCtrl.h"
#include "shell/CSelectDialog.h"
#include "shell/CStationEditorApp.h"
#include "shell/commandIds.h"
#include "shell/objectListSelection.h"
#include "store/gstationState.h"
#include "store/stationFile.h"
#include "store/storeFiles.h"
#include "support/ui/temporarySettings.h"

#include <QHeaderView>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string wantOfMemory = "Insufficient memory to perform operation.";

// Registers of each class, a summary of two of them with a program, log
// strings and a control: what the register dialog, the batch tools and the
// lists change, find and sort.
const char* const plant = "PROGRAM Alarm\nEND\n"
                          "BISTATE_REG Pump1\n\tTITLE\t\tPump one\n\tLEVEL\t\tALARM\n"
                          "\tON_LOG_STR\t\"Pump1 on\"\n\tON_CONTROL\n\t\tPROGRAM\t\tAlarm\n\tEND\nEND\n"
                          "BISTATE_REG Pump2\n\tTITLE\t\tPump two\nEND\n"
                          "DIGITAL_REG Mode\nEND\n"
                          "STRING_REG Note\n\tTITLE\t\tnote\nEND\n"
                          "ANALOG_REG Level\n\tTITLE\t\tTank level\nEND\n"
                          "ANALOG_REG Sum\n\tSOURCE\t\tSUMMARY\n\t\tREGISTER\tPump1\n\t\tPROGRAM\tAlarm\n\tEND\nEND\n";

// What a command left: the station as a save writes it, its modified
// flag, and the rows of the list the command showed, by tag, with the
// column it says they are sorted by.
struct outcome {
    std::string saved;
    int modified = 0;
    std::vector<std::string> rows;
    bool byTag = false;
    // The station's file.
    std::string file;

    bool operator==(const outcome&) const = default;
};

void PrintTo(const outcome& o, std::ostream* out)
{
    *out << "modified " << o.modified << ", rows by " << (o.byTag ? "tag" : "name");
    for (const std::string& row : o.rows)
        *out << " " << row;
    *out << ", the file of " << o.file.size() << " bytes, saved as:";
    // The objects' lines, without the banner.
    size_t line = 0;
    for (size_t at = 0, end = 0; at < o.saved.size(); at = end + 1, ++line) {
        end = std::min(o.saved.find('\n', at), o.saved.size());
        std::string text = o.saved.substr(at, end - at);
        if (line >= 9 && text.find_first_not_of("\r\t ") != std::string::npos)
            *out << " | " << text.substr(0, text.find_last_not_of('\r') + 1);
    }
}

// The user's part, which the test plays: what records and answers it fails
// no allocation.
class uncountedUser final : public modalResponder {
public:
    explicit uncountedUser(recordingResponder& user) : user_(user) { installModalResponder(this); }
    ~uncountedUser() override { installModalResponder(&user_); }
    uncountedUser(const uncountedUser&) = delete;
    uncountedUser& operator=(const uncountedUser&) = delete;

    ganswer answerMessage(const shownMessage& message) override
    {
        allocationFaults::paused user;
        return user_.answerMessage(message);
    }
    int runDialog(CDialog& dialog) override
    {
        allocationFaults::paused user;
        return user_.runDialog(dialog);
    }
    std::optional<gstr> answerFileDialog(const fileDialogRequest& request) override
    {
        allocationFaults::paused user;
        return user_.answerFileDialog(request);
    }
    int runStandardDialog(QDialog& dialog) override
    {
        allocationFaults::paused user;
        return user_.runStandardDialog(dialog);
    }

private:
    recordingResponder& user_;
};

// One command as the user meets it: ready makes the windows and dialogs
// it starts from and queues the user's part in its dialogs; run is the
// command.
struct command {
    const char* name;
    std::function<void()> ready;
    std::function<void()> run;
};

class refusedCommands : public testing::Test {
protected:
    void SetUp() override
    {
        app = std::make_unique<CStationEditorApp>();
        ASSERT_TRUE(app->InitInstance({"-nologo"}));
        frame = app->mainFrame();
        station = temp.folder() + "/plant.stn";
        putFile(station, plant);
    }

    void TearDown() override
    {
        app.reset();
        clearObjectDatabase(true);
        closeObjectDatabase();
        stationState() = gstationState{};
    }

    // The station as it was saved, not modified, opened into hidden list
    // windows.
    void openStation()
    {
        for (int which = 0; which < mainWindow::listWindowCount; ++which) {
            if (CSelectDialog* window = frame->listWindowAt(static_cast<mainWindow::listWindow>(which)))
                window->hide();
        }
        putFile(station, plant);
        stationState().modified = 0;
        user.chosenFiles.push_back(station);
        frame->routeCommand(commandIds::fileOpen);
    }

    CSelectDialog& registersWindow() const { return *frame->listWindowAt(mainWindow::registers); }

    outcome now() const
    {
        outcome o;
        o.modified = stationState().modified;
        std::string path = temp.folder() + "/saved.stn";
        EXPECT_EQ(saveObjectFile(gstrSlice(path.c_str()), false), gsaveError::none);
        stationState().modified = o.modified;
        o.saved = fileBytes(path);
        o.file = fileBytes(station);
        if (shownList) {
            for (gtitledObject* object : shownList->rows())
                o.rows.emplace_back(object->getTag().view());
            o.byTag = shownList->sortByTag();
        }
        return o;
    }

    // What is left of the user's part when the command ended early is
    // dropped: the dialogs it was for never came.
    void forgetQueued()
    {
        user.scripts.clear();
        user.answers.clear();
        user.chosenFiles.clear();
    }

    // The messages since that say the memory was not there: the refusal,
    // or a failed save's, which names the file before it.
    size_t refusals(size_t since) const
    {
        size_t count = 0;
        for (size_t i = since; i < user.messages.size(); ++i)
            count += user.messages[i].text.ends_with(wantOfMemory) ? 1 : 0;
        return count;
    }

    // Runs the command with each of its allocations failing in turn.
    void checkEveryFailure(const command& c)
    {
        SCOPED_TRACE(c.name);
        openStation();
        c.ready();
        const outcome before = now();
        allocationFaults::count();
        c.run();
        allocationFaults::stop();
        const long allocations = allocationFaults::counted();
        const outcome done = now();
        forgetQueued();
        ASSERT_GT(allocations, 0);
        RecordProperty(c.name, static_cast<int>(allocations));
        ASSERT_NE(before, done) << "the command changed nothing";
        for (long n = 1; n <= allocations; ++n) {
            SCOPED_TRACE("allocation " + std::to_string(n) + " of " + std::to_string(allocations));
            openStation();
            c.ready();
            size_t shown = user.messages.size();
            allocationFaults::failAt(n);
            c.run();
            allocationFaults::stop();
            forgetQueued();
            if (!allocationFaults::failed())
                continue;
            outcome after = now();
            if (after == done)
                continue;
            EXPECT_EQ(refusals(shown), 1u);
            EXPECT_EQ(after.modified, before.modified);
            EXPECT_TRUE(after.saved == before.saved) << "half done:\n" << after.saved;
            EXPECT_EQ(after.rows, before.rows);
            EXPECT_EQ(after.byTag, before.byTag);
            // The program goes on: the command again does what it does.
            size_t again = user.messages.size();
            c.ready();
            c.run();
            forgetQueued();
            EXPECT_EQ(now(), done);
            EXPECT_EQ(refusals(again), 0u);
            if (testing::Test::HasFailure())
                return;
        }
    }

    temporarySettings temp;
    recordingResponder user;
    uncountedUser uncounted{user};
    std::unique_ptr<CStationEditorApp> app;
    CMainFrame* frame = nullptr;
    std::string station;
    // The list whose rows a command shows, when it shows one.
    CObjectListCtrl* shownList = nullptr;

    void showRegisterRow(const char* tag);
};

// The Registers window shown, its row of the register selected.
void refusedCommands::showRegisterRow(const char* tag)
{
    frame->routeCommand(commandIds::viewRegisters);
    shownList = &registersWindow().list();
    selectRowsWhere(*shownList, [tag](const gtitledObject& object) { return object.getTag() == gstrSlice(tag); });
}

TEST_F(refusedCommands, TheListsCommands)
{
    checkEveryFailure({"the first show of a list window",
                       [this] { shownList = registersWindow().findChild<CObjectListCtrl*>(); },
                       [this] { frame->routeCommand(commandIds::viewRegisters); }});
    shownList = nullptr;
    // The list keeps its column from one station to the next.
    checkEveryFailure({"a click on the Tag heading",
                       [this] {
                           showRegisterRow("Mode");
                           emit shownList->header()->sectionClicked(0);
                       },
                       [this] { emit shownList->header()->sectionClicked(1); }});
}

TEST_F(refusedCommands, TheStationFile)
{
    checkEveryFailure({"an open",
                       [this] {
                           frame->routeCommand(commandIds::fileNew);
                           user.chosenFiles.push_back(station);
                       },
                       [this] { frame->routeCommand(commandIds::fileOpen); }});
    checkEveryFailure({"a save",
                       [] {
                           station::registers().find("Mode")->setTitle("Operating mode");
                           stationState().modified = 1;
                       },
                       [this] { frame->routeCommand(commandIds::fileSave); }});
}

} // namespace
