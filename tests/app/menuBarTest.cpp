#include "g2driver/editor/CDriverObjectsPage.h"
#include "g2driver/editor/CEditDriverProgramDialog.h"
#include "g2driver/editor/CEditG2DeviceDriverDialog.h"
#include "platform/ownMnemonics.h"
#include "platform/recordingResponder.h"
#include "scl/ui/CG2DriverProgramEditor.h"
#include "scl/ui/CG2DriverProgramEditorThread.h"
#include "scl/gsclProgram.h"
#include "scl/sclTables.h"
#include "scl/ui/CSclDoc.h"
#include "scl/ui/CSclView.h"
#include "screens/editor/CScreenDoc.h"
#include "screens/editor/CScreenView.h"
#include "screens/editor/screenDocuments.h"
#include "screens/model/fscreen.h"
#include "screens/model/screenTables.h"
#include "shell/CDocument.h"
#include "shell/CMainFrame.h"
#include "shell/CObjectListCtrl.h"
#include "shell/CSelectDialog.h"
#include "shell/CStationEditorApp.h"
#include "shell/commandIds.h"
#include "store/gstationState.h"
#include "store/stationFile.h"

#include "support/ui/temporarySettings.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QSignalBlocker>
#include <QToolBar>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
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
        ASSERT_TRUE(app->InitInstance({"-nologo"}));
        frame = app->mainFrame();
        frame->setMaximizeDoc(false);
        gfileName station;
        station.fullPath = gstr(KORVEL_TEST_DATA_DIR "/screens/model/fixtures/screens.stn");
        ASSERT_EQ(frame->openFile(station), 0);
        frame->show();
        frame->activateWindow();
    }
    // The windows go before the station they show.
    void TearDown() override
    {
        app.reset();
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
    std::unique_ptr<CStationEditorApp> app = std::make_unique<CStationEditorApp>();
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

// The items the design gives each menu (designMenus.txt), by the menu's
// path and the item's command.
class designMenuTable {
public:
    struct row {
        std::string menu;
        int command;
        QString text;
    };

    static designMenuTable read(const std::string& path)
    {
        designMenuTable table;
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#')
                continue;
            std::istringstream fields(line);
            row r;
            std::string command;
            std::string text;
            std::getline(fields, r.menu, '\t');
            std::getline(fields, command, '\t');
            std::getline(fields, text);
            r.command = std::stoi(command);
            r.text = QString::fromStdString(text).replace(QLatin1String("\\t"), QLatin1String("\t"));
            table.rows.push_back(r);
        }
        return table;
    }

    // The row of an item of the menu: by its command, a submenu by its words.
    const row* find(const std::string& menu, int command, const QString& words) const
    {
        for (const row& r : rows) {
            if (r.menu == menu && r.command == command && (command != 0 || wordsOf(r.text) == words))
                return &r;
        }
        return nullptr;
    }

    // The letters the design gives the items of the menu.
    std::set<QChar> letters(const std::string& menu) const
    {
        std::set<QChar> given;
        for (const row& r : rows) {
            if (r.menu == menu && !mnemonicLetter(r.text).isNull())
                given.insert(mnemonicLetter(r.text));
        }
        return given;
    }

    static QString wordsOf(QString text)
    {
        text = text.left(text.indexOf(QLatin1Char('\t')));
        return text.remove(QLatin1Char('&'));
    }

    std::vector<row> rows;
};

const designMenuTable& designMenus()
{
    static const designMenuTable table = designMenuTable::read(KORVEL_TEST_DATA_DIR "/app/designMenus.txt");
    return table;
}

