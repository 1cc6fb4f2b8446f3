// Drawing the visible lines: token colours, the selection, the bookmark
// margin and marks.
#include "sourceedit/ui/CSourceView.h"

#include "platform/textCodec.h"
#include "sourceedit/CSourceDoc.h"
#include "sourceedit/CSourceTokenizer.h"
#include "sourceedit/sourceColour.h"
#include "sourceedit/sourceEditorSettings.h"
#include "sourceedit/ui/CSourceTokenStyle.h"
#include "sourceedit/ui/sourceUiColours.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <string>

// Draws the view's visible part line by line. Control runs from draw through beginDraw, then for
// each line beginLineDraw, drawRun for every token, endLineDraw and drawPendingTexts, and finally
// endDraw. A CSourceDrawState carries the pixel position, the display column and the selection
// range between these calls, so a line's runs must be drawn from left to right without gaps.
// Backgrounds are painted at once while texts are queued in the state until the line's backgrounds
// are complete. Each run's colours come from its token style, with the default style filling in
// what that leaves out.
struct CSourceView::runColours {
    QColor text;
    QColor back;
    QFont font;
};

// Tries the token's style, then the default style, then Qt's default font, so a null style or one
// without a font still gives a usable result.
QFont CSourceView::styleFont(const CSourceTokenStyle* style, bool printing)
{
    QFont font;
    if (style && style->getFont(font, printing))
        return font;
    if (!getDefaultStyle().getFont(font, printing))
        font = QFont();
    return font;
}

CSourceView::runColours CSourceView::coloursFor(const CSourceTokenStyle* style, const CSourceDrawState& state)
{
    const CSourceTokenStyle& fallback = getDefaultStyle();
    int printing = state.printing;
    // These values stay in force when neither the token's style nor the default style supplies a
    // colour. Text and background fall back separately, so a style may set just one of them.
    uint32_t text = 0;
    uint32_t back = rgbColour(255, 255, 255);
    if (!style || !style->getForeground(text, printing))
        fallback.getForeground(text, printing);
    if (!style || !style->getBackground(back, printing))
        fallback.getBackground(back, printing);
    runColours colours{sourceColour(text), sourceColour(back), styleFont(style, state.printing)};
    // A forced line overrides the colours but keeps the token's font.
    if (state.forced) {
        colours.text = state.forcedText;
        colours.back = state.forcedBack;
    }
    return colours;
}

void CSourceView::textOut(CSourceDrawState& state, int x, int y, const char* text, int length)
{
    // drawText expects the baseline while y is the top of the line, so the ascent is added: top 32
    // and ascent 13 give baseline 45. The metrics are taken for the painter's own device because a
    // printer's resolution differs from the screen's.
    QFontMetrics metrics(state.dc->font(), state.dc->device());
    state.dc->drawText(x, y + metrics.ascent(), toUiText(gstrSlice(text, length)));
}

// One text-out of characters of one colour; with a fixed margin on screen the
// characters under the margin are passed over, not drawn.
void CSourceView::outputRun(CSourceDrawState& state, const char* text, int length, bool selected,
                            const runColours& colours)
{
    if (length <= 0)
        return;
    // Cells to pass over, rounded up so that a cell partly under the margin is left out too. With
    // a margin width of 32, cells of 8 and x at 16, (32 - 16 + 7) / 8 gives 2, and output starts
    // at x 32.
    int skip = 0;
    bool fixedMargin = isOptionSet(sourceOptionMargin) && isOptionSet(sourceOptionFixedMargin);
    if (!state.printing && fixedMargin && state.x < marginWidth())
        skip = std::min(length, (marginWidth() - state.x + state.charWidth - 1) / state.charWidth);
    if (skip < length) {
        int x = state.x + skip * state.charWidth;
        state.dc->fillRect(x, state.y, (length - skip) * state.charWidth, state.lineHeight,
                           selected ? state.selectionBack : colours.back);
        // The text is copied because the caller clears and reuses its buffer before the queue is
        // drawn.
        state.texts.push_back({x, state.y, colours.font, selected ? state.selectionText : colours.text,
                               std::string(text + skip, size_t(length - skip))});
    }
    // Moves on by the full length, skipped cells included, so that the next run starts in its
    // proper place.
    state.x += length * state.charWidth;
}

void CSourceView::drawPendingTexts(CSourceDrawState& state)
{
    for (const CSourceDrawnText& run : state.texts) {
        state.dc->setFont(run.font);
        state.dc->setPen(run.colour);
        textOut(state, run.x, run.y, run.text.data(), static_cast<int>(run.text.size()));
    }
    // Without this the next line would draw these texts again.
    state.texts.clear();
}

