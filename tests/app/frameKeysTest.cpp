// The keys the main frame's menus show act from every window the frame
// owns that is not modal (its list windows, a program's search window) as
// they act from the frame itself, while the keys a window uses itself stay
// its own, a modal dialog blocks them, and the driver program editor keeps
// its own; and each menu opens by its title's letter whatever window is
// active. Sequences of keys as the user presses them, each checked by what
// it shows or saves, run offscreen and under a window manager on an X
// server.
#include "g2driver/editor/CDriverObjectsPage.h"
#include "g2driver/editor/CEditDriverProgramDialog.h"
#include "g2driver/editor/CEditG2DeviceDriverDialog.h"
#include "platform/CDialog.h"
#include "platform/modalRun.h"
#include "platform/ownMnemonics.h"
#include "platform/recordingResponder.h"
#include "registers/gregister.h"
#include "registers/registerTables.h"
#include "scl/gsclProgram.h"
#include "scl/sclTables.h"
#include "scl/ui/CG2DriverProgramEditor.h"
#include "scl/ui/CG2DriverProgramEditorThread.h"
#include "scl/ui/CSclDoc.h"
#include "screens/editor/screenDocuments.h"
#include "screens/model/fscreen.h"
#include "screens/model/ggraphObject.h"
#include "screens/model/screenTables.h"
#include "shell/CChildFrame.h"
#include "shell/CDocument.h"
#include "shell/CMainFrame.h"
#include "shell/CObjectListCtrl.h"
#include "shell/CSelectDialog.h"
#include "shell/CStationEditorApp.h"
#include "shell/commandIds.h"
#include "sourceedit/ui/CSourceViewMfc.h"
#include "store/gstationState.h"
#include "store/stationFile.h"

#include "support/ui/managedXServer.h"
#include "support/ui/temporarySettings.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcutEvent>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Until nothing moves any more: a window system activates and focuses
// windows some time after it is asked to.
void settle()
{
    QWindow* window = nullptr;
    QWidget* focus = nullptr;
    QWidget* popup = nullptr;
    for (int quiet = 0, rounds = 0; quiet < 4 && rounds < 200; ++rounds) {
        QTest::qWait(50);
        bool same = QGuiApplication::focusWindow() == window && QApplication::focusWidget() == focus &&
                    QApplication::activePopupWidget() == popup;
        quiet = same ? quiet + 1 : 0;
        window = QGuiApplication::focusWindow();
        focus = QApplication::focusWidget();
        popup = QApplication::activePopupWidget();
    }
}

// Whether the window has the keyboard, once the window system has given it
// back after a dialog that a key ran, which it does some time after the
// dialog ends (and under load, long after).
bool hasTheKeyboard(const QWidget& window)
{
    auto inFront = [&window] {
        return QApplication::activeWindow() == &window && QGuiApplication::focusWindow() == window.windowHandle();
    };
    if (inFront())
        return true;
    if (!QTest::qWaitFor(inFront, 10000))
        return false;
    settle();
    return inFront();
}

std::string describe(const QWidget* widget)
{
    if (!widget)
        return "nothing";
    std::string text = widget->metaObject()->className();
    if (widget->isWindow())
        return text + " \"" + widget->windowTitle().toStdString() + "\"";
    return text + " in " + describe(widget->window());
}

// A user at the keyboard: a message box gets the answer that changes
// nothing; each dialog runs its own modal loop, in which the front script
// works, and is cancelled when the script leaves it open (or there is
// none). The classes of the dialogs run are kept, and the windows they
// belong to.
class keyboardUser final : public modalResponder {
public:
    keyboardUser() : previous_(installedModalResponder()) { installModalResponder(this); }
    ~keyboardUser() override { installModalResponder(previous_); }
    keyboardUser(const keyboardUser&) = delete;
    keyboardUser& operator=(const keyboardUser&) = delete;

    ganswer answerMessage(const shownMessage& message) override
    {
        messages.push_back(message.text);
        switch (message.buttons) {
        case gbuttons::ok: return ganswer::ok;
        case gbuttons::yesNo: return ganswer::no;
        case gbuttons::abortRetryIgnore: return ganswer::abort;
        default: return ganswer::cancel;
        }
    }

    int runDialog(CDialog& dialog) override
    {
        ran.push_back(readableClassName(typeid(dialog)));
        owners.push_back(dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr);
        std::function<void(CDialog&)> script;
        if (!scripts.empty()) {
            script = std::move(scripts.front());
            scripts.pop_front();
        }
        QTimer::singleShot(0, &dialog, [&dialog, script] {
            settle();
            if (dialog.isVisible() && !dialog.hasEnded())
                hasTheKeyboard(dialog);
            if (script)
                script(dialog);
            if (!dialog.hasEnded())
                dialog.EndDialog(IDCANCEL);
        });
        return runModalLoop(dialog);
    }

    std::deque<std::function<void(CDialog&)>> scripts;
    std::vector<std::string> ran;
    std::vector<const QWidget*> owners;
    std::vector<std::string> messages;

private:
    modalResponder* previous_;
};

// The window the keys go to: the one with the focus, else the active one
// (the offscreen platform gives no window the focus back when a submenu
// that had it closes).
QWindow* keysWindow()
{
    if (QWindow* focus = QGuiApplication::focusWindow())
        return focus;
    QWidget* active = QApplication::activeWindow();
    return active ? active->windowHandle() : nullptr;
}

// Presses the key where the keyboard is, as the user does.
void pressOnce(QKeyCombination key)
{
    QWindow* keys = keysWindow();
    if (!keys) {
        ADD_FAILURE() << "no window takes the keys for " << QKeySequence(key).toString().toStdString();
        return;
    }
    QTest::keyClick(keys, key.key(), key.keyboardModifiers());
}

// The same, and then until nothing moves any more.
void press(QKeyCombination key)
{
    pressOnce(key);
    settle();
}