// Checks one menu as the user sees it, and its submenus: each item the
// design gives shows the design's words (and, where the design gives them,
// its letter and key); no two items share a letter the design does not give
// both; an item of the program's own takes no letter the design gives an
// item of the menu. The rows met are kept.
void checkMenu(const QMenu& menu, const std::string& path, const std::string& state,
               std::set<const designMenuTable::row*>& met, std::vector<std::string>& faults)
{
    const designMenuTable& table = designMenus();
    std::map<QChar, std::vector<const QAction*>> byLetter;
    std::map<const QAction*, const designMenuTable::row*> rowOf;
    for (QAction* item : menu.actions()) {
        if (!item->isVisible() || item->isSeparator())
            continue;
        QString shown = item->text();
        if (!item->shortcut().isEmpty())
            shown += QLatin1Char('\t') + item->shortcut().toString();
        QString words = designMenuTable::wordsOf(shown);
        int command = item->menu() ? 0 : item->data().toInt();
        const designMenuTable::row* row = table.find(path, command, words);
        std::string where = state + ": " + path + " > " + shown.toStdString();
        if (row) {
            met.insert(row);
            rowOf[item] = row;
            bool lettered = !mnemonicLetter(row->text).isNull();
            if (lettered ? shown != row->text : words != designMenuTable::wordsOf(row->text))
                faults.push_back(where + " is \"" + row->text.toStdString() + "\" in the design");
        }
        QChar letter = mnemonicLetter(item->text());
        if (!letter.isNull()) {
            byLetter[letter.toLower()].push_back(item);
            bool designs = row && !mnemonicLetter(row->text).isNull();
            std::set<QChar> given = table.letters(path);
            if (!designs && given.count(letter.toUpper()) + given.count(letter.toLower()) > 0)
                faults.push_back(where + " takes a letter the design gives another item");
        }
        if (item->menu())
            checkMenu(*item->menu(), path + " > " + words.toStdString(), state, met, faults);
    }
    for (const auto& [letter, items] : byLetter) {
        for (size_t i = 1; i < items.size(); ++i) {
            auto given = [&](const QAction* a) { return rowOf.count(a) && !mnemonicLetter(rowOf[a]->text).isNull(); };
            if (!given(items[0]) || !given(items[i]))
                faults.push_back(state + ": " + path + " > " + items[0]->text().toStdString() + " and " +
                                 items[i]->text().toStdString() + " share a letter");
        }
    }
}

// Whether a right click on the widget opens a menu, which is closed again.
bool opensMenu(QWidget& widget)
{
    bool opened = false;
    QTimer::singleShot(0, &widget, [&opened] {
        if (QWidget* menu = QApplication::activePopupWidget()) {
            opened = true;
            menu->close();
        }
    });
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(2, 2), widget.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&widget, &click);
    QApplication::processEvents();
    return opened;
}

// The bars and the docked window of a main window open no menu of their
// own, as in the design: the menu bar's items show and hide them, under
// the design's texts, where a menu of Qt's would list their floating
// captions, two of them alike.
void expectNoBarMenu(QMainWindow& window, const std::string& state, std::vector<std::string>& faults)
{
    for (QWidget* bar : window.findChildren<QWidget*>()) {
        bool isBar = qobject_cast<QToolBar*>(bar) || qobject_cast<QDockWidget*>(bar);
        if (isBar && bar->isVisible() && opensMenu(*bar))
            faults.push_back(state + ": the bar " + bar->windowTitle().toStdString() + " opens a menu");
    }
}

// Every menu of a bar, as its window shows it now; the menus' paths start
// with the window's name, none for the main frame.
void checkMenuBar(const QMenuBar& bar, const std::string& window, const std::string& state,
                  std::set<const designMenuTable::row*>& met, std::vector<std::string>& faults)
{
    std::string start = window.empty() ? std::string() : window + " > ";
    for (QAction* menu : bar.actions()) {
        if (menu->isVisible())
            checkMenu(*menu->menu(), start + designMenuTable::wordsOf(menu->text()).toStdString(), state, met,
                      faults);
    }
}

// Every menu of the main frame's bar, in the state the frame is in.
void checkMenuBar(CMainFrame& frame, const std::string& state, std::set<const designMenuTable::row*>& met,
                  std::vector<std::string>& faults)
{
    frame.updateCommandUi();
    checkMenuBar(*frame.menuBar(), {}, state, met, faults);
}

// The driver program editor's bar and its program's context menu, in the
// state the editor is in.
void checkDriverProgramEditor(CG2DriverProgramEditor& editor, const std::string& state,
                              std::set<const designMenuTable::row*>& met, std::vector<std::string>& faults)
{
    editor.updateCommandUi();
    checkMenuBar(*editor.menuBar(), "Driver program editor", state, met, faults);
}

