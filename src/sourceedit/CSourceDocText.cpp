// The text primitives of the document core: checks, insertion, deletion and
// copying of ranges. Nothing here checks readOnly, notifies or records undo
// information; the undo records do.
#include "sourceedit/CSourceDoc.h"

#include "sourceedit/sourceLinePieces.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

int32_t clampColumn(int32_t column, int32_t length) { return std::clamp(column, 0, length); }

} // namespace

void CSourceDoc::setLineText(int32_t line, const gstrSlice& text)
{
    char* buffer = lockLineBuffer(line, text.length());
    if (!buffer)
        return;
    // memmove, unlike memcpy, permits the text to overlap the buffer.
    if (text.length() > 0)
        std::memmove(buffer, text.data(), static_cast<size_t>(text.length()));
    // The lock asks only for a minimum length, so it is this release that cuts a longer old line
    // down to the new text.
    releaseLineBuffer(line, text.length());
}

void CSourceDoc::appendToLine(int32_t line, const gstrSlice& text)
{
    // Empty text leaves an existing line alone, but for a missing line the lock below still runs
    // and brings the line into being.
    if (text.isEmpty() && lineExists(line))
        return;
    int32_t length = getLineLength(line);
    char* buffer = lockLineBuffer(line, length + text.length());
    if (!buffer)
        return;
    if (text.length() > 0)
        std::memcpy(buffer + length, text.data(), static_cast<size_t>(text.length()));
    releaseLineBuffer(line, length + text.length());
}

// Blanks up to the column when the line is shorter.
void CSourceDoc::padLine(int32_t line, int32_t column)
{
    int32_t length = getLineLength(line);
    if (length >= column && lineExists(line))
        return;
    int32_t target = std::max(length, column);
    char* buffer = lockLineBuffer(line, target);
    if (!buffer)
        return;
    // A line of 3 padded to column 7 gets 4 blanks, in columns 3 to 6.
    std::memset(buffer + length, ' ', static_cast<size_t>(target - length));
    releaseLineBuffer(line, target);
}

int CSourceDoc::canInsertChar(int32_t column, int32_t line, int overwrite) const
{
    if (column > maxLineLength)
        return 0;
    int32_t length = lineExists(line) ? getLineLength(line) : 0;
    // The length the line would have afterwards: unchanged when overwriting inside it, one more
    // when inserting inside it, and column + 1 beyond its end because of the padding. A line of 3
    // with a character at column 7 becomes 8 long. The sum is done in 64 bits so that it cannot
    // overflow.
    int64_t after = column < length ? (overwrite ? length : int64_t(length) + 1) : int64_t(column) + 1;
    return after <= maxLineLength;
}

// Answers the character that was overwritten, or 0 when none was. A line feed in overwrite mode
// changes no text and answers the character at the column, if there is one.
char CSourceDoc::insertChar(int32_t column, int32_t line, char c, int overwrite)
{
    column = std::max(column, 0);
    line = std::max(line, 0);
    lineChange change(*this, line, line);
    int32_t length = lineExists(line) ? getLineLength(line) : 0;
    if (c == '\n') {
        if (overwrite)
            return column < length ? lineText(line)[column] : 0;
        // An empty line put in before this one moves its text down without copying any of it.
        if (column == 0) {
            insertLine(line);
            return 0;
        }
        // The tail is copied first because inserting a line may move the stored text and leave the
        // pointer from lineText stale. Splitting "abcdef" at column 2 leaves "ab" here and "cdef"
        // on the next line.
        std::string tail = column < length ? std::string(lineText(line) + column, size_t(length - column)) : "";
        insertLine(line + 1);
        if (!tail.empty()) {
            setLineText(line + 1, gstrSlice(tail.data(), static_cast<int32_t>(tail.size())));
            // Nothing is written between lock and release; the pair only shortens the line to
            // column.
            lockLineBuffer(line, column);
            releaseLineBuffer(line, column);
        }
        return 0;
    }
    if (column >= length) {
        padLine(line, column);
        appendToLine(line, gstrSlice(&c, 1));
        return 0;
    }
    // Asks for one place more than the line has, for the inserted character. Overwriting releases
    // with the old length and so drops that place again.
    char* buffer = lockLineBuffer(line, length + 1);
    if (!buffer)
        return 0;
    char old = buffer[column];
    if (overwrite) {
        buffer[column] = c;
        releaseLineBuffer(line, length);
        return old;
    }
    // The tail moves up by one within the same buffer, so the ranges overlap and memmove is
    // required.
    std::memmove(buffer + column + 1, buffer + column, static_cast<size_t>(length - column));
    buffer[column] = c;
    releaseLineBuffer(line, length + 1);
    return 0;
}

