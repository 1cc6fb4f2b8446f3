/*
 * Drives SCL program windows inside a started editor: program code becomes document lines and goes
 * back, edits mark the station as modified, and help, paste, menu and print commands are routed
 * through the main frame. The fixtures build on one another: sclDocuments starts the application,
 * sclView opens a text in an active window, and sclPrinting adds a printer whose PDF output is
 * read back. Typed text stays in the document until closing, saving all or opening the properties
 * writes it to the program. Answers to dialogs are queued in user before the command that opens
 * them.
 */
#include "sclUiFixture.h"

#include "g2driver/model/g2driver.h"
#include "g2driver/model/g2driverTables.h"
#include "legacy/glegacyDriver.h"
#include "legacy/glegacyParameter.h"
#include "legacy/legacyTables.h"
#include "platform/helpViewer.h"
#include "ports/gserialPort.h"
#include "ports/portTables.h"
#include "registers/gregister.h"
#include "registers/registerTables.h"
#include "scl/gsclTokenizer.h"
#include "scl/ui/CProgramPropertiesDialog.h"
#include "scl/ui/CSclDoc.h"
#include "scl/ui/CSclView.h"
#include "shell/CMainFrame.h"
#include "shell/CMultiDocTemplate.h"
#include "shell/CStationEditorApp.h"
#include "shell/commandIds.h"
#include "sourceedit/ui/CGoToLineDialog.h"
#include "sourceedit/ui/CSourceTokenInfo.h"
#include "support/ui/controlHost.h"
#include "support/ui/pdfText.h"
#include "support/ui/screenshots.h"

#include <QApplication>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QtTest/QTest>
#include <gmock/gmock.h>
#include <memory>

namespace {

void type(QWidget* view, const char* text) { typeText(view, QString::fromLatin1(text)); }

// A started editor: station programs open in windows of its main frame.
struct sclDocuments : sclUiTest {
    void SetUp() override
    {
        app = std::make_unique<CStationEditorApp>();
        ASSERT_TRUE(app->InitInstance({"-nologo"}));
        frame = app->mainFrame();
        frame->setMaximizeDoc(false);
    }
    // The application goes before the base fixture cleans up. frame was obtained from it and must
    // not be used again until SetUp has run.
    void TearDown() override
    {
        app.reset();
        sclUiTest::TearDown();
    }

    CSclGlobalDoc* open(gsclProgram& p) { return CSclGlobalDoc::openWindow(p); }
    static CSclGlobalView* viewOf(CSclDoc* doc) { return dynamic_cast<CSclGlobalView*>(doc->views().at(0)); }
    // Relies on the view sitting directly in its MDI window; a widget placed between them would
    // make the cast give null.
    static QMdiSubWindow* windowOf(CSclDoc* doc) { return qobject_cast<QMdiSubWindow*>(doc->views().at(0)->parentWidget()); }
    // Takes each line by its length rather than up to a terminator, so control characters within a
    // line survive for comparison.
    static std::vector<std::string> linesOf(const CSclDoc& doc)
    {
        std::vector<std::string> lines;
        for (int32_t i = 0; i < doc.getLineCount(); ++i)
            lines.emplace_back(doc.lineText(i), static_cast<size_t>(doc.getLineLength(i)));
        return lines;
    }

    std::unique_ptr<CStationEditorApp> app;
    CMainFrame* frame = nullptr;
};

TEST_F(sclDocuments, CodeSplitsAtEachCrAndComesBackUnchanged)
{
    // Only CR separates lines, so n of them give n + 1 lines and empty code still gives one. The
    // LF of a CR LF pair stays at the start of the next line, as in "\n20 END".
    struct {
        const char* code;
        std::vector<std::string> lines;
    } const cases[] = {
        {"", {""}},
        {"A\rB\r", {"A", "B", ""}},
        {"10 A=1\r\n20 END", {"10 A=1", "\n20 END"}},
        {"\r\r", {"", "", ""}},
    };
    for (const auto& c : cases) {
        gsclProgram* p = program("P");
        p->setCode(c.code);
        CSclGlobalDoc* doc = open(*p);
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(linesOf(*doc), c.lines) << c.code;
        EXPECT_FALSE(doc->isModified());
        EXPECT_EQ(doc->undoCount(), 0);
        // The program is overwritten first, so the original code can come back only if
        // saveModified writes it, even though the document is unmodified.
        p->setCode("something else");
        doc->saveModified();
        EXPECT_EQ(p->code().view(), c.code);
        app->closeAllDocuments();
        // Restarting the fixture by hand gives each row a new application and program; p and doc
        // must not be used past this point.
        TearDown();
        SetUp();
    }
}

TEST_F(sclDocuments, ALongLineOpensWholeAndCannotGrow)
{
    gsclProgram* p = program("P");
    // 300 characters exceed the limit of 256, which stops typing but neither cuts nor refuses text
    // being loaded.
    std::string line(300, 'x');
    p->setCode(line.c_str());
    CSclGlobalDoc* doc = open(*p);
    EXPECT_EQ(doc->getLineLength(0), 300);
    EXPECT_EQ(doc->maxLineLength, 256);
    CSclGlobalView* view = viewOf(doc);
    view->setCaretPosition(300, 0);
    type(view, "y");
    EXPECT_EQ(doc->getLineLength(0), 300);
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.lastMessage().text, "Command failed. Maximum line length exceeded.");
}

