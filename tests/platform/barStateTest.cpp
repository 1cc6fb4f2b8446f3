#include "platform/barState.h"
#include "platform/settingsStore.h"

#include "support/ui/temporarySettings.h"

#include <QCoreApplication>
#include <QDockWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

const char* const section = "Control Bars\\0005";

// A frame with one bar that the user has undocked, as the drawing-properties
// bar.
struct frameWithBar {
    frameWithBar()
    {
        bar->setObjectName("controlBar32900");
        bar->setWidget(new QLabel("Drawing Properties"));
        frame.addDockWidget(Qt::LeftDockWidgetArea, bar);
        frame.show();
    }

    QMainWindow frame;
    QDockWidget* bar = new QDockWidget("Drawing Properties", &frame);
};

// Where the user left a floating bar, it comes back; one left where no
// screen shows its title bar any more comes onto the screen.
TEST(barState, AFloatingBarComesBackWhereItWasWithItsTitleBarOnTheScreen)
{
    temporarySettings temp;
    QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    struct placeCase {
        const char* name;
        QPoint left;
        bool stays;
    } cases[] = {
        {"on the screen", room.topLeft() + QPoint(60, 80), true},
        {"above the screen", room.topLeft() + QPoint(60, -300), false},
        {"on a monitor to the right", room.topRight() + QPoint(500, 80), false},
    };
    for (const placeCase& c : cases) {
        SCOPED_TRACE(c.name);
        QRect placed;
        {
            frameWithBar saved;
            saved.bar->setFloating(true);
            saved.bar->move(c.left);
            QCoreApplication::processEvents();
            placed = saved.bar->frameGeometry();
            saveBarState(saved.frame, section, 1);
        }
        frameWithBar restored;
        loadBarState(restored.frame, section, 1);
        QCoreApplication::processEvents();
        ASSERT_TRUE(restored.bar->isFloating());
        QRect at = restored.bar->frameGeometry();
        if (c.stays) {
            EXPECT_EQ(at, placed);
            continue;
        }
        // The top of the frame, where the title bar is, can be taken hold of.
        QRect top = QRect(at.topLeft(), QSize(at.width(), restored.bar->geometry().top() - at.top() + 1)) & room;
        EXPECT_EQ(top.top(), at.top()) << at.x() << "," << at.y();
        EXPECT_GE(top.width(), std::min(at.width(), 100)) << at.x() << "," << at.y();
    }
}

// The place the user chose for a floating bar, with the screen it was chosen
// on, outweighs the frame's state; an entry that is not six whole numbers,
// the last two a screen, counts as none, and the state's place holds.
TEST(barState, AChosenPlaceCountsOnlyWhenWhole)
{
    temporarySettings temp;
    QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    QPoint stateAt = room.topLeft() + QPoint(60, 80);
    QSize barSize;
    {
        frameWithBar saved;
        saved.bar->setFloating(true);
        saved.bar->move(stateAt);
        QCoreApplication::processEvents();
        barSize = saved.bar->size();
        saveBarState(saved.frame, section, 1);
    }
    QPoint chosen = room.topLeft() + QPoint(150, 120);
    QByteArray whole = QStringLiteral("%1,%2,%3,%4,%5,%6")
                           .arg(chosen.x())
                           .arg(chosen.y())
                           .arg(barSize.width())
                           .arg(barSize.height())
                           .arg(screen.width())
                           .arg(screen.height())
                           .toLatin1();
    struct entryCase {
        QByteArray entry;
        bool counts;
    } cases[] = {
        {whole, true},
        {"", false},
        {"150,120,200", false},
        {"a,b,c,d,e,f", false},
        {whole + ",7", false},
        {"150, 120,200,300,1366,768", false},
        {"150,120,200,300,0,0", false},
        {"99999999999,120,200,300,1366,768", false},
    };
    for (const entryCase& c : cases) {
        SCOPED_TRACE(c.entry.constData());
        writeProfileString(section, "Place controlBar32900", c.entry.constData());
        frameWithBar restored;
        loadBarState(restored.frame, section, 1);
        QCoreApplication::processEvents();
        ASSERT_TRUE(restored.bar->isFloating());
        EXPECT_EQ(restored.bar->pos(), c.counts ? chosen : stateAt);
    }
}

} // namespace
