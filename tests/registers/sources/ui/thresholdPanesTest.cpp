/*
 * Drives the threshold points page of a legacy source pane with scripted dialogs and compares the
 * register text that comes out. A script in user.scripts answers the dialog that Add or Modify
 * opens, so it is queued before the command is sent; replies to questions wait in user.answers
 * likewise. The list shows rounded points, so exact values are checked through writtenRegister,
 * and refusals through prompts(), in the order they came up.
 */
#include "legacyPaneFixture.h"

#include "g2driver/editor/CThresholdPointsPage.h"
#include "registers/registerTables.h"
#include "registers/sources/ui/CLegacySourcePane.h"
#include "shell/CColumnListBox.h"

namespace {

using page = CThresholdPointsPage;
using entry = CNewThresholdDialog;

// One New Threshold run: the proposed value checked, then point and value
// typed and OK pressed.
std::function<void(CDialog&)> point(const char* proposed, const char* threshold, const char* value)
{
    // The proposal is read before typing overwrites the field. Only the pointers are copied and
    // the script runs later, so the texts must live on, as string literals do.
    return [=](CDialog& d) {
        EXPECT_EQ(d.controlText(entry::valueId).view(), proposed);
        d.setControlText(entry::thresholdId, threshold);
        d.setControlText(entry::valueId, value);
        d.sendCommand(IDOK);
    };
}

std::vector<std::string> rows(CDialog& p)
{
    std::vector<std::string> texts;
    for (int i = 0; i < p.itemCount(page::listId); ++i)
        texts.emplace_back(p.itemText(page::listId, i).view());
    return texts;
}

// Points stay in ascending order and never twice; the next value follows
// the selected point; what the page holds is what the source gets.
TEST_F(legacyPaneTest, ThresholdPointsPage)
{
    gregister* made = newRegister(2, gsourceType::legacyThresholds, [this](CDialog& d, CSourcePane& p) {
        choose(p, CLegacySourcePane::portId, "North line");
        auto* points = p.findChild<CThresholdPointsPage*>();
        EXPECT_EQ(points->templateId(), 814);
        EXPECT_EQ(points->controlText(page::bottomId).view(), "0");
        EXPECT_EQ(points->findChild<CColumnListBox*>()->columnWidth(),
                  points->findChild<CColumnListBox*>()->contentsRect().width() / 5);
        // OK with an empty list is refused with 10153, the first of the prompts compared below.
        d.sendCommand(IDOK);
        points->setControlText(page::bottomId, "7");
        // With no points the proposal is the bottom value plus one, 7 + 1 = 8. Then it follows the
        // point just added: 3 + 1 = 4 and 4 + 1 = 5. The point -2.5 comes second but has to move
        // in front of 10.
        for (auto script : {point("8", "10", "3"), point("4", "-2.5", "4"), point("5", "20", "5")}) {
            user.scripts.push_back(script);
            points->sendCommand(page::addId);
        }
        EXPECT_EQ(rows(*points), (std::vector<std::string>{"-2.5:\t 4", "10:\t 3", "20:\t 5"}));
        points->selectItem(page::listId, 1);
        // Row 1 is 10 with value 3, so 4 is proposed although the row of -2.5 above it already has
        // 4. The text x is refused with 10330 and adds no row.
        user.scripts.push_back(point("4", "x", "1"));
        points->sendCommand(page::addId);
        // The same point again: No keeps the dialog, Yes replaces the row.
        user.answers.push_back(ganswer::no);
        user.answers.push_back(ganswer::yes);
        user.scripts.push_back([](CDialog& e) {
            e.setControlText(entry::thresholdId, "10");
            e.setControlText(entry::valueId, "9");
            e.sendCommand(IDOK);
            e.sendCommand(IDOK);
        });
        points->sendCommand(page::addId);
        // Modify to the same point asks nothing.
        points->selectItem(page::listId, 2);
        user.scripts.push_back([](CDialog& e) {
            EXPECT_EQ(e.windowTitle(), "Change Threshold");
            EXPECT_EQ(e.controlText(entry::thresholdId).view(), "20");
            e.setControlText(entry::valueId, "");
            // The empty value is refused with 10082 and the dialog stays open, so the second OK
            // can store 6.
            e.sendCommand(IDOK);
            e.setControlText(entry::valueId, "6");
            e.sendCommand(IDOK);
        });
        points->sendCommand(page::modifyId);
        EXPECT_EQ(rows(*points), (std::vector<std::string>{"-2.5:\t 4", "10:\t 9", "20:\t 6"}));
        points->setControlText(page::bottomId, "-1");
        d.sendCommand(IDOK);
        // The bottom value -1 was refused with 10299. It is put right here because newRegister
        // finishes the dialog after the script and needs a valid page for that.
        points->setControlText(page::bottomId, "7");
    });
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(prompts(), (std::vector<int>{10153, 10330, 10228, 10228, 10082, 10299}));
    EXPECT_NE(writtenRegister(*made).find("\t\tTYPE\t\tDECIMAL\n\t\tBOTTOM\t\t7\n\t\tTHRESHOLD\t-2.5, 4\n"
                                          "\t\tTHRESHOLD\t10, 9\n\t\tTHRESHOLD\t20, 6\n\tEND"),
              std::string::npos)
        << writtenRegister(*made);
}

// With points of 3, 4 and 5 and the first selected, Add proposes 6;
// removing every point disables Modify and Remove.
TEST_F(legacyPaneTest, ThresholdNextValueAndRemoval)
{
    loadRegister("DIGITAL_REG S\nSOURCE THRESHOLDS\nRESPONSE North, Meter, Value\nTYPE HEX\nBOTTOM 1\n"
                 "THRESHOLD 1, 3\nTHRESHOLD 2, 4\nTHRESHOLD 3, 5\nEND\nEND\n");
    gregister* reg = station::registers().find("S");
    run(2, reg, reg, [](CDialog& d) {
        auto* points = pane(d).findChild<CThresholdPointsPage*>();
        EXPECT_EQ(points->controlText(page::bottomId).view(), "1");
        EXPECT_FALSE(points->isControlEnabled(page::removeId));
        points->selectItem(page::listId, 0);
        // Counting on from the selected 3, the next rows hold 4 and 5, which leaves 6.
        EXPECT_EQ(points->nextValue(), 6u);
        // Nothing is selected again inside the loop, so the later removals rely on Remove leaving
        // a remaining row selected.
        for (int i = 0; i < 3; ++i)
            points->sendCommand(page::removeId);
        EXPECT_FALSE(points->isControlEnabled(page::modifyId));
        EXPECT_FALSE(points->isControlEnabled(page::removeId));
        d.sendCommand(IDCANCEL);
    });
}

// Points one unit in the last place apart are two points: Modify and OK
// on either keeps it exactly and asks nothing, and Add keeps neighbours
// that differ only in their 16th digit apart.
TEST_F(legacyPaneTest, ThresholdPointsKeepTheirExactValues)
{
    loadRegister("DIGITAL_REG S\nSOURCE THRESHOLDS\nRESPONSE North, Meter, Value\nTYPE HEX\nBOTTOM 1\n"
                 "THRESHOLD 1, 3\nTHRESHOLD 1.0000000000000002, 4\nEND\nEND\n");
    gregister* reg = station::registers().find("S");
    ASSERT_NE(reg, nullptr);
    std::string before = writtenRegister(*reg);
    run(2, reg, reg, [this](CDialog& d) {
        auto* points = pane(d).findChild<CThresholdPointsPage*>();
        // Both rows read 1 and OK is pressed without typing. If Modify took the point back from
        // that shortened text, row 1 would become 1 and clash with row 0.
        for (int row : {0, 1, 0}) {
            points->selectItem(page::listId, row);
            user.scripts.push_back([](CDialog& e) { e.sendCommand(IDOK); });
            points->sendCommand(page::modifyId);
        }
        EXPECT_EQ(rows(*points), (std::vector<std::string>{"1:\t 3", "1:\t 4"}));
        d.sendCommand(IDOK);
    });
    EXPECT_EQ(writtenRegister(*reg), before);
    EXPECT_NE(before.find("\t\tTHRESHOLD\t1, 3\n\t\tTHRESHOLD\t1.0000000000000002, 4\n"), std::string::npos) << before;

    gregister* made = newRegister(2, gsourceType::legacyThresholds, [this](CDialog&, CSourcePane& p) {
        choose(p, CLegacySourcePane::portId, "South");
        auto* points = p.findChild<CThresholdPointsPage*>();
        // The two points are 1e-16 apart, about seven steps of a double of this size, so they are
        // distinct but need all 16 digits in the text to stay so.
        user.scripts.push_back(point("1", "0.1234567890123456", "1"));
        points->sendCommand(page::addId);
        user.scripts.push_back(point("2", "0.1234567890123457", "2"));
        points->sendCommand(page::addId);
    });
    ASSERT_NE(made, nullptr);
    EXPECT_NE(writtenRegister(*made).find("\t\tTHRESHOLD\t0.1234567890123456, 1\n\t\tTHRESHOLD\t0.1234567890123457, 2\n"),
              std::string::npos)
        << writtenRegister(*made);
    EXPECT_EQ(prompts(), std::vector<int>{});
}

} // namespace
