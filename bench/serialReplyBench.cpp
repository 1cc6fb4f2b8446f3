// A Modbus RTU read (slave address, function, byte count, registers, CRC 16
// over the frame) answered after a window full of what a line can carry
// before it: frames with a bad CRC, random bytes, and heads of long frames
// whose byte count says 250. The window is 256, 1024 and 4096 bytes; each
// run feeds it byte by byte as a port does, then the reply. The cost per
// byte at 4096 over the cost per byte at 256, measured in the same run, is
// printed for each kind: about 1 when matching stays linear in the window,
// 16 when every byte costs a pass over every start. The bound is 4.
// Run: build/bench/serialReplyBench
#include "app/stationModel.h"
#include "g2driver/model/g2driver.h"
#include "g2driver/model/g2serialTransaction.h"
#include "g2driver/model/gexchangeResult.h"
#include "ports/gcommandRequest.h"
#include "store/gkeyword.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>

namespace {

constexpr double growthBound = 4;

// The driver's lines as a station file holds them: the request is fixed,
// reading one register from 0 of slave 1.
std::string driverLines(int windowSize)
{
    return "CR_TEMPLATE ReadRegisters\nDELAY 5\nBUFFER_SIZE " + std::to_string(windowSize) +
           "\n"
           "COMMAND_ELEMENT FIXED STRING\nSTRING \"\\x01\\x03\"\nEND\n"
           "COMMAND_ELEMENT FIXED STRING\nSTRING \"\\x00\\x00\\x00\\x01\"\nEND\n"
           "COMMAND_ELEMENT CHECKSUM\nCHECKSUM CRC 16, 65535, 0\nWIDTH 2\nTYPE MULTIBYTE LO-HI\nEND\n"
           "RESPONSE_ELEMENT COMMAND ELEMENT\nCOMMAND_ELEMENT 1\nEND\n"
           "RESPONSE_ELEMENT NUMERICAL VALUE\nNAME bytes\nWIDTH 1\nTYPE BYTE\nEND\n"
           "RESPONSE_ELEMENT NUMERICAL VALUE\nNAME first\nWIDTH 2\nTYPE MULTIBYTE_HI-LO\nEND\n"
           "RESPONSE_ELEMENT NUMERICAL VALUE\nCONDITION \"bytes\", >=, 4\nNAME second\nWIDTH 2\n"
           "TYPE MULTIBYTE_HI-LO\nEND\n"
           "RESPONSE_ELEMENT REGEXP\nCONDITION \"bytes\", >, 4\nPATTERN \".\"\nREPEAT_VALUE \"bytes\", -4\nEND\n"
           "RESPONSE_ELEMENT CHECKSUM\nCHECKSUM CRC 16, 65535, 0\nWIDTH 2\nTYPE MULTIBYTE LO-HI\nEND\n"
           "ERROR_ELEMENT COMMAND ELEMENT\nCOMMAND_ELEMENT 1\nEND\n"
           "ERROR_ELEMENT REGEXP\nPATTERN \"\\x83\"\nEND\n"
           "ERROR_ELEMENT CHECKSUM\nCHECKSUM CRC 16, 65535, 0\nWIDTH 2\nTYPE MULTIBYTE LO-HI\nEND\n"
           "END\nCOMMAND ReadHolding\nCR_TEMPLATE ReadRegisters\nEND\n";
}

// Keyword lines ("KEYWORD value" per line) to an object as the loader
// hands them.
void feed(gstorable& object, const std::string& lines)
{
    size_t start = 0;
    while (start < lines.size()) {
        size_t end = lines.find('\n', start);
        std::string line = lines.substr(start, end - start);
        start = end + 1;
        size_t blank = line.find(' ');
        gstr value(blank == std::string::npos ? "" : line.c_str() + blank + 1);
        if (const gkeyword* keyword = keywordTable().find(gstrSlice(line.substr(0, blank).c_str())))
            object.loadLine(keyword->getToken(), value);
    }
}

const std::string reply("\x01\x03\x02\x03\xE8\xB8\xFA", 7);

// What comes before the reply: kind 0 frames with a bad CRC, 1 random bytes,
// 2 heads of long frames.
std::string before(int kind, int windowSize)
{
    const size_t size = static_cast<size_t>(windowSize) - reply.size();
    std::string bytes;
    std::mt19937 random(5);
    while (bytes.size() < size) {
        if (kind == 0)
            bytes += std::string("\x01\x03\x02\x55\xAA\x00\x00", 7);
        else if (kind == 1)
            bytes += static_cast<char>(random());
        else
            bytes += "\x01\x03\xFA";
    }
    bytes.resize(size);
    return bytes;
}

void falseStarts(benchmark::State& state, int kind)
{
    const int windowSize = static_cast<int>(state.range(0));
    g2driver driver;
    feed(driver, driverLines(windowSize));
    gcommandRequest request;
    request.setCommand(driver.commands().find("ReadHolding"));
    const std::string bytes = before(kind, windowSize) + reply;
    for (auto _ : state) {
        g2serialTransaction t(request, nullptr);
        t.buildCommand(t.getOutput());
        int result = gexchangeResult::timedOut;
        for (char c : bytes)
            result = t.receiveByte(c);
        if (result != gexchangeResult::valid)
            state.SkipWithError("the reply was not recognised");
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

void badFrames(benchmark::State& state) { falseStarts(state, 0); }
void randomBytes(benchmark::State& state) { falseStarts(state, 1); }
void longFrameHeads(benchmark::State& state) { falseStarts(state, 2); }

BENCHMARK(badFrames)->Arg(256)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(randomBytes)->Arg(256)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(longFrameHeads)->Arg(256)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);

// Keeps the CPU time per byte of each run so that the growth can be printed
// at the end.
class GrowthReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            auto items = run.counters.find("items_per_second");
            if (items != run.counters.end() && items->second.value > 0)
                perByte[run.benchmark_name()] = 1 / items->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printGrowth(const std::string& kind) const
    {
        auto small = perByte.find(kind + "/256"), large = perByte.find(kind + "/4096");
        if (small == perByte.end() || large == perByte.end())
            return;
        const double growth = large->second / small->second;
        std::printf("%s: cost per byte at 4096 / at 256 = %.2f (bound %.0f)%s\n", kind.c_str(), growth, growthBound,
                    growth > growthBound ? " ABOVE THE BOUND" : "");
    }

    std::map<std::string, double> perByte;
};

} // namespace

int main(int argc, char** argv)
{
    installStationModel();
    benchmark::Initialize(&argc, argv);
    GrowthReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* kind : {"badFrames", "randomBytes", "longFrameHeads"})
        reporter.printGrowth(kind);
    benchmark::Shutdown();
    return 0;
}
