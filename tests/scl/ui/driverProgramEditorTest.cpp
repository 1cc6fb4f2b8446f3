/*
 * Checks the MDI editor for the programs of a device driver. An editor is started for an owner
 * page, opens a document for a program and holds the typed text there until a save or close writes
 * it back; requests for properties go the other way, posted to the owner's page. One editor is
 * current at a time, so the fixture closes it after a test. Closing and posting finish in the
 * event loop, which is why tests call settle() before they look at such results.
 */
#include "sclUiFixture.h"

#include "g2driver/model/g2driverProgram.h"
#include "platform/settingsStore.h"
#include "scl/gsclTokenizer.h"
#include "scl/ui/CG2DriverProgramEditor.h"
#include "scl/ui/CG2DriverProgramEditorThread.h"
#include "scl/ui/CSclDoc.h"
#include "scl/ui/CSclView.h"
#include "shell/CMultiDocTemplate.h"
#include "shell/commandIds.h"
#include "store/jhashTypedDatabaseTable.h"
#include "support/ui/controlHost.h"
#include "support/ui/pdfText.h"
#include "support/ui/screenshots.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace {

// The objects page of a driver dialog as the editor sees it.
struct objectsPage final : driverProgramEditorOwner {
    // The command carries no program, so the handler takes it from pendingProperties at the moment
    // the command arrives.
    objectsPage()
    {
        page.onCommand(propertiesCommand, [this] { asked.push_back(pendingProperties); });
    }
    CDialog& ownerPage() override { return page; }

    controlHost page;
    std::vector<gsclProgramBody*> asked;
};

// The program table and the owner page are members, so they outlive the editor, which TearDown
// closes before they are destroyed.
struct driverProgramEditor : sclUiTest {
    void TearDown() override
    {
        if (CG2DriverProgramEditorThread* editor = CG2DriverProgramEditorThread::current())
            editor->frame().close();
        // Closing leaves work in the event queue; it has to run before the base fixture is taken
        // down.
        settle();
        sclUiTest::TearDown();
    }

