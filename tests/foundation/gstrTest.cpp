/*
 * Checks the string type gstr and the slice type gstrSlice: null against empty, the terminator,
 * quoted forms, comparison, searching, replacing and buffer handling. Tables give the expected
 * answers for single rules. Where many inputs matter, a simple model decides instead: matchByBytes
 * for the searches and a std::string for the appends. Several tests pass a string its own bytes,
 * because an operation that overwrites or moves its buffer too early would show up there.
 */
#include "foundation/gstr.h"

#include "foundation/charClasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// Passes the length along so that NUL bytes inside the text survive. The slice points into s,
// which must outlive it.
gstrSlice bytes(const std::string& s) { return gstrSlice(s.data(), static_cast<int32_t>(s.size())); }

// With both flags false, assignQuoted chooses by itself between the bare and the quoted form.
std::string valueForm(const std::string& text)
{
    gstr s;
    s.assignQuoted(bytes(text), false, false);
    return std::string(s.view());
}

TEST(gstr, EmptyStatesStayDistinct)
{
    gstr s;
    EXPECT_TRUE(s.isNull());
    // An empty slice gives a string that is not null and has a terminator to read, while a null
    // slice or clear makes it null. Code that tells an absent value from an empty one depends on
    // this.
    s.assign(gstrSlice::empty);
    EXPECT_FALSE(s.isNull());
    EXPECT_EQ(s.length(), 0);
    EXPECT_EQ(*s.data(), '\0');
    s.assign(gstrSlice::null);
    EXPECT_TRUE(s.isNull());
    s.assign("");
    EXPECT_FALSE(s.isNull());
    s.clear();
    EXPECT_TRUE(s.isNull());

    gstr moved("abc");
    gstr target(std::move(moved));
    // A moved-from string must be null, not merely unspecified as a moved-from std::string is.
    EXPECT_TRUE(moved.isNull());
    EXPECT_EQ(target.view(), "abc");
}

TEST(gstr, HoldsNulBytesAndKeepsTerminator)
{
    gstr s(gstrSlice("a\0b", 3));
    EXPECT_EQ(s.length(), 3);
    s.append('c');
    EXPECT_EQ(s.view(), std::string_view("a\0bc", 4));
    EXPECT_EQ(s.data()[4], '\0');
    // The source is the string's own buffer, which may have to move while growing, so the four
    // bytes must still be readable when they are copied.
    s.append(s);
    EXPECT_EQ(s.view(), std::string_view("a\0bca\0bc", 8));
    // Takes the fifth and sixth bytes, a and NUL, out of the string being overwritten; the bytes
    // have to reach the front intact.
    s.assign(gstrSlice(s.at(4), 2));
    EXPECT_EQ(s.view(), std::string_view("a\0", 2));
}

