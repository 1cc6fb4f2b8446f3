/*
 * Drives screens through mouse strokes, selection commands and property changes, then checks the
 * object list, frames, saved text, messages and repaints that result. A typical test loads a
 * screen from text, works on it with click and drag, and compares frames or object pointers.
 * Object lists run from back to front, so a place in the vectors stands for drawing order. The
 * drawing defaults, the clipboard screen, the station's modified mark and the recorded messages
 * live outside the screen under test, so tests set or read them separately.
 */
#include "screenTestSupport.h"

#include "registers/ganalogSupplement.h"
#include "registers/gregister.h"
#include "registers/registerTables.h"
#include "screens/model/ggraphDrawings.h"
#include "screens/model/ggraphGroup.h"
#include "screens/model/gindBistate.h"
#include "screens/model/gpropSets.h"
#include "screens/model/screenObjectKinds.h"
#include "screens/model/gscreenBatchChange.h"
#include "screens/model/screenTables.h"

namespace {

using namespace screenTests;

// Gives one complete object in the text format, up to its own END, so several results can be
// joined and handed to screenWith. The outline is one unit wide, which matters where painted
// bounds differ from the frame.
std::string rectangle(int l, int t, int r, int b, const char* fill = "COLOR, FF-00-00")
{
    return "RECTANGLE\nBOUNDS " + std::to_string(l) + ", " + std::to_string(t) + ", " + std::to_string(r) + ", "
        + std::to_string(b) + "\nLINE_STYLE SOLID, 1, 00-00-00\nFILL_STYLE " + fill + "\nEND\n";
}

// Helpers that load a screen, list its objects and play mouse strokes. The lists hold pointers, so
// a test can take them before a command and check afterwards that the same objects were moved or
// reordered rather than replaced.
class screenEditing : public screenTest {
protected:
    // A screen 400 by 300 at the origin with the objects' lines.
    fscreen& screenWith(const std::string& objects)
    {
        EXPECT_EQ(loadText("SCREEN S\nBOUNDS 0, 0, 400, 300\n" + objects + "END\n"), gloadError::none);
        // The expectation above does not stop the test, and the result of find is dereferenced at
        // once, so the text passed in has to load.
        return *station::screens().find("S");
    }
    static std::vector<ggraphObject*> objects(const fscreen& s)
    {
        std::vector<ggraphObject*> out;
        for (ggraphObject* o = s.firstObject(); o; o = o->getNext())
            out.push_back(o);
        return out;
    }
    static std::vector<ggraphObject*> selected(const fscreen& s)
    {
        std::vector<ggraphObject*> out;
        for (ggraphObject* o = s.firstSelected(); o; o = s.nextSelected(o))
            out.push_back(o);
        return out;
    }
    static grect frameOf(const ggraphObject* o) { return o->getFrame(); }
    static void click(fscreen& s, int32_t x, int32_t y, bool shift = false, bool ctrl = false)
    {
        // A zero from mouseDown means that no stroke began, and then no mouseUp may follow.
        if (s.mouseDown(x, y, shift, ctrl))
            s.mouseUp(x, y);
    }
    static void drag(fscreen& s, int32_t x, int32_t y, int32_t toX, int32_t toY, bool shift = false, bool ctrl = false)
    {
        if (!s.mouseDown(x, y, shift, ctrl))
            return;
        // The move goes through the halfway point first, so a drag arrives in two steps. Results
        // must depend on the start and the end only, not on adding up the steps.
        s.mouseMove((x + toX) / 2, (y + toY) / 2);
        s.mouseMove(toX, toY);
        s.mouseUp(toX, toY);
    }
};

TEST_F(screenEditing, SelectedObjectsWinHitsUnlessShiftAsksForTheFrontOne)
{
    fscreen& s = screenWith(rectangle(0, 0, 100, 100) + rectangle(50, 50, 150, 150));
    auto all = objects(s);
    click(s, 10, 10);
    EXPECT_EQ(selected(s), (std::vector<ggraphObject*>{all[0]}));
    int code = 0;
    // (75, 75) lies in both rectangles. With true the selected one behind wins, with false the
    // front one does; code 1 reports a hit on the body.
    EXPECT_EQ(s.objectAt(75, 75, code, true), all[0]);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(s.objectAt(75, 75, code, false), all[1]);
    click(s, 75, 75, true);
    EXPECT_EQ(selected(s), (std::vector<ggraphObject*>{all[0], all[1]}));
    EXPECT_EQ(s.getSelectionMask(), ggraphObject::maskStatic);
    // A handle of a selected object keeps the hit even with shift.
    click(s, 75, 75, true);
    s.emptySelection();
    click(s, 10, 10);
    // (100, 100) is the bottom right corner of the selected rectangle and also lies inside the one
    // in front. The handle wins although the selected object is not preferred here, and its code
    // is 5.
    EXPECT_EQ(s.objectAt(100, 100, code, false), all[0]);
    EXPECT_EQ(code, 5);
}

TEST_F(screenEditing, DragsMoveOnlyPastTheThresholdAndSnapToTheGrid)
{
    fscreen& s = screenWith(rectangle(10, 10, 50, 50));
    ggraphObject* r = s.firstObject();
    ASSERT_TRUE(s.mouseDown(20, 20, false, false));
    // Two units across and one down stay within the threshold, so neither the frame nor the
    // modified mark changes.
    s.mouseMove(22, 21);
    s.mouseUp(22, 21);
    EXPECT_EQ(frameOf(r), (grect{10, 10, 50, 50}));
    EXPECT_EQ(stationState().modified, 0);
    drag(s, 20, 20, 50, 20);
    EXPECT_EQ(frameOf(r), (grect{40, 10, 80, 50}));
    EXPECT_EQ(stationState().modified, 1);

    // The grid step is 16, and a value exactly halfway goes to the line nearer zero: 8 gives 0, 9
    // gives 16, and 24 gives 16 rather than 32. Negative values mirror this.
    struct {
        int32_t in;
        int32_t out;
    } const snaps[] = {{8, 0}, {9, 16}, {-8, 0}, {-9, -16}, {24, 16}, {16, 16}};
    for (const auto& c : snaps) {
        int32_t x = c.in, y = c.in;
        s.snapToGrid(x, y);
        EXPECT_EQ(x, c.out) << c.in;
    }
    s.setSnap(true);
    // The moved frame is snapped, not the pointer: 40 + 25 = 65 goes to 64 and 10 + 11 = 21 goes
    // to 16, while the size stays 40 by 40.
    drag(s, 45, 20, 70, 31);
    EXPECT_EQ(frameOf(r), (grect{64, 16, 104, 56}));
}

TEST_F(screenEditing, RubberBandTogglesWhatItHoldsWhole)
{
    fscreen& s = screenWith(rectangle(10, 10, 20, 20) + rectangle(30, 10, 40, 20) + rectangle(50, 10, 90, 20));
    auto all = objects(s);
    click(s, 15, 15);
    // The band up to x = 60 holds the first two rectangles whole and cuts the third. With shift it
    // toggles, so the first, already selected, drops out and the second comes in.
    drag(s, 0, 0, 60, 30, true);
    EXPECT_EQ(selected(s), (std::vector<ggraphObject*>{all[1]}));
    // Without shift the old selection is dropped first; toggling would have left only the first
    // rectangle. The stroke runs up and to the left, so the band has to work from either end.
    drag(s, 70, 30, 5, 5);
    EXPECT_EQ(selected(s), (std::vector<ggraphObject*>{all[0], all[1]}));
}

TEST_F(screenEditing, DrawingToolsMakeObjectsAndFallBackToTheirTool)
{
    fscreen& s = screenWith("");
    // The tool is not locked, so one finished object brings back tool 0 and becomes the selection.
    s.setTool(2);
    s.setSubKind(2);
    drag(s, 10, 10, 60, 40);
    ASSERT_EQ(objects(s).size(), 1u);
    EXPECT_EQ(frameOf(s.firstObject()), (grect{10, 10, 60, 40}));
    EXPECT_EQ(s.getTool(), 0);
    EXPECT_EQ(selected(s), objects(s));
    EXPECT_EQ(s.firstObject()->getUserLevel(), 1);

    // Choosing a drawing tool empties the selection. With the tool locked, finished objects are
    // not selected either, and the tool stays at 2 for the next one.
    s.setTool(2);
    EXPECT_TRUE(selected(s).empty());
    s.setSubKind(1);
    s.setToolLocked(true);
    // A spline takes two strokes; the view keeps tracking across them.
    ASSERT_TRUE(s.mouseDown(100, 100, false, false));
    s.mouseMove(120, 80);
    // mouseUp returns 0 while the object still needs a stroke and 1 once it is finished. Moves
    // between the strokes arrive with no button down and must not end the spline.
    EXPECT_EQ(s.mouseUp(120, 80), 0);
    s.mouseMove(160, 100);
    ASSERT_TRUE(s.mouseDown(160, 100, false, false));
    s.mouseMove(150, 130);
    EXPECT_EQ(s.mouseUp(150, 130), 1);
    EXPECT_EQ(s.getTool(), 2);
    EXPECT_TRUE(selected(s).empty());
    auto* spline = static_cast<ggraphSpline*>(objects(s).back());
    // Each stroke is kept as a rectangle from its start to its end without sorting the sides, so
    // the first has a top of 100 and a bottom of 80. Sorting them would lose the direction of the
    // stroke.
    EXPECT_EQ(spline->geometry().first, (grect{100, 100, 120, 80}));
    EXPECT_EQ(spline->geometry().second, (grect{160, 100, 150, 130}));

    // A text made by a click gets a 100 x 14 box and asks for its text.
    s.setSubKind(4);
    // The answer is queued before the click, because the prompt for the text comes up while the
    // click is being handled.
    messages.enteredTexts.push_back("Hello");
    click(s, 200, 200);
    auto* text = static_cast<ggraphText*>(objects(s).back());
    EXPECT_EQ(text->getFrame(), (grect{200, 200, 300, 214}));
    EXPECT_EQ(std::string(text->getText().view()), "Hello");

    // Tools the defaults do not allow do nothing.
    s.setTool(4);
    EXPECT_EQ(s.mouseDown(10, 10, false, false), 0);
    EXPECT_EQ(objects(s).size(), 3u);
}

TEST_F(screenEditing, ControlsAreDrawnBehindEverything)
{
    fscreen& s = screenWith(rectangle(0, 0, 10, 10));
    makeScreen("Other");
    // The defaults get their action and target screen before the tool is used, since a tool the
    // defaults do not allow starts no stroke.
    drawingDefaults().get<gpropControl>().action.set(2);
    drawingDefaults().get<gpropControl>().screen.set(station::screens().find("Other"));
    s.setTool(12);
    drag(s, 20, 20, 80, 50);
    EXPECT_EQ(objects(s).size(), 2u);
    // The list starts at the back, so the new control stands before the rectangle that was there
    // first.
    EXPECT_EQ(s.firstObject()->getPropertyMask(), ggraphObject::maskControl);
    EXPECT_EQ(s.getTool(), 0);
}

// A marker drawn with a register takes a look for each state the drawing
// properties enable.
TEST_F(screenEditing, ANewMarkerWithARegisterTakesItsEnabledStates)
{
    ASSERT_EQ(loadText("BISTATE_REG Pump\nEND\nANALOG_REG Level\nEND\n"), gloadError::none);
    fscreen& s = screenWith("");
    auto& set = drawingDefaults().get<gpropMarker>();
    set.reg.set(station::registers().find("Pump"));
    set.xReg.set(station::registers().find("Level")->getAnalogSupplement());
    set.yReg.set(station::registers().find("Level")->getAnalogSupplement());
    // All five states are written, not just the two wanted, so the result does not depend on what
    // the defaults held before.
    for (int state = 0; state < 5; ++state)
        set.states[state].enable.set(state == gstate::on || state == gstate::off ? 1 : 0);
    s.setTool(objectKind::marker);
    drag(s, 20, 20, 80, 60);
    ASSERT_EQ(objects(s).size(), 1u);
    const std::string saved = savedObjects();
    // The looks are checked in the saved text: on and off have to be there, and blink, which was
    // not enabled, must be missing.
    EXPECT_NE(saved.find("\t\tON_STATE\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\t\tOFF_STATE\n"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("BLINK_STATE"), std::string::npos) << saved;
}

// A dial drawn takes the place dragged over, and the drawing properties'
// register with the value it shows, its scale and its orientation.
TEST_F(screenEditing, ANewDialTakesItsPlaceRegisterValueScaleAndOrientation)
{
    ASSERT_EQ(loadText("ANALOG_REG Level\nEND\n"), gloadError::none);
    fscreen& s = screenWith("");
    auto& set = drawingDefaults().get<gpropDial>();
    set.reg.set(station::registers().find("Level")->getAnalogSupplement());
    // The value shown, 3, is saved as the word MAXIMUM. It is separate from the scale, whose ends
    // -5 and 50 follow it on the same line.
    set.valueShown.set(3);
    set.horizontal.set(1);
    set.minimum.set(-5.0);
    set.maximum.set(50.0);
    s.setTool(objectKind::dial);
    drag(s, 20, 20, 80, 60);
    ASSERT_EQ(objects(s).size(), 1u);
    const std::string saved = savedObjects();
    EXPECT_NE(saved.find("\t\tREGISTER\tLevel, MAXIMUM, -5, 50\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\t\tBOUNDS\t\t20, 20, 80, 60\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\t\tHORIZONTAL\tYES\n"), std::string::npos) << saved;
}

TEST_F(screenEditing, DuplicatesFollowTheDistanceOfThePreviousCopies)
{
    fscreen& s = screenWith(rectangle(100, 100, 120, 120));
    click(s, 110, 110);
    // With no earlier copy to follow, the distance is 8 in both axes: 100 becomes 108, and the
    // next copy lands at 116.
    s.duplicateSelection(true);
    EXPECT_EQ(frameOf(selected(s)[0]), (grect{108, 108, 128, 128}));
    s.duplicateSelection(true);
    EXPECT_EQ(frameOf(selected(s)[0]), (grect{116, 116, 136, 136}));
    drag(s, 120, 120, 150, 120);
    EXPECT_EQ(frameOf(selected(s)[0]), (grect{146, 116, 166, 136}));
    // The distance is measured from the source to where its copy stands now. The copy made from
    // 108 was dragged on to 146, so the next one goes 38 further across, to 184, and still 8 down,
    // from 116 to 124.
    s.duplicateSelection(true);
    EXPECT_EQ(frameOf(selected(s)[0]), (grect{184, 124, 204, 144}));
    EXPECT_EQ(objects(s).size(), 4u);

    // A Ctrl-drag copies in place and moves the copies.
    click(s, 10, 290);
    // The click on empty ground dropped the last copy from the selection. (102, 102) is covered by
    // the original alone, as the nearest copy starts at 108.
    click(s, 102, 102);
    drag(s, 102, 102, 132, 102, false, true);
    EXPECT_EQ(objects(s).size(), 5u);
    EXPECT_EQ(frameOf(selected(s)[0]), (grect{130, 100, 150, 120}));
    // The Ctrl-drag left the copy 30 across and 0 down from its source, and the next duplicate
    // repeats this: 130 becomes 160 and the top stays at 100.
    s.duplicateSelection(true);
    EXPECT_EQ(frameOf(selected(s)[0]), (grect{160, 100, 180, 120}));

    // Copies that would leave the screen fall back to 8 in that axis.
    click(s, 10, 290);
    ASSERT_EQ(loadText("SCREEN E\nBOUNDS 0, 0, 100, 100\n" + rectangle(90, 10, 99, 20) + "END\n"), 0);
    fscreen& edge = *station::screens().find("E");
    click(edge, 95, 15);
    // The drag by 105 puts the rectangle at 195, beyond the screen's right side at 100. The copy
    // then lands 8 further on in each axis, at (203, 18).
    drag(edge, 95, 15, 200, 15);
    edge.duplicateSelection(true);
    EXPECT_EQ(frameOf(selected(edge)[0]), (grect{203, 18, 212, 28}));
}

TEST_F(screenEditing, DrawingOrderCommandsKeepRunsTogether)
{
    std::string four =
        rectangle(0, 0, 10, 10) + rectangle(20, 0, 30, 10) + rectangle(40, 0, 50, 10) + rectangle(60, 0, 70, 10);
    using command = void (fscreen::*)();
    // The second and third of four objects are selected, next to each other. Raising carries both
    // past the last one as a block, so they keep their own order; with only one neighbour on
    // either side, a single step and a move to the end give the same list.
    struct {
        command run;
        std::vector<int> order;
    } const cases[] = {
        {&fscreen::raiseSelection, {0, 3, 1, 2}},
        {&fscreen::lowerSelection, {1, 2, 0, 3}},
        {&fscreen::bringSelectionToFront, {0, 3, 1, 2}},
        {&fscreen::sendSelectionToBack, {1, 2, 0, 3}},
    };
    for (const auto& c : cases) {
        // Every command starts from a freshly loaded screen, because the one before has changed
        // the order.
        clean();
        fscreen& s = screenWith(four);
        auto before = objects(s);
        click(s, 25, 5);
        click(s, 45, 5, true);
        (s.*c.run)();
        std::vector<ggraphObject*> expected;
        for (int i : c.order)
            expected.push_back(before[size_t(i)]);
        EXPECT_EQ(objects(s), expected);
    }
    clean();
    fscreen& s = screenWith(four);
    // The front and the back object are selected together. One selected object at the front is
    // enough to rule out raising, and one at the back rules out lowering, even though the other
    // could still move.
    click(s, 65, 5);
    click(s, 5, 5, true);
    EXPECT_FALSE(s.canRaise());
    EXPECT_FALSE(s.canLower());
}

TEST_F(screenEditing, AlignmentAndDistributionByFrameCentres)
{
    fscreen& s = screenWith(rectangle(-5, 0, 5, 10) + rectangle(5, 20, 15, 30) + rectangle(35, 40, 45, 50));
    s.selectAll();
    // The first argument sets the horizontal treatment and the second the vertical: 4 spreads the
    // centres evenly and 1 lines up the tops. Centres 0, 10 and 40 become 0, 20 and 40, so only
    // the middle object moves across.
    s.alignSelection(4, 1);
    auto all = objects(s);
    EXPECT_EQ(frameOf(all[0]), (grect{-5, 0, 5, 10}));
    EXPECT_EQ(frameOf(all[1]), (grect{15, 0, 25, 10}));
    EXPECT_EQ(frameOf(all[2]), (grect{35, 0, 45, 10}));

    clean();
    fscreen& t = screenWith(rectangle(-5, 0, 5, 10) + rectangle(5, 20, 15, 30) + rectangle(5, 40, 15, 50));
    t.selectAll();
    // Centres 0, 10 and 10 leave just two places, both at the ends, so the pair with equal centres
    // stays where it is. Vertical 3 brings the bottoms to the lowest one, 50.
    t.alignSelection(4, 3);
    auto other = objects(t);
    EXPECT_EQ(frameOf(other[1]).left, 5);
    EXPECT_EQ(frameOf(other[2]).left, 5);
    EXPECT_EQ(frameOf(other[0]).bottom, 50);

    // Centring: every half is an integer division that truncates toward
    // zero, so odd sums, negative ones too, land on exact coordinates.
    clean();
    fscreen& c = screenWith(rectangle(-5, 0, 0, 10) + rectangle(10, 3, 21, 14) + rectangle(30, -7, 40, 0));
    c.selectAll();
    // The selection spans -5 to 40 across and -7 to 14 down, so its centre is (17, 3). The first
    // object's centre across is -5 / 2 = -2, so it moves by 19, from -5 to 14. The third's centre
    // down is -7 / 2 = -3, so it moves by 6, from -7 to -1.
    c.alignSelection(2, 2);
    auto centred = objects(c);
    EXPECT_EQ(frameOf(centred[0]), (grect{14, -2, 19, 8}));
    EXPECT_EQ(frameOf(centred[1]), (grect{12, -2, 23, 9}));
    EXPECT_EQ(frameOf(centred[2]), (grect{12, -1, 22, 6}));
}

TEST_F(screenEditing, GroupingStandsWhereTheFrontSelectedObjectStood)
{
    fscreen& s = screenWith(rectangle(0, 0, 10, 10) + rectangle(20, 0, 30, 10) + rectangle(40, 0, 50, 10)
                            + rectangle(60, 0, 70, 10));
    auto all = objects(s);
    click(s, 5, 5);
    click(s, 45, 5, true);
    // The members are the first and third objects. The group takes the third's place in the order,
    // so the second object ends up behind it and the fourth stays in front.
    s.groupSelection();
    auto grouped = objects(s);
    ASSERT_EQ(grouped.size(), 3u);
    EXPECT_EQ(grouped[0], all[1]);
    ggraphGroup* group = grouped[1]->asGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(grouped[2], all[3]);
    EXPECT_EQ(group->getFrame(), (grect{0, 0, 50, 10}));
    // The mask holds the kinds of the members as well as the group's own, so commands for static
    // objects stay open to a group of rectangles.
    EXPECT_EQ(s.getSelectionMask(), ggraphObject::maskGroup | ggraphObject::maskStatic);
    int code = 0;
    // (25, 5) is inside the group's frame but in the gap between its members, so the hit falls
    // through to the object behind.
    EXPECT_EQ(s.objectAt(25, 5, code, true), all[1]);
    EXPECT_EQ(s.objectAt(45, 5, code, true), group);

    s.ungroupSelection();
    // Ungrouping puts the members back at the group's place in their old order, not at their
    // places before grouping. They are the same objects, and they become the selection.
    EXPECT_EQ(objects(s), (std::vector<ggraphObject*>{all[1], all[0], all[2], all[3]}));
    EXPECT_EQ(selected(s), (std::vector<ggraphObject*>{all[0], all[2]}));
}

TEST_F(screenEditing, GroupsResizeThroughTheirMembersPendingScale)
{
    fscreen& s = screenWith(rectangle(0, 0, 50, 50, "EMPTY") + rectangle(50, 0, 100, 50));
    s.selectAll();
    s.groupSelection();
    ggraphGroup* group = s.firstObject()->asGroup();
    // (100, 50) is the bottom right handle of the group's frame, so this stroke resizes instead of
    // moving.
    ASSERT_TRUE(s.mouseDown(100, 50, false, false));
    s.mouseMove(150, 50);
    s.mouseMove(200, 50);
    auto* first = static_cast<ggraphRectangle*>(group->firstMember());
    // The scale is measured from the frame at the start of the stroke: 200 / 100 gives 2.
    // Multiplying the steps in sequence from the stored width would also need the width updated,
    // yet the member's rectangle stays untouched until mouseUp applies the scale.
    EXPECT_EQ(first->getTransform().scaleX, 2.0);
    EXPECT_EQ(first->getTransform().scaleY, 1.0);
    EXPECT_EQ(first->rect(), (grect{0, 0, 50, 50}));
    s.mouseUp(200, 50);
    EXPECT_EQ(first->rect(), (grect{0, 0, 100, 50}));
    EXPECT_EQ(group->getFrame(), (grect{0, 0, 200, 50}));
    // The empty rectangle is hit on its outline only.
    int code = 0;
    // After the resize the empty rectangle covers 0 to 100 and the filled one 100 to 200. A group
    // is therefore hit through its members, each by its own rule.
    EXPECT_EQ(s.objectAt(50, 25, code, false), nullptr);
    EXPECT_EQ(s.objectAt(150, 25, code, false), group);

    // The flip mirrors members within the group's frame: the first goes from 0..100 to 100..200,
    // and the frame itself stays the same.
    s.transformSelection(0, true, false);
    EXPECT_EQ(first->rect(), (grect{100, 0, 200, 50}));
    EXPECT_EQ(group->getFrame(), (grect{0, 0, 200, 50}));
}

TEST_F(screenEditing, LabelsResizeWithTheirGroup)
{
    ASSERT_EQ(loadText("BISTATE_REG Pump\nEND\nSCREEN S\nBOUNDS 0, 0, 400, 300\n" + rectangle(0, 0, 50, 50) +
                       "LABEL\nREGISTER Pump\nTEXT Pump: %\nBOUNDS 50, 0, 100, 14\nEND\nEND\n"),
              gloadError::none);
    fscreen& s = *station::screens().find("S");
    s.selectAll();
    s.groupSelection();
    // The group spans 0 to 100, so the drag doubles all widths and leaves heights alone. The
    // label's 50..100 becomes 100..200 and its height stays 14.
    drag(s, 100, 50, 200, 50);
    std::string saved = savedObjects();
    size_t label = saved.find("\t\tLABEL\n");
    ASSERT_NE(label, std::string::npos) << saved;
    // The search starts at the label's own entry, so bounds saved earlier for the rectangle cannot
    // satisfy it.
    EXPECT_NE(saved.find("\t\t\tBOUNDS\t\t100, 0, 200, 14\n", label), std::string::npos) << saved;
}

TEST_F(screenEditing, ClipboardCopiesPasteInSelectionOrderAndReplaceTheSelection)
{
    fscreen& s = screenWith(rectangle(0, 0, 10, 10) + rectangle(20, 0, 30, 10) + rectangle(40, 0, 50, 10));
    auto all = objects(s);
    // The second rectangle is selected before the first, against the drawing order, so the pasted
    // list shows which of the two orders is kept.
    click(s, 25, 5);
    click(s, 5, 5, true);
    s.copySelection();
    EXPECT_EQ(stationState().modified, 0);
    ASSERT_EQ(loadText("SCREEN T\nBOUNDS 100, 100, 500, 400\n" + rectangle(100, 100, 105, 105) + "END\n"), 0);
    fscreen& t = *station::screens().find("T");
    t.selectAll();
    t.paste();
    auto pasted = objects(t);
    ASSERT_EQ(pasted.size(), 2u);
    // The rectangle at (20, 0) arrives at (120, 100), because this screen's bounds start at (100,
    // 100). The rectangle selected here before the paste is gone.
    EXPECT_EQ(frameOf(pasted[0]), (grect{120, 100, 130, 110}));
    EXPECT_EQ(frameOf(pasted[1]), (grect{100, 100, 110, 110}));
    EXPECT_EQ(selected(t), pasted);
    EXPECT_EQ(stationState().modified, 1);
    // The first screen still has its selection after the copy and the paste elsewhere, so the cut
    // takes the same two objects.
    s.cutSelection();
    EXPECT_EQ(objects(s), (std::vector<ggraphObject*>{all[2]}));
}

TEST_F(screenEditing, ClipboardCopiesDoNotHoldRegistersAgainstDeletion)
{
    ASSERT_EQ(loadText("BISTATE_REG B\nEND\nSCREEN S\nBOUNDS 0, 0, 100, 100\nBISTATE_IND LINE\nPOINTS 0, 0, 9, 9\n"
                       "REGISTER B\nON_STATE\nLINE_STYLE SOLID, 1, 00-00-00\nEND\nEND\nEND\n"),
              0);
    fscreen& s = *station::screens().find("S");
    gregister* b = station::registers().find("B");
    s.selectAll();
    s.copySelection();
    EXPECT_TRUE(clipboardScreen().usesRegister(b));
    // Deleting the indicator leaves the clipboard copy as the one object that still refers to the
    // register. The register counts as unused all the same, although usesRegister on the clipboard
    // finds it.
    s.deleteSelection();
    EXPECT_TRUE(b->usedBy().isUnused());
    EXPECT_FALSE(s.usesRegister(b));
    clipboardScreen().deleteAllObjects();
    EXPECT_FALSE(clipboardScreen().usesRegister(b));
}

TEST_F(screenEditing, GridCommands)
{
    fscreen& s = screenWith(rectangle(13, 7, 30, 30));
    s.alignGridWithScreen();
    int32_t x = 0, y = 0;
    s.getGridOrigin(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(stationState().modified, 0);
    click(s, 20, 20);
    // The grid's origin moves to the top left of the selection. Moving the grid alone does not
    // mark the station as modified.
    s.alignGridWithSelection();
    s.getGridOrigin(x, y);
    EXPECT_EQ(x, 13);
    EXPECT_EQ(y, 7);
    EXPECT_EQ(stationState().modified, 0);
    s.setGridSize(10, 10);
    // With the origin at (13, 7) the rectangle already starts on the grid. Its right and bottom
    // sides are off the lines and stay so, as only the top left is aligned.
    s.alignWithGrid();
    EXPECT_EQ(frameOf(s.firstObject()), (grect{13, 7, 30, 30}));
    s.setGridSize(4, 4);
    s.alignGridWithScreen();
    // With step 4 from 0, the left side goes from 13 to 12 and the top from 7 to 8. The size of 17
    // by 23 is kept.
    s.alignWithGrid();
    EXPECT_EQ(frameOf(s.firstObject()), (grect{12, 8, 29, 31}));
    EXPECT_EQ(stationState().modified, 1);
}

TEST_F(screenEditing, OneChangedPropertyReachesTheSelectionAndIsGatheredAgain)
{
    fscreen& s = screenWith(rectangle(0, 0, 10, 10) + rectangle(20, 0, 30, 10) + rectangle(40, 0, 50, 10));
    click(s, 5, 5);
    click(s, 25, 5, true);
    gdrawingProperties& record = s.getSelectionProperties();
    EXPECT_EQ(record.get<gpropStatic>().values.line.width.get(), 1);
    record.get<gpropStatic>().values.line.width.set(4);
    record.get<gpropStatic>().values.fill.kind.set(1);
    // The call names the line width alone, so the fill kind written to the record is not applied.
    // Afterwards the record is filled from the objects again, which is why it reads colour like
    // they do.
    s.setSelectionProperties(ggraphObject::maskStatic, gprop::lineWidth, 4, 0);
    auto all = objects(s);
    EXPECT_EQ(static_cast<ggraphRectangle*>(all[0])->getLine().getWidth(), 4);
    EXPECT_EQ(static_cast<ggraphRectangle*>(all[1])->getLine().getWidth(), 4);
    EXPECT_EQ(static_cast<ggraphRectangle*>(all[2])->getLine().getWidth(), 1);
    EXPECT_EQ(static_cast<ggraphRectangle*>(all[0])->getFill().getKind(), gfillInfo::colour);
    EXPECT_EQ(record.get<gpropStatic>().values.fill.kind.get(), gfillInfo::colour);
    EXPECT_EQ(frameOf(all[0]), (grect{0, 0, 10, 10}));
    // The line of width 4 widens the painted bounds by 2 at the left and top and by 1 at the right
    // and bottom, while the frame ignores it.
    EXPECT_EQ(all[0]->getBounds(), (grect{-2, -2, 11, 11}));
    EXPECT_EQ(stationState().modified, 1);
}

TEST_F(screenEditing, RepaintsGoToTheViewInItsCoordinates)
{
    ASSERT_EQ(loadText("SCREEN S\nBOUNDS 100, 50, 500, 350\n" + rectangle(110, 60, 120, 70) + "END\n"), 0);
    fscreen& s = *station::screens().find("S");
    recordingWindow view;
    s.attachWindow(&view, 5, 5);
    // A screen takes one window at a time; setting one while another is attached throws.
    EXPECT_THROW(s.setWindow(&view), gfault);
    click(s, 115, 65);
    ASSERT_FALSE(view.invalidated.empty());
    // View coordinates are screen coordinates less the screen's origin and the scroll offset: 110
    // - 100 - 5 = 5. The repaint reaches 2 further at the left and top and 3 further at the right
    // and bottom, hence 3 to 18.
    EXPECT_EQ(view.invalidated.back(), (grect{3, 3, 18, 18}));
    drag(s, 300, 300, 250, 250);
    // The band starts as a single unit at the pressed point: 300 - 100 - 5 = 195 and 300 - 50 - 5
    // = 245.
    EXPECT_EQ(view.focusRects.front(), (grect{195, 245, 196, 246}));
    // The window is a local of this test, so the screen has to let go of it before it is
    // destroyed.
    s.detachWindow();
}

TEST_F(screenEditing, TextsAreEditedByDoubleClickAndReplacedInTheSelection)
{
    fscreen& s =
        screenWith("TEXT\nTEXT \"Pump 1\"\nBOUNDS 0, 0, 100, 14\nSTYLE DEFAULT, NORMAL, 8, LEFT, 00-00-00\nEND\n"
                   "TEXT\nTEXT \"Pump 2\"\nBOUNDS 0, 20, 100, 34\nSTYLE DEFAULT, NORMAL, 8, LEFT, 00-00-00\nEND\n");
    messages.enteredTexts.push_back("Pump one");
    s.doubleClick(5, 5);
    auto all = objects(s);
    EXPECT_EQ(std::string(static_cast<ggraphText*>(all[0])->getText().view()), "Pump one");
    EXPECT_EQ(stationState().modified, 1);

    s.selectAll();
    gscreenBatchChange change;
    change.findText = "pump";
    change.replaceText = "Valve";
    change.text = 1;
    // Without matchCase, "pump" finds "Pump" in both texts, including the one just edited. The
    // return value counts the replacements and the message repeats it.
    EXPECT_EQ(s.replaceText(change), 2);
    EXPECT_EQ(messages.lastText(), "\"pump\" was replaced 2 times.");
    EXPECT_EQ(std::string(static_cast<ggraphText*>(all[1])->getText().view()), "Valve 2");
    change.matchCase = 1;
    // Both texts start with "Valve" by now, so nothing is left to find, and the outcome is
    // reported as a warning.
    EXPECT_EQ(s.replaceText(change), 0);
    EXPECT_EQ(messages.lastText(), "\"pump\" not found.");
    EXPECT_EQ(messages.messages.back().icon, gicon::warning);
}

TEST_F(screenEditing, OffScreenObjectsAreFoundAndDeleted)
{
    fscreen& s = screenWith(rectangle(0, 0, 10, 10) + rectangle(500, 500, 510, 510));
    EXPECT_TRUE(s.hasOffScreenObjects());
    s.selectAll();
    // Everything is selected, but only the rectangle wholly outside the 400 by 300 screen goes.
    // The other one stays and keeps its selection.
    s.deleteOffScreenObjects();
    EXPECT_EQ(objects(s).size(), 1u);
    EXPECT_FALSE(s.hasOffScreenObjects());
    EXPECT_EQ(selected(s).size(), 1u);
}

} // namespace

namespace {

class screenProperties : public screenTests::screenTest {};

TEST_F(screenProperties, DialogValuesSizeTheScreenAndLinkItsAcknowledgeProgram)
{
    fscreen* s = station::screens().define("New");
    gsclProgram* ack = makeProgram("Ack");
    gprocessorCall call;
    call.setProgram(ack);
    // The height comes before the width, so 200 and 300 give bounds 300 wide and 200 high.
    s->setScreenProperties(200, 300, 0, 1, 1, gcolor(1, 2, 3), call);
    EXPECT_EQ(s->getBounds(), (grect{0, 0, 300, 200}));
    EXPECT_FALSE(s->isInMenu());
    EXPECT_TRUE(s->isLocal());
    EXPECT_FALSE(ack->isUnused());
    EXPECT_EQ(stationState().modified, 1);
    s->setBounds(grect{10, 20, 30, 40});
    // A new size keeps the top left corner: 10 + 6 = 16 and 20 + 5 = 25. The empty call replaces
    // the link to the program, which counts as unused again.
    s->setScreenProperties(5, 6, 1, 0, 0, gcolor(), gprocessorCall());
    EXPECT_EQ(s->getBounds(), (grect{10, 20, 16, 25}));
    EXPECT_TRUE(ack->isUnused());
    EXPECT_EQ(savedObjects().substr(savedObjects().find("SCREEN")),
              "SCREEN New\n\tGRID\t\t0, 0, 16, 16, FALSE, FALSE\n"
              "\tBOUNDS\t\t10, 20, 16, 25\nEND\n\n");
}

TEST_F(screenProperties, PreviewsRedrawOnlyTheKindsAsked)
{
    ASSERT_EQ(
        loadText("BISTATE_REG B\nLEVEL ALARM\nEND\nSCREEN S\nBOUNDS 0, 0, 100, 100\n"
                 "BISTATE_IND LINE\nPOINTS 0, 0, 9, 9\nREGISTER B\nON_STATE\nLINE_STYLE SOLID, 1, 00-00-00\nEND\nEND\n"
                 "LABEL\nREGISTER B\nBOUNDS 0, 20, 50, 34\nEND\nEND\n"),
        0);
    fscreen& s = *station::screens().find("S");
    screenTests::recordingWindow view;
    s.attachWindow(&view, 0, 0);
    // Both kinds are asked for, yet the view records one repaint. The count then grows by one for
    // the label alone.
    s.refreshPreviews(true, ggraphObject::maskBistate | ggraphObject::maskLabel);
    EXPECT_EQ(view.invalidated.size(), 1u);
    s.refreshPreviews(false, ggraphObject::maskLabel);
    EXPECT_EQ(view.invalidated.size(), 2u);
    s.detachWindow();

    s.selectAll();
    // The level is written to the gathered record first and reaches the indicator and the label
    // only through the apply call.
    s.getSelectionProperties().userLevel.set(4);
    s.applyUserLevelToSelection();
    EXPECT_EQ(s.firstObject()->getUserLevel(), 4);
    EXPECT_EQ(s.lastObject()->getUserLevel(), 4);
}

// Distributed in both directions at once: each axis ranks the centres on
// its own, and equal centres share a rank and a place.
TEST_F(screenEditing, DistributionRanksEqualCentresAlikeInEachAxis)
{
    fscreen& s = screenWith(rectangle(10, 10, 90, 40) + rectangle(100, 100, 200, 150) + rectangle(210, 100, 260, 150)
                            + rectangle(100, 160, 200, 174));
    s.selectAll();
    s.alignSelection(4, 4);
    // Centres (50, 25), (150, 125), (235, 125) and (150, 167) rank 0, 1, 3, 1
    // across and 0, 1, 1, 3 down.
    auto all = objects(s);
    // The highest rank is 3, so rank 1 stands a third of the way: 50 + 185 / 3 is about 112 across
    // and 25 + 142 / 3 about 72 down. The objects with the lowest and highest centre in an axis
    // keep their place in it.
    EXPECT_EQ(frameOf(all[0]), (grect{10, 10, 90, 40}));
    EXPECT_EQ(frameOf(all[1]), (grect{62, 47, 162, 97}));
    EXPECT_EQ(frameOf(all[2]), (grect{210, 47, 260, 97}));
    EXPECT_EQ(frameOf(all[3]), (grect{62, 160, 162, 174}));
}

} // namespace
