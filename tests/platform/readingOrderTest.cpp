/*
 * Checks that Tab visits a dialog's controls in the order a reader would take them, judged from
 * where they stand and, where the layout leaves a choice, from the order they were made in. A
 * table of layouts, given in dialog units, is turned into real dialogs one at a time; each is
 * shown, focus is put on the first expected control, and Tab is pressed while the ids it lands on
 * are recorded and compared. A second test does the same after the dialog is up, when a nested
 * pane joins it, one field is hidden and another is added.
 */
#include "support/ui/controlHost.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Picks which of the dialog's add calls makes the control. A new value needs its own case in
// layoutHost::add, which has no default: without one the control would silently not be made.
enum class kind { edit, button, check, box, list, combo };

// A control as a dialog adds it: its id and its place in dialog units.
struct placed {
    kind what;
    // The group boxes in the table carry -1 and never appear among the expected ids, since Tab is
    // not expected to stop on them.
    int id;
    // Left and top edge, then width and height: {60, 40, 100, 12} spans 60 to 160 across and 40 to
    // 52 down.
    int x, y, cx, cy;
};

// A dialog filled from a list of placed controls, so that a case can be written as plain data.
class layoutHost : public controlHost {
public:
    explicit layoutHost(const std::vector<placed>& controls, int cx = 300, int cy = 160) : controlHost(cx, cy)
    {
        // The list's order becomes the order the controls are made in. The cases depend on this:
        // two grids with the same four places differ only in it, and one is read by rows, the
        // other by columns.
        for (const placed& c : controls)
            add(c);
    }

    void add(const placed& c)
    {
        switch (c.what) {
        case kind::edit: addEdit(c.id, c.x, c.y, c.cx, c.cy); break;
        case kind::button: addButton(c.id, "Go", c.x, c.y, c.cx, c.cy); break;
        case kind::check: addCheckBox(c.id, "On", c.x, c.y, c.cx, c.cy); break;
        case kind::box: addGroupBox(c.id, "Group", c.x, c.y, c.cx, c.cy); break;
        case kind::list: addListBox(c.id, c.x, c.y, c.cx, c.cy); break;
        case kind::combo: addComboBox(c.id, false, c.x, c.y, c.cx, c.cy); break;
        }
    }

    using CDialog::addEdit;
};

