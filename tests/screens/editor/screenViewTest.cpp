/*
 * Drives the screen editor's view from outside: opens windows on the station's screens, sends
 * mouse, key and numbered frame commands, then checks the screen model, scroll bars, hit codes and
 * grabbed pixels. A test takes its screen from screenOf() and opens a view on it before routing
 * drawing commands, which act on the screen in the active window. With both scroll bars at 0 the
 * screen starts 50 pixels from the view's left and top, so several tests zero the bars before they
 * aim at a point. stationState().modified tells a real edit from mere viewing.
 */
#include "screenEditorFixture.h"

#include "platform/systemColours.h"
#include "scl/gprocessorCall.h"
#include "screens/model/gdrawingProperties.h"
#include "screens/model/ggraphDrawings.h"

#include <QAction>
#include <QMenu>
#include <QScrollBar>
#include <QtTest/QTest>

// The window is minimised between the two calls, so the second call has to restore it as well as
// return the document that is already open.
TEST_F(screenEditorTest, OpeningAScreenTwiceActivatesItsWindow)
{
    fscreen& overview = screenOf("Overview");
    CScreenDoc* first = openScreenDocument(overview);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->title(), gstr("Plant overview"));
    // The screen must point back at the very view its document made; the cast brings the view to
    // the type that getWindow() is compared with.
    EXPECT_EQ(overview.getWindow(), dynamic_cast<gscreenWindow*>(first->views().front()));
    auto* child = qobject_cast<QMdiSubWindow*>(first->views().front()->parentWidget());
    child->showMinimized();
    EXPECT_EQ(openScreenDocument(overview), first);
    EXPECT_FALSE(child->isMinimized());
    EXPECT_EQ(app->screenTemplate().documents().size(), 1u);

    // A screen without a title is titled by its tag; closing unbinds it.
    fscreen& detail = screenOf("Detail");
    CScreenDoc* second = openScreenDocument(detail);
    EXPECT_EQ(second->title(), gstr("Detail"));
    second->onCloseDocument();
    EXPECT_EQ(detail.getWindow(), nullptr);
    EXPECT_EQ(app->screenTemplate().documents().size(), 1u);
    // Opening, activating and closing windows are not edits, so the station must still count as
    // unmodified.
    EXPECT_EQ(stationState().modified, 0);
}

// A screen larger than the main frame's area opens in a window that fits the
// area, its title bar and buttons in view; the view scrolls instead.
TEST_F(screenEditorTest, ANewScreenWindowFitsTheArea)
{
    // A subwindow's geometry is relative to the MDI area's viewport, so it can be compared with
    // this rectangle without mapping.
    QRect area = frame->mdiArea()->viewport()->rect();
    for (const char* tag : {"Overview", "Detail"}) {
        CScreenDoc* doc = openScreenDocument(screenOf(tag));
        ASSERT_NE(doc, nullptr);
        auto* child = qobject_cast<QMdiSubWindow*>(doc->views().front()->parentWidget());
        EXPECT_TRUE(area.contains(child->geometry())) << tag;
    }
    EXPECT_TRUE(saveScreenshot(frame->grab(), "screen-windows-opened.png"));
}

TEST_F(screenEditorTest, ScrollAreaLeavesAMarginAroundTheScreen)
{
    fscreen& detail = screenOf("Detail");
    // The bounds include their last row and column: 0 to 640 is 641 pixels wide and 0 to 480 is
    // 481 high. With 50 pixels of margin on both sides the content is 50 + 641 + 50 = 741 by 50 +
    // 481 + 50 = 581.
    detail.setBounds(grect{0, 0, 640, 480});
    CScreenView& view = openView(detail);
    QSize port = view.viewport()->size();
    // The range is what does not fit: a viewport 500 pixels wide leaves 741 - 500 = 241 to scroll,
    // and one wider than 741 leaves 0, not a negative range.
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), std::max(0, 741 - port.width()));
    EXPECT_EQ(view.verticalScrollBar()->maximum(), std::max(0, 581 - port.height()));
    view.horizontalScrollBar()->setValue(0);
    view.verticalScrollBar()->setValue(0);
    // The tracker's right and bottom are exclusive: 50 + 641 = 691 and 50 + 481 = 531.
    EXPECT_EQ(view.trackerRect(), (clientRect{50, 50, 691, 531}));
    int32_t x = 0;
    int32_t y = 0;
    view.toScreen(50, 50, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);

    // Scrolling by 30 moves the tracker's left from 50 to 20, so client x 50 now shows screen x
    // 30. The scroll bar clamps its value, so this needs a viewport at most 711 pixels wide.
    view.horizontalScrollBar()->setValue(30);
    EXPECT_EQ(view.trackerRect().left, 20);
    view.toScreen(50, 50, x, y);
    EXPECT_EQ(x, 30);
}

