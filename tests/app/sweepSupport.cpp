/*
 * Finds the station files under the test data directory, loads and saves them, and confirms each
 * object's dialogs to check that a bare OK leaves the saved file as it was. A walk starts in
 * editObjects, which goes through the object tables and hands each edit to confirm. That method
 * compares a save made after the edit with the text kept in before_, and reports unexpected
 * messages, cancelled dialogs and leftover scripts. Loading empties the station first, so object
 * pointers taken before a load must not be used after it.
 */
#include "sweepSupport.h"

#include "g2driver/editor/CEditG2DeviceDriverDialog.h"
#include "g2driver/editor/CEditValueNamesDialog.h"
#include "g2driver/model/g2driver.h"
#include "g2driver/model/g2driverTables.h"
#include "legacy/glegacyDriver.h"
#include "legacy/glegacyMask.h"
#include "legacy/glegacyParameter.h"
#include "legacy/legacyTables.h"
#include "legacy/ui/CEditDataMaskDialog.h"
#include "legacy/ui/CEditLegacyDriverDialog.h"
#include "legacy/ui/CEditLegacyParameterDialog.h"
#include "ports/gserialPort.h"
#include "ports/portTables.h"
#include "ports/ui/CEditSerialPortDialog.h"
#include "registers/gregister.h"
#include "registers/registerTables.h"
#include "registers/ui/registerWindows.h"
#include "sabus/gsabusRequest.h"
#include "sabus/sabusTables.h"
#include "sabus/ui/CEditSabusCommandDialog.h"
#include "sabus/ui/CEditSabusQueryDialog.h"
#include "scl/gsclProgram.h"
#include "scl/sclTables.h"
#include "scl/ui/CProgramPropertiesDialog.h"
#include "screens/editor/CDrawingPane.h"
#include "screens/editor/CDrawingPropertiesBar.h"
#include "screens/editor/CScreenPropertiesDialog.h"
#include "screens/model/fscreen.h"
#include "screens/model/ggraphObject.h"
#include "screens/model/screenTables.h"
#include "store/gstationState.h"
#include "shell/programArgumentEditor.h"
#include "shell/programArgumentsDialog.h"
#include "shell/registerDialogs.h"
#include "shell/valueNamesDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

namespace fs = std::filesystem;

// Corpus seeds that are complete stations: they must load.
const std::set<std::string> corpusSeeds = {"g2driver-thresholdsOneUnitApart.stn", "g2driver-dataObjectSources.stn",
                                           "g2driver-small.kdl"};

bool isStationName(const fs::path& path) { return path.extension() == ".stn" || path.extension() == ".kdl"; }

// The search may begin only at position 0, so a prefix found further on in the text does not
// count.
bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

std::string tagOf(const gtitledObject& object) { return std::string(object.getTag().view()); }

// The objects of a table that wanted takes.
template <class T>
std::vector<T*> wantedOf(const jhashTypedDatabaseTable<T>& table,
                         const std::function<bool(const gtitledObject&)>& wanted)
{
    // The list is a copy of pointers, so callers do not loop over the table itself while dialogs
    // run. An empty wanted lets every object through; it is tested first because calling an empty
    // std::function throws.
    std::vector<T*> all = entriesOf(table);
    if (wanted)
        all.erase(std::remove_if(all.begin(), all.end(), [&](T* object) { return !wanted(*object); }), all.end());
    return all;
}

} // namespace

// The path relative to the data directory, so messages read the same wherever the tree is checked
// out and files of equal name in different directories stay distinct.
std::string sweepFile::name() const
{
    return fs::relative(path, KORVEL_TEST_DATA_DIR).string();
}

// Collects files by two rules. A corpus file counts whatever its extension and must load only if
// listed in corpusSeeds; a fixture needs a station extension and must load unless its name starts
// with "error".
std::vector<sweepFile> sweepFiles()
{
    std::vector<sweepFile> found;
    const fs::path corpus = fs::path(KORVEL_TEST_DATA_DIR) / "fuzz" / "corpus";
    for (const auto& entry : fs::recursive_directory_iterator(KORVEL_TEST_DATA_DIR)) {
        if (!entry.is_regular_file())
            continue;
        const fs::path& path = entry.path();
        std::string name = path.filename().string();
        bool library = path.extension() == ".kdl";
        // Only files exactly one directory below the corpus match: corpus/a/seed does,
        // corpus/a/b/seed does not.
        if (path.parent_path().parent_path() == corpus) {
            found.push_back({path, library, corpusSeeds.count(name) != 0});
            continue;
        }
        if (isStationName(path) && path.parent_path().filename() == "fixtures")
            found.push_back({path, library, !startsWith(name, "error")});
    }
    // Directory iteration has no specified order; sorting by path makes each run visit the files
    // in the same sequence.
    std::sort(found.begin(), found.end(), [](const sweepFile& a, const sweepFile& b) { return a.path < b.path; });
    return found;
}

