#pragma once

// A station file with its objects in a random order, as a script that wrote
// the file, or a hand that joined two, leaves it: no order of the editor's
// and none a step sorts by. Or in the order of their titles, or of their
// tags from the last, as a script that wrote the file from a sorted list
// leaves it: the order a list shows, or its reverse. The comment that heads
// the file stays first; each object keeps its lines and the blank line
// after it.

#include "stationNames.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace shuffledOrder {

// saved: as the editor saved it, the objects left where they are.
enum class order { saved, shuffled, byTitle, tagsDescending };

struct namedOrder {
    const char* name;
    order how;
};

inline constexpr namedOrder orders[] = {{"saved", order::saved},
                                        {"shuffled", order::shuffled},
                                        {"titles", order::byTitle},
                                        {"descending", order::tagsDescending}};

// False for a name of no order.
inline bool orderNamed(std::string_view name, order& how)
{
    for (const namedOrder& o : orders) {
        if (name == o.name) {
            how = o.how;
            return true;
        }
    }
    return false;
}

inline const char* nameOf(order how)
{
    for (const namedOrder& o : orders) {
        if (o.how == how)
            return o.name;
    }
    return "";
}

// An object's tag, from its head line.
inline std::string_view tagOf(std::string_view object)
{
    std::string_view head = object.substr(0, object.find_first_of("\r\n"));
    size_t space = head.find(' ');
    return space == std::string_view::npos ? std::string_view() : head.substr(space + 1);
}

// An object's title, or its tag where it has none.
inline std::string_view titleOf(std::string_view object)
{
    size_t at = object.find("\n\tTITLE\t");
    if (at == std::string_view::npos)
        return tagOf(object);
    std::string_view rest = object.substr(at + 7);
    rest.remove_prefix(std::min(rest.find_first_not_of('\t'), rest.size()));
    return rest.substr(0, rest.find_first_of("\r\n"));
}

// The objects of the file at path put in the order given, a random one
// drawn from the seed; false when it cannot be read or written.
inline bool reorder(const std::string& path, order how, uint64_t seed)
{
    if (how == order::saved)
        return true;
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
    if (how == order::byTitle) {
        std::stable_sort(objects.begin(), objects.end(),
                         [](std::string_view a, std::string_view b) { return titleOf(a) < titleOf(b); });
    } else if (how == order::tagsDescending) {
        std::stable_sort(objects.begin(), objects.end(),
                         [](std::string_view a, std::string_view b) { return tagOf(b) < tagOf(a); });
    } else {
        stationNames::random random(seed);
        for (size_t i = objects.size(); i > 1; --i)
            std::swap(objects[i - 1], objects[random.below(i)]);
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << head;
    for (std::string_view object : objects)
        out << object;
    return static_cast<bool>(out.flush());
}

} // namespace shuffledOrder
