/*
 * Checks how the checksum element dialog shows a checksum, moves settings between its option panes
 * when the kind changes, and stores or refuses them on OK. Tests open it on a fake command dialog,
 * with nothing to create an element or with a stored element to edit, and compare message ids,
 * focus, pane visibility and the element's written lines. A refused OK leaves the element as it
 * was, while an accepted one changes the edited element or hands over a new one.
 */
#include "g2editFixture.h"

#include "g2driver/editor/CEditChecksumCommandElementDialog.h"
#include "g2driver/model/g2driverChecksumCommandElement.h"
#include "g2driver/model/g2driverProgram.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

using dialog = CEditChecksumCommandElementDialog;

// A command dialog of a driver that has no programs yet.
class programlessDialog : public fakeCommandDialog {
public:
    using fakeCommandDialog::fakeCommandDialog;
    // Hides the programs the base would offer behind an empty table, which is what the dialog sees
    // when Processor is picked.
    g2driverProgramTable* driverPrograms() override { return &none; }
    g2driverProgramTable none{1};
};

// Works on the checksum elements of the command read by the base fixture: index 10 is a CRC-16
// with the values 65535 and 0, index 11 a Processor checksum that uses the program Crc.
class checksumElementDialog : public g2edit {
protected:
    // The host is built from the meter and the command that the base SetUp provides, so the base
    // has to run first.
    void SetUp() override
    {
        g2edit::SetUp();
        host = std::make_unique<fakeCommandDialog>(*meter, read->parameters(), read->dataNames(), true);
    }

    // The cast is unchecked, so the index must be that of a checksum element; the tests use 10 and
    // 11.
    g2driverChecksumCommandElement& element(int index) const
    {
        return static_cast<g2driverChecksumCommandElement&>(*read->elements()[index]);
    }
    static std::string kindShown(const dialog& d)
    {
        return std::string(d.itemText(dialog::typeId, d.selectedItem(dialog::typeId)).view());
    }
    static void chooseKind(dialog& d, const char* kind) { choose(d.controlAs<QComboBox>(dialog::typeId), kind); }
    static std::string crcText(dialog& d, int id) { return text(d.options().crcPane().controlText(id)); }

    std::unique_ptr<fakeCommandDialog> host;
};

TEST_F(checksumElementDialog, StoredElementsWriteTheSameLinesAfterAnUnchangedOk)
{
    for (int index : {10, 11}) {
        std::string before = written(element(index));
        // Template and edited element are the same here, which makes this an edit in place; null
        // for both makes a new element.
        auto d = opened<dialog>(*host, &element(index), &element(index), nullptr);
        EXPECT_EQ(refusal(*d), 0) << before;
        EXPECT_EQ(written(element(index)), before);
    }
}

TEST_F(checksumElementDialog, NewElementOpensAsAnLrcOfBytes)
{
    auto d = opened<dialog>(*host, nullptr, nullptr, nullptr);
    EXPECT_EQ(title(*d), "New Checksum Element");
    EXPECT_EQ(kindShown(*d), "LRC");
    EXPECT_EQ(text(d->controlText(dialog::skipFirstId)), "0");
    EXPECT_EQ(text(d->controlText(dialog::skipLastId)), "0");
    CCharSizeOptionsPane& sizes = d->options().charSizePane();
    EXPECT_TRUE(sizes.isHidden() == false);
    // Reads as "the CRC pane is hidden": the comparison with false is itself expected to be false.
    EXPECT_FALSE(d->options().crcPane().isHidden() == false);
    EXPECT_EQ(text(sizes.itemText(CCharSizeOptionsPane::charSizeId, sizes.charSize())), "8 bits");
    EXPECT_EQ(sizes.postProcessing(), 0);

    d->setControlText(dialog::skipFirstId, "1");
    d->setControlText(dialog::skipLastId, "2");
    EXPECT_EQ(refusal(*d), 0);
    // A new element belongs to whoever takes it from the dialog, so it goes into a unique_ptr at
    // once.
    std::unique_ptr<g2driverCommandElement> made(d->element());
    auto& checksum = static_cast<g2driverChecksumCommandElement&>(*made);
    EXPECT_EQ(checksum.checksum().kind(), g2driverChecksum::lrc);
    EXPECT_EQ(checksum.skipFirst(), 1);
    EXPECT_EQ(checksum.skipLast(), 2);
}

TEST_F(checksumElementDialog, ExclusionCountsAreRefusedOutOfRange)
{
    std::string before = written(element(10));
    auto d = opened<dialog>(*host, &element(10), &element(10), nullptr);
    d->setControlText(dialog::skipFirstId, "-1");
    EXPECT_EQ(refusal(*d), 10532);
    EXPECT_TRUE(d->hasFocus(dialog::skipFirstId));
    // The first count is made valid again so that the check gets as far as the second one.
    d->setControlText(dialog::skipFirstId, "0");
    d->setControlText(dialog::skipLastId, "x");
    EXPECT_EQ(refusal(*d), 10533);
    EXPECT_TRUE(d->hasFocus(dialog::skipLastId));
    EXPECT_EQ(written(element(10)), before);
}

