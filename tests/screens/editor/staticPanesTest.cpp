/*
 * Drives the property panes for drawings, 3D areas and labels the way a user would, then checks
 * the controls, the messages and the saved text. A test loads a station or takes the shared
 * drawing defaults, hands the gathered properties to a pane with setObject, and works on the
 * controls by their numeric ids. Every select here is followed by a setObject, so that the pane
 * shows the new selection. With nullptr as the screen the pane edits the defaults instead. Objects
 * are selected by index, so the expected values depend on the order of the objects in the loaded
 * station.
 */
#include "resources/stationPalette.h"
#include "screens/editor/C3dRectPropertiesPane.h"
#include "screens/editor/CFillComboBox.h"
#include "screens/editor/CLabelPropertiesPane.h"
#include "screens/editor/CStaticPropertiesPane.h"
#include "screens/model/gdrawingProperties.h"
#include "screens/model/gfontName.h"
#include "shell/CImagePreviewCtrl.h"

#include "screens/editor/paneTestSupport.h"

#include <QPlainTextEdit>
#include <QRadioButton>

using namespace paneTests;

namespace {

constexpr int lineWidth = 1510, fillList = 1261, fg = 1269, bk = 1033, size = 1477;
constexpr int boldBox = 1039, textButton = 1244, colourC = 1475, colourDefaults = 1476;

class staticPanes : public paneTest {};

TEST_F(staticPanes, FillListMapsItemsToKindsAndPatterns)
{
    CFillComboBox fills;
    // One item for kind 1, one for kind 2, 22 patterns of kind 3 and 5 of kind 4 make 29.
    EXPECT_EQ(fills.count(), 29);
    // With no item selected the kind is 0, which none of the listed fills uses.
    fills.setCurrentIndex(-1);
    EXPECT_EQ(fills.getKind(), 0);
    // Kind 3 starts at item 2 and kind 4 at item 24, so pattern 21 of kind 3 is item 2 + 21 = 23
    // and pattern 4 of kind 4 is item 24 + 4 = 28. Both ends of each range are tried.
    struct {
        int kind, pattern, item;
    } cases[] = {{1, 0, 0}, {2, 0, 1}, {3, 0, 2}, {3, 21, 23}, {4, 0, 24}, {4, 4, 28}};
    for (const auto& c : cases) {
        fills.select(c.kind, c.pattern);
        EXPECT_EQ(fills.currentIndex(), c.item);
        EXPECT_EQ(fills.getKind(), c.kind);
        EXPECT_EQ(fills.getPattern(), c.pattern);
    }
}

TEST_F(staticPanes, WrongNumbersAreRefusedAndTheStoredValueComesBack)
{
    fscreen* screen = loadSmall();
    select(*screen, {0, 1});
    CStaticPropertiesPane pane;
    pane.setObject(&screen->getSelectionProperties(), screen);
    // Different widths: an empty but enabled field.
    EXPECT_EQ(pane.controlText(lineWidth), "");
    EXPECT_TRUE(pane.isControlEnabled(lineWidth));

    // Zero is one below the smallest width. The field goes back to blank afterwards because the
    // two figures still have no width in common.
    typeNumber(pane, lineWidth, "0");
    pane.commitEdits();
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0].promptId, 10091);
    EXPECT_EQ(user.messages[0].text, "The line width must be a number greater or equal to 1.");
    EXPECT_EQ(pane.controlText(lineWidth), "");

    select(*screen, {6}); // the text
    pane.setObject(&screen->getSelectionProperties(), screen);
    typeNumber(pane, size, "6");
    pane.commitEdits();
    ASSERT_EQ(user.messages.size(), 2u);
    EXPECT_EQ(user.messages[1].promptId, 10109);
    // Unlike the mixed width above, a single text has a stored size, so the refused 6 gives way to
    // 12.
    EXPECT_EQ(pane.controlText(size), "12");
    // Neither refused number may have touched the station; this has to be checked before the valid
    // width below changes it.
    EXPECT_FALSE(modified());

    select(*screen, {0, 1});
    pane.setObject(&screen->getSelectionProperties(), screen);

    typeNumber(pane, lineWidth, "4");
    pane.commitEdits();
    EXPECT_EQ(pane.controlText(lineWidth), "4");
    EXPECT_TRUE(modified());
    // The two figures keep different fill colours, so finding width 4 in front of each colour
    // proves that both were changed and that only the width was.
    EXPECT_TRUE(savedHas("LINE_STYLE\tSOLID, 4, 00-00-00\n\t\tFILL_STYLE\tCOLOR, FF-00-00"));
    EXPECT_TRUE(savedHas("LINE_STYLE\tSOLID, 4, 00-00-00\n\t\tFILL_STYLE\tCOLOR, 00-FF-00"));
}

