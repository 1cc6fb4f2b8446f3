#include "platform/sortedItems.h"

#include "foundation/textEncodings.h"

#include "platform/sharedListModel.h"
#include "platform/textCodec.h"

#include <QCollator>
#include <QComboBox>
#include <QListWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <numeric>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// What inserting one item at a time after its equals gives: the order the
// lists of station objects have always had.
std::vector<listedItem> insertedOneByOne(const std::vector<listedItem>& items, listOrder order)
{
    std::vector<listedItem> list;
    for (const listedItem& item : items) {
        size_t at = 0;
        while (at < list.size() &&
               (order == listOrder::caseless ? QString::compare(list[at].text, item.text, Qt::CaseInsensitive)
                                             : compareCollated(list[at].text, item.text)) <= 0)
            ++at;
        list.insert(list.begin() + static_cast<long>(at), item);
    }
    return list;
}

std::vector<int> tagsOf(const std::vector<listedItem>& items)
{
    std::vector<int> tags;
    for (const listedItem& item : items)
        tags.push_back(item.data.toInt());
    return tags;
}

std::vector<listedItem> sample()
{
    // Punctuation between the two cases of the letters, prefixes of one
    // another, texts that differ only past a common ASCII start, texts that
    // share their first eight characters, and texts that differ from ASCII
    // ones only by a character that folds to ASCII (the Kelvin sign, the
    // long s) or by one that does not, at the start or further on.
    const char* texts[] = {"pump", "Valve 2", "PUMP", "alarm", "valve 10", "", "Pump", "b", "A", "valve 2", "Ä",
                           "A_", "a[", "AZ", "a`", "pump1", "VALVEÉ 3", "valveé 1", "äa", "Äb", "valve",
                           "Pressure high", "PRESSURE", "pressure low", "pressures", "Pressure", "\u212Aey", "key",
                           "kEZ", "ſa", "pumpſ", "pumps", "pumpÄ", "[x", "pressureſ", "PRESSUREK", "pressure\u212A"};
    std::vector<listedItem> items;
    for (const char* text : texts)
        items.push_back({QString::fromUtf8(text), QVariant(static_cast<int>(items.size()))});
    return items;
}

TEST(sortedItems, SortingOnceGivesTheOrderOfInsertingOneByOne)
{
    for (listOrder order : {listOrder::caseless, listOrder::collated}) {
        SCOPED_TRACE(order == listOrder::caseless ? "caseless" : "collated");
        std::vector<listedItem> items = sample();
        std::vector<listedItem> expected = insertedOneByOne(items, order);
        // Shared items sort as listed ones do; their object is the tag.
        std::vector<sharedItem> shared;
        for (const listedItem& item : items)
            shared.push_back({item.text, reinterpret_cast<void*>(static_cast<intptr_t>(item.data.toInt()))});
        sortListedItems(items, order);
        EXPECT_EQ(tagsOf(items), tagsOf(expected));
        sortListedItems(shared, order);
        std::vector<int> sharedTags;
        for (const sharedItem& item : shared)
            sharedTags.push_back(static_cast<int>(reinterpret_cast<intptr_t>(item.object)));
        EXPECT_EQ(sharedTags, tagsOf(expected));
    }
}

// A language, and the letters its texts are written with besides ASCII's
// (Windows-1252 bytes): those it writes with two or three characters and
// sorts as one, and its accented ones.
struct language {
    const char* locale;
    std::vector<std::string> letters;
};

