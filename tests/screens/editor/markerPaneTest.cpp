/*
 * Exercises CMarkerPropertiesPane and the label and lines dialog it opens, comparing what the
 * controls show with the marker's block in the saved station text. A test opens the pane on chosen
 * fixture markers, picks a state and edits it. Where the dialog is involved, scripts are queued
 * first, because the pane's command runs the dialog and the scripts play the user inside it. The
 * recorded messages then tell which input was refused or asked about.
 */
#include "registers/registerTables.h"
#include "screens/editor/CLabelAndLinesDialog.h"
#include "screens/editor/CMarkerPropertiesPane.h"
#include "screens/model/gdrawingProperties.h"
#include "screens/model/gpreviewValues.h"

#include "screens/editor/paneTestSupport.h"

#include <QPlainTextEdit>

using namespace paneTests;

namespace {

constexpr int rectangle = 3, pumpMarker = 20, staticMarker = 21;
constexpr int stateList = 1459, enableBox = 1249, labelAndLines = 2130, imageList = 1279;

// The saved block of the marker whose bounds start so.
std::string markerBlock(const std::string& saved, const char* bounds)
{
    // The bounds identify the marker, so they must be unique in the saved text. Without a match
    // the result is an empty string, which the tests print on failure.
    size_t at = saved.find(bounds);
    if (at == std::string::npos)
        return "";
    // Searching backwards from the bounds finds the header of the marker that holds them, not that
    // of a later one.
    size_t begin = saved.rfind("\tMARKER\n", at);
    // Exactly one tab before END matches the marker's own end; the END of a block nested deeper
    // has more tabs and is passed over.
    size_t end = saved.find("\n\tEND\n", at);
    return saved.substr(begin, end - begin);
}

class markerPane : public paneTest {
protected:
    // Fills the register lists before the object is set, because setObject chooses among entries
    // that are already there. The screen is returned for tests that change the selection later and
    // set the object again.
    fscreen* open(std::initializer_list<int> places, CMarkerPropertiesPane& pane)
    {
        fscreen* screen = loadFixture();
        pane.refillRegisterList();
        select(*screen, places);
        pane.setObject(&screen->getSelectionProperties(), screen);
        return screen;
    }
};

// The bar refills the lists of a pane that shows a selection after every
// register edit: the static-marker entry stays first, the selection stays,
// and the coordinate lists hold the analog registers' parts.
TEST_F(markerPane, ARefillKeepsTheStaticMarkerFirstAndTheSelection)
{
    CMarkerPropertiesPane pane;
    fscreen* screen = open({staticMarker}, pane);
    // open() filled the lists once already, so this second fill meets a pane that shows a
    // selection.
    pane.refillRegisterList();
    auto* registers = pane.controlAs<QComboBox>(CMarkerPropertiesPane::registerList);
    EXPECT_EQ(registers->count(), 6); // the entry and five registers
    EXPECT_EQ(registers->currentIndex(), 0);
    EXPECT_EQ(pane.itemText(CMarkerPropertiesPane::registerList, 0), "<Static marker>");
    // A null pointer as item data sets the static entry apart from the others, which carry their
    // register.
    EXPECT_EQ(registers->itemData(0).value<void*>(), nullptr);

    select(*screen, {pumpMarker});
    pane.setObject(&screen->getSelectionProperties(), screen);
    pane.refillRegisterList();
    // Comparing the pointer rather than the text proves that the entry stands for the register
    // itself, whatever title it shows.
    EXPECT_EQ(registers->itemData(registers->currentIndex()).value<void*>(), station::registers().find("Pump"));
    auto* x = pane.controlAs<QComboBox>(CMarkerPropertiesPane::xRegisterList);
    ASSERT_EQ(x->count(), 2);
    EXPECT_EQ(pane.itemText(CMarkerPropertiesPane::xRegisterList, 0), "Flow");
    EXPECT_EQ(pane.itemText(CMarkerPropertiesPane::xRegisterList, 1), "Tank level");
    // The marker's X coordinate uses Level, which is listed by its title "Tank level" and so sits
    // at 1, after "Flow".
    EXPECT_EQ(x->currentIndex(), 1);
    // Unlike the register list, the coordinate lists carry the analog supplement of a register,
    // not the register.
    EXPECT_EQ(x->itemData(0).value<void*>(), station::registers().find("Flow")->getAnalogSupplement());
    EXPECT_EQ(x->itemData(1).value<void*>(), station::registers().find("Level")->getAnalogSupplement());

    // Back on the static marker, picking the entry keeps it static.
    select(*screen, {staticMarker});
    pane.setObject(&screen->getSelectionProperties(), screen);
    pick(pane, CMarkerPropertiesPane::registerList, 0);
    EXPECT_EQ(registers->currentIndex(), 0);
    // A static marker is saved without a REGISTER line, so picking the first entry must not write
    // one.
    EXPECT_EQ(markerBlock(savedObjects(), "BOUNDS\t\t560, 450").find("\tREGISTER"), std::string::npos);
}

TEST_F(markerPane, MixedRegistersLeaveEveryRecordUsable)
{
    CMarkerPropertiesPane pane;
    open({pumpMarker, staticMarker}, pane);
    // One marker has a register and the other has none, so no entry fits both and nothing is
    // selected.
    EXPECT_EQ(pane.selectedItem(1389), -1);
    EXPECT_FALSE(pane.isControlShown(enableBox)); // the static record first
    pick(pane, stateList, 1);
    EXPECT_TRUE(pane.isControlShown(enableBox));
    // One marker with a register is enough to make the state records editable for the whole
    // selection.
    EXPECT_TRUE(pane.isControlEnabled(enableBox));
    EXPECT_TRUE(pane.isControlEnabled(labelAndLines));
    // The static look stays the static marker's to edit.
    pick(pane, stateList, 0);
    EXPECT_FALSE(pane.isControlShown(enableBox));
    EXPECT_TRUE(pane.isControlEnabled(labelAndLines));
    EXPECT_TRUE(pane.isControlEnabled(imageList));
}

TEST_F(markerPane, StateRecordsOfMarkersWithoutRegisterAreNotUsable)
{
    CMarkerPropertiesPane pane;
    open({staticMarker}, pane);
    EXPECT_EQ(pane.itemText(1389, pane.selectedItem(1389)), "<Static marker>");
    // With only a static marker selected, the same kind of state record can be looked at but not
    // edited, in contrast to the mixed selection above.
    pick(pane, stateList, 2);
    EXPECT_EQ(checkState(pane, enableBox), Qt::Unchecked);
    EXPECT_FALSE(pane.isControlEnabled(enableBox));
    EXPECT_FALSE(pane.isControlEnabled(labelAndLines));
    EXPECT_FALSE(pane.isControlEnabled(imageList));
}

TEST_F(markerPane, AnEnabledErrorStateTakesTheOffStatesShape)
{
    CMarkerPropertiesPane pane;
    open({pumpMarker}, pane);
    // The error state starts out disabled for this marker; its box can be ticked, though, because
    // the marker has a register.
    pick(pane, stateList, 5);
    ASSERT_TRUE(pane.isControlEnabled(enableBox));
    EXPECT_EQ(checkState(pane, enableBox), Qt::Unchecked);
    clickButton(pane, enableBox);
    EXPECT_EQ(checkState(pane, enableBox), Qt::Checked);
    std::string block = markerBlock(savedObjects(), "BOUNDS\t\t440, 450");
    // The image is searched for from here on, so a "valve" belonging to an earlier state of the
    // block does not count.
    size_t error = block.find("ERROR_STATE");
    ASSERT_NE(error, std::string::npos) << block;
    EXPECT_NE(block.find("IMAGE\t\tvalve", error), std::string::npos) << block;
}

TEST_F(markerPane, ObjectsWithoutMarkersDisableTheCoordinates)
{
    CMarkerPropertiesPane pane;
    open({rectangle}, pane);
    // A rectangle has no marker properties, so the register, coordinate and scale controls all
    // have nothing to act on.
    for (int id : {1389, 1391, 2132, 1390, 2131, 2097, 1720})
        EXPECT_FALSE(pane.isControlEnabled(id)) << id;
}

TEST_F(markerPane, ScaleEditsAreCheckedAndGoToTheCoordinateRegisters)
{
    CMarkerPropertiesPane pane;
    open({pumpMarker}, pane);
    // The unfinished exponent is refused at the commit with a message that names the field.
    typeNumber(pane, 1721, "1e");
    pane.commitEdits();
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0].text, "The right value you entered is not a valid number.");
    typeNumber(pane, 1721, "80");
    pane.commitEdits();
    // The scale ends are saved left to right after the value's name: the left 0 stays and 80
    // replaces the right end, 100.
    EXPECT_NE(savedObjects().find("X_COORDINATE\tLevel, VALUE, 0, 80"), std::string::npos) << savedObjects();
}

