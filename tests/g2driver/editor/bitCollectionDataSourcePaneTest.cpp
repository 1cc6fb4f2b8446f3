/*
 * Drives the bit collection page of the data object dialog, and the bit section dialog it opens,
 * on the object Bits read from a fixture file. The fixture looks up the driver and the object
 * once; a test then opens a dialog on the object, acts through control ids and commands, and
 * compares the object's written text with what it was before. Scripts for a nested dialog are
 * queued before the command that opens it, because that command comes back with the nested dialog
 * already closed.
 */
#include "g2driver/editor/g2editFixture.h"
#include "g2driver/model/g2driverTables.h"

#include "g2driver/editor/CBitCollectionDataSourcePane.h"
#include "g2driver/editor/CBitSectionMasksPane.h"
#include "g2driver/editor/CEditBitSectionDialog.h"
#include "g2driver/editor/CEditDataObjectDialog.h"
#include "g2driver/model/g2driverBitCollectionSource.h"
#include "g2driver/model/g2driverDataObject.h"
#include "platform/settingsStore.h"
#include "shell/CByteMaskCtrl.h"
#include "support/ui/screenshots.h"

#include <QApplication>
#include <QHeaderView>
#include <QTreeWidget>

namespace {

using objectDialog = CEditDataObjectDialog;
using collectionPane = CBitCollectionDataSourcePane;
using sectionDialog = CEditBitSectionDialog;

// Bits of the driver Sources collects two sections of command C: the byte
// at Tail, and two decimal digits of Values after the key X, rotated by the
// parameter Shift.
class bitCollectionDataSourcePane : public g2edit {
protected:
    // The base fixture goes first. A failed ASSERT here makes GoogleTest skip the test body, so
    // the tests use driver and bits without checking them for null.
    void SetUp() override
    {
        g2edit::SetUp();
        std::string path(KORVEL_TEST_DATA_DIR);
        path.append("/registers/sources/fixtures/dataObjectSources.stn");
        ASSERT_EQ(loadObjectFile(gstrSlice(path.c_str()), false, false), 0);
        driver = station::g2Drivers().find("Sources");
        ASSERT_NE(driver, nullptr);
        bits = driver->dataObjects().find("Bits");
        ASSERT_NE(bits, nullptr);
    }
    // The object is passed as template and as edited object, so an accepted OK changes it in
    // place.
    std::unique_ptr<objectDialog> open(g2driverDataObject* object)
    {
        return opened<objectDialog>(g2driverSourceTables{driver->commands(), driver->dataObjects(), driver->programs()},
                                    object, object, nullptr);
    }
    // The cast is unchecked and holds only while the dialog shows its bit collection pane.
    static collectionPane& pane(objectDialog& d) { return static_cast<collectionPane&>(*d.currentPane()); }
    static QTreeWidget& list(CDialog& p) { return *p.controlAs<QTreeWidget>(collectionPane::sectionsId); }
    // Texts come from the top row down, so comparing with an expected vector checks the number and
    // order of rows too.
    static std::vector<std::string> column(CDialog& p, int c)
    {
        std::vector<std::string> texts;
        for (int row = 0; row < list(p).topLevelItemCount(); ++row)
            texts.push_back(list(p).topLevelItem(row)->text(c).toStdString());
        return texts;
    }
    // A row out of range gives a null item, which leaves no row current instead of failing here.
    static void select(CDialog& p, int row) { list(p).setCurrentItem(list(p).topLevelItem(row)); }

