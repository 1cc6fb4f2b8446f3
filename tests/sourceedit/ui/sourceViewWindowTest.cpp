/*
 * These tests cover what surrounds the text view: finding and replacing, drag and drop, printing,
 * going to a line, command states, error texts, and opening and saving files. Small fixtures built
 * on sourceViewTest fill in the dialogs, send the drop events or direct the printing into a PDF
 * file. A view class that overrides the drawing methods records what is printed before passing it
 * on. Modal dialogs are answered by the fixture's responder, whose scripts and answers must be
 * queued before the call that opens the dialog. The messages it collects stay until a test clears
 * them, so counts run on within a test.
 */
#include "sourceViewFixture.h"

#include "shell/commandIds.h"
#include "sourceedit/ui/CFindReplaceDialog.h"
#include "sourceedit/ui/CGoToLineDialog.h"

#include <QDropEvent>
#include <QMimeData>
#include <QPrinter>
#include <QScrollBar>
#include <algorithm>
#include <filesystem>
#include <set>
#include <fstream>
#include <unistd.h>

namespace {

// dialog() and select() both work on the member view, so a test must assign it from open() before
// it calls them.
class findTest : public sourceViewTest {
protected:
    CFindReplaceDialog* dialog(bool replace, const char* find, bool down = true)
    {
        // The view opens the dialog, but it is fetched through a static method, as there is one
        // find dialog at a time for the views together.
        view->openFindDialog(replace);
        CFindReplaceDialog* d = CSourceViewMfc::findDialog();
        d->setControlText(CFindReplaceDialog::findWhatId, find);
        if (!replace)
            d->checkRadioButton(CFindReplaceDialog::upId, CFindReplaceDialog::downId,
                                down ? CFindReplaceDialog::downId : CFindReplaceDialog::upId);
        return d;
    }
    void select(int32_t c1, int32_t l1, int32_t c2, int32_t l2)
    {
        // The caret ends at the second position, so the order of the arguments decides at which
        // end of the selection it stands.
        view->moveCaret(c1, l1, 0);
        view->extendSelection(c2, l2);
    }
    CSourceViewMfc* view = nullptr;
};

TEST_F(findTest, FindNextStartsBeyondTheSelectionInItsDirectionAndNeverWraps)
{
    view = open("ab ab ab");
    select(3, 0, 5, 0);
    // The three hits are at 0, 3 and 6, and the middle one is selected. Searching down must give 6
    // and searching up must give 0, not the selected one again.
    dialog(false, "ab")->sendCommand(IDOK);
    EXPECT_EQ(view->selStart, (CSourcePosition{6, 0}));
    select(3, 0, 5, 0);
    dialog(false, "ab", false)->sendCommand(IDOK);
    EXPECT_EQ(view->selStart, (CSourcePosition{0, 0}));
    // The caret is placed at the end of the hit even when the search went up.
    EXPECT_EQ(view->caret, (CSourcePosition{2, 0}));
    EXPECT_TRUE(user.messages.empty());

    view->moveCaret(0, 0, 0);
    dialog(false, "ab", false)->sendCommand(IDOK);
    EXPECT_EQ(user.lastMessage().text, "Cannot find the string 'ab'");
    EXPECT_EQ(user.lastMessage().icon, gicon::none);
    // The last hit is selected and nothing follows it, so the search fails with a second message
    // and does not go round to column 0. The old selection is dropped.
    select(6, 0, 8, 0);
    dialog(false, "ab")->sendCommand(IDOK);
    EXPECT_EQ(user.messages.size(), 2u);
    EXPECT_FALSE(view->hasSelection());
    view->moveCaret(0, 0, 0);
    // Find again repeats the last search, "ab" downwards. With no selection, a hit that starts
    // right at the caret counts, so column 0 is found and not 3.
    view->onCommand(commandIds::findAgain);
    EXPECT_EQ(view->selStart, (CSourcePosition{0, 0}));
}

TEST_F(findTest, ReplaceReplacesOnlyTheOccurrenceItStartsOn)
{
    view = open("cat dog cat cat");
    select(0, 0, 3, 0);
    CFindReplaceDialog* d = dialog(true, "cat");
    d->setControlText(CFindReplaceDialog::replaceWithId, "cow");
    // The selection is an occurrence, so it is replaced and the next one, at column 8, is
    // selected. "cow" is as long as "cat", so the later columns do not shift.
    d->sendCommand(CFindReplaceDialog::replaceId);
    EXPECT_EQ(text(), "cow dog cat cat");
    EXPECT_EQ(view->selStart, (CSourcePosition{8, 0}));
    // "dog" does not match, so Replace changes nothing and just goes to the next occurrence.
    select(4, 0, 7, 0);
    d->sendCommand(CFindReplaceDialog::replaceId);
    EXPECT_EQ(text(), "cow dog cat cat");
    EXPECT_EQ(view->selStart, (CSourcePosition{8, 0}));
}

TEST_F(findTest, ReplaceAllInASelectionStaysInsideItAndUndoesAtOnce)
{
    view = open("a a\na a\na a");
    select(2, 0, 1, 2);
    CFindReplaceDialog* d = dialog(true, "a");
    d->setControlText(CFindReplaceDialog::replaceWithId, "bb");
    d->sendCommand(CFindReplaceDialog::replaceAllId);
    EXPECT_EQ(text(), "a bb\nbb bb\nbb a");
    // All four replacements go back with a single undo.
    document->undo();
    EXPECT_EQ(text(), "a a\na a\na a");
    view->clearSelection();
    d->setControlText(CFindReplaceDialog::findWhatId, "zz");
    d->sendCommand(CFindReplaceDialog::replaceAllId);
    EXPECT_EQ(user.lastMessage().text, "Cannot find the string 'zz'");
    EXPECT_EQ(user.lastMessage().icon, gicon::none);
}

TEST_F(findTest, OneFindDialogAtATimeStartingWithASelectionOnOneLine)
{
    view = open("alpha beta\ngamma");
    select(6, 0, 10, 0);
    view->onCommand(commandIds::find);
    CFindReplaceDialog* find = CSourceViewMfc::findDialog();
    EXPECT_EQ(find->findText().view(), "beta");
    // The command is given again while the dialog is open, which must keep the same dialog and not
    // open a second.
    view->onCommand(commandIds::find);
    EXPECT_EQ(CSourceViewMfc::findDialog(), find);
    find->sendCommand(IDOK);
    // This selection runs over a line break, so it is not proposed as the text to find. The dialog
    // shows "beta" from the last search instead.
    select(0, 0, 2, 1);
    view->onCommand(commandIds::replace);
    CFindReplaceDialog* replace = CSourceViewMfc::findDialog();
    EXPECT_TRUE(replace->isReplace());
    EXPECT_EQ(replace->findText().view(), "beta");
    EXPECT_FALSE(find->isVisible());
}

class dragTest : public sourceViewTest {
protected:
    // Enter, move and drop at a display column and line of the view.
    void dropAt(CSourceViewMfc& target, const QMimeData* data, int32_t column, int32_t line, Qt::DropAction action)
    {
        // The point is one pixel inside the cell and half a line down, so it does not fall on the
        // border to a neighbouring cell or line.
        QPoint at = target.positionToPoint(column, line) + QPoint(1, target.lineHeight / 2);
        QDragEnterEvent enter(at, action, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target.viewport(), &enter);
        QDropEvent drop(QPointF(at), action, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target.viewport(), &drop);
        // This is the action the source of a drag gets to hear. A refused drop must come out as
        // IgnoreAction, since the tests hand the result to endDrag(), and a move reported by
        // mistake would cost the source its text.
        result = drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    }
    Qt::DropAction result = Qt::IgnoreAction;
};

TEST_F(dragTest, AMovedSelectionIsUndoneInOneStepAndACopyLeavesTheOriginal)
{
    CSourceViewMfc* view = open("one two three");
    view->setSelectionPoint(4, 0);
    view->extendSelection(8, 0);
    // The test owns the data that beginDrag() returns and keeps it alive until the drop is done.
    std::unique_ptr<QMimeData> data(view->beginDrag());
    dropAt(*view, data.get(), 13, 0, Qt::MoveAction);
    // Columns 4 to 8 are "two " with its blank, so "one " and "three" close up and the moved text
    // follows at the end, still selected. Insertion and removal are a single undo step.
    view->endDrag(result, QPoint());
    EXPECT_EQ(text(), "one threetwo ");
    EXPECT_EQ(view->selectedText().view(), "two ");
    document->undo();
    EXPECT_EQ(text(), "one two three");

    view->setSelectionPoint(0, 0);
    view->extendSelection(4, 0);
    data.reset(view->beginDrag());
    dropAt(*view, data.get(), 13, 0, Qt::CopyAction);
    view->endDrag(result, QPoint());
    EXPECT_EQ(text(), "one two threeone ");
}

TEST_F(dragTest, ADropOntoTheDraggedTextChangesNothing)
{
    CSourceViewMfc* view = open("one two three");
    view->setSelectionPoint(4, 0);
    view->extendSelection(8, 0);
    std::unique_ptr<QMimeData> data(view->beginDrag());
    dropAt(*view, data.get(), 5, 0, Qt::MoveAction);
    EXPECT_EQ(result, Qt::IgnoreAction);
    // The drop was refused because it fell on the dragged text itself. The drag then ends like a
    // plain click: the caret goes to column 5 and the selection is gone.
    view->endDrag(result, view->positionToPoint(5, 0));
    EXPECT_EQ(text(), "one two three");
    EXPECT_EQ(view->caret, (CSourcePosition{5, 0}));
    EXPECT_FALSE(view->hasSelection());
}

// Dragging near the foot of the view scrolls it down, not sideways; near
// the right edge it scrolls right.
TEST_F(dragTest, ADragNearAnEdgeScrollsTowardsThatEdgeOnly)
{
    std::string lines;
    // 60 lines of 120 characters are larger than the view of 40 by 10 both ways, so there is room
    // to scroll down and to the right.
    for (int i = 0; i < 60; ++i)
        lines += std::string(120, char('a' + i % 26)) + "\n";
    CSourceViewMfc* view = open(lines);
    view->setSelectionPoint(0, 0);
    view->extendSelection(3, 0);
    std::unique_ptr<QMimeData> data(view->beginDrag());
    // Starting at column 20 leaves room to the left too, so a wrong sideways scroll in either
    // direction would show.
    view->scrollTo(20, 0);
    // Entering near an edge is enough to scroll the view. The leave event ends that drag, so the
    // next call starts afresh from another edge.
    auto dragTo = [&](const QPoint& at) {
        QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &enter);
        QDragLeaveEvent leave;
        QApplication::sendEvent(view->viewport(), &leave);
    };
    const QRect area = view->viewport()->rect();
    // The point is near the foot but in the middle of the width, so just one edge is close. The
    // second call does the same for the right edge.
    dragTo(QPoint(area.center().x(), area.bottom() - 1));
    int32_t column = 0, line = 0;
    view->getScrollPosition(column, line);
    EXPECT_EQ(column, 20);
    EXPECT_GT(line, 0);
    dragTo(QPoint(area.right() - 1, area.center().y()));
    int32_t right = 0, same = 0;
    view->getScrollPosition(right, same);
    EXPECT_GT(right, 20);
    EXPECT_EQ(same, line);
    view->endDrag(Qt::IgnoreAction, QPoint());
}