TEST(gstr, ValueFormBareOrQuoted)
{
    struct Case {
        std::string text, written;
    } cases[] = {
        {"abc", "abc"},
        {"a b", "a b"},
        {" a", "\" a\""},
        {"a ", "\"a \""},
        {" ", "\" \""},
        {"a,b", "\"a,b\""},
        {"\"q", "\"\\\"q\""},
        {"C:\\Korvel\\Stations\\x.stn", "C:\\Korvel\\Stations\\x.stn"},
        {"in\"ner", "in\"ner"},
        {"A\tB", "\"A\\tB\""},
        {std::string("\x00\x08\x09\x0A\x0B\x0C\x0D", 7), "\"\\0\\b\\t\\n\\v\\f\\r\""},
        {"\x01\x1F\x7F\xE9", "\"\\x01\\x1F\\x7F\\xE9\""},
        {"a,\\", "\"a,\\\\\""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(valueForm(c.text), c.written) << c.text;

    gstr nullText;
    nullText.assignQuoted(gstrSlice::null, false, false);
    EXPECT_TRUE(nullText.isNull());
}

TEST(gstr, QuotedAndEscapedForms)
{
    gstr s;
    // The third argument forces the quotes on a text that would otherwise stay bare.
    s.assignQuoted("abc", false, true);
    EXPECT_EQ(s.view(), "\"abc\"");

    s.assign("x=");
    // With the second argument true the escaped text is added after x= and gets no outer quotes.
    // The quotes inside are escaped only when the third argument is true too, as in the next case.
    s.assignQuoted("say \"hi\"\n", true, false);
    EXPECT_EQ(s.view(), "x=say \"hi\"\\n");

    s.assign("");
    s.assignQuoted("say \"hi\"", true, true);
    EXPECT_EQ(s.view(), "say \\\"hi\\\"");

    s.assign("self");
    // Source and target are the same string, so its text has to be read before the opening quote
    // is written over it.
    s.assignQuoted(s, false, true);
    EXPECT_EQ(s.view(), "\"self\"");
}

TEST(gstr, CompareOnSignedBytes)
{
    EXPECT_LT(gstrSlice("ab").compare("abc"), 0);
    EXPECT_GT(gstrSlice("abc").compare("ab"), 0);
    EXPECT_EQ(gstrSlice("abc").compare("abc"), 0);
    // As a signed byte 0x80 is -128 and sorts before A, which is 65; comparing unsigned would turn
    // the order round.
    EXPECT_LT(gstrSlice("\x80").compare("A"), 0);
    EXPECT_EQ(gstrSlice("aBc").compareNoCase("AbC"), 0);
    EXPECT_LT(gstrSlice("abc").compareNoCase("ABD"), 0);
}

// The first occurrence at or after start that the search should report,
// each place compared byte by byte; -1 when there is none.
int matchByBytes(const std::string& text, const std::string& sought, bool wholeWord, bool matchCase,
                 size_t start = 0)
{
    auto same = [&](char x, char y) {
        return matchCase ? x == y : charClass::toUpper(x) == charClass::toUpper(y);
    };
    // Written as a sum, because text.size() - sought.size() would wrap round to a huge unsigned
    // value when the sought text is the longer one.
    for (size_t pos = start; pos + sought.size() <= text.size(); ++pos) {
        bool found = true;
        for (size_t i = 0; i < sought.size(); ++i)
            found = found && same(text[pos + i], sought[i]);
        // Alone means that no letter or digit touches the occurrence; the ends of the text count
        // as borders. In "aq1 q1" the q1 at 1 fails because of the a before it, and the one at 4
        // passes.
        bool alone = (pos == 0 || !charClass::isAlnum(text[pos - 1]))
            && (pos + sought.size() == text.size() || !charClass::isAlnum(text[pos + sought.size()]));
        if (found && (!wholeWord || alone))
            return static_cast<int>(pos);
    }
    return -1;
}

// A search and what it should answer: the place found, or -1.
struct findCase {
    const char* text;
    const char* sought;
    bool wholeWord, matchCase;
    // expected counts from the beginning of the text, not from start: seeking ab in "xab ab" from
    // 2 gives 4.
    int start, expected;
};

TEST(gstr, Find)
{
    // With wholeWord, find judges the first occurrence and goes no further: in "xab ab" the ab at
    // 1 touches x, so the answer is -1 although a whole word follows at 4. findMatch differs here.
    // An empty sought text is found at start.
    const findCase cases[] = {
        {"xab ab", "ab", true, true, 0, -1},
        {"xab ab", "ab", false, true, 0, 1},
        {"xab ab", "ab", false, true, 2, 4},
        {"xAB ab", "ab", false, false, 0, 1},
        {"xAB ab", "ab", false, true, 0, 4},
        {"ab", "abc", false, true, 0, -1},
        {"ab", "", false, true, 1, 1},
        {"(ab)", "ab", true, true, 0, 1},
        {"ab", "ab", true, false, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gstrSlice(c.text).find(c.sought, c.wholeWord, c.matchCase, c.start), c.expected)
            << c.text << " / " << c.sought;
}

// The batch tools' search: the first byte found in either case unless the
// case must match, an occurrence overlapping one passed over, a text that
// ends in it, an occurrence that is no whole word passed over.
TEST(gstr, FindMatch)
{
    // In "abababc" the try at 0 fails only on its fifth byte, and the match begins at 2, inside
    // the part already compared, so a search may not skip past that part. Bytes above ASCII are
    // not folded: \xC9 does not match \xE9 even without case. A start beyond the end gives -1,
    // also for an empty sought text.
    const findCase cases[] = {
        {"aaab", "aab", false, true, 0, 1},
        {"aaaa", "aa", false, true, 1, 1},
        {"abababc", "ababc", false, true, 0, 2},
        {"xxxxq1", "q1", false, true, 0, 4},
        {"xxxxQ1", "q1", false, true, 0, -1},
        {"xxxxQ1", "q1", false, false, 0, 4},
        {"qQ1", "Q1", false, true, 0, 1},
        {"Qq1", "q1", false, false, 0, 1},
        {"q1 Q1", "q1", false, false, 1, 3},
        {"A7q12", "Q1", false, false, 0, 2},
        {"aq1 q1", "q1", true, false, 0, 4},
        {"aq1 q1x", "q1", true, false, 0, -1},
        {"1q1", "1", false, true, 1, 2},
        {"@@@", "@@", false, false, 0, 0},
        {"\xE9\xC9", "\xC9", false, false, 0, 1},
        {"ab", "", false, false, 3, -1},
        {"ab", "b", false, false, 5, -1},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaAab", "aAB", false, false, 0, 40},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaAab", "aab", false, true, 0, -1},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaAab", "Aab", false, true, 3, 40},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gstrSlice(c.text).findMatch(c.sought, c.wholeWord, c.matchCase, c.start), c.expected)
            << c.text << " / " << c.sought << " from " << c.start;

    // Every text of up to six bytes of a few kinds, alone and after a long
    // run, against every place compared byte by byte.
    const char bytes[] = {'a', 'A', 'b', ' '};
    std::vector<std::string> texts = {""};
    // The list grows while it is walked, so it is indexed rather than iterated. Each text shorter
    // than six bytes adds four longer ones, giving 1 + 4 + 16 and so on up to 4096, 5461 in all.
    for (size_t at = 0; at < texts.size() && texts[at].size() < 6; ++at) {
        for (char b : bytes)
            texts.push_back(texts[at] + b);
    }
    // The count is taken before the loop, since each round appends a text and a live size would
    // never be reached. The run puts the varied part at byte 42, so matches also fall far from the
    // start.
    for (size_t at = 0, shortOnes = texts.size(); at < shortOnes; ++at)
        texts.push_back(std::string(40, 'b') + " a" + texts[at]);
    for (std::string sought : {"a", "Ab", "aa", "aAa", " b", "bab"}) {
        for (const std::string& text : texts) {
            for (bool wholeWord : {false, true}) {
                for (bool matchCase : {false, true})
                    ASSERT_EQ(gstrSlice(text.c_str()).findMatch(sought.c_str(), wholeWord, matchCase),
                              matchByBytes(text, sought, wholeWord, matchCase))
                        << "'" << text << "' / '" << sought << "' " << wholeWord << matchCase;
            }
        }
    }
}

// Without the case, the first letter is looked for in both cases however
// far the text runs on after it: the sought text's first letter in the other
// case than the text's, upper sought in lower text and lower in upper, with
// an occurrence in the sought case further on.
TEST(gstr, FindWithoutCaseTakesTheFirstLetterInEitherCaseInLongTexts)
{
    // find and findMatch must agree on each row, because in the whole-word rows the first
    // occurrence already settles the answer. The rows starting at 1 step over the word at 0 and
    // expect the one at 6.
    const findCase cases[] = {
        {"PUMP station number one, the long description", "pump", false, false, 0, 0},
        {"pump station number one, the long description", "PUMP", false, false, 0, 0},
        {"the PUMP station number one, the long description", "pump", true, false, 0, 4},
        {"the pump station number one, the long description", "Pump", true, false, 0, 4},
        {"PUMP station number one, the long description, pump", "pump", false, false, 0, 0},
        {"pump station number one, the long description, PUMP", "PUMP", false, false, 0, 0},
        {"pump, PUMP station number one, the long description", "pump", false, false, 1, 6},
        {"PUMP, pump station number one, the long description", "PUMP", false, false, 1, 6},
        {"xPUMP station number one, the long description", "pump", true, false, 0, -1},
        {"PUMP station number one, the long description", "pump", false, true, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.sought + " from " + std::to_string(c.start));
        EXPECT_EQ(gstrSlice(c.text).findMatch(c.sought, c.wholeWord, c.matchCase, c.start), c.expected);
        EXPECT_EQ(gstrSlice(c.text).find(c.sought, c.wholeWord, c.matchCase, c.start), c.expected);
    }
}

// Long texts of a few letters in both cases, searched from every kind of
// place for short texts in either case, against the byte-by-byte search.
TEST(gstr, FindMatchAgreesWithTheByteByByteSearchOverLongTexts)
{
    // A fixed seed repeats the same texts on each run, so a failure can be reproduced.
    std::mt19937 random(20261408);
    const char letters[] = {'p', 'P', 'u', 'U', ' ', 'x'};
    // Six letters in an array without a terminator, so sizeof is the number of choices. The blank
    // among them makes word borders common.
    auto pick = [&](size_t n) {
        std::string s;
        for (size_t i = 0; i < n; ++i)
            s += letters[random() % sizeof letters];
        return s;
    };
    for (int round = 0; round < 3000; ++round) {
        // Texts have 32 to 151 bytes and sought texts 1 to 3, short enough to occur often. start
        // is drawn below the text's size, so it is a valid position.
        const std::string text = pick(32 + random() % 120);
        const std::string sought = pick(1 + random() % 3);
        const int start = static_cast<int>(random() % text.size());
        for (bool wholeWord : {false, true}) {
            for (bool matchCase : {false, true}) {
                ASSERT_EQ(gstrSlice(text.c_str()).findMatch(sought.c_str(), wholeWord, matchCase, start),
                          matchByBytes(text, sought, wholeWord, matchCase, size_t(start)))
                    << "'" << text << "' / '" << sought << "' from " << start << " " << wholeWord << matchCase;
            }
        }
    }
}

TEST(gstr, Replace)
{
    // Unlike find, replaceAll with wholeWord goes on past an occurrence inside a word, so "xab ab"
    // becomes "xab X". An empty sought text matches before each byte and at the end, which makes 3
    // for "ab".
    struct Case {
        const char* text;
        const char* sought;
        const char* by;
        bool wholeWord, matchCase;
        const char* result;
        int count;
    } cases[] = {
        {"abab", "ab", "X", false, true, "XX", 2},
        {"xab ab", "ab", "X", true, true, "xab X", 1},
        {"aaaa", "a", "b", false, true, "bbbb", 4},
        {"aAaA", "a", "b", false, false, "bbbb", 4},
        {"ab", "", "-", false, true, "-a-b-", 3},
        {"abc", "x", "y", false, true, "abc", 0},
        {"a", "abc", "y", false, true, "a", 0},
    };
    for (const auto& c : cases) {
        // A fresh string for each row, as the replacement works in place.
        gstr s(c.text);
        EXPECT_EQ(s.replaceAll(c.sought, c.by, c.wholeWord, c.matchCase), c.count) << c.text;
        EXPECT_EQ(s.view(), c.result) << c.text;
    }

    gstr s("Tag1 Tag1");
    // The search starts at 1, past the beginning of the first Tag1, so the one at 5 is replaced.
    EXPECT_EQ(s.replaceFirst("tag1", "T", false, false, 1), 1);
    EXPECT_EQ(s.view(), "Tag1 T");
    EXPECT_EQ(s.replaceFirst("zz", "T", false, false), 0);
    EXPECT_EQ(s.view(), "Tag1 T");

    // The batch tools' rule passes over occurrences that are no whole word.
    gstr words("CAB AB");
    // On the same text the two rules part: find stops at the AB inside CAB, while findMatch
    // reaches 4. After the replacement the only AB left is the one inside CAB, so the second call
    // gives 0.
    EXPECT_EQ(words.find("AB", true, true), -1);
    EXPECT_EQ(words.findMatch("ab", true, false), 4);
    EXPECT_EQ(words.replaceFirstMatch("AB", "XY", true, true), 1);
    EXPECT_EQ(words.view(), "CAB XY");
    EXPECT_EQ(words.replaceFirstMatch("AB", "XY", true, true), 0);
}

TEST(gstr, SubstituteAndEscapePercent)
{
    gstr s;
    // The result counts the places filled. %% becomes a single percent sign and is not counted,
    // and only the percent sign is consumed, so in %s the s stays as plain text.
    EXPECT_EQ(s.substitute("%-copy", "T1"), 1);
    EXPECT_EQ(s.view(), "T1-copy");
    EXPECT_EQ(s.substitute("name%%", "T1"), 0);
    EXPECT_EQ(s.view(), "name%");
    EXPECT_EQ(s.substitute("%s", "X"), 1);
    EXPECT_EQ(s.view(), "Xs");

    s.assign("50% of %d");
    s.escapePercent();
    EXPECT_EQ(s.view(), "50%% of %%d");
}

TEST(gstr, TrimHexDumpResize)
{
    gstr s(" \t a b \r\n");
    s.trim();
    EXPECT_EQ(s.view(), "a b");
    // Trimming everything away leaves an empty string, not a null one.
    s.assign(" \t ");
    s.trim();
    EXPECT_FALSE(s.isNull());
    EXPECT_EQ(s.length(), 0);

    // Two uppercase digits for each byte with a blank between, so three bytes take 3 * 3 - 1 = 8
    // characters.
    s.assignHexDump("ABC");
    EXPECT_EQ(s.view(), "41 42 43");
    s.assignHexDump(gstrSlice("\n", 1));
    EXPECT_EQ(s.view(), "0A");
    s.assignHexDump(gstrSlice::empty);
    EXPECT_FALSE(s.isNull());
    EXPECT_EQ(s.length(), 0);

    gstr r;
    // resize gives the buffer for the caller to fill. Asking for the length it already has returns
    // the same pointer, so p still holds.
    char* p = r.resize(2);
    p[0] = 'o';
    p[1] = 'k';
    EXPECT_EQ(r.view(), "ok");
    EXPECT_EQ(r.resize(2), p);
}

// Appends, of the string's own bytes too, give the text std::string gives,
// whatever gave the string its buffer before. Under the sanitizers or the
// checking allocator a byte written past the block ends the test.
TEST(gstr, AppendsAgreeWithAStringWhateverSetTheBufferBefore)
{
    std::mt19937 random(11);
    // n must be above zero; the calls below add at least 1 to any length they pass.
    auto below = [&random](uint32_t n) { return static_cast<int32_t>(random() % n); };
    gstr s;
    std::string oracle;
    for (int step = 0; step < 20000; ++step) {
        // Taken before the step, since resize changes the length and the cases below need the old
        // one.
        int32_t length = s.length();
        switch (below(12)) {
        case 0:
            s.assign("abc");
            oracle = "abc";
            break;
        case 1:
            s.clear();
            oracle.clear();
            break;
        case 2: {
            int32_t n = below(static_cast<uint32_t>(length) + 3);
            // Bytes gained by resize have no set value, so they are filled here as the oracle
            // fills its own. From length 3 to 5 two bytes are written at 3; from 3 to 1 none are.
            std::fill_n(s.resize(n) + std::min(length, n), std::max(0, n - length), 'r');
            oracle.resize(static_cast<size_t>(n), 'r');
            break;
        }
        case 3: {
            // Moves the buffer out and back, so s goes on with a block that it got by a move.
            gstr other(std::move(s));
            s = std::move(other);
            break;
        }
        case 4: {
            gstr copy(s);
            s.adopt(copy);
            break;
        }
        case 5:
            // The argument is evaluated first, so s has given up its buffer by the time adopt
            // takes it back.
            s.adopt(s.release());
            break;
        case 6:
            // The replacement is upper case and the search heeds case, so the bytes put in are not
            // found again by the oracle's loop or in a later step.
            if (!s.isNull() && s.replaceAll("b", "BB", false, true) > 0) {
                for (size_t at = oracle.find('b'); at != std::string::npos; at = oracle.find('b', at + 2))
                    oracle.replace(at, 1, "BB");
            }
            break;
        case 7: {
            // from may equal the length and n may be 0, so empty slices at the very end are
            // covered too.
            int32_t from = below(static_cast<uint32_t>(length) + 1);
            int32_t n = below(static_cast<uint32_t>(length - from) + 1);
            s.append(gstrSlice(s.data() + from, n));
            oracle += oracle.substr(static_cast<size_t>(from), static_cast<size_t>(n));
            break;
        }
        case 8: {
            // There are 23 letters, and below(24) gives at most 23, so the slice stays within
            // them.
            const char* letters = "defghijklmnopqrstuvwxyz";
            int32_t n = below(24);
            s.append(gstrSlice(letters, n));
            oracle.append(letters, static_cast<size_t>(n));
            break;
        }
        // Takes the three numbers left over, a quarter of the steps, so single bytes are added
        // often and the b needed for the replacement turns up.
        default: {
            char c = static_cast<char>('a' + below(3));
            s.append(c);
            oracle += c;
        }
        }
        ASSERT_EQ(s.view(), oracle) << "step " << step;
        // std::string has no null state, so a null s passes the comparison above as an empty text;
        // the terminator is looked for only where there is a buffer.
        if (!s.isNull()) {
            ASSERT_EQ(s.data()[s.length()], '\0') << "step " << step;
        }
    }
}

TEST(gstr, ContainsAndPrintable)
{
    EXPECT_FALSE(gstrSlice::empty.contains('a'));
    EXPECT_TRUE(gstrSlice("abc").contains('c'));
    // An empty text counts as printable because no byte speaks against it. The blank and ~ are the
    // two ends of the printable range; a tab lies below it and 0x7F just above.
    EXPECT_TRUE(gstrSlice::empty.isPrintable());
    EXPECT_TRUE(gstrSlice(" ~").isPrintable());
    EXPECT_FALSE(gstrSlice("a\tb").isPrintable());
    EXPECT_FALSE(gstrSlice("\x7F").isPrintable());
}

} // namespace
