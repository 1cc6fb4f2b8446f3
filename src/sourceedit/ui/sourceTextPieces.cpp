#include "sourceedit/ui/sourceTextPieces.h"

#include <QTextBoundaryFinder>

namespace {

constexpr sourceTextRange none{-1, -1};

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
    linesAround(sourceViewText& text, QTextBoundaryFinder::BoundaryType type, int64_t offset)
        : text_(text), type_(type)
    {
        first_ = last_ = text.offsets().positionOf(offset).line;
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
    bool endsText() const { return last_ + 1 >= text_.offsets().lineCount(); }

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

    // The first edge after the place.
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
        CSourceTextOffsets& offsets = text_.offsets();
        from_ = offsets.lineStart(first_);
        read_ = text_.text(from_, endsText() ? offsets.characterCount() : offsets.lineStart(last_ + 1));
        finder_ = QTextBoundaryFinder(type_, read_);
    }

    bool atItemEdge() const
    {
        return finder_.isAtBoundary()
            && (finder_.boundaryReasons() & (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem));
    }

    sourceViewText& text_;
    QTextBoundaryFinder::BoundaryType type_;
    int32_t first_;
    int32_t last_;
    int64_t from_ = 0;
    QString read_;
    QTextBoundaryFinder finder_;
};

bool isPast(int edge) { return edge == pastFirstLine || edge == pastLastLine; }

sourceTextRange pieceBetweenEdges(linesAround& lines, sourcePieceSide side, int64_t offset)
{
    for (;;) {
        auto at = static_cast<int>(offset - lines.from());
        bool atTextEnd = at == lines.size() && lines.endsText();
        int start = pastFirstLine;
        int end = pastFirstLine;
        switch (side) {
        case sourcePieceSide::at:
            if (atTextEnd)
                return {offset, offset};
            start = lines.edgeAtOrBefore(at);
            end = isPast(start) ? start : lines.edgeAfter(start);
            break;
        case sourcePieceSide::before:
            end = atTextEnd ? at : lines.edgeAtOrBefore(at);
            if (end == 0 && lines.startsText())
                return none;
            start = isPast(end) ? end : lines.edgeAtOrBefore(end - 1);
            break;
        case sourcePieceSide::after:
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

} // namespace

sourceTextRange sourceTextPiece(sourceViewText& text, QAccessible::TextBoundaryType type, sourcePieceSide side,
                                int64_t offset)
{
    CSourceTextOffsets& offsets = text.offsets();
    int64_t count = offsets.characterCount();
    offset = offset == -1 ? count : offset;
    bool inside = side == sourcePieceSide::before  ? offset > 0 && offset <= count
                : side == sourcePieceSide::after   ? offset >= 0 && offset < count
                                                   : offset >= 0 && offset <= count;
    if (count == 0 || !inside)
        return none;
    QTextBoundaryFinder::BoundaryType finding = QTextBoundaryFinder::Grapheme;
    switch (type) {
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary: {
        int32_t line = offsets.positionOf(offset).line + (side == sourcePieceSide::before ? -1
                                                          : side == sourcePieceSide::after ? 1
                                                                                           : 0);
        if (line < 0 || line >= offsets.lineCount())
            return none;
        return {offsets.lineStart(line), line + 1 < offsets.lineCount() ? offsets.lineStart(line + 1) : count};
    }
    case QAccessible::NoBoundary: return side == sourcePieceSide::at ? sourceTextRange{0, count} : none;
    case QAccessible::WordBoundary: finding = QTextBoundaryFinder::Word; break;
    case QAccessible::SentenceBoundary: finding = QTextBoundaryFinder::Sentence; break;
    default: break;
    }
    linesAround lines(text, finding, offset);
    return pieceBetweenEdges(lines, side, offset);
}