// Each menu of the bar and each context menu, in each kind of window and
// mode the user meets them: the station alone, a screen with and without a
// selection and its context menu, a station program and its context menu,
// an empty station, a library, and the driver program editor with and
// without a program's window and that window's context menu.
TEST_F(menuBar, EveryMenuShowsTheTextsLettersAndKeysOfTheDesign)
{
    std::set<const designMenuTable::row*> met;
    std::vector<std::string> faults;
    checkMenuBar(*frame, "station", met, faults);
    expectNoBarMenu(*frame, "station", faults);
    CDocument* screen = openScreenDocument(*station::screens().find("Overview"));
    activate(screen);
    checkMenuBar(*frame, "screen", met, faults);
    frame->routeCommand(commandIds::selectAll);
    checkMenuBar(*frame, "screen with a selection", met, faults);
    auto* screenView = dynamic_cast<CScreenView*>(screen->views().at(0));
    ASSERT_NE(screenView, nullptr);
    QContextMenuEvent atScreen(QContextMenuEvent::Keyboard, QPoint(5, 5), QPoint(5, 5));
    QApplication::sendEvent(screenView, &atScreen);
    ASSERT_NE(screenView->contextMenu(), nullptr);
    checkMenu(*screenView->contextMenu(), "Screen context menu", "screen", met, faults);
    screenView->contextMenu()->close();

    CDocument* program = CSclGlobalDoc::openWindow(*station::programs().find("Start"));
    activate(program);
    checkMenuBar(*frame, "station program", met, faults);
    bool ran = false;
    CSclView::setContextMenuRunner([&](QMenu& menu, const QPoint&) {
        checkMenu(menu, "Station program context menu", "station program", met, faults);
        ran = true;
        return 0;
    });
    QContextMenuEvent atProgram(QContextMenuEvent::Keyboard, QPoint(5, 5), QPoint(5, 5));
    QApplication::sendEvent(program->views().at(0), &atProgram);
    CSclView::setContextMenuRunner({});
    EXPECT_TRUE(ran);

    frame->routeCommand(commandIds::fileNew);
    checkMenuBar(*frame, "empty station", met, faults);
    gfileName library;
    library.fullPath = gstr(KORVEL_TEST_DATA_DIR "/store/fixtures/library.kdl");
    ASSERT_EQ(frame->openFile(library), 0);
    checkMenuBar(*frame, "library", met, faults);

    // The driver program editor, which a new program of a driver opens beside
    // the Edit Device Driver dialog: with the program's window, its context
    // menu, and with no window left.
    CSelectDialog* drivers = frame->listWindowAt(mainWindow::deviceDrivers);
    ASSERT_NE(drivers, nullptr);
    drivers->show();
    drivers->list().selectRow(0);
    bool edited = false;
    user.scripts.push_back([&](CEditG2DeviceDriverDialog& d) {
        user.scripts.push_back([](CEditDriverProgramDialog& p) {
            p.setControlText(CEditDriverProgramDialog::tagId, "Fresh");
            p.sendCommand(IDOK);
        });
        d.objectsPage().sendCommand(CDriverObjectsPage::newProgramId);
        CG2DriverProgramEditorThread* editor = CG2DriverProgramEditorThread::current();
        ASSERT_NE(editor, nullptr);
        CG2DriverProgramEditor& window = editor->frame();
        QMdiSubWindow* child = window.mdiArea()->activeSubWindow();
        ASSERT_NE(child, nullptr);
        checkDriverProgramEditor(window, "driver program", met, faults);
        expectNoBarMenu(window, "driver program", faults);
        auto* view = dynamic_cast<CSclView*>(child->widget());
        ASSERT_NE(view, nullptr);
        CSclView::setContextMenuRunner([&](QMenu& menu, const QPoint&) {
            checkMenu(menu, "Driver program context menu", "driver program", met, faults);
            edited = true;
            return 0;
        });
        QContextMenuEvent atView(QContextMenuEvent::Keyboard, QPoint(5, 5), QPoint(5, 5));
        QApplication::sendEvent(view, &atView);
        CSclView::setContextMenuRunner({});
        window.routeCommand(commandIds::closeWindow);
        QApplication::processEvents();
        checkDriverProgramEditor(window, "driver program editor without a program", met, faults);
        d.sendCommand(IDCANCEL);
    });
    drivers->sendCommand(CSelectDialog::editId);
    EXPECT_TRUE(edited);
    EXPECT_TRUE(user.scripts.empty());
    user.scripts.clear();

    for (const designMenuTable::row& row : designMenus().rows) {
        if (!met.count(&row))
            faults.push_back(row.menu + " > " + row.text.toStdString() + " is in no menu");
    }
    std::string all;
    for (const std::string& fault : faults)
        all += fault + "\n";
    EXPECT_TRUE(faults.empty()) << all;
}

// Holds back the commands of a window's items while it lives: an item
// pressed still tells the menu bar it was triggered, which is what the walk
// of the letters reads.
class heldCommands {
public:
    explicit heldCommands(const QWidget& window)
    {
        for (QAction* action : window.actions())
            held_.emplace_back(action);
    }

private:
    std::vector<QSignalBlocker> held_;
};

