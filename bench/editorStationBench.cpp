// The editor on a big station: opening it through the main frame, the first
// show of each list window after an open, a register dialog whose panes list
// registers, the first Add Registers a user meets picking every register
// (after an open, after clicks on the column headings, after a Delete All,
// each truly first: the station opened again before it), a warm repeat of
// it, a second Add Registers that lists nothing and what the editor does
// after it, the register dialog's OK after Add Registers picked every
// register into a summary register's sources, the drawing properties bar, a
// Find All Tags that finds part of the tags (against its floor, the same
// rows' tags searched ignoring case, read in the order they lie in memory),
// Modify Registers opened first after an open, after the registers window
// was sorted by tag and after a register was deleted and another renamed,
// Delete All there of one register and of 10,000 with the registers window
// sorted both ways, the first clicks on the column headings after an open
// and the window's first show (against their floor, every text read once in
// the order the click finds the rows), one after a register was deleted and
// another renamed and one after a Delete All of 10,000, a screen of
// thousands of objects (opened, repainted, 500 of them dragged), deleting,
// renaming, duplicating and making one register, a SABus response's
// status-bits dialog (six lists of every register) opened and a list of it
// dropped down, Save, Save and Close, each
// against the model's own load of the same file in the same run (a step
// that deletes takes 10,000 registers that nothing uses, or as many as the
// station has left; a save is the first after the station's open); that
// load against its floor, the file read and cut into lines
// (readAndSplit.h); the first open in a process of its own, and the same
// with the Registers window then shown (its first sort made in a process
// that has not sorted before, as a user meets it), against the model's
// first load in one, and the peak memory of each process against the file.
// The open, in the frame and in a process of its own, is also timed on a
// station of minimal registers (a tag, a title and a level each: the least
// the model's load does for a register) of as many registers, against the
// model's load of that file; with the Registers window hidden and shown;
// and so are the Registers window's first show and the first clicks on its
// columns. The steps a user waits for most are printed last, side by side
// for the two stations.
//
// The stations are generated as a user's are (stationGenerator.h): tags and
// titles drawn at random, unrelated to each other and to where an object
// stands, some names alike but for case or accents; then written once by
// the model as the editor writes a file (editorsOrder.h), so that no file
// is in an order a step sorts by. The model's save is timed on the
// generated file too. The environment chooses the kind of texts, the order
// and the seed (benchStationChoice.h): KORVEL_BENCH_KIND=danish,
// KORVEL_BENCH_ORDER=shuffled, KORVEL_BENCH_SEED=7.
//
// What a user does once after an open (a window's first show, a first click
// on a column, a dialog's first opening after a change, the first change)
// is timed that way: each round first puts the editor back where the user
// finds it, untimed, most by opening the station again, and leaves the
// processor's caches without the station's data, as a click finds them.
//
// Every figure is CPU time (of the whole process, the load's read-ahead
// thread with it), so that other work on the machine does not change a
// ratio; the processes of a first open are run in turns with those of the
// model, and the medians compared. With --benchmark_repetitions=N the ratios
// take the median of the N runs of each benchmark, and each run's figure is
// printed beside it. The register steps that change one register run with
// the drawing-properties bar showing a pane with register lists.
//
// The lists sort in the user's collation: the program runs in en_US.UTF-8,
// as a desktop session does, whatever the shell's locale, or in the one
// KORVEL_BENCH_LOCALE names (benchLocale.h): KORVEL_BENCH_LOCALE=C times the
// clicks in the C locale, KORVEL_BENCH_LOCALE=unset as a session without
// LANG has it.
//
// Run: build/bench/editorStationBench
// The station holds 100,000 registers; KORVEL_BENCH_SIZE=<registers> sets
// another size, KORVEL_BENCH_SHORT=1 a small one (2,000) for a quick run:
//   KORVEL_BENCH_SHORT=1 build/bench/editorStationBench --benchmark_min_time=0.01
//   KORVEL_BENCH_SIZE=1000000 build/bench/editorStationBench --benchmark_repetitions=5
//   KORVEL_BENCH_SIZE=3000000 KORVEL_BENCH_KIND=moresymbols KORVEL_BENCH_LOCALE=is_IS.UTF-8
//     build/bench/editorStationBench --benchmark_filter='Load|Open/1|istWindow/3|ortByColumn/|registerOk'
// (the last one line).
#include "benchEditor.h"
#include "benchFigures.h"
#include "benchLocale.h"
#include "benchStationChoice.h"
#include "editorsOrder.h"
#include "readAndSplit.h"
#include "stationGenerator.h"
#include "stationNames.h"

#include "app/composition.h"
#include "batch/ui/CBatchListDialog.h"
#include "platform/memoryRefusingApplication.h"
#include "platform/recordingResponder.h"
#include "platform/settingsStore.h"
#include "registers/gregister.h"
#include "registers/gregisterSupplement.h"
#include "registers/registerTables.h"
#include "registers/sources/gsourceSummary.h"
#include "registers/sources/ui/CSourcePane.h"
#include "registers/sources/ui/CSummarySourcePane.h"
#include "registers/ui/CRegisterDialog.h"
#include "sabus/gsabusResponseData.h"
#include "sabus/ui/COtherResponseDataDialogs.h"
#include "scl/ui/CAddRegistersDialog.h"
#include "screens/editor/CDrawingPropertiesBar.h"
#include "screens/editor/CScreenDoc.h"
#include "screens/editor/CScreenView.h"
#include "screens/editor/screenDocuments.h"
#include "screens/model/fscreen.h"
#include "screens/model/ggraphObject.h"
#include "screens/model/screenTables.h"
#include "shell/CMainFrame.h"
#include "shell/CObjectListCtrl.h"
#include "shell/CRegistersDialog.h"
#include "shell/CSelectDialog.h"
#include "shell/memoryOrder.h"
#include "shell/objectListModel.h"
#include "shell/CStationEditorApp.h"
#include "shell/screenEditorServices.h"
#include "shell/uiMessageService.h"
#include "store/gstationState.h"
#include "store/stationFile.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QEventLoop>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <malloc.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

namespace {

using benchEditor::forgetCaches;
using benchEditor::listToggleCommands;
using benchEditor::modifyRegistersCommand;
using benchEditor::saveCommand;
using benchEditor::settle;
using benchEditor::unusedRegisters;

const char* const listNames[] = {"legacyDrivers", "serialPorts", "legacyMasks",     "registers",    "screens",
                                 "sclPrograms",   "parameters",  "sabusRequests", "deviceDrivers"};

bool shortRun()
{
    const char* value = std::getenv("KORVEL_BENCH_SHORT");
    return value && *value && std::strcmp(value, "0") != 0;
}

int benchSize()
{
    if (const char* size = std::getenv("KORVEL_BENCH_SIZE"))
        return std::max(100, std::atoi(size));
    return shortRun() ? 2000 : 100000;
}

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The generated station, as the generator wrote it and as a user has it
// (editorsOrder.h: as the editor saves it, or shuffled), its tags and
// titles of the kind the environment names (benchStationChoice.h): every
// step but one runs on the user's. Beside it the minimal station of as many
// registers, as a user has it.
struct benchStation {
    std::filesystem::path dir;
    std::string file;
    std::string generated;
    std::string minimal;
    benchStationChoice::choice choice = benchStationChoice::fromEnvironment();
    stationGenerator::counts made;
    int64_t bytes = 0;
    int64_t minimalBytes = 0;

    benchStation()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvelEditorBenchXXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        dir = pattern;
        file = (dir / "big.korvel-station").string();
        generated = (dir / "generated.korvel-station").string();
        stationNames::names names(choice.texts, choice.seed);
        made = stationGenerator::write(KORVEL_FIXTURE_DIR, generated, benchSize(), names);
        std::filesystem::copy_file(generated, file);
        if (!editorsOrder::asUsersHaveIt(file, choice.order, choice.seed))
            std::abort();
        bytes = static_cast<int64_t>(std::filesystem::file_size(file));
        minimal = (dir / "minimal.korvel-station").string();
        stationNames::names minimalNames(choice.texts, choice.seed);
        stationGenerator::writeMinimal(minimal, benchSize(), minimalNames);
        if (!editorsOrder::asUsersHaveIt(minimal, choice.order, choice.seed))
            std::abort();
        minimalBytes = static_cast<int64_t>(std::filesystem::file_size(minimal));
    }
    ~benchStation() { std::filesystem::remove_all(dir); }
};

benchStation& bigStation()
{
    static benchStation s;
    return s;
}

