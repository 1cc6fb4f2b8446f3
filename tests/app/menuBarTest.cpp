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
#include <map>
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

// No two items shown together in a menu underline one letter, which would
// leave Alt and the menu's letter only highlighting the first of them.
void collectSharedLetters(const QMenu& menu, const std::string& where, std::vector<std::string>& faults)
{
    std::map<QChar, std::string> holders;
    for (QAction* item : menu.actions()) {
        if (!item->isVisible() || item->isSeparator())
            continue;
        if (item->menu())
            collectSharedLetters(*item->menu(), where + " > " + item->text().toStdString(), faults);
        QChar letter = mnemonicLetter(item->text());
        if (letter.isNull())
            continue;
        auto [at, added] = holders.emplace(letter, item->text().toStdString());
        if (!added)
            faults.push_back(where + ": \"" + at->second + "\" and \"" + item->text().toStdString() + "\"");
    }
}

std::vector<std::string> sharedLetters(CMainFrame& frame)
{
    frame.updateCommandUi();
    std::vector<std::string> faults;
    for (QAction* menu : frame.menuBar()->actions()) {
        if (menu->isVisible())
            collectSharedLetters(*menu->menu(), menu->text().toStdString(), faults);
    }
    return faults;
}

TEST_F(menuBar, NoTwoItemsOfAMenuUnderlineOneLetter)
{
    EXPECT_EQ(sharedLetters(*frame), std::vector<std::string>{});
    activate(openScreenDocument(*station::screens().find("Overview")));
    EXPECT_EQ(sharedLetters(*frame), std::vector<std::string>{});
    activate(CSclGlobalDoc::openWindow(*station::programs().find("Start")));
    EXPECT_EQ(sharedLetters(*frame), std::vector<std::string>{});
}

} // namespace
