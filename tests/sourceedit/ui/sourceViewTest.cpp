/*
 * These tests drive a source view with keys, mouse events and direct calls, then compare the
 * document text, caret, selection, messages, clipboard or drawn pixels with worked values. The
 * fixture's open() replaces both the document and its views, so a view pointer from an earlier
 * open() must not be used again. Positions are {column, line} from 0 and count text columns, while
 * positionToPoint() and cell() take display columns, in which a tab is as wide as the tab width.
 * Settings are shared globals, so a test sets them before open() or tells the view of the change.
 * Two views of one document show how an edit in one moves the caret and selection of the other.
 */
#include "sourceViewFixture.h"

#include "sourceedit/sourceColour.h"
#include "sourceedit/ui/sourceUiColours.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPaintEvent>
#include <QRegion>
#include <gtest/gtest.h>
#include <set>

namespace {

TEST_F(sourceViewTest, AClickInsideATabPutsTheCaretBeforeIt)
{
    // With tab width 3, the tab in "a\tb" covers display columns 1 and 2 and b stands at 3. Clicks
    // at 1 and 2 therefore give text column 1, and a click at 3 gives text column 2. With width 8
    // the tab reaches to column 7, so b is first hit at 8.
    struct clickCase {
        int tabWidth;
        const char* line;
        int32_t displayColumn;
        int32_t textColumn;
    };
    const clickCase cases[] = {
        {3, "a\tb", 1, 1}, {3, "a\tb", 2, 1}, {3, "a\tb", 3, 2}, {8, "a\tb", 3, 1}, {8, "a\tb", 8, 2},
        {4, "ab", 7, 7}, // past the end the columns run on
    };
    for (const clickCase& c : cases) {
        // sourceEditorMode holds the tab width. It is set before open() so that the new view works
        // with it from the start.
        sourceEditorMode = c.tabWidth;
        CSourceViewMfc* view = open(c.line);
        // The click lands on the left edge of the cell, two pixels below its top, so it belongs to
        // this column and this line.
        QPoint at = view->positionToPoint(c.displayColumn, 0) + QPoint(0, 2);
        click(view->viewport(), at);
        EXPECT_EQ(view->caret, (CSourcePosition{c.textColumn, 0})) << c.tabWidth << " " << c.displayColumn;
    }
}

TEST_F(sourceViewTest, VerticalMovesKeepTheDisplayColumnAndTypingInVirtualSpacePads)
{
    CSourceViewMfc* view = open("0123456789ab\nabcd\n\tx");
    view->moveCaret(10, 0, 0);
    pressKey(view, Qt::Key_Down);
    EXPECT_EQ(view->caret, (CSourcePosition{10, 1}));
    pressKey(view, Qt::Key_Down);
    // The tab fills display columns 0 to 3 and x stands at 4, so the text ends at text column 2,
    // display column 5. Display column 10 lies five cells further on, which makes text column 7.
    EXPECT_EQ(view->caret, (CSourcePosition{7, 2})); // display column 10 behind a tab
    pressKey(view, Qt::Key_Up);
    // Up brings the caret back to column 10 of "abcd". The line has 4 characters, so 6 blanks go
    // in before the Z, and a single undo takes blanks and Z away together.
    type(*view, "Z");
    EXPECT_EQ(text(), "0123456789ab\nabcd      Z\n\tx");
    document->undo();
    EXPECT_EQ(text(), "0123456789ab\nabcd\n\tx");
}

TEST_F(sourceViewTest, PageDownMovesViewAndCaretByAPageAndStopsOnTheLastLine)
{
    std::string lines;
    for (int i = 0; i < 25; ++i) {
        lines.append(i > 0 ? "\nline " : "line ");
        lines.append(std::to_string(i));
    }
    CSourceViewMfc* view = open(lines, 40, 10);
    ASSERT_EQ(view->visibleLines, 9);
    view->moveCaret(3, 2, 0);
    pressKey(view, Qt::Key_PageDown);
    int32_t column, line;
    view->getScrollPosition(column, line);
    EXPECT_EQ(line, 9);
    EXPECT_EQ(view->caret, (CSourcePosition{3, 11}));
    pressKey(view, Qt::Key_PageDown);
    pressKey(view, Qt::Key_PageDown);
    EXPECT_EQ(view->caret, (CSourcePosition{3, 24}));
    pressKey(view, Qt::Key_PageUp);
    EXPECT_EQ(view->caret, (CSourcePosition{3, 15}));
    // The caret moved above the view brings its line into sight.
    view->getScrollPosition(column, line);
    // If the view already showed the top of the document, the last check would hold without any
    // scrolling, so this makes sure the caret's new line is above the view.
    ASSERT_GT(line, 5);
    view->moveCaret(0, 2, 0);
    pressKey(view, Qt::Key_Up);
    view->getScrollPosition(column, line);
    EXPECT_LE(line, 1);
}

TEST_F(sourceViewTest, TheOtherViewsCaretStaysAtItsText)
{
    CSourceViewMfc* other = open("first\nsecond\nthird");
    other->moveCaret(3, 2, 0);
    CSourceViewMfc* view = addView();
    view->moveCaret(2, 0, 0);
    pressKey(view, Qt::Key_Return);
    EXPECT_EQ(other->caret, (CSourcePosition{3, 3}));
    EXPECT_EQ(view->caret, (CSourcePosition{0, 1}));
    // The deletion runs from behind the "s" of "second" to the end of "third". The other caret
    // stood inside it and so falls back to its start, {1, 2}.
    view->setSelectionPoint(1, 2);
    view->extendSelection(5, 3);
    pressKey(view, Qt::Key_Delete);
    EXPECT_EQ(other->caret, (CSourcePosition{1, 2}));
    document->undo();
    EXPECT_EQ(text(), "fi\nrst\nsecond\nthird");
}

// Another view's deletion takes the text of a selection with it: what is
// left of it stays selected, and a selection with nothing left is none.
TEST_F(sourceViewTest, TheOtherViewsSelectionShrinksWithADeletionAndGoesWithItsLastCharacter)
{
    const struct {
        const char* name;
        CSourcePosition selected[2];
        CSourcePosition deleted[2];
        bool left;
        CSourcePosition remains[2];
    } rows[] = {
        {"inside the deletion", {{1, 1}, {4, 1}}, {{0, 1}, {6, 1}}, false, {}},
        {"the deletion itself", {{1, 1}, {4, 1}}, {{1, 1}, {4, 1}}, false, {}},
        {"over lines, inside the deletion", {{2, 0}, {1, 2}}, {{0, 0}, {3, 2}}, false, {}},
        {"its end deleted", {{1, 1}, {4, 1}}, {{2, 1}, {6, 1}}, true, {{1, 1}, {2, 1}}},
        {"its start deleted", {{1, 1}, {4, 1}}, {{0, 1}, {3, 1}}, true, {{0, 1}, {1, 1}}},
        {"a line of it deleted", {{0, 1}, {3, 2}}, {{0, 1}, {0, 2}}, true, {{0, 1}, {3, 1}}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row deletes text, so each starts with a new document.
        CSourceViewMfc* other = open("first\nsecond\nthird");
        other->setSelectionPoint(r.selected[0].column, r.selected[0].line);
        other->extendSelection(r.selected[1].column, r.selected[1].line);
        // The new view takes the focus, and the selection in the first view has to survive that
        // before the deletion is tried on it.
        CSourceViewMfc* view = addView();
        view->setSelectionPoint(r.deleted[0].column, r.deleted[0].line);
        view->extendSelection(r.deleted[1].column, r.deleted[1].line);
        pressKey(view, Qt::Key_Delete);
        // The positions are compared only for a selection that is left, since a row without one
        // gives no positions to expect.
        ASSERT_EQ(other->hasSelection(), r.left);
        if (r.left) {
            EXPECT_EQ(other->selStart, r.remains[0]);
            EXPECT_EQ(other->selEnd, r.remains[1]);
        }
    }
}

TEST_F(sourceViewTest, BackspaceJoinsLinesOrOnlyMovesInVirtualSpace)
{
    CSourceViewMfc* view = open("l0\nl1\nl2\nl3\nl4\nl5");
    view->moveCaret(0, 0, 0);
    // There is nothing before the first character of the document, so Backspace does nothing here
    // and adds no undo record.
    pressKey(view, Qt::Key_Backspace);
    EXPECT_EQ(text(), "l0\nl1\nl2\nl3\nl4\nl5");
    view->moveCaret(0, 5, 0);
    pressKey(view, Qt::Key_Backspace);
    EXPECT_EQ(text(), "l0\nl1\nl2\nl3\nl4l5");
    EXPECT_EQ(view->caret, (CSourcePosition{2, 4}));
    // "l0" ends at column 2, so column 7 is virtual space. Backspace steps to 6 without touching
    // the text, which is why the undo count stays at the 1 that joining the lines made.
    view->moveCaret(7, 0, 0);
    pressKey(view, Qt::Key_Backspace);
    EXPECT_EQ(view->caret, (CSourcePosition{6, 0}));
    EXPECT_EQ(document->undoCount(), 1);
}

TEST_F(sourceViewTest, ReturnIndentsLikeThePreviousLineInASecondRecordAndOnlyMovesInOverwriteMode)
{
    sourceEditorOptions = sourceOptionAutoIndent;
    CSourceViewMfc* view = open("\t  code\nnext");
    // The line is a tab, two blanks and "code", 7 characters in all, so the caret stands at its
    // end.
    view->moveCaret(7, 0, 0);
    pressKey(view, Qt::Key_Return);
    EXPECT_EQ(text(), "\t  code\n\t  \nnext");
    EXPECT_EQ(view->caret, (CSourcePosition{3, 1}));
    // One record is for the line break and one for the copied indent of three characters, so one
    // undo would take back the indent alone.
    EXPECT_EQ(document->undoCount(), 2);

    sourceEditorOverwrite = true;
    // In overwrite mode Return goes to the start of the next line and leaves text and undo records
    // as they are.
    pressKey(view, Qt::Key_Return);
    EXPECT_EQ(view->caret, (CSourcePosition{0, 2}));
    EXPECT_EQ(document->undoCount(), 2);
    pressKey(view, Qt::Key_End);
    // The caret is now on the last line with no next line to go to, so here Return does add a
    // line, even in overwrite mode.
    pressKey(view, Qt::Key_Return);
    EXPECT_EQ(text(), "\t  code\n\t  \nnext\n");
}

TEST_F(sourceViewTest, TabOverSeveralLinesIndentsThemAllAndShiftTabTakesItBack)
{
    CSourceViewMfc* view = open("a\nb\nc\nd\ne");
    view->setSelectionPoint(0, 2);
    // The selection ends before the "e" and so covers no character of that line, yet the line is
    // indented with the others. The selection then grows to the end of "\te", column 2.
    view->extendSelection(0, 4);
    pressKey(view, Qt::Key_Tab);
    EXPECT_EQ(text(), "a\nb\n\tc\n\td\n\te");
    EXPECT_EQ(view->selStart, (CSourcePosition{0, 2}));
    EXPECT_EQ(view->selEnd, (CSourcePosition{2, 4}));
    pressKey(view, Qt::Key_Backtab);
    EXPECT_EQ(text(), "a\nb\nc\nd\ne");
    // With one record for each command, the first undo brings the three tabs back and the second
    // takes them away again.
    document->undo();
    document->undo();
    EXPECT_EQ(text(), "a\nb\nc\nd\ne");
}

TEST_F(sourceViewTest, BlockIndentsAndUnindentsOnlyWhenEveryLineAgrees)
{
    sourceEditorMode = 3;
    CSourceViewMfc* view = open("ab cd\nab\tcd\nab cd");
    view->blockSelection = 1;
    view->setSelectionPoint(3, 0);
    view->extendSelection(5, 2);
    pressKey(view, Qt::Key_Backtab);
    EXPECT_EQ(text(), "ab cd\nab\tcd\nab cd"); // a blank on two lines, a tab on the other
    view->setSelectionPoint(2, 0);
    view->extendSelection(3, 2);
    // The tab goes in at column 2 of each line. As the character to remove is then a tab on all
    // three lines, the next Backtab finds them in agreement and takes it out again.
    pressKey(view, Qt::Key_Tab);
    EXPECT_EQ(text(), "ab\t cd\nab\t\tcd\nab\t cd");
    EXPECT_TRUE(view->blockSelection);
    pressKey(view, Qt::Key_Backtab);
    EXPECT_EQ(text(), "ab cd\nab\tcd\nab cd");
}

TEST_F(sourceViewTest, WordMovesStopAtTheEdgesOfWordsAndPunctuation)
{
    CSourceViewMfc* view = open("alpha  beta+=gamma\n  next");
    view->moveCaret(0, 0, 0);
    std::vector<CSourcePosition> right;
    for (int i = 0; i < 5; ++i) {
        pressKey(view, Qt::Key_Right, Qt::ControlModifier);
        right.push_back(view->caret);
    }
    // Moving right stops where a word or a run of punctuation starts: beta at 7, += at 11, gamma
    // at 13. It also stops at the line end, 18, and then passes the leading blanks of the next
    // line to reach column 2.
    EXPECT_EQ(right, (std::vector<CSourcePosition>{{7, 0}, {11, 0}, {13, 0}, {18, 0}, {2, 1}}));
    std::vector<CSourcePosition> left;
    for (int i = 0; i < 4; ++i) {
        pressKey(view, Qt::Key_Left, Qt::ControlModifier);
        left.push_back(view->caret);
    }
    // Moving left is no mirror image: it stops at column 0 before the leading blanks, then goes
    // straight to the start of gamma at 13 without a stop at the line end.
    EXPECT_EQ(left, (std::vector<CSourcePosition>{{0, 1}, {13, 0}, {11, 0}, {7, 0}}));
    pressKey(view, Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(view->selStart, (CSourcePosition{7, 0}));
    EXPECT_EQ(view->selEnd, (CSourcePosition{11, 0}));
}

TEST_F(sourceViewTest, DoubleClickSelectsAWordOrOnePunctuationMarkButNoBlank)
{
    CSourceViewMfc* view = open("ab  cd+=ef my_var x2_");
    auto doubleClick = [&](int32_t column) {
        QPoint at = cell(*view, column, 0);
        // A double click arrives as a press and release, then the double click event in place of a
        // second press, and one more release. The view gets the whole sequence, as it would from a
        // user.
        sendMouse(view->viewport(), QEvent::MouseButtonPress, at);
        sendMouse(view->viewport(), QEvent::MouseButtonRelease, at);
        sendMouse(view->viewport(), QEvent::MouseButtonDblClick, at);
        sendMouse(view->viewport(), QEvent::MouseButtonRelease, at);
    };
    // The column clicked and the text selected; underscores and digits are
    // word characters.
    struct {
        int32_t column;
        const char* selected;
    } const clicks[] = {
        {5, "cd"}, {2, ""}, {6, "+"}, {11, "my_var"}, {13, "my_var"}, {16, "my_var"}, {18, "x2_"},
    };
    // The rows share one view, so the order matters: the click on a blank comes after "cd" was
    // selected and shows that the old selection goes. Of "+=" just the mark under the mouse is
    // taken.
    for (const auto& c : clicks) {
        doubleClick(c.column);
        EXPECT_EQ(view->selectedText().view(), c.selected) << c.column;
        EXPECT_EQ(view->hasSelection(), *c.selected != 0) << c.column;
    }
}

// What a selection newly covers is drawn again: the lines between its old
// and its new end.
TEST_F(sourceViewTest, ExtendingASelectionRepaintsTheLinesItNowCovers)
{
    struct paintSpy : QObject {
        QRegion painted;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                painted += static_cast<QPaintEvent*>(event)->region();
            // Returning false passes the event on, so the viewport still paints itself.
            return false;
        }
    } spy;
    CSourceViewMfc* view = open("one\ntwo\nthree\nfour");
    view->setSelectionPoint(3, 0);
    view->extendSelection(1, 1);
    // Paint events still waiting from opening the view and from the first selection are handled
    // before the spy is installed. Otherwise they would count as repaints of the extension.
    QApplication::processEvents();
    view->viewport()->installEventFilter(&spy);
    view->extendSelection(4, 2);
    QApplication::processEvents();
    view->viewport()->removeEventFilter(&spy);
    EXPECT_TRUE(spy.painted.contains(cell(*view, 3, 1)));
    EXPECT_TRUE(spy.painted.contains(cell(*view, 2, 2)));
}

TEST_F(sourceViewTest, ADragFromTheMarginSelectsWholeLines)
{
    sourceEditorOptions = sourceOptionMargin;
    CSourceViewMfc* view = open("one\ntwo\nthree\nfour");
    QPoint margin(2, cell(*view, 0, 1).y());
    sendMouse(view->viewport(), QEvent::MouseButtonPress, margin);
    // The line break belongs to the selected line. Selected text has "\r\n" between lines, while
    // the fixture's text() joins them with "\n".
    EXPECT_EQ(view->selectedText().view(), "two\r\n");
    sendMouse(view->viewport(), QEvent::MouseMove, QPoint(2, cell(*view, 0, 2).y()));
    sendMouse(view->viewport(), QEvent::MouseButtonRelease, QPoint(2, cell(*view, 0, 2).y()));
    EXPECT_EQ(view->selectedText().view(), "two\r\nthree\r\n");
    // As the break after "three" is selected too, the caret ends at the start of the line below.
    EXPECT_EQ(view->caret, (CSourcePosition{0, 3}));
}

TEST_F(sourceViewTest, ABlockCopiedAndPastedLinesUpAtOneDisplayColumn)
{
    CSourceViewMfc* view = open("abcdef\nab\n\tcdefg\n\n\n");
    view->blockSelection = 1;
    view->setSelectionPoint(1, 0);
    view->extendSelection(2, 2);
    ASSERT_TRUE(view->copy());
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    EXPECT_EQ(data->text().toStdString(), "bcde\r\nb\r\n\tc\r\n");
    EXPECT_TRUE(data->hasFormat(sourceViewColTextFormat));
    view->clearSelection();
    // The three lines from here on are empty, so column 2 is virtual space on each of them. Every
    // pasted row gets two blanks in front to stand at the same column.
    view->moveCaret(2, 3, 0);
    ASSERT_TRUE(view->paste());
    EXPECT_EQ(text(), "abcdef\nab\n\tcdefg\n  bcde\n  b\n  \tc");
    // The three rows and their padding are one undo step.
    document->undo();
    EXPECT_EQ(text(), "abcdef\nab\n\tcdefg\n\n\n");
}

TEST_F(sourceViewTest, CutWithoutASelectionReportsItAndCutPasteRoundTrips)
{
    CSourceViewMfc* view = open("hello world");
    EXPECT_FALSE(view->cut());
    EXPECT_EQ(user.lastMessage().text, "Clipboard error: 1 (1).");
    EXPECT_EQ(user.lastMessage().icon, gicon::error);
    view->setSelectionPoint(5, 0);
    view->extendSelection(11, 0);
    ASSERT_TRUE(view->cut());
    EXPECT_EQ(text(), "hello");
    // The block format marks copied blocks; a stream selection such as " world" must not carry it,
    // or it could not be told from a block when pasted.
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasFormat(sourceViewColTextFormat));
    view->moveCaret(0, 0, 0);
    ASSERT_TRUE(view->paste());
    EXPECT_EQ(text(), " worldhello");
}

// Copy or Cut with nothing selected says so and leaves the clipboard as it
// was.
TEST_F(sourceViewTest, CopyOrCutWithoutASelectionKeepsTheClipboard)
{
    CSourceViewMfc* view = open("hello world");
    const struct {
        const char* name;
        int (CSourceView::*command)();
    } commands[] = {{"copy", &CSourceView::copy}, {"cut", &CSourceView::cut}};
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        QGuiApplication::clipboard()->setText("kept");
        // Messages pile up in the responder, so the list is emptied for each command to make the
        // count of one meaningful.
        user.messages.clear();
        EXPECT_EQ((view->*c.command)(), 0);
        ASSERT_EQ(user.messages.size(), 1u);
        // Finding the text at position 0 means that the message starts with it; the number in
        // parentheses is left open.
        EXPECT_EQ(user.lastMessage().text.rfind("Clipboard error: 1 (", 0), 0u) << user.lastMessage().text;
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
        EXPECT_EQ(text(), "hello world");
    }
}