// The editor, started on first use so that the model's load is measured
// without it.
struct editor : benchEditor::editor {
    void open() { benchEditor::editor::open(bigStation().file); }
    void open(const std::string& file) { benchEditor::editor::open(file); }

    void ensureOpen()
    {
        if (frame->path().view() != bigStation().file)
            open();
    }

    // The window as a station's open leaves it: hidden, filled again.
    void asOpened(CMainFrame::listWindow which)
    {
        showListWindow(which, false);
        listWindow(which).emptyList();
        listWindow(which).refresh();
        settle();
    }

    // The station of file opened again, the window and the Registers
    // window hidden, the Registers window sorted by name, as a fresh editor
    // has them: nothing is left of an earlier round (no order made, no
    // change), as nothing is when the user opens a station.
    void reopen(const std::string& file, CMainFrame::listWindow which = CMainFrame::registers)
    {
        showListWindow(which, false);
        showListWindow(CMainFrame::registers, false);
        close();
        settle();
        listWindow(CMainFrame::registers).list().setSortByTag(false);
        open(file);
        settle();
    }

    // The same, sorted by name or by tag.
    void asOpened(CMainFrame::listWindow which, bool byTag)
    {
        showListWindow(which, false);
        listWindow(which).emptyList();
        listWindow(which).list().setSortByTag(byTag);
        listWindow(which).refresh();
        settle();
    }
};

std::unique_ptr<editor>& editorMade()
{
    static std::unique_ptr<editor> e;
    return e;
}

editor& ui()
{
    std::unique_ptr<editor>& e = editorMade();
    if (!e)
        e = std::make_unique<editor>();
    return *e;
}

// The model's own steps load and clear the station behind the frame's back:
// the frame first closes the station it has, so that none of its windows
// lists an object they delete, whichever steps a filter runs before them.
void closeFramesStation()
{
    if (editorMade()) {
        editorMade()->close();
        settle();
    }
}

// The drawing-properties bar on its bistate pane, whose register list holds
// every register (made as the pane shows, untimed), or back on its first
// pane, which lists none.
void showRegisterLists(bool shown)
{
    if (CDrawingPropertiesBar* bar = CDrawingPropertiesBar::instance())
        bar->tabs().setCurrentIndex(shown ? 1 : 0);
    settle();
}

void readAndSplit(benchmark::State& state)
{
    for (auto _ : state)
        benchFloor::readAndSplit(bigStation().file);
}

void loadTimed(benchmark::State& state, const std::string& file)
{
    // The first load in a process also pays for the memory the process
    // grows into; every later measure runs in that memory, so the ratios
    // take a load that runs in it too.
    closeFramesStation();
    clearObjectDatabase(false);
    if (loadObjectFile(gstrSlice(file.c_str()), false, false) != gloadError::none)
        std::abort();
    for (auto _ : state) {
        state.PauseTiming();
        clearObjectDatabase(false);
        state.ResumeTiming();
        if (loadObjectFile(gstrSlice(file.c_str()), false, false) != gloadError::none)
            std::abort();
    }
    clearObjectDatabase(false);
}

void modelLoad(benchmark::State& state) { loadTimed(state, bigStation().file); }

void minimalLoad(benchmark::State& state) { loadTimed(state, bigStation().minimal); }

// The model's save of the station of `file` to a file of its own, each the
// first save after the station's load, to a file not there yet, as a
// user's first save after an open meets it.
void saveLoaded(benchmark::State& state, const std::string& file)
{
    std::filesystem::path saved = bigStation().dir / "saved.korvel-station";
    closeFramesStation();
    for (auto _ : state) {
        state.PauseTiming();
        clearObjectDatabase(false);
        std::filesystem::remove(saved);
        if (loadObjectFile(gstrSlice(file.c_str()), false, false) != gloadError::none)
            std::abort();
        forgetCaches();
        state.ResumeTiming();
        if (saveObjectFile(gstrSlice(saved.c_str()), false) != gsaveError::none)
            std::abort();
    }
    clearObjectDatabase(false);
    std::filesystem::remove(saved);
}

void modelSave(benchmark::State& state) { saveLoaded(state, bigStation().file); }

// The same of the station as the generator wrote it: a file in another
// order than the editor's, as a script or a hand may write one. Its objects
// lie in memory apart from the order the save takes them in, so each is
// fetched from afar; once the editor has saved the file, the next open lays
// them out in that order.
void modelSaveInAnotherOrder(benchmark::State& state) { saveLoaded(state, bigStation().generated); }

// As the model's load, taken after a first, untimed open: the first open in
// a process is measured against the model's first load in a process of its
// own (runAsChild). With the Registers window hidden (0) or shown (1), which
// then shows the station's registers sorted.
void openTimed(benchmark::State& state, const std::string& file)
{
    editor& e = ui();
    bool shown = state.range(0) != 0;
    e.showListWindow(CMainFrame::registers, shown);
    e.open(file);
    settle();
    for (auto _ : state) {
        state.PauseTiming();
        e.close();
        settle();
        state.ResumeTiming();
        e.open(file);
        settle();
    }
    if (shown && e.listWindow(CMainFrame::registers).list().rowCount() == 0)
        std::abort();
    e.showListWindow(CMainFrame::registers, false);
    state.SetLabel(shown ? "the Registers window shown" : "");
}

void frameOpen(benchmark::State& state) { openTimed(state, bigStation().file); }

void minimalOpen(benchmark::State& state) { openTimed(state, bigStation().minimal); }

// The first show of a list window after the station of file opened; the
// window shown again with the mixed station. Each round opens the station
// again, untimed.
void firstShow(benchmark::State& state, const std::string& file)
{
    editor& e = ui();
    auto which = static_cast<CMainFrame::listWindow>(state.range(0));
    CSelectDialog& window = e.listWindow(which);
    for (auto _ : state) {
        state.PauseTiming();
        e.reopen(file, which);
        forgetCaches();
        state.ResumeTiming();
        e.frame->routeCommand(listToggleCommands[which]);
        window.repaint();
        settle();
    }
    state.SetLabel(listNames[which]);
    e.showListWindow(which, false);
    e.ensureOpen();
}

void listWindow(benchmark::State& state) { firstShow(state, bigStation().file); }

void minimalListWindow(benchmark::State& state) { firstShow(state, bigStation().minimal); }

// Add Registers from the summary pane: it lists every register of the
// station but those of the source; all are picked and go into the pane's
// list, selected.
void pickAllRegisters(editor& e, CDialog& registerDialog)
{
    CSourcePane* pane = dynamic_cast<CRegisterDialog&>(registerDialog).sourcePane();
    if (!pane)
        std::abort();
    e.user.scripts.push_back([](CDialog& add) {
        add.show();
        auto* list = dynamic_cast<QAbstractItemView*>(add.control(CAddRegistersDialog::listId));
        if (!list)
            std::abort();
        list->selectAll();
        add.repaint();
        settle();
        add.sendCommand(IDOK);
    });
    pane->sendCommand(CSummarySourcePane::addId);
    pane->repaint();
    settle();
}

// The summary register of the fixtures' first copy ("A7"): its source
// lists two registers.
gregister* summaryRegister()
{
    gregister* reg = station::registers().find(bigStation().made.summaryTag.c_str());
    if (!reg)
        std::abort();
    return reg;
}

// The registers window's row of the register selected, as the user clicks.
CSelectDialog& selectRegisterRow(editor& e, const gregister* reg);

// Edit on the registers window's row of a summary register, timed from the
// command to the dialog cancelled: its pane lists the registers the source
// summarises. With Add Registers (1), a warm repeat: Add Registers picking
// every register in it, again and again with nothing changed in the station
// between (firstAddRegisters times the first one a user meets).
void registerDialog(benchmark::State& state)
{
    editor& e = ui();
    e.ensureOpen();
    const gregister* summary = summaryRegister();
    bool addRegisters = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        e.showListWindow(CMainFrame::registers, true);
        CSelectDialog& window = selectRegisterRow(e, summary);
        e.user.scripts.push_back([&e, addRegisters](CDialog& d) {
            d.show();
            d.repaint();
            settle();
            if (addRegisters)
                pickAllRegisters(e, d);
            d.sendCommand(IDCANCEL);
        });
        state.ResumeTiming();
        window.sendCommand(CSelectDialog::editId);
    }
    state.SetLabel(addRegisters ? "and Add Registers, a warm repeat" : "");
}

// The bar's register lists made again from the station, as after a load,
// with a pane of register lists shown.
void drawingPanes(benchmark::State& state)
{
    ui().ensureOpen();
    showRegisterLists(true);
    for (auto _ : state)
        CDrawingPropertiesBar::instance()->refreshRegisterLists();
    showRegisterLists(false);
}

