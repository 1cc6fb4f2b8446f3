/*
 * Edits the Stepped object through the source dialog and checks the layout of its thresholds pane,
 * the refusals and the text the object is written as. The fixture loads the driver again for each
 * test, a test changes the points page through control ids, and refusal() then gives the message
 * id, with 0 for an accepted dialog. The result is judged by written(), compared with the text
 * from before or searched for the new lines.
 */
#include "g2driver/editor/g2editFixture.h"
#include "g2driver/model/g2driverTables.h"

#include "formats/ui/CNumberInputFormatPage.h"
#include "g2driver/editor/CEditDataObjectDialog.h"
#include "g2driver/editor/CThresholdPointsPage.h"
#include "g2driver/editor/CThresholdsDataSourcePane.h"
#include "g2driver/model/g2driverDataObject.h"

namespace {

using objectDialog = CEditDataObjectDialog;
using thresholdsPane = CThresholdsDataSourcePane;
using pointsPage = CThresholdPointsPage;

// The driver of every source kind: Stepped reads a decimal number of
// command C (parameter Count) with bottom value 4 and the points -2.5 and
// 10.
class thresholdsDataSourcePane : public g2edit {
protected:
    void SetUp() override
    {
        g2edit::SetUp();
        std::string path(KORVEL_TEST_DATA_DIR);
        path.append("/registers/sources/fixtures/dataObjectSources.stn");
        // A fatal failure here makes GoogleTest skip the test body, so the tests use driver
        // without checking it.
        ASSERT_EQ(loadObjectFile(gstrSlice(path.c_str()), false, false), 0);
        driver = station::g2Drivers().find("Sources");
        ASSERT_NE(driver, nullptr);
    }
    std::unique_ptr<objectDialog> open(g2driverDataObject* object)
    {
        return opened<objectDialog>(g2driverSourceTables{driver->commands(), driver->dataObjects(), driver->programs()},
                                    object, object, nullptr);
    }
    // The cast is unchecked, so it holds only while the dialog shows a thresholds source.
    static thresholdsPane& pane(objectDialog& d) { return static_cast<thresholdsPane&>(*d.currentPane()); }

    g2driver* driver = nullptr;
};

TEST_F(thresholdsDataSourcePane, PointsComeBackAndAtLeastOneIsNeeded)
{
    g2driverDataObject* stepped = driver->dataObjects().find("Stepped");
    std::string before = written(*stepped);
    auto d = open(stepped);
    ASSERT_EQ(d->currentType(), g2sourcePane::thresholds);
    pointsPage& points = pane(*d).pointsPage();
    EXPECT_EQ(points.templateId(), 807);
    EXPECT_EQ(points.itemCount(pointsPage::listId), 2);
    EXPECT_EQ(text(points.controlText(pointsPage::bottomId)), "4");
    // The points stand beside the command rows, the format below both.
    QWidget* command = pane(*d).control(thresholdsPane::commandId);
    EXPECT_GT(points.pos().x(), command->geometry().right());
    EXPECT_GE(pane(*d).formatPage().pos().y(), points.geometry().bottom());
    EXPECT_GE(pane(*d).formatPage().pos().y(), pane(*d).control(thresholdsPane::panelId)->geometry().bottom());
    EXPECT_EQ(refusal(*d), 0);
    EXPECT_EQ(written(*stepped), before);

    auto again = open(stepped);
    pointsPage& page = pane(*again).pointsPage();
    for (int i = 0; i < 2; ++i) {
        // Row 0 both times: after the first removal the remaining point has moved up to row 0, and
        // row 1 no longer exists.
        page.selectItem(pointsPage::listId, 0);
        page.sendCommand(pointsPage::removeId);
    }
    EXPECT_FALSE(page.isControlEnabled(pointsPage::removeId));
    // With both points gone the dialog refuses, and the Cancel that follows must leave the
    // object's text untouched.
    EXPECT_EQ(refusal(*again), 10153);
    again->sendCommand(IDCANCEL);
    EXPECT_EQ(written(*stepped), before);
}

// A new point goes into the working list and, on OK, into the new source
// with the format and the command data.
TEST_F(thresholdsDataSourcePane, NewPointReachesTheSource)
{
    g2driverDataObject* stepped = driver->dataObjects().find("Stepped");
    auto d = open(stepped);
    // The script has to be queued before the add command, which opens the dialog it runs in.
    thenOk([](CDialog& point) {
        // The points already use the values 1 and 3 and the bottom value is 4, so 2 fills the gap.
        EXPECT_EQ(text(point.controlText(CNewThresholdDialog::valueId)), "2");
        point.setControlText(CNewThresholdDialog::thresholdId, "20");
    });
    pane(*d).pointsPage().sendCommand(pointsPage::addId);
    // The refused bottom value must not cost the point just added: the same dialog is corrected to
    // 0 and then accepted.
    pane(*d).pointsPage().setControlText(pointsPage::bottomId, "x");
    EXPECT_EQ(refusal(*d), 10299);
    pane(*d).pointsPage().setControlText(pointsPage::bottomId, "0");
    EXPECT_EQ(refusal(*d), 0);
    std::string lines = written(*stepped);
    // The lines follow the thresholds -2.5, 10 and 20, not the values behind them, which read 1,
    // 3, 2.
    EXPECT_NE(lines.find("\t\tDATA\t\tC, Values\n\t\tTYPE\t\tDECIMAL\n\t\tSYMBOLS\t\tNONE, -, NONE, .\n"
                         "\t\tBOTTOM\t\t0\n\t\tTHRESHOLD\t-2.5, 1\n\t\tTHRESHOLD\t10, 3\n\t\tTHRESHOLD\t20, 2\n"),
              std::string::npos)
        << lines;
}

} // namespace
