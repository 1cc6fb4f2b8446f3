// The big stations of the benchmarks as files, for timing the editor itself
// (tools/time-editor.py), and the model's load of such a file as the
// measure to hold those times against.
//
//   benchStation write FILE REGISTERS [accented|danish|symbols|eacute|minimal]
//     writes the station editorStationBench times (stationGenerator.h) of
//     about REGISTERS registers, as the editor writes it (editorsOrder.h);
//     with "accented" every register's tag holds a letter outside ASCII
//     after its first character, in the file's 8-bit character set,
//     wherever the tag stands: accented letters of several languages in
//     turn, with "danish" the Danish letters, with "symbols" a degree sign,
//     a dash or a yen sign, with "eacute" an e with an acute; with
//     "minimal" the station of REGISTERS minimal registers instead. Prints
//     what it made.
//   benchStation load FILE
//     loads FILE through the model alone, as the first load of a process,
//     and prints the CPU seconds of the load and the peak memory in KB.
#include "editorsOrder.h"
#include "quietMessages.h"
#include "stationGenerator.h"

#include "app/stationModel.h"
#include "store/stationFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include <sys/resource.h>
#include <time.h>

namespace {

double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

bool isRegisterHead(std::string_view line)
{
    size_t space = line.find(' ');
    return !line.empty() && line[0] != '\t' && space != std::string_view::npos &&
           stationGenerator::isRegisterType(std::string(line.substr(0, space)));
}

// The letters each kind of station puts into its tags, by name.
const std::pair<const char*, std::string_view> accentKinds[] = {{"accented", "\xE9\xF8\xFC\xC4\xE7"},
                                                                {"danish", "\xE6\xF8\xE5\xC6\xD8\xC5"},
                                                                {"symbols", "\xB0\x97\xA5"},
                                                                {"eacute", "\xE9"}};

// Every register tag of the file, each with the letter it takes: the
// letters in turn, in the order the registers stand.
std::unordered_map<std::string, char> accentsOf(const std::string& path, std::string_view letters)
{
    std::unordered_map<std::string, char> accents;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (isRegisterHead(line))
            accents.emplace(line.substr(line.find(' ') + 1), letters[accents.size() % letters.size()]);
    }
    return accents;
}

// The item with its letter after the first character when it is a tag.
void putItem(std::string& out, std::string_view item, const std::unordered_map<std::string, char>& accents)
{
    auto found = item.empty() ? accents.end() : accents.find(std::string(item));
    if (found == accents.end()) {
        out += item;
        return;
    }
    out += item[0];
    out += found->second;
    out += item.substr(1);
}

// The line with each tag it names accented: an object's head names its tag
// after the type, a field its values apart by ", ", as the generator named
// them.
void accentLine(std::string& out, std::string_view line, const std::unordered_map<std::string, char>& accents)
{
    if (line.empty() || line == "END") {
        out += line;
        return;
    }
    if (line[0] != '\t') {
        size_t space = line.find(' ');
        out += line.substr(0, space == std::string_view::npos ? line.size() : space + 1);
        if (space != std::string_view::npos)
            putItem(out, line.substr(space + 1), accents);
        return;
    }
    size_t key = line.find_first_not_of('\t');
    size_t gap = key == std::string_view::npos ? key : line.find('\t', key);
    size_t value = gap == std::string_view::npos ? gap : line.find_first_not_of('\t', gap);
    if (value == std::string_view::npos) {
        out += line;
        return;
    }
    out += line.substr(0, value);
    for (size_t at = value;;) {
        size_t comma = line.find(", ", at);
        putItem(out, line.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at), accents);
        if (comma == std::string_view::npos)
            break;
        out += ", ";
        at = comma + 2;
    }
}

bool accentTags(const std::string& path, std::string_view letters)
{
    std::unordered_map<std::string, char> accents = accentsOf(path, letters);
    std::string accented = path + ".accented";
    {
        std::ifstream in(path, std::ios::binary);
        std::ofstream out(accented, std::ios::binary);
        std::string line;
        std::string written;
        while (std::getline(in, line)) {
            bool cr = !line.empty() && line.back() == '\r';
            written.clear();
            accentLine(written, std::string_view(line).substr(0, line.size() - (cr ? 1 : 0)), accents);
            out << written << (cr ? "\r\n" : "\n");
        }
        if (!out.flush())
            return false;
    }
    return std::rename(accented.c_str(), path.c_str()) == 0;
}

int writeMinimal(const std::string& path, int registers)
{
    stationGenerator::writeMinimal(path, registers);
    quietMessages messages;
    installMessageService(&messages);
    installStationModel();
    if (!editorsOrder::rewrite(path)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    std::printf("%d minimal registers\n", registers);
    return 0;
}

// letters: none for a plain station.
int write(const std::string& path, int registers, std::string_view letters)
{
    stationGenerator::counts made = stationGenerator::write(KORVEL_FIXTURE_DIR, path, registers);
    quietMessages messages;
    installMessageService(&messages);
    installStationModel();
    if ((!letters.empty() && !accentTags(path, letters)) || !editorsOrder::rewrite(path)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    std::printf("%d registers, %d screens (one of %d objects), %d programs, %d devices\n", made.registers,
                made.screens, made.screenObjects, made.programs, made.devices);
    return 0;
}

int load(const char* path)
{
    quietMessages messages;
    installMessageService(&messages);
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
    if (argc == 5 && std::strcmp(argv[1], "write") == 0 && std::strcmp(argv[4], "minimal") == 0)
        return writeMinimal(argv[2], std::max(100, std::atoi(argv[3])));
    if (argc >= 4 && argc <= 5 && std::strcmp(argv[1], "write") == 0) {
        std::string_view letters;
        for (const auto& [name, kind] : accentKinds)
            if (argc == 5 && std::strcmp(argv[4], name) == 0)
                letters = kind;
        if (argc == 4 || !letters.empty())
            return write(argv[2], std::max(100, std::atoi(argv[3])), letters);
    }
    if (argc == 3 && std::strcmp(argv[1], "load") == 0)
        return load(argv[2]);
    std::fprintf(stderr,
                 "usage: benchStation write FILE REGISTERS [accented|danish|symbols|eacute|minimal] | benchStation load FILE\n");
    return 2;
}