const language languages[] = {
    {"hu_HU", {"cs", "dz", "dzs", "gy", "ly", "ny", "sz", "ty", "zs", "ccs", "ggy", "ssz", "\xE1", "\xF6", "\xDC"}},
    {"hr_HR", {"lj", "nj", "d\x9E", "D\x8E", "\x9A", "\x8A", "\x9E"}},
    {"sr_Latn_RS", {"lj", "nj", "d\x9E", "\x9A", "\x9E"}},
    {"sq_AL", {"dh", "gj", "ll", "nj", "rr", "sh", "th", "xh", "zh", "\xEB", "\xC7"}},
    {"cs_CZ", {"ch", "cH", "\x9A", "\x9E", "\xE1", "\xED"}},
    {"cy_GB", {"ch", "dd", "ff", "ng", "ll", "ph", "rh", "th", "\xE2", "\xF4"}},
    {"da_DK", {"aa", "\xE6", "\xF8", "\xE5", "\xC5", "\xC6"}},
    {"nb_NO", {"aa", "\xE6", "\xF8", "\xE5", "\xD8"}},
    {"tr_TR", {"i", "I", "\xE7", "\xF6", "\xFC", "\xD6"}},
    {"az_AZ", {"i", "I", "q", "x", "\xE7", "\xF6", "\xFC"}},
    {"de_DE", {"\xE4", "\xF6", "\xFC", "\xDF", "\xC4", "ss"}},
    {"fr_FR", {"\xE9", "\xE8", "\xEA", "\xE7", "\x9C", "\xE6", "\xC9"}},
    {"sv_SE", {"\xE5", "\xE4", "\xF6", "w", "v", "\xC5"}},
    {"pl_PL", {"\xF3", "\xD3", "ch", "cz", "rz", "sz"}},
    {"en_US", {"\xE9", "\xC6", "\xF1"}},
    {"es_ES", {"ll", "ch", "\xF1", "\xD1", "\xE1"}},
    {"sk_SK", {"ch", "\xE4", "\xF4", "\x9A", "\x9E"}},
    {"fi_FI", {"\xE5", "\xE4", "\xF6", "w", "v"}},
    {"nl_NL", {"ij", "IJ", "\xEB", "\xEF"}},
    {"lt_LT", {"y", "i", "\x9A", "\x9E", "ch"}},
    {"is_IS", {"\xE1", "\xF0", "\xFE", "\xE6", "\xF6", "\xC1", "\xDE", "\xB0", "\xA7", "\xBD", "\x97"}},
};

// Letters of Windows-1252 that most collations weigh alike at their first
// level, each group's in its bytes.
const char* const variants[] = {"a\xE0\xE1\xE2\xE3\xE4\xE5\xAA" "A\xC0\xC1\xC2\xC3\xC4\xC5",
                                "e\xE8\xE9\xEA\xEB" "E\xC8\xC9\xCA\xCB",
                                "i\xEC\xED\xEE\xEFyI\xCC\xCD\xCE\xCFY",
                                "o\xF2\xF3\xF4\xF5\xF6\xF8\xBA" "O\xD2\xD3\xD4\xD5\xD6\xD8",
                                "u\xF9\xFA\xFB\xFCU\xD9\xDA\xDB\xDC",
                                "y\xFD\xFFY\xDD\x9F",
                                "c\xE7" "C\xC7",
                                "n\xF1N\xD1",
                                "s\x9A\xDFS\x8A",
                                "z\x9EZ\x8E",
                                "d\xF0" "D\xD0",
                                "t\xFET\xDE",
                                "\xE6\xC6\x9C\x8C"};

// The text with one of its letters, where it has one of a group, changed
// to another of the group.
std::string varied(std::string text, size_t at, size_t pick)
{
    if (text.empty())
        return text;
    char& c = text[at % text.size()];
    for (std::string_view group : variants) {
        if (group.find(c) != std::string_view::npos) {
            c = group[pick % group.size()];
            break;
        }
    }
    return text;
}

// Texts of a language: its letters among printable ASCII characters, in
// either case, and now and then any letter of Windows-1252; texts that are
// equal, equal but for case or for an accent, or start others (past the
// first sixteen characters too); now and then a character outside
// printable ASCII that the collation passes over or places otherwise (a
// soft hyphen, a no-break space, a tab, a euro sign); with anyByteIn, one
// character in that many any byte but NUL.
std::vector<std::string> textsOf(const language& lang, unsigned seed, size_t anyByteIn = 0)
{
    std::mt19937 random(seed);
    auto below = [&random](size_t n) { return static_cast<size_t>(random() % n); };
    auto flipCase = [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    };
    const std::string starts[] = {"", "", "", "Pump station north ", "pump station north 1", "Valve", "a", "-", " ", "\xAD"};
    const std::string others[] = {"\xAD", "\xA0", "\t", "\x80", "\xE9", "\xFF"};
    std::vector<std::string> texts;
    for (int i = 0; i < 1500; ++i) {
        size_t kind = below(8);
        if (!texts.empty() && kind < 3) {
            std::string earlier = texts[below(texts.size())];
            if (kind == 1 && !earlier.empty())
                for (int flips = 1 + static_cast<int>(below(2)); flips > 0; --flips) {
                    char& c = earlier[below(earlier.size())];
                    c = flipCase(c);
                }
            if (kind == 1 && below(2) == 0)
                earlier = varied(earlier, below(64), below(64));
            if (kind == 2)
                earlier.resize(below(earlier.size() + 1));
            texts.push_back(earlier);
            continue;
        }
        std::string text = starts[below(std::size(starts))];
        for (size_t n = below(7); n > 0; --n) {
            if (anyByteIn != 0 && below(anyByteIn) == 0) {
                text += static_cast<char>(1 + below(255));
            } else if (below(40) == 0) {
                text += others[below(std::size(others))];
            } else if (below(6) == 0) {
                std::string_view group = variants[below(std::size(variants))];
                text += group[below(group.size())];
            } else if (below(3) == 0) {
                std::string letter = lang.letters[below(lang.letters.size())];
                size_t shape = below(4);
                for (size_t k = 0; k < letter.size(); ++k)
                    if (shape == 1 ? k == 0 : shape == 2 || (shape == 3 && below(2) == 0))
                        letter[k] = flipCase(letter[k]);
                text += letter;
            } else {
                text += static_cast<char>(' ' + below(95));
            }
        }
        texts.push_back(text);
    }
    return texts;
}

