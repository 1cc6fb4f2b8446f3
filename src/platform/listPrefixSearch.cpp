#include "platform/listPrefixSearch.h"

#include "foundation/textEncodings.h"

#include <QLocale>
#include <QVarLengthArray>

#include <unicode/ucol.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A model text's first characters (at most limit) as its window text.
class windowChars {
public:
    windowChars(const gstrSlice& text, qsizetype limit) : chars_(std::min<qsizetype>(text.length(), limit))
    {
        for (qsizetype i = 0; i < chars_.size(); ++i)
            chars_[i] = windows1252ToUnicode(static_cast<unsigned char>(text[static_cast<int32_t>(i)]));
    }

    QStringView view() const { return QStringView(chars_.data(), chars_.size()); }

private:
    QVarLengthArray<char16_t, 128> chars_;
};

// Whether the text starts with typed, case ignored as QString ignores it.
bool startsWithTyped(const gstrSlice& text, QStringView typed)
{
    if (text.length() < typed.size())
        return false;
    return windowChars(text, typed.size()).view().compare(typed, Qt::CaseInsensitive) == 0;
}

// The key of a text at the collation's first level, without ICU's closing
// zero.
std::vector<uint8_t> firstLevelKey(UCollator* collator, QStringView text)
{
    std::vector<uint8_t> key(64);
    const auto* chars = reinterpret_cast<const UChar*>(text.utf16());
    auto length = static_cast<int32_t>(text.size());
    auto made = ucol_getSortKey(collator, chars, length, key.data(), static_cast<int32_t>(key.size()));
    if (made > static_cast<int32_t>(key.size())) {
        key.resize(static_cast<size_t>(made));
        made = ucol_getSortKey(collator, chars, length, key.data(), made);
    }
    key.resize(made > 0 ? static_cast<size_t>(made - 1) : 0);
    return key;
}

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

} // namespace

listPrefixSearch::listPrefixSearch(const QLocale& locale) : byCodes_(locale.language() == QLocale::C)
{
    if (!byCodes_)
        firstLevel_ = openIcuCollator(locale, true);
}

listPrefixSearch::~listPrefixSearch() = default;

const listPrefixSearch& listPrefixSearch::user()
{
    static const listPrefixSearch search(QLocale::system());
    return search;
}

long listPrefixSearch::find(size_t count, const std::function<gstrSlice(size_t)>& textAt, QStringView typed,
                            size_t from) const
{
    run rows = runOf(count, textAt, typed);
    for (size_t row = std::max(rows.first, from); row < rows.end; ++row) {
        if (startsWithTyped(textAt(row), typed))
            return static_cast<long>(row);
    }
    for (size_t row = rows.first; row < std::min(from, rows.end); ++row) {
        if (startsWithTyped(textAt(row), typed))
            return static_cast<long>(row);
    }
    return -1;
}

listPrefixSearch::run listPrefixSearch::runOf(size_t count, const std::function<gstrSlice(size_t)>& textAt,
                                              QStringView typed) const
{
    if (byCodes_)
        return codesRun(count, textAt, typed);
    if (firstLevel_)
        return collatedRun(count, textAt, typed);
    return {0, count};
}

// The caseless order compares character by character, so the texts whose
// first characters are the typed ones stand together.
listPrefixSearch::run listPrefixSearch::codesRun(size_t count, const std::function<gstrSlice(size_t)>& textAt,
                                                 QStringView typed) const
{
    auto order = [&](size_t row) {
        return windowChars(textAt(row), typed.size()).view().compare(typed, Qt::CaseInsensitive);
    };
    size_t first = firstNotBefore(0, count, [&](size_t row) { return order(row) < 0; });
    return {first, firstNotBefore(first, count, [&](size_t row) { return order(row) <= 0; })};
}

// The order compares texts by their first-level keys before anything else,
// and the key of a text that starts with the typed one starts with the typed
// text's key: those keys stand together.
listPrefixSearch::run listPrefixSearch::collatedRun(size_t count, const std::function<gstrSlice(size_t)>& textAt,
                                                    QStringView typed) const
{
    std::vector<uint8_t> typedKey = firstLevelKey(firstLevel_.get(), typed);
    if (typedKey.empty())
        return {0, count};
    auto order = [&](size_t row) {
        gstrSlice text = textAt(row);
        std::vector<uint8_t> key = firstLevelKey(firstLevel_.get(), windowChars(text, text.length()).view());
        size_t common = std::min(key.size(), typedKey.size());
        int byBytes = common == 0 ? 0 : std::memcmp(key.data(), typedKey.data(), common);
        if (byBytes != 0)
            return byBytes;
        return key.size() < typedKey.size() ? -1 : 0;
    };
    size_t first = firstNotBefore(0, count, [&](size_t row) { return order(row) < 0; });
    return {first, firstNotBefore(first, count, [&](size_t row) { return order(row) <= 0; })};
}
