/*
 * Checks the pane that edits what a control on a screen does when used: run a program, show a
 * screen or show a screen of another station. A test selects objects of the fixture screen, hands
 * their gathered properties to the pane, works its controls, and then looks for the outcome in the
 * text the objects are saved as. The drawing defaults are edited through the same pane, with no
 * screen given.
 */
#include "screens/editor/CControlPropertiesPane.h"
#include "screens/editor/CSetNetworkScreenDialog.h"
#include "screens/model/gdrawingProperties.h"
#include "screens/model/screenTables.h"

#include "screens/editor/paneTestSupport.h"

#include <QPlainTextEdit>

using namespace paneTests;

namespace {

// Places of objects on the fixture screen, as open() takes them; the constants below are ids of
// controls in the pane.
constexpr int programControl = 0, screenControl = 22, networkControl = 23;
constexpr int programList = 1384, screenList = 1421, argumentsButton = 1030, captionField = 1150;

int itemNamed(CDialog& pane, int id, const char* text)
{
    for (int i = 0; i < pane.itemCount(id); ++i) {
        if (pane.itemText(id, i) == text)
            return i;
    }
    return -1;
}

// The search resumes one character after each hit, so overlapping hits count: "aa" is found twice
// in "aaa".
size_t occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class controlPane : public paneTest {
protected:
    // Loads the fixture only if "Overview" is not there yet, so a test may load it earlier or call
    // this again. The lists are filled before setObject, so that the rows for the objects' targets
    // exist when it shows them.
    fscreen* open(std::initializer_list<int> places, CControlPropertiesPane& pane)
    {
        fscreen* screen = station::screens().find("Overview");
        if (!screen)
            screen = loadFixture();
        pane.refillProgramList();
        pane.refillScreenList();
        select(*screen, places);
        pane.setObject(&screen->getSelectionProperties(), screen);
        return screen;
    }
};

TEST_F(controlPane, MixedActionsShowNoTargetAndAProgramGoesToBoth)
{
    CControlPropertiesPane pane;
    open({programControl, screenControl}, pane);
    EXPECT_EQ(pane.selectedItem(programList), -1);
    EXPECT_EQ(pane.selectedItem(screenList), -1);
    EXPECT_TRUE(pane.isControlEnabled(programList));
    EXPECT_TRUE(pane.isControlEnabled(screenList));

    pick(pane, programList, itemNamed(pane, programList, "Ack"));
    EXPECT_EQ(pane.itemText(programList, pane.selectedItem(programList)), "Ack");
    std::string saved = savedObjects();
    // Two hits, one for each selected control: the one that had shown "Detail" now runs the
    // program too, and its old target is gone from the saved text.
    EXPECT_EQ(occurrences(saved, "\t\t\tPROGRAM\t\tAck\n"), 2u) << saved;
    EXPECT_EQ(saved.find("SCREEN\t\tDetail"), std::string::npos);
}

TEST_F(controlPane, CaptionLinesAreStoredWithOneCarriageReturn)
{
    CControlPropertiesPane pane;
    fscreen* screen = open({screenControl}, pane);
    EXPECT_EQ(pane.itemText(screenList, pane.selectedItem(screenList)), "Detail");
    EXPECT_EQ(pane.controlText(captionField), "Details");

    pane.controlAs<QPlainTextEdit>(captionField)->setPlainText(QStringLiteral("Go\nnow"));
    // The line break changes form twice: typed as \n, it is saved as a single carriage return,
    // written as a backslash and an r, and comes back into the field as \r\n.
    EXPECT_NE(savedObjects().find("CAPTION\t\t\"Go\\rnow\""), std::string::npos) << savedObjects();
    pane.setObject(&screen->getSelectionProperties(), screen);
    EXPECT_EQ(pane.controlText(captionField), "Go\r\nnow");
}

// The box changes the selected control: gathered again from the objects,
// the selection has the screen's colour, and so does the saved control.
TEST_F(controlPane, ScreenColourGoesToTheControl)
{
    CControlPropertiesPane pane;
    fscreen* screen = open({screenControl}, pane);
    ASSERT_EQ(checkState(pane, CControlPropertiesPane::screenColourBox), Qt::Unchecked);
    clickButton(pane, CControlPropertiesPane::screenColourBox);
    select(*screen, {screenControl});
    EXPECT_EQ(screen->getSelectionProperties().get<gpropControl>().screenColour.get(), 1);
    EXPECT_TRUE(savedHas("CAPTION\t\tDetails\n\t\tSCREEN_COLOR\tYES\n")) << savedObjects();
}

TEST_F(controlPane, NetworkScreenComesFromItsDialog)
{
    CControlPropertiesPane pane;
    open({networkControl}, pane);
    EXPECT_EQ(pane.controlText(1329), "North");
    EXPECT_EQ(pane.controlText(1328), "Main screen");
    // Has to be queued before command 1430, which opens the dialog; with no script waiting the
    // dialog would be cancelled and "North" would stay.
    user.scripts.push_back([](CDialog& d) {
        d.setControlText(CSetNetworkScreenDialog::stationId, "South");
        d.setControlText(CSetNetworkScreenDialog::screenId, "Pumps");
        d.sendCommand(IDOK);
    });
    pane.sendCommand(1430);
    EXPECT_EQ(pane.controlText(1329), "South");
    EXPECT_NE(savedObjects().find("STATION\t\tSouth\n\t\tSCREEN\t\tPumps"), std::string::npos) << savedObjects();
}

TEST_F(controlPane, DefaultsEnableArgumentsOnlyForProgramsAndCancelChangesNothing)
{
    loadFixture();
    CControlPropertiesPane pane;
    pane.refillProgramList();
    pane.refillScreenList();
    pane.setObject(&drawingDefaults(), nullptr);
    pick(pane, screenList, itemNamed(pane, screenList, "Detail"));
    EXPECT_FALSE(pane.isControlEnabled(argumentsButton));
    EXPECT_EQ(drawingDefaults().get<gpropControl>().action.get(), 2);
    pick(pane, programList, itemNamed(pane, programList, "Start"));
    EXPECT_TRUE(pane.isControlEnabled(argumentsButton));
    // A control has one target, so picking a program takes away the screen picked before.
    EXPECT_EQ(pane.selectedItem(screenList), -1);

    CControlPropertiesPane selectionPane;
    fscreen* screen = open({programControl}, selectionPane);
    ASSERT_TRUE(selectionPane.isControlEnabled(argumentsButton));
    // Cleared after the loading and selecting, so that modified() tells only of the cancelled
    // dialog.
    clearModified();
    selectionPane.sendCommand(argumentsButton); // no script: the dialog is cancelled
    EXPECT_FALSE(modified());
    EXPECT_NE(savedObjects().find("ARGUMENT\tSpeed, 2.5"), std::string::npos);
    // The two are Speed and 2.5, as in the saved ARGUMENT line above.
    EXPECT_EQ(screen->getSelectionProperties().get<gpropControl>().arguments.size(), 2);
}

} // namespace