gstrSlice sliceOf(const std::string& text) { return gstrSlice(text.data(), static_cast<int32_t>(text.size())); }

// Where a sort gave its ties: whether each text of its order equals the
// one before it, as equal(a, b) finds the texts at a and b.
template <class Equal>
void expectTies(const std::vector<bool>& ties, const std::vector<uint32_t>& order, const Equal& equal)
{
    if (ties.empty())
        return;
    ASSERT_EQ(ties.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i)
        ASSERT_EQ(ties[i], i > 0 && equal(order[i - 1], order[i])) << "at " << i;
}

// The sorts of the texts in the locale are a stable sort by its collation
// with case, QCollator's default, whether the texts are read in their order
// or in that of holders lying elsewhere; the ties the sort gives are the
// Texts a big station repeats many times over, as it does its names: runs
// of a few texts alike but for case or their last characters, past what a
// key holds, each text's copies spread among the others'; texts alike but
// for case that end where a key's characters do, among longer ones they
// start, and texts a character longer than a key holds that differ in it
// alone; a run of more texts than a run of few; and a run of dozens of
// texts, each with copies.
std::vector<std::string> repeatedTexts()
{
    const char* const few[] = {"Gate house east wing no A1", "Gate house east wing no a1",
                               "gate house east wing no A1", "Gate house east wing no A2", "ji", "Ji"};
    const std::string sixteen[] = {"Tank level south", "TANK level south"};
    std::vector<std::string> texts;
    for (int copy = 0; copy < 40; ++copy) {
        for (const char* text : few)
            texts.push_back(text);
        texts.push_back("Tank level south side 1" + std::to_string(copy % 12));
        texts.push_back(sixteen[copy % 3 == 0]);
    }
    for (int copy = 0; copy < 360; ++copy)
        texts.push_back((copy % 4 ? "Compressor" : "COMPRESSOR") + std::string(" house north side unit ") +
                        std::to_string(copy % 18));
    return texts;
}

// collator's. Whether it gave them.
bool expectCollatorsOrder(const QLocale& locale, const std::vector<std::string>& texts, unsigned seed)
{
    QCollator collator(locale);
    auto textAt = [&texts](size_t i) { return sliceOf(texts[i]); };
    auto compare = [&](uint32_t a, uint32_t b) { return collator.compare(toUiText(textAt(a)), toUiText(textAt(b))); };
    std::vector<uint32_t> expected(texts.size());
    std::iota(expected.begin(), expected.end(), uint32_t{0});
    std::stable_sort(expected.begin(), expected.end(), [&](uint32_t a, uint32_t b) { return compare(a, b) < 0; });
    EXPECT_EQ(collatedOrder(texts.size(), textAt, locale), expected);
    // The same texts held by objects that lie in memory in another order.
    std::vector<size_t> where(texts.size());
    std::iota(where.begin(), where.end(), size_t{0});
    std::shuffle(where.begin(), where.end(), std::mt19937(seed));
    std::vector<std::string> held(texts.size());
    std::vector<const void*> holders;
    for (size_t i = 0; i < texts.size(); ++i) {
        held[where[i]] = texts[i];
        holders.push_back(&held[where[i]]);
    }
    heldTexts textsHeld{holders, [](const void* holder) { return sliceOf(*static_cast<const std::string*>(holder)); }};
    std::vector<bool> ties{true};
    EXPECT_EQ(listCollation(locale).sorted(textsHeld, &ties), expected);
    expectTies(ties, expected, [&](uint32_t a, uint32_t b) { return compare(a, b) == 0; });
    return !ties.empty();
}

