// The view engine: columns and pixels, the caret, the selection and the
// document's change notifications.
#include "sourceedit/ui/CSourceView.h"

#include "foundation/charClasses.h"
#include "sourceedit/CSourceDoc.h"
#include "sourceedit/CSourceUndoRecord.h"
#include "sourceedit/sourceEditorSettings.h"
#include "sourceedit/ui/CSourceTokenStyle.h"

#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QWidget>
#include <algorithm>

const char* const sourceViewColTextFormat = "application/x-SourceViewColText";

namespace {

// Integer division that rounds towards minus infinity, so that a point above
// or left of the window lies on the line or column before the first.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

} // namespace

CSourceView::CSourceView()
{
    autoScroll_.setInterval(100);
    // The timer only gets its handler here; it is not started. Once running it calls onTimer every
    // 100 milliseconds.
    QObject::connect(&autoScroll_, &QTimer::timeout, [this] { onTimer(); });
}

CSourceView::~CSourceView() = default;

int CSourceView::isOptionSet(unsigned bits) { return sourceEditorOptionSet(bits); }

int CSourceView::getTabWidth() { return sourceEditorTabWidth(); }

const CSourceTokenStyle* CSourceView::getTokenStyle(int kind)
{
    // Only a negative kind gives null. A kind past the end of the table gets its entry 0 instead.
    return kind < 0 ? nullptr : &sourceBaseTokenStyle(kind);
}

const CSourceTokenStyle& CSourceView::getDefaultStyle() { return sourceBaseDefaultStyle(); }

uint32_t CSourceView::getBackgroundBrush() { return sourceEditorBackground; }

int CSourceView::isWordChar(char c) { return charClass::isAlnum(c) || c == '_'; }

void CSourceView::onWordDoubleClick(int32_t, const char*, int32_t, int32_t) {}

bool CSourceView::isModifierDown(Qt::KeyboardModifier modifier)
{
    // Asks for the state of the keys at this moment, not the state at the last event Qt delivered,
    // so it also works outside a key or mouse handler.
    return QGuiApplication::queryKeyboardModifiers().testFlag(modifier);
}

QPoint CSourceView::pointerPosition()
{
    QWidget* window = getWindow();
    return window ? window->mapFromGlobal(QCursor::pos()) : QPoint();
}

int32_t CSourceView::lastLineIndex()
{
    CSourceDoc* doc = getDocument();
    // 0 without a document keeps the line clamps in setCaretPosition and moveCaretBy valid.
    return doc ? doc->lastLine() : 0;
}

// --- columns and pixels ---

int32_t CSourceView::textToDisplay(int32_t column, int32_t line)
{
    CSourceDoc* doc = getDocument();
    // Without a line there is no text to measure, so the column stands for itself, raised to 0 if
    // negative.
    if (!doc || !doc->lineExists(line))
        return std::max(column, 0);
    return textToDisplayColumn(doc->lineText(line), doc->getLineLength(line), getTabWidth(), column);
}

int32_t CSourceView::displayToText(int32_t column, int32_t line)
{
    CSourceDoc* doc = getDocument();
    if (!doc || !doc->lineExists(line))
        return std::max(column, 0);
    return displayToTextColumn(doc->lineText(line), doc->getLineLength(line), getTabWidth(), column);
}

// Takes a display column, not a text column; caretPoint converts first. The margin counts as extra
// cells before column 0. With cells 8 pixels wide, a margin of 2 columns and first column 5,
// display column 10 lies at x = 8 * (10 + 2 - 5) = 56.
QPoint CSourceView::positionToPoint(int32_t displayColumn, int32_t line)
{
    int32_t firstColumn, firstLine;
    getScrollPosition(firstColumn, firstLine);
    int margin = isOptionSet(sourceOptionMargin) ? marginColumns : 0;
    return {charWidth * (displayColumn + margin - firstColumn), lineHeight * (line - firstLine)};
}

