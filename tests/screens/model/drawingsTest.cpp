/*
 * Checks how screen objects are loaded, drawn, hit, dragged, turned and written. Most tests load
 * one object from text into a screen named S, act on it and compare the written text, the calls
 * noted by a recording drawing context or the handle number a hit returns. A hit gives 0 for a
 * miss, 1 for the object itself, 2 to 5 for the top left, top right, bottom left and bottom right
 * corners, and 6 and 7 for the control points of a spline. Loaded objects belong to the station,
 * so a reference must not be used after clean().
 */
#include "screenTestSupport.h"

#include "scl/sclTables.h"
#include "screens/model/ggraphControl.h"
#include "screens/model/ggraphDrawings.h"
#include "screens/model/ggraphGroup.h"
#include "screens/model/gscreenBatchChange.h"
#include "screens/model/screenTables.h"

namespace {

using namespace screenTests;

class drawings : public screenTest {
protected:
    // Wraps the object text in a screen of 400 by 300 and returns the first object on it. Every
    // call loads another screen S, so a test that calls it repeatedly runs clean() in between.
    // EXPECT is used because the ASSERT macros of GoogleTest need a function that returns void.
    ggraphObject& only(const std::string& object)
    {
        EXPECT_EQ(loadText("SCREEN S\nBOUNDS 0, 0, 400, 300\n" + object + "END\n"), gloadError::none);
        return *station::screens().find("S")->firstObject();
    }
    std::string written(const ggraphObject& o)
    {
        return writtenText([&](CObjectFile& f) { o.writeEmbedded(f, 0); });
    }
};

TEST_F(drawings, LinesAreWrittenLeftmostPointFirst)
{
    ggraphObject& line = only("LINE\nPOINTS 30, 20, 10, 50\nLINE_STYLE SOLID, 1, 00-00-00\nEND\n");
    EXPECT_EQ(written(line), "LINE\n\tPOINTS\t\t10, 50, 30, 20\n\tLINE_STYLE\tSOLID, 1, 00-00-00\nEND\n");
    recordingContext dc;
    line.draw(dc);
    line.drawHandles(dc, false);
    EXPECT_EQ(dc.calls, (std::vector<std::string>{"line 10,50 30,20 w1", "handle 10,50", "handle 30,20"}));
    // The line runs from the bottom left to the top right of its box, so only those corners are
    // handles: (10, 50) is corner 4, while the top left corner (10, 20) lies off the line and hits
    // nothing.
    EXPECT_EQ(line.hitTest(10, 50, false, false), 4);
    EXPECT_EQ(line.hitTest(10, 20, false, false), 0);

    // Mirrored, a slanted line runs the other way.
    line.transform(INT_MAX, INT_MAX, 0, true, false);
    line.endGeometryChange();
    // The line is mirrored within its own box: x still runs from 10 to 30 and y from 20 to 50, but
    // the left end is now the upper one.
    EXPECT_EQ(written(line), "LINE\n\tPOINTS\t\t10, 20, 30, 50\n\tLINE_STYLE\tSOLID, 1, 00-00-00\nEND\n");
}

TEST_F(drawings, LinesAreHitWithinHalfTheirWidth)
{
    ggraphObject& flat = only("LINE\nPOINTS 0, 0, 100, 0\nLINE_STYLE SOLID, 1, 00-00-00\nEND\n");
    EXPECT_EQ(flat.hitTest(50, 0, false, true), 1);
    // One unit beside a line of width 1 is already a miss.
    EXPECT_EQ(flat.hitTest(50, 1, false, true), 0);
    clean();
    ggraphObject& slanted = only("LINE\nPOINTS 0, 0, 100, 100\nLINE_STYLE SOLID, 1, 00-00-00\nEND\n");
    // What counts is the distance at right angles to the line. The point (51, 50) is about 0.71
    // away and hits, (52, 50) is about 1.41 away and misses.
    EXPECT_EQ(slanted.hitTest(51, 50, false, true), 1);
    EXPECT_EQ(slanted.hitTest(52, 50, false, true), 0);
    EXPECT_EQ(slanted.hitTest(1, 1, false, false), 2);
    EXPECT_EQ(slanted.hitTest(100, 0, false, false), 0);
}

TEST_F(drawings, EmptyFiguresAreHitOnTheirOutlineOnly)
{
    // The filled ellipse is missed at (3, 3) because that point is in its box but about 66 from
    // the centre, with a radius of 50. Among the 3D types, RECTANGLE is only an outline, VLINE is
    // a line down the middle of the box, so 49 hits and 47 misses, and SUNKEN3 is hit inside as
    // well.
    struct {
        const char* object;
        int32_t x;
        int32_t y;
        int hit;
    } const cases[] = {
        {"RECTANGLE\nBOUNDS 0, 0, 100, 100\nLINE_STYLE SOLID, 2, 00-00-00\nFILL_STYLE EMPTY\nEND\n", 50, 50, 0},
        {"RECTANGLE\nBOUNDS 0, 0, 100, 100\nLINE_STYLE SOLID, 2, 00-00-00\nFILL_STYLE EMPTY\nEND\n", 0, 50, 1},
        {"RECTANGLE\nBOUNDS 0, 0, 100, 100\nLINE_STYLE SOLID, 2, 00-00-00\nFILL_STYLE COLOR, 00-00-00\nEND\n", 50, 50,
         1},
        {"ELLIPSE\nBOUNDS 0, 0, 100, 100\nLINE_STYLE SOLID, 1, 00-00-00\nFILL_STYLE COLOR, 00-00-00\nEND\n", 3, 3, 0},
        {"ELLIPSE\nBOUNDS 0, 0, 100, 100\nLINE_STYLE SOLID, 1, 00-00-00\nFILL_STYLE EMPTY\nEND\n", 50, 0, 1},
        {"3D_RECT\nBOUNDS 0, 0, 100, 100\nTYPE RECTANGLE\nEND\n", 50, 50, 0},
        {"3D_RECT\nBOUNDS 0, 0, 100, 100\nTYPE RECTANGLE\nEND\n", 1, 50, 1},
        {"3D_RECT\nBOUNDS 0, 0, 100, 100\nTYPE VLINE\nEND\n", 49, 10, 1},
        {"3D_RECT\nBOUNDS 0, 0, 100, 100\nTYPE VLINE\nEND\n", 47, 10, 0},
        {"3D_RECT\nBOUNDS 0, 0, 100, 100\nTYPE SUNKEN3\nEND\n", 50, 50, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object);
        clean();
        EXPECT_EQ(only(c.object).hitTest(c.x, c.y, false, true), c.hit);
    }
}

TEST_F(drawings, SplinesShowTheirControlPointsWhenReshaping)
{
    ggraphObject& spline =
        only("SPLINE\nPOINTS 60, 100, 70, 80, 0, 100, 10, 120\nLINE_STYLE SOLID, 1, 00-00-00\nEND\n");
    // End point 2 lies left of end point 1: quadrant 1.
    EXPECT_EQ(spline.hitTest(60, 100, false, false), 3);
    EXPECT_EQ(spline.hitTest(0, 100, false, false), 4);
    // The third argument turns the control points on. Handle 6 belongs to the left end at (0, 100)
    // and handle 7 to the right end at (60, 100); without the argument the same point (70, 80) is
    // a miss.
    EXPECT_EQ(spline.hitTest(10, 120, true, false), 6);
    EXPECT_EQ(spline.hitTest(70, 80, true, false), 7);
    EXPECT_EQ(spline.hitTest(70, 80, false, false), 0);
    spline.moveHandle(6, 5, 0);
    recordingContext dc;
    spline.drawHandles(dc, true);
    // Moving handle 6 by 5 takes the control point from 10, 120 to 15, 120 and leaves its end
    // point where it was.
    EXPECT_EQ(dc.calls, (std::vector<std::string>{"leader 60,100 70,80", "leader 0,100 15,120"}));
    EXPECT_EQ(spline.toolAfterCreate(), 1);
}

// The ends' handles are the corners of the box they span, whichever way the
// second end lies from the first.
TEST_F(drawings, SplineEndsTakeTheirCornersHandlesInEveryQuadrant)
{
    // The second end right and below the first, left, above, left and above;
    // each end's control point lies 5 right and below it.
    const struct {
        int x1, y1, x2, y2;
        int firstHandle;
        int secondHandle;
    } rows[] = {
        {0, 0, 60, 50, 2, 5},
        {60, 0, 0, 50, 3, 4},
        {0, 50, 60, 0, 4, 3},
        {60, 50, 0, 0, 5, 2},
    };
    for (const auto& r : rows) {
        std::string points = std::to_string(r.x1) + ", " + std::to_string(r.y1) + ", " + std::to_string(r.x1 + 5) + ", "
                             + std::to_string(r.y1 + 5) + ", " + std::to_string(r.x2) + ", " + std::to_string(r.y2) + ", "
                             + std::to_string(r.x2 + 5) + ", " + std::to_string(r.y2 + 5);
        SCOPED_TRACE(points);
        clean();
        ggraphObject& spline = only("SPLINE\nPOINTS " + points + "\nLINE_STYLE SOLID, 1, 00-00-00\nEND\n");
        EXPECT_EQ(spline.hitTest(r.x1, r.y1, false, false), r.firstHandle);
        EXPECT_EQ(spline.hitTest(r.x2, r.y2, false, false), r.secondHandle);
        // Dragging an end's handle moves that end alone.
        spline.moveHandle(r.secondHandle, 2, 1);
        // The ends are 50 or more units apart on both axes, so a shift of 2 and 1 cannot change
        // the quadrant, and the handle keeps its number.
        EXPECT_EQ(spline.hitTest(r.x2 + 2, r.y2 + 1, false, false), r.secondHandle);
        EXPECT_EQ(spline.hitTest(r.x1, r.y1, false, false), r.firstHandle);
    }
}

// A corner handle drags its end point together with the end's control
// point, handles 6 and 7 the control point of the left or right end alone,
// handle 1 the whole curve; which end a handle belongs to follows the
// quadrant.
TEST_F(drawings, EachSplineHandleDragsItsOwnPointsInEveryQuadrant)
{
    // In the second row end point 1 is at x 60 and end point 2 at x 0, so end 1 is the right one:
    // its corner is 3, the top right, and its control point is handle 7.
    const struct {
        int x1, y1, x2, y2;
        int end1, end2;         // the corner handles of the end points
        int control1, control2; // the control points' handles
    } quadrants[] = {
        {0, 0, 60, 50, 2, 5, 6, 7},
        {60, 0, 0, 50, 3, 4, 7, 6},
        {0, 50, 60, 0, 4, 3, 6, 7},
        {60, 50, 0, 0, 5, 2, 7, 6},
    };
    // Which of end point 1, control point 1, end point 2 and control
    // point 2 the handle moves.
    struct handleRow {
        const char* name;
        int handle;
        bool moves[4];
    };
    for (const auto& q : quadrants) {
        const handleRow handles[] = {
            {"end point 1", q.end1, {true, true, false, false}},
            {"end point 2", q.end2, {false, false, true, true}},
            {"control point 1", q.control1, {false, true, false, false}},
            {"control point 2", q.control2, {false, false, false, true}},
            {"the curve", 1, {true, true, true, true}},
        };
        const int before[8] = {q.x1, q.y1, q.x1 + 5, q.y1 + 5, q.x2, q.y2, q.x2 + 5, q.y2 + 5};
        std::string points;
        for (int v : before)
            points += (points.empty() ? "" : ", ") + std::to_string(v);
        for (const auto& h : handles) {
            SCOPED_TRACE(points + ": " + h.name);
            clean();
            // The cast holds because the text loaded here is always a SPLINE; geometry() is needed
            // to read all four points directly.
            auto& spline = static_cast<ggraphSpline&>(
                only("SPLINE\nPOINTS " + points + "\nLINE_STYLE SOLID, 1, 00-00-00\nEND\n"));
            spline.moveHandle(h.handle, 2, 1);
            const gsplineGeometry& g = spline.geometry();
            // Each rectangle holds one end: left and top are the end point, right and bottom its
            // control point. The order matches the array of the old coordinates.
            const int after[8] = {g.first.left,  g.first.top,  g.first.right,  g.first.bottom,
                                  g.second.left, g.second.top, g.second.right, g.second.bottom};
            // Index i / 2 picks the point and an odd i is a y coordinate. For i = 5, the y of end
            // point 2, a moved point must have gained 1, and its x at i = 4 must have gained 2.
            // The unequal steps reveal swapped axes.
            for (int i = 0; i < 8; ++i)
                EXPECT_EQ(after[i], before[i] + (h.moves[i / 2] ? (i % 2 ? 1 : 2) : 0)) << "coordinate " << i;
        }
    }
}

TEST_F(drawings, TextsKeepTheirBoxUprightWhenTurned)
{
    ggraphObject& text =
        only("TEXT\nTEXT Hello\nBOUNDS 0, 0, 100, 20\nSTYLE DEFAULT, NORMAL, 8, LEFT, 00-00-00\nEND\n");
    // A quarter turn about the origin takes the centre of the box from (50, 10) to (10, -50). The
    // box keeps its size of 100 by 20 around the new centre, which gives -40, -60, 60, -40, and
    // only the text inside is drawn turned.
    text.transform(0, 0, 1, false, false);
    text.endGeometryChange();
    text.recalcBounds();
    EXPECT_EQ(text.getFrame(), (grect{-40, -60, 60, -40}));
    recordingContext dc;
    text.draw(dc);
    EXPECT_EQ(dc.calls, (std::vector<std::string>{"text (-40,-60,60,-40) a1 'Hello'"}));
    EXPECT_TRUE(text.hasEditableText());
}

TEST_F(drawings, ControlsFillWithTheScreenColourAndPaintTheirFaceLast)
{
    // Target comes first in the text, and the control on S refers to it by name.
    ASSERT_EQ(loadText("SCREEN Target\nBOUNDS 0, 0, 9, 9\nEND\nSCREEN S\nBOUNDS 0, 0, 400, 300\n"
                       "CONTROL2 SCREEN\nBOUNDS 10, 10, 90, 40\nSCREEN_COLOR YES\nSCREEN Target\nEND\n"
                       "RECTANGLE\nBOUNDS 0, 0, 100, 100\nLINE_STYLE SOLID, 1, 00-00-00\nFILL_STYLE EMPTY\nEND\n"
                       "END\n"),
              gloadError::none);
    fscreen& s = *station::screens().find("S");
    recordingContext dc;
    s.draw(dc);
    // The control is the first object, yet only its ground is painted in that place. Its face
    // follows after the rectangle, so other objects cannot cover the button.
    EXPECT_EQ(dc.calls,
              (std::vector<std::string>{"ground (10,10,90,40) window", "rectangle (0,0,100,100) fill1",
                                        "button (10,10,90,40) ''"}));
    auto* control = static_cast<ggraphControl*>(s.firstObject());
    gstr description;
    control->describeReferrer(description);
    // Without a caption the description names just the screen; the next test shows the form with a
    // caption.
    EXPECT_EQ(std::string(description.view()), "A control on screen S");
    EXPECT_TRUE(control->usesScreen(station::screens().find("Target")));
}

TEST_F(drawings, ControlRenamesKeepAProgramThatDoesNotExist)
{
    ASSERT_EQ(loadText("PROGRAM Pump1\nEND\nPROGRAM Pump2\nTITLE Second pump\nEND\n"
                       "SCREEN S\nBOUNDS 0, 0, 400, 300\nCONTROL2 PROGRAM\nBOUNDS 10, 10, 90, 40\nCAPTION Pump\n"
                       "PROGRAM Pump1\nEND\nEND\n"),
              gloadError::none);
    fscreen& s = *station::screens().find("S");
    auto* control = static_cast<ggraphControl*>(s.firstObject());
    gscreenBatchChange change;
    change.findText = "1";
    change.replaceText = "2";
    change.programs = 1;
    gstr log;
    // Replacing 1 by 2 turns Pump1 into Pump2, which exists. The control switches to it and the
    // count of changes is 1.
    EXPECT_EQ(control->replaceText(change, log), 1);
    EXPECT_EQ(control->call().getProgram(), station::programs().find("Pump2"));
    // The control was the only user of Pump1, so the switch must also release the old program.
    EXPECT_TRUE(station::programs().find("Pump1")->isUnused());
    change.findText = "2";
    change.replaceText = "3";
    // Pump3 does not exist, so nothing is replaced and the count is 0. The log gives the tag that
    // was sought and names the retained program by its title.
    EXPECT_EQ(control->replaceText(change, log), 0);
    EXPECT_EQ(std::string(log.view()), "\nNo program with tag Pump3 exists: retained program Second pump");
    gstr users;
    station::programs().find("Pump2")->describeUsers(users);
    EXPECT_EQ(std::string(users.view()), "\nA control with caption \"Pump\" on screen S");
}

TEST_F(drawings, GroupsAnswerForTheirMembers)
{
    ggraphObject& group =
        only("GROUP\nTEXT\nTEXT a\nBOUNDS 0, 0, 10, 10\nSTYLE DEFAULT, NORMAL, 8, LEFT, 00-00-00\nEND\n"
             "GROUP\nRECTANGLE\nBOUNDS 20, 0, 30, 10\nLINE_STYLE SOLID, 1, 00-00-00\nFILL_STYLE EMPTY\nEND\n"
             "3D_RECT\nBOUNDS 40, 0, 50, 10\nTYPE RAISED\nEND\nEND\nEND\n");
    // The mask joins the bits of all members, including those in the inner group, and adds the
    // group's own bit.
    EXPECT_EQ(group.getPropertyMask(), ggraphObject::maskGroup | ggraphObject::maskStatic | ggraphObject::mask3dRect);
    EXPECT_TRUE(group.hasEditableText());
    EXPECT_EQ(group.getFrame(), (grect{0, 0, 50, 10}));
    // The bounds reach one unit beyond the frame at the top, right and bottom, where the rectangle
    // and the 3D area need a margin. The left side stays at 0 because the text there adds none.
    EXPECT_EQ(group.getBounds(), (grect{0, -1, 51, 11}));
    // A group is made from existing objects, so starting to draw one is a fault.
    EXPECT_THROW(group.beginCreate(0, 0), gfault);
    // The entered text is queued before editText asks for it; the group passes the request on to
    // its text member.
    messages.enteredTexts.push_back("b");
    EXPECT_TRUE(group.editText());
}

TEST_F(drawings, GroupsNestNoDeeperThanTheLimit)
{
    std::string deep;
    // The loop writes maximumDepth + 2 opening lines, enough to pass the limit. No END lines are
    // needed because loading stops at the refused group.
    for (int i = 0; i <= ggraphGroup::maximumDepth + 1; ++i)
        deep += "GROUP\n";
    // The refused GROUP line has no value: the loader calls it missing.
    EXPECT_EQ(loadText("SCREEN S\nBOUNDS 0, 0, 10, 10\n" + deep), gloadError::missingFieldValue);
}

TEST_F(drawings, BaseHandlesAreNearWithinOneUnit)
{
    ggraphObject& area = only("3D_RECT\nBOUNDS 10, 10, 50, 50\nTYPE DIALOG\nEND\n");
    // The bounds are one wider than the area.
    EXPECT_EQ(area.hitTest(10, 10, false, false), 2);
    // The bounds start at 9, one outside the area. So 8 and 10 are both within one unit of the
    // corner, while 7 is two away and misses, and 12 is three away and hits the area itself.
    EXPECT_EQ(area.hitTest(8, 8, false, false), 2);
    EXPECT_EQ(area.hitTest(7, 7, false, false), 0);
    EXPECT_EQ(area.hitTest(12, 12, false, false), 1);
    // A 3D area has neither static properties nor a text, and asking for either is a fault rather
    // than a silent no.
    EXPECT_THROW(area.setProperties(gpropStatic{}, 0), gfault);
    EXPECT_THROW(area.editText(), gfault);
}

} // namespace