// The order of a list of station objects in each language is a stable sort
// by the language's collation with case, QCollator's default: texts the
// characters' ranks order, texts only the collation's keys order, and the
// two merged.
TEST(sortedItems, CollatedOrderIsAStableSortByTheLanguagesCollation)
{
    unsigned seed = 67;
    for (const language& lang : languages) {
        SCOPED_TRACE(lang.locale);
        std::vector<std::string> texts = textsOf(lang, ++seed);
        // Texts longer than most, whose keys take more room than a text's
        // usually does.
        for (const char* tail : {"b", "a", "\xE9"})
            texts.push_back(std::string(300, '\xE9') + lang.letters.front() + tail);
        texts.push_back(std::string("Pump").append(400, 'x'));
        // Texts longer than a key counts, alike but for their length or
        // their last letter.
        for (const char* end : {"", "x", "\xE9", "e"})
            texts.push_back(std::string(70000, 'x') + end);
        // Texts that first differ at their tenth character, by letters
        // late in the alphabet, and by an accent only past it; an accented
        // letter after or before one it may join; the empty text and texts
        // of a character the collation passes over, which it puts after it.
        for (const char* text : {"Pump statz", "Pump stata", "Pump statY1", "Pump statya", "Pump stat\xFD" "a",
                                 "Pump stat\xFD\xE9", "Pump statyea", "a\xE0", "\xE0" "a", "aa", "ab", "c\xE7",
                                 "\xE7h", "ch", "ci", "dz\x9E", "d\x9E", "l\xB7l", "", "\xAD", "\xAD\xAD", "\xAD"})
            texts.push_back(text);
        EXPECT_TRUE(expectCollatorsOrder(QLocale(QString::fromLatin1(lang.locale)), texts, seed));
    }
}

// Texts of letters, digits and blanks alone, as most names and tags are,
// are sorted with their ties in every language, equal but for case or not
// at all, and so are many copies of a few.
TEST(sortedItems, SortOfPlainTextsFindsTheirTies)
{
    unsigned seed = 97;
    for (const language& lang : languages) {
        SCOPED_TRACE(lang.locale);
        std::vector<std::string> texts;
        auto plain = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == ' '; };
        for (std::string& text : textsOf(lang, ++seed)) {
            if (std::all_of(text.begin(), text.end(), plain))
                texts.push_back(std::move(text));
        }
        for (const char* text : {"Pump station north 12", "Pump station north 12", "pump station north 12",
                                 "Pump station north 1", "Pump station north 120"})
            texts.push_back(text);
        for (std::string& text : repeatedTexts())
            texts.push_back(std::move(text));
        EXPECT_TRUE(expectCollatorsOrder(QLocale(QString::fromLatin1(lang.locale)), texts, seed));
    }
}

// Texts of every byte of Windows-1252, as a station written in another
// language than the user's holds, or one whose UTF-8 texts were read as
// Windows-1252: symbols, foreign letters, letters a collation reads as two
// (an "ae", a "1/4") and characters it passes over, among the language's
// own letters. Texts of one character next to another, or of equal first
// weights ("\xC6" and "AE"), and texts whose characters a collation reads
// as more than they are past the first fifteen, all in the collation's order.
TEST(sortedItems, CollatedOrderOfTextsOfEveryByteIsTheCollators)
{
    const char* const locales[] = {"en_US", "da_DK", "lt_LT", "tr_TR", "hu_HU", "cy_GB", "de_DE",
                                   "fr_FR", "ja_JP", "is_IS", "cs_CZ", "sv_SE", "es_ES"};
    unsigned seed = 167;
    for (const char* name : locales) {
        SCOPED_TRACE(name);
        const language* own = std::find_if(std::begin(languages), std::end(languages), [name](const language& l) {
            return std::string_view(l.locale) == name;
        });
        language lang{name, own != std::end(languages) ? own->letters : std::vector<std::string>{"\xE6", "\xDE"}};
        std::vector<std::string> texts = textsOf(lang, ++seed, 3);
        for (unsigned byte = 1; byte < 256; ++byte)
            for (const char* around : {"", "a", "\xE6"})
                texts.push_back(std::string(around) + static_cast<char>(byte));
        for (const char* text : {"\xC6", "AE", "ae", "\xE6" "a", "\xBC", "1/4", "1\xBD", "\x85", "...", "a\xAD" "b",
                                 "ab", "\xAD", "\x01", "\x99", "TM", "Pump station \xE6\xE6x", "Pump station \xE6\xE6y",
                                 "Pump station aex", "Pump station \xE6" "ey", "Pump station \xB0\x97\xA5",
                                 "\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDFy", "\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDFx",
                                 "\xBC\xBC\xBC\xBC\xBC" "b", "\xBC\xBC\xBC\xBC\xBC" "a"})
            texts.push_back(text);
        expectCollatorsOrder(QLocale(QString::fromLatin1(name)), texts, seed);
    }
}

