/*
 * Tests the property panes for indicators, which show one set of drawing properties and write
 * edits back to it. A pane gets its set from setObject(): either the selection's properties with
 * their screen, or the drawing defaults with no screen, where edits do not touch the station.
 * After select() changes the selection, setObject() has to be called again. Results are read from
 * the pane's controls, from previewValues(), which holds the state and value the editor draws
 * with, and from the text of the saved station. Numbers typed into a field are written by
 * commitEdits(), while picks and button clicks take effect at once.
 */
#include "platform/settingsStore.h"
#include "registers/registerTables.h"
#include "screens/editor/CAnalogPropertiesPane.h"
#include "screens/editor/CBistatePropertiesPane.h"
#include "screens/editor/CDigitalPropertiesPane.h"
#include "screens/editor/CStringPropertiesPane.h"
#include "screens/model/gdrawingProperties.h"
#include "screens/model/gpreviewValues.h"
#include "support/ui/temporarySettings.h"

#include "screens/editor/paneTestSupport.h"

using namespace paneTests;

namespace {

// Places in the fixture screen's drawing order.
constexpr int rectangle = 3, bistateRectangle = 10, digital = 13, analog = 15, bistateLine = 24;
constexpr int bistateEllipse = 25;
// Control numbers that the panes share, so one set of names serves the bistate and the value
// panes.
constexpr int stateList = 1459, enableBox = 1249, lineWidth = 1510, fillList = 1261, fg = 1269, bk = 1033;
constexpr int wideColour = 1476, narrowColour = 1475, textButton = 1244;

// The lines of one object's block in the saved station, from the first
// line that holds the text to the next object at its level.
std::string blockOf(const std::string& saved, const std::string& text)
{
    // Only the first match counts, so the text has to be unique in the station; callers pass an
    // object's bounds or points. An absent text gives an empty block, and the caller's own search
    // then fails.
    size_t at = saved.find(text);
    if (at == std::string::npos)
        return "";
    // Goes back to the start of the line that holds the text, so attributes saved before that line
    // are not in the block. An indented line has to start at or before the match, as substr()
    // throws for a start of npos.
    size_t begin = saved.rfind("\n\t", at);
    // An END with a single tab closes an object at this level. The END of a nested state has more
    // tabs and does not match, so the block keeps its states.
    size_t end = saved.find("\n\tEND\n", at);
    return saved.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

class statePanes : public paneTest {};

TEST_F(statePanes, BistatePaneIsDisabledForASelectionWithoutBistateIndicators)
{
    fscreen* screen = loadFixture();
    select(*screen, {rectangle});
    CBistatePropertiesPane pane;
    pane.refillRegisterList();
    pane.setObject(&screen->getSelectionProperties(), screen);
    // These controls edit properties that a plain rectangle does not have.
    for (int id : {1389, enableBox, 1301, lineWidth, fillList, fg, bk, 1268, 1477, 1011, 1279, textButton})
        EXPECT_FALSE(pane.isControlEnabled(id)) << id;
    // The state list stays open because it chooses the state to draw in, which is not a property
    // of the selection.
    EXPECT_TRUE(pane.isControlEnabled(stateList));
    EXPECT_EQ(pane.selectedItem(1389), -1);
    EXPECT_EQ(pane.controlText(lineWidth), "");
}

TEST_F(statePanes, BistateWidthsThatDifferAreBlankAndTypingGivesBothTheWidth)
{
    fscreen* screen = loadFixture();
    // The two objects have different line widths, and a value that is not common to the selection
    // is shown as blank.
    select(*screen, {bistateRectangle, bistateLine});
    CBistatePropertiesPane pane;
    pane.setObject(&screen->getSelectionProperties(), screen);
    EXPECT_EQ(pane.controlText(lineWidth), "");
    EXPECT_TRUE(pane.isControlEnabled(lineWidth));

    typeNumber(pane, lineWidth, "3");
    pane.commitEdits();
    EXPECT_EQ(pane.controlText(lineWidth), "3");
    std::string saved = savedObjects();
    // The width must change in place: the line stays solid and black and the fill that follows
    // keeps its colour. The line object below keeps its break style in the same way.
    EXPECT_NE(blockOf(saved, "BOUNDS\t\t10, 400, 50, 430").find("LINE_STYLE\tSOLID, 3, 00-00-00\n\t\t\tFILL_STYLE\tCOLOR, 00-FF-00"),
              std::string::npos)
        << saved;
    EXPECT_NE(blockOf(saved, "POINTS\t\t300, 420").find("BREAK LINE, 3"), std::string::npos) << saved;
}

TEST_F(statePanes, EnablingAStateTakesItsDefaultsThenTheLookOfTheChosenState)
{
    fscreen* screen = loadFixture();
    select(*screen, {bistateEllipse});
    CBistatePropertiesPane pane;
    pane.setObject(&screen->getSelectionProperties(), screen);
    // Picking a state changes what the editor draws even when the object has no such state yet;
    // the unticked box tells that it is missing.
    pick(pane, stateList, 2);
    EXPECT_EQ(previewValues().bistateState, gstate::blink);
    EXPECT_EQ(checkState(pane, enableBox), Qt::Unchecked);
    EXPECT_FALSE(pane.isControlEnabled(lineWidth));

    // Ticking the box creates the state, and only then do its controls have something to edit.
    clickButton(pane, enableBox);
    EXPECT_EQ(checkState(pane, enableBox), Qt::Checked);
    EXPECT_TRUE(pane.isControlEnabled(lineWidth));
    std::string block = blockOf(savedObjects(), "BOUNDS\t\t350, 400, 380, 430");
    size_t blink = block.find("BLINK_STATE");
    // The search for the fill starts at this position. The off state has the same pattern earlier
    // in the block and would otherwise satisfy it.
    ASSERT_NE(blink, std::string::npos) << block;
    // The off state's pattern, without its colours.
    EXPECT_NE(block.find("FILL_STYLE\tCOLOR PATTERN, 4", blink), std::string::npos) << block;
}

// A value state ticked while it is shown starts from its own defaults, then
// takes the lettering of the state chosen for it: the blink state the on
// state's in its own grey, the error state the masked state's, with its
// text, in its own red.
TEST_F(statePanes, EnablingAValueStateTakesItsOwnDefaultsThenTheLookOfTheChosenState)
{
    // Item numbers in the state list, with the text expected in the saved object: 2 is the blink
    // state and 4 the error state.
    struct {
        int item;
        const char* written;
    } const cases[] = {
        {2, "BLINK_STYLE\tALTERNATE, NORMAL, 14, LEFT, 80-80-80\n"},
        {4, "ERROR_STATE\n\t\t\tTEXT2\t\t% masked\n\t\t\tSTYLE\t\tALTERNATE, NORMAL, 14, LEFT, FF-00-00\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // Each round loads the station afresh, since ticking the box in the round before changed
        // the indicator.
        clean();
        fscreen* screen = loadFixture();
        select(*screen, {digital});
        CDigitalPropertiesPane pane;
        pane.setObject(&screen->getSelectionProperties(), screen);
        pick(pane, stateList, c.item);
        EXPECT_EQ(checkState(pane, enableBox), Qt::Unchecked);
        clickButton(pane, enableBox);
        EXPECT_EQ(checkState(pane, enableBox), Qt::Checked);
        std::string block = blockOf(savedObjects(), "BOUNDS\t\t220, 400, 320, 414");
        EXPECT_NE(block.find(c.written), std::string::npos) << block;
    }
}

TEST_F(statePanes, BistateDefaultsEnableTheFillColoursByKindAndTakeTheRegister)
{
    loadFixture();
    CBistatePropertiesPane pane;
    pane.refillRegisterList();
    // With the defaults and no screen the pane edits what the next drawn object will start with,
    // which is why modified() must stay false at the end.
    pane.setObject(&drawingDefaults(), nullptr);
    // Item 1 uses only the foreground colour; item 7 uses the background as well.
    pick(pane, fillList, 1);
    EXPECT_TRUE(pane.isControlEnabled(fg));
    EXPECT_FALSE(pane.isControlEnabled(bk));
    pick(pane, fillList, 7);
    EXPECT_TRUE(pane.isControlEnabled(bk));

    int pump = -1;
    // Finds the entry by the text shown, so that the test does not depend on the list's order. The
    // list shows "Pump running" for the register whose tag is "Pump".
    for (int i = 0; i < pane.itemCount(1389); ++i) {
        if (pane.itemText(1389, i) == "Pump running")
            pump = i;
    }
    ASSERT_GE(pump, 0);
    pick(pane, 1389, pump);
    EXPECT_EQ(referredObject(drawingDefaults().get<gpropBistate>().reg), station::registers().find("Pump"));
    EXPECT_FALSE(modified());
}

TEST_F(statePanes, FixedTextStatesShowTheTextButtonAndTheNarrowColourButton)
{
    fscreen* screen = loadFixture();
    select(*screen, {digital});
    CDigitalPropertiesPane pane;
    pane.setObject(&screen->getSelectionProperties(), screen);
    struct {
        int item;
        bool fixed;
    } cases[] = {{0, false}, {1, false}, {2, false}, {3, true}, {4, true}};
    // Only the masked and error states, items 3 and 4, show a fixed text. For these the text
    // button appears and the narrow colour button replaces the wide one.
    for (const auto& c : cases) {
        pick(pane, stateList, c.item);
        EXPECT_EQ(pane.isControlShown(textButton), c.fixed) << c.item;
        EXPECT_EQ(pane.isControlShown(narrowColour), c.fixed) << c.item;
        EXPECT_EQ(pane.isControlShown(wideColour), !c.fixed) << c.item;
    }
    // The masked state has its text.
    EXPECT_EQ(previewValues().digitalState, gstate::error);
    pick(pane, stateList, 3);
    EXPECT_TRUE(pane.isControlEnabled(textButton));
    // Queued before the command, because the button asks for the text while the command runs.
    messages.enteredTexts.push_back(std::string("% hidden"));
    pane.sendCommand(textButton);
    EXPECT_NE(savedObjects().find("TEXT2\t\t% hidden"), std::string::npos);
}

// Each value pane lists the five states; the one chosen is the state the
// editor draws the indicators of its kind in.
TEST_F(statePanes, ValuePanesListTheirStatesAndDrawTheChosenOne)
{
    loadFixture();
    CDigitalPropertiesPane digitalPane;
    CStringPropertiesPane stringPane;
    CAnalogPropertiesPane analogPane;
    // Holds references, so that the loop sees the change a pick makes; each pane must drive the
    // state of its own kind and not one common to all.
    struct {
        CValuePane& pane;
        int32_t& state;
    } panes[] = {{digitalPane, previewValues().digitalState},
                 {stringPane, previewValues().stringState},
                 {analogPane, previewValues().analogState}};
    const char* const names[] = {"Off state", "On state", "Blink state", "Masked state", "Error state"};
    const int states[] = {gstate::off, gstate::on, gstate::blink, gstate::masked, gstate::error};
    for (auto& [pane, state] : panes) {
        pane.setObject(&drawingDefaults(), nullptr);
        ASSERT_EQ(pane.itemCount(stateList), 5);
        // Counts down so that item 0 is reached after the others have been chosen and cannot pass
        // merely as the starting value.
        for (int item = 4; item >= 0; --item) {
            EXPECT_EQ(pane.itemText(stateList, item), names[item]);
            pick(pane, stateList, item);
            EXPECT_EQ(state, states[item]) << names[item];
        }
    }
}

TEST_F(statePanes, DigitalSettingsPrefixAndMinimumDigits)
{
    fscreen* screen = loadFixture();
    select(*screen, {digital});
    CDigitalPropertiesPane pane;
    pane.setObject(&screen->getSelectionProperties(), screen);
    EXPECT_EQ(pane.itemText(1034, pane.selectedItem(1034)), "Hexadecimal");
    EXPECT_EQ(pane.controlText(1211), "4");
    EXPECT_EQ(pane.controlText(1380), "Mode: ");

    auto* prefix = pane.controlAs<QLineEdit>(1380);
    prefix->setFocus();
    // Moves the cursor to the end without selecting, so the typed letter is added and "Mode: "
    // becomes "Mode: x".
    prefix->end(false);
    typeText(prefix, QStringLiteral("x"));
    // A prefix is written as it is typed, with no commitEdits() in between, unlike the number
    // fields.
    EXPECT_TRUE(modified());
    EXPECT_NE(savedObjects().find("PREFIX2\t\tMode: x\n"), std::string::npos) << savedObjects();

    // Zero is accepted without a message and means no minimum: the field goes blank and the WIDTH
    // line disappears from the saved object.
    typeNumber(pane, 1211, "0");
    pane.commitEdits();
    EXPECT_TRUE(user.messages.empty());
    EXPECT_EQ(pane.controlText(1211), "");
    EXPECT_EQ(savedObjects().find("\t\tWIDTH\t\t4"), std::string::npos);

    typeNumber(pane, 1211, "");
    pane.commitEdits();
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0].text, "The number of digits must be a number greater than 0.");

    // The third entry of the list is base 2, which the saved text names by its number.
    pick(pane, 1034, 2);
    EXPECT_NE(savedObjects().find("BASE\t\t2"), std::string::npos);
}

// Indicators of different bases show none; the base list stays open to
// give them one.
TEST_F(statePanes, DigitalIndicatorsOfDifferentBasesShowNoBase)
{
    // Ends with an open "BASE " so that each copy below can add its own number, 8 for the first
    // indicator and 16 for the second.
    const std::string indicator = "DIGITAL_IND\nREGISTER Mode\nBOUNDS 0, 0, 99, 14\n"
                                  "ON_STYLE DEFAULT, NORMAL, 8, LEFT, 00-00-00\nBASE ";
    ASSERT_EQ(loadText("DIGITAL_REG Mode\nLEVEL NONE\nEND\nSCREEN S\nBOUNDS 0, 0, 400, 300\n" + indicator + "8\nEND\n" +
                       indicator + "16\nEND\nEND\n"),
              0);
    fscreen* screen = station::screens().find("S");
    CDigitalPropertiesPane pane;
    select(*screen, {0});
    pane.setObject(&screen->getSelectionProperties(), screen);
    EXPECT_EQ(pane.itemText(1034, pane.selectedItem(1034)), "Octal");
    select(*screen, {0, 1});
    pane.setObject(&screen->getSelectionProperties(), screen);
    // No entry is selected when the bases differ, yet the list must stay enabled so that picking
    // one can give both the same base.
    EXPECT_EQ(pane.selectedItem(1034), -1);
    EXPECT_TRUE(pane.isControlEnabled(1034));
}

// The value names box shows the setting of each digital indicator selected
// in turn, and neither when two differ.
TEST_F(statePanes, ValueNamesBoxFollowsEachDigitalIndicatorSelected)
{
    // Left open at the end as well: the first indicator gets NO and the second YES.
    const std::string indicator = "DIGITAL_IND\nREGISTER Mode\nBOUNDS 0, 0, 99, 14\n"
                                  "ON_STYLE DEFAULT, NORMAL, 8, LEFT, 00-00-00\nUSE_VALUE_NAMES ";
    ASSERT_EQ(loadText("DIGITAL_REG Mode\nLEVEL NONE\nEND\nSCREEN S\nBOUNDS 0, 0, 400, 300\n" + indicator + "NO\nEND\n" +
                       indicator + "YES\nEND\nEND\n"),
              0);
    fscreen* screen = station::screens().find("S");
    CDigitalPropertiesPane pane;
    const struct {
        std::initializer_list<int> selected;
        Qt::CheckState shown;
    } steps[] = {{{1}, Qt::Checked}, {{0}, Qt::Unchecked}, {{1}, Qt::Checked}, {{0, 1}, Qt::PartiallyChecked},
                 {{0}, Qt::Unchecked}};
    for (const auto& step : steps) {
        select(*screen, step.selected);
        pane.setObject(&screen->getSelectionProperties(), screen);
        EXPECT_EQ(checkState(pane, CDigitalPropertiesPane::valueNamesBox), step.shown) << step.selected.size();
    }
}

// Whole means that the entire text must be a number, not that it must be an integer, since the
// analog value accepts a fraction and an exponent.
TEST_F(statePanes, ProfileValuesSetThePreviewValuesOnlyWhenTheyAreWholeNumbers)
{
    temporarySettings folder;
    // Reading just the leading digits would give 12 and 1.5. The values must be refused
    // altogether, which leaves the built-in 720 and 1.53.
    writeProfileString("Settings", "DigitalValue", "12ab");
    writeProfileString("Settings", "AnalogValue", "1.5x");
    {
        // Constructing a pane is what reads the stored value, so each block builds new panes after
        // the settings have been written.
        CDigitalPropertiesPane digitalPane;
        CAnalogPropertiesPane analogPane;
        EXPECT_EQ(previewValues().digitalValue, 720u);
        EXPECT_EQ(previewValues().analogValue, 1.53);
    }
    writeProfileString("Settings", "DigitalValue", "99");
    writeProfileString("Settings", "AnalogValue", "-2.5e1");
    {
        CDigitalPropertiesPane digitalPane;
        CAnalogPropertiesPane analogPane;
        EXPECT_EQ(previewValues().digitalValue, 99u);
        // The text "-2.5e1" is -2.5 times 10, that is -25.
        EXPECT_EQ(previewValues().analogValue, -25.0);
    }
    {
        CStringPropertiesPane stringPane;
        EXPECT_EQ(previewValues().stringText, "String Register");
    }
    writeProfileString("Settings", "StringValue", "");
    CStringPropertiesPane stringPane;
    EXPECT_EQ(previewValues().stringText, "");
}

TEST_F(statePanes, AnalogDecimalsShowZeroAndTheFactorButtonNeedsAnalogIndicators)
{
    fscreen* screen = loadFixture();
    select(*screen, {rectangle});
    CAnalogPropertiesPane pane;
    pane.setObject(&screen->getSelectionProperties(), screen);
    // The factor and exponent buttons have nothing to work on in a selection without analog
    // indicators.
    EXPECT_FALSE(pane.isControlEnabled(1260));
    EXPECT_FALSE(pane.isControlEnabled(1802));

    select(*screen, {analog});
    pane.setObject(&screen->getSelectionProperties(), screen);
    EXPECT_TRUE(pane.isControlEnabled(1260));
    EXPECT_EQ(pane.controlText(1377), "2");
    // Zero decimals is a real value and is shown as "0", unlike the digital pane's minimum digits,
    // where 0 turns blank.
    typeNumber(pane, 1377, "0");
    pane.commitEdits();
    EXPECT_EQ(pane.controlText(1377), "0");
    // No decimals is what an indicator has unless told otherwise.
    EXPECT_EQ(savedObjects().find("PRECISION"), std::string::npos) << savedObjects();

    // The third entry makes the indicator show the register's maximum, saved as a word after the
    // register's name.
    pick(pane, 1496, 2);
    EXPECT_NE(savedObjects().find("REGISTER\tLevel, MAXIMUM"), std::string::npos);
}

TEST_F(statePanes, StringPaneListsStringRegistersAndCommitsOnlyTheSize)
{
    fscreen* screen = loadFixture();
    select(*screen, {14});
    CStringPropertiesPane pane;
    pane.refillRegisterList();
    pane.setObject(&screen->getSelectionProperties(), screen);
    // The fixture has registers of other kinds too, and the list may offer only the one that holds
    // text.
    ASSERT_EQ(pane.itemCount(1389), 1);
    EXPECT_EQ(pane.itemText(1389, 0), "Status");
    EXPECT_EQ(pane.selectedItem(1389), 0);
    EXPECT_EQ(pane.controlText(1468), " (%)");

    pick(pane, stateList, 2); // blink, which has its own style
    EXPECT_EQ(pane.controlText(1477), "10");
    typeNumber(pane, 1477, "11");
    pane.commitEdits();
    // Only the size goes from 10 to 11; the font, slant, alignment and colour of the blink style
    // must come through the commit unchanged.
    EXPECT_NE(savedObjects().find("BLINK_STYLE\tTIMES, ITALIC, 11, LEFT, FF-00-00"), std::string::npos)
        << savedObjects();
}

// The register box shows the register of the selected string objects when
// they share one, and none when they differ: never a register that not all
// of them have, such as the first of the list.
TEST_F(statePanes, StringPaneShowsOnlyARegisterTheSelectionShares)
{
    std::string station = "STRING_REG Alpha\nLEVEL NONE\nEND\nSTRING_REG Beta\nLEVEL NONE\nEND\n"
                          "SCREEN S\nBOUNDS 0, 0, 400, 300\n";
    int top = 0;
    // Makes three indicators, on Alpha, Beta and Alpha, at tops 0, 20 and 40. Each is 14 high, so
    // they do not overlap.
    for (const char* reg : {"Alpha", "Beta", "Alpha"}) {
        station += std::string("STRING_IND\nREGISTER ") + reg + "\nBOUNDS 0, " + std::to_string(top) + ", 100, " +
                   std::to_string(top + 14) + "\nON_STYLE TIMES, NORMAL, 10, LEFT, 00-00-00\nEND\n";
        top += 20;
    }
    // The last END closes the screen, which the loop leaves open while it adds indicators.
    ASSERT_EQ(loadText(station + "END\n"), 0);
    fscreen* screen = station::screens().find("S");
    ASSERT_NE(screen, nullptr);
    const struct {
        std::initializer_list<int> selected;
        const char* shown;
    } rows[] = {
        {{0}, "Alpha"}, {{1}, "Beta"}, {{0, 2}, "Alpha"}, {{0, 1}, ""}, {{2, 1}, ""}, {{0, 1, 2}, ""},
    };
    // The rows include {2, 1} as well as {0, 1} so that the result cannot depend on which object
    // the selection starts with; 0 and 2 share Alpha and do show it.
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.selected.size() << " objects from " << *r.selected.begin());
        select(*screen, r.selected);
        // A new pane for each row keeps a register shown for one selection from carrying over to
        // the next.
        CStringPropertiesPane pane;
        pane.refillRegisterList();
        pane.setObject(&screen->getSelectionProperties(), screen);
        const int shown = pane.selectedItem(1389);
        // An index of -1, no entry selected, is turned into an empty text so that it can be
        // compared with the table.
        EXPECT_EQ(shown < 0 ? std::string() : std::string(pane.itemText(1389, shown).view()), r.shown);
    }
}

} // namespace

