/*
 * Runs the mask and parameter dialogs modally and checks what they show, what they refuse and what
 * they store. The script queued before DoModal() plays the user inside the dialog; the checks
 * after it read the stored object. A refused OK leaves the dialog open, so one script can provoke
 * a refusal, correct the field and press OK again.
 */
#include "legacy/legacyTables.h"
#include "legacy/ui/CEditDataMaskDialog.h"
#include "legacy/ui/CEditLegacyParameterDialog.h"
#include "legacyDialogFixture.h"

namespace {

using maskDialog = legacyDialogTest;
using parameterDialog = legacyDialogTest;
using D = CEditDataMaskDialog;
using P = CEditLegacyParameterDialog;

// Passing the same mask twice edits it. A null target makes a new mask, with the fields filled
// from the source if there is one. The result is null unless the dialog was closed with OK.
glegacyMask* runMask(glegacyMask* source, glegacyMask* target)
{
    CEditDataMaskDialog dialog(source, target, nullptr);
    return dialog.DoModal() == IDOK ? dialog.mask() : nullptr;
}

TEST_F(maskDialog, NewMaskNeedsATagAndAPattern)
{
    user.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(d.windowTitle(), "New Data Mask");
        EXPECT_EQ(d.controlText(D::bufferSizeId).view(), "40");
        EXPECT_EQ(d.controlText(D::timeoutId).view(), "1");
        EXPECT_FALSE(d.isControlEnabled(IDOK));
        EXPECT_TRUE(d.hasFocus(D::tagId));
        d.setControlText(D::tagId, "Reading");
        // The tag alone enables OK. The pattern is checked only when OK is pressed, which is why
        // the first press is refused and moves the focus there.
        EXPECT_TRUE(d.isControlEnabled(IDOK));
        d.sendCommand(IDOK);
        EXPECT_FALSE(d.hasEnded());
        EXPECT_TRUE(d.hasFocus(D::patternId));
        d.setControlText(D::patternId, "#+");
        d.setControlText(D::nameId, "Reading");
        d.sendCommand(IDOK);
    });
    glegacyMask* made = runMask(nullptr, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{"Please enter a pattern."}));
    EXPECT_EQ(station::legacyMasks().find("Reading"), made);
    // A name equal to the tag is not stored as a title.
    EXPECT_FALSE(made->hasTitle());
    EXPECT_EQ(made->getBufferSize(), 40);
    // The field is in seconds and the mask holds milliseconds: "1" becomes 1000.
    EXPECT_EQ(made->getTimeout().get(), 1000u);
    EXPECT_FALSE(made->prefix().isSet());
    EXPECT_TRUE(made->isComplete());
}

TEST_F(maskDialog, RefusedFieldsKeepTheDialogOpenAndTheMaskUnchanged)
{
    struct row {
        int field;
        const char* text;
        const char* message;
    };
    // The timeout rows lie just outside the range: 0.0005 s is half a millisecond, and 2147484 s
    // is 2147484000 ms, above 2147483647. "a|" and "a*" can match an empty text and get the same
    // message as an unclosed bracket.
    const row rows[] = {
        {D::bufferSizeId, "0", "Please enter a buffer size between 1 and 2147483647."},
        {D::bufferSizeId, "", "Please enter a buffer size between 1 and 2147483647."},
        {D::timeoutId, "0.0005", "Please enter a timeout between 0.001 and 2147483s."},
        {D::timeoutId, "2147484", "Please enter a timeout between 0.001 and 2147483s."},
        {D::timeoutId, "x", "Please enter a timeout between 0.001 and 2147483s."},
        {D::prefixId, "a{", "The prefix is not a valid regular expression"},
        {D::patternId, "(a", "The pattern is not a valid regular expression"},
        {D::suffixId, "(", "The suffix is not a valid regular expression"},
        {D::errorPatternId, "a|", "The error pattern is not a valid regular expression"},
        {D::prefixId, "a*", "The prefix is not a valid regular expression"},
    };
    glegacyMask* m = mask("M", "Title");
    for (const row& r : rows) {
        SCOPED_TRACE(r.text);
        // Cleared for each row, so that the comparison below also fails if a row raises a second
        // message.
        user.messages.clear();
        user.scripts.push_back([&r](CDialog& d) {
            d.setControlText(r.field, r.text);
            d.sendCommand(IDOK);
            EXPECT_FALSE(d.hasEnded());
            EXPECT_TRUE(d.hasFocus(r.field));
        });
        // The script ends without a successful OK, so the dialog returns something other than IDOK
        // and runMask() gives null.
        EXPECT_EQ(runMask(m, m), nullptr);
        EXPECT_EQ(messageTexts(), (std::vector<std::string>{r.message}));
    }
    // Checked once after all rows, since the same mask goes through each of them: a value stored
    // before a later field was refused would show up in this block.
    EXPECT_EQ(writtenBlock(*m), "MASK M\n\tTITLE\t\tTitle\n\tPATTERN2\t#\n\tBUFFER_SIZE\t8\n\tTIMEOUT\t\t1\nEND\n");
}