TEST_F(sourceViewTest, AFailedCommandIsReportedAndChangesNothing)
{
    // 1024 characters fill a line, so a single "y" more is refused.
    CSourceViewMfc* view = open(std::string(1024, 'x'));
    view->moveCaret(3, 0, 0);
    type(*view, "y");
    EXPECT_EQ(user.lastMessage().text, "Command failed. Maximum line length exceeded.");
    document->readOnly = 1;
    pressKey(view, Qt::Key_Delete);
    EXPECT_EQ(user.lastMessage().text, "Command failed. Document is read-only.");
    EXPECT_EQ(text(), std::string(1024, 'x'));
}

// Paints the viewport into an image of the same size, so a viewport point such as one from cell()
// can be used directly as a pixel position.
QImage rendered(CSourceViewMfc& view)
{
    QImage image(view.viewport()->size(), QImage::Format_RGB32);
    view.viewport()->render(&image);
    return image;
}

TEST_F(sourceViewTest, BookmarksShowAsAMarginMarkOrAsAColouredLine)
{
    sourceEditorHighlightColour = rgbColour(255, 0, 0);
    CSourceViewMfc* view = open("marked\nplain");
    document->toggleBookmark(0);
    QImage whole = rendered(*view);
    // Column 20 is far behind the end of "marked", which shows that the colour runs across the
    // line and not just behind its text.
    EXPECT_EQ(whole.pixelColor(cell(*view, 20, 0)), QColor(255, 0, 0));
    EXPECT_NE(whole.pixelColor(cell(*view, 20, 1)), QColor(255, 0, 0));

    sourceEditorOptions = sourceOptionMargin;
    // The margin was switched on after the view was made, so the view is told to update before it
    // is drawn again.
    view->OnUpdate(nullptr, 0, nullptr);
    QImage margin = rendered(*view);
    QPoint middle(2 * view->charWidth, view->lineHeight / 2);
    EXPECT_EQ(margin.pixelColor(middle), QColor(255, 0, 0));
    EXPECT_NE(margin.pixelColor(cell(*view, 20, 0)), QColor(255, 0, 0));
}

