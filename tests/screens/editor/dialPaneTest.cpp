/*
 * Checks the pane that edits dials: the look of each dial state, the scale, the value shown and
 * the orientation. The tests select dials of the fixture screen, work the pane by control id and
 * read the result from its controls or from the saved objects. The state picked in the pane also
 * goes into the shared preview values.
 */
#include "screens/editor/CDialPropertiesPane.h"
#include "screens/model/gdrawingProperties.h"
#include "screens/model/gpreviewValues.h"

#include "screens/editor/paneTestSupport.h"

using namespace paneTests;

namespace {

constexpr int rectangle = 3, levelDial = 16, flowDial = 17;
constexpr int stateList = 1459, fillList = 1261, useImage = 1252, imageList = 1279, lineStyle = 1301;
constexpr int topField = 2097;

// Adds nothing to paneTest; it gives these tests a suite name of their own.
class dialPane : public paneTest {};

TEST_F(dialPane, MarkerStatesTradeTheFillForTheImage)
{
    fscreen* screen = loadFixture();
    select(*screen, {levelDial});
    CDialPropertiesPane pane;
    pane.setObject(&screen->getSelectionProperties(), screen);
    pick(pane, stateList, 7); // Marker (On state)
    EXPECT_EQ(previewValues().dialState, gstate::markerOn);
    EXPECT_FALSE(pane.isControlShown(fillList));
    EXPECT_TRUE(pane.isControlShown(useImage));
    EXPECT_TRUE(pane.isControlShown(imageList));
    pick(pane, stateList, 4); // Top (On state)
    EXPECT_TRUE(pane.isControlShown(fillList));
    EXPECT_FALSE(pane.isControlShown(useImage));
    EXPECT_FALSE(pane.isControlShown(imageList));

    // The off marker shows an image: its lines are out of use.
    pick(pane, stateList, 6);
    EXPECT_EQ(checkState(pane, useImage), Qt::Checked);
    EXPECT_FALSE(pane.isControlEnabled(lineStyle));
    EXPECT_TRUE(pane.isControlEnabled(imageList));
    // Unchecking the box swaps the two: the line style comes into use and the image list goes out
    // of it.
    clickButton(pane, useImage);
    EXPECT_EQ(checkState(pane, useImage), Qt::Unchecked);
    EXPECT_TRUE(pane.isControlEnabled(lineStyle));
    EXPECT_FALSE(pane.isControlEnabled(imageList));
}

TEST_F(dialPane, ScaleValuesAreNumbersInAnyOrder)
{
    fscreen* screen = loadFixture();
    select(*screen, {levelDial});
    CDialPropertiesPane pane;
    pane.setObject(&screen->getSelectionProperties(), screen);
    EXPECT_EQ(pane.controlText(topField), "100");
    // Not a whole number, as the exponent lacks its digits: the commit shows one message and puts
    // the old 100 back.
    typeNumber(pane, topField, "1e");
    pane.commitEdits();
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0].promptId, 10741);
    EXPECT_EQ(pane.controlText(topField), "100");

    // Below the scale's other end, which is 0, and still accepted: the saved line ends in "0, -10"
    // and the message count stays at 1.
    typeNumber(pane, topField, "-10");
    pane.commitEdits();
    EXPECT_EQ(user.messages.size(), 1u);
    EXPECT_NE(savedObjects().find("REGISTER\tLevel, VALUE, 0, -10"), std::string::npos) << savedObjects();
}

// The Value list shows which value the dials show: a new dial's (the drawing
// defaults') is the current one; dials that differ show none, and a
// selection without a dial leaves the list out of use.
TEST_F(dialPane, TheValueListShowsTheValueOfTheDials)
{
    fscreen* screen = loadFixture();
    // The last two rows both show nothing; only enabled tells dials that differ from a selection
    // with no dial.
    struct {
        std::initializer_list<int> objects; // none: the drawing defaults
        const char* shown;
        bool enabled;
    } const rows[] = {{{}, "Current", true},
                      {{levelDial}, "Current", true},
                      {{flowDial}, "Lowest", true},
                      {{levelDial, flowDial}, "", true},
                      {{rectangle}, "", false}};
    for (const auto& r : rows) {
        // The distance of r from the start of the array is the row's index, which is why r has to
        // be a reference and not a copy.
        SCOPED_TRACE(&r - rows);
        CDialPropertiesPane pane;
        if (r.objects.size() == 0) {
            pane.setObject(&drawingDefaults(), nullptr);
        } else {
            select(*screen, r.objects);
            pane.setObject(&screen->getSelectionProperties(), screen);
        }
        // The item is -1 when no row is selected, which counts as the empty text in the table.
        int item = pane.selectedItem(CDialPropertiesPane::valueList);
        std::string shown = item < 0 ? "" : std::string(pane.itemText(CDialPropertiesPane::valueList, item).view());
        EXPECT_EQ(shown, r.shown);
        EXPECT_EQ(pane.isControlEnabled(CDialPropertiesPane::valueList), r.enabled);
    }
}

TEST_F(dialPane, TheValueChosenIsTheValueShown)
{
    fscreen* screen = loadFixture();
    select(*screen, {levelDial});
    CDialPropertiesPane pane;
    pane.setObject(&screen->getSelectionProperties(), screen);
    // The dial starts on VALUE, so item 0 comes last; picked first, it would change nothing and
    // the check would pass regardless.
    const std::pair<int, const char*> rows[] = {{1, "MINIMUM"}, {2, "MAXIMUM"}, {0, "VALUE"}};
    for (auto [item, keyword] : rows) {
        pick(pane, CDialPropertiesPane::valueList, item);
        EXPECT_NE(savedObjects().find(std::string("REGISTER\tLevel, ") + keyword + ", "), std::string::npos)
            << item << "\n" << savedObjects();
    }
}

TEST_F(dialPane, MixedOrientationChecksNeitherAndAClickGivesBothOne)
{
    fscreen* screen = loadFixture();
    select(*screen, {levelDial, flowDial});
    CDialPropertiesPane pane;
    pane.setObject(&screen->getSelectionProperties(), screen);
    EXPECT_FALSE(pane.isChecked(2084));
    EXPECT_FALSE(pane.isChecked(2085));
    EXPECT_TRUE(pane.isControlEnabled(2084));
    clickButton(pane, 2085);
    EXPECT_TRUE(pane.isChecked(2085));
    EXPECT_FALSE(pane.isChecked(2084));
    std::string saved = savedObjects();
    // One hit would prove little, since with a mixed orientation one of the dials was horizontal
    // already. The second search starts a character further on, so it has to find the other dial's
    // line.
    size_t first = saved.find("HORIZONTAL\tYES");
    ASSERT_NE(first, std::string::npos) << saved;
    EXPECT_NE(saved.find("HORIZONTAL\tYES", first + 1), std::string::npos) << saved;
}

} // namespace
