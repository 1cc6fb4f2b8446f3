#include "platform/listPrefixSearch.h"

#include "platform/prefixMarks.h"

#include <QLocale>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

// The rows searched, read as the search asks for them.
class listPrefixSearch::reader {
public:
    reader(size_t count, const listedTextAt& textAt, const prefixLetters& letters)
        : count_(count), textAt_(textAt), letters_(letters)
    {
    }

    size_t count() const { return count_; }

    // Whether the row's text starts with the characters of the classes.
    bool startsWith(size_t row, const std::vector<uint8_t>& typedClasses) const
    {
        QString held;
        listedText text = textAt_(row, held);
        if (text.length() < static_cast<int32_t>(typedClasses.size()))
            return false;
        for (size_t i = 0; i < typedClasses.size(); ++i) {
            int byte = text.byteAt(static_cast<int32_t>(i));
            if (byte < 0 || letters_.classOfByte(static_cast<unsigned char>(byte)) != typedClasses[i])
                return false;
        }
        return true;
    }

    // The order of the case folds of the row's first characters against
    // the typed ones', as QString compares them ignoring case.
    int compareFolds(size_t row, const std::vector<uint8_t>& typedClasses) const
    {
        QString held;
        listedText text = textAt_(row, held);
        for (size_t i = 0; i < typedClasses.size(); ++i) {
            if (static_cast<int32_t>(i) == text.length())
                return -1;
            char16_t mine = prefixLetters::fold(text.at(static_cast<int32_t>(i)));
            char16_t theirs = letters_.foldOf(typedClasses[i]);
            if (mine != theirs)
                return mine < theirs ? -1 : 1;
        }
        return 0;
    }

    // The row's key at the collation's first level.
    std::string keyOf(size_t row) const
    {
        QString held;
        listedText text = textAt_(row, held);
        std::u16string chars(static_cast<size_t>(text.length()), u'\0');
        for (int32_t i = 0; i < text.length(); ++i)
            chars[static_cast<size_t>(i)] = text.at(i);
        return letters_.keyOf(chars);
    }

private:
    size_t count_;
    const listedTextAt& textAt_;
    const prefixLetters& letters_;
};

namespace {

// Rows looked at in a run that do not start with the typed text before
// the search asks for the rows' marks.
constexpr int missesBeforeMarks = 32;

// The first of the rows from first to end for which before answers false:
// before answers true for a run of rows at their start.
template <class Before>
size_t firstNotBefore(size_t first, size_t end, const Before& before)
{
    while (first < end) {
        size_t middle = first + (end - first) / 2;
        if (before(middle))
            first = middle + 1;
        else
            end = middle;
    }
    return first;
}

// The order of a row's key against the start of another: 0 where the row's
// starts with it. Keys compare as unsigned bytes, as std::string's do.
int compareStart(const std::string& row, const std::string& start)
{
    int byBytes = row.compare(0, start.size(), start);
    if (byBytes != 0)
        return byBytes;
    return row.size() < start.size() ? -1 : 0;
}

} // namespace

listPrefixSearch::listPrefixSearch(const QLocale& locale) : letters_(locale) {}

const listPrefixSearch& listPrefixSearch::user()
{
    static const listPrefixSearch search(QLocale::system());
    return search;
}

namespace {

// The classes of the typed characters; none where one stands for no
// character a row may hold.
std::optional<std::vector<uint8_t>> classesOf(QStringView typed, const prefixLetters& letters)
{
    std::vector<uint8_t> classes;
    for (QChar c : typed) {
        classes.push_back(letters.classOf(c.unicode()));
        if (classes.back() == prefixLetters::noClass)
            return std::nullopt;
    }
    return classes;
}

} // namespace

// A look along runs of rows for the first that starts with the typed text,
// which, once it has met many that do not, passes over the rows whose
// marks tell that they cannot.
class listPrefixSearch::runScan {
public:
    runScan(const reader& rows, const std::vector<uint8_t>& typedClasses, const marksOf& marks,
            const prefixLetters& letters)
        : rows_(rows), typedClasses_(typedClasses), marks_(marks), letters_(letters)
    {
    }

    long firstIn(size_t first, size_t end)
    {
        marked_ = nullptr;
        bool asked = false;
        for (size_t row = first; row < end; ++row) {
            if (!asked && misses_ >= missesBeforeMarks) {
                askForMarks(row, end);
                asked = true;
            }
            if (marked_) {
                row = marked_->next(row, end, wanted_);
                if (row == end)
                    break;
            }
            if (rows_.startsWith(row, typedClasses_))
                return static_cast<long>(row);
            ++misses_;
        }
        return -1;
    }

private:
    // The marks of the rows of the run left to look at.
    void askForMarks(size_t first, size_t end)
    {
        marked_ = marks_ ? marks_(first, end) : nullptr;
        if (marked_ && marked_->size() != rows_.count())
            marked_ = nullptr;
        wanted_ = prefixMarks::of(typedClasses_, letters_);
    }

    const reader& rows_;
    const std::vector<uint8_t>& typedClasses_;
    const marksOf& marks_;
    const prefixLetters& letters_;
    const prefixMarks* marked_ = nullptr;
    prefixMarks::wanted wanted_;
    int misses_ = 0;
};

long listPrefixSearch::find(size_t count, const listedTextAt& textAt, QStringView typed, size_t from,
                            const marksOf& marks) const
{
    long found = first(count, textAt, typed, from, marks);
    return found >= 0 || from == 0 ? found : first(count, textAt, typed, 0, marks);
}

