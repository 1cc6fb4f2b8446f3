/*
 * Loads indicators from station text and checks what they draw, where they are hit, and how
 * property edits, renames and turns change them. The fixture wraps a block in registers and a
 * screen, and cases that load again call clean in between. What the editor shows depends on the
 * shared previewValues, a sample state and value that cases change between draws without
 * reloading. Drawing goes to a recording context, whose lines are compared as text. Graph, dial
 * and marker positions rest on fixed sample values, so other samples would move the expected
 * numbers.
 */
#include "screenTestSupport.h"

#include "registers/ganalogSupplement.h"
#include "registers/registerTables.h"
#include "screens/model/gindBistate.h"
#include "screens/model/gindDial.h"
#include "screens/model/gindFillStyle.h"
#include "screens/model/gindGraph.h"
#include "screens/model/gindLabel.h"
#include "screens/model/gindMarker.h"
#include "screens/model/gindMultistate.h"
#include "screens/model/gindValueIndicators.h"
#include "screens/model/gpropSets.h"
#include "screens/model/gscreenBatchChange.h"
#include "screens/model/screenTables.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <stdexcept>

namespace {

using namespace screenTests;

// The registers the cases share. Pump has a title and the level ALARM, Quiet has no title and the
// level STATUS, and Mode names only the value 720, which is also the digital sample value. Flow
// has five elements and so gives a graph five samples. Changing one of them changes expected texts
// and coordinates further down.
const char* registers = "BISTATE_REG Pump\nTITLE Pump 1\nLEVEL ALARM\nEND\n"
                        "BISTATE_REG Quiet\nLEVEL STATUS\nEND\n"
                        "DIGITAL_REG Mode\nLEVEL NONE\nVALUE_NAME 720, Run\nEND\n"
                        "DIGITAL_REG Raw\nLEVEL NONE\nEND\n"
                        "ANALOG_REG Level\nLEVEL NONE\nEND\n"
                        "ANALOG_REG Flow\nLEVEL NONE\nELEMENTS 5\nEND\n"
                        "STRING_REG Text\nLEVEL NONE\nEND\n";

// The on style alone, for the case that needs a masked and a blink state without a look of their
// own.
const char* on = "ON_STYLE DEFAULT, NORMAL, 10, LEFT, 00-00-00\n";
// The look of the state the editor starts in.
const char* off = "OFF_STYLE DEFAULT, NORMAL, 10, LEFT, 00-00-00\n";

class indicators : public screenTest {
protected:
    // Loads the shared registers and screen S with the given object and returns the first object
    // on S. The cast is unchecked, so T has to match the block's keyword, and the reference is
    // good only until the station is cleaned.
    template <class T = ggraphObject>
    T& only(const std::string& object)
    {
        EXPECT_EQ(loadText(std::string(registers) + "SCREEN S\nBOUNDS 0, 0, 400, 300\n" + object + "END\n"),
                  gloadError::none)
            << (messages.messages.empty() ? "" : messages.lastText());
        fscreen* screen = station::screens().find("S");
        // EXPECT_EQ lets the function go on after a failed load, and ASSERT cannot be used in a
        // function that returns a value, so the throw keeps a null pointer from being
        // dereferenced.
        if (!screen || !screen->firstObject())
            throw std::runtime_error("the screen or its object did not load");
        return *static_cast<T*>(screen->firstObject());
    }
    std::vector<std::string> drawn(const ggraphObject& o)
    {
        recordingContext dc;
        o.draw(dc);
        return dc.calls;
    }
};

TEST_F(indicators, DigitalValuesInTheirBaseOrByName)
{
    auto& digital = only<gindDigital>(std::string("DIGITAL_IND\nREGISTER Raw\nBOUNDS 0, 0, 100, 14\n") + off
                                      + "BASE 16\nWIDTH 4\nUSE_VALUE_NAMES NO\nEND\n");
    // The sample value 720 is 2D0 in base 16, padded with a zero to the WIDTH of 4.
    EXPECT_EQ(drawn(digital), (std::vector<std::string>{"text (0,0,100,14) a1 '02D0'"}));
    clean();
    auto& named =
        only<gindDigital>(std::string("DIGITAL_IND\nREGISTER Mode\nBOUNDS 0, 0, 100, 14\n") + off + "WIDTH 6\nEND\n");
    EXPECT_EQ(drawn(named), (std::vector<std::string>{"text (0,0,100,14) a1 'Run'"}));
    // 5 has no name in Mode, so the number itself is shown, in six digits.
    previewValues().digitalValue = 5;
    EXPECT_EQ(drawn(named), (std::vector<std::string>{"text (0,0,100,14) a1 '000005'"}));
}

TEST_F(indicators, AnalogValuesScaledAndInExponentialNotation)
{
    std::string block = std::string("ANALOG_IND\nREGISTER Level, MAXIMUM\nBOUNDS 0, 0, 200, 14\n") + off
        + "FACTOR 2\nOFFSET 1\nPRECISION 2\n";
    auto& plain = only<gindAnalog>(block + "END\n");
    // Scaling is value * FACTOR + OFFSET, so a sample maximum of about 2.24 gives 2.24 * 2 + 1 =
    // 5.48.
    EXPECT_EQ(drawn(plain), (std::vector<std::string>{"text (0,0,200,14) a1 '5.48'"}));
    clean();
    auto& exponent = only<gindAnalog>(block + "EXPONENT \" x 10\"\nWIDTH 2\nPLUS_SIGN YES\nEND\nEND\n");
    // The exponent has a box of its own that starts one pixel after the mantissa's, at 54 after
    // 53. 5.48 already lies between 1 and 10, so its exponent is 0, written in two digits with a
    // sign.
    EXPECT_EQ(drawn(exponent),
              (std::vector<std::string>{"text (0,0,53,14) a1 '5.48 x 10'", "text (54,0,200,14) a1 '+00'"}));
    // -0.5 * 2 + 1 = 0, which has no logarithm; it is written as 0.00 with the exponent +00.
    previewValues().analogValue = -0.5;
    EXPECT_EQ(drawn(exponent)[0], "text (0,0,53,14) a1 '0.00 x 10'");
    EXPECT_EQ(drawn(exponent)[1], "text (54,0,200,14) a1 '+00'");
    // The raised exponent makes room above the box.
    EXPECT_EQ(exponent.getBounds(), (grect{0, -2, 200, 16}));
}

TEST_F(indicators, PrefixSuffixAndMarginColumns)
{
    auto& string = only<gindString>(std::string("STRING_IND\nREGISTER Text\nPREFIX 50%\nSUFFIX2 \" %\"\n"
                                                "BOUNDS 0, 0, 100, 14\n")
                                    + off + "END\n");
    previewValues().stringText = "abc";
    // PREFIX is taken as it stands, so 50% keeps its sign. In SUFFIX2 the % gives way to the
    // register's title, or to its tag when, as for Text, it has no title.
    EXPECT_EQ(drawn(string), (std::vector<std::string>{"text (0,0,100,14) a1 '50%abc Text'"}));
    clean();
    auto& columns = only<gindString>(std::string("STRING_IND\nREGISTER Text\nPREFIX2 \"P:\"\nSUFFIX2 S\n"
                                                 "BOUNDS 0, 0, 100, 14\nLEFT_MARGIN 30\nRIGHT_MARGIN 20\n")
                                     + off + "END\n");
    // The margins cut the box into three columns: prefix 0 to 29, value 30 to 80 and suffix 81 to
    // 100, where 80 = 100 - 20. The value is empty because the abc set above went with clean().
    EXPECT_EQ(
        drawn(columns),
        (std::vector<std::string>{"text (0,0,29,14) a3 'P:'", "text (81,0,100,14) a1 'S'", "text (30,0,80,14) a1 ''"}));
    recordingContext dc;
    columns.drawHandles(dc, true);
    EXPECT_EQ(dc.starting("margin"), (std::vector<std::string>{"margin 30,0 30,14", "margin 80,0 80,14"}));
    EXPECT_EQ(columns.hitTest(30, 1, true, false), 8);
    EXPECT_EQ(columns.hitTest(80, 13, true, false), 9);
    // Handle 9 is the right margin's line. Dragged far left it stops at the left margin, 100 - 30
    // = 70, and dragged far right it stops at 0.
    columns.moveHandle(9, -200, 0);
    EXPECT_EQ(columns.rightMargin(), 70);
    columns.moveHandle(9, 200, 0);
    EXPECT_EQ(columns.rightMargin(), 0);
}

TEST_F(indicators, StatesShownInTheEditor)
{
    auto& digital = only<gindDigital>(std::string("DIGITAL_IND\nREGISTER Raw\nBOUNDS 0, 0, 100, 14\n") + on + "END\n");
    previewValues().digitalState = gstate::masked;
    // A masked state without a style draws nothing, yet the indicator is still hit, so it can be
    // reached with the mouse in the editor.
    EXPECT_TRUE(drawn(digital).empty());
    EXPECT_EQ(digital.hitTest(50, 7, false, true), 1);
    EXPECT_FALSE(digital.hasEditableText());
    previewValues().digitalState = gstate::blink;
    previewValues().blinkPhase = 1;
    // A blink state without its own style falls back on the on style, here in phase 1.
    EXPECT_EQ(drawn(digital).size(), 1u);
    recordingWindow view;
    station::screens().find("S")->attachWindow(&view, 0, 0);
    digital.refreshPreview(true);
    EXPECT_TRUE(view.invalidated.empty());
    digital.refreshPreview(false);
    EXPECT_EQ(view.invalidated.size(), 1u);
    // view is a local object and must be detached before it goes out of scope.
    station::screens().find("S")->detachWindow();

    // The last of the blink, on and off looks stays.
    gpropDigital set;
    set.setDefault();
    // On is the only look, so this first disabling is refused. Once off has been enabled the same
    // request succeeds, which is why the order of the three calls matters.
    set.valueText.states[gstate::on].enable.set(0);
    digital.setProperties(set, gprop::enable, gstate::on);
    EXPECT_NE(digital.styleState(gstate::on), nullptr);
    set.valueText.states[gstate::off].enable.set(1);
    digital.setProperties(set, gprop::enable, gstate::off);
    digital.setProperties(set, gprop::enable, gstate::on);
    EXPECT_EQ(digital.styleState(gstate::on), nullptr);

    // The masked state's text comes and goes with its enable box.
    previewValues().digitalState = gstate::masked;
    set.valueText.states[gstate::masked].enable.set(1);
    digital.setProperties(set, gprop::enable, gstate::masked);
    EXPECT_EQ(drawn(digital).size(), 1u);
    set.valueText.states[gstate::masked].enable.set(0);
    digital.setProperties(set, gprop::enable, gstate::masked);
    EXPECT_TRUE(drawn(digital).empty());
}

TEST_F(indicators, BistateLooksFollowTheAlarmLevelAndTheBlinkPhase)
{
    auto& bistate =
        only<gindBistate>("BISTATE_IND RECTANGLE\nBOUNDS 0, 0, 50, 50\nREGISTER Pump\n"
                          "ON_STATE\nLINE_STYLE SOLID, 1, 00-00-00\nFILL_STYLE COLOR, FF-00-00\nEND\nEND\n");
    previewValues().bistateState = gstate::blink;
    previewValues().blinkPhase = 0;
    // Pump's level is ALARM, so a blink state without its own look shows the on look in phase 0
    // and nothing in phase 1. It is hit in both phases, so the mouse does not miss it in the dark
    // one. The off state has no look at all and is not hit.
    EXPECT_EQ(drawn(bistate).size(), 1u);
    EXPECT_EQ(bistate.hitTest(25, 25, false, true), 1);
    previewValues().blinkPhase = 1;
    EXPECT_TRUE(drawn(bistate).empty());
    EXPECT_EQ(bistate.hitTest(25, 25, false, true), 1);
    previewValues().bistateState = gstate::off;
    EXPECT_EQ(bistate.hitTest(25, 25, false, true), 0);

    clean();
    auto& quiet =
        only<gindBistate>("BISTATE_IND TEXT\nBOUNDS 0, 0, 100, 14\nREGISTER Quiet\n"
                          "ON_STATE\nTEXT2 \"%: 100%%\"\nSTYLE DEFAULT, NORMAL, 8, LEFT, 00-00-00\nEND\nEND\n");
    previewValues().bistateState = gstate::blink;
    previewValues().blinkPhase = 1;
    // Quiet's level is STATUS, so its on look shows in phase 1 as well. In TEXT2 a single %
    // becomes the title or tag, and %% a plain percent sign.
    EXPECT_EQ(drawn(quiet), (std::vector<std::string>{"text (0,0,100,14) a1 'Quiet: 100%'"}));
    EXPECT_TRUE(quiet.hasEditableText());
}

// Given another register, from the properties bar or by a renaming over
// the screens, the indicator is listed as that register's user, no longer
// as the first one's.
TEST_F(indicators, ABistateGivenAnotherRegisterMovesToItsUsers)
{
    const std::string object = "BISTATE_IND RECTANGLE\nBOUNDS 0, 0, 50, 50\nREGISTER Pump\n"
                               "ON_STATE\nLINE_STYLE SOLID, 1, 00-00-00\nFILL_STYLE EMPTY\nEND\nEND\n";
    // Two ways of giving another register, each run on a freshly loaded indicator: the bar hands
    // over a register object, while the renaming finds it by tag and returns how many references
    // it changed.
    const std::pair<const char*, std::function<void(gindBistate&)>> changes[] = {
        {"properties bar", [](gindBistate& bistate) {
            gpropBistate set;
            set.setDefault();
            set.reg.set(station::registers().find("Quiet"));
            bistate.setProperties(set, gprop::registerRef, 0);
        }},
        {"renaming", [](gindBistate& bistate) {
            gscreenBatchChange change;
            change.findText = "Pump";
            change.replaceText = "Quiet";
            change.registers = 1;
            gstr log;
            EXPECT_EQ(bistate.replaceText(change, log), 1) << log.view();
        }},
    };
    for (const auto& [how, change] : changes) {
        SCOPED_TRACE(how);
        clean();
        change(only<gindBistate>(object));
        gstr users;
        station::registers().find("Quiet")->usedBy().describeUsers(users);
        EXPECT_EQ(std::string(users.view()), "\nA bistate indicator on screen S");
        EXPECT_TRUE(station::registers().find("Pump")->usedBy().isUnused());
    }
}

TEST_F(indicators, MultistateLooksByStateNumber)
{
    auto& multi =
        only<gindMultistate>("MULTISTATE_IND ELLIPSE\nBOUNDS 0, 0, 50, 50\nREGISTER Mode\n"
                             "BLINK_STATE\nLINE_STYLE SOLID, 1, 00-00-00\nFILL_STYLE EMPTY\nEND\n"
                             "STATE 1\nLINE_STYLE SOLID, 1, 00-00-00\nFILL_STYLE COLOR, 00-00-FF\nEND\nEND\n");
    previewValues().multistateState = gstate::numbered;
    previewValues().multistateNumber = 1;
    EXPECT_EQ(drawn(multi), (std::vector<std::string>{"ellipse (0,0,50,50)"}));
    previewValues().multistateNumber = 2;
    EXPECT_TRUE(drawn(multi).empty());
    EXPECT_EQ(multi.hitTest(25, 25, false, true), 0);

    // Disabling the only numbered state keeps it; the masked state goes.
    gpropMultistate set;
    set.setDefault();
    set.ensureState(1, false).enable.set(0);
    multi.setProperties(set, gprop::enable, gstate::numbered, 1);
    // The only numbered state stays although a blink record is present beside it. The blink record
    // can go, since state 1 remains. Enabling state 4, which had no record, then adds one, which
    // makes two.
    EXPECT_NE(multi.numberedRecord(1), nullptr);
    set.states[gstate::blink].enable.set(0);
    multi.setProperties(set, gprop::enable, gstate::blink, 0);
    EXPECT_EQ(multi.fixedRecord(gstate::blink), nullptr);
    set.ensureState(4, true);
    multi.setProperties(set, gprop::enable, gstate::numbered, 4);
    EXPECT_EQ(multi.numberedCount(), 2u);
}

TEST_F(indicators, MultistateGatheringMarksStatesSomeObjectsLack)
{
    std::string state = "LINE_STYLE SOLID, 1, 00-00-00\nFILL_STYLE EMPTY\nEND\n";
    only("MULTISTATE_IND RECTANGLE\nBOUNDS 0, 0, 50, 50\nREGISTER Mode\nSTATE 1\n" + state + "STATE 2\n" + state
         + "END\nMULTISTATE_IND RECTANGLE\nBOUNDS 60, 0, 90, 50\nREGISTER Mode\nSTATE 2\n" + state + "END\n");
    fscreen& s = *station::screens().find("S");
    s.selectAll();
    gpropMultistate& set = s.getSelectionProperties().get<gpropMultistate>();
    // Only the first object has state 1, so its enable box is mixed, while both have state 2. They
    // share the register Mode, so its one value name is gathered once.
    EXPECT_TRUE(set.findState(1)->enable.isMixed());
    EXPECT_EQ(set.findState(2)->enable.get(), 1);
    EXPECT_EQ(referredObject(set.reg), station::registers().find("Mode")->getDigitalSupplement());
    gstateNameMap names;
    s.collectSelectionStateNames(names);
    EXPECT_EQ(names.size(), 1u);
    EXPECT_EQ(std::string(names[720].view()), "Run");
}

TEST_F(indicators, RegisterRenamesKeepTheClassTheIndicatorNeeds)
{
    auto& string = only<gindString>(std::string("STRING_IND\nREGISTER Text\nBOUNDS 0, 0, 100, 14\n") + off + "END\n");
    gscreenBatchChange change;
    change.findText = "Text";
    change.replaceText = "Level";
    change.registers = 1;
    gstr log;
    // The new tag must name a register of the class the indicator reads. Level is analog, so
    // nothing changes, the count returned is 0 and the log says why. A tag that no register has is
    // treated the same way, with its own line in the log.
    EXPECT_EQ(string.replaceText(change, log), 0);
    EXPECT_EQ(std::string(log.view()), "\nThe register Level is not a string register: retained register Text");
    change.replaceText = "Nothing";
    log.clear();
    EXPECT_EQ(string.replaceText(change, log), 0);
    EXPECT_EQ(std::string(log.view()), "\nNo register with tag Nothing exists: retained register Text");
    EXPECT_TRUE(string.usesRegister(station::registers().find("Text")));
}

TEST_F(indicators, LabelsNeedARegisterAndTakeTheBarsText)
{
    auto& label = only<gindLabel>("LABEL\nREGISTER Pump\nTEXT \"Pump %\"\nBOUNDS 0, 0, 100, 14\nEND\n");
    EXPECT_EQ(drawn(label), (std::vector<std::string>{"text (0,0,100,14) a1 'Pump Pump 1'"}));
    gpropLabel set;
    set.setDefault();
    set.reg.set(station::registers().find("Quiet"));
    label.setProperties(set, gprop::registerRef);
    // Along with the register the label takes the bar's text, here the default %.
    EXPECT_EQ(std::string(label.getText().view()), "%");
    EXPECT_EQ(label.getRegister(), station::registers().find("Quiet"));
    EXPECT_TRUE(station::registers().find("Pump")->usedBy().isUnused());
    fscreen& s = *station::screens().find("S");
    s.setTool(13);
    EXPECT_EQ(s.mouseDown(10, 10, false, false), 0);
}

// Five bars over 0..100 with the tops 34, 41, 45, 69, 63: a point's sample
// column is floor(x / 101 * 5), so x = 20, 40 and 60 are the last pixels of
// the first three columns, and a point there is judged by that column's bar
// alone.
TEST_F(indicators, GraphColumnsReachTheirLastPixel)
{
    auto& bars = only<gindGraph>("GRAPH\nBOUNDS 0, 0, 100, 100\nREGISTER Flow, 0, 100\nTYPE BARS\n"
                                 "LINE_STYLE SOLID, 1, 00-00-00\nFILL_STYLE COLOR, 00-00-FF\nEND\n");
    // Each y lies between the tops of two neighbouring bars, with y growing downwards: 37 is below
    // the first top, 34, and above the second, 41. 20 / 101 * 5 = 0.99 falls in column 0 and 21 /
    // 101 * 5 = 1.04 in column 1, so one pixel decides the hit.
    struct {
        int32_t x;
        int32_t y;
        int hit;
    } const points[] = {
        {20, 37, 1}, {40, 43, 1}, {60, 50, 1}, // above the next bar, inside their own
        {21, 37, 0}, {41, 43, 0}, {61, 50, 0}, // the next column's bar is lower
    };
    for (const auto& p : points)
        EXPECT_EQ(bars.hitTest(p.x, p.y, false, true), p.hit) << p.x << ", " << p.y;
}

TEST_F(indicators, GraphPreviewsAWaveOfTheRegistersValues)
{
    auto& line = only<gindGraph>("GRAPH\nBOUNDS 0, 0, 100, 100\nREGISTER Level, 0, 100\nTYPE LINE\n"
                                 "LINE_STYLE SOLID, 1, 00-00-00\nEND\n");
    // Level has no ELEMENTS line and gives two points, one at either end of the plot.
    EXPECT_EQ(drawn(line), (std::vector<std::string>{"polyline 0,34 100,9"}));
    clean();
    auto& bars = only<gindGraph>("GRAPH\nBOUNDS 0, 0, 100, 100\nREGISTER Flow, 0, 100\nTYPE BARS\n"
                                 "LINE_STYLE SOLID, 1, 00-00-00\nFILL_STYLE EMPTY\nEND\n");
    EXPECT_EQ(drawn(bars).size(), 5u);
    // The bars are not filled, so the outline at x 0 is hit and the inside of the first bar, at
    // (10, 90), is not.
    EXPECT_EQ(bars.hitTest(0, 60, false, true), 1);
    EXPECT_EQ(bars.hitTest(10, 90, false, true), 0);
    station::registers().find("Flow")->getAnalogSupplement()->setElements(0);
    // With no elements there is nothing to draw, but the frame's corner handle can still be
    // grabbed.
    EXPECT_TRUE(drawn(bars).empty());
    EXPECT_EQ(bars.hitTest(100, 100, false, false), 5);

    // A new type takes what it needs from the bar's values, else from the
    // defaults; only what the type uses is written.
    gpropGraph set;
    // clear leaves the bar without values, so whatever type 4 needs beyond the graph's own data
    // has to come from the defaults.
    set.clear();
    set.type.set(4);
    bars.setProperties(set, gprop::graphType);
    EXPECT_EQ(bars.type(), 4);
    EXPECT_TRUE(bars.isComplete());
    set.type.set(1);
    bars.setProperties(set, gprop::graphType);
    std::string written = writtenText([&](CObjectFile& f) { bars.writeEmbedded(f, 0); });
    // Type 1 uses neither a fill nor an image, so what the earlier types needed is left out of the
    // text.
    EXPECT_EQ(written.find("FILL_STYLE"), std::string::npos);
    EXPECT_EQ(written.find("IMAGE"), std::string::npos);
}

TEST_F(indicators, DialLevelsSitAtTheirSixths)
{
    std::string state = "LINE_STYLE SOLID, 1, 00-00-00\nFILL_STYLE COLOR, FF-00-00\nEND\n";
    auto& dial =
        only<gindDial>("DIAL\nREGISTER Level, VALUE, 0, 100\nBOUNDS 0, 0, 20, 60\nON_STATE\n" + state + "TOP_ON_STATE\n"
                       + state + "MARKER_ON_STATE\nLINE_STYLE SOLID, 1, 00-00-00\nEND\nEND\n");
    // The sample for VALUE lies at four sixths of the range: 60 - 60 * 4 / 6 = 20. The on part
    // runs from there down to the bottom, the top part fills the rest, and the marker is the line
    // between them, drawn last so that it lies over both.
    EXPECT_EQ(dial.partRect(gstate::on), (grect{0, 20, 20, 60}));
    EXPECT_EQ(dial.partRect(gstate::topOn), (grect{0, 0, 20, 20}));
    EXPECT_EQ(dial.partRect(gstate::markerOn), (grect{0, 20, 20, 20}));
    previewValues().dialState = gstate::on;
    EXPECT_EQ(drawn(dial),
              (std::vector<std::string>{"rectangle (0,0,20,20) fill2", "rectangle (0,20,20,60) fill2",
                                        "line 0,20 20,20 w1"}));
    previewValues().dialState = gstate::blink;
    EXPECT_EQ(dial.hitTest(10, 50, false, true), 1);

    // A turn left makes it horizontal with its scale reversed; right again
    // brings it back.
    dial.transform(INT_MAX, INT_MAX, 1, false, false);
    EXPECT_EQ(dial.horizontal(), 1);
    EXPECT_EQ(dial.minimum(), 100);
    dial.transform(INT_MAX, INT_MAX, -1, false, false);
    EXPECT_EQ(dial.horizontal(), 0);
    EXPECT_EQ(dial.minimum(), 0);
    dial.transform(INT_MAX, INT_MAX, -1, false, false);
    EXPECT_EQ(dial.minimum(), 0);
}

// The blink looks of the top part and the marker: each record keeps its own
// part and kind whatever order the file gives them in, and is written back
// in the dial's record order.
TEST_F(indicators, DialBlinkRecordsOfTopAndMarker)
{
    std::string area = "LINE_STYLE SOLID, 1, 00-00-00\nFILL_STYLE COLOR, FF-00-00\nEND\n";
    auto& dial = only<gindDial>("DIAL\nREGISTER Level, VALUE, 0, 100\nBOUNDS 0, 0, 20, 60\n"
                                "MARKER_BLINK_STATE\nLINE_STYLE SOLID, 2, 00-00-00\nEND\nTOP_BLINK_STATE\n"
                                + area + "MARKER_ON_STATE\nLINE_STYLE SOLID, 1, 00-00-00\nEND\nTOP_ON_STATE\n" + area
                                + "BLINK_STATE\n" + area + "END\n");
    ASSERT_NE(dial.record(gstate::topBlink), nullptr);
    ASSERT_NE(dial.record(gstate::markerBlink), nullptr);
    EXPECT_EQ(dial.record(gstate::topBlink)->kind(), gindFillStyle::kindArea);
    EXPECT_EQ(dial.record(gstate::markerBlink)->kind(), gindFillStyle::kindLine);
    EXPECT_EQ(dial.partRect(gstate::topBlink), (grect{0, 0, 20, 20}));
    EXPECT_EQ(dial.partRect(gstate::markerBlink), (grect{0, 20, 20, 20}));

    std::string written = writtenText([&](CObjectFile& f) { dial.writeEmbedded(f, 0); });
    std::vector<size_t> order;
    // The leading tab keeps BLINK_STATE from being found inside TOP_BLINK_STATE. The list is in
    // the expected order of writing, so the positions found must rise.
    for (const char* keyword :
         {"\tBLINK_STATE\n", "\tTOP_BLINK_STATE\n", "\tTOP_ON_STATE\n", "\tMARKER_BLINK_STATE\n", "\tMARKER_ON_STATE\n"}) {
        size_t at = written.find(keyword);
        EXPECT_NE(at, std::string::npos) << keyword;
        order.push_back(at);
    }
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << written;
}

// One line property from the drawing-properties bar reaches the record of
// the state it was set for, a marker's line as well as an area, and no other.
TEST_F(indicators, DialRecordsTakeOneLinePropertyOfTheirState)
{
    std::string area = "LINE_STYLE SOLID, 1, 00-00-00\nFILL_STYLE COLOR, FF-00-00\nEND\n";
    auto& dial = only<gindDial>("DIAL\nREGISTER Level, VALUE, 0, 100\nBOUNDS 0, 0, 20, 60\nON_STATE\n" + area
                                + "MARKER_ON_STATE\nLINE_STYLE SOLID, 1, 00-00-00\nEND\nEND\n");
    ASSERT_EQ(dial.record(gstate::markerOn)->kind(), gindFillStyle::kindLine);
    gpropDial set;
    // Both states get the new width and colour in the bar's values, so a call that touched the
    // wrong record would show.
    for (int state : {gstate::markerOn, gstate::on}) {
        set.states[state].line.width.set(4);
        set.states[state].line.colour.set(0, 0, 0xFF);
    }
    dial.setProperties(set, gprop::lineWidth, gstate::markerOn);
    dial.setProperties(set, gprop::lineColour, gstate::markerOn);
    const gindFillStyle& marker = *dial.record(gstate::markerOn);
    EXPECT_EQ(marker.kind(), gindFillStyle::kindLine);
    EXPECT_EQ(marker.line().getWidth(), 4);
    EXPECT_EQ(marker.line().getColour(), gcolor(0, 0, 0xFF));
    EXPECT_EQ(dial.record(gstate::on)->line().getWidth(), 1);

    dial.setProperties(set, gprop::lineWidth, gstate::on);
    // Only the width was applied to the on state, so its colour stays black although the bar holds
    // blue.
    EXPECT_EQ(dial.record(gstate::on)->line().getWidth(), 4);
    EXPECT_EQ(dial.record(gstate::on)->line().getColour(), gcolor(0, 0, 0));
    std::string written = writtenText([&](CObjectFile& f) { dial.writeEmbedded(f, 0); });
    EXPECT_NE(written.find("MARKER_ON_STATE\n\t\tLINE_STYLE\tSOLID, 4, 00-00-FF"), std::string::npos) << written;
}

// A dial's image looks take their size from the image library: the dial's
// bounds hold each image as it is when the library loads, and go back to
// the dial when the image goes; an image that comes or goes marks the
// station changed.
TEST_F(indicators, DialBoundsFollowTheImagesOfItsLooks)
{
    const std::string area = "LINE_STYLE SOLID, 1, 00-00-00\nFILL_STYLE COLOR, FF-00-00\nEND\n";
    auto& dial = only<gindDial>("DIAL\nREGISTER Level, VALUE, 0, 100\nBOUNDS 0, 0, 20, 60\nON_STATE\n" + area +
                                "MARKER_ON_STATE\nIMAGE valve\nEND\nEND\n");
    const grect bare{-1, 0, 21, 61};
    EXPECT_EQ(dial.getBounds(), bare);
    // The image is placed at the middle of the dial's width and at the marker's level, (10, 20). A
    // picture of 40 by 10 therefore reaches x 50 and ends above the dial's own bottom, 61; one of
    // 60 by 80 reaches (70, 100). The rows run in order on the same dial, and modified is 1 where
    // the image comes or goes but 0 where it only grows.
    const struct {
        const char* what;
        std::vector<libraryImage> library;
        grect bounds;
        int modified;
    } rows[] = {
        {"the image comes", {{"", 0, 0, 1, 1, 1}, {"valve", 0, 0, 40, 10, 2}}, {-1, 0, 50, 61}, 1},
        {"the image grows", {{"", 0, 0, 1, 1, 1}, {"valve", 0, 0, 60, 80, 3}}, {-1, 0, 70, 100}, 0},
        {"the image goes", {{"", 0, 0, 1, 1, 1}}, bare, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        stationState().modified = 0;
        ASSERT_TRUE(loadLibrary(libraryBytes(r.library)));
        EXPECT_EQ(dial.getBounds(), r.bounds);
        EXPECT_EQ(stationState().modified, r.modified);
    }
}

TEST_F(indicators, DialScalesReversedOrFlat)
{
    std::string state = "LINE_STYLE SOLID, 1, 00-00-00\nFILL_STYLE COLOR, FF-00-00\nEND\n";
    auto& reversed =
        only<gindDial>("DIAL\nREGISTER Level, MINIMUM, 100, 0\nBOUNDS 0, 0, 20, 60\nON_STATE\n" + state + "END\n");
    // The sample minimum lies at two sixths of the range. The scale starts at the top here, so the
    // on part runs from 0 to 20.
    EXPECT_EQ(reversed.partRect(gstate::on), (grect{0, 0, 20, 20}));
    clean();
    auto& flat =
        only<gindDial>("DIAL\nREGISTER Level, MAXIMUM, 5, 5\nBOUNDS 0, 0, 20, 60\nON_STATE\n" + state + "END\n");
    // A range of one value leaves no span to place the sample in; the dial counts as full, with
    // the marker at the top.
    EXPECT_EQ(flat.partRect(gstate::on), (grect{0, 0, 20, 60}));
    EXPECT_EQ(flat.partRect(gstate::markerOn), (grect{0, 0, 20, 0}));
}

// A marker's label puts its register's title for its % sign, or with a
// label register that register's value.
TEST_F(indicators, MarkerLabelsShowTheTitleOrTheLabelRegistersValueAndFollowTheirHandles)
{
    const std::string plot = "X_COORDINATE Level, VALUE, 0, 100\nY_COORDINATE Flow, VALUE, 0, 100\n"
                             "BOUNDS 0, 0, 60, 60\nLABEL_BOUNDS 0, 6, 100, 20\n";
    const std::string look =
        "OFF_STATE\nIMAGE valve\nSTYLE DEFAULT, NORMAL, 10, LEFT, 00-00-00\nTEXT Now: %\nEND\nEND\n";
    // Gives the drawn text from its opening quote on, without the coordinates, or an empty string
    // unless exactly one text was drawn.
    auto label = [](const ggraphObject& marker) {
        recordingContext dc;
        marker.draw(dc);
        std::vector<std::string> texts = dc.starting("text");
        return texts.size() == 1 ? texts[0].substr(texts[0].find('\'')) : std::string();
    };
    EXPECT_EQ(label(only<gindMarker>("MARKER\nREGISTER Pump\n" + plot + look)), "'Now: Pump 1'");
    clean();
    // Set after clean(), which drops the sample text; the load that follows leaves it alone.
    previewValues().stringText = gstr("Filling");
    EXPECT_EQ(label(only<gindMarker>("MARKER\nREGISTER Pump\n" + plot + "LABEL Text\n" + look)), "'Now: Filling'");

    // Dragging the label's handles moves or sizes the label the way the mouse went.
    clean();
    auto& marker = only<gindMarker>("MARKER\nREGISTER Pump\n" + plot + look);
    const grect before = marker.labelBox();
    marker.moveHandle(10, 5, -3);
    EXPECT_EQ(marker.labelBox(), (grect{before.left + 5, before.top - 3, before.right + 5, before.bottom - 3}));
    // Handle 10 moved the whole box; 14 moves only the right and bottom edges, on top of the first
    // move: 5 + 2 = 7 and -3 + 7 = 4.
    marker.moveHandle(14, 2, 7);
    EXPECT_EQ(marker.labelBox(), (grect{before.left + 5, before.top - 3, before.right + 7, before.bottom + 4}));
}

// A marker whose register is taken away keeps one look: its off state's,
// or the look of its highest state when it had no off state.
TEST_F(indicators, AMarkerWithoutItsRegisterKeepsOneLook)
{
    const std::string plot = "MARKER\nREGISTER Pump\nX_COORDINATE Level, VALUE, 0, 100\n"
                             "Y_COORDINATE Flow, VALUE, 0, 100\nBOUNDS 0, 0, 60, 60\n";
    // kept is the image that must remain: the off state's where there is one, otherwise the on
    // state's and not the blink state's.
    struct row {
        const char* states;
        const char* kept;
    } rows[] = {
        {"OFF_STATE\nIMAGE valve\nEND\nON_STATE\nIMAGE open\nEND\n", "valve"},
        {"ON_STATE\nIMAGE open\nEND\nBLINK_STATE\nIMAGE flash\nEND\n", "open"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.states);
        clean();
        auto& marker = only<gindMarker>(plot + r.states + "END\n");
        gpropMarker set;
        set.setDefault();
        set.reg.set(nullptr);
        marker.setProperties(set, gprop::registerRef, 0);
        std::string saved = savedObjects();
        const size_t look = saved.find("\t\tOFF_STATE");
        ASSERT_NE(look, std::string::npos) << saved;
        saved = saved.substr(look);
        // The comparison runs to the end of the saved text, so a second look left behind would
        // make it fail.
        EXPECT_EQ(saved, std::string("\t\tOFF_STATE\n\t\t\tIMAGE\t\t") + r.kept + "\n\t\tEND\n\tEND\nEND\n\n");
    }
}

// A band takes a marker when it holds what the marker shows: its image, and
// its leader lines across the plot when it has them.
TEST_F(indicators, ABandMustHoldAMarkersLeaderLines)
{
    // The text stops inside OFF_STATE, so that X_LEADER can be added to the look before its END.
    const std::string marker = "MARKER\nX_COORDINATE Level, VALUE, 0, 100\nY_COORDINATE Flow, VALUE, 0, 100\n"
                               "OFF_STATE\nIMAGE valve\n";
    ASSERT_EQ(loadText(std::string(registers) +
                       "IMAGE valve\nBOUNDS -1, -1, 1, 1\nSIZE 6\nBITMAP /wAFAAUB\nEND\n"
                       "SCREEN S\nBOUNDS 0, 0, 400, 300\n" +
                       marker + "END\nBOUNDS 0, 0, 60, 60\nEND\n" + marker +
                       "X_LEADER SOLID, 1, 00-00-00\nEND\nBOUNDS 100, 0, 160, 60\nEND\nEND\n"),
              gloadError::none);
    fscreen& s = *station::screens().find("S");
    auto* plain = static_cast<gindMarker*>(s.firstObject());
    auto* leader = static_cast<gindMarker*>(plain->getNext());
    recordingContext handles;
    leader->drawHandles(handles, false);
    EXPECT_EQ(handles.starting("handle"),
              (std::vector<std::string>{"handle 100,0", "handle 100,60", "handle 160,0", "handle 160,60"}));
    for (gindMarker* m : {plain, leader}) {
        int32_t x = 0, y = 0;
        m->previewPoint(x, y);
        // The image reaches one pixel from the preview point, so a band of 5 around it holds the
        // image but not a leader.
        grect aroundImage{x - 5, y - 5, x + 5, y + 5};
        EXPECT_EQ(m->isInsideRect(aroundImage), m == plain);
        // The x leader runs down the full height of the plot, 0 to 60, so a narrow band from -5 to
        // 65 holds it.
        EXPECT_TRUE(m->isInsideRect(grect{x - 5, -5, x + 5, 65}));
    }
}

// A band takes a marker that shows a label only when it holds the label
// too, wherever the label lies from the image.
TEST_F(indicators, ABandMustHoldAMarkersLabelWhenItShowsOne)
{
    const std::string plot = "X_COORDINATE Level, VALUE, 0, 100\nY_COORDINATE Flow, VALUE, 0, 100\n"
                             "BOUNDS 0, 0, 60, 60\nLABEL_BOUNDS 20, 30, 80, 44\n";
    ASSERT_EQ(loadText(std::string(registers) + "IMAGE valve\nBOUNDS -1, -1, 1, 1\nSIZE 6\nBITMAP /wAFAAUB\nEND\n"
                       "SCREEN S\nBOUNDS 0, 0, 400, 300\nMARKER\n" + plot + "OFF_STATE\nIMAGE valve\nEND\nEND\n"
                       "MARKER\n" + plot + "OFF_STATE\nIMAGE valve\nSTYLE DEFAULT, NORMAL, 10, LEFT, 00-00-00\n"
                       "TEXT Now: %\nEND\nEND\nEND\n"),
              gloadError::none);
    fscreen& s = *station::screens().find("S");
    auto* plain = static_cast<gindMarker*>(s.firstObject());
    auto* labelled = static_cast<gindMarker*>(plain->getNext());
    int32_t x = 0, y = 0;
    plain->previewPoint(x, y);
    // The label is placed from the preview point, here (40, 20), so LABEL_BOUNDS 20, 30, 80, 44
    // covers x 60 to 120 and y 50 to 64. The second band ends at x 110 and cuts it, the third at
    // 130 and holds it. The last band holds the label but not the image, so it takes neither
    // marker.
    const struct {
        const char* name;
        grect band;
        bool takesPlain;
        bool takesLabelled;
    } rows[] = {
        {"the image", {x - 5, y - 5, x + 5, y + 5}, true, false},
        {"the image and the label but its right edge", {x - 5, y - 5, x + 70, y + 50}, true, false},
        {"the image and the label", {x - 5, y - 5, x + 90, y + 50}, true, true},
        {"the label", {x + 10, y + 20, x + 90, y + 50}, false, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(plain->isInsideRect(r.band), r.takesPlain);
        EXPECT_EQ(labelled->isInsideRect(r.band), r.takesLabelled);
    }
}

TEST_F(indicators, MarkerPreviewPointsAndTheirLooks)
{
    auto& marker = only<gindMarker>("MARKER\nX_COORDINATE Level, VALUE, 0, 100\nY_COORDINATE Flow, MINIMUM, 0, 100\n"
                                    "BOUNDS 0, 0, 60, 60\nOFF_STATE\nIMAGE valve\nEND\nEND\n");
    int32_t x = 0, y = 0;
    marker.previewPoint(x, y);
    // The value sample lies four sixths along, 60 * 4 / 6 = 40. The minimum sample lies two sixths
    // up from the bottom, 60 - 20 = 40.
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 40);
    EXPECT_EQ(marker.labelBox(), (grect{0, 2, 100, 16}));
    // Rotated a quarter turn, the coordinates change places.
    marker.transform(INT_MAX, INT_MAX, 1, false, false);
    EXPECT_EQ(marker.xRegister(), station::registers().find("Flow")->getAnalogSupplement());
    EXPECT_EQ(marker.yRegister(), station::registers().find("Level")->getAnalogSupplement());
    // The bar's register for either coordinate goes to that coordinate.
    gpropMarker set;
    set.setDefault();
    set.xReg.set(station::registers().find("Level")->getAnalogSupplement());
    marker.setProperties(set, gprop::xRegister, 0);
    EXPECT_EQ(marker.xRegister(), station::registers().find("Level")->getAnalogSupplement());
    set.yReg.set(station::registers().find("Flow")->getAnalogSupplement());
    marker.setProperties(set, gprop::yRegister, 0);
    EXPECT_EQ(marker.yRegister(), station::registers().find("Flow")->getAnalogSupplement());
    clean();
    auto& reversed = only<gindMarker>("MARKER\nREGISTER Pump\nX_COORDINATE Level, VALUE, 100, 0\n"
                                      "Y_COORDINATE Flow, VALUE, 5, 5\nBOUNDS 0, 0, 60, 60\nON_STATE\nIMAGE valve\n"
                                      "END\nEND\n");
    reversed.previewPoint(x, y);
    // On the reversed range the same sample counts from the right, 60 - 40 = 20, and a range of
    // one value puts the point on the bottom edge, 60.
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 60);
    previewValues().markerState = gstate::masked;
    EXPECT_TRUE(drawn(reversed).empty());
    // Masked has no look here: the plot's corner handle still answers, the point itself does not.
    EXPECT_EQ(reversed.hitTest(0, 0, false, false), 2);
    EXPECT_EQ(reversed.hitTest(20, 60, false, true), 0);
}

// Taking a label's text away takes its style too; text typed later takes
// the style the bar shows, not the one the old text had.
TEST_F(indicators, AMarkerLabelWithoutTextHasNoStyle)
{
    auto& marker = only<gindMarker>("MARKER\nX_COORDINATE Level, VALUE, 0, 100\nY_COORDINATE Flow, VALUE, 0, 100\n"
                                    "BOUNDS 0, 0, 60, 60\nLABEL_BOUNDS 0, 6, 100, 20\nOFF_STATE\nIMAGE valve\n"
                                    "STYLE DEFAULT, NORMAL, 10, LEFT, 00-00-00\nTEXT Now\nEND\nEND\n");
    gpropMarker set;
    set.setDefault();
    set.staticRecord.labelText.clear();
    // A marker without a register has a single look, held in the set's staticRecord and addressed
    // as plain.
    marker.setProperties(set, gprop::text, gstate::plain);
    EXPECT_TRUE(marker.isComplete());
    EXPECT_EQ(savedObjects().find("STYLE"), std::string::npos);

    set.staticRecord.labelText.set(gstrSlice("Later"));
    set.staticRecord.labelValues.size.set(14);
    marker.setProperties(set, gprop::text, gstate::plain);
    // ALTERNATE comes from the bar's defaults and 14 from the size set above; the old text had
    // DEFAULT and 10.
    EXPECT_NE(savedObjects().find("STYLE\t\tALTERNATE, NORMAL, 14,"), std::string::npos) << savedObjects();
}

// A coordinate whose range is one value keeps the trace's preview on the
// plot's right or bottom edge.
TEST_F(indicators, MarkerTracePreviewOfAOneValueRangeLiesOnTheEdge)
{
    // In the first row the x range is one value and all four points have x 60, the right edge; in
    // the second all have y 60, the bottom. The other coordinate still varies along the trace.
    const struct {
        const char* x;
        const char* y;
        const char* trace;
    } rows[] = {
        {"5, 5", "0, 100", "bezier (60,34,60,62) (60,-17,60,20)"},
        {"0, 100", "5, 5", "bezier (50,60,-6,60) (33,60,40,60)"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.x) + " / " + r.y);
        clean();
        auto& marker = only<gindMarker>(std::string("MARKER\nX_COORDINATE Level, VALUE, ") + r.x +
                                        "\nY_COORDINATE Flow, VALUE, " + r.y +
                                        "\nBOUNDS 0, 0, 60, 60\nOFF_STATE\nIMAGE valve\nLINE SOLID, 1, 00-00-00\nEND\nEND\n");
        // No library supplies valve or a placeholder here, so the trace is the only call recorded.
        EXPECT_EQ(drawn(marker), (std::vector<std::string>{r.trace}));
    }
}

} // namespace
