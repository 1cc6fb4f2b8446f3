#include "shell/CMainFrame.h"

#include "foundation/wantOfMemory.h"
#include "platform/barState.h"
#include "platform/modalRun.h"
#include "platform/ownedWindowKeys.h"
#include "platform/screenFit.h"
#include "platform/settingsStore.h"
#include "platform/textCodec.h"
#include "resources/stringTable.h"
#include "shell/CChildFrame.h"
#include "shell/CDocument.h"
#include "shell/CInsertSymbolDialog.h"
#include "shell/CMultiDocTemplate.h"
#include "shell/CObjectListCtrl.h"
#include "shell/CSelectDialog.h"
#include "shell/CSplashWindow.h"
#include "shell/CStationEditorApp.h"
#include "shell/commandIds.h"
#include "shell/drawingToolKinds.h"
#include "shell/editorParts.h"
#include "shell/listWindowState.h"
#include "shell/mainMenu.h"
#include "shell/toolbarImages.h"
#include "shell/toolbarTable.h"
#include "store/gstationState.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <string_view>

namespace {

CMainFrame* theFrame = nullptr;

constexpr int overwriteIndicatorId = 0xE702;
constexpr int capsIndicatorId = 0xE700;
constexpr int numIndicatorId = 0xE701;
constexpr int barStateVersion = 5;

// Commands whose menu items and buttons show a check.
bool isCheckable(int id)
{
    switch (id) {
    case commandIds::viewDeviceDrivers: case commandIds::viewPorts: case commandIds::viewRegisters: case commandIds::viewScreens: case commandIds::viewPrograms: case commandIds::viewSabusRequests: case commandIds::viewLegacyMasks: case commandIds::viewLegacyDeviceDrivers: case commandIds::viewLegacyParameters:
    case commandIds::viewEditTools: case commandIds::viewNewObjectTools: case commandIds::viewObjectLists: case commandIds::viewDrawingTools: case commandIds::viewArrangingTools: case commandIds::viewGridTools: case commandIds::viewAlignmentTools: case commandIds::viewTransformationTools: case commandIds::viewLegacyNewObjectTools:
    case commandIds::viewLegacyObjectLists: case commandIds::viewMainToolBar: case commandIds::viewStatusBar: case commandIds::viewDrawingProperties: case commandIds::showGrid: case commandIds::snapToGrid: case commandIds::lockTool: case commandIds::reshapeTool:
    case commandIds::drawLines: case commandIds::drawSplines: case commandIds::drawRectangles: case commandIds::drawEllipses: case commandIds::drawText: case commandIds::drawImages: return true;
    default: break;
    }
    if (drawingToolKindOfCommand(id))
        return true;
    for (int command : CDrawingToolsBar::commands) {
        if (command == id)
            return true;
    }
    return false;
}

QString uiString(int id) { return toUiText(gstrSlice(stringTableText(id))); }

// The commands that show or hide each list window, in creation order, as mainWindow::listWindow:
// legacy drivers, ports, masks, registers, screens, programs, parameters, requests, device drivers.
constexpr int listWindowToggleCommands[] = {commandIds::viewLegacyDeviceDrivers, commandIds::viewPorts, commandIds::viewLegacyMasks, commandIds::viewRegisters, commandIds::viewScreens, commandIds::viewPrograms, commandIds::viewLegacyParameters, commandIds::viewSabusRequests, commandIds::viewDeviceDrivers};

// The toolbars in the order they are docked, a row ending at each -1.
constexpr int dockOrder[] = {
    CMainFrame::mainToolBar,    CMainFrame::editTools,      CMainFrame::objectLists,        CMainFrame::newObjectTools,
    -1,                         CMainFrame::drawingTools,   CMainFrame::arrangingTools,     CMainFrame::gridTools,
    CMainFrame::alignmentTools, CMainFrame::transformationTools, -1, CMainFrame::legacyObjectLists,
    CMainFrame::legacyNewObjects,
};

// The drawing properties bar's pages are taller than a small or scaled
// screen leaves the frame: they scroll in the bar's dock, which stays as
// wide as they are.
class barScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

