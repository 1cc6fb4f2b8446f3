/*
 * Implements the document core's bookkeeping: a default line store that holds nothing, the undo
 * list with its clean position, recolouring and bookmarks. execute performs a record, appends it
 * to the list and updates the modified flag; undo and redo move undoPosition along that list and
 * end with the same flag update. Text and line words are reached through the virtual line store. A
 * bookmark is one bit in a line's word, and bookmarkCount must change with it.
 */
#include "sourceedit/CSourceDoc.h"

#include "sourceedit/CSourceTokenizer.h"
#include "sourceedit/CSourceUndoRecord.h"

CSourceDoc::CSourceDoc() = default;

// Defined here because the header only declares CSourceUndoRecord, and destroying the list of
// unique_ptr needs the complete type.
CSourceDoc::~CSourceDoc() = default;

CSourceTokenizer* CSourceDoc::getTokenizer() { return &defaultSourceTokenizer(); }

int32_t CSourceDoc::getLineCount() const { return 0; }
const char* CSourceDoc::getLineText(int32_t) const { return nullptr; }
int32_t CSourceDoc::getLineLength(int32_t) const { return 0; }
void CSourceDoc::deleteLines(int32_t, int32_t) {}
void CSourceDoc::insertLine(int32_t) {}
char* CSourceDoc::lockLineBuffer(int32_t, int32_t) { return nullptr; }
void CSourceDoc::releaseLineBuffer(int32_t, int32_t) {}
uint16_t CSourceDoc::getLineWord(int32_t) const { return 0; }
void CSourceDoc::setLineWord(int32_t, uint16_t) {}
void CSourceDoc::notifyViews(const void*, int, const CSourceHint&) {}
void CSourceDoc::linesChanging(int32_t, int32_t) {}
void CSourceDoc::linesChanged() {}
int CSourceDoc::isModified() { return 1; }
void CSourceDoc::setModified(int) {}

const char* CSourceDoc::lineText(int32_t line) const
{
    const char* text = getLineText(line);
    return text ? text : "";
}

int32_t CSourceDoc::lastLine() const
{
    // An empty document gives 0 too, so the answer may be a line that does not exist.
    int32_t count = getLineCount();
    return count > 0 ? count - 1 : 0;
}

CSourceDoc::lineChange::lineChange(CSourceDoc& document, int32_t first, int32_t last) : document_(document)
{
    // Only the outermost change is announced, so its range must cover the lines that changes
    // nested in it touch.
    if (document_.openChanges_++ == 0)
        document_.linesChanging(first, last);
}

CSourceDoc::lineChange::~lineChange()
{
    if (--document_.openChanges_ == 0)
        document_.linesChanged();
}

void CSourceDoc::clear()
{
    clearUndo();
    lineChange change(*this, 0, getLineCount() - 1);
    int32_t count = getLineCount();
    if (count > 0)
        deleteLines(0, count);
    // The store is empty by now, so index 0 grows it to its single line.
    insertLine(0);
}

int CSourceDoc::execute(std::unique_ptr<CSourceUndoRecord> record)
{
    error = errorNone;
    if (!record)
        return 0;
    if (readOnly) {
        error = errorReadOnly;
        return 0;
    }
    // A refused record is destroyed on return, and the undo list, with anything still to be
    // redone, stays as it was.
    if (!record->perform(*this))
        return 0;
    if (undoEnabled)
        appendUndo(std::move(record));
    else
        loseCleanPosition();
    followCleanPosition();
    return 1;
}

// A new command discards what could still be redone, the saved text with
// it when it lay there; the oldest records go once the list is over its
// limit, and with the first of them the text before it.
void CSourceDoc::appendUndo(std::unique_ptr<CSourceUndoRecord> record)
{
    // A clean position above undoPosition lies among the records erased next, so it has to be
    // given up.
    if (cleanPosition_ > undoPosition)
        loseCleanPosition();
    undoList.erase(undoList.begin() + (undoPosition + 1), undoList.end());
    undoList.push_back(std::move(record));
    undoPosition = static_cast<int>(undoList.size()) - 1;
    // Indexes shift down with each record dropped: with a limit of 256 the 257th record moves
    // undoPosition from 256 to 255. A clean position of 5 becomes 4, and 0 becomes -1, the text
    // before the oldest record left; -1 is lost, since no undo reaches it any more.
    while (static_cast<int>(undoList.size()) > undoLimit && !undoList.empty()) {
        undoList.pop_front();
        --undoPosition;
        if (cleanPosition_ != noCleanPosition)
            cleanPosition_ = cleanPosition_ >= 0 ? cleanPosition_ - 1 : noCleanPosition;
    }
}