// A Windows-1252 letter in its other case; any other character as it is.
char otherCase(char c)
{
    auto byte = static_cast<unsigned char>(c);
    QChar letter(windows1252ToUnicode(byte));
    QChar other = letter.isUpper() ? letter.toLower() : letter.toUpper();
    for (unsigned candidate = 0; candidate < 256; ++candidate)
        if (other != letter && windows1252ToUnicode(static_cast<unsigned char>(candidate)) == other.unicode())
            return static_cast<char>(candidate);
    return c;
}

// The names of a plant that names its points by where they stand: tags of
// 30 to 60 characters that share long starts, thousands of them alike in
// their first 24 characters and told apart past them, numbers padded or
// not; titles that say the same in a sentence, a few of them over many
// texts, equal but for case or accents past their 24th character; words
// of Czech, Swedish, German, Hungarian, Turkish, French and Danish in their
// letters of Windows-1252. Where a key's characters end (24, 32, 40, 48),
// a letter the language joins ("ch", "dzs", "ssz", "aa"), a letter it reads
// as two ("\xDF", "\xE6"), a character it passes over (a soft hyphen) and
// one it tailors ("I", "y") stand across or at the end, and texts end.
std::vector<std::string> plantTexts(unsigned seed)
{
    std::mt19937 random(seed);
    auto below = [&random](size_t n) { return static_cast<size_t>(random() % n); };
    const char* const areas[] = {"NORTH_BASIN", "NORTH_BASIN", "NORTH_BASIN", "SOUTH_BASIN", "INTAKE",
                                 "\x8A" "ACHTA", "N\xC1" "DR\x8E", "\xC5TERLOPP", "\xDC" "BERLAUF", "CSATORNA",
                                 "\xC7" "AMUR", "R\xC9SERVOIR", "STRA\xDF" "E", "VANDL\xD8" "B"};
    const char* const equipment[] = {"PUMP", "PUMP", "VALVE", "MOTOR", "CHILLER", "SZELEP", "G\xD6STERGE",
                                     "\xC9LECTROVANNE", "C\x8CUR", "AAKANDE", "PILE", "DZSUNGEL"};
    const char* const measures[] = {"DISCHARGE_PRESSURE", "FLOW", "LEVEL", "TLAK", "FL\xD6" "DE", "NYOM\xC1S",
                                   "BASIN\xC7", "D\xC9" "BIT", "\xD6L\xC7\xDC" "M", "STR\xD6MUNG", "Ilk", "yield"};
    const char* const suffixes[] = {"PV", "SP", "HI_ALM", "LO_ALM", "CMD", "ch", "Ch", "aa", "ssz", "\xAD" "x"};
    auto number = [&](size_t n, size_t width, bool padded) {
        std::string digits = std::to_string(n);
        if (padded && digits.size() < width)
            digits.insert(0, width - digits.size(), '0');
        return digits;
    };
    std::vector<std::string> texts;
    for (int i = 0; i < 2500; ++i) {
        bool padded = below(3) != 0;
        std::string tag = "SITE" + number(1 + below(3), 2, padded) + "." + areas[below(std::size(areas))] + ".LINE" +
                          number(1 + below(12), 2, padded) + "." + equipment[below(std::size(equipment))] +
                          number(1 + below(200), 4, padded) + "." + measures[below(std::size(measures))] + "_" +
                          suffixes[below(std::size(suffixes))];
        texts.push_back(tag);
    }
    // Texts that reach a key's end with what the language reads as one,
    // passes over or reads as two, each also with its letters' case
    // changed there.
    const std::string start = "SITE01.NORTH_BASIN.LINE";
    const char* const across[] = {"ch", "CH", "cH", "dzs", "ssz", "aa", "Aa", "\xAD", "\xDF", "\xE6", "I", "i",
                                  "y", "\xE9", "e", "E", "\xC9", "ll", "cs", "zs", "\x9C"};
    for (size_t end : {24u, 32u, 40u, 48u}) {
        for (const char* letters : across) {
            for (size_t before = 0; before < 3; ++before) {
                std::string text = start;
                while (text.size() + before < end)
                    text += "ABCDEFGH"[text.size() % 8];
                text += letters;
                texts.push_back(text);
                texts.push_back(text + "1");
                texts.push_back(text.substr(0, end));
            }
        }
    }
    // Titles: a few over many texts, some equal but for the case or the
    // accent of a letter past the 24th, some longer than 64 characters.
    const char* const titles[] = {"Discharge pressure high alarm, pump 142, north basin, line 7",
                                  "Discharge pressure high alarm, pump 142, north basin, line 17",
                                  "Discharge pressure high alarm, pump 14, north basin, line 7",
                                  "D\xE9" "bit de l'\xE9lectrovanne 3, bassin nord, ligne 7 et suivantes",
                                  "F\xFCllstand \xDC" "berlauf Stra\xDF" "e, Linie 7, Pumpe 142 Nord",
                                  "Discharge pressure",
                                  "Discharge pressure high alarm, pump 142, north basin, line 7 and line 8, "
                                  "the longest of the titles"};
    for (int i = 0; i < 1500; ++i) {
        std::string title = titles[below(std::size(titles))];
        if (title.size() > 24 && below(2) == 0) {
            size_t at = 24 + below(title.size() - 24);
            char& c = title[at];
            if (below(2) == 0)
                c = otherCase(c);
            else
                title = varied(title, at, below(64));
        }
        texts.push_back(title);
    }
    std::shuffle(texts.begin(), texts.end(), random);
    return texts;
}

