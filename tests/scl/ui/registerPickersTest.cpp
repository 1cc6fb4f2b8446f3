/*
 * Runs the dialogs that add registers and paste a register tag over a small set of loaded
 * registers. Scripts queued in user.scripts act inside DoModal(), and the tests then read result()
 * and the stored settings. The paste test opens its dialog twice in a fixed order, as the second
 * opening starts from the settings the first one wrote.
 */
#include "sclUiFixture.h"

#include "platform/settingsStore.h"
#include "registers/registerTables.h"
#include "registers/registerTestSupport.h"
#include "scl/ui/CAddRegistersDialog.h"
#include "scl/ui/CPasteRegisterTagDialog.h"
#include "support/ui/pageHost.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

namespace {

using paste = CPasteRegisterTagDialog;

// Two bistate registers, an alarm and a status, the analog Level titled
// "Tank level" and the string register Text.
class registerPickersTest : public sclUiTest {
protected:
    void SetUp() override
    {
        // Level is the only register with a title, and the lists show "Tank level" in its place.
        // That text sorts between Status1 and Text, where the tag Level would come before Status1.
        for (const char* text : {"BISTATE_REG Alarm1\nLEVEL ALARM\nEND\n", "BISTATE_REG Status1\nLEVEL STATUS\nEND\n",
                                 "ANALOG_REG Level\nTITLE \"Tank level\"\nLEVEL LATCHING ALARM\nMAXIMUM 3\nEND\n",
                                 "STRING_REG Text\nEND\n"})
            loadRegister(text);
    }

    static gregister* reg(const char* tag) { return station::registers().find(tag); }
    static std::vector<std::string> items(CDialog& d, int id)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < d.itemCount(id); ++i)
            texts.emplace_back(d.itemText(id, i).view());
        return texts;
    }
};

TEST_F(registerPickersTest, AddRegistersListsWhatIsLeftAndReturnsTheSelection)
{
    CAddRegistersDialog all(false);
    all.setLeftOut(reg("Text"));
    // Registers already in result() are not offered again. Together with the one left out, this
    // brings four registers down to two.
    all.result().push_back(reg("Status1"));
    user.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Add Registers");
        EXPECT_EQ(items(d, CAddRegistersDialog::listId), (std::vector<std::string>{"Alarm1", "Tank level"}));
        EXPECT_FALSE(d.isControlEnabled(IDOK));
        auto* list = dynamic_cast<QAbstractItemView*>(d.control(CAddRegistersDialog::listId));
        // Selected from the bottom up, but the result is expected in row order. Select adds to the
        // selection without clearing it, so both rows stay selected.
        for (int row : {1, 0})
            list->selectionModel()->select(list->model()->index(row, 0), QItemSelectionModel::Select);
        EXPECT_TRUE(d.isControlEnabled(IDOK));
        d.sendCommand(IDOK);
    });
    ASSERT_EQ(all.DoModal(), IDOK);
    // The selection replaces what result() held before, so Status1 is no longer in it.
    EXPECT_EQ(all.result(), (std::vector<gregister*>{reg("Alarm1"), reg("Level")}));

    // Only alarms, all of them already chosen.
    CAddRegistersDialog alarms(true);
    alarms.result() = {reg("Alarm1"), reg("Level")};
    // No script is queued: with nothing left to offer, DoModal() brings up the message and returns
    // by itself, leaving result() as it was.
    EXPECT_EQ(alarms.DoModal(), IDCANCEL);
    EXPECT_EQ(user.lastMessage().promptId, 10295);
    EXPECT_EQ(alarms.result().size(), 2u);
}

TEST_F(registerPickersTest, PasteRegisterTagRemembersItsChoice)
{
    user.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(items(d, paste::listId), (std::vector<std::string>{"Alarm1", "Status1", "Tank level", "Text"}));
        EXPECT_FALSE(d.isControlEnabled(IDOK));
        // All four classes start out shown, so one click on each box empties the list.
        for (int id : {paste::bistateId, paste::digitalId, paste::analogId, paste::stringId})
            clickButton(d, id);
        EXPECT_EQ(d.itemCount(paste::listId), 0);
        EXPECT_FALSE(d.isControlEnabled(IDOK));
        // Sending the command does not go through the disabled button, so the dialog itself must
        // refuse OK without a selection.
        d.sendCommand(IDOK);
        EXPECT_FALSE(d.hasEnded());
        clickButton(d, paste::analogId);
        d.selectItem(paste::listId, 0);
        EXPECT_TRUE(d.isControlEnabled(IDOK));
        d.sendCommand(IDOK);
    });
    {
        CPasteRegisterTagDialog dialog;
        ASSERT_EQ(dialog.DoModal(), IDOK);
        // The result is the tag in quotes, not the title shown in the list; the setting below
        // holds it without quotes.
        EXPECT_EQ(dialog.result().view(), "\"Level\"");
    }
    EXPECT_EQ(profileString("Settings\\Paste Dialogs", "Register", "").view(), "Level");
    // The default is 1, so 0 can only come from a stored value.
    EXPECT_EQ(profileInt("Settings\\Paste Dialogs", "ShowBistateRegisters", 1), 0);

    // Reopened: the last choice is selected while its class is shown; a
    // click on a class box keeps it.
    user.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(items(d, paste::listId), (std::vector<std::string>{"Tank level"}));
        EXPECT_EQ(d.selectedItem(paste::listId), 0);
        // Showing the string registers adds Text below "Tank level", so the selected row keeps
        // index 0.
        clickButton(d, paste::stringId);
        EXPECT_EQ(d.selectedItem(paste::listId), 0);
        dynamic_cast<QAbstractItemView*>(d.control(paste::listId))->clearSelection();
        d.sendCommand(IDCANCEL);
    });
    {
        CPasteRegisterTagDialog dialog;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    // Getting the default back means that no register is remembered any more: the cleared
    // selection is saved even on Cancel, and so is the box ticked for string registers.
    EXPECT_EQ(profileString("Settings\\Paste Dialogs", "Register", "none").view(), "none");
    EXPECT_EQ(profileInt("Settings\\Paste Dialogs", "ShowStringRegisters", 0), 1);
}

} // namespace
