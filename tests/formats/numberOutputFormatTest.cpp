/*
 * Checks number output formats and the exponent notation through their public calls: table lines
 * go in by keyword, and the tests compare load statuses, completeness, written lines and formatted
 * bytes. Most tests build a format with loaded(), which feeds the lines, then calls afterLoad, and
 * only then ask it for isComplete, writeFields or format. The exponent notation takes its header
 * value first and its lines up to END afterwards, so it has its own round-trip helper. Tests share
 * only the constant decimal2, to whose text they append further lines.
 */
#include "screens/model/gexponentNotation.h"
#include "formats/gintegerType.h"
#include "formats/gnumberOutputFormat.h"
#include "store/gkeyword.h"
#include "support/model/stationLines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// A refused line is reported with the whole table text but does not stop the load, so a bad table
// can cause a second failure in the calling test.
gnumberOutputFormat loaded(const std::string& lines)
{
    gnumberOutputFormat format;
    for (gloadStatus status : feedLines(lines, [&](int token, gstr& value) { return format.loadField(token, value); }))
        EXPECT_EQ(status, gload::accepted) << lines;
    // Settling comes after the last line and before the format is returned, so callers see the
    // state an owner would have after loading.
    format.afterLoad();
    return format;
}

std::string formatted(const std::string& lines, double value)
{
    // The text is copied within this one expression because the format and its result are
    // temporaries. Copying from the view keeps zero bytes, which the binary cases depend on.
    return std::string(loaded(lines).format(value).view());
}

// Appended lines must use keywords other than TYPE, SYMBOLS and DECIMALS, since a keyword read
// twice is answered with alreadyLoaded.
const std::string decimal2 = "\tTYPE DECIMAL\n\tSYMBOLS +, -, \",\"\n\tDECIMALS 2, .\n";

// Each value is judged alone here, without regard to the other keywords. DECIMALS 0 stands only
// without a marker, and EXPONENT 0 only without further parts. An exponent with digits needs
// exactly four parts, counts that are not negative and a prefix that is not empty.
TEST(numberOutputFormat, ReadsItsKeywords)
{
    struct {
        int token;
        const char* value;
        gloadStatus status;
    } const cases[] = {
        {kw::DECIMALS, "2, .", gload::accepted},
        {kw::DECIMALS, "2, NONE", gload::accepted},
        {kw::DECIMALS, "2", gload::accepted},
        {kw::DECIMALS, "-2", gload::accepted},
        {kw::DECIMALS, "0, .", gload::invalidValue},
        {kw::DECIMALS, "2, .., x", gload::invalidValue},
        {kw::DECIMALS, "2, ., x", gload::invalidValue},
        {kw::EXPONENT, "0", gload::accepted},
        {kw::EXPONENT, "0, 1, E+, E-", gload::invalidValue},
        {kw::EXPONENT, "2, 1, E+, E-", gload::accepted},
        {kw::EXPONENT, "2, -1, E+, E-", gload::invalidValue},
        {kw::EXPONENT, "-2, 1, E+, E-", gload::invalidValue},
        {kw::EXPONENT, "2, 1, E+", gload::invalidValue},
        {kw::EXPONENT, "2, 1, \"\", E-", gload::invalidValue},
        {kw::EXPONENT, "2, 1, E+, E-, x", gload::invalidValue},
        {kw::EXPONENT, "2", gload::invalidValue},
        {kw::SYMBOLS, "+, -, NONE", gload::accepted},
        {kw::SYMBOLS, "+, -", gload::invalidValue},
        {kw::TYPE, "SIGNED BYTE", gload::accepted},
        {kw::WIDTH, "5, FULL RIGHT, \" \"", gload::accepted},
        {kw::LEADING, "x", gload::unknownKeyword},
    };
    for (const auto& c : cases) {
        // A fresh format for each case means that alreadyLoaded can only come from the second read
        // below, not from an earlier row.
        gnumberOutputFormat format;
        EXPECT_EQ(format.loadField(c.token, gstr(c.value)), c.status) << c.value;
        if (c.status == gload::accepted) {
            EXPECT_EQ(format.loadField(c.token, gstr(c.value)), gload::alreadyLoaded) << c.value;
        }
    }
}