    g2driver* driver = nullptr;
    g2driverDataObject* bits = nullptr;
};

// The sections list and come back unchanged through OK; Cancel after a
// delete keeps the source.
TEST_F(bitCollectionDataSourcePane, SectionsComeBackUnchanged)
{
    std::string before = written(*bits);
    auto d = open(bits);
    ASSERT_EQ(d->currentType(), g2sourcePane::bitCollection);
    collectionPane& p = pane(*d);
    EXPECT_EQ(p.templateId(), 809);
    EXPECT_EQ(list(p).headerItem()->text(0).toStdString(), "Command");
    // Column 1 shows the rotation: "0" for none, "4 ->" for four to the right.
    EXPECT_EQ(column(p, 1), (std::vector<std::string>{"0", "4 ->"}));
    EXPECT_EQ(column(p, 3), (std::vector<std::string>{"$FF", "$0F"}));
    EXPECT_EQ(refusal(*d), 0);
    EXPECT_EQ(written(*bits), before);

    auto again = open(bits);
    select(pane(*again), 0);
    pane(*again).sendCommand(collectionPane::deleteId);
    // The remaining section has moved up, so row 0 is selected a second time.
    select(pane(*again), 0);
    pane(*again).sendCommand(collectionPane::deleteId);
    EXPECT_FALSE(pane(*again).isControlEnabled(collectionPane::editId));
    // An empty collection is refused, which leaves the dialog open for the Cancel below.
    EXPECT_EQ(refusal(*again), 10148);
    again->sendCommand(IDCANCEL);
    EXPECT_EQ(written(*bits), before);
}

// Duplicate opens the section dialog with the template's values; an empty
// AND mask is refused; OK adds a section (its rotation, left alone, written
// as the template had it) and leaves the template alone.
TEST_F(bitCollectionDataSourcePane, DuplicateAndEditThroughTheSectionDialog)
{
    auto d = open(bits);
    collectionPane& p = pane(*d);
    select(p, 1);
    thenOk([this](CDialog& s) {
        auto& section = dynamic_cast<sectionDialog&>(s);
        EXPECT_EQ(s.templateId(), 816);
        EXPECT_EQ(title(s), "New Bit Section");
        EXPECT_EQ(text(s.controlText(sectionDialog::rotateCountId)), "One rotate parameter");
        EXPECT_EQ(section.masksPane().templateId(), 817);
        // The rotate parameters' list dialog works on the section's copy.
        user.scripts.push_back([](CDialog& terms) {
            EXPECT_EQ(terms.templateId(), 866);
            terms.sendCommand(IDCANCEL);
        });
        s.sendCommand(sectionDialog::rotateEditId);
        EXPECT_EQ(section.rotateParameters().size(), 1u);
        // A zero mask would select no bit; the refusal leaves the dialog open with the focus on
        // the mask.
        dynamic_cast<CByteMaskCtrl*>(section.masksPane().control(CBitSectionMasksPane::andMaskId))->setMask(0);
        s.sendCommand(IDOK);
        EXPECT_EQ(lastMessageId(), 10004);
        EXPECT_TRUE(section.masksPane().hasFocus(CBitSectionMasksPane::andMaskId));
        // Corrects the mask so that the OK following this script is accepted.
        dynamic_cast<CByteMaskCtrl*>(section.masksPane().control(CBitSectionMasksPane::andMaskId))->setMask(0x30);
    });
    p.sendCommand(collectionPane::duplicateId);
    // The new section lands after the two stored ones, and row 1 still has its $0F.
    EXPECT_EQ(column(p, 3), (std::vector<std::string>{"$FF", "$0F", "$30"}));
    thenOk([](CDialog& s) {
        EXPECT_EQ(title(s), "Edit Bit Section");
        // One step down from 0 turns the rotation to the left, listed as "<- 1".
        dynamic_cast<sectionDialog&>(s).masksPane().spinRotation(-1);
    });
    select(p, 0);
    p.sendCommand(collectionPane::editId);
    EXPECT_EQ(column(p, 1), (std::vector<std::string>{"<- 1", "4 ->", "4 ->"}));
    EXPECT_EQ(refusal(*d), 0);
    std::string lines = written(*bits);
    // A rotation to the right is written as a negative left one, so "4 ->" becomes -4; the mask
    // 0x30 is written as 48.
    EXPECT_NE(lines.find("\t\t\tMASK\t\t48, 3\n\t\t\tROTATE_LEFT\t-4\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("\t\t\tMASK\t\t255\n\t\t\tROTATE_LEFT\t1\n"), std::string::npos) << lines;
    // Template and duplicate both write a rotate parameter. Were the first missing, npos + 1 would
    // wrap to 0 and the second search would fail as well.
    size_t first = lines.find("ROTATE_PARAM");
    EXPECT_NE(lines.find("ROTATE_PARAM", first + 1), std::string::npos) << lines;
}

// The Sections list shows every column's heading whole, the four side by
// side within the list, whether it was never sized or a session left it
// with a description wider than the list or numbers too narrow for their
// headings.
TEST_F(bitCollectionDataSourcePane, SectionsShowEveryHeadingWhole)
{
    const char* entries[] = {"NarrowColumn1", "NarrowColumn2", "NarrowColumn3", "NarrowColumn4"};
    // A width of -1 means that no value is saved for the column.
    struct widths {
        const char* what;
        int saved[4];
    } cases[] = {
        {"never sized", {-1, -1, -1, -1}},
        {"description wider than the list", {320, 106, 106, 106}},
        {"numbers narrower than their headings", {200, 12, 12, 12}},
    };
    for (const widths& c : cases) {
        SCOPED_TRACE(c.what);
        for (int column = 0; column < 4; ++column) {
            if (c.saved[column] < 0)
                deleteProfileValue("Dialogs\\Edit Bit Collection", entries[column]);
            else
                writeProfileInt("Dialogs\\Edit Bit Collection", entries[column], c.saved[column]);
        }
        // The entries are in place before the dialog opens, so that it starts from them.
        auto d = open(bits);
        d->show();
        // Pending layout events have to run first, or the header would be measured before it has
        // its final size.
        QApplication::processEvents();
        QTreeWidget& sections = list(pane(*d));
        const QHeaderView& header = *sections.header();
        for (int column = 0; column < 4; ++column) {
            std::string heading = header.model()->headerData(column, Qt::Horizontal).toString().toStdString();
            // Positions count from the viewport's left edge, so a negative one would mean a column
            // scrolled partly out of sight.
            int left = header.sectionViewportPosition(column);
            EXPECT_GE(left, 0) << heading;
            EXPECT_GE(header.sectionSize(column), header.sectionSizeHint(column)) << heading;
            // The right edge must fit too: saved widths of 320 and three times 106 add up to 638,
            // which the list has to bring within its own width.
            EXPECT_LE(left + header.sectionSize(column), sections.viewport()->width()) << heading;
        }
        saveScreenshot(sections.grab(), QStringLiteral("Edit Data Object - Bit collection sections, %1.png")
                                            .arg(QString::fromLatin1(c.what)));
        d->sendCommand(IDCANCEL);
    }
}

} // namespace