TEST_F(sclDocuments, TypingMarksTheStationAndClosingWritesTheTextBack)
{
    gsclProgram* p = program("P", "CODE\t\tA\n");
    CSclGlobalDoc* doc = open(*p);
    // Cleared after opening, so that the check below sees the effect of typing alone.
    stationState().modified = 0;
    CSclGlobalView* view = viewOf(doc);
    view->setCaretPosition(1, 0);
    type(view, "B");
    EXPECT_EQ(stationState().modified, gstationState::onlyTextsModified);
    // The edit is still in the document; the program keeps its old code until the window closes.
    EXPECT_EQ(p->code().view(), "A");
    windowOf(doc)->close();
    // Qt objects released with deleteLater go when their deferred-delete events are handled. No
    // event loop runs here, so they are sent by hand before the documents are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(p->code().view(), "AB");
    EXPECT_TRUE(app->sclTemplate().documents().empty());
    // No undo takes the text back from the program any more.
    EXPECT_EQ(stationState().modified, 1);
}

TEST_F(sclDocuments, CloseAllKeepsWhatWasTyped)
{
    gsclProgram* p = program("P", "CODE\t\tA\n");
    CSclGlobalDoc* doc = open(*p);
    viewOf(doc)->setCaretPosition(1, 0);
    type(viewOf(doc), "B");
    // Goes through the frame's command routing instead of calling closeAllDocuments, so the
    // write-back is checked on the path a menu command takes.
    frame->routeCommand(32907);
    EXPECT_TRUE(app->sclTemplate().documents().empty());
    EXPECT_EQ(p->code().view(), "AB");
}

TEST_F(sclDocuments, SaveAllWritesBackAndReloadReadsAgain)
{
    gsclProgram* p = program("P", "CODE\t\tA\n");
    CSclGlobalDoc* doc = open(*p);
    CSclGlobalView* view = viewOf(doc);
    view->setCaretPosition(1, 0);
    type(view, "B");
    EXPECT_TRUE(app->saveAllModified());
    EXPECT_EQ(p->code().view(), "AB");
    // Changes the program behind the open document; the reload must then replace the document's
    // "AB" with the two new lines.
    p->setCode("C\rD");
    app->reloadSclDocuments();
    EXPECT_EQ(linesOf(*doc), (std::vector<std::string>{"C", "D"}));
}

TEST_F(sclDocuments, TheWindowIsTitledByTheProgram)
{
    gsclProgram* p = program("Pump");
    CSclGlobalDoc* doc = open(*p);
    EXPECT_EQ(doc->title().view(), "Pump");
    EXPECT_EQ(windowOf(doc)->windowTitle(), "Pump");
    // Compares addresses: the document must use the shared station tokenizer, not one of its own.
    EXPECT_EQ(doc->getTokenizer(), &sclStationTokenizer());

    CSclGlobalView* view = viewOf(doc);
    view->setCaretPosition(0, 0);
    type(view, "REM");
    // The script has to be queued before the key press, because the dialog is answered while that
    // key press is being handled.
    user.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(d.templateId(), 547);
        d.setControlText(CProgramPropertiesDialog::nameId, "Main pump");
        d.sendCommand(IDOK);
    });
    stationState().modified = 0;
    pressKey(view, Qt::Key_Return, Qt::AltModifier);
    // "REM" was typed and never saved, so opening the properties must have written it to the
    // program.
    EXPECT_EQ(p->code().view(), "REM");
    EXPECT_EQ(stationState().modified, 1);
    EXPECT_EQ(windowOf(doc)->windowTitle(), "Main pump");

    // Cancel still leaves the text written into the program.
    type(view, "!");
    user.scripts.push_back([](CDialog& d) { d.sendCommand(IDCANCEL); });
    frame->routeCommand(CSclDoc::propertiesCommand);
    EXPECT_EQ(p->code().view(), "REM!");
}

