// Laying source text out on printed pages: margins, wrapped lines with an
// optional continuation mark, line numbers and page numbers.
#include "sourceedit/ui/CSourceView.h"

#include "platform/textCodec.h"
#include "sourceedit/CSourceDoc.h"
#include "sourceedit/CSourceTokenizer.h"
#include "sourceedit/sourceEditorSettings.h"
#include "sourceedit/ui/CSourceTokenStyle.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <string>
#include <vector>

// Lays source lines out on pages in cells of equal width and draws them with a painter.
// beginPrinting has to come first, because it sets the font and the cell size that the other steps
// measure with. printPage then takes its start from getPageStart, sends lines through printLine
// until the page is full, and stores where the next page starts, so pages must first be gone
// through in order. Without a painter the same code only measures, which is how
// CSourceViewMfc::print counts the pages before it draws them.
void CSourceView::getPrintMargins(double& left, double& right, double& top, double& bottom)
{
    // In inches, since getPrintArea multiplies them by the dots per inch: 0.75 at 600 dpi is 450
    // pixels.
    left = right = top = bottom = 0.75;
}

// Answers 0 and leaves area alone if the margins do not fit. The result counts from the corner of
// the paintable area, not of the paper: with a page 5100 wide, margins of 450 and an offset of
// 100, it runs from 350 to 4550.
int CSourceView::getPrintArea(const CSourcePrintDevice& device, double left, double right, double top, double bottom,
                              QRect& area)
{
    int leftPixels = static_cast<int>(device.dpiX * left);
    int rightPixels = static_cast<int>(device.dpiX * right);
    int topPixels = static_cast<int>(device.dpiY * top);
    int bottomPixels = static_cast<int>(device.dpiY * bottom);
    // A margin narrower than the strip the printer cannot reach is refused; the left and top
    // offsets stand for the opposite sides too.
    if (leftPixels < device.offsetX || rightPixels < device.offsetX || topPixels < device.offsetY
        || bottomPixels < device.offsetY)
        return 0;
    int l = leftPixels - device.offsetX;
    int r = device.pageWidth - rightPixels - device.offsetX;
    int t = topPixels - device.offsetY;
    int b = device.pageHeight - bottomPixels - device.offsetY;
    if (r <= l || b <= t)
        return 0;
    area = QRect(l, t, r - l, b - t);
    return 1;
}

void CSourceView::beginPrinting(QPaintDevice& device)
{
    printFont_ = styleFont(&getDefaultStyle(), true);
    // Measured for the target device, whose resolution differs from the screen's. Both sizes are
    // at least 1, because the page layout divides by them.
    QFontMetrics metrics(printFont_, &device);
    printCharWidth = std::max(metrics.horizontalAdvance(QLatin1Char('x')), 1);
    printLineHeight = std::max(metrics.height() + std::max(metrics.leading(), 0), 1);
}

int CSourceView::getLineNumberWidth()
{
    if (!isOptionSet(sourceOptionPrintLineNumbers))
        return 0;
    CSourceDoc* doc = getDocument();
    // The digits of the document's highest line number plus two for ": ", so the text of all lines
    // starts in one column: 1200 lines take 6 characters.
    int digits = static_cast<int>(std::to_string(doc ? doc->getLineCount() : 0).size());
    return (digits + 2) * printCharWidth;
}

void CSourceView::printLineNumber(int32_t line, CSourceDrawState& state)
{
    if (!isOptionSet(sourceOptionPrintLineNumbers))
        return;
    std::string number = std::to_string(line + 1) + ": ";
    state.dc->setFont(printFont_);
    state.dc->setPen(Qt::black);
    textOut(state, state.x, state.y, number.data(), static_cast<int>(number.size()));
}

void CSourceView::printPageNumber(int page, QPainter& dc, const CSourcePrintDevice& device, const QRect& printRect)
{
    std::string number = std::to_string(page);
    dc.setFont(printFont_);
    QFontMetrics metrics(printFont_, dc.device());
    int width = metrics.horizontalAdvance(QString::fromStdString(number));
    CSourceDrawState state;
    state.dc = &dc;
    // Centred on the whole sheet, then moved into the painter's coordinates by the offset.
    int x = (device.pageWidth - width) / 2 - device.offsetX;
    int y = printRect.y() + printRect.height() + printLineHeight;
    dc.fillRect(QRect(x, y, width, printLineHeight), Qt::white);
    dc.setPen(Qt::black);
    textOut(state, x, y, number.data(), static_cast<int>(number.size()));
}

// A curved arrow one print character wide and one print line high: half a
// circle on the right with an arrowhead pointing left at its bottom.
void CSourceView::drawWrapMark(QPainter& dc, int x, int y)
{
    int d = std::min(printCharWidth, printLineHeight);
    int cx = x + printCharWidth / 2;
    int cy = y + printLineHeight / 2;
    int r = d / 2;
    dc.save();
    dc.setPen(QPen(Qt::black, std::max(d / 16, 1)));
    dc.setBrush(Qt::NoBrush);
    // Qt counts angles in sixteenths of a degree, and a negative sweep runs clockwise: from the
    // top over the right side to the bottom.
    dc.drawArc(QRect(cx - r, cy - r, 2 * r, 2 * r), 90 * 16, -180 * 16);
    int head = d / 4;
    dc.drawLine(cx, cy + r, cx + head, cy + r - head);
    dc.drawLine(cx, cy + r, cx + head, cy + r + head);
    dc.restore();
}

