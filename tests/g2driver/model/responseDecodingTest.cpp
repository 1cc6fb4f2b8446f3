/*
 * Feeds reply bytes to a serial transaction and checks how the response and error elements of a
 * template decode them; a last test checks the byte spans computed for patterns and integer
 * fields. Each row of a table is one exchange: build() loads a template and command made from the
 * row, and check() builds the command, passes in the bytes until a result is reached, and compares
 * the matcher's positions and values with the row. The command has to be built before the first
 * byte arrives, since elements may repeat its bytes or its parameter values.
 */
#include "formats/gintegerInputFormat.h"
#include "formats/gintegerType.h"
#include "foundation/gregexp.h"
#include "foundation/jhashIterator.h"
#include "g2driverTestSupport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The strings with a zero byte or a fixed length are made with an explicit count, since a plain
// literal would end at the first zero.
struct reply {
    const char* what;
    std::string elementLines; // response and error elements of the template
    std::string commandLines;
    std::string bytes;
    int result;
    // The current attempt: where it starts and where each element ends
    // ("-" skipped or not tried, "bad" not evaluable, "none" not found).
    std::string positions;
    // The values decoded in that attempt, and the transaction's own values.
    std::string decoded;
    std::string own;
};

class responseDecoding : public g2driverTest {
protected:
    // The template sends "C" and the channel, and expects the elements.
    void build(const reply& r)
    {
        // Rows reuse the names T and C, so the driver is rebuilt for each.
        emptyAll();
        SetUp();
        // The command is "C" followed by the channel in decimal, which makes the channel command
        // element 2. With Ch = 37 the command is C37 and element 2 is "37".
        std::string lines = "CR_TEMPLATE T\nPARAMETER Ch, DIGITAL\nPARAMETER Level, ANALOG\nPARAMETER Name, STRING\n"
                            "PARAMETER Hold, BISTATE\nDELAY 1\nBUFFER_SIZE 32\n"
                            "COMMAND_ELEMENT FIXED STRING\nSTRING C\nEND\n"
                            "COMMAND_ELEMENT DIGITAL NUMBER\nTEMPLATE_PARAM Ch\nTYPE DECIMAL\nEND\n"
                            + r.elementLines + "\nEND\nCOMMAND C\nCR_TEMPLATE T\n" + r.commandLines + "\nEND";
        ASSERT_EQ(load(lines), gload::accepted);
        // The request carries no values of its own. What the elements are compared with comes from
        // the TEMPLATE_PARAM lines of the command, or is a default such as 0 or an empty text.
        request("C");
    }
    static std::string positionsOf(const g2responseMatcher& m)
    {
        std::string text;
        // Position 0 is the start of the attempt and position k the end of element k, hence one
        // entry more than there are elements. "1 2" for the bytes xB means that the start moved
        // past x and the element took B.
        for (int32_t k = 0; k <= m.count(); ++k) {
            int32_t p = m.position(k);
            text += k ? " " : "";
            text += p >= 0 ? std::to_string(p) : p == g2responseMatcher::skipped ? "-"
                                             : p == g2responseMatcher::badElement ? "bad"
                                                                                   : "none";
        }
        return text;
    }
    static std::string valuesOf(const jhashNamedObjectTable& table)
    {
        std::vector<const gnamedValue*> values;
        jhashTypedIterator<gnamedValue> it(table);
        gnamedValue* value = nullptr;
        while (it.get(value))
            values.push_back(value);
        // A hash table has no order to rely on, so the values are sorted by name. That is why F =
        // 1 stands before L = 2 in a row where L is decoded first.
        std::sort(values.begin(), values.end(),
                  [](const gnamedValue* a, const gnamedValue* b) { return a->getName().compare(b->getName()) < 0; });
        gstr text("");
        for (const gnamedValue* v : values) {
            text.append(text.isEmpty() ? "" : ", ");
            text.append(v->getName());
            text.append(" = ");
            v->appendValueText(text);
        }
        return std::string(text.view());
    }
    void check(const reply& r)
    {
        SCOPED_TRACE(r.what);
        build(r);
        // Refers to the request that build() has just filled, so build() must have run.
        g2serialTransaction t(sent, nullptr);
        g2driverCommandOutput output;
        t.buildCommand(output);
        // timedOut also stands for "no result yet" while bytes are still coming. It is the
        // starting value so that an empty reply goes on to finish().
        int result = gexchangeResult::timedOut;
        for (char c : r.bytes) {
            result = t.receiveByte(c);
            if (result != gexchangeResult::timedOut)
                break;
        }
        // Only an undecided exchange is finished; a valid or error result reached within the loop
        // is kept as it is.
        if (result == gexchangeResult::timedOut)
            result = t.finish();
        EXPECT_EQ(result, r.result);
        // Stops here on null, as the lines below dereference the matcher.
        ASSERT_NE(t.currentMatcher(), nullptr);
        EXPECT_EQ(positionsOf(*t.currentMatcher()), r.positions);
        EXPECT_EQ(valuesOf(t.currentMatcher()->values()), r.decoded);
        // The transaction's own values are kept apart from the matcher's. In these tables they are
        // the error codes, with their defaults until an error element decodes them.
        gstr own("");
        t.describeValues(own);
        EXPECT_EQ(std::string(own.view()), r.own);
    }
};

