/*
 * Works the bit collection pane the way a user would and checks both the rows it shows and the
 * source it leaves behind. run and newRegister open the register dialog and hand it to a function
 * that sends commands. A section dialog opened from there is answered by a function put into
 * user.scripts, which must be there before the command that opens the dialog. Shown rows are
 * sorted while the source keeps its sections in their own order, so the rows are read with
 * column() and the source is checked through its sections or its written text.
 */
#include "legacyPaneFixture.h"

#include "g2driver/editor/CBitSectionMasksPane.h"
#include "g2driver/editor/bitSectionRows.h"
#include "platform/settingsStore.h"
#include "registers/gdigitalSupplement.h"
#include "registers/sources/gsourceLegacyBitCollection.h"
#include "registers/sources/ui/CBitSectionPage.h"
#include "registers/sources/ui/CLegacyBitCollectionSourcePane.h"
#include "shell/CByteMaskCtrl.h"
#include "shell/CByteRotateCtrl.h"

#include <QTreeWidget>

namespace {

using collection = CLegacyBitCollectionSourcePane;

// The order here differs from the sorted one on purpose. The counts 29 and -3 are the same
// rotation, as 29 - 32 = -3, but are stored as different numbers. The last section has no rotation
// and is the only one with a second mask.
const char* const threeSections =
    "DIGITAL_REG B\nSOURCE BIT COLLECTION\nMASK 5\n"
    "SECTION\nRESPONSE South, Meter, Status\nTYPE HEX\nMASK 1\nROTATE_LEFT 29\nEND\n"
    "SECTION\nRESPONSE North, Meter, Value\nTYPE HEX\nMASK 2\nROTATE_LEFT -3\nEND\n"
    "SECTION\nRESPONSE North, Meter, Status\nTYPE HEX\nMASK 3, 8\nEND\nEND\nEND\n";

// Gives the texts of one column from top to bottom, in the order shown and not in that of the
// source.
std::vector<std::string> column(CDialog& p, int c)
{
    auto* list = p.controlAs<QTreeWidget>(collection::sectionsId);
    std::vector<std::string> texts;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        texts.push_back(list->topLevelItem(row)->text(c).toStdString());
    return texts;
}

// Looks the source up anew on each call, so it gives the current one even after a dialog has been
// closed with OK.
gsourceLegacyBitCollection& sourceOf(gregister& reg)
{
    return sourceAs<gsourceLegacyBitCollection>(reg.getDigitalSupplement()->getSource());
}

TEST(bitCollectionPane, RotationTexts)
{
    // Counts up to 15 are shown as left turns and those above 16 as the shorter right turn: 17
    // gives 32 - 17 = 15 and 31 gives 1. Negative counts wrap first, so -3 is 29 and shows as 3 to
    // the right. Half a turn is the same both ways and has no arrow, and neither has 0.
    const std::pair<int, const char*> cases[] = {{0, "0"},     {5, "<- 5"},  {16, "16"},
                                                 {17, "15 ->"}, {31, "1 ->"}, {-3, "3 ->"}};
    for (auto [rotate, text] : cases)
        EXPECT_EQ(bitRotationText(rotate).view(), text) << rotate;
}

// The rows sort by description, then by the stored rotate count; a header
// click makes its column the first key.
TEST_F(legacyPaneTest, SectionsSortAndKeys)
{
    gregister* reg = loadRegister(threeSections).reg;
    run(2, reg, reg, [](CDialog& d) {
        auto& p = static_cast<collection&>(pane(d));
        EXPECT_EQ(p.templateId(), 513);
        // Sorted by description, the sections appear in the reverse of their order in the source.
        EXPECT_EQ(column(p, 0), (std::vector<std::string>{"North line - Meter 12 - Status",
                                                          "North line - Meter 12 - Value",
                                                          "South - Meter, legacy - Status"}));
        // The two equal texts come from -3 in the second row and 29 in the third.
        EXPECT_EQ(column(p, 1), (std::vector<std::string>{"0", "3 ->", "3 ->"}));
        EXPECT_EQ(column(p, 2), (std::vector<std::string>{"$08", "$00", "$00"}));
        EXPECT_EQ(p.spareColumn(), 2);
        p.controlAs<QTreeWidget>(collection::sectionsId)->setCurrentItem(
            p.controlAs<QTreeWidget>(collection::sectionsId)->topLevelItem(2));
        // Sorting by the first mask puts the section with mask 1 on top, which was the last row
        // before.
        p.headerClicked(3);
        EXPECT_EQ(column(p, 3), (std::vector<std::string>{"$01", "$02", "$03"}));
        EXPECT_EQ(std::vector<int>(p.sortKeys(), p.sortKeys() + 3), (std::vector<int>{3, 0, 1}));
        p.headerClicked(2);
        EXPECT_EQ(std::vector<int>(p.sortKeys(), p.sortKeys() + 3), (std::vector<int>{2, 3, 1}));
        EXPECT_EQ(p.spareColumn(), 1);
        d.sendCommand(IDCANCEL);
    });
    // The sort order is a setting of the dialog and not part of the register, so it is stored even
    // though the dialog was cancelled.
    EXPECT_EQ(profileInt("Dialogs\\Edit Bit Collection", "SortColumn1", -1), 2);

    // Stored keys are taken up when the dialog opens. With 2, 0 and 1 in use, column 3 is the one
    // left over.
    writeProfileInt("Dialogs\\Edit Bit Collection", "SortColumn1", 2);
    writeProfileInt("Dialogs\\Edit Bit Collection", "SortColumn2", 0);
    writeProfileInt("Dialogs\\Edit Bit Collection", "SortColumn3", 1);
    run(2, reg, reg, [](CDialog& d) {
        EXPECT_EQ(static_cast<collection&>(pane(d)).spareColumn(), 3);
        d.sendCommand(IDCANCEL);
    });
}

// OK keeps the sections in the source's order; a second unchanged edit
// writes the same lines. Cancel after changes keeps the source as it was.
TEST_F(legacyPaneTest, SectionsKeepTheSourceOrder)
{
    gregister* reg = loadRegister(threeSections).reg;
    // The written text serves as the measure for the whole source, sections and masks included.
    std::string loaded = writtenRegister(*reg);
    run(2, reg, reg, [](CDialog& d) {
        auto& p = pane(d);
        // A row must be current before Delete, as the command works on the current row. The
        // section goes from the pane only; Cancel must leave it in the source.
        p.controlAs<QTreeWidget>(collection::sectionsId)->setCurrentItem(
            p.controlAs<QTreeWidget>(collection::sectionsId)->topLevelItem(0));
        p.sendCommand(collection::deleteId);
        d.sendCommand(IDCANCEL);
    });
    EXPECT_EQ(writtenRegister(*reg), loaded);

    run(2, reg, reg, [](CDialog& d) { d.sendCommand(IDOK); });
    auto& sections = sourceOf(*reg).collection().sections();
    ASSERT_EQ(sections.size(), 3u);
    // The South section is still the first in the source although it is the last row shown.
    EXPECT_EQ(sections[0]->location().describe().view(), "South - Meter, legacy - Status");
    EXPECT_EQ(sections[2]->location().describe().view(), "North line - Meter 12 - Status");
    // After OK the sections must belong to the source that is now in the register.
    EXPECT_EQ(sections[1]->getOwner(), &sourceOf(*reg));
    EXPECT_EQ(sourceOf(*reg).collection().getXorMask(), 5u);
    // Taken after one OK, so the comparison shows that another OK adds no change of its own.
    std::string once = writtenRegister(*reg);
    run(2, reg, reg, [](CDialog& d) { d.sendCommand(IDOK); });
    EXPECT_EQ(writtenRegister(*reg), once);
}

// Which section a bit comes from depends on their order, which the sorted
// rows do not show; a section edited without changes keeps a rotate count
// outside 0 to 31 as it was written.
TEST_F(legacyPaneTest, UnchangedOkKeepsSectionsAndTheirRotation)
{
    // Sorted by description, these sections would come as first, third, second, so writing them
    // back in row order would change the text.
    gregister* reg = loadRegister("DIGITAL_REG B\nSOURCE BIT COLLECTION\n"
                                  "SECTION\nRESPONSE North, Meter, Status\nTYPE HEX\nMASK 3, 8\nEND\n"
                                  "SECTION\nRESPONSE South, Meter, Status\nTYPE HEX\nMASK 1\nROTATE_LEFT -4\nEND\n"
                                  "SECTION\nRESPONSE North, Meter, Value\nTYPE HEX\nMASK 2\nEND\nEND\nEND\n")
                         .reg;
    const std::string loaded = writtenRegister(*reg);
    // Makes sure that -4 is still there after loading. Had it been turned into 28 already, the
    // comparisons below would pass without showing anything.
    ASSERT_NE(loaded.find("\t\t\tROTATE_LEFT\t-4\n"), std::string::npos) << loaded;
    run(2, reg, reg, [](CDialog& d) { d.sendCommand(IDOK); });
    EXPECT_EQ(writtenRegister(*reg), loaded);

    // Goes further than the plain OK above: each section is also opened and closed with OK in its
    // own dialog, which reads the rotation into controls and back.
    run(2, reg, reg, [this](CDialog& d) {
        auto& p = pane(d);
        auto* list = p.controlAs<QTreeWidget>(collection::sectionsId);
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            list->setCurrentItem(list->topLevelItem(row));
            // Edit opens the section dialog at once, so its answer has to be waiting before the
            // command is sent.
            user.scripts.push_back([](CDialog& s) { s.sendCommand(IDOK); });
            p.sendCommand(collection::editId);
        }
        d.sendCommand(IDOK);
    });
    EXPECT_EQ(writtenRegister(*reg), loaded);
    EXPECT_TRUE(user.messages.empty());
}

