/*
 * Checks the pane that edits a digital number source inside the data object dialog. Both tests
 * open the dialog on the Mode object of a loaded driver and work on the pane it currently shows.
 * Changes to the value map stay in the pane until the dialog's OK writes them to the object, which
 * the first test follows by comparing the object's written text. The second test compares control
 * positions only.
 */
#include "g2driver/editor/g2editFixture.h"
#include "g2driver/model/g2driverTables.h"

#include "formats/ui/CIntegerInputFormatPage.h"
#include "g2driver/editor/CDigitalNumberDataSourcePane.h"
#include "g2driver/editor/CEditDataObjectDialog.h"
#include "g2driver/editor/CEditValueMapDialog.h"
#include "g2driver/model/g2driverDataObject.h"
#include "shell/CMovableChildWnd.h"

#include <QTreeWidget>

namespace {

using objectDialog = CEditDataObjectDialog;
using numberPane = CDigitalNumberDataSourcePane;

// The driver of every source kind: Mode reads a digital number of command
// C (parameter Count) through the value map 1 to 10, 2 to 20.
class digitalNumberPane : public g2edit {
protected:
    void SetUp() override
    {
        g2edit::SetUp();
        std::string path(KORVEL_TEST_DATA_DIR);
        path.append("/registers/sources/fixtures/dataObjectSources.stn");
        ASSERT_EQ(loadObjectFile(gstrSlice(path.c_str()), false, false), 0);
        driver = station::g2Drivers().find("Sources");
        ASSERT_NE(driver, nullptr);
        mode = driver->dataObjects().find("Mode");
    }
    std::unique_ptr<objectDialog> openMode()
    {
        // Mode is both source and target, so OK changes the object itself and not a copy.
        return opened<objectDialog>(g2driverSourceTables{driver->commands(), driver->dataObjects(), driver->programs()},
                                    mode, mode, nullptr);
    }
    // The cast holds only while the dialog shows a digital number source.
    static numberPane& pane(objectDialog& d) { return static_cast<numberPane&>(*d.currentPane()); }
    // The next Edit Value Map run drops its first entry.
    void thenDropFirstEntry()
    {
        thenOk([](CDialog& map) {
            auto* lines = map.controlAs<QTreeWidget>(CEditValueMapDialog::listId);
            // Remove acts on the current line, so the first entry, 1 to 10, is made current before
            // the command.
            lines->setCurrentItem(lines->topLevelItem(0));
            map.sendCommand(CEditValueMapDialog::removeId);
        });
    }

    g2driver* driver = nullptr;
    g2driverDataObject* mode = nullptr;
};

TEST_F(digitalNumberPane, ValueMapGoesIntoTheSourceOnlyOnOk)
{
    std::string before = written(*mode);
    auto d = openMode();
    ASSERT_EQ(d->currentType(), g2sourcePane::digitalNumber);
    thenDropFirstEntry();
    pane(*d).sendCommand(numberPane::valueMapId);
    // With 1 to 10 gone, 2 to 20 comes first in the pane, while Cancel must leave the object's own
    // map as it was.
    EXPECT_EQ(pane(*d).valueMap().first()->key, 2);
    d->sendCommand(IDCANCEL);
    EXPECT_EQ(written(*mode), before);

    auto again = openMode();
    // An OK with nothing edited has to rebuild the source to the same text.
    EXPECT_EQ(refusal(*again), 0);
    EXPECT_EQ(written(*mode), before);
    auto third = openMode();
    thenDropFirstEntry();
    pane(*third).sendCommand(numberPane::valueMapId);
    EXPECT_EQ(refusal(*third), 0);
    std::string after = written(*mode);
    EXPECT_EQ(after.find("VALUE_MAP\t1, 10"), std::string::npos) << after;
    EXPECT_NE(after.find("\t\tVALUE_MAP\t2, 20\n\t\tDATA\t\tC, Values\n"), std::string::npos) << after;
}

// The parameter row of command C lowers the format page and the button by
// the same distance.
TEST_F(digitalNumberPane, FormatPageAndButtonMoveTogether)
{
    auto d = openMode();
    numberPane& p = pane(*d);
    auto* button = static_cast<CMovableChildWnd*>(p.control(numberPane::valueMapId));
    // The placeholder keeps the place the page would have without a parameter row, so the
    // difference is the distance the page was lowered.
    int placeholderTop = p.control(numberPane::formatPlaceholderId)->pos().y();
    int lowered = p.formatPage().pos().y() - placeholderTop;
    EXPECT_GT(lowered, 0);
    EXPECT_EQ(button->pos().y() - button->origin().y(), lowered);
    // Top plus height minus 1 is the page's last pixel row. A page at 100 with height 50 ends at
    // 149, so the button may start at 150 at the earliest.
    EXPECT_GT(button->pos().y(), p.formatPage().pos().y() + p.formatPage().height() - 1);
}

} // namespace