TEST_F(staticPanes, DifferingFillColourIsBlankButEnabledAndAColourGoesToBoth)
{
    fscreen* screen = loadSmall();
    select(*screen, {0, 1});
    CStaticPropertiesPane pane;
    pane.setObject(&screen->getSelectionProperties(), screen);
    EXPECT_FALSE(showsColour(pane, fg));
    EXPECT_TRUE(pane.isControlEnabled(fg));
    // Both figures are filled with a plain colour, so the list still shows item 1 although the
    // colours differ.
    EXPECT_EQ(pane.selectedItem(fillList), 1);

    // Red sits in the lowest byte: 0x563412 is red 12, green 34, blue 56 and is saved as 12-34-56.
    chooseColourNext(0x563412);
    pane.sendCommand(fg);
    // No common colour: the dialog starts from white.
    EXPECT_EQ(offeredColour, 0xFFFFFFu);
    EXPECT_TRUE(showsColour(pane, fg));
    EXPECT_EQ(shownColour(pane, fg), 0x563412u);
    EXPECT_TRUE(savedHas("FILL_STYLE\tCOLOR, 12-34-56\n\tEND\n\tELLIPSE"));

    // Cancel changes nothing.
    clearModified();
    // No colour is queued this time, so the dialog ends without one. The flag was cleared first
    // because the choice above had set it.
    pane.sendCommand(fg);
    EXPECT_FALSE(modified());
}

TEST_F(staticPanes, DefaultsFollowTheFillRuleAndShowTheColourButtonForDefaults)
{
    CStaticPropertiesPane pane;
    pane.setObject(&drawingDefaults(), nullptr);
    EXPECT_FALSE(pane.isControlShown(colourC));
    EXPECT_FALSE(pane.isControlShown(textButton));
    EXPECT_TRUE(pane.isControlShown(colourDefaults));

    // Item 0 is the empty fill and uses no colour, item 1 is a plain colour and uses the
    // foreground alone, item 5 is pattern 5 - 2 = 3 and uses both. Item 25 is a colour pattern,
    // which brings its own colours, so both buttons are disabled again.
    struct {
        int item;
        bool fgOn, bkOn;
    } cases[] = {{0, false, false}, {1, true, false}, {5, true, true}, {25, false, false}};
    for (const auto& c : cases) {
        pick(pane, fillList, c.item);
        EXPECT_EQ(pane.isControlEnabled(fg), c.fgOn) << c.item;
        EXPECT_EQ(pane.isControlEnabled(bk), c.bkOn) << c.item;
    }
    // The last pick stays in the defaults: item 25 is kind 4, pattern 25 - 24 = 1.
    EXPECT_EQ(drawingDefaults().get<gpropStatic>().values.fill.kind.get(), 4);
    EXPECT_EQ(drawingDefaults().get<gpropStatic>().values.fill.pattern.get(), 1);

    // A number typed for the defaults is written back in its normal form.
    typeNumber(pane, size, "0016");
    pane.commitEdits();
    EXPECT_EQ(pane.controlText(size), "16");
    EXPECT_EQ(drawingDefaults().get<gpropStatic>().values.textValues.size.get(), 16);
    // The defaults are not part of the station, so changing them does not mark it as modified.
    EXPECT_FALSE(modified());
}

