/*
 * Gives assistive technology its view of line edits and spin boxes. The interface of a line edit
 * holds no text of its own: each call reads the widget as it is then, and edits go through the
 * widget's own methods. What the field hides is held back by one test, hidden(), on which the
 * text, the pieces and the places on the screen depend. The interface of a spin box answers for
 * the value itself and passes calls about characters, caret, selection and editing to a line edit
 * interface it owns.
 */
#include "platform/lineEditAccessibility.h"

#include "platform/textPieces.h"

#include <QAbstractSpinBox>
#include <QAccessibleWidget>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTextLayout>
#include <QValidator>
#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// Where the characters of a field's shown text stand along its line, as
// the field lays them out.
class shownPlaces {
public:
    explicit shownPlaces(const QLineEdit& edit) : layout_(edit.displayText(), edit.font())
    {
        QTextOption option = layout_.textOption();
        // Taken from the widget rather than guessed from the text, so that a line mixing
        // left-to-right and right-to-left letters is ordered by the field's direction.
        option.setTextDirection(edit.layoutDirection());
        layout_.setTextOption(option);
        layout_.beginLayout();
        // No width is set, so the text is not wrapped, just as a line edit does not wrap it.
        line_ = layout_.createLine();
        layout_.endLayout();
    }

    // Measured from the start of this layout, which knows nothing of the field's margins or
    // scrolling; characterRect() adds that shift.
    double x(int offset) const { return line_.cursorToX(offset); }

private:
    QTextLayout layout_;
    QTextLine line_;
};

