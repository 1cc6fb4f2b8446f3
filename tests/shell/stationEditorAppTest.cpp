/*
 * Starts the whole editor on temporary settings and checks what the user meets: bars, menus, list
 * windows, status panes, help, recent files and the opening of stations. The fixture builds the
 * application, keeps the result of its start-up and has a responder that records messages and
 * plays scripted answers to dialogs. Tests then act through the main frame, mostly by command
 * number. Those about remembered state run several applications in turn, and the frame must be
 * closed before the next one starts so that its state is written. The station state, drawing
 * defaults, image library and help file are shared by the process and are reset where a test
 * depends on them.
 */
#include "platform/helpViewer.h"
#include "platform/recordingResponder.h"
#include "platform/settingsStore.h"
#include "resources/fontFaceNames.h"
#include "scl/ui/sclMenus.h"
#include "screens/model/fscreen.h"
#include "screens/model/gdrawingProperties.h"
#include "screens/model/gimageLibrary.h"
#include "shell/CMainFrame.h"
#include "shell/CObjectListCtrl.h"
#include "shell/CSelectDialog.h"
#include "shell/CStationEditorApp.h"
#include "shell/listWindowState.h"
#include "shell/toolbarImages.h"
#include "shell/toolbarTable.h"
#include "sourceedit/sourceEditorSettings.h"
#include "store/gstationState.h"

#include "support/ui/screenshots.h"
#include "support/ui/temporarySettings.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QStringList>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <gtest/gtest.h>

namespace {

class stationEditorApp : public testing::Test {
protected:
    // The station state is global, so a station left open by one test would otherwise be seen by
    // the next. The application, a local of the test body, is already gone at this point.
    void TearDown() override { stationState() = gstationState{}; }

    // The application is returned even when its start-up failed. The outcome is in started, which
    // a test should check before relying on the frame.
    std::unique_ptr<CStationEditorApp> start(QStringList arguments = {"-nologo"})
    {
        auto app = std::make_unique<CStationEditorApp>();
        started = app->InitInstance(arguments);
        return app;
    }

    std::string file(const char* name, const char* text = "") const
    {
        std::string path = temp.folder() + "/" + name;
        // The stream is a temporary that is closed at the end of this statement, so the text is on
        // disk before the path is handed out. A file of the same name is overwritten.
        std::ofstream(path) << text;
        return path;
    }

    // The commands of a toolbar's buttons in order, 0 for a separator.
    static std::vector<int> buttonsOf(QToolBar* bar)
    {
        // Writing separators as 0 matches toolbarTable, so both lists can be compared directly.
        std::vector<int> ids;
        for (QAction* a : bar->actions())
            ids.push_back(a->isSeparator() ? 0 : a->data().toInt());
        return ids;
    }

