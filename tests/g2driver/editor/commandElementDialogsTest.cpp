/*
 * Opens the dialogs for the other kinds of command element on a fake command dialog and checks
 * what each shows, refuses and stores. Which of the two element arguments is null decides the
 * mode: both null create an element, a template alone duplicates it, and the same element twice
 * edits it in place. After a refused OK the tests look at the message id, the focus and the
 * element's unchanged text, and often correct the value and press OK again in the same dialog.
 * Name and parameter tables are shared through the host, so a change made in one dialog is seen by
 * the next.
 */
#include "g2editFixture.h"

#include "g2driver/editor/CEditBitFieldElementDialog.h"
#include "g2driver/editor/CEditDataCommandElementDialog.h"
#include "g2driver/editor/CEditDelayElementDialog.h"
#include "g2driver/editor/CEditFixedStringElementDialog.h"
#include "g2driver/editor/CEditLengthElementDialog.h"
#include "g2driver/editor/CParameterCommandElementDialogs.h"
#include "g2driver/model/g2driverBitFieldCommandElement.h"
#include "g2driver/model/g2driverCommand.h"
#include "g2driver/model/g2driverDataCommandElement.h"
#include "g2driver/model/g2driverDelayCommandElement.h"
#include "g2driver/model/g2driverFixedStringCommandElement.h"
#include "g2driver/model/g2driverLengthCommandElement.h"
#include "g2driver/model/g2driverParameterCommandElement.h"
#include "formats/ui/CDataFormatPage.h"

#include <QComboBox>

#include <limits>

namespace {


// The command read by the base fixture holds one element for each dialog kind at the indexes 0 to
// 9, in the order that the first test lists them; the other tests rely on those positions.
class commandElementDialogs : public g2edit {
protected:
    // The host takes the meter, parameters and names that the base SetUp provides, so it is built
    // after it.
    void SetUp() override
    {
        g2edit::SetUp();
        host = std::make_unique<fakeCommandDialog>(*meter, read->parameters(), read->dataNames(), true);
    }

    // The element stays with the command that was read; tests must not free the pointer.
    g2driverCommandElement* element(int index) const { return read->elements()[index]; }

    // Opens the dialog in Edit mode on the element at index, presses OK and
    // answers whether the element writes what it wrote before.
    template <class D>
    void expectUnchangedByOk(int index)
    {
        g2driverCommandElement* edited = element(index);
        // The text is taken before the dialog opens, so a change made by merely opening it would
        // show up as well.
        std::string before = written(*edited);
        auto d = opened<D>(*host, edited, edited, nullptr);
        EXPECT_EQ(refusal(*d), 0) << before;
        // Editing hands back the very element passed in, so unlike a new one it is not to be taken
        // into a unique_ptr.
        EXPECT_EQ(d->element(), edited);
        EXPECT_EQ(written(*edited), before);
    }