// Escape closes each menu open, as the user closes them.
void closeMenus()
{
    for (int presses = 0; presses < 8 && QApplication::activePopupWidget(); ++presses) {
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        settle();
    }
}

// Types the text into the control with the focus, then presses Enter.
void typeAndEnter(const QString& text)
{
    if (QWidget* field = QApplication::focusWidget())
        QTest::keyClicks(field, text);
    press(Qt::Key_Return);
}

// The window is in front with the keyboard in its list.
void expectInFront(const CSelectDialog& window)
{
    EXPECT_TRUE(window.isVisible()) << describe(&window);
    EXPECT_EQ(QApplication::activeWindow(), &window) << "in front: " << describe(QApplication::activeWindow());
    EXPECT_EQ(QApplication::focusWidget(), &window.list()) << "focus: " << describe(QApplication::focusWidget());
}

int objectsOf(const fscreen& screen)
{
    int count = 0;
    for (ggraphObject* object = screen.firstObject(); object; object = object->getNext())
        ++count;
    return count;
}

std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A register nothing refers to, which can go.
constexpr const char* spareRegister = "ANALOG_REG Unused\n\tLEVEL\t\tNONE\nEND\n";

// An object of each kind the screens and the meter leave without one: a
// port, a legacy driver, a data mask, a parameter and a request.
constexpr const char* otherKinds = "PORT COM1\n\tDEVICE_PATH COM1\n\tSETTINGS 9600, 8, NONE, 1\n\tLINE_TERM CR\nEND\n"
                                   "DRIVER D1\nEND\n"
                                   "MASK M1\n\tpattern2 #+\n\tBUFFER_SIZE 40\n\tTIMEOUT 1\nEND\n"
                                   "PARAMETER P1\nEND\n"
                                   "REQUEST Q1\n\tOPCODE Q\n\ttype query\n\t\tDATA FIXED STRING\n"
                                   "\t\t\tSTRING ok\n\t\tEND\n\tEND\nEND\n";

// Registers and ports nothing refers to, which can go: SpareRegister01 and
// SparePort01 on.
constexpr int spareCount = 80;
std::string spareObjects()
{
    std::string text;
    for (int n = 1; n <= spareCount; ++n) {
        std::string number = (n < 10 ? "0" : "") + std::to_string(n);
        text += "ANALOG_REG SpareRegister" + number + "\n\tLEVEL\t\tNONE\nEND\n";
        text += "PORT SparePort" + number +
                "\n\tDEVICE_PATH /dev/ttyS9\n\tSETTINGS 9600, 8, NONE, 1\n\tLINE_TERM CR\nEND\n";
    }
    return text;
}

// The editor as the user has it: a station with screens, programs, a
// device driver, an object of every other list window's kind and registers
// and ports nothing uses, opened from its file; the program Start's window,
// and in front of it the screen Overview's window with all its objects
// selected.
class keyboardSession {
public:
    keyboardSession()
    {
        app_ = std::make_unique<CStationEditorApp>();
        if (!app_->InitInstance({"-nologo"}))
            return;
        station_ = temp_.folder() + "/plant.stn";
        {
            std::ofstream out(station_, std::ios::binary);
            for (const char* part : {"/screens/model/fixtures/screens.stn", "/g2driver/model/fixtures/meter.stn"})
                out << std::ifstream(std::string(KORVEL_TEST_DATA_DIR) + part, std::ios::binary).rdbuf();
            out << spareRegister << otherKinds << spareObjects();
        }
        gfileName file;
        file.fullPath = gstr(station_.c_str());
        CMainFrame* frame = app_->mainFrame();
        if (frame->openFile(file) != 0)
            return;
        frame->show();
        frame->activateWindow();
        CSclGlobalDoc::show(*station::programs().find("Start"));
        openScreenDocument(*station::screens().find("Overview"));
        frame->routeCommand(commandIds::selectAll);
        settle();
        hasTheKeyboard(*frame);
        frame_ = frame;
    }

    ~keyboardSession()
    {
        app_.reset();
        clearObjectDatabase(true);
        closeObjectDatabase();
        stationState() = gstationState{};
    }

    // Null when the editor did not start with its station.
    CMainFrame* frame() const { return frame_; }
    const std::string& station() const { return station_; }
    CSelectDialog& listWindow(mainWindow::listWindow which) const { return *frame_->listWindowAt(which); }

    keyboardUser user;

private:
    temporarySettings temp_;
    std::unique_ptr<CStationEditorApp> app_;
    CMainFrame* frame_ = nullptr;
    std::string station_;
};

// The item an action is, in words: its text and command.
std::string itemName(const QAction& action)
{
    return action.text().remove(QLatin1Char('&')).toStdString() + " (" + std::to_string(action.data().toInt()) + ")";
}

// The actions of a window that a key reaches, each as its item: the key is
// taken in place of the action's command, which does not run.
class reachedItems final : public QObject {
public:
    explicit reachedItems(const QWidget& window)
    {
        for (QAction* action : window.actions())
            action->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Shortcut)
            return false;
        bool ambiguous = static_cast<QShortcutEvent*>(event)->isAmbiguous();
        reached_.push_back(itemName(*static_cast<QAction*>(watched)) + (ambiguous ? " (ambiguous)" : ""));
        return true;
    }

    std::vector<std::string> take() { return std::exchange(reached_, {}); }

private:
    std::vector<std::string> reached_;
};

void collectKeys(const QMenu& menu, std::set<QKeySequence>& keys)
{
    for (QAction* item : menu.actions()) {
        if (!item->isVisible())
            continue;
        if (item->menu())
            collectKeys(*item->menu(), keys);
        else if (!item->shortcut().isEmpty())
            keys.insert(item->shortcut());
    }
}

