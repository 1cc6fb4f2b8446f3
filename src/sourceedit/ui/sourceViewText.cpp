/*
 * Turns the document's text and the view's caret and selection into character offsets, and edits
 * and moves into accessibility events. An edit is bracketed: linesChanging keeps the old lines,
 * then linesChanged reads the new ones and announces the difference. linesChanged and
 * textRefreshed also mark the text as changed, so that the next caretMayHaveMoved works out the
 * offsets afresh and tells those that differ from the last told. The offsets are kept up to date
 * whether or not anything listens.
 */
#include "sourceedit/ui/sourceViewText.h"

#include "platform/textCodec.h"
#include "sourceedit/CSourceDoc.h"
#include "sourceedit/ui/CSourceViewMfc.h"
#include "sourceedit/ui/sourceViewAccessibility.h"

#include <QAccessible>
#include <algorithm>

sourceViewText::sourceViewText(CSourceViewMfc& view, const CSourceDoc& document)
    : view_(view), document_(document), offsets_(document)
{
}

QString sourceViewText::text(int64_t start, int64_t end) { return toUiText(offsets_.text(start, end)); }

int64_t sourceViewText::caretOffset() { return offsets_.offsetOf(view_.caret); }

const std::vector<textRange>& sourceViewText::selections()
{
    viewPlaces now = placesNow();
    if (!selectionsRead_ || !(now == selectionPlaces_)) {
        selections_ = selectedRanges();
        selectionPlaces_ = now;
        selectionsRead_ = true;
    }
    return selections_;
}

std::vector<textRange> sourceViewText::selectedRanges()
{
    if (!view_.hasSelection())
        return {};
    const CSourcePosition& start = view_.selStart;
    const CSourcePosition& end = view_.selEnd;
    if (!view_.blockSelection) {
        // The two ends may come in either order, hence min and max.
        int64_t from = std::min(offsets_.offsetOf(start), offsets_.offsetOf(end));
        int64_t to = std::max(offsets_.rangeEndOffset(start), offsets_.rangeEndOffset(end));
        return from < to ? std::vector<textRange>{{from, to}} : std::vector<textRange>{};
    }
    // The block's sides are display columns; each line turns them back into its own text columns.
    int32_t a = view_.textToDisplay(start.column, start.line);
    int32_t b = view_.textToDisplay(end.column, end.line);
    int32_t last = std::min(std::max(start.line, end.line), document_.getLineCount() - 1);
    std::vector<textRange> ranges;
    for (int32_t line = std::max(std::min(start.line, end.line), 0); line <= last; ++line) {
        int32_t length = document_.getLineLength(line);
        // If displayToText gives 2 and 8, a line of length 3 yields 2 to 3; one of length 1 yields
        // 1 and 1, so no range.
        int32_t from = std::min(view_.displayToText(std::min(a, b), line), length);
        int32_t to = std::min(view_.displayToText(std::max(a, b), line), length);
        if (to > from)
            ranges.emplace_back(offsets_.lineStart(line) + from, offsets_.lineStart(line) + to);
    }
    return ranges;
}

sourceViewText::viewPlaces sourceViewText::placesNow() const
{
    // Without a selection a fixed end stands in, so that what selEnd holds then makes no
    // difference when places are compared.
    return {view_.caret, view_.selStart, view_.hasSelection() ? view_.selEnd : CSourcePosition{-1, -1},
            view_.blockSelection};
}

// Only the lines of the change are read, before and after it; what the two
// share at their ends is left out of what is told.
void sourceViewText::linesChanging(int32_t first, int32_t last)
{
    int32_t count = document_.getLineCount();
    changeFirst_ = std::clamp(first, 0, std::max(count - 1, 0));
    // Decided before the edit: a listener that comes during it is told nothing, as the old text
    // was not kept.
    changeTold_ = sourceViewListening();
    if (!changeTold_)
        return;
    changeLast_ = count == 0 ? -1 : std::clamp(last, changeFirst_, count - 1);
    linesBefore_ = count;
    textBefore_ = count == 0 ? QString() : text(offsets_.lineStart(changeFirst_), offsets_.lineEnd(changeLast_));
}

void sourceViewText::linesChanged()
{
    offsets_.linesChanged(changeFirst_);
    textChanged_ = true;
    selectionsRead_ = false;
    if (!changeTold_)
        return;
    changeTold_ = false;
    int32_t count = document_.getLineCount();
    int32_t last = changeLast_ + count - linesBefore_;
    QString after = last < changeFirst_ || count == 0
                        ? QString()
                        : text(offsets_.lineStart(changeFirst_), offsets_.lineEnd(std::min(last, count - 1)));
    QString before = std::move(textBefore_);
    textBefore_.clear();
    qsizetype shared = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shared && before[head] == after[head])
        ++head;
    // The tail stops where the head ended, so no character counts twice: "aa" to "aaa" has head 2,
    // tail 0, and one "a" came.
    qsizetype tail = 0;
    while (tail < shared - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    if (head + tail == before.size() && head + tail == after.size())
        return;
    int at = accessibleOffset(offsets_.lineStart(changeFirst_) + head);
    QString went = before.mid(head, before.size() - head - tail);
    QString came = after.mid(head, after.size() - head - tail);
    if (went.isEmpty()) {
        QAccessibleTextInsertEvent event(&view_, at, came);
        announceSourceView(event);
    } else if (came.isEmpty()) {
        QAccessibleTextRemoveEvent event(&view_, at, went);
        announceSourceView(event);
    } else {
        QAccessibleTextUpdateEvent event(&view_, at, went, came);
        announceSourceView(event);
    }
}

void sourceViewText::textRefreshed()
{
    offsets_.linesChanged(0);
    textChanged_ = true;
    selectionsRead_ = false;
}

// A look at the caret and the selection is all an event costs that changed
// neither; their offsets are read again only when they or the text changed.
void sourceViewText::caretMayHaveMoved()
{
    if (!sourceViewListening())
        return;
    viewPlaces now = placesNow();
    // An edit further up can shift the offsets while line and column stay the same.
    if (now == toldPlaces_ && !textChanged_)
        return;
    toldPlaces_ = now;
    textChanged_ = false;
    int64_t cursor = caretOffset();
    const std::vector<textRange>& selected = selections();
    if (selected != toldSelections_) {
        toldSelections_ = selected;
        // A block is told as one span: ranges 4 to 6 and 14 to 16 become 4 to 16. A selection that
        // is gone is told as an empty one at the caret.
        int64_t from = selected.empty() ? cursor : selected.front().first;
        int64_t to = selected.empty() ? cursor : selected.back().second;
        QAccessibleTextSelectionEvent event(&view_, accessibleOffset(from), accessibleOffset(to));
        // The event starts with its cursor at the selection's end, but the caret may stand
        // elsewhere.
        event.setCursorPosition(accessibleOffset(cursor));
        announceSourceView(event);
    }
    if (cursor != toldCursor_) {
        toldCursor_ = cursor;
        QAccessibleTextCursorEvent event(&view_, accessibleOffset(cursor));
        announceSourceView(event);
    }
}

void sourceViewText::nameChanged()
{
    if (!sourceViewListening())
        return;
    QAccessibleEvent event(&view_, QAccessible::NameChanged);
    announceSourceView(event);
}
