#pragma once

class QSize;
class QWidget;

// Sizes a top-level window so that, title bar and frame included, it is
// wanted large, but no larger than the part of its screen the desktop leaves
// for windows (in the screen's own scaled pixels), and moves it wholly into
// that part once it has a place.
void fitToScreen(QWidget& window, const QSize& wanted);

// Brings back a top-level window put at a remembered place whose title bar
// no screen shows any more (a monitor that is gone, a smaller screen): it
// moves wholly into the room of the screen it overlaps most, else of the
// primary screen, no larger than that room. A title bar the user can still
// take hold of stays where it is. A window that moves is placed by its
// frame, as move() and pos() take it.
void keepTitleBarOnScreen(QWidget& window);

// Moves a top-level window wholly into the room of the screen it overlaps
// most, else of the primary screen, no larger than that room: a place from
// another screen, shown on this one.
void moveWhollyOnScreen(QWidget& window);

// The title bar and frame around a top-level window's client area: what the
// desktop says once the window is shown, and at least a title bar's height
// and a thin frame, which is all that is known before.
QSize windowDecoration(const QWidget& window);

// The largest client area a top-level window may have: the part of its
// screen the desktop leaves for windows, less its title bar and frame.
QSize clientRoom(const QWidget& window);