// Prints (or measures) one source line from offset; answers the offset where
// a line cut at the page's end continues, or -1 when it was printed whole.
int32_t CSourceView::printLine(CSourceDrawState& state, int32_t line, int32_t offset, bool draw, int linesPerPage,
                               int& printed)
{
    CSourceDoc* doc = getDocument();
    const char* text = doc->lineText(line);
    int32_t length = doc->getLineLength(line);
    // The kind of every character, from the tokenizer (-1 without one).
    std::vector<int> kinds(size_t(length), -1);
    if (CSourceTokenizer* tokenizer = doc->getTokenizer()) {
        // The whole line is read even when printing resumes at an offset, so a token cut by the
        // page's end keeps its kind on the next page.
        tokenizer->beginLine(*doc, line);
        int32_t start, size;
        while (int kind = tokenizer->nextToken(start, size))
            std::fill(kinds.begin() + start, kinds.begin() + std::min(start + size, length), kind);
        tokenizer->endLine();
    }
    int numberWidth = getLineNumberWidth();
    int left = state.clip.x();
    int limit = state.columnLimit;
    bool wrapMark = isOptionSet(sourceOptionPrintWrapMark);
    int tabWidth = getTabWidth();
    // The number goes in the margin of the line's own first printed line.
    state.x = left;
    // A line continued from the page before gets no second number.
    if (draw && offset == 0)
        printLineNumber(line, state);
    state.x = left + numberWidth;
    state.column = 0;
    // Each pass makes one printed row. An empty line skips the loop and still counts as one row
    // below.
    for (int32_t i = std::clamp(offset, 0, length); i < length;) {
        int32_t j = i;
        int column = state.column;
        while (j < length) {
            // A tab reaches to the next stop: with a tab width of 4, at column 6 it takes 2.
            int width = text[j] == '\t' ? tabWidth - column % tabWidth : 1;
            // The limit is one less than the columns that fit, so limit + 1 fills the row.
            // Requiring column > 0 puts at least one character on each row, without which a tab
            // wider than the row would loop for ever.
            if (limit > 0 && column > 0 && column + width > limit + 1)
                break;
            // Keeps the last cell for the wrap mark unless the line ends there. With a limit of
            // 79, a line of 80 plain characters fits whole, but one of 81 breaks after 79.
            if (limit > 0 && wrapMark && column >= limit && j + 1 < length)
                break;
            column += width;
            ++j;
        }
        if (draw) {
            for (int32_t run = i; run < j;) {
                int32_t end = run;
                while (end < j && kinds[size_t(end)] == kinds[size_t(run)])
                    ++end;
                drawRun(state, text + run, end - run, kinds[size_t(run)]);
                run = end;
            }
            drawPendingTexts(state);
        }
        state.column = column;
        if (j >= length)
            break;
        if (draw && wrapMark)
            drawWrapMark(*state.dc, state.x, state.y);
        ++printed;
        state.y += printLineHeight;
        state.x = left + numberWidth;
        state.column = 0;
        // Reached only when text remains, so j is a valid place for the next page to resume.
        if (printed >= linesPerPage)
            return j;
        i = j;
    }
    ++printed;
    state.y += printLineHeight;
    return -1;
}

// Draws the page, or only measures it when dc is null, and answers whether another page follows.
int CSourceView::printPage(int page, QPainter* dc, const CSourcePrintDevice& geometry, const QRect& printRect,
                           int selectionOnly)
{
    CSourceDoc* doc = getDocument();
    if (!doc || printLineHeight <= 0 || printCharWidth <= 0)
        return 0;
    bool draw = dc != nullptr;
    if (draw) {
        dc->save();
        dc->setFont(printFont_);
        printPageNumber(page, *dc, geometry, printRect);
    }
    int linesPerPage = std::max(printRect.height() / printLineHeight, 1);
    int columns = (printRect.width() - getLineNumberWidth()) / printCharWidth;
    // A copy, because asking for the next page's start below may resize the list this one lives
    // in.
    CSourcePageStart start = getPageStart(page);
    bool selection = selectionOnly && hasSelection();
    // A selection prints as whole lines, from the first it touches to the last. Later pages use
    // the start stored by the page before.
    if (selection && page == 1)
        start = {selStart.line, 0};
    int32_t lastPrinted = selection ? std::min(selEnd.line, doc->lastLine()) : doc->getLineCount() - 1;
    CSourceDrawState state;
    state.dc = dc;
    state.printing = true;
    // 80 columns give a limit of 79; with fewer than 3 columns it is 0, which turns wrapping off.
    state.columnLimit = columns - 1 < 2 ? 0 : columns - 1;
    state.clip = printRect;
    state.y = printRect.y();
    state.charWidth = printCharWidth;
    state.lineHeight = printLineHeight;
    state.background = Qt::white;
    int printed = 0;
    int32_t line = start.line;
    int32_t offset = start.offset;
    int32_t cut = -1;
    while (printed < linesPerPage && line <= lastPrinted) {
        cut = printLine(state, line, offset, draw, linesPerPage, printed);
        if (cut >= 0)
            break;
        ++line;
        offset = 0;
    }
    bool more = cut >= 0 || line <= lastPrinted;
    // A cut line resumes at its offset; otherwise line has already moved on and the next page
    // begins at its first character.
    if (more)
        getPageStart(page + 1) = {line, cut >= 0 ? cut : 0};
    if (draw)
        dc->restore();
    return more;
}