// Each entry of the X and Y Value lists stores the value it names.
TEST_F(markerPane, ValueChoicesStoreTheValueTheyName)
{
    CMarkerPropertiesPane pane;
    open({pumpMarker}, pane);
    // The picks add up on one marker, so no list is given the same entry twice in a row. X starts
    // at VALUE and goes through entries 1, 2 and 0, which makes each expected line the work of its
    // own pick and not a leftover. The scale numbers must stay as they are throughout, 0, 100 for
    // X and 100, 0 for Y.
    constexpr int x = CMarkerPropertiesPane::xValueList, y = CMarkerPropertiesPane::yValueList;
    struct {
        int list;
        int item;
        const char* line;
    } const picks[] = {
        {x, 1, "X_COORDINATE\tLevel, MINIMUM, 0, 100"}, {x, 2, "X_COORDINATE\tLevel, MAXIMUM, 0, 100"},
        {x, 0, "X_COORDINATE\tLevel, VALUE, 0, 100"},   {y, 2, "Y_COORDINATE\tFlow, MAXIMUM, 100, 0"},
        {y, 0, "Y_COORDINATE\tFlow, VALUE, 100, 0"},    {y, 1, "Y_COORDINATE\tFlow, MINIMUM, 100, 0"},
    };
    for (const auto& p : picks) {
        pick(pane, p.list, p.item);
        std::string block = markerBlock(savedObjects(), "BOUNDS\t\t440, 450");
        EXPECT_NE(block.find(p.line), std::string::npos) << p.line << "\n" << block;
    }
}

