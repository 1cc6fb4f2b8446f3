/*
 * Runs the frame window around the open driver programs, with its menus, tool bar, status bar and
 * MDI area. A menu item and a tool bar button with the same id share one QAction; triggering it
 * offers the id to the active view, its document, the frame and the application until one handles
 * it. A timer asks the same chain for the state of the commands, so actions and status panes
 * follow the active window. On closing, the editor object, when one is set, takes over the saving.
 */
#include "scl/ui/CG2DriverProgramEditor.h"

#include "platform/barState.h"
#include "platform/printSetup.h"
#include "platform/settingsStore.h"
#include "platform/textCodec.h"
#include "scl/ui/CG2DriverProgramEditorThread.h"
#include "scl/ui/CSclSyntaxColoursDialog.h"
#include "scl/ui/sclMenus.h"
#include "shell/CChildFrame.h"
#include "shell/CDocument.h"
#include "shell/applicationServices.h"
#include "shell/commandIds.h"
#include "shell/toolbarImages.h"
#include "shell/toolbarTable.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace {

// The editor object reads the two maximise values with literals of its own when it makes the
// frame, so a name changed here has to change there too.
const char* const generalSection = "General";
const char* const maximizeFrameValue = "MaximizeProgramEditor";
const char* const maximizeDocumentsValue = "MaximizeProgramEditorDoc";
const char* const barStateSection = "Program Editor Control Bars\\0000";
constexpr int barStateVersion = 1;
constexpr int toolBarNameId = 10304;

constexpr int syntaxColoursCommand = commandIds::sclSyntaxColours;
constexpr int closeWindowCommand = commandIds::closeWindow;
constexpr int closeEditorCommand = commandIds::closeEditor;
constexpr int closeAllCommand = commandIds::closeAll;
constexpr int printSetupCommand = commandIds::printSetup;
constexpr int showToolBarCommand = commandIds::viewMainToolBar;
constexpr int showStatusBarCommand = commandIds::viewStatusBar;
constexpr int cascadeCommand = commandIds::cascade;
constexpr int tileHorizontallyCommand = commandIds::tileHorizontally;
constexpr int tileVerticallyCommand = commandIds::tileVertically;
constexpr int arrangeIconsCommand = commandIds::arrangeIcons;
constexpr int lineIndicator = commandIds::lineIndicator;
constexpr int overwriteIndicator = commandIds::overwriteIndicator;
// As the main frame's panes, clear of the main frame's OVR pane id, which
// the views answer too.
constexpr int capsIndicator = 0xE700;
constexpr int numIndicator = 0xE701;

// Tiles the windows one above another (horizontal) or side by side.
void tile(QMdiArea& area, bool horizontal)
{
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* w : area.subWindowList()) {
        // Minimised windows are left alone and get no share of the space. showNormal ends a
        // maximised state first, so that the geometry set below takes effect.
        if (!w->isMinimized()) {
            w->showNormal();
            windows.append(w);
        }
    }
    QRect space = area.viewport()->rect();
    auto n = static_cast<int>(windows.size());
    for (int i = 0; i < n; ++i) {
        // Multiplying before dividing keeps rounding errors from adding up: for a height of 700
        // and three windows the tops are 0, 233 and 466, each window is 233 high and one pixel
        // stays free at the bottom. With no windows the loop doesn't run, so n is not zero here.
        QRect r = horizontal ? QRect(0, space.height() * i / n, space.width(), space.height() / n)
                             : QRect(space.width() * i / n, 0, space.width() / n, space.height());
        windows[i]->setGeometry(r);
    }
}

} // namespace

CG2DriverProgramEditor::CG2DriverProgramEditor(QWidget* owner)
    : QMainWindow(owner, Qt::Window), mdiArea_(new QMdiArea(this))
{
    setWindowTitle(toUiText(gstr().loadString(titleId)));
    setCentralWidget(mdiArea_);
    createMenus();
    createToolBar();
    createStatusBar();
    addCommands();
    // The bars have to exist before their saved state can be applied to them.
    loadBarState(*this, barStateSection, barStateVersion);
    // Four times a second the states are asked for again, so that changes no command of this frame
    // caused, such as a moved caret, still reach the actions and panes.
    auto* idle = new QTimer(this);
    QObject::connect(idle, &QTimer::timeout, this, [this] { updateCommandUi(); });
    idle->start(250);
    QObject::connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
        // w is null when no program window is active; the cast then gives null too, and the title
        // falls back to the editor's name alone.
        auto* child = dynamic_cast<CChildFrame*>(w);
        QString title = toUiText(gstr().loadString(titleId));
        setWindowTitle(child ? toUiText(child->document().title()) + QStringLiteral(" - ") + title : title);
    });
}

CG2DriverProgramEditor::~CG2DriverProgramEditor() = default;