TEST_F(dragTest, ABlockDroppedInAnotherDocumentLinesUpAndAReadOnlyOneRefuses)
{
    CSourceViewMfc* view = open("abcd\nefgh\nijkl");
    view->blockSelection = 1;
    view->setSelectionPoint(1, 0);
    // The block is columns 1 and 2 of the first two lines, "bc" over "fg".
    view->extendSelection(3, 1);
    std::unique_ptr<QMimeData> data(view->beginDrag());
    CSourceDocMfc& other = anotherDocument();
    other.insertText({0, 0}, "xy\nz");
    // addView() leaves the first view and its document open and shows the other document in a
    // second view.
    auto* target = addView<CSourceViewMfc>(40, 10, &other);
    dropAt(*target, data.get(), 1, 0, Qt::MoveAction);
    view->endDrag(result, QPoint());
    // The rows go in at column 1 of each line: "x" + "bc" + "y", and "z" + "fg", which fits right
    // behind the "z". The move takes both rows out of the source and leaves "ad" and "eh".
    EXPECT_EQ(other.getText({0, 0}, {3, 1}).view(), "xbcy\r\nzfg");
    EXPECT_EQ(text(), "ad\neh\nijkl");

    other.readOnly = 1;
    view->setSelectionPoint(0, 2);
    view->extendSelection(2, 2);
    data.reset(view->beginDrag());
    dropAt(*target, data.get(), 0, 0, Qt::MoveAction);
    EXPECT_EQ(user.lastMessage().text, "Command failed. Document is read-only.");
    // The refused drop is reported as ignored, so the source is not told that its text was moved.
    EXPECT_EQ(result, Qt::IgnoreAction);
}