std::string changedLines(const std::string& before, const std::string& after)
{
    auto lines = [](const std::string& text) {
        std::vector<std::string> all;
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            // A last line without a line end runs to the end of the text; a closing line end adds
            // no empty line.
            end = end == std::string::npos ? text.size() : end;
            all.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return all;
    };
    std::vector<std::string> a = lines(before);
    std::vector<std::string> b = lines(after);
    size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head])
        ++head;
    size_t tail = 0;
    // The bounds leave out the lines head has already matched. With "a\na" against "a", head is 1
    // and nothing of the second text remains, so tail stays 0 and the extra "a" is shown as
    // removed.
    while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        ++tail;
    std::string text = "line " + std::to_string(head + 1) + ":\n";
    for (size_t i = head; i < a.size() - tail; ++i)
        text += "- " + a[i] + "\n";
    for (size_t i = head; i < b.size() - tail; ++i)
        text += "+ " + b[i] + "\n";
    return text;
}

void sweepTest::SetUp()
{
    emptyStation::SetUp();
    installRegisterDialogServices();
    installValueNamesEditor();
}

// Undoes SetUp in reverse: the installed dialogs are replaced by empty values before the base
// fixture is torn down.
void sweepTest::TearDown()
{
    installRegisterDialogs({});
    installProgramArgumentsDialog({});
    installProgramArgumentEditor({});
    installArgumentTypeChooser({});
    installValueNamesDialog({});
    emptyStation::TearDown();
}

// Empties the station first so that nothing from the previous file mixes with this one. The result
// is the loader's code, to be judged with loaded().
int sweepTest::load(const std::string& path, bool library)
{
    emptyAll();
    return loadObjectFile(gstrSlice(path.c_str()), library, false);
}

// Each call overwrites the same file for its kind, so the returned text, not the path, is what
// callers keep.
std::string sweepTest::saved(bool library)
{
    std::string path = folder.path(library ? "saved.kdl" : "saved.stn");
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_EQ(saveObjectFile(gstrSlice(path.c_str()), library), gsaveError::none);
    return fileBytes(path);
}

// Compares the first save with the save of its reload, not with the source file, so differences of
// layout that the first save evens out do not count. Afterwards the station holds the reloaded
// objects.
void sweepTest::checkRoundTrip(const std::string& what, bool library)
{
    size_t mark = user.messages.size();
    std::string first = saved(library);
    // A name other than the one saved() writes, so the second save does not overwrite the file
    // that was loaded.
    std::string firstPath = folder.path(library ? "first.kdl" : "first.stn");
    putFile(firstPath, first);
    // A failure here ends only this method; the caller goes on.
    ASSERT_TRUE(loaded(load(firstPath, library))) << what << ": its save does not load: " << messagesSince(mark);
    std::string second = saved(library);
    EXPECT_TRUE(second == first) << what << ": a reload changed the file:\n" << changedLines(first, second);
}

// The mark is a count of messages taken earlier. If the list was cleared since and is now shorter,
// the result is empty.
std::string sweepTest::messagesSince(size_t mark) const
{
    std::string text;
    for (size_t i = mark; i < user.messages.size(); ++i)
        text += std::to_string(user.messages[i].promptId) + " " + user.messages[i].text + "\n";
    return text;
}


// Runs one edit and checks its effects. before_ must hold the save of the station as it stands,
// and user.messages and user.dialogs must not be cleared during the edit, since the marks and the
// walker's sets are indexes into them.
void sweepTest::confirm(const std::string& what, const std::function<void()>& edit)
{
    walker.where = where + ": " + what;
    walker.declinedRuns.clear();
    walker.declineMessages.clear();
    walker.leftRuns.clear();
    walker.leftMessages.clear();
    size_t shown = user.messages.size();
    size_t runs = user.dialogs.size();
    edit();
    ++objectsEdited;
    std::string after = saved(library_);
    EXPECT_TRUE(after == before_) << walker.where << " changed the file:\n" << changedLines(before_, after);
    // A change is reported once, not again at every object after it.
    before_ = after;
    // A message fails the test unless the walker noted its index as belonging to a declined or
    // left run.
    for (size_t i = shown; i < user.messages.size(); ++i) {
        if (!walker.declineMessages.count(i) && !walker.leftMessages.count(i))
            ADD_FAILURE() << walker.where << ": showed " << user.messages[i].promptId << " " << user.messages[i].text;
    }
    // The same exemption for dialogs: any other run must have ended with IDOK.
    for (size_t i = runs; i < user.dialogs.size(); ++i) {
        if (!walker.declinedRuns.count(i) && !walker.leftRuns.count(i) && user.dialogs[i].result != IDOK)
            ADD_FAILURE() << walker.where << ": " << user.dialogs[i].title << " was cancelled";
    }
    // A script nobody took means a dialog that never opened: reported here,
    // for this object, then dropped so that the next object starts clean.
    EXPECT_TRUE(user.scripts.empty()) << walker.where << ": " << user.scripts.size() << " dialog script(s) unused";
    EXPECT_TRUE(user.answers.empty()) << walker.where << ": " << user.answers.size() << " answer(s) unused";
    user.scripts.clear();
    user.answers.clear();
}