class lineEditText final : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit lineEditText(QLineEdit& edit) : QAccessibleWidget(&edit, QAccessible::EditableText)
    {
        addControllingSignal(QStringLiteral("textChanged(QString)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    // Each base class lies at its own address within the object, and void* forgets the type, so
    // the pointer must be cast to the very base asked for before it is returned.
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // The value is what the field shows: stars for a password, nothing for
    // a field that echoes nothing. An empty field is described by its
    // placeholder.
    QString text(QAccessible::Text t) const override
    {
        QString own;
        // "abc" under password echo gives "***". With NoEcho the text stays empty here and the
        // base class is asked instead.
        if (t == QAccessible::Value && edit().echoMode() != QLineEdit::NoEcho)
            own = hidden() ? QString(edit().text().size(), u'*') : edit().text();
        if (own.isEmpty())
            own = QAccessibleWidget::text(t);
        if (own.isEmpty() && t == QAccessible::Description)
            own = edit().placeholderText();
        return own;
    }

    // A new value the field's validator takes whole, as pasting it would.
    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        // validate() takes both arguments by reference and may change them, hence the copy; what
        // is set below is the value as the validator left it.
        QString value = text;
        int at = 0;
        // An Intermediate answer is refused as well: under an integer validator from 10 to 99, "5"
        // could be the start of a number but is not set.
        if (edit().isReadOnly() || (edit().validator() && edit().validator()->validate(value, at) != QValidator::Acceptable))
            return;
        edit().setText(value);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = edit().isReadOnly();
        state.editable = !edit().isReadOnly();
        // True for each echo mode but Normal, so NoEcho counts as a password too.
        state.passwordEdit = hidden();
        state.selectableText = true;
        return state;
    }

    // --- the text ---

    QString text(int startOffset, int endOffset) const override
    {
        // Offsets in the wrong order must stop here: 3 and 2 would give mid() a length of -1,
        // which it takes as "up to the end of the text".
        if (hidden() || startOffset > endOffset)
            return {};
        return edit().text().mid(startOffset, endOffset - startOffset);
    }
    // The true length even when the text is hidden; replaceText() clamps its offsets to it, so a
    // hidden field can still be edited.
    int characterCount() const override { return static_cast<int>(edit().text().size()); }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        return piece(textPieceSide::before, offset, type, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        return piece(textPieceSide::at, offset, type, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        return piece(textPieceSide::after, offset, type, start, end);
    }

    // --- the caret and the selection ---

    int cursorPosition() const override { return edit().cursorPosition(); }
    void setCursorPosition(int position) override { edit().setCursorPosition(position); }

    // One range at the most, so index 0 is the one index the methods below act on.
    int selectionCount() const override { return edit().hasSelectedText() ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !edit().hasSelectedText())
            return;
        *startOffset = edit().selectionStart();
        *endOffset = edit().selectionEnd();
    }
    // The field selects one range: a new one takes the place of the old.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        // The end offset is exclusive and QLineEdit wants a length: 2 to 5 becomes start 2, length
        // 3. Offsets given as 5 and 2 make the length -3, which selects the same characters with
        // the caret left at 2.
        if (selectionIndex == 0)
            edit().setSelection(startOffset, endOffset - startOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            edit().deselect();
    }

    // --- places on the screen ---

    // The cell a character takes on the field's line, placed from where the
    // field draws its caret, after scrolling its text; none for a hidden one.
    QRect characterRect(int offset) const override
    {
        if (hidden() || offset < 0 || offset >= characterCount())
            return {};
        // The field draws its caret down the middle of the caret's rect.
        QRectF caret = edit().inputMethodQuery(Qt::ImCursorRectangle).toRectF();
        // The layout is built anew for each call, so it follows the text, font and direction of
        // the moment.
        shownPlaces places(edit());
        // The caret is the one place known both on the widget and in the layout, and the
        // difference holds for the whole line. With the caret drawn at 40 and measured at 50 the
        // shift is -10, so a first character measured from 0 to 8 stands from -10 to -2: scrolled
        // out to the left, and still given a cell.
        double shift = caret.center().x() - places.x(edit().cursorPosition());
        int left = qRound(shift + places.x(offset));
        int right = qRound(shift + places.x(offset + 1));
        // In right-to-left text the next offset lies to the left, so the edges are put in order.
        // The width is at least 1, as a character joined to its neighbour may have no width of its
        // own and an empty cell would contain no point.
        QRect cell(std::min(left, right), qRound(caret.top()), std::max(std::abs(right - left), 1),
                   edit().fontMetrics().height());
        return cell.translated(edit().mapToGlobal(QPoint(0, 0)));
    }

    // The character drawn under the point, -1 off the characters.
    int offsetAtPoint(const QPoint& point) const override
    {
        QPoint at = edit().mapFromGlobal(point);
        if (hidden() || !edit().rect().contains(at))
            return -1;
        // This is the nearest boundary between characters, not a character. A point in the right
        // half of character 2 gives 3, so the character before the boundary is tried as well. At
        // either end of the text one of the two offsets may be no character; its rectangle is then
        // empty and contains nothing.
        int boundary = edit().cursorPositionAt(at);
        for (int offset : {boundary, boundary - 1}) {
            // characterRect() answers in screen coordinates, so it is compared with the point as
            // given, not with the one mapped to the field.
            if (characterRect(offset).contains(point, false))
                return offset;
        }
        return -1;
    }

    // The field scrolls with its caret alone: the caret goes to the end of
    // the piece, then to its start, so that as much of it shows as fits.
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        edit().setCursorPosition(endIndex);
        // The order decides where the caret stays: at startIndex, with nothing selected.
        edit().setCursorPosition(startIndex);
    }

    // A line edit's characters all look alike.
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

    // --- editing, as typing edits ---

    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        // Read-only bars the user's typing but not calls made by the program, so insert() below
        // would go through without this test.
        if (edit().isReadOnly())
            return;
        int count = characterCount();
        // Offsets may come in either order and beyond the text: in "hello", 9 and 2 become the
        // range from 2 to 5.
        int from = std::clamp(std::min(startOffset, endOffset), 0, count);
        int to = std::clamp(std::max(startOffset, endOffset), 0, count);
        // insert() replaces whatever is selected. For an empty range the caret is therefore
        // placed, which also clears an older selection that would otherwise be lost to the new
        // text.
        if (from == to)
            edit().setCursorPosition(from);
        else
            edit().setSelection(from, to - from);
        // Goes through the field's validator, and replaces the selected range; with an empty text
        // it simply deletes that range.
        edit().insert(text);
    }

private:
    QLineEdit& edit() const { return *static_cast<QLineEdit*>(widget()); }
    // Tests for Normal rather than for Password, so a field that echoes only while it is edited
    // counts as hidden all the time.
    bool hidden() const { return edit().echoMode() != QLineEdit::Normal; }

    // The shared path of the three methods that read before, at and after an offset. A hidden
    // field answers with no text and -1 for both ends, so that not even the bounds of its words
    // are told; otherwise the current text and caret are handed to the search.
    QString piece(textPieceSide side, int offset, QAccessible::TextBoundaryType type, int* start, int* end) const
    {
        if (hidden()) {
            *start = *end = -1;
            return {};
        }
        stringLines lines(edit().text(), edit().cursorPosition());
        return readTextPiece(lines, type, side, offset, start, end);
    }
};