CSourcePosition CSourceView::pointToPosition(int x, int y)
{
    int32_t firstColumn, firstLine;
    getScrollPosition(firstColumn, firstLine);
    int margin = isOptionSet(sourceOptionMargin) ? marginColumns : 0;
    // The inverse of positionToPoint, so the result is a display column. Rounding down matters
    // left of the window: x = -1 with cells of 8 pixels gives -1, where plain division would give
    // 0 and hit the first visible column.
    int32_t column = floorDiv(x, std::max(charWidth, 1)) + firstColumn - margin;
    int32_t line = floorDiv(y, std::max(lineHeight, 1)) + firstLine;
    // Only the lower bounds are enforced; a point below the text gives a line past the last one.
    return {std::max(column, 0), std::max(line, 0)};
}

QPoint CSourceView::caretPoint() { return positionToPoint(textToDisplay(caret.column, caret.line), caret.line); }

// The x of the margin's right edge. A fixed margin stays put, the other kind scrolls with the text
// and can go negative: 2 columns of 8 pixels with first column 5 give 16 - 40 = -24. marginWidth
// turns that into 0.
int CSourceView::marginOffset()
{
    if (!isOptionSet(sourceOptionMargin))
        return 0;
    int width = marginColumns * charWidth;
    if (isOptionSet(sourceOptionFixedMargin))
        return width;
    int32_t firstColumn, firstLine;
    getScrollPosition(firstColumn, firstLine);
    return width - firstColumn * charWidth;
}

int CSourceView::marginWidth() { return std::max(marginOffset(), 0); }

void CSourceView::ensureCaretVisible()
{
    QWidget* window = getWindow();
    if (!window || charWidth <= 0 || lineHeight <= 0)
        return;
    QPoint at = caretPoint();
    int width = window->width();
    int height = window->height();
    // Text scrolled under a fixed margin is covered, so the caret counts as visible only to the
    // right of it.
    int limit = isOptionSet(sourceOptionMargin) && isOptionSet(sourceOptionFixedMargin) ? marginWidth() : 0;
    int32_t firstColumn, firstLine;
    getScrollPosition(firstColumn, firstLine);
    int dx = 0;
    // Scrolling goes at least 5 columns to the left at once, so that typing or moving at an edge
    // does not scroll at each step. On the right, with width 800 and cells of 8, a caret at x =
    // 800 gives dx = 40, which is 5 columns, and lands at 760.
    if (at.x() < limit)
        dx = std::min(-5 * charWidth, at.x() - limit);
    else if (at.x() > width - charWidth)
        dx = at.x() + 5 * charWidth - width;
    // At the start of a line the view returns all the way to the left, overriding the step
    // computed above.
    if (caret.column == 0 && firstColumn > 0)
        dx = -firstColumn * charWidth;
    int dy = 0;
    // Going up, the caret's line becomes the top line. Going down, one line is left free below it:
    // height 400, lines of 20 and y = 400 give dy = 40, so the caret lands at 360.
    if (at.y() < 0)
        dy = at.y();
    else if (at.y() > height - lineHeight)
        dy = 2 * lineHeight + at.y() - height;
    int32_t column = std::max(firstColumn + dx / charWidth, 0);
    int32_t line = std::max(firstLine + dy / lineHeight, 0);
    if (column == firstColumn && line == firstLine) {
        caretShape_.setPosition(at);
        return;
    }
    // A target this close to the left goes to 0, so the view does not stop with only part of the
    // margin's columns scrolled away.
    if (column < marginColumns)
        column = 0;
    // The caret is hidden while the content moves, and its point is worked out again afterwards
    // because the scroll position it depends on has changed.
    caretShape_.hide();
    scrollTo(column, line);
    caretShape_.setPosition(caretPoint());
    caretShape_.show();
}

void CSourceView::paintCaret(QPainter& painter) const { caretShape_.paint(painter); }

// --- the caret and the selection ---