TEST_F(staticPanes, BoxesTextAndSpinGoToTheSelection)
{
    fscreen* screen = loadFixture();
    select(*screen, {5}); // the text "Tank, north", bold italic
    CStaticPropertiesPane pane;
    pane.setObject(&screen->getSelectionProperties(), screen);
    EXPECT_EQ(checkState(pane, boldBox), Qt::Checked);
    EXPECT_TRUE(pane.isControlShown(textButton));
    EXPECT_TRUE(pane.isControlEnabled(textButton));

    clickButton(pane, boldBox);
    EXPECT_EQ(checkState(pane, boldBox), Qt::Unchecked);
    // Clearing the bold box must leave the italic half of the style alone.
    EXPECT_TRUE(savedHas("STYLE\t\tSANS SERIF, ITALIC, 14, CENTER, 00-00-00"));

    // The answer is queued before the command, because the command asks for the new text and
    // stores it before it returns.
    messages.enteredTexts.push_back(std::string("Tank, south"));
    pane.sendCommand(textButton);
    EXPECT_TRUE(savedHas("TEXT\t\t\"Tank, south\""));

    pick(pane, 1011, 2);
    // The font's list position is looked up by name, so the test does not depend on the order of
    // the fonts.
    pick(pane, 1268, symbolicFontIndex(findFontName("COURIER")));
    EXPECT_TRUE(savedHas("STYLE\t\tCOURIER, ITALIC, 14, RIGHT, 00-00-00"));

    dynamic_cast<CNonNegativeSpinEdit*>(pane.control(size))->spin().OnDeltaPos(-1); // one step up
    EXPECT_TRUE(savedHas("STYLE\t\tCOURIER, ITALIC, 15, RIGHT, 00-00-00"));
}

TEST_F(staticPanes, ImagesMissingFromTheLibraryShowThePlaceholder)
{
    using screenTests::libraryImage;
    ASSERT_TRUE(screenTests::loadLibrary(
        screenTests::libraryBytes({{"???", 0, 0, 4, 4, 1}, {"pump", 0, 0, 6, 6, 2}, {"tank", 0, 0, 8, 5, 3}})));
    fscreen* screen = loadFixture();
    CStaticPropertiesPane pane;
    pane.setObject(&screen->getSelectionProperties(), screen);
    pane.refillImageList();
    EXPECT_GE(pane.itemCount(1279), 2);

    select(*screen, {6}); // a picture of "valve", which the station itself holds
    pane.setObject(&screen->getSelectionProperties(), screen);
    // The library loaded above has no "valve", so the list must also offer the images held by the
    // station.
    EXPECT_EQ(pane.itemText(1279, pane.selectedItem(1279)), "valve");

    drawingDefaults().get<gpropStatic>().values.image.name.set("missing");
    pane.setObject(&drawingDefaults(), nullptr);
    // This name is in neither place. No item is selected, but the list stays enabled so that
    // another image can be chosen.
    EXPECT_EQ(pane.selectedItem(1279), -1);
    EXPECT_TRUE(pane.isControlEnabled(1279));
}