// Modify Registers opened on every register, sorted by name.
void openModifyRegisters(editor& e, const std::function<void(CDialog&)>& inside)
{
    writeProfileInt("Settings\\Batch Dialogs\\Register List", "SortByTag", 0);
    e.user.scripts.push_back([inside](CDialog& d) {
        d.show();
        settle();
        inside(d);
        d.sendCommand(IDCANCEL);
    });
    e.frame->routeCommand(modifyRegistersCommand);
}

// The registers window filled again as a station opens it, sorted by name
// or by tag; shown, as the user has it.
CSelectDialog& refilledRegisters(editor& e, bool byTag)
{
    e.asOpened(CMainFrame::registers, byTag);
    e.showListWindow(CMainFrame::registers, true);
    return e.listWindow(CMainFrame::registers);
}

// A click of the mouse on a column heading of the registers window, pressed
// and released in the middle of the heading, as the user clicks: whatever
// the header does with it is what a click costs.
void clickColumn(CSelectDialog& window, bool tag)
{
    QHeaderView* header = window.list().header();
    int column = tag ? objectListModel::tagColumn : objectListModel::nameColumn;
    QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, header->viewport()->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(header->viewport(), &event);
    }
    if (window.list().sortByTag() != tag)
        std::abort();
}

// A click on a column heading, timed until the rows are shown in the new
// order.
void clickColumnAndShow(CSelectDialog& window, bool tag)
{
    clickColumn(window, tag);
    window.list().viewport()->repaint();
    settle();
}

// The text Find All Tags looks for, found in part of the tags (the
// commonest word of the tags, in any case), the matching options off.
const std::string& findText() { return bigStation().made.commonWord; }

// Find All Tags in Modify Registers, timed from the click to the selection
// shown; the dialog's opening is not timed.
void batchFindAllTags(benchmark::State& state)
{
    editor& e = ui();
    e.ensureOpen();
    int found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        openModifyRegisters(e, [&state, &found](CDialog& d) {
            d.setChecked(CBatchListDialog::matchCaseId, false);
            d.setChecked(CBatchListDialog::wholeWordId, false);
            d.setControlText(CBatchListDialog::findId, findText().c_str());
            state.ResumeTiming();
            d.sendCommand(CBatchListDialog::findTagsId);
            d.repaint();
            settle();
            state.PauseTiming();
            found = static_cast<int>(dynamic_cast<CBatchListDialog&>(d).selectedObjects().size());
        });
        state.ResumeTiming();
    }
    if (found == 0)
        std::abort();
    state.SetLabel(std::to_string(found) + " found");
}

// The rows of a list, in its order.
std::vector<gtitledObject*> rowsOf(const CObjectListCtrl& list)
{
    std::vector<gtitledObject*> rows;
    rows.reserve(static_cast<size_t>(list.rowCount()));
    for (int row = 0; row < list.rowCount(); ++row)
        rows.push_back(list.objectAt(row));
    return rows;
}

// The floor of Find All Tags: the same text looked for, ignoring case, in
// the tag of each of the rows Modify Registers lists, read in the order the
// registers lie in memory, the hits gathered; each round, as the step's,
// starts where the dialog's opening left the caches.
void findFloor(benchmark::State& state)
{
    editor& e = ui();
    e.ensureOpen();
    std::vector<gtitledObject*> listed;
    openModifyRegisters(e, [&listed](CDialog& d) { listed = rowsOf(dynamic_cast<CBatchListDialog&>(d).list()); });
    std::vector<gtitledObject*> rows;
    rows.reserve(listed.size());
    for (uint32_t row : rowsInMemoryOrder(listed))
        rows.push_back(listed[row]);
    const std::string find = stationNames::lowered(findText());
    auto sameLetter = [](char a, char b) { return stationNames::lower(a) == b; };
    for (auto _ : state) {
        std::vector<gtitledObject*> hits;
        for (gtitledObject* object : rows) {
            std::string_view tag = gstrSlice(object->getTag()).view();
            if (std::search(tag.begin(), tag.end(), find.begin(), find.end(), sameLetter) != tag.end())
                hits.push_back(object);
        }
        benchmark::DoNotOptimize(hits.data());
    }
}

// The registers a Delete All takes where a step makes one: 10,000 of those
// nothing uses (50 on a quick run), or as many as the station has.
constexpr size_t deleteAllCount = 10000;

size_t deletedInAStep() { return shortRun() ? 50 : deleteAllCount; }

// The registers Delete All takes in each round of a step: count registers
// that nothing uses (50 on a quick run), or as many for each round as the
// station has.
struct deletions {
    std::vector<gregister*> unused;
    size_t perRound = 0;
};

deletions deletionsFor(benchmark::State& state, size_t count)
{
    if (shortRun())
        count = std::min<size_t>(count, 50);
    auto rounds = static_cast<size_t>(state.max_iterations);
    deletions d{unusedRegisters(count * rounds), 0};
    d.perRound = std::min(count, d.unused.size() / rounds);
    if (d.perRound == 0)
        state.SkipWithError("no registers left that nothing uses");
    return d;
}

// Delete All in Modify Registers of the last count of the registers given,
// which leave them, selected there; with state, timed from the click to the
// rows shown again, the dialog's opening and the selection not.
void deleteAllInModifyRegisters(editor& e, std::vector<gregister*>& unused, size_t count, benchmark::State* state)
{
    std::vector<gtitledObject*> going(unused.end() - static_cast<long>(count), unused.end());
    unused.resize(unused.size() - count);
    std::string tag(going.front()->getTag().view());
    size_t left = 0;
    openModifyRegisters(e, [&](CDialog& d) {
        auto& batch = dynamic_cast<CBatchListDialog&>(d);
        batch.selectObjects(going);
        settle();
        e.user.answers.push_back(ganswer::ok);
        forgetCaches();
        if (state)
            state->ResumeTiming();
        d.sendCommand(CBatchListDialog::deleteAllId);
        d.repaint();
        settle();
        if (state)
            state->PauseTiming();
        left = batch.list().selectedObjects().size();
    });
    if (left != 0 || station::registers().find(tag.c_str()))
        std::abort();
}

// The registers window shown and clicked on Tag and on Name, as a user who
// looked at both columns has it, so that its kept orders follow each change.
CSelectDialog& registersSortedBothWays(editor& e)
{
    CSelectDialog& window = refilledRegisters(e, false);
    clickColumn(window, true);
    clickColumn(window, false);
    return window;
}

// Delete All in Modify Registers with the given number of registers selected,
// the registers window sorted both ways first and, with a second argument
// of 1, a pane of the drawing bar's register lists shown, which follows the
// registers that go. Each round deletes registers of its own.
void batchDeleteAll(benchmark::State& state)
{
    editor& e = ui();
    e.ensureOpen();
    deletions going = deletionsFor(state, static_cast<size_t>(state.range(0)));
    size_t count = going.perRound;
    bool registerLists = state.range(1) != 0;
    registersSortedBothWays(e);
    showRegisterLists(registerLists);
    for (auto _ : state) {
        state.PauseTiming();
        deleteAllInModifyRegisters(e, going.unused, count, &state);
        state.ResumeTiming();
    }
    showRegisterLists(false);
    state.SetLabel(std::to_string(count) + (count == 1 ? " register" : " registers") +
                   (registerLists ? ", the drawing bar's register lists shown" : ""));
}

// A click on Tag (0) or on Name (1) in the registers window, sorted both
// ways before and showing the other column, after a Delete All of the given
// number of registers in Modify Registers.
void sortAfterBatchDelete(benchmark::State& state)
{
    editor& e = ui();
    e.ensureOpen();
    bool toTag = state.range(0) == 0;
    deletions going = deletionsFor(state, deleteAllCount);
    size_t count = going.perRound;
    CSelectDialog& window = registersSortedBothWays(e);
    for (auto _ : state) {
        state.PauseTiming();
        clickColumn(window, !toTag);
        deleteAllInModifyRegisters(e, going.unused, count, nullptr);
        settle();
        forgetCaches();
        state.ResumeTiming();
        clickColumnAndShow(window, toTag);
    }
    state.SetLabel(std::string(toTag ? "by tag" : "by name") + ", after a Delete All of " + std::to_string(count));
}

// Deletes a register that nothing uses and renames another through the
// registers window, as a user does; the two are the last of the ones given.
void deleteAndRename(editor& e, std::vector<gregister*>& unused);

