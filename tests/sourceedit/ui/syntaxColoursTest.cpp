/*
 * Checks how a table of token colours and font styles is loaded, saved and turned into fonts, and
 * how a dialog edits it. The table tests keep a temporarySettings object alive while settings are
 * written and loaded, and read colours back through two helpers that turn an unset colour into a
 * marker number. The dialog tests select list items and emit the combos' activated signals, then
 * compare the dialog's table, its background and its controls. One further test draws a colour
 * combo into an image and reads a pixel.
 */
#include "platform/recordingResponder.h"
#include "platform/settingsStore.h"
#include "sourceedit/sourceColour.h"
#include "sourceedit/ui/CColourCombo.h"
#include "sourceedit/ui/CSourceTokenInfo.h"
#include "sourceedit/ui/CSyntaxColoursDialog.h"
#include "support/ui/temporarySettings.h"

#include <QImage>
#include <QListWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using style = CSourceTokenStyle;

// Key names are prefix, base and entry joined, so "", "ForeDef" and 0 give "ForeDef0". A negative
// colour writes 0 to its Def value and the negative number itself to Clr; a fontStyle of 0 writes
// 0 to StyleDef.
void writeVariant(int entry, const char* prefix, int foreground, int background, int fontStyle)
{
    auto name = [&](const char* base) { return gstr((std::string(prefix) + base + std::to_string(entry)).c_str()); };
    writeProfileInt("TokenInfo", name("ForeDef"), foreground >= 0);
    writeProfileInt("TokenInfo", name("ForeClr"), foreground);
    writeProfileInt("TokenInfo", name("BackDef"), background >= 0);
    writeProfileInt("TokenInfo", name("BackClr"), background);
    writeProfileInt("TokenInfo", name("StyleDef"), fontStyle > 0);
    writeProfileInt("TokenInfo", name("Style"), fontStyle);
}

// Gives 0xDEAD when getForeground returns false, whatever that call left in colour. A test must
// therefore not use 0xDEAD as a real colour.
uint32_t foregroundOf(const CSourceTokenInfo& info, int printing)
{
    uint32_t colour = 0xDEAD;
    return info.getForeground(colour, printing) ? colour : 0xDEAD;
}

uint32_t backgroundOf(const CSourceTokenInfo& info, int printing)
{
    uint32_t colour = 0xDEAD;
    return info.getBackground(colour, printing) ? colour : 0xDEAD;
}

TEST(sourceTokenInfo, LoadingStopsAtTheFirstMissingValue)
{
    temporarySettings temp;
    writeVariant(0, "", 0x123456, 0x654321, 2);
    // The print half of entry 0 gets a foreground and nothing more, so loading has to stop in the
    // middle of an entry. Entry 1 is written too, to show that values after the gap are not picked
    // up.
    writeProfileInt("TokenInfo", "PrForeDef0", 1);
    writeProfileInt("TokenInfo", "PrForeClr0", 0x0000FF);
    writeVariant(1, "", 0x111111, -1, 0);
    CSourceTokenInfoArray table;
    table.load();
    EXPECT_EQ(foregroundOf(table[0], 0), 0x123456u);
    EXPECT_EQ(backgroundOf(table[0], 0), 0x654321u);
    EXPECT_EQ(table[0].getFontStyle(0), 2);
    EXPECT_EQ(foregroundOf(table[0], 1), 0x0000FFu);
    EXPECT_EQ(backgroundOf(table[0], 1), 0xFFFFFFu); // the default stays
    EXPECT_EQ(foregroundOf(table[1], 0), 0xDEADu);    // never reached
    // Stopping early does not cut the table down to what was read.
    EXPECT_EQ(table.size(), 11);
}

TEST(sourceTokenInfo, LoadingGrowsTheTableAndSavingThenLoadingGivesTheSameStyles)
{
    temporarySettings temp;
    CSourceTokenInfoArray saved;
    saved.resize(42);
    saved[41].setColour(style::screenForegroundColour, rgbColour(1, 2, 3), 1);
    saved[41].setFontStyle(style::fontItalic, 0);
    saved[7].setColour(style::screenBackgroundColour, systemColourRef(sysColourIndexWindow), 1);
    saved[3].setColour(style::printForegroundColour, 0, 0);
    saved.save();
    // Loading starts from a default table, so it has to reach 42 entries by itself.
    CSourceTokenInfoArray loaded;
    loaded.load();
    ASSERT_EQ(loaded.size(), 42);
    for (int i = 0; i < 42; ++i) {
        EXPECT_EQ(loaded[i].styleFlags, saved[i].styleFlags) << i;
        for (int printing : {0, 1}) {
            EXPECT_EQ(foregroundOf(loaded[i], printing), foregroundOf(saved[i], printing)) << i;
            EXPECT_EQ(backgroundOf(loaded[i], printing), backgroundOf(saved[i], printing)) << i;
            EXPECT_EQ(loaded[i].getFontStyle(printing), saved[i].getFontStyle(printing)) << i;
        }
    }
    // Entry 41 had its colour and italic style set for the screen, and they now answer for
    // printing too. An unset screen foreground, as in entry 5, leaves the print one unset.
    loaded.copyScreenToPrint();
    EXPECT_EQ(foregroundOf(loaded[41], 1), rgbColour(1, 2, 3));
    EXPECT_EQ(loaded[41].getFontStyle(1), style::fontItalic);
    EXPECT_EQ(foregroundOf(loaded[5], 1), 0xDEADu);
}