// Every menu closed and the bar left, by Escape, as the user leaves them.
void closeMenus(QMenuBar& bar)
{
    for (int presses = 0; presses < 8 && (QApplication::activePopupWidget() || bar.hasFocus()); ++presses) {
        QWidget* open = QApplication::activePopupWidget();
        QTest::keyClick(open ? open : &bar, Qt::Key_Escape);
    }
}

// The keys that lead from the menu bar into a menu: Alt with the title's
// letter, then in each menu an item's letter, or, for a submenu whose
// design gives it none, the arrows that make it the current item and
// Right.
using keyPath = std::vector<QKeyCombination>;

QKeyCombination letterKey(QChar letter, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return QKeyCombination(modifiers, Qt::Key(letter.toUpper().unicode()));
}

std::string keysText(const keyPath& keys)
{
    std::string text;
    for (QKeyCombination key : keys)
        text += QKeySequence(key).toString().toStdString() + " ";
    return text;
}

// Presses the keys in the bar's window, active again as a window the user
// works in stays active once its menus close (the offscreen platform
// leaves none active when a menu that had the focus closes); answers the
// menu open at the end.
QMenu* pressKeys(QMenuBar& bar, const keyPath& keys)
{
    closeMenus(bar);
    QWidget& window = *bar.window();
    if (QApplication::activeWindow() != &window) {
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return nullptr;
    }
    for (QKeyCombination key : keys) {
        QWidget* open = QApplication::activePopupWidget();
        if (open)
            QTest::keyClick(open, key.key(), key.keyboardModifiers());
        else
            QTest::keyClick(window.windowHandle(), key.key(), key.keyboardModifiers());
    }
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// The arrows that make the item the current one of the open menu, and
// Right, which opens it; the keys are pressed.
keyPath arrowsInto(const QMenu& menu, QAction* item)
{
    keyPath keys;
    for (int presses = 0; presses <= menu.actions().size() && menu.activeAction() != item; ++presses) {
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Down);
        keys.push_back(QKeyCombination(Qt::Key_Down));
    }
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Right);
    keys.push_back(QKeyCombination(Qt::Key_Right));
    return keys;
}

// What the walk of the letters needs of one menu bar in one state.
struct letterWalk {
    QMenuBar& bar;
    std::string state;
    std::set<const designMenuTable::row*>& pressed;
    std::vector<std::string>& faults;
    std::vector<QAction*> ran;
};

// Each item of the menu open at the end of the keys, by its letter (the
// design's, where the table gives the item one): a submenu opens, and its
// items are walked in turn; a command runs when it is enabled and no other
// item of the menu shows its letter; a greyed item, or one whose letter
// another item shares, runs nothing. A submenu without a letter is opened
// by the arrows, and its items walked.
void walkItemLetters(letterWalk& walk, QMenu& menu, const keyPath& keys, const std::string& path)
{
    const designMenuTable& table = designMenus();
    std::map<QChar, int> sharing;
    for (QAction* item : menu.actions()) {
        if (item->isVisible() && !item->isSeparator())
            ++sharing[mnemonicLetter(item->text()).toLower()];
    }
    for (QAction* item : menu.actions()) {
        if (!item->isVisible() || item->isSeparator())
            continue;
        QString shown = item->text();
        if (!item->shortcut().isEmpty())
            shown += QLatin1Char('\t') + item->shortcut().toString();
        QString words = designMenuTable::wordsOf(shown);
        std::string here = path + " > " + words.toStdString();
        const designMenuTable::row* row = table.find(path, item->menu() ? 0 : item->data().toInt(), words);
        QChar letter = row && !mnemonicLetter(row->text).isNull() ? mnemonicLetter(row->text)
                                                                  : mnemonicLetter(item->text());
        keyPath along = keys;
        if (letter.isNull()) {
            if (item->menu() && pressKeys(walk.bar, keys) == &menu) {
                keyPath arrows = arrowsInto(menu, item);
                along.insert(along.end(), arrows.begin(), arrows.end());
                if (QApplication::activePopupWidget() == item->menu())
                    walkItemLetters(walk, *item->menu(), along, here);
                else
                    walk.faults.push_back(walk.state + ": " + keysText(along) + "(" + here + ") opens no submenu");
            }
            continue;
        }
        if (row)
            walk.pressed.insert(row);
        along.push_back(letterKey(letter));
        walk.ran.clear();
        QMenu* open = pressKeys(walk.bar, along);
        std::string where = walk.state + ": " + keysText(along) + "(" + here + ")";
        if (item->menu()) {
            if (open == item->menu())
                walkItemLetters(walk, *item->menu(), along, here);
            else
                walk.faults.push_back(where + " opens no submenu");
        } else if (item->isEnabled() && sharing[letter.toLower()] == 1) {
            if (walk.ran != std::vector<QAction*>{item} || open)
                walk.faults.push_back(where + " does not run its command alone");
        } else if (!walk.ran.empty()) {
            walk.faults.push_back(where + " runs a command, greyed or sharing its letter");
        }
    }
}