    temporarySettings temp;
    // It is not passed to the application, yet dialogs and messages arrive here, so it has to
    // exist before start is called.
    recordingResponder user;
    bool started = false;
};

TEST_F(stationEditorApp, FirstRunWritesItsMarkAndHidesTheLegacyBars)
{
    auto app = start();
    ASSERT_TRUE(started);
    EXPECT_FALSE(app->settingsKeyExisted());
    // The default of -1 tells a missing entry from the 0 that the first run writes.
    EXPECT_EQ(profileInt("General", "WarnNewLogStrings", -1), 0);
    CMainFrame* frame = app->mainFrame();
    EXPECT_TRUE(frame->toolbarAt(CMainFrame::legacyObjectLists)->isHidden());
    EXPECT_TRUE(frame->toolbarAt(CMainFrame::legacyNewObjects)->isHidden());
    EXPECT_FALSE(frame->toolbarAt(CMainFrame::mainToolBar)->isHidden());
    // Check marks and enabled states are brought up to date by this call, so it comes before they
    // are read.
    frame->updateCommandUi();
    EXPECT_FALSE(frame->action(32926)->isChecked());
    EXPECT_TRUE(frame->action(32905)->isChecked());
    // No file named: a new untitled station.
    EXPECT_TRUE(frame->untitled());
    EXPECT_EQ(frame->path().view(), "Untitled");
    EXPECT_EQ(stationState().open, 1);
    EXPECT_EQ(frame->windowTitle(), "Untitled - K.O.R.V.E.L. Quillane");
    EXPECT_EQ(fontFaceName(3).view(), "MS Serif");
    EXPECT_EQ(fontFaceName(7).view(), "Courier New");
    EXPECT_FALSE(fontFaceName(2).isEmpty());
    // 29 is 16 + 8 + 4 + 1: those four bits must be set, and the other bits are left open.
    EXPECT_EQ(sourceEditorOptions & 29u, 29u);
    EXPECT_EQ(sourceEditorHighlightColour, 0x0000FFu);
    EXPECT_EQ(sourceEditorMode, 3);
}

// Each part's start-up runs inside the application's: the drawing defaults
// and the drag distance before the frame, the image library of the last run
// once the frame is there, and a library that can no longer be read is
// forgotten.
TEST_F(stationEditorApp, StartUpRestoresTheDrawingDefaultsAndTheImageLibrary)
{
    const char library[] = {0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 2, 5, 0};
    std::string images = temp.folder() + "/pictures.kil";
    std::ofstream(images, std::ios::binary).write(library, sizeof library);
    // Written before the start because start-up is when the entry is read.
    writeProfileString("Settings", "Image Library", images.c_str());
    // These globals may still hold values from an earlier test. Clearing them makes sure that what
    // is found afterwards was put there by the start-up.
    drawingDefaults().clearAll();
    setDragThreshold(0);
    {
        auto app = start();
        ASSERT_TRUE(started);
        int32_t level = 0;
        // The fallback is 0, so a level of 1 can only come from a default that was really set.
        drawingDefaults().userLevel.getOr(level, 0);
        EXPECT_EQ(level, 1);
        EXPECT_EQ(dragThreshold(), QApplication::startDragDistance());
        EXPECT_EQ(imageLibrary().path().view(), images);
        EXPECT_NE(imageLibrary().getPlaceholder(), nullptr);
        app->mainFrame()->close();
    }
    // The library is kept per process, not per application. Without this the second start could
    // find the first one's pictures still loaded and not need the file.
    imageLibrary().forget();
    std::filesystem::remove(images);
    auto app = start();
    ASSERT_TRUE(started);
    EXPECT_FALSE(imageLibrary().hasFile());
    // The entry itself must go, or each later start would try the lost file again.
    EXPECT_TRUE(profileString("Settings", "Image Library", "").isEmpty());
}

// The version the build gives the program: the project's in CMakeLists.txt.
std::string projectVersion()
{
    std::ifstream in(std::string(KORVEL_TEST_DATA_DIR) + "/../CMakeLists.txt");
    // The extra parentheses keep this from being parsed as the declaration of a function.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::smatch found;
    // The match refers into text, so text must be alive and unchanged for as long as found is
    // used.
    std::regex_search(text, found, std::regex(R"(project\(korvel_editor VERSION ([0-9.]+))"));
    // Without a match found is empty. The fallback then makes the version comparison fail with a
    // readable reason.
    return found.size() > 1 ? found[1].str() : "no project version";
}

TEST_F(stationEditorApp, AboutShowsTheVersion)
{
    auto app = start();
    // The script is queued first because routeCommand returns only after the dialog has closed.
    // The checks inside run while it is open, and sending IDOK is what ends it.
    user.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(d.templateId(), 510);
        EXPECT_EQ(d.controlText(1500).view(), "Version " + projectVersion());
        d.sendCommand(IDOK);
    });
    app->mainFrame()->routeCommand(57664);
    ASSERT_EQ(user.dialogs.size(), 1u);
    EXPECT_EQ(user.dialogs[0].result, IDOK);
}

TEST_F(stationEditorApp, SclSyntaxColoursOpensOnTheColoursOfScl)
{
    auto app = start();
    user.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(d.templateId(), 400);
        EXPECT_EQ(d.itemCount(4000), 17);
        // Cancelled, so that looking at the colours does not change the settings.
        d.sendCommand(IDCANCEL);
    });
    app->mainFrame()->routeCommand(32842);
    ASSERT_EQ(user.dialogs.size(), 1u);
    EXPECT_EQ(user.dialogs[0].title, "SCL Syntax Colours");
}

