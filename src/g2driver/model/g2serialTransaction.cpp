#include "g2driver/model/g2serialTransaction.h"

#include "foundation/gfault.h"
#include "foundation/gregexp.h"
#include "foundation/gregexpMatch.h"
#include "foundation/jhashIterator.h"
#include "g2driver/model/g2driverCommand.h"
#include "g2driver/model/g2driverCommandTemplate.h"
#include "g2driver/model/g2driverResponseElement.h"
#include "g2driver/model/gexchangeResult.h"
#include "g2driver/model/gnamedValue.h"

#include <algorithm>
#include <climits>
#include <string_view>

namespace {

constexpr const char* duplicateValue = "duplicate value name in g2serialTransaction::setValue()";

// The end of the last pattern of a run that found one, or -1.
int32_t lastEnd(const std::vector<int32_t>& ends)
{
    for (auto it = ends.rbegin(); it != ends.rend(); ++it) {
        if (g2responseMatcher::isReal(*it))
            return *it;
    }
    return -1;
}

// The bytes a run's patterns read one after the other.
g2driverResponseElement::span runSpan(const std::vector<const gregexp*>& patterns)
{
    g2driverResponseElement::span total{0, 0};
    for (const gregexp* pattern : patterns) {
        if (!pattern)
            continue;
        g2driverResponseElement::span one = g2driverResponseElement::patternSpan(*pattern);
        total.least = static_cast<int32_t>(std::min<int64_t>(int64_t{total.least} + one.least, INT32_MAX));
        const int64_t most = int64_t{total.most} + one.most;
        total.most = total.most < 0 || one.most < 0 || most > INT32_MAX ? -1 : static_cast<int32_t>(most);
    }
    return total;
}

const gregexp* firstPattern(const std::vector<const gregexp*>& patterns)
{
    for (const gregexp* pattern : patterns) {
        if (pattern)
            return pattern;
    }
    return nullptr;
}

} // namespace

g2serialTransaction::g2serialTransaction(const g2driverRequest& request, g2commandDevice* device)
    : g2driverCommandBuilder(request, device)
{
    g2driverCommand* command = getCommand();
    template_ = command ? command->getTemplate() : nullptr;
    if (template_)
        gnamedValue::copyAll(template_->defaultValues(), values_);
    int32_t size = command ? command->getBufferSize() : 0;
    if (size == 0 && template_)
        size = template_->getBufferSize();
    if (size <= 0)
        return;
    windowSize_ = std::min(size, maxWindowSize);
    window_.assign(static_cast<size_t>(windowSize_), '\0');
    response_.records = std::make_unique<g2startRecords>(windowSize_);
    error_.records = std::make_unique<g2startRecords>(windowSize_);
    const g2driverResponseList* responses = template_ ? &template_->responses() : nullptr;
    const g2driverResponseList* errors = template_ ? &template_->errors() : nullptr;
    response_.matcher = std::make_unique<g2responseMatcher>(responses);
    response_.spare = std::make_unique<g2responseMatcher>(responses);
    error_.matcher = std::make_unique<g2responseMatcher>(errors);
    error_.spare = std::make_unique<g2responseMatcher>(errors);
    current_ = response_.matcher.get();
}

g2serialTransaction::~g2serialTransaction() { values_.deleteAll(); }

gmilliseconds g2serialTransaction::getTimeout() const
{
    g2driverCommand* command = getCommand();
    if (command && command->getTimeout().isSet())
        return command->getTimeout();
    return template_ ? template_->getTime() : gmilliseconds::notSet;
}

int32_t g2serialTransaction::responseCount() const noexcept
{
    return template_ ? template_->responses().count() : 0;
}