TEST_F(sourceViewTest, TheSelectionIsDrawnOnTheHighlightAsAStreamOrABlock)
{
    CSourceViewMfc* view = open("abcdef\nab\nabcdef");
    QColor highlight = sourceColour(systemColourRef(sysColourIndexHighlight));
    auto at = [&](const QImage& image, int32_t column, int32_t line) {
        // This reads the top left pixel of the cell, where background is expected and not the
        // stroke of a letter.
        return image.pixelColor(view->positionToPoint(column, line));
    };
    view->setSelectionPoint(4, 0);
    view->extendSelection(1, 2);
    QImage stream = rendered(*view);
    EXPECT_NE(at(stream, 3, 0), highlight);
    EXPECT_EQ(at(stream, 4, 0), highlight);
    // "abcdef" fills columns 0 to 5. The selected break is drawn as one more cell at 6, and
    // nothing is highlighted from 7 on.
    EXPECT_EQ(at(stream, 6, 0), highlight); // the line break
    EXPECT_NE(at(stream, 7, 0), highlight);
    EXPECT_EQ(at(stream, 0, 2), highlight);
    EXPECT_NE(at(stream, 1, 2), highlight);

    view->blockSelection = 1;
    view->setSelectionPoint(1, 0);
    view->extendSelection(4, 2);
    QImage block = rendered(*view);
    EXPECT_NE(at(block, 0, 1), highlight);
    EXPECT_EQ(at(block, 1, 1), highlight);
    EXPECT_EQ(at(block, 3, 1), highlight); // past the end of a short line
    EXPECT_NE(at(block, 4, 1), highlight);
}

