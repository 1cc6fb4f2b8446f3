/*
 * The accessibility interface of a source view is held against two things: what the document and
 * view show, and what a listener can rebuild from the announced events alone. While a test runs, a
 * hook copies events into one shared list, and a reader picture replays those of its view onto a
 * text, caret and selection of its own. A picture must therefore start from the shown text and the
 * current end of the list before anything is changed. Random steps run through one common check,
 * and further tests pin down edits, boundaries, names, cost, outside moves and attributes.
 */
#include "sourceViewFixture.h"

#include "foundation/textEncodings.h"
#include "platform/textCodec.h"
#include "shell/commandIds.h"
#include "sourceedit/ui/sourceViewAccessibility.h"
#include "support/ui/textPieceOracle.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <algorithm>
#include <random>

namespace {

// An event as assistive technology keeps it.
struct heardEvent {
    QAccessible::Event type = QAccessible::InvalidEvent;
    QObject* object = nullptr;
    // Stays -1 unless the event changes text; follow tells text changes from the rest by this
    // sign.
    int position = -1;
    QString removed;
    QString inserted;
    int cursor = -1;
    int selectionStart = -1;
    int selectionEnd = -1;
};

// At namespace scope because the hook is a plain function without a context argument. The object
// pointers kept here are compared, not dereferenced.
std::vector<heardEvent> heard;

// Copies the fields out, so nothing in the list depends on the event object after the call. Each
// downcast relies on the type naming the matching Qt event class.
void hear(QAccessibleEvent* event)
{
    heardEvent h;
    h.type = event->type();
    h.object = event->object();
    switch (event->type()) {
    case QAccessible::TextInserted: {
        auto* e = static_cast<QAccessibleTextInsertEvent*>(event);
        h.position = e->changePosition();
        h.inserted = e->textInserted();
        break;
    }
    case QAccessible::TextRemoved: {
        auto* e = static_cast<QAccessibleTextRemoveEvent*>(event);
        h.position = e->changePosition();
        h.removed = e->textRemoved();
        break;
    }
    case QAccessible::TextUpdated: {
        auto* e = static_cast<QAccessibleTextUpdateEvent*>(event);
        h.position = e->changePosition();
        h.removed = e->textRemoved();
        h.inserted = e->textInserted();
        break;
    }
    case QAccessible::TextSelectionChanged: {
        auto* e = static_cast<QAccessibleTextSelectionEvent*>(event);
        h.selectionStart = e->selectionStart();
        h.selectionEnd = e->selectionEnd();
        // A selection event also carries the caret, so a selection change need not be followed by
        // a separate caret event for the reader to know where it is.
        h.cursor = e->cursorPosition();
        break;
    }
    case QAccessible::TextCaretMoved: h.cursor = static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition(); break;
    default: break;
    }
    heard.push_back(h);
}

// What a reader knows of a view from what it heard: the text, changed event
// by event from what it read first, the caret and the selection told last.
struct readerPicture {
    QString text;
    int cursor = 0;
    int selectionStart = 0;
    int selectionEnd = 0;
    // Index of the next event to replay. Each picture has its own, so two readers can go through
    // the same list independently.
    size_t followed = 0;

    // Replays the events heard since the last call. Those of other views are passed over but still
    // counted as followed.
    void follow(QObject* view)
    {
        for (; followed < heard.size(); ++followed) {
            const heardEvent& e = heard[followed];
            if (e.object != view)
                continue;
            // One replacement serves all three kinds of text event, as an insertion has nothing
            // removed and a removal nothing inserted. With "abc", position 1, removed "b" and
            // inserted "xy", the text becomes "axyc".
            if (e.position >= 0) {
                // Must hold before the text is cut; on failure it leaves this function only, so
                // callers that need to stop have to check for it.
                ASSERT_LE(e.position + e.removed.size(), text.size());
                EXPECT_EQ(text.mid(e.position, e.removed.size()), e.removed) << "what went is not what was there";
                text.replace(e.position, e.removed.size(), e.inserted);
            } else if (e.type == QAccessible::TextSelectionChanged) {
                selectionStart = e.selectionStart;
                selectionEnd = e.selectionEnd;
                cursor = e.cursor;
            } else if (e.type == QAccessible::TextCaretMoved) {
                cursor = e.cursor;
            }
        }
    }
};

// Puts the listening hook in place around each test and offers the comparisons the tests share.
class accessibleViewTest : public sourceViewTest {
protected:
    void SetUp() override
    {
        sourceViewTest::SetUp();
        // Installed after the base set-up, and the list is cleared next, so a test starts with no
        // events. The hook that was there before is kept for TearDown.
        before_ = setSourceViewAnnouncements(hear);
        heard.clear();
    }
    void TearDown() override
    {
        // The former hook returns before the base class clears up, so what that announces no
        // longer lands in the list.
        setSourceViewAnnouncements(before_);
        heard.clear();
        sourceViewTest::TearDown();
    }