TEST_F(stationEditorApp, SettingsWrittenAtCloseAreReadAtTheNextStart)
{
    // Kept outside the block because it must outlive the first application, for comparison with
    // the second.
    QPoint registersFrameAt;
    {
        auto app = start();
        CMainFrame* frame = app->mainFrame();
        // These commands toggle, so their effect depends on the state after a first run: the
        // Legacy lists start hidden and Edit Tools starts shown.
        frame->routeCommand(32926); // show the Legacy object lists
        frame->routeCommand(32889); // hide Edit Tools
        frame->routeCommand(32901); // show the Registers window
        frame->listWindowAt(CMainFrame::registers)->setGeometry(130, 140, 420, 330);
        // Read back instead of assumed: setGeometry places the client area, while pos() includes
        // the window frame, so the two can differ by the title bar and border.
        registersFrameAt = frame->listWindowAt(CMainFrame::registers)->pos();
        frame->showMaximized();
        frame->setMaximizeDoc(true);
        // The settings are written here, so the state has to be complete before this call.
        frame->close();
        EXPECT_EQ(profileInt("General", "MaximizeApp", 0), 1);
        // The screen the bars were saved on, for list windows saved
        // without their own.
        EXPECT_EQ(profileInt(barSummarySection, "ScreenCX", 0), 1366);
        EXPECT_EQ(profileInt(barSummarySection, "ScreenCY", 0), 768);
    }
    auto app = start();
    ASSERT_TRUE(started);
    EXPECT_TRUE(app->settingsKeyExisted());
    CMainFrame* frame = app->mainFrame();
    EXPECT_FALSE(frame->toolbarAt(CMainFrame::legacyObjectLists)->isHidden());
    // Not touched in the first session, so its hidden state from the first run must have been
    // saved as well.
    EXPECT_TRUE(frame->toolbarAt(CMainFrame::legacyNewObjects)->isHidden());
    EXPECT_TRUE(frame->toolbarAt(CMainFrame::editTools)->isHidden());
    EXPECT_TRUE(frame->isMaximized());
    EXPECT_TRUE(frame->maximizeDoc());
    EXPECT_EQ(frame->listWindowAt(CMainFrame::registers)->pos(), registersFrameAt);
    EXPECT_EQ(frame->listWindowAt(CMainFrame::registers)->size(), QSize(420, 330));
    // Windows stay hidden at start-up, wherever they were left.
    EXPECT_TRUE(frame->listWindowAt(CMainFrame::registers)->isHidden());
}

TEST_F(stationEditorApp, ToolbarsCarryTheirCommandsInOrder)
{
    auto app = start();
    CMainFrame* frame = app->mainFrame();
    auto specs = toolbarTable();
    ASSERT_EQ(specs.size(), 11u);
    // The enum value doubles as the index into the table, so a bar added to one has to be added at
    // the same place in the other.
    for (int which = 0; which < CMainFrame::toolbarCount; ++which) {
        QToolBar* bar = frame->toolbarAt(static_cast<CMainFrame::toolbar>(which));
        ASSERT_EQ(frame->toolbarById(specs[which].controlId), bar);
        // This bar holds its buttons in child widgets, not as plain actions, and is compared
        // separately below.
        if (which == CMainFrame::drawingTools)
            continue;
        std::vector<int> expected;
        for (const toolbarButton& b : specs[which].buttons)
            expected.push_back(b.command);
        EXPECT_EQ(buttonsOf(bar), expected) << which;
    }
    // The loop above takes the table at its word. These literal lists also catch a change in the
    // table itself.
    EXPECT_EQ(buttonsOf(frame->toolbarById(0xE800)),
              (std::vector<int>{32848, 32849, 32852, 32880, 0, 57667, 32855, 0, 32906, 0, 57650, 57651, 57652}));
    EXPECT_EQ(buttonsOf(frame->toolbarById(0xE80E)), (std::vector<int>{32920, 32921, 32862}));
    EXPECT_EQ(frame->toolbarById(0xE80C)->windowTitle(), "Transformation Tools");
    EXPECT_EQ(frame->toolbarById(0xE80D)->windowTitle(), "Legacy");

    std::vector<int> drawing;
    for (QToolButton* b : frame->toolbarById(0xE805)->findChildren<QToolButton*>()) {
        if (b->defaultAction())
            drawing.push_back(b->defaultAction()->data().toInt());
    }
    std::vector<int> expected;
    // Zero entries are places without a command and have no button to compare with.
    for (int c : CDrawingToolsBar::commands) {
        if (c)
            expected.push_back(c);
    }
    // The order compared is that in which findChildren meets the buttons, so they have to be
    // created in the order of the commands.
    EXPECT_EQ(drawing, expected);
    EXPECT_EQ(frame->drawingPropertiesBar()->windowTitle(), "Drawing Properties");
    EXPECT_EQ(frame->dockWidgetArea(frame->drawingPropertiesBar()), Qt::LeftDockWidgetArea);
}

