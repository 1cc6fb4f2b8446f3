#include "platform/ownMnemonics.h"
#include "platform/recordingResponder.h"
#include "scl/gsclProgram.h"
#include "scl/sclTables.h"
#include "scl/ui/CSclDoc.h"
#include "screens/editor/CScreenDoc.h"
#include "screens/editor/screenDocuments.h"
#include "screens/model/fscreen.h"
#include "screens/model/screenTables.h"
#include "shell/CDocument.h"
#include "shell/CMainFrame.h"
#include "shell/CStationEditorApp.h"
#include "shell/commandIds.h"
#include "store/gstationState.h"
#include "store/stationFile.h"

#include "support/ui/temporarySettings.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The items of a menu as the user sees them, one a line, indented by depth:
// "-" for a separator, a submenu's title followed by its items, an item's
// text with its key after " | ", " (checked)" when it bears a tick and
// " (off)" when it is greyed.
void listMenu(const QMenu& menu, int depth, std::string& out)
{
    for (QAction* item : menu.actions()) {
        if (!item->isVisible())
            continue;
        out.append(std::string(std::size_t(depth) * 2, ' '));
        if (item->isSeparator()) {
            out += "-\n";
            continue;
        }
        out += item->text().toStdString();
        if (!item->shortcut().isEmpty())
            out += " | " + item->shortcut().toString().toStdString();
        if (item->isChecked())
            out += " (checked)";
        if (!item->isEnabled())
            out += " (off)";
        out += "\n";
        if (item->menu())
            listMenu(*item->menu(), depth + 1, out);
    }
}

// The menu bar, the folder of the tests' files named "<tests>" in the
// recent files.
std::string menuBarOf(CMainFrame& frame)
{
    frame.updateCommandUi();
    std::string out;
    for (QAction* menu : frame.menuBar()->actions()) {
        if (!menu->isVisible())
            continue;
        out += "[" + menu->text().toStdString() + "]\n";
        listMenu(*menu->menu(), 1, out);
    }
    const std::string folder = KORVEL_TEST_DATA_DIR;
    for (std::size_t at = out.find(folder); at != std::string::npos; at = out.find(folder, at))
        out.replace(at, folder.size(), "<tests>");
    return out;
}

// A started editor with the screens fixture open.
class menuBar : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.InitInstance({"-nologo"}));
        frame = app.mainFrame();
        frame->setMaximizeDoc(false);
        gfileName station;
        station.fullPath = gstr(KORVEL_TEST_DATA_DIR "/screens/model/fixtures/screens.stn");
        ASSERT_EQ(frame->openFile(station), 0);
        frame->show();
        frame->activateWindow();
    }
    void TearDown() override
    {
        clearObjectDatabase(true);
        closeObjectDatabase();
        stationState() = gstationState{};
    }

    void activate(CDocument* document)
    {
        auto* child = qobject_cast<QMdiSubWindow*>(document->views().at(0)->parentWidget());
        frame->mdiArea()->setActiveSubWindow(child);
        QApplication::processEvents();
    }

    temporarySettings temp;
    recordingResponder user;
    CStationEditorApp app;
    CMainFrame* frame = nullptr;
};

std::string expected(const char* state)
{
    std::ifstream in(std::string(KORVEL_TEST_DATA_DIR "/app/fixtures/menuBar/") + state + ".txt", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Each menu of the bar as the user sees it: the frame alone, a screen with
// its objects selected, then a station program in front of it.
TEST_F(menuBar, ShowsEachMenuItsItemsKeysAndStateForEachKindOfWindow)
{
    EXPECT_EQ(menuBarOf(*frame), expected("noDocument"));
    CDocument* screen = openScreenDocument(*station::screens().find("Overview"));
    activate(screen);
    frame->routeCommand(commandIds::selectAll);
    EXPECT_EQ(menuBarOf(*frame), expected("screen"));
    CDocument* program = CSclGlobalDoc::openWindow(*station::programs().find("Start"));
    activate(program);
    EXPECT_EQ(menuBarOf(*frame), expected("sclProgram"));
}

// The items of the Edit menu that underline a letter, by their text.
std::vector<std::string> editItemsWithLetter(CMainFrame& frame, QChar letter)
{
    frame.updateCommandUi();
    std::vector<std::string> items;
    for (QAction* menu : frame.menuBar()->actions()) {
        if (!menu->isVisible() || menu->text() != QLatin1String("&Edit"))
            continue;
        for (QAction* item : menu->menu()->actions()) {
            if (item->isVisible() && mnemonicLetter(item->text()) == letter)
                items.push_back(item->text().toStdString());
        }
    }
    return items;
}

// Alt+E, R runs Redo, which has no key of its own: Properties underlines
// the O its design gives it, in every kind of window.
TEST_F(menuBar, TheEditMenuUnderlinesRedoAndPropertiesApart)
{
    const std::vector<std::string> redo{"&Redo"};
    const std::vector<std::string> properties{"Pr&operties..."};
    EXPECT_EQ(editItemsWithLetter(*frame, QLatin1Char('r')), redo);
    EXPECT_EQ(editItemsWithLetter(*frame, QLatin1Char('o')), properties);
    activate(openScreenDocument(*station::screens().find("Overview")));
    EXPECT_EQ(editItemsWithLetter(*frame, QLatin1Char('r')), redo);
    EXPECT_EQ(editItemsWithLetter(*frame, QLatin1Char('o')), properties);
    activate(CSclGlobalDoc::openWindow(*station::programs().find("Start")));
    EXPECT_EQ(editItemsWithLetter(*frame, QLatin1Char('r')), redo);
    EXPECT_EQ(editItemsWithLetter(*frame, QLatin1Char('o')), properties);
}

} // namespace