    static QAccessibleInterface* accessible(CSourceViewMfc* view) { return QAccessible::queryAccessibleInterface(view); }
    static QAccessibleTextInterface* textOf(CSourceViewMfc* view) { return accessible(view)->textInterface(); }

    // The document's text as the view shows it: its lines' characters with
    // a line feed between two lines.
    QString shownText() const
    {
        QString shown;
        for (int32_t line = 0; line < document->getLineCount(); ++line) {
            // The feed goes before each line but the first, so a text ending in a line break ends
            // in a feed here as well, its last line being empty.
            if (line > 0)
                shown += QChar(u'\n');
            shown += toUiText(gstrSlice(document->lineText(line), document->getLineLength(line)));
        }
        return shown;
    }

    // Where a caret stands in that text, counted over the lines before it.
    int shownOffset(const CSourcePosition& at) const
    {
        int offset = 0;
        for (int32_t line = 0; line < at.line; ++line)
            offset += document->getLineLength(line) + 1;
        // A caret may stand beyond the end of its line, where no character exists; it then counts
        // as standing at the line's end.
        return offset + std::min(at.column, document->getLineLength(at.line));
    }

    // The pieces of the selection as the view copies them: a stream whole,
    // a block line by line, pieces without characters left out.
    static QStringList copiedPieces(CSourceViewMfc& view)
    {
        QString copied = toUiText(view.selectedText());
        // The clipboard form has CR LF between lines while the accessible text has a line feed
        // alone, so the breaks are converted before comparing.
        if (!view.blockSelection)
            return copied.isEmpty() ? QStringList() : QStringList{copied.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))};
        QStringList pieces = copied.split(QStringLiteral("\r\n"));
        // Lines too short to reach the block give empty strings, which the interface does not
        // report as selections.
        pieces.removeAll(QString());
        return pieces;
    }

    // Everything a reader reads of the view against what the view shows and
    // what it heard.
    void expectReadAsShown(CSourceViewMfc& view, readerPicture& reader, std::mt19937& random)
    {
        QAccessibleTextInterface* text = textOf(&view);
        QString shown = shownText();
        auto count = static_cast<int>(shown.size());
        ASSERT_EQ(text->characterCount(), count);
        // Fatal, as the offsets checked below mean nothing once the texts differ.
        ASSERT_EQ(text->text(0, count), shown);
        EXPECT_EQ(accessible(&view)->text(QAccessible::Value), shown);
        // An ASSERT inside follow returns from follow alone; this passes the stop on to the
        // caller.
        ASSERT_NO_FATAL_FAILURE(reader.follow(&view));
        ASSERT_EQ(reader.text, shown) << "the text as heard";

        int cursor = shownOffset(view.caret);
        EXPECT_EQ(text->cursorPosition(), cursor);
        EXPECT_EQ(reader.cursor, cursor) << "the caret as heard";

        QStringList pieces;
        for (int i = 0; i < text->selectionCount(); ++i) {
            int start, end;
            text->selection(i, &start, &end);
            EXPECT_LT(start, end);
            pieces.append(text->text(start, end));
        }
        EXPECT_EQ(pieces, copiedPieces(view));
        // The event tells a single range even for a block of several pieces: from the start of the
        // first to the end of the last. Columns 1 to 3 of "abcd\nefgh" are the pieces 1 to 3 and 6
        // to 8, heard as 1 to 8.
        if (text->selectionCount() > 0) {
            int first, last, ignored;
            text->selection(0, &first, &ignored);
            text->selection(text->selectionCount() - 1, &ignored, &last);
            EXPECT_EQ(std::pair(reader.selectionStart, reader.selectionEnd), std::pair(first, last))
                << "the selection as heard";
        } else {
            EXPECT_EQ(reader.selectionStart, reader.selectionEnd) << "no selection as heard";
        }

        // Reaches one step outside the text at both ends, so offsets that name no character are
        // asked for too.
        std::uniform_int_distribution<int> anywhere(-1, count + 1);
        for (int offset : {cursor, 0, count, anywhere(random), anywhere(random)})
            expectPiecesAt(text, shown, offset);

        // The caret's character is where the caret is drawn, and a point in
        // it is the caret's offset.
        if (view.caret.column > document->getLineLength(view.caret.line))
            return;
        // Reached only with the caret inside its line or at its end. Farther right, the offset is
        // cut back to the line's end and its cell would not be where the caret is drawn.
        QRect cell = text->characterRect(cursor);
        EXPECT_EQ(cell.topLeft(), view.viewport()->mapToGlobal(view.caretPoint()));
        EXPECT_EQ(cell.height(), view.lineHeight);
        // The margin is left out, and the 1 is taken off because the corners of a QRect belong to
        // it.
        QRect shownArea(view.viewport()->mapToGlobal(QPoint(view.marginWidth(), 0)),
                        view.viewport()->mapToGlobal(QPoint(view.viewport()->width() - 1, view.viewport()->height() - 1)));
        // A caret scrolled out of sight still has a rectangle, but a point there is not in the
        // shown text.
        if (shownArea.contains(cell.center())) {
            EXPECT_EQ(text->offsetAtPoint(cell.center()), cursor);
        }
    }

    // Sends one left-button event straight to the widget, handled before the call returns. A move
    // names no button as its cause but reports the left one as held, which makes it a drag; a
    // release reports none held.
    static void mouse(QWidget* target, QEvent::Type type, const QPoint& at, Qt::KeyboardModifiers modifiers)
    {
        Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, modifiers);
        QApplication::sendEvent(target, &event);
    }

