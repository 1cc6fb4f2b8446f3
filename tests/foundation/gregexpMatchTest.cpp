/*
 * Checks whether a sequence of patterns matches a text and where each part begins and ends. Tables
 * of chosen cases go through gregexpMatch, while random patterns are run by the backtracking
 * search and the table matcher side by side. The last tests use patterns that are costly to
 * search, deeply nested or very long. Patterns owns the parsed expressions and supplies the plain
 * pointers that match takes, so it has to live until the match is done.
 */
#include "foundation/gregexpMatch.h"

#include "foundation/gregexp.h"
#include "foundation/gregexpBacktracker.h"
#include "foundation/gregexpTableMatcher.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using gregexpMode::greedyLast;
using gregexpMode::shortest;
using gregexpMode::wholeText;

// Patterns in their raw form (escapes read, no quotes); "-" is an absent one.
struct Patterns {
    explicit Patterns(const std::vector<std::string>& texts, bool allowZeroLength = false)
    {
        for (const auto& text : texts) {
            if (text == "-") {
                pointers.push_back(nullptr);
                continue;
            }
            // Each expression has its own heap block, so the pointers stay valid while the vector
            // grows.
            owned.push_back(std::make_unique<gregexp>(allowZeroLength));
            EXPECT_EQ(owned.back()->parse(text.c_str(), true, false), 1) << text;
            pointers.push_back(owned.back().get());
        }
    }
    int count() const { return static_cast<int>(pointers.size()); }

    std::vector<std::unique_ptr<gregexp>> owned;
    std::vector<const gregexp*> pointers;
};

// Offsets of every boundary of a match, -1 for a null one; empty on no match.
std::vector<int> boundaries(const gregexpMatch& m, int parts, const std::string& text)
{
    std::vector<int> out;
    // There are parts + 1 boundaries, the start of each part and the end of the last: A, .+, Z on
    // AxyZ gives 0, 1, 3, 4.
    for (int i = 0; i <= parts; ++i) {
        // An absent part before the first present one has a null start: two absent parts and # on
        // ab7 give -1, -1, 2, 3. Between present parts it is an empty stretch, so A, an absent
        // part and B on xAB give 1, 2, 2, 3.
        const char* b = i < parts ? m.start(i) : m.end(parts - 1);
        out.push_back(b ? static_cast<int>(b - text.data()) : -1);
    }
    return out;
}

std::vector<int> matchOffsets(const Patterns& patterns, const std::string& text, bool anchored, int mode)
{
    gregexpMatch m;
    int found = m.match(patterns.pointers.data(), patterns.count(), text.data(), static_cast<int32_t>(text.size()),
                        anchored, mode);
    // A match yields parts + 1 offsets even if they are all -1, so an empty list can stand for no
    // match.
    return found ? boundaries(m, patterns.count(), text) : std::vector<int>{};
}

struct MatchCase {
    std::vector<std::string> patterns;
    std::string text;
    bool anchored;
    int mode;
    std::vector<int> bounds; // empty: no match
};