// New, Duplicate, Edit and Delete through the Bit Section dialog.
TEST_F(legacyPaneTest, SectionDialogs)
{
    gregister* made = newRegister(2, gsourceType::legacyBitCollection, [this](CDialog& d, CSourcePane& p) {
        // There is no section yet, so this OK is refused and the dialog stays open for the steps
        // that follow.
        d.sendCommand(IDOK);
        user.scripts.push_back([](CDialog& s) {
            EXPECT_EQ(s.templateId(), 514);
            EXPECT_EQ(s.windowTitle(), "New Bit Section");
            choose(s, CLegacySourcePane::portId, "North line");
            auto* masks = s.findChild<CBitSectionMasksPane*>();
            EXPECT_EQ(masks->templateId(), 818);
            // Refused as well, because no bit is selected in the mask; the focus moves to the
            // control that needs input.
            s.sendCommand(IDOK);
            EXPECT_TRUE(masks->hasFocus(CBitSectionMasksPane::andMaskId));
            dynamic_cast<CByteMaskCtrl*>(masks->control(CBitSectionMasksPane::andMaskId))->setMask(0x30);
            // A step of 1 turns to the right and the count wraps within 0 to 31: from 0 to 31,
            // then with two steps of -1 back to 0 and on to 1.
            masks->spinRotation(1);
            EXPECT_EQ(masks->rotation(), 31);
            masks->spinRotation(-1);
            masks->spinRotation(-1);
            EXPECT_EQ(masks->rotation(), 1);
            s.sendCommand(IDOK);
        });
        p.sendCommand(collection::newId);
        // The new section has become the current row, so the commands that need one are available.
        EXPECT_TRUE(p.isControlEnabled(collection::duplicateId));
        // Duplicate opens the dialog for a new section, but filled in from the current one, as the
        // port shows.
        user.scripts.push_back([](CDialog& s) {
            EXPECT_EQ(s.windowTitle(), "New Bit Section");
            EXPECT_EQ(selected(s, CLegacySourcePane::portId), "North line");
            choose(s, CLegacySourcePane::portId, "South");
            s.sendCommand(IDOK);
        });
        p.sendCommand(collection::duplicateId);
        EXPECT_EQ(column(p, 0), (std::vector<std::string>{"North line - Meter 12 - Alarm",
                                                          "South - Meter, legacy - Alarm"}));
        user.scripts.push_back([](CDialog& s) {
            EXPECT_EQ(s.windowTitle(), "Bit Section");
            choose(s, CLegacyDataTypeSourcePane::dataTypeId, "Hexadecimal");
            s.sendCommand(IDOK);
        });
        p.sendCommand(collection::editId);
        // The duplicate has taken over the rotation of the original, and the edit of the data type
        // has left it alone.
        EXPECT_EQ(column(p, 1), (std::vector<std::string>{"<- 1", "<- 1"}));
        p.sendCommand(collection::deleteId);
        EXPECT_EQ(column(p, 0).size(), 1u);
        // After the first Delete the remaining row is current, so Delete can be sent again without
        // a selection. With no rows left, the commands that need one are disabled.
        EXPECT_TRUE(p.isControlEnabled(collection::deleteId));
        p.sendCommand(collection::deleteId);
        EXPECT_FALSE(p.isControlEnabled(collection::deleteId));
        EXPECT_FALSE(p.isControlEnabled(collection::editId));
        // A collection without sections is not accepted, so one more is made for the final OK.
        // Only port and mask are set; response, type and rotation stay as the dialog offers them.
        user.scripts.push_back([](CDialog& s) {
            choose(s, CLegacySourcePane::portId, "South");
            dynamic_cast<CByteMaskCtrl*>(s.findChild<CBitSectionMasksPane*>()->control(CBitSectionMasksPane::andMaskId))
                ->setMask(1);
            s.sendCommand(IDOK);
        });
        p.sendCommand(collection::newId);
        dynamic_cast<CByteMaskCtrl*>(p.control(collection::xorMaskId))->setMask(0x81);
    });
    ASSERT_NE(made, nullptr);
    // Two prompts for the two refused OKs, the one without sections and the one without mask bits.
    EXPECT_EQ(prompts(), (std::vector<int>{10148, 10004}));
    // 0x81 is written as 129 on the source's own MASK line. The type is DECIMAL, as the section
    // changed to hexadecimal was deleted, and a rotation of 0 writes no line.
    EXPECT_EQ(writtenRegister(*made), "DIGITAL_REG R\n\tLEVEL\t\tNONE\n\tNEW_LOG_STRINGS\tYES\n"
                                      "\tSOURCE\t\tBIT COLLECTION\n\t\tMASK\t\t129\n\t\tSECTION\n"
                                      "\t\t\tRESPONSE\tSouth, Meter, Alarm\n\t\t\tTYPE\t\tDECIMAL\n"
                                      "\t\t\tMASK\t\t1\n\t\tEND\n\tEND\nEND\n");
}

} // namespace
