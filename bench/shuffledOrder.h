#pragma once

// A station file with its objects in a random order, as a script that wrote
// the file, or a hand that joined two, leaves it: no order of the editor's
// and none a step sorts by. The comment that heads the file stays first;
// each object keeps its lines and the blank line after it.

#include "stationNames.h"

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace shuffledOrder {

// The objects of the file at path put in an order drawn from the seed;
// false when it cannot be read or written.
inline bool shuffle(const std::string& path, uint64_t seed)
{
    std::string text;
    {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            return false;
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The last object too ends with a blank line, wherever it goes.
    if (!text.ends_with("\n"))
        text += "\r\n";
    if (!text.ends_with("\n\r\n") && !text.ends_with("\n\n"))
        text += "\r\n";
    std::string_view all(text);
    auto lineAt = [&all](size_t at) {
        size_t end = all.find('\n', at);
        return all.substr(at, end == std::string_view::npos ? std::string_view::npos : end + 1 - at);
    };
    auto bare = [](std::string_view line) { return line.substr(0, line.find_first_of("\r\n")); };
    size_t first = 0;
    for (std::string_view line = lineAt(0); first < all.size() && (bare(line).empty() || line[0] == '#');
         line = lineAt(first))
        first += line.size();
    std::string_view head = all.substr(0, first);
    // Each object from its head to its END and the blank lines after it.
    std::vector<std::string_view> objects;
    for (size_t start = first, at = first; at < all.size();) {
        std::string_view line = lineAt(at);
        at += line.size();
        if (bare(line) != "END")
            continue;
        while (at < all.size() && bare(lineAt(at)).empty())
            at += lineAt(at).size();
        objects.push_back(all.substr(start, at - start));
        start = at;
    }
    stationNames::random random(seed);
    for (size_t i = objects.size(); i > 1; --i)
        std::swap(objects[i - 1], objects[random.below(i)]);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << head;
    for (std::string_view object : objects)
        out << object;
    return static_cast<bool>(out.flush());
}

} // namespace shuffledOrder