    std::unique_ptr<fakeCommandDialog> host;
};

TEST_F(commandElementDialogs, EveryKindWritesTheSameLinesAfterAnUnchangedOk)
{
    expectUnchangedByOk<CEditFixedStringElementDialog>(0);
    expectUnchangedByOk<CEditLengthElementDialog>(1);
    expectUnchangedByOk<CEditDigitalNumberCommandElementDialog>(2);
    expectUnchangedByOk<CEditDigitalStringsCommandElementDialog>(3);
    expectUnchangedByOk<CEditBistateCommandElementDialog>(4);
    expectUnchangedByOk<CEditAnalogCommandElementDialog>(5);
    expectUnchangedByOk<CEditStringCommandElementDialog>(6);
    expectUnchangedByOk<CEditBitFieldElementDialog>(7);
    expectUnchangedByOk<CEditDelayElementDialog>(8);
    expectUnchangedByOk<CEditDataCommandElementDialog>(9);
}

TEST_F(commandElementDialogs, DelayTakesTruncatedMillisecondsWithinItsRange)
{
    // A new delay starts at one second, stored as 1000 milliseconds.
    auto fresh = opened<CEditDelayElementDialog>(*host, nullptr, nullptr, nullptr);
    EXPECT_EQ(title(*fresh), "New Delay Element");
    EXPECT_EQ(text(fresh->controlText(CEditDelayElementDialog::delayId)), "1");
    EXPECT_EQ(refusal(*fresh), 0);
    std::unique_ptr<g2driverCommandElement> made(fresh->element());
    EXPECT_EQ(static_cast<g2driverDelayCommandElement&>(*made).getDelay().get(), 1000u);

    // Message 0 means accepted. 0.0015 seconds is 1.5 milliseconds, cut to 1; 0.0005 is cut to 0
    // and refused like a plain 0. 4294967 seconds still fit 32 bits as 4294967000 milliseconds,
    // while 4294967.5 would be 4294967500, above the limit of 4294967295.
    struct {
        const char* seconds;
        int message;
        uint32_t milliseconds;
    } const cases[] = {
        {"0.0015", 0, 1},        {"0.0005", 10745, 0}, {"0", 10745, 0},    {"4294967", 0, 4294967000u},
        {"4294967.5", 10745, 0}, {"", 10745, 0},       {"1x", 10745, 0},
    };
    for (const auto& c : cases) {
        // A fresh element with 250 milliseconds for each case lets a refusal be told from a stored
        // value.
        g2driverDelayCommandElement delay;
        delay.setDelay(gmilliseconds(250));
        auto d = opened<CEditDelayElementDialog>(*host, &delay, &delay, nullptr);
        EXPECT_EQ(title(*d), "Edit Delay Element");
        EXPECT_EQ(text(d->controlText(CEditDelayElementDialog::delayId)), "0.25");
        d->setControlText(CEditDelayElementDialog::delayId, c.seconds);
        EXPECT_EQ(refusal(*d), c.message) << c.seconds;
        if (c.message) {
            EXPECT_TRUE(d->hasFocus(CEditDelayElementDialog::delayId));
            EXPECT_EQ(delay.getDelay().get(), 250u);
        } else {
            EXPECT_EQ(delay.getDelay().get(), c.milliseconds) << c.seconds;
        }
    }

    // A pause the file holds beyond the range a typed one has is kept by an
    // unchanged OK.
    g2driverDelayCommandElement longest;
    // One below the largest 32-bit number. The unrounded count is compared afterwards, so passing
    // it through seconds and back must not shift it by even a millisecond.
    longest.setDelay(gmilliseconds(4294967294));
    auto d = opened<CEditDelayElementDialog>(*host, &longest, &longest, nullptr);
    EXPECT_EQ(refusal(*d), 0);
    EXPECT_EQ(longest.getDelay().get(), 4294967294u);
}

TEST_F(commandElementDialogs, ParameterDialogsWithoutTheirKindEndCancelled)
{
    // The host gets an empty parameter table, so none of the parameter dialogs has anything to
    // offer.
    g2driverParameterTable none;
    g2driverCommandDataNameTable names(1);
    fakeCommandDialog empty(*meter, none, names, false);
    // Each dialog is a temporary that lives until the call ends. It is initialized without being
    // run, and has to end itself during that step with a single message about the missing kind of
    // parameter.
    auto expectCancelled = [&](CDialog&& d, int message) {
        user.messages.clear();
        d.ensureInitialized();
        EXPECT_TRUE(d.hasEnded());
        EXPECT_EQ(d.endResult(), IDCANCEL);
        EXPECT_EQ(messageIds(), std::vector<int>{message});
    };
    expectCancelled(CEditAnalogCommandElementDialog(empty, nullptr, nullptr, nullptr), 10516);
    // Digital numbers and digital strings draw on the same kind of parameter and so share a
    // message; bistate and bit field elements share another.
    expectCancelled(CEditDigitalNumberCommandElementDialog(empty, nullptr, nullptr, nullptr), 10515);
    expectCancelled(CEditDigitalStringsCommandElementDialog(empty, nullptr, nullptr, nullptr), 10515);
    expectCancelled(CEditStringCommandElementDialog(empty, nullptr, nullptr, nullptr), 10517);
    expectCancelled(CEditBistateCommandElementDialog(empty, nullptr, nullptr, nullptr), 10514);
    expectCancelled(CEditBitFieldElementDialog(empty, nullptr, nullptr, nullptr), 10514);
}

TEST_F(commandElementDialogs, AnalogRefusesNonNumbersAndWritesScaling)
{
    auto d = opened<CEditAnalogCommandElementDialog>(*host, nullptr, nullptr, nullptr);
    EXPECT_EQ(title(*d), "New Analog Parameter Element");
    // The list holds just the analog parameter, although the command has parameters of other
    // kinds.
    EXPECT_EQ(items(d->controlAs<QComboBox>(CCommandElementDialogBase::parameterId)), std::vector<std::string>{"Scale"});
    EXPECT_EQ(text(d->controlText(CEditAnalogCommandElementDialog::factorId)), "1");
    EXPECT_EQ(text(d->controlText(CEditAnalogCommandElementDialog::offsetId)), "0");
    d->setControlText(CEditAnalogCommandElementDialog::factorId, "x");
    EXPECT_EQ(refusal(*d), 10393);
    EXPECT_TRUE(d->hasFocus(CEditAnalogCommandElementDialog::factorId));
    // A refused OK leaves no new element behind.
    EXPECT_EQ(d->element(), nullptr);
    d->setControlText(CEditAnalogCommandElementDialog::factorId, "2.5");
    // The factor is valid now, so the check reaches the offset; an empty text is not taken as 0.
    d->setControlText(CEditAnalogCommandElementDialog::offsetId, "");
    EXPECT_EQ(refusal(*d), 10303);
    d->setControlText(CEditAnalogCommandElementDialog::offsetId, "-3");
    EXPECT_EQ(refusal(*d), 0);
    std::unique_ptr<g2driverCommandElement> made(d->element());
    EXPECT_EQ(written(*made), "COMMAND_ELEMENT\tANALOG\n\tTEMPLATE_PARAM\tScale\n\tTYPE\t\tDECIMAL\n"
                              "\tSYMBOLS\t\tNONE, -, NONE\n\tFACTOR\t\t2.5\n\tOFFSET\t\t-3\nEND\n");
}

TEST_F(commandElementDialogs, DuplicateKeepsTheSourceAndChoosesTheParameter)
{
    g2driverCommandElement* source = element(2);
    // With a template but no edited element the dialog duplicates: it is titled as new, but starts
    // from the source's values.
    auto d = opened<CEditDigitalNumberCommandElementDialog>(*host, source, nullptr, nullptr);
    EXPECT_EQ(title(*d), "New Digital Parameter Element");
    auto* combo = d->controlAs<QComboBox>(CCommandElementDialogBase::parameterId);
    // The source's own parameter, Address, is at index 0, so picking Mode is a real change.
    EXPECT_EQ(items(combo), (std::vector<std::string>{"Address", "Channel", "Mode"}));
    EXPECT_EQ(combo->currentIndex(), 0);
    choose(combo, "Mode");
    EXPECT_EQ(refusal(*d), 0);
    std::unique_ptr<g2driverCommandElement> made(d->element());
    ASSERT_NE(made.get(), source);
    std::string expected = written(*source);
    // The 20 characters are exactly DRIVER_PARAM, the tab and Address. Had the text not been
    // found, replace would throw. Every other line of the copy must match the source.
    expected.replace(expected.find("DRIVER_PARAM\tAddress"), 20, "TEMPLATE_PARAM\tMode");
    EXPECT_EQ(written(*made), expected);
}

TEST_F(commandElementDialogs, DataLengthShowsItsSizesAndRefusesOutOfRangeCounts)
{
    // This dialog stays open and untouched while the cases below open others on the same element,
    // and is used at the end.
    auto d = opened<CEditLengthElementDialog>(*host, element(1), element(1), nullptr);
    EXPECT_EQ(text(d->itemText(CEditLengthElementDialog::charSizeId, d->selectedItem(CEditLengthElementDialog::charSizeId))),
              "16 bits");
    // Counts must be whole and not negative. For the offset, 2147483647 is refused although it
    // fits a signed 32-bit number, and -2147483649 is one too low, while -2147483648 is accepted
    // further down.
    struct {
        int id;
        const char* value;
        int message;
    } const cases[] = {
        {CEditLengthElementDialog::skipFirstId, "-1", 10536},
        {CEditLengthElementDialog::skipLastId, "1.5", 10535},
        {CEditLengthElementDialog::offsetId, "2147483647", 10534},
        {CEditLengthElementDialog::offsetId, "", 10534},
        {CEditLengthElementDialog::offsetId, "-2147483649", 10534},
    };
    std::string before = written(*element(1));
    for (const auto& c : cases) {
        // A new dialog for each case starts from the stored values, so one bad entry cannot hide
        // another.
        auto again = opened<CEditLengthElementDialog>(*host, element(1), element(1), nullptr);
        again->setControlText(c.id, c.value);
        EXPECT_EQ(refusal(*again), c.message) << c.value;
        EXPECT_TRUE(again->hasFocus(c.id));
        EXPECT_EQ(written(*element(1)), before);
    }
    // Item 3 stores a character size of 4, as the list counts from 0.
    d->selectItem(CEditLengthElementDialog::charSizeId, 3);
    d->setControlText(CEditLengthElementDialog::skipFirstId, "0");
    d->setControlText(CEditLengthElementDialog::offsetId, "-2147483648");
    EXPECT_EQ(refusal(*d), 0);
    auto& length = static_cast<g2driverLengthCommandElement&>(*element(1));
    EXPECT_EQ(length.charSize(), 4);
    EXPECT_EQ(length.skipFirst(), 0);
    // The last count was not touched and keeps its stored 1.
    EXPECT_EQ(length.skipLast(), 1);
    // The literal 2147483648 does not fit an int and gets a wider type, so negating it does not
    // overflow.
    EXPECT_EQ(length.offset(), -2147483648);
}

TEST_F(commandElementDialogs, FixedStringEnablesOkWithTextAndKeepsItsModeOnABadSwitch)
{
    // Starts from a known display mode, hexadecimal, whatever earlier tests left in the setting.
    CDataFormatPage::writeHexModeSetting(1);
    {
        auto d = opened<CEditFixedStringElementDialog>(*host, nullptr, nullptr, nullptr);
        EXPECT_TRUE(d->isChecked(CEditFixedStringElementDialog::showAsHexId));
        EXPECT_FALSE(d->isControlEnabled(IDOK));
        // A single digit is half a byte, yet it enables OK: at this point just the presence of
        // text counts.
        d->setControlText(CEditFixedStringElementDialog::stringId, "4");
        EXPECT_TRUE(d->isControlEnabled(IDOK));
        d->setControlText(CEditFixedStringElementDialog::stringId, "");
        EXPECT_FALSE(d->isControlEnabled(IDOK));
        // The bytes 41 and 42 are the letters A and B, so switching to text must show AB.
        d->setControlText(CEditFixedStringElementDialog::stringId, "41 42");
        d->checkRadioButton(CEditFixedStringElementDialog::showAsHexId, CEditFixedStringElementDialog::showAsTextId,
                            CEditFixedStringElementDialog::showAsTextId);
        d->sendCommand(CEditFixedStringElementDialog::showAsTextId);
        EXPECT_EQ(text(d->controlText(CEditFixedStringElementDialog::stringId)), "AB");
        EXPECT_EQ(refusal(*d), 0);
        std::unique_ptr<g2driverCommandElement> made(d->element());
        EXPECT_EQ(text(static_cast<g2driverFixedStringCommandElement&>(*made).bytes()), "AB");
    }
    // The text mode chosen in the closed dialog is now the saved setting, and the next dialog
    // opens with it.
    EXPECT_EQ(CDataFormatPage::readHexModeSetting(), 0);

    auto d = opened<CEditFixedStringElementDialog>(*host, element(0), element(0), nullptr);
    EXPECT_TRUE(d->isChecked(CEditFixedStringElementDialog::showAsTextId));
    EXPECT_TRUE(d->isControlEnabled(IDOK));
    // The field gets A, a backslash, x and a single digit, an incomplete escape that cannot be
    // turned into bytes.
    d->setControlText(CEditFixedStringElementDialog::stringId, "A\\x4");
    d->checkRadioButton(CEditFixedStringElementDialog::showAsHexId, CEditFixedStringElementDialog::showAsTextId,
                        CEditFixedStringElementDialog::showAsHexId);
    user.messages.clear();
    d->sendCommand(CEditFixedStringElementDialog::showAsHexId);
    // The failed conversion puts the radio buttons back, so that the mode still matches the text
    // in the field.
    EXPECT_TRUE(d->isChecked(CEditFixedStringElementDialog::showAsTextId));
    EXPECT_FALSE(d->isChecked(CEditFixedStringElementDialog::showAsHexId));
    EXPECT_EQ(lastMessageId(), 10051);
}

TEST_F(commandElementDialogs, BitFieldNeedsOneParameterAndBuildsTheMask)
{
    auto d = opened<CEditBitFieldElementDialog>(*host, element(7), element(7), nullptr);
    // The combo boxes have consecutive ids, so bit i is found by adding to the first; the invert
    // boxes follow the same scheme.
    auto bit = [&](int i) { return d->controlAs<QComboBox>(CEditBitFieldElementDialog::firstBitId + i); };
    // The constants come first, index 0 for a fixed 0 and index 1 for a fixed 1, followed by the
    // bistate parameters.
    EXPECT_EQ(items(bit(0)), (std::vector<std::string>{"<always 0>", "<always 1>", "Fast", "Hold"}));
    EXPECT_EQ(text(fromUiText(bit(0)->currentText())), "Fast");
    EXPECT_EQ(text(fromUiText(bit(3)->currentText())), "Hold");
    EXPECT_TRUE(d->isChecked(CEditBitFieldElementDialog::firstInvertId + 3) == false);
    EXPECT_EQ(text(fromUiText(bit(7)->currentText())), "<always 1>");
    // Inversion applies to a parameter; a constant bit has its box disabled.
    EXPECT_FALSE(d->isControlEnabled(CEditBitFieldElementDialog::firstInvertId + 7));

    std::string before = written(*element(7));
    // Bits 0 and 1 become a fixed 1 and the rest a fixed 0. That leaves no parameter in the field,
    // which is refused.
    for (int i = 0; i < 8; ++i)
        bit(i)->setCurrentIndex(i < 2 ? 1 : 0);
    EXPECT_EQ(refusal(*d), 10582);
    EXPECT_EQ(written(*element(7)), before);
    choose(bit(2), "Hold");
    EXPECT_TRUE(d->isControlEnabled(CEditBitFieldElementDialog::firstInvertId + 2));
    d->setChecked(CEditBitFieldElementDialog::firstInvertId + 2, true);
    EXPECT_EQ(refusal(*d), 0);
    auto& bits = static_cast<g2driverBitFieldCommandElement&>(*element(7));
    // The fixed ones of bits 0 and 1 give 1 + 2, and the inverted parameter at bit 2 adds 4.
    // Inversion is thus kept in the same mask, and a bit's parameter pointer, null for a constant,
    // tells which of the two is meant.
    EXPECT_EQ(bits.mask(), 0x07);
    EXPECT_EQ(bits.bit(0), nullptr);
    EXPECT_EQ(bits.bit(2), read->parameters().find("Hold"));
}

TEST_F(commandElementDialogs, CommandDataTagInUseCannotChange)
{
    g2driverCommandDataName* body = read->dataNames().find("Body");
    // The test means something only if another object refers to the name.
    ASSERT_FALSE(body->usedBy().isUnused());
    auto d = opened<CEditDataCommandElementDialog>(*host, element(9), element(9), nullptr);
    EXPECT_EQ(text(d->controlText(CEditDataCommandElementDialog::tagId)), "Body");
    user.messages.clear();
    // The refusal comes with the change of text, before OK is pressed, and puts the old tag back,
    // so the OK below is accepted.
    d->setControlText(CEditDataCommandElementDialog::tagId, "Other");
    EXPECT_EQ(lastMessageId(), 20030);
    EXPECT_EQ(text(d->controlText(CEditDataCommandElementDialog::tagId)), "Body");
    EXPECT_EQ(refusal(*d), 0);
    EXPECT_EQ(element(9)->commandDataName(), body);
}

TEST_F(commandElementDialogs, CommandDataRenamesAnUnusedNameAndRefusesATakenOne)
{
    // A separate name table keeps these renames off the command's own. It is declared before the
    // elements and so outlives them, which matters as their names live in it.
    g2driverCommandDataNameTable names(1);
    g2driverDataCommandElement tail;
    g2driverDataCommandElement head;
    fakeCommandDialog own(*meter, read->parameters(), names, true);

    // With no template but an element to fill, the dialog starts empty and stores into head.
    auto fresh = opened<CEditDataCommandElementDialog>(own, nullptr, &head, nullptr);
    EXPECT_FALSE(fresh->isControlEnabled(IDOK));
    fresh->setControlText(CEditDataCommandElementDialog::tagId, "Head");
    EXPECT_TRUE(fresh->isControlEnabled(IDOK));
    EXPECT_EQ(refusal(*fresh), 0);
    g2driverCommandDataName* headName = names.find("Head");
    ASSERT_NE(headName, nullptr);
    EXPECT_EQ(head.commandDataName(), headName);
    // The link runs both ways: the element knows its name, and the name its owner.
    EXPECT_EQ(headName->getOwner(), &head);

    auto made = opened<CEditDataCommandElementDialog>(own, nullptr, nullptr, nullptr);
    EXPECT_EQ(title(*made), "New Command Data Element");
    made->setControlText(CEditDataCommandElementDialog::tagId, "Tail");
    EXPECT_EQ(refusal(*made), 0);
    // Held to the end of the test, since the rename below needs Tail to be still taken.
    std::unique_ptr<g2driverCommandElement> tailMade(made->element());

    auto unchanged = opened<CEditDataCommandElementDialog>(own, &head, &head, nullptr);
    // The element's own name does not count as taken by another.
    EXPECT_EQ(refusal(*unchanged), 0);
    EXPECT_EQ(head.commandDataName(), headName);

    auto duplicate = opened<CEditDataCommandElementDialog>(own, &head, nullptr, nullptr);
    // A duplicate opens with the tag of its source, so pressing OK without typing a new one is
    // refused.
    EXPECT_EQ(refusal(*duplicate), 10538);
    EXPECT_TRUE(duplicate->hasFocus(CEditDataCommandElementDialog::tagId));
    EXPECT_EQ(duplicate->element(), nullptr);

    auto rename = opened<CEditDataCommandElementDialog>(own, &head, &head, nullptr);
    rename->setControlText(CEditDataCommandElementDialog::tagId, "Tail");
    EXPECT_EQ(refusal(*rename), 10538);
    // Front is free, so the same dialog now succeeds; Head must be gone from the table rather than
    // remain beside it.
    rename->setControlText(CEditDataCommandElementDialog::tagId, "Front");
    EXPECT_EQ(refusal(*rename), 0);
    EXPECT_EQ(names.find("Head"), nullptr);
    EXPECT_EQ(head.commandDataName(), names.find("Front"));
}

// Factors and offsets beyond the ten digits shown, one unit from the
// defaults and at the ends of the double range stay exactly as they were.
TEST_F(commandElementDialogs, AnUnchangedOkKeepsExactFactorAndOffset)
{
    auto* analog = dynamic_cast<g2driverAnalogCommandElement*>(element(5));
    ASSERT_NE(analog, nullptr);
    // 1.0000000000000002 is the next double after 1 and would show as 1 in ten digits; a third has
    // no exact decimal form; the others are the ends of the range and a value of fifteen digits.
    // Storing the shown text would change them.
    const double pairs[][2] = {{1.0000000000000002, 1.0 / 3.0},
                               {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()},
                               {-1.79769313486231e308, 0.123456789012345}};
    for (const auto& pair : pairs) {
        // Set before the helper runs, as the helper takes its text for comparison from the
        // element's present state.
        analog->setScaling(pair[0], pair[1]);
        expectUnchangedByOk<CEditAnalogCommandElementDialog>(5);
        // Compared exactly, without a tolerance, since the written lines alone might agree for two
        // doubles that differ.
        EXPECT_EQ(analog->factor(), pair[0]);
        EXPECT_EQ(analog->offset(), pair[1]);
    }
}

} // namespace