TEST_F(screenEditorTest, DrawingARectangleMakesItSelectedAndMarksTheStation)
{
    fscreen& detail = screenOf("Detail");
    CScreenView& view = openView(detail);
    // 32813 picks tool 2 without ever toggling its lock, and 32815 then picks sub-kind 2. The tool
    // goes first because sub-kinds are enabled for the shape tools only.
    frame->routeCommand(32813);
    frame->routeCommand(32815);
    EXPECT_EQ(detail.getTool(), 2);
    EXPECT_EQ(detail.getSubKind(), 2);
    int before = objectCount(detail);

    drag(view, QPoint(100, 100), QPoint(160, 140));
    EXPECT_EQ(objectCount(detail), before + 1);
    ggraphObject* made = detail.lastObject();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(detail.isSelected(made));
    // The object takes the drag's points less the 50 pixel margin: (100, 100) becomes (50, 50) and
    // (160, 140) becomes (110, 90).
    EXPECT_EQ(made->getBounds().normalized(), (grect{50, 50, 110, 90}));
    // A tool that is not locked is dropped after one object, so the next drag selects or moves
    // instead of drawing.
    EXPECT_EQ(detail.getTool(), 0);
    EXPECT_FALSE(view.isTracking());
    EXPECT_EQ(stationState().modified, 1);

    // Moving it by its outline with the select tool, then with the arrow keys.
    drag(view, QPoint(100, 120), QPoint(120, 125));
    // The press at (100, 120) is on the left side of the outline, which runs down x = 50 + 50. The
    // drag of (20, 5) moves all four edges: 50, 50, 110, 90 becomes 70, 55, 130, 95.
    EXPECT_EQ(made->getBounds().normalized(), (grect{70, 55, 130, 95}));
    // An arrow key moves the selection by one pixel, so right then up turns 70, 55 into 71, 54 and
    // the size stays.
    pressKey(&view, Qt::Key_Right);
    pressKey(&view, Qt::Key_Up);
    EXPECT_EQ(made->getBounds().normalized(), (grect{71, 54, 131, 94}));
    EXPECT_TRUE(saveScreenshot(view.viewport()->grab(), "screen-view-detail.png"));
}