// Records what printing puts on paper, page by page.
class printingView : public CSourceViewMfc {
public:
    using CSourceViewMfc::CSourceViewMfc;

    struct output {
        int page;
        int y;
        std::string text;
    };

    void textOut(CSourceDrawState& state, int x, int y, const char* text, int length) override
    {
        if (state.printing)
            outputs.push_back({page, y, std::string(text, size_t(length))});
        CSourceViewMfc::textOut(state, x, y, text, length);
    }
    void printPageNumber(int number, QPainter& dc, const CSourcePrintDevice& device, const QRect& rect) override
    {
        // The number is kept before the page number is drawn, and text recorded afterwards is
        // filed under it. The records are right as long as this call comes before the text of its
        // page.
        page = number;
        CSourceViewMfc::printPageNumber(number, dc, device, rect);
    }
    void drawWrapMark(QPainter& dc, int x, int y) override
    {
        // Marks are counted over several print runs, as clearing outputs does not reset them.
        ++marks;
        CSourceViewMfc::drawWrapMark(dc, x, y);
    }

    // The printed line numbers in order.
    std::vector<std::string> numbers() const
    {
        std::vector<std::string> out;
        for (const output& o : outputs) {
            // A line number is drawn as a piece of its own, such as "12: ". Source text with the
            // same ending would be taken for a number, so the printed documents must not contain
            // any.
            if (o.text.size() > 2 && o.text.substr(o.text.size() - 2) == ": ")
                out.push_back(o.text);
        }
        return out;
    }
    // Printed lines that show text of the given character.
    int linesOf(char c) const
    {
        // A printed line may be drawn in several pieces, so pieces at the same height on the same
        // page count once. The page is part of the key because heights repeat from page to page.
        std::set<std::pair<int, int>> rows;
        for (const output& o : outputs) {
            if (o.text.find(c) != std::string::npos)
                rows.insert({o.page, o.y});
        }
        return static_cast<int>(rows.size());
    }

