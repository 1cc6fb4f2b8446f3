/*
 * Answers an assistive technology's questions about a multi-line text box straight from the live
 * QPlainTextEdit and its document, with no copy of the text kept between calls. Reads by
 * character, word or line go through a short-lived adapter that presents the document as
 * paragraphs and shown rows to the shared piece finder. Offsets are document positions throughout,
 * with a paragraph's break counted as one character, so results of one call can be passed to
 * another. Caret moves, selections and edits go through text cursors, and geometry is worked out
 * in viewport coordinates and then moved to the screen.
 */
#include "platform/plainTextAccessibility.h"

#include "platform/textPieces.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessibleWidget>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace {

// Qt counts the separator that closes the last paragraph, which is no text of the user's: an empty
// document has a count of 1 and gives 0 here, and "ab", a break and "cd" give 5.
int characterCountOf(const QTextDocument& document) { return document.characterCount() - 1; }

// The characters from start to end, each paragraph's break a line feed.
QString textBetween(QTextDocument& document, int64_t start, int64_t end)
{
    // Both ends are clamped first, since a cursor refuses a position outside the document.
    // Reversed or empty ranges then give an empty string. In "ab", a break and "cd", 1 to 4 reads
    // "b", a line feed and "c".
    auto count = static_cast<int64_t>(characterCountOf(document));
    start = std::clamp<int64_t>(start, 0, count);
    end = std::clamp<int64_t>(end, 0, count);
    if (start >= end)
        return {};
    QTextCursor cursor(&document);
    cursor.setPosition(static_cast<int>(start));
    cursor.setPosition(static_cast<int>(end), QTextCursor::KeepAnchor);
    // A cursor's selected text marks paragraph breaks with U+2029. The swap is one character for
    // one, so offsets into the result still match the document.
    return cursor.selectedText().replace(QChar::ParagraphSeparator, u'\n');
}

// The box's text by its paragraphs, each read as a piece asks for it, and
// the rows it shows them on.
class shownParagraphs final : public linedText {
public:
    // Holds references only, so it must not outlive the box, nor a change of the box's document.
    // It is cheap enough to make anew for each question.
    explicit shownParagraphs(QPlainTextEdit& edit) : edit_(edit), document_(*edit.document()) {}

    int64_t characterCount() override { return characterCountOf(document_); }
    int32_t lineCount() override { return document_.blockCount(); }
    int32_t lineOf(int64_t offset) override { return document_.findBlock(static_cast<int>(offset)).blockNumber(); }
    int64_t lineStart(int32_t line) override { return document_.findBlockByNumber(line).position(); }
    QString text(int64_t start, int64_t end) override { return textBetween(document_, start, end); }
    int64_t caretOffset() override { return edit_.textCursor().position(); }

    // The row of its paragraph the box shows the offset on; the last row
    // takes the paragraph's break along.
    textRange shownLine(int64_t offset) override
    {
        QTextBlock block = document_.findBlock(static_cast<int>(offset));
        // Lays the paragraph out, where the box has not yet.
        document_.documentLayout()->blockBoundingRect(block);
        // Rows count their text from the paragraph's start, so the block's position is taken off
        // on the way in and added on the way out. With a paragraph at 10, rows starting at 0 and 6
        // and the next paragraph at 20, offset 12 gives 10 to 16 and offset 17 gives 16 to 20.
        QTextLayout* rows = block.layout();
        QTextLine row = rows->lineForTextPosition(static_cast<int>(offset) - block.position());
        // A paragraph without a laid-out row for the offset falls back on the base class's answer.
        if (!row.isValid())
            return linedText::shownLine(offset);
        int next = row.lineNumber() + 1;
        // The last paragraph has no next block, so its last row ends at the character count, which
        // leaves out Qt's closing separator.
        int64_t end = next < rows->lineCount() ? block.position() + rows->lineAt(next).textStart()
                    : block.next().isValid()   ? block.next().position()
                                               : characterCount();
        return {block.position() + row.textStart(), end};
    }

private:
    QPlainTextEdit& edit_;
    QTextDocument& document_;
};