TEST_F(checksumElementDialog, PostProcessingFollowsTheUserBetweenPanes)
{
    auto d = opened<dialog>(*host, nullptr, nullptr, nullptr);
    // The value 2 is set in the character size pane, has to appear in the separate pane of Modulo
    // 256, and must come back when Simple sum shows the first pane again.
    d->options().charSizePane().setPostProcessing(2);
    chooseKind(*d, "Modulo 256");
    EXPECT_TRUE(d->options().postProcessingPane().isHidden() == false);
    EXPECT_EQ(d->options().postProcessingPane().postProcessing(), 2);
    chooseKind(*d, "Simple sum");
    EXPECT_EQ(d->options().charSizePane().postProcessing(), 2);
    EXPECT_EQ(refusal(*d), 0);
    std::unique_ptr<g2driverCommandElement> made(d->element());
    const g2driverChecksum& settings = static_cast<g2driverChecksumCommandElement&>(*made).checksum();
    EXPECT_EQ(settings.kind(), g2driverChecksum::sum);
    EXPECT_EQ(settings.complement(), 2);
}

TEST_F(checksumElementDialog, CrcStandardPairIsShownReadOnlyAndStored)
{
    auto d = opened<dialog>(*host, nullptr, nullptr, nullptr);
    // Picking the kind fills in its standard pair, 65535 and 0 for CRC-CCITT. While the values are
    // not customized the fields are read-only.
    chooseKind(*d, "CRC-CCITT");
    CCrcOptionsPane& crc = d->options().crcPane();
    EXPECT_TRUE(crc.isHidden() == false);
    EXPECT_FALSE(crc.isChecked(CCrcOptionsPane::customizeId));
    EXPECT_EQ(crcText(*d, CCrcOptionsPane::initialId), "65535");
    EXPECT_EQ(crcText(*d, CCrcOptionsPane::finalXorId), "0");
    EXPECT_TRUE(crc.controlAs<QLineEdit>(CCrcOptionsPane::initialId)->isReadOnly());
    // Checking the button and sending its command together stand for a click; the command is what
    // makes the pane rewrite its values, 65535 as FFFF.
    crc.checkRadioButton(CCrcOptionsPane::showAsHexId, CCrcOptionsPane::showAsDecimalId, CCrcOptionsPane::showAsHexId);
    crc.sendCommand(CCrcOptionsPane::showAsHexId);
    EXPECT_EQ(crcText(*d, CCrcOptionsPane::initialId), "FFFF");
    EXPECT_EQ(refusal(*d), 0);
    std::unique_ptr<g2driverCommandElement> made(d->element());
    const g2driverChecksum& settings = static_cast<g2driverChecksumCommandElement&>(*made).checksum();
    EXPECT_EQ(settings.kind(), g2driverChecksum::crcCcitt);
    EXPECT_EQ(settings.initialValue(), 0xFFFFu);
    EXPECT_EQ(settings.finalXor(), 0u);
    // The first dialog is gone before the next one opens, so the hexadecimal mode must have been
    // kept outside of it.
    d.reset();

    // The display mode is kept for the next checksum dialog.
    auto next = opened<dialog>(*host, &element(10), &element(10), nullptr);
    EXPECT_TRUE(next->options().crcPane().isChecked(CCrcOptionsPane::showAsHexId));
    EXPECT_EQ(crcText(*next, CCrcOptionsPane::initialId), "FFFF");
}