    std::vector<output> outputs;
    int page = 0;
    int marks = 0;
};

class printTest : public sourceViewTest {
protected:
    void SetUp() override
    {
        sourceViewTest::SetUp();
        // The process id in the name keeps test processes that run side by side from writing to
        // the same file.
        pdf = (std::filesystem::temp_directory_path() / ("sourcePrint-" + std::to_string(::getpid()) + ".pdf"))
                  .string();
        // PDF output lets the tests print without a printer being installed.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    }
    void TearDown() override
    {
        // Some tests print nothing and leave no file. remove() then returns false and reports no
        // error.
        std::filesystem::remove(pdf);
        sourceViewTest::TearDown();
    }
    printingView* openPrinting(const std::string& content)
    {
        open(content);
        // open() has already made a plain view of the document; this second one does the recording
        // and has the focus.
        return addView<printingView>();
    }
    // The columns of a printed line less one, as the layout counts them.
    int columnLimit(printingView& view)
    {
        QRect area;
        view.getPrintArea(CSourceViewMfc::printDevice(printer), 0.75, 0.75, 0.75, 0.75, area);
        // beginPrinting() comes before the character width is read. As an example, an area 1000
        // wide with characters 10 wide and no line numbers gives 1000 / 10 - 1 = 99, and a full
        // printed line then holds limit + 1 = 100 characters.
        view.beginPrinting(printer);
        return (area.width() - view.getLineNumberWidth()) / view.printCharWidth - 1;
    }

    std::string pdf;
    QPrinter printer{QPrinter::HighResolution};
};

TEST_F(printTest, EverySourceLineGetsItsNumberOnce)
{
    sourceEditorOptions = sourceOptionPrintLineNumbers;
    std::string lines = "x";
    for (int i = 1; i < 120; ++i)
        lines.append("\nx");
    printingView* view = openPrinting(lines);
    // The second argument asks for the selection alone when true; false prints the whole document.
    ASSERT_TRUE(view->print(printer, false));
    std::vector<std::string> expected;
    for (int i = 1; i <= 120; ++i)
        expected.push_back(std::to_string(i) + ": ");
    EXPECT_EQ(view->numbers(), expected);
    EXPECT_GT(view->page, 1);
    // The number column is as wide as the largest number and its ": ", here three digits for 120
    // and two more characters.
    EXPECT_EQ(view->getLineNumberWidth(), 5 * view->printCharWidth);
    EXPECT_GT(std::filesystem::file_size(pdf), 0u);
}

TEST_F(printTest, ALongLineWrapsAndTheMarkTakesTheLastColumn)
{
    printingView* view = openPrinting("");
    int limit = columnLimit(*view);
    // The text is exactly two full printed lines. With a limit of 99 that is 200 characters, 100
    // on each line, so nothing is left over and no mark is drawn.
    setText(std::string(size_t(2 * (limit + 1)), 'w'));
    ASSERT_TRUE(view->print(printer, false));
    EXPECT_EQ(view->linesOf('w'), 2);
    EXPECT_EQ(view->marks, 0);

    sourceEditorOptions = sourceOptionPrintWrapMark;
    view->outputs.clear();
    // A line that goes on now gives its last column to the mark. The same 200 characters take 99 +
    // 99 + 2, which makes three lines, and the first two carry a mark.
    ASSERT_TRUE(view->print(printer, false));
    EXPECT_EQ(view->linesOf('w'), 3);
    EXPECT_EQ(view->marks, 2);
}

TEST_F(printTest, ALineCutAtTheBottomGoesOnAtTheTopOfTheNextPageWithoutANumber)
{
    sourceEditorOptions = sourceOptionPrintLineNumbers;
    printingView* view = openPrinting("");
    // columnLimit() also begins printing on the view, and the line height used below is read after
    // that.
    int limit = columnLimit(*view);
    QRect area;
    view->getPrintArea(CSourceViewMfc::printDevice(printer), 0.75, 0.75, 0.75, 0.75, area);
    int perPage = area.height() / view->printLineHeight;
    std::string lines;
    // One line less than fits on a page is filled with "s". The long line then starts on the last
    // line of page 1 and must go on overleaf.
    for (int i = 1; i < perPage; ++i)
        lines.append("s\n");
    lines.append(std::string(size_t(3 * (limit + 1)), 'w'));
    setText(lines);
    ASSERT_TRUE(view->print(printer, false));
    EXPECT_EQ(view->page, 2);
    std::string last = view->numbers().back();
    // No number follows that of the long line, so its continuation on page 2 did not get one.
    EXPECT_EQ(last, std::to_string(perPage) + ": ");
    auto firstOnPage2 = std::find_if(view->outputs.begin(), view->outputs.end(),
                                     [](const printingView::output& o) { return o.page == 2; });
    ASSERT_NE(firstOnPage2, view->outputs.end());
    // The first piece on the new page is text of the long line, not a number or a blank in the
    // place of one.
    EXPECT_EQ(firstOnPage2->text.front(), 'w');
}

TEST_F(printTest, PrintingTheSelectionPrintsItsWholeLinesAndBadMarginsPrintNothing)
{
    sourceEditorOptions = sourceOptionPrintLineNumbers;
    std::string lines = "line";
    for (int i = 1; i < 20; ++i)
        lines.append("\nline");
    printingView* view = openPrinting(lines);
    view->setSelectionPoint(2, 9);
    view->extendSelection(1, 11);
    ASSERT_TRUE(view->print(printer, true));
    EXPECT_EQ(view->numbers(), (std::vector<std::string>{"10: ", "11: ", "12: "}));

    // Page margins of 25 mm on each side are refused, and the check comes before any text is
    // drawn. The records of the first run are cleared so that this can be seen.
    printer.setPageMargins(QMarginsF(25, 25, 25, 25), QPageLayout::Millimeter);
    view->outputs.clear();
    EXPECT_FALSE(view->print(printer, false));
    EXPECT_EQ(user.lastMessage().text, "Invalid printing margins.");
    EXPECT_TRUE(view->outputs.empty());
}

TEST_F(printTest, ThePrintCommandOffersTheSelectionOnlyWhenThereIsOne)
{
    printingView* view = openPrinting("text");
    std::vector<bool> offered;
    // The runner stands in for the print dialog. It notes whether a selection was offered and
    // returns false, as if cancelled, so nothing is printed.
    CSourceViewMfc::setPrintDialogRunner([&](QPrinter&, bool selectionAvailable, bool&) {
        offered.push_back(selectionAvailable);
        return false;
    });
    view->onCommand(commandIds::print);
    view->setSelectionPoint(0, 0);
    view->extendSelection(2, 0);
    view->onCommand(commandIds::print);
    // The runner is set for the class, not for one view, and it refers to the local vector. It
    // must be taken out again before the test ends.
    CSourceViewMfc::setPrintDialogRunner({});
    EXPECT_EQ(offered, (std::vector<bool>{false, true}));
    EXPECT_TRUE(view->outputs.empty());
}

TEST_F(sourceViewTest, BothScrollBarsStayWhenTheDocumentFits)
{
    CSourceViewMfc* view = open("short");
    resize(*view, 200, 60);
    EXPECT_TRUE(view->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(view->verticalScrollBar()->isVisible());
    // With the text smaller than the view there is nothing to scroll, so the bar is shown with an
    // empty range.
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 0);
}

TEST_F(sourceViewTest, GoToLineRefusesNumbersOutsideTheDocumentAndSelectsTheLineItGoesTo)
{
    CSourceViewMfc* view = open("a\nb\nc\nd\ne");
    view->moveCaret(0, 3, 0);
    // The dialog proposes the caret's line, counted from 1.
    user.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(d.controlText(CGoToLineDialog::lineNumberId).view(), "4");
        d.setControlText(CGoToLineDialog::lineNumberId, "0");
        d.sendCommand(IDOK);
    });
    for (const char* typed : {"6", "3"}) {
        // The text is captured by value because the script runs inside goToLine(), after this loop
        // has ended.
        user.scripts.push_back([typed](CDialog& d) {
            d.setControlText(CGoToLineDialog::lineNumberId, typed);
            d.sendCommand(IDOK);
        });
    }
    // One call plays the three scripts in order. 0 and 6 are outside 1 to 5 and bring one message
    // each, then 3 is accepted.
    view->goToLine();
    ASSERT_EQ(user.messages.size(), 2u);
    EXPECT_EQ(user.messages[0].text, "Please enter a line number between 1 and 5.");
    EXPECT_EQ(user.messages[1].promptId, 10069);
    EXPECT_EQ(view->selectedText().view(), "c\r\n");
    EXPECT_EQ(view->caret, (CSourcePosition{0, 2}));
}

