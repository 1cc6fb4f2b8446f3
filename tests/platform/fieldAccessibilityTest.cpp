#include "platform/CUpDownCtrl.h"

#include "support/ui/answerDeadline.h"
#include "support/ui/controlHost.h"
#include "support/ui/textPieceOracle.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSpinBox>
#include <QTextBlock>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

QAccessibleInterface* accessible(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); }

// What a reader reads as the field's text: the field itself, or the child
// of it that holds the text (a combo box's line edit).
QAccessibleTextInterface* readerTextOf(QWidget* widget)
{
    QAccessibleInterface* field = accessible(widget);
    if (field->textInterface())
        return field->textInterface();
    for (int i = 0; i < field->childCount(); ++i) {
        if (QAccessibleTextInterface* text = field->child(i)->textInterface())
            return text;
    }
    return nullptr;
}

// A kind of field as a window holds it: how it is made, given a text and a
// caret, and what it shows.
struct fieldKind {
    const char* name;
    std::function<QWidget*()> make;
    std::function<void(QWidget*, const QString&)> setText;
    std::function<QString(QWidget*)> shown;
    bool multiLine = false;
};

QLineEdit* lineEditOf(QWidget* field)
{
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        return edit;
    return field->findChild<QLineEdit*>();
}

// A spin box shows any text as the words it gives its least value.
void showInSpinBox(QWidget* field, const QString& text)
{
    auto* box = static_cast<QAbstractSpinBox*>(field);
    box->setSpecialValueText(text);
    box->setProperty("value", box->property("minimum"));
}

const std::vector<fieldKind>& fieldKinds()
{
    auto editText = [](QWidget* w, const QString& t) { lineEditOf(w)->setText(t); };
    auto editShown = [](QWidget* w) { return lineEditOf(w)->text(); };
    auto boxText = [](QWidget* w, const QString& t) { static_cast<QPlainTextEdit*>(w)->setPlainText(t); };
    auto boxShown = [](QWidget* w) { return static_cast<QPlainTextEdit*>(w)->toPlainText(); };
    static const std::vector<fieldKind> kinds = {
        {"line edit", [] { return new QLineEdit; }, editText, editShown},
        {"read-only line edit",
         [] {
             auto* edit = new QLineEdit;
             edit->setReadOnly(true);
             return edit;
         },
         editText, editShown},
        {"editable combo box",
         [] {
             auto* box = new QComboBox;
             box->setEditable(true);
             box->addItems({QStringLiteral("COM1"), QStringLiteral("COM2")});
             return box;
         },
         [](QWidget* w, const QString& t) { static_cast<QComboBox*>(w)->setEditText(t); }, editShown},
        {"spin box", [] { return new QSpinBox; }, showInSpinBox, editShown},
        {"decimal spin box", [] { return new QDoubleSpinBox; }, showInSpinBox, editShown},
        {"text box",
         [] {
             auto* box = new QPlainTextEdit;
             box->setLineWrapMode(QPlainTextEdit::NoWrap);
             return box;
         },
         boxText, boxShown, true},
        {"read-only text box",
         [] {
             auto* box = new QPlainTextEdit;
             box->setLineWrapMode(QPlainTextEdit::NoWrap);
             box->setReadOnly(true);
             return box;
         },
         boxText, boxShown, true},
    };
    return kinds;
}

// Fields shown in a window of their own.
struct shownFields {
    shownFields() { new QVBoxLayout(&window); }

    QWidget* add(QWidget* field)
    {
        window.layout()->addWidget(field);
        window.show();
        return field;
    }

    QWidget window;
};