long listPrefixSearch::first(size_t count, const listedTextAt& textAt, QStringView typed, size_t from,
                             const marksOf& marks) const
{
    std::optional<std::vector<uint8_t>> typedClasses = classesOf(typed, letters_);
    if (from >= count || !typedClasses)
        return -1;
    reader rows(count, textAt, letters_);
    std::vector<run> runs = letters_.firstLevel() ? readingRuns(rows, *typedClasses)
                                                  : std::vector<run>{codesRun(rows, *typedClasses)};
    runScan scan(rows, *typedClasses, marks, letters_);
    for (const run& r : runs) {
        long found = scan.firstIn(std::max(r.first, from), r.end);
        if (found >= 0)
            return found;
    }
    return -1;
}

// The caseless order compares character by character, so the texts whose
// first characters are the typed ones stand together.
listPrefixSearch::run listPrefixSearch::codesRun(const reader& rows, const std::vector<uint8_t>& typedClasses) const
{
    auto order = [&](size_t row) { return rows.compareFolds(row, typedClasses); };
    size_t first = firstNotBefore(0, rows.count(), [&](size_t row) { return order(row) < 0; });
    return {first, firstNotBefore(first, rows.count(), [&](size_t row) { return order(row) <= 0; })};
}

listPrefixSearch::run listPrefixSearch::keyedRun(const reader& rows, run within, const std::string& key) const
{
    if (key.empty())
        return within;
    size_t first = firstNotBefore(within.first, within.end,
                                  [&](size_t row) { return compareStart(rows.keyOf(row), key) < 0; });
    return {first, firstNotBefore(first, within.end,
                                  [&](size_t row) { return compareStart(rows.keyOf(row), key) <= 0; })};
}

// A way of reading the typed text so far: the characters whose reading no
// later one changes (their key), and those that may still join with the
// next ones; and the run of rows whose keys start as the settled ones.
struct listPrefixSearch::reading {
    std::u16string settled;
    std::u16string pending;
    std::string key;
    size_t first;
    size_t end;
};

std::vector<listPrefixSearch::run> listPrefixSearch::readingRuns(const reader& rows,
                                                                 const std::vector<uint8_t>& typedClasses) const
{
    std::vector<reading> readings{{u"", u"", {}, 0, rows.count()}};
    for (uint8_t foldClass : typedClasses) {
        readings = readOn(rows, readings, foldClass);
        if (readings.empty())
            return {};
    }
    std::vector<run> runs;
    for (const reading& r : readings) {
        std::vector<run> ends = endRuns(rows, r);
        runs.insert(runs.end(), ends.begin(), ends.end());
    }
    std::sort(runs.begin(), runs.end(), [](const run& a, const run& b) { return a.first < b.first; });
    std::vector<run> merged;
    for (const run& r : runs) {
        if (!merged.empty() && r.first <= merged.back().end)
            merged.back().end = std::max(merged.back().end, r.end);
        else
            merged.push_back(r);
    }
    return merged;
}

// The readings of one more typed character, a character of its class in
// each case where the collation may read them apart, each reading settled
// as far as no character to come may change it; readings alike are one.
std::vector<listPrefixSearch::reading> listPrefixSearch::readOn(const reader& rows,
                                                                const std::vector<reading>& readings,
                                                                uint8_t foldClass) const
{
    const std::vector<uint8_t>& members = letters_.membersOf(foldClass);
    size_t ways = letters_.casesDiffer(foldClass) ? members.size() : 1;
    std::map<std::pair<std::string, std::u16string>, reading> next;
    for (const reading& before : readings) {
        for (size_t way = 0; way < ways; ++way) {
            reading now = before;
            now.pending += windows1252ToUnicode(members[way]);
            // Where the readings part, each goes on only where rows read
            // so.
            if (settle(now) && ways > 1) {
                run narrowed = keyedRun(rows, {now.first, now.end}, now.key);
                now.first = narrowed.first;
                now.end = narrowed.end;
            }
            if (now.first != now.end)
                next.emplace(std::make_pair(now.key, now.pending), std::move(now));
        }
    }
    std::vector<reading> read;
    for (auto& [how, r] : next)
        read.push_back(std::move(r));
    return read;
}

// The characters pending that no later one may join with go to the settled
// ones, each joined letter whole, and the key follows; whether any went.
bool listPrefixSearch::settle(reading& r) const
{
    size_t settledBefore = r.settled.size();
    while (!r.pending.empty() && !letters_.startsLongerJoin(r.pending)) {
        size_t letter = std::max<size_t>(letters_.joinedAtStart(r.pending), 1);
        r.settled += r.pending.substr(0, letter);
        r.pending.erase(0, letter);
    }
    if (r.settled.size() == settledBefore)
        return false;
    r.key = letters_.keyOf(r.settled);
    return true;
}

// The runs of rows a reading of the whole typed text leads to: where its
// pending characters are read as they are, and where a letter they start
// goes on past the typed text's end.
std::vector<listPrefixSearch::run> listPrefixSearch::endRuns(const reader& rows, const reading& r) const
{
    std::vector<std::u16string> ends{r.pending};
    for (size_t from = 0; from < r.pending.size(); ++from) {
        for (const std::u16string& join : letters_.joinsGoingOn(std::u16string_view(r.pending).substr(from)))
            ends.push_back(r.pending.substr(0, from) + join);
    }
    std::vector<run> runs;
    for (const std::u16string& end : ends) {
        run found = keyedRun(rows, {r.first, r.end}, letters_.keyOf(r.settled + end));
        if (found.first != found.end)
            runs.push_back(found);
    }
    return runs;
}