TEST(gregexpMatch, ShortestFirstWithModesAndBoundaries)
{
    // The leftmost start that can match wins, and the mode then picks the end. On 123x the pattern
    // #+ ends at 1 with shortest and at 3 with greedyLast, and fails with wholeText because the x
    // is left over. Without anchoring wholeText may still begin late, as on x123, where it gives 1
    // to 4. An anchored match has to begin at offset 0, so x12 fails.
    const MatchCase cases[] = {
        {{"#+"}, "123x", false, shortest, {0, 1}},
        {{"#+"}, "123x", false, greedyLast, {0, 3}},
        {{"#+"}, "123x", false, wholeText, {}},
        {{"#+"}, "x123", false, wholeText, {1, 4}},
        {{"#+"}, "x12", true, shortest, {}},
        {{"#+"}, "x12", false, shortest, {1, 2}},
        {{"#{2,3}"}, "12345", true, greedyLast, {0, 3}},
        {{"#{2,3}"}, "12345", true, shortest, {0, 2}},
        {{"#{2,3}"}, "1234", true, wholeText, {}},
        {{"a*b"}, "xaaab", false, shortest, {1, 5}},
        {{".*X"}, "abXcX", false, shortest, {0, 3}},
        {{".*X"}, "abXcX", true, wholeText, {0, 5}},
        {{"$+\\r"}, "\x06" "1F\r", false, shortest, {1, 4}},
        {{"[^0-9]+#"}, "12ab3", false, shortest, {2, 5}},
        {{"~@&%"}, "\x7F a1 !b10", false, shortest, {5, 9}},
        // A printable byte inside or at the end of a pattern, as at its start.
        {{"OK~"}, "xOK\x01OKx", false, shortest, {4, 7}},
        {{"O~K"}, "O K", true, wholeText, {0, 3}},
        {{"OK|ERR"}, "xxERR OK", false, shortest, {2, 5}},
        // A group's repetition is its first alternative that matches on its
        // own; backtracking never re-enters it.
        {{"(a|ab)c"}, "abc", false, shortest, {}},
        {{"(ab|a)c"}, "ac", false, shortest, {0, 2}},
        {{"(ab|a)b"}, "ab", false, shortest, {}},
        {{"(ab|a)+b"}, "aabb", false, shortest, {0, 4}},
        {{"(a#+)+x"}, "a12a3x", true, shortest, {}},
        {{"(a#+)+#a#x"}, "a12a3x", true, shortest, {0, 6}},
        // Sequences: prefix, value, suffix.
        {{"A", ".+", "Z"}, "AxyZ", true, shortest, {0, 1, 3, 4}},
        {{"A", ".+"}, "AxyZ", true, greedyLast, {0, 1, 4}},
        {{"A", ".+"}, "AxyZ", true, shortest, {0, 1, 2}},
        {{"A", ".+", "Z"}, "AxZyZ", true, wholeText, {0, 1, 4, 5}},
        {{"-", "-", "#"}, "ab7", false, shortest, {-1, -1, 2, 3}},
        {{"A", "-", "B"}, "xAB", false, shortest, {1, 2, 2, 3}},
        {{"-", "-"}, "", true, shortest, {-1, -1, -1}},
        // A text shorter than the minimum lengths together.
        {{"ab", "#"}, "ab", false, shortest, {}},
    };
    // The group rule traced: (ab|a)b fails on ab, since the group takes ab and does not go back to
    // try a. On a12a3x each round of (a#+)+ takes its shortest form, a1, so a following x fails at
    // the 2, but #a#x fits the remaining 2a3x and the match ends at 6.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.patterns[0] + " / " + c.text + " mode " + std::to_string(c.mode));
        Patterns patterns(c.patterns);
        EXPECT_EQ(matchOffsets(patterns, c.text, c.anchored, c.mode), c.bounds);
    }
}

TEST(gregexpMatch, ZeroLengthPatterns)
{
    // The true admits a pattern that can match nothing. On 12 shortest is then content with no
    // digit at all, while greedyLast takes both.
    Patterns digits({"#*"}, true);
    EXPECT_EQ(matchOffsets(digits, "", true, shortest), (std::vector<int>{0, 0}));
    EXPECT_EQ(matchOffsets(digits, "12", true, shortest), (std::vector<int>{0, 0}));
    EXPECT_EQ(matchOffsets(digits, "12", true, greedyLast), (std::vector<int>{0, 2}));
    EXPECT_EQ(matchOffsets(digits, "12x", true, wholeText), std::vector<int>{});
}