// Every piece by every boundary before, at and after every offset of every
// kind of field, the caret at the text's end (where typing leaves it) and
// within it, each answered before the deadline and as the whole text has
// it.
TEST(fieldText, EveryPieceOfEveryKindOfFieldAtEveryOffset)
{
    const QString lines[] = {
        QStringLiteral("PRGX"),
        QString(),
        QStringLiteral("PRGX one. Two"),
        QStringLiteral(u"  a.b  3.14, \u00e9t\u00e9-x!  "),
        QStringLiteral("x"),
        QStringLiteral("Tag: 12... Yes?No"),
    };
    const QString paragraphs[] = {
        QStringLiteral("one two.\n\nThree four\n"),
        QStringLiteral("\n\n"),
        QStringLiteral("a\nb"),
    };
    shownFields fields;
    for (const fieldKind& kind : fieldKinds()) {
        QWidget* field = fields.add(kind.make());
        std::vector<QString> texts(std::begin(lines), std::end(lines));
        if (kind.multiLine)
            texts.insert(texts.end(), std::begin(paragraphs), std::end(paragraphs));
        for (const QString& text : texts) {
            kind.setText(field, text);
            QString shown = kind.shown(field);
            SCOPED_TRACE(std::string(kind.name) + " showing \"" + shown.toStdString() + "\"");
            QAccessibleTextInterface* reader = readerTextOf(field);
            ASSERT_NE(reader, nullptr);
            auto count = static_cast<int>(shown.size());
            ASSERT_EQ(reader->characterCount(), count);
            ASSERT_EQ(reader->text(0, count), shown);
            for (int caret : {count, count / 2}) {
                reader->setCursorPosition(caret);
                ASSERT_EQ(reader->cursorPosition(), caret);
                for (int offset = -2; offset <= count + 1; ++offset)
                    expectPiecesAt(reader, shown, offset);
            }
        }
    }
}

// The field of the report: "PRGX" typed into a dialog's field leaves the
// caret at the end, where a reader asks for the word; the word before it is
// the one typed.
TEST(fieldText, TheWordAtTheCaretOfAFieldTypedInto)
{
    controlHost host;
    auto* tag = host.add(1001, new QLineEdit);
    host.show();
    tag->setFocus();
    typeText(tag, QStringLiteral("PRGX"));
    QAccessibleTextInterface* reader = accessible(tag)->textInterface();
    ASSERT_EQ(reader->cursorPosition(), 4);
    int start = -9, end = -9;
    QString word;
    for (int offset : {4, -2, -1}) {
        {
            answerDeadline watch("the word at the caret of a field typed into");
            word = reader->textAtOffset(offset, QAccessible::WordBoundary, &start, &end);
        }
        EXPECT_EQ(word, QString());
        EXPECT_EQ(std::pair(start, end), std::pair(4, 4));
        word = reader->textBeforeOffset(offset, QAccessible::WordBoundary, &start, &end);
        EXPECT_EQ(word, QStringLiteral("PRGX"));
        EXPECT_EQ(std::pair(start, end), std::pair(0, 4));
    }
}

// Where the text box wraps a paragraph, a line is a row it shows: found
// here from where the box draws a caret at each offset.
TEST(fieldText, AWrappedTextBoxReadsItsRowsAsLines)
{
    shownFields fields;
    auto* box = static_cast<QPlainTextEdit*>(fields.add(new QPlainTextEdit));
    box->setFixedWidth(120);
    box->setPlainText(QStringLiteral("The quick brown fox jumps over the lazy dog. It was not amused at all.\n\n"
                                     "Another paragraph that wraps too, twice or more"));
    QApplication::processEvents();
    QString shown = box->toPlainText();
    std::vector<int> rows = shownRows(*box);
    ASSERT_GT(rows.size(), 5u) << "the box wraps its paragraphs";
    QAccessibleTextInterface* reader = accessible(box)->textInterface();
    for (int offset = -2; offset <= shown.size() + 1; ++offset)
        expectPiecesAt(reader, shown, offset, rows);
}

QStringList stateNames(QAccessible::State state)
{
    QStringList on;
    if (state.readOnly)
        on << "readOnly";
    if (state.editable)
        on << "editable";
    if (state.passwordEdit)
        on << "passwordEdit";
    if (state.multiLine)
        on << "multiLine";
    if (state.selectableText)
        on << "selectableText";
    if (state.focusable)
        on << "focusable";
    return on;
}

