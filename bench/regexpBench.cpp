// Fifty patterns of the kind device replies are described with, matched
// against one megabyte of generated reply traffic: each reply is searched for
// its pattern (unanchored, shortest match), by gregexpMatch and by std::regex
// (ECMAScript, the same pattern with lazy quantifiers) in the same run.
#include "foundation/gregexp.h"
#include "foundation/gregexpMatch.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <initializer_list>
#include <map>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Raw pattern texts (as typed into a dialog: escapes read, no quotes).
const char* const patternTexts[] = {
    "OK\\r\\n", "ERR#+\\r\\n", "#+\\r", "-?#+\\.#+\\r", "V=-?#+\\.#{1,3}\\r\\n",
    "T=#{2}\\.#C\\r", "\\x02$+\\x03", "\\x02~+\\x03$$", "@@#{4}\\r", "ID:&+\\r\\n",
    ">$$$$\\r", "\\x06", "\\x15#{2}", "STATUS=%{8}\\r\\n", "P#{3}=[+\\-]#+\\.#+\\r",
    "#{1,3}(,###|,##|,#)*\\r\\n", "\\*#+\\*\\r", ":$+\\r\\n", "(ON|OFF)\\r\\n", "(OPEN|CLOSED|FAULT)\\r",
    "ALM $$ ~*\\r\\n", "#{2}:#{2}:#{2}\\r", "#{4}-#{2}-#{2} #{2}:#{2}\\r\\n", "RH=#+\\.#\\%\\r", "PWR %\\r",
    "\\[$$]", "@+ @+\\r", "CH#:-?#+\\.#+ ?V\\r", "#+ ?mA\\r", "F#{3}\\.#{2}MHz\\r",
    "SN:&{8}\\r\\n", "VER #\\.#\\.#+\\r", "\\x01&&\\x02~*\\x03", "\\$#+\\r", "[A-Z]{3}#{3}\\r",
    "(#+;){3}#+\\r", "LVL=#{1,3}\\%\\r", "FLOW #+\\.#+ L/min\\r", "E#{2}:~+\\r\\n", "BUSY|READY",
    "\\r\\n>", "Q[0-7]{4}\\r", "$${2,8}\\r", "ADDR=#{1,3}\\.#{1,3}\\.#{1,3}\\.#{1,3}\\r", "[^\\r]+\\r",
    "\\x02.{4}\\x03", "A#{4}B#{4}C#{4}\\r", "(\\+|-)#{5}\\r", "W:#+,X:#+,Y:#+\\r\\n", "#+\\.?#*[ ]?(V|A|W)\\r",
};
constexpr int patternCount = sizeof patternTexts / sizeof patternTexts[0];
// The lower limit for the generated traffic. The reply that reaches it is kept whole, so the real
// size is a little larger, and the throughput figures use bytes.size() instead.
constexpr size_t trafficBytes = 1 << 20;

// The same pattern for std::regex: classes and sets as bracket expressions,
// groups without capture, quantifiers lazy (shortest first).
class EcmaScriptForm {
public:
    // Built by appending: GCC 12 warns falsely on "literal" + string.
    static std::string joined(std::initializer_list<std::string_view> parts)
    {
        std::string out;
        for (std::string_view part : parts)
            out.append(part);
        return out;
    }

    // Works from the parsed nodes, not from the pattern text, so the pattern must have been parsed
    // before this call.
    static std::string of(const gregexp& re) { return alternatives(re.alternatives()); }

private:
    static std::string alternatives(const gregexpNodeList& list)
    {
        std::string out;
        for (const auto& chain : list.alternatives()) {
            if (!out.empty())
                out += '|';
            for (const gregexpNode* node = chain.get(); node; node = node->next())
                out += quantified(*node);
        }
        return out;
    }

    // Writing each byte as \xHH spares any escaping: a literal '*' becomes \x2A, which std::regex
    // does not read as a quantifier, and ']' or '^' is just as harmless inside a bracket
    // expression.
    static std::string hexByte(unsigned char c)
    {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
        return buffer;
    }