// Walks the run cell by cell (a tab gives blanks up to the next tab stop),
// switching between selected and unselected colours where the selection
// starts or ends, and outputs each stretch of one colour at once.
void CSourceView::drawRun(CSourceDrawState& state, const char* text, int length, int kind)
{
    runColours colours = coloursFor(getTokenStyle(kind), state);
    int tabWidth = getTabWidth();
    bool selected = state.inSelection;
    // The next display column where the colours change, or -1 for none. A start equal to the
    // current column still counts: when one run ends at column 5 and the selection starts there,
    // it is the next run that switches, before its first cell.
    auto nextSwitch = [&] {
        if (selected)
            return state.selectionEnd;
        return state.selectionStart >= state.column ? state.selectionStart : -1;
    };
    int switchAt = nextSwitch();
    std::string pending;
    for (int i = 0; i < length; ++i) {
        // A tab fills up to the next stop: with width 4 at column 5 it takes 4 - 5 % 4 = 3 cells
        // and ends at column 8. This relies on state.column counting from the start of the line,
        // not of the run.
        int cells = text[i] == '\t' ? tabWidth - state.column % tabWidth : 1;
        for (int k = 0; k < cells; ++k) {
            // A loop, since start and end may be the same column: an empty block then switches on
            // and straight off again before the cell is added.
            while (switchAt >= 0 && state.column == switchAt) {
                outputRun(state, pending.data(), static_cast<int>(pending.size()), selected, colours);
                pending.clear();
                selected = !selected;
                state.inSelection = selected;
                switchAt = selected ? state.selectionEnd : -1;
            }
            pending.push_back(text[i] == '\t' ? ' ' : text[i]);
            ++state.column;
        }
    }
    outputRun(state, pending.data(), static_cast<int>(pending.size()), selected, colours);
}

void CSourceView::beginDraw(int32_t firstLine, const QRect& clip, QPainter& dc, CSourceDrawState& state)
{
    int32_t firstColumn, firstVisible;
    getScrollPosition(firstColumn, firstVisible);
    state.line = firstLine;
    state.column = 0;
    state.clip = clip;
    // Scrolled-out columns lie at negative x: 3 columns of 8 pixels start the line at -24.
    state.x = -(charWidth * firstColumn);
    state.y = lineHeight * (firstLine - firstVisible);
    state.dc = &dc;
    state.charWidth = charWidth;
    state.lineHeight = lineHeight;
    // Paired with the restore in endDraw, so each beginDraw needs its endDraw.
    dc.save();
    dc.setFont(styleFont(&getDefaultStyle(), false));
    state.background = sourceColour(getBackgroundBrush());
    if (!state.marginSet)
        state.marginBrush = state.background;
    state.selectionText = sourceColour(systemColourRef(sysColourIndexHighlightText));
    state.selectionBack = sourceColour(systemColourRef(sysColourIndexHighlight));
    state.bookmarkBrush = sourceColour(sourceEditorHighlightColour & 0xFFFFFF);
    if (!isOptionSet(sourceOptionMargin))
        return;
    // A fixed margin stays at the window's edge, otherwise it scrolls with the text. The fill
    // stops one pixel short of marginOffset, and draw paints that last column itself.
    int left = isOptionSet(sourceOptionFixedMargin) ? 0 : state.x;
    int right = marginOffset() - 1;
    if (right > left)
        dc.fillRect(QRect(left, clip.top(), right - left, clip.height()), state.marginBrush);
}

void CSourceView::endDraw(CSourceDrawState& state) { state.dc->restore(); }

void CSourceView::beginLineDraw(CSourceDrawState& state)
{
    CSourceDoc* doc = getDocument();
    if (state.printing || !doc || !doc->isBookmarked(state.line))
        return;
    // Without a margin to hold a mark the whole line is coloured instead. This has to happen
    // before the line's runs, because coloursFor reads the forced flag for each of them.
    if (!isOptionSet(sourceOptionMargin)) {
        state.forced = true;
        state.forcedText = Qt::white;
        state.forcedBack = state.bookmarkBrush;
        return;
    }
    int left = isOptionSet(sourceOptionFixedMargin) ? 0 : state.x;
    QRect mark(left, state.y, marginColumns * charWidth - 1, lineHeight);
    // The mark is inset by a quarter cell, at least one pixel. Four margin columns of 8 pixels and
    // a line height of 16 give a 31 by 16 area and a mark of 27 by 8.
    int dx = std::max(charWidth / 4, 1);
    int dy = std::max(lineHeight / 4, 1);
    state.dc->fillRect(mark.adjusted(dx, dy, -dx, -dy), state.bookmarkBrush);
}

void CSourceView::fillPast(CSourceDrawState& state, int fromX, int toX, const QColor& colour)
{
    if (toX > fromX)
        state.dc->fillRect(QRect(fromX, state.y, toX - fromX, state.lineHeight), colour);
}