void sweepTest::open(const std::string& what, const std::function<void()>& runDialog)
{
    confirm(what, [&] {
        // Queued before the dialog runs, because DoModal returns only after the dialog has closed.
        user.scripts.push_back(walker.script());
        runDialog();
    });
}

// The text in before must be what saved(library) gives for the loaded station, or the first object
// confirmed is blamed for the difference. An empty wanted walks every object; screenObject narrows
// only the graph objects of the screens taken.
void sweepTest::editObjects(const std::string& before, bool library,
                            const std::function<bool(const gtitledObject&)>& wanted, std::optional<int> screenObject)
{
    before_ = before;
    library_ = library;
    for (gregister* reg : wantedOf(station::registers(), wanted))
        open("register " + tagOf(*reg), [&] { runRegisterDialog(gregister::classCode(*reg), reg, reg, nullptr); });
    for (gserialPort* port : wantedOf(station::serialPorts(), wanted))
        open("port " + tagOf(*port), [&] { CEditSerialPortDialog(port, port).DoModal(); });
    for (gsabusRequest* request : wantedOf(station::requests(), wanted)) {
        open("request " + tagOf(*request), [&] {
            if (request->getKind() == 1)
                CEditSabusQueryDialog(request, request).DoModal();
            else
                CEditSabusCommandDialog(request, request).DoModal();
        });
    }
    for (gsclProgram* program : wantedOf(station::programs(), wanted))
        open("program " + tagOf(*program), [&] { CProgramPropertiesDialog(program, program).DoModal(); });
    for (glegacyParameter* parameter : wantedOf(station::legacyParameters(), wanted)) {
        open("legacy parameter " + tagOf(*parameter),
             [&] { CEditLegacyParameterDialog(parameter, parameter, nullptr).DoModal(); });
    }
    for (glegacyMask* mask : wantedOf(station::legacyMasks(), wanted))
        open("legacy mask " + tagOf(*mask), [&] { CEditDataMaskDialog(mask, mask, nullptr).DoModal(); });
    for (glegacyDriver* driver : wantedOf(station::legacyDrivers(), wanted))
        open("legacy driver " + tagOf(*driver), [&] { CEditLegacyDriverDialog(driver, driver, nullptr).DoModal(); });
    for (g2driver* driver : wantedOf(station::g2Drivers(), wanted))
        open("driver " + tagOf(*driver), [&] { CEditG2DeviceDriverDialog(driver, driver, nullptr).DoModal(); });
    for (fscreen* screen : wantedOf(station::screens(), wanted)) {
        // The screen's own dialog is confirmed whatever screenObject says. With no value all its
        // graph objects follow; with -1, which graphObjectOf gives for a line of the screen
        // itself, none do.
        open("screen " + tagOf(*screen), [&] { CScreenPropertiesDialog(screen, screen).DoModal(); });
        editScreenObjects(*screen, screenObject);
    }
}

// Each object of the screen selected alone: the panes of its property sets
// walked in the drawing-properties bar, and its text edited with a bare OK
// where it has one.
void sweepTest::editScreenObjects(fscreen& screen, std::optional<int> only)
{
    // A bar of its own for the screen: the next load deletes the screen its
    // panes show.
    CDrawingPropertiesBar bar;
    // Advances for skipped objects too, so it is the object's place in the screen's chain, the
    // number that the caller's index is compared with.
    int index = 0;
    for (ggraphObject* object = screen.firstObject(); object; object = object->getNext(), ++index) {
        if (only && *only != index)
            continue;
        confirm("screen " + tagOf(screen) + " object " + std::to_string(index), [&] {
            screen.emptySelection();
            screen.selectObject(object);
            screen.gatherSelection();
            bar.showSelection(screen);
            // Panes of disabled tabs are passed over; the rest are walked within the one confirm,
            // so a change is reported for the object and not for a pane.
            for (int tab = 0; tab < CDrawingPropertiesBar::tabCount; ++tab) {
                if (!bar.isTabDisabled(tab))
                    walker.walkInside(*bar.pane(tab));
            }
            // A script is queued only where a text dialog will take it; otherwise confirm would
            // report it as unused.
            if (object->hasEditableText()) {
                user.scripts.push_back(walker.script());
                object->editText();
            }
        });
    }
    // The screen outlives the bar, so the last object is not left selected in it.
    screen.emptySelection();
    bar.showDefaults();
}
