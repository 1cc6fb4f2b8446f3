/*
 * Checks how the property sets of screen objects get their defaults, copy values from one another
 * and hold on to registers, screens and images. Most cases start a set with setDefault, or with
 * clear for values gathered from elsewhere, then merge or resolve it and compare single fields.
 * Merging rests on three-way values, which may hold one value, nothing, or a mixture that counts
 * as no value. The cases that use drawingDefaults() work on one shared object, so their steps
 * build on each other and their order matters.
 */
#include "screenTestSupport.h"

#include "registers/ganalogSupplement.h"
#include "registers/gdigitalSupplement.h"
#include "registers/gstringSupplement.h"
#include "registers/registerTables.h"
#include "screens/model/gfontName.h"
#include "screens/model/screenTables.h"

namespace {

using namespace screenTests;

// Adds nothing to screenTest; it gives these cases a suite name of their own.
class propertySets : public screenTest {};

TEST_F(propertySets, StateKindsGiveTheirDefaults)
{
    // One row for each state kind tried, with the fields that differ between kinds. Values common
    // to all rows, such as line style 1 and the white fill background, are checked in the loop
    // instead.
    struct {
        int kind;
        int enable;
        gcolor line;
        int fillKind;
        int pattern;
        gcolor fill;
        gcolor text;
    } const kinds[] = {
        {0, 1, gcolor(128, 128, 128), 1, 0, gcolor(128, 128, 128), gcolor(128, 128, 128)},
        {1, 1, gcolor(0, 0, 0), 3, 1, gcolor(255, 128, 128), gcolor(255, 0, 0)},
        {2, 0, gcolor(0, 0, 0), 1, 0, gcolor(0, 0, 0), gcolor(128, 128, 128)},
        {3, 1, gcolor(0, 0, 0), 2, 0, gcolor(255, 0, 0), gcolor(0, 0, 0)},
        {4, 1, gcolor(0, 0, 0), 2, 0, gcolor(0, 255, 0), gcolor(0, 0, 0)},
        {11, 0, gcolor(0, 0, 0), 2, 0, gcolor(0, 0, 255), gcolor(0, 0, 0)},
        {12, 1, gcolor(0, 0, 0), 1, 0, gcolor(0, 0, 0), gcolor(0, 0, 0)},
    };
    for (const auto& k : kinds) {
        // Adds the kind to any failure message, since the same expectations run for every row.
        SCOPED_TRACE(k.kind);
        gstateAppearance state;
        state.setStateDefault(k.kind);
        EXPECT_EQ(state.enable.get(), k.enable);
        EXPECT_EQ(state.values.line.colour, k.line);
        EXPECT_EQ(state.values.line.style.get(), 1);
        EXPECT_EQ(state.values.fill.kind.get(), k.fillKind);
        EXPECT_EQ(state.values.fill.pattern.get(), k.pattern);
        EXPECT_EQ(state.values.fill.foreground, k.fill);
        EXPECT_EQ(state.values.fill.background, gcolor(255, 255, 255));
        EXPECT_EQ(state.values.textValues.colour, k.text);
        // The font is held as an integer, so the pointer has to be cast before the two can be
        // compared.
        EXPECT_EQ(state.values.textValues.font.get(), reinterpret_cast<intptr_t>(alternateFont()));
        EXPECT_EQ(state.values.image.name.getValue(), noImageName());
    }
    // The same kind number can mean a different enable default in another type: kind 3 is enabled
    // in gstateAppearance and in gpropMarkerValues, but disabled in gstateText.
    gstateText on;
    on.setStateDefault(3);
    EXPECT_EQ(on.enable.get(), 0);
    gpropMarkerValues label;
    label.setStateDefault(3);
    EXPECT_EQ(label.enable.get(), 1);
    // The label text holds a value, and that value is a null string. This differs from holding no
    // value, which a merge would pass over.
    EXPECT_TRUE(label.labelText.hasValue());
    EXPECT_TRUE(label.labelText.getValue().isNull());
}

TEST_F(propertySets, NewlyEnabledStatesCopyTheShapeOfTheirNeighbours)
{
    gpropBistate set;
    set.setDefault();
    // Gives the on state values unlike the defaults, so that whatever a merge copies from it can
    // be told apart from what setStateDefault supplied.
    set.states[gstate::on].values.line.width.set(3);
    set.states[gstate::on].values.line.style.set(2);
    set.states[gstate::on].values.textValues.size.set(20);
    set.states[gstate::on].values.text.set("running");
    // Disabling these three leaves on as the state to copy from, whichever of them is asked about
    // below.
    set.states[gstate::masked].enable.set(0);
    set.states[gstate::error].enable.set(0);
    set.states[gstate::off].enable.set(0);

    int mode = 9;
    // pickState answers twice: it returns the state to copy from and writes to mode how much of it
    // to copy. Both are then handed to merge.
    const gstateAppearance* from = set.pickState(gstate::off, mode);
    ASSERT_EQ(from, &set.states[gstate::on]);
    EXPECT_EQ(mode, gmergeMode::noColours);
    gstateAppearance off;
    off.setStateDefault(gstate::off);
    // With noColours the line width, line style and text come across, while the fill stays the
    // green that setStateDefault gave the off state.
    off.merge(*from, mode);
    EXPECT_EQ(off.values.line.width.get(), 3);
    EXPECT_EQ(off.values.line.style.get(), 2);
    EXPECT_EQ(off.values.fill.foreground, gcolor(0, 255, 0));
    EXPECT_EQ(std::string(off.values.text.getValue().view()), "running");

    from = set.pickState(gstate::masked, mode);
    ASSERT_EQ(from, &set.states[gstate::on]);
    EXPECT_EQ(mode, gmergeMode::shapeOnly);
    gstateAppearance masked;
    masked.setStateDefault(gstate::masked);
    // shapeOnly copies less than noColours. Width 3 and text size 20 are taken, but the line style
    // stays 1 and the text stays empty.
    masked.merge(*from, mode);
    EXPECT_EQ(masked.values.line.width.get(), 3);
    EXPECT_EQ(masked.values.line.style.get(), 1);
    EXPECT_EQ(masked.values.textValues.size.get(), 20);
    EXPECT_TRUE(masked.values.text.getValue().isEmpty());

    gpropDial dial;
    dial.setDefault();
    EXPECT_EQ(dial.pickState(gstate::on, mode), &dial.states[gstate::off]);
    EXPECT_EQ(mode, gmergeMode::noColours);
    // A state the dial has no source for gives a null pointer, so a caller must test the result
    // before merging from it.
    EXPECT_EQ(dial.pickState(gstate::markerOn, mode), nullptr);
    EXPECT_EQ(dial.pickState(12, mode), nullptr);

    gpropMultistate multi;
    multi.setDefault();
    // The second argument decides whether the numbered state comes back enabled. Its other
    // defaults match those of kind 11 in the table above: a blue fill of kind 2.
    gstateAppearance& fresh = multi.ensureState(7, false);
    EXPECT_EQ(fresh.enable.get(), 0);
    EXPECT_EQ(fresh.values.fill.foreground, gcolor(0, 0, 255));
    EXPECT_EQ(fresh.values.fill.kind.get(), 2);
    multi.ensureState(9, true);
    // State 7 is disabled and 9 is enabled, so a request for 7 finds 9 as its numbered neighbour.
    EXPECT_EQ(multi.pickState(gstate::numbered, 7, mode), multi.findState(9));
    EXPECT_EQ(mode, 2);
    // Asking for 9 itself leaves no other enabled numbered state, as 7 is disabled. The choice
    // falls back to masked, and the mode drops to shapeOnly.
    EXPECT_EQ(multi.pickState(gstate::numbered, 9, mode), &multi.states[gstate::masked]);
    EXPECT_EQ(mode, gmergeMode::shapeOnly);
}

TEST_F(propertySets, DefaultsAllowOnlyTheToolsThatNeedNoTarget)
{
    gdrawingProperties& d = drawingDefaults();
    // Tools 0 to 3 are complete with nothing chosen; from 4 upwards the defaults alone are not
    // enough.
    for (int tool = 0; tool < fscreen::toolCount; ++tool)
        EXPECT_EQ(d.isComplete(tool), tool <= 3) << tool;
    gregister* mode = makeRegister("Mode", objectTypes::digitalRegister());
    d.get<gpropMultistate>().reg.set(mode->getDigitalSupplement());
    // A register is not sufficient for tool 5: the set also needs an enabled numbered state, which
    // the next step adds.
    EXPECT_FALSE(d.isComplete(5));
    d.get<gpropMultistate>().ensureState(1, true);
    EXPECT_TRUE(d.isComplete(5));
    gregister* level = makeRegister("Level", objectTypes::analogRegister());
    // Tool 11 needs both registers, and one axis alone leaves it incomplete. The same register may
    // serve for both.
    d.get<gpropMarker>().yReg.set(level->getAnalogSupplement());
    EXPECT_FALSE(d.isComplete(11));
    d.get<gpropMarker>().xReg.set(level->getAnalogSupplement());
    EXPECT_TRUE(d.isComplete(11));
    d.get<gpropControl>().action.set(3);
    EXPECT_TRUE(d.isComplete(12));
    // Action 3 was complete before this because the station already held a value by default.
    // Taking that value away makes the tool incomplete again.
    d.get<gpropControl>().station.reset();
    EXPECT_FALSE(d.isComplete(12));
}

TEST_F(propertySets, WholeSetMergesTakeValuesButNeverMixedOnes)
{
    gpropDigital defaults;
    defaults.setDefault();
    gpropDigital gathered;
    // Starts from no values at all, so that a merge into defaults can change just what is filled
    // in below.
    gathered.clear();
    gathered.base.merge(16);
    gathered.minimumDigits.merge(3);
    // Merging 4 after 3 makes the field mixed. It then holds no single value, and the default of 1
    // survives the merge below.
    gathered.minimumDigits.merge(4);
    gathered.valueText.states[gstate::on].enable.merge(1);
    gathered.valueText.states[gstate::on].textValues.colour = gcolor(1, 2, 3);
    gathered.valueText.states[gstate::on].textValues.size.merge(22);
    gathered.valueText.states[gstate::masked].text.set("masked %");
    gathered.valueText.prefix.set("P: ");
    defaults.merge(gathered);
    EXPECT_EQ(defaults.base.get(), 16);
    EXPECT_EQ(defaults.minimumDigits.get(), 1);
    // Enable and the text colour keep their defaults although the gathered set has 1 and (1, 2, 3)
    // for them; the text size of 22 from the same state is taken.
    EXPECT_EQ(defaults.valueText.states[gstate::on].enable.get(), 0);
    EXPECT_EQ(defaults.valueText.states[gstate::on].textValues.colour, gcolor(0, 0, 0));
    EXPECT_EQ(defaults.valueText.states[gstate::on].textValues.size.get(), 22);
    EXPECT_EQ(std::string(defaults.valueText.states[gstate::masked].text.getValue().view()), "masked %");
    EXPECT_EQ(std::string(defaults.valueText.prefix.getValue().view()), "P: ");

    gpropControl control;
    control.setDefault();
    gpropControl network;
    network.clear();
    network.action.set(3);
    network.station.set("North");
    control.merge(network);
    EXPECT_EQ(control.action.get(), 3);
    EXPECT_EQ(std::string(control.station.getValue().view()), "North");
    // The gathered set held nothing for networkScreen, so the default stays and the control is
    // still complete.
    EXPECT_FALSE(control.networkScreen.getValue().isNull());
    EXPECT_TRUE(control.isComplete());
}

// Get Properties From Selection takes each exponent value the selection
// holds one of, and keeps the others.
TEST_F(propertySets, ExponentValuesMergeOnlyWhatTheOtherHolds)
{
    gpropExponentValues target;
    target.clear();
    // Fills the values that clear has just emptied, which gives the numbers expected in the kept
    // table.
    target.fillDefaults();
    gpropExponentValues other;
    other.clear();
    other.digits.merge(3);
    other.digits.merge(4);
    target.merge(other);
    EXPECT_EQ(std::string(target.marker.getValue().view()), std::string(gstr().loadString(20019).view()));
    // Pointers to members let one loop check several fields. Digits stays 2 because 3 and 4 made
    // the other side mixed; the rest stay because the other side holds nothing.
    const std::pair<gtriState<int32_t> gpropExponentValues::*, int32_t> kept[] = {
        {&gpropExponentValues::digits, 2}, {&gpropExponentValues::plusSign, 1},
        {&gpropExponentValues::reduceBy, 2}, {&gpropExponentValues::raiseBy, 5}};
    for (auto [field, value] : kept)
        EXPECT_EQ((target.*field).get(), value);

    other.marker.set("x10^");
    // A plusSign of 0 is a held value and must be taken over the 1 in the target, not treated as
    // missing. Setting digits to 4 also ends its mixed state.
    const std::pair<gtriState<int32_t> gpropExponentValues::*, int32_t> taken[] = {
        {&gpropExponentValues::digits, 4}, {&gpropExponentValues::plusSign, 0},
        {&gpropExponentValues::reduceBy, 3}, {&gpropExponentValues::raiseBy, 7}};
    for (auto [field, value] : taken)
        (other.*field).set(value);
    target.merge(other);
    EXPECT_EQ(std::string(target.marker.getValue().view()), "x10^");
    for (auto [field, value] : taken)
        EXPECT_EQ((target.*field).get(), value);
}

TEST_F(propertySets, ReferencesSurviveClosingAndLoadingByTag)
{
    ASSERT_EQ(loadText("ANALOG_REG X\nLEVEL NONE\nEND\nANALOG_REG Y\nLEVEL NONE\nEND\nBISTATE_REG B\nEND\n"
                       "SCREEN Target\nBOUNDS 0, 0, 9, 9\nEND\n"),
              gloadError::none);
    gdrawingProperties& d = drawingDefaults();
    d.get<gpropMarker>().xReg.set(station::registers().find("X")->getAnalogSupplement());
    d.get<gpropMarker>().yReg.set(station::registers().find("Y")->getAnalogSupplement());
    d.get<gpropBistate>().reg.set(station::registers().find("B"));
    d.get<gpropControl>().action.set(2);
    d.get<gpropControl>().screen.set(station::screens().find("Target"));
    // Closing drops the objects, so the defaults must stop referring to them, yet they have to
    // remember the tags for the next load.
    closeObjectDatabase();
    EXPECT_FALSE(refersToObject(d.get<gpropMarker>().xReg));
    EXPECT_FALSE(refersToObject(d.get<gpropBistate>().reg));
    EXPECT_FALSE(refersToObject(d.get<gpropControl>().screen));

    // Y now comes before X, so matching by position would swap the two axes. B is left out to show
    // a tag that finds no object.
    ASSERT_EQ(loadText("ANALOG_REG Y\nLEVEL NONE\nEND\nANALOG_REG X\nLEVEL NONE\nEND\n"
                       "SCREEN Target\nBOUNDS 0, 0, 9, 9\nEND\n"),
              gloadError::none);
    EXPECT_EQ(referredObject(d.get<gpropMarker>().xReg), station::registers().find("X")->getAnalogSupplement());
    EXPECT_EQ(referredObject(d.get<gpropMarker>().yReg), station::registers().find("Y")->getAnalogSupplement());
    EXPECT_FALSE(refersToObject(d.get<gpropBistate>().reg));
    // The reference to B has no object but still counts as holding a value, so hasValue alone does
    // not show that there is something to use.
    EXPECT_TRUE(d.get<gpropBistate>().reg.hasValue());
    EXPECT_EQ(referredObject(d.get<gpropControl>().screen), station::screens().find("Target"));

    // Forgetting X clears the reference to it and leaves the one to Y alone.
    d.forgetRegister(station::registers().find("X"));
    EXPECT_FALSE(refersToObject(d.get<gpropMarker>().xReg));
    EXPECT_TRUE(refersToObject(d.get<gpropMarker>().yReg));
    d.get<gpropControl>().program.set(makeProgram("P"));
    // Action 2 was set together with this screen; forgetting the screen puts the action back to 1.
    d.forgetScreen(station::screens().find("Target"));
    EXPECT_EQ(d.get<gpropControl>().action.get(), 1);
}

TEST_F(propertySets, ImagesAreFoundAgainByNameOrFallToTheFirst)
{
    // The library must be loaded before setDefault, because the default image name is that of its
    // first entry.
    ASSERT_TRUE(loadLibrary(libraryBytes({{"", 0, 0, 1, 1, 1}, {"a", 0, 0, 1, 1, 2}, {"b", 0, 0, 1, 1, 3}})));
    gpropStatic set;
    set.setDefault();
    EXPECT_EQ(std::string(set.values.image.name.getValue().view()),
              std::string(imageLibrary().first()->getName().view()));
    // The entry is written "b" and asked for as "B". The name survives resolving, so the lookup
    // does not depend on case and does not rewrite the name.
    set.values.image.name.set("B");
    set.resolveImages();
    EXPECT_EQ(std::string(set.values.image.name.getValue().view()), "B");
    set.values.image.name.set("gone");
    set.resolveImages();
    EXPECT_EQ(std::string(set.values.image.name.getValue().view()),
              std::string(imageLibrary().first()->getName().view()));
}

} // namespace
