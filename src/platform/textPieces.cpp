#include "platform/textPieces.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <climits>

namespace {

constexpr textRange none{-1, -1};

// Where an edge lies past the lines read, on the side the lines must grow.
constexpr int pastFirstLine = -2;
constexpr int pastLastLine = -3;

// Lines of the text around an offset, read as one string, with the edges of
// its characters, words or sentences. No piece runs on past a line break
// but blanks, so every edge between the lines' ends is the edge the whole
// text has there; an end of the lines is an edge only where the text ends
// too, for the text past it may carry the piece on.
class linesAround {
public:
    linesAround(linedText& text, QTextBoundaryFinder::BoundaryType type, int64_t offset) : text_(text), type_(type)
    {
        first_ = last_ = text.lineOf(offset);
        read();
    }

    // Reads a line more on the side where an edge lay past the lines.
    void grow(int past)
    {
        if (past == pastFirstLine)
            --first_;
        else
            ++last_;
        read();
    }

    int64_t from() const { return from_; }
    int size() const { return static_cast<int>(read_.size()); }
    bool startsText() const { return first_ == 0; }
    bool endsText() const { return last_ + 1 >= text_.lineCount(); }

    // The last edge at or before the place.
    int edgeAtOrBefore(int at)
    {
        finder_.setPosition(at);
        for (int place = at;; place = static_cast<int>(finder_.toPreviousBoundary())) {
            if (place <= 0)
                return startsText() ? 0 : pastFirstLine;
            if (place >= size())
                return endsText() ? size() : pastLastLine;
            if (atItemEdge())
                return place;
        }
    }

    // The first edge after the place. The finder answers -1 past the last
    // boundary, and at the string's end: both end the search.
    int edgeAfter(int at)
    {
        finder_.setPosition(at);
        for (;;) {
            auto place = static_cast<int>(finder_.toNextBoundary());
            if (place < 0 || place >= size())
                return endsText() ? size() : pastLastLine;
            if (atItemEdge())
                return place;
        }
    }

private:
    void read()
    {
        from_ = text_.lineStart(first_);
        read_ = text_.text(from_, endsText() ? text_.characterCount() : text_.lineStart(last_ + 1));
        finder_ = QTextBoundaryFinder(type_, read_);
    }

    bool atItemEdge() const
    {
        return finder_.isAtBoundary()
            && (finder_.boundaryReasons() & (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem));
    }

    linedText& text_;
    QTextBoundaryFinder::BoundaryType type_;
    int32_t first_;
    int32_t last_;
    int64_t from_ = 0;
    QString read_;
    QTextBoundaryFinder finder_;
};

bool isPast(int edge) { return edge == pastFirstLine || edge == pastLastLine; }

textRange pieceBetweenEdges(linesAround& lines, textPieceSide side, int64_t offset)
{
    for (;;) {
        auto at = static_cast<int>(offset - lines.from());
        bool atTextEnd = at == lines.size() && lines.endsText();
        int start = pastFirstLine;
        int end = pastFirstLine;
        switch (side) {
        case textPieceSide::at:
            if (atTextEnd)
                return {offset, offset};
            start = lines.edgeAtOrBefore(at);
            end = isPast(start) ? start : lines.edgeAfter(start);
            break;
        case textPieceSide::before:
            end = atTextEnd ? at : lines.edgeAtOrBefore(at);
            if (end == 0 && lines.startsText())
                return none;
            start = isPast(end) ? end : lines.edgeAtOrBefore(end - 1);
            break;
        case textPieceSide::after:
            start = lines.edgeAfter(at);
            if (start == lines.size() && lines.endsText())
                return none;
            end = isPast(start) ? start : lines.edgeAfter(start);
            break;
        }
        if (isPast(start) || isPast(end)) {
            lines.grow(isPast(start) ? start : end);
            continue;
        }
        return {lines.from() + start, lines.from() + end};
    }
}

textRange paragraphAt(linedText& text, int64_t offset)
{
    int32_t line = text.lineOf(offset);
    return {text.lineStart(line), line + 1 < text.lineCount() ? text.lineStart(line + 1) : text.characterCount()};
}

// Lines and paragraphs lie side by side over the whole text: the one before
// holds the character before the one at the offset, the one after starts
// where it ends. After the last comes none, though it ends with the text,
// unless an empty line follows its break.
template <typename pieceAt>
textRange lineSide(textPieceSide side, int64_t offset, int64_t count, pieceAt at)
{
    textRange here = at(offset);
    switch (side) {
    case textPieceSide::at: return here;
    case textPieceSide::before: return here.first > 0 ? at(here.first - 1) : none;
    case textPieceSide::after: break;
    }
    textRange next = at(std::min(here.second, count));
    return next == here ? none : next;
}

} // namespace

textRange linedText::shownLine(int64_t offset) { return paragraphAt(*this, offset); }

int accessibleOffset(int64_t offset) { return static_cast<int>(std::clamp<int64_t>(offset, -1, INT_MAX)); }

textRange textPiece(linedText& text, QAccessible::TextBoundaryType type, textPieceSide side, int64_t offset)
{
    int64_t count = text.characterCount();
    offset = offset == -1 ? count : offset == -2 ? text.caretOffset() : offset;
    bool inside = side == textPieceSide::before  ? offset > 0 && offset <= count
                : side == textPieceSide::after   ? offset >= 0 && offset < count
                                                 : offset >= 0 && offset <= count;
    if (count == 0 || !inside)
        return none;
    QTextBoundaryFinder::BoundaryType finding = QTextBoundaryFinder::Grapheme;
    switch (type) {
    case QAccessible::LineBoundary:
        return lineSide(side, offset, count, [&](int64_t at) { return text.shownLine(at); });
    case QAccessible::ParagraphBoundary:
        return lineSide(side, offset, count, [&](int64_t at) { return paragraphAt(text, at); });
    case QAccessible::NoBoundary: return side == textPieceSide::at ? textRange{0, count} : none;
    case QAccessible::WordBoundary: finding = QTextBoundaryFinder::Word; break;
    case QAccessible::SentenceBoundary: finding = QTextBoundaryFinder::Sentence; break;
    default: break;
    }
    linesAround lines(text, finding, offset);
    return pieceBetweenEdges(lines, side, offset);
}

QString readTextPiece(linedText& text, QAccessible::TextBoundaryType type, textPieceSide side, int offset,
                      int* start, int* end)
{
    textRange piece = textPiece(text, type, side, offset);
    *start = accessibleOffset(piece.first);
    *end = accessibleOffset(piece.second);
    return piece.first < 0 ? QString() : text.text(piece.first, piece.second);
}

stringLines::stringLines(QString text, int caret) : text_(std::move(text)), caret_(caret)
{
    starts_.push_back(0);
    for (qsizetype at = text_.indexOf(u'\n'); at >= 0; at = text_.indexOf(u'\n', at + 1))
        starts_.push_back(at + 1);
}

int32_t stringLines::lineOf(int64_t offset)
{
    auto after = std::upper_bound(starts_.begin(), starts_.end(), offset);
    return static_cast<int32_t>(std::distance(starts_.begin(), after) - 1);
}