// The drawing-properties bar comes back at the next start where the user
// left it: docked on the other side, or floating at its place.
TEST_F(stationEditorApp, TheDrawingPropertiesBarComesBackWhereTheUserLeftIt)
{
    QPoint floatingAt;
    {
        auto app = start();
        ASSERT_TRUE(started);
        CMainFrame* frame = app->mainFrame();
        // The bar docks on the left by default, so finding it on the right after a restart proves
        // that its place was remembered.
        frame->addDockWidget(Qt::RightDockWidgetArea, frame->drawingPropertiesBar());
        frame->close();
    }
    {
        auto app = start();
        ASSERT_TRUE(started);
        CMainFrame* frame = app->mainFrame();
        QDockWidget* bar = frame->drawingPropertiesBar();
        EXPECT_EQ(frame->dockWidgetArea(bar), Qt::RightDockWidgetArea);
        bar->setFloating(true);
        // Measured from the free part of the screen, so the bar is not put under a panel, from
        // where it might be moved.
        bar->move(QGuiApplication::primaryScreen()->availableGeometry().topLeft() + QPoint(120, 90));
        // Lets the pending move take effect, so the position noted is the one that close will
        // save.
        QCoreApplication::processEvents();
        floatingAt = bar->pos();
        frame->close();
    }
    auto app = start();
    ASSERT_TRUE(started);
    QDockWidget* bar = app->mainFrame()->drawingPropertiesBar();
    QCoreApplication::processEvents();
    EXPECT_TRUE(bar->isFloating());
    EXPECT_EQ(bar->pos(), floatingAt);
}

// The ink of a picture: false when every pixel is see-through.
bool hasInk(const QImage& image)
{
    // An image without any pixels skips both loops and counts as having no ink.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
        }
    }
    return false;
}