constexpr int valid = gexchangeResult::valid;
constexpr int error = gexchangeResult::error;
constexpr int timedOut = gexchangeResult::timedOut;

std::string element(const char* list, const char* type, const std::string& lines)
{
    return std::string(list) + " " + type + "\n" + lines + "\nEND\n";
}
// The underscore keeps the name apart from the constant valid above; error_ has it for the same
// reason.
std::string valid_(const char* type, const std::string& lines) { return element("RESPONSE_ELEMENT", type, lines); }
std::string error_(const char* type, const std::string& lines) { return element("ERROR_ELEMENT", type, lines); }

TEST_F(responseDecoding, ParameterElementsMustRepeatTheRequestsValues)
{
    const std::string channel = valid_("DIGITAL NUMBER", "TEMPLATE_PARAM \"Ch\"\nTYPE BYTE\nWIDTH 1");
    // OFF is tested before ON, and ON also matches 0. The byte 0 is therefore always read as off,
    // and a request for on can only be met by 1 to 9.
    const std::string hold = valid_("BISTATE", "TEMPLATE_PARAM \"Hold\"\nON_STRING \"[0-9]\"\nOFF_STRING 0");
    // Values are tried from the lowest up. On "AA" the pattern A of value 0 matches first, so
    // value 1 with A+ is not reached and a request for 1 times out.
    const std::string mode =
        valid_("DIGITAL STRINGS", "TEMPLATE_PARAM \"Ch\"\nVALUE_STRING 0, A\nVALUE_STRING 1, A+\nVALUE_STRING 5, B");
    // The number received is compared with the request's value after scaling: 1.5 x 10 + 2 = 17.
    // The text 0017.00 fills the width of 7 and equals 17, while 17.0001 has the same width and
    // differs.
    const std::string level = valid_("ANALOG", "TEMPLATE_PARAM \"Level\"\nTYPE DECIMAL\nWIDTH 7\n"
                                               "SYMBOLS NONE, -, NONE, .\nFACTOR 10\nOFFSET 2");
    // The request's text must fill everything between prefix and suffix. With no value, <ab> is
    // refused and the attempt moves on to <>, from 4 to 6.
    const std::string name = valid_("STRING", "TEMPLATE_PARAM \"Name\"\nPREFIX \"<\"\nPATTERN @*\nSUFFIX \">\"");
    const reply rows[] = {
        {"5 is the byte 5", channel, "TEMPLATE_PARAM Ch, DIGITAL, 5", "\x05", valid, "0 1", "", ""},
        {"5 is not the byte 6", channel, "TEMPLATE_PARAM Ch, DIGITAL, 5", "\x06", timedOut, "0 none", "", ""},
        {"no value is 0", channel, "", std::string("\0", 1), valid, "0 1", "", ""},
        {"off is tried first", hold, "TEMPLATE_PARAM Hold, BISTATE, OFF", "0", valid, "0 1", "", ""},
        {"so on never decodes 0", hold, "TEMPLATE_PARAM Hold, BISTATE, ON", "0", timedOut, "0 none", "", ""},
        {"on", hold, "TEMPLATE_PARAM Hold, BISTATE, ON", "7", valid, "0 1", "", ""},
        {"the lowest value whose pattern matches", mode, "TEMPLATE_PARAM Ch, DIGITAL, 0", "AA", valid, "0 1", "",
         ""},
        {"value 1 is hidden behind 0", mode, "TEMPLATE_PARAM Ch, DIGITAL, 1", "AA", timedOut, "0 none", "", ""},
        {"value 5", mode, "TEMPLATE_PARAM Ch, DIGITAL, 5", "xB", valid, "1 2", "", ""},
        {"1.5 x 10 + 2 is 17", level, "TEMPLATE_PARAM Level, ANALOG, 1.5", "0017.00", valid, "0 7", "", ""},
        {"17.0001 is not 17", level, "TEMPLATE_PARAM Level, ANALOG, 1.5", "17.0001", timedOut, "0 none", "", ""},
        {"the text byte for byte", name, "TEMPLATE_PARAM Name, STRING, ab", "<ab>", valid, "0 4", "", ""},
        {"no value: only an empty text", name, "", "<ab><>", valid, "4 6", "", ""},
    };
    for (const reply& r : rows)
        check(r);
}