// Modify Registers opened (its list sorted by name) and closed, the first
// time: after the station opened, the registers window never shown (0); the
// registers window shown and sorted by tag (1); that window sorted by tag,
// a register deleted there and another renamed (2).
void batchOpen(benchmark::State& state)
{
    editor& e = ui();
    e.ensureOpen();
    int after = static_cast<int>(state.range(0));
    std::vector<gregister*> unused;
    if (after == 2) {
        clickColumn(refilledRegisters(e, false), true);
        unused = unusedRegisters(2 * static_cast<size_t>(state.max_iterations));
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (after == 0)
            e.asOpened(CMainFrame::registers);
        else if (after == 1)
            clickColumn(refilledRegisters(e, false), true);
        else
            deleteAndRename(e, unused);
        settle();
        forgetCaches();
        state.ResumeTiming();
        openModifyRegisters(e, [](CDialog& d) { d.repaint(); });
    }
    const char* const labels[] = {"after the open", "after the window's sort by tag", "after a delete and a rename"};
    state.SetLabel(labels[after]);
}

// The first clicks on the column headings of the Registers window after
// the station of file opened and the window was shown (F4), sorted by
// name: the first on Tag (0), and the click back on Name after it (1). Each
// round opens the station again, untimed; the mixed station is open again
// after the last.
void clickColumnsAsOpened(benchmark::State& state, const std::string& file)
{
    editor& e = ui();
    bool toTag = state.range(0) == 0;
    for (auto _ : state) {
        state.PauseTiming();
        e.reopen(file);
        e.showListWindow(CMainFrame::registers, true);
        CSelectDialog& window = e.listWindow(CMainFrame::registers);
        if (!toTag)
            clickColumnAndShow(window, true);
        forgetCaches();
        state.ResumeTiming();
        clickColumnAndShow(window, toTag);
    }
    state.SetLabel(toTag ? "by tag" : "back to name");
    e.showListWindow(CMainFrame::registers, false);
    e.ensureOpen();
}

void sortByColumn(benchmark::State& state) { clickColumnsAsOpened(state, bigStation().file); }

// The same on the minimal station, whose load does least.
void minimalSortByColumn(benchmark::State& state) { clickColumnsAsOpened(state, bigStation().minimal); }

// A first click on a column heading of the registers window after a
// register was deleted there and another renamed, the window showing the
// other column's order as the user had it: on Tag (0), on Name (1). Before
// the first round the window is filled by name and sorted by tag and back,
// as a user looks at both columns before editing.
void sortAfterEdit(benchmark::State& state)
{
    editor& e = ui();
    e.ensureOpen();
    bool toTag = state.range(0) == 0;
    CSelectDialog& window = refilledRegisters(e, false);
    clickColumn(window, true);
    clickColumn(window, false);
    std::vector<gregister*> unused = unusedRegisters(2 * static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        state.PauseTiming();
        clickColumn(window, !toTag);
        deleteAndRename(e, unused);
        settle();
        forgetCaches();
        state.ResumeTiming();
        clickColumnAndShow(window, toTag);
    }
    state.SetLabel(toTag ? "by tag" : "by name");
}

// The floor of a first sort by column: what any sort of the registers by
// their tags (0) or names (1) does at the least, each register's text read
// once (its first bytes) in the order the click finds the rows, and each
// register put in a list of rows.
void sortFloor(benchmark::State& state)
{
    editor& e = ui();
    e.ensureOpen();
    bool byTag = state.range(0) == 0;
    for (auto _ : state) {
        state.PauseTiming();
        CSelectDialog& window = refilledRegisters(e, false);
        if (!byTag)
            clickColumnAndShow(window, true);
        std::vector<gtitledObject*> shown = rowsOf(window.list());
        forgetCaches();
        state.ResumeTiming();
        std::vector<gtitledObject*> rows;
        rows.reserve(shown.size());
        uint64_t read = 0;
        for (gtitledObject* r : shown) {
            gstrSlice text = byTag ? gstrSlice(r->getTag()) : gstrSlice(r->getTitle(true));
            uint64_t first = 0;
            std::memcpy(&first, text.data(), std::min<size_t>(sizeof first, static_cast<size_t>(text.length())));
            read += first;
            rows.push_back(r);
        }
        benchmark::DoNotOptimize(read);
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetLabel(byTag ? "by tag" : "by name");
}

// A first click on a column heading of the registers window, as
// sortByColumn, on Tag (0) after a fill by name or on Name (1) after a fill
// by tag, on a station where one tag and one name in a hundred hold a letter
// outside ASCII, as stations written in German, French or a Nordic language
// have (100), where every tag and every name does (1), or where none does
// (0), the plain station, for the memory. The letters (the third argument)
// are accented ones of several languages in turn (0), the Danish letters,
// which a station written in Denmark holds when opened elsewhere (1), the
// symbols a degree, a dash and a yen sign (2), or an e with an acute alone
// (3). The letters go into the station before the first round and out after
// the last, untimed. The label gives how far the click lifted the process's
// memory above what it held before.
const std::string_view accentLetters[] = {"\xE9\xF8\xFC\xC4\xE7", "\xE6\xF8\xE5\xC6\xD8\xC5", "\xB0\x97\xA5",
                                          "\xE9"};
const char* const accentNames[] = {"accented", "Danish", "symbols", "e acute"};

class accentedRegisters {
public:
    // One tag and one name in every of them hold a letter of the kind;
    // none with 0.
    accentedRegisters(size_t every, size_t kind)
    {
        if (every == 0)
            return;
        std::string_view letters = accentLetters[kind];
        std::vector<gregister*> defined;
        jhashTypedIterator<gregister> it(station::registers());
        gregister* reg = nullptr;
        while (it.get(reg)) {
            if (reg->isDefined())
                defined.push_back(reg);
        }
        for (size_t i = 0; i < defined.size(); ++i) {
            std::string letter(1, letters[i / every % letters.size()]);
            if (i % every == 0) {
                std::string tag(defined[i]->getTag().view());
                retag(*defined[i], tag.substr(0, 1) + letter + tag.substr(1));
                tags_.emplace_back(defined[i], std::move(tag));
            }
            if (i % every == every / 2) {
                gregister& named = *defined[i];
                names_.push_back({&named, std::string(named.getTitle(false).view()), named.hasTitle()});
                std::string name(named.getTitle(true).view());
                named.setTitle(gstrSlice((name.substr(0, 1) + letter + name.substr(1)).c_str()));
            }
        }
    }

    ~accentedRegisters()
    {
        for (auto& [reg, tag] : tags_)
            retag(*reg, tag);
        for (const named& n : names_)
            n.reg->setTitle(gstrSlice(n.had ? n.title.c_str() : ""));
    }

private:
    struct named {
        gregister* reg;
        std::string title;
        bool had;
    };

    static void retag(gregister& reg, const std::string& tag)
    {
        station::registers().remove(&reg);
        reg.setName(gstrSlice(tag.c_str()));
        if (!station::registers().insert(&reg))
            std::abort();
    }

    std::vector<std::pair<gregister*, std::string>> tags_;
    std::vector<named> names_;
};

// A figure of /proc/self/status in kilobytes.
long processKilobytes(const char* field)
{
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    long kb = 0;
    size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, field, length) == 0 && line[length] == ':')
            kb = std::atol(line + length + 1);
    }
    std::fclose(status);
    return kb;
}

// The peak the process's memory reaches from here on is read as VmHWM.
void resetPeakMemory()
{
    if (FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", refs);
        std::fclose(refs);
    }
}

void sortByColumnAccented(benchmark::State& state)
{
    editor& e = ui();
    e.ensureOpen();
    bool toTag = state.range(0) == 0;
    auto every = static_cast<size_t>(state.range(1));
    auto kind = static_cast<size_t>(state.range(2));
    long lifted = 0;
    {
        accentedRegisters accents(every, kind);
        for (auto _ : state) {
            state.PauseTiming();
            CSelectDialog& window = refilledRegisters(e, !toTag);
            forgetCaches();
            state.ResumeTiming();
            clickColumnAndShow(window, toTag);
        }
        // One more click, untimed, after what the heap holds free went back
        // to the system, so that the memory the click takes shows in the
        // process's size.
        CSelectDialog& window = refilledRegisters(e, !toTag);
        ::malloc_trim(0);
        long before = processKilobytes("VmRSS");
        resetPeakMemory();
        clickColumnAndShow(window, toTag);
        lifted = processKilobytes("VmHWM") - before;
    }
    // The window filled again with the texts as they were.
    e.asOpened(CMainFrame::registers);
    std::string accented = every == 0   ? std::string("none accented")
                           : every == 1 ? std::string("every one ") + accentNames[kind]
                                        : std::string("1 in 100 ") + accentNames[kind];
    state.SetLabel(std::string(toTag ? "by tag, " : "by name, ") + accented + ", memory up " +
                   std::to_string(lifted / 1024) + " MB");
}

