// The big stations of the benchmarks as files, for timing the editor itself
// (tools/time-editor.py), and the model's load of such a file as the
// measure to hold those times against.
//
//   benchStation write FILE REGISTERS [KIND] [minimal] [ORDER] [seed=N]
//     writes the station editorStationBench times (stationGenerator.h) of
//     about REGISTERS registers, or with "minimal" the station of REGISTERS
//     minimal registers, as the editor writes it (editorsOrder.h), or with
//     an ORDER its objects then in another order (shuffledOrder.h):
//     "shuffled" (a random one), "titles" (their titles') or "descending"
//     (their tags', from the last). KIND is the kind of its tags and titles
//     (stationNames.h): plain (the default), accented, danish, symbols,
//     moresymbols, eacute, case, accents, plant, fewtitles, unpadded,
//     latecase or languages; the seed (1 by default) draws them. Prints what
//     it made.
//   benchStation load FILE
//     loads FILE through the model alone, as the first load of a process,
//     and prints the CPU seconds of the load and the peak memory in KB.
#include "editorsOrder.h"
#include "quietMessages.h"
#include "stationGenerator.h"
#include "stationNames.h"

#include "app/stationModel.h"
#include "foundation/largeBlocks.h"
#include "store/stationFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <sys/resource.h>
#include <time.h>

namespace {

double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

struct request {
    stationNames::kind texts = stationNames::kind::plain;
    bool minimal = false;
    shuffledOrder::order order = shuffledOrder::order::saved;
    uint64_t seed = 1;
};

// False on a word it does not know.
bool readOptions(int count, char** words, request& r)
{
    for (int i = 0; i < count; ++i) {
        std::string_view word = words[i];
        if (word == "minimal")
            r.minimal = true;
        else if (shuffledOrder::orderNamed(word, r.order))
            continue;
        else if (word.rfind("seed=", 0) == 0)
            r.seed = std::strtoull(words[i] + 5, nullptr, 10);
        else if (!stationNames::kindNamed(word, r.texts))
            return false;
    }
    return true;
}

int write(const std::string& path, int registers, const request& r)
{
    quietMessages messages;
    installMessageService(&messages);
    installStationModel();
    stationNames::names names(r.texts, r.seed);
    stationGenerator::counts made;
    if (r.minimal)
        stationGenerator::writeMinimal(path, registers, names);
    else
        made = stationGenerator::write(KORVEL_FIXTURE_DIR, path, registers, names);
    if (!editorsOrder::asUsersHaveIt(path, r.order, r.seed)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    const char* order = r.order == shuffledOrder::order::saved ? "as saved" : shuffledOrder::nameOf(r.order);
    if (r.minimal)
        std::printf("%d minimal registers, %s texts, %s\n", registers, stationNames::nameOf(r.texts), order);
    else
        std::printf("%d registers, %d screens (one of %d objects), %d programs, %d devices, %s texts, %s\n",
                    made.registers, made.screens, made.screenObjects, made.programs, made.devices,
                    stationNames::nameOf(r.texts), order);
    return 0;
}

int load(const char* path)
{
    quietMessages messages;
    installMessageService(&messages);
    // The memory settings the editor starts with, so that the load is the
    // one the editor's own would be.
    keepFreedBlocksAtHand();
    installStationModel();
    double start = cpuSeconds();
    if (loadObjectFile(gstrSlice(path), false, false) != 0)
        return 1;
    double seconds = cpuSeconds() - start;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%f %ld\n", seconds, usage.ru_maxrss);
    std::fflush(stdout);
    // The station's memory goes with the process.
    std::_Exit(0);
}

} // namespace

int main(int argc, char** argv)
{
    request r;
    if (argc >= 4 && std::strcmp(argv[1], "write") == 0 && readOptions(argc - 4, argv + 4, r))
        return write(argv[2], std::max(100, std::atoi(argv[3])), r);
    if (argc == 3 && std::strcmp(argv[1], "load") == 0)
        return load(argv[2]);
    std::fprintf(stderr, "usage: benchStation write FILE REGISTERS [plain|accented|danish|symbols|moresymbols|eacute|"
                         "case|accents|plant|fewtitles|unpadded|latecase|languages] [minimal] "
                         "[shuffled|titles|descending] [seed=N] | benchStation load FILE\n");
    return 2;
}