TEST_F(responseDecoding, ValuesRepeatsCommandBytesChecksumsAndData)
{
    const std::string n = valid_("NUMERICAL VALUE", "NAME \"N\"\nTYPE DECIMAL\nWIDTH 1");
    const std::string s = valid_("STRING VALUE", "NAME \"S\"\nPATTERN @+\nSUFFIX \";\"");
    const std::string repeat = valid_("REGEXP", "PATTERN x\nREPEAT_VALUE \"N\", 1");
    // The second number is added to the value of N. With N = 2 the pattern is repeated 2 + 1 = 3
    // times above, whereas here 2 - 3 = -1 makes the element bad.
    const std::string repeatNegative = valid_("REGEXP", "PATTERN x\nREPEAT_VALUE \"N\", -3");
    const std::string start = valid_("REGEXP", "PATTERN S");
    const std::string byte = valid_("REGEXP", "PATTERN .");
    // SKIP_FIRST and SKIP_LAST leave out elements before the checksum. Of S, a, b and 07, skipping
    // one at each end leaves a and b, and 0x61 + 0x62 = 0xC3. Skipping two at each end leaves
    // none, which is bad and not a sum of 0.
    const std::string sum = "CHECKSUM SUM\nTYPE BYTE\nWIDTH 1\n";
    // A DATA element is not listed among the decoded values; only its effect on the positions
    // shows. With L = 2 and FACTOR_VALUE F, 1 where F = 1, it takes 2 x (1 + 1) = 4 bytes, from 3
    // to 7. With L = 0 it ends where it starts, at 2, although its pattern x would need a byte.
    const reply rows[] = {
        {"a number and a text", n + s, "", "4ab;", valid, "0 1 4", "N = 4, S = \"ab\"", ""},
        {"a pattern missing from the whole reply is the one not found", n + start + byte, "", "4xy", timedOut,
         "0 - none -", "", ""},
        {"a pattern repeated N + 1 times", n + repeat, "", "2xxx", valid, "0 1 4", "N = 2", ""},
        {"a count below 0 cannot be evaluated", n + repeatNegative, "", "2xx", timedOut, "0 1 bad", "N = 2", ""},
        {"a count of a value not decoded yet", start + repeat + n, "", "Sxx2", timedOut, "0 1 bad -", "", ""},
        {"the bytes of command element 2", start + valid_("COMMAND ELEMENT", "COMMAND_ELEMENT 2"),
         "TEMPLATE_PARAM Ch, DIGITAL, 37", "S37", valid, "0 1 3", "", ""},
        {"a command element the template lacks", start + valid_("COMMAND ELEMENT", "COMMAND_ELEMENT 3"), "", "S0",
         timedOut, "0 1 bad", "", ""},
        {"checksum over elements 2 and 3", start + byte + byte + byte + valid_("CHECKSUM", sum + "SKIP_FIRST 1\nSKIP_LAST 1"),
         "", std::string("Sab\x07\xC3", 5), valid, "0 1 2 3 4 5", "", ""},
        {"a wrong checksum", start + byte + byte + byte + valid_("CHECKSUM", sum + "SKIP_FIRST 1\nSKIP_LAST 1"), "",
         std::string("Sab\x07\xC4", 5), timedOut, "0 1 2 3 4 none", "", ""},
        {"a checksum over no element", start + byte + byte + byte + valid_("CHECKSUM", sum + "SKIP_FIRST 2\nSKIP_LAST 2"),
         "", "Sabcd", timedOut, "0 1 2 3 4 bad", "", ""},
        {"data of a length less what the elements before took",
         start + valid_("NUMERICAL VALUE", "NAME \"L\"\nTYPE DECIMAL\nWIDTH 1") + byte + byte +
             valid_("DATA", "NAME \"D\"\nLENGTH \"L\", 2, 3, -1\nPATTERN #+"),
         "", "S5ab12345", valid, "0 1 2 3 4 9", "L = 5", ""},
        {"data whose pattern does not take the whole length",
         start + valid_("NUMERICAL VALUE", "NAME \"L\"\nTYPE DECIMAL\nWIDTH 1") +
             valid_("DATA", "NAME \"D\"\nLENGTH \"L\"\nPATTERN #+"),
         "", "S2a1", timedOut, "0 1 2 none", "L = 2", ""},
        {"data of length 0 takes nothing",
         start + valid_("NUMERICAL VALUE", "NAME \"L\"\nTYPE DECIMAL\nWIDTH 1") +
             valid_("DATA", "NAME \"D\"\nLENGTH \"L\"\nPATTERN x") + valid_("REGEXP", "PATTERN E"),
         "", "S0E", valid, "0 1 2 2 3", "L = 0", ""},
        {"data times a factor value",
         start + valid_("NUMERICAL VALUE", "NAME \"L\"\nTYPE DECIMAL\nWIDTH 1") +
             valid_("NUMERICAL VALUE", "NAME \"F\"\nTYPE DECIMAL\nWIDTH 1") +
             valid_("DATA", "NAME \"D\"\nLENGTH \"L\"\nFACTOR_VALUE \"F\", 1\nPATTERN .*"),
         "", "S21abcdef", valid, "0 1 2 3 7", "F = 1, L = 2", ""},
    };
    for (const reply& r : rows)
        check(r);
}

