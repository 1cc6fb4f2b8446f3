/*
 * Searches forward from the start position and turns each match into an insertion record that
 * deletes the match and puts the replacement in its place, so that one undo takes the whole run
 * back. The first perform fills the record list; a later one finds it filled and replays it
 * without searching again, which keeps a redo to the same places.
 */
#include "sourceedit/CSourceUndoReplaceAll.h"

#include "sourceedit/sourceLinePieces.h"

CSourceUndoReplaceAll::CSourceUndoReplaceAll(int32_t startColumn, int32_t startLine, int32_t stopColumn,
                                             int32_t stopLine, const gstrSlice& find, const gstrSlice& replace)
    : findText(untilZero(find)), replaceText(untilZero(replace)), replaceLength(replaceText.length()),
      stop{stopColumn, stopLine}
{
    params.pattern = findText.data();
    params.patternLength = findText.length();
    params.startColumn = startColumn;
    params.startLine = startLine;
}

int CSourceUndoReplaceAll::perform(CSourceDoc& document)
{
    // The error is cleared first, so that what stands there afterwards comes from this run.
    document.error = CSourceDoc::errorNone;
    count = 0;
    if (!records.empty()) {
        performAll(document, records);
        count = static_cast<int>(records.size());
        return 1;
    }
    CSourceFindParams search = params;
    search.backward = 0;
    CSourcePosition match;
    // The stop moves with the text of its line that each replacement shifts.
    CSourcePosition end = stop;
    // An empty text would match at the same place for ever.
    while (findText.length() > 0 && document.find(search, match)) {
        // Only a match that lies wholly before the stop is replaced.
        CSourcePosition matchEnd{match.column + findText.length(), match.line};
        // With the stop at column 10 and a text of 3, a match at 7 ends at 10 and is replaced; one
        // at 8 ends at 11 and ends the run.
        if (end.column >= 0 && isBefore(end, matchEnd))
            break;
        auto record = std::make_unique<CSourceUndoInsert>(match.column, match.line, replaceText);
        record->setReplaceRange(matchEnd);
        if (!record->perform(document)) {
            undoAll(document, records);
            records.clear();
            return 0;
        }
        records.push_back(std::move(record));
        ++count;
        // Replacing 2 characters by 4 on the stop's line moves a stop at column 10 to 12.
        if (match.line == end.line)
            end.column += replaceLength - findText.length();
        if (!replaceAll)
            break;
        search.startColumn = match.column + replaceLength;
        search.startLine = match.line;
    }
    if (count == 0) {
        document.error = CSourceDoc::errorNotFound;
        return 0;
    }
    return 1;
}

void CSourceUndoReplaceAll::undo(CSourceDoc& document)
{
    undoAll(document, records);
    CSourceHint hint;
    hint.flags = CSourceHint::redrawLines;
    hint.firstLine = 0;
    hint.lastLine = document.lastLine();
    document.notify(hint);
}
