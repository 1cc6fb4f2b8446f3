/*
 * Checks that the factor and offset pane shows its source, or 1 and 0 without one, and stores only
 * when both texts are numbers.
 */
#include "g2driver/editor/CFactorOffsetPane.h"
#include "platform/recordingResponder.h"
#include "support/ui/pageHost.h"

#include <gtest/gtest.h>

namespace {

TEST(factorOffsetPane, ShowsOneAndZeroAndRefusesWhatIsNoNumber)
{
    recordingResponder user;
    pageHost host;
    CFactorOffsetPane fresh;
    fresh.create(host, pageHost::placeholderId, nullptr);
    EXPECT_EQ(fresh.controlText(CFactorOffsetPane::factorId).view(), "1");
    EXPECT_EQ(fresh.controlText(CFactorOffsetPane::offsetId).view(), "0");

    gfactorOffset source{2.5, -1};
    CFactorOffsetPane pane;
    pane.create(host, pageHost::placeholderId, &source);
    EXPECT_EQ(pane.controlText(CFactorOffsetPane::factorId).view(), "2.5");
    QPoint origin = pane.pos();
    pane.move(30);
    EXPECT_EQ(pane.pos(), origin + QPoint(0, 30));
    pane.setControlText(CFactorOffsetPane::factorId, "x");
    pane.setControlText(CFactorOffsetPane::offsetId, "y");
    // The factor is checked before the offset: with both texts wrong the message is 10393, and
    // with the factor at 3 it is 10303. That good factor must not be stored on its own, so the
    // source still holds 2.5.
    EXPECT_FALSE(pane.store(source));
    EXPECT_EQ(user.lastMessage().promptId, 10393);
    pane.setControlText(CFactorOffsetPane::factorId, "3");
    EXPECT_FALSE(pane.store(source));
    EXPECT_EQ(user.lastMessage().promptId, 10303);
    EXPECT_EQ(source.factor, 2.5);
    pane.setControlText(CFactorOffsetPane::offsetId, "0.5");
    EXPECT_TRUE(pane.store(source));
    EXPECT_EQ(source.factor, 3);
    EXPECT_EQ(source.offset, 0.5);
}

} // namespace