TEST(gregexpMatch, SingleFormsAndLengths)
{
    gregexp re(false);
    // With false as second argument parse reads the source form, in which literal text stands in
    // quotes; the quotes are not part of the match, whose length is 2.
    ASSERT_EQ(re.parse("\"V=\"", false, false), 1);
    gregexp value(false);
    ASSERT_EQ(value.parse("#+", false, false), 1);
    std::string text = "xxV=42;";
    gregexpMatch m;
    ASSERT_EQ(m.match(re, gstrSlice(text.data(), static_cast<int32_t>(text.size())), false, shortest), 1);
    EXPECT_EQ(m.start(0) - text.data(), 2);
    EXPECT_EQ(m.length(0), 2);
    const gregexp* both[] = {&re, &value};
    ASSERT_EQ(m.match(both, 2, text.data(), static_cast<int32_t>(text.size()), false, greedyLast), 1);
    // greedyLast lets the last part run on to 42, where shortest would end after the 4.
    EXPECT_EQ(std::string(m.start(1), static_cast<size_t>(m.length(1))), "42");

    // A group on its own: the end of its first matching alternative.
    gregexp holder(false);
    ASSERT_EQ(holder.parse("(ab|a)", false, false), 1);
    // The cast relies on the first node being the group, which holds because the pattern consists
    // of nothing else.
    const auto& group = static_cast<const gregexpNodeList&>(*holder.alternatives().alternatives()[0]);
    std::string ab = "abc";
    EXPECT_EQ(group.matchOne(ab.data(), ab.data() + 3), ab.data() + 2);
    EXPECT_EQ(group.matchOne(ab.data() + 1, ab.data() + 3), nullptr);
}

// The table matcher must give the backtracking search's result exactly; small
// random patterns and texts check the two against each other.
class SmallPatterns {
public:
    // mt19937 gives a fixed sequence for a seed and pick uses a plain remainder, so a failing case
    // comes back on the next run.
    explicit SmallPatterns(uint32_t seed) : random_(seed) {}

    // After each chain there is one chance in four of a further alternative, so a pattern has 4/3
    // of them on average.
    std::string pattern(int depth = 0)
    {
        std::string text = chain(depth);
        while (pick(4) == 0) {
            text += '|';
            text += chain(depth);
        }
        return text;
    }

    std::string text()
    {
        std::string out;
        // At most 11 characters, from the same small alphabet as the patterns, so that matches are
        // frequent.
        for (size_t n = pick(12); n > 0; --n)
            out += "ab1"[pick(3)];
        return out;
    }

    size_t pick(size_t n) { return random_() % n; }

private:
    // Strings together one to three items, each followed by a quantifier that is empty in two
    // cases of nine. Below depth 2 one item in five is a group, filled by pattern one level
    // deeper. At depth 2 pick(4) cannot reach the default case, and this is what ends the
    // recursion between the two methods.
    std::string chain(int depth)
    {
        static const char* const quantifiers[] = {"", "", "*", "+", "?", "{2}", "{0,2}", "{2,}", "{1,3}"};
        std::string out;
        for (size_t n = 1 + pick(3); n > 0; --n) {
            switch (pick(depth < 2 ? 5 : 4)) {
            case 0: case 1: out += "ab1"[pick(3)]; break;
            case 2: out += "#@."[pick(3)]; break;
            case 3: out += pick(2) ? "[ab]" : "[^a]"; break;
            default:
                out += '(';
                out += pattern(depth + 1);
                out += ')';
            }
            out += quantifiers[pick(sizeof quantifiers / sizeof quantifiers[0])];
        }
        return out;
    }

    std::mt19937 random_;
};