// The screen the generator grew to thousands of objects.
fscreen* bigScreen() { return station::screens().find(bigStation().made.bigScreenTag.c_str()); }

void screenOpenAndRepaint(benchmark::State& state)
{
    ui().ensureOpen();
    fscreen* screen = bigScreen();
    if (!screen)
        std::abort();
    for (auto _ : state) {
        CScreenDoc* doc = openScreenDocument(*screen);
        if (!doc)
            std::abort();
        for (QWidget* view : doc->views())
            view->repaint();
        settle();
        state.PauseTiming();
        closeScreenDocument(*screen);
        settle();
        state.ResumeTiming();
    }
}

void screenRepaint(benchmark::State& state)
{
    ui().ensureOpen();
    CScreenDoc* doc = openScreenDocument(*bigScreen());
    settle();
    for (auto _ : state) {
        for (QWidget* view : doc->views())
            view->repaint();
    }
    closeScreenDocument(*bigScreen());
}

// The client point of a screen point in the view.
QPoint clientPoint(const CScreenView& view, int32_t x, int32_t y)
{
    const grect& b = view.screen()->getBounds();
    return {x - b.left + CScreenView::margin - view.horizontalScrollBar()->value(),
            y - b.top + CScreenView::margin - view.verticalScrollBar()->value()};
}

// The middle of a selected object that a press there grabs by its body,
// inside the view with room for the drag around it.
bool grabPoint(const CScreenView& view, int room, QPoint& at)
{
    fscreen& screen = *view.screen();
    QRect inside = view.viewport()->rect().adjusted(room, room, -room, -room);
    for (ggraphObject* o = screen.firstSelected(); o; o = screen.nextSelected(o)) {
        const grect& b = o->getBounds();
        int32_t x = b.left + (b.right - b.left) / 2;
        int32_t y = b.top + (b.bottom - b.top) / 2;
        int hit = 0;
        ggraphObject* grabbed = screen.objectAt(x, y, hit, true);
        at = clientPoint(view, x, y);
        if (grabbed && screen.isSelected(grabbed) && hit == 1 && inside.contains(at))
            return true;
    }
    return false;
}

void sendMouse(QWidget* to, QEvent::Type type, const QPoint& at)
{
    Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, to->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(to, &event);
}

// 500 objects of the big screen selected, then dragged with the mouse in
// the view, there and back in turns: press, ten moves, release, repaint.
void screenDrag(benchmark::State& state)
{
    ui().ensureOpen();
    fscreen* screen = bigScreen();
    CScreenDoc* doc = openScreenDocument(*screen);
    settle();
    auto* view = dynamic_cast<CScreenView*>(doc->views().front());
    if (!view)
        std::abort();
    screen->emptySelection();
    int selected = 0;
    for (ggraphObject* o = screen->firstObject(); o && selected < 500; o = o->getNext(), ++selected)
        screen->selectObject(o);
    screen->gatherSelection();
    constexpr int steps = 10;
    constexpr int step = 4;
    int direction = 1;
    for (auto _ : state) {
        QPoint at;
        if (!grabPoint(*view, steps * step + 1, at))
            std::abort();
        sendMouse(view->viewport(), QEvent::MouseButtonPress, at);
        for (int i = 0; i < steps; ++i) {
            at += QPoint(direction * step, direction * step);
            sendMouse(view->viewport(), QEvent::MouseMove, at);
        }
        sendMouse(view->viewport(), QEvent::MouseButtonRelease, at);
        view->viewport()->repaint();
        settle();
        direction = -direction;
    }
    state.SetLabel(std::to_string(selected) + " objects");
    closeScreenDocument(*screen);
    settle();
}


// The registers window's row of the register selected, as the user clicks.
CSelectDialog& selectRegisterRow(editor& e, const gregister* reg)
{
    CSelectDialog* window = e.frame->listWindowAt(CMainFrame::registers);
    int row = window->list().indexOf(reg);
    if (row < 0)
        std::abort();
    window->list().selectRow(row);
    return *window;
}

// Delete on the registers window: the one register goes after its in-use
// check; a register in use is refused with the list of its users.
void registerDelete(benchmark::State& state)
{
    editor& e = ui();
    e.ensureOpen();
    std::vector<gregister*> going = unusedRegisters(8);
    showRegisterLists(true);
    for (auto _ : state) {
        state.PauseTiming();
        if (going.empty())
            std::abort();
        CSelectDialog& window = selectRegisterRow(e, going.back());
        going.pop_back();
        state.ResumeTiming();
        window.sendCommand(CSelectDialog::deleteId);
        settle();
    }
    showRegisterLists(false);
}

// The register dialog with a text typed in a field: OK, or Cancel should
// OK be refused.
void typeField(editor& e, int id, const std::string& text)
{
    e.user.scripts.push_back([id, text](CDialog& d) {
        d.setControlText(id, text.c_str());
        d.sendCommand(IDOK);
        if (d.isVisible())
            d.sendCommand(IDCANCEL);
    });
}

// Edit on the registers window, a new name typed, OK; back to the old one
// on the next round. The tag of a register stays as it was made.
void registerRename(benchmark::State& state)
{
    editor& e = ui();
    e.ensureOpen();
    gregister* reg = unusedRegisters(1).front();
    std::string names[2] = {std::string(reg->getTitle(true).view()), "Renamed register"};
    int round = 0;
    showRegisterLists(true);
    for (auto _ : state) {
        state.PauseTiming();
        CSelectDialog& window = selectRegisterRow(e, reg);
        typeField(e, CRegisterDialog::nameId, names[++round % 2]);
        state.ResumeTiming();
        window.sendCommand(CSelectDialog::editId);
        settle();
        state.PauseTiming();
        if (reg->getTitle(true).view() != names[round % 2])
            std::abort();
        state.ResumeTiming();
    }
    showRegisterLists(false);
}

void deleteAndRename(editor& e, std::vector<gregister*>& unused)
{
    if (unused.size() < 2)
        std::abort();
    CSelectDialog& window = selectRegisterRow(e, unused.back());
    unused.pop_back();
    window.sendCommand(CSelectDialog::deleteId);
    gregister* renamed = unused.back();
    unused.pop_back();
    selectRegisterRow(e, renamed);
    typeField(e, CRegisterDialog::nameId, "Renamed " + std::string(renamed->getTag().view()));
    window.sendCommand(CSelectDialog::editId);
    settle();
}

// A register dialog run by the command of the registers window, a new tag
// typed, OK; with selected, that register's row selected first.
void makeRegisters(benchmark::State& state, const char* prefix, int command, const gregister* selected)
{
    editor& e = ui();
    CSelectDialog* window = e.frame->listWindowAt(CMainFrame::registers);
    // New tags in every repetition.
    static int made = 0;
    showRegisterLists(true);
    for (auto _ : state) {
        state.PauseTiming();
        if (selected)
            selectRegisterRow(e, selected);
        std::string tag = prefix + std::to_string(++made);
        // The generated tags are drawn at random: one may be taken.
        while (station::registers().find(tag.c_str()))
            tag = prefix + std::to_string(++made);
        typeField(e, CRegisterDialog::tagId, tag);
        state.ResumeTiming();
        window->sendCommand(command);
        settle();
        state.PauseTiming();
        if (!station::registers().find(tag.c_str()))
            std::abort();
        state.ResumeTiming();
    }
    showRegisterLists(false);
}

// Duplicate on the registers window: the copy's dialog with a new tag, OK.
void registerDuplicate(benchmark::State& state)
{
    ui().ensureOpen();
    makeRegisters(state, "Copy", CSelectDialog::duplicateId, unusedRegisters(1).front());
}

// New Bistate on the registers window: the new register's dialog with a tag
// typed, OK.
void registerNew(benchmark::State& state)
{
    ui().ensureOpen();
    makeRegisters(state, "New", CRegistersDialog::newBistateId, nullptr);
}

// Edit on the registers window's row of the register, the window shown;
// inside runs in the register dialog before it is cancelled.
void editRegister(editor& e, const gregister* reg, const std::function<void(CDialog&)>& inside)
{
    e.showListWindow(CMainFrame::registers, true);
    CSelectDialog& window = selectRegisterRow(e, reg);
    e.user.scripts.push_back([inside](CDialog& d) {
        d.show();
        d.repaint();
        settle();
        inside(d);
        d.sendCommand(IDCANCEL);
    });
    window.sendCommand(CSelectDialog::editId);
}

