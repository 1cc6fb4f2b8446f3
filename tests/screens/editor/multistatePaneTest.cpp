/*
 * Checks how CMultistatePropertiesPane lists an indicator's states and takes new ones typed into
 * its editable combo box. Typed text is only looked at by commitEdits(), which turns it into a
 * state, selects its entry and moves the preview, or refuses it with a message. Numbered states
 * show the value names of the register in use, so several tests compare the whole list in order.
 */
#include "screens/editor/CMultistatePropertiesPane.h"
#include "screens/model/gdrawingProperties.h"
#include "screens/model/gpreviewValues.h"

#include "screens/editor/paneTestSupport.h"

#include <QLineEdit>

using namespace paneTests;

namespace {

constexpr int multistateText = 12, multistateSpline = 26, stateList = 1459;

class multistatePane : public paneTest {
protected:
    // Types into the combo box's edit field without choosing an entry, so the pane learns of the
    // text only at the next commitEdits().
    static void typeState(CDialog& pane, const char* text)
    {
        QLineEdit* edit = pane.controlAs<QComboBox>(stateList)->lineEdit();
        edit->selectAll();
        typeText(edit, QString::fromLatin1(text));
    }
    // Copies the texts from top to bottom, so that a comparison covers the order of the states as
    // well as their names.
    static std::vector<std::string> entries(CDialog& pane)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < pane.itemCount(stateList); ++i)
            texts.push_back(std::string(pane.itemText(stateList, i).view()));
        return texts;
    }
};

TEST_F(multistatePane, StatesAreListedByTheRegistersValueNames)
{
    fscreen* screen = loadFixture();
    select(*screen, {multistateText, multistateSpline});
    CMultistatePropertiesPane pane;
    pane.setObject(&screen->getSelectionProperties(), screen);
    // Numbers 0, 1 and 2 take the register's names Off, Manual and Automatic. 4294967295, the
    // largest unsigned 32-bit number, has no name and falls back to "Value" and the number; coming
    // last shows that the order is unsigned.
    EXPECT_EQ(entries(pane), (std::vector<std::string>{"Blink state", "Masked state", "Error state", "Off", "Manual",
                                                        "Automatic", "Value 4294967295"}));
}

TEST_F(multistatePane, ATypedNumberAddsAnEnabledStateEverywhere)
{
    fscreen* screen = loadFixture();
    select(*screen, {multistateText});
    CMultistatePropertiesPane pane;
    pane.setObject(&screen->getSelectionProperties(), screen);
    typeState(pane, "5");
    pane.commitEdits();
    EXPECT_TRUE(user.messages.empty());
    EXPECT_EQ(previewValues().multistateState, gstate::numbered);
    EXPECT_EQ(previewValues().multistateNumber, 5u);
    EXPECT_EQ(pane.itemText(stateList, pane.selectedItem(stateList)), "Value 5");
    // Six entries come before it: the three states without a number, then the smaller numbers in
    // ascending order.
    EXPECT_EQ(pane.selectedItem(stateList), 6);
    std::string saved = savedObjects();
    EXPECT_NE(saved.find("\t\tSTATE\t\t5\n"), std::string::npos) << saved;
    // The defaults know the number too, without taking it into use.
    const gstateAppearance* remembered = drawingDefaults().get<gpropMultistate>().findState(5);
    // Stops here when the state is missing, since the next line reads through the pointer.
    ASSERT_NE(remembered, nullptr);
    EXPECT_FALSE(remembered->enable.isTrue());

    // The word before the number may be in any case and be followed by more than one blank; the
    // entry still gets the usual form "Value 7".
    typeState(pane, "VALUE  7");
    pane.commitEdits();
    EXPECT_EQ(previewValues().multistateNumber, 7u);
    EXPECT_EQ(pane.itemText(stateList, pane.selectedItem(stateList)), "Value 7");
}

TEST_F(multistatePane, TypedTextsPickAnEntryByItsBeginningOrAreRefused)
{
    fscreen* screen = loadFixture();
    select(*screen, {multistateText});
    CMultistatePropertiesPane pane;
    pane.setObject(&screen->getSelectionProperties(), screen);
    // "err" matches the beginning of "Error state", entry 2, without regard to case.
    typeState(pane, "err");
    pane.commitEdits();
    EXPECT_EQ(pane.selectedItem(stateList), 2);
    EXPECT_EQ(previewValues().multistateState, gstate::error);

    // Starts with digits but is neither a whole number nor the beginning of an entry, so it is
    // refused and the selection stays on the error state.
    typeState(pane, "12ab");
    pane.commitEdits();
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0].text, "Please enter a number or a state into the combo box.");
    EXPECT_EQ(pane.selectedItem(stateList), 2);
    // Choosing which state to look at changes the preview only, not the station.
    EXPECT_FALSE(modified());
}

TEST_F(multistatePane, ChoosingARegisterForTheDefaultsRenamesTheNumberedStates)
{
    loadFixture();
    // The defaults hold the numbers of the station's indicators and one more.
    drawingDefaults().get<gpropMultistate>().ensureState(9, false);
    CMultistatePropertiesPane pane;
    pane.refillRegisterList();
    pane.setObject(&drawingDefaults(), nullptr);
    EXPECT_EQ(entries(pane), (std::vector<std::string>{"Blink state", "Masked state", "Error state", "Value 0", "Value 1",
                                                        "Value 2", "Value 9", "Value 4294967295"}));
    ASSERT_EQ(pane.itemCount(1389), 1);
    pick(pane, 1389, 0);
    // Only the names change, not the order: 9 and 4294967295 have no name in this register and
    // keep their "Value" texts.
    EXPECT_EQ(entries(pane), (std::vector<std::string>{"Blink state", "Masked state", "Error state", "Off", "Manual",
                                                        "Automatic", "Value 9", "Value 4294967295"}));
}

} // namespace

namespace {

TEST_F(multistatePane, NumberedStatesTakeTheirOwnWidth)
{
    fscreen* screen = loadFixture();
    select(*screen, {multistateSpline});
    CMultistatePropertiesPane pane;
    pane.setObject(&screen->getSelectionProperties(), screen);
    // The entry is found by its text because its place depends on which states the object has.
    int manual = -1;
    for (int i = 0; i < pane.itemCount(stateList); ++i) {
        if (pane.itemText(stateList, i) == "Manual")
            manual = i;
    }
    ASSERT_GE(manual, 0);
    pick(pane, stateList, manual);
    EXPECT_EQ(pane.controlText(1510), "3");
    typeNumber(pane, 1510, "4");
    pane.commitEdits();
    EXPECT_EQ(pane.controlText(1510), "4");
    // "Manual" is the name of value 1, so the new width has to stand in the block of STATE 1.
    EXPECT_NE(savedObjects().find("STATE\t\t1\n\t\t\tLINE_STYLE\tSOLID, 4, 00-00-FF"), std::string::npos)
        << savedObjects();
}

} // namespace