// The rest of the line: background, or the selection where it reaches past
// the text (a block, a selection on one line, or the last line of one).
void CSourceView::endLineDraw(CSourceDrawState& state)
{
    int left = state.x;
    int right = state.clip.x() + state.clip.width();
    // When a short line is scrolled out to the left, x lies under the fixed margin, and filling
    // from there would paint over it.
    if (!state.printing && isOptionSet(sourceOptionMargin) && isOptionSet(sourceOptionFixedMargin))
        left = std::max(left, marginWidth());
    fillPast(state, left, right, state.forced ? state.forcedBack : state.background);
    if (state.printing || !hasSelection() || state.selectionEnd < 0)
        return;
    bool fromStart = blockSelection || selStart.line == selEnd.line;
    // A block may begin beyond the text: with text ending at column 6 and a block from 10 to 14,
    // columns 6 to 9 keep the background.
    int from = fromStart ? std::max(left, positionToPoint(state.selectionStart, state.line).x()) : left;
    int to = std::min(positionToPoint(state.selectionEnd, state.line).x(), right);
    fillPast(state, from, to, state.selectionBack);
}

void CSourceView::draw(QPainter& dc)
{
    CSourceDoc* doc = getDocument();
    QWidget* window = getWindow();
    if (!doc || !window || lineHeight <= 0 || charWidth <= 0)
        return;
    QRect clip = dc.hasClipping() ? dc.clipBoundingRect().toAlignedRect() : window->rect();
    int32_t firstColumn, firstVisible;
    getScrollPosition(firstColumn, firstVisible);
    int32_t first = std::max(firstVisible + clip.top() / lineHeight, 0);
    int32_t after = firstVisible + (clip.y() + clip.height()) / lineHeight + 1;
    int32_t count = doc->getLineCount();
    int32_t withText = std::min(after, count);
    CSourceDrawState state;
    beginDraw(first, clip, dc, state);
    int32_t startColumn = -1;
    int32_t endColumn = -1;
    if (hasSelection()) {
        startColumn = textToDisplay(selStart.column, selStart.line);
        endColumn = textToDisplay(selEnd.column, selEnd.line);
    }
    CSourceTokenizer* tokenizer = doc->getTokenizer();
    bool margin = isOptionSet(sourceOptionMargin);
    // When the clip ends within the margin, the texts are skipped and just the bookmark marks are
    // drawn.
    bool drawText = !(margin && clip.x() + clip.width() <= marginOffset());
    for (int32_t line = first; line < withText; ++line) {
        state.line = line;
        state.inSelection = false;
        state.selectionStart = state.selectionEnd = -1;
        if (hasSelection() && line >= selStart.line && line <= selEnd.line) {
            if (blockSelection) {
                // The corners are ordered by line, so the start may be the right-hand one.
                state.selectionStart = std::min(startColumn, endColumn);
                state.selectionEnd = std::max(startColumn, endColumn);
            } else {
                state.selectionStart = line == selStart.line ? startColumn : 0;
                state.inSelection = line != selStart.line;
                state.selectionEnd = line == selEnd.line ? endColumn : -1;
            }
        }
        const char* text = doc->lineText(line);
        beginLineDraw(state);
        if (drawText) {
            if (margin)
                state.x += marginColumns * charWidth;
            if (tokenizer) {
                tokenizer->beginLine(*doc, line);
                int32_t start, length;
                while (int kind = tokenizer->nextToken(start, length))
                    drawRun(state, text + start, length, kind);
                tokenizer->endLine();
            } else {
                drawRun(state, text, doc->getLineLength(line), -1);
            }
            // One blank cell stands for the line break, which shows a selection that runs on into
            // the next line even when this line is empty. The last line has no break.
            if (line + 1 < count)
                drawRun(state, " ", 1, CSourceTokenizer::blanks);
            endLineDraw(state);
            drawPendingTexts(state);
        }
        state.y += lineHeight;
        state.x = -(charWidth * firstColumn);
        state.column = 0;
        state.forced = false;
    }
    for (int32_t line = withText; line < after; ++line) {
        state.line = line;
        state.inSelection = false;
        state.selectionStart = state.selectionEnd = -1;
        beginLineDraw(state);
        // Below the text there are no runs to move x past the margin, so it is set here to keep
        // the fill out of it.
        state.x = marginOffset();
        endLineDraw(state);
        state.y += lineHeight;
        state.x = -(charWidth * firstColumn);
    }
    if (margin && drawText) {
        // The one-pixel column that beginDraw left between margin and text.
        int edge = marginOffset() - 1;
        if (edge >= 0)
            dc.fillRect(QRect(edge, clip.top(), 1, clip.height()), state.background);
    }
    endDraw(state);
}