TEST(gregexpMatch, TableMatcherAgreesWithBacktracking)
{
    SmallPatterns gen(99);
    int compared = 0;
    int matched = 0;
    // The limit on attempts ends the loop even if most patterns are refused. An attempt that gets
    // through makes 6 comparisons, three modes each with and without anchoring, so the count ends
    // at 20004, the first multiple of 6 past 20000.
    for (int attempt = 0; attempt < 40000 && compared < 20000; ++attempt) {
        int parts = 1 + static_cast<int>(gen.pick(3));
        std::vector<std::string> texts;
        for (int i = 0; i < parts; ++i)
            texts.push_back(gen.pattern());
        // Outlives both matcher runs, so the sequence may refer to the parsed alternatives without
        // holding copies.
        std::vector<std::unique_ptr<gregexp>> owned;
        gregexpSequence sequence;
        sequence.reset(parts);
        bool ok = true;
        for (int i = 0; i < parts && ok; ++i) {
            owned.push_back(std::make_unique<gregexp>(true));
            ok = owned.back()->parse(texts[static_cast<size_t>(i)].c_str(), true, false) == 1;
            if (ok)
                sequence.add(i, owned.back()->alternatives(), owned.back()->minLength());
        }
        if (!ok)
            continue;
        std::string text = gen.text();
        auto length = static_cast<int32_t>(text.size());
        // The two matchers are called directly here, and are given no text shorter than the
        // minimum lengths of the parts together.
        if (sequence.minTotal > length)
            continue;
        for (int mode : {shortest, wholeText, greedyLast}) {
            for (bool anchored : {false, true}) {
                std::vector<const char*> expected(static_cast<size_t>(parts) + 1, nullptr);
                std::vector<const char*> actual(expected);
                int want = gregexpBacktracker(sequence, text.data(), length, mode, INT64_MAX)
                               .run(anchored, expected.data());
                int got = gregexpTableMatcher(sequence, text.data(), length, mode).run(anchored, actual.data());
                ++compared;
                SCOPED_TRACE(texts[0] + (parts > 1 ? " + " + texts[1] : "") + (parts > 2 ? " + " + texts[2] : "")
                             + " / " + text + " mode " + std::to_string(mode) + (anchored ? " anchored" : ""));
                ASSERT_EQ(got, want);
                // Boundaries are compared just for a match; without one the return values alone
                // have to agree.
                if (want == 1) {
                    ++matched;
                    EXPECT_EQ(actual, expected);
                }
            }
        }
    }
    // Keeps the test from passing on too little: enough patterns must have been accepted, and over
    // a fifth of the comparisons must have been matches.
    EXPECT_GE(compared, 20000);
    EXPECT_GT(matched, compared / 5);
}

TEST(gregexpMatch, HostilePatternsStayBounded)
{
    // Each of these makes a plain backtracking search take time exponential
    // or of a high power in the text length; the results must still come.
    std::string as(3000, 'a');
    std::string optional;
    for (int i = 0; i < 30; ++i)
        optional += "a?";
    // The third case fits in one way only: all 30 optional letters must be taken, as 30 + 30 = 60.
    // In the last one the first alternative never finds its c, so a+ has to cover all 3000
    // letters.
    const struct {
        std::string pattern;
        std::string text;
        bool anchored;
        int mode;
        std::vector<int> bounds;
    } cases[] = {
        {"a*a*a*a*a*a*a*a*b", as, false, shortest, {}},
        {"a*a*a*a*a*a*a*a*", as, true, wholeText, {0, 3000}},
        {optional + "a{30}", std::string(60, 'a'), true, wholeText, {0, 60}},
        {optional + "ab", std::string(60, 'a'), false, shortest, {}},
        {".*.*.*.*X", std::string(200000, 'y'), false, shortest, {}},
        {"(a+a+)+b", as, false, shortest, {}},
        {"(a|aa){2,}a*c|a+", as, true, wholeText, {0, 3000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        Patterns patterns({c.pattern}, true);
        EXPECT_EQ(matchOffsets(patterns, c.text, c.anchored, c.mode), c.bounds);
    }
}

TEST(gregexpMatch, DeepAndLongPatternsMatchLongTexts)
{
    // Nesting at the limit, and a chain too long for the backtracking search.
    std::string nested = std::string(gregexpNodeList::maxDepth, '(') + "ab"
        + std::string(gregexpNodeList::maxDepth, ')') + "+";
    // The search has to pass 20000 letters x first; the 500 pairs then reach from 20000 to 21000.
    std::string text(20000, 'x');
    for (int i = 0; i < 500; ++i)
        text += "ab";
    Patterns deep({nested});
    EXPECT_EQ(matchOffsets(deep, text, false, greedyLast), (std::vector<int>{20000, 21000}));

    std::string chain;
    for (int i = 0; i < 3000; ++i)
        chain += "a?";
    chain += "b";
    Patterns longChain({chain});
    // The pattern takes at most 3000 letters a before the b at 5000, so the leftmost start that
    // works is 5000 - 3000 = 2000, and the match ends at 5001, after the b.
    EXPECT_EQ(matchOffsets(longChain, std::string(5000, 'a') + "b", false, shortest), (std::vector<int>{2000, 5001}));
}

} // namespace