    QSize minimumSizeHint() const override
    {
        QSize least = QScrollArea::minimumSizeHint();
        if (widget())
            least.setWidth(widget()->minimumWidth() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth());
        return least;
    }

    QSize sizeHint() const override
    {
        QSize hint = QScrollArea::sizeHint();
        if (widget())
            hint = QSize(minimumSizeHint().width(), widget()->minimumHeight() + 2 * frameWidth());
        return hint;
    }
};

// Tiles the windows one above another (horizontal) or side by side.
void tile(QMdiArea& area, bool horizontal)
{
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* w : area.subWindowList()) {
        if (!w->isMinimized()) {
            w->showNormal();
            windows.append(w);
        }
    }
    if (windows.isEmpty())
        return;
    QRect space = area.viewport()->rect();
    int n = static_cast<int>(windows.size());
    for (int i = 0; i < n; ++i) {
        QRect r = horizontal ? QRect(0, space.height() * i / n, space.width(), space.height() / n)
                             : QRect(space.width() * i / n, 0, space.width() / n, space.height());
        windows[i]->setGeometry(r);
    }
}

} // namespace

bool CMainFrame::stationOpen() { return stationState().open != 0; }

CMainFrame::CMainFrame() : path_("")
{
    theFrame = this;
    setMainWindow(this);
}

CMainFrame::~CMainFrame()
{
    // Document windows still open go with the frame's widgets, after its
    // commands: their activation must not reach the frame any more.
    if (mdiArea_)
        QObject::disconnect(mdiArea_, nullptr, this, nullptr);
    // The list windows save their placement as they go, before the frame.
    for (CSelectDialog*& w : listWindows_) {
        delete w;
        w = nullptr;
    }
    if (theFrame == this) {
        theFrame = nullptr;
        setMainWindow(nullptr);
    }
}

bool CMainFrame::create(bool firstRun)
{
    setWindowTitle(QString::fromLatin1(applicationTitle));
    fitToScreen(*this, QSize(1024, 768));
    mdiArea_ = new QMdiArea(this);
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea_);
    // While no document is open, typing goes into the documents' area:
    // a frame activated without a focus would give it to a bar's first
    // control.
    mdiArea_->setFocus(Qt::OtherFocusReason);
    QObject::connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        updateFrameTitle();
        showEditMenuOfActiveDocument();
        updateCommandUi();
        if (!window)
            QTimer::singleShot(0, this, [this] { keepKeyboardInEmptyArea(); });
    });
    createMenus();
    createToolbars(firstRun);
    createStatusBar();
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks);
    CSplashWindow::show(this);
    createDrawingPropertiesBar();
    createListWindows();
    addFrameCommands();
    // The keys the menus show act from the list windows too, where the user
    // works most, and from every other window of the frame's own that is
    // not modal; a document's own commands only from where it is seen.
    shareKeysWithOwnedWindows(*this, [this] { updateCommandUi(); },
                              [this](const QAction& key) { return placeOfCommand(key.data().toInt()); });
    loadBarState(*this, barStateSection, barStateVersion);
    created_ = true;
    // Buttons follow their commands' state while the program idles.
    auto* idle = new QTimer(this);
    QObject::connect(idle, &QTimer::timeout, this, [this] { updateCommandUi(); });
    idle->start(250);
    updateFrameTitle();
    updateCommandUi();
    return true;
}

QAction* CMainFrame::makeAction(int id)
{
    auto it = actions_.find(id);
    if (it != actions_.end())
        return it->second;
    auto* a = new QAction(this);
    a->setCheckable(isCheckable(id));
    a->setData(id);
    if (const char* tip = toolbarTip(id)) {
        a->setText(QString::fromLatin1(tip));
        a->setToolTip(QString::fromLatin1(tip));
    }
    std::string_view prompt = commandPrompt(id);
    if (!prompt.empty())
        a->setStatusTip(toUiText(gstrSlice(prompt.data(), int32_t(prompt.size()))));
    QObject::connect(a, &QAction::triggered, this, [this, id] {
        routeCommand(id);
        refuseWithoutMemory([this] { updateCommandUi(); });
    });
    addAction(a);
    actions_[id] = a;
    return a;
}

