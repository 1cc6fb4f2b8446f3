/*
 * Drives the dialogs that make and edit the parameters of a SABus command: number, string,
 * boolean, bits and set of strings. Each test fills in controls, presses OK and expects either the
 * number of the message that refuses the input or a closed dialog with a parameter to take. Since
 * a dialog reports one fault at a time, the tests mend the fields one by one, and the sequence of
 * message numbers fixes the order of the checks. The first argument of opened is the parameter to
 * show and the second the one to change; with null as the second, the dialog makes a new one.
 */
#include "sabusUiFixture.h"

#include "sabus/gsabusParameterKinds.h"
#include "sabus/ui/CSabusParameterDialogs.h"

namespace {

class parameterDialogs : public sabusUi {
protected:
    // Passes ownership of the new parameter to the caller. It is for dialogs that create; an edit
    // changes the parameter it was given, so those tests press OK themselves.
    static std::unique_ptr<gsabusParameter> accept(CSabusParameterDialogBase& d)
    {
        d.sendCommand(IDOK);
        EXPECT_TRUE(d.hasEnded());
        return d.takeCreated();
    }
    // Presses OK and answers the message it showed, 0 when it closed.
    int refusal(CDialog& d)
    {
        // Old messages are cleared so that the number returned can only come from this press of
        // OK.
        user.messages.clear();
        d.sendCommand(IDOK);
        return d.hasEnded() ? 0 : lastMessageId();
    }
};

// The checks run in the order variable, factor, offset, width. A number variable takes a plain
// name, so one ending in $ is refused.
TEST_F(parameterDialogs, NumberDefaultsChecksAndBase)
{
    using dialog = CEditSabusNumberParameterDialog;
    auto d = opened<dialog>(nullptr, nullptr);
    EXPECT_EQ(d->windowTitle().toStdString(), "New Number Parameter");
    // No fixed width: the width and its label are grey.
    EXPECT_FALSE(d->isControlEnabled(dialog::widthLabelId));
    EXPECT_FALSE(d->isControlEnabled(dialog::widthId));
    EXPECT_EQ(refusal(*d), 10483);
    d->setControlText(dialog::variableId, "Name$");
    EXPECT_EQ(refusal(*d), 10096);
    EXPECT_TRUE(d->hasFocus(dialog::variableId));
    d->setControlText(dialog::variableId, "Speed");
    d->setControlText(dialog::factorId, "");
    EXPECT_EQ(refusal(*d), 10393);
    d->setControlText(dialog::factorId, "1");
    d->setControlText(dialog::offsetId, "-");
    EXPECT_EQ(refusal(*d), 10303);
    d->setControlText(dialog::offsetId, "0");
    d->setChecked(dialog::fixedWidthId, true);
    // With the box ticked a width is required and must be above 0.
    for (const char* width : {"", "0"}) {
        d->setControlText(dialog::widthId, width);
        EXPECT_EQ(refusal(*d), 10467) << width;
        EXPECT_TRUE(d->hasFocus(dialog::widthId)) << width;
    }
    // The refused "0" is still in the width field, but the field counts only while the box is
    // ticked, so OK now succeeds.
    d->setChecked(dialog::fixedWidthId, false);
    // Accepted as it opened: decimal, unsigned, no decimals, factor 1,
    // offset 0, no width.
    std::unique_ptr<gsabusParameter> made = accept(*d);
    // Factor 1 and offset 0 are the defaults and get no lines of their own.
    EXPECT_EQ(written(*made), "PARAMETER\tNUMBER\n\tVARIABLE\tSpeed\n\tFORMAT\t\t10, UNSIGNED, NO\nEND\n");

    // Hexadecimal takes the decimal choices away, and they are not stored.
    auto e = opened<dialog>(made.get(), made.get());
    // Signed and decimals are chosen while the base is still decimal, so that the check below can
    // tell values that were dropped from values that were never set.
    e->checkRadioButton(dialog::signedId, dialog::unsignedId, dialog::signedId);
    e->setChecked(dialog::allowDecimalsId, true);
    e->checkRadioButton(dialog::binaryId, dialog::hexadecimalId, dialog::hexadecimalId);
    for (int id : {dialog::signedId, dialog::unsignedId, dialog::allowDecimalsId})
        EXPECT_FALSE(e->isControlEnabled(id));
    e->setChecked(dialog::fixedWidthId, true);
    e->setControlText(dialog::widthId, "4");
    e->setControlText(dialog::factorId, "2.5");
    e->sendCommand(IDOK);
    auto& number = static_cast<gsabusNumberParameter&>(*made);
    EXPECT_EQ(number.getSigned() + number.getAllowDecimals(), 0);
    // Base 16 is followed directly by the width, without the sign and decimals words that base 10
    // writes.
    EXPECT_EQ(written(number), "PARAMETER\tNUMBER\n\tVARIABLE\tSpeed\n\tFACTOR\t\t2.5\n\tFORMAT\t\t16, 4\nEND\n");

    auto again = opened<dialog>(made.get(), nullptr);
    EXPECT_TRUE(again->isChecked(dialog::hexadecimalId));
    // The signed choice made before the switch to hexadecimal was not stored, so the dialog falls
    // back to unsigned.
    EXPECT_TRUE(again->isChecked(dialog::unsignedId));
    EXPECT_EQ(text(again->controlText(dialog::factorId)), "2.5");
    EXPECT_TRUE(again->isControlEnabled(dialog::widthId));
    EXPECT_TRUE(again->isControlEnabled(dialog::widthLabelId));
}

TEST_F(parameterDialogs, StringVariableAndPattern)
{
    using dialog = CEditSabusStringParameterDialog;
    auto d = opened<dialog>(nullptr, nullptr);
    EXPECT_FALSE(d->isControlEnabled(dialog::nameId));
    // Ticking the box is what enables the name field and makes a name required.
    d->setChecked(dialog::placeId, true);
    EXPECT_TRUE(d->isControlEnabled(dialog::nameId));
    EXPECT_EQ(refusal(*d), 10483);
    d->setControlText(dialog::nameId, "Name");
    // A string variable must end in $, the opposite of the rule for numbers. Only when the name is
    // good does the check reach the pattern, which is still empty.
    EXPECT_EQ(refusal(*d), 10108);
    d->setControlText(dialog::nameId, "Name$");
    EXPECT_EQ(refusal(*d), 10485);
    // The whole field is the pattern; one that may match nothing is refused.
    for (const char* bad : {"(#", "#*", "a|"}) {
        d->setControlText(dialog::patternId, bad);
        EXPECT_EQ(refusal(*d), 10486) << bad;
        EXPECT_TRUE(d->hasFocus(dialog::patternId));
    }
    // A name left in the disabled field is not stored.
    d->setChecked(dialog::placeId, false);
    // In the C++ literal this is a backslash followed by a t, not a tab. The dialog and the file
    // both keep the two characters as typed, and the leading space and the comma make the file put
    // quotes around the pattern.
    d->setControlText(dialog::patternId, " #+,\\t");
    std::unique_ptr<gsabusParameter> made = accept(*d);
    EXPECT_EQ(text(made->describe()), "\" #+,\\t\"");
    EXPECT_EQ(written(*made), "PARAMETER\tSTRING\n\tPATTERN\t\t\" #+,\\t\"\nEND\n");

    auto e = opened<dialog>(made.get(), made.get());
    EXPECT_EQ(text(e->controlText(dialog::patternId)), " #+,\\t");
    e->setChecked(dialog::placeId, true);
    e->setControlText(dialog::nameId, "Code$");
    e->sendCommand(IDOK);
    // Once a variable is set, the description shows its name instead of the pattern.
    EXPECT_EQ(text(made->describe()), "Code$");

    // Reopened, the variable shows in its field and a bare OK keeps it.
    std::string before = written(*made);
    auto again = opened<dialog>(made.get(), made.get());
    EXPECT_TRUE(again->isChecked(dialog::placeId));
    EXPECT_TRUE(again->isControlEnabled(dialog::nameId));
    EXPECT_EQ(text(again->controlText(dialog::nameId)), "Code$");
    EXPECT_EQ(refusal(*again), 0);
    EXPECT_EQ(written(*made), before);
}

// A boolean variable must end in %. After the name, the text for false is asked for before the
// text for true, so 10489 comes before 10488.
TEST_F(parameterDialogs, BooleanAsksForFalseFirst)
{
    using dialog = CEditSabusBooleanParameterDialog;
    auto d = opened<dialog>(nullptr, nullptr);
    d->setControlText(dialog::variableId, "On");
    EXPECT_EQ(refusal(*d), 10075);
    d->setControlText(dialog::variableId, "On%");
    EXPECT_EQ(refusal(*d), 10489);
    EXPECT_TRUE(d->hasFocus(dialog::falseId));
    d->setControlText(dialog::falseId, "off");
    EXPECT_EQ(refusal(*d), 10488);
    d->setControlText(dialog::trueId, "on");
    EXPECT_EQ(written(*accept(*d)), "PARAMETER\tBOOLEAN\n\tVARIABLE\tOn%\n\tFALSE\t\toff\n\tTRUE\t\ton\nEND\n");
}

TEST_F(parameterDialogs, BitsAreCheckedFromBitZero)
{
    using dialog = CEditSabusBitsParameterDialog;
    auto d = opened<dialog>(nullptr, nullptr);
    EXPECT_EQ(refusal(*d), 10484);
    // The controls of a bit have the id of bit 0 plus the number of the bit. Bits 2 and 4 both
    // lack a name here, and the focus on the name of bit 2 shows that the lower one is reported
    // first.
    d->setChecked(dialog::placeId + 2, true);
    d->setChecked(dialog::placeId + 4, true);
    EXPECT_EQ(refusal(*d), 10483);
    EXPECT_TRUE(d->hasFocus(dialog::nameId + 2));
    d->setControlText(dialog::nameId + 2, "Two");
    EXPECT_EQ(refusal(*d), 10075);
    d->setControlText(dialog::nameId + 2, "Two%");
    d->setControlText(dialog::nameId + 4, "Four%");
    std::unique_ptr<gsabusParameter> made = accept(*d);
    EXPECT_EQ(text(made->describe()), "2 booleans from bits");

    auto e = opened<dialog>(made.get(), made.get());
    EXPECT_TRUE(e->isChecked(dialog::placeId + 4));
    EXPECT_TRUE(e->isControlEnabled(dialog::nameId + 4));
    EXPECT_FALSE(e->isControlEnabled(dialog::nameId + 3));
    // The name "Four%" stays in its field, but an unticked bit is not stored, so only bit 2 is
    // written.
    e->setChecked(dialog::placeId + 4, false);
    e->sendCommand(IDOK);
    EXPECT_EQ(written(*made), "PARAMETER\tBIT FIELD\n\tVARIABLE\t2, Two%\nEND\n");
}

TEST_F(parameterDialogs, SetOfStringsNeedsAValueThenAName)
{
    using dialog = CEditSabusStringSetParameterDialog;
    auto d = opened<dialog>(nullptr, nullptr);
    EXPECT_EQ(d->windowTitle().toStdString(), "New Set Of Strings Parameter");
    EXPECT_EQ(refusal(*d), 10487);
    // The script has to be queued before the command, because the value dialog opens and closes
    // inside sendCommand.
    thenOk([](CDialog& v) { v.setControlText(CValueDataStringDialog::stringId, "zero"); });
    d->sendCommand(CValueStringList::newId);
    EXPECT_EQ(refusal(*d), 10483);
    d->setControlText(dialog::variableId, "Choice%");
    EXPECT_EQ(refusal(*d), 10096);
    d->setControlText(dialog::variableId, "Choice");
    // Only the text was typed in the value dialog, so the string goes to value 0.
    EXPECT_EQ(written(*accept(*d)), "PARAMETER\tSTRINGS\n\tVARIABLE\tChoice\n\tSTRING\t\t0, zero\nEND\n");
}

} // namespace