TEST_F(staticPanes, ThePreviewShowsEveryRowOfTheImageInTheStationsColours)
{
    ASSERT_TRUE(screenTests::loadLibrary(
        screenTests::libraryBytes({{"???", 0, 0, 4, 4, 1}, {"tank", 0, 0, 8, 5, 3}})));
    CStaticPropertiesPane pane;
    drawingDefaults().get<gpropStatic>().values.image.name.set("tank");
    pane.setObject(&drawingDefaults(), nullptr);
    auto* preview = dynamic_cast<CImagePreviewCtrl*>(pane.control(CStaticPropertiesPane::imagePreview));
    ASSERT_NE(preview, nullptr);
    QRect shown = preview->destination();
    ASSERT_EQ(shown.size(), QSize(8, 5));
    QImage picture = preview->grab().toImage();
    // The last number of a library entry is the palette index that fills the picture, here 3 for
    // "tank".
    const paletteColour& tank = stationPalette()[3];
    // QRect's bottomRight is the last pixel inside, 7 right and 4 down from topLeft for 8 by 5, so
    // a lost first or last row shows up here.
    for (QPoint at : {shown.topLeft(), shown.bottomRight()})
        EXPECT_EQ(picture.pixelColor(at), QColor(tank.red, tank.green, tank.blue)) << at.x() << "," << at.y();
}

TEST_F(staticPanes, ThreeDAreasShowNoTypeWhenMixedAndTakeTheClickedOne)
{
    fscreen* screen = loadSmall();
    select(*screen, {2, 3});
    C3dRectPropertiesPane pane;
    pane.setObject(&screen->getSelectionProperties(), screen);
    // The two areas have different types, so none of the nine buttons may be checked, yet all must
    // accept a click.
    for (int id = 1944; id <= 1952; ++id) {
        EXPECT_FALSE(pane.isChecked(id)) << id;
        EXPECT_TRUE(pane.isControlEnabled(id)) << id;
    }
    clickButton(pane, 1946);
    EXPECT_EQ(pane.checkedRadioButton(1944, 1952), 1946);
    std::string saved = savedObjects();
    // Both old types must be gone from the saved text, which shows that the click reached both
    // areas.
    EXPECT_EQ(saved.find("HLINE"), std::string::npos);
    EXPECT_EQ(saved.find("RAISED"), std::string::npos);

    // These two objects are not 3D areas, so the pane has nothing to edit and disables its
    // controls.
    select(*screen, {0, 1});
    pane.setObject(&screen->getSelectionProperties(), screen);
    for (int id = 1944; id <= 1952; ++id)
        EXPECT_FALSE(pane.isControlEnabled(id)) << id;
    EXPECT_FALSE(pane.isControlEnabled(2121));
}

TEST_F(staticPanes, LabelTextsShowMixedAndTypingGivesEveryLabelTheText)
{
    fscreen* screen = loadSmall();
    select(*screen, {4, 5});
    CLabelPropertiesPane pane;
    pane.refillRegisterList();
    pane.setObject(&screen->getSelectionProperties(), screen);
    EXPECT_EQ(pane.controlText(1472), "");
    EXPECT_TRUE(pane.isControlEnabled(1472));
    // The labels show different registers, so the list has two items but none selected.
    EXPECT_EQ(pane.selectedItem(1389), -1);
    EXPECT_EQ(pane.itemCount(1389), 2);

    auto* field = pane.controlAs<QPlainTextEdit>(1472);
    field->setPlainText(QStringLiteral("A\nB"));
    std::string saved = savedObjects();
    // A line break in the field is saved as the two characters \r inside the quoted text.
    EXPECT_NE(saved.find("TEXT\t\t\"A\\rB\""), std::string::npos) << saved;
    EXPECT_EQ(saved.find("Pump: %"), std::string::npos);

    // The properties were gathered before the typing, so they are gathered again before the pane
    // is refilled.
    screen->gatherSelection();
    pane.setObject(&screen->getSelectionProperties(), screen);
    field->setPlainText(QString());
    saved = savedObjects();
    EXPECT_EQ(saved.find("\"A\\rB\""), std::string::npos) << saved;

    // The order of the list is not assumed: the item that is not "Level" is picked, whichever
    // place it has.
    int pumpItem = pane.itemText(1389, 0) == "Level" ? 1 : 0;
    pick(pane, 1389, pumpItem);
    EXPECT_EQ(pane.selectedItem(1389), pumpItem);
    saved = savedObjects();
    EXPECT_EQ(saved.find("REGISTER\tLevel"), std::string::npos) << saved;
}

} // namespace