int g2serialTransaction::receiveByte(char byte)
{
    if (windowSize_ == 0)
        return gexchangeResult::timedOut;
    ++received_;
    if (used_ < windowSize_) {
        window_[static_cast<size_t>(used_++)] = byte;
    } else {
        std::move(window_.begin() + 1, window_.end(), window_.begin());
        window_.back() = byte;
        response_.matcher->shift();
        error_.matcher->shift();
        response_.firstRun.at = error_.firstRun.at = -1;
    }
    response_.records->added(received_ - 1);
    error_.records->added(received_ - 1);
    if (matchAll(error_) == 1) {
        takeCodes(*error_.matcher);
        return gexchangeResult::error;
    }
    if (matchAll(response_) == 1) {
        takeCodes(*response_.matcher);
        return gexchangeResult::valid;
    }
    return gexchangeResult::timedOut;
}

int g2serialTransaction::finish()
{
    int result = responseCount() > 0 ? gexchangeResult::timedOut : gexchangeResult::sent;
    if (windowSize_ == 0)
        return result;
    g2responseMatcher& response = *response_.matcher;
    int32_t r = response.lastPosition(response.count());
    int32_t e = error_.matcher->lastPosition(error_.matcher->count());
    if (e != g2responseMatcher::skipped && (r == g2responseMatcher::skipped || r < e)) {
        current_ = error_.matcher.get();
        return result;
    }
    current_ = &response;
    if (r != g2responseMatcher::skipped || response.count() == 0)
        return result;
    response.setPosition(0, 0);
    bool marked = false;
    for (int32_t k = 1; k < response.count(); ++k)
        marked = marked || response.position(k) != g2responseMatcher::skipped;
    if (!marked)
        response.setPosition(1, g2responseMatcher::notFound);
    return result;
}

// The run of pattern elements from the first: null where a condition does
// not hold. A run that every candidate must find ends before an element
// with a condition as well.
g2serialTransaction::patternRun g2serialTransaction::formRun(const g2responseMatcher& m, int32_t first,
                                                             bool required) const
{
    patternRun run;
    int32_t i = first;
    for (; i < m.count(); ++i) {
        const g2driverResponseElement& e = m.element(i);
        const gregexp* pattern = e.getLocatingPattern();
        if (!pattern || (required && e.hasCondition()))
            break;
        bool holds = !e.hasCondition() || e.conditionHolds(m.values());
        run.patterns.push_back(holds && pattern->isSet() ? pattern : nullptr);
    }
    run.end = i;
    return run;
}

// Matches the run's patterns one after the other from the offset. On a
// match every pattern's end is known; otherwise the longest leading part of
// the run that matches gives the ends found, and missing is the run index of
// the first pattern that found none.
int g2serialTransaction::matchRun(const patternRun& run, int32_t from, bool anchored, std::vector<int32_t>& ends,
                                  int32_t& missing)
{
    std::vector<const gregexp*> present;
    std::vector<int32_t> index;
    for (size_t k = 0; k < run.patterns.size(); ++k) {
        if (run.patterns[k]) {
            present.push_back(run.patterns[k]);
            index.push_back(static_cast<int32_t>(k));
        }
    }
    ends.assign(run.patterns.size(), g2responseMatcher::skipped);
    const int n = static_cast<int>(present.size());
    const char* text = window_.data() + from;
    const int32_t length = used_ - from;
    if (n == 0)
        return 1;
    gregexpMatch match;
    auto record = [&](int j) {
        for (int k = 0; k < j; ++k)
            ends[static_cast<size_t>(index[static_cast<size_t>(k)])] =
                static_cast<int32_t>(match.end(k) - window_.data());
    };
    if (match.matchSequence(present.data(), n, text, length, anchored, 0)) {
        record(n);
        return 1;
    }
    for (int j = 1; j < n; ++j) {
        if (!match.matchSequence(present.data(), j, text, length, anchored, 0)) {
            missing = index[static_cast<size_t>(j - 1)];
            return 0;
        }
        record(j);
    }
    missing = index[static_cast<size_t>(n - 1)];
    return 0;
}