// Cancel leaves the caret and the selection where they were, whatever was
// typed in the dialog before it.
TEST_F(sourceViewTest, GoToLineCancelledLeavesTheCaretAndSelection)
{
    // The last text of a row is typed and then cancelled, while an earlier one is confirmed first.
    // In the last row 0 is refused, so the dialog is still there to take the 3 and the cancel.
    const std::vector<const char*> typings[] = {{}, {"2"}, {"5"}, {"9"}, {"0", "3"}};
    for (const std::vector<const char*>& typed : typings) {
        SCOPED_TRACE(typed.empty() ? "nothing typed" : typed.back());
        CSourceViewMfc* view = open("alpha\nbeta\ngamma\ndelta\nepsilon");
        view->moveCaret(1, 2, 0);
        view->extendSelection(4, 3);
        const gstr selected = view->selectedText();
        const CSourcePosition caret = view->caret;
        // Capturing the row by reference is fine here, as goToLine() runs the script within the
        // same pass of the loop.
        user.scripts.push_back([&typed](CDialog& d) {
            for (const char* text : typed) {
                d.setControlText(CGoToLineDialog::lineNumberId, text);
                // This compares pointers, not characters, which picks out the last entry as long
                // as the texts in a row differ.
                if (text != typed.back())
                    d.sendCommand(IDOK);
            }
            d.sendCommand(IDCANCEL);
        });
        view->goToLine();
        EXPECT_EQ(view->caret, caret);
        EXPECT_EQ(view->selectedText().view(), selected.view());
        user.messages.clear();
    }
}