TEST_F(markerPane, LabelLinesAreStoredWithACarriageReturnAndSizesAreChecked)
{
    CMarkerPropertiesPane pane;
    fscreen* screen = open({pumpMarker}, pane);
    pick(pane, stateList, 2); // On state, with its label
    // Size 6 is refused, so OK leaves the dialog open and the next script goes on in the same
    // dialog. That is why three scripts in this test make only two dialogs at the end.
    user.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(d.controlText(CLabelAndLinesDialog::textField), "Now: %");
        auto* size = d.controlAs<QLineEdit>(CLabelAndLinesDialog::sizeField);
        size->selectAll();
        typeText(size, QStringLiteral("6"));
        d.sendCommand(IDOK);
    });
    user.scripts.push_back([](CDialog& d) {
        auto* size = d.controlAs<QLineEdit>(CLabelAndLinesDialog::sizeField);
        // Selecting the text first makes the typing replace the old size instead of adding digits
        // to it.
        size->selectAll();
        typeText(size, QStringLiteral("16"));
        d.controlAs<QPlainTextEdit>(CLabelAndLinesDialog::textField)->setPlainText(QStringLiteral("Now:\n%"));
        d.sendCommand(IDOK);
    });
    // Runs the dialog to its end, so both scripts have to be queued by now.
    pane.sendCommand(labelAndLines);
    ASSERT_FALSE(user.messages.empty());
    EXPECT_EQ(user.messages[0].promptId, 10332);
    std::string block = markerBlock(savedObjects(), "BOUNDS\t\t440, 450");
    // The line break typed as a line feed is saved as the two characters backslash and r, which
    // keeps the text on one line of the file.
    EXPECT_NE(block.find("TEXT\t\t\"Now:\\r%\""), std::string::npos) << block;
    EXPECT_NE(block.find("ALTERNATE, NORMAL, 16, LEFT"), std::string::npos) << block;

    // Reopened, the two lines come back.
    user.scripts.push_back([](CDialog& d) {
        // The saved backslash and r are shown as a carriage return and line feed, the form
        // controlText gives for two lines.
        EXPECT_EQ(d.controlText(CLabelAndLinesDialog::textField), "Now:\r\n%");
        d.sendCommand(IDCANCEL);
    });
    // Setting the object again makes the pane read the stored label anew before the dialog is
    // reopened.
    pane.setObject(&screen->getSelectionProperties(), screen);
    pane.sendCommand(labelAndLines);
    EXPECT_EQ(user.dialogs.size(), 2u);
}

} // namespace