    // Posted requests and deferred deletions run.
    static void settle()
    {
        // processEvents() alone does not run deferred deletions when no event loop is active, so
        // they are sent explicitly. Several rounds are made because handling one event may post
        // another.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    g2driverProgram* driverProgram(const char* tag, const char* code)
    {
        g2driverProgram* p = programs.define(tag);
        p->setCode(code);
        return p;
    }
    static QMdiSubWindow* windowOf(CSclDoc* doc)
    {
        return qobject_cast<QMdiSubWindow*>(doc->views().at(0)->parentWidget());
    }

    jhashTypedDatabaseTable<g2driverProgram> programs{10};
    objectsPage owner;
};

TEST_F(driverProgramEditor, OneEditorShowsEveryProgramOpened)
{
    g2driverProgram* crc = driverProgram("Crc", "10 A=1");
    g2driverProgram* poll = driverProgram("Poll", "");
    CG2DriverProgramEditorThread& editor = CG2DriverProgramEditorThread::start(owner);
    EXPECT_EQ(&CG2DriverProgramEditorThread::start(owner), &editor);
    EXPECT_EQ(CG2DriverProgramEditorThread::current(), &editor);
    EXPECT_EQ(editor.frame().windowTitle(), "Device Driver Program Editor - K.O.R.V.E.L. Quillane");
    EXPECT_TRUE(editor.frame().isVisible());

    editor.showProgram(*crc);
    editor.showProgram(*poll);
    ASSERT_EQ(editor.frame().mdiArea()->subWindowList().size(), 2);
    CSclLocalDoc* crcDoc = editor.findDocument(crc);
    ASSERT_NE(crcDoc, nullptr);
    EXPECT_EQ(crcDoc->title().view(), "Crc");
    EXPECT_EQ(windowOf(crcDoc)->windowTitle(), "Crc");
    EXPECT_EQ(crcDoc->getTokenizer(), &sclDriverTokenizer());
    EXPECT_NE(dynamic_cast<CSclLocalView*>(crcDoc->views().at(0)), nullptr);

    // Showing a program that is already open must restore and activate its window rather than add
    // a third.
    windowOf(crcDoc)->showMinimized();
    editor.showProgram(*crc);
    EXPECT_EQ(editor.frame().mdiArea()->subWindowList().size(), 2);
    EXPECT_FALSE(windowOf(crcDoc)->isMinimized());
    EXPECT_EQ(editor.frame().mdiArea()->activeSubWindow(), windowOf(crcDoc));

    // The status bar follows the active program's view.
    dynamic_cast<CSclView*>(crcDoc->views().at(0))->setCaretPosition(0, 0);
    editor.frame().updateCommandUi();
    EXPECT_EQ(editor.frame().statusPane(32856)->text(), "Line 1");
    EXPECT_FALSE(editor.frame().statusPane(59140)->isEnabled());
    EXPECT_FALSE(editor.frame().action(32837)->isEnabled());
    EXPECT_TRUE(editor.frame().action(57642)->isEnabled());
    // Only the bars' items carry a check mark, which shows they are shown.
    EXPECT_TRUE(editor.frame().action(commandIds::viewMainToolBar)->isChecked());
    EXPECT_TRUE(editor.frame().action(commandIds::viewStatusBar)->isChecked());
    EXPECT_FALSE(editor.frame().action(57642)->isCheckable());
    // Its commands carry their status-bar prompts like the main frame's.
    EXPECT_EQ(editor.frame().action(32842)->statusTip(), "Change the colours used in scl editor windows");
    EXPECT_EQ(editor.frame().action(32928)->statusTip(), "Close the device driver program editor");
}

TEST_F(driverProgramEditor, EditsGoBackOnlyWhenTheEditorSavesThem)
{
    g2driverProgram* crc = driverProgram("Crc", "10 A=1");
    CG2DriverProgramEditorThread& editor = CG2DriverProgramEditorThread::start(owner);
    CSclLocalDoc* doc = editor.openProgram(*crc);
    auto* view = dynamic_cast<CSclView*>(doc->views().at(0));
    // Reset so that the next check shows that typing alone does not mark the station as modified.
    stationState().modified = 0;
    // The column comes first: 6 is the end of "10 A=1", so typing 2 gives "10 A=12".
    view->setCaretPosition(6, 0);
    typeText(view, QStringLiteral("2"));
    EXPECT_EQ(stationState().modified, 0);
    EXPECT_EQ(crc->code().view(), "10 A=1");
    editor.saveAllModified();
    EXPECT_EQ(crc->code().view(), "10 A=12");

    // A program being deleted closes without its text going back.
    typeText(view, QStringLiteral("3"));
    editor.closeDocument(crc);
    EXPECT_EQ(editor.findDocument(crc), nullptr);
    EXPECT_EQ(crc->code().view(), "10 A=12");
}

TEST_F(driverProgramEditor, ClosedByHandItWritesBackAndAnotherStarts)
{
    g2driverProgram* crc = driverProgram("Crc", "A");
    CG2DriverProgramEditorThread& first = CG2DriverProgramEditorThread::start(owner);
    CSclLocalDoc* doc = first.openProgram(*crc);
    auto* view = dynamic_cast<CSclView*>(doc->views().at(0));
    view->setCaretPosition(1, 0);
    typeText(view, QStringLiteral("B"));
    first.frame().close();
    // Both checks stand before settle(): as soon as close() returns, the editor is no longer
    // current and the text is back in the program.
    EXPECT_EQ(CG2DriverProgramEditorThread::current(), nullptr);
    EXPECT_EQ(crc->code().view(), "AB");
    settle();

    CG2DriverProgramEditorThread& second = CG2DriverProgramEditorThread::start(owner);
    EXPECT_EQ(CG2DriverProgramEditorThread::current(), &second);
    EXPECT_EQ(second.findDocument(crc), nullptr);
}

TEST_F(driverProgramEditor, WhenTheDriverDialogGoesItsProgramsAreLeftAlone)
{
    g2driverProgram* crc = driverProgram("Crc", "A");
    CG2DriverProgramEditorThread& editor = CG2DriverProgramEditorThread::start(owner);
    CSclLocalDoc* doc = editor.openProgram(*crc);
    typeText(doc->views().at(0), QStringLiteral("X"));
    // Must come before the programs go: from here on the editor no longer writes to them. Its own
    // closing is only posted, so it stays current until settle().
    editor.ownerGone();
    // The dialog discards its programs now; the editor closes afterwards.
    crc->setCode("gone");
    EXPECT_EQ(CG2DriverProgramEditorThread::current(), &editor);
    settle();
    EXPECT_EQ(CG2DriverProgramEditorThread::current(), nullptr);
    // The program is still in the fixture's table, so a late write of the typed X would show up
    // here.
    EXPECT_EQ(crc->code().view(), "gone");
}

TEST_F(driverProgramEditor, PropertiesArePostedToTheDriverDialog)
{
    g2driverProgram* crc = driverProgram("Crc", "");
    CG2DriverProgramEditorThread& editor = CG2DriverProgramEditorThread::start(owner);
    editor.openProgram(*crc);
    EXPECT_FALSE(editor.isOwnerActive());
    EXPECT_FALSE(editor.frame().commandStateOf(CSclDoc::propertiesCommand).enabled);
    // routeCommand() carries the command out although its state is reported as disabled. The
    // request is posted, so the page hears of it only when settle() runs.
    editor.frame().routeCommand(CSclDoc::propertiesCommand);
    EXPECT_TRUE(owner.asked.empty());
    settle();
    EXPECT_EQ(owner.asked, std::vector<gsclProgramBody*>{crc});

    editor.ownerGone();
    // The editor still exists here, since its closing waits for settle(), but a request without an
    // owner is dropped and the count stays at 1.
    editor.requestProperties(crc);
    settle();
    EXPECT_EQ(owner.asked.size(), 1u);
}

TEST_F(driverProgramEditor, MaximisedWindowsAreRememberedForTheNextStart)
{
    g2driverProgram* crc = driverProgram("Crc", "");
    {
        // The reference must not be used after the close and settle() below, so it lives in a
        // block of its own.
        CG2DriverProgramEditorThread& editor = CG2DriverProgramEditorThread::start(owner);
        CSclLocalDoc* doc = editor.openProgram(*crc);
        EXPECT_FALSE(windowOf(doc)->isMaximized());
        windowOf(doc)->showMaximized();
        EXPECT_TRUE(editor.frame().maximizeDocuments());
        editor.frame().showMaximized();
        editor.frame().close();
        settle();
    }
    EXPECT_EQ(profileInt("General", "MaximizeProgramEditorDoc", -1), 1);
    EXPECT_EQ(profileInt("General", "MaximizeProgramEditor", -1), 1);
    CG2DriverProgramEditorThread& editor = CG2DriverProgramEditorThread::start(owner);
    EXPECT_TRUE(editor.frame().isMaximized());
    CSclLocalDoc* doc = editor.openProgram(*crc);
    EXPECT_TRUE(windowOf(doc)->isMaximized());
    // maximizeDocuments() follows the window's state in both directions: restoring it turns the
    // flag off again.
    windowOf(doc)->showNormal();
    EXPECT_FALSE(editor.frame().maximizeDocuments());
}

// The editor fits the screen and a program opens in a window of a usable
// size inside the editor's area, not at the smallest size of its view.
TEST_F(driverProgramEditor, ItAndItsProgramWindowsFitWhereTheyOpen)
{
    g2driverProgram* crc = driverProgram("Crc", "10 A=1");
    CG2DriverProgramEditorThread& editor = CG2DriverProgramEditorThread::start(owner);
    CSclLocalDoc* doc = editor.openProgram(*crc);
    QRect screen = editor.frame().screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(editor.frame().frameGeometry())) << editor.frame().frameGeometry().width();
    // Sub-window geometry is given in the viewport's coordinates, so the two rectangles can be
    // compared directly.
    QRect area = editor.frame().mdiArea()->viewport()->rect();
    QRect window = windowOf(doc)->geometry();
    EXPECT_TRUE(area.contains(window));
    // With an area 900 wide the window must be at least 600 wide.
    EXPECT_GE(window.width(), area.width() * 2 / 3);
    EXPECT_GE(window.height(), area.height() * 2 / 3);