TEST_F(sclDocuments, ShowingAnOpenProgramBringsItsWindowBack)
{
    gsclProgram* first = program("First");
    gsclProgram* second = program("Second");
    CSclGlobalDoc::show(*first);
    CSclGlobalDoc::show(*second);
    ASSERT_EQ(app->sclTemplate().documents().size(), 2u);
    CSclGlobalDoc* doc = CSclGlobalDoc::find(first);
    // second was shown last and this window is now minimised, so both the restoring and the
    // activation checked below must come from show().
    windowOf(doc)->showMinimized();
    CSclGlobalDoc::show(*first);
    EXPECT_EQ(app->sclTemplate().documents().size(), 2u);
    EXPECT_FALSE(windowOf(doc)->isMinimized());
    EXPECT_EQ(frame->mdiArea()->activeSubWindow(), windowOf(doc));
    CSclGlobalDoc::closeWindow(first);
    EXPECT_EQ(CSclGlobalDoc::find(first), nullptr);
}

// --- the view ---

struct sclView : sclDocuments {
    // Sets the code directly so that CRs arrive as given, and activates the window because the
    // frame routes its commands to the active one. The document is left in doc for checks beside
    // the returned view.
    CSclGlobalView* openText(const char* code)
    {
        gsclProgram* p = program("P");
        p->setCode(code);
        doc = open(*p);
        frame->mdiArea()->setActiveSubWindow(windowOf(doc));
        return viewOf(doc);
    }
    CSclGlobalDoc* doc = nullptr;
};

TEST_F(sclView, FindKeywordTakesTheSclNameAtTheCaret)
{
    CSclGlobalView* view = openText("A=VALUE$+1\rA&B\r\rX");
    // A caret right after a name still belongs to it: in "A=VALUE$+1" column 8 follows the $ and
    // gives "VALUE$". In "A&B" the & separates names, so column 1 gives A and column 2 gives B. An
    // empty line, or a column past the end such as 5 in "X", gives an empty keyword.
    struct {
        int column;
        int line;
        const char* keyword;
    } const cases[] = {
        {8, 0, "VALUE$"}, {3, 0, "VALUE$"}, {1, 1, "A"}, {2, 1, "B"}, {0, 2, ""}, {5, 3, ""}, {0, 0, "A"},
        // Right after a line's last word.
        {10, 0, "1"}, {3, 1, "B"}, {1, 3, "X"},
    };
    for (const auto& c : cases) {
        view->setCaretPosition(c.column, c.line);
        // A selection would take precedence over the name at the caret, as the last part of this
        // test shows.
        view->clearSelection();
        frame->routeCommand(CSclView::findKeywordCommand);
        EXPECT_EQ(lastHelpRequest().command, helpCommand::keyword);
        EXPECT_EQ(lastHelpRequest().keyword.view(), c.keyword) << c.column << "," << c.line;
    }
    EXPECT_EQ(helpFile(), app->mainHelpPath());

    // A double click takes A&B as one word.
    view->setCaretPosition(1, 1);
    view->selectWord();
    EXPECT_EQ(view->selectedText().view(), "A&B");

    // Columns 2 to 7 leave out the $, so the keyword is the selected "VALUE" and not the whole
    // name.
    view->setSelectionPoint(2, 0);
    view->extendSelection(7, 0);
    frame->routeCommand(CSclView::findKeywordCommand);
    EXPECT_EQ(lastHelpRequest().keyword.view(), "VALUE");
    // The selection now reaches into the next line, which cannot be a keyword, so the command is
    // disabled.
    view->extendSelection(1, 1);
    EXPECT_FALSE(frame->commandStateOf(CSclView::findKeywordCommand).enabled);
}