// The ids Tab reaches from the control with the first id, once round.
std::vector<int> tabbedIds(CDialog& dialog, int first, size_t count)
{
    // The walk needs a known start, so the first id must belong to a control that can take the
    // focus.
    dialog.focusControl(first);
    std::vector<int> ids;
    for (size_t i = 0; i < count; ++i) {
        // Looked up afresh on each pass, because the Tab just sent has moved the focus. The id is
        // recorded before the key is pressed, so the first entry is the starting control and the
        // last Tab's landing place is not recorded.
        QWidget* focused = dialog.focusWidget();
        ids.push_back(CDialog::controlId(focused));
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    return ids;
}

// One layout and the order expected of it. The controls stand in the order they are made, which
// the expected ids need not follow: the first case makes 103 and 104 before 101 and 102, yet
// expects 101 to 104.
struct orderCase {
    const char* what;
    std::vector<placed> controls;
    // Its first id is also where the walk starts, so it must not be empty.
    std::vector<int> read;
};

// Each dialog made in an order a reader would not take, except where the
// layout leaves the choice to the order the dialog made its controls in.
const std::vector<orderCase> orderCases = {
    {"a base class's two fields made before the derived dialog's two above them",
     {{kind::edit, 103, 60, 40, 100, 12}, {kind::edit, 104, 60, 56, 100, 12}, {kind::edit, 101, 60, 8, 100, 12},
      {kind::edit, 102, 60, 24, 100, 12}},
     {101, 102, 103, 104}},
    {"fields beside a column of buttons come before it, whatever rows they share",
     {{kind::button, IDOK, 200, 8, 50, 14}, {kind::edit, 101, 60, 8, 100, 12}, {kind::button, IDCANCEL, 200, 25, 50, 14},
      {kind::edit, 102, 60, 24, 100, 12}, {kind::button, 110, 200, 42, 50, 14}, {kind::edit, 103, 60, 40, 100, 12},
      {kind::edit, 104, 60, 56, 100, 12}},
     {101, 102, 103, 104, IDOK, IDCANCEL, 110}},
    {"a row is read left to right",
     {{kind::edit, 103, 200, 8, 60, 12}, {kind::edit, 102, 110, 8, 60, 12}, {kind::edit, 101, 20, 8, 60, 12}},
     {101, 102, 103}},
    {"the controls drawn on a group box are read together, before the control beside the box",
     {{kind::box, -1, 10, 4, 100, 60}, {kind::edit, 109, 130, 8, 60, 12}, {kind::check, 101, 20, 16, 60, 10},
      {kind::check, 102, 20, 30, 60, 10}, {kind::check, 103, 20, 44, 60, 10}},
     {101, 102, 103, 109}},
    {"a grid made row by row is read by rows",
     {{kind::check, 101, 10, 8, 60, 10}, {kind::check, 102, 80, 8, 60, 10}, {kind::check, 103, 10, 22, 60, 10},
      {kind::check, 104, 80, 22, 60, 10}},
     {101, 102, 103, 104}},
    {"a grid made column by column is read by columns",
     {{kind::check, 101, 10, 8, 60, 10}, {kind::check, 102, 10, 22, 60, 10}, {kind::check, 103, 80, 8, 60, 10},
      {kind::check, 104, 80, 22, 60, 10}},
     {101, 102, 103, 104}},
    {"a control straddling a group box's edge, its middle on the box, is read with the box's controls",
     {{kind::box, -1, 10, 20, 100, 60}, {kind::check, 101, 20, 40, 60, 10}, {kind::check, 102, 20, 16, 60, 12},
      {kind::check, 103, 20, 90, 60, 10}},
     {102, 101, 103}},
    {"the fields beside a tall control and ending with it are read before what stands under it, whatever order "
     "they were made in",
     {{kind::edit, 101, 10, 8, 100, 12}, {kind::edit, 102, 10, 24, 100, 60}, {kind::edit, 107, 10, 92, 80, 12},
      {kind::check, 103, 120, 24, 60, 10}, {kind::check, 104, 120, 40, 60, 10}, {kind::check, 105, 120, 56, 60, 10},
      {kind::edit, 106, 120, 72, 60, 12}},
     {101, 102, 103, 104, 105, 106, 107}},
    {"a grid made column by column with one column longer is read by columns",
     {{kind::check, 101, 10, 8, 60, 10}, {kind::check, 102, 10, 22, 60, 10}, {kind::check, 103, 10, 36, 60, 10},
      {kind::check, 104, 80, 8, 60, 10}, {kind::check, 105, 80, 22, 60, 10}},
     {101, 102, 103, 104, 105}},
    {"Edit Command: the fields beside the Parameters list, which end with the Template box, are read before the "
     "rows of values under the list, though the rows were made first; OK and Cancel follow the Tag on its row",
     {{kind::edit, 101, 50, 7, 150, 12}, {kind::list, 102, 7, 35, 130, 60}, {kind::edit, 114, 13, 108, 50, 12},
      {kind::edit, 115, 13, 124, 50, 12}, {kind::button, 103, 141, 35, 50, 14}, {kind::button, 104, 141, 52, 50, 14},
      {kind::button, 105, 141, 69, 50, 14}, {kind::button, 106, 141, 86, 50, 14}, {kind::check, 107, 205, 35, 70, 10},
      {kind::edit, 108, 278, 33, 40, 12}, {kind::check, 109, 205, 51, 70, 10}, {kind::edit, 110, 278, 49, 40, 12},
      {kind::check, 111, 205, 67, 70, 10}, {kind::edit, 112, 278, 65, 40, 12}, {kind::combo, 113, 248, 83, 85, 100},
      {kind::button, IDOK, 226, 7, 50, 14}, {kind::button, IDCANCEL, 283, 7, 50, 14}},
     {101, IDOK, IDCANCEL, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115}},
    {"a list with fields beside it that begin with it closes the band above: the field over the list comes first, "
     "though the fields beside were made before it",
     {{kind::edit, 102, 10, 30, 100, 12}, {kind::edit, 103, 10, 46, 100, 12}, {kind::edit, 104, 10, 62, 100, 12},
      {kind::edit, 101, 130, 8, 100, 12}, {kind::list, 105, 130, 30, 100, 60}},
     {101, 102, 103, 104, 105}},
    {"buttons beside a tall field and ending with it close no band: the field under it comes before them",
     {{kind::edit, 101, 10, 8, 100, 60}, {kind::edit, 102, 10, 80, 100, 12}, {kind::button, 103, 120, 20, 50, 14},
      {kind::button, 104, 120, 37, 50, 14}, {kind::button, 105, 120, 54, 50, 14}},
     {101, 102, 103, 104, 105}},
    {"a form of two columns beside a list, the second column going on below it, closes no band and is read by "
     "columns as made",
     {{kind::list, 101, 10, 8, 100, 50}, {kind::edit, 102, 10, 66, 100, 12}, {kind::edit, 103, 120, 8, 100, 12},
      {kind::edit, 104, 120, 24, 100, 12}, {kind::edit, 105, 120, 40, 100, 12}, {kind::edit, 106, 120, 66, 100, 12},
      {kind::edit, 107, 120, 82, 100, 12}},
     {101, 102, 103, 104, 105, 106, 107}},
    {"fields beside the top of a list that end well above its foot close no band: the list's column is read as made",
     {{kind::list, 101, 10, 8, 100, 80}, {kind::edit, 102, 10, 96, 100, 12}, {kind::edit, 103, 120, 8, 100, 12},
      {kind::edit, 104, 120, 24, 100, 12}},
     {101, 102, 103, 104}},
    {"a row of buttons made right to left is read as one with OK, after the check box above it",
     {{kind::edit, 101, 10, 8, 90, 12}, {kind::edit, 102, 10, 24, 90, 12}, {kind::edit, 103, 10, 40, 90, 12},
      {kind::check, 104, 165, 8, 50, 10}, {kind::button, IDCANCEL, 220, 24, 50, 14},
      {kind::button, IDOK, 165, 24, 50, 14}, {kind::button, 110, 110, 24, 50, 14}},
     {101, 102, 103, 104, 110, IDOK, IDCANCEL}},
};

TEST(readingOrder, TabFollowsTheControlsAsTheyStand)
{
    for (const orderCase& c : orderCases) {
        // The dialog is at least 300 by 160 and grows until each control fits with 7 units to
        // spare. The Edit Command case gets 340 by 190: its combo ends at 248 + 85 across and 83 +
        // 100 down.
        int cx = 300;
        int cy = 160;
        for (const placed& p : c.controls) {
            cx = std::max(cx, p.x + p.cx + 7);
            cy = std::max(cy, p.y + p.cy + 7);
        }
        layoutHost host(c.controls, cx, cy);
        host.createModeless();
        // One id more than the case lists is asked for, to prove the round closes. For 101, 102,
        // 103 the walk must give 101, 102, 103, 101; a stop left out of the list would show up as
        // the fourth id.
        EXPECT_EQ(tabbedIds(host, c.read.front(), c.read.size() + 1), [&] {
            std::vector<int> round = c.read;
            round.push_back(c.read.front());
            return round;
        }()) << c.what;
    }
}

// A pane placed on a dialog after the dialog made its buttons, as the panes
// of a kind of source are, is read where it stands; so is a control the
// dialog shows once it is up.
TEST(readingOrder, APaneAndAControlShownLaterTakeTheirPlaces)
{
    // The gap between 101, ending at 20, and 104, starting at 90, is where the pane and later
    // field 105 go.
    layoutHost host({{kind::edit, 101, 60, 8, 100, 12}, {kind::edit, 104, 60, 90, 100, 12},
                     {kind::button, IDOK, 200, 120, 50, 14}, {kind::button, IDCANCEL, 200, 137, 50, 14}});
    // Places here are relative to the pane. Put at 60, 40 in the host, its fields stand at heights
    // 40 and 56, between 101 and 104.
    layoutHost pane({{kind::edit, 102, 0, 0, 100, 12}, {kind::edit, 103, 0, 16, 100, 12}}, 100, 28);
    // The host is brought up before the pane becomes its child, which is what makes the pane a
    // latecomer.
    host.createModeless();
    pane.setParent(&host);
    // Must follow setParent, which puts a widget at the new parent's origin. The place is
    // converted first, since move takes pixels.
    pane.move(host.dialogUnits(60, 40, 0, 0).topLeft());
    pane.createModeless();
    EXPECT_EQ(tabbedIds(host, 101, 6), (std::vector<int>{101, 102, 103, 104, IDOK, IDCANCEL}));

    // A hidden control is no Tab stop, so 104 drops out of the second round.
    host.control(104)->hide();
    // A child added to a window already visible stays hidden until shown. Though made last, 105
    // stands at height 24 and so is expected right after 101.
    host.addEdit(105, 60, 24, 100, 12)->show();
    // Lets events queued by the hiding and showing be handled before the focus is walked again.
    QApplication::processEvents();
    EXPECT_EQ(tabbedIds(host, 101, 6), (std::vector<int>{101, 105, 102, 103, IDOK, IDCANCEL}));
}

} // namespace