// What Qt's own interfaces gave each kind of field: its role, its state
// (though a read-only field is no longer editable too), its name from its
// label, its description from its tip or placeholder, its value, its
// label's key, its relations and its action.
TEST(fieldText, EachFieldReadsAsQtsOwnInterfaceDid)
{
    struct readingCase {
        const char* name;
        std::function<QWidget*()> make;
        QAccessible::Role role;
        QStringList state;
        QString description;
        QString value;
    };
    const readingCase cases[] = {
        {"line edit",
         [] {
             auto* edit = new QLineEdit(QStringLiteral("PRGX one"));
             edit->setToolTip(QStringLiteral("The tag"));
             edit->setPlaceholderText(QStringLiteral("Tag"));
             return edit;
         },
         QAccessible::EditableText, {"editable", "selectableText", "focusable"}, QStringLiteral("The tag"),
         QStringLiteral("PRGX one")},
        {"empty line edit",
         [] {
             auto* edit = new QLineEdit;
             edit->setPlaceholderText(QStringLiteral("Type the tag"));
             return edit;
         },
         QAccessible::EditableText, {"editable", "selectableText", "focusable"}, QStringLiteral("Type the tag"), {}},
        {"read-only line edit",
         [] {
             auto* edit = new QLineEdit(QStringLiteral("fixed"));
             edit->setReadOnly(true);
             return edit;
         },
         QAccessible::EditableText, {"readOnly", "selectableText", "focusable"}, {}, QStringLiteral("fixed")},
        {"password",
         [] {
             auto* edit = new QLineEdit(QStringLiteral("secret"));
             edit->setEchoMode(QLineEdit::Password);
             return edit;
         },
         QAccessible::EditableText, {"editable", "passwordEdit", "selectableText", "focusable"}, {},
         QStringLiteral("******")},
        {"no echo",
         [] {
             auto* edit = new QLineEdit(QStringLiteral("secret"));
             edit->setEchoMode(QLineEdit::NoEcho);
             return edit;
         },
         QAccessible::EditableText, {"editable", "passwordEdit", "selectableText", "focusable"}, {}, {}},
        {"spin box",
         [] {
             auto* box = new QSpinBox;
             box->setRange(-5, 500);
             box->setSingleStep(5);
             box->setSuffix(QStringLiteral(" ms"));
             box->setValue(42);
             return box;
         },
         QAccessible::SpinBox, {"focusable"}, {}, QStringLiteral("42 ms")},
        {"decimal spin box",
         [] {
             auto* box = new QDoubleSpinBox;
             box->setPrefix(QStringLiteral("x "));
             box->setValue(2.5);
             return box;
         },
         QAccessible::SpinBox, {"focusable"}, {}, QStringLiteral("2.50")},
        {"text box", [] { return new QPlainTextEdit(QStringLiteral("one\ntwo")); }, QAccessible::EditableText,
         {"editable", "multiLine", "selectableText", "focusable"}, {}, QStringLiteral("one\ntwo")},
        {"read-only text box",
         [] {
             auto* box = new QPlainTextEdit(QStringLiteral("one\ntwo"));
             box->setReadOnly(true);
             return box;
         },
         QAccessible::EditableText, {"readOnly", "multiLine", "selectableText", "focusable"}, {},
         QStringLiteral("one\ntwo")},
    };
    for (const readingCase& c : cases) {
        SCOPED_TRACE(c.name);
        shownFields fields;
        auto* label = new QLabel(QStringLiteral("&Tag:"));
        fields.add(label);
        QWidget* field = fields.add(c.make());
        label->setBuddy(field);
        QAccessibleInterface* reading = accessible(field);
        EXPECT_EQ(reading->role(), c.role);
        EXPECT_EQ(stateNames(reading->state()), c.state);
        EXPECT_EQ(reading->text(QAccessible::Name), QStringLiteral("Tag:"));
        EXPECT_EQ(reading->text(QAccessible::Description), c.description);
        EXPECT_EQ(reading->text(QAccessible::Value), c.value);
        EXPECT_EQ(reading->text(QAccessible::Accelerator), QStringLiteral("Alt+T"));
        auto labels = reading->relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels[0].first->object(), label);
        ASSERT_NE(reading->actionInterface(), nullptr);
        EXPECT_EQ(reading->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::setFocusAction()});
        EXPECT_NE(reading->textInterface(), nullptr);
        EXPECT_NE(reading->editableTextInterface(), nullptr);
    }
}

