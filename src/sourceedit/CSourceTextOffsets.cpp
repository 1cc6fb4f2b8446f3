/*
 * Translates between line and column places and offsets into the text joined by line feeds.
 * Questions extend a list of line starts on demand, and the list is cut back when lines change. It
 * relies on linesChanged being called after an edit, since a stale start would shift every offset
 * behind it.
 */
#include "sourceedit/CSourceTextOffsets.h"

#include "sourceedit/CSourceDoc.h"

#include <algorithm>
#include <string>

void CSourceTextOffsets::linesChanged(int32_t first)
{
    // The start of the first line changed stays: only lines before it count.
    size_t kept = static_cast<size_t>(std::max(first, 0)) + 1;
    if (starts_.size() > kept)
        starts_.resize(kept);
}

size_t CSourceTextOffsets::counted()
{
    // A line store that shrank without a word about it keeps no start past
    // its end.
    size_t lines = static_cast<size_t>(document_.getLineCount());
    if (starts_.size() > lines)
        starts_.resize(lines);
    if (starts_.empty() && lines > 0)
        starts_.push_back(0);
    return starts_.size();
}

// Needs at least one start in the list, so counted() has to run first. The 1 added is the line
// feed: a first line of 5 characters puts the second at offset 6.
void CSourceTextOffsets::countNext()
{
    auto last = static_cast<int32_t>(starts_.size() - 1);
    starts_.push_back(starts_.back() + document_.getLineLength(last) + 1);
}

int64_t CSourceTextOffsets::lineStart(int32_t line)
{
    int32_t count = document_.getLineCount();
    if (count == 0)
        return 0;
    line = std::clamp(line, 0, count - 1);
    for (size_t known = counted(); known <= static_cast<size_t>(line); ++known)
        countNext();
    return starts_[static_cast<size_t>(line)];
}

int64_t CSourceTextOffsets::lineEnd(int32_t line)
{
    int32_t count = document_.getLineCount();
    if (count == 0)
        return 0;
    line = std::clamp(line, 0, count - 1);
    return lineStart(line) + document_.getLineLength(line);
}

int32_t CSourceTextOffsets::lineCount() const { return document_.getLineCount(); }

// Without lines this asks for the end of line -1, which lineEnd answers with 0. The last line has
// no line feed to count.
int64_t CSourceTextOffsets::characterCount() { return lineEnd(document_.getLineCount() - 1); }

int64_t CSourceTextOffsets::offsetOf(const CSourcePosition& position)
{
    if (position.line >= document_.getLineCount())
        return characterCount();
    int32_t line = std::max(position.line, 0);
    return lineStart(line) + std::clamp(position.column, 0, document_.getLineLength(line));
}

int64_t CSourceTextOffsets::rangeEndOffset(const CSourcePosition& position)
{
    // On a line of 5 characters followed by another, column 5 ends before the break and column 6
    // ends after it. The last line has no break to take, so offsetOf clamps the column there.
    bool takesBreak = position.line >= 0 && position.line + 1 < document_.getLineCount()
                   && position.column > document_.getLineLength(position.line);
    return takesBreak ? lineStart(position.line + 1) : offsetOf(position);
}

// The starts are counted only until a line starts past the offset.
CSourcePosition CSourceTextOffsets::positionOf(int64_t offset)
{
    int32_t count = document_.getLineCount();
    if (count == 0)
        return {};
    for (size_t known = counted(); known < static_cast<size_t>(count) && starts_.back() <= offset; ++known)
        countNext();
    // The line is the last one starting at or before the offset. With lines of 5 and 3 characters
    // the starts are 0 and 6: offset 5 is {5, 0}, offset 6 is {0, 1}, and offset 100 is clamped to
    // {3, 1}.
    auto after = std::upper_bound(starts_.begin(), starts_.end(), std::max(offset, int64_t{0}));
    auto line = static_cast<int32_t>(after - starts_.begin() - 1);
    int64_t column = std::max(offset, int64_t{0}) - starts_[static_cast<size_t>(line)];
    return {static_cast<int32_t>(std::min<int64_t>(column, document_.getLineLength(line))), line};
}

gstr CSourceTextOffsets::text(int64_t start, int64_t end)
{
    CSourcePosition at = positionOf(start);
    int32_t count = document_.getLineCount();
    // Start is recomputed from the place found, so that one outside the text is brought into it.
    start = lineStart(at.line) + at.column;
    std::string out;
    for (int32_t line = at.line; line < count && start < end; ++line) {
        int64_t lineEnds = lineEnd(line);
        int64_t stop = std::min(end, lineEnds);
        if (stop > start)
            out.append(document_.lineText(line) + (start - lineStart(line)), static_cast<size_t>(stop - start));
        if (stop < end && line + 1 < count)
            out.push_back('\n');
        // Steps over the line feed to the next line's start. For lines of 5 and 3 characters,
        // text(3, 8) takes two characters, the line feed and two more.
        start = lineEnds + 1;
    }
    return gstr(gstrSlice(out.data(), static_cast<int32_t>(out.size())));
}