bool g2serialTransaction::stepRun(g2responseMatcher& m, int32_t i, bool& progress, settling* note)
{
    patternRun run = formRun(m, i, false);
    std::vector<int32_t> ends;
    int32_t missing = -1;
    int matched = matchRun(run, m.getCursor(), true, ends, missing);
    settleRun(note, run, matched != 0, missing, m.getCursor());
    for (size_t k = 0; k < run.patterns.size(); ++k) {
        int32_t slotIndex = i + static_cast<int32_t>(k) + 1;
        if (!run.patterns[k]) {
            m.setPosition(slotIndex, g2responseMatcher::skipped);
            continue;
        }
        if (!g2responseMatcher::isReal(ends[k])) {
            m.setPosition(slotIndex, g2responseMatcher::notFound);
            break;
        }
        m.setPosition(slotIndex, ends[k]);
        progress = true;
    }
    if (!matched)
        return false;
    m.setNext(run.end);
    if (int32_t end = lastEnd(ends); end >= 0)
        m.setCursor(end);
    return true;
}

bool g2serialTransaction::stepDecode(g2responseMatcher& m, int32_t i, bool& progress, settling* note)
{
    const char* start = window_.data() + m.getCursor();
    const char* cursor = start;
    const span reads = note ? m.element(i).decodeSpan(*this) : span{};
    int answer = g2driverResponseElement::badData;
    try {
        answer = m.element(i).decode(*this, cursor, used_ - m.getCursor());
    } catch (const gfault& fault) {
        // Two value elements that decode one name: the second is a bad
        // response element rather than the end of the exchange.
        if (std::string_view(fault.what()) != duplicateValue)
            throw;
    }
    if (answer == g2driverResponseElement::decoded && (cursor < start || cursor > window_.data() + used_))
        answer = g2driverResponseElement::badData;
    settle(note, answer == g2driverResponseElement::decoded, answer == g2driverResponseElement::badData, reads,
           m.getCursor());
    if (answer != g2driverResponseElement::decoded) {
        m.setPosition(i + 1, answer == g2driverResponseElement::badData ? g2responseMatcher::badElement
                                                                        : g2responseMatcher::notFound);
        return false;
    }
    m.setCursor(static_cast<int32_t>(cursor - window_.data()));
    m.setPosition(i + 1, m.getCursor());
    m.setNext(i + 1);
    progress = true;
    return true;
}

// A run whose first pattern does not match where it must begin fails
// whatever follows once the bytes cover that pattern's longest match, and
// makes progress no sooner than that pattern can match.
void g2serialTransaction::settleRun(settling* note, const patternRun& run, bool matched, int32_t missing,
                                    int32_t cursor) const
{
    if (!note)
        return;
    span reads = runSpan(run.patterns);
    const gregexp* first = firstPattern(run.patterns);
    const bool firstFails = !matched && first && first == run.patterns[static_cast<size_t>(missing)];
    const span firstReads = first ? g2driverResponseElement::patternSpan(*first) : span{};
    if (firstFails)
        reads.least = firstReads.least;
    const bool covered = firstReads.most >= 0 && used_ - cursor >= firstReads.most;
    settle(note, matched, firstFails && covered, reads, cursor);
}

// An element passed or stopped at the cursor, having read what span
// tells. A try stays as it is while every element it passed read no more
// bytes than are here; the element it stopped at then decides when it is
// due again: never when it failed for good or once the bytes cover all it
// reads, when enough bytes are here for it to decode at all, else at the
// next byte.
void g2serialTransaction::settle(settling* note, bool passed, bool finalFailure, span s, int32_t cursor) const
{
    if (!note)
        return;
    const int32_t remaining = used_ - cursor;
    const bool covered = s.most >= 0 && remaining >= s.most;
    if (passed) {
        note->settled = note->settled && covered;
        return;
    }
    if (!note->settled)
        note->due = received_ + 1;
    else if (finalFailure || covered)
        note->due = g2startRecords::never;
    else if (remaining < s.least)
        note->due = received_ - used_ + cursor + s.least;
    else
        note->due = received_ + 1;
}