QAction* CMainFrame::action(int id) const
{
    auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

void CMainFrame::createMenus()
{
    QMenu* open[4] = {};
    addMenuEntries(mainMenu(), open);
    shownEditMenu_ = editMenu_;
    // Each document kind's own Edit menu takes the place of the frame's in
    // the bar while a window of its kind is active, and stands outside the
    // bar meanwhile (showEditMenuOfActiveDocument).
    for (const auto& [kind, items] : documentEditMenus()) {
        QMenu* own[4] = {makeMenu(QString::fromLatin1(editMenuTitle), menuBar())};
        addMenuEntries(items, own);
        documentEditMenus_[kind] = own[0];
    }
    // A document kind's own key is shown on its item but taken by the
    // kind's windows (CChildFrame): the frame's shortcut would compete with
    // the other item that shows it.
    for (const auto& [kind, commands] : documentKeys()) {
        for (int command : commands)
            makeAction(command)->setShortcutContext(Qt::WidgetShortcut);
    }
}

QMenu* CMainFrame::makeMenu(const QString& title, QWidget* parent)
{
    auto* menu = new QMenu(title, parent);
    QObject::connect(menu, &QMenu::aboutToShow, this, [this] { updateCommandUi(); });
    return menu;
}

void CMainFrame::addMenuEntries(std::span<const menuEntry> entries, QMenu* (&open)[4])
{
    for (const menuEntry& e : entries) {
        QMenu* owner = e.level > 0 ? open[e.level - 1] : nullptr;
        if (e.command == 0 && !e.text) {
            owner->addSeparator();
            continue;
        }
        QString text = QString::fromLatin1(e.text);
        if (e.command == 0) {
            open[e.level] = makeMenu(text, owner ? static_cast<QWidget*>(owner) : menuBar());
            if (owner)
                owner->addMenu(open[e.level]);
            else
                menuBar()->addMenu(open[e.level]);
            if (!owner && !editMenu_ && e.text == std::string_view(editMenuTitle))
                editMenu_ = open[e.level];
            continue;
        }
        QAction* a = makeAction(e.command);
        int tab = text.indexOf(QLatin1Char('\t'));
        a->setText(tab < 0 ? text : text.left(tab));
        if (tab >= 0)
            a->setShortcut(QKeySequence::fromString(text.mid(tab + 1)));
        owner->addAction(a);
    }
}

// Only the Edit menu shown stands in the bar: the bar gives the title's
// letter to every menu it holds, hidden ones too, and Alt+E would find two.
void CMainFrame::showEditMenuOfActiveDocument()
{
    auto* child = dynamic_cast<CChildFrame*>(mdiArea_->activeSubWindow());
    CMultiDocTemplate* kind = child ? child->document().docTemplate() : nullptr;
    auto own = kind ? documentEditMenus_.find(kind->resourceId()) : documentEditMenus_.end();
    QMenu* shown = own == documentEditMenus_.end() ? editMenu_ : own->second;
    if (shown == shownEditMenu_)
        return;
    menuBar()->insertMenu(shownEditMenu_->menuAction(), shown);
    menuBar()->removeAction(shownEditMenu_->menuAction());
    shownEditMenu_ = shown;
}

void CMainFrame::createToolbars(bool firstRun)
{
    auto specs = toolbarTable();
    for (int which : dockOrder) {
        if (which < 0) {
            addToolBarBreak();
            continue;
        }
        const toolbarSpec& spec = specs[which];
        QToolBar* bar;
        if (which == drawingTools) {
            auto* tools = new CDrawingToolsBar(this);
            std::array<QAction*, CDrawingToolsBar::positionCount> positions{};
            for (int p = 0; p < CDrawingToolsBar::positionCount; ++p) {
                if (int command = CDrawingToolsBar::commands[p])
                    positions[p] = makeAction(command);
            }
            tools->create(positions);
            bar = tools;
        } else {
            bar = new QToolBar(this);
            for (const toolbarButton& b : spec.buttons) {
                if (b.command == 0) {
                    bar->addSeparator();
                    continue;
                }
                QAction* a = makeAction(b.command);
                a->setIcon(commandImage(b.command));
                bar->addAction(a);
            }
        }
        bar->setObjectName(QStringLiteral("controlBar%1").arg(spec.controlId));
        bar->setWindowTitle(uiString(spec.titleId));
        bar->setIconSize(QSize(16, 16));
        addToolBar(Qt::TopToolBarArea, bar);
        toolbars_[which] = bar;
    }
    // On a first run the Legacy bars start hidden.
    if (firstRun) {
        toolbars_[legacyObjectLists]->hide();
        toolbars_[legacyNewObjects]->hide();
    }
    for (auto& [id, a] : actions_) {
        if (a->icon().isNull() && toolbarTip(id))
            a->setIcon(commandImage(id));
    }
}

void CMainFrame::createStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("controlBar%1").arg(statusBarId));
    struct pane {
        int id;
        const char* text;
    };
    const pane panes[] = {
        {lineIndicatorId, ""}, {overwriteIndicatorId, "OVR"}, {capsIndicatorId, "CAP"}, {numIndicatorId, "NUM"}};
    for (const pane& p : panes) {
        auto* label = new QLabel(QString::fromLatin1(p.text), bar);
        label->setObjectName(QStringLiteral("pane%1").arg(p.id));
        label->setAlignment(Qt::AlignCenter);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        // The line pane is as wide as the longest text views put there.
        const char* widest = p.id == lineIndicatorId ? "Line 12345" : p.text;
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QString::fromLatin1(widest)) + 8);
        bar->addPermanentWidget(label);
        statusPanes_[p.id] = label;
    }
    bar->showMessage(QStringLiteral("Ready"));
}

