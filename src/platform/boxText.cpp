/*
 * Cuts a message down line by line, in one pass, to what a box shows.
 */
#include "platform/boxText.h"

namespace {

// The ellipsis in the program's character set.
constexpr char ellipsis = '\x85';

} // namespace

std::string textForBox(std::string_view text)
{
    std::string shown;
    size_t lines = 0;
    // A start equal to the size still counts as a line, so "a\n" keeps its empty second line.
    for (size_t start = 0; start <= text.size(); ++lines) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        // Reached only when a further line exists.
        if (lines == boxLines) {
            shown += '\n';
            shown += ellipsis;
            break;
        }
        if (lines > 0)
            shown += '\n';
        std::string_view line = text.substr(start, end - start);
        shown += line.substr(0, boxLineLength);
        if (line.size() > boxLineLength)
            shown += ellipsis;
        start = end + 1;
    }
    return shown;
}
