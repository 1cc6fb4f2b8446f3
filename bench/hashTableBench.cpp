// Inserting and finding one million tags in a 100-bucket jhashStringTable (the
// kind every object table is), next to std::unordered_map in the same run.
// Run: build/bench/hashTableBench
#include "foundation/jhashTable.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int tagCount = 1000000;
// With a million tags, this comes to 10,000 tags for each bucket asked for.
constexpr int buckets = 100;

// The vectors share one index: entries[i] is made from names[i], and lookupOrder holds such
// indexes.
struct Tags {
    std::vector<std::string> names;
    std::vector<std::unique_ptr<jhashNamedObject>> entries;
    std::vector<int> lookupOrder;

    Tags()
    {
        const char* words[] = {"PUMP", "Valve", "TANK_LEVEL", "FLOW", "Pressure", "MOTOR_", "ALARM", "T"};
        for (int i = 0; i < tagCount; ++i) {
            // No word ends in a digit, so the number keeps the names distinct; i = 10 takes
            // words[2] and gives "TANK_LEVEL10".
            std::string name(words[i % 8]);
            name += std::to_string(i);
            names.push_back(name);
            // slice(i) reads names[i], so the name has to be pushed first.
            entries.push_back(std::make_unique<jhashNamedObject>(slice(i)));
            lookupOrder.push_back(i);
        }
        // The fixed seed repeats the same shuffle in each run of a given build, and both find
        // benchmarks walk this one order.
        std::shuffle(lookupOrder.begin(), lookupOrder.end(), std::mt19937(7));
    }

    gstrSlice slice(int i) const
    {
        return gstrSlice(names[i].data(), static_cast<int32_t>(names[i].size()));
    }
};

const Tags& tags()
{
    // Built on the first call and then shared; the benchmarks call this ahead of their timed
    // loops, so the building is not measured.
    static const Tags t;
    return t;
}

void jhashInsert(benchmark::State& state)
{
    const Tags& t = tags();
    for (auto _ : state) {
        // A new table for each iteration, so that every pass inserts into an empty one; making it
        // is timed.
        auto table = std::make_unique<jhashStringTable>(buckets);
        for (const auto& e : t.entries)
            table->insert(e.get());
        // Tearing the table down is kept out of the insert time.
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * tagCount);
}

void stdInsert(benchmark::State& state)
{
    const Tags& t = tags();
    for (auto _ : state) {
        auto map = std::make_unique<std::unordered_map<std::string, jhashNamedObject*>>();
        // Each emplace copies the name into the map, and the map rehashes as it grows; both count
        // in the time.
        for (int i = 0; i < tagCount; ++i)
            map->emplace(t.names[i], t.entries[i].get());
        state.PauseTiming();
        map.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * tagCount);
}

void jhashFind(benchmark::State& state)
{
    const Tags& t = tags();
    jhashStringTable table(buckets);
    // Filled before the loop, so only the lookups are timed.
    for (const auto& e : t.entries)
        table.insert(e.get());
    for (auto _ : state) {
        for (int i : t.lookupOrder)
            benchmark::DoNotOptimize(table.find(t.slice(i)));
    }
    state.SetItemsProcessed(state.iterations() * tagCount);
}

void stdFind(benchmark::State& state)
{
    const Tags& t = tags();
    std::unordered_map<std::string, jhashNamedObject*> map;
    for (int i = 0; i < tagCount; ++i)
        map.emplace(t.names[i], t.entries[i].get());
    for (auto _ : state) {
        for (int i : t.lookupOrder)
            benchmark::DoNotOptimize(map.find(t.names[i]));
    }
    state.SetItemsProcessed(state.iterations() * tagCount);
}

BENCHMARK(jhashInsert)->Unit(benchmark::kMillisecond);
BENCHMARK(stdInsert)->Unit(benchmark::kMillisecond);
BENCHMARK(jhashFind)->Unit(benchmark::kMillisecond);
BENCHMARK(stdFind)->Unit(benchmark::kMillisecond);

// Keeps the CPU time of each run so that the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // A later run of the same name replaces the earlier time.
        for (const Run& run : runs)
            times[run.benchmark_name()] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatio(const char* what, const std::string& ours, const std::string& theirs) const
    {
        auto a = times.find(ours), b = times.find(theirs);
        // A benchmark left out by a command-line filter has no entry, so no ratio is printed; a
        // zero time would be a division by zero.
        if (a == times.end() || b == times.end() || b->second <= 0)
            return;
        // 300 ms against 200 ms prints 1.50; below 1 the jhashStringTable is faster. Both sides
        // are registered in milliseconds, so the units cancel.
        std::printf("%s: jhashStringTable / std::unordered_map = %.2f\n", what, a->second / b->second);
    }

    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The names must match the registered functions, and the runs must be over, since ReportRuns
    // fills the times.
    reporter.printRatio("insert", "jhashInsert", "stdInsert");
    reporter.printRatio("lookup", "jhashFind", "stdFind");
    benchmark::Shutdown();
    return 0;
}
