#pragma once

#include "foundation/gfileName.h"
#include "foundation/gstr.h"
#include "platform/commandTarget.h"
#include "platform/runtimeConversation.h"
#include "shell/commandIds.h"
#include "shell/mainMenu.h"
#include "shell/mainWindow.h"

#include <QList>
#include <QMainWindow>
#include <QUrl>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <span>

class CSelectDialog;
class QAction;
class QDockWidget;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;

// The MDI main window and the owner of the open station: its menus, eleven
// toolbars, drawing-properties bar, status bar and nine object-list windows,
// and the commands of the frame. Every command goes through routeCommand:
// the active view, its document, the frame, the application.
class CMainFrame : public QMainWindow, public mainWindow {
public:
    // The toolbars in the order of the frame's members.
    enum toolbar {
        mainToolBar,
        editTools,
        objectLists,
        drawingTools,
        arrangingTools,
        newObjectTools,
        gridTools,
        alignmentTools,
        transformationTools,
        legacyObjectLists,
        legacyNewObjects,
        toolbarCount
    };

    static constexpr int statusBarId = 0xE801;
    static constexpr int drawingPropertiesBarId = 32900;
    static constexpr int lineIndicatorId = commandIds::lineIndicator;

    CMainFrame();
    ~CMainFrame() override;

    // Builds the bars and windows; false when a bar could not be made.
    // firstRun hides the two Legacy toolbars.
    bool create(bool firstRun);

    // State of the open file.
    bool libraryMode() const override { return libraryMode_; }
    bool untitled() const { return untitled_; }
    const gstr& path() const override { return path_; }
    bool maximizeDoc() const override { return maximizeDoc_; }
    void setMaximizeDoc(bool on) override { maximizeDoc_ = on; }
    static bool stationOpen();

    // A new untitled station: the path is the untitled name.
    void newStation();
    // Reads a station file or device-driver library through the station
    // loader, showing the Loading Station window meanwhile. Answers the
    // loader's result: 0 success, 1 the file cannot be opened, other codes
    // for load errors (the loader has shown them and the station is empty).
    // An open that runs out of memory, in the load or in the windows that
    // show the station after it, is such an error (gloadError::outOfMemory).
    int openFile(const gfileName& file);
    // Whether the open station may be discarded: a modified one is saved
    // when the user answers Yes to the question, kept on Cancel. On true it
    // is closed and every window showing it emptied.
    bool closeStation();
    // Save As: the save dialog, then the whole station under the chosen
    // name, which becomes the station's path. False when cancelled or when
    // the file could not be written.
    bool saveAs();
    // Files dropped on the frame: the first one is opened once the station
    // may go.
    void dropFiles(const QList<QUrl>& urls);
    void updateFrameTitle();

    // The last device-driver library saved or imported, empty before one.
    const gstr& lastLibraryPath() const { return lastLibraryPath_; }
    // How long Save and Test waits for the run-time program.
    void setRuntimeTiming(const runtimeTiming& timing) { runtimeTiming_ = timing; }
    // A command whose dialog belongs to another part of the program (the
    // batch tools, New Register, New SABus Request, Indicator Values, SCL
    // Syntax Colours): enabled by its rule once the dialog is given here.
    void setToolDialog(int command, std::function<void()> run) override;

    // Commands.
    void routeCommand(int id);
    commandState commandStateOf(int id);
    // The active document's window when its view or document takes the
    // command (an edit command), null when the frame or the application
    // does (open, save, the list windows, new objects).
    QWidget* placeOfCommand(int id);
    // While a command runs: what it opens belongs to the frame.
    bool runsCommand() const { return commandsRunning_ > 0; }
    // Brings every menu item, button and status pane up to date.
    void updateCommandUi() override;
    commandMap& commands() override { return commands_; }
    QAction* action(int id) const override;
    QMdiArea* mdiArea() const override { return mdiArea_; }
    QWidget* widget() override { return this; }

