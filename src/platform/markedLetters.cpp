#include "platform/markedLetters.h"

#include "foundation/textEncodings.h"
#include "platform/icuCollator.h"

#include <QChar>
#include <QLocale>

#include <unicode/ucol.h>
#include <unicode/ucoleitr.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A collation element's parts as ICU gives them, 32 bits each: a long
// weight goes on in the elements flagged as continuing it.
constexpr uint32_t continuing = 0xC0;

bool continues(uint32_t element) { return (element & continuing) == continuing; }
uint32_t primaryOf(uint32_t element) { return element >> 16; }
uint32_t secondaryOf(uint32_t element) { return (element >> 8) & 0xFF; }
uint32_t tertiaryOf(uint32_t element) { return element & 0xFF; }

// The collation elements of a character; empty when ICU cannot tell.
std::vector<uint32_t> elementsOf(const UCollator* collator, unsigned char byte)
{
    UChar c = windows1252ToUnicode(byte);
    UErrorCode status = U_ZERO_ERROR;
    icuElements elements(ucol_openElements(collator, &c, 1, &status));
    std::vector<uint32_t> all;
    if (U_FAILURE(status))
        return all;
    for (int32_t element = ucol_next(elements.get(), &status); element != UCOL_NULLORDER && U_SUCCESS(status);
         element = ucol_next(elements.get(), &status))
        all.push_back(static_cast<uint32_t>(element));
    if (U_FAILURE(status))
        all.clear();
    return all;
}

// What a letter weighs below its first level: the third-level weight of
// its own element and the second-level weight of its accent (0 for none);
// nothing where it weighs otherwise than a letter with at most one accent.
struct lowerWeights {
    bool letterLike = false;
    uint32_t tertiary = 0;
    uint32_t accent = 0;
};

// common: the second-level weight of a bare letter; small: the third-level
// weight of a small one, which an accent's element has too.
lowerWeights weightsOf(const std::vector<uint32_t>& elements, uint32_t common, uint32_t small)
{
    lowerWeights weights;
    size_t at = 0;
    if (elements.empty() || continues(elements[0]) || primaryOf(elements[0]) == 0 ||
        secondaryOf(elements[0]) != common)
        return weights;
    weights.tertiary = tertiaryOf(elements[0]);
    // The rest of a long first weight, with nothing of the lower levels.
    for (++at; at < elements.size() && continues(elements[at]); ++at) {
        if (secondaryOf(elements[at]) != 0 || (tertiaryOf(elements[at]) & ~continuing) != 0)
            return weights;
    }
    if (at < elements.size()) {
        uint32_t mark = elements[at];
        if (primaryOf(mark) != 0 || secondaryOf(mark) <= common || tertiaryOf(mark) != small)
            return weights;
        weights.accent = secondaryOf(mark);
        ++at;
    }
    weights.letterLike = at == elements.size();
    return weights;
}

int signOf(int r) { return r < 0 ? -1 : r > 0 ? 1 : 0; }

// Texts of the characters the levels know, built to check them against
// the collation: texts of equal first ranks that differ in accents and
// case where each can meet another.
class levelsCheck {
public:
    levelsCheck(const UCollator* collator, const markedLetters& levels, const markedLetters::joinsPair& joins)
        : collator_(collator), levels_(levels), joins_(joins)
    {
    }

    // Whether the levels order a against b as the collation does; texts
    // of two characters the collation may join are passed over.
    bool agrees(const std::string& a, const std::string& b) const
    {
        for (const std::string* text : {&a, &b})
            if (text->size() == 2 && joins_(static_cast<unsigned char>((*text)[0]), static_cast<unsigned char>((*text)[1])))
                return true;
        std::u16string x;
        std::u16string y;
        for (char c : a)
            x += windows1252ToUnicode(static_cast<unsigned char>(c));
        for (char c : b)
            y += windows1252ToUnicode(static_cast<unsigned char>(c));
        int expected = levels_.compare(gstrSlice(a.data(), static_cast<int32_t>(a.size())),
                                       gstrSlice(b.data(), static_cast<int32_t>(b.size())));
        return expected == signOf(ucol_strcoll(collator_, x.data(), static_cast<int32_t>(x.size()), y.data(),
                                               static_cast<int32_t>(y.size())));
    }

    // Each of the firsts against each other, followed by each of the
    // seconds against each other (or by nothing, where seconds is empty).
    bool pairs(const std::string& firsts, const std::string& seconds) const
    {
        for (char x : firsts)
            for (char y : firsts) {
                if (seconds.empty() && !agrees({x}, {y}))
                    return false;
                for (char f : seconds)
                    for (char g : seconds)
                        if (!agrees({x, f}, {y, g}))
                            return false;
            }
        return true;
    }

private:
    const UCollator* collator_;
    const markedLetters& levels_;
    const markedLetters::joinsPair& joins_;
};

} // namespace

