// The memory a loaded station takes against the size of its file, for two
// stations: one of minimal registers (a tag, a title and LEVEL NONE each,
// the four classes in turn), and the mixed station of editorStationBench
// (stationGenerator.h). Each is loaded by a process of its own that does
// nothing else; its peak memory is printed against the file, with the bytes
// per register that the load added to what the process held before it. The
// load of the minimal station is also timed, against its floor: the file
// read and cut into lines (readAndSplit.h).
//
// Run: build/bench/registerMemoryBench
// The stations hold 100,000 registers; KORVEL_BENCH_SIZE=<registers> sets
// another size.
#include "quietMessages.h"
#include "readAndSplit.h"
#include "stationGenerator.h"

#include "app/stationModel.h"
#include "store/gstationState.h"
#include "store/stationFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace {

int benchSize()
{
    const char* size = std::getenv("KORVEL_BENCH_SIZE");
    return size ? std::max(100, std::atoi(size)) : 100000;
}

// What the editor itself writes for such a register, so that the file is
// one a save leaves as it is.
void writeMinimalStation(const std::string& path, int registers)
{
    static const char* const classes[] = {"BISTATE_REG", "DIGITAL_REG", "ANALOG_REG", "STRING_REG"};
    std::ofstream out(path, std::ios::binary);
    char record[128];
    for (int i = 0; i < registers; ++i) {
        int n = std::snprintf(record, sizeof record,
                              "%s R%07d\r\n\tTITLE\t\tRegister %07d\r\n\tLEVEL\t\tNONE\r\nEND\r\n\r\n", classes[i % 4],
                              i, i);
        out.write(record, n);
    }
    if (!out.flush())
        std::abort();
}

struct benchStations {
    std::filesystem::path dir;
    std::string minimal;
    std::string mixed;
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
        writeMinimalStation(minimal, registers);
        mixedRegisters = stationGenerator::write(KORVEL_FIXTURE_DIR, mixed, registers).registers;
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

// The child: the peak memory before and after the load.
int runAsChild(const char* file)
{
    long before = peakKilobytes();
    load(file);
    std::printf("%ld %ld\n", before, peakKilobytes());
    std::fflush(stdout);
    std::_Exit(0);
}

void printMemory(const char* argv0, const char* name, const std::string& file, int registers)
{
    std::string command = "'";
    command.append(argv0).append("' --child '").append(file).append("'");
    FILE* child = ::popen(command.c_str(), "r");
    long before = 0;
    long after = 0;
    if (!child || std::fscanf(child, "%ld %ld", &before, &after) != 2 || after <= 0) {
        std::printf("%s station: the child failed\n", name);
        if (child)
            ::pclose(child);
        return;
    }
    ::pclose(child);
    double bytes = static_cast<double>(std::filesystem::file_size(file));
    double peak = static_cast<double>(after) * 1024;
    std::printf("%-8s station: %d registers, %.1f MB, %.1f bytes per register; peak memory %.1f MB: %.2f x the "
                "file; %.0f bytes per register loaded\n",
                name, registers, bytes / 1e6, bytes / registers, peak / 1e6, peak / bytes,
                static_cast<double>(after - before) * 1024 / registers);
}

} // namespace

int main(int argc, char** argv)
{
    quietMessages messages;
    installMessageService(&messages);
    installStationModel();
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0)
        return runAsChild(argv[2]);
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
    printMemory(argv[0], "minimal", stations().minimal, stations().registers);
    printMemory(argv[0], "mixed", stations().mixed, stations().mixedRegisters);
    std::filesystem::remove_all(stations().dir);
    std::fflush(stdout);
    std::_Exit(0);
}
