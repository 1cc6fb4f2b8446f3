// Type-ahead in the editor on big stations: the start of a register's tag
// or name typed at a user's pace (the keys stamped 130 ms apart) into every
// kind of list and box that holds every register: the Registers window
// sorted by name and by tag, Modify Registers' list, the Add Registers list
// of a summary register's source and the drawing-properties bar's register
// box, closed. Each key's CPU time, from the key to the list shown with its
// new current row, is held against the model's load of the same file in the
// same run, and against its floor: the same rows made current and shown
// without a search, key by key, which any type-ahead costs at the least.
// Each text is typed from the list's first row, after a pause.
//
// The stations are of three shapes: the editor benchmark's generated one
// (stationGenerator.h, the kind of its texts as KORVEL_BENCH_KIND names
// it, benchStationChoice.h), whose texts typed are the starts of registers'
// tags and names; a run of tags alike but for an accent (ELECTROVANNE_<n>
// and one \xC9LECTROVANNE_9999999, "\xE9lectrovanne_9" typed); and a plant's
// hierarchy of tags (SITE04.RIVER_OUTFALL.LINE07.PUMP0142.DISCHARGE_PV) with
// sentence titles and a few names a language joins letters of in mixed case
// (AlphaAlarm, GasZone, cSapat), with "site04.r", "in", "alphaa", "gasz" and
// "cs" typed in lower case besides the starts of tags and titles.
//
// The lists sort in the user's collation: the program runs in en_US.UTF-8,
// or in the locale KORVEL_BENCH_LOCALE names (benchLocale.h; "unset" as a
// session without LANG).
//
// Run: build/bench/editorTypingBench
// The stations hold 100,000 registers; KORVEL_BENCH_SIZE=<registers> sets
// another size, KORVEL_BENCH_SHORT=1 a small one (2,000) for a quick run;
// KORVEL_BENCH_SHAPES=accents,plant makes only those:
//   KORVEL_BENCH_SIZE=1000000 KORVEL_BENCH_LOCALE=tr_TR.UTF-8 build/bench/editorTypingBench
#include "benchEditor.h"
#include "benchFigures.h"
#include "benchLocale.h"
#include "benchStationChoice.h"
#include "stationGenerator.h"
#include "stationNames.h"

#include "app/composition.h"
#include "batch/ui/CBatchListDialog.h"
#include "platform/CDialog.h"
#include "platform/settingsStore.h"
#include "platform/textCodec.h"
#include "registers/gregister.h"
#include "registers/registerTables.h"
#include "registers/sources/ui/CSourcePane.h"
#include "registers/sources/ui/CSummarySourcePane.h"
#include "registers/ui/CRegisterDialog.h"
#include "scl/ui/CAddRegistersDialog.h"
#include "screens/editor/CBistatePropertiesPane.h"
#include "screens/editor/CDrawingPropertiesBar.h"
#include "shell/CMainFrame.h"
#include "shell/CObjectListCtrl.h"
#include "shell/CSelectDialog.h"
#include "shell/CStationEditorApp.h"
#include "shell/uiMessageService.h"
#include "store/stationFile.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTabWidget>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <time.h>
#include <unistd.h>

namespace {

using benchEditor::settle;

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

double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The texts a user types into a station's lists: into a list sorted by tag,
// and into one that shows names.
struct typedTexts {
    std::vector<std::string> tags;
    std::vector<std::string> names;
};

// A station file and what is typed into it.
struct typedStation {
    const char* shape;
    std::string file;
    std::string summaryTag;
    typedTexts typed;
};

// A register whose source sums another, for Add Registers.
std::string summaryRegister(const std::string& tag, const std::string& summed)
{
    return "BISTATE_REG " + tag + "\r\n\tLEVEL\t\tNONE\r\n\tSOURCE\t\tSUMMARY\r\n\t\tREGISTER\t" + summed +
           "\r\n\tEND\r\nEND\r\n\r\n";
}

std::string registerRecord(int i, const std::string& tag, const std::string& title)
{
    static const char* const classes[] = {"BISTATE_REG", "DIGITAL_REG", "ANALOG_REG", "STRING_REG"};
    std::string record = std::string(classes[i % 4]) + " " + tag + "\r\n";
    if (!title.empty())
        record += "\tTITLE\t\t\"" + title + "\"\r\n";
    return record + "\tLEVEL\t\tNONE\r\nEND\r\n\r\n";
}

void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out.flush())
        std::abort();
}