// An object's bounds do not follow the screen's position, so moving the screen must leave them
// untouched. The second half reuses the moved screen, which is why its expected values still carry
// the offset of the first drag.
TEST_F(screenEditorTest, DraggingTheCaptionMovesTheScreenNotItsObjects)
{
    fscreen& overview = screenOf("Overview");
    CScreenView& view = openView(overview);
    view.horizontalScrollBar()->setValue(0);
    view.verticalScrollBar()->setValue(0);
    grect bounds = overview.getBounds();
    grect firstObject = overview.firstObject()->getBounds();
    const clientRect t = view.trackerRect();
    // The caption lies above the dialog margins.
    int captionY = t.top - 7 * view.charHeight() / 8 - CScreenView::edge - CScreenView::captionHeight / 2;
    // captionY climbs from the tracker's top over the dialog margin of 7/8 of a character height,
    // then the edge, then half the caption, which puts the grip in the caption's middle.
    QPoint grip(t.left + 40, captionY);
    // Asserted, not expected: if the grip missed the caption, the drag would test something else.
    ASSERT_EQ(view.hitFrame(grip.x(), grip.y()), 8);
    drag(view, grip, grip + QPoint(10, 5));
    EXPECT_EQ(overview.getBounds(), bounds.offset(10, 5));
    EXPECT_EQ(overview.firstObject()->getBounds(), firstObject);
    EXPECT_EQ(stationState().modified, 1);
    // The view draws the screen at the same margin wherever its bounds lie, so moving it changes
    // the coordinates but not the tracker, and t stays usable below.
    EXPECT_EQ(view.trackerRect(), t);

    // The right border resizes: the screen and its view grow.
    int rightX = view.trackerRect().right + 7 * view.charWidth() / 4 + CScreenView::edge + 1;
    // On the right the dialog margin is 7/4 of a character width, 14 pixels for a width of 8. One
    // pixel past the edge beyond it lies on the border, and 20 pixels below the top keeps clear of
    // the corner.
    QPoint border(rightX, view.trackerRect().top + 20);
    ASSERT_EQ(view.hitFrame(border.x(), border.y()), 5);
    int range = view.horizontalScrollBar()->maximum();
    drag(view, border, border + QPoint(20, 0));
    // The right side carries both drags, 10 from the caption and 20 from the border; the left side
    // carries only the first.
    EXPECT_EQ(overview.getBounds().right, bounds.right + 10 + 20);
    EXPECT_EQ(overview.getBounds().left, bounds.left + 10);
    EXPECT_EQ(view.trackerRect().right, t.right + 20);
    // The range grows by the full 20 only if the content already filled the viewport's width
    // before the drag; otherwise part of the growth would be taken up by free space.
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), range + 20);
    EXPECT_TRUE(saveScreenshot(view.viewport()->grab(), "screen-view-overview.png"));
}

// The top-left corner of the frame resizes from there: the screen's far
// corner stays where it was.
TEST_F(screenEditorTest, TheTopLeftCornerGrowsTheScreenUpAndLeft)
{
    fscreen& detail = screenOf("Detail");
    gprocessorCall noAck;
    // The third argument, 1, makes this a menu screen, which has no dialog margins. The corner
    // below is therefore reckoned from the edge and the caption alone.
    detail.setScreenProperties(200, 320, 1, 0, 0, gcolor{}, noAck);
    CScreenView& view = openView(detail);
    view.horizontalScrollBar()->setValue(0);
    view.verticalScrollBar()->setValue(0);
    grect bounds = detail.getBounds();
    const clientRect t = view.trackerRect();
    // Inside the frame, left of the screen's edge and above its caption.
    QPoint corner(t.left - CScreenView::edge - 2, t.top - CScreenView::edge - CScreenView::captionHeight - 2);
    ASSERT_EQ(view.hitFrame(corner.x(), corner.y()), 0);
    drag(view, corner, corner - QPoint(10, 6));
    // Only left and top move, so the screen grows by 10 in width and 6 in height.
    EXPECT_EQ(detail.getBounds(), (grect{bounds.left - 10, bounds.top - 6, bounds.right, bounds.bottom}));
    EXPECT_EQ(stationState().modified, 1);
}

// A screen of the menu shows its background colour, one without the
// window's colour.
TEST_F(screenEditorTest, AMenuScreenShowsItsBackgroundColour)
{
    fscreen& detail = screenOf("Detail");
    gprocessorCall noAck;
    // The second colour is left unset, which is the case that falls back to the system's window
    // colour.
    for (gcolor background : {gcolor(0, 128, 255), gcolor{}}) {
        detail.setScreenProperties(200, 320, 1, 0, 0, background, noAck);
        CScreenView& view = openView(detail);
        view.horizontalScrollBar()->setValue(0);
        view.verticalScrollBar()->setValue(0);
        QImage picture = view.viewport()->grab().toImage();
        const clientRect& t = view.trackerRect();
        QColor expected = background.isSet() ? QColor(0, 128, 255) : systemColour(sysColour::window);
        // The middle pixel shows the background because Detail starts without objects: the rubber
        // band test counts exactly two after drawing two.
        EXPECT_EQ(picture.pixelColor((t.left + t.right) / 2, (t.top + t.bottom) / 2), expected);
        // Fetches the document that is already open and closes it, so the next round opens a new
        // view for the other colour. The view of this round must not be used after this.
        openScreenDocument(detail)->onCloseDocument();
    }
}