TEST_F(responseDecoding, ConditionsAndErrorCodes)
{
    const std::string n = valid_("NUMERICAL VALUE", "NAME \"N\"\nTYPE BYTE\nWIDTH 1");
    const std::string s = valid_("STRING VALUE", "NAME \"S\"\nPATTERN @+\nSUFFIX \";\"");
    const std::string end = valid_("REGEXP", "PATTERN E");
    // The ERROR_CODE lines name the codes with their kinds and defaults, 0 and "none". The
    // elements before them decode the codes after the "!" that marks an error reply.
    const std::string errors = error_("REGEXP", "PATTERN \"!\"") +
                               error_("NUMERICAL ERROR CODE", "NAME \"E1\"\nTYPE DECIMAL\nWIDTH 1") +
                               error_("STRING ERROR CODE", "NAME \"E2\"\nPATTERN @+\nSUFFIX \";\"") +
                               "ERROR_CODE \"E1\", NUMERICAL VALUE, 0\nERROR_CODE \"E2\", STRING VALUE, \"none\"\n";
    // A condition that fails skips its element, shown as "-", and the next one goes on from the
    // same position. One on a value not decoded yet fails too, even if the value follows later.
    // The literals "\xFF" "E" are split because E is a hex digit and would otherwise become part
    // of the escape.
    const reply rows[] = {
        {"below is unsigned", n + valid_("REGEXP", "CONDITION \"N\", <, 1\nPATTERN x") + end,
         std::string(""), "\xFF" "E", valid, "0 1 - 2", "N = 255", ""},
        {"a condition that holds", n + valid_("REGEXP", "CONDITION \"N\", >, 1\nPATTERN x") + end, "",
         "\xFFxE", valid, "0 1 2 3", "N = 255", ""},
        {"IS takes the whole text", s + valid_("REGEXP", "CONDITION \"S\", IS, ab\nPATTERN x") + end, "", "abc;E",
         valid, "0 4 - 5", "S = \"abc\"", ""},
        {"CONTAINS takes a part", s + valid_("REGEXP", "CONDITION \"S\", CONTAINS, ab\nPATTERN x") + end, "",
         "abc;xE", valid, "0 4 5 6", "S = \"abc\"", ""},
        {"a value not decoded in this attempt", valid_("REGEXP", "CONDITION \"N\", =, 1\nPATTERN x") + n + end, "",
         "\x01" "E", valid, "0 - 1 2", "N = 1", ""},
        {"the error code replaces its default", end + errors, "", "!7ok;", error, "0 1 2 5",
         "", " (E1 = 7, E2 = \"ok\")"},
        {"an error code not found keeps it", end + errors, "", "!x", timedOut, "0 1 none -",
         "", " (E1 = 0, E2 = \"none\")"},
    };
    for (const reply& r : rows)
        check(r);
}