// Every toolbar button, the drawing tools' locked looks and the driver
// program editor's buttons show a picture drawn for their command, no two
// alike, and keep their tooltip.
TEST_F(stationEditorApp, EveryToolbarButtonShowsAPictureOfItsOwn)
{
    auto app = start();
    CMainFrame* frame = app->mainFrame();
    auto* tools = static_cast<CDrawingToolsBar*>(frame->toolbarAt(CMainFrame::drawingTools));
    // Locked before the pictures are taken, so the drawing tools are compared in their locked
    // look.
    for (int p = 0; p < CDrawingToolsBar::positionCount; ++p)
        tools->setCategoryLocked(p, true);
    // Keyed by the raw pixels, with the tooltip of the first button that had them, so a failure
    // can name both buttons.
    std::map<QByteArray, QString> pictures;
    // The pictures four times their size, a bar a row, for a person to
    // look over.
    QImage sheet(16 * 4 * 24, 16 * 4 * CMainFrame::toolbarCount, QImage::Format_ARGB32);
    sheet.fill(QColor(224, 224, 224));
    QPainter drawing(&sheet);
    int buttons = 0;
    for (int which = 0; which < CMainFrame::toolbarCount; ++which) {
        int column = 0;
        for (QToolButton* b : frame->toolbarAt(static_cast<CMainFrame::toolbar>(which))->findChildren<QToolButton*>()) {
            QAction* a = b->defaultAction();
            // The bar's own button for the buttons it has no room for.
            if (!a || a->isSeparator())
                continue;
            ++buttons;
            drawing.drawPixmap(QRect(64 * column++, 64 * which, 64, 64), b->icon().pixmap(16, 16));
            QString name = a->toolTip();
            SCOPED_TRACE(a->data().toInt());
            EXPECT_FALSE(name.isEmpty());
            ASSERT_FALSE(b->icon().isNull());
            // A common format makes the bytes comparable. With 32 bits a pixel the rows carry no
            // padding that could differ between equal pictures.
            QImage image = b->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
            EXPECT_TRUE(hasInk(image));
            // This copies the pixels, which it must, since the image is gone at the end of the
            // loop's turn while the map lives on.
            QByteArray bits(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
            // emplace keeps an existing entry, so for a duplicate added is false and it points to
            // the earlier button.
            auto [it, added] = pictures.emplace(bits, name);
            EXPECT_TRUE(added) << name.toStdString() << " looks like " << it->second.toStdString();
        }
    }
    int listed = 0;
    for (const toolbarSpec& bar : toolbarTable())
        listed += static_cast<int>(std::count_if(bar.buttons.begin(), bar.buttons.end(),
                                                 [](const toolbarButton& b) { return b.command != 0; }));
    // Checks that the loop met as many buttons as the table lists. Without it a bar that came up
    // empty would pass unnoticed.
    EXPECT_EQ(buttons, listed);
    // The painter has to release the sheet before it is saved.
    drawing.end();
    EXPECT_TRUE(saveScreenshot(sheet, "toolbar-pictures.png"));
    for (int command : sclMenus::driverEditorToolbar()) {
        EXPECT_TRUE(command == 0 || !commandImage(command).isNull()) << command;
    }
}

// A list window shows the sign of its objects as its picture; windows of
// one icon (the two driver lists) share it.
TEST_F(stationEditorApp, ListWindowsShowTheSignOfTheirObjects)
{
    auto app = start();
    CMainFrame* frame = app->mainFrame();
    std::map<int, QByteArray> byIcon;
    std::set<QByteArray> pictures;
    for (int w = 0; w < CMainFrame::listWindowCount; ++w) {
        CSelectDialog* window = frame->listWindowAt(CMainFrame::listWindow(w));
        SCOPED_TRACE(window->windowTitle().toStdString());
        ASSERT_FALSE(window->windowIcon().isNull());
        QImage image = window->windowIcon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_TRUE(hasInk(image));
        QByteArray bits(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
        // The first window with an icon id stores its pixels, and a later one with the same id is
        // compared with them. Only a new id has to bring a new picture.
        auto [it, added] = byIcon.emplace(window->iconId(), bits);
        EXPECT_EQ(it->second, bits);
        if (added) {
            EXPECT_TRUE(pictures.insert(bits).second);
        }
        // A window without an icon of its own reports the application's, which would otherwise
        // pass for a picture.
        EXPECT_NE(window->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    }
    EXPECT_EQ(pictures.size(), byIcon.size());
    // Nine windows, of which the two driver lists share an icon, give eight.
    EXPECT_GE(byIcon.size(), 8u);
}

// The commands of a menu and of its submenus.
std::set<int> commandsUnder(const QMenu& menu)
{
    std::set<int> commands;
    for (QAction* item : menu.actions()) {
        // An item that opens a submenu stands for the commands below it, at whatever depth, and
        // not for a number of its own. Being a set, the result says nothing about order or
        // repeats.
        if (item->menu())
            commands.merge(commandsUnder(*item->menu()));
        else if (!item->isSeparator())
            commands.insert(item->data().toInt());
    }
    return commands;
}

// The bar holds the frame's menus in their order, each title with its
// letter, and each menu the commands the frame's table puts under its title
// (New > Device Driver, Arrange > Group, Help > About).
TEST_F(stationEditorApp, TheMenuBarHoldsTheFramesMenusInOrder)
{
    auto app = start();
    // The titles must match exactly and in order, but the commands are a selection: a menu may
    // hold others without failing the test.
    const struct {
        const char* title;
        std::vector<int> commands;
    } menus[] = {
        {"&File", {32848, 32858, 32914, 57616}},
        {"&Edit", {57643, 57635, 32842}},
        {"&View", {32918, 32898, 32923, 32905, 32926, 32900}},
        {"&Draw", {32818, 32808, 32805}},
        {"&Arrange", {32783, 32787}},
        {"&New", {32919, 32863, 32865, 32912, 32920, 32862}},
        {"&Special", {32880, 32882, 32881, 32878, 32873}},
        {"&Window", {57650, 57651}},
        {"&Help", {32871, 32938, 57664}},
    };
    const QList<QAction*> titles = app->mainFrame()->menuBar()->actions();
    ASSERT_EQ(titles.size(), std::ssize(menus));
    for (int i = 0; i < titles.size(); ++i) {
        EXPECT_EQ(titles[i]->text(), menus[i].title) << i;
        // An ASSERT, because the menu is dereferenced on the next line.
        ASSERT_NE(titles[i]->menu(), nullptr) << menus[i].title;
        std::set<int> under = commandsUnder(*titles[i]->menu());
        for (int command : menus[i].commands)
            EXPECT_TRUE(under.contains(command)) << menus[i].title << " lacks " << command;
    }
}

TEST_F(stationEditorApp, StatusBarPanesInOrder)
{
    auto app = start();
    CMainFrame* frame = app->mainFrame();
    EXPECT_EQ(frame->statusPaneIds(), (std::vector<int>{0, 32856, 0xE702, 0xE700, 0xE701}));
    QLabel* line = frame->statusPane(32856);
    ASSERT_NE(line, nullptr);
    // Measured in the label's own font, so a five-digit line number fits whatever font the system
    // supplies.
    EXPECT_GE(line->minimumWidth(), line->fontMetrics().horizontalAdvance("Line 12345"));
    EXPECT_EQ(frame->statusPane(0xE702)->text(), "OVR");
    frame->updateCommandUi();
    // The line pane is empty and OVR disabled while no view gives them.
    EXPECT_EQ(line->text(), "");
    EXPECT_FALSE(frame->statusPane(0xE702)->isEnabled());
    QList<QLabel*> inBar;
    for (QLabel* l : frame->statusBar()->findChildren<QLabel*>()) {
        if (l->objectName().startsWith("pane"))
            inBar.append(l);
    }
    // The five ids above give four labels. Other labels in the bar are left out by their object
    // name.
    EXPECT_EQ(inBar.size(), 4);
    // A command's prompt is its string up to the line break.
    EXPECT_EQ(frame->action(32912)->statusTip(), "Create a new SABus request");
    EXPECT_EQ(frame->action(32900)->statusTip(), "Show or hide the drawing properties");
}

TEST_F(stationEditorApp, NineListWindowsAreMadeHiddenInTheirOrder)
{
    auto app = start();
    CMainFrame* frame = app->mainFrame();
    // The three arrays run in parallel and are indexed by the listWindow value, so a new window
    // needs an entry in each at the same position.
    const int dialogs[] = {596, 600, 597, 602, 604, 601, 599, 698, 828};
    const char* sections[] = {"Select Dialogs\\Drivers",  "Select Dialogs\\Ports",     "Select Dialogs\\Masks",
                              "Select Dialogs\\Registers", "Select Dialogs\\Screens",   "Select Dialogs\\Programs",
                              "Select Dialogs\\Parameters", "Select Dialogs\\Requests", "Select Dialogs\\Devices"};
    const bool inLibraryMode[] = {true, false, true, false, false, false, false, false, true};
    for (int which = 0; which < CMainFrame::listWindowCount; ++which) {
        CSelectDialog* w = frame->listWindowAt(static_cast<CMainFrame::listWindow>(which));
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isHidden());
        EXPECT_EQ(w->templateId(), dialogs[which]);
        EXPECT_STREQ(w->section(), sections[which]);
        EXPECT_EQ(w->isShownInLibraryMode(), inLibraryMode[which]);
        EXPECT_EQ(w->parentWidget(), frame);
    }
    frame->routeCommand(32918);
    EXPECT_TRUE(frame->listWindowAt(CMainFrame::deviceDrivers)->isVisible());
    // The check mark does not follow the window by itself. It is set on the next update of the
    // commands.
    frame->updateCommandUi();
    EXPECT_TRUE(frame->action(32918)->isChecked());
    // The same command again hides the window.
    frame->routeCommand(32918);
    EXPECT_FALSE(frame->listWindowAt(CMainFrame::deviceDrivers)->isVisible());
}

TEST_F(stationEditorApp, LibraryModeDisablesTheStationLists)
{
    // The file is empty, so library mode can only follow from the extension, here in capitals.
    std::string library = file("drivers.KDL");
    auto app = start({"-nologo", QString::fromStdString(library)});
    ASSERT_TRUE(started);
    CMainFrame* frame = app->mainFrame();
    EXPECT_TRUE(frame->libraryMode());
    EXPECT_FALSE(frame->untitled());
    EXPECT_EQ(frame->path().view(), library);
    EXPECT_EQ(frame->windowTitle(), "drivers.KDL - K.O.R.V.E.L. Quillane");
    frame->updateCommandUi();
    for (int id : {32898, 32901, 32902, 32899, 32910, 32897})
        EXPECT_FALSE(frame->action(id)->isEnabled()) << id;
    for (int id : {32918, 32923, 32922, 32842, 32893})
        EXPECT_TRUE(frame->action(id)->isEnabled()) << id;
    // Commands whose windows come later are there, disabled.
    for (int id : {32880, 32863, 32882})
        EXPECT_FALSE(frame->action(id)->isEnabled()) << id;
    // A file named on the command line enters the recent list just like one opened later.
    EXPECT_EQ(app->recentFiles().at(0).view(), library);
}

TEST_F(stationEditorApp, AFileThatCannotBeOpenedEndsStartUp)
{
    std::string missing = temp.folder() + "/missing.korvel-station";
    auto app = start({"-nologo", QString::fromStdString(missing)});
    EXPECT_FALSE(started);
    // Exactly one message: after the answer the loader must not ask again.
    ASSERT_EQ(user.messages.size(), 1u);
    // The loader's question; Cancel gives up.
    EXPECT_EQ(user.lastMessage().text, "Could not find the file \"" + missing + ".\"");
    EXPECT_EQ(user.lastMessage().promptId, 10064);
    EXPECT_EQ(user.lastMessage().buttons, gbuttons::retryCancel);
}

TEST_F(stationEditorApp, StationFileOnTheCommandLineIsLoaded)
{
    // One port and one mask, so each of the two lists should get a single row.
    std::string good = file("plant.korvel-station", "PORT P1\n\tTITLE\t\tFirst port\n\tDEVICE_PATH\tCOM1\n\tSETTINGS\t9600, 8, NONE, 1\n\tLINE_TERM\tCR\nEND\n\nMASK M1\n\tPATTERN2\t#\n\tBUFFER_SIZE\t8\n\tTIMEOUT\t\t1\nEND\n");
    auto app = start({"-nologo", QString::fromStdString(good)});
    ASSERT_TRUE(started);
    CMainFrame* frame = app->mainFrame();
    EXPECT_FALSE(frame->libraryMode());
    CSelectDialog* ports = frame->listWindowAt(CMainFrame::serialPorts);
    ASSERT_EQ(ports->list().rowCount(), 1);
    // The row shows the TITLE of the port and not its identifier P1.
    EXPECT_EQ(ports->list().nameAt(0).view(), "First port");
    EXPECT_EQ(frame->listWindowAt(CMainFrame::legacyDataMasks)->list().rowCount(), 1);
    EXPECT_TRUE(user.messages.empty());

    // Closing the station empties every list.
    EXPECT_TRUE(frame->closeStation());
    // The window outlives the station, so the pointer taken earlier is still good after closing.
    EXPECT_EQ(ports->list().rowCount(), 0);
    EXPECT_EQ(stationState().open, 0);
}

TEST_F(stationEditorApp, LoadErrorIsShownAndEndsStartUp)
{
    // The unknown type stands on the first line, which is the line the message has to name. Only
    // that fragment is compared, so the rest of the wording may change.
    std::string bad = file("bad.korvel-station", "NOSUCHTYPE X\nEND\n");
    auto app = start({"-nologo", QString::fromStdString(bad)});
    EXPECT_FALSE(started);
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_NE(user.lastMessage().text.find("on line 1 of file"), std::string::npos);
}

TEST_F(stationEditorApp, HelpFilesComeFromTheMachineSettings)
{
    // Has to be there before the start, which is when the help paths are put together from this
    // folder.
    temp.writeMachineFile("HKEY_LOCAL_MACHINE.ini", "[SOFTWARE\\Korvel Viziveridizuva inc.]\nHelp File Path=/opt/korvel/help\n");
    auto app = start();
    EXPECT_EQ(app->mainHelpPath().view(), "/opt/korvel/help/Quillane.hlp");
    EXPECT_EQ(app->driverHelpPath().view(), "/opt/korvel/help/Device Drivers.hlp");
    EXPECT_EQ(app->sclHelpPath().view(), "/opt/korvel/help/SCL Language.hlp");
    EXPECT_EQ(helpFile().view(), "/opt/korvel/help/Quillane.hlp");
    // The SCL help names its own file in the request. The current help file must still be the main
    // one afterwards, or later help requests would open the wrong book.
    app->mainFrame()->routeCommand(32871);
    EXPECT_EQ(lastHelpRequest().file.view(), "/opt/korvel/help/SCL Language.hlp");
    EXPECT_EQ(lastHelpRequest().command, helpCommand::contents);
    EXPECT_EQ(helpFile().view(), "/opt/korvel/help/Quillane.hlp");
    // The help file belongs to the process, so it is cleared for the tests that follow.
    setHelpFile("");
}

TEST_F(stationEditorApp, WithoutHelpFolderNoHelpFile)
{
    auto app = start();
    EXPECT_TRUE(app->mainHelpPath().isNull());
    app->mainFrame()->routeCommand(57667);
    // Asking for help without a help file does nothing visible; in particular no message appears.
    EXPECT_TRUE(user.messages.empty());
}

TEST_F(stationEditorApp, LongExtensionsTakeTheFileTypeOfTheShortOnes)
{
    // Three situations: a short extension with a type and no long one, a short one whose long form
    // already has a type, and a short one whose type is blank.
    temp.writeMachineFile("HKEY_CLASSES_ROOT.ini", "[.stn]\n@=Korvel.StationFile\n"
                                                   "[.kdl]\n@=Korvel.DriverFile\n[.korvel-drivers]\n@=Other.Type\n"
                                                   "[.kil]\n@=\n");
    auto app = start();
    auto classes = [](const char* key) { return settings().readString(settingsHive::classesRoot, key, ""); };
    EXPECT_EQ(classes(".korvel-station")->view(), "Korvel.StationFile");
    // An existing association is kept and not replaced by the type of the short extension.
    EXPECT_EQ(classes(".korvel-drivers")->view(), "Other.Type");
    // With no type to pass on, not even the key is created.
    EXPECT_FALSE(settings().keyExists(settingsHive::classesRoot, ".korvel-images"));
}

TEST_F(stationEditorApp, RecentFilesReopenAndDropThoseThatFail)
{
    std::string a = file("a.korvel-station"), b = file("b.korvel-station");
    {
        // Opening a and then b puts b first, since the newest file leads the list. Closing the
        // frame saves that order for the next start.
        auto app = start({"-nologo", QString::fromStdString(a)});
        gfileName second;
        second.fullPath = gstr(b.c_str());
        app->mainFrame()->openFile(second);
        EXPECT_EQ(app->recentFiles().size(), 2u);
        app->mainFrame()->close();
    }
    // Removed only after both files were opened, so the saved list now names a file that no longer
    // exists.
    std::filesystem::remove(a);
    auto app = start();
    CMainFrame* frame = app->mainFrame();
    frame->updateCommandUi();
    // The first slot carries its digit as the access key, followed by the full path.
    EXPECT_EQ(frame->action(57616)->text().toStdString(), "&1 " + b);
    EXPECT_FALSE(frame->action(57618)->isEnabled());
    // Slots without a file leave no empty rows before Exit.
    EXPECT_TRUE(frame->action(57617)->isVisible());
    EXPECT_FALSE(frame->action(57618)->isVisible());
    EXPECT_FALSE(frame->action(57619)->isVisible());
    // The second slot. The open fails, and the entry is dropped so that it is not offered again.
    frame->routeCommand(57617); // a, which is gone
    ASSERT_EQ(app->recentFiles().size(), 1u);
    EXPECT_EQ(app->recentFiles()[0].view(), b);
}

TEST_F(stationEditorApp, CtrlKeysTypeSymbolsAndCtrlSpaceOpensInsertSymbol)
{
    auto app = start();
    // A bare field outside the main frame, so the keys must be handled for the whole application
    // and not by one window.
    QLineEdit field;
    QKeyEvent ctrl3(QEvent::KeyPress, Qt::Key_3, Qt::ControlModifier, "3");
    QApplication::sendEvent(&field, &ctrl3);
    // With Shift held the key arrives as the character it produces, so the handling has to know
    // "@" as well as the digit 2.
    QKeyEvent ctrlShift2(QEvent::KeyPress, Qt::Key_At, Qt::ControlModifier | Qt::ShiftModifier, "@");
    QApplication::sendEvent(&field, &ctrlShift2);
    EXPECT_EQ(field.text(), QString::fromUtf8("\u00B3\u00BD"));

    user.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(d.templateId(), 563);
        // The symbol buttons are numbered in character order from 1042 for 0xA1. For 0xE9 that is
        // 1042 + 72 = 1114.
        d.sendCommand(1042 + 0xE9 - 0xA1);
    });
    QKeyEvent ctrlSpace(QEvent::KeyPress, Qt::Key_Space, Qt::ControlModifier, " ");
    QApplication::sendEvent(&field, &ctrlSpace);
    // Pending events have to run before the field is compared, so that the symbol may also arrive
    // after the key press has returned.
    QApplication::processEvents();
    EXPECT_EQ(field.text(), QString::fromUtf8("\u00B3\u00BD\u00E9"));
}