// A field that hides what it holds gives its length alone: no characters,
// no pieces, no places.
TEST(fieldText, AHiddenFieldGivesItsLengthAlone)
{
    for (QLineEdit::EchoMode mode : {QLineEdit::Password, QLineEdit::NoEcho, QLineEdit::PasswordEchoOnEdit}) {
        shownFields fields;
        auto* edit = static_cast<QLineEdit*>(fields.add(new QLineEdit(QStringLiteral("PRGX one"))));
        edit->setEchoMode(mode);
        QAccessibleTextInterface* reader = accessible(edit)->textInterface();
        EXPECT_EQ(reader->characterCount(), 8);
        EXPECT_EQ(reader->text(0, 8), QString());
        for (int offset : {-2, -1, 0, 4, 8}) {
            int start = -9, end = -9;
            EXPECT_EQ(reader->textAtOffset(offset, QAccessible::WordBoundary, &start, &end), QString());
            EXPECT_EQ(std::pair(start, end), std::pair(-1, -1));
        }
        EXPECT_EQ(reader->characterRect(0), QRect());
        EXPECT_EQ(reader->offsetAtPoint(edit->mapToGlobal(edit->rect().center())), -1);
    }
}

// A spin box reads as Qt's did: its value, range and step, its controlling
// signal; a combo box's line edit is its child and is controlled by it.
TEST(fieldText, SpinAndComboBoxesKeepTheirOwnParts)
{
    shownFields fields;
    auto* spin = static_cast<QSpinBox*>(fields.add(new QSpinBox));
    spin->setRange(-5, 500);
    spin->setSingleStep(5);
    spin->setValue(42);
    QAccessibleValueInterface* value = accessible(spin)->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 42);
    EXPECT_EQ(value->minimumValue().toInt(), -5);
    EXPECT_EQ(value->maximumValue().toInt(), 500);
    EXPECT_EQ(value->minimumStepSize().toInt(), 5);
    value->setCurrentValue(7);
    EXPECT_EQ(spin->value(), 7);
    EXPECT_EQ(accessible(spin)->textInterface()->text(0, 1), QStringLiteral("7"));
    EXPECT_EQ(accessible(spin)->childCount(), 0) << "the box stands for its line edit";

    auto* combo = static_cast<QComboBox*>(fields.add(new QComboBox));
    combo->setEditable(true);
    combo->addItem(QStringLiteral("COM1"));
    QAccessibleInterface* box = accessible(combo);
    ASSERT_EQ(box->childCount(), 2);
    QAccessibleInterface* edit = box->child(1);
    EXPECT_EQ(edit->object(), combo->lineEdit());
    EXPECT_EQ(edit->role(), QAccessible::EditableText);
    auto controllers = edit->relations(QAccessible::Controlled);
    ASSERT_FALSE(controllers.isEmpty());
    EXPECT_EQ(controllers[0].first->object(), combo);
}

// The caret and the selection a reader sets are the field's, and it reads
// back what the field shows.
TEST(fieldText, CaretAndSelectionAreTheFields)
{
    shownFields fields;
    for (const fieldKind& kind : fieldKinds()) {
        SCOPED_TRACE(kind.name);
        QWidget* field = fields.add(kind.make());
        kind.setText(field, QStringLiteral("PRGX one two"));
        QAccessibleTextInterface* reader = readerTextOf(field);
        reader->setSelection(0, 5, 8);
        EXPECT_EQ(reader->selectionCount(), 1);
        int start = -9, end = -9;
        reader->selection(0, &start, &end);
        EXPECT_EQ(std::pair(start, end), std::pair(5, 8));
        EXPECT_EQ(reader->cursorPosition(), 8);
        QString selected = kind.multiLine ? static_cast<QPlainTextEdit*>(field)->textCursor().selectedText()
                                          : lineEditOf(field)->selectedText();
        EXPECT_EQ(selected, QStringLiteral("one"));
        reader->addSelection(1, 3);
        reader->selection(0, &start, &end);
        EXPECT_EQ(std::pair(start, end), std::pair(1, 3)) << "a new selection takes the old one's place";
        reader->removeSelection(0);
        EXPECT_EQ(reader->selectionCount(), 0);
        reader->selection(0, &start, &end);
        EXPECT_EQ(std::pair(start, end), std::pair(0, 0));
        reader->setCursorPosition(2);
        EXPECT_EQ(reader->cursorPosition(), 2);
    }
}

