/*
 * Splits tab-indented text into lines of a keyword and comma-separated items, and builds copies of
 * it in which one item is replaced. readLines gives each line its depth, position and object.
 * numberVariants and referenceVariants walk that result, choose a replacement and pass the line
 * and item indexes to withItem, which cuts the same text again with the same helpers, so the
 * indexes agree. extremeTaken stands apart: it searches, through a caller's predicate, for the
 * largest or smallest number still accepted. Calls share nothing but constant tables.
 */
#include "stationVariants.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <regex>

namespace stationVariants {

namespace {

// Strips spaces and tabs alone, so a carriage return has to be removed beforehand.
std::string trimmed(const std::string& text)
{
    size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos)
        return "";
    return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

// The value cut at the commas that stand outside double quotes.
std::vector<std::string> itemsOf(const std::string& value)
{
    std::vector<std::string> items;
    // A blank value has no items at all, whereas "a," has two, the second of them empty.
    if (trimmed(value).empty())
        return items;
    std::string item;
    bool quoted = false;
    for (size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        // Inside quotes a backslash carries the next character along unseen, so an escaped quote
        // doesn't end the string and expose its commas.
        if (c == '\\' && quoted && i + 1 < value.size()) {
            item += c;
            item += value[++i];
            continue;
        }
        if (c == '"')
            quoted = !quoted;
        // Quotes stay part of the item: the value "a,b", 5 gives the two items "a,b" (still
        // quoted) and 5.
        if (c == ',' && !quoted) {
            items.push_back(trimmed(item));
            item.clear();
            continue;
        }
        item += c;
    }
    items.push_back(trimmed(item));
    return items;
}

// A final newline adds no empty last line, but empty lines in between are kept, so an index here
// is the line's index in the text. Carriage returns stay on the lines.
std::vector<std::string> rawLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Where the value of a line starts: after the indent, the keyword and the
// blanks that follow it.
size_t valueStart(const std::string& line)
{
    // In a tab followed by LOWER 5 the keyword begins at 1, the blank is at 6 and the result is 7.
    // Without a value the result is the line's length, which callers can pass to substr to get an
    // empty string.
    size_t i = line.find_first_not_of('\t');
    i = line.find_first_of(" \t\r", i == std::string::npos ? line.size() : i);
    if (i == std::string::npos)
        return line.size();
    size_t value = line.find_first_not_of(" \t", i);
    return value == std::string::npos ? line.size() : value;
}

std::string shortest(double value)
{
    char out[64];
    // Called without a precision, to_chars gives the fewest digits that read back as the same
    // double. On failure the text stays empty, which numberVariants skips.
    auto [end, error] = std::to_chars(out, out + sizeof out, value);
    std::string text = error == std::errc() ? std::string(out, end) : std::string();
    // Exponents as the writer puts them.
    std::replace(text.begin(), text.end(), 'e', 'E');
    return text;
}

std::string withDigits(double value, int digits)
{
    char out[64];
    // %G drops trailing zeros, so digits is an upper limit: 2.5 at 15 digits prints as 2.5. That
    // is why the makers pass the value through crowded first, which turns it into
    // 2.50000030864197.
    std::snprintf(out, sizeof out, "%.*G", digits, value);
    return out;
}

// A value near the item's with every digit of the wanted count in use.
double crowded(double value) { return value == 0 ? 0.12345678901234568 : value * (1 + 1.2345678901234567e-7); }

std::optional<std::string> text(const char* fixed) { return std::string(fixed); }

// Used with regex_match, so the whole item must fit: 5., .5 and +1E-3 pass, while quoted text and
// names don't.
const std::regex numberPattern(R"([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)");
const std::regex wholePattern(R"([+-]?\d+)");

} // namespace

// Gives one entry per raw line, blank and comment lines included, so that an entry's index can be
// passed to withItem as it is.
std::vector<fileLine> readLines(const std::string& text)
{
    std::vector<fileLine> lines;
    std::vector<std::string> path;
    int objectLine = -1;
    for (std::string raw : rawLines(text)) {
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        fileLine line;
        size_t indent = raw.find_first_not_of('\t');
        line.depth = static_cast<int>(indent == std::string::npos ? raw.size() : indent);
        size_t start = valueStart(raw);
        // The cut spans the keyword and the blanks behind it, hence the trim. On a line of tabs
        // alone, depth and start both equal the length and the keyword is empty.
        line.keyword = trimmed(raw.substr(std::min(raw.size(), size_t(line.depth)), start - line.depth));
        line.items = itemsOf(raw.substr(start));
        bool comment = line.keyword.empty() || line.keyword[0] == '#';
        // END at depth 0 opens no object, so it still belongs to the one it follows. Lines ahead
        // of the first object keep -1.
        if (!comment && line.depth == 0 && line.keyword != "END")
            objectLine = static_cast<int>(lines.size());
        // Shrinking drops the deeper keywords of earlier lines, and growing fills skipped levels
        // with empty steps. PARAMETER one tab below OBJECT gets the position OBJECT/PARAMETER.
        path.resize(size_t(line.depth) + 1);
        path[line.depth] = line.keyword;
        for (const std::string& step : path)
            line.position += (line.position.empty() ? "" : "/") + step;
        line.objectLine = comment ? -1 : objectLine;
        lines.push_back(line);
    }
    return lines;
}

// Both indexes must come from readLines on this same text, as neither is checked here. The changed
// line is joined again with a comma and one space, so its spacing may differ from before; the
// other lines are copied as they were.
std::string withItem(const std::string& text, int line, int item, const std::string& value)
{
    std::vector<std::string> lines = rawLines(text);
    std::string& changed = lines[line];
    // The carriage return is set aside while the items are cut, as readLines does, or it would
    // stick to the last item and be lost when that one is replaced.
    bool carriageReturn = !changed.empty() && changed.back() == '\r';
    if (carriageReturn)
        changed.pop_back();
    size_t start = valueStart(changed);
    std::vector<std::string> items = itemsOf(changed.substr(start));
    items[item] = value;
    std::string joined;
    for (const std::string& each : items)
        joined += (joined.empty() ? "" : ", ") + each;
    changed = changed.substr(0, start) + joined + (carriageReturn ? "\r" : "");
    std::string result;
    for (const std::string& each : lines)
        result += each + "\n";
    // The loop ends each line with a newline, so the last one is taken off if the text had none.
    if (!text.empty() && text.back() != '\n')
        result.pop_back();
    return result;
}

bool isNumber(const std::string& item) { return std::regex_match(item, numberPattern); }

// The table is built on the first call and lives until the program ends, so the reference stays
// valid.
const std::vector<numberMaker>& numberMakers()
{
    static const std::vector<numberMaker> makers = {
        {"15 significant digits", [](double v) { return std::optional(withDigits(crowded(v), 15)); }},
        {"17 significant digits", [](double v) { return std::optional(withDigits(crowded(v), 17)); }},
        {"one unit in the last place above",
         [](double v) { return std::optional(shortest(std::nextafter(v, std::numeric_limits<double>::infinity()))); }},
        {"one unit in the last place below",
         [](double v) { return std::optional(shortest(std::nextafter(v, -std::numeric_limits<double>::infinity()))); }},
        // The defaults of most real fields are 0 and 1.
        {"one unit in the last place above 0", [](double) { return text("4.9406564584124654E-324"); }},
        {"one unit in the last place below 0", [](double) { return text("-4.9406564584124654E-324"); }},
        {"one unit in the last place above 1", [](double) { return text("1.0000000000000002"); }},
        {"one unit in the last place below 1", [](double) { return text("0.99999999999999989"); }},
    };
    return makers;
}

std::vector<stationVariant> numberVariants(const std::string& text)
{
    std::vector<stationVariant> variants;
    std::vector<fileLine> lines = readLines(text);
    for (int l = 0; l < static_cast<int>(lines.size()); ++l) {
        // Skips the objects' own type lines, comments, blank lines and whatever precedes the first
        // object.
        if (lines[l].depth == 0 || lines[l].objectLine < 0)
            continue;
        for (int i = 0; i < static_cast<int>(lines[l].items.size()); ++i) {
            const std::string& item = lines[l].items[i];
            if (!isNumber(item))
                continue;
            double value = std::strtod(item.c_str(), nullptr);
            for (const numberMaker& maker : numberMakers()) {
                std::optional<std::string> made = maker.make(value);
                // Drops a replacement spelled exactly like the item. Makers aren't compared with
                // each other: for an item 1, both the unit above the value and the unit above 1
                // give 1.0000000000000002, and both variants are kept.
                if (!made || made->empty() || *made == item)
                    continue;
                variants.push_back({std::string(maker.name), l, i, *made, withItem(text, l, i, *made)});
            }
        }
    }
    return variants;
}

namespace {

// The lines inside an object that name a part of it others refer to, with
// the item that tells the part's kind apart (-1: none).
const std::map<std::string, int> partDefinitions = {
    {"OBJECT", 1},  {"PARAMETER", 1}, {"ERROR_CODE", 1}, {"COMMAND", -1},
    {"CR_TEMPLATE", -1}, {"PROGRAM", -1}, {"RESPONSE", -1}, {"G2DEVICE", -1}, {"DEVICE", -1},
};

struct namedThing {
    std::string name;
    std::string kind;
    int scope; // the object's type line for a part, -1 for an object
};

// Collects the names that the text defines, taking item 0 as the name, and marks their lines in
// definitions, which runs parallel to lines. An END line is never marked, so a name on it counts
// as a reference in referenceVariants.
std::vector<namedThing> namedThings(const std::vector<fileLine>& lines, std::vector<bool>& definitions)
{
    std::vector<namedThing> things;
    definitions.assign(lines.size(), false);
    for (int l = 0; l < static_cast<int>(lines.size()); ++l) {
        const fileLine& line = lines[l];
        if (line.items.empty() || line.objectLine < 0 || line.keyword == "END")
            continue;
        if (line.depth == 0) {
            things.push_back({line.items[0], line.keyword, -1});
            definitions[l] = true;
            continue;
        }
        auto part = partDefinitions.find(line.keyword);
        if (line.depth != 1 || part == partDefinitions.end())
            continue;
        // The kind joins the object's keyword, the part's keyword and, where the table gives an
        // index that exists, that item. PARAMETER P, LONG in an object K becomes K>PARAMETER LONG,
        // so parameters of different types are different kinds.
        std::string kind = lines[line.objectLine].keyword + ">" + line.keyword;
        if (part->second >= 0 && part->second < static_cast<int>(line.items.size()))
            kind += " " + line.items[part->second];
        things.push_back({line.items[0], kind, line.objectLine});
        definitions[l] = true;
    }
    return things;
}

} // namespace

// Treats an item as a reference when its text equals a defined name, then writes copies that name
// a thing of another kind instead. Items on defining lines are left alone.
std::vector<stationVariant> referenceVariants(const std::string& text)
{
    std::vector<stationVariant> variants;
    std::vector<fileLine> lines = readLines(text);
    std::vector<bool> definitions;
    std::vector<namedThing> things = namedThings(lines, definitions);
    for (int l = 0; l < static_cast<int>(lines.size()); ++l) {
        if (definitions[l] || lines[l].objectLine < 0)
            continue;
        for (int i = 0; i < static_cast<int>(lines[l].items.size()); ++i) {
            const std::string& item = lines[l].items[i];
            // The part of this object first, then any object's part, then
            // an object.
            const namedThing* named = nullptr;
            for (const namedThing& thing : things) {
                if (thing.name != item)
                    continue;
                // The first match in file order stands until one from the item's own object
                // replaces it; from then on nothing displaces it.
                if (!named || (thing.scope == lines[l].objectLine && named->scope != lines[l].objectLine))
                    named = &thing;
            }
            if (!named)
                continue;
            // One thing of each other kind: parts of the same object, and
            // objects.
            std::map<std::string, const namedThing*> others;
            for (const namedThing& thing : things) {
                // When the name found is an object's, its scope is -1 and the candidates are
                // objects alone.
                bool near = thing.scope == -1 || thing.scope == named->scope;
                // Keeps the first thing of each kind in file order. The map then yields the
                // variants sorted by kind, and its pointers hold because things no longer changes.
                if (near && thing.kind != named->kind && !others.count(thing.kind))
                    others[thing.kind] = &thing;
            }
            for (const auto& [kind, other] : others) {
                std::string what = "reference to " + named->kind + " pointed at " + kind;
                variants.push_back({what, l, i, other->name, withItem(text, l, i, other->name)});
            }
        }
    }
    return variants;
}

namespace {

// Doubles in their order as the integers of their bits, so that halving
// works across magnitudes.
int64_t orderedBits(double value)
{
    int64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // A negative double has the sign bit set, so its raw integer grows with its magnitude.
    // Subtracting from the minimum turns that into minus the magnitude bits: neighbouring doubles
    // differ by 1, and -0 and 0 both become 0.
    return bits < 0 ? std::numeric_limits<int64_t>::min() - bits : bits;
}

double fromOrderedBits(int64_t ordered)
{
    int64_t bits = ordered < 0 ? std::numeric_limits<int64_t>::min() - ordered : ordered;
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The bounds station fields use, largest first.
const std::vector<double> realLadder = {1.7976931348623157e308, 1e300, 1e100, 1.8446744073709552e19,
                                        4294967295, 4294967.295, 2147483647, 2147483.647, 1e6, 65535, 32767,
                                        255, 127, 100, 10, 1, 0, -1, -10, -100, -127, -128, -255, -32768, -65535,
                                        -2147483648, -1e6, -1e100, -1.7976931348623157e308};
const std::vector<int64_t> wholeLadder = {std::numeric_limits<int64_t>::max(), 4294967295, 2147483647, 65535,
                                          32767, 255, 127, 100, 16, 10, 8, 2, 1, 0, -1, -127, -128, -32768,
                                          -2147483648LL, std::numeric_limits<int64_t>::min()};

} // namespace

std::optional<std::string> extremeTaken(const std::function<bool(const std::string&)>& takes, bool largest,
                                        bool whole)
{
    // Steps along the ladder from the far end until a value is taken; the
    // bound lies between it and the step before, which was refused.
    std::vector<int64_t> steps;
    if (whole) {
        steps = wholeLadder;
    } else {
        for (double rung : realLadder)
            steps.push_back(orderedBits(rung));
    }
    if (!largest)
        std::reverse(steps.begin(), steps.end());
    auto textOf = [whole](int64_t step) { return whole ? std::to_string(step) : shortest(fromOrderedBits(step)); };
    for (size_t s = 0; s < steps.size(); ++s) {
        if (!takes(textOf(steps[s])))
            continue;
        // The far end itself is taken, so there is no refused step to search towards.
        if (s == 0)
            return textOf(steps[s]);
        // Halving the step between the refused and the taken value: 64
        // probes at most.
        int64_t low = largest ? steps[s] : steps[s - 1];
        int64_t high = largest ? steps[s - 1] : steps[s];
        // The subtraction is unsigned because the distance between two int64 values can exceed the
        // signed range. Half of it fits again.
        while (static_cast<uint64_t>(high) - static_cast<uint64_t>(low) > 1) {
            int64_t middle = low + static_cast<int64_t>((static_cast<uint64_t>(high) - static_cast<uint64_t>(low)) / 2);
            (takes(textOf(middle)) == largest ? low : high) = middle;
        }
        return textOf(largest ? low : high);
    }
    // No step was taken. A range lying wholly between two steps also ends here: if 50 is the one
    // whole number accepted, 100 and 16 both miss it.
    return std::nullopt;
}

} // namespace stationVariants