markedLetters markedLetters::of(const QLocale& locale, const std::array<uint8_t, 256>& firstRanks, bool capitalsFirst,
                                const joinsPair& joins)
{
    markedLetters none;
    icuCollator collator = openIcuCollator(locale);
    UErrorCode status = U_ZERO_ERROR;
    if (!collator || ucol_getAttribute(collator.get(), UCOL_FRENCH_COLLATION, &status) == UCOL_ON ||
        U_FAILURE(status))
        return none;
    std::array<std::vector<uint32_t>, 256> elements;
    for (unsigned c = 0; c < 256; ++c)
        if (firstRanks[c] != 0)
            elements[c] = elementsOf(collator.get(), static_cast<unsigned char>(c));
    if (elements['a'].empty())
        return none;
    uint32_t common = secondaryOf(elements['a'][0]);
    uint32_t small = tertiaryOf(elements['a'][0]);
    std::array<lowerWeights, 256> weights;
    std::vector<uint32_t> accents;
    for (unsigned c = 0; c < 256; ++c) {
        if (firstRanks[c] == 0)
            continue;
        weights[c] = weightsOf(elements[c], common, small);
        bool capital = weights[c].tertiary != small;
        if (capital && !QChar(windows1252ToUnicode(static_cast<unsigned char>(c))).isUpper())
            weights[c].letterLike = false;
        if (weights[c].letterLike && weights[c].accent != 0)
            accents.push_back(weights[c].accent);
    }
    std::sort(accents.begin(), accents.end());
    accents.erase(std::unique(accents.begin(), accents.end()), accents.end());
    if (accents.size() > accent)
        return none;
    markedLetters levels;
    levels.capitalsFirst_ = capitalsFirst;
    for (unsigned c = 0; c < 256; ++c) {
        if (!weights[c].letterLike)
            continue;
        uint8_t number = 0;
        if (weights[c].accent != 0)
            number = static_cast<uint8_t>(
                1 + (std::lower_bound(accents.begin(), accents.end(), weights[c].accent) - accents.begin()));
        levels.levels_[c] = static_cast<uint8_t>(known | (weights[c].tertiary != small ? capital : 0) | number);
    }
    // Two characters the levels cannot tell apart must be the same to the
    // collation.
    for (unsigned c = 0; c < 256; ++c)
        for (unsigned d = c + 1; d < 256; ++d)
            if (levels.levels_[c] != 0 && levels.levels_[c] == levels.levels_[d] && firstRanks[c] == firstRanks[d] &&
                elements[c] != elements[d])
                levels.levels_[c] = levels.levels_[d] = 0;
    if (!levels.checked(collator.get(), firstRanks, joins))
        return none;
    levels.any_ = std::any_of(levels.levels_.begin(), levels.levels_.end(), [](uint8_t l) { return l != 0; });
    return levels;
}

// Texts of a letter with each accent against one another, alone and
// followed by a letter with each of its accents, a bare letter or nothing;
// and the two cases of each letter against each other, alone, before and
// after a bare and an accented "a" in either case.
bool markedLetters::checked(const UCollator* collator, const std::array<uint8_t, 256>& firstRanks,
                            const joinsPair& joins) const
{
    // Of each first rank, one small letter of each accent; and each letter
    // that has its other case of the same accent, with the two.
    std::map<uint8_t, std::map<uint8_t, std::string>> smalls;
    std::map<uint8_t, std::map<uint8_t, std::string>> cases;
    for (unsigned c = 0; c < 256; ++c) {
        if ((levels_[c] & known) == 0)
            continue;
        uint8_t own = levels_[c] & accent;
        std::string& both = cases[firstRanks[c]][own];
        if (both.size() < 2 && (both.empty() || (levelsOf(static_cast<unsigned char>(both[0])) & capital) !=
                                                    (levels_[c] & capital)))
            both += static_cast<char>(c);
        if ((levels_[c] & capital) == 0 && smalls[firstRanks[c]][own].empty())
            smalls[firstRanks[c]][own] = std::string(1, static_cast<char>(c));
    }
    auto joined = [](const std::map<uint8_t, std::string>& parts) {
        std::string all;
        for (const auto& [number, part] : parts)
            all += part;
        return all;
    };
    levelsCheck check(collator, *this, joins);
    std::vector<std::string> accented;
    for (const auto& [rank, byAccent] : smalls)
        if (byAccent.size() > 1)
            accented.push_back(joined(byAccent));
    if (accented.empty())
        return true;
    std::vector<std::string> followers = accented;
    followers.push_back("b");
    followers.push_back("");
    for (const std::string& seconds : followers) {
        if (!check.pairs("b", seconds))
            return false;
        for (const std::string& firsts : accented)
            if (!check.pairs(firsts, seconds))
                return false;
    }
    // The bare "a" and its first accented one, in either case.
    std::string aCases;
    for (const auto& [number, both] : cases[firstRanks['a']])
        if (aCases.size() < 4)
            aCases += both;
    for (const auto& [rank, byAccent] : cases)
        for (const auto& [number, both] : byAccent) {
            if (both.size() < 2)
                continue;
            for (const std::string& around : {aCases, std::string()}) {
                if (!check.pairs(both, around))
                    return false;
                if (!around.empty() && !check.pairs(around, both))
                    return false;
            }
        }
    return true;
}
