#pragma once

#include "foundation/gmilliseconds.h"
#include "foundation/jhashTable.h"
#include "g2driver/model/g2driverCommandBuilder.h"
#include "g2driver/model/g2driverResponseElement.h"
#include "g2driver/model/g2responseMatcher.h"
#include "g2driver/model/g2startRecords.h"

#include <cstdint>
#include <memory>
#include <vector>

class g2driverCommandTemplate;
class g2driverResponseList;
class gnamedValue;
class gregexp;

// One exchange of a G2 command on a test line: the command is built from the
// request, and every byte received goes into a window of the command's
// buffer size, over which two matchers locate the template's error response
// and valid response. The transaction collects the named values its
// elements decode and answers with the exchange results (gexchangeResult).
class g2serialTransaction : public g2driverCommandBuilder {
public:
    // The largest window: the buffer size sizes memory and the matching work
    // after every byte.
    static constexpr int32_t maxWindowSize = 4096;

    // The device is the one a driver-sequence request (which names none) is
    // sent to; null otherwise.
    g2serialTransaction(const g2driverRequest& request, g2commandDevice* device);
    ~g2serialTransaction() override;

    // The command's BUFFER_SIZE, else its template's, within the bound; 0
    // when no response is expected.
    int32_t getWindowSize() const noexcept { return windowSize_; }
    const char* windowStart() const noexcept { return window_.data(); }
    int32_t windowUsed() const noexcept { return used_; }
    // The command's TIMEOUT when set, else its template's DELAY.
    gmilliseconds getTimeout() const;
    // The command's bytes as built for sending, kept with the exchange so
    // that the port test can show what was sent beside the reply.
    g2driverCommandOutput& getOutput() noexcept { return output_; }

    // One byte received: error (7), valid (6) or timedOut (4) while
    // neither response is complete.
    int receiveByte(char byte);
    // At the deadline: the matcher that got further becomes current; sent
    // (3) when the template describes no valid response, else timedOut (4).
    int finish();

    // Called by value elements: a value of the current candidate; a name
    // already there is an internal fault.
    void setValue(const gstrSlice& name, uint32_t number);
    void setValue(const gstrSlice& name, const gstrSlice& text);
    // Called by error-code elements: the transaction's own value of that
    // name, added or replaced once the response that decoded it is
    // recognised.
    void putValue(const gstrSlice& name, uint32_t number);
    void putValue(const gstrSlice& name, const gstrSlice& text);
    // " (name = value, ...)" sorted by name; empty without values.
    void describeValues(gstr& text) const;

    const jhashNamedObjectTable& values() const noexcept { return values_; }
    const g2responseMatcher* responseMatcher() const noexcept { return response_.matcher.get(); }
    const g2responseMatcher* errorMatcher() const noexcept { return error_.matcher.get(); }
    // The matcher shown to the user and read by element conditions.
    const g2responseMatcher* currentMatcher() const noexcept { return current_; }

private:
    using span = g2driverResponseElement::span;
    // The first run of patterns every candidate needs, when the window did
    // not hold it after the byte counted by at (-1: not known), and the run
    // index of its first pattern not found.
    struct missingRun {
        int64_t at = -1;
        int32_t missing = 0;
    };
    // A list's matcher, the spare that tries other start positions, what
    // the last try from each position came to, and the first needed run
    // when it was missing.
    struct slot {
        std::unique_ptr<g2responseMatcher> matcher;
        std::unique_ptr<g2responseMatcher> spare;
        std::unique_ptr<g2startRecords> records;
        missingRun firstRun;
    };
    // The patterns of a run of pattern elements: null where a condition
    // does not hold.
    struct patternRun {
        int32_t end = 0;
        std::vector<const gregexp*> patterns;
    };
    // While a try steps from a start: whether every element it passed read
    // only bytes that are all here, and when the element it stopped at may
    // answer otherwise.
    struct settling {
        bool settled = true;
        int64_t due = 0;
    };

    patternRun formRun(const g2responseMatcher& m, int32_t first, bool required) const;
    int matchRun(const patternRun& run, int32_t from, bool anchored, std::vector<int32_t>& ends, int32_t& missing);
    int step(g2responseMatcher& m, settling* note = nullptr);
    bool stepRun(g2responseMatcher& m, int32_t i, bool& progress, settling* note);
    bool stepDecode(g2responseMatcher& m, int32_t i, bool& progress, settling* note);
    void settle(settling* note, bool passed, bool finalFailure, span s, int32_t cursor) const;
    void settleRun(settling* note, const patternRun& run, bool matched, int32_t missing, int32_t cursor) const;
    bool precheck(slot& s);
    bool findFirstRun(slot& s, const patternRun& run, std::vector<int32_t>& ends, int32_t& missing);
    int matchAll(slot& s);
    bool tryDueStarts(slot& s, int32_t candidateStart);
    bool tryBestKept(slot& s);
    int tryStart(slot& s, int32_t p);
    int64_t firstStart() const noexcept { return received_ - used_; }
    static bool keepsCandidate(const g2responseMatcher& m, int answer, int32_t next, int32_t p);
    int32_t responseCount() const noexcept;
    void setMatcherValue(gnamedValue* value);
    // The error codes the recognised response decoded, into the
    // transaction's values.
    void takeCodes(const g2responseMatcher& m);

    g2driverCommandOutput output_;
    const g2driverCommandTemplate* template_ = nullptr;
    int32_t windowSize_ = 0;
    std::vector<char> window_;
    int32_t used_ = 0;
    // Every byte received, those the window dropped included.
    int64_t received_ = 0;
    slot response_;
    slot error_;
    std::vector<int64_t> dueStarts_;
    g2responseMatcher* current_ = nullptr;
    jhashNamedObjectTable values_;
};