// The list of station objects' order of the texts in the locale: a stable
// sort by its collation (listCollation::compare), read in their order or
// through holders elsewhere, with their ties; sorted as given, ascending
// and descending.
void expectCollationsOrder(const char* name, std::vector<std::string> texts)
{
    QLocale locale(QString::fromLatin1(name));
    listCollation listed(locale);
    auto compare = [&](uint32_t a, uint32_t b) {
        return listed.compare(QStringView(toUiText(sliceOf(texts[a]))), QStringView(toUiText(sliceOf(texts[b]))));
    };
    for (int shape = 0; shape < 3; ++shape) {
        SCOPED_TRACE(shape);
        std::vector<uint32_t> expected(texts.size());
        std::iota(expected.begin(), expected.end(), uint32_t{0});
        std::stable_sort(expected.begin(), expected.end(), [&](uint32_t a, uint32_t b) { return compare(a, b) < 0; });
        auto textAt = [&texts](size_t i) { return sliceOf(texts[i]); };
        EXPECT_EQ(collatedOrder(texts.size(), textAt, locale), expected);
        std::vector<const void*> holders;
        for (const std::string& text : texts)
            holders.push_back(&text);
        heldTexts held{holders, [](const void* holder) { return sliceOf(*static_cast<const std::string*>(holder)); }};
        std::vector<bool> ties;
        EXPECT_EQ(listed.sorted(held, &ties), expected);
        ASSERT_FALSE(ties.empty());
        expectTies(ties, expected, [&](uint32_t a, uint32_t b) { return compare(a, b) == 0; });
        // The same texts sorted, then from the last.
        std::vector<std::string> next;
        for (size_t k = 0; k < expected.size(); ++k)
            next.push_back(texts[expected[shape == 0 ? k : expected.size() - 1 - k]]);
        texts = std::move(next);
    }
}

// Half the texts, and for each two of its starts, of up to 24 characters:
// a list whose names mostly end within the first 24 characters, with long
// ones among them that share their starts.
std::vector<std::string> mostlyShort(std::vector<std::string> texts)
{
    texts.resize(texts.size() / 2);
    const size_t count = texts.size();
    for (size_t i = 0; i < count; ++i) {
        const std::string text = texts[i];
        texts.push_back(text.substr(0, 1 + i % 24));
        texts.push_back(text.substr(0, 24 - i % 8));
    }
    return texts;
}

// The plant's names in each language the stations are written in, and in
// C: alone, most of them long, and among more short ones.
TEST(sortedItems, NamesAlikeInTheirFirst24CharactersAreInTheCollationsOrder)
{
    const char* const locales[] = {"en_US", "C", "cs_CZ", "hu_HU", "sv_SE", "de_DE",
                                   "tr_TR", "lt_LT", "da_DK", "fr_FR"};
    unsigned seed = 2400;
    for (const char* name : locales) {
        SCOPED_TRACE(name);
        expectCollationsOrder(name, plantTexts(++seed));
        SCOPED_TRACE("mostly short");
        expectCollationsOrder(name, mostlyShort(plantTexts(++seed)));
    }
}