void CMainFrame::createDrawingPropertiesBar()
{
    drawingPropertiesBar_ = new QDockWidget(uiString(10224), this);
    drawingPropertiesBar_->setObjectName(QStringLiteral("controlBar%1").arg(drawingPropertiesBarId));
    drawingPropertiesBar_->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    if (QWidget* content = makeDrawingPropertiesBar(drawingPropertiesBar_)) {
        auto* scroller = new barScrollArea(drawingPropertiesBar_);
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroller->setWidgetResizable(true);
        scroller->setWidget(content);
        drawingPropertiesBar_->setWidget(scroller);
    }
    addDockWidget(Qt::LeftDockWidgetArea, drawingPropertiesBar_);
}

void CMainFrame::createListWindows()
{
    for (int which = 0; which < listWindowCount; ++which) {
        listWindows_[which] = makeListWindow(static_cast<listWindow>(which));
        listWindows_[which]->create(this, which);
    }
}

QMenu* CMainFrame::createPopupMenu() { return nullptr; }

void CMainFrame::saveFrameState()
{
    writeProfileInt("General", "MaximizeApp", isMaximized() ? 1 : 0);
    writeProfileInt("General", "MaximizeDoc", maximizeDoc_ ? 1 : 0);
    saveBarState(*this, barStateSection, barStateVersion);
    QScreen* screen = QGuiApplication::primaryScreen();
    QSize size = screen ? screen->geometry().size() : QSize(1024, 768);
    writeProfileInt(barSummarySection, "ScreenCX", size.width());
    writeProfileInt(barSummarySection, "ScreenCY", size.height());
}