private:
    sourceViewAnnouncements before_ = nullptr;
};

// Typing, line breaks, tabs, deleting, moving and selecting by keys and the
// mouse (blocks too), overwriting, undo and redo, and the reader's own edits
// and selections, at random: after each, the reader reads the text, the
// caret and the selection the view shows and heard them change.
TEST_F(accessibleViewTest, TextCaretAndSelectionReadAsTheViewShowsThemAfterTypingMovingAndSelecting)
{
    struct settingsCase {
        unsigned options;
        int tabWidth;
        unsigned seed;
    };
    // The seeds are fixed, so a failing step can be reached again by running the same case.
    const settingsCase cases[] = {
        {0, 4, 7},
        {sourceOptionMargin | sourceOptionFixedMargin | sourceOptionAutoIndent, 3, 11},
        {sourceOptionMargin | sourceOptionTabBlanks, 8, 13},
    };
    const int keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,       Qt::Key_Down,     Qt::Key_Home,
                        Qt::Key_End,  Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Backspace, Qt::Key_Delete,
                        Qt::Key_Return, Qt::Key_Tab, Qt::Key_Escape};
    for (const settingsCase& c : cases) {
        // These settings are global, so they are set before each view opens. Overwriting is reset
        // because the keys of the case before may have left it on.
        sourceEditorOptions = c.options;
        sourceEditorMode = c.tabWidth;
        sourceEditorOverwrite = false;
        CSourceViewMfc* view = open("IF a > 1 THEN\n\tb = \"\x80\x9f\xe9\" ;x\n\n  END.  Next line", 30, 8);
        std::mt19937 random(c.seed);
        // Gives 0 to below - 1, so below must be at least 1.
        auto pick = [&](int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); };
        readerPicture reader;
        // The picture starts from what is shown now, without a selection, and skips the events
        // heard while the view was opened.
        reader.text = shownText();
        reader.cursor = reader.selectionStart = reader.selectionEnd = textOf(view)->cursorPosition();
        reader.followed = heard.size();
        auto somePoint = [&] {
            return QPoint(pick(view->viewport()->width()), pick(view->viewport()->height()));
        };
        // One to four characters, about a third of them from bytes 0x80 to 0xFF, which are typed
        // as their Windows-1252 characters and have to come back as the same text.
        auto someText = [&] {
            QString typed;
            for (int n = pick(4) + 1; n > 0; --n) {
                int byte = pick(3) == 0 ? 0x80 + pick(0x80) : " a_.;(Zq"[pick(8)];
                typed += QChar(windows1252ToUnicode(static_cast<unsigned char>(byte)));
            }
            return typed;
        };
        for (int step = 0; step < 400; ++step) {
            QAccessibleTextInterface* text = textOf(view);
            // Taken before the step, so the offsets chosen below fit the text as it stands now; an
            // offset equal to the count is its end.
            int count = text->characterCount();
            auto someOffset = [&] { return pick(count + 1); };
            // Sixteen equal chances: typing has two of them, keys three and dragging two. The
            // value 15 has no label of its own and falls to the default.
            switch (pick(16)) {
            case 0:
            case 1:
                typeText(view, someText());
                if (pick(2))
                    pressKey(view, Qt::Key_Return);
                break;
            case 2:
            case 3:
            case 4: {
                Qt::KeyboardModifiers held;
                if (pick(2))
                    held |= Qt::ShiftModifier;
                if (pick(3) == 0)
                    held |= Qt::ControlModifier;
                pressKey(view, keys[pick(std::size(keys))], held);
                break;
            }
            case 5: {
                QPoint at = somePoint();
                Qt::KeyboardModifiers held = pick(3) == 0 ? Qt::ShiftModifier : Qt::NoModifier;
                mouse(view->viewport(), QEvent::MouseButtonPress, at, held);
                mouse(view->viewport(), QEvent::MouseButtonRelease, at, held);
                break;
            }
            case 6:
            case 14: {
                // A drag that starts in a selection would move the text.
                pressKey(view, Qt::Key_Escape);
                // Two drags in three hold Alt to select a block; the others select a stream.
                Qt::KeyboardModifiers held = pick(3) ? Qt::AltModifier : Qt::NoModifier;
                mouse(view->viewport(), QEvent::MouseButtonPress, somePoint(), held);
                mouse(view->viewport(), QEvent::MouseMove, somePoint(), held);
                mouse(view->viewport(), QEvent::MouseButtonRelease, somePoint(), held);
                break;
            }
            case 7: {
                QPoint at = somePoint();
                mouse(view->viewport(), QEvent::MouseButtonPress, at, Qt::NoModifier);
                mouse(view->viewport(), QEvent::MouseButtonRelease, at, Qt::NoModifier);
                // The double click replaces the second press, the order in which Qt delivers it:
                // press, release, double click, release.
                mouse(view->viewport(), QEvent::MouseButtonDblClick, at, Qt::NoModifier);
                mouse(view->viewport(), QEvent::MouseButtonRelease, at, Qt::NoModifier);
                break;
            }
            case 8: document->onCommand(pick(3) ? commandIds::undo : commandIds::redo); break;
            case 9: pressKey(view, pick(4) ? Qt::Key_Right : Qt::Key_Insert); break;
            case 10: {
                // The range covers at most five characters, stops at the end of the text and may
                // be empty.
                int start = someOffset();
                int end = std::min(start + pick(6), count);
                switch (pick(3)) {
                case 0: accessible(view)->editableTextInterface()->insertText(start, someText() + "\n" + someText()); break;
                case 1: accessible(view)->editableTextInterface()->deleteText(start, end); break;
                default: accessible(view)->editableTextInterface()->replaceText(start, end, someText()); break;
                }
                break;
            }
            case 11: text->setCursorPosition(someOffset()); break;
            // The two offsets are drawn separately, so they may be equal or come in reverse order.
            case 12: text->setSelection(0, someOffset(), someOffset()); break;
            case 13:
                if (pick(2))
                    text->addSelection(someOffset(), someOffset());
                else
                    text->removeSelection(0);
                break;
            default: pressKey(view, Qt::Key_Tab, pick(2) ? Qt::ShiftModifier : Qt::NoModifier); break;
            }
            ASSERT_NO_FATAL_FAILURE(expectReadAsShown(*view, reader, random))
                << "step " << step << " of the case with tab width " << c.tabWidth;
            // An EXPECT does not stop the run, so this ends it at the first step that went wrong,
            // before later steps build on a broken picture.
            ASSERT_FALSE(HasFailure()) << "step " << step << " of the case with tab width " << c.tabWidth;
        }
    }
}

