// The driver dialog runs its real modal loop here, as the user meets it: the
// windows it opens for typing take keys and clicks, every other window stays
// blocked.
#include "driverDialogFixture.h"
#include "g2driver/editor/CDriverObjectsPage.h"
#include "g2driver/editor/CEditDriverProgramDialog.h"
#include "scl/ui/CG2DriverProgramEditor.h"
#include "scl/ui/CG2DriverProgramEditorThread.h"
#include "scl/ui/CSclDoc.h"
#include "scl/ui/CSclView.h"
#include "shell/commandIds.h"
#include "sourceedit/ui/CFindReplaceDialog.h"
#include "support/ui/realModalRun.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

using D = CEditG2DeviceDriverDialog;
using Page = CDriverObjectsPage;

class programEditorModality : public driverDialogTest {
protected:
    void TearDown() override
    {
        // The editor closes once its dialog has gone.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_EQ(CG2DriverProgramEditorThread::current(), nullptr);
        driverDialogTest::TearDown();
    }

    // The user goes back to the driver dialog, which comes over the editor.
    static void backToTheDialog(CDialog& d)
    {
        d.raise();
        d.activateWindow();
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), &d);
    }

    // The program's window is the editor's active one, the editor is the
    // window in front, and keys go into the program's text.
    static void expectInFront(const char* tag, CDialog& d)
    {
        QCoreApplication::processEvents();
        CG2DriverProgramEditorThread* editor = CG2DriverProgramEditorThread::current();
        g2driverProgram* program = static_cast<D&>(d).workingPrograms().find(tag);
        CSclLocalDoc* doc = editor ? editor->findDocument(program) : nullptr;
        ASSERT_NE(doc, nullptr) << tag;
        QWidget* view = doc->views().at(0);
        EXPECT_EQ(editor->frame().mdiArea()->activeSubWindow(), view->parentWidget()) << tag;
        EXPECT_EQ(QApplication::activeWindow(), &editor->frame()) << tag;
        EXPECT_EQ(windowInFront(), &editor->frame()) << tag;
        EXPECT_EQ(QApplication::focusWidget(), view) << tag;
    }
};

TEST_F(programEditorModality, TheProgramEditorAndItsFindTakeInputWhileTheDriverDialogIsModal)
{
    // Stands for the main frame, which the dialog keeps blocked.
    QLineEdit mainWindow;
    mainWindow.show();
    realModalRun real;
    real.scripts.push_back([&](CDialog& d) {
        auto& dialog = static_cast<D&>(d);
        Page& page = dialog.objectsPage();
        select(page, Page::programListId, "Crc");
        page.sendCommand(Page::editProgramId);
        CG2DriverProgramEditorThread* editor = CG2DriverProgramEditorThread::current();
        g2driverProgram* crc = dialog.workingPrograms().find("Crc");
        CSclLocalDoc* doc = editor ? editor->findDocument(crc) : nullptr;
        if (!doc) {
            ADD_FAILURE() << "no program window";
            return d.EndDialog(IDCANCEL);
        }
        auto* view = dynamic_cast<CSclView*>(doc->views().at(0));

        // A click on the last line puts the caret there; typed keys go in.
        view->setCaretPosition(0, 3);
        QPoint lastLine = view->caretPoint() + QPoint(1, 1);
        view->setCaretPosition(0, 0);
        clickAt(*view->viewport(), lastLine);
        EXPECT_EQ(view->caret.line, 3);
        typeKeys(*view, "Z");
        editor->saveAllModified();
        EXPECT_NE(crc->code().view().find("Z30 PRINT"), std::string_view::npos) << crc->code().view();
        // Its message boxes open over it, not over the dialog behind it.
        editor->frame().activateWindow();
        QCoreApplication::processEvents();
        EXPECT_EQ(windowInFront(), &editor->frame());

        // Find, opened from the editor, takes what it is to look for.
        view->onCommand(commandIds::find);
        CFindReplaceDialog* find = CSourceViewMfc::findDialog();
        if (!find) {
            ADD_FAILURE() << "no Find window";
            return d.EndDialog(IDCANCEL);
        }
        auto* findWhat = find->controlAs<QLineEdit>(CFindReplaceDialog::findWhatId);
        findWhat->clear();
        typeKeys(*findWhat, "SUM");
        EXPECT_EQ(find->controlText(CFindReplaceDialog::findWhatId).view(), "SUM");
        find->sendCommand(IDCANCEL);

        typeKeys(mainWindow, "x");
        EXPECT_EQ(mainWindow.text(), "");
        d.EndDialog(IDCANCEL);
    });
    CEditG2DeviceDriverDialog dialog(meter(), meter(), nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The dialog's working programs are its own: nothing reached the station.
    EXPECT_EQ(meter()->programs().find("Crc")->code().view().find('Z'), std::string_view::npos);
}

// However the program is opened, new or open, in a new editor or the one
// behind the dialog, the user sees it in front and types into it.
TEST_F(programEditorModality, EveryOpenBringsTheProgramForwardWithTheCaretInItsText)
{
    realModalRun real;
    real.scripts.push_back([&](CDialog& d) {
        Page& page = static_cast<D&>(d).objectsPage();
        auto edit = [&](const char* tag) {
            select(page, Page::programListId, tag);
            page.sendCommand(Page::editProgramId);
        };
        auto programWindow = [&](const char* tag) {
            g2driverProgram* program = static_cast<D&>(d).workingPrograms().find(tag);
            CSclLocalDoc* doc = CG2DriverProgramEditorThread::current()->findDocument(program);
            return qobject_cast<QMdiSubWindow*>(doc->views().at(0)->parentWidget());
        };
        // What the loop does once the window closed by a click has gone.
        auto close = [](QWidget& window) {
            window.close();
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        auto closeEditor = [&] { close(CG2DriverProgramEditorThread::current()->frame()); };

        edit("Crc");
        expectInFront("Crc", d);

        // Its window closed, the program opens again in the editor behind.
        close(*programWindow("Crc"));
        backToTheDialog(d);
        edit("Crc");
        expectInFront("Crc", d);

        // Still open: its window comes forward, restored when minimised.
        programWindow("Crc")->showMinimized();
        backToTheDialog(d);
        edit("Crc");
        expectInFront("Crc", d);
        EXPECT_FALSE(programWindow("Crc")->isMinimized());

        // The editor minimised behind the dialog.
        CG2DriverProgramEditorThread::current()->frame().showMinimized();
        backToTheDialog(d);
        edit("Poll, fast");
        expectInFront("Poll, fast", d);
        EXPECT_FALSE(CG2DriverProgramEditorThread::current()->frame().isMinimized());

        // A new program, opened in a new editor, closed and edited again.
        closeEditor();
        real.scripts.push_back([](CDialog& programDialog) {
            programDialog.setControlText(CEditDriverProgramDialog::tagId, "Fresh");
            programDialog.sendCommand(IDOK);
        });
        page.sendCommand(Page::newProgramId);
        expectInFront("Fresh", d);
        closeEditor();
        backToTheDialog(d);
        edit("Fresh");
        expectInFront("Fresh", d);
        d.EndDialog(IDCANCEL);
    });
    CEditG2DeviceDriverDialog dialog(meter(), meter(), nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

} // namespace
