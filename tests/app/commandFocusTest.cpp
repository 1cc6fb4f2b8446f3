// Where typing goes after a command opens a window, brings one forward or
// returns to one: into that window's own control (a document's view, a
// list), never into a bar of the main window. The commands are read from
// the menus and the list windows as the user sees them, each run in an
// editor of its own; the same walks run on the offscreen platform and,
// under a window manager, on a real X server.
#include "g2driver/editor/CDriverObjectsPage.h"
#include "g2driver/editor/CEditG2DeviceDriverDialog.h"
#include "platform/CDialog.h"
#include "platform/modalRun.h"
#include "scl/gsclProgram.h"
#include "scl/sclTables.h"
#include "scl/ui/CSclDoc.h"
#include "screens/editor/screenDocuments.h"
#include "screens/model/fscreen.h"
#include "screens/model/screenTables.h"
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
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Space opens a combo box's list, letters pick its entries: typed into a
// bar, this changes what the bar shows of the selected screen objects.
const char* const typedText = "X = 2";

// The user of the walks, who answers each dialog as one in a hurry does: a
// new name into the field that has the focus when it is empty, then OK; a
// dialog that refuses is cancelled, and so is a dialog more than two deep.
// A dialog the test scripts itself is left to its script. Every box gets
// the answer that changes nothing. Each dialog runs its real modal loop, so
// that the window it returns to is the one the window system gives back.
class hurriedUser final : public modalResponder {
public:
    hurriedUser() : previous_(installedModalResponder()) { installModalResponder(this); }
    ~hurriedUser() override { installModalResponder(previous_); }
    hurriedUser(const hurriedUser&) = delete;
    hurriedUser& operator=(const hurriedUser&) = delete;

    ganswer answerMessage(const shownMessage& message) override
    {
        switch (message.buttons) {
        case gbuttons::ok: return ganswer::ok;
        case gbuttons::yesNo: return ganswer::no;
        case gbuttons::abortRetryIgnore: return ganswer::abort;
        default: return ganswer::cancel;
        }
    }

    int runDialog(CDialog& dialog) override
    {
        int depth = ++depth_;
        QTimer::singleShot(0, &dialog, [this, &dialog, depth] {
            if (script && script(dialog))
                return;
            if (depth <= 2) {
                auto* field = qobject_cast<QLineEdit*>(dialog.focusWidget());
                if (field && field->text().isEmpty() && !field->isReadOnly())
                    QTest::keyClicks(field, QStringLiteral("Fresh"));
                dialog.sendCommand(IDOK);
            }
            if (!dialog.hasEnded())
                dialog.EndDialog(IDCANCEL);
        });
        int result = runModalLoop(dialog);
        --depth_;
        return result;
    }

    // The test's own part in a dialog: true when it took the dialog.
    std::function<bool(CDialog&)> script;

private:
    modalResponder* previous_;
    int depth_ = 0;
};