// Texts in groups that differ only by accents or case, as names copied and
// then corrected are: short ones, ones longer than the keys hold, ones
// whose accents come late in a long text, in each language.
TEST(sortedItems, TextsDifferingOnlyByAccentsOrCaseAreInTheCollatorsOrder)
{
    unsigned seed = 211;
    for (const language& lang : languages) {
        SCOPED_TRACE(lang.locale);
        std::mt19937 random(++seed);
        auto below = [&random](size_t n) { return static_cast<size_t>(random() % n); };
        const std::string letters = "aeiouycnszdt_0 AEIOUYCNSZDT";
        std::vector<std::string> texts;
        for (int group = 0; group < 300; ++group) {
            size_t length = group % 10 == 0 ? 500 + below(40) : 1 + below(group % 3 == 0 ? 40 : 16);
            std::string text;
            for (size_t n = length; n > 0; --n)
                text += letters[below(letters.size())];
            texts.push_back(text);
            for (size_t n = 1 + below(4); n > 0; --n) {
                std::string variant = text;
                for (size_t changes = 1 + below(3); changes > 0; --changes) {
                    size_t at = below(3) == 0 ? variant.size() - 1 - below(std::min<size_t>(variant.size(), 30))
                                              : below(variant.size());
                    variant = varied(variant, at, below(64));
                    if (below(3) == 0)
                        variant[at] = otherCase(variant[at]);
                }
                texts.push_back(variant);
            }
        }
        std::shuffle(texts.begin(), texts.end(), random);
        EXPECT_TRUE(expectCollatorsOrder(QLocale(QString::fromLatin1(lang.locale)), texts, seed));
    }
}

// A text with one or two of its characters changed: to another character,
// to a letter of the language, or to the other case.
std::string nearTo(std::string text, const language& lang, std::mt19937& random)
{
    auto below = [&random](size_t n) { return static_cast<size_t>(random() % n); };
    for (size_t changes = 1 + below(2); changes > 0 && !text.empty(); --changes) {
        size_t at = below(text.size());
        size_t how = below(3);
        if (how == 0)
            text[at] = static_cast<char>(' ' + below(95));
        else if (how == 1)
            text.replace(at, 1, lang.letters[below(lang.letters.size())]);
        else
            text[at] = static_cast<char>(text[at] ^ (((text[at] | 32) >= 'a' && (text[at] | 32) <= 'z') ? 32 : 0));
    }
    return text;
}

// One text against another, and whether they are equal, in each language,
// as its collation with case finds them: each text against the next in the
// collation's order and against one that differs from it in a character or
// two. A list keeps its order through inserts and renames by these.
TEST(sortedItems, ListedComparisonIsTheLanguagesCollation)
{
    unsigned seed = 6700;
    for (const language& lang : languages) {
        SCOPED_TRACE(lang.locale);
        QLocale locale(QString::fromLatin1(lang.locale));
        QCollator collator(locale);
        listCollation listed(locale);
        std::vector<std::string> texts = textsOf(lang, ++seed);
        std::stable_sort(texts.begin(), texts.end(), [&](const std::string& a, const std::string& b) {
            return collator.compare(toUiText(sliceOf(a)), toUiText(sliceOf(b))) < 0;
        });
        std::mt19937 random(seed);
        for (size_t i = 0; i + 1 < texts.size(); ++i) {
            for (const std::string& other : {texts[i + 1], nearTo(texts[i], lang, random)}) {
                gstrSlice a = sliceOf(texts[i]);
                gstrSlice b = sliceOf(other);
                int expected = collator.compare(toUiText(a), toUiText(b));
                expected = expected < 0 ? -1 : expected > 0 ? 1 : 0;
                ASSERT_EQ(listed.compare(a, b), expected) << texts[i] << " | " << other;
                ASSERT_EQ(listed.compare(b, a), -expected) << texts[i] << " | " << other;
                ASSERT_EQ(listed.equal(a, b), expected == 0) << texts[i] << " | " << other;
            }
        }
    }
}