// A reader's edits are the field's own: undoable, checked by its validator
// as typing is, refused by a read-only field; the value a reader sets is
// taken only whole and valid.
TEST(fieldText, AReadersEditsAreTheFieldsOwnUndoableEdits)
{
    shownFields fields;
    for (const fieldKind& kind : fieldKinds()) {
        SCOPED_TRACE(kind.name);
        QWidget* field = fields.add(kind.make());
        if (qobject_cast<QAbstractSpinBox*>(field))
            continue;
        kind.setText(field, QStringLiteral("PRGX one"));
        QString before = kind.shown(field);
        QAccessibleEditableTextInterface* editor = accessible(field)->editableTextInterface();
        if (!editor)
            editor = accessible(lineEditOf(field))->editableTextInterface();
        ASSERT_NE(editor, nullptr);
        bool readOnly = accessible(field)->state().readOnly;
        editor->replaceText(5, 8, QStringLiteral("two"));
        editor->insertText(0, QStringLiteral("A "));
        editor->deleteText(2, 3);
        if (readOnly) {
            EXPECT_EQ(kind.shown(field), before);
            continue;
        }
        EXPECT_EQ(kind.shown(field), QStringLiteral("A RGX two"));
        if (kind.multiLine) {
            static_cast<QPlainTextEdit*>(field)->undo();
        } else {
            lineEditOf(field)->undo();
        }
        EXPECT_NE(kind.shown(field), QStringLiteral("A RGX two")) << "the last edit is undone";
    }

    // A spin box takes a number typed into its text, and refuses words.
    auto* spin = static_cast<QSpinBox*>(fields.add(new QSpinBox));
    spin->setValue(42);
    accessible(spin)->editableTextInterface()->replaceText(0, 2, QStringLiteral("17"));
    EXPECT_EQ(spin->value(), 17);
    accessible(spin)->editableTextInterface()->insertText(0, QStringLiteral("x"));
    EXPECT_EQ(spin->text(), QStringLiteral("17"));

    auto* numbers = static_cast<QLineEdit*>(fields.add(new QLineEdit(QStringLiteral("12"))));
    numbers->setValidator(new QIntValidator(0, 100, numbers));
    QAccessibleInterface* reading = accessible(numbers);
    reading->editableTextInterface()->insertText(0, QStringLiteral("abc"));
    EXPECT_EQ(numbers->text(), QStringLiteral("12"));
    reading->editableTextInterface()->replaceText(0, 2, QStringLiteral("100"));
    EXPECT_EQ(numbers->text(), QStringLiteral("100"));
    reading->setText(QAccessible::Value, QStringLiteral("1000"));
    EXPECT_EQ(numbers->text(), QStringLiteral("100"));
    reading->setText(QAccessible::Value, QStringLiteral("7"));
    EXPECT_EQ(numbers->text(), QStringLiteral("7"));
    numbers->setReadOnly(true);
    reading->setText(QAccessible::Value, QStringLiteral("8"));
    EXPECT_EQ(numbers->text(), QStringLiteral("7"));
}

// A character's cell lies where the field draws it: a point in it is the
// character's, the caret before it is drawn at its left edge, cells follow
// each other along the row; a field scrolled to its end included.
TEST(fieldText, ACharactersCellIsWhereTheFieldDrawsIt)
{
    shownFields fields;
    auto* edit = static_cast<QLineEdit*>(fields.add(new QLineEdit(QStringLiteral("PRGX one, two"))));
    auto* scrolled = static_cast<QLineEdit*>(
        fields.add(new QLineEdit(QStringLiteral("A field far longer than it is wide, scrolled to its end"))));
    scrolled->setFixedWidth(90);
    auto* box = static_cast<QPlainTextEdit*>(fields.add(new QPlainTextEdit(QStringLiteral("one two\nthree"))));
    QApplication::processEvents();
    scrolled->setCursorPosition(static_cast<int>(scrolled->text().size()));

    for (QWidget* field : std::initializer_list<QWidget*>{edit, scrolled, box}) {
        QAccessibleTextInterface* reader = accessible(field)->textInterface();
        QWidget* drawn = field == box ? box->viewport() : field;
        QRect shownArea(drawn->mapToGlobal(QPoint(0, 0)), drawn->size());
        int shownCells = 0;
        for (int offset = 0; offset < reader->characterCount(); ++offset) {
            SCOPED_TRACE(offset);
            QRect cell = reader->characterRect(offset);
            ASSERT_FALSE(cell.isEmpty());
            QRect next = reader->characterRect(offset + 1);
            if (!next.isEmpty() && next.top() == cell.top()) {
                EXPECT_EQ(next.left(), cell.right() + 1);
            }
            if (!shownArea.contains(cell.center()))
                continue;
            ++shownCells;
            EXPECT_EQ(reader->offsetAtPoint(cell.center()), offset);
            if (auto* line = qobject_cast<QLineEdit*>(field); line && shownArea.contains(cell)) {
                int was = line->cursorPosition();
                line->setCursorPosition(offset);
                QRectF caret = line->inputMethodQuery(Qt::ImCursorRectangle).toRectF();
                EXPECT_NEAR(cell.left(), line->mapToGlobal(caret.center()).x(), 1);
                line->setCursorPosition(was);
            }
        }
        EXPECT_GT(shownCells, 3);
        EXPECT_EQ(reader->characterRect(-1), QRect());
        EXPECT_EQ(reader->characterRect(reader->characterCount()), QRect());
        EXPECT_EQ(reader->offsetAtPoint(shownArea.bottomRight() + QPoint(5, 5)), -1);
    }
}