// Stands for the box and its line edit together, adding the value interface to the text ones.
class spinBoxText final : public QAccessibleWidget,
                          public QAccessibleValueInterface,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
public:
    // The line edit is looked up once, here, and the result is dereferenced, so the box must
    // already have one as a direct child.
    explicit spinBoxText(QAbstractSpinBox& box)
        : QAccessibleWidget(&box, QAccessible::SpinBox),
          edit_(std::make_unique<lineEditText>(*box.findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly)))
    {
        // The two kinds of box announce a new value with different argument types. A box of
        // another kind registers neither signal.
        if (qobject_cast<QSpinBox*>(&box))
            addControllingSignal(QStringLiteral("valueChanged(int)"));
        if (qobject_cast<QDoubleSpinBox*>(&box))
            addControllingSignal(QStringLiteral("valueChanged(double)"));
    }

    // The text interfaces are answered by this object and not by edit_, so that a reader stays
    // with the box while it reads characters.
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // The value as the box shows it; a number with decimals without its
    // prefix and suffix.
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Value)
            return QAccessibleWidget::text(t);
        // A value of 2.5 shown with two decimals and the suffix " mm" is read as 2.50 in the box's
        // locale, while a QSpinBox showing "5 mm" is read with its suffix. Offsets in the text
        // methods below count along the line edit's text, where prefix and suffix are included.
        if (auto* decimals = qobject_cast<QDoubleSpinBox*>(&box()))
            return decimals->textFromValue(decimals->value());
        return box().text();
    }

    // --- the value ---

    QVariant currentValue() const override { return box().property("value"); }
    // The property's setter keeps a number box within its range: 150 in a box that ends at 99
    // becomes 99.
    void setCurrentValue(const QVariant& value) override { box().setProperty("value", value); }
    QVariant maximumValue() const override { return box().property("maximum"); }
    QVariant minimumValue() const override { return box().property("minimum"); }
    QVariant minimumStepSize() const override { return box().property("singleStep"); }

    // --- the text, the line edit's ---

    QString text(int startOffset, int endOffset) const override { return edit_->text(startOffset, endOffset); }
    int characterCount() const override { return edit_->characterCount(); }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        return edit_->textBeforeOffset(offset, type, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        return edit_->textAtOffset(offset, type, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        return edit_->textAfterOffset(offset, type, start, end);
    }
    int cursorPosition() const override { return edit_->cursorPosition(); }
    void setCursorPosition(int position) override { edit_->setCursorPosition(position); }
    int selectionCount() const override { return edit_->selectionCount(); }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        edit_->selection(selectionIndex, startOffset, endOffset);
    }
    void addSelection(int startOffset, int endOffset) override { edit_->addSelection(startOffset, endOffset); }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        edit_->setSelection(selectionIndex, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override { edit_->removeSelection(selectionIndex); }
    // Already in screen coordinates, so the line edit's place inside the box needs no correction
    // here or in offsetAtPoint().
    QRect characterRect(int offset) const override { return edit_->characterRect(offset); }
    int offsetAtPoint(const QPoint& point) const override { return edit_->offsetAtPoint(point); }
    void scrollToSubstring(int startIndex, int endIndex) override { edit_->scrollToSubstring(startIndex, endIndex); }
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        return edit_->attributes(offset, startOffset, endOffset);
    }
    void insertText(int offset, const QString& text) override { edit_->insertText(offset, text); }
    void deleteText(int startOffset, int endOffset) override { edit_->deleteText(startOffset, endOffset); }
    // Edits the text in the line edit, not the value directly, so a read-only line edit refuses it
    // and its validator is asked as for the line edit alone.
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        edit_->replaceText(startOffset, endOffset, text);
    }

private:
    QAbstractSpinBox& box() const { return *static_cast<QAbstractSpinBox*>(widget()); }

    // The box's line edit, read through an interface of its own that is no
    // part of the tree: the box stands for it.
    std::unique_ptr<lineEditText> edit_;
};

} // namespace

// The caller takes over the new object; the widget itself is referred to and not owned.
QAccessibleInterface* lineEditInterface(QLineEdit& edit) { return new lineEditText(edit); }

// The box must have its line edit by the time of this call.
QAccessibleInterface* spinBoxInterface(QAbstractSpinBox& box) { return new spinBoxText(box); }