// The first call for an id makes the action, later calls answer the same one. Text and shortcut
// set by createMenus and the icon set by createToolBar therefore meet in one object, and enabling
// it changes the menu and the bar together.
QAction* CG2DriverProgramEditor::makeAction(int id)
{
    auto it = actions_.find(id);
    if (it != actions_.end())
        return it->second;
    auto* a = new QAction(this);
    a->setData(id);
    if (const char* tip = toolbarTip(id))
        a->setToolTip(QString::fromLatin1(tip));
    std::string_view prompt = commandPrompt(id);
    if (!prompt.empty())
        a->setStatusTip(toUiText(gstrSlice(prompt.data(), int32_t(prompt.size()))));
    // The refresh right after the command shows its effect, such as the tick of a hidden bar,
    // without waiting for the timer.
    QObject::connect(a, &QAction::triggered, this, [this, id] {
        routeCommand(id);
        updateCommandUi();
    });
    // The window holds the action itself, so the shortcut doesn't depend on the menu or bar that
    // shows it.
    addAction(a);
    actions_[id] = a;
    return a;
}

QAction* CG2DriverProgramEditor::action(int id) const
{
    auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

void CG2DriverProgramEditor::createMenus()
{
    auto entries = sclMenus::driverEditorMenu();
    auto addCommand = [this](QMenu& menu, int id, const char* text) {
        QString label = QString::fromLatin1(text);
        QAction* a = makeAction(id);
        // A tab parts the label from its shortcut: "Save\tCtrl+S" gives the text "Save" and the
        // shortcut Ctrl+S. A label without a tab is used whole and sets no shortcut.
        int tab = label.indexOf(QLatin1Char('\t'));
        a->setText(tab < 0 ? label : label.left(tab));
        if (tab >= 0)
            a->setShortcut(QKeySequence::fromString(label.mid(tab + 1)));
        menu.addAction(a);
    };
    // An entry of level 0 opens a menu and the deeper entries after it are its content. For levels
    // 0, 1, 1, 0, 1 the first round ends at index 3 and passes entries 1 and 2 to fillMenu; the
    // second starts at 3.
    for (size_t i = 0; i < entries.size();) {
        size_t end = i + 1;
        while (end < entries.size() && entries[end].level > 0)
            ++end;
        QMenu* menu = menuBar()->addMenu(QString::fromLatin1(entries[i].text));
        // Brings the states up to date as the menu opens, since the timer's last round may be a
        // quarter of a second old.
        QObject::connect(menu, &QMenu::aboutToShow, this, [this] { updateCommandUi(); });
        sclMenus::fillMenu(*menu, entries.subspan(i + 1, end - i - 1), addCommand);
        i = end;
    }
}

void CG2DriverProgramEditor::createToolBar()
{
    toolBar_ = addToolBar(toUiText(gstr().loadString(toolBarNameId)));
    // The name is built from the id in decimal, here controlBar59392. Qt tells tool bars apart by
    // object name in a saved window state, so it must stay the same between runs.
    toolBar_->setObjectName(QStringLiteral("controlBar%1").arg(toolBarId));
    for (int id : sclMenus::driverEditorToolbar()) {
        if (id == 0) {
            toolBar_->addSeparator();
            continue;
        }
        QAction* a = makeAction(id);
        a->setIcon(commandImage(id));
        toolBar_->addAction(a);
    }
}

void CG2DriverProgramEditor::createStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("controlBar%1").arg(statusBarId));
    const std::pair<int, const char*> panes[] = {
        {lineIndicator, ""}, {overwriteIndicator, "OVR"}, {capsIndicator, "CAP"}, {numIndicator, "NUM"}};
    for (auto [id, text] : panes) {
        auto* label = new QLabel(QString::fromLatin1(text), bar);
        label->setObjectName(QStringLiteral("pane%1").arg(id));
        // Room for five digits from the start keeps the other panes from shifting as the line
        // number grows.
        if (id == lineIndicator)
            label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("Line 12345")));
        bar->addPermanentWidget(label);
        statusPanes_[id] = label;
    }
}

QLabel* CG2DriverProgramEditor::statusPane(int id) const
{
    auto it = statusPanes_.find(id);
    return it == statusPanes_.end() ? nullptr : it->second;
}