    static std::string node(const gregexpNode& node)
    {
        // Indexed by classCode(), so the order must follow the codes of gregexpClassNode, 0 to 6.
        // The first entry is [\s\S] because '.' in ECMAScript does not match \r or \n.
        static const char* const classes[] = {"[\\s\\S]", "[ -~]", "[A-Za-z]", "[0-9]", "[0-9A-Fa-f]", "[01]",
                                              "[0-9A-Za-z]"};
        switch (node.kind()) {
        case gregexpNode::Kind::literal: {
            std::string out;
            for (char c : static_cast<const gregexpLiteralNode&>(node).text().view())
                out += hexByte(static_cast<unsigned char>(c));
            // An ECMAScript quantifier binds only to the atom before it, so a literal that may
            // occur more than once is wrapped: AB repeated becomes (?:\x41\x42) with the
            // quantifier after the bracket.
            return node.maxRepeat() == 1 ? out : joined({"(?:", out, ")"});
        }
        case gregexpNode::Kind::charClass:
            return classes[static_cast<const gregexpClassNode&>(node).classCode()];
        case gregexpNode::Kind::set: {
            const auto& set = static_cast<const gregexpSetNode&>(node);
            std::string out = set.negated() ? "[^" : "[";
            const gstr& entries = set.entries();
            // Entries have two sizes: a range is the rangeEntry mark, the low byte and the high
            // byte, and a single is another mark and its byte. The step must follow the mark, or
            // the next byte would be read as one. [0-7] is one range of three and becomes
            // [\x30-\x37].
            for (int32_t i = 0; i < entries.length();) {
                bool range = entries[i] == gregexpSetNode::rangeEntry;
                out += hexByte(static_cast<unsigned char>(entries[i + 1]));
                if (range) {
                    out += '-';
                    out += hexByte(static_cast<unsigned char>(entries[i + 2]));
                }
                i += range ? 3 : 2;
            }
            return out += ']';
        }
        case gregexpNode::Kind::group:
            // A group is itself a node list, so nesting is handled by recursion. (ON|OFF) becomes
            // (?:\x4F\x4E|\x4F\x46\x46); no capture is needed because regexFinds() reads only
            // match 0.
            return joined({"(?:", alternatives(static_cast<const gregexpNodeList&>(node)), ")"});
        }
        return {};
    }

    static std::string quantified(const gregexpNode& n)
    {
        std::string out = node(n);
        int32_t low = n.minRepeat();
        int32_t high = n.maxRepeat();
        if (low == 1 && high == 1)
            return out;
        if (high == gregexpNode::unbounded && low < 2)
            return out += low == 0 ? "*?" : "+?";
        // The unbounded cases come before the general one, which would otherwise print the marker
        // value as an upper limit.
        if (high == gregexpNode::unbounded)
            return joined({out, "{", std::to_string(low), ",}?"});
        if (low == 0 && high == 1)
            return out += "??";
        // A fixed count leaves no choice between short and long, so it takes no lazy mark.
        if (low == high)
            return joined({out, "{", std::to_string(low), "}"});
        return joined({out, "{", std::to_string(low), ",", std::to_string(high), "}?"});
    }
};

// A reply that the pattern matches: each node's bytes drawn at random, each
// repeat count between the minimum and a few more.
class ReplyMaker {
public:
    explicit ReplyMaker(uint32_t seed) : random_(seed) {}

    // Draws one alternative and walks its chain. Groups come back here through one(), so each
    // repetition of (V|A|W) may take a different branch.
    std::string instance(const gregexpNodeList& list)
    {
        const auto& chains = list.alternatives();
        std::string out;
        for (const gregexpNode* node = chains[pick(chains.size())].get(); node; node = node->next()) {
            // An unbounded repeat is capped at six above its minimum: + gives 1 to 7 copies and *
            // gives 0 to 6.
            int32_t high = node->maxRepeat() == gregexpNode::unbounded ? node->minRepeat() + 6 : node->maxRepeat();
            // The added 1 makes the maximum reachable: for {1,3} it is 1 + pick(3), so 1, 2 or 3.
            // A fixed count uses pick(1), which is 0.
            int32_t count = node->minRepeat() + static_cast<int32_t>(pick(static_cast<size_t>(high - node->minRepeat()) + 1));
            for (int32_t i = 0; i < count; ++i)
                out += one(*node);
        }
        return out;
    }