// What a transaction takes for the most bytes a pattern or an integer field
// reads: once that many are there, more cannot change what it decodes, so a
// start is not tried again for them. Too few would lose replies.
TEST(responseElementSpan, PatternsAndIntegerFields)
{
    // A most of -1 means no upper limit. For (a(bc){2}){1,2} one round takes 1 + 2 x 2 = 5 bytes,
    // so the span is 5 to 10. For (ab|c)?x the group may be absent or take two bytes, which gives
    // 1 to 3.
    const struct {
        const char* pattern;
        int32_t least;
        int32_t most;
    } patterns[] = {
        {"OK", 2, 2},     {".", 1, 1},          {"#+", 1, -1},          {"#{2,4}", 2, 4},
        {"(ab|c)?x", 1, 3}, {"[0-9]{3}\\r", 4, 4}, {"(a(bc){2}){1,2}", 5, 10}, {"x(y|z+)", 2, -1},
    };
    for (const auto& p : patterns) {
        gregexp pattern(false);
        // The span is taken from the parsed pattern, so a pattern that does not parse ends the
        // test here.
        ASSERT_EQ(pattern.parse(p.pattern, true, false), 1) << p.pattern;
        g2driverResponseElement::span span = g2driverResponseElement::patternSpan(pattern);
        EXPECT_EQ(span.least, p.least) << p.pattern;
        EXPECT_EQ(span.most, p.most) << p.pattern;
    }

    // A set width is both least and most. Width 0 leaves a decimal field open: at least one digit,
    // without a limit.
    const struct {
        int32_t type;
        int32_t width;
        int32_t least;
        int32_t most;
    } fields[] = {
        {gintegerType::byte, 1, 1, 1},
        {gintegerType::decimal, 4, 4, 4},
        {gintegerType::decimal, 0, 1, -1},
    };
    for (const auto& f : fields) {
        gintegerInputFormat format;
        format.setType(f.type);
        format.setWidth(f.width);
        g2driverResponseElement::span span = g2driverResponseElement::integerSpan(format);
        EXPECT_EQ(span.least, f.least) << f.type << " " << f.width;
        EXPECT_EQ(span.most, f.most) << f.type << " " << f.width;
    }
    gregexp unset(false);
    // A pattern that was never parsed takes no bytes, which differs from the -1 of an unlimited
    // one.
    EXPECT_EQ(g2driverResponseElement::patternSpan(unset).most, 0);
    EXPECT_EQ(g2driverResponseElement::repeated({1, 3}, 5).most, 15);
    // 2^30 x 4 = 2^32 does not fit in int32_t, so the product is reported as unlimited instead of
    // wrapping round to a small number.
    EXPECT_EQ(g2driverResponseElement::repeated({1, 1 << 30}, 4).most, -1);
}

} // namespace