// The starts of some registers' tags and names, from the file's records.
typedTexts startsOf(const std::vector<std::pair<std::string, std::string>>& registers, size_t count)
{
    typedTexts typed;
    stationNames::random pick(7);
    for (size_t i = 0; i < count && !registers.empty(); ++i) {
        const auto& [tag, title] = registers[pick.below(registers.size())];
        typed.tags.push_back(tag.substr(0, std::min<size_t>(tag.size(), 4 + pick.below(10))));
        const std::string& name = title.empty() ? tag : title;
        typed.names.push_back(name.substr(0, std::min<size_t>(name.size(), 4 + pick.below(10))));
    }
    return typed;
}

typedStation generatedStation(const std::filesystem::path& dir)
{
    benchStationChoice::choice choice = benchStationChoice::fromEnvironment();
    stationNames::names names(choice.texts, choice.seed);
    typedStation s{"generated", (dir / "generated.korvel-station").string(), {}, {}};
    stationGenerator::counts made = stationGenerator::write(KORVEL_FIXTURE_DIR, s.file, benchSize(), names);
    s.summaryTag = made.summaryTag;
    return s;
}

// Every tag alike but for its number, and one alike but for an accent
// besides.
typedStation accentRun(const std::filesystem::path& dir)
{
    typedStation s{"accents", (dir / "accents.korvel-station").string(), "ZZ_SUM", {}};
    std::string text;
    for (int i = 0; i < benchSize(); ++i)
        text += registerRecord(i, "ELECTROVANNE_" + std::to_string(i), "");
    text += registerRecord(0, "\xC9LECTROVANNE_9999999", "");
    text += summaryRegister(s.summaryTag, "ELECTROVANNE_0");
    writeFile(s.file, text);
    s.typed.tags = {"\xE9lectrovanne_9"};
    s.typed.names = s.typed.tags;
    return s;
}

// A plant's tags, by site, area, line, equipment and what is measured, with
// sentences for titles; a few names of letters a language joins, in mixed
// case.
typedStation plant(const std::filesystem::path& dir)
{
    static const char* const areas[] = {"NORTH_BASIN", "RIVER_OUTFALL", "INLET_WORKS", "SOUTH_BASIN", "INTAKE"};
    static const char* const equipment[] = {"PUMP", "VALVE", "INLET", "MIXER", "SCREEN"};
    static const char* const measures[] = {"DISCHARGE_PRESSURE_PV", "FLOW_PV", "RUNNING", "LEVEL_HIGH_ALARM"};
    typedStation s{"plant", (dir / "plant.korvel-station").string(), "ZZ_SUM", {}};
    std::vector<std::pair<std::string, std::string>> registers;
    stationNames::random random(11);
    std::string text;
    char tag[128];
    for (int i = 0; i < benchSize(); ++i) {
        std::snprintf(tag, sizeof tag, "SITE%02zu.%s.LINE%02zu.%s%07d.%s", random.below(12),
                      areas[random.below(std::size(areas))], random.below(20),
                      equipment[random.below(std::size(equipment))], i, measures[random.below(std::size(measures))]);
        std::string title = std::string("Discharge pressure high alarm, pump ") + std::to_string(i % 997) +
                            ", line " + std::to_string(random.below(20));
        registers.emplace_back(tag, random.percent(50) ? title : std::string());
        text += registerRecord(i, registers.back().first, registers.back().second);
    }
    for (const char* joined : {"AlphaAlarm", "GasZone", "cSapat", "INLET_1"})
        text += registerRecord(0, joined, "");
    text += summaryRegister(s.summaryTag, registers.front().first);
    writeFile(s.file, text);
    s.typed = startsOf(registers, shortRun() ? 2 : 6);
    for (const char* probe : {"site04.r", "in", "alphaa", "gasz", "cs"}) {
        s.typed.tags.emplace_back(probe);
        s.typed.names.emplace_back(probe);
    }
    return s;
}

