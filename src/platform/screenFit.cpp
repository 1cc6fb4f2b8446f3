#include "platform/screenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace {

QScreen* screenOf(const QWidget& window)
{
    return window.screen() ? window.screen() : QGuiApplication::primaryScreen();
}

} // namespace

QSize windowDecoration(const QWidget& window)
{
    // Desktops draw a frame of a pixel or two around a window, or none.
    constexpr int frame = 2 * 2;
    QSize least(frame, frame + window.style()->pixelMetric(QStyle::PM_TitleBarHeight));
    if (!window.isVisible())
        return least;
    return (window.frameGeometry().size() - window.geometry().size()).expandedTo(least);
}

QSize clientRoom(const QWidget& window)
{
    QScreen* screen = screenOf(window);
    if (!screen)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    return screen->availableGeometry().size() - windowDecoration(window);
}

void fitToScreen(QWidget& window, const QSize& wanted)
{
    QScreen* screen = screenOf(window);
    if (!screen)
        return;
    QRect room = screen->availableGeometry();
    QSize around = windowDecoration(window);
    QSize size = (wanted - around).boundedTo(room.size() - around).expandedTo(window.minimumSize());
    window.resize(size);
    // A window not yet shown nor placed goes where the desktop puts new
    // windows, which is on the screen.
    if (!window.isVisible() && !window.testAttribute(Qt::WA_Moved))
        return;
    QRect frame(window.frameGeometry().topLeft(), size + around);
    int x = std::clamp(frame.x(), room.left(), std::max(room.left(), room.right() + 1 - frame.width()));
    int y = std::clamp(frame.y(), room.top(), std::max(room.top(), room.bottom() + 1 - frame.height()));
    window.move(x, y);
}
