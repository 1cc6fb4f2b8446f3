/*
 * Changes a document through records that can be performed, undone and performed again. Text moves
 * between record and document: an insertion gives its text away when performed and fetches it back
 * on undo, and a deletion does the reverse. Positions are valid only in the state the record was
 * made for, so records have to be undone in the opposite order. After each change the lines are
 * retokenized and a hint tells the document's listeners which lines to redraw, where the caret
 * goes and which range came or went.
 */
#include "sourceedit/CSourceUndoRecord.h"

#include "sourceedit/CSourceDoc.h"
#include "sourceedit/sourceLinePieces.h"

#include <algorithm>

namespace {

// A hint holds a single range, so an edit that both deletes and inserts announces each step on its
// own.
void notifyRange(CSourceDoc& document, int32_t flags, const CSourcePosition& start, const CSourcePosition& end)
{
    CSourceHint hint;
    hint.flags = flags;
    hint.rangeStart = start;
    hint.rangeEnd = end;
    document.notify(hint);
}

int32_t linesChangedFlag(const CSourceDoc& document, int32_t before)
{
    return document.getLineCount() != before ? CSourceHint::linesChanged : 0;
}

} // namespace

CSourceUndoRecord::CSourceUndoRecord() = default;
CSourceUndoRecord::~CSourceUndoRecord() = default;

bool performAll(CSourceDoc& document, const CSourceUndoRecords& records, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        if (records[i]->perform(document))
            continue;
        // The failed record is not undone and must itself have left the document unchanged. If the
        // third record fails, the second is undone and then the first.
        while (i-- > 0)
            records[i]->undo(document);
        return false;
    }
    return true;
}

bool performAll(CSourceDoc& document, const CSourceUndoRecords& records)
{
    return performAll(document, records, records.size());
}

void undoAll(CSourceDoc& document, const CSourceUndoRecords& records)
{
    // A later record's positions count on the edits before it, so the last one goes first.
    for (auto r = records.rbegin(); r != records.rend(); ++r)
        (*r)->undo(document);
}

int CSourceUndoGroup::perform(CSourceDoc& document) { return performAll(document, records); }

void CSourceUndoGroup::undo(CSourceDoc& document) { undoAll(document, records); }

// --- a character ---

// A line break is always inserted: in overwrite mode it would change nothing,
// and nothing is what its undo must then take back.
CSourceUndoChar::CSourceUndoChar(int32_t column, int32_t line, char c, int overwrite)
    : column(std::max(column, 0)), line(std::max(line, 0)), character{c, 0}, overwrite(c == '\n' ? 0 : overwrite)
{
}

CSourceUndoChar::~CSourceUndoChar() = default;

int CSourceUndoChar::perform(CSourceDoc& document)
{
    // Once an insertion record has taken over, redo and undo both go through it.
    if (fallback)
        return fallback->perform(document);
    // Beyond the line's end or the last line, the character needs the padding an insertion record
    // provides. A column exactly at the end of an existing line does not count as beyond.
    if (!document.lineExists(line) || document.getLineLength(line) < column) {
        fallback = std::make_unique<CSourceUndoInsert>(column, line, gstrSlice(character, 1));
        int result = fallback->perform(document);
        // The next perform then decides afresh whether the insertion record is needed.
        if (!result)
            fallback.reset();
        return result;
    }
    // A line break splits the line and makes neither part longer, so it skips the length check.
    if (character[0] != '\n' && !document.canInsertChar(column, line, overwrite)) {
        document.error = CSourceDoc::errorLineTooLong;
        return 0;
    }
    // The overwritten character is kept for undo to write back.
    replaced = change(document, character[0], true);
    return 1;
}

char CSourceUndoChar::change(CSourceDoc& document, char c, bool performing)
{
    char old = document.insertChar(column, line, c, overwrite);
    CSourceHint hint;
    hint.firstLine = line;
    if (c == '\n') {
        // Both halves of the split line need new tokens.
        document.retokenize(line, line + 2);
        hint.flags = CSourceHint::linesChanged | CSourceHint::redrawLines | CSourceHint::moveCaret
                   | CSourceHint::textInserted;
        hint.lastLine = document.lastLine();
        hint.caret = {0, line + 1};
        hint.rangeStart = {column, line};
        hint.rangeEnd = {0, line + 1};
    } else {
        hint.flags = CSourceHint::redrawLines | CSourceHint::moveCaret;
        // An overwritten character shifts nothing behind it, so no inserted range is announced.
        if (!overwrite) {
            hint.flags |= CSourceHint::textInserted;
            hint.rangeStart = {column, line};
            hint.rangeEnd = {column + 1, line};
        }
        hint.lastLine = document.retokenizeLine(line);
        // Performing leaves the caret behind the character, undoing leaves it in front.
        hint.caret = {performing ? column + 1 : column, line};
    }
    document.notify(hint);
    return old;
}