void CSourceView::setCaretPosition(int32_t column, int32_t line)
{
    // The line is held within the document, but the column may lie past the end of the line.
    caret = {std::max(column, 0), std::clamp(line, 0, lastLineIndex())};
}

// Extends the selection from the anchor while Shift is down or a drag runs, unless noExtend is
// set; otherwise it drops the selection and starts a new anchor. Moving back onto the anchor also
// takes the second path, as nothing is left to select.
void CSourceView::moveCaret(int32_t column, int32_t line, int noExtend)
{
    setCaretPosition(column, line);
    bool extend = (isModifierDown(Qt::ShiftModifier) || dragging) && caret != anchor && !noExtend;
    if (extend) {
        extendSelection(caret.column, caret.line);
        ensureCaretVisible();
        return;
    }
    if (hasSelection() || blockSelection)
        clearSelection();
    // The anchor follows the caret, so that the next Shift move or drag selects from here.
    anchor = selStart = caret;
    ensureCaretVisible();
}

void CSourceView::moveCaretBy(int32_t columns, int32_t lines, bool keepDisplayColumn)
{
    if (lines != 0 && keepDisplayColumn) {
        // Going through display columns keeps the caret visually in place across tabs. After one
        // leading tab of width 4, text column 1 shows at display column 4, and on a line of plain
        // letters that is text column 4. The line is clamped first because the conversion needs
        // the text of the line really reached.
        int32_t display = textToDisplay(caret.column, caret.line);
        int32_t line = std::clamp(caret.line + lines, 0, lastLineIndex());
        moveCaret(displayToText(display, line), line, 0);
        return;
    }
    moveCaret(std::max(caret.column + columns, 0), std::max(caret.line + lines, 0), 0);
}

void CSourceView::invalidateLines(int32_t first, int32_t last)
{
    QWidget* window = getWindow();
    if (!window || lineHeight <= 0)
        return;
    int32_t firstColumn, firstLine;
    getScrollPosition(firstColumn, firstLine);
    int top = std::max((first - firstLine) * lineHeight, 0);
    int bottom = std::min((last - firstLine + 1) * lineHeight, window->height());
    int left = isOptionSet(sourceOptionMargin) && isOptionSet(sourceOptionFixedMargin) ? marginWidth() : 0;
    if (bottom > top)
        window->update(QRect(left, top, window->width() - left, bottom - top));
}

void CSourceView::setSelectionPoint(int32_t column, int32_t line) { anchor = selStart = selEnd = {column, line}; }

void CSourceView::extendSelection(int32_t column, int32_t line)
{
    // Without a selection the old range counts as empty at the anchor, so the repaint below starts
    // there.
    CSourcePosition oldStart = hasSelection() ? selStart : anchor;
    CSourcePosition oldEnd = hasSelection() ? selEnd : anchor;
    CSourcePosition to{std::max(column, 0), std::max(line, 0)};
    if (isBefore(anchor, to)) {
        selStart = anchor;
        selEnd = to;
    } else {
        selStart = to;
        selEnd = anchor;
    }
    // In a block, moving one end changes the selected columns on all its lines, so the old and new
    // extents are both repainted.
    if (blockSelection) {
        invalidateLines(std::min(oldStart.line, selStart.line), std::max(oldEnd.line, selEnd.line));
        return;
    }
    if (oldStart != selStart)
        invalidateLines(std::min(oldStart.line, selStart.line), std::max(oldStart.line, selStart.line));
    if (oldEnd != selEnd)
        invalidateLines(std::min(oldEnd.line, selEnd.line), std::max(oldEnd.line, selEnd.line));
}

void CSourceView::clearSelection()
{
    // selStart and the anchor are left alone; moveCaret sets them itself after this call.
    selEnd = {-1, -1};
    blockSelection = 0;
    if (QWidget* window = getWindow())
        window->update();
}

