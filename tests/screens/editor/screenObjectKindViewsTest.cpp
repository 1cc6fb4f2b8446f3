#include "screens/editor/screenObjectKindViews.h"
#include "screens/editor/screenObjectSigns.h"
#include "screens/model/fscreen.h"
#include "shell/CDrawingToolsBar.h"
#include "shell/commandIds.h"
#include "shell/drawingToolKinds.h"
#include "shell/mainFrameFixture.h"
#include "shell/toolbarImages.h"

#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <iterator>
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

// What the user sees of each kind's tool, written out: its button's slot,
// tip and picture, its Draw menu item's text.
TEST_F(mainFrameTest, EachKindsToolTakesItsSlotCommandsPictureAndTexts)
{
    namespace ids = commandIds;
    namespace signs = objectSigns;
    struct seen {
        int kind;
        int button;
        const char* tip;
        void (*sign)(QPainter&);
        int menuItem;
        const char* menuText;
    };
    const seen tools[] = {
        {objectKind::shapes, ids::objectsButton, "Static objects", signs::shapes, ids::drawObjects, "&Objects"},
        {objectKind::area3d, ids::objects3dButton, "3D objects", signs::area3d, ids::draw3dObjects, "&3D Objects"},
        {objectKind::bistate, ids::bistateIndicatorsButton, "Bistate indicators", signs::bistate,
         ids::drawBistateIndicators, "&Bistate Indicators"},
        {objectKind::multistate, ids::multistateIndicatorsButton, "Multistate indicators", signs::multistate,
         ids::drawMultistateIndicators, "&Multistate Indicators"},
        {objectKind::digital, ids::digitalIndicatorsButton, "Digital indicators", signs::digital,
         ids::drawDigitalIndicators, "&Digital Indicators"},
        {objectKind::analog, ids::analogIndicatorsButton, "Analog indicators", signs::analog,
         ids::drawAnalogIndicators, "&Analog Indicators"},
        {objectKind::string, ids::stringIndicatorsButton, "String indicators", signs::string,
         ids::drawStringIndicators, "S&tring Indicators"},
        {objectKind::dial, ids::dialsButton, "Dials", signs::dial, ids::drawDials, "D&ials"},
        {objectKind::graph, ids::graphsButton, "Graphs", signs::graph, ids::drawGraphs, "&Graphs"},
        {objectKind::marker, ids::xyMarkersButton, "X-Y markers", signs::marker, ids::drawXyMarkers, "&X-Y markers"},
        {objectKind::control, ids::controlsButton, "Controls", signs::control, ids::drawControls, "&Controls"},
        {objectKind::label, ids::labelsButton, "Labels", signs::label, ids::drawLabels, "&Labels"},
    };
    ASSERT_EQ(std::size(tools), std::size_t(objectKind::count));
    std::vector<int> expectedMenu;
    std::vector<QImage> pictures;
    for (const seen& t : tools) {
        SCOPED_TRACE(t.tip);
        expectedMenu.push_back(t.menuItem);
        EXPECT_EQ(CDrawingToolsBar::commands[t.kind], t.button);
        QAction* button = frame->action(t.button);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip().toStdString(), t.tip);
        EXPECT_TRUE(button->isCheckable());
        QImage shown = commandImage(t.button).pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(shown, signPicture(t.sign));
        // No two kinds look alike on the bar.
        for (const QImage& other : pictures)
            EXPECT_NE(shown, other);
        pictures.push_back(shown);
        QAction* item = frame->action(t.menuItem);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text().toStdString(), t.menuText);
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