    // What comes before a reply: the echo of a command or line noise.
    std::string noise()
    {
        std::string out;
        // Zero to 23 printable bytes, from ' ' (0x20) to '~' (0x7E). They can take part in a
        // match, such as digits before #+\r, so no expected position is stored with a reply.
        for (size_t n = pick(24); n > 0; --n)
            out += static_cast<char>(' ' + pick(95));
        return out;
    }

    // A number from 0 to n - 1; zero for n = 0 avoids a division by zero. The plain remainder of
    // the mt19937 output gives the same draws with every standard library, which the standard
    // distributions do not promise.
    size_t pick(size_t n) { return n == 0 ? 0 : random_() % n; }

private:
    std::string one(const gregexpNode& node)
    {
        switch (node.kind()) {
        case gregexpNode::Kind::literal:
            return std::string(static_cast<const gregexpLiteralNode&>(node).text().view());
        case gregexpNode::Kind::charClass:
            return byteOf([&](unsigned char c) { return static_cast<const gregexpClassNode&>(node).matches(c); });
        case gregexpNode::Kind::set:
            return byteOf([&](unsigned char c) { return static_cast<const gregexpSetNode&>(node).matches(c); });
        case gregexpNode::Kind::group:
            return instance(static_cast<const gregexpNodeList&>(node));
        }
        return {};
    }

    // Draws printable bytes until the test accepts one. Each class or set in patternTexts must
    // therefore accept at least one byte from 0x20 to 0x7E, or the loop does not end.
    template <class Test>
    std::string byteOf(Test test)
    {
        for (;;) {
            auto c = static_cast<unsigned char>(' ' + pick(95));
            if (test(c))
                return std::string(1, static_cast<char>(c));
        }
    }

    // The one source for all draws, so a changed pattern or an added draw shifts the traffic
    // generated after it.
    std::mt19937 random_;
};

// patterns and regexes run in parallel, with the same index for the same pattern. Replies are kept
// as offsets because bytes may move in memory while it grows.
struct Traffic {
    std::vector<std::unique_ptr<gregexp>> patterns;
    std::vector<std::regex> regexes;
    std::string bytes;
    // Each reply: its first byte and its length; reply i uses pattern i % 50.
    std::vector<std::pair<size_t, int32_t>> replies;
};

// Built once, on the first call. Both benchmarks fetch it before their timed loop, so the building
// is not measured.
const Traffic& traffic()
{
    static const Traffic t = [] {
        Traffic t;
        for (const char* text : patternTexts) {
            t.patterns.push_back(std::make_unique<gregexp>(false));
            // A failed pattern is reported but keeps its place, so the indexes of patterns and
            // regexes stay aligned.
            if (t.patterns.back()->parse(text, true, false) != 1)
                std::fprintf(stderr, "pattern does not compile: %s\n", text);
            t.regexes.emplace_back(EcmaScriptForm::of(*t.patterns.back()), std::regex::ECMAScript);
        }
        ReplyMaker maker(42);
        for (size_t i = 0; t.bytes.size() < trafficBytes; ++i) {
            std::string reply = maker.noise();
            reply += maker.instance(t.patterns[i % patternCount]->alternatives());
            // One reply in ten arrives damaged.
            if (maker.pick(10) == 0)
                reply[maker.pick(reply.size())] = '\x7F';
            // Must come before the append: the size of bytes at this point is the offset of the
            // reply.
            t.replies.emplace_back(t.bytes.size(), static_cast<int32_t>(reply.size()));
            t.bytes += reply;
        }
        return t;
    }();
    return t;
}