int g2serialTransaction::step(g2responseMatcher& m, settling* note)
{
    bool progress = false;
    for (int32_t i = m.getNext(); i < m.count(); i = m.getNext()) {
        setCurrentElement(i);
        const g2driverResponseElement& e = m.element(i);
        if (e.hasCondition() && !e.conditionHolds(m.values())) {
            m.setPosition(i + 1, g2responseMatcher::skipped);
            m.setNext(i + 1);
            progress = true;
            continue;
        }
        bool going = e.getLocatingPattern() ? stepRun(m, i, progress, note) : stepDecode(m, i, progress, note);
        if (!going)
            return progress ? 1 : 0;
    }
    return 2;
}

// A quick test over the whole window: every run of patterns that all
// candidates need must be found somewhere, in order, or none can complete.
// A pattern under a condition is needed or not by the values of the
// candidate being tried, so it is passed over here like an element that
// decodes; the next run follows it or its absence alike.
bool g2serialTransaction::precheck(slot& s)
{
    g2responseMatcher& m = *s.matcher;
    int32_t from = 0;
    bool first = true;
    for (int32_t i = 0; i < m.count();) {
        patternRun run = formRun(m, i, true);
        if (run.end == i) {
            ++i;
            continue;
        }
        std::vector<int32_t> ends;
        int32_t missing = -1;
        const bool found = first ? findFirstRun(s, run, ends, missing) : matchRun(run, from, false, ends, missing);
        first = false;
        if (!found) {
            int32_t k = i + missing + 1;
            if (!g2responseMatcher::isReal(m.position(k)))
                m.setPosition(k, g2responseMatcher::notFound);
            return false;
        }
        if (int32_t end = lastEnd(ends); end >= 0)
            from = end;
        i = run.end;
    }
    return true;
}

// The first needed run, searched from the window start. When it was not
// there before this byte and no byte was dropped since, a match must take
// the new byte: only the last bytes, as many as the run's longest match,
// are searched again, and the patterns found are those found before or
// there.
bool g2serialTransaction::findFirstRun(slot& s, const patternRun& run, std::vector<int32_t>& ends, int32_t& missing)
{
    const int32_t longest = runSpan(run.patterns).most;
    const bool known = s.firstRun.at == received_ - 1 && longest >= 0;
    const int32_t from = known ? std::max(0, used_ - longest) : 0;
    if (matchRun(run, from, false, ends, missing)) {
        s.firstRun.at = -1;
        return true;
    }
    if (known)
        missing = std::max(missing, s.firstRun.missing);
    s.firstRun = {received_, missing};
    return false;
}

int g2serialTransaction::matchAll(slot& s)
{
    current_ = s.matcher.get();
    if (s.matcher->count() == 0 || !precheck(s))
        return 0;
    const bool lost = !s.matcher->hasCandidate();
    int32_t start = -1;
    if (!lost) {
        start = s.matcher->position(0);
        if (step(*s.matcher) == 2)
            return 1;
    }
    if (tryDueStarts(s, start))
        return 1;
    return lost && tryBestKept(s) ? 1 : 0;
}

// Every start whose try may now come to something else is tried again, in
// window order; the others came to no more than the candidate has.
bool g2serialTransaction::tryDueStarts(slot& s, int32_t candidateStart)
{
    const int64_t first = firstStart();
    s.records->takeDue(received_, first, dueStarts_);
    for (size_t k = 0; k < dueStarts_.size(); ++k) {
        const auto p = static_cast<int32_t>(dueStarts_[k] - first);
        if (p == candidateStart) {
            s.records->giveBack(dueStarts_[k]);
            continue;
        }
        if (tryStart(s, p) != 2)
            continue;
        for (++k; k < dueStarts_.size(); ++k)
            s.records->giveBack(dueStarts_[k]);
        return true;
    }
    return false;
}