TEST(sourceTokenInfo, AnEntryTakesTheSharedFontOfItsStyleOrNone)
{
    CSourceTokenInfoArray table;
    QFont font;
    EXPECT_FALSE(table[5].getFont(font, 0));
    // Entries share the screen fonts, so existing ones are dropped first; entry 10 then has no
    // font until createScreenFonts has run.
    deleteScreenFonts();
    EXPECT_FALSE(table[10].getFont(font, 0));
    ASSERT_TRUE(createScreenFonts(10, 72));
    ASSERT_TRUE(table[10].getFont(font, 0));
    EXPECT_EQ(font.weight(), QFont::Bold);
    EXPECT_EQ(font.pixelSize(), 10);
    EXPECT_EQ(font.family(), "Courier New");
    ASSERT_TRUE(table[7].getFont(font, 0));
    EXPECT_TRUE(font.italic());
    EXPECT_FALSE(table[7].getFont(font, 1)); // no print font style: the default style's font
    // A font owned by the entry is taken for printing ahead of the shared ones, but a copy of the
    // entry does not carry it along.
    table[7].printFont = std::make_unique<QFont>("Serif");
    ASSERT_TRUE(table[7].getFont(font, 1));
    EXPECT_EQ(font.family(), "Serif");
    CSourceTokenInfo copy = table[7];
    EXPECT_FALSE(copy.printFont);
    // Leaves no shared screen fonts behind for tests that run later.
    deleteScreenFonts();
    EXPECT_FALSE(createSourceFont(font, 0, 72, false, false));
}

// The dialog as the SCL colours would derive it: two token items.
class testColoursDialog : public CSyntaxColoursDialog {
public:
    testColoursDialog() : CSyntaxColoursDialog(templateNumber) {}
    void apply() override { ++applied; }
    int applied = 0;

protected:
    // The base class runs first, and selectItem comes last because it shows an item from the
    // names, map and colours set before it.
    bool OnInitDialog() override
    {
        CSyntaxColoursDialog::OnInitDialog();
        table[3].setColour(style::screenForegroundColour, rgbColour(128, 128, 128), 1);
        table[4].setColour(style::screenForegroundColour, rgbColour(1, 2, 3), 1);
        setItemNames("Window\nText\nIntegers\nReals");
        // Maps a list position to a table index: "Integers" at position 2 edits table[3] and
        // "Reals" at 3 edits table[4]. "Window" and "Text" both map to 0, but a background chosen
        // for "Window" goes to the dialog's own background member.
        const int map[] = {0, 0, 3, 4};
        setItemMap(map, 4);
        selectItem(0);
        return true;
    }
};

// The control under id must exist and be a CColourCombo, since the result of the cast is
// dereferenced at once.
CColourCombo& combo(CDialog& dialog, int id) { return *dynamic_cast<CColourCombo*>(dialog.control(id)); }