// The reader's edits are the document's undoable edits, each one step that
// Undo takes back; every view of the document tells its reader what changed.
TEST_F(accessibleViewTest, EditsThroughTheReaderChangeTheDocumentAsUndoableSteps)
{
    struct editCase {
        const char* what;
        int start;
        int end;
        const char* text; // null: delete
        const char* after;
    };
    // Offsets count the characters of "ab\tc\n\x80\x9f\nlast", with the feeds at 4 and 7 and the
    // end at 12. Deleting 3 to 6 takes c, the feed and \x80, and 6 to 3 must do the same. The
    // first result is split into two literals, as the c would otherwise be read as a hex digit.
    const editCase cases[] = {
        {"insert", 3, 3, "x\xe9", "ab\tx\xe9" "c\n\x80\x9f\nlast"},
        {"insert a line break", 4, 4, "1\n2", "ab\tc1\n2\n\x80\x9f\nlast"},
        {"insert at the end", 12, 12, "!", "ab\tc\n\x80\x9f\nlast!"},
        {"delete a tab", 2, 3, nullptr, "abc\n\x80\x9f\nlast"},
        {"delete across lines", 3, 6, nullptr, "ab\t\x9f\nlast"},
        {"delete backwards", 6, 3, nullptr, "ab\t\x9f\nlast"},
        {"replace", 5, 7, "\x81", "ab\tc\n\x81\nlast"},
        {"replace a line break", 4, 5, " ", "ab\tc \x80\x9f\nlast"},
    };
    for (const editCase& c : cases) {
        CSourceViewMfc* view = open("ab\tc\n\x80\x9f\nlast");
        CSourceViewMfc* other = addView();
        // The focus is moved by hand to the view that will be edited; the other must hear of the
        // change without it.
        other->onKillFocus();
        view->onSetFocus();
        readerPicture reader;
        reader.text = shownText();
        readerPicture otherReader = reader;
        // Both pictures start at the same event, and each later picks out those of its own view.
        reader.followed = otherReader.followed = heard.size();
        QAccessibleEditableTextInterface* edit = accessible(view)->editableTextInterface();
        QString text = toUiText(gstrSlice(c.text ? c.text : ""));
        // A null text means delete and equal offsets mean insert; what remains is a replacement.
        if (!c.text)
            edit->deleteText(c.start, c.end);
        else if (c.start == c.end)
            edit->insertText(c.start, text);
        else
            edit->replaceText(c.start, c.end, text);
        // The fixture's text() is hidden by the local variable of that name, hence this->.
        EXPECT_EQ(this->text(), c.after) << c.what;
        reader.follow(view);
        otherReader.follow(other);
        EXPECT_EQ(reader.text, shownText()) << c.what;
        EXPECT_EQ(otherReader.text, shownText()) << c.what;
        // A replacement both removes and inserts, yet has to be one step, so that the single undo
        // below restores the whole text.
        EXPECT_EQ(document->undoCount(), 1) << c.what;
        document->onCommand(commandIds::undo);
        EXPECT_EQ(this->text(), "ab\tc\n\x80\x9f\nlast") << c.what;
        reader.follow(view);
        EXPECT_EQ(reader.text, shownText()) << c.what;
    }

    // A read-only document refuses them as it refuses typing.
    CSourceViewMfc* view = open("ab");
    document->readOnly = 1;
    accessible(view)->editableTextInterface()->insertText(1, QStringLiteral("x"));
    EXPECT_EQ(text(), "ab");
    // The refusal reaches the user as a message, and the state tells the reader beforehand that it
    // cannot edit.
    EXPECT_EQ(user.lastMessage().text, "Command failed. Document is read-only.");
    EXPECT_TRUE(accessible(view)->state().readOnly);
    EXPECT_FALSE(accessible(view)->state().editable);
}