namespace {

TEST_F(statePanes, FactorAndExponentDialogsWorkOnThePanesSet)
{
    fscreen* screen = loadFixture();
    select(*screen, {analog});
    CAnalogPropertiesPane pane;
    pane.setObject(&screen->getSelectionProperties(), screen);
    user.scripts.push_back([](CDialog& d) {
        // The template number proves that the button opened the factor dialog and not the exponent
        // one.
        EXPECT_EQ(d.templateId(), 842);
        d.setControlText(1259, "4");
        d.sendCommand(IDOK);
    });
    // The dialog runs inside this call and works on the same set as the pane, so the new factor is
    // in the station once it returns.
    pane.sendCommand(1260);
    std::string saved = savedObjects();
    EXPECT_NE(saved.find("FACTOR\t\t4\n"), std::string::npos) << saved;
    // The offset was not typed, so it must keep its loaded value when only the factor changes.
    EXPECT_NE(saved.find("OFFSET\t\t-2.5\n"), std::string::npos) << saved;

    // The exponent dialog sees the indicators' flag and keeps it.
    ASSERT_TRUE(pane.isControlEnabled(1802));
    // Confirms without touching anything. If the dialog did not start from the indicator's own
    // settings, OK would overwrite the flag and the exponent text.
    user.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(d.templateId(), 843);
        d.sendCommand(IDOK);
    });
    pane.sendCommand(1802);
    EXPECT_TRUE(screen->getSelectionProperties().get<gpropAnalog>().useExponent.isTrue());
    EXPECT_NE(savedObjects().find("EXPONENT\t\" x 10\""), std::string::npos) << savedObjects();
}

} // namespace