TEST_F(sourceViewTest, KeysMoveToLineAndDocumentEndsAndFocusKeepsTheCaretInTheText)
{
    CSourceViewMfc* view = open("first\nsecond line");
    pressKey(view, Qt::Key_End);
    EXPECT_EQ(view->caret, (CSourcePosition{5, 0}));
    pressKey(view, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(view->caret, (CSourcePosition{11, 1}));
    pressKey(view, Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(view->selectedText().view(), "second line");
    pressKey(view, Qt::Key_Escape);
    EXPECT_FALSE(view->hasSelection());
    pressKey(view, Qt::Key_Insert);
    EXPECT_TRUE(sourceEditorOverwrite);
    type(*view, "S");
    EXPECT_EQ(text(), "first\nSecond line");

    view->extendSelection(4, 1);
    view->onKillFocus();
    // The line holding the caret and the selection is deleted while the view has no focus. On
    // getting it back, the caret must be put inside the remaining text, at the end of "first".
    document->deleteLines(1, 1);
    view->onSetFocus();
    EXPECT_EQ(view->caret, (CSourcePosition{5, 0}));
    EXPECT_FALSE(view->hasSelection());
}

TEST_F(sourceViewTest, AFixedMarginHidesTextAndCaretScrolledUnderIt)
{
    sourceEditorOptions = sourceOptionMargin | sourceOptionFixedMargin;
    CSourceViewMfc* view = open(std::string(60, 'W'));
    view->moveCaret(2, 0, 0);
    EXPECT_TRUE(view->caretShape().visible());
    // Scrolling by 3 columns puts column 2, where the caret stands, to the left of the visible
    // text and so under the margin.
    view->scrollTo(3, 0);
    EXPECT_FALSE(view->caretShape().visible());
    EXPECT_EQ(view->caretHiddenInMargin, 1);
    QImage image = rendered(*view);
    QColor background = image.pixelColor(1, view->lineHeight * 3);
    for (int x = 0; x < view->marginWidth() - 1; ++x) {
        for (int y = 0; y < view->lineHeight; ++y)
            ASSERT_EQ(image.pixelColor(x, y), background) << x << "," << y;
    }
    view->scrollTo(0, 0);
    EXPECT_TRUE(view->caretShape().visible());
}

// Records where the view puts each piece of text on the screen.
class drawnTextView : public CSourceViewMfc {
public:
    using CSourceViewMfc::CSourceViewMfc;

    struct output {
        int x;
        int y;
        std::string text;
    };

    void textOut(CSourceDrawState& state, int x, int y, const char* text, int length) override
    {
        if (!state.printing)
            outputs.push_back({x, y, std::string(text, size_t(length))});
        // The text is still drawn by the base class, so the spy does not change what the view
        // shows.
        CSourceViewMfc::textOut(state, x, y, text, length);
    }

    std::vector<output> outputs;
};

// Scrolled sideways and down, every line is drawn shifted alike: each piece
// of text lands on the cells of the columns it comes from, where the caret
// and the mouse find them.
TEST_F(sourceViewTest, EveryLineOfAScrolledViewIsDrawnAtItsColumns)
{
    std::vector<std::string> lines;
    std::string all;
    for (int l = 0; l < 8; ++l) {
        std::string line;
        for (int i = 0; i < 60; ++i)
            line.push_back(char('a' + (i + 7 * l) % 26));
        all += (l ? "\n" : "") + line;
        lines.push_back(line + " "); // the blank that stands for the line break
    }
    const unsigned margins[] = {0, sourceOptionMargin, sourceOptionMargin | sourceOptionFixedMargin};
    for (unsigned options : margins) {
        SCOPED_TRACE(options);
        sourceEditorOptions = options;
        // open() makes the document with a plain view; the recording view is then added to the
        // same document, after the margin option was set.
        open(all);
        auto* view = addView<drawnTextView>(40, 5);
        view->scrollTo(3, 1);
        int32_t column = 0, line = 0;
        view->getScrollPosition(column, line);
        ASSERT_EQ(column, 3);
        ASSERT_EQ(line, 1);
        // The x of display column 0, which lies off to the left after the scroll. Without a margin
        // it is -3 character widths, so a piece drawn at x = 0 comes from column 3.
        int origin = ((options ? view->marginColumns : 0) - 3) * view->charWidth;
        rendered(*view);
        std::set<int32_t> drawn;
        for (const auto& out : view->outputs) {
            int32_t at = 1 + out.y / view->lineHeight;
            int32_t from = (out.x - origin) / view->charWidth;
            ASSERT_EQ(view->positionToPoint(from, at), QPoint(out.x, out.y)) << out.text;
            ASSERT_LT(size_t(at), lines.size());
            // This also keeps the substr() below within the line, as it throws when the start lies
            // behind the end.
            ASSERT_LE(size_t(from) + out.text.size(), lines[size_t(at)].size()) << out.text;
            EXPECT_EQ(lines[size_t(at)].substr(size_t(from), out.text.size()), out.text) << "line " << at;
            drawn.insert(at);
        }
        EXPECT_EQ(drawn, (std::set<int32_t>{1, 2, 3, 4, 5, 6}));
    }
}

} // namespace