// A word, sentence or character is found in the lines around an offset,
// and across blank lines as far as the search over the whole text goes.
TEST_F(accessibleViewTest, BoundariesAreThoseOfTheWholeTextAcrossBlankLines)
{
    const char* const texts[] = {
        "  ab  \n\n\n   \n  cd. Ef  \n",
        "x\n\n\n\n\ny. Z",
        "\n\n",
        "one",
        "",
        "\t\xe9t\xe9 \x80\x85 ..\r\n\n  ",
    };
    for (const char* t : texts) {
        CSourceViewMfc* view = open(t);
        QAccessibleTextInterface* text = textOf(view);
        QString shown = shownText();
        // Starts before the text and ends past it. The empty text is still asked at -2, -1, 0 and
        // 1.
        for (int offset = -2; offset <= shown.size() + 1; ++offset)
            expectPiecesAt(text, shown, offset);
    }
}

// The view reads as an editable text of many lines, named for its document
// or its window; the text it shows is itself, its children are the scroll
// bars.
TEST_F(accessibleViewTest, ItIsAnEditableTextNamedForItsDocument)
{
    CSourceViewMfc* view = open("x");
    QAccessibleInterface* reading = accessible(view);
    EXPECT_EQ(reading->role(), QAccessible::EditableText);
    QAccessible::State state = reading->state();
    EXPECT_TRUE(state.editable);
    EXPECT_TRUE(state.multiLine);
    EXPECT_TRUE(state.focusable);
    EXPECT_TRUE(state.selectableText);
    EXPECT_FALSE(state.readOnly);
    EXPECT_NE(reading->editableTextInterface(), nullptr);

    document->setTitle(gstrSlice("Caf\xe9 program"));
    EXPECT_EQ(reading->text(QAccessible::Name), QStringLiteral(u"Café program"));
    // A name set on the widget itself takes precedence over the document's title.
    view->setAccessibleName(QStringLiteral("Given"));
    EXPECT_EQ(reading->text(QAccessible::Name), QStringLiteral("Given"));

    // Without a title, the window's.
    QMdiArea area;
    auto* frame = new QMdiSubWindow;
    area.addSubWindow(frame);
    frame->setWindowTitle(QStringLiteral("Frame title"));
    CSourceDocMfc untitled;
    auto* framed = new CSourceViewMfc(&untitled);
    frame->setWidget(framed);
    EXPECT_EQ(accessible(framed)->text(QAccessible::Name), QStringLiteral("Frame title"));
    // Takes the view out of the frame, so that it can be deleted here while its document still
    // exists. The area is destroyed after the document, and a view left in it would outlive what
    // it shows.
    frame->setWidget(nullptr);
    delete framed;

    QApplication::setActiveWindow(view);
    view->setFocus();
    // Without real focus the state checked next would say nothing about the interface.
    ASSERT_TRUE(view->hasFocus());
    EXPECT_TRUE(reading->state().focused);
    // Each child is a container holding a single scroll bar. The viewport must not appear among
    // them, or the text would be offered as a separate object.
    for (int i = 0; i < reading->childCount(); ++i) {
        EXPECT_NE(reading->child(i)->object(), view->viewport());
        EXPECT_EQ(reading->indexOfChild(reading->child(i)), i);
        ASSERT_EQ(reading->child(i)->childCount(), 1);
        EXPECT_EQ(reading->child(i)->child(0)->role(), QAccessible::ScrollBar);
    }
    QPoint inText = view->viewport()->mapToGlobal(QPoint(5, 5));
    // No child is found over the text, because the text is the view itself.
    EXPECT_EQ(reading->childAt(inText.x(), inText.y()), nullptr);
}

