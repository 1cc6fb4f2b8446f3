// The memory a station takes against the size of its file, for two
// stations: one of minimal registers (a tag, a title and LEVEL NONE each,
// the four classes in turn), and the mixed station of editorStationBench
// (stationGenerator.h), each as a user has it (editorsOrder.h), of the kind
// the environment chooses (benchStationChoice.h). Each is loaded by a process of its own that does
// nothing else, through the model alone; and opened by another in the
// editor, where a user's session follows: the registers window shown and
// sorted by tag and then by name again, Modify Registers opened and closed,
// Delete All there of a hundredth of the registers, a register deleted, one
// renamed and one duplicated in the registers window, and the station saved.
// The peak memory of each process, after each step of the session, is
// printed against the file, with the bytes per register that the load
// and the session added to what the process held before the open. The load
// of the minimal station is also timed, against its floor: the file read
// and cut into lines (readAndSplit.h).
//
// A running editor holds tens of megabytes whatever it opens (libraries,
// fonts, its windows), more than the whole file of a small station. The
// same session on a station of 100 registers measures that part, and each
// station's peak is also printed over it: what the station itself costs.
//
// Run: build/bench/registerMemoryBench
// The stations hold 100,000 registers; KORVEL_BENCH_SIZE=<registers> sets
// another size, KORVEL_BENCH_SHORT=1 a small one (2,000) for a quick run.
#include "benchEditor.h"
#include "benchLocale.h"
#include "benchStationChoice.h"
#include "editorsOrder.h"
#include "quietMessages.h"
#include "readAndSplit.h"
#include "stationGenerator.h"
#include "stationNames.h"

#include "app/composition.h"
#include "app/stationModel.h"
#include "batch/ui/CBatchListDialog.h"
#include "platform/memoryRefusingApplication.h"
#include "platform/settingsStore.h"
#include "registers/ui/CRegisterDialog.h"
#include "shell/CObjectListCtrl.h"
#include "shell/CSelectDialog.h"
#include "shell/objectListModel.h"
#include "shell/uiMessageService.h"
#include "store/gstationState.h"
#include "store/stationFile.h"

#include <QApplication>
#include <QHeaderView>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace {

using benchEditor::settle;
using benchEditor::unusedRegisters;

// The registers of the station whose session measures what the editor
// holds whatever it opens.
constexpr int tinyRegisters = 100;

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

struct benchStations {
    std::filesystem::path dir;
    std::string minimal;
    std::string mixed;
    std::string tiny;
    int registers = benchSize();
    int mixedRegisters = 0;

    benchStations()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvelMemoryBenchXXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        dir = pattern;
        minimal = (dir / "minimal.korvel-station").string();
        mixed = (dir / "mixed.korvel-station").string();
        tiny = (dir / "tiny.korvel-station").string();
        benchStationChoice::choice choice = benchStationChoice::fromEnvironment();
        stationNames::names minimalNames(choice.texts, choice.seed);
        stationGenerator::writeMinimal(minimal, registers, minimalNames);
        stationNames::names tinyNames(choice.texts, choice.seed);
        stationGenerator::writeMinimal(tiny, tinyRegisters, tinyNames);
        stationNames::names mixedNames(choice.texts, choice.seed);
        mixedRegisters = stationGenerator::write(KORVEL_FIXTURE_DIR, mixed, registers, mixedNames).registers;
        for (const std::string* file : {&minimal, &tiny, &mixed}) {
            if (!editorsOrder::asUsersHaveIt(*file, choice.order, choice.seed))
                std::abort();
        }
    }
    ~benchStations() { std::filesystem::remove_all(dir); }
};

benchStations& stations()
{
    static benchStations s;
    return s;
}

void load(const std::string& file)
{
    if (loadObjectFile(gstrSlice(file.c_str()), false, false) != gloadError::none)
        std::abort();
}

void readAndSplit(benchmark::State& state)
{
    for (auto _ : state)
        benchFloor::readAndSplit(stations().minimal);
}

void minimalLoad(benchmark::State& state)
{
    clearObjectDatabase(false);
    load(stations().minimal);
    for (auto _ : state) {
        state.PauseTiming();
        clearObjectDatabase(false);
        state.ResumeTiming();
        load(stations().minimal);
    }
    clearObjectDatabase(false);
}