void CMainFrame::addFrameCommands()
{
    // List windows: rule A keeps the three driver lists usable in library
    // mode; rule B disables the others there.
    for (int which = 0; which < listWindowCount; ++which) {
        bool ruleA = listWindows_[which]->isShownInLibraryMode();
        auto w = static_cast<listWindow>(which);
        commands_.on(listWindowToggleCommands[which], [this, w] { toggleListWindow(w); },
                     [this, which, ruleA](commandState& s) {
                         bool enabled = stationOpen() && (ruleA || !libraryMode_);
                         s.enable(enabled);
                         s.setCheck(enabled && listWindows_[which]->isVisible());
                     });
    }
    // Bars: always enabled, checked while shown.
    const std::pair<int, QWidget*> bars[] = {
        {commandIds::viewMainToolBar, toolbars_[mainToolBar]},          {commandIds::viewEditTools, toolbars_[editTools]},
        {commandIds::viewObjectLists, toolbars_[objectLists]},          {commandIds::viewNewObjectTools, toolbars_[newObjectTools]},
        {commandIds::viewDrawingTools, toolbars_[drawingTools]},         {commandIds::viewArrangingTools, toolbars_[arrangingTools]},
        {commandIds::viewGridTools, toolbars_[gridTools]},            {commandIds::viewAlignmentTools, toolbars_[alignmentTools]},
        {commandIds::viewTransformationTools, toolbars_[transformationTools]},  {commandIds::viewLegacyObjectLists, toolbars_[legacyObjectLists]},
        {commandIds::viewLegacyNewObjectTools, toolbars_[legacyNewObjects]},     {commandIds::viewStatusBar, statusBar()},
        {drawingPropertiesBarId, drawingPropertiesBar_},
    };
    for (const auto& [id, bar] : bars) {
        QWidget* b = bar;
        commands_.on(id, [this, b] { toggleBar(b); }, [b](commandState& s) {
            s.enable();
            s.setCheck(!b->isHidden());
        });
    }
    auto anyWindow = [this](commandState& s) { s.enable(!mdiArea_->subWindowList().isEmpty()); };
    commands_.on(commandIds::cascade, [this] { mdiArea_->cascadeSubWindows(); }, anyWindow);
    commands_.on(commandIds::tileHorizontally, [this] { tile(*mdiArea_, true); }, anyWindow);
    commands_.on(commandIds::tileVertically, [this] { tile(*mdiArea_, false); }, anyWindow);
    // Close All: every document goes without asking; the program windows
    // first give their text back to their programs.
    commands_.on(commandIds::closeAll, [] {
        if (CStationEditorApp* app = CStationEditorApp::instance()) {
            app->saveAllModified();
            app->closeAllDocuments();
        }
    }, anyWindow);
    commands_.on(commandIds::exitProgram, [this] { close(); });
    addFileCommands();
    addSaveAndTestCommand();
    addObjectCommands();
    // The drawing tools while no screen view takes them: disabled, and the
    // object tools' buttons show their plain image.
    for (const drawingToolKind& kind : drawingToolKinds()) {
        commands_.onUpdate(kind.button, [this, p = kind.position](commandState& s) {
            s.enable(false);
            s.setCheck(false);
            setDrawingToolState(p, nullptr);
        });
    }
}

void CMainFrame::toggleListWindow(listWindow which)
{
    CSelectDialog* w = listWindows_[which];
    if (w->isVisible()) {
        w->hide();
    } else {
        w->show();
        giveKeyboardTo(w->list());
    }
}

// No document is active any more. When that is because the last document
// window has gone, the focus it held is nowhere, and the frame, activated
// again, would give it to the first control of a bar: the area takes it,
// unless the user had put it into a bar.
void CMainFrame::keepKeyboardInEmptyArea()
{
    QWidget* focus = focusWidget();
    if (mdiArea_ && mdiArea_->subWindowList().isEmpty() && (!focus || mdiArea_->isAncestorOf(focus)))
        mdiArea_->setFocus(Qt::OtherFocusReason);
}

void CMainFrame::toggleBar(QWidget* bar) { bar->setVisible(bar->isHidden()); }

