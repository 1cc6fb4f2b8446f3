#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <span>
#include <string_view>

class QWidget;

// Where the user put a top-level window (its frame's top left and its
// client area's size), and the size of the screen it was put on in the
// program's own pixels, so that a scale factor makes another screen. On
// another screen the window is only fitted for display: what stays
// remembered is the user's place, so that back on the first screen the
// window is where the user left it, whatever sessions came between.
struct chosenPlace {
    QPoint at;
    QSize size;
    QSize screen;

    bool isValid() const { return screen.isValid(); }
};

// Reads a setting of whole numbers apart by commas into numbers, all of
// them and nothing after: false for any other text.
bool readPlaceNumbers(std::string_view text, std::span<int> numbers);

// The screen places are measured on: the primary screen's size.
QSize placeScreenSize();

// Puts the window at the place and returns where it went (frame's top
// left, client size). On the screen it was chosen on, it goes there as long
// as the user can still take its title bar; on another screen, at the same
// share of that screen and wholly inside what the desktop leaves for
// windows. Either way its size stays the one chosen, in the program's
// pixels, but never under its minimum nor over that room.
QRect putAtChosenPlace(QWidget& window, const chosenPlace& chosen);

// The place to remember as a session ends: the chosen one while the window
// still stands where putAtChosenPlace put it (putAt); the window's own on
// the current screen once the user moved or sized it, or when nothing was
// chosen before.
chosenPlace placeToRemember(const QWidget& window, const chosenPlace& chosen, const QRect& putAt);
// The same for a window that stood at stands (frame's top left, client size).
chosenPlace placeToRemember(const QRect& stands, const chosenPlace& chosen, const QRect& putAt);