// Every key the visible menus of the bar show.
std::set<QKeySequence> keysShown(const QMenuBar& bar)
{
    std::set<QKeySequence> keys;
    for (QAction* menu : bar.actions()) {
        if (menu->isVisible() && menu->menu())
            collectKeys(*menu->menu(), keys);
    }
    return keys;
}

// Whether the frame's active document takes the command, its view or the
// document itself: a command on what the document shows, not the frame's.
bool documentTakes(const CMainFrame& frame, int command)
{
    auto* child = dynamic_cast<CChildFrame*>(frame.mdiArea()->activeSubWindow());
    if (!child)
        return false;
    commandState state;
    state.id = command;
    for (commandTarget* target :
         {dynamic_cast<commandTarget*>(child->view()), dynamic_cast<commandTarget*>(&child->document())}) {
        if (target && target->onUpdateCommand(state))
            return true;
    }
    return false;
}

// What a key does in the window itself: the item of the window's enabled
// actions that shows it, in the window's context (none when no such item
// is enabled). What only reaches
std::vector<std::string> itemsTaking(QWidget& window, const QKeySequence& key)
{
    std::vector<std::string> items;
    for (QAction* action : window.actions()) {
        if (action->isEnabled() && action->shortcutContext() == Qt::WindowShortcut && action->shortcuts().contains(key))
            items.push_back(itemName(*action));
    }
    return items;
}

// The items a key reaches from a window beside the frame's documents: the
// frame's own, none of the active document's.
std::vector<std::string> framesItemsTaking(CMainFrame& frame, const QKeySequence& key)
{
    std::vector<std::string> items;
    for (QAction* action : frame.actions()) {
        if (action->isEnabled() && action->shortcutContext() == Qt::WindowShortcut &&
            action->shortcuts().contains(key) && !documentTakes(frame, action->data().toInt()))
            items.push_back(itemName(*action));
    }
    return items;
}

QKeyCombination combination(const QKeySequence& key) { return key[0]; }

// The keys of the menus that a text field claims for its own editing.
std::set<QKeySequence> fieldKeys(const std::set<QKeySequence>& keys)
{
    std::set<QKeySequence> own;
    for (QKeySequence::StandardKey editing : {QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Cut,
                                              QKeySequence::Copy, QKeySequence::Paste, QKeySequence::SelectAll,
                                              QKeySequence::Delete}) {
        for (const QKeySequence& binding : QKeySequence::keyBindings(editing)) {
            if (keys.count(binding))
                own.insert(binding);
        }
    }
    return own;
}

// A window the frame owns, made to take the keyboard, with the keys of the
// menus it keeps for itself; one beside the documents (a list window)
// leaves them their own commands.
struct ownedWindow {
    std::string what;
    std::function<QWidget*()> open;
    std::set<QKeySequence> own;
    bool besideTheDocuments = false;
};

// Each key the frame's menus show, pressed in the window that has the
// keyboard: a key of the window's own reaches none of the frame's items,
// nor from a window beside the documents one whose item the active
// document takes; any other one reaches the item that shows it, as it
// does in the frame.
void expectEachKeyReachesTheFrame(CMainFrame& frame, const std::string& state, const ownedWindow& window,
                                  std::vector<std::string>& faults)
{
    QWidget* opened = window.open();
    settle();
    if (!opened || QApplication::activeWindow() != opened->window()) {
        faults.push_back(state + ", " + window.what + ": not in front (" + describe(QApplication::activeWindow()) +
                         ")");
        return;
    }
    reachedItems reached(frame);
    for (const QKeySequence& key : keysShown(*frame.menuBar())) {
        bool own = window.own.count(key) > 0;
        std::vector<std::string> expected = own                         ? std::vector<std::string>()
                                            : window.besideTheDocuments ? framesItemsTaking(frame, key)
                                                                        : itemsTaking(frame, key);
        pressOnce(combination(key));
        QApplication::processEvents();
        std::vector<std::string> got = reached.take();
        if (got != expected || expected.size() > 1) {
            std::string line = state + ", " + window.what + ", " + key.toString().toStdString() + ":";
            for (const std::string& item : got)
                line += " reached " + item + ";";
            for (const std::string& item : expected)
                line += " expected " + item + ";";
            faults.push_back(line);
        }
        if (QApplication::activeWindow() == opened->window())
            continue;
        // A key of the window's own may open what it shows (a list's row).
        if (own) {
            opened = window.open();
            settle();
            continue;
        }
        faults.push_back(state + ", " + window.what + ", " + key.toString().toStdString() + ": left " +
                         describe(opened->window()) + " for " + describe(QApplication::activeWindow()));
        return;
    }
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    return all;
}

// The window in front closes, when it is not the frame.
void closeWindowInFront(const CMainFrame& frame)
{
    if (QWidget* shown = QApplication::activeWindow(); shown && shown != &frame)
        shown->close();
    settle();
}

// The list is in front, shown and given the keyboard as its View command
// does, with no row selected: the list's own Delete then deletes nothing.
void showWithNoRow(CSelectDialog& window)
{
    window.show();
    giveKeyboardTo(window.list());
    window.list().selectionModel()->clear();
}

// The list windows, each in front with no row selected, which keep Delete
// and Alt+Return, which opens the current row, for their lists.
std::vector<ownedWindow> listWindows(keyboardSession& session)
{
    std::vector<ownedWindow> windows;
    for (int which = 0; which < mainWindow::listWindowCount; ++which) {
        CSelectDialog& window = session.listWindow(static_cast<mainWindow::listWindow>(which));
        windows.push_back({window.windowTitle().toStdString(),
                           [&window] {
                               showWithNoRow(window);
                               return &window;
                           },
                           {QKeySequence(Qt::Key_Delete), QKeySequence(Qt::ALT | Qt::Key_Return)}, true});
    }
    return windows;
}