// The expected numbers are 0 to 3 for the corners, clockwise from the top left, 4 to 7 for the
// top, right, bottom and left sides, 8 for the caption and -1 for no part of the frame. Corners
// have to win over sides: (45, 27) is within both the left and the top strip and gives 0.
TEST_F(screenEditorTest, FrameRegionsAreHitInOrder)
{
    clientRect tracker{50, 50, 151, 101};
    struct probe {
        int x, y, hit;
    };
    // Menu screen: A = tracker grown by the edge with the caption above,
    // O = A grown by the frame.
    const probe probes[] = {
        {60, 30, 8},  {45, 60, 7},  {60, 27, 4},  {155, 60, 5}, {60, 105, 6}, {45, 27, 0},
        {155, 27, 1}, {45, 105, 3}, {155, 105, 2}, {60, 60, -1}, {20, 20, -1}, {44, 60, 7}, {43, 60, -1},
    };
    // The last two probes fix the outer limit: x = 44, six pixels left of the tracker, is still
    // the left side, and x = 43 is outside. (60, 60) is inside the screen itself and belongs to no
    // part of the frame.
    for (const probe& p : probes)
        EXPECT_EQ(CScreenView::hitFrame(tracker, p.x, p.y, false, 6, 16), p.hit) << p.x << "," << p.y;
    // A dialog screen's frame lies outside its margins.
    EXPECT_EQ(CScreenView::hitFrame(tracker, 45, 60, true, 8, 16), -1);
    // With a character width of 8 the side margin is 7 * 8 / 4 = 14, so the frame starts left of
    // 50 - 14 = 36. The point 45 falls in the margin and 32 on the left side.
    EXPECT_EQ(CScreenView::hitFrame(tracker, 32, 60, true, 8, 16), 7);
}

TEST_F(screenEditorTest, ToolButtonTwiceTogglesLockButTheMenuDoesNot)
{
    fscreen& detail = screenOf("Detail");
    openView(detail);
    // The button's first press picks the tool and a press while the tool is active toggles the
    // lock. The menu's command, 32813, picks the same tool but leaves the lock as it is, so only
    // the last 32814 unlocks.
    frame->routeCommand(32814);
    EXPECT_EQ(detail.getTool(), 2);
    EXPECT_FALSE(detail.isToolLocked());
    frame->routeCommand(32814);
    EXPECT_TRUE(detail.isToolLocked());
    frame->routeCommand(32813);
    EXPECT_TRUE(detail.isToolLocked());
    frame->routeCommand(32814);
    EXPECT_FALSE(detail.isToolLocked());

    // Sub-kinds belong to the shape tools only.
    EXPECT_TRUE(enabled(32815));
    frame->routeCommand(32818);
    commandState s = frame->commandStateOf(32815);
    EXPECT_FALSE(s.enabled);
    EXPECT_FALSE(s.checked);
    // Indicator tools wait for a complete drawing default.
    drawingDefaults().reset();
    EXPECT_FALSE(enabled(32792));
    // This one does not depend on the defaults, which shows that the reset has not simply greyed
    // everything.
    EXPECT_TRUE(enabled(32935));
}

TEST_F(screenEditorTest, AutoScrollStepsTowardThePointer)
{
    fscreen& overview = screenOf("Overview");
    CScreenView& view = openView(overview);
    // Starting at 10 leaves room to scroll left; the range must also reach 12 for the step to the
    // right below.
    view.horizontalScrollBar()->setValue(10);
    view.verticalScrollBar()->setValue(10);
    QPoint p(-1, 40);
    // The flag is false for a call from a mouse move and true for one from the timer. One pixel
    // outside the left border scrolls by one, from 10 to 9, and p is brought back to the border.
    view.autoScroll(p, false);
    EXPECT_EQ(view.horizontalScrollBar()->value(), 9);
    EXPECT_EQ(view.verticalScrollBar()->value(), 10);
    EXPECT_EQ(p, QPoint(0, 40));
    EXPECT_TRUE(view.isAutoScrolling());
    // While it runs only the timer scrolls.
    p = QPoint(-1, 40);
    view.autoScroll(p, false);
    EXPECT_EQ(view.horizontalScrollBar()->value(), 9);
    p = QPoint(view.viewport()->width() + 4, 40);
    view.autoScroll(p, true);
    // A pointer farther out makes a larger step: at 4 beyond the width the bar goes from 9 to 12.
    EXPECT_EQ(view.horizontalScrollBar()->value(), 9 + 3);
    // At the limit nothing moves and the scrolling ends.
    view.horizontalScrollBar()->setValue(0);
    p = QPoint(-9, 40);
    view.autoScroll(p, true);
    EXPECT_FALSE(view.isAutoScrolling());
}

