/*
 * Exercises the dialogs for response elements that define values or data, match a pattern, repeat
 * a command element or verify a checksum. Tests open a dialog on a page for the valid or the error
 * list, change its controls and compare either the refusal number or the resulting element. An
 * existing element is edited in place, while a new one is returned by the dialog and has to be
 * owned by the test. Values and data names live in tables beside the elements, so several tests
 * follow a tag from the field into its table and back to the element that defines it.
 */
#include "g2editFixture.h"

#include "g2driver/editor/CEditChecksumResponseElementDialog.h"
#include "g2driver/editor/CEditCommandElementResponseElementDialog.h"
#include "g2driver/editor/CEditDataResponseElementDialog.h"
#include "g2driver/editor/CEditRegexpResponseElementDialog.h"
#include "g2driver/editor/CResponseElementConditionDialog.h"
#include "g2driver/editor/CValueResponseElementDialogs.h"
#include "g2driver/model/g2driverChecksumResponseElement.h"
#include "g2driver/model/g2driverCommandElementResponseElement.h"
#include "g2driver/model/g2driverDataResponseElement.h"
#include "g2driver/model/g2driverRegexpResponseElement.h"
#include "g2driver/model/g2driverResponseList.h"

#include <QComboBox>

namespace {

using regexpDialog = CEditRegexpResponseElementDialog;
using dataDialog = CEditDataResponseElementDialog;

// Each page is tied to one list of the same template, and with it to that list's own values. Which
// page a test passes therefore decides which tags count as taken and which values can be chosen.
class responseValueDialogs : public g2edit {
protected:
    void SetUp() override
    {
        g2edit::SetUp();
        valid = std::make_unique<fakeResponsePage>(*meter, *read, read->responses());
        errors = std::make_unique<fakeResponsePage>(*meter, *read, read->errors());
    }

    g2driverResponseElement* element(int index) const { return read->responses().element(index); }

    template <class D>
    void expectUnchangedByOk(fakeResponsePage& page, g2driverResponseElement* edited)
    {
        // The comparison needs the text from before the dialog, as OK writes into this same
        // object.
        std::string before = written(*edited);
        auto d = opened<D>(page, edited, edited, nullptr);
        EXPECT_EQ(refusal(*d), 0) << before;
        EXPECT_EQ(written(*edited), before);
    }