namespace {

// Changes applied are not asked about again when another state is chosen.
TEST_F(markerPane, AppliedChangesAreNotAskedAboutAgain)
{
    CMarkerPropertiesPane pane;
    open({pumpMarker}, pane);
    pick(pane, stateList, 2);
    user.scripts.push_back([this](CDialog& d) {
        auto* size = d.controlAs<QLineEdit>(CLabelAndLinesDialog::sizeField);
        size->selectAll();
        typeText(size, QStringLiteral("12"));
        d.sendCommand(CLabelAndLinesDialog::applyButton);
        // Only the signal is sent, which is what the dialog hears when the user chooses a state.
        // With unapplied changes it would ask first; after Apply it must not.
        emit d.controlAs<QComboBox>(CLabelAndLinesDialog::stateList)->activated(0);
        EXPECT_TRUE(user.messages.empty()) << user.lastMessage().text;
        // Cancel drops only what came after Apply, so the size 12 is still found in the saved
        // block below.
        d.sendCommand(IDCANCEL);
    });
    pane.sendCommand(labelAndLines);
    std::string block = markerBlock(savedObjects(), "BOUNDS\t\t440, 450");
    EXPECT_NE(block.find("ALTERNATE, NORMAL, 12, LEFT"), std::string::npos) << block;
}

TEST_F(markerPane, TheLabelTakesTheColourChosen)
{
    CMarkerPropertiesPane pane;
    open({pumpMarker}, pane);
    pick(pane, stateList, 2);
    // Queued before the colour script, since the label dialog opens first and the colour dialog
    // opens from within it. In the other order each script would meet the wrong dialog.
    user.scripts.push_back([](CDialog& d) {
        d.sendCommand(CLabelAndLinesDialog::colourButton);
        d.sendCommand(IDOK);
    });
    // A COLORREF keeps red in its lowest byte: 0x563412 is red 12, green 34, blue 56, saved as
    // 12-34-56.
    chooseColourNext(0x563412);
    pane.sendCommand(labelAndLines);
    std::string block = markerBlock(savedObjects(), "BOUNDS\t\t440, 450");
    EXPECT_NE(block.find("STYLE\t\tALTERNATE, NORMAL, 14, LEFT, 12-34-56"), std::string::npos) << block;
}

TEST_F(markerPane, LineWidthsAreCheckedOnlyWhileTheirLineIsOn)
{
    CMarkerPropertiesPane pane;
    open({pumpMarker}, pane);
    pick(pane, stateList, 2);
    // The question comes up while the dialog is running, so its answer has to be waiting
    // beforehand.
    user.answers.push_back(ganswer::cancel);
    user.scripts.push_back([](CDialog& d) {
        // The trace is on: a width of 0 is refused.
        auto* width = d.controlAs<QLineEdit>(1510);
        width->selectAll();
        typeText(width, QStringLiteral("0"));
        d.sendCommand(CLabelAndLinesDialog::applyButton);
        // The Y leader is off: its width is not looked at.
        auto* yWidth = d.controlAs<QLineEdit>(1512);
        // Apply checks widths only for lines that are on; the single refusal expected below comes
        // from the trace.
        EXPECT_FALSE(yWidth->isEnabled());
        width->selectAll();
        typeText(width, QStringLiteral("3"));
        // Changing the state asks first; Cancel stays on the state.
        auto* states = d.controlAs<QComboBox>(CLabelAndLinesDialog::stateList);
        // The box is moved as well as the signal sent, as with a real choice, so the expectation
        // of 2 shows that Cancel puts the old state back.
        states->setCurrentIndex(1);
        emit states->activated(1);
        EXPECT_EQ(states->currentIndex(), 2);
        // Cancelling the change of state must not throw away the width typed for the current one;
        // OK then stores it as "SOLID, 3".
        EXPECT_EQ(d.controlText(1510), "3");
        d.sendCommand(IDOK);
    });
    pane.sendCommand(labelAndLines);
    ASSERT_EQ(user.messages.size(), 2u);
    // Messages are kept in the order they appeared: the refused width first, then the question
    // about the unsaved change.
    EXPECT_EQ(user.messages[0].promptId, 10353);
    EXPECT_EQ(user.messages[1].promptId, 10345);
    // The state left in the dialog is also the one previewed, so a cancelled switch must not move
    // the preview.
    EXPECT_EQ(previewValues().markerState, gstate::on);
    EXPECT_NE(markerBlock(savedObjects(), "BOUNDS\t\t440, 450").find("LINE\t\tSOLID, 3, 00-00-FF"), std::string::npos)
        << savedObjects();
}

// The label's register shows as chosen when the dialog opens and again when
// the register button is chosen after the title one, and OK keeps it.
TEST_F(markerPane, TheLabelsRegisterIsShownChosenAndKept)
{
    CMarkerPropertiesPane pane;
    open({pumpMarker}, pane);
    pick(pane, stateList, 2);
    // The label has a register of its own, "Status", apart from the marker's register "Pump".
    user.scripts.push_back([](CDialog& d) {
        auto* registers = d.controlAs<QComboBox>(CLabelAndLinesDialog::registerList);
        EXPECT_TRUE(d.isChecked(CLabelAndLinesDialog::registerButton));
        EXPECT_EQ(registers->currentText(), "Status");
        d.sendCommand(CLabelAndLinesDialog::titleButton);
        // The title button clears the choice in the list, so the dialog must remember the register
        // elsewhere to bring it back with the register button.
        EXPECT_EQ(registers->currentIndex(), -1);
        d.sendCommand(CLabelAndLinesDialog::registerButton);
        EXPECT_EQ(registers->currentText(), "Status");
        EXPECT_TRUE(d.isControlEnabled(CLabelAndLinesDialog::registerList));
        d.sendCommand(IDOK);
    });
    pane.sendCommand(labelAndLines);
    std::string block = markerBlock(savedObjects(), "BOUNDS\t\t440, 450");
    EXPECT_NE(block.find("LABEL\t\tStatus"), std::string::npos) << block;
}

TEST_F(markerPane, AnEmptiedLabelStoresNoTextAndStringRegistersAreNeededForTheValue)
{
    CMarkerPropertiesPane pane;
    open({pumpMarker}, pane);
    pick(pane, stateList, 2);
    user.scripts.push_back([](CDialog& d) {
        // Emptying the text takes effect at once: font and size have nothing to act on and are
        // disabled before OK is sent.
        d.controlAs<QPlainTextEdit>(CLabelAndLinesDialog::textField)->setPlainText(QString());
        EXPECT_FALSE(d.isControlEnabled(CLabelAndLinesDialog::fontList));
        EXPECT_FALSE(d.isControlEnabled(CLabelAndLinesDialog::sizeField));
        d.sendCommand(CLabelAndLinesDialog::titleButton);
        // A title comes from no chosen register, so the list is closed to the user while the title
        // button is on.
        EXPECT_FALSE(d.isControlEnabled(CLabelAndLinesDialog::registerList));
        d.sendCommand(IDOK);
    });
    pane.sendCommand(labelAndLines);
    std::string block = markerBlock(savedObjects(), "BOUNDS\t\t440, 450");
    // Both the text and the label's register have to disappear from the block, the first through
    // the emptied field and the second through the title button.
    EXPECT_EQ(block.find("Now: %"), std::string::npos) << block;
    EXPECT_EQ(block.find("LABEL\t\tStatus"), std::string::npos) << block;
}

} // namespace