// The first Add Registers a user meets, from the summary pane of the
// register dialog that Edit on a summary register in the registers window
// opens: it lists every register but the one edited, all are picked, OK,
// and they go into the pane's list, selected. Timed from the click on
// Add... to the pane showing them; the dialog of the register opens
// untimed. Each round first opens the station again, untimed, so that
// nothing is left of an earlier round (no order made, no Add before), and
// then does what the user did before Add: nothing but show the registers
// window (0), click on its Tag and Name headings (1), or Delete All of
// registers in Modify Registers (2).
void firstAddRegisters(benchmark::State& state)
{
    editor& e = ui();
    int after = static_cast<int>(state.range(0));
    size_t deleted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        e.reopen(bigStation().file);
        e.showListWindow(CMainFrame::registers, true);
        if (after == 1) {
            clickColumn(e.listWindow(CMainFrame::registers), true);
            clickColumn(e.listWindow(CMainFrame::registers), false);
        } else if (after == 2) {
            std::vector<gregister*> unused = unusedRegisters(deletedInAStep());
            deleted = unused.size();
            if (deleted > 0)
                deleteAllInModifyRegisters(e, unused, deleted, nullptr);
        }
        settle();
        editRegister(e, summaryRegister(), [&e, &state](CDialog& d) {
            forgetCaches();
            state.ResumeTiming();
            pickAllRegisters(e, d);
            state.PauseTiming();
        });
        state.ResumeTiming();
    }
    const char* const labels[] = {"after the open", "after clicks on Tag and Name", "after a Delete All of "};
    state.SetLabel(std::string(labels[after]) + (after == 2 ? std::to_string(deleted) : ""));
}

// The registers a summary register's source lists; none for a register of
// another source.
size_t summaryListed(const gregister& reg)
{
    const gregisterSupplement* supplement = reg.getSupplement();
    const gsourceSummaryPart* part = summaryPart(supplement ? supplement->getSource() : nullptr);
    return part ? part->registers().size() : 0;
}

// The register dialog's OK after Add... picked every register into the
// sources of a summary register. Untimed: the station opened again, the
// Registers window shown, Edit on the summary register's row, Add...,
// Select All and OK in Add Registers. Timed from the click on the register
// dialog's OK to the change made and the windows updated. Each round opens
// the station again first, so that OK meets it as a user's first change
// after an open does.
void registerOkAfterAddingAll(benchmark::State& state)
{
    editor& e = ui();
    size_t listed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        e.reopen(bigStation().file);
        e.showListWindow(CMainFrame::registers, true);
        gregister* summary = summaryRegister();
        CSelectDialog& window = selectRegisterRow(e, summary);
        e.user.scripts.push_back([&e, &state](CDialog& d) {
            d.show();
            d.repaint();
            settle();
            pickAllRegisters(e, d);
            forgetCaches();
            state.ResumeTiming();
            d.sendCommand(IDOK);
            if (d.isVisible())
                d.sendCommand(IDCANCEL);
        });
        window.sendCommand(CSelectDialog::editId);
        window.repaint();
        settle();
        state.PauseTiming();
        // Every register but the summary itself.
        listed = summaryListed(*summary);
        if (listed + 1 < static_cast<size_t>(bigStation().made.registers))
            std::abort();
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(listed) + " registers listed");
    e.close();
    e.ensureOpen();
}

// The status bits of a SABus response made new, as a user meets the dialog
// after an open: its six lists of every register made and shown, and the
// first of them dropped down.
void sabusStatusBits(benchmark::State& state)
{
    editor& e = ui();
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        e.reopen(bigStation().file);
        forgetCaches();
        state.ResumeTiming();
        CEditRegisterStatusBitsResponseDataDialog dialog(nullptr, nullptr, e.frame);
        dialog.ensureInitialized();
        dialog.show();
        settle();
        auto* list = dialog.controlAs<QComboBox>(CEditRegisterStatusBitsResponseDataDialog::registerId);
        list->showPopup();
        settle();
        rows = list->count();
        list->hidePopup();
        state.PauseTiming();
        dialog.hide();
        settle();
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(rows) + " rows in each list");
    e.close();
    e.ensureOpen();
}

// CPU seconds of the whole process.
double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// A second Add Registers in the summary pane, after a first one put every
// register there: it lists nothing, says so and ends as cancelled. Timed
// from the click on Add... to the message answered and the pane shown; the
// label gives the CPU the editor used in the second after it, with its
// events handled as they come, as it sits waiting for the user.
void secondAddRegisters(benchmark::State& state)
{
    editor& e = ui();
    e.ensureOpen();
    double idle = 0;
    for (auto _ : state) {
        state.PauseTiming();
        editRegister(e, summaryRegister(), [&e, &state, &idle](CDialog& d) {
            pickAllRegisters(e, d);
            forgetCaches();
            CSourcePane* pane = dynamic_cast<CRegisterDialog&>(d).sourcePane();
            size_t shown = e.user.messages.size();
            state.ResumeTiming();
            pane->sendCommand(CSummarySourcePane::addId);
            pane->repaint();
            settle();
            state.PauseTiming();
            if (e.user.messages.size() != shown + 1)
                std::abort();
            double start = cpuSeconds();
            QEventLoop waiting;
            QTimer::singleShot(1000, &waiting, &QEventLoop::quit);
            waiting.exec();
            idle = cpuSeconds() - start;
        });
        state.ResumeTiming();
    }
    char label[64];
    std::snprintf(label, sizeof label, "lists none; then %.3f s of CPU in a second", idle);
    state.SetLabel(label);
}

// Save on the station just opened, as the File menu sends it: the station
// saved over its file, the first save after each open.
void frameSave(benchmark::State& state)
{
    editor& e = ui();
    for (auto _ : state) {
        state.PauseTiming();
        e.close();
        e.open();
        settle();
        forgetCaches();
        stationState().modified = 1;
        state.ResumeTiming();
        e.frame->routeCommand(saveCommand);
        settle();
    }
    if (stationState().modified != 0)
        std::abort();
}

void saveAndClose(benchmark::State& state)
{
    editor& e = ui();
    for (auto _ : state) {
        state.PauseTiming();
        e.ensureOpen();
        stationState().modified = 1;
        state.ResumeTiming();
        e.frame->routeCommand(saveCommand);
        e.close();
        settle();
    }
}

// Keeps each benchmark's CPU time per iteration, one for each repetition,
// for the ratios.
class ratioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            std::string name = run.benchmark_name();
            seconds[name].push_back(run.GetAdjustedCPUTime() / 1000.0);
            if (!run.report_label.empty())
                labels[name] = run.report_label;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The median over the repetitions of the first benchmark whose name
    // starts with name; 0 when none ran.
    double find(const std::string& name) const
    {
        for (const auto& [key, values] : seconds) {
            if (key.rfind(name, 0) == 0)
                return benchFigures::median(values);
        }
        return 0.0;
    }

    std::map<std::string, std::vector<double>> seconds;
    std::map<std::string, std::string> labels;
};


// A new process of this program that loads the station, through the model
// only or opened in the editor: as a user's first open, it also pays for the
// memory it grows into. Its CPU time from the start of the load or the open
// to its end, and its peak memory.
struct childRun {
    long peakKb = 0;
    double seconds = 0;
};

// Zero figures when the child failed.
childRun runChild(const char* argv0, const char* how, const std::string& file)
{
    std::string command = "'";
    command.append(argv0).append("' --child ").append(how).append(" '").append(file).append("'");
    FILE* child = ::popen(command.c_str(), "r");
    if (!child)
        return {};
    childRun run;
    if (std::fscanf(child, "%ld %lf", &run.peakKb, &run.seconds) != 2)
        run = {};
    ::pclose(child);
    return run;
}

// The medians of the children's runs, made in turns (model, editor, the
// editor with the Registers window shown, model, ...) so that a change in
// the machine's load meets all alike. Each child starts after a pause, as a
// user's open does after the clicks that ask for it: a virtual machine's
// system hands the memory a process freed back to its host some two
// seconds later, and memory handed back costs far more to touch again than
// memory just freed, so a child started right after another would grow into
// memory the first open of neither a user nor the model's run before it
// meets. The short run skips the pauses: its station is too small to tell.
struct childFigures {
    childRun model;
    childRun editor;
    childRun shown;
};

// Long enough for the system to have handed freed memory back.
constexpr std::chrono::seconds memoryHandedBack{3};