// The comparison is exact down to the tabs, so the tables also fix the order of the written lines:
// WIDTH, TYPE, SYMBOLS, DECIMALS, EXPONENT. Values that need quotes, such as a blank fill or a
// comma, must come back quoted.
TEST(numberOutputFormat, WritesWhatItReads)
{
    const char* const tables[] = {
        "\tTYPE\t\tDECIMAL\n\tSYMBOLS\t\tNONE, -, NONE\n",
        "\tWIDTH\t\t10, RIGHT, \" \"\n\tTYPE\t\tDECIMAL\n\tSYMBOLS\t\t+, -, \",\"\n\tDECIMALS\t2, .\n",
        ("\tWIDTH\t\t12, FULL RIGHT, 0\n\tTYPE\t\tDECIMAL\n\tSYMBOLS\t\tNONE, -, NONE\n\tDECIMALS\t3, NONE\n"
         "\tEXPONENT\t2, 1, E+, E-\n"),
        "\tWIDTH\t\t1\n\tTYPE\t\tSIGNED BYTE\n\tDECIMALS\t1\n",
        // A negative count scales down and is kept.
        "\tWIDTH\t\t2\n\tTYPE\t\tMULTIBYTE LO-HI\n\tDECIMALS\t-2\n",
        "\tWIDTH\t\t4, RIGHT, 0\n\tTYPE\t\tHEX, a\n",
    };
    for (const char* lines : tables) {
        gnumberOutputFormat format = loaded(lines);
        EXPECT_TRUE(format.isComplete()) << lines;
        EXPECT_EQ(writtenText([&](CObjectFile& file) { format.writeFields(file, 1); }), lines);
    }
}