struct stations {
    std::filesystem::path dir;
    std::vector<typedStation> all;

    // The shapes KORVEL_BENCH_SHAPES names (generated, accents, plant, by
    // commas), else all three.
    stations()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvelTypingBenchXXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        dir = pattern;
        const char* chosen = std::getenv("KORVEL_BENCH_SHAPES");
        auto wanted = [chosen](const char* shape) { return !chosen || std::strstr(chosen, shape); };
        if (wanted("generated"))
            all.push_back(generatedStation(dir));
        if (wanted("accents"))
            all.push_back(accentRun(dir));
        if (wanted("plant"))
            all.push_back(plant(dir));
    }
    ~stations() { std::filesystem::remove_all(dir); }
};

stations& theStations()
{
    static stations s;
    return s;
}

// The texts of the generated station, read from the model once loaded.
void readGeneratedTexts(typedStation& s)
{
    if (!s.typed.tags.empty())
        return;
    std::vector<std::pair<std::string, std::string>> registers;
    jhashTypedIterator<gregister> it(station::registers());
    gregister* reg = nullptr;
    while (it.get(reg)) {
        if (reg->isDefined())
            registers.emplace_back(std::string(reg->getTag().view()), std::string(reg->getTitle(false).view()));
    }
    std::sort(registers.begin(), registers.end());
    s.typed = startsOf(registers, shortRun() ? 3 : 20);
}

// Each key's CPU time and its floor's, of one list on one station; what the
// list did in the user's pause before the first key (read its rows' marks);
// the model's load of the station.
struct figures {
    std::vector<double> keys;
    std::vector<double> floors;
    double pause = 0;
    double load = 0;
};

std::map<std::string, figures>& results()
{
    static std::map<std::string, figures> all;
    return all;
}

// A list or box as the user types into it: where the keys go, what shows
// the result, its rows' texts, and its current row, read and set.
struct typedInto {
    QWidget* keys;
    QWidget* shown;
    std::function<QString(int)> textOf;
    std::function<int()> rows;
    std::function<int()> current;
    std::function<void(int)> makeCurrent;
};

int keyCodeOf(QChar c)
{
    QChar upper = c.toUpper();
    return upper.unicode() < 0x80 && upper.isLetterOrNumber() ? upper.unicode() : 0;
}

// Types each text at 130 ms a key from the first row, after a pause, each
// key timed to the list shown; then the floor, the rows each key made
// current made so again, key by key. A text that a row starts with must
// lead to such a row.
void typeTexts(typedInto& list, const std::vector<std::string>& texts, figures& out)
{
    static quint64 stamp = 1000;
    // The user's pause between the list's coming into sight and the first
    // key, as real time.
    double start = cpuSeconds();
    QElapsedTimer paused;
    paused.start();
    while (paused.elapsed() < 300) {
        QCoreApplication::processEvents();
        ::usleep(5000);
    }
    out.pause = cpuSeconds() - start;
    for (const std::string& text : texts) {
        QString typed = toUiText(gstrSlice(text.c_str()));
        list.makeCurrent(0);
        settle();
        stamp += 5000;
        std::vector<int> reached;
        for (QChar c : typed) {
            QKeyEvent key(QEvent::KeyPress, keyCodeOf(c), Qt::NoModifier, QString(c));
            key.setTimestamp(stamp += 130);
            double start = cpuSeconds();
            QApplication::sendEvent(list.keys, &key);
            list.shown->repaint();
            settle();
            out.keys.push_back(cpuSeconds() - start);
            reached.push_back(list.current());
        }
        int last = reached.empty() ? -1 : reached.back();
        if (last < 0 || !list.textOf(last).startsWith(typed, Qt::CaseInsensitive)) {
            std::fprintf(stderr, "typing \"%s\" reached row %d\n", text.c_str(), last);
            std::abort();
        }
        list.makeCurrent(0);
        settle();
        for (int row : reached) {
            double start = cpuSeconds();
            list.makeCurrent(row);
            list.shown->repaint();
            settle();
            out.floors.push_back(cpuSeconds() - start);
        }
    }
}