// A candidate whose start the window dropped yields to the start kept from
// an earlier byte that got furthest, when that beats what the new tries got.
bool g2serialTransaction::tryBestKept(slot& s)
{
    const int64_t best = s.records->best();
    if (best < 0)
        return false;
    const auto p = static_cast<int32_t>(best - firstStart());
    return !keepsCandidate(*s.matcher, 1, s.records->next(best), p) && tryStart(s, p) == 2;
}

// A candidate m keeps its place before a try from p that made no progress,
// that got less far, or as far from a later start.
bool g2serialTransaction::keepsCandidate(const g2responseMatcher& m, int answer, int32_t next, int32_t p)
{
    return answer == 0 ||
           (answer == 1 && m.hasCandidate() && (next < m.getNext() || (next == m.getNext() && m.position(0) < p)));
}

// Steps the spare from p, records what the try came to, and makes it the
// candidate when it beats the one there.
int g2serialTransaction::tryStart(slot& s, int32_t p)
{
    g2responseMatcher& b = *s.spare;
    // The start is known before the first element: a checksum or a length
    // that counts from the response's start reads it.
    b.reset(p);
    b.setPosition(0, p);
    current_ = &b;
    settling note;
    int answer = step(b, &note);
    // A start the window drops before it is due is due never.
    const int64_t start = firstStart() + p;
    s.records->record(start, note.due > start + windowSize_ ? g2startRecords::never : note.due, answer, b.getNext());
    if (!keepsCandidate(*s.matcher, answer, b.getNext(), p))
        std::swap(s.matcher, s.spare);
    current_ = s.matcher.get();
    return answer;
}

void g2serialTransaction::setMatcherValue(gnamedValue* value)
{
    std::unique_ptr<gnamedValue> owned(value);
    if (!current_)
        return;
    if (current_->values().find(value->getName()))
        throw gfault(duplicateValue);
    if (current_->values().insert(owned.get()))
        owned.release();
}

void g2serialTransaction::setValue(const gstrSlice& name, uint32_t number)
{
    setMatcherValue(new gnamedValue(name, number));
}

void g2serialTransaction::setValue(const gstrSlice& name, const gstrSlice& text)
{
    setMatcherValue(new gnamedValue(name, text));
}

namespace {

// The value of that name in the table replaced by a copy of value, or added.
void replaceValue(jhashNamedObjectTable& table, const gnamedValue& value)
{
    auto* old = static_cast<gnamedValue*>(table.find(value.getName()));
    if (old && value.getKind() == gnamedValue::number)
        old->set(value.getNumber());
    else if (old)
        old->set(value.getText());
    else
        table.insert(new gnamedValue(value));
}

} // namespace

// An error code decoded by a try counts once its response is recognised:
// the try keeps it until then, and a false start's code never reaches the
// transaction's values.
void g2serialTransaction::putValue(const gstrSlice& name, uint32_t number)
{
    replaceValue(current_ ? current_->codes() : values_, gnamedValue(name, number));
}

void g2serialTransaction::putValue(const gstrSlice& name, const gstrSlice& text)
{
    replaceValue(current_ ? current_->codes() : values_, gnamedValue(name, text));
}

void g2serialTransaction::takeCodes(const g2responseMatcher& m)
{
    jhashTypedIterator<gnamedValue> it(m.codes());
    gnamedValue* value = nullptr;
    while (it.get(value))
        replaceValue(values_, *value);
}

void g2serialTransaction::describeValues(gstr& text) const
{
    std::vector<const gnamedValue*> sorted;
    jhashTypedIterator<gnamedValue> it(values_);
    gnamedValue* value = nullptr;
    while (it.get(value))
        sorted.push_back(value);
    if (sorted.empty())
        return;
    std::sort(sorted.begin(), sorted.end(),
              [](const gnamedValue* a, const gnamedValue* b) { return a->getName().compare(b->getName()) < 0; });
    text.append(" (");
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (i > 0)
            text.append(", ");
        text.append(sorted[i]->getName());
        text.append(" = ");
        sorted[i]->appendValueText(text);
    }
    text.append(')');
}