bool CSourceView::isInSelection(const CSourcePosition& position, const CSourcePosition& start,
                                const CSourcePosition& end, bool block, bool* before)
{
    bool earlier;
    bool inside;
    if (block) {
        // A block is compared in display columns, so that its sides stay straight over lines with
        // tabs. Its start may lie to the right of its end, hence the min and max.
        int32_t a = textToDisplay(start.column, start.line);
        int32_t b = textToDisplay(end.column, end.line);
        int32_t display = textToDisplay(position.column, position.line);
        if (position.line != std::clamp(position.line, std::min(start.line, end.line), std::max(start.line, end.line))) {
            inside = false;
            earlier = position.line < std::min(start.line, end.line);
        } else {
            inside = display >= std::min(a, b) && display < std::max(a, b);
            earlier = display < std::min(a, b);
        }
    } else {
        // The end position itself is outside, so a selection from column 2 to 5 holds columns 2, 3
        // and 4.
        inside = !isBefore(position, start) && isBefore(position, end);
        earlier = isBefore(position, start);
    }
    if (before)
        *before = !inside && earlier;
    return inside;
}

// --- change notifications ---

void CSourceView::onDocumentChanged(const CSourceHint& hint)
{
    QWidget* window = getWindow();
    int32_t firstColumn, firstLine;
    getScrollPosition(firstColumn, firstLine);
    // Done before the scrolling and caret moves below, which then work with ranges for the new
    // line count.
    if (hint.flags & CSourceHint::linesChanged)
        updateScrollRanges();
    // When the number of lines changed, what lies below the edit has shifted too, so the repaint
    // reaches the bottom of the window.
    if ((hint.flags & CSourceHint::redrawLines) && window && lineHeight > 0) {
        int top = std::max((hint.firstLine - firstLine) * lineHeight, 0);
        int bottom = std::min((hint.lastLine - firstLine + 1) * lineHeight, window->height());
        if (hint.flags & CSourceHint::linesChanged)
            bottom = window->height();
        if (bottom > top)
            window->update(QRect(0, top, window->width(), bottom - top));
    }
    if (hint.flags & CSourceHint::redrawToEnd) {
        if (window)
            window->update();
        CSourceDoc* doc = getDocument();
        scrollTo(firstColumn, doc ? doc->getLineCount() : 0);
    }
    if (hint.flags & CSourceHint::selectRange) {
        // The anchor goes to one end and the selection is stretched to the other; the caret moves
        // only if the hint also asks for it.
        setSelectionPoint(hint.caret.column, hint.caret.line);
        extendSelection(hint.rangeEnd.column, hint.rangeEnd.line);
    }
    // Only the view with the focus follows, and noExtend keeps a Shift key held during the edit
    // from selecting text.
    if ((hint.flags & CSourceHint::moveCaret) && hasKeyboardFocus)
        moveCaret(hint.caret.column, hint.caret.line, 1);
    if ((hint.flags & CSourceHint::redrawAll) && window)
        window->update();
    if (hint.flags & CSourceHint::textInserted)
        adjustPositions(1, hint.rangeStart, hint.rangeEnd);
    if (hint.flags & CSourceHint::textDeleted)
        adjustPositions(0, hint.rangeStart, hint.rangeEnd);
}

// Another view's edit: the caret and selection stay at the same text.
void CSourceView::adjustPositions(int inserted, const CSourcePosition& start, const CSourcePosition& end)
{
    // The focused view gets its caret from the moveCaret hint instead, and adjusting it here as
    // well would shift it twice.
    if (hasKeyboardFocus)
        return;
    auto adjust = [&](const CSourcePosition& p) {
        return inserted ? adjustForInsertion(p, start, end) : adjustForDeletion(p, start, end);
    };
    CSourcePosition moved = adjust(caret);
    // Set directly rather than through moveCaret, so this view neither scrolls nor loses its
    // selection.
    setCaretPosition(moved.column, moved.line);
    if (!hasSelection()) {
        selStart = caret;
        return;
    }
    CSourcePosition newStart = adjust(selStart);
    CSourcePosition newEnd = adjust(selEnd);
    bool changed = newStart != selStart || newEnd != selEnd;
    selStart = newStart;
    selEnd = newEnd;
    // Happens when a deletion covers the whole selection: with columns 4 to 8 selected and 2 to 10
    // deleted, both ends land on 2.
    if (selStart == selEnd)
        clearSelection();
    else if (changed && getWindow())
        getWindow()->update();
}