typedInto viewList(QAbstractItemView& view)
{
    return {&view, view.viewport(),
            [&view](int row) { return view.model()->index(row, 0).data().toString(); },
            [&view] { return view.model()->rowCount(); },
            [&view] { return view.currentIndex().row(); },
            [&view](int row) { view.setCurrentIndex(view.model()->index(row, 0)); }};
}

typedInto objectList(CObjectListCtrl& list)
{
    typedInto typed = viewList(list);
    typed.textOf = [&list](int row) { return toUiText(list.sortByTag() ? list.tagAt(row) : list.nameAt(row)); };
    return typed;
}

typedInto comboBox(QComboBox& combo)
{
    return {&combo, &combo, [&combo](int row) { return combo.itemText(row); }, [&combo] { return combo.count(); },
            [&combo] { return combo.currentIndex(); }, [&combo](int row) { combo.setCurrentIndex(row); }};
}

struct editor : benchEditor::editor {
    void open(const typedStation& s) { benchEditor::editor::open(s.file); }
};

std::unique_ptr<editor>& theEditor()
{
    static std::unique_ptr<editor> e;
    return e;
}

editor& ui()
{
    if (!theEditor())
        theEditor() = std::make_unique<editor>();
    return *theEditor();
}

// The model's own load of the file, in this process, the editor's station
// closed.
double modelLoad(const std::string& file)
{
    if (theEditor()) {
        theEditor()->close();
        settle();
    }
    clearObjectDatabase(false);
    double start = cpuSeconds();
    if (loadObjectFile(gstrSlice(file.c_str()), false, false) != gloadError::none)
        std::abort();
    double seconds = cpuSeconds() - start;
    clearObjectDatabase(false);
    return seconds;
}

CObjectListCtrl& registersWindow(editor& e, bool byTag)
{
    e.showListWindow(CMainFrame::registers, true);
    CObjectListCtrl& list = e.listWindow(CMainFrame::registers).list();
    if (list.sortByTag() != byTag) {
        list.setSortByTag(byTag);
        list.sort();
    }
    settle();
    return list;
}

void typeIntoRegistersWindow(editor& e, const typedStation& s, bool byTag, figures& out)
{
    CObjectListCtrl& list = registersWindow(e, byTag);
    typedInto typed = objectList(list);
    typeTexts(typed, byTag ? s.typed.tags : s.typed.names, out);
}

void typeIntoModifyRegisters(editor& e, const typedStation& s, figures& out)
{
    writeProfileInt("Settings\\Batch Dialogs\\Register List", "SortByTag", 0);
    e.user.scripts.push_back([&](CDialog& d) {
        d.show();
        settle();
        typedInto typed = objectList(dynamic_cast<CBatchListDialog&>(d).list());
        typeTexts(typed, s.typed.names, out);
        d.sendCommand(IDCANCEL);
    });
    e.frame->routeCommand(benchEditor::modifyRegistersCommand);
}

void typeIntoAddRegisters(editor& e, const typedStation& s, figures& out)
{
    gregister* summary = station::registers().find(s.summaryTag.c_str());
    CObjectListCtrl& list = registersWindow(e, false);
    if (!summary || list.indexOf(summary) < 0)
        std::abort();
    list.selectRow(list.indexOf(summary));
    e.user.scripts.push_back([&](CDialog& d) {
        d.show();
        settle();
        e.user.scripts.push_back([&](CDialog& add) {
            add.show();
            settle();
            auto* view = dynamic_cast<QAbstractItemView*>(add.control(CAddRegistersDialog::listId));
            if (!view)
                std::abort();
            typedInto typed = viewList(*view);
            typeTexts(typed, s.typed.names, out);
            add.sendCommand(IDCANCEL);
        });
        CSourcePane* pane = dynamic_cast<CRegisterDialog&>(d).sourcePane();
        if (!pane)
            std::abort();
        pane->sendCommand(CSummarySourcePane::addId);
        d.sendCommand(IDCANCEL);
    });
    e.listWindow(CMainFrame::registers).sendCommand(CSelectDialog::editId);
}