// Checks each line that insertText would produce. The first piece has the text or padding before
// the column ahead of it, and the piece without a break has the old tail behind it. Inserting
// "ab", a break and "cd" at column 10 of a line of 15 gives lines of 12 and 7.
int CSourceDoc::canInsertText(const CSourcePosition& at, const gstrSlice& text) const
{
    if (at.column >= maxLineLength)
        return 0;
    int32_t column = std::max(at.column, 0);
    int32_t length = lineExists(at.line) ? getLineLength(at.line) : 0;
    int64_t tail = column < length ? length - column : 0;
    sourceLinePieces pieces(text);
    gstrSlice piece;
    int64_t before = column;
    while (pieces.next(piece)) {
        int64_t size = before + piece.length();
        if (!pieces.endedWithBreak())
            size += tail;
        if (size > maxLineLength)
            return 0;
        before = 0;
    }
    return 1;
}

// Cuts the line at the column, appends the text piece by piece, opening a new line after each
// break, and puts the cut tail behind the last piece. Answers the position between the inserted
// text and that tail.
CSourcePosition CSourceDoc::insertText(const CSourcePosition& at, const gstrSlice& text)
{
    int32_t column = std::max(at.column, 0);
    int32_t line = std::max(at.line, 0);
    lineChange change(*this, line, line);
    int32_t length = lineExists(line) ? getLineLength(line) : 0;
    std::string tail;
    if (column < length) {
        // The tail must be copied before the line is shortened, as the release discards it.
        tail.assign(lineText(line) + column, size_t(length - column));
        lockLineBuffer(line, column);
        releaseLineBuffer(line, column);
    } else {
        padLine(line, column);
    }
    sourceLinePieces pieces(text);
    gstrSlice piece;
    CSourcePosition end{column, line};
    while (pieces.next(piece)) {
        appendToLine(line, piece);
        end = {end.column + piece.length(), line};
        // A piece without a break is the last one, and the tail joins its line.
        if (!pieces.endedWithBreak())
            break;
        insertLine(++line);
        end = {0, line};
    }
    appendToLine(line, gstrSlice(tail.data(), static_cast<int32_t>(tail.size())));
    return end;
}

int CSourceDoc::canDelete(const CSourcePosition& from, const CSourcePosition& to) const
{
    if (from == to || !lineExists(from.line))
        return 1; // nothing is deleted
    int32_t head = lineExists(from.line) ? clampColumn(from.column, getLineLength(from.line)) : 0;
    int64_t rest = 0;
    if (lineExists(to.line)) {
        int32_t length = getLineLength(to.line);
        if (to.column < length)
            rest = length - std::max(to.column, 0);
        else if (to.column > length && lineExists(to.line + 1))
            rest = getLineLength(to.line + 1); // the line break goes and the next line joins
    }
    // Only the joined line can grow too long. Deleting from column 4 to column 7 of a later line
    // of 10 leaves 4 + 3 = 7 characters.
    return head + rest <= maxLineLength;
}

// Keeps the head of the first line and the rest of the last and writes them back as one line. A
// range that is empty, runs backwards or starts at a missing line changes nothing.
void CSourceDoc::deleteText(const CSourcePosition& from, const CSourcePosition& to)
{
    if (!lineExists(from.line) || from == to || isBefore(to, from))
        return;
    // The line after the last may join it.
    lineChange change(*this, from.line, to.line < getLineCount() ? to.line + 1 : to.line);
    int32_t line = from.line;
    std::string head(lineText(line), size_t(clampColumn(from.column, getLineLength(line))));
    // Taken before any line goes, since to.line is a number in the old counting.
    int32_t count = getLineCount();
    int32_t lastJoined = std::min(to.line, count);
    if (lastJoined > line)
        deleteLines(line, lastJoined - line);
    std::string rest;
    if (lineExists(line) && to.line < count) {
        int32_t length = getLineLength(line);
        // A column past the end takes the line break too, so the whole next line becomes the rest.
        // With no next line the rest stays empty, and setLineText below makes the line again.
        if (to.column > length) {
            deleteLines(line, 1);
            if (lineExists(line))
                rest = lineText(line);
        } else {
            rest.assign(lineText(line) + std::max(to.column, 0), size_t(length - std::max(to.column, 0)));
        }
    }
    head += rest;
    setLineText(line, gstrSlice(head.data(), static_cast<int32_t>(head.size())));
}

gstr CSourceDoc::getText(const CSourcePosition& from, const CSourcePosition& to) const
{
    gstr text("");
    if (from == to)
        return text;
    int32_t count = getLineCount();
    std::string out;
    for (int32_t line = std::max(from.line, 0); line <= to.line && line < count; ++line) {
        int32_t length = getLineLength(line);
        // The columns cut only the first and last lines; the lines between are taken whole.
        int32_t a = line == from.line ? clampColumn(from.column, length) : 0;
        int32_t b = line == to.line ? clampColumn(to.column, length) : length;
        if (b > a)
            out.append(lineText(line) + a, size_t(b - a));
        // The last line has no break to copy.
        if (line != to.line || (length < to.column && line + 1 < count))
            out.append("\r\n");
    }
    text.assign(out.data(), static_cast<int32_t>(out.size()));
    return text;
}

// One more than the length of what getText gives, so an empty range measures 1. The whole text is
// built to find this out.
int32_t CSourceDoc::measureText(const CSourcePosition& from, const CSourcePosition& to) const
{
    return getText(from, to).length() + 1;
}