// What the active document shows and holds, in words: a program's text,
// caret, selection and undo, a screen's objects and which are selected;
// and whether the station is modified.
std::string documentState(const CMainFrame& frame)
{
    QMdiSubWindow* window = frame.mdiArea()->activeSubWindow();
    std::string state = "modified " + std::to_string(stationState().modified) + "\n";
    if (auto* source = dynamic_cast<CSourceViewMfc*>(window ? window->widget() : nullptr)) {
        for (int32_t line = 0; line < source->document()->getLineCount(); ++line)
            state += std::string(source->document()->lineText(line)) + "\n";
        for (const CSourcePosition& at : {source->caret, source->selStart, source->selEnd})
            state += std::to_string(at.line) + ":" + std::to_string(at.column) + " ";
        return state + (source->document()->canUndo() ? "undo\n" : "\n");
    }
    for (const fscreen* screen : {station::screens().find("Overview"), station::screens().find("Detail")}) {
        for (ggraphObject* object = screen->firstObject(); object; object = object->getNext())
            state += (screen->isSelected(object) ? "selected " : "") + readableClassName(typeid(*object)) + "\n";
    }
    return state;
}

// The keys of the active document's own commands, where the frame's menus
// show them, and the desktop's editing keys, but those of the frame's own
// commands (F3, Shift+F3).
std::vector<QKeySequence> documentKeys(CMainFrame& frame)
{
    std::set<QKeySequence> keys;
    for (const QKeySequence& key : keysShown(*frame.menuBar())) {
        for (QAction* action : frame.actions()) {
            if (action->shortcuts().contains(key) && documentTakes(frame, action->data().toInt()))
                keys.insert(key);
        }
    }
    for (QKeySequence::StandardKey editing :
         {QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Cut, QKeySequence::Copy, QKeySequence::Paste,
          QKeySequence::SelectAll, QKeySequence::Delete, QKeySequence::Find, QKeySequence::FindNext,
          QKeySequence::FindPrevious, QKeySequence::Replace, QKeySequence::DeleteStartOfWord,
          QKeySequence::DeleteEndOfWord, QKeySequence::DeleteCompleteLine, QKeySequence::Backspace}) {
        for (const QKeySequence& binding : QKeySequence::keyBindings(editing)) {
            if (framesItemsTaking(frame, binding).empty())
                keys.insert(binding);
        }
    }
    return {keys.begin(), keys.end()};
}

// What a command opened: the dialogs it ran and the document it brought
// forward, if any.
std::vector<std::string> openedBy(keyboardSession& session, const std::function<void()>& command)
{
    QMdiArea& documents = *session.frame()->mdiArea();
    QMdiSubWindow* before = documents.activeSubWindow();
    size_t dialogs = session.user.ran.size();
    command();
    settle();
    std::vector<std::string> opened(session.user.ran.begin() + static_cast<std::ptrdiff_t>(dialogs),
                                    session.user.ran.end());
    if (QMdiSubWindow* now = documents.activeSubWindow(); now && now != before)
        opened.push_back("document " + now->windowTitle().toStdString());
    return opened;
}

// A New as the user gives it, from a list window.
struct newCommand {
    std::string what;
    CSelectDialog* from;
    std::function<void()> run;
};

// The field with the focus gets a tag nobody has, when it is empty.
void typeNewTag(CDialog& dialog)
{
    static int made = 0;
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (field && field->window() == &dialog && field->text().isEmpty() && !field->isReadOnly())
        QTest::keyClicks(field, QStringLiteral("Made%1").arg(++made));
}

// Ends a dialog as the user does, a new tag typed first: by a click on a
// button, or by a key, which goes where the keyboard is.
struct dialogEnd {
    void operator()(CDialog& dialog) const
    {
        typeNewTag(dialog);
        if (button == 0)
            pressOnce(key);
        else if (auto* shown = qobject_cast<QAbstractButton*>(dialog.control(button)))
            QTest::mouseClick(shown, Qt::LeftButton);
    }

    bool operator==(const dialogEnd&) const = default;

    int button = 0;
    Qt::Key key = Qt::Key_unknown;
};

// How the user ends the dialogs of a New: the first one (the chooser of a
// New that has one) and each one after it.
struct newEnding {
    const char* what;
    dialogEnd first;
    dialogEnd after;
};

std::vector<newEnding> newEndings()
{
    dialogEnd ok{IDOK};
    dialogEnd cancel{IDCANCEL};
    dialogEnd enter{0, Qt::Key_Return};
    dialogEnd escape{0, Qt::Key_Escape};
    return {{"OK", ok, ok},         {"Enter", enter, enter},  {"Escape", escape, escape},
            {"Cancel", cancel, cancel}, {"Enter, then Escape", enter, escape}, {"Enter, then Cancel", enter, cancel}};
}

// The window in front with the keyboard in its list and the first row
// there that can go selected: a spare one, else the first.
void showWithRowThatCanGo(CSelectDialog& window)
{
    window.show();
    giveKeyboardTo(window.list());
    int row = 0;
    while (row < window.list().rowCount() && !window.list().tagAt(row).view().starts_with("Spare"))
        ++row;
    window.list().selectRow(row < window.list().rowCount() ? row : 0);
    settle();
}

// The keys of the New menu's items (Shift+F2 to Shift+F7), each pressed
// in the window.
std::vector<newCommand> newKeysIn(keyboardSession& session, mainWindow::listWindow which)
{
    CSelectDialog* window = &session.listWindow(which);
    std::vector<newCommand> commands;
    for (QAction* menu : session.frame()->menuBar()->actions()) {
        if (menu->text() != QLatin1String("&New"))
            continue;
        for (QAction* item : menu->menu()->actions()) {
            if (QKeySequence key = item->shortcut(); !key.isEmpty())
                commands.push_back({key.toString().toStdString(), window, [key] { press(combination(key)); }});
        }
    }
    return commands;
}