    std::unique_ptr<fakeResponsePage> valid;
    std::unique_ptr<fakeResponsePage> errors;
};

TEST_F(responseValueDialogs, EveryKindWritesTheSameLinesAfterAnUnchangedOk)
{
    // Some kinds appear twice because the template holds them in different shapes: positions 0 and
    // 9 are both regular expressions, and 10 and 11 are both data elements. The last line runs a
    // numerical value through the error page.
    expectUnchangedByOk<regexpDialog>(*valid, element(0));
    expectUnchangedByOk<CEditCommandElementResponseElementDialog>(*valid, element(1));
    expectUnchangedByOk<CEditNumericalValueElementDialog>(*valid, element(7));
    expectUnchangedByOk<CEditStringValueElementDialog>(*valid, element(8));
    expectUnchangedByOk<regexpDialog>(*valid, element(9));
    expectUnchangedByOk<dataDialog>(*valid, element(10));
    expectUnchangedByOk<dataDialog>(*valid, element(11));
    expectUnchangedByOk<CEditChecksumResponseElementDialog>(*valid, element(12));
    expectUnchangedByOk<CEditNumericalValueElementDialog>(*errors, read->errors().element(1));
}

TEST_F(responseValueDialogs, RegexpChecksPatternAndRepeatOffset)
{
    auto d = opened<regexpDialog>(*valid, nullptr, nullptr, nullptr);
    EXPECT_EQ(title(*d), "New Regular Expression Element");
    EXPECT_FALSE(d->isChecked(regexpDialog::repeatId));
    EXPECT_FALSE(d->isControlEnabled(regexpDialog::valueId));
    EXPECT_EQ(text(d->controlText(regexpDialog::offsetId)), "0");
    // The checks are met one after another. An empty pattern gives 10561, the unclosed "[a" gives
    // 10562, and only with a valid pattern does the offset "x" give 10572. The offset is tested
    // after repeating has been switched on, since its field is disabled until then.
    EXPECT_EQ(refusal(*d), 10561);
    d->setControlText(regexpDialog::patternId, "[a");
    EXPECT_EQ(refusal(*d), 10562);
    EXPECT_TRUE(d->hasFocus(regexpDialog::patternId));
    d->setControlText(regexpDialog::patternId, "A*");
    d->setChecked(regexpDialog::repeatId, true);
    d->sendCommand(regexpDialog::repeatId);
    EXPECT_TRUE(d->isControlEnabled(regexpDialog::offsetId));
    // Only Count is offered: a repeat needs a number, and Unit, though it is in the same list,
    // holds text.
    EXPECT_EQ(items(d->controlAs<QComboBox>(regexpDialog::valueId)), std::vector<std::string>{"Count"});
    d->setControlText(regexpDialog::offsetId, "x");
    EXPECT_EQ(refusal(*d), 10572);
    d->setControlText(regexpDialog::offsetId, "2");
    EXPECT_EQ(refusal(*d), 0);
    // The dialog was opened without a target, so the accepted element belongs to no list yet. The
    // smart pointer takes it over and frees it at the end of the test.
    std::unique_ptr<g2driverResponseElement> made(d->element());
    auto& regexp = static_cast<g2driverRegexpResponseElement&>(*made);
    EXPECT_EQ(regexp.repeatValue(), read->responses().values().find("Count"));
    EXPECT_EQ(regexp.repeatOffset(), 2);

    // No numerical value to repeat by: the box will not stay checked.
    g2driverCommandTemplate bare;
    fakeResponsePage empty(*meter, bare, bare.responses());
    auto none = opened<regexpDialog>(empty, nullptr, nullptr, nullptr);
    user.messages.clear();
    none->setChecked(regexpDialog::repeatId, true);
    none->sendCommand(regexpDialog::repeatId);
    EXPECT_EQ(messageIds(), std::vector<int>{10560});
    EXPECT_FALSE(none->isChecked(regexpDialog::repeatId));
}

TEST_F(responseValueDialogs, CommandElementNumberFromOne)
{
    auto d = opened<CEditCommandElementResponseElementDialog>(*valid, nullptr, nullptr, nullptr);
    EXPECT_EQ(text(d->controlText(CEditCommandElementResponseElementDialog::numberId)), "1");
    // Numbering starts at 1, so 0 is the nearest refused entry. At the other end 2147483647, the
    // largest signed 32-bit integer, has to be accepted and stored without wrapping.
    d->setControlText(CEditCommandElementResponseElementDialog::numberId, "0");
    EXPECT_EQ(refusal(*d), 10563);
    d->setControlText(CEditCommandElementResponseElementDialog::numberId, "2147483647");
    EXPECT_EQ(refusal(*d), 0);
    std::unique_ptr<g2driverResponseElement> made(d->element());
    EXPECT_EQ(static_cast<g2driverCommandElementResponseElement&>(*made).number(), 2147483647);
}

TEST_F(responseValueDialogs, ValueTagsAreUniquePerList)
{
    auto d = opened<CEditNumericalValueElementDialog>(*valid, nullptr, nullptr, nullptr);
    // OK is disabled while the tag is empty and becomes available as soon as any text is entered,
    // even a tag that is already taken. Uniqueness is checked only when OK is pressed, which gives
    // 10567 and moves the focus to the tag.
    EXPECT_FALSE(d->isControlEnabled(IDOK));
    d->setControlText(CNamedResponseElementDialog::tagId, "Unit");
    EXPECT_TRUE(d->isControlEnabled(IDOK));
    EXPECT_EQ(refusal(*d), 10567);
    EXPECT_TRUE(d->hasFocus(CNamedResponseElementDialog::tagId));

    // The error list has values of its own: Unit is free there.
    auto other = opened<CEditNumericalValueElementDialog>(*errors, nullptr, nullptr, nullptr);
    other->setControlText(CNamedResponseElementDialog::tagId, "Unit");
    EXPECT_EQ(refusal(*other), 0);
    std::unique_ptr<g2driverResponseElement> made(other->element());
    // The value enters the error list's table when OK is accepted, although the element itself has
    // not been put into the list. Element and value must point at each other, and the value takes
    // its numerical kind from the dialog that made it.
    g2driverResponseValue* unit = read->errors().values().find("Unit");
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(made->getResponseValue(), unit);
    EXPECT_EQ(unit->getDefiner(), made.get());
    EXPECT_EQ(unit->getKind(), g2driverResponseValue::numerical);
}

TEST_F(responseValueDialogs, UsedValueKeepsItsTagAndAnUnusedOneIsRenamed)
{
    g2driverResponseValue* count = read->responses().values().find("Count");
    auto d = opened<CEditNumericalValueElementDialog>(*valid, element(7), element(7), nullptr);
    user.messages.clear();
    // The tag field reacts at once, without OK: because Count is in use, message 20030 appears and
    // the old tag is put back. The line break checked next shows that the message goes on beyond
    // its first line.
    d->setControlText(CNamedResponseElementDialog::tagId, "Total");
    EXPECT_EQ(lastMessageId(), 20030);
    EXPECT_NE(user.lastMessage().text.find("\n"), std::string::npos);
    EXPECT_EQ(text(d->controlText(CNamedResponseElementDialog::tagId)), "Count");
    // After the tag was put back nothing has changed, so OK passes and the element still has the
    // same value object, compared by address and not just by name.
    EXPECT_EQ(refusal(*d), 0);
    EXPECT_EQ(element(7)->getResponseValue(), count);

    // Without State's bit collection Tail is used by nothing: its data
    // element may rename it.
    meter->dataObjects().find("State")->setSource(nullptr);
    auto data = opened<dataDialog>(*valid, element(11), element(11), nullptr);
    // Values is already taken as a data name and is refused with 10568, a different number from
    // the 10567 used for value tags. End is free, and the element then has to be bound to the new
    // name while Tail disappears from the table.
    data->setControlText(CNamedResponseElementDialog::tagId, "Values");
    EXPECT_EQ(refusal(*data), 10568);
    data->setControlText(CNamedResponseElementDialog::tagId, "End");
    EXPECT_EQ(refusal(*data), 0);
    EXPECT_EQ(read->responseDataNames().find("Tail"), nullptr);
    EXPECT_EQ(element(11)->getResponseData(), read->responseDataNames().find("End"));
}

TEST_F(responseValueDialogs, RenamedValueTakesAConditionOnItselfAlong)
{
    auto d = opened<CEditNumericalValueElementDialog>(*errors, nullptr, nullptr, nullptr);
    d->setControlText(CNamedResponseElementDialog::tagId, "Spare");
    // The test stops here on a refusal, because everything below needs the element that only an
    // accepted OK produces.
    ASSERT_EQ(refusal(*d), 0);
    std::unique_ptr<g2driverResponseElement> spare(d->element());

    // The element made above is edited in place. It is declared before this dialog, so it is
    // destroyed after it.
    auto rename = opened<CEditNumericalValueElementDialog>(*errors, spare.get(), spare.get(), nullptr);
    thenOk([](CDialog& c) {
        c.setChecked(CResponseElementConditionDialog::conditionalId, true);
        c.sendCommand(CResponseElementConditionDialog::conditionalId);
        choose(c.controlAs<QComboBox>(CResponseElementConditionDialog::valueId), "Spare");
        c.setControlText(CResponseElementConditionDialog::numberId, "1");
    });
    rename->sendCommand(CResponseElementDialogBase::conditionId);
    // The order matters: the condition is set while the value is still called Spare, and the tag
    // changes afterwards. On OK the value Spare goes and Extra takes its place, so a condition
    // still pointing at the old value would refer to something no longer in the table.
    rename->setControlText(CNamedResponseElementDialog::tagId, "Extra");
    EXPECT_EQ(refusal(*rename), 0);
    g2driverResponseValue* extra = read->errors().values().find("Extra");
    EXPECT_EQ(read->errors().values().find("Spare"), nullptr);
    ASSERT_TRUE(spare->hasCondition());
    EXPECT_EQ(spare->getCondition()->value(), extra);
}

TEST_F(responseValueDialogs, DataLengthFieldsAreCheckedAfterThePattern)
{
    auto d = opened<dataDialog>(*valid, element(10), element(10), nullptr);
    EXPECT_TRUE(d->isChecked(dataDialog::lengthId));
    EXPECT_TRUE(d->isChecked(dataDialog::fixedFactorId));
    EXPECT_EQ(text(d->controlText(dataDialog::factorId)), "3");
    EXPECT_EQ(text(d->itemText(dataDialog::charSizeId, d->selectedItem(dataDialog::charSizeId))), "16 bits");
    EXPECT_TRUE(d->isControlEnabled(dataDialog::factorId));
    EXPECT_FALSE(d->isControlEnabled(dataDialog::factorValueId));

    std::string before = written(*element(10));
    // Factor and pattern are both broken so that the order of the checks shows. The pattern is
    // reported first with 10561. With that mended, the factor 0 gives 10571. The factor is still 0
    // when -2 is entered below, yet 10573 for that field comes up, so it is checked ahead of the
    // factor.
    d->setControlText(dataDialog::factorId, "0");
    d->setControlText(dataDialog::patternId, "");
    EXPECT_EQ(refusal(*d), 10561);
    d->setControlText(dataDialog::patternId, ".*");
    EXPECT_EQ(refusal(*d), 10571);
    d->setControlText(dataDialog::includesId, "-2");
    EXPECT_EQ(refusal(*d), 10573);
    d->setControlText(dataDialog::includesId, "0");
    // Checking the radio button only moves the mark, and the command that follows makes the dialog
    // enable the fields of the chosen branch. The fixed factor still reads 0 afterwards but is
    // disabled and no longer checked; the empty offset is now what gets refused, with 10570.
    d->checkRadioButton(dataDialog::fixedFactorId, dataDialog::factorValueRadioId, dataDialog::factorValueRadioId);
    d->sendCommand(dataDialog::factorValueRadioId);
    EXPECT_TRUE(d->isControlEnabled(dataDialog::factorOffsetId));
    EXPECT_FALSE(d->isControlEnabled(dataDialog::factorId));
    d->setControlText(dataDialog::factorOffsetId, "");
    EXPECT_EQ(refusal(*d), 10570);
    EXPECT_EQ(written(*element(10)), before);
    d->setControlText(dataDialog::factorOffsetId, "-4");
    EXPECT_EQ(refusal(*d), 0);
    auto& data = static_cast<g2driverDataResponseElement&>(*element(10));
    // With a value as the factor, the fixed factor is stored as 0, so only one of the two is in
    // force. The offset may be negative, unlike the field refused for -2 above.
    EXPECT_EQ(data.factor(), 0);
    EXPECT_EQ(data.factorValue(), read->responses().values().find("Count"));
    EXPECT_EQ(data.factorOffset(), -4);
    EXPECT_EQ(data.includes(), 0);
}

TEST_F(responseValueDialogs, DataWithoutLengthIsLocatedByItsPattern)
{
    auto d = opened<dataDialog>(*valid, nullptr, nullptr, nullptr);
    EXPECT_EQ(title(*d), "New Response Data Element");
    EXPECT_FALSE(d->isChecked(dataDialog::lengthId));
    EXPECT_FALSE(d->isControlEnabled(dataDialog::valueId));
    EXPECT_EQ(text(d->controlText(dataDialog::factorId)), "1");
    d->setControlText(CNamedResponseElementDialog::tagId, "Rest");
    d->setControlText(dataDialog::patternId, "~*");
    // Only the tag and the pattern were entered. The factor shown as 1 belongs to the unchecked
    // length part, so it must not lead to a LENGTH line in the written text.
    EXPECT_EQ(refusal(*d), 0);
    std::unique_ptr<g2driverResponseElement> made(d->element());
    std::string lines = written(*made);
    EXPECT_EQ(lines.find("LENGTH"), std::string::npos) << lines;
    EXPECT_NE(lines.find("NAME\t\t\"Rest\""), std::string::npos) << lines;
}

// The response element's CRC keeps the values its file holds above 16 bits,
// as the command element's does.
TEST_F(responseValueDialogs, ChecksumResponseKeepsStoredCrcValues)
{
    auto& settings = static_cast<g2driverChecksumResponseElement*>(element(12))->checksum();
    settings.setKind(g2driverChecksum::crcCcitt);
    // Both numbers need more than 16 bits. Cut down to 16 bits, 4294967295 would become 65535 and
    // 70000 would become 4464 (70000 - 65536), so either loss would show in the comparisons below.
    // The reference stays usable because the dialog edits this element in place.
    settings.setOptions(0, 0, 4294967295u, 70000);
    expectUnchangedByOk<CEditChecksumResponseElementDialog>(*valid, element(12));
    EXPECT_EQ(settings.initialValue(), 4294967295u);
    EXPECT_EQ(settings.finalXor(), 70000u);
}

TEST_F(responseValueDialogs, ChecksumResponseUsesTheCommandOptions)
{
    auto d = opened<CEditChecksumResponseElementDialog>(*valid, element(12), element(12), nullptr);
    EXPECT_EQ(text(d->itemText(CEditChecksumResponseElementDialog::typeId,
                               d->selectedItem(CEditChecksumResponseElementDialog::typeId))),
              "Simple sum");
    // The size and post-processing controls sit in a pane nested inside the options, so they are
    // reached through it and not through the dialog's own controls.
    CCharSizeOptionsPane& sizes = d->options().charSizePane();
    EXPECT_EQ(text(sizes.itemText(CCharSizeOptionsPane::charSizeId, sizes.charSize())),
              "16 bits (hi-lo byte ordering)");
    EXPECT_EQ(sizes.postProcessing(), 2);
    // The field must hold a number: empty is refused with 10533, whereas an explicit 0 is accepted
    // and stored as 0.
    d->setControlText(CEditChecksumResponseElementDialog::skipLastId, "");
    EXPECT_EQ(refusal(*d), 10533);
    d->setControlText(CEditChecksumResponseElementDialog::skipLastId, "0");
    choose(d->controlAs<QComboBox>(CEditChecksumResponseElementDialog::typeId), "CRC-32");
    EXPECT_EQ(refusal(*d), 0);
    auto& checksum = static_cast<g2driverChecksumResponseElement&>(*element(12));
    EXPECT_EQ(checksum.checksum().kind(), g2driverChecksum::crc32);
    // The test never enters an initial value. Choosing CRC-32 in place of the simple sum has to
    // bring 4294967295, all 32 bits set, with it.
    EXPECT_EQ(checksum.checksum().initialValue(), 4294967295u);
    EXPECT_EQ(checksum.skipLast(), 0);
}

} // namespace
