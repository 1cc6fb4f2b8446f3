/*
 * Checks the text forms of doubles: formatRealG against the C library's %G, and formatRealExact
 * against both %G and the parser that reads the text back. The comparisons run over fixed tables
 * and over random values from fixed seeds, so a failure repeats on the next run. All %G-style
 * output goes through one helper, which also checks the returned length.
 */
#include "foundation/realFormat.h"

#include "foundation/gfault.h"
#include "foundation/valueParsers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

// The test program runs in the "C" locale, so snprintf is the reference.
std::string printfG(double value, int precision)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*G", precision, value);
    return text;
}

std::string formatted(double value, int precision)
{
    char text[realFormatSize];
    int n = formatRealG(text, value, precision);
    // The returned length leaves out the terminating zero, which must be there for strlen to
    // agree.
    EXPECT_EQ(n, static_cast<int>(std::strlen(text)));
    return std::string(text, static_cast<size_t>(n));
}

TEST(realFormat, KnownValues)
{
    // The choice between plain and exponent form follows the rounded value. At 15 digits
    // 99999999999999.95 rounds up to 10^14, whose exponent 14 is below the precision, so it stays
    // plain; 999999999999999.5 rounds to 10^15, and exponent 15 switches to "1E+15".
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0.1, "0.1"},
        {0.0, "0"},
        {-0.0, "-0"},
        {1500, "1500"},
        {1e15, "1E+15"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1.23456789012346E+15"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {-2.5e-300, "-2.5E-300"},
        {1e100, "1E+100"},
        {1.0 / 3.0, "0.333333333333333"},
        {99999999999999.95, "100000000000000"},
        {999999999999999.5, "1E+15"},
        {4.9e-324, "4.94065645841247E-324"},
        {std::numeric_limits<double>::max(), "1.79769313486232E+308"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatted(c.value, 15), c.text) << c.text;
}

TEST(realFormat, MatchesPrintfOverManyValues)
{
    std::mt19937_64 random(20240611);
    std::uniform_int_distribution<int> exponent(-330, 310);
    std::uniform_int_distribution<int> digits(1, 9999999);
    int precisions[] = {1, 6, 10, 15, 17};
    for (int i = 0; i < 200000; ++i) {
        double value;
        if (i % 2 == 0) {
            // Random bits reach every exponent, subnormals included; the patterns that are
            // infinities or NaNs are passed over.
            uint64_t bits = random();
            std::memcpy(&value, &bits, sizeof value);
            if (!std::isfinite(value))
                continue;
        } else {
            // Short decimals, the values people type, and their halfway cases.
            value = digits(random) * std::pow(10.0, exponent(random));
        }
        // The typed decimals are not filtered: a power of 10^309 or more is already infinite and
        // one of 10^-330 is zero, and these too must come out as printf writes them.
        for (int precision : precisions) {
            ASSERT_EQ(formatted(value, precision), printfG(value, precision))
                << "precision " << precision << " value " << printfG(value, 17);
        }
    }
}

// The exact form is the 15-digit form whenever that reads back, else
// printf's form of the fewest digits that do; it always reads back itself,
// even where 15 digits round beyond the double range. Random doubles, some
// near the largest and some subnormal, and decimals people type.
TEST(realFormat, ExactFormReadsBackAndKeepsFifteenDigitsWhereTheyDo)
{
    std::mt19937_64 random(20261211);
    std::uniform_int_distribution<int> exponent(-20, 20);
    std::uniform_int_distribution<int> typed(1, 99999999);
    for (int i = 0; i < 200000; ++i) {
        uint64_t bits = random();
        // This sets the upper ten of the eleven exponent bits and leaves the lowest random. The
        // value is then either in the top finite binade or not finite, and the latter is skipped
        // below.
        if (i % 4 == 0)
            bits |= 0x7FE0000000000000u; // near the largest doubles
        else if (i % 4 == 1)
            bits &= 0x800FFFFFFFFFFFFFu; // subnormal
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (i % 8 == 2)
            value = typed(random) * std::pow(10.0, exponent(random));
        if (!std::isfinite(value))
            continue;
        char text[realFormatSize];
        int n = formatRealExact(text, value);
        ASSERT_EQ(n, static_cast<int>(std::strlen(text)));
        double again = 0;
        // The result end means the whole text was one item, with nothing left after it.
        ASSERT_EQ(parseDoubleItem(text, again), itemResult::end) << text;
        ASSERT_EQ(again, value) << text;
        std::string fifteen = formatted(value, 15);
        double rounded = 0;
        // Reading can fail as well as differ: the largest double gives 1.79769313486232E+308 at 15
        // digits, which lies beyond the range and is refused.
        bool fifteenReadsBack = parseDoubleItem(fifteen.c_str(), rounded) == itemResult::end && rounded == value;
        if (fifteenReadsBack) {
            ASSERT_EQ(text, fifteen);
            continue;
        }
        // Only 16 digits need trying. If they do not read back, the loop leaves fewest at 17,
        // which is enough to tell any double from its neighbours.
        int fewest = 16;
        for (; fewest < 17; ++fewest) {
            double back = 0;
            if (parseDoubleItem(printfG(value, fewest).c_str(), back) == itemResult::end && back == value)
                break;
        }
        ASSERT_EQ(text, printfG(value, fewest));
    }
}

TEST(realFormat, NonFiniteAndPrecisionLimits)
{
    EXPECT_EQ(formatted(std::numeric_limits<double>::infinity(), 15), "INF");
    EXPECT_EQ(formatted(-std::numeric_limits<double>::infinity(), 15), "-INF");
    EXPECT_EQ(formatted(std::numeric_limits<double>::quiet_NaN(), 15), "NAN");
    // printf takes precision 0 as 1, so 2.5 is written with one digit.
    EXPECT_EQ(formatted(2.5, 0), printfG(2.5, 0));
    char text[realFormatSize];
    // 17 is the highest precision these tests format with; 18 must throw rather than write a
    // longer text.
    EXPECT_THROW(formatRealG(text, 1.0, 18), gfault);
}

} // namespace