childFigures runChildrenInTurns(const char* argv0, const std::string& file)
{
    int turns = shortRun() ? 1 : 3;
    if (const char* value = std::getenv("KORVEL_BENCH_TURNS"))
        turns = std::max(0, std::atoi(value));
    std::vector<double> seconds[3];
    long peakKb[3] = {0, 0, 0};
    for (int turn = 0; turn < turns; ++turn) {
        int which = 0;
        for (const char* how : {"model", "editor", "shown"}) {
            if (!shortRun())
                std::this_thread::sleep_for(memoryHandedBack);
            childRun run = runChild(argv0, how, file);
            if (run.seconds > 0)
                seconds[which].push_back(run.seconds);
            peakKb[which] = std::max(peakKb[which], run.peakKb);
            ++which;
        }
    }
    return {{peakKb[0], benchFigures::median(seconds[0])},
            {peakKb[1], benchFigures::median(seconds[1])},
            {peakKb[2], benchFigures::median(seconds[2])}};
}

int runAsChild(const std::string& how, const char* file)
{
    if (how == "model") {
        double start = cpuSeconds();
        if (loadObjectFile(gstrSlice(file), false, false) != gloadError::none)
            return 1;
        double seconds = cpuSeconds() - start;
        std::printf("%ld %f\n", peakKilobytes(), seconds);
        return 0;
    }
    recordingResponder user;
    CStationEditorApp app;
    if (!app.InitInstance({"-nologo"}))
        return 1;
    user.chosenFiles.push_back(file);
    double start = cpuSeconds();
    app.mainFrame()->routeCommand(benchEditor::openCommand);
    settle();
    // As a user opens a station and then shows its registers (F4), the
    // first sort of them made in a process that has not sorted before.
    CSelectDialog& registers = *app.mainFrame()->listWindowAt(CMainFrame::registers);
    if (how == "shown" && !registers.isVisible()) {
        app.mainFrame()->routeCommand(benchEditor::listToggleCommands[CMainFrame::registers]);
        settle();
    }
    double seconds = cpuSeconds() - start;
    std::printf("%ld %f\n", peakKilobytes(), seconds);
    std::fflush(stdout);
    std::_Exit(0);
}

// What the user waits for against its floor or its peer of the same run.
void printAgainst(const ratioReporter& reporter, const char* name, const char* what, const char* against,
                  const char* againstWhat)
{
    double seconds = reporter.find(name);
    double floor = reporter.find(against);
    if (seconds > 0 && floor > 0)
        std::printf("%s: %.3f s of CPU, %.2f x %s (%.3f s)\n", what, seconds, seconds / floor, againstWhat, floor);
}

// The first opens in processes of their own, of a station of that size.
void printChildren(const char* station, const childFigures& children, double megabytes, double floor)
{
    const childRun& model = children.model;
    const childRun& editor = children.editor;
    if (model.seconds > 0 && editor.seconds > 0)
        std::printf("first open of the %s station in a new process: editor %.3f s, model %.3f s of CPU: %.2f x\n",
                    station, editor.seconds, model.seconds, editor.seconds / model.seconds);
    if (model.seconds > 0 && children.shown.seconds > 0)
        std::printf("  the same with the Registers window shown: %.3f s of CPU: %.2f x\n", children.shown.seconds,
                    children.shown.seconds / model.seconds);
    if (model.seconds > 0 && floor > 0)
        std::printf("the model's first load in a new process: %.1f x the floor\n", model.seconds / floor);
    if (model.peakKb > 0 && editor.peakKb > 0)
        std::printf("peak memory: editor %.1f MB (%.2f x the file), model only %.1f MB (%.2f x the file): %.2f x\n",
                    editor.peakKb / 1024.0, editor.peakKb / 1024.0 / megabytes, model.peakKb / 1024.0,
                    model.peakKb / 1024.0 / megabytes,
                    static_cast<double>(editor.peakKb) / static_cast<double>(model.peakKb));
}

// The steps on the minimal station are held against its own load.
bool onMinimalStation(const std::string& benchmark) { return benchmark.rfind("minimal", 0) == 0; }

// The steps the user waits for on both stations, each against the model's
// load of its own station, side by side.
void printUserSteps(const ratioReporter& reporter, double load, double minimalLoad)
{
    struct step {
        const char* what;
        const char* mixed;
        const char* minimal;
    };
    const step steps[] = {
        {"the open, the Registers window shown", "frameOpen/1", "minimalOpen/1"},
        {"the Registers window's first show after an open", "listWindow/3/", "minimalListWindow/3/"},
        {"the first click on Tag", "sortByColumn/0/", "minimalSortByColumn/0/"},
        {"the click back on Name", "sortByColumn/1/", "minimalSortByColumn/1/"},
        {"the register dialog's OK after adding every register", "registerOkAfterAddingAll", nullptr},
        {"a SABus status-bits dialog and its first list opened", "sabusStatusBits", nullptr},
    };
    std::printf("\nwhat the user waits for, x the model's load of the same station:\n%-56s %9s %9s\n", "", "mixed",
                "minimal");
    for (const step& s : steps) {
        double mixed = reporter.find(s.mixed);
        double minimal = s.minimal ? reporter.find(s.minimal) : 0;
        std::printf("%-56s", s.what);
        double ratios[] = {mixed > 0 && load > 0 ? mixed / load : 0,
                           minimal > 0 && minimalLoad > 0 ? minimal / minimalLoad : 0};
        for (double ratio : ratios) {
            if (ratio > 0)
                std::printf(" %8.3fx", ratio);
            else
                std::printf(" %9s", "-");
        }
        std::printf("\n");
    }
}