// Each menu of the bar, as its window shows it now, opens by Alt with its
// title's letter, and each of its items acts by its letter; the commands
// themselves are held back. The menus' paths start with the window's name,
// none for the main frame.
void walkLetters(QMenuBar& bar, const std::string& window, const std::string& state,
                 std::set<const designMenuTable::row*>& pressed, std::vector<std::string>& faults)
{
    heldCommands held(*bar.window());
    letterWalk walk{bar, state, pressed, faults, {}};
    QMetaObject::Connection heard =
        QObject::connect(&bar, &QMenuBar::triggered, [&walk](QAction* item) { walk.ran.push_back(item); });
    std::string start = window.empty() ? std::string() : window + " > ";
    for (QAction* title : bar.actions()) {
        if (!title->isVisible())
            continue;
        std::string path = start + designMenuTable::wordsOf(title->text()).toStdString();
        QChar letter = mnemonicLetter(title->text());
        if (letter.isNull()) {
            faults.push_back(state + ": " + path + " has no letter");
            continue;
        }
        keyPath keys = {letterKey(letter, Qt::AltModifier)};
        if (pressKeys(bar, keys) == title->menu())
            walkItemLetters(walk, *title->menu(), keys, path);
        else
            faults.push_back(state + ": " + keysText(keys) + "does not open " + path);
    }
    closeMenus(bar);
    QObject::disconnect(heard);
}

// The letters of every menu in every state of the frame: no station, a
// station, a screen in front, a program in front, and the driver program
// editor, with and without a program's window. Each item of the table with a
// letter is pressed in one of them at least.
TEST_F(menuBar, EveryMenuAndItemActsByItsLetterInEveryState)
{
    std::set<const designMenuTable::row*> pressed;
    std::vector<std::string> faults;
    walkLetters(*frame->menuBar(), {}, "station", pressed, faults);
    activate(openScreenDocument(*station::screens().find("Overview")));
    frame->routeCommand(commandIds::selectAll);
    walkLetters(*frame->menuBar(), {}, "screen", pressed, faults);
    activate(CSclGlobalDoc::openWindow(*station::programs().find("Start")));
    walkLetters(*frame->menuBar(), {}, "station program", pressed, faults);
    ASSERT_TRUE(frame->closeStation());
    ASSERT_FALSE(CMainFrame::stationOpen());
    walkLetters(*frame->menuBar(), {}, "no station", pressed, faults);

    gfileName library;
    library.fullPath = gstr(KORVEL_TEST_DATA_DIR "/store/fixtures/library.kdl");
    ASSERT_EQ(frame->openFile(library), 0);
    CSelectDialog* drivers = frame->listWindowAt(mainWindow::deviceDrivers);
    drivers->show();
    drivers->list().selectRow(0);
    bool edited = false;
    user.scripts.push_back([&](CEditG2DeviceDriverDialog& d) {
        user.scripts.push_back([](CEditDriverProgramDialog& p) {
            p.setControlText(CEditDriverProgramDialog::tagId, "Fresh");
            p.sendCommand(IDOK);
        });
        d.objectsPage().sendCommand(CDriverObjectsPage::newProgramId);
        CG2DriverProgramEditorThread* editor = CG2DriverProgramEditorThread::current();
        ASSERT_NE(editor, nullptr);
        CG2DriverProgramEditor& window = editor->frame();
        walkLetters(*window.menuBar(), "Driver program editor", "driver program", pressed, faults);
        window.routeCommand(commandIds::closeWindow);
        QApplication::processEvents();
        walkLetters(*window.menuBar(), "Driver program editor", "driver program editor without a program", pressed,
                    faults);
        edited = true;
        d.sendCommand(IDCANCEL);
    });
    drivers->sendCommand(CSelectDialog::editId);
    EXPECT_TRUE(edited);

    for (const designMenuTable::row& row : designMenus().rows) {
        bool inABar = row.menu.find("context menu") == std::string::npos;
        if (inABar && !mnemonicLetter(row.text).isNull() && !pressed.count(&row))
            faults.push_back(row.menu + " > " + row.text.toStdString() + " was never pressed by its letter");
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << [&] {
        std::string all;
        for (const std::string& fault : faults)
            all += fault + "\n";
        return all;
    }();
}

} // namespace