// Until nothing moves any more: a window system activates and focuses
// windows some time after it is asked to.
void settle()
{
    QWindow* window = nullptr;
    QWidget* focus = nullptr;
    for (int quiet = 0, rounds = 0; quiet < 4 && rounds < 200; ++rounds) {
        QTest::qWait(50);
        quiet = QGuiApplication::focusWindow() == window && QApplication::focusWidget() == focus ? quiet + 1 : 0;
        window = QGuiApplication::focusWindow();
        focus = QApplication::focusWidget();
    }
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

bool within(const QWidget* widget, const QWidget* place)
{
    return widget && place && (widget == place || place->isAncestorOf(widget));
}

// What every control of the main window's bars holds, one a line, the
// buttons' ticks brought up to date with their commands first.
std::string barControls(CMainFrame& frame)
{
    frame.updateCommandUi();
    std::vector<QWidget*> bars;
    for (QToolBar* bar : frame.findChildren<QToolBar*>())
        bars.push_back(bar);
    for (QDockWidget* bar : frame.findChildren<QDockWidget*>())
        bars.push_back(bar);
    std::string state;
    for (QWidget* bar : bars) {
        for (QWidget* control : bar->findChildren<QWidget*>()) {
            QString value;
            if (auto* combo = qobject_cast<QComboBox*>(control))
                value = QString::number(combo->currentIndex()) + QStringLiteral(" ") + combo->currentText();
            else if (auto* button = qobject_cast<QAbstractButton*>(control))
                value = button->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
            else if (auto* edit = qobject_cast<QLineEdit*>(control))
                value = edit->text();
            else if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
                value = spin->text();
            else
                continue;
            QString name = qobject_cast<QAbstractButton*>(control) ? static_cast<QAbstractButton*>(control)->text()
                                                                    : control->objectName();
            state += bar->objectName().toStdString() + " " + control->metaObject()->className() + " " +
                     name.toStdString() + ": " + value.toStdString() + "\n";
        }
    }
    return state;
}

// The lines of after that differ from those of before.
std::string changedLines(const std::string& before, const std::string& after)
{
    std::istringstream was(before);
    std::istringstream is(after);
    std::string changed;
    for (std::string a, b; std::getline(is, b);) {
        if (!std::getline(was, a) || a != b)
            changed += b + "\n";
    }
    return changed;
}

// The control of a window that takes what the user types: a list window's
// list; in a window of documents, the view of its active document, or the
// documents' area while it has none; in any other window (Find), its own
// controls.
QWidget* ownControl(QWidget* window)
{
    if (auto* list = dynamic_cast<CSelectDialog*>(window))
        return &list->list();
    QMdiArea* area = window ? window->findChild<QMdiArea*>() : nullptr;
    if (!area)
        return window;
    QMdiSubWindow* document = area->currentSubWindow();
    return document ? document->widget() : area;
}

// The windows the user sees: top-level windows and document windows.
std::set<QWidget*> windowsShown()
{
    std::set<QWidget*> shown;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || top->windowType() == Qt::Popup || top->windowType() == Qt::ToolTip)
            continue;
        shown.insert(top);
        for (QMdiArea* area : top->findChildren<QMdiArea*>()) {
            for (QMdiSubWindow* document : area->subWindowList())
                shown.insert(document);
        }
    }
    return shown;
}

std::map<QMdiArea*, QMdiSubWindow*> currentDocuments()
{
    std::map<QMdiArea*, QMdiSubWindow*> current;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        for (QMdiArea* area : top->findChildren<QMdiArea*>())
            current[area] = area->currentSubWindow();
    }
    return current;
}

// The text of a source view's document, its lines joined by line ends.
std::string sourceText(QWidget* view)
{
    auto* source = dynamic_cast<CSourceViewMfc*>(view);
    std::string text;
    for (int32_t line = 0; source && line < source->document()->getLineCount(); ++line)
        text += std::string(source->document()->lineText(line)) + "\n";
    return text;
}

// Where the user is when the command comes.
enum class startingPlace {
    // Working in the screen's window.
    screen,
    // Typing into the program's window.
    program,
    // Clicked into the first box of the drawing-properties bar, over the
    // screen's window.
    bar,
};

// An editor as the user has it when the command comes: a station with a
// program, screens and a device driver with programs open, the program's
// window and a screen's window whose objects are all selected, so that the
// drawing-properties bar shows them.
class editorSession {
public:
    explicit editorSession(startingPlace place = startingPlace::screen)
    {
        app_ = std::make_unique<CStationEditorApp>();
        if (!app_->InitInstance({"-nologo"}))
            return;
        std::string station = temp_.folder() + "/plant.stn";
        {
            std::ofstream out(station, std::ios::binary);
            for (const char* part : {"/screens/model/fixtures/screens.stn", "/g2driver/model/fixtures/meter.stn"})
                out << std::ifstream(std::string(KORVEL_TEST_DATA_DIR) + part, std::ios::binary).rdbuf();
        }
        gfileName file;
        file.fullPath = gstr(station.c_str());
        CMainFrame* frame = app_->mainFrame();
        if (frame->openFile(file) != 0)
            return;
        frame->show();
        frame->activateWindow();
        CSclGlobalDoc::show(*station::programs().find("Start"));
        openScreenDocument(*station::screens().find("Overview"));
        frame->routeCommand(commandIds::selectAll);
        if (place == startingPlace::program)
            CSclGlobalDoc::show(*station::programs().find("Start"));
        settle();
        if (place == startingPlace::bar) {
            auto* box = frame->drawingPropertiesBar()->findChild<QComboBox*>();
            if (!box)
                return;
            QTest::mouseClick(box, Qt::LeftButton);
            settle();
            if (QWidget* list = QApplication::activePopupWidget())
                QTest::keyClick(list, Qt::Key_Escape);
            settle();
            if (QApplication::focusWidget() != box)
                return;
        }
        frame_ = frame;
    }