    // Bars and windows.
    QToolBar* toolbarAt(toolbar which) const { return toolbars_[which]; }
    QToolBar* toolbarById(int controlId) const;
    CDrawingToolsBar* drawingToolsBar() const override;
    QDockWidget* drawingPropertiesBar() const { return drawingPropertiesBar_; }
    CSelectDialog* listWindowAt(listWindow which) const override { return listWindows_[which]; }
    QLabel* statusPane(int id) const;
    // The status bar's panes in order: 0 for the message pane, then the ids.
    std::vector<int> statusPaneIds() const;

    // The splash window has gone: the frame takes up the palette.
    void activatePalette() override;
    bool paletteActive() const { return paletteActive_; }

    // The bars open no menu of their own: View shows and hides them under
    // the design's texts, where Qt's menu would list their floating
    // captions, two of them alike. Null.
    QMenu* createPopupMenu() override;

    // Writes MaximizeApp, MaximizeDoc and the bars' state.
    void saveFrameState();
    // Ctrl+Space in a field: the Insert Symbol dialog types into it.
    void insertSymbol(QWidget* target);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Station file commands. documentsSaved: every document asks to save
    // itself; false when one refused.
    static bool documentsSaved();
    void addFileCommands();
    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    bool saveBeforeClosing();
    bool saveUnderNewName();
    // Writes through a temporary file; on failure the user is told which
    // file was not written and why.
    bool writeStation(const gstrSlice& target, bool driversOnly);
    int loadAndShow(const gfileName& file);
    void refillListWindows();

    // Save and Test.
    void addSaveAndTestCommand();
    void OnSaveAndTest();
    bool saveForTest();
    bool handOverForTest();

    // Object, list, image, driver and tool commands.
    void addObjectCommands();
    void addToolDialogCommand(int id, std::function<bool()> rule, bool savesDocuments = false);
    void OnLoadImages();
    void OnReloadImages();
    void OnSaveDeviceDrivers();
    void OnImportDeviceDrivers();

    void createMenus();
    // A menu of the bar or a submenu, which brings its items up to date as
    // it opens.
    QMenu* makeMenu(const QString& title, QWidget* parent);
    // Adds entries to the menus open at each level (a level-0 entry to the
    // menu bar).
    void addMenuEntries(std::span<const menuEntry> entries, QMenu* (&open)[4]);
    // The Edit menu of the active document's kind, or the frame's, in the
    // Edit menu's place in the bar.
    void showEditMenuOfActiveDocument();
    void createToolbars(bool firstRun);
    void createStatusBar();
    void createDrawingPropertiesBar();
    void createListWindows();
    void addFrameCommands();
    void toggleListWindow(listWindow which);
    void toggleBar(QWidget* bar);
    // Without a document window typing goes into the documents' area.
    void keepKeyboardInEmptyArea();
    QAction* makeAction(int id);
    commandTarget* activeViewTarget() const;
    // Those a command is offered to, in turn: the active view, its
    // document, the frame, the application.
    std::array<commandTarget*, 4> commandTargets();

    bool libraryMode_ = false;
    bool untitled_ = true;
    bool maximizeDoc_ = false;
    gstr path_;
    std::array<CSelectDialog*, listWindowCount> listWindows_{};
    QDockWidget* drawingPropertiesBar_ = nullptr;
    std::array<QToolBar*, toolbarCount> toolbars_{};
    bool paletteActive_ = false;
    bool created_ = false;
    int commandsRunning_ = 0;
    gstr lastLibraryPath_;
    runtimeTiming runtimeTiming_;
    // While Save and Test waits for the run-time program.
    bool testing_ = false;
    std::map<int, std::function<void()>> toolDialogs_;

    QMdiArea* mdiArea_ = nullptr;
    commandMap commands_;
    std::map<int, QAction*> actions_;
    QMenu* editMenu_ = nullptr;
    // The Edit menu in the bar: the frame's or a document kind's.
    QMenu* shownEditMenu_ = nullptr;
    // The Edit menus of document kinds that have their own, by kind.
    std::map<int, QMenu*> documentEditMenus_;
    std::map<int, QLabel*> statusPanes_;
};