void CSourceDoc::loseCleanPosition() { cleanPosition_ = noCleanPosition; }

void CSourceDoc::undo()
{
    if (undoPosition < 0)
        return;
    // The record stays in the list, so redo can perform it again.
    CSourceUndoRecord& record = *undoList[static_cast<size_t>(undoPosition)];
    --undoPosition;
    record.undo(*this);
    followCleanPosition();
}

void CSourceDoc::redo()
{
    if (!canRedo())
        return;
    ++undoPosition;
    // Performed directly, because execute would append the record again and discard those after
    // it.
    undoList[static_cast<size_t>(undoPosition)]->perform(*this);
    followCleanPosition();
}

void CSourceDoc::clearUndo()
{
    // isClean must be asked before undoPosition is reset. Clean text then matches the new position
    // -1, while noCleanPosition, -2, is a value undoPosition never takes.
    cleanPosition_ = isClean() ? -1 : noCleanPosition;
    undoPosition = -1;
    undoList.clear();
}

void CSourceDoc::setClean()
{
    cleanPosition_ = undoPosition;
    setModified(0);
}

int32_t CSourceDoc::retokenize(int32_t first, int32_t last)
{
    CSourceTokenizer* tokenizer = getTokenizer();
    if (!tokenizer)
        return first;
    int32_t count = getLineCount();
    for (int32_t line = first < 0 ? 0 : first; line < count; ++line) {
        tokenizer->beginLine(*this, line);
        int32_t start, length;
        while (tokenizer->nextToken(start, length) != CSourceTokenizer::endOfLine) {
        }
        if (!tokenizer->endLine() && line >= last)
            return line;
    }
    return count;
}

int32_t CSourceDoc::retokenizeLine(int32_t line) { return retokenize(line, line); }

void CSourceDoc::toggleBookmark(int32_t line)
{
    if (!lineExists(line))
        return;
    uint16_t word = getLineWord(line);
    // The count follows the word as it was before the flip. The exclusive or below leaves the
    // tokenizer state in the other bits alone.
    bookmarkCount += (word & bookmarkBit) ? -1 : 1;
    setLineWord(line, static_cast<uint16_t>(word ^ bookmarkBit));
    CSourceHint hint;
    hint.flags = CSourceHint::redrawAll;
    notify(hint);
}

int CSourceDoc::isBookmarked(int32_t line) const
{
    return lineExists(line) && (getLineWord(line) & bookmarkBit) != 0;
}

int32_t CSourceDoc::nextBookmark(int32_t line) const
{
    if (!hasBookmarks())
        return line;
    int32_t count = getLineCount();
    for (int32_t l = line + 1; l < count; ++l) {
        if (isBookmarked(l))
            return l;
    }
    for (int32_t l = 0; l < line && l < count; ++l) {
        if (isBookmarked(l))
            return l;
    }
    return line;
}

int32_t CSourceDoc::previousBookmark(int32_t line) const
{
    if (!hasBookmarks())
        return line;
    int32_t count = getLineCount();
    // A start past the end is pulled back, so that the search begins at the last line.
    for (int32_t l = (line < count ? line : count) - 1; l >= 0; --l) {
        if (isBookmarked(l))
            return l;
    }
    for (int32_t l = count - 1; l > line; --l) {
        if (isBookmarked(l))
            return l;
    }
    return line;
}

void CSourceDoc::clearBookmarks()
{
    int32_t count = getLineCount();
    for (int32_t l = 0; l < count; ++l) {
        uint16_t word = getLineWord(l);
        // Only marked lines are written, and their tokenizer state is kept.
        if (word & bookmarkBit)
            setLineWord(l, static_cast<uint16_t>(word & ~bookmarkBit));
    }
    bookmarkCount = 0;
    CSourceHint hint;
    hint.flags = CSourceHint::redrawAll;
    notify(hint);
}