TEST_F(maskDialog, EditDuplicateAndTakenTag)
{
    glegacyMask* m = mask("M");
    ASSERT_EQ(feedLines(*station::legacyMasks().define("E"), "PREFIX \"\\x02\"\nPATTERN2 a{2}\nSUFFIX x\n"
                                                             "ERROR_PATTERN2 NAK\nBUFFER_SIZE 9\nTIMEOUT 2.5\nEND"),
              gload::finished);
    user.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Edit Data Mask");
        EXPECT_TRUE(isReadOnly(d, D::tagId));
        // E has no title, so editing shows its tag as the name.
        EXPECT_EQ(d.controlText(D::nameId).view(), "E");
        // The mask holds the single byte 2; the field shows it as an escape that can be typed.
        EXPECT_EQ(d.controlText(D::prefixId).view(), "\\x02");
        EXPECT_EQ(d.controlText(D::patternId).view(), "a{2}");
        EXPECT_EQ(d.controlText(D::timeoutId).view(), "2.5");
        EXPECT_TRUE(d.hasFocus(D::nameId));
        d.setControlText(D::nameId, "Echo");
        d.setControlText(D::suffixId, "");
        // The largest timeout: 2147483.647 s is 2147483647 ms, the upper limit to the millisecond.
        d.setControlText(D::timeoutId, "2147483.647");
        d.sendCommand(IDOK);
    });
    glegacyMask* e = station::legacyMasks().find("E");
    ASSERT_EQ(runMask(e, e), e);
    EXPECT_EQ(e->getTitle(false).view(), "Echo");
    // Emptying the field removes the suffix instead of storing an empty pattern.
    EXPECT_FALSE(e->suffix().isSet());
    EXPECT_EQ(e->getTimeout().get(), 2147483647u);

    // Duplicate of an untitled mask: an empty name; the source's tag is taken.
    user.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(d.windowTitle(), "New Data Mask");
        EXPECT_EQ(d.controlText(D::tagId).view(), "M");
        EXPECT_EQ(d.controlText(D::nameId).view(), "");
        EXPECT_FALSE(isReadOnly(d, D::tagId));
        // Refused because M exists. Unlike in editing, the tag can be written here, and the focus
        // returns to it.
        d.sendCommand(IDOK);
        EXPECT_TRUE(d.hasFocus(D::tagId));
        d.setControlText(D::tagId, "M2");
        d.sendCommand(IDOK);
    });
    glegacyMask* copy = runMask(m, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(user.lastMessage().text, "A mask with this tag already exsits. Please enter a different tag.");
    EXPECT_EQ(copy->getTag().view(), "M2");
    // The copy takes the fields the script left alone from M, here the buffer size of 8.
    EXPECT_EQ(copy->getBufferSize(), 8);
}

TEST_F(parameterDialog, DefaultValueShownAsTextOrHexAndKept)
{
    glegacyParameter* p = station::legacyParameters().define("Bell");
    // The literal is split because "\x07a" would be read as the one byte 7A. The length is given
    // as 2.
    p->setDefaultValue(gstrSlice("\x07" "a", 2));
    user.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Edit Parameter");
        EXPECT_EQ(d.controlText(P::defaultValueId).view(), "\\x07a");
        EXPECT_EQ(d.controlText(P::nameId).view(), "Bell");
        EXPECT_TRUE(d.isChecked(1435));
        // Button 1434 switches to hex and 1435 to text. Switching rewrites the field in the new
        // form, so the same two bytes now read "07 61".
        d.sendCommand(1434);
        EXPECT_TRUE(d.isChecked(1434));
        EXPECT_EQ(d.controlText(P::defaultValueId).view(), "07 61");
        // 100 is above FF, so the field cannot be turned into text: the switch is refused and the
        // hex button stays checked.
        d.setControlText(P::defaultValueId, "07 100");
        d.sendCommand(1435);
        EXPECT_TRUE(d.isChecked(1434));
        EXPECT_FALSE(d.isChecked(1435));
        d.setControlText(P::defaultValueId, "07 00 2C");
        d.sendCommand(IDOK);
    });
    CEditLegacyParameterDialog dialog(p, p, nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(user.lastMessage().text, "The string contains a value greater than FF.");
    // The value has a zero byte in the middle, so the expected string needs its length of 3;
    // without it the comparison would stop after the first byte.
    EXPECT_EQ(p->getDefaultValue().view(), std::string("\x07\0,", 3));
    EXPECT_FALSE(p->hasTitle());
    EXPECT_EQ(profileInt("Dialogs\\Edit Parameter", "HexMode", 0), 1);
    EXPECT_EQ(writtenBlock(*p), "PARAMETER Bell\n\tDEFAULT\t\t\"\\x07\\0,\"\nEND\n");

    // Opened again in hex; a new parameter needs a free tag.
    user.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(d.windowTitle(), "New Parameter");
        EXPECT_TRUE(d.isChecked(1434));
        EXPECT_FALSE(d.isControlEnabled(IDOK));
        d.setControlText(P::tagId, "Bell");
        d.setControlText(P::nameId, "Second bell");
        // The dialog opened in hex mode, so "41" is the one byte 41, the letter A, and not two
        // characters.
        d.setControlText(P::defaultValueId, "41");
        d.sendCommand(IDOK);
        EXPECT_FALSE(d.hasEnded());
        d.setControlText(P::tagId, "Bell2");
        d.sendCommand(IDOK);
    });
    CEditLegacyParameterDialog fresh(nullptr, nullptr, nullptr);
    ASSERT_EQ(fresh.DoModal(), IDOK);
    EXPECT_EQ(user.lastMessage().text, "A parameter with this tag already exsits. Please enter a different tag.");
    glegacyParameter* made = station::legacyParameters().find("Bell2");
    ASSERT_EQ(fresh.parameter(), made);
    EXPECT_EQ(made->getDefaultValue().view(), "A");
    EXPECT_EQ(made->getTitle(false).view(), "Second bell");
}

} // namespace