// A text box tells the font of each run of its paragraphs as Qt's did; -1
// and the text's end are its last character, -2 the caret's.
TEST(fieldText, ATextBoxTellsTheFontOfEachRun)
{
    shownFields fields;
    auto* box = static_cast<QPlainTextEdit*>(fields.add(new QPlainTextEdit(QStringLiteral("one two\nthree"))));
    QTextCursor caret = box->textCursor();
    caret.setPosition(2);
    box->setTextCursor(caret);
    QFont font = box->document()->defaultFont();
    QString told = QStringLiteral("font-family:\"%1\";font-size:%2pt;font-weight:normal;font-style:normal;"
                                  "text-position:baseline;")
                       .arg(font.family())
                       .arg(font.pointSize());
    QAccessibleTextInterface* reader = accessible(box)->textInterface();
    struct runCase {
        int offset;
        int start;
        int end;
    };
    for (runCase c : {runCase{0, 0, 7}, runCase{6, 0, 7}, runCase{7, 7, 8}, runCase{9, 8, 13}, runCase{-1, 8, 13},
                      runCase{13, 8, 13}, runCase{-2, 0, 7}}) {
        SCOPED_TRACE(c.offset);
        int start = -9, end = -9;
        QString attributes = reader->attributes(c.offset, &start, &end);
        EXPECT_TRUE(attributes.startsWith(told)) << attributes.toStdString();
        EXPECT_EQ(std::pair(start, end), std::pair(c.start, c.end));
    }
    int start = -9, end = -9;
    EXPECT_EQ(reader->attributes(14, &start, &end), QString());
    EXPECT_EQ(std::pair(start, end), std::pair(-1, -1));
}

// A spin edit's arrows give no text to read; its field is a line edit.
TEST(fieldText, AnUpDownControlGivesNoTextOfItsOwn)
{
    controlHost host;
    auto* edit = host.add(1001, new QLineEdit(QStringLiteral("12")));
    auto* arrows = new CUpDownCtrl(&host);
    arrows->setBuddy(edit);
    host.show();
    EXPECT_EQ(accessible(arrows)->textInterface(), nullptr);
    EXPECT_NE(accessible(edit)->textInterface(), nullptr);
}

// The editor's benchmark installs the keyboard rules before it makes the
// application, after which Qt's widgets install their own factory: the
// fields are still read through the program's interfaces, as a tool that
// does the same finds at the end of a field typed into (in a process of its
// own, under a deadline).
TEST(fieldText, FieldsOfAnApplicationMadeAfterTheRulesAnswerToo)
{
    QProcess tool;
    tool.start(QStringLiteral(KORVEL_TEST_BINARY_DIR "/tools/fields-before-app"), {});
    ASSERT_TRUE(tool.waitForStarted());
    bool answered = tool.waitForFinished(30000);
    if (!answered)
        tool.kill();
    ASSERT_TRUE(answered) << "no answer";
    EXPECT_EQ(tool.exitCode(), 0);
    EXPECT_EQ(tool.readAllStandardOutput().trimmed(), QByteArray("4 4 PRGX"));
}

} // namespace
