#include "platform/CUpDownCtrl.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A held arrow is drawn pushed in; once the mouse lets go of either arrow,
// both are drawn raised again, as before the press.
TEST(upDownCtrl, ArrowComesBackUpWhenTheMouseLetsGo)
{
    CUpDownCtrl arrows(nullptr);
    arrows.resize(CUpDownCtrl::arrowsWidth, 24);
    arrows.show();
    QImage raised = arrows.grab().toImage();
    for (int y : {4, 20}) {
        SCOPED_TRACE(y);
        QPoint at(CUpDownCtrl::arrowsWidth / 2, y);
        QTest::mousePress(&arrows, Qt::LeftButton, {}, at);
        EXPECT_NE(arrows.grab().toImage(), raised);
        QTest::mouseRelease(&arrows, Qt::LeftButton, {}, at);
        EXPECT_EQ(arrows.grab().toImage(), raised);
    }
}

} // namespace
