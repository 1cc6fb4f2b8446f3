#include "screens/editor/screenObjectKindViews.h"
#include "screens/model/fscreen.h"
#include "shell/CDrawingToolsBar.h"
#include "shell/drawingToolKinds.h"
#include "shell/mainFrameFixture.h"
#include "shell/toolbarImages.h"

#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <stdexcept>
#include <vector>

namespace {

using views = std::vector<screenObjectKindView>;

TEST(screenObjectKindViews, AMissingDoubledOrStrayViewIsRefused)
{
    auto shipped = screenObjectKindViews();
    EXPECT_NO_THROW(checkScreenObjectKindViews(shipped));
    const views all(shipped.begin(), shipped.end());
    views withoutFirst(all.begin() + 1, all.end());
    views withoutLast(all.begin(), all.end() - 1);
    views kindTwice = all;
    kindTwice[1] = all[0];
    views oneMore = all;
    oneMore.push_back(all[5]);
    views strayKind = all;
    strayKind.back().kind = objectKind::end;
    views tabTwice = all;
    tabTwice[1].tab = all[0].tab;
    views tabOutside = all;
    tabOutside[3].tab = objectKind::count;
    for (const views& bad : {withoutFirst, withoutLast, kindTwice, oneMore, strayKind, tabTwice, tabOutside})
        EXPECT_THROW(checkScreenObjectKindViews(bad), std::logic_error);
}

// The tools were registered at start-up: a slot is taken once, and only
// the object tools' slots are there to take.
TEST(screenObjectKindViews, TheBarRefusesASlotTakenOrNotAnObjectTools)
{
    const screenObjectKindView& bistate = screenObjectKindViews()[objectKind::bistate - objectKind::first];
    const int positions[] = {objectKind::bistate, fscreen::toolReshape, CDrawingToolsBar::separatorPosition};
    for (int position : positions) {
        drawingToolKind kind{position, bistate.button, bistate.menuItem, bistate.menuText, bistate.tip, bistate.sign};
        EXPECT_THROW(registerDrawingToolKind(kind), std::logic_error) << position;
    }
    EXPECT_EQ(drawingToolKinds().size(), std::size_t(objectKind::count));
}

// A kind's button picture as its sign draws it.
QImage signPicture(void (*sign)(QPainter&))
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::black);
    sign(p);
    p.end();
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST_F(mainFrameTest, EachKindsToolTakesItsSlotCommandsPictureAndTexts)
{
    std::vector<int> expectedMenu;
    for (const screenObjectKindView& v : screenObjectKindViews()) {
        SCOPED_TRACE(v.kind);
        expectedMenu.push_back(v.menuItem);
        EXPECT_EQ(CDrawingToolsBar::commands[v.kind], v.button);
        QAction* button = frame->action(v.button);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip(), QString::fromLatin1(v.tip));
        EXPECT_TRUE(button->isCheckable());
        QImage shown = commandImage(v.button).pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(shown, signPicture(v.sign));
        QAction* item = frame->action(v.menuItem);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), QString::fromLatin1(v.menuText));
        EXPECT_TRUE(item->isCheckable());
    }
    // The Draw menu lists them in code order after Select, Reshape and a
    // separator.
    QMenu* draw = nullptr;
    for (QAction* a : frame->menuBar()->actions()) {
        if (a->text() == "&Draw")
            draw = a->menu();
    }
    ASSERT_NE(draw, nullptr);
    std::vector<int> listed;
    for (QAction* a : draw->actions().mid(3, objectKind::count))
        listed.push_back(a->data().toInt());
    EXPECT_EQ(listed, expectedMenu);
    EXPECT_TRUE(draw->actions()[3 + objectKind::count]->isSeparator());
}

} // namespace