TEST_F(screenEditorTest, ShiftF10OpensTheContextMenuAtTheTopLeft)
{
    CScreenView& view = openView(screenOf("Detail"));
    pressKey(&view, Qt::Key_F10, Qt::ShiftModifier);
    // The key press returns while the menu is still up, so the menu must be shown without waiting
    // for a choice.
    QMenu* menu = view.contextMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->pos(), view.viewport()->mapToGlobal(QPoint(5, 5)));
    EXPECT_GE(menu->actions().size(), 15);
    // Closed by hand, since an open popup keeps taking the keyboard and mouse in Qt.
    menu->close();
}

// Each command depends on the selection the one before leaves: 57642 selects all, 32783 groups,
// 32787 ungroups and 57632 deletes. The new group must stay selected to be ungrouped, and its
// parts must stay selected for the delete to reach 0.
TEST_F(screenEditorTest, GroupingAndDeletingThroughTheDocument)
{
    fscreen& overview = screenOf("Overview");
    openView(overview);
    int before = objectCount(overview);
    EXPECT_FALSE(enabled(32783));
    frame->routeCommand(57642);
    EXPECT_TRUE(enabled(32783));
    frame->routeCommand(32783);
    EXPECT_EQ(objectCount(overview), 1);
    EXPECT_TRUE(enabled(32787));
    frame->routeCommand(32787);
    EXPECT_EQ(objectCount(overview), before);
    frame->routeCommand(57632);
    EXPECT_EQ(objectCount(overview), 0);
    EXPECT_FALSE(enabled(57632));
}

TEST_F(screenEditorTest, ARubberBandSelectsWhatItEnclosesUnlessCancelled)
{
    fscreen& detail = screenOf("Detail");
    CScreenView& view = openView(detail);
    view.horizontalScrollBar()->setValue(0);
    view.verticalScrollBar()->setValue(0);
    // Two ellipses with the tool locked.
    frame->routeCommand(32814);
    // The second press locks the tool, so both drags below draw without choosing it again.
    frame->routeCommand(32814);
    frame->routeCommand(32803);
    drag(view, QPoint(100, 100), QPoint(130, 120));
    drag(view, QPoint(160, 100), QPoint(190, 120));
    ASSERT_EQ(objectCount(detail), 2);
    frame->routeCommand(32818);
    // The ellipse drawn last is still selected and would make the checks of hasSelection()
    // meaningless.
    detail.emptySelection();

    QWidget* port = view.viewport();
    // Sent as single events because drag() would also release the button, and Escape has to arrive
    // in mid-drag. (80, 80) lies clear of both ellipses, so the press starts a band and not a
    // move.
    sendMouse(port, QEvent::MouseButtonPress, QPoint(80, 80));
    EXPECT_TRUE(view.isTracking());
    sendMouse(port, QEvent::MouseMove, QPoint(140, 140));
    pressKey(&view, Qt::Key_Escape);
    EXPECT_FALSE(view.isTracking());
    EXPECT_FALSE(detail.hasSelection());

    // The band to (140, 140) encloses the first ellipse, which ends at (130, 120), but not the
    // second, which starts at x = 160. The band to (220, 140) encloses both.
    drag(view, QPoint(80, 80), QPoint(140, 140));
    EXPECT_TRUE(detail.hasSelection());
    EXPECT_FALSE(detail.hasSeveralSelected());
    drag(view, QPoint(80, 80), QPoint(220, 140));
    EXPECT_TRUE(detail.hasSeveralSelected());
}