// Whatever the screen and its scale factor (the tests run again at 1.5),
// the main frame opens inside what the desktop leaves for windows.
TEST_F(stationEditorApp, TheMainFrameFitsItsScreen)
{
    auto app = start();
    CMainFrame* frame = app->mainFrame();
    QRect room = frame->screen()->availableGeometry();
    // The frame geometry includes title bar and borders, which must fit on the screen too.
    QRect placed = frame->frameGeometry();
    EXPECT_TRUE(room.contains(placed)) << placed.width() << "x" << placed.height() << " in " << room.width() << "x"
                                       << room.height();
    // On a wide screen the window does not grow along but stops at 1024.
    EXPECT_LE(frame->width(), 1024);
    // As the user sees it on that screen.
    frame->show();
    QApplication::processEvents();
    qreal scale = frame->screen()->devicePixelRatio();
    // The scale is part of the name, so runs at different scales do not overwrite each other's
    // picture. The result is not checked, as the picture is only there to be looked at.
    saveScreenshot(frame->grab(), QStringLiteral("mainFrame on its screen@x%1.png").arg(scale));
}

TEST_F(stationEditorApp, ScreenshotOfTheMainFrame)
{
    auto app = start();
    CMainFrame* frame = app->mainFrame();
    frame->resize(1200, 800);
    // Hidden after a first run, the Legacy lists have to be switched on to appear in the picture.
    frame->routeCommand(32926);
    frame->routeCommand(32925);
    QApplication::processEvents();
    QImage shot(frame->size(), QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so parts that the frame does not paint would otherwise
    // show random content.
    shot.fill(Qt::white);
    frame->render(&shot);
    ASSERT_TRUE(saveScreenshot(shot, "mainFrame.png"));
    // A low floor that catches an empty or cut-off file. It says nothing about what the picture
    // shows.
    EXPECT_GT(std::filesystem::file_size(screenshotPath("mainFrame.png")), 1000u);
}

} // namespace
