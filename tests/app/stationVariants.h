#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Variants of a station file made from its text, one value changed in each:
// no reader of the format is copied here, a line is only cut into its
// indent, its keyword and its comma-separated items.
//
//   for (const stationVariant& v : numberVariants(text))
//       putFile(path, v.text);  // then load, save, edit ...
namespace stationVariants {

// One line of a station file.
struct fileLine {
    int depth = 0;                 // leading tabs
    std::string keyword;
    std::vector<std::string> items; // the value cut at its commas, blanks trimmed
    // The keywords from the object's type line down to this line's keyword,
    // joined by '/': where a field sits, whatever the file.
    std::string position;
    int objectLine = -1;           // the index of the object's type line
};

std::vector<fileLine> readLines(const std::string& text);

// The text with item of line (indexes from 0) replaced by value.
std::string withItem(const std::string& text, int line, int item, const std::string& value);

// One changed file.
struct stationVariant {
    std::string what;  // the change, for messages
    int line;          // the index of the changed line
    int item;
    std::string value;
    std::string text;
};

// A way to change a number: a new text for the item, or none.
struct numberMaker {
    const char* name;
    std::optional<std::string> (*make)(double value);
};
const std::vector<numberMaker>& numberMakers();

// Whether an item is a number as files write them.
bool isNumber(const std::string& item);

// The changes of every number item by every maker.
std::vector<stationVariant> numberVariants(const std::string& text);

// Every reference to a named object pointed at an object of each other kind
// the file defines: registers of another class, data objects of another
// kind, a command instead of a template, a program instead of a register.
std::vector<stationVariant> referenceVariants(const std::string& text);

// The largest (or smallest) value of a number item for which takes is true,
// found by steps over a ladder of bounds the format uses and then by halving
// the last step; none when takes refuses every value tried.
std::optional<std::string> extremeTaken(const std::function<bool(const std::string&)>& takes, bool largest,
                                        bool whole);

} // namespace stationVariants