// Keeps each benchmark's CPU time per iteration.
class ratioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration)
                seconds[run.benchmark_name().substr(0, run.benchmark_name().find('/'))] =
                    run.GetAdjustedCPUTime() / 1000.0;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> seconds;
};

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The model's child: the peak memory before and after the load.
int runModel(const char* file)
{
    long before = peakKilobytes();
    load(file);
    std::printf("%ld %ld\n", before, peakKilobytes());
    std::fflush(stdout);
    std::_Exit(0);
}

// The steps of the editor's session, each with the peak memory after it.
const char* const sessionSteps[] = {"open",       "registers shown", "two sorts", "Modify Registers",
                                    "Delete All", "edits",           "save"};
constexpr int sessionStepCount = static_cast<int>(std::size(sessionSteps));


// The register dialog with a text typed in a field, then OK.
void typeField(benchEditor::editor& e, int id, const std::string& text)
{
    e.user.scripts.push_back([id, text](CDialog& d) {
        d.setControlText(id, text.c_str());
        d.sendCommand(IDOK);
        if (d.isVisible())
            std::abort();
    });
}

// The editor's child: the peak memory before the open and after each step.
int runSession(int argc, char** argv, const char* file)
{
    memoryRefusingApplication application(argc, argv);
    installMessageService(&theUiMessageService());
    long before = peakKilobytes();
    std::vector<long> peaks;
    auto step = [&peaks] {
        settle();
        peaks.push_back(peakKilobytes());
    };
    {
        benchEditor::editor e;
        e.open(file);
        step();
        e.showListWindow(CMainFrame::registers, true);
        CSelectDialog& window = e.listWindow(CMainFrame::registers);
        step();
        emit window.list().header()->sectionClicked(objectListModel::tagColumn);
        settle();
        emit window.list().header()->sectionClicked(objectListModel::nameColumn);
        step();
        e.user.scripts.push_back([](CDialog& d) {
            d.show();
            d.repaint();
            settle();
            d.sendCommand(IDCANCEL);
        });
        e.frame->routeCommand(benchEditor::modifyRegistersCommand);
        step();
        // Delete All in Modify Registers of a hundredth of the registers,
        // at most 10,000, that nothing uses.
        size_t deleted = std::min<size_t>(10000, static_cast<size_t>(station::registers().count()) / 100);
        std::vector<gregister*> unused = unusedRegisters(deleted + 3);
        std::vector<gtitledObject*> going(unused.begin() + 3, unused.end());
        unused.resize(3);
        e.user.scripts.push_back([&e, &going](CDialog& d) {
            d.show();
            dynamic_cast<CBatchListDialog&>(d).selectObjects(going);
            e.user.answers.push_back(ganswer::ok);
            d.sendCommand(CBatchListDialog::deleteAllId);
            d.repaint();
            settle();
            d.sendCommand(IDCANCEL);
        });
        e.frame->routeCommand(benchEditor::modifyRegistersCommand);
        step();
        for (int command : {CSelectDialog::deleteId, CSelectDialog::editId, CSelectDialog::duplicateId}) {
            gregister* reg = unused.back();
            unused.pop_back();
            window.list().selectRow(window.list().indexOf(reg));
            if (command == CSelectDialog::editId)
                typeField(e, CRegisterDialog::nameId, "Renamed register");
            else if (command == CSelectDialog::duplicateId)
                typeField(e, CRegisterDialog::tagId, "CopiedRegister");
            window.sendCommand(command);
            settle();
        }
        step();
        stationState().modified = 1;
        e.frame->routeCommand(benchEditor::saveCommand);
        if (stationState().modified != 0)
            std::abort();
        step();
    }
    std::printf("%ld", before);
    for (long peak : peaks)
        std::printf(" %ld", peak);
    std::printf("\n");
    std::fflush(stdout);
    std::_Exit(0);
}

