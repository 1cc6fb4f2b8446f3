#include "platform/screenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace {

// How much of a title bar's width must be on a screen for the user to drag
// the window by it.
constexpr int grabWidth = 100;

QScreen* screenOf(const QWidget& window)
{
    return window.screen() ? window.screen() : QGuiApplication::primaryScreen();
}

// Where the title bar is, or may be: before the desktop has framed the
// window, its place may be the frame's (move), with the title bar below it,
// or its client area's (setGeometry, as a floating bar's restored state has
// it), with the title bar above; either must be seen.
QRect titleBarOf(const QWidget& window)
{
    QRect frame = window.frameGeometry();
    int known = window.geometry().top() - frame.top();
    if (window.isVisible() && known > 0)
        return {frame.topLeft(), QSize(frame.width(), known)};
    int height = window.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return {window.pos() - QPoint(0, height), QSize(window.width() + windowDecoration(window).width(), 2 * height)};
}

// Moves the frame, of the given size, into the room: its top left corner
// first where the frame is larger. The place becomes the frame's.
void moveInto(QWidget& window, const QRect& room, const QSize& frame)
{
    QPoint at = window.pos();
    int x = std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - frame.width()));
    int y = std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - frame.height()));
    window.move(x, y);
}

bool canBeDragged(const QRect& titleBar)
{
    for (QScreen* screen : QGuiApplication::screens()) {
        QRect seen = titleBar & screen->availableGeometry();
        if (seen.height() == titleBar.height() && seen.width() >= std::min(titleBar.width(), grabWidth))
            return true;
    }
    return false;
}

QScreen* screenMostUnder(const QRect& frame)
{
    QScreen* best = QGuiApplication::primaryScreen();
    long long most = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        QRect seen = frame & screen->availableGeometry();
        long long area = static_cast<long long>(seen.width()) * seen.height();
        if (area > most) {
            most = area;
            best = screen;
        }
    }
    return best;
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
    moveInto(window, room, size + around);
}

void keepTitleBarOnScreen(QWidget& window)
{
    if (!canBeDragged(titleBarOf(window)))
        moveWhollyOnScreen(window);
}

void moveWhollyOnScreen(QWidget& window)
{
    QSize around = windowDecoration(window);
    QScreen* screen = screenMostUnder(QRect(window.pos(), window.size() + around));
    if (!screen)
        return;
    QRect room = screen->availableGeometry();
    QSize size = window.size().boundedTo(room.size() - around).expandedTo(window.minimumSize());
    window.resize(size);
    moveInto(window, room, size + around);
}
