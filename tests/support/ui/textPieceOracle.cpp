/*
 * Works out which piece of a text should be read before, at or after an offset, and compares it
 * with what a QAccessibleTextInterface answers. expectedPiece picks the method: edgePiece for
 * characters, words and sentences, rowPiece for lines when rows are given, and Qt's default search
 * over wholeText for the rest. pieceFaultsAt gathers the differences as text, which expectPiecesAt
 * turns into test failures. Pieces are half-open ranges; -1, -1 with no text means there is none.
 */
#include "support/ui/textPieceOracle.h"

#include "support/ui/answerDeadline.h"

#include <QAccessibleInterface>
#include <QPlainTextEdit>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {

// Qt's own text interface over a whole text, for its lines and paragraphs.
class wholeText final : public QAccessibleTextInterface {
public:
    // Qt's default searches read the content through text and characterCount; the other overrides
    // are stubs that the abstract interface demands.
    explicit wholeText(QString text) : text_(std::move(text)) {}
    QString text(int start, int end) const override { return text_.mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(text_.size()); }
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int*, int*) const override { return {}; }

private:
    QString text_;
};

// Tells whether an offset can have a piece on the given side. For a text of size 5, before takes 1
// to 5, at takes 0 to 5 and after takes 0 to 4. An empty text has none on any side.
bool inside(int side, int offset, int size)
{
    return size > 0 && (side < 0 ? offset > 0 && offset <= size : side > 0 ? offset >= 0 && offset < size
                                                                          : offset >= 0 && offset <= size);
}

// The rows side by side: the one that holds the offset, the one before it
// or the one after.
readerPiece rowPiece(const QString& text, int side, int offset, const std::vector<int>& rows)
{
    auto size = static_cast<int>(text.size());
    if (!inside(side, offset, size))
        return {-1, -1, {}};
    // upper_bound counts the rows starting at or before offset, so rows must ascend. With rows 0,
    // 4, 9 and offset 5 the count is 2, which gives row 1; side 1 then moves to row 2.
    auto row = static_cast<int>(std::upper_bound(rows.begin(), rows.end(), offset) - rows.begin()) - 1 + side;
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return {-1, -1, {}};
    int start = rows[static_cast<size_t>(row)];
    int end = row + 1 < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(row) + 1] : size;
    return {start, end, text.mid(start, end - start)};
}

readerPiece edgePiece(const QString& text, QTextBoundaryFinder::BoundaryType finding, int side, int offset)
{
    readerPiece piece{-1, -1, {}};
    auto size = static_cast<int>(text.size());
    if (!inside(side, offset, size))
        return piece;
    // Edges ascend from 0 to the text's size. For the words of "ab cd" they are 0, 2, 3, 5, so the
    // blank is a piece of its own.
    std::vector<int> edges{0};
    QTextBoundaryFinder finder(finding, text);
    // Stopping short of size keeps the end, added after the loop, from appearing twice; the finder
    // returns -1 when it has no more boundaries.
    for (qsizetype place = finder.toNextBoundary(); place > 0 && place < size; place = finder.toNextBoundary()) {
        if (finder.boundaryReasons() & (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem))
            edges.push_back(static_cast<int>(place));
    }
    edges.push_back(size);
    auto lastAtOrBefore = [&](int place) { return *std::prev(std::upper_bound(edges.begin(), edges.end(), place)); };
    // Needs a place below size: at size upper_bound returns end(), which must not be dereferenced.
    // The branches below test for size before they call it.
    auto firstAfter = [&](int place) { return *std::upper_bound(edges.begin(), edges.end(), place); };
    if (side == 0 && offset == size) {
        piece.start = piece.end = size;
    } else if (side == 0) {
        piece.start = lastAtOrBefore(offset);
        piece.end = firstAfter(piece.start);
    } else if (side < 0) {
        // With edges 0, 2, 3, 5 and offset 4, the piece holding the offset starts at 3, so the one
        // before is [2, 3). If that start is 0, nothing lies before and both ends become -1.
        piece.end = lastAtOrBefore(offset);
        piece.start = piece.end == 0 ? -1 : lastAtOrBefore(piece.end - 1);
        piece.end = piece.start < 0 ? -1 : piece.end;
    } else {
        // With the same edges, offset 1 gives [2, 3). Offset 3 finds a start of 5, the text's end,
        // so there is no piece after it.
        piece.start = firstAfter(offset);
        piece.end = piece.start == size ? -1 : firstAfter(piece.start);
        piece.start = piece.end < 0 ? -1 : piece.start;
    }
    if (piece.start >= 0)
        piece.text = text.mid(piece.start, piece.end - piece.start);
    return piece;
}