void CSourceUndoChar::undo(CSourceDoc& document)
{
    if (fallback) {
        fallback->undo(document);
        return;
    }
    CSourceHint hint;
    hint.flags = CSourceHint::linesChanged | CSourceHint::redrawLines | CSourceHint::moveCaret;
    if (overwrite && replaced != 0) {
        change(document, replaced, false);
    } else {
        // This removes a line break too: after a break at column 3 the line is 3 long, so a range
        // up to column 4 runs past its end and takes the break along.
        document.deleteText({column, line}, {column + 1, line});
    }
    if (!overwrite) {
        hint.flags |= CSourceHint::textDeleted;
        hint.rangeStart = {column, line};
        // A joined line break takes the lines below it up with it.
        hint.rangeEnd = character[0] == '\n' ? CSourcePosition{0, line + 1} : CSourcePosition{column + 1, line};
    }
    hint.firstLine = line;
    hint.lastLine = document.retokenizeLine(line);
    hint.caret = {column, line};
    document.notify(hint);
}

// --- an insertion ---

CSourceUndoInsert::CSourceUndoInsert(int32_t column, int32_t line, const gstrSlice& insertText)
    : column(std::max(column, 0)), line(std::max(line, 0)), text(untilZero(insertText))
{
}

CSourceUndoInsert::CSourceUndoInsert(int32_t column, int32_t line, const CSourcePosition& rangeEnd)
    : column(std::max(column, 0)), line(std::max(line, 0)), end(rangeEnd)
{
}

// Has to be called before perform; a redo replaces the same range again.
void CSourceUndoInsert::setReplaceRange(const CSourcePosition& rangeEnd)
{
    replaceRange = 1;
    replaceEnd = rangeEnd;
}

CSourcePosition CSourceUndoInsert::textStart(const CSourceDoc& document)
{
    // Column 10 on a line of 7 characters gives 7. That value is remembered, because it is where
    // padding begins and undo has to cut it off.
    textColumn = document.lineExists(line) ? std::min(column, document.getLineLength(line)) : column;
    return {textColumn, line};
}

int CSourceUndoInsert::perform(CSourceDoc& document)
{
    // The old end of the document is recorded before anything changes, so that restoreEnd can
    // return to it.
    savedLastLine = document.lastLine();
    savedLastLength = document.getLineLength(savedLastLine);
    CSourceHint hint;
    if (!insert(document, hint))
        return 0;
    document.notify(hint);
    return 1;
}

// A short line is padded first, so that the text and what it replaces sit at
// the column even when the replaced range runs on into a later line.
bool CSourceUndoInsert::insert(CSourceDoc& document, CSourceHint& hint)
{
    int32_t before = document.getLineCount();
    CSourcePosition at{column, line};
    // An insertion at column 10 of a 7 character line first fills columns 7 to 9. A line that does
    // not exist yet is not marked as padded; restoreEnd removes it on undo.
    padded = document.lineExists(line) && textStart(document).column < column;
    if (padded)
        document.insertText(at, gstrSlice::empty);
    if (replaceRange) {
        // The replaced text must be read before it is deleted, as undo and the failure path below
        // put it back.
        replacedText = document.getText(at, replaceEnd);
        document.deleteText(at, replaceEnd);
        notifyRange(document, CSourceHint::textDeleted, at, replaceEnd);
    }
    // The first perform takes its text from the constructor's copy, a redo from what takeBack
    // saved. A redo meets the document in the same state as before, so the length is not checked
    // again.
    bool first = !text.isNull();
    // The check comes after the replaced text is gone, so that the room it frees counts. On
    // failure the steps are reversed, replaced text first and padding last, and the document is as
    // it was.
    if (first && !document.canInsertText(at, text)) {
        if (!replacedText.isNull()) {
            CSourcePosition back = document.insertText(at, replacedText);
            replacedText.clear();
            notifyRange(document, CSourceHint::textInserted, at, back);
        }
        if (padded)
            document.deleteText({textColumn, line}, at);
        document.error = CSourceDoc::errorLineTooLong;
        return false;
    }
    // The end found here is what takeBack later uses to find the text again.
    end = document.insertText(at, first ? text : ownedText);
    // The document holds the text now. The empty buffer also tells the next perform that it is a
    // redo.
    text.clear();
    ownedText.clear();
    hint.flags = CSourceHint::redrawLines | CSourceHint::moveCaret | CSourceHint::textInserted
               | linesChangedFlag(document, before);
    hint.firstLine = line;
    // The last line to redraw comes from the retokenizing, since a changed state such as an opened
    // comment can recolour lines below the insertion.
    hint.lastLine = document.retokenize(line, end.line + 1);
    hint.caret = end;
    hint.rangeStart = at;
    hint.rangeEnd = end;
    return true;
}