TEST_F(sclView, SelectAllGoToLineAndTheLineIndicator)
{
    CSclGlobalView* view = openText("");
    // An empty document has nothing to select; the command becomes available once text is typed.
    EXPECT_FALSE(frame->commandStateOf(CSclView::selectAllCommand).enabled);
    type(view, "10 A=1");
    pressKey(view, Qt::Key_Return);
    type(view, "20 END");
    EXPECT_TRUE(frame->commandStateOf(CSclView::selectAllCommand).enabled);
    // The indicator is a command whose state carries text. It counts lines from 1, whereas
    // caret.line counts from 0.
    commandState line = frame->commandStateOf(CSclView::lineIndicator);
    EXPECT_EQ(line.text.view(), "Line 2");

    pressKey(view, Qt::Key_A, Qt::ControlModifier);
    // Selected text joins its lines with CR LF, although program code separates them with CR
    // alone.
    EXPECT_EQ(view->selectedText().view(), "10 A=1\r\n20 END");

    user.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(d.templateId(), CGoToLineDialog::templateNumber);
        d.setControlText(CGoToLineDialog::lineNumberId, "2");
        d.sendCommand(IDOK);
    });
    // Starts from the first line so that the jump shows: entering 2 must put the caret at index 1.
    view->setCaretPosition(0, 0);
    pressKey(view, Qt::Key_L, Qt::ControlModifier);
    ASSERT_EQ(user.dialogs.size(), 1u);
    EXPECT_EQ(view->caret.line, 1);
}

// The Edit menu the menu bar shows.
QMenu* shownEditMenuOf(CMainFrame& frame)
{
    for (QAction* menu : frame.menuBar()->actions()) {
        // The title is not enough, since the menu bar can hold a hidden menu of the same name;
        // visibility decides.
        if (menu->isVisible() && menu->text() == QStringLiteral("&Edit"))
            return menu->menu();
    }
    return nullptr;
}

// The items of the Edit menu the menu bar shows.
std::vector<std::string> shownEditMenu(CMainFrame& frame)
{
    std::vector<std::string> items;
    QMenu* menu = shownEditMenuOf(frame);
    // If no Edit menu is shown, an empty list takes its place and the result has no items.
    for (QAction* item : menu ? menu->actions() : QList<QAction*>()) {
        if (item->isVisible() && !item->isSeparator())
            items.push_back(item->text().toStdString());
    }
    return items;
}