TEST_F(screenEditorTest, ANarrowDialogScreenHasAButtonAsWideAsItself)
{
    fscreen& detail = screenOf("Detail");
    gprocessorCall noAck;
    detail.setScreenProperties(60, 20, 0, 0, 0, gcolor{}, noAck);
    CScreenView& view = openView(detail);
    view.horizontalScrollBar()->setValue(0);
    view.verticalScrollBar()->setValue(0);
    QImage picture = view.viewport()->grab().toImage();
    const clientRect& t = view.trackerRect();
    // The button begins 3/8 of a character height under the screen. Three rows further down a row
    // of pixels crosses its two sides and not its top line.
    int top = t.bottom + 3 * view.charHeight() / 8;
    QRgb frameColour = QColor(Qt::black).rgb();
    EXPECT_EQ(picture.pixel(t.left, top + 3), frameColour);
    // The tracker's right is exclusive, so right - 1 is the last column; the black sides must fall
    // on the tracker's own outer columns and not one pixel beyond.
    EXPECT_EQ(picture.pixel(t.right - 1, top + 3), frameColour);
    EXPECT_NE(picture.pixel(t.left - 1, top + 3), frameColour);
    EXPECT_NE(picture.pixel(t.right, top + 3), frameColour);
}

TEST_F(screenEditorTest, AScreenAtTheEdgeOfTheCoordinatesStillDraws)
{
    fscreen& detail = screenOf("Detail");
    // The right side is only 47 below the largest 32-bit integer, 2147483647, so adding the 50
    // pixel margin to it in 32 bits would overflow.
    detail.setBounds(grect{2147483000, -2147483000, 2147483600, -2147482600});
    CScreenView& view = openView(detail);
    EXPECT_FALSE(view.viewport()->grab().isNull());
    int32_t x = 0;
    int32_t y = 0;
    view.horizontalScrollBar()->setValue(0);
    view.verticalScrollBar()->setValue(0);
    view.toScreen(50, 50, x, y);
    EXPECT_EQ(x, 2147483000);
    EXPECT_EQ(y, -2147483000);
}

TEST_F(screenEditorTest, CommandsShowTheirPromptsInTheStatusBar)
{
    QAction* lock = frame->action(32809);
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->statusTip(), "Lock/Unlock the drawing tool");
    EXPECT_EQ(frame->action(32906)->statusTip(), "Adjust the window to fit it's screen");
}

TEST_F(screenEditorTest, DrawAndArrangeMenusReachTheActiveScreen)
{
    fscreen& overview = screenOf("Overview");
    openView(overview);
    // The actions are enabled or greyed by this call, and trigger() does nothing on a disabled
    // QAction. It is repeated after the selection changes, before Group is read.
    frame->updateCommandUi();
    QAction* selectAll = frame->action(57642);
    ASSERT_NE(selectAll, nullptr);
    EXPECT_EQ(selectAll->shortcut(), QKeySequence(QStringLiteral("Ctrl+A")));
    selectAll->trigger();
    EXPECT_TRUE(overview.hasSeveralSelected());
    frame->updateCommandUi();
    QAction* group = frame->action(32783);
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->isEnabled());
    QAction* lock = frame->action(32809);
    ASSERT_NE(lock, nullptr);
    lock->trigger();
    EXPECT_TRUE(overview.isToolLocked());
    EXPECT_TRUE(lock->isChecked());
}