void printRatios(const ratioReporter& reporter, const childFigures& children, const childFigures& minimalChildren)
{
    double load = reporter.find("modelLoad");
    double minimalLoad = reporter.find("minimalLoad");
    const stationGenerator::counts& made = bigStation().made;
    double megabytes = static_cast<double>(bigStation().bytes) / (1024.0 * 1024.0);
    double minimalMegabytes = static_cast<double>(bigStation().minimalBytes) / (1024.0 * 1024.0);
    const char* lcAll = std::getenv("LC_ALL");
    std::printf("\nlocale: %s (LC_ALL %s)\n", benchLocale::name().c_str(), lcAll ? lcAll : "not set");
    std::printf("stations: %s\n", bigStation().choice.describe().c_str());
    std::printf("station: %d registers, %d screens (one of %d objects), %d programs, %d devices; %.1f MB\n",
                made.registers, made.screens, made.screenObjects, made.programs, made.devices, megabytes);
    std::printf("minimal station: %d registers; %.1f MB; its model load: %.3f s of CPU\n", benchSize(),
                minimalMegabytes, minimalLoad);
    double floor = reporter.find("readAndSplit");
    std::printf("model load: %.3f s of CPU", load);
    if (load > 0 && floor > 0)
        std::printf(", %.1f x its floor: the file read and split in %.3f s", load / floor, floor);
    std::printf("\n");
    if (load <= 0)
        return;
    for (const auto& [name, values] : reporter.seconds) {
        std::string shown = name;
        if (auto label = reporter.labels.find(name); label != reporter.labels.end())
            shown.append(" ").append(label->second);
        double seconds = benchFigures::median(values);
        double against = onMinimalStation(name) ? minimalLoad : load;
        if (against <= 0)
            continue;
        std::printf("%-60s %9.3f s  %7.3f x the model's load%s", shown.c_str(), seconds, seconds / against,
                    onMinimalStation(name) ? " of it" : "");
        if (values.size() > 1) {
            std::printf("  (each:");
            for (double value : values)
                std::printf(" %.3f", value / against);
            std::printf(")");
        }
        std::printf("\n");
    }
    printAgainst(reporter, "batchFindAllTags", "Find All Tags that finds", "findFloor",
                 "its floor, the tags searched");
    printAgainst(reporter, "sortByColumn/0", "sort by tag", "sortFloor/0", "its floor, every tag read once");
    printAgainst(reporter, "sortByColumn/1", "sort by name", "sortFloor/1", "its floor, every name read once");
    printAgainst(reporter, "sortByColumnAccented/0/100/0", "sort by tag, 1 in 100 accented", "sortByColumn/0",
                 "the same sort of plain tags");
    printAgainst(reporter, "sortByColumnAccented/1/100/0", "sort by name, 1 in 100 accented", "sortByColumn/1",
                 "the same sort of plain names");
    for (size_t kind = 0; kind < std::size(accentNames); ++kind) {
        for (int column = 0; column < 2; ++column) {
            std::string name = "sortByColumnAccented/" + std::to_string(column) + "/1/" + std::to_string(kind);
            std::string what = std::string(column == 0 ? "sort by tag, every tag " : "sort by name, every name ") +
                               accentNames[kind];
            printAgainst(reporter, name.c_str(), what.c_str(), column == 0 ? "sortByColumn/0" : "sortByColumn/1",
                         column == 0 ? "the same sort of plain tags" : "the same sort of plain names");
        }
    }
    printAgainst(reporter, "modelSave", "the model's save", "modelLoad", "the model's load");
    printAgainst(reporter, "modelSaveInAnotherOrder", "the model's save of the file in another order",
                 "modelLoad", "the model's load");
    printAgainst(reporter, "frameSave", "Save in the editor", "modelLoad", "the model's load");
    double save = reporter.find("modelSave");
    double open = reporter.find("frameOpen");
    if (save > 0 && open > 0)
        std::printf("frame open: %.2f x the model's load and save (%.3f s)\n", open / (load + save), load + save);
    printAgainst(reporter, "minimalOpen/1", "frame open of the minimal station, the Registers window shown",
                 "minimalLoad", "its model load");
    printChildren("mixed", children, megabytes, floor);
    printChildren("minimal", minimalChildren, minimalMegabytes, 0);
    printUserSteps(reporter, load, minimalLoad);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchLocale::use();
    settings().setFolders({}, {});
    installEditorParts();
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0) {
        if (std::strcmp(argv[2], "model") == 0)
            return runAsChild(argv[2], argv[3]);
        memoryRefusingApplication app(argc, argv);
        installMessageService(&theUiMessageService());
        return runAsChild(argv[2], argv[3]);
    }
    memoryRefusingApplication app(argc, argv);
    installMessageService(&theUiMessageService());
    benchmark::Initialize(&argc, argv);
    bigStation();
    auto unit = [](benchmark::internal::Benchmark* b) {
        b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
    };
    unit(benchmark::RegisterBenchmark("readAndSplit", readAndSplit));
    unit(benchmark::RegisterBenchmark("modelLoad", modelLoad));
    unit(benchmark::RegisterBenchmark("modelSave", modelSave)->Iterations(3));
    unit(benchmark::RegisterBenchmark("modelSaveInAnotherOrder", modelSaveInAnotherOrder)->Iterations(3));
    unit(benchmark::RegisterBenchmark("frameOpen", frameOpen)->Arg(0));
    unit(benchmark::RegisterBenchmark("frameOpen", frameOpen)->Arg(1));
    unit(benchmark::RegisterBenchmark("minimalLoad", minimalLoad));
    unit(benchmark::RegisterBenchmark("minimalOpen", minimalOpen)->Arg(0));
    unit(benchmark::RegisterBenchmark("minimalOpen", minimalOpen)->Arg(1));
    // Each round opens the station again: a fixed number of them.
    for (int which = 0; which < CMainFrame::listWindowCount; ++which)
        unit(benchmark::RegisterBenchmark("listWindow", listWindow)->Arg(which)->Iterations(3));
    unit(benchmark::RegisterBenchmark("minimalListWindow", minimalListWindow)
             ->Arg(CMainFrame::registers)
             ->Iterations(3));
    unit(benchmark::RegisterBenchmark("registerDialog", registerDialog)->Arg(0));
    unit(benchmark::RegisterBenchmark("registerDialog", registerDialog)->Arg(1)->Iterations(3));
    // Each round opens the station again: a fixed number of them.
    for (int after = 0; after < 3; ++after)
        unit(benchmark::RegisterBenchmark("firstAddRegisters", firstAddRegisters)->Arg(after)->Iterations(3));
    unit(benchmark::RegisterBenchmark("secondAddRegisters", secondAddRegisters)->Iterations(3));
    // Each round changes the station: a fixed number of them.
    unit(benchmark::RegisterBenchmark("registerOkAfterAddingAll", registerOkAfterAddingAll)->Iterations(3));
    // Each round opens the station again: a fixed number of them.
    unit(benchmark::RegisterBenchmark("sabusStatusBits", sabusStatusBits)->Iterations(3));
    unit(benchmark::RegisterBenchmark("drawingPanes", drawingPanes));
    unit(benchmark::RegisterBenchmark("batchFindAllTags", batchFindAllTags));
    unit(benchmark::RegisterBenchmark("findFloor", findFloor));
    unit(benchmark::RegisterBenchmark("batchOpen", batchOpen)->Arg(0));
    unit(benchmark::RegisterBenchmark("batchOpen", batchOpen)->Arg(1));
    // Each round deletes and renames a register: a fixed number of them.
    unit(benchmark::RegisterBenchmark("batchOpen", batchOpen)->Arg(2)->Iterations(8));
    // Each round opens the station again: a fixed number of them.
    unit(benchmark::RegisterBenchmark("minimalSortByColumn", minimalSortByColumn)->Arg(0)->Iterations(3));
    unit(benchmark::RegisterBenchmark("minimalSortByColumn", minimalSortByColumn)->Arg(1)->Iterations(3));
    unit(benchmark::RegisterBenchmark("sortByColumn", sortByColumn)->Arg(0)->Iterations(3));
    unit(benchmark::RegisterBenchmark("sortFloor", sortFloor)->Arg(0));
    unit(benchmark::RegisterBenchmark("sortByColumn", sortByColumn)->Arg(1)->Iterations(3));
    unit(benchmark::RegisterBenchmark("sortFloor", sortFloor)->Arg(1));
    unit(benchmark::RegisterBenchmark("sortByColumnAccented", sortByColumnAccented)->Args({0, 100, 0}));
    unit(benchmark::RegisterBenchmark("sortByColumnAccented", sortByColumnAccented)->Args({1, 100, 0}));
    unit(benchmark::RegisterBenchmark("sortByColumnAccented", sortByColumnAccented)->Args({0, 1, 0}));
    // The first clicks on a station written in another language than the
    // user's, or whose texts were read in another character set.
    for (int kind = 1; kind < static_cast<int>(std::size(accentNames)); ++kind) {
        unit(benchmark::RegisterBenchmark("sortByColumnAccented", sortByColumnAccented)->Args({0, 1, kind}));
        unit(benchmark::RegisterBenchmark("sortByColumnAccented", sortByColumnAccented)->Args({1, 1, kind}));
    }
    unit(benchmark::RegisterBenchmark("sortByColumnAccented", sortByColumnAccented)->Args({0, 0, 0}));
    // Each round deletes and renames a register: a fixed number of them.
    unit(benchmark::RegisterBenchmark("sortAfterEdit", sortAfterEdit)->Arg(0)->Iterations(8));
    unit(benchmark::RegisterBenchmark("sortAfterEdit", sortAfterEdit)->Arg(1)->Iterations(8));
    unit(benchmark::RegisterBenchmark("screenOpenAndRepaint", screenOpenAndRepaint));
    unit(benchmark::RegisterBenchmark("screenRepaint", screenRepaint));
    unit(benchmark::RegisterBenchmark("screenDrag", screenDrag));
    // Each round changes the station: a fixed number of them.
    unit(benchmark::RegisterBenchmark("registerDelete", registerDelete)->Iterations(8));
    unit(benchmark::RegisterBenchmark("registerRename", registerRename)->Iterations(8));
    unit(benchmark::RegisterBenchmark("registerDuplicate", registerDuplicate)->Iterations(8));
    unit(benchmark::RegisterBenchmark("registerNew", registerNew)->Iterations(8));
    // Each round deletes registers: a fixed number of rounds.
    unit(benchmark::RegisterBenchmark("batchDeleteAll", batchDeleteAll)->Args({1, 0})->Iterations(8));
    unit(benchmark::RegisterBenchmark("batchDeleteAll", batchDeleteAll)->Args({10000, 0})->Iterations(3));
    unit(benchmark::RegisterBenchmark("batchDeleteAll", batchDeleteAll)->Args({10000, 1})->Iterations(3));
    // Each round deletes 10,000 registers: a fixed number of rounds.
    unit(benchmark::RegisterBenchmark("sortAfterBatchDelete", sortAfterBatchDelete)->Arg(0)->Iterations(3));
    unit(benchmark::RegisterBenchmark("sortAfterBatchDelete", sortAfterBatchDelete)->Arg(1)->Iterations(3));
    unit(benchmark::RegisterBenchmark("frameSave", frameSave)->Iterations(3));
    unit(benchmark::RegisterBenchmark("saveAndClose", saveAndClose));
    ratioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    childFigures mixed = runChildrenInTurns(argv[0], bigStation().file);
    printRatios(reporter, mixed, runChildrenInTurns(argv[0], bigStation().minimal));
    std::filesystem::remove_all(bigStation().dir);
    // The editor goes before the application it lives in, and the station's
    // folder is gone already; _Exit drops what stdout still buffers, the ratios with it when it is not a terminal.
    std::fflush(stdout);
    std::_Exit(0);
}