// Lines that were each accepted can still be incomplete together. DECIMALS 2 without a marker is
// too little for DECIMAL but enough for HEX, while HEX refuses SYMBOLS, a marker and even EXPONENT
// 0.
TEST(numberOutputFormat, Completeness)
{
    struct {
        std::string lines;
        bool complete;
    } const cases[] = {
        {"\tTYPE DECIMAL\n", false},
        {"\tTYPE DECIMAL\n\tSYMBOLS +, -, NONE\n", true},
        {"\tTYPE DECIMAL\n\tSYMBOLS +, -, NONE\n\tDECIMALS 2\n", false},
        {"\tTYPE DECIMAL\n\tSYMBOLS +, -, NONE\n\tDECIMALS 2, NONE\n", true},
        {"\tTYPE DECIMAL\n\tSYMBOLS +, -, NONE\n\tEXPONENT 2, 0, E, e\n", false},
        {"\tTYPE DECIMAL\n\tSYMBOLS +, -, NONE\n\tEXPONENT 2, 1, E, e\n", true},
        {"\tTYPE HEX, A\n\tSYMBOLS +, -, NONE\n", false},
        {"\tTYPE HEX, A\n\tDECIMALS 2, .\n", false},
        {"\tTYPE HEX, A\n\tEXPONENT 0\n", false},
        {"\tTYPE HEX, A\n\tDECIMALS 2\n", true},
        {decimal2 + "\tWIDTH 3, RIGHT, \" \"\n", true},
        {decimal2 + "\tWIDTH 3, RIGHT, \" \"\n\tEXPONENT 2, 1, E+, E-\n", false},
        {decimal2 + "\tWIDTH 8, RIGHT, \" \"\n\tEXPONENT 2, 1, E+, E-\n", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(loaded(c.lines).isComplete(), c.complete) << c.lines;

    // The width check of the dialogs.
    gnumberOutputFormat format = loaded(decimal2 + "\tEXPONENT 2, 1, E+, E-\n");
    // The width needed is 2 exponent digits + 2 decimals + 1 mantissa digit + 2 for the prefix + 1
    // marker = 8, so 6 is too narrow. A width of 0 passes whatever the parts need.
    EXPECT_FALSE(format.isValidFor(6));
    EXPECT_TRUE(format.isValidFor(8));
    EXPECT_TRUE(format.isValidFor(0));
    // EXPONENT gives the exponent digits first and the mantissa digits second. Five mantissa
    // digits take one separator and seven decimals take two, and the longer prefix, x10^- with 5
    // characters, is the one that counts.
    gnumberOutputFormat grouped = loaded("\tTYPE DECIMAL\n\tSYMBOLS +, -, \",\"\n\tDECIMALS 7, .\n"
                                         "\tEXPONENT 3, 5, x10^, x10^-\n");
    // 3 + 7 + 5 + 1 (mantissa group) + 5 (prefix) + 1 (marker) + 2 (fraction groups)
    EXPECT_FALSE(grouped.isValidFor(23));
    EXPECT_TRUE(grouped.isValidFor(24));
}

// Rounding goes half away from zero, so 2.5 gives 3, and the sign follows the value before
// rounding, so -0.004 gives -0.00. RIGHT fills between sign and digits, FULL RIGHT before the
// sign. Too narrow a width drops leading digits but keeps the sign: +12,345.68 in 6 places becomes
// +45.68. A negative DECIMALS leaves decimal text unscaled, and infinity and NaN give empty text.
TEST(numberOutputFormat, FormatsDecimalText)
{
    // Two exponent digits and one mantissa digit: 9.999 rounds to 10.00, which carries into the
    // exponent as 1.00E+01. With EXPONENT 3, 2 the mantissa has two digits before the marker, so
    // 123456 becomes 12.3e004.
    std::string exponent = decimal2 + "\tEXPONENT 2, 1, E+, E-\n";
    struct {
        std::string lines;
        double value;
        std::string text;
    } const cases[] = {
        {decimal2, 1234.567, "+1,234.57"},
        {decimal2, -0.004, "-0.00"},
        {decimal2, 0, "+0.00"},
        {decimal2, 1234567.0, "+1,234,567.00"},
        {decimal2 + "\tWIDTH 10, RIGHT, \" \"\n", 12.5, "+    12.50"},
        {decimal2 + "\tWIDTH 10, FULL RIGHT, \" \"\n", 12.5, "    +12.50"},
        {decimal2 + "\tWIDTH 10, LEFT, \" \"\n", 12.5, "+12.50    "},
        {decimal2 + "\tWIDTH 6, RIGHT, \" \"\n", 12345.678, "+45.68"},
        {exponent, 12345, "+1.23E+04"},
        {exponent, 0.00123, "+1.23E-03"},
        {exponent, 9.999, "+1.00E+01"},
        {exponent, 0, "+0.00E+00"},
        {exponent, -1e-300, "-1.00E-00"}, // higher exponent digits are dropped
        {"\tTYPE DECIMAL\n\tSYMBOLS NONE, -, NONE\n\tDECIMALS 7, .\n", 0.5, "0.5000000"},
        {"\tTYPE DECIMAL\n\tSYMBOLS NONE, NONE, \" \"\n\tDECIMALS 7, .\n", -0.5, "0.500 000 0"},
        {"\tTYPE DECIMAL\n\tSYMBOLS NONE, -, NONE\n\tDECIMALS 0\n", 2.5, "3"},
        {"\tTYPE DECIMAL\n\tSYMBOLS NONE, -, NONE\n\tDECIMALS -2\n", 1234.4, "1234"},
        {"\tTYPE DECIMAL\n\tSYMBOLS NONE, -, NONE\n\tEXPONENT 3, 2, e, e-\n\tDECIMALS 1, .\n", 123456, "12.3e004"},
        {"\tTYPE DECIMAL\n\tSYMBOLS NONE, -, NONE\n\tEXPONENT 1, 1, e, e-\n", 1e123, "1e3"},
        {"\tTYPE DECIMAL\n\tSYMBOLS NONE, -, NONE\n", 1e22, "1" + std::string(22, '0')},
        {decimal2, std::numeric_limits<double>::infinity(), ""},
        {decimal2, std::nan(""), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatted(c.lines, c.value), c.text) << c.lines << c.value;
}

// The value is scaled by ten to the power of DECIMALS, rounded, then cut to the width: -1.25 with
// one decimal is -12.5, then -13, stored as F3. 300 in one byte keeps 300 - 256 = 44, or 2C.
// Unsigned types and BCD drop the sign, so -3.6 gives 4. A negative count divides: 51200 becomes
// 512, bytes 00 02 from low to high. The expected value there needs an explicit length because it
// begins with a zero byte. Scaling by 400 places exceeds a double and gives empty text.
TEST(numberOutputFormat, FormatsBytesAndDigits)
{
    struct {
        std::string lines;
        double value;
        std::string bytes;
    } const cases[] = {
        {"\tTYPE SIGNED BYTE\n\tWIDTH 1\n\tDECIMALS 1\n", -1.25, "\xF3"},
        {"\tTYPE SIGNED BYTE\n\tWIDTH 1\n", 300, "\x2C"},
        {"\tTYPE BYTE\n\tWIDTH 1\n", -3.6, "\x04"},
        {"\tTYPE SIGNED MULTIBYTE HI-LO\n\tWIDTH 2\n", -2, "\xFF\xFE"},
        {"\tTYPE MULTIBYTE LO-HI\n\tWIDTH 2\n\tDECIMALS -2\n", 51200, std::string("\x00\x02", 2)},
        {"\tTYPE BCD\n\tWIDTH 6\n", 123456789012.0, "\x12\x34\x56\x78\x90\x12"},
        {"\tTYPE BCD\n\tWIDTH 2\n\tDECIMALS 2\n", -12.345, "\x12\x35"},
        {"\tTYPE HEX, A\n\tWIDTH 4, RIGHT, 0\n", 254.6, "00FF"},
        {"\tTYPE HEX, a\n", 4294967296.0 * 16, "1000000000"},
        // Every hexadecimal digit in the case the format asks for.
        {"\tTYPE HEX, a\n", 2309737967.0, "89abcdef"},
        {"\tTYPE HEX, A\n", 2309737967.0, "89ABCDEF"},
        {"\tTYPE HEX, a\n", 1094624909430.0, "fedcba9876"},
        {"\tTYPE HEX, A\n\tWIDTH 8, RIGHT, 0\n", 19088743, "01234567"},
        {"\tTYPE BINARY\n\tWIDTH 4, LEFT, \".\"\n", 2, "10.."},
        {"\tTYPE OCTAL\n", 8, "10"},
        {"\tTYPE BYTE\n\tWIDTH 1\n\tDECIMALS 400\n", 1, ""},
        {"\tTYPE BYTE\n\tWIDTH 1\n", std::nan(""), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatted(c.lines, c.value), c.bytes) << c.lines << c.value;
    // A format with no type loaded yields an empty result.
    EXPECT_EQ(gnumberOutputFormat().format(1).length(), 0);
}

// The exponent notation of indicators as its owner reads it: the header's
// value, then the lines up to END.
std::string notationRoundTrip(const std::string& header, const std::string& lines, gexponentNotation& notation)
{
    EXPECT_TRUE(notation.parseHeader(gstr(header.c_str())));
    // END answers finished rather than accepted, so both count as success here.
    for (gloadStatus status : feedLines(lines, [&](int token, gstr& value) { return notation.loadLine(token, value); }))
        EXPECT_TRUE(status == gload::accepted || status == gload::finished) << lines;
    return writtenText([&](CObjectFile& file) { notation.writeEmbedded(file, 1); });
}

// Fields left out take their settled values at END: width 1, plus sign on, no size reduction.
// Width 1 is not written back, while PLUS_SIGN is written even when it was not read. SIZE holds
// the reduction as a negative number in the file but as a positive one in memory, so -2 reads as
// 2.
TEST(exponentNotation, ReadsAndWrites)
{
    gexponentNotation fresh;
    EXPECT_EQ(std::string(fresh.marker().view()), " \xB7 10 ");

    const std::string full = "\tEXPONENT\t\" x 10^\"\n\t\tWIDTH\t\t3\n\t\tPLUS_SIGN\tNO\n\t\tFONT\t\tSANS SERIF\n"
                             "\t\tSIZE\t\t-2, 4\n\tEND\n";
    gexponentNotation notation;
    EXPECT_EQ(notationRoundTrip("\" x 10^\"", "WIDTH 3\nPLUS_SIGN NO\nFONT sans serif\nSIZE -2, 4\nEND\n", notation),
              full);
    EXPECT_EQ(notation.plusSign(), 0);
    EXPECT_EQ(notation.sizeReduction(), 2);
    EXPECT_EQ(notation.raise(), 4);

    gexponentNotation settled;
    EXPECT_EQ(notationRoundTrip("E", "END\n", settled), "\tEXPONENT\tE\n\t\tPLUS_SIGN\tYES\n\tEND\n");
    EXPECT_EQ(settled.width(), 1);
    EXPECT_EQ(settled.plusSign(), 1);
    EXPECT_EQ(settled.sizeReduction(), 0);

    // A raise alone is written; WIDTH 0 is the lowest width read.
    gexponentNotation raised;
    EXPECT_EQ(notationRoundTrip("E", "WIDTH 0\nSIZE 0, 2\nEND\n", raised),
              "\tEXPONENT\tE\n\t\tPLUS_SIGN\tYES\n\t\tSIZE\t\t0, 2\n\tEND\n");
    EXPECT_EQ(raised.width(), 1);
    EXPECT_EQ(raised.raise(), 2);

    EXPECT_FALSE(gexponentNotation().parseHeader(gstr("\"\"")));
    EXPECT_FALSE(gexponentNotation().parseHeader(gstr("a, b")));
    // The lowest 32-bit value is refused for SIZE because its positive counterpart does not fit in
    // 32 bits. SIZE needs both parts, the first not above zero and the second not below it.
    struct {
        int token;
        const char* value;
        gloadStatus status;
    } const cases[] = {
        {kw::WIDTH, "-1", gload::invalidValue},  {kw::WIDTH, "2, 3", gload::invalidValue},
        {kw::PLUS_SIGN, "MAYBE", gload::invalidValue}, {kw::FONT, "WINGDINGS", gload::invalidValue},
        {kw::SIZE, "2, 4", gload::invalidValue},  {kw::SIZE, "-2, -4", gload::invalidValue},
        {kw::SIZE, "-2147483648, 0", gload::invalidValue}, {kw::SIZE, "-2", gload::invalidValue},
        {kw::TYPE, "DECIMAL", gload::unknownKeyword},
    };
    for (const auto& c : cases) {
        gexponentNotation n;
        gstr value(c.value);
        EXPECT_EQ(n.loadField(c.token, value), c.status) << c.value;
    }
    gexponentNotation twice;
    gstr value("COURIER");
    EXPECT_EQ(twice.loadField(kw::FONT, value), gload::accepted);
    EXPECT_EQ(twice.loadField(kw::FONT, value), gload::alreadyLoaded);
}

} // namespace
