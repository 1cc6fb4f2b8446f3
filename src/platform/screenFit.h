#pragma once

class QSize;
class QWidget;

// Sizes a top-level window so that, title bar and frame included, it is
// wanted large, but no larger than the part of its screen the desktop leaves
// for windows (in the screen's own scaled pixels), and moves it wholly into
// that part once it has a place.
void fitToScreen(QWidget& window, const QSize& wanted);

// The title bar and frame around a top-level window's client area: what the
// desktop says once the window is shown, and at least a title bar's height
// and a thin frame, which is all that is known before.
QSize windowDecoration(const QWidget& window);

// The largest client area a top-level window may have: the part of its
// screen the desktop leaves for windows, less its title bar and frame.
QSize clientRoom(const QWidget& window);