void CG2DriverProgramEditor::addCommands()
{
    commands_.on(syntaxColoursCommand, [] { CSclSyntaxColoursDialog().DoModal(); });
    auto active = [this] { return mdiArea_->activeSubWindow(); };
    commands_.on(closeWindowCommand, [active] {
        if (QMdiSubWindow* w = active())
            w->close();
    }, [active](commandState& s) { s.enable(active() != nullptr); });
    commands_.on(closeEditorCommand, [this] { close(); });
    // The page setup of the session, for every print and preview after it.
    commands_.on(printSetupCommand, [this] { runPrintSetup(this); });
    // Left to the editor object, because the texts have to go back into their programs before the
    // windows close.
    commands_.on(closeAllCommand, [this] {
        if (editor_)
            editor_->closeAllWindows();
    }, [this](commandState& s) { s.enable(!mdiArea_->subWindowList().isEmpty()); });
    commands_.on(showToolBarCommand, [this] { toolBar_->setVisible(!toolBar_->isVisible()); },
                 [this](commandState& s) {
                     s.enable();
                     s.setCheck(toolBar_->isVisible());
                 });
    commands_.on(showStatusBarCommand, [this] { statusBar()->setVisible(!statusBar()->isVisible()); },
                 [this](commandState& s) {
                     s.enable();
                     s.setCheck(statusBar()->isVisible());
                 });
    auto hasWindows = [this](commandState& s) { s.enable(!mdiArea_->subWindowList().isEmpty()); };
    commands_.on(cascadeCommand, [this] { mdiArea_->cascadeSubWindows(); }, hasWindows);
    commands_.on(tileHorizontallyCommand, [this] { tile(*mdiArea_, true); }, hasWindows);
    commands_.on(tileVerticallyCommand, [this] { tile(*mdiArea_, false); }, hasWindows);
    commands_.on(arrangeIconsCommand, [this] { mdiArea_->tileSubWindows(); }, hasWindows);
    // The caret line and OVR, shown only while a view gives them.
    commands_.onUpdate(lineIndicator, [](commandState& s) {
        s.enable();
        s.setText("");
    });
    commands_.onUpdate(overwriteIndicator, [](commandState& s) { s.enable(false); });
}

// Null when no window is active, the active one is not a CChildFrame or its view takes no
// commands; the callers skip null targets.
commandTarget* CG2DriverProgramEditor::activeViewTarget() const
{
    auto* child = dynamic_cast<CChildFrame*>(mdiArea_->activeSubWindow());
    return child ? dynamic_cast<commandTarget*>(child->view()) : nullptr;
}

commandTarget* CG2DriverProgramEditor::activeDocumentTarget() const
{
    auto* child = dynamic_cast<CChildFrame*>(mdiArea_->activeSubWindow());
    return child ? dynamic_cast<commandTarget*>(&child->document()) : nullptr;
}

// The first target whose onCommand answers true ends the search, so a view can take over an id
// that the frame or the application handles too. An id nobody handles does nothing.
void CG2DriverProgramEditor::routeCommand(int id)
{
    applicationServices* app = theApplication();
    commandTarget* targets[] = {activeViewTarget(), activeDocumentTarget(), &commands_,
                                app ? &app->commands() : nullptr};
    for (commandTarget* t : targets) {
        if (t && t->onCommand(id))
            return;
    }
}

// Must ask in the same order as routeCommand, so that the state shown comes from the target that
// would carry out the command. If none answers, the state keeps its defaults.
commandState CG2DriverProgramEditor::commandStateOf(int id)
{
    commandState state;
    state.id = id;
    applicationServices* app = theApplication();
    commandTarget* targets[] = {activeViewTarget(), activeDocumentTarget(), &commands_,
                                app ? &app->commands() : nullptr};
    for (commandTarget* t : targets) {
        if (t && t->onUpdateCommand(state))
            return state;
    }
    return state;
}

void CG2DriverProgramEditor::updateCommandUi()
{
    for (auto& [id, a] : actions_) {
        commandState s = commandStateOf(id);
        a->setEnabled(s.enabled);
        // Set before the tick, because QAction ignores setChecked while it is not checkable. A
        // further command that shows a tick has to be named here.
        a->setCheckable(id == showToolBarCommand || id == showStatusBarCommand);
        if (a->isCheckable())
            a->setChecked(s.checked);
    }
    for (auto& [id, label] : statusPanes_) {
        commandState s = commandStateOf(id);
        label->setEnabled(s.enabled);
        // A state without text leaves the label alone, so OVR keeps its fixed text and only
        // changes between enabled and greyed.
        if (s.hasText)
            label->setText(toUiText(s.text));
    }
}

void CG2DriverProgramEditor::saveFrameState()
{
    // The frame's state is read from the window, while the documents' state is the flag last given
    // to setMaximizeDocuments.
    writeProfileInt(generalSection, maximizeFrameValue, isMaximized() ? 1 : 0);
    writeProfileInt(generalSection, maximizeDocumentsValue, maximizeDocuments_ ? 1 : 0);
    saveBarState(*this, barStateSection, barStateVersion);
}

// Whether the user closes it or the driver dialog does: the programs get
// their text, the state is kept, and the editor goes once the frame is
// gone.
QMenu* CG2DriverProgramEditor::createPopupMenu() { return nullptr; }

void CG2DriverProgramEditor::closeEvent(QCloseEvent* event)
{
    // frameClosing has the texts written back and then calls saveFrameState itself; a frame
    // without an editor saves its state here.
    if (editor_)
        editor_->frameClosing();
    else
        saveFrameState();
    event->accept();
}