TEST_F(sourceViewTest, CommandsAreEnabledByTheirRules)
{
    CSourceViewMfc* view = open("text\nmore");
    auto enabled = [&](int id) {
        // Each query starts from a new state, so an answer cannot carry over from the command
        // asked about before.
        commandState state;
        state.id = id;
        view->onUpdateCommand(state);
        return state.enabled;
    };
    EXPECT_FALSE(enabled(commandIds::copy));
    EXPECT_FALSE(enabled(commandIds::nextBookmark));
    view->onCommand(commandIds::toggleBookmark);
    EXPECT_TRUE(enabled(commandIds::nextBookmark));
    view->moveCaret(2, 1, 0);
    view->onCommand(commandIds::nextBookmark);
    EXPECT_EQ(view->caret, (CSourcePosition{0, 0}));
    view->extendSelection(3, 0);
    EXPECT_TRUE(enabled(commandIds::cut));

    commandState undo;
    undo.id = commandIds::undo;
    // Undo and redo are asked of the document, not the view. The text that open() put in leaves
    // nothing to undo.
    document->onUpdateCommand(undo);
    EXPECT_FALSE(undo.enabled);
    // "tex" is still selected, so the "Q" replaces it and "Qt" remains. Replacing is a single
    // step, for undo as well as for redo.
    type(*view, "Q");
    document->onUpdateCommand(undo);
    EXPECT_TRUE(undo.enabled);
    document->onCommand(commandIds::undo);
    EXPECT_EQ(text(), "text\nmore");
    document->onCommand(commandIds::redo);
    EXPECT_EQ(text(), "Qt\nmore");
}