void CSourceView::recalcMetrics()
{
    QWidget* window = getWindow();
    caretWindow_ = window;
    QFont font;
    // A default style that supplies no font leaves Qt's default font in use.
    if (!getDefaultStyle().getFont(font, 0))
        font = QFont();
    QFontMetrics metrics(font, window);
    // All column arithmetic rests on this one width, so it assumes a fixed-pitch font. The lower
    // bound of 1 keeps later divisions by it valid.
    charWidth = std::max(metrics.horizontalAdvance(QLatin1Char('x')), 1);
    lineHeight = std::max(metrics.height() + std::max(metrics.leading(), 0), 1);
    updateScrollRanges();
    // A quarter of a cell but at least 2 pixels: a cell of 12 gives 3, a cell of 6 gives 2.
    caretWidth = std::max(charWidth / 4, 2);
    caretHeight = lineHeight;
    if (hasKeyboardFocus) {
        caretShape_.create(caretWidth, caretHeight);
        caretShape_.setPosition(caretPoint());
        if (!caretHiddenInMargin)
            caretShape_.show();
    }
    // A move by nothing, made for its side effects: the caret is clamped to the document and
    // scrolled into view with the new metrics. As with other moves, a selection is dropped unless
    // Shift is down or a drag runs.
    moveCaretBy(0, 0, false);
}

int CSourceView::command(int number)
{
    CSourceDoc* doc = getDocument();
    if (!doc)
        return 0;
    // The moves pass 0 for noExtend, so with Shift down they extend the selection. A result of 0
    // means that the number is not known here or, for the clipboard commands, is what they return.
    switch (number) {
    case commandLineStart: moveCaret(0, caret.line, 0); return 1;
    case commandDocumentStart: moveCaret(0, 0, 0); return 1;
    case commandLineEnd: moveCaret(doc->getLineLength(caret.line), caret.line, 0); return 1;
    case commandDocumentEnd: moveCaret(doc->getLineLength(doc->lastLine()), doc->lastLine(), 0); return 1;
    case commandCut: return cut();
    case commandPaste: return paste();
    case commandCopy: return copy();
    default: return 0;
    }
}

bool CSourceView::replaceText(const CSourcePosition& start, const CSourcePosition& end, const gstrSlice& text)
{
    // Replacing nothing by nothing succeeds without making an undo record.
    if (start == end && text.isEmpty())
        return true;
    if (start == end)
        return execute(std::make_unique<CSourceUndoInsert>(start.column, start.line, text), opEditing);
    if (text.isEmpty())
        return execute(std::make_unique<CSourceUndoDelete>(start.column, start.line, end.column, end.line), opEditing);
    // A replacement is one insert record that also carries the end of the replaced range, so a
    // single record covers both the removal and the insertion.
    auto record = std::make_unique<CSourceUndoInsert>(start.column, start.line, text);
    record->setReplaceRange(end);
    return execute(std::move(record), opEditing);
}

bool CSourceView::execute(std::unique_ptr<CSourceUndoRecord> record, int operation)
{
    CSourceDoc* doc = getDocument();
    if (!doc)
        return false;
    // The record is handed over whether or not the edit succeeds. On failure the document's error
    // is reported together with the operation; without a document the result is false and nothing
    // is reported.
    if (doc->execute(std::move(record)))
        return true;
    reportError(operation, doc->error, viewErrorNone);
    return false;
}