// A program window's Edit menu holds its search commands in place of the
// screen commands, and its items and keys reach the view.
TEST_F(sclView, TheEditMenuOfAProgramWindowHoldsItsSearchCommands)
{
    using testing::Contains;
    using testing::Not;
    // Taken before a program window opens, and compared again at the end to show that closing the
    // windows brings the frame's own menu back.
    std::vector<std::string> ofTheFrame = shownEditMenu(*frame);
    EXPECT_THAT(ofTheFrame, Contains("&Delete"));
    EXPECT_THAT(ofTheFrame, Not(Contains("&Find...")));

    CSclGlobalView* view = openText("10 A=1\r20 B=2\r30 END");
    std::vector<std::string> ofTheProgram = shownEditMenu(*frame);
    for (const char* item : {"Go To Li&ne...", "&Find...", "Find A&gain", "R&eplace...", "&Undo", "Select &All"})
        EXPECT_THAT(ofTheProgram, Contains(item));
    for (const char* item : {"&Delete", "D&uplicate"})
        EXPECT_THAT(ofTheProgram, Not(Contains(item)));
    frame->updateCommandUi();
    QMenu* menu = shownEditMenuOf(*frame);
    // The menu was never popped up, so it needs its proper size before it can be grabbed.
    menu->resize(menu->sizeHint());
    EXPECT_TRUE(saveScreenshot(menu->grab(), "program-edit-menu.png"));

    // Queues the answer for the next Go To Line dialog. The script runs after goTo has returned,
    // so it captures line by value.
    auto goTo = [this](const char* line) {
        user.scripts.push_back([line](CDialog& d) {
            EXPECT_EQ(d.templateId(), CGoToLineDialog::templateNumber);
            d.setControlText(CGoToLineDialog::lineNumberId, line);
            d.sendCommand(IDOK);
        });
    };
    goTo("3");
    ASSERT_NE(frame->action(commandIds::goToLine), nullptr);
    // The same command is reached twice, through the menu action and then through its key, hence
    // two recorded dialogs below.
    frame->action(commandIds::goToLine)->trigger();
    EXPECT_EQ(view->caret.line, 2);
    goTo("2");
    QTest::keyClick(view, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(view->caret.line, 1);
    EXPECT_EQ(user.dialogs.size(), 2u);

    frame->mdiArea()->closeAllSubWindows();
    EXPECT_EQ(shownEditMenu(*frame), ofTheFrame);
}

TEST_F(sclView, PrintingMakesItsFontsForTheJobOnly)
{
    CSclGlobalView* view = openText("10 PRINT \"X\"\r20 END");
    std::string pdf = store.folder() + "/program.pdf";
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    ASSERT_TRUE(view->print(printer, false));
    EXPECT_GT(std::filesystem::file_size(pdf), 0u);
    // The print font must be gone once the job is done, while the screen font the open view needs
    // stays.
    EXPECT_EQ(sourceSharedFont(sourceFontVariant::printNormal), nullptr);
    EXPECT_NE(sourceSharedFont(sourceFontVariant::screenNormal), nullptr);
}

// Programs printed through the commands, with line numbers and the wrap
// mark on as they are by default, to a PDF file that poppler reads back.
struct sclPrinting : sclView {
    // A function returning a value cannot use ASSERT, so a failed read is only recorded here.
    // Callers assert the page or word count before they index into the result.
    pdfText printedText(const std::string& pdf)
    {
        pdfText text = readPdfText(pdf);
        EXPECT_TRUE(text.read) << "pdftotext cannot read " << pdf
                               << " (poppler-utils, which tools/install-deps.sh installs)";
        return text;
    }
    // Compares the top edges with a tolerance of half a unit. The page is not considered, so texts
    // of more than one page need their own page check.
    static bool sameRow(const pdfWord& a, const pdfWord& b) { return std::abs(a.yMin - b.yMin) < 0.5; }

    // store belongs to a base fixture and is therefore ready when this initialiser uses its
    // folder.
    pdfSessionPrinter printer{store.folder() + "/program.pdf"};
};

TEST_F(sclPrinting, EachLineNumberStandsInTheMarginOfItsOwnLine)
{
    // The 150 letters make the third line too wide for the page, so it has to wrap. The program's
    // numbers are ten times the line numbers, which lets text and labels be found separately.
    std::string code = "10 A=1\r20 B=2\r30 X=\"" + std::string(150, 'w') + "\"\r40 END";
    CSclGlobalView* view = openText(code.c_str());
    // Bookmarks the second line, whose label must still appear once and in line with the others.
    view->setCaretPosition(0, 1);
    frame->routeCommand(commandIds::toggleBookmark);
    ASSERT_TRUE(doc->isBookmarked(1));
    frame->routeCommand(commandIds::print);
    pdfText text = printedText(printer.path());
    ASSERT_EQ(text.pages.size(), 1u);

    std::vector<pdfWord> starts;
    for (int line = 1; line <= 4; ++line) {
        std::vector<pdfWord> label = text.find(std::to_string(line) + ":");
        std::vector<pdfWord> start = text.find(std::to_string(10 * line));
        ASSERT_EQ(label.size(), 1u) << "label of line " << line;
        ASSERT_EQ(start.size(), 1u) << "text of line " << line;
        EXPECT_TRUE(sameRow(label[0], start[0])) << "line " << line << ": label at " << label[0].yMin
                                                 << ", text at " << start[0].yMin;
        EXPECT_LT(label[0].xMax, start[0].xMin) << "line " << line;
        // Labels share the left edge of the first one.
        EXPECT_NEAR(label[0].xMin, text.find("1:")[0].xMin, 0.5) << "line " << line;
        starts.push_back(start[0]);
    }
    // The long line goes on below itself at the column of the text, without
    // a number, and the next line follows it.
    int continued = 0;
    for (const pdfWord& w : text.words) {
        // The first piece of the long line begins with X, so a word beginning with w is a
        // continuation.
        if (w.text.front() != 'w')
            continue;
        ++continued;
        // Continuations must lie between the third line's first row and the fourth line; the half
        // unit allows rows that touch.
        EXPECT_GT(w.yMin, starts[2].yMax - 0.5);
        EXPECT_LT(w.yMax, starts[3].yMin + 0.5);
        EXPECT_NEAR(w.xMin, starts[2].xMin, 0.5);
        for (const pdfWord& other : text.words)
            EXPECT_FALSE(sameRow(other, w) && other.xMin < w.xMin) << other.text << " before " << w.text;
    }
    // Had nothing wrapped, the loop would have checked nothing, so at least one continuation is
    // required.
    EXPECT_GE(continued, 1);
}

TEST_F(sclPrinting, ThePreviewShowsThePagesPrintGivesAndPrintsThem)
{
    // A hundred lines need more than one page, so the comparison covers page breaks as well.
    std::string code = "10 A=1";
    for (int line = 2; line <= 100; ++line)
        code += "\r" + std::to_string(10 * line) + " A=" + std::to_string(line);
    openText(code.c_str());
    frame->routeCommand(commandIds::print);
    pdfText printed = printedText(printer.path());
    ASSERT_GE(printed.pages.size(), 2u);

    EXPECT_TRUE(frame->commandStateOf(commandIds::printPreview).enabled);
    std::string fromPreview = store.folder() + "/preview.pdf";
    // Sends the preview's output to a second file, keeping it apart from the one printed directly.
    sessionPrinter().setOutputFileName(QString::fromStdString(fromPreview));
    int shown = 0;
    // The script runs inside the routeCommand call below, so capturing locals by reference is
    // sound. A failed ASSERT in it leaves just the lambda; if the page widget is missing, shown
    // stays 0 and the page comparison fails too.
    user.standardScripts.push_back([&](QDialog& preview) {
        auto* pages = preview.findChild<QPrintPreviewWidget*>();
        ASSERT_NE(pages, nullptr);
        shown = pages->pageCount();
        EXPECT_TRUE(saveScreenshot(preview.grab(), "printPreview.png"));
        QAction* print = previewPrintButton(preview);
        ASSERT_NE(print, nullptr);
        print->trigger();
        EXPECT_FALSE(preview.isVisible());
    });
    frame->routeCommand(commandIds::printPreview);
    ASSERT_EQ(user.standardDialogs.size(), 1u);
    EXPECT_EQ(shown, static_cast<int>(printed.pages.size()));
    pdfText again = printedText(fromPreview);
    // Equal word counts are required first, as the loop pairs the words by index.
    ASSERT_EQ(again.words.size(), printed.words.size());
    for (size_t i = 0; i < printed.words.size(); ++i) {
        const pdfWord& a = printed.words[i];
        const pdfWord& b = again.words[i];
        EXPECT_TRUE(a.page == b.page && a.text == b.text && sameRow(a, b) && std::abs(a.xMin - b.xMin) < 0.5)
            << a.text << " on page " << a.page << " against " << b.text << " on page " << b.page;
    }
}

TEST_F(sclView, ContextMenuFromTheKeyboardOpensAtTheViewsCorner)
{
    CSclGlobalView* view = openText("X");
    // Emptied so that the X found at the end must come from the command chosen in the menu.
    QApplication::clipboard()->clear();
    QPoint shownAt;
    std::vector<std::pair<int, bool>> items;
    // Stands in for showing the menu, which would wait for a user. It records the position and the
    // plain items, skipping separators and submenus, and returns the id of the item to carry out;
    // 57634 copies the selection.
    CSclView::setContextMenuRunner([&](QMenu& menu, const QPoint& at) {
        shownAt = at;
        for (QAction* a : menu.actions()) {
            if (!a->isSeparator() && !a->menu())
                items.emplace_back(a->data().toInt(), a->isEnabled());
        }
        return 57634;
    });
    view->setSelectionPoint(0, 0);
    view->extendSelection(1, 0);
    pressKey(view, Qt::Key_F10, Qt::ShiftModifier);
    // The runner is set on the class, not on this view, and refers to locals of this test, so it
    // must be removed before they go.
    CSclView::setContextMenuRunner({});
    // A key press carries no mouse position, so the menu opens at a fixed point, 5 by 5 pixels
    // into the viewport.
    EXPECT_EQ(shownAt, view->viewport()->mapToGlobal(QPoint(5, 5)));
    ASSERT_GE(items.size(), 3u);
    EXPECT_EQ(items[0], (std::pair<int, bool>{57635, true}));
    EXPECT_EQ(items[1], (std::pair<int, bool>{57634, true}));
    EXPECT_EQ(QApplication::clipboard()->text(), "X");
}

// Each paste command is offered while the station holds what its picker
// lists: ports; registers; programs; the devices and commands of either kind
// of driver on a port; a G2 driver's data objects and programs, and a legacy
// driver's responses, messages and replies, on a port; legacy parameters.
TEST_F(sclView, EachPasteCommandIsOfferedWhileTheStationHoldsWhatItLists)
{
    using namespace commandIds;
    openText("X");
    const int commands[] = {pastePortTag,       pasteRegisterTag,      pasteProgramTag, pasteDeviceTag,
                            pasteCommandTag,    pasteDataObjectTag,    pasteDriverProgramTag,
                            pasteResponseTag,   pasteMessageTag,       pasteReplyTag,   pasteParameterTag};
    // Each letter in holds adds one object, and commands missing from offered must be disabled.
    // pasteProgramTag is in each row because openText has created a program. The "LG" row shows
    // that drivers count for nothing without a port.
    struct {
        const char* holds; // a port, a Legacy driver, a G2 driver, a Register, a pArameter
        std::vector<int> offered;
    } const rows[] = {
        {"", {pasteProgramTag}},
        {"P", {pastePortTag, pasteProgramTag}},
        {"LG", {pasteProgramTag}},
        {"PL",
         {pastePortTag, pasteProgramTag, pasteDeviceTag, pasteCommandTag, pasteResponseTag, pasteMessageTag,
          pasteReplyTag}},
        {"PG",
         {pastePortTag, pasteProgramTag, pasteDeviceTag, pasteCommandTag, pasteDataObjectTag, pasteDriverProgramTag}},
        {"RA", {pasteRegisterTag, pasteProgramTag, pasteParameterTag}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.holds);
        // The station keeps its objects between rows, so these tables are emptied first. The
        // programs stay, since the open document belongs to one of them.
        station::serialPorts().deleteAll();
        station::legacyDrivers().deleteAll();
        station::g2Drivers().deleteAll();
        station::registers().deleteAll();
        station::legacyParameters().deleteAll();
        std::string holds = r.holds;
        if (holds.find('P') != std::string::npos)
            station::serialPorts().define("COM_A");
        if (holds.find('L') != std::string::npos)
            station::legacyDrivers().define("Meter");
        if (holds.find('G') != std::string::npos)
            station::g2Drivers().define("Pump");
        if (holds.find('R') != std::string::npos)
            station::registers().define("R1");
        if (holds.find('A') != std::string::npos)
            station::legacyParameters().define("Limit");
        for (int command : commands) {
            bool offered = std::find(r.offered.begin(), r.offered.end(), command) != r.offered.end();
            EXPECT_EQ(frame->commandStateOf(command).enabled, offered) << command;
        }
    }
}

TEST_F(sclView, PasteSpecialReplacesTheSelectionAsOneStep)
{
    station::serialPorts().define("COM_A");
    CSclGlobalView* view = openText("PRINT XY");
    EXPECT_TRUE(frame->commandStateOf(32836).enabled);
    EXPECT_FALSE(frame->commandStateOf(32927).enabled);
    EXPECT_FALSE(frame->commandStateOf(32929).enabled);
    EXPECT_FALSE(frame->commandStateOf(32835).enabled);
    // Columns 6 to 8 hold "XY", which the picked port's name, in quotes, must replace.
    view->setSelectionPoint(6, 0);
    view->extendSelection(8, 0);
    user.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(d.templateId(), 574);
        d.selectItem(1376, 0);
        d.sendCommand(IDOK);
    });
    frame->routeCommand(32836);
    EXPECT_EQ(linesOf(*doc), (std::vector<std::string>{"PRINT \"COM_A\""}));
    // One undo has to bring "XY" back; if removing and inserting were separate steps, the first
    // undo would leave "PRINT ".
    frame->routeCommand(commandIds::undo);
    EXPECT_EQ(linesOf(*doc), (std::vector<std::string>{"PRINT XY"}));

    // Cancel inserts nothing; the register picker is the registers' own.
    EXPECT_FALSE(frame->commandStateOf(32838).enabled);
    // The command's state follows the station at once: defining a register enables it while the
    // window stays open.
    station::registers().define("R1");
    EXPECT_TRUE(frame->commandStateOf(32838).enabled);
    user.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(d.templateId(), 576);
        d.sendCommand(IDCANCEL);
    });
    frame->routeCommand(32838);
    EXPECT_EQ(linesOf(*doc), (std::vector<std::string>{"PRINT XY"}));
}

} // namespace