// The C locale collates by the characters' codes: ignoring case first,
// as QString's case-insensitive comparison does, then with case. POSIX and
// C.UTF-8 are the C locale.
TEST(sortedItems, CLocaleOrdersByCodesIgnoringCaseFirst)
{
    for (const char* name : {"C", "POSIX", "C.UTF-8"})
        EXPECT_EQ(QLocale(QString::fromLatin1(name)), QLocale::c()) << name;
    const language plain{"C", {"\xE9", "\xC9", "\xE4", "\xC4"}};
    // Texts of every byte, whose case folds are other characters' or none
    // of Windows-1252's (a micro sign).
    std::vector<std::string> texts = textsOf(plain, 61, 3);
    for (std::string& text : repeatedTexts())
        texts.push_back(std::move(text));
    for (unsigned byte = 1; byte < 256; ++byte)
        for (const char* around : {"", "a", "A"})
            texts.push_back(std::string(around) + static_cast<char>(byte));
    auto uiAt = [&texts](size_t i) { return toUiText(sliceOf(texts[i])); };
    auto before = [&](uint32_t a, uint32_t b) {
        int order = QString::compare(uiAt(a), uiAt(b), Qt::CaseInsensitive);
        return order != 0 ? order < 0 : QString::compare(uiAt(a), uiAt(b), Qt::CaseSensitive) < 0;
    };
    std::vector<uint32_t> expected(texts.size());
    std::iota(expected.begin(), expected.end(), uint32_t{0});
    std::stable_sort(expected.begin(), expected.end(), before);
    EXPECT_EQ(collatedOrder(
                  texts.size(), [&texts](size_t i) { return sliceOf(texts[i]); }, QLocale::c()),
              expected);
    listCollation listed(QLocale::c());
    std::vector<bool> ties;
    EXPECT_EQ(listed.sorted(
                  texts.size(), [&texts](size_t i) { return sliceOf(texts[i]); }, &ties),
              expected);
    std::vector<const void*> holders;
    for (const std::string& text : texts)
        holders.push_back(&text);
    std::vector<bool> heldTies;
    EXPECT_EQ(listed.sorted(heldTexts{holders,
                                      [](const void* holder) { return sliceOf(*static_cast<const std::string*>(holder)); }},
                            &heldTies),
              expected);
    EXPECT_EQ(heldTies, ties);
    ASSERT_FALSE(ties.empty());
    expectTies(ties, expected, [&texts](uint32_t a, uint32_t b) { return texts[a] == texts[b]; });
    for (size_t i = 0; i + 1 < expected.size(); ++i) {
        gstrSlice a = sliceOf(texts[expected[i]]);
        gstrSlice b = sliceOf(texts[expected[i + 1]]);
        bool same = texts[expected[i]] == texts[expected[i + 1]];
        EXPECT_EQ(listed.compare(a, b), same ? 0 : -1);
        EXPECT_EQ(listed.compare(b, a), same ? 0 : 1);
        EXPECT_EQ(listed.equal(a, b), same);
    }
}

// The caseless order of model texts, in any locale, keeps texts equal but
// for case in the order they were given.
TEST(sortedItems, CaselessOrderKeepsTextsEqualButForCaseAsGiven)
{
    const language plain{"C", {"\xE9", "\xC9", "\xE4", "\xC4"}};
    std::vector<std::string> texts = textsOf(plain, 71, 3);
    for (std::string& text : repeatedTexts())
        texts.push_back(std::move(text));
    auto uiAt = [&texts](size_t i) { return toUiText(sliceOf(texts[i])); };
    std::vector<uint32_t> expected(texts.size());
    std::iota(expected.begin(), expected.end(), uint32_t{0});
    std::stable_sort(expected.begin(), expected.end(), [&](uint32_t a, uint32_t b) {
        return QString::compare(uiAt(a), uiAt(b), Qt::CaseInsensitive) < 0;
    });
    EXPECT_EQ(sortedOrder(
                  texts.size(), [&texts](size_t i) { return sliceOf(texts[i]); }, listOrder::caseless),
              expected);
}

TEST(sortedItems, AppendedItemsFollowTheBoxesOwnWithTheirData)
{
    std::vector<listedItem> items = sample();
    sortListedItems(items, listOrder::caseless);
    QComboBox combo;
    combo.addItem("(none)", QVariant(-1));
    appendListedItems(combo, items);
    QListWidget list;
    appendListedItems(list, items);
    ASSERT_EQ(combo.count(), static_cast<int>(items.size()) + 1);
    ASSERT_EQ(list.count(), static_cast<int>(items.size()));
    EXPECT_EQ(combo.itemText(0), "(none)");
    for (size_t i = 0; i < items.size(); ++i) {
        int row = static_cast<int>(i);
        EXPECT_EQ(combo.itemText(row + 1), items[i].text);
        EXPECT_EQ(combo.itemData(row + 1).toInt(), items[i].data.toInt());
        EXPECT_EQ(list.item(row)->text(), items[i].text);
        EXPECT_EQ(list.item(row)->data(Qt::UserRole).toInt(), items[i].data.toInt());
    }
}

} // namespace