CDrawingToolsBar* CMainFrame::drawingToolsBar() const
{
    return static_cast<CDrawingToolsBar*>(toolbars_[drawingTools]);
}

QToolBar* CMainFrame::toolbarById(int controlId) const
{
    for (QToolBar* bar : toolbars_) {
        if (bar && bar->objectName() == QStringLiteral("controlBar%1").arg(controlId))
            return bar;
    }
    return nullptr;
}

QLabel* CMainFrame::statusPane(int id) const
{
    auto it = statusPanes_.find(id);
    return it == statusPanes_.end() ? nullptr : it->second;
}

std::vector<int> CMainFrame::statusPaneIds() const
{
    return {0, lineIndicatorId, overwriteIndicatorId, capsIndicatorId, numIndicatorId};
}

commandTarget* CMainFrame::activeViewTarget() const
{
    auto* child = dynamic_cast<CChildFrame*>(mdiArea_ ? mdiArea_->activeSubWindow() : nullptr);
    return child ? dynamic_cast<commandTarget*>(child->view()) : nullptr;
}

// The active view, its document, the frame, then the application.
std::array<commandTarget*, 4> CMainFrame::commandTargets()
{
    auto* child = dynamic_cast<CChildFrame*>(mdiArea_->activeSubWindow());
    return {
        activeViewTarget(),
        child ? dynamic_cast<commandTarget*>(&child->document()) : nullptr,
        &commands_,
        CStationEditorApp::instance() ? &CStationEditorApp::instance()->commands() : nullptr,
    };
}

// A command that runs out of memory is refused here with the message that
// says so, before Qt's code that sent it would meet the exception.
void CMainFrame::routeCommand(int id)
{
    keyboardReturnScope fromHere;
    ++commandsRunning_;
    struct ended {
        int& running;
        ~ended() { --running; }
    } end{commandsRunning_};
    refuseWithoutMemory([this, id] {
        for (commandTarget* t : commandTargets()) {
            if (t && t->onCommand(id))
                return;
        }
    });
}

commandState CMainFrame::commandStateOf(int id)
{
    commandState state;
    state.id = id;
    for (commandTarget* t : commandTargets()) {
        if (t && t->onUpdateCommand(state))
            return state;
    }
    return state;
}

QWidget* CMainFrame::placeOfCommand(int id)
{
    commandState state;
    state.id = id;
    std::array<commandTarget*, 4> targets = commandTargets();
    auto decides = std::find_if(targets.begin(), targets.end(),
                                [&state](commandTarget* t) { return t && t->onUpdateCommand(state); });
    // The first two are the active view and its document.
    return decides < targets.begin() + 2 ? mdiArea_->activeSubWindow() : nullptr;
}

void CMainFrame::updateCommandUi()
{
    if (!created_)
        return;
    for (auto& [id, a] : actions_) {
        commandState s = commandStateOf(id);
        a->setEnabled(s.enabled);
        if (a->isCheckable())
            a->setChecked(s.checked);
        if (s.hasText) {
            a->setText(s.textIsPath ? pathForDisplay(s.text) : toUiText(s.text));
            // An unused slot, such as a recent file not yet there, leaves no
            // empty row in its menu.
            a->setVisible(!s.text.isEmpty());
        }
    }
    for (auto& [id, label] : statusPanes_) {
        commandState s = commandStateOf(id);
        label->setEnabled(s.enabled);
        if (s.hasText)
            label->setText(toUiText(s.text));
    }
}

void CMainFrame::activatePalette()
{
    if (!created_)
        return;
    paletteActive_ = true;
    update();
}

void CMainFrame::insertSymbol(QWidget* target)
{
    CInsertSymbolDialog dialog(this);
    int result = dialog.DoModal();
    if (!target)
        return;
    target->setFocus(Qt::OtherFocusReason);
    if (result == IDCANCEL)
        return;
    char code = static_cast<char>(result);
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, toUiText(gstrSlice(&code, 1)));
    QCoreApplication::sendEvent(target, &typed);
}