// A reader's question costs the lines it reads: after a change the offsets
// are counted once, and then a caret that moves or a piece of the text reads
// a line or two, in a document of many lines.
TEST_F(accessibleViewTest, AQuestionReadsOnlyTheLinesItNeeds)
{
    // Counts each request for a line's text or length before passing it on. The counter is mutable
    // because both functions are const.
    class countingDoc : public CSourceDocMfc {
    public:
        const char* getLineText(int32_t line) const override
        {
            ++reads;
            return CSourceDocMfc::getLineText(line);
        }
        int32_t getLineLength(int32_t line) const override
        {
            ++reads;
            return CSourceDocMfc::getLineLength(line);
        }
        mutable long reads = 0;
    } counted;
    std::string lines;
    for (int i = 0; i < 100000; ++i)
        lines += "line " + std::to_string(i) + "\n";
    counted.insertText({0, 0}, gstrSlice(lines.data(), static_cast<int32_t>(lines.size())));
    // Declared after the document, so it is destroyed before it.
    CSourceViewMfc view(&counted);
    view.show();
    resize(view, 40, 10);
    view.onSetFocus();
    QAccessibleTextInterface* text = textOf(&view);

    view.moveCaret(2, 50000, 0);
    typeText(&view, QStringLiteral("x"));
    // The 1 is the typed x. The question also makes the offsets be counted after that change, so
    // this pass is over before the reads are noted below.
    EXPECT_EQ(text->characterCount(), static_cast<int>(lines.size()) + 1);
    long before = counted.reads;
    pressKey(&view, Qt::Key_Right);
    pressKey(&view, Qt::Key_Down, Qt::ShiftModifier);
    int start, end;
    text->selection(0, &start, &end);
    // The search finds the feed before the line: 1 steps over it and 4 more go to the caret's
    // column, which is 2, then 3 after typing and 4 after the Right key. The x lies behind the
    // match, so the string without it still gives the right offset.
    EXPECT_EQ(start, static_cast<int>(lines.find("\nline 50000\n")) + 5);
    EXPECT_EQ(text->cursorPosition(), end);
    EXPECT_EQ(text->text(start, end), QStringLiteral("e 50000\nline"));
    EXPECT_EQ(text->textAtOffset(start, QAccessible::LineBoundary, &start, &end), QStringLiteral("lixne 50000\n"));
    // Covers the two key presses as well as the questions. A single pass over the document would
    // take some 100000 reads.
    EXPECT_LT(counted.reads - before, 200);
}

