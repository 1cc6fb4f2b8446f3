/*
 * Plays a user who presses the bistate or the string button of the register type dialog, then OK,
 * and checks what the dialog answers.
 */
#include "registerDialogFixture.h"

#include "registers/ui/CSelectRegisterTypeDialog.h"

namespace {

using registerPickersTest = registerDialogTest;

TEST_F(registerPickersTest, SelectRegisterTypeAnswersTheChoice)
{
    for (int id : {CSelectRegisterTypeDialog::bistateId, CSelectRegisterTypeDialog::stringId}) {
        CSelectRegisterTypeDialog choice;
        user.scripts.push_back([id](CDialog& d) {
            EXPECT_TRUE(d.isChecked(CSelectRegisterTypeDialog::bistateId));
            clickButton(d, id);
            d.sendCommand(IDOK);
        });
        ASSERT_EQ(choice.DoModal(), IDOK);
        // The answer is an index: 0 for bistate, 3 for string.
        EXPECT_EQ(choice.choice(), id == CSelectRegisterTypeDialog::bistateId ? 0 : 3);
    }
}

} // namespace
