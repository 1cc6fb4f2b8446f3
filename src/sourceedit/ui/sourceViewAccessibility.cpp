/*
 * Presents a source view to assistive technology as editable text, through Qt's accessibility
 * interfaces. Once installed, sourceViewInterfaceOf makes an interface that keeps no text of its
 * own: queries go through view() and readText(), and text queries answer empty when these are
 * null. Offsets count through the whole text; positionOf and offsetOf convert them to and from
 * line and column, and screen places also need the view's display columns. Methods that move the
 * caret or edit finish with caretMayHaveMoved. Events leave through announceSourceView.
 */
#include "sourceedit/ui/sourceViewAccessibility.h"

#include "platform/textCodec.h"
#include "platform/textPieces.h"
#include "sourceedit/CSourceDoc.h"
#include "sourceedit/CSourceTokenizer.h"
#include "sourceedit/ui/CSourceDocMfc.h"
#include "sourceedit/ui/CSourceTokenStyle.h"
#include "sourceedit/ui/CSourceViewMfc.h"
#include "sourceedit/ui/sourceUiColours.h"
#include "sourceedit/ui/sourceViewText.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFont>
#include <algorithm>

namespace {

// Null sends events to Qt; a receiver set here gets them instead of Qt, not as well.
sourceViewAnnouncements announcements = nullptr;

// Gives the form styleAttributes needs, for example rgb(0,0,128).
QString cssColour(const QColor& colour)
{
    return QStringLiteral("rgb(%1,%2,%3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

// The source view as an editable text. Everything it answers it reads from
// the view and its document when asked.
class sourceViewInterface final : public QAccessibleWidget,
                                  public QAccessibleTextInterface,
                                  public QAccessibleEditableTextInterface {
public:
    explicit sourceViewInterface(CSourceViewMfc& view) : QAccessibleWidget(&view, QAccessible::EditableText) {}

    // The casts matter: with several base classes each base has its own address, and the caller
    // reads the void pointer as exactly the interface type it asked for.
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // Named for its document (the program's name or tag, the file's name),
    // else for the window it shows in; a name the view was given comes
    // first.
    QString text(QAccessible::Text t) const override
    {
        // The value is the whole text, read afresh on each call.
        if (t == QAccessible::Value)
            return readText() ? readText()->text(0, readText()->offsets().characterCount()) : QString();
        if (t != QAccessible::Name || !view())
            return QAccessibleWidget::text(t);
        if (!view()->accessibleName().isEmpty())
            return view()->accessibleName();
        if (view()->document() && !view()->document()->title().isEmpty())
            return toUiText(view()->document()->title());
        for (QWidget* around = view()->parentWidget(); around; around = around->parentWidget()) {
            // The walk ends at the first ancestor with a title, or at the window itself even if
            // its title is empty.
            if (!around->windowTitle().isEmpty() || around->isWindow())
                return around->windowTitle();
        }
        return {};
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        bool readOnly = view() && view()->document() && view()->document()->readOnly;
        // Read from the document on each call, so the two flags stay opposite and follow a change
        // of readOnly.
        state.editable = !readOnly;
        state.readOnly = readOnly;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    // The scroll bars are its children; the text it shows is itself.
    int childCount() const override { return static_cast<int>(parts().size()); }
    QAccessibleInterface* child(int index) const override
    {
        QList<QWidget*> shown = parts();
        return index >= 0 && index < shown.size() ? QAccessible::queryAccessibleInterface(shown[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // The cast gives null for an object that is no widget, and null is not in the list, so the
        // answer is -1.
        return child ? static_cast<int>(parts().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // x and y are screen coordinates, so each part's rectangle is moved there before the test.
        // Null means the point is on none of the parts.
        for (QWidget* part : parts()) {
            if (part->isVisible() && QRect(part->mapToGlobal(QPoint(0, 0)), part->size()).contains(x, y))
                return QAccessible::queryAccessibleInterface(part);
        }
        return nullptr;
    }

    // --- the text ---

    QString text(int startOffset, int endOffset) const override
    {
        return readText() ? readText()->text(startOffset, endOffset) : QString();
    }
    int characterCount() const override { return readText() ? accessibleOffset(readText()->offsets().characterCount()) : 0; }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        return textAround(textPieceSide::before, offset, type, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        return textAround(textPieceSide::at, offset, type, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        return textAround(textPieceSide::after, offset, type, start, end);
    }

    // --- the caret and the selection ---

    int cursorPosition() const override { return readText() ? accessibleOffset(readText()->caretOffset()) : 0; }
    void setCursorPosition(int position) override
    {
        if (!readText())
            return;
        CSourcePosition at = readText()->offsets().positionOf(position);
        view()->moveCaret(at.column, at.line, 1);
        // Comes after the move, so that the reader looks at the new caret.
        readText()->caretMayHaveMoved();
    }

    int selectionCount() const override { return readText() ? static_cast<int>(readText()->selections().size()) : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // Both results are already 0, so a bad index gives an empty range at 0.
        if (selectionIndex < 0 || selectionIndex >= selectionCount())
            return;
        const std::vector<textRange>& ranges = readText()->selections();
        *startOffset = accessibleOffset(ranges[static_cast<size_t>(selectionIndex)].first);
        *endOffset = accessibleOffset(ranges[static_cast<size_t>(selectionIndex)].second);
    }
    // The view selects one range: a new one takes the place of the old.
    void addSelection(int startOffset, int endOffset) override { select(startOffset, endOffset); }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        // The max lets index 0 through when nothing is selected, so a first selection can be set
        // this way too.
        if (selectionIndex >= 0 && selectionIndex < std::max(selectionCount(), 1))
            select(startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex < 0 || selectionIndex >= selectionCount())
            return;
        view()->clearSelection();
        // Both ends are put at the caret, so no end of the old range is left behind.
        view()->selStart = view()->anchor = view()->caret;
        readText()->caretMayHaveMoved();
    }

    // --- places on the screen ---

    // The cell a character takes, a tab all the cells it spans; the line
    // break the cell after the line's last character, where the caret goes.
    QRect characterRect(int offset) const override
    {
        // An offset equal to the count is allowed: it is the caret's place at the end of the text.
        if (!readText() || offset < 0 || offset > characterCount())
            return {};
        CSourceViewMfc& shown = *view();
        CSourcePosition at = readText()->offsets().positionOf(offset);
        int32_t column = shown.textToDisplay(at.column, at.line);
        // Display columns part from text columns at a tab. If a tab at text column 2 takes display
        // columns 2 and 3, next is 4 and the cell is (4 - 2) * charWidth wide.
        int32_t next = at.column < shown.getDocument()->getLineLength(at.line)
                           ? shown.textToDisplay(at.column + 1, at.line)
                           : column + 1;
        QRect cell(shown.positionToPoint(column, at.line), QSize((next - column) * shown.charWidth, shown.lineHeight));
        // The point is relative to the viewport, while Qt expects screen coordinates.
        return cell.translated(shown.viewport()->mapToGlobal(QPoint(0, 0)));
    }

    int offsetAtPoint(const QPoint& point) const override
    {
        if (!readText())
            return -1;
        CSourceViewMfc& shown = *view();
        QPoint at = shown.viewport()->mapFromGlobal(point);
        // The margin holds no text, so a point in it has no offset, like one outside the viewport.
        if (!shown.viewport()->rect().contains(at) || at.x() < shown.marginWidth())
            return -1;
        CSourcePosition cell = shown.pointToPosition(at.x(), at.y());
        if (cell.line >= shown.getDocument()->getLineCount())
            return -1;
        // The cell is in display columns; without the step back to text columns, a wide tab to the
        // left would put the offset too far right.
        CSourcePosition place{shown.displayToText(cell.column, cell.line), cell.line};
        return accessibleOffset(readText()->offsets().offsetOf(place));
    }

    void scrollToSubstring(int startIndex, int) override
    {
        if (!readText())
            return;
        CSourceViewMfc& shown = *view();
        CSourcePosition at = readText()->offsets().positionOf(startIndex);
        int32_t display = shown.textToDisplay(at.column, at.line);
        int32_t column, line;
        shown.getScrollPosition(column, line);
        if (at.line < line || at.line >= line + std::max(shown.visibleLines, 1))
            line = at.line;
        // Goes back to column 0 when the place fits there, so the line's start shows too: with 80
        // visible columns and the place out of view, display column 50 scrolls to 0 and 120
        // scrolls to 120.
        if (display < column || display >= column + std::max(shown.visibleColumns, 1))
            column = display < shown.visibleColumns ? 0 : display;
        shown.scrollTo(column, line);
    }

    // The font and colours of the token the character belongs to, as the
    // view draws it; a line break is drawn as a blank.
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = -1;
        if (!readText() || offset < 0 || offset >= characterCount())
            return {};
        CSourceViewMfc& shown = *view();
        CSourceDoc& document = *shown.getDocument();
        CSourcePosition at = readText()->offsets().positionOf(offset);
        int32_t length = document.getLineLength(at.line);
        int32_t from = 0;
        int32_t to = length;
        // Stands until a token claims the character; with no tokenizer the whole line is one run
        // of kind -1.
        int kind = -1;
        // The line break sits just past the line's last character, so a line of length 12 gives
        // the run 12 to 13.
        if (at.column == length) {
            from = length;
            to = length + 1;
            kind = CSourceTokenizer::blanks;
        } else if (CSourceTokenizer* tokenizer = document.getTokenizer()) {
            tokenizer->beginLine(document, at.line);
            int32_t start, size;
            // Reads on until nextToken gives 0, even after a match, and keeps the token that holds
            // the column: one with start 4 and size 3 holds columns 4 to 6. endLine then closes
            // what beginLine opened.
            while (int found = tokenizer->nextToken(start, size)) {
                if (at.column >= start && at.column < start + size) {
                    from = start;
                    to = start + size;
                    kind = found;
                }
            }
            tokenizer->endLine();
        }
        // from and to are columns; adding the line's start makes them offsets, so columns 4 to 7
        // on a line starting at 100 become 104 to 107.
        int64_t lineStart = readText()->offsets().lineStart(at.line);
        *startOffset = accessibleOffset(lineStart + from);
        *endOffset = accessibleOffset(lineStart + to);
        return styleAttributes(shown.getTokenStyle(kind), shown.getDefaultStyle());
    }

    // --- editing, by the document's undoable edits ---

    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }
    // insertText and deleteText end here too: an insertion has equal ends, a deletion an empty
    // text. The ends may come in either order.
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        if (!readText())
            return;
        CSourceTextOffsets& offsets = readText()->offsets();
        CSourcePosition start = offsets.positionOf(std::min(startOffset, endOffset));
        // Both ends are converted before the edit, since the same offsets may mean other places in
        // the changed text.
        CSourcePosition end = offsets.positionOf(std::max(startOffset, endOffset));
        view()->replaceText(start, end, fromUiText(text));
        readText()->caretMayHaveMoved();
    }

private:
    // The cast holds because the constructor takes only a CSourceViewMfc. widget() is null once
    // the view is destroyed, so callers test the result.
    CSourceViewMfc* view() const { return widget() ? static_cast<CSourceViewMfc*>(widget()) : nullptr; }
    sourceViewText* readText() const { return view() ? view()->accessibleText() : nullptr; }

    QList<QWidget*> parts() const
    {
        QList<QWidget*> shown;
        if (!view())
            return shown;
        for (QObject* child : view()->children()) {
            auto* part = qobject_cast<QWidget*>(child);
            // The viewport is left out because it shows the text, which this interface answers for
            // itself. Child widgets that are windows stand on their own.
            if (part && part != view()->viewport() && !part->isWindow())
                shown.append(part);
        }
        return shown;
    }

    // The before, at and after methods meet here and differ only in side. Without a reader both
    // offsets are -1 and the text is empty.
    QString textAround(textPieceSide side, int offset, QAccessible::TextBoundaryType type, int* start, int* end) const
    {
        if (readText())
            return readTextPiece(*readText(), type, side, offset, start, end);
        *start = *end = -1;
        return {};
    }

    // Font, foreground and background fall back one by one from the token's style to the default
    // style, so a style that sets only a foreground keeps it. A null style takes everything from
    // the default.
    static QString styleAttributes(const CSourceTokenStyle* style, const CSourceTokenStyle& fallback)
    {
        QFont font;
        if ((!style || !style->getFont(font, 0)) && !fallback.getFont(font, 0))
            font = QFont();
        uint32_t foreground = 0;
        uint32_t background = 0;
        // If neither style sets the colour, the 0 it started with stays, which is black.
        if (!style || !style->getForeground(foreground, 0))
            fallback.getForeground(foreground, 0);
        if (!style || !style->getBackground(background, 0))
            fallback.getBackground(background, 0);
        return QStringLiteral("font-family:\"%1\";font-size:%2pt;font-weight:%3;font-style:%4;color:%5;"
                              "background-color:%6;")
            .arg(font.family())
            .arg(font.pointSize())
            .arg(font.bold() ? QStringLiteral("bold") : QStringLiteral("normal"))
            .arg(font.italic() ? QStringLiteral("italic") : QStringLiteral("normal"))
            .arg(cssColour(sourceColour(foreground)))
            .arg(cssColour(sourceColour(background)));
    }

    void select(int startOffset, int endOffset)
    {
        if (!readText())
            return;
        CSourceViewMfc& shown = *view();
        CSourcePosition from = readText()->offsets().positionOf(startOffset);
        CSourcePosition to = readText()->offsets().positionOf(endOffset);
        // The caret is placed at the start and then carried to the end, so it finishes at
        // endOffset even when that lies before startOffset. Equal offsets only move the caret.
        shown.moveCaret(from.column, from.line, 1);
        if (from != to) {
            shown.setCaretPosition(to.column, to.line);
            shown.extendSelection(to.column, to.line);
            shown.ensureCaretVisible();
        }
        readText()->caretMayHaveMoved();
    }
};

QAccessibleInterface* sourceViewInterfaceOf(const QString&, QObject* object)
{
    // Qt may offer objects of other classes too; null leaves them to other factories.
    auto* view = dynamic_cast<CSourceViewMfc*>(object);
    return view ? new sourceViewInterface(*view) : nullptr;
}

} // namespace

void installSourceViewAccessibility()
{
    // A function's static is initialised once, so later calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(sourceViewInterfaceOf);
        return true;
    }();
    (void)installed;
}

// A receiver counts as listening even when no assistive client is active.
bool sourceViewListening() { return announcements || QAccessible::isActive(); }

void announceSourceView(QAccessibleEvent& event)
{
    if (announcements)
        announcements(&event);
    else
        QAccessible::updateAccessibility(&event);
}

// Returns the receiver it replaces, so that the caller can put it back later; passing null hands
// events to Qt again.
sourceViewAnnouncements setSourceViewAnnouncements(sourceViewAnnouncements receiver)
{
    sourceViewAnnouncements before = announcements;
    announcements = receiver;
    return before;
}