void CSourceUndoInsert::takeBack(CSourceDoc& document, CSourceHint& hint)
{
    int32_t before = document.getLineCount();
    CSourcePosition at{column, line};
    // The text is fetched before it is deleted, since the record gave up its own copy when
    // performed.
    ownedText = document.getText(at, end);
    document.deleteText(at, end);
    notifyRange(document, CSourceHint::textDeleted, at, end);
    int32_t lastAffected = line;
    if (!replacedText.isNull()) {
        CSourcePosition back = document.insertText(at, replacedText);
        replacedText.clear();
        notifyRange(document, CSourceHint::textInserted, at, back);
        lastAffected = back.line;
    }
    // The padding goes last, after the replaced text is back in place, in the reverse order of
    // insert.
    if (padded)
        document.deleteText({textColumn, line}, at);
    // No text range is set in this hint, because the deletion and the reinsertion were already
    // announced above.
    hint.flags = CSourceHint::redrawLines | CSourceHint::moveCaret | linesChangedFlag(document, before);
    hint.firstLine = line;
    hint.lastLine = document.retokenize(line, lastAffected + 1);
    hint.caret = at;
}

// Lines the insertion added past the old end of the document go again.
void CSourceUndoInsert::restoreEnd(CSourceDoc& document)
{
    if (line <= savedLastLine)
        return;
    int32_t last = std::min(line, document.getLineCount() - 1);
    if (last > savedLastLine) {
        CSourceDoc::lineChange change(document, savedLastLine, last);
        document.deleteLines(savedLastLine + 1, last - savedLastLine);
    }
    CSourceHint hint;
    hint.flags = CSourceHint::redrawLines | CSourceHint::moveCaret | CSourceHint::textDeleted
               | (last > savedLastLine ? CSourceHint::linesChanged : 0);
    hint.firstLine = savedLastLine;
    hint.lastLine = savedLastLine + 1;
    // The caret returns to the old end of the text, and everything from there to the insertion
    // point is reported as deleted.
    hint.caret = hint.rangeStart = {savedLastLength, savedLastLine};
    hint.rangeEnd = {column, line};
    document.notify(hint);
}

void CSourceUndoInsert::undo(CSourceDoc& document)
{
    CSourceHint hint;
    // The text must be taken back before the added lines are cut off, since its position lies on
    // one of them.
    takeBack(document, hint);
    document.notify(hint);
    restoreEnd(document);
}

int CSourceUndoInsertLinked::perform(CSourceDoc& document)
{
    // The linked record runs first and is undone again if the insertion fails, so the two take
    // effect together or not at all.
    if (linked && !linked->perform(document))
        return 0;
    int result = CSourceUndoInsert::perform(document);
    if (!result && linked)
        linked->undo(document);
    return result;
}

void CSourceUndoInsertLinked::undo(CSourceDoc& document)
{
    // The insertion was made after the linked change and is therefore taken back before it.
    CSourceUndoInsert::undo(document);
    if (linked)
        linked->undo(document);
}

// --- a deletion ---

CSourceUndoDelete::CSourceUndoDelete(int32_t startColumn, int32_t startLine, int32_t endColumn, int32_t endLine)
    : CSourceUndoInsert(startColumn, startLine, CSourcePosition{endColumn, endLine})
{
}

int CSourceUndoDelete::perform(CSourceDoc& document)
{
    // An empty range stays empty even in virtual space.
    CSourcePosition at = start() == end ? end : textStart(document);
    textColumn = at.column;
    // Deleting a line break joins two lines, and the result can be longer than a line may be.
    if (!document.canDelete(at, end)) {
        document.error = CSourceDoc::errorLineTooLong;
        return 0;
    }
    int32_t before = document.getLineCount();
    // The record owns the text while it is out of the document, and undo inserts it from here.
    ownedText = document.getText(at, end);
    document.deleteText(at, end);
    notifyRange(document, CSourceHint::textDeleted, at, end);
    CSourceHint hint;
    hint.flags = CSourceHint::redrawLines | CSourceHint::moveCaret | linesChangedFlag(document, before);
    hint.firstLine = line;
    // Whatever the range covered, what remains of it is a single line.
    hint.lastLine = document.retokenize(line, line + 1);
    // The caret goes to the column asked for, which may lie beyond the end of the line, and not to
    // the clipped one.
    hint.caret = {column, line};
    document.notify(hint);
    return 1;
}

void CSourceUndoDelete::undo(CSourceDoc& document)
{
    int32_t before = document.getLineCount();
    CSourcePosition at{textColumn, line};
    // Inserting an empty text past the line's end would pad the line, so an empty deletion inserts
    // nothing.
    CSourcePosition back = ownedText.isEmpty() ? at : document.insertText(at, ownedText);
    ownedText.clear();
    CSourceHint hint;
    hint.flags = CSourceHint::redrawLines | CSourceHint::moveCaret | CSourceHint::textInserted
               | linesChangedFlag(document, before);
    hint.firstLine = line;
    hint.lastLine = document.retokenize(line, back.line + 1);
    // The caret goes either to the place where the deletion began, with its unclipped column, or
    // behind the restored text.
    hint.caret = undoCaretAtStart ? CSourcePosition{column, line} : back;
    hint.rangeStart = at;
    hint.rangeEnd = back;
    document.notify(hint);
}