// Ctrl+O is Arrange > Align Objects and File > Open, and both items show it:
// in a screen window it aligns, when two objects are selected, and does
// nothing with fewer; with no screen window it opens a station.
TEST_F(screenEditorTest, CtrlOAlignsInAScreenWindowAndOpensElsewhere)
{
    QKeySequence ctrlO(QStringLiteral("Ctrl+O"));
    // Qt triggers neither of two enabled actions that share a shortcut in one context. The test
    // therefore presses the real key and does not call trigger().
    EXPECT_EQ(frame->action(commandIds::alignObjects)->shortcut(), ctrlO);
    EXPECT_EQ(frame->action(commandIds::fileOpen)->shortcut(), ctrlO);
    fscreen& overview = screenOf("Overview");
    CScreenView& view = openView(overview);
    view.setFocus();
    frame->routeCommand(commandIds::selectAll);
    ASSERT_TRUE(overview.hasSeveralSelected());
    user.scripts.push_back([](CDialog& d) { d.sendCommand(IDCANCEL); });
    QTest::keyClick(&view, Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(user.dialogs.size(), 1u);
    EXPECT_EQ(user.dialogs[0].title, "Align Objects");
    EXPECT_TRUE(user.fileDialogs.empty());

    overview.emptySelection();
    // No script is queued, because no dialog may open; the counts must stay as they were.
    QTest::keyClick(&view, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(user.dialogs.size(), 1u);
    EXPECT_TRUE(user.fileDialogs.empty());

    frame->mdiArea()->closeAllSubWindows();
    QApplication::processEvents();
    // No file chosen stands for a cancelled file dialog.
    user.chosenFiles.push_back(std::nullopt);
    // With the view closed there may be no focus widget left, and the key needs a widget to go to.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : frame, Qt::Key_O,
                    Qt::ControlModifier);
    ASSERT_EQ(user.fileDialogs.size(), 1u);
    EXPECT_EQ(user.fileDialogs[0].mode, fileDialogMode::openAny);
    EXPECT_EQ(user.dialogs.size(), 1u);
}

// The Enter Text dialog takes the activation from the screen's window while
// the click that made the text is still being finished: that must neither
// open a second dialog nor end the creation twice.
TEST_F(screenEditorTest, ATextToolClickOpensOneDialogEvenWhenTheWindowLosesTheActivation)
{
    fscreen& detail = screenOf("Detail");
    CScreenView& view = openView(detail);
    frame->routeCommand(32813);
    frame->routeCommand(32825);
    int before = objectCount(detail);

    // The script runs inside the dialog and so inside click(). Sending the deactivation by hand,
    // synchronously, puts it at the critical moment without relying on the window system.
    user.scripts.push_back([&view](CDialog& d) {
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(&view, &deactivate);
        d.setControlText(1465, "Pump");
        d.sendCommand(IDOK);
    });
    // A second dialog, if one opened, would be cancelled for want of a
    // script, and counted below.
    click(view.viewport(), QPoint(100, 100));

    EXPECT_EQ(user.dialogs.size(), 1u);
    ASSERT_EQ(objectCount(detail), before + 1);
    ggraphObject* made = detail.lastObject();
    EXPECT_EQ(std::string(static_cast<ggraphText*>(made)->getText().view()), "Pump");
    EXPECT_TRUE(detail.isSelected(made));
    // Creation must have ended with the object handed over to the screen: selected, no longer
    // pending, and the mouse released.
    EXPECT_EQ(detail.objectBeingCreated(), nullptr);
    EXPECT_FALSE(view.isTracking());
}

// Escape in Enter Text, or OK with nothing typed, leaves no invisible text
// behind, selected or saved, and the station as unchanged as it was.
TEST_F(screenEditorTest, ATextLeftWithoutCharactersIsNotMade)
{
    fscreen& detail = screenOf("Detail");
    CScreenView& view = openView(detail);
    int before = objectCount(detail);
    // Both rounds use the same count, so an object left by the first would fail the second as
    // well. The tool is chosen anew in each round.
    for (bool escape : {true, false}) {
        frame->routeCommand(32813);
        frame->routeCommand(32825);
        user.scripts.push_back([escape](CDialog& d) { d.sendCommand(escape ? IDCANCEL : IDOK); });
        click(view.viewport(), QPoint(100, 100));
        EXPECT_EQ(objectCount(detail), before) << escape;
        EXPECT_FALSE(detail.hasSelection());
        EXPECT_EQ(detail.objectBeingCreated(), nullptr);
        EXPECT_FALSE(view.isTracking());
        EXPECT_EQ(stationState().modified, 0);
    }
}
