// Loading and saving a station of 200,000 objects, each with a tag, a TITLE
// and a reference to another object by tag, against the floor of the same
// run: the file read and cut into lines (readAndSplit.h), with cat and wc -l
// of the same file beside it to show that the floor is the true one. The
// station is written before anything is timed.
//
// The first load in a process also pays for the memory the process grows
// into (its page faults are counted); later loads run in that memory, as a
// second open in the editor does. Both are printed against the floor.
//
// Every figure is CPU time, of this process or of the tool's, so that other
// work on the machine does not change a ratio; with --benchmark_repetitions=N
// the ratios take the median of the N runs.
// Run: build/bench/stationFileBench
#include "benchFigures.h"
#include "quietMessages.h"
#include "readAndSplit.h"

#include "app/stationModel.h"
#include "store/gstationState.h"
#include "store/stationFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int objectCount = 200000;

// The serial port is the stand-in whose own lines refer to another object:
// every port is linked to another port, half of them to one defined further
// down the file, so the loader makes and later takes over placeholders.
// Written object by object: a text of the whole file would leave the
// allocator tuned to blocks of its size, which no editor process is. The
// number of bytes written.
int64_t writeStation(const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    int64_t bytes = 0;
    char line[256];
    for (int i = 0; i < objectCount; ++i) {
        int linked = static_cast<int>((static_cast<long long>(i) * 7919 + 1) % objectCount);
        int n = std::snprintf(line, sizeof line,
                              "PORT Port-%06d\r\n\tTITLE\t\tSerial line %d of the plant\r\n"
                              "\tDEVICE_PATH\t/dev/ttyS%d\r\n\tSETTINGS\t9600, 8, NONE, 1\r\n\tLINE_TERM\tCR+LF\r\n"
                              "\tPORT\t\tPort-%06d\r\nEND\r\n\r\n",
                              i, i, i % 64, linked);
        out.write(line, n);
        bytes += n;
    }
    if (!out.flush())
        std::abort();
    return bytes;
}

struct benchFiles {
    std::filesystem::path dir;
    std::string station;
    std::string saved;
    int64_t bytes = 0;

    benchFiles()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvelBenchXXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        dir = pattern;
        station = (dir / "station.stn").string();
        saved = (dir / "saved.stn").string();
        bytes = writeStation(station);
    }
    ~benchFiles() { std::filesystem::remove_all(dir); }
};

benchFiles& files()
{
    static benchFiles f;
    return f;
}

void loadStation()
{
    clearObjectDatabase(false);
    if (loadObjectFile(gstrSlice(files().station.c_str()), false, false) != gloadError::none)
        std::abort();
}

long pageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The page faults per iteration of the benchmark's timed loop.
class faultCount {
public:
    explicit faultCount(benchmark::State& state) : state_(state), start_(pageFaults()) {}
    ~faultCount()
    {
        state_.counters["faults"] =
            benchmark::Counter(static_cast<double>(pageFaults() - start_), benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& state_;
    long start_;
};

void readAndSplit(benchmark::State& state)
{
    long lines = 0;
    for (auto _ : state)
        lines = benchFloor::readAndSplit(files().station);
    state.counters["lines"] = static_cast<double>(lines);
    state.SetBytesProcessed(state.iterations() * files().bytes);
}

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

// The tool on the station file, its output thrown away; the time is the
// CPU time of its process, its start included.
void runTool(benchmark::State& state, std::vector<const char*> words)
{
    words.push_back(files().station.c_str());
    words.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawnp(&pid, words[0], &actions, nullptr, const_cast<char* const*>(words.data()), environ) != 0)
            std::abort();
        int status = 0;
        rusage used{};
        if (::wait4(pid, &status, 0, &used) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            std::abort();
        state.SetIterationTime(seconds(used.ru_utime) + seconds(used.ru_stime));
    }
    posix_spawn_file_actions_destroy(&actions);
}

void cat(benchmark::State& state) { runTool(state, {"cat"}); }

void wcLines(benchmark::State& state) { runTool(state, {"wc", "-l"}); }

// Run first of all loads, once.
void firstLoad(benchmark::State& state)
{
    faultCount faults(state);
    for (auto _ : state)
        loadStation();
    state.SetBytesProcessed(state.iterations() * files().bytes);
}

void load(benchmark::State& state)
{
    loadStation();
    faultCount faults(state);
    for (auto _ : state) {
        state.PauseTiming();
        clearObjectDatabase(false);
        state.ResumeTiming();
        if (loadObjectFile(gstrSlice(files().station.c_str()), false, false) != gloadError::none)
            std::abort();
    }
    state.SetBytesProcessed(state.iterations() * files().bytes);
}

void save(benchmark::State& state)
{
    loadStation();
    for (auto _ : state) {
        if (saveObjectFile(gstrSlice(files().saved.c_str()), false) != gsaveError::none)
            std::abort();
    }
    state.SetBytesProcessed(state.iterations() * files().bytes);
}

BENCHMARK(readAndSplit)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
// The tools' CPU time is their own, taken as each iteration's time.
BENCHMARK(cat)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(wcLines)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(firstLoad)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);
BENCHMARK(load)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(save)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Keeps each benchmark's CPU time per iteration (the tool's, for a tool), the
// median of its repetitions, and its counters.
class ratioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            std::string name = run.benchmark_name();
            name = name.substr(0, name.find('/'));
            bool manual = run.run_name.time_type == "manual_time";
            double time = manual ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
            times[name].push_back(time / 1000.0);
            seconds[name] = benchFigures::median(times[name]);
            for (const auto& [counter, value] : run.counters)
                counters[name][counter] = value.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    double counter(const std::string& name, const std::string& counter) const
    {
        auto it = counters.find(name);
        if (it == counters.end())
            return 0;
        auto value = it->second.find(counter);
        return value == it->second.end() ? 0 : value->second;
    }

    std::map<std::string, std::vector<double>> times;
    std::map<std::string, double> seconds;
    std::map<std::string, std::map<std::string, double>> counters;
};

void printRatios(ratioReporter& reporter)
{
    double mb = static_cast<double>(files().bytes) / 1e6;
    double floor = reporter.seconds["readAndSplit"];
    std::printf("\nstation of %d objects, %.1f MB, %.0f lines\n", objectCount, mb,
                reporter.counter("readAndSplit", "lines"));
    if (floor <= 0)
        return;
    std::printf("floor, read and split: %8.1f ms  %7.1f MB/s", floor * 1e3, mb / floor);
    for (const char* name : {"cat", "wcLines"}) {
        double s = reporter.seconds[name];
        if (s > 0)
            std::printf("; %s %.1f ms", name, s * 1e3);
    }
    std::printf(" (the tools' CPU time with their process start)\n");
    for (const char* name : {"firstLoad", "load", "save"}) {
        double s = reporter.seconds[name];
        if (s <= 0)
            continue;
        std::printf("%-22s %8.1f ms  %7.1f MB/s  %6.1f x the floor", name, s * 1e3, mb / s, s / floor);
        double faults = reporter.counter(name, "faults");
        if (std::string(name) != "save")
            std::printf(", %.0f page faults", faults);
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char** argv)
{
    quietMessages messages;
    installMessageService(&messages);
    installStationModel();
    benchmark::Initialize(&argc, argv);
    files();
    ratioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter);
    clearObjectDatabase(false);
    benchmark::Shutdown();
    return 0;
}
