#pragma once

#include "foundation/gstr.h"
#include "sourceedit/CSourcePosition.h"

#include <cstdint>
#include <vector>

class CSourceDoc;

// A document's text read as one run of characters, as assistive technology
// reads it: each byte a character, the lines joined by single line feeds. It
// maps places in the document to offsets into that run and back through the
// offsets of the lines' starts, which it counts only as far as it is asked
// and keeps until a line before them changes: a caret that moves costs a
// look-up, the first question after a change at most one walk over the
// lines, and a piece of the text what the piece holds.
class CSourceTextOffsets {
public:
    explicit CSourceTextOffsets(const CSourceDoc& document) : document_(document) {}

    // The lines from first on changed, or lines came or went after it.
    void linesChanged(int32_t first);

    int32_t lineCount() const;
    int64_t characterCount();
    // The offset of the line's first character, and of the line feed after
    // its last; a line past the end is the last line.
    int64_t lineStart(int32_t line);
    int64_t lineEnd(int32_t line);
    // A place where a caret stands: past its line's end it stands at the
    // end, past the last line at the end of the text.
    int64_t offsetOf(const CSourcePosition& position);
    // Where a range ends: past its line's end it takes the line break along,
    // as the document's own ranges do.
    int64_t rangeEndOffset(const CSourcePosition& position);
    // The place of an offset, which is first brought into the text; the line
    // feed after a line is the place past its last character.
    CSourcePosition positionOf(int64_t offset);
    // The characters from start to end, both brought into the text.
    gstr text(int64_t start, int64_t end);

private:
    // How many starts are counted, the first always when there are lines.
    size_t counted();
    // Counts the start of the line after the last counted.
    void countNext();

    const CSourceDoc& document_;
    // The start of each line from the first, as far as counted.
    std::vector<int64_t> starts_;
};