    ~editorSession()
    {
        user.script = nullptr;
        app_.reset();
        clearObjectDatabase(true);
        closeObjectDatabase();
        stationState() = gstationState{};
    }

    // Null when the editor could not be brought to where the user is.
    CMainFrame* frame() const { return frame_; }

    hurriedUser user;

private:
    temporarySettings temp_;
    std::unique_ptr<CStationEditorApp> app_;
    CMainFrame* frame_ = nullptr;
};

// What the user does, in words, and how.
struct userCommand {
    std::string what;
    std::function<void(editorSession&)> run;
};

// Runs the command, then types. The window the command opened or brought
// forward, when it did, is in front; the keys go into the control of the
// window in front; no bar of the main window changes and no list opens.
// From the bar, where the user's keys stay while no window comes forward,
// only a command that brings one forward is checked. Answers whether one
// came.
bool expectTypingLandsInFront(const std::string& what, startingPlace place, const std::function<void()>& command)
{
    SCOPED_TRACE(what);
    std::set<QWidget*> before = windowsShown();
    std::map<QMdiArea*, QMdiSubWindow*> documentsBefore = currentDocuments();
    command();
    settle();

    QWidget* forward = nullptr;
    for (QWidget* window : windowsShown()) {
        if (!before.count(window) && (!forward || qobject_cast<QMdiSubWindow*>(window)))
            forward = window;
    }
    for (auto [area, document] : currentDocuments()) {
        if (!forward && document && documentsBefore[area] != document)
            forward = document;
    }
    if (!forward && place == startingPlace::bar)
        return false;

    QWidget* front = QApplication::activeWindow();
    if (forward) {
        EXPECT_EQ(front, forward->window()) << "in front: " << describe(front) << "; opened: " << describe(forward);
        if (auto* document = qobject_cast<QMdiSubWindow*>(forward)) {
            EXPECT_EQ(document->mdiArea()->currentSubWindow(), document) << describe(forward);
        }
    }
    QWidget* own = ownControl(front);
    if (!own) {
        ADD_FAILURE() << "no window in front";
        return forward != nullptr;
    }
    EXPECT_TRUE(within(QApplication::focusWidget(), own))
        << "focus: " << describe(QApplication::focusWidget()) << "; expected in " << describe(own);

    QWindow* keys = QGuiApplication::focusWindow();
    if (!keys) {
        ADD_FAILURE() << "no window takes the keys";
        return forward != nullptr;
    }
    CMainFrame& frame = *CStationEditorApp::instance()->mainFrame();
    std::string bars = barControls(frame);
    int32_t modified = stationState().modified;
    for (char c : std::string(typedText))
        QTest::keyClick(keys, c);
    settle();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << describe(QApplication::activePopupWidget());
    EXPECT_EQ(changedLines(bars, barControls(frame)), "");
    if (dynamic_cast<CSourceViewMfc*>(own)) {
        EXPECT_NE(sourceText(own).find(typedText), std::string::npos) << sourceText(own);
    } else {
        // A screen's view, a list or a dialog's field takes the letters
        // without changing any object of the station.
        EXPECT_EQ(stationState().modified, modified) << "typing changed the station";
    }
    return forward != nullptr;
}

// Each command in an editor of its own, from the place given; answers
// those that brought a window forward.
std::vector<userCommand> expectTypingLandsInFrontAfterEach(const std::vector<userCommand>& commands,
                                                           startingPlace place)
{
    std::vector<userCommand> forward;
    for (const userCommand& command : commands) {
        editorSession session(place);
        if (!session.frame()) {
            ADD_FAILURE() << command.what << ": the editor did not start where the user is";
            continue;
        }
        if (expectTypingLandsInFront(command.what, place, [&] { command.run(session); }))
            forward.push_back(command);
    }
    return forward;
}

void collect(QMenu& menu, const std::string& path, std::vector<userCommand>& commands, std::set<int>& seen)
{
    for (QAction* item : menu.actions()) {
        if (!item->isVisible() || item->isSeparator())
            continue;
        std::string here = path + " > " + item->text().remove(QLatin1Char('&')).toStdString();
        if (item->menu()) {
            collect(*item->menu(), here, commands, seen);
            continue;
        }
        int id = item->data().toInt();
        if (item->isEnabled() && seen.insert(id).second)
            commands.push_back({here, [id](editorSession& session) { session.frame()->action(id)->trigger(); }});
    }
}