// Puts a backslash before the characters that have a meaning in the attribute string, so that a
// family name cannot end its value early.
QString escapedFamily(QString family)
{
    // The backslash must come first: later in the list, it would double the backslashes just added
    // for the other characters. "A,B" becomes "A\,B".
    for (QChar special : {u'\\', u':', u',', u'=', u';', u'"'})
        family.replace(special, QStringLiteral("\\") + special);
    return family;
}

// An empty result means no underline, and the caller then leaves both underline attributes out.
QString underlineStyle(const QTextCharFormat& format)
{
    switch (format.underlineStyle()) {
    case QTextCharFormat::SingleUnderline: return QStringLiteral("solid");
    case QTextCharFormat::DashUnderline:
    case QTextCharFormat::DotLine: return QStringLiteral("dash");
    case QTextCharFormat::DashDotLine: return QStringLiteral("dot-dash");
    case QTextCharFormat::DashDotDotLine: return QStringLiteral("dot-dot-dash");
    case QTextCharFormat::WaveUnderline:
    case QTextCharFormat::SpellCheckUnderline: return QStringLiteral("wave");
    // Formats without one of the styles above still count as underlined if their font carries the
    // underline flag.
    default: return format.font().underline() ? QStringLiteral("solid") : QString();
    }
}

QString rgb(const QColor& colour)
{
    return QStringLiteral("rgb(%1,%2,%3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

QString alignment(Qt::Alignment align)
{
    // The mask drops vertical and other flags, which would keep an otherwise plain alignment from
    // matching a case. A combination of horizontal flags gives an empty string, and no attribute.
    switch (align & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify)) {
    case Qt::AlignLeft: return QStringLiteral("left");
    case Qt::AlignRight: return QStringLiteral("right");
    case Qt::AlignHCenter: return QStringLiteral("center");
    case Qt::AlignJustify: return QStringLiteral("justify");
    default: return {};
    }
}

// A run's font, colours and place, in the names of IAccessible2's text
// attributes, as Qt's text boxes told them.
QString formatAttributes(const QTextCharFormat& format, const QTextBlock& block)
{
    QFont font = format.font();
    QStringList told;
    if (!font.family().isEmpty())
        told << QStringLiteral("font-family:\"%1\"").arg(escapedFamily(font.family()));
    // A font sized in pixels has a point size of -1, so no size is told for it.
    if (int size = static_cast<int>(font.pointSize()); size > 0)
        told << QStringLiteral("font-size:%1pt").arg(size);
    // Only two weights are told: whatever is heavier than Normal, Medium included, is bold, and
    // lighter weights are normal.
    told << QStringLiteral("font-weight:%1").arg(font.weight() > QFont::Normal ? QStringLiteral("bold") : QStringLiteral("normal"));
    told << QStringLiteral("font-style:%1")
                .arg(font.style() == QFont::StyleItalic    ? QStringLiteral("italic")
                     : font.style() == QFont::StyleOblique ? QStringLiteral("oblique")
                                                           : QStringLiteral("normal"));
    if (QString underline = underlineStyle(format); !underline.isEmpty())
        told << QStringLiteral("text-underline-style:") + underline << QStringLiteral("text-underline-type:single");
    if (block.textDirection() == Qt::RightToLeft)
        told << QStringLiteral("writing-mode:rl");
    told << QStringLiteral("text-position:%1")
                .arg(format.verticalAlignment() == QTextCharFormat::AlignSubScript     ? QStringLiteral("sub")
                     : format.verticalAlignment() == QTextCharFormat::AlignSuperScript ? QStringLiteral("super")
                                                                                       : QStringLiteral("baseline"));
    // A format with no colour of its own has a brush without a pattern, so the colour is left out
    // rather than told as black. The same holds for the foreground.
    if (format.background().style() == Qt::SolidPattern)
        told << QStringLiteral("background-color:") + rgb(format.background().color());
    if (format.foreground().style() == Qt::SolidPattern)
        told << QStringLiteral("color:") + rgb(format.foreground().color());
    if (QString align = alignment(block.blockFormat().alignment()); !align.isEmpty())
        told << QStringLiteral("text-align:") + align;
    // The join sets semicolons only between the entries; the one added closes the last.
    return told.join(u';') + u';';
}

// One object serves as the widget's interface and as both text interfaces. It keeps no state of
// its own beyond the base's hold on the widget, so each answer reflects the box as it is at the
// call.
class plainTextText final : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    explicit plainTextText(QPlainTextEdit& edit) : QAccessibleWidget(&edit, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // The casts matter: the result is an untyped pointer, and each base lies at its own place
        // in the object, so a bare "this" would be read as the wrong interface.
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? edit().toPlainText() : QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override
    {
        // Only the value is the box's text; a read-only box keeps it unchanged, and other kinds of
        // text go to the base class.
        if (t != QAccessible::Value)
            QAccessibleWidget::setText(t, text);
        else if (!edit().isReadOnly())
            edit().setPlainText(text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = edit().isReadOnly();
        state.editable = !edit().isReadOnly();
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    // --- the text ---

    QString text(int startOffset, int endOffset) const override
    {
        return textBetween(*edit().document(), startOffset, endOffset);
    }
    int characterCount() const override { return characterCountOf(*edit().document()); }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        shownParagraphs lines(edit());
        return readTextPiece(lines, type, textPieceSide::before, offset, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        shownParagraphs lines(edit());
        return readTextPiece(lines, type, textPieceSide::at, offset, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        shownParagraphs lines(edit());
        return readTextPiece(lines, type, textPieceSide::after, offset, start, end);
    }

    // --- the caret and the selection ---

    int cursorPosition() const override { return edit().textCursor().position(); }
    // A caret move is a selection whose two ends are the same, so it also drops any selection
    // there was.
    void setCursorPosition(int position) override { select(position, position); }

    int selectionCount() const override { return edit().textCursor().hasSelection() ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        QTextCursor cursor = edit().textCursor();
        // With no selection, or an index other than 0, both offsets stay at 0. Otherwise they come
        // in ascending order, whichever end the caret is on.
        if (selectionIndex != 0 || !cursor.hasSelection())
            return;
        *startOffset = cursor.selectionStart();
        *endOffset = cursor.selectionEnd();
    }
    // The box selects one range: a new one takes the place of the old.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            select(startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex != 0)
            return;
        // The box hands out a copy of its cursor, so the change takes effect only once it is set
        // back. The caret stays where it was.
        QTextCursor cursor = edit().textCursor();
        cursor.clearSelection();
        edit().setTextCursor(cursor);
    }

    // --- places on the screen ---

    // The cell a character takes where the box draws it: from its caret
    // place to the next one on its row, a row's last character as wide as
    // its glyph.
    QRect characterRect(int offset) const override
    {
        // The text's end is a caret place but holds no character. The check also keeps offset + 1
        // a valid position for the second caret rectangle.
        if (offset < 0 || offset >= characterCount())
            return {};
        QRect caret = caretRect(offset);
        QRect next = caretRect(offset + 1);
        // Carets at 10 and 18 on one row make a cell 8 wide. If the next caret is on another row
        // or not further right, the glyph's advance is used, at least 1 so that the cell is never
        // empty.
        int width = next.top() == caret.top() && next.left() > caret.left()
                      ? next.left() - caret.left()
                      : std::max(edit().fontMetrics().horizontalAdvance(text(offset, offset + 1)), 1);
        return QRect(caret.left(), caret.top(), width, caret.height())
            .translated(edit().viewport()->mapToGlobal(QPoint(0, 0)));
    }

    // The character drawn under the point, -1 off the characters.
    int offsetAtPoint(const QPoint& point) const override
    {
        QPoint at = edit().viewport()->mapFromGlobal(point);
        if (!edit().viewport()->rect().contains(at))
            return -1;
        // The cursor lands on the nearest boundary between characters: a point on the right half
        // of character 4 gives 5, so the character before the boundary is tried too. Tries outside
        // the text get an empty rectangle, which contains no point.
        int boundary = edit().cursorForPosition(at).position();
        for (int offset : {boundary, boundary - 1}) {
            if (characterRect(offset).contains(point, false))
                return offset;
        }
        return -1;
    }

    // The box scrolls with its caret, which a reader moves itself.
    void scrollToSubstring(int, int) override {}

    // The run of one format that holds the character, within its paragraph;
    // -1 is the last character, and so is the text's end, -2 the caret's.
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        int count = characterCount();
        // The caret is resolved first because it may itself stand at the text's end: with 5
        // characters, -2 becomes 5 and then 4. In an empty text the result is -1, which is refused
        // below with both offsets at -1.
        offset = offset == -2 ? cursorPosition() : offset;
        offset = offset == -1 || offset == count ? count - 1 : offset;
        *startOffset = *endOffset = -1;
        if (offset < 0 || offset > count)
            return {};
        QTextBlock block = edit().document()->findBlock(offset);
        QTextCharFormat format = block.charFormat();
        *startOffset = block.position();
        *endOffset = block.position() + block.length();
        // The start moves past each run that does not hold the offset. A paragraph's break belongs
        // to no run, so it ends up alone with the block's format: for runs 10 to 14 and 14 to 20,
        // offset 15 gives 14 to 20, and offset 20 gives 20 to 21.
        for (auto run = block.begin(); !run.atEnd(); ++run) {
            QTextFragment fragment = run.fragment();
            if (fragment.contains(offset)) {
                format = fragment.charFormat();
                *startOffset = std::max(fragment.position(), block.position());
                *endOffset = std::min(fragment.position() + fragment.length(), *endOffset);
                break;
            }
            *startOffset = fragment.position() + fragment.length();
        }
        return formatAttributes(format, block);
    }

    // --- editing, by the box's undoable edits ---

    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        // Insertions and deletions come through here as well, so this one check guards all three.
        if (edit().isReadOnly())
            return;
        QTextCursor cursor = edit().textCursor();
        cursor.setPosition(std::clamp(startOffset, 0, characterCount()));
        cursor.setPosition(std::clamp(endOffset, 0, characterCount()), QTextCursor::KeepAnchor);
        // Inserting replaces the cursor's selection: equal offsets only insert, and an empty text
        // only deletes. The cursor is a copy that is not set back, so the replaced range does not
        // become the box's selection.
        cursor.insertText(text);
    }

private:
    // The cast holds because the constructor takes nothing but a QPlainTextEdit. The box must
    // still exist, as the reference is made without a check.
    QPlainTextEdit& edit() const { return *static_cast<QPlainTextEdit*>(widget()); }

    // Uses a cursor of its own, so measuring does not move the user's caret. The offset must lie
    // from 0 to the character count, and the result is in viewport coordinates.
    QRect caretRect(int offset) const
    {
        QTextCursor at(edit().document());
        at.setPosition(offset);
        return edit().cursorRect(at);
    }

    // The start becomes the anchor and the end the caret, so a start after the end selects
    // backwards. Offsets outside the text are pulled to its nearest end.
    void select(int startOffset, int endOffset)
    {
        QTextCursor cursor = edit().textCursor();
        cursor.setPosition(std::clamp(startOffset, 0, characterCount()));
        cursor.setPosition(std::clamp(endOffset, 0, characterCount()), QTextCursor::KeepAnchor);
        edit().setTextCursor(cursor);
    }
};

} // namespace

// The object is allocated here and not kept, so the caller has to take it over.
QAccessibleInterface* plainTextInterface(QPlainTextEdit& edit) { return new plainTextText(edit); }