// The figures a child printed: the peak before its work, then after each
// step; empty when it failed.
std::vector<long> runChild(const char* argv0, const char* how, const std::string& file, int steps)
{
    std::string command = "'";
    command.append(argv0).append("' --child ").append(how).append(" '").append(file).append("'");
    FILE* child = ::popen(command.c_str(), "r");
    if (!child)
        return {};
    std::vector<long> figures(static_cast<size_t>(steps + 1));
    for (long& figure : figures) {
        if (std::fscanf(child, "%ld", &figure) != 1 || figure <= 0)
            figures.clear();
        if (figures.empty())
            break;
    }
    ::pclose(child);
    return figures;
}

// The peak of the session on the tiny station, in kilobytes; 0 when its
// child failed.
long editorWithoutAStation(const char* argv0)
{
    static const long peak = [argv0] {
        std::vector<long> session = runChild(argv0, "session", stations().tiny, sessionStepCount);
        return session.empty() ? 0L : session.back();
    }();
    return peak;
}

// False when a child failed: no figure is printed for it.
bool printMemory(const char* argv0, const char* name, const std::string& file, int registers)
{
    double bytes = static_cast<double>(std::filesystem::file_size(file));
    std::printf("%-8s station: %d registers, %.1f MB, %.1f bytes per register\n", name, registers, bytes / 1e6,
                bytes / registers);
    std::vector<long> model = runChild(argv0, "model", file, 1);
    if (model.empty()) {
        std::printf("  the model's child failed\n");
        return false;
    }
    double modelPeak = static_cast<double>(model[1]) * 1024;
    std::printf("  the model alone: peak memory %.1f MB, %.2f x the file; %.0f bytes per register loaded\n",
                modelPeak / 1e6, modelPeak / bytes, static_cast<double>(model[1] - model[0]) * 1024 / registers);
    std::vector<long> session = runChild(argv0, "session", file, sessionStepCount);
    if (session.empty()) {
        std::printf("  the editor's child failed\n");
        return false;
    }
    std::printf("  the editor's session, peak memory after each step against the file:");
    for (int i = 0; i < sessionStepCount; ++i)
        std::printf("%s %s %.2f x", i ? "," : "", sessionSteps[i],
                    static_cast<double>(session[static_cast<size_t>(i) + 1]) * 1024 / bytes);
    double peak = static_cast<double>(session.back()) * 1024;
    std::printf("\n  the session's peak: %.1f MB, %.2f x the file; %.0f bytes per register over what the process "
                "held before the open, %.0f more than the model alone's load\n",
                peak / 1e6, peak / bytes, static_cast<double>(session.back() - session.front()) * 1024 / registers,
                (static_cast<double>(session.back() - session.front()) - static_cast<double>(model[1] - model[0])) *
                    1024 / registers);
    long fixed = editorWithoutAStation(argv0);
    if (fixed == 0) {
        std::printf("  the tiny station's child failed\n");
        return false;
    }
    double own = static_cast<double>(session.back() - fixed) * 1024;
    std::printf("  over the editor's peak in the same session on %d registers (%.1f MB): %.1f MB, %.2f x the file\n",
                tinyRegisters, static_cast<double>(fixed) * 1024 / 1e6, own / 1e6, own / bytes);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    benchLocale::use();
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0 && std::strcmp(argv[2], "session") == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        settings().setFolders({}, {});
        installEditorParts();
        return runSession(argc, argv, argv[3]);
    }
    quietMessages messages;
    installMessageService(&messages);
    installStationModel();
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0)
        return runModel(argv[3]);
    benchmark::Initialize(&argc, argv);
    stations();
    benchmark::RegisterBenchmark("readAndSplit", readAndSplit)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark("minimalLoad", minimalLoad)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
    ratioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double floor = reporter.seconds["readAndSplit"];
    double load = reporter.seconds["minimalLoad"];
    std::printf("\n");
    if (floor > 0 && load > 0)
        std::printf("minimal station's load: %.3f s, %.1f x its floor (%.3f s)\n", load, load / floor, floor);
    bool minimal = printMemory(argv[0], "minimal", stations().minimal, stations().registers);
    bool mixed = printMemory(argv[0], "mixed", stations().mixed, stations().mixedRegisters);
    std::filesystem::remove_all(stations().dir);
    std::fflush(stdout);
    std::_Exit(minimal && mixed ? 0 : 1);
}