const char* sideName(int side) { return side < 0 ? "before" : side == 0 ? "at" : "after"; }

} // namespace

readerPiece expectedPiece(const QString& text, QAccessible::TextBoundaryType type, int side, int offset,
                          const std::vector<int>& rows)
{
    // Resolved first, because inside() turns down negative offsets on every side.
    offset = offset == -1 ? static_cast<int>(text.size()) : offset;
    switch (type) {
    case QAccessible::CharBoundary: return edgePiece(text, QTextBoundaryFinder::Grapheme, side, offset);
    case QAccessible::WordBoundary: return edgePiece(text, QTextBoundaryFinder::Word, side, offset);
    case QAccessible::SentenceBoundary: return edgePiece(text, QTextBoundaryFinder::Sentence, side, offset);
    case QAccessible::LineBoundary:
        if (!rows.empty())
            return rowPiece(text, side, offset, rows);
        break;
    default: break;
    }
    readerPiece piece{-1, -1, {}};
    wholeText whole(text);
    piece.text = side < 0   ? whole.textBeforeOffset(offset, type, &piece.start, &piece.end)
               : side == 0 ? whole.textAtOffset(offset, type, &piece.start, &piece.end)
                           : whole.textAfterOffset(offset, type, &piece.start, &piece.end);
    return piece;
}

std::vector<std::string> pieceFaultsAt(QAccessibleTextInterface* text, const QString& shown, int offset,
                                       const std::vector<int>& rows)
{
    const QAccessible::TextBoundaryType types[] = {
        QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
        QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary,
    };
    std::vector<std::string> faults;
    int caret = text->cursorPosition();
    for (QAccessible::TextBoundaryType type : types) {
        for (int side : {-1, 0, 1}) {
            std::string question = std::string("the piece ") + sideName(side) + " offset " + std::to_string(offset) +
                                   " by boundary " + std::to_string(type) + " of \"" + shown.toStdString() + "\"";
            // No expected piece has -9 as an end, so an interface that leaves start or end
            // unwritten shows up as a fault.
            int start = -9;
            int end = -9;
            QString found;
            {
                // The block ends the watch before the expected piece is worked out, so only the
                // interface's answer falls under it.
                answerDeadline watch(question);
                found = side < 0   ? text->textBeforeOffset(offset, type, &start, &end)
                      : side == 0 ? text->textAtOffset(offset, type, &start, &end)
                                  : text->textAfterOffset(offset, type, &start, &end);
            }
            // The interface was given the raw -2 and had to resolve it itself; here the caret read
            // beforehand takes its place, since wholeText knows no caret.
            readerPiece expected = expectedPiece(shown, type, side, offset == -2 ? caret : offset, rows);
            if (found != expected.text || start != expected.start || end != expected.end)
                faults.push_back(question + " reads [" + std::to_string(start) + ", " + std::to_string(end) + ") \"" +
                                 found.toStdString() + "\", not [" + std::to_string(expected.start) + ", " +
                                 std::to_string(expected.end) + ") \"" + expected.text.toStdString() + "\"");
        }
    }
    return faults;
}

void expectPiecesAt(QAccessibleTextInterface* text, const QString& shown, int offset, const std::vector<int>& rows)
{
    for (const std::string& fault : pieceFaultsAt(text, shown, offset, rows))
        ADD_FAILURE() << fault;
}

std::vector<int> shownRows(const QPlainTextEdit& box)
{
    // The caret's top edge changes between neighbouring offsets exactly where a new row begins,
    // whether by a line feed or by wrapping.
    auto caretTop = [&](int offset) {
        QTextCursor at(box.document());
        at.setPosition(offset);
        return box.cursorRect(at).top();
    };
    std::vector<int> rows{0};
    // The document counts a closing paragraph separator, so one less is the last caret position.
    // An unwrapped "ab\ncd" gives 5, and its rows start at 0 and 3.
    int count = box.document()->characterCount() - 1;
    for (int offset = 1; offset <= count; ++offset) {
        if (caretTop(offset) != caretTop(offset - 1))
            rows.push_back(offset);
    }
    return rows;
}