    EXPECT_TRUE(saveScreenshot(editor.frame().grab(), "driverProgramEditor.png"));
}

TEST_F(driverProgramEditor, CloseAllKeepsWhatWasTyped)
{
    g2driverProgram* crc = driverProgram("Crc", "A");
    CG2DriverProgramEditorThread& editor = CG2DriverProgramEditorThread::start(owner);
    CSclLocalDoc* doc = editor.openProgram(*crc);
    typeText(doc->views().at(0), QStringLiteral("X"));
    // Runs while the X is unsaved; the refresh must not replace it with the program's own text.
    refreshDriverProgramViews();
    EXPECT_TRUE(editor.frame().commandStateOf(32907).enabled);
    editor.frame().routeCommand(32907);
    EXPECT_TRUE(editor.docTemplate().documents().empty());
    // No caret was set, so typing starts in front of the A.
    EXPECT_EQ(crc->code().view(), "XA");
}

// Print Setup works with no program open; what it sets holds for the prints
// and previews after it.
TEST_F(driverProgramEditor, PrintSetupHoldsForLaterPrintsAndPreviews)
{
    pdfSessionPrinter printer(store.folder() + "/program.pdf");
    g2driverProgram* crc = driverProgram("Crc", "10 A=1\r20 END");
    CG2DriverProgramEditorThread& editor = CG2DriverProgramEditorThread::start(owner);
    editor.frame().updateCommandUi();
    EXPECT_TRUE(editor.frame().action(commandIds::printSetup)->isEnabled());
    EXPECT_FALSE(editor.frame().action(commandIds::printPreview)->isEnabled());

    user.standardScripts.push_back([](QDialog& setup) {
        auto* landscape = setup.findChild<QRadioButton*>(QStringLiteral("landscape"));
        auto* buttons = setup.findChild<QDialogButtonBox*>();
        // A failed ASSERT returns from the lambda only, so the test goes on after the dialog.
        ASSERT_TRUE(landscape && buttons);
        landscape->click();
        buttons->button(QDialogButtonBox::Ok)->click();
    });
    editor.frame().action(commandIds::printSetup)->trigger();
    ASSERT_EQ(user.standardDialogs.size(), 1u);

    editor.openProgram(*crc);
    // Opening a program changes which commands are available; the actions show it after this
    // update.
    editor.frame().updateCommandUi();
    EXPECT_TRUE(editor.frame().action(commandIds::printPreview)->isEnabled());
    editor.frame().action(commandIds::print)->trigger();
    pdfText printed = readPdfText(printer.path());
    ASSERT_TRUE(printed.read) << "pdftotext (poppler-utils) cannot read the printed program";
    ASSERT_EQ(printed.pages.size(), 1u);
    // Landscape makes the page wider than high, and "20" starts the second line, so finding it
    // once shows that the text after the \r was printed.
    EXPECT_GT(printed.pages[0].width, printed.pages[0].height);
    EXPECT_EQ(printed.find("20").size(), 1u);

    // Starts as Portrait, so the last check fails if the preview never opens.
    QPageLayout::Orientation previewed = QPageLayout::Portrait;
    user.standardScripts.push_back([&](QDialog& preview) {
        auto* pages = preview.findChild<QPrintPreviewWidget*>();
        ASSERT_NE(pages, nullptr);
        previewed = pages->orientation();
        EXPECT_EQ(pages->pageCount(), 1);
    });
    editor.frame().action(commandIds::printPreview)->trigger();
    EXPECT_EQ(previewed, QPageLayout::Landscape);
}

} // namespace