// Every command the menus offer, enabled, where the user is; but Exit,
// which ends the editor, and Save and Test, which hands the station to
// another program and waits for it.
std::vector<userCommand> menuCommands(startingPlace place)
{
    editorSession session(place);
    std::vector<userCommand> commands;
    if (!session.frame())
        return commands;
    session.frame()->updateCommandUi();
    std::set<int> seen = {commandIds::exitProgram, commandIds::saveAndTest};
    for (QAction* menu : session.frame()->menuBar()->actions()) {
        if (menu->isVisible() && menu->menu())
            collect(*menu->menu(), menu->text().remove(QLatin1Char('&')).toStdString(), commands, seen);
    }
    return commands;
}

// The menu command that shows each list window, by the window's place
// among the frame's list windows: each command that ticks its item is
// tried, and tried again to undo what it did when it showed no list.
std::map<int, int> listWindowCommands()
{
    std::map<int, int> commands;
    editorSession session;
    if (!session.frame())
        return commands;
    CMainFrame& frame = *session.frame();
    auto listAt = [&](int which) { return frame.listWindowAt(static_cast<mainWindow::listWindow>(which)); };
    for (QAction* action : frame.actions()) {
        frame.updateCommandUi();
        if (!action->isCheckable() || !action->isEnabled())
            continue;
        action->trigger();
        bool shown = false;
        for (int which = 0; which < mainWindow::listWindowCount; ++which) {
            if (listAt(which)->isVisible() && !commands.count(which)) {
                commands[which] = action->data().toInt();
                listAt(which)->hide();
                shown = true;
            }
        }
        if (!shown)
            action->trigger();
    }
    return commands;
}

// Every button of every list window, enabled with the window's first row
// selected, pressed once the window is shown by its menu command.
std::vector<userCommand> listWindowButtons()
{
    std::vector<userCommand> commands;
    std::map<int, int> showing = listWindowCommands();
    editorSession session;
    if (!session.frame())
        return commands;
    for (auto [which, command] : showing) {
        session.frame()->action(command)->trigger();
        CSelectDialog* list = session.frame()->listWindowAt(static_cast<mainWindow::listWindow>(which));
        if (list->list().rowCount() > 0)
            list->list().selectRow(0);
        for (QPushButton* button : list->findChildren<QPushButton*>()) {
            if (!button->isVisible() || !button->isEnabled())
                continue;
            std::string what = list->windowTitle().toStdString() + " > " + button->text().remove('&').toStdString();
            QString text = button->text();
            commands.push_back({what, [which, command, text](editorSession& session) {
                                    session.frame()->action(command)->trigger();
                                    settle();
                                    CSelectDialog* window =
                                        session.frame()->listWindowAt(static_cast<mainWindow::listWindow>(which));
                                    if (window->list().rowCount() > 0)
                                        window->list().selectRow(0);
                                    for (QPushButton* b : window->findChildren<QPushButton*>()) {
                                        if (b->text() == text)
                                            b->click();
                                    }
                                }});
        }
        list->hide();
    }
    return commands;
}

// The window switch of the document windows, by key: Tab pressed with Ctrl
// held, the switch made as Ctrl is let go.
std::vector<userCommand> windowSwitchKeys()
{
    auto key = [](Qt::KeyboardModifiers modifiers) {
        return [modifiers](editorSession&) {
            QWindow* window = QGuiApplication::focusWindow();
            QTest::keyPress(window, Qt::Key_Control, modifiers & ~Qt::ControlModifier);
            QTest::keyClick(window, Qt::Key_Tab, modifiers);
            QTest::keyRelease(window, Qt::Key_Control, modifiers);
        };
    };
    return {{"Ctrl+Tab", key(Qt::ControlModifier)}, {"Ctrl+Shift+Tab", key(Qt::ControlModifier | Qt::ShiftModifier)}};
}

} // namespace

// Every command of the menus a screen's window shows, from there; those
// that bring a window forward also from the drawing-properties bar.
TEST(commandFocus, TypingAfterEachMenuCommandOfAScreenReachesTheWindowInFront)
{
    std::vector<userCommand> commands = menuCommands(startingPlace::screen);
    ASSERT_FALSE(commands.empty());
    std::vector<userCommand> forward = expectTypingLandsInFrontAfterEach(commands, startingPlace::screen);
    ASSERT_FALSE(forward.empty());
    expectTypingLandsInFrontAfterEach(forward, startingPlace::bar);
}