// The New buttons of every list window, each pressed.
std::vector<newCommand> newButtons(keyboardSession& session)
{
    std::vector<newCommand> commands;
    for (int which = 0; which < mainWindow::listWindowCount; ++which) {
        CSelectDialog* window = &session.listWindow(static_cast<mainWindow::listWindow>(which));
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            QString text = button->text().remove(QLatin1Char('&'));
            if (text.startsWith(QLatin1String("New")))
                commands.push_back({window->windowTitle().toStdString() + " > " + text.toStdString(), window, [button] {
                                        button->click();
                                        settle();
                                    }});
        }
    }
    return commands;
}

// Each command, its dialogs ended each way, from its window in front with
// a row that can go selected (a spare one where the window has one): the
// window has the keyboard back in its list as the last dialog ends, where
// Delete deletes the selected row, the new object where one was made, or
// a document the New opened has it. The endings that go on after the first
// dialog are left out where the first was the only one.
void expectEachNewGivesTheKeyboardBack(keyboardSession& session, const std::vector<newCommand>& commands)
{
    CMainFrame& frame = *session.frame();
    for (const newCommand& command : commands) {
        size_t dialogsOfEnter = 0;
        for (const newEnding& ending : newEndings()) {
            if (ending.first != ending.after && dialogsOfEnter == 1)
                continue;
            SCOPED_TRACE(command.what + ", " + ending.what);
            CSelectDialog& window = *command.from;
            showWithRowThatCanGo(window);
            expectInFront(window);
            QMdiSubWindow* document = frame.mdiArea()->activeSubWindow();
            const gtitledObject* before = window.list().getSelectedObject();
            session.user.scripts.push_back(ending.first);
            for (int after = 0; after < 3; ++after)
                session.user.scripts.push_back(ending.after);
            size_t dialogs = session.user.ran.size();
            command.run();
            session.user.scripts.clear();
            size_t ran = session.user.ran.size() - dialogs;
            EXPECT_GT(ran, 0u) << "no dialog ran";
            if (std::string(ending.what) == "Enter")
                dialogsOfEnter = ran;
            if (QMdiSubWindow* opened = frame.mdiArea()->activeSubWindow(); opened != document) {
                EXPECT_EQ(QApplication::activeWindow(), &frame) << describe(QApplication::activeWindow());
                EXPECT_TRUE(opened && opened->isAncestorOf(QApplication::focusWidget()))
                    << describe(QApplication::focusWidget());
                continue;
            }
            expectInFront(window);
            gtitledObject* selected = window.list().getSelectedObject();
            ASSERT_NE(selected, nullptr);
            if (selected == before && !selected->getTag().view().starts_with("Spare"))
                continue;
            size_t messages = session.user.messages.size();
            press(Qt::Key_Delete);
            // Deleted, or refused or asked about with a box.
            EXPECT_TRUE(window.list().indexOf(selected) < 0 || session.user.messages.size() > messages)
                << "Delete left " << selected->getTag().view();
        }
    }
}

// Every New by its key from the window, its dialogs ended by OK, Enter,
// Escape or Cancel, its chooser where it has one too.
void expectEachNewByItsKeyGivesTheKeyboardBackTo(mainWindow::listWindow which)
{
    keyboardSession session;
    ASSERT_NE(session.frame(), nullptr);
    std::vector<newCommand> commands = newKeysIn(session, which);
    ASSERT_EQ(commands.size(), 6u);
    expectEachNewGivesTheKeyboardBack(session, commands);
}

} // namespace