TEST_F(checksumElementDialog, CustomizedCrcValuesAreCheckedAgainstTheKind)
{
    // CRC-16 stored as 65535, 0 is not the standard pair: customized.
    auto d = opened<dialog>(*host, &element(10), &element(10), nullptr);
    CCrcOptionsPane& crc = d->options().crcPane();
    EXPECT_EQ(kindShown(*d), "CRC-16");
    EXPECT_TRUE(crc.isChecked(CCrcOptionsPane::customizeId));
    EXPECT_FALSE(crc.controlAs<QLineEdit>(CCrcOptionsPane::initialId)->isReadOnly());
    // One above 65535, the largest value that 16 bits hold.
    crc.setControlText(CCrcOptionsPane::initialId, "65536");
    EXPECT_EQ(refusal(*d), 10271);
    EXPECT_TRUE(crc.hasFocus(CCrcOptionsPane::initialId));
    // With a valid start value the check goes on to the final xor, where an empty text is refused.
    crc.setControlText(CCrcOptionsPane::initialId, "1");
    crc.setControlText(CCrcOptionsPane::finalXorId, "");
    EXPECT_EQ(refusal(*d), 10273);

    chooseKind(*d, "CRC-32");
    // In hexadecimal this is 12345678. Going back to CRC-16 keeps the low 16 bits, 5678, which is
    // 22136; likewise 4294967295 becomes 65535.
    crc.setControlText(CCrcOptionsPane::initialId, "305419896");
    // A CRC-32 value is unsigned, so a minus sign is refused, with a message of its own for this
    // kind.
    crc.setControlText(CCrcOptionsPane::finalXorId, "-1");
    EXPECT_EQ(refusal(*d), 10278);
    crc.setControlText(CCrcOptionsPane::finalXorId, "4294967295");
    chooseKind(*d, "CRC-16");
    EXPECT_EQ(crcText(*d, CCrcOptionsPane::initialId), "22136");
    EXPECT_EQ(crcText(*d, CCrcOptionsPane::finalXorId), "65535");

    // Clearing the box drops the typed values for the standard ones, which start at 0 for CRC-16,
    // and locks the fields again.
    crc.setChecked(CCrcOptionsPane::customizeId, false);
    crc.sendCommand(CCrcOptionsPane::customizeId);
    EXPECT_EQ(crcText(*d, CCrcOptionsPane::initialId), "0");
    EXPECT_TRUE(crc.controlAs<QLineEdit>(CCrcOptionsPane::initialId)->isReadOnly());
    EXPECT_EQ(refusal(*d), 0);
    EXPECT_EQ(element(10).checksum().initialValue(), 0u);

    // The stored pair is now the standard one, so a new dialog opens with the box clear.
    auto standard = opened<dialog>(*host, &element(10), &element(10), nullptr);
    EXPECT_FALSE(standard->options().crcPane().isChecked(CCrcOptionsPane::customizeId));
}

// A 16-bit CRC uses the low 16 bits of its start value and final xor; the
// file may hold more, and the dialog keeps what it holds, as long as the
// kind stays. A typed value is held to the kind's limit all the same.
TEST_F(checksumElementDialog, StoredCrcValuesAboveSixteenBitsAreKept)
{
    struct caseRow {
        int32_t kind;
        uint32_t initial;
        uint32_t finalXor;
    };
    for (const caseRow& c : {caseRow{g2driverChecksum::crc16, 4294967295u, 0}, caseRow{g2driverChecksum::crc16, 65536, 0},
                             caseRow{g2driverChecksum::crcCcitt, 4294967295u, 70000},
                             caseRow{g2driverChecksum::crcCcitt, 2147483648u, 0}}) {
        // The element is changed directly, past the dialog, to get values into it that a user
        // could not type.
        element(10).checksum().setKind(c.kind);
        element(10).checksum().setOptions(0, 0, c.initial, c.finalXor);
        std::string before = written(element(10));
        auto d = opened<dialog>(*host, &element(10), &element(10), nullptr);
        // The full stored number is shown, not its low 16 bits, so an unchanged OK has nothing to
        // cut off.
        EXPECT_EQ(crcText(*d, CCrcOptionsPane::initialId), std::to_string(c.initial));
        EXPECT_EQ(refusal(*d), 0) << before;
        EXPECT_EQ(written(element(10)), before);
    }
    // The element still holds the last row: CRC-CCITT with 2147483648 and 0.
    auto d = opened<dialog>(*host, &element(10), &element(10), nullptr);
    // The same 70000 was accepted above as a stored value; typed over a stored 0 it is refused for
    // exceeding 65535.
    d->options().crcPane().setControlText(CCrcOptionsPane::finalXorId, "70000");
    EXPECT_EQ(refusal(*d), 10273);
    // A change of kind ends the exemption: 2147483648 is 80000000 in hexadecimal, and its low 16
    // bits are 0.
    chooseKind(*d, "CRC-16");
    EXPECT_EQ(crcText(*d, CCrcOptionsPane::initialId), "0");
}

TEST_F(checksumElementDialog, OnlyANewlyShownPaneResizesTheDialog)
{
    auto d = opened<dialog>(*host, nullptr, nullptr, nullptr);
    // Height and page position are taken with the LRC's character size pane showing, as the base
    // for the differences below.
    int lrcHeight = d->height();
    int pageY = d->page().y();
    chooseKind(*d, "CRC-16");
    int crcHeight = d->height();
    // The dialog should grow by the difference between the two panes, and the page should move
    // down by the same amount.
    int grown = d->options().crcPane().height() - d->options().charSizePane().height();
    EXPECT_EQ(crcHeight - lrcHeight, grown);
    EXPECT_EQ(d->page().y() - pageY, grown);
    // CRC-32 uses the CRC pane that is already showing, so the size must stay.
    chooseKind(*d, "CRC-32");
    EXPECT_EQ(d->height(), crcHeight);
}