// Every command of the menus a program's window shows, from there.
TEST(commandFocus, TypingAfterEachMenuCommandOfAProgramReachesTheWindowInFront)
{
    std::vector<userCommand> commands = menuCommands(startingPlace::program);
    ASSERT_FALSE(commands.empty());
    expectTypingLandsInFrontAfterEach(commands, startingPlace::program);
}

// Every button of the list windows: one that opens a document brings it
// forward, one that opens a dialog returns to the list, Close returns to
// the main window.
TEST(commandFocus, TypingAfterEachListWindowButtonReachesTheWindowInFront)
{
    std::vector<userCommand> commands = listWindowButtons();
    ASSERT_FALSE(commands.empty());
    expectTypingLandsInFrontAfterEach(commands, startingPlace::screen);
}

// Each key brings the program's window forward from the screen's.
TEST(commandFocus, TypingAfterSwitchingDocumentWindowsByKeyReachesTheDocument)
{
    std::vector<userCommand> keys = windowSwitchKeys();
    std::vector<userCommand> forward = expectTypingLandsInFrontAfterEach(keys, startingPlace::screen);
    EXPECT_EQ(forward.size(), keys.size());
}

// A driver program, open or new, comes forward in the driver program
// editor while the driver dialog stays open behind it.
TEST(commandFocus, TypingAfterOpeningADriverProgramReachesItsEditor)
{
    std::map<int, int> showing = listWindowCommands();
    ASSERT_TRUE(showing.count(mainWindow::deviceDrivers));
    editorSession session;
    ASSERT_NE(session.frame(), nullptr);
    std::vector<std::string> forward;
    session.user.script = [&](CDialog& dialog) {
        auto* driver = dynamic_cast<CEditG2DeviceDriverDialog*>(&dialog);
        if (!driver)
            return false;
        session.user.script = nullptr;
        CDriverObjectsPage& page = driver->objectsPage();
        const userCommand opens[] = {
            {"Edit of a driver program",
             [&](editorSession&) {
                 page.selectItem(CDriverObjectsPage::programListId, 0);
                 page.sendCommand(CDriverObjectsPage::editProgramId);
             }},
            {"New driver program", [&](editorSession&) { page.sendCommand(CDriverObjectsPage::newProgramId); }},
        };
        for (const userCommand& open : opens) {
            if (expectTypingLandsInFront(open.what, startingPlace::screen, [&] { open.run(session); }))
                forward.push_back(open.what);
            driver->raise();
            driver->activateWindow();
            settle();
        }
        dialog.EndDialog(IDCANCEL);
        return true;
    };
    session.frame()->action(showing[mainWindow::deviceDrivers])->trigger();
    CSelectDialog* drivers = session.frame()->listWindowAt(mainWindow::deviceDrivers);
    settle();
    ASSERT_GT(drivers->list().rowCount(), 0);
    drivers->list().selectRow(0);
    drivers->sendCommand(CSelectDialog::editId);
    EXPECT_EQ(forward, (std::vector<std::string>{"Edit of a driver program", "New driver program"}));
}

// The same walks under a window manager on an X server, which decides
// itself which window is active and where the focus goes when a window
// opens or closes.
class commandFocusOnX : public testing::TestWithParam<const char*> {};

TEST_P(commandFocusOnX, TypingReachesTheWindowInFront)
{
    REQUIRE_X_TOOLS(missingManagedXTools());
    managedXServer x("1366x768x24");
    ASSERT_TRUE(x.running()) << x.failure();
    runOnTheXServer(x.server(), (std::string("commandFocus.") + GetParam()).c_str());
}

INSTANTIATE_TEST_SUITE_P(walks, commandFocusOnX,
                         testing::Values("TypingAfterEachMenuCommandOfAScreenReachesTheWindowInFront",
                                         "TypingAfterEachMenuCommandOfAProgramReachesTheWindowInFront",
                                         "TypingAfterEachListWindowButtonReachesTheWindowInFront",
                                         "TypingAfterSwitchingDocumentWindowsByKeyReachesTheDocument",
                                         "TypingAfterOpeningADriverProgramReachesItsEditor"));