// From each list window and from a program's search window, with a screen
// and with a program in front in the frame: every key the frame's menus
// show reaches the item that shows it, but Delete in a list and the
// editing keys in the search field, which stay theirs, and from a list
// window the keys of the document's own commands (its edit keys), which
// act only where the document is seen.
TEST(frameKeys, EveryKeyOfTheMenusActsFromEveryWindowTheFrameOwns)
{
    keyboardSession session;
    CMainFrame* frame = session.frame();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(keysShown(*frame->menuBar()).count(QKeySequence(Qt::Key_F5)));
    std::vector<std::string> faults;
    std::vector<ownedWindow> windows = listWindows(session);
    for (const ownedWindow& window : windows) {
        expectEachKeyReachesTheFrame(*frame, "screen", window, faults);
        closeWindowInFront(*frame);
    }

    CSclGlobalDoc::show(*station::programs().find("Start"));
    settle();
    windows.push_back({"Find", [frame] {
                           frame->routeCommand(commandIds::find);
                           settle();
                           return QApplication::activeWindow();
                       },
                       fieldKeys(keysShown(*frame->menuBar()))});
    for (const ownedWindow& window : windows) {
        expectEachKeyReachesTheFrame(*frame, "program", window, faults);
        closeWindowInFront(*frame);
    }
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

// While a modal dialog runs, none of the frame's keys reaches it, nor from
// the driver program editor that a driver's dialog opens beside itself,
// which keeps the keys its own menus show.
TEST(frameKeys, AModalDialogAndTheDriverProgramEditorKeepTheFramesKeysFromActing)
{
    keyboardSession session;
    CMainFrame* frame = session.frame();
    ASSERT_NE(frame, nullptr);
    std::set<QKeySequence> frameKeys = keysShown(*frame->menuBar());
    std::vector<std::string> faults;
    bool pressed = false;
    session.user.scripts.push_back([&](CDialog& dialog) {
        if (QApplication::activeWindow() != &dialog)
            faults.push_back("Indicator Values is not in front: " + describe(QApplication::activeWindow()));
        reachedItems reached(*frame);
        for (const QKeySequence& key : frameKeys) {
            pressOnce(combination(key));
            QApplication::processEvents();
            for (const std::string& item : reached.take())
                faults.push_back("Indicator Values, " + key.toString().toStdString() + ": reached " + item);
        }
        pressed = true;
    });
    frame->routeCommand(commandIds::indicatorValues);
    EXPECT_TRUE(pressed);

    CSelectDialog& drivers = session.listWindow(mainWindow::deviceDrivers);
    drivers.show();
    settle();
    ASSERT_GT(drivers.list().rowCount(), 0);
    drivers.list().selectRow(0);
    bool edited = false;
    session.user.scripts.push_back([&](CDialog& dialog) {
        auto* driver = dynamic_cast<CEditG2DeviceDriverDialog*>(&dialog);
        if (!driver) {
            faults.push_back("Edit of a device driver ran " + readableClassName(typeid(dialog)));
            return;
        }
        session.user.scripts.push_back([](CDialog& program) {
            program.setControlText(CEditDriverProgramDialog::tagId, "Fresh");
            program.sendCommand(IDOK);
        });
        driver->objectsPage().sendCommand(CDriverObjectsPage::newProgramId);
        settle();
        CG2DriverProgramEditorThread* editor = CG2DriverProgramEditorThread::current();
        if (!editor || !hasTheKeyboard(editor->frame())) {
            faults.push_back("the driver program editor is not in front: " + describe(QApplication::activeWindow()));
            return;
        }
        CG2DriverProgramEditor& window = editor->frame();
        std::set<QKeySequence> keys = keysShown(*window.menuBar());
        keys.insert(frameKeys.begin(), frameKeys.end());
        reachedItems reachedFrame(*frame);
        reachedItems reachedEditor(window);
        int ownKeys = 0;
        size_t dialogsBefore = session.user.ran.size();
        for (const QKeySequence& key : keys) {
            // A key of the editor's own may have run a dialog (Alt+Return
            // its Properties, which the driver dialog runs a moment later).
            if (!hasTheKeyboard(window)) {
                faults.push_back("the driver program editor did not get the keyboard back before " +
                                 key.toString().toStdString() + ": " + describe(QApplication::activeWindow()));
                break;
            }
            window.updateCommandUi();
            std::vector<std::string> expected = itemsTaking(window, key);
            pressOnce(combination(key));
            QApplication::processEvents();
            std::string where = "driver program editor, " + key.toString().toStdString();
            for (const std::string& item : reachedFrame.take())
                faults.push_back(where + ": reached the frame's " + item);
            if (std::vector<std::string> got = reachedEditor.take(); got != expected)
                faults.push_back(where + ": reached " + joined(got) + " expected " + joined(expected));
            ownKeys += static_cast<int>(expected.size());
        }
        if (ownKeys == 0)
            faults.push_back("no key of the driver program editor's own menus reached its item");
        // Its Properties (Alt+Return) belongs to the editor: as it closes,
        // the window system gives the keyboard straight back to the editor,
        // not first to the driver dialog, where a key typed at once would go.
        std::vector<std::string> properties;
        for (size_t i = dialogsBefore; i < session.user.ran.size(); ++i)
            properties.push_back(session.user.ran[i] + " of " + describe(session.user.owners[i]));
        std::vector<std::string> expected = {"CEditDriverProgramDialog of " + describe(&window)};
        if (properties != expected)
            faults.push_back("the editor's keys ran " + joined(properties) + "expected " + joined(expected));
        edited = true;
    });
    drivers.sendCommand(CSelectDialog::editId);
    EXPECT_TRUE(edited);
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

// F2 shows Device Drivers, which takes the keyboard; F5 there shows the
// Screens window, which takes it in turn, and F5 again closes it; Shift+F5
// from Device Drivers starts a new screen.
TEST(frameKeys, F2ThenF5ShowsTheScreensWindowFromTheDeviceDriversWindow)
{
    keyboardSession session;
    ASSERT_NE(session.frame(), nullptr);
    CSelectDialog& drivers = session.listWindow(mainWindow::deviceDrivers);
    CSelectDialog& screens = session.listWindow(mainWindow::screens);
    press(Qt::Key_F2);
    expectInFront(drivers);
    press(Qt::Key_F5);
    expectInFront(screens);
    EXPECT_TRUE(drivers.isVisible());
    press(Qt::Key_F5);
    EXPECT_FALSE(screens.isVisible());
    EXPECT_EQ(QApplication::activeWindow(), session.frame()) << "in front: " << describe(QApplication::activeWindow());
    drivers.activateWindow();
    settle();
    expectInFront(drivers);
    press(Qt::ShiftModifier | Qt::Key_F5);
    EXPECT_EQ(session.user.ran, std::vector<std::string>{"CScreenPropertiesDialog"});
    EXPECT_TRUE(drivers.isVisible());
}

// In the Registers window that F4 shows, Delete deletes the selected
// register, and nothing of the screen in front in the frame; Ctrl+S then
// writes the station without it, the keyboard still in the list.
TEST(frameKeys, F4DeleteAndCtrlSDeleteARegisterInItsWindowAndSaveTheStation)
{
    keyboardSession session;
    ASSERT_NE(session.frame(), nullptr);
    const fscreen& overview = *station::screens().find("Overview");
    int objects = objectsOf(overview);
    ASSERT_GT(objects, 0);
    CSelectDialog& registers = session.listWindow(mainWindow::registers);
    press(Qt::Key_F4);
    expectInFront(registers);
    int row = registers.list().indexOf(station::registers().find("Unused"));
    ASSERT_GE(row, 0);
    registers.list().selectRow(row);
    int rows = registers.list().rowCount();
    press(Qt::Key_Delete);
    gregister* spare = station::registers().find("Unused");
    EXPECT_TRUE(!spare || !spare->isDefined()) << "the register is still there";
    EXPECT_EQ(registers.list().rowCount(), rows - 1);
    EXPECT_EQ(objectsOf(overview), objects) << "the screen's objects went";
    press(Qt::ControlModifier | Qt::Key_S);
    std::string saved = bytesOf(session.station());
    EXPECT_EQ(saved.find("Unused"), std::string::npos) << "the file still holds the register";
    EXPECT_NE(saved.find("ANALOG_REG Flow"), std::string::npos) << saved;
    EXPECT_EQ(stationState().modified, 0);
    expectInFront(registers);
    EXPECT_TRUE(session.user.messages.empty()) << session.user.messages.front();
}

// The keys of the document's own commands and the desktop's editing keys,
// in each list window with a program (text selected in it) and with a
// screen (all its objects selected) behind: the document and the station
// stay as they were, no window opens, the list window keeps the keyboard,
// and the clipboard keeps what it held but where the list copies its
// current row's name. (Alt+Return, the document's Properties, opens the
// list's row, as Enter does, below.)
TEST(frameKeys, EditKeysInEachListWindowLeaveTheDocumentBehindAlone)
{
    keyboardSession session;
    CMainFrame* frame = session.frame();
    ASSERT_NE(frame, nullptr);
    auto inFrontProgram = [&] {
        CSclGlobalDoc::show(*station::programs().find("Start"));
        settle();
        typeAndEnter(QStringLiteral("A = 1"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("B = 2"));
        press(Qt::ShiftModifier | Qt::Key_Up);
    };
    auto inFrontScreen = [&] {
        openScreenDocument(*station::screens().find("Overview"));
        frame->routeCommand(commandIds::selectAll);
        settle();
    };
    QClipboard& clipboard = *QGuiApplication::clipboard();
    std::vector<std::string> faults;
    for (const auto& [what, bringForward] : {std::pair<std::string, std::function<void()>>{"program", inFrontProgram},
                                             {"screen", inFrontScreen}}) {
        bringForward();
        std::string before = documentState(*frame);
        std::vector<QKeySequence> keys = documentKeys(*frame);
        std::erase_if(keys, [](const QKeySequence& key) {
            return combination(key).key() == Qt::Key_Return || combination(key).key() == Qt::Key_Enter;
        });
        for (int which = 0; which < mainWindow::listWindowCount; ++which) {
            CSelectDialog& window = session.listWindow(static_cast<mainWindow::listWindow>(which));
            showWithNoRow(window);
            settle();
            std::set<QWidget*> shown;
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top->isVisible())
                    shown.insert(top);
            }
            for (const QKeySequence& key : keys) {
                std::string where =
                    what + ", " + window.windowTitle().toStdString() + ", " + key.toString().toStdString();
                clipboard.setText(QStringLiteral("held"));
                size_t dialogs = session.user.ran.size();
                pressOnce(combination(key));
                QApplication::processEvents();
                if (std::string after = documentState(*frame); after != before)
                    faults.push_back(where + ": the document went from\n" + before + "to\n" + after);
                QModelIndex current = window.list().currentIndex();
                QString copied = QKeySequence::keyBindings(QKeySequence::Copy).contains(key) && current.isValid()
                                     ? current.data().toString()
                                     : QStringLiteral("held");
                if (clipboard.text() != copied)
                    faults.push_back(where + ": the clipboard holds \"" + clipboard.text().toStdString() + "\"");
                if (QApplication::activeWindow() != &window || QApplication::focusWidget() != &window.list())
                    faults.push_back(where + ": the keyboard went to " + describe(QApplication::focusWidget()));
                for (QWidget* top : QApplication::topLevelWidgets()) {
                    if (top->isVisible() && !shown.count(top) && top->windowType() != Qt::ToolTip)
                        faults.push_back(where + ": opened " + describe(top));
                }
                if (session.user.ran.size() != dialogs)
                    faults.push_back(where + ": ran " + session.user.ran.back());
                if (QApplication::activeWindow() != &window) {
                    showWithNoRow(window);
                    settle();
                }
            }
            window.hide();
            settle();
        }
    }
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

// Enter on a list window's current row, selected or not, opens the row as
// the window's Edit does (its dialog, or its document brought forward), in
// each of the nine; so does keypad Enter, and Alt+Return, the Edit menu's
// Properties. The user's sequence: F4, a register's tag typed, Enter edits
// that register.
TEST(frameKeys, EnterOpensTheRowInEachListWindowAsItsEditDoes)
{
    keyboardSession session;
    CMainFrame* frame = session.frame();
    ASSERT_NE(frame, nullptr);
    // A document the row brought forward goes again, so that the next one
    // brings it forward anew.
    auto closeOpened = [frame](const std::vector<std::string>& opened) {
        if (opened.empty() || !opened.back().starts_with("document "))
            return;
        frame->mdiArea()->activeSubWindow()->close();
        settle();
    };
    for (int which = 0; which < mainWindow::listWindowCount; ++which) {
        CSelectDialog& window = session.listWindow(static_cast<mainWindow::listWindow>(which));
        SCOPED_TRACE(window.windowTitle().toStdString());
        showWithNoRow(window);
        window.list().selectRow(0);
        std::vector<std::string> byEdit = openedBy(session, [&] { window.sendCommand(CSelectDialog::editId); });
        ASSERT_FALSE(byEdit.empty());
        closeOpened(byEdit);
        for (QKeyCombination key : {QKeyCombination(Qt::Key_Return), QKeyCombination(Qt::KeypadModifier, Qt::Key_Enter),
                                    QKeyCombination(Qt::AltModifier, Qt::Key_Return)}) {
            SCOPED_TRACE(QKeySequence(key).toString().toStdString());
            showWithNoRow(window);
            settle();
            // The first row current and not selected, as Tab leaves a list.
            window.list().selectionModel()->setCurrentIndex(window.list().model()->index(0, 0),
                                                            QItemSelectionModel::NoUpdate);
            std::vector<std::string> byKey = openedBy(session, [&] { press(key); });
            EXPECT_EQ(byKey, byEdit);
            EXPECT_EQ(window.list().getSelectedIndex(), 0);
            closeOpened(byKey);
        }
        window.hide();
        settle();
    }

    CSelectDialog& registers = session.listWindow(mainWindow::registers);
    press(Qt::Key_F4);
    expectInFront(registers);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("SpareRegister07"));
    EXPECT_EQ(registers.list().getSelectedObject(), station::registers().find("SpareRegister07"));
    EXPECT_EQ(openedBy(session, [] { press(Qt::Key_Return); }),
              std::vector<std::string>{"CEditAnalogRegisterDialog"});
    expectInFront(registers);
}

// From the Registers window (Shift+F4, a tag and Enter, the user's
// sequence, among them): the Registers window has the keyboard back, and
// Delete there deletes the selected register, the new one where one was
// made.
TEST(frameKeys, EveryNewByItsKeyGivesTheKeyboardBackToTheRegistersWindow)
{
    expectEachNewByItsKeyGivesTheKeyboardBackTo(mainWindow::registers);
}

// The same from the Serial Ports window.
TEST(frameKeys, EveryNewByItsKeyGivesTheKeyboardBackToTheSerialPortsWindow)
{
    expectEachNewByItsKeyGivesTheKeyboardBackTo(mainWindow::serialPorts);
}

// Each list window's New buttons (four in Registers, two in SABus
// Requests), from their own window.
TEST(frameKeys, EveryListWindowsNewGivesTheKeyboardBackToItsWindow)
{
    keyboardSession session;
    ASSERT_NE(session.frame(), nullptr);
    std::vector<newCommand> commands = newButtons(session);
    ASSERT_EQ(commands.size(), 13u);
    expectEachNewGivesTheKeyboardBack(session, commands);
}

// Shift+F6, a tag and Enter make a program, whose window takes the
// keyboard; Alt+E then opens the program's Edit menu, in which N is Go To
// Line, Y SCL Syntax Colours and I Paste Special; and each menu of the bar
// opens by its title's letter.
TEST(frameKeys, AProgramsMenusOpenByTheirLetters)
{
    keyboardSession session;
    CMainFrame* frame = session.frame();
    ASSERT_NE(frame, nullptr);
    session.user.scripts.push_back([](CDialog&) { typeAndEnter(QStringLiteral("Fresh")); });
    press(Qt::ShiftModifier | Qt::Key_F6);
    gsclProgram* fresh = station::programs().find("Fresh");
    ASSERT_TRUE(fresh && fresh->isDefined());
    auto* window = frame->mdiArea()->activeSubWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), "Fresh");
    EXPECT_EQ(QApplication::activeWindow(), frame);

    auto editMenu = [frame]() -> QMenu* {
        for (QAction* menu : frame->menuBar()->actions()) {
            if (menu->isVisible() && menu->text() == QLatin1String("&Edit"))
                return menu->menu();
        }
        return nullptr;
    };
    press(Qt::AltModifier | Qt::Key_E);
    ASSERT_NE(editMenu(), nullptr);
    EXPECT_EQ(QApplication::activePopupWidget(), editMenu()) << describe(QApplication::activePopupWidget());
    press(Qt::Key_N);
    press(Qt::AltModifier | Qt::Key_E);
    press(Qt::Key_Y);
    EXPECT_EQ(session.user.ran,
              (std::vector<std::string>{"CProgramPropertiesDialog", "CGoToLineDialog", "CSclSyntaxColoursDialog"}));
    press(Qt::AltModifier | Qt::Key_E);
    press(Qt::Key_I);
    auto* pasteSpecial = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(pasteSpecial, nullptr);
    EXPECT_EQ(pasteSpecial->title().toStdString(), "Paste Spec&ial");
    closeMenus();

    for (QAction* title : frame->menuBar()->actions()) {
        if (!title->isVisible())
            continue;
        QChar letter = mnemonicLetter(title->text());
        ASSERT_FALSE(letter.isNull()) << title->text().toStdString();
        press(QKeyCombination(Qt::AltModifier, Qt::Key(letter.toUpper().unicode())));
        EXPECT_EQ(QApplication::activePopupWidget(), title->menu())
            << title->text().toStdString() << ": " << describe(QApplication::activePopupWidget());
        closeMenus();
    }
    EXPECT_EQ(frame->mdiArea()->activeSubWindow(), window);
}

