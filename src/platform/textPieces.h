#pragma once

#include <QAccessible>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

// A piece of a text by its offsets, from the first to past the last.
using textRange = std::pair<int64_t, int64_t>;

// An offset as Qt's accessibility interfaces take it: -1 for none.
int accessibleOffset(int64_t offset);

// Which piece of the text a reader asks for: the one before the piece that
// holds an offset, that piece, or the one after it.
enum class textPieceSide { before, at, after };

// A text as assistive technology reads it: characters in lines, each line
// but the last ending with its line break. A piece reads only the lines it
// needs, so that a text of a million lines costs no more for a word than a
// field does.
class linedText {
public:
    virtual int64_t characterCount() = 0;
    virtual int32_t lineCount() = 0;
    // The line that holds an offset of the text (its end included).
    virtual int32_t lineOf(int64_t offset) = 0;
    virtual int64_t lineStart(int32_t line) = 0;
    // The characters from start to end.
    virtual QString text(int64_t start, int64_t end) = 0;
    virtual int64_t caretOffset() = 0;
    // The line on the screen that holds an offset: a part of a line where
    // the text is wrapped, else the line with its break.
    virtual textRange shownLine(int64_t offset);

protected:
    ~linedText() = default;
};

// The pieces a reader reads a text by. A paragraph is a line of the text
// with its line break, a line the line on the screen; the whole text is one
// piece (read at an offset only). Characters, words and sentences lie between edges: the text's start
// and end, and where QTextBoundaryFinder finds a character, word or sentence
// start or end. So the blanks between two words are a piece too, and may run
// over many lines: the search reads the lines around the offset, and a line
// more wherever an edge it needs lies past them. At the text's end lies an
// empty piece.
//
// Offset -1 is the text's end and -2 the caret, as Qt's interfaces take
// them. An offset outside the text, or a piece that is not there, gives
// {-1, -1}.
textRange textPiece(linedText& text, QAccessible::TextBoundaryType type, textPieceSide side, int64_t offset);

// The piece as Qt's text interface answers it: its characters, with its
// offsets in start and end ({-1, -1} and no text for none).
QString readTextPiece(linedText& text, QAccessible::TextBoundaryType type, textPieceSide side, int offset,
                      int* start, int* end);

// A whole string as a lined text (a field's), with the caret given.
class stringLines final : public linedText {
public:
    stringLines(QString text, int caret);

    int64_t characterCount() override { return text_.size(); }
    int32_t lineCount() override { return static_cast<int32_t>(starts_.size()); }
    int32_t lineOf(int64_t offset) override;
    int64_t lineStart(int32_t line) override { return starts_[static_cast<size_t>(line)]; }
    QString text(int64_t start, int64_t end) override { return text_.mid(start, end - start); }
    int64_t caretOffset() override { return caret_; }

private:
    QString text_;
    int caret_;
    std::vector<int64_t> starts_;
};
