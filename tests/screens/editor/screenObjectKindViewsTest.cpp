#include "screens/editor/screenObjectKindViews.h"
#include "screens/model/fscreen.h"
#include "shell/CDrawingToolsBar.h"
#include "shell/commandIds.h"
#include "shell/drawingToolKinds.h"
#include "shell/mainFrameFixture.h"
#include "shell/toolbarImages.h"

#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <cstdlib>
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

// A point of a tool's picture and what is there: a colour, within what
// smoothing changes of it, ink of any strength, or nothing.
struct dot {
    int x;
    int y;
    QRgb colour;
};
constexpr QRgb blank = 0;
constexpr QRgb ink = 0x01000000;

bool shows(const QImage& picture, const dot& d)
{
    QRgb seen = picture.pixel(d.x, d.y);
    if (d.colour == blank || d.colour == ink)
        return (qAlpha(seen) == 0) == (d.colour == blank);
    auto near = [](int a, int b) { return std::abs(a - b) <= 0x30; };
    return near(qAlpha(seen), qAlpha(d.colour)) && near(qRed(seen), qRed(d.colour))
        && near(qGreen(seen), qGreen(d.colour)) && near(qBlue(seen), qBlue(d.colour));
}

// What the user sees of each kind's tool, written out: its button's slot,
// tip and picture, its Draw menu item's text.
TEST_F(mainFrameTest, EachKindsToolTakesItsSlotCommandsPictureAndTexts)
{
    namespace ids = commandIds;
    struct seen {
        int kind;
        int button;
        const char* tip;
        std::vector<dot> picture;
        int menuItem;
        const char* menuText;
    };
    const seen tools[] = {
        // A yellow triangle over a grey square.
        {objectKind::shapes, ids::objectsButton, "Static objects",
         {{5, 8, 0xffffcc33}, {12, 9, 0xffa0a0a0}, {14, 2, blank}}, ids::drawObjects, "Ob&jects"},
        // A raised grey panel: light above and left, dark below and right.
        {objectKind::area3d, ids::objects3dButton, "3D objects",
         {{7, 3, 0xffffffff}, {7, 8, 0xffc0c0c0}, {7, 12, 0xff606060}, {7, 1, blank}}, ids::draw3dObjects,
         "&3D Objects"},
        // A green lamp with a white knob on its right.
        {objectKind::bistate, ids::bistateIndicatorsButton, "Bistate indicators",
         {{4, 7, 0xff00aa00}, {10, 7, 0xffffffff}, {8, 1, blank}}, ids::drawBistateIndicators, "&Bistate Indicators"},
        // Red, yellow and green lamps down a dark housing.
        {objectKind::multistate, ids::multistateIndicatorsButton, "Multistate indicators",
         {{8, 3, 0xffdd0000}, {7, 7, 0xffffcc00}, {7, 12, 0xff00aa00}, {5, 5, 0xff404040}, {1, 8, blank}},
         ids::drawMultistateIndicators, "M&ultistate Indicators"},
        // Green segments on a dark face.
        {objectKind::digital, ids::digitalIndicatorsButton, "Digital indicators",
         {{3, 4, 0xff00dd00}, {1, 6, 0xff202020}, {4, 6, 0xff202020}, {8, 0, blank}}, ids::drawDigitalIndicators,
         "&Digital Indicators"},
        // A white bar filled blue from below, its scale on the left.
        {objectKind::analog, ids::analogIndicatorsButton, "Analog indicators",
         {{9, 3, 0xffffffff}, {9, 10, 0xff0066cc}, {4, 5, ink}, {4, 6, blank}}, ids::drawAnalogIndicators,
         "&Analog Indicators"},
        // A white field with a line of text and a caret after it.
        {objectKind::string, ids::stringIndicatorsButton, "String indicators",
         {{5, 5, 0xffffffff}, {5, 7, 0xff000000}, {11, 7, 0xff808080}, {5, 1, blank}}, ids::drawStringIndicators,
         "S&tring Indicators"},
        // A ring with its needle pointing up to the right.
        {objectKind::dial, ids::dialsButton, "Dials",
         {{12, 3, ink}, {9, 6, ink}, {5, 9, blank}, {4, 4, blank}, {15, 15, blank}}, ids::drawDials, "D&ials"},
        // Two axes and a line rising across them.
        {objectKind::graph, ids::graphsButton, "Graphs",
         {{1, 5, ink}, {11, 3, ink}, {6, 6, ink}, {5, 3, blank}, {8, 12, blank}}, ids::drawGraphs, "&Graphs"},
        // A red cross over two axes.
        {objectKind::marker, ids::xyMarkersButton, "X-Y markers",
         {{7, 5, 0xffcc0000}, {0, 8, ink}, {13, 12, blank}, {3, 2, blank}}, ids::drawXyMarkers, "X-&Y markers"},
        // A blue knob on a track with ticks below.
        {objectKind::control, ids::controlsButton, "Controls",
         {{8, 5, 0xff0066cc}, {2, 7, ink}, {1, 12, ink}, {3, 12, blank}, {3, 3, blank}}, ids::drawControls,
         "&Controls"},
        // A yellow tag pointing right, with lines of text.
        {objectKind::label, ids::labelsButton, "Labels",
         {{5, 5, 0xffffdd66}, {13, 8, 0xffffdd66}, {4, 7, 0xff7f6e33}, {13, 5, blank}}, ids::drawLabels, "&Labels"},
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
        for (const dot& d : t.picture)
            EXPECT_TRUE(shows(shown, d)) << "at " << d.x << ", " << d.y << ": " << std::hex << shown.pixel(d.x, d.y);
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