TEST(syntaxColoursDialog, ShowsEachItemsColoursAndKeepsTheSelectionForColoursOutsideThePalette)
{
    recordingResponder user;
    testColoursDialog dialog;
    dialog.ensureInitialized();
    CColourCombo& foreground = combo(dialog, CSyntaxColoursDialog::foregroundId);
    CColourCombo& background = combo(dialog, CSyntaxColoursDialog::backgroundId);
    EXPECT_EQ(dialog.itemCount(CSyntaxColoursDialog::fontStyleId), 4);
    EXPECT_EQ(dialog.itemText(CSyntaxColoursDialog::fontStyleId, 3).view(), "Italic");
    // "Window" is selected at the start and has a background only, so its foreground combo is
    // disabled.
    EXPECT_FALSE(dialog.isControlEnabled(CSyntaxColoursDialog::foregroundId));
    EXPECT_EQ(background.itemText(0).toStdString(), "System Window Colour");
    EXPECT_EQ(background.currentIndex(), 0);
    EXPECT_EQ(foreground.count(), 17);
    std::vector<std::string> names;
    for (int i = 0; i < dialog.itemCount(CSyntaxColoursDialog::itemListId); ++i)
        names.emplace_back(dialog.itemText(CSyntaxColoursDialog::itemListId, i).view());
    EXPECT_EQ(names, (std::vector<std::string>{"Window", "Text", "Integers", "Reals"}));

    dialog.selectItem(2);
    EXPECT_EQ(foreground.currentIndex(), 3); // the first place of RGB(128, 128, 128)
    EXPECT_EQ(foreground.itemText(0).toStdString(), "Default");
    EXPECT_EQ(dialog.selectedItem(CSyntaxColoursDialog::fontStyleId), 0);
    // RGB(1, 2, 3) of "Reals" is not in the palette, so the combo stays at index 3, where
    // "Integers" left it.
    dialog.selectItem(3);
    EXPECT_EQ(foreground.currentIndex(), 3);
    dialog.selectItem(1);
    EXPECT_EQ(foreground.itemText(0).toStdString(), "System Text Colour");
    EXPECT_EQ(foreground.currentIndex(), 0);
    EXPECT_FALSE(dialog.isControlEnabled(CSyntaxColoursDialog::fontStyleId));
}

TEST(syntaxColoursDialog, ChoicesChangeTheWorkingTableAndApplyRunsOnApplyAndOk)
{
    recordingResponder user;
    testColoursDialog dialog;
    dialog.ensureInitialized();
    CColourCombo& foreground = combo(dialog, CSyntaxColoursDialog::foregroundId);
    CColourCombo& background = combo(dialog, CSyntaxColoursDialog::backgroundId);
    auto* fontStyle = dynamic_cast<QComboBox*>(dialog.control(CSyntaxColoursDialog::fontStyleId));

    // Emitting activated runs the dialog's handler as a user's choice would, without moving the
    // combo's current index.
    background.activated(8); // red
    EXPECT_EQ(dialog.background, rgbColour(255, 0, 0));
    background.activated(0);
    EXPECT_EQ(dialog.background, systemColourRef(sysColourIndexWindow));
    dialog.selectItem(1);
    foreground.activated(2);
    EXPECT_EQ(foregroundOf(dialog.table[0], 0), rgbColour(0, 0, 255));
    foreground.activated(0);
    EXPECT_EQ(foregroundOf(dialog.table[0], 0), systemColourRef(sysColourIndexWindowText));
    dialog.selectItem(2);
    // For a token item index 0 unsets the colour, whereas for "Text" above it stored a reference
    // to the system colour.
    foreground.activated(0);
    EXPECT_EQ(foregroundOf(dialog.table[3], 0), 0xDEADu);
    background.activated(12);
    EXPECT_EQ(backgroundOf(dialog.table[3], 0), rgbColour(255, 255, 255));
    fontStyle->activated(2);
    EXPECT_EQ(dialog.table[3].getFontStyle(0), style::fontBold);
    // Coming back to the entry shows its style.
    dialog.selectItem(3);
    dialog.selectItem(2);
    EXPECT_EQ(dialog.selectedItem(CSyntaxColoursDialog::fontStyleId), 2);
    fontStyle->activated(0);
    EXPECT_EQ(dialog.table[3].getFontStyle(0), 0);

    dialog.sendCommand(CSyntaxColoursDialog::applyId);
    EXPECT_EQ(dialog.applied, 1);
    // OK applies once more before it ends the dialog, hence a count of 2.
    dialog.sendCommand(IDOK);
    EXPECT_EQ(dialog.applied, 2);
    EXPECT_EQ(dialog.endResult(), IDOK);
}

TEST(syntaxColoursDialog, ADisabledColourComboIsAGreyField)
{
    CColourCombo colours;
    const uint32_t palette[] = {rgbColour(255, 0, 0)};
    colours.addItem("Default");
    colours.addColours(palette, 1);
    // Index 0 is the "Default" text item, so the palette's red sits at index 1.
    colours.setCurrentIndex(1);
    colours.resize(80, 24);
    QImage image(colours.size(), QImage::Format_RGB32);
    colours.render(&image);
    EXPECT_EQ(image.pixelColor(12, 12), QColor(255, 0, 0));
    colours.setEnabled(false);
    colours.render(&image);
    EXPECT_EQ(image.pixelColor(12, 12), QColor(192, 192, 192));
    // The last argument is the index where the palette starts in the combo. A colour that is not
    // found returns false and leaves the current index alone.
    EXPECT_FALSE(colours.selectColour(rgbColour(1, 1, 1), palette, 1, 1));
    EXPECT_EQ(colours.currentIndex(), 1);
}

} // namespace