// A command, a dialog or a search may move the caret or select without an
// event of the view's own: the reader hears it once the view shows it.
TEST_F(accessibleViewTest, AMoveMadeFromOutsideIsHeardWhenTheViewShowsIt)
{
    open("first line\nsecond line");
    QWidget window;
    auto* view = new CSourceViewMfc(document.get(), &window);
    window.resize(300, 200);
    view->resize(300, 200);
    window.show();
    QApplication::processEvents();
    readerPicture reader;
    // The picture's text stays empty, which is enough here because the moves change no text.
    reader.followed = heard.size();
    view->moveCaret(7, 1, 0);
    view->extendSelection(11, 1);
    view->setCaretPosition(11, 1);
    // Lets the view paint; the calls above came without a key or mouse event.
    QApplication::processEvents();
    reader.follow(view);
    EXPECT_EQ(std::pair(reader.selectionStart, reader.selectionEnd), std::pair(18, 22));
    EXPECT_EQ(reader.cursor, 22);
}

// A character's attributes are the font and colours of the token the view
// draws it in; a reader may scroll a piece into sight, the caret staying.
TEST_F(accessibleViewTest, ACharacterReadsAsItsTokenIsDrawnAndAPieceScrollsIntoSight)
{
    std::string lines = "ab 12\n";
    for (int i = 0; i < 60; ++i)
        lines += "line\n";
    CSourceViewMfc* view = open(lines);
    QAccessibleTextInterface* text = textOf(view);
    struct runCase {
        int offset;
        int start;
        int end;
    };
    // In "ab 12" the name, the blank and the number are runs of their own, and the line feed at 5
    // is one too. Any offset within a run gives the whole run: 4 lies in "12" and yields 3 to 5.
    const runCase runs[] = {{0, 0, 2}, {1, 0, 2}, {2, 2, 3}, {4, 3, 5}, {5, 5, 6}};
    for (const runCase& r : runs) {
        int start, end;
        QString attributes = text->attributes(r.offset, &start, &end);
        EXPECT_EQ(std::pair(start, end), std::pair(r.start, r.end)) << r.offset;
        EXPECT_TRUE(attributes.startsWith(QStringLiteral("font-family:"))) << r.offset;
        EXPECT_TRUE(attributes.contains(QStringLiteral(";color:rgb("))) << r.offset;
    }
    int start, end;
    EXPECT_NE(text->attributes(0, &start, &end), text->attributes(3, &start, &end)) << "names and numbers differ";
    // The end of the text is a valid caret offset but has no character to describe.
    EXPECT_TRUE(text->attributes(text->characterCount(), &start, &end).isEmpty());

    int fifty = static_cast<int>(lines.find("line")) + 49 * 5;
    text->scrollToSubstring(fifty, fifty + 4);
    int32_t column, line;
    view->getScrollPosition(column, line);
    EXPECT_LE(line, 50);
    EXPECT_GT(line + view->visibleLines, 50);
    EXPECT_EQ(view->caret, (CSourcePosition{0, 0}));
    // Turning the character into a point and back has to give the same offset after scrolling too.
    EXPECT_EQ(text->offsetAtPoint(text->characterRect(fifty).center()), fifty);
}

} // namespace