TEST_F(checksumElementDialog, ProcessorNeedsADriverProgram)
{
    programlessDialog bare(*meter, read->parameters(), read->dataNames(), true);
    auto d = opened<dialog>(bare, nullptr, nullptr, nullptr);
    // Messages from opening are dropped, so that the list below holds just what the choice causes.
    user.messages.clear();
    chooseKind(*d, "Processor");
    EXPECT_EQ(messageIds(), std::vector<int>{10537});
    // The refused choice goes back to the kind chosen before, in the list and in the options
    // alike.
    EXPECT_EQ(kindShown(*d), "LRC");
    EXPECT_EQ(d->options().currentKind(), g2driverChecksum::lrc);

    // A stored Processor checksum of a driver without programs falls back on
    // the first kind, whose pane is shown.
    std::string before = written(element(11));
    user.messages.clear();
    auto orphan = opened<dialog>(bare, &element(11), &element(11), nullptr);
    EXPECT_EQ(messageIds(), std::vector<int>{10537});
    EXPECT_EQ(kindShown(*orphan), "Simple sum");
    EXPECT_TRUE(orphan->options().charSizePane().isHidden() == false);
    // Cancel keeps the fallback kind out of the element, which still writes its Processor
    // checksum.
    orphan->sendCommand(IDCANCEL);
    EXPECT_EQ(written(element(11)), before);

    // The ordinary host does have programs, so the same element opens with its own kind and
    // program.
    auto stored = opened<dialog>(*host, &element(11), &element(11), nullptr);
    EXPECT_EQ(kindShown(*stored), "Processor");
    EXPECT_TRUE(stored->options().processorPane().isHidden() == false);
    auto* programs = stored->options().processorPane().controlAs<QComboBox>(CProcessorFormatPane::programId);
    EXPECT_EQ(text(fromUiText(programs->currentText())), "Crc");
    chooseKind(*stored, "LRC");
    EXPECT_EQ(refusal(*stored), 0);
    EXPECT_EQ(element(11).checksum().kind(), g2driverChecksum::lrc);
    // Leaving Processor also releases the link to the program, not just the kind.
    EXPECT_FALSE(element(11).checksum().program().isSet());
}

// Post-processing belongs to the sums: a checksum switched to Processor
// keeps no complement, and is then a valid element.
TEST_F(checksumElementDialog, SwitchingToProcessorClearsTheComplement)
{
    element(10).checksum().setKind(g2driverChecksum::mod256);
    element(10).checksum().setOptions(1, 0, 0, 0);
    // Makes sure that there is a complement to lose; without it the test would pass for nothing.
    ASSERT_NE(written(element(10)).find("COMPLEMENT"), std::string::npos);
    auto d = opened<dialog>(*host, &element(10), &element(10), nullptr);
    EXPECT_EQ(d->options().postProcessingPane().postProcessing(), 1);
    chooseKind(*d, "Processor");
    EXPECT_EQ(refusal(*d), 0);
    const g2driverChecksum& settings = element(10).checksum();
    EXPECT_EQ(settings.kind(), g2driverChecksum::processor);
    EXPECT_EQ(settings.complement(), 0);
    // The test picks no program by hand, yet the switched element has to be complete.
    EXPECT_TRUE(settings.isValid());
}

TEST_F(checksumElementDialog, ProcessorProgramIsChosenByTagAmongTheWorkingPrograms)
{
    // Offers programs of its own in place of the driver's, as a dialog with unsaved program
    // changes would.
    struct workingDialog : fakeCommandDialog {
        using fakeCommandDialog::fakeCommandDialog;
        g2driverProgramTable* driverPrograms() override { return &working; }
        g2driverProgramTable working{5};
    } working(*meter, read->parameters(), read->dataNames(), true);
    // Alpha comes first in the table, so merely taking the first program would not give Crc.
    working.working.define("Alpha");
    g2driverProgram* crc = working.working.define("Crc");
    auto d = opened<dialog>(working, &element(11), &element(11), nullptr);
    auto* programs = d->options().processorPane().controlAs<QComboBox>(CProcessorFormatPane::programId);
    EXPECT_EQ(text(fromUiText(programs->currentText())), "Crc");
    EXPECT_EQ(refusal(*d), 0);
    // The unchanged OK moves the link to the program of the same tag in the working table;
    // comparing pointers tells the two apart.
    EXPECT_EQ(element(11).checksum().program().getProgram(), crc);
    // The working programs go before the driver: unlink from them.
    element(11).checksum().setKind(g2driverChecksum::lrc);
}

} // namespace