// The same under a window manager on an X server, which decides itself
// which window is active and where the keyboard goes.
class frameKeysOnX : public testing::TestWithParam<const char*> {};

TEST_P(frameKeysOnX, KeysActAsOnTheOffscreenPlatform)
{
    REQUIRE_X_TOOLS(missingManagedXTools());
    managedXServer x("1366x768x24");
    ASSERT_TRUE(x.running()) << x.failure();
    runOnTheXServer(x.server(), (std::string("frameKeys.") + GetParam()).c_str());
}

INSTANTIATE_TEST_SUITE_P(sequences, frameKeysOnX,
                         testing::Values("EveryKeyOfTheMenusActsFromEveryWindowTheFrameOwns",
                                         "AModalDialogAndTheDriverProgramEditorKeepTheFramesKeysFromActing",
                                         "F2ThenF5ShowsTheScreensWindowFromTheDeviceDriversWindow",
                                         "F4DeleteAndCtrlSDeleteARegisterInItsWindowAndSaveTheStation",
                                         "EditKeysInEachListWindowLeaveTheDocumentBehindAlone",
                                         "EnterOpensTheRowInEachListWindowAsItsEditDoes",
                                         "EveryNewByItsKeyGivesTheKeyboardBackToTheRegistersWindow",
                                         "EveryNewByItsKeyGivesTheKeyboardBackToTheSerialPortsWindow",
                                         "EveryListWindowsNewGivesTheKeyboardBackToItsWindow",
                                         "AProgramsMenusOpenByTheirLetters"));