// Where each engine finds reply i's pattern: start and length, or -1.
std::pair<long, long> gregexpFinds(const Traffic& t, size_t i, gregexpMatch& m)
{
    const char* reply = t.bytes.data() + t.replies[i].first;
    if (!m.match(*t.patterns[i % patternCount], reply, t.replies[i].second, false, gregexpMode::shortest))
        return {-1, -1};
    // start(0) points into the searched text, so subtracting reply gives an offset that can be
    // compared with position(0) in regexFinds().
    return {m.start(0) - reply, m.length(0)};
}

std::pair<long, long> regexFinds(const Traffic& t, size_t i)
{
    const char* reply = t.bytes.data() + t.replies[i].first;
    std::cmatch m;
    if (!std::regex_search(reply, reply + t.replies[i].second, m, t.regexes[i % patternCount]))
        return {-1, -1};
    return {m.position(0), m.length(0)};
}

// One iteration searches every reply once. DoNotOptimize keeps the compiler from dropping searches
// whose results nobody reads.
void gregexpSearch(benchmark::State& state)
{
    const Traffic& t = traffic();
    gregexpMatch m;
    for (auto _ : state) {
        for (size_t i = 0; i < t.replies.size(); ++i)
            benchmark::DoNotOptimize(gregexpFinds(t, i, m));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(t.bytes.size()));
}

void stdRegexSearch(benchmark::State& state)
{
    const Traffic& t = traffic();
    for (auto _ : state) {
        for (size_t i = 0; i < t.replies.size(); ++i)
            benchmark::DoNotOptimize(regexFinds(t, i));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(t.bytes.size()));
}

// The function name becomes the run's name, by which main() looks up the time, and the millisecond
// unit is what RatioReporter converts from. Changing either here needs the matching change there.
BENCHMARK(gregexpSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(stdRegexSearch)->Unit(benchmark::kMillisecond);

// Keeps the CPU time of each run so that the throughput and the ratio can be
// printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Called by the library with finished runs. The time is noted first, then the base class
    // prints its usual table.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            times[run.benchmark_name()] = run.GetAdjustedCPUTime() / 1e3; // seconds (unit: ms)
        ConsoleReporter::ReportRuns(runs);
    }

    // CPU seconds for one pass over the whole traffic, by benchmark name.
    std::map<std::string, double> times;
};

// Both engines must find the same match in each reply for the race to be fair.
void printAgreement()
{
    const Traffic& t = traffic();
    gregexpMatch m;
    size_t same = 0;
    size_t found = 0;
    for (size_t i = 0; i < t.replies.size(); ++i) {
        auto ours = gregexpFinds(t, i, m);
        // Start and length must both be equal. Two failures, {-1, -1} on each side, also count as
        // agreement.
        same += ours == regexFinds(t, i);
        // A damaged reply can still count as found, for instance when the damaged byte lies in the
        // noise before the match.
        found += ours.first >= 0;
    }
    std::printf("%zu replies, %zu bytes; %zu matched; both engines agree on %zu\n", t.replies.size(), t.bytes.size(),
                found, same);
}

} // namespace

int main(int argc, char** argv)
{
    // Takes the library's own flags out of argv before anything else runs.
    benchmark::Initialize(&argc, argv);
    printAgreement();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ours = reporter.times.find("gregexpSearch");
    auto theirs = reporter.times.find("stdRegexSearch");
    // A benchmark filter on the command line can leave out either run; the summary is then
    // skipped.
    if (ours != reporter.times.end() && theirs != reporter.times.end() && ours->second > 0) {
        double megabytes = static_cast<double>(traffic().bytes.size()) / (1 << 20);
        // The ratio is the std::regex time over the gregexpMatch time: 0.40 s against 0.10 s
        // prints 4.00, so above 1 means gregexpMatch is faster.
        std::printf("gregexpMatch %.1f MB/s, std::regex %.1f MB/s, gregexpMatch / std::regex = %.2f\n",
                    megabytes / ours->second, megabytes / theirs->second, theirs->second / ours->second);
    }
    benchmark::Shutdown();
    return 0;
}