TEST_F(sourceViewTest, ErrorsAreReportedInTheTextsOfTheirKind)
{
    CSourceViewMfc* view = open("");
    struct report {
        int operation, documentError, viewError;
        const char* text;
    };
    // A document error with a text of its own goes before the view error, as with 7 and 2 in the
    // second row. Without a document error the operation chooses the wording: view error 2 under
    // operation 5 is a clipboard error. The printing error shows its number in hexadecimal and
    // then in decimal, so 26 reads 1a (26).
    const report reports[] = {
        {0, 5, 0, "Command failed. Maximum line length exceeded."},
        {5, 7, 2, "Command failed. Document is read-only."},
        {6, 0, 3, "Clipboard memory error."},
        {5, 0, 2, "Clipboard error: 2 (2)."},
        {7, 0, 4, "Invalid printing margins."},
        {7, 0, 26, "Printing error: 1a (26)."},
        {0, 6, 0, "Command failed. Doc error 6 (6). View error 0 (0)."},
    };
    for (const report& r : reports) {
        view->reportError(r.operation, r.documentError, r.viewError);
        EXPECT_EQ(user.lastMessage().text, r.text);
    }
}

class documentFiles : public sourceViewTest {
protected:
    std::string write(const std::string& bytes)
    {
        path = (std::filesystem::temp_directory_path() / ("sourceDocMfc-" + std::to_string(::getpid()))).string();
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before the path is handed back. A second call replaces the contents of the
        // same file.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    void TearDown() override
    {
        std::filesystem::remove(path);
        sourceViewTest::TearDown();
    }
    std::string path;
};

TEST_F(documentFiles, OpeningShowsFileErrorsAndTheLongLineNoticeAndNamesTheDocument)
{
    CSourceViewMfc* view = open("old");
    // The length is given because the string would otherwise end at the zero byte. The file with
    // that byte in it is refused.
    EXPECT_FALSE(document->OnOpenDocument(write(std::string("a\0b", 3)).c_str()));
    EXPECT_EQ(user.lastMessage().text, "File error.");
    // The notice about long lines offers OK and Cancel, so the answer has to be waiting before the
    // file is opened.
    user.answers.push_back(ganswer::ok);
    ASSERT_TRUE(document->OnOpenDocument(write(std::string(1500, 'L')).c_str()));
    EXPECT_EQ(user.lastMessage().buttons, gbuttons::okCancel);
    EXPECT_EQ(user.lastMessage().icon, gicon::information);
    // 1500 characters are more than the 1024 a line can hold, so the text is split over two lines.
    EXPECT_EQ(document->getLineCount(), 2);
    EXPECT_EQ(document->pathName().view(), path);
    EXPECT_EQ(document->title().view(), std::filesystem::path(path).filename().string());
    EXPECT_EQ(view->caret, (CSourcePosition{0, 0}));
    EXPECT_FALSE(document->OnOpenDocument("/nonexistent/file"));
    ASSERT_TRUE(document->OnSaveDocument(path.c_str()));
    // The failed open just before left the loaded text in place. Saving writes its 1500 characters
    // and the two bytes of the line break that the split added.
    EXPECT_EQ(std::filesystem::file_size(path), 1502u);
    EXPECT_FALSE(document->isModified());
}

} // namespace