void typeIntoDrawingBar(const typedStation& s, figures& out)
{
    CDrawingPropertiesBar* bar = CDrawingPropertiesBar::instance();
    bar->tabs().setCurrentIndex(1);
    settle();
    QComboBox* box = nullptr;
    for (QComboBox* combo : bar->findChildren<QComboBox*>()) {
        if (CDialog::controlId(combo) == CBistatePropertiesPane::registerList && combo->isVisible())
            box = combo;
    }
    if (!box)
        std::abort();
    box->window()->activateWindow();
    box->setFocus();
    settle();
    if (!box->hasFocus())
        std::abort();
    typedInto typed = comboBox(*box);
    typeTexts(typed, s.typed.names, out);
    bar->tabs().setCurrentIndex(0);
    settle();
}

const char* const listNames[] = {"Registers window by name", "Registers window by tag", "Modify Registers",
                                 "Add Registers", "drawing bar's register box"};

// One list of one station: its keys and their floors; the model's load of
// the station first, the station opened again after it.
void typing(benchmark::State& state)
{
    typedStation& s = theStations().all[static_cast<size_t>(state.range(0))];
    auto list = static_cast<size_t>(state.range(1));
    figures& out = results()[std::string(s.shape) + ": " + listNames[list]];
    for (auto _ : state) {
        out.load = modelLoad(s.file);
        editor& e = ui();
        e.open(s);
        settle();
        readGeneratedTexts(s);
        switch (list) {
        case 0: typeIntoRegistersWindow(e, s, false, out); break;
        case 1: typeIntoRegistersWindow(e, s, true, out); break;
        case 2: typeIntoModifyRegisters(e, s, out); break;
        case 3: typeIntoAddRegisters(e, s, out); break;
        default: typeIntoDrawingBar(s, out); break;
        }
        e.showListWindow(CMainFrame::registers, false);
    }
    state.SetLabel(std::string(s.shape) + ", " + listNames[list]);
}

void printFigures()
{
    std::printf("\nlocale: %s; %d registers a station\n", benchLocale::name().c_str(), benchSize());
    std::printf("%-44s %5s %9s %9s %8s %9s %8s %9s %8s\n", "", "keys", "median", "slowest", "x load", "floor",
                "x floor", "pause", "x load");
    for (const auto& [what, f] : results()) {
        if (f.keys.empty())
            continue;
        double slowest = *std::max_element(f.keys.begin(), f.keys.end());
        double floor = benchFigures::median(f.floors);
        std::printf("%-44s %5zu %7.3fms %7.3fms %8.4f %7.3fms %8.2f %7.1fms %8.4f\n", what.c_str(), f.keys.size(),
                    1000 * benchFigures::median(f.keys), 1000 * slowest, f.load > 0 ? slowest / f.load : 0,
                    1000 * floor, floor > 0 ? slowest / floor : 0, 1000 * f.pause,
                    f.load > 0 ? f.pause / f.load : 0);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchLocale::use();
    settings().setFolders({}, {});
    installEditorParts();
    QApplication app(argc, argv);
    installMessageService(&theUiMessageService());
    benchmark::Initialize(&argc, argv);
    theStations();
    for (int shape = 0; shape < static_cast<int>(theStations().all.size()); ++shape) {
        for (int list = 0; list < static_cast<int>(std::size(listNames)); ++list) {
            benchmark::RegisterBenchmark("typing", typing)
                ->Args({shape, list})
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond)
                ->MeasureProcessCPUTime();
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    printFigures();
    std::filesystem::remove_all(theStations().dir);
    std::fflush(stdout);
    std::_Exit(0);
}
