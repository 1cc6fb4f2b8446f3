/*
 * Restores a window's place and decides what to remember of it afterwards. putAtChosenPlace scales
 * the position, limits the size, fits the window to the screen and returns the rectangle that
 * resulted. The caller hands that rectangle back to placeToRemember, which compares it with where
 * the window stands at the end.
 */
#include "platform/chosenPlace.h"

#include "platform/screenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <charconv>

namespace {

// Whatever the settings file holds, a place Qt can work with: no further
// than the largest window it makes, so that its sums do not overflow.
int onScreenScale(int value, int current, int saved)
{
    // Rounds to the nearest pixel: 500 saved on a width of 1000 becomes (500 * 1500 + 500) / 1000
    // = 750 on one of 1500. The product is taken in long long, as it can pass an int.
    long long scaled = saved > 0 && current != saved ? (static_cast<long long>(value) * current + saved / 2) / saved
                                                     : value;
    return static_cast<int>(std::clamp<long long>(scaled, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

int bounded(int value) { return std::clamp(value, 0, QWIDGETSIZE_MAX); }

} // namespace

QSize placeScreenSize()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

QRect putAtChosenPlace(QWidget& window, const chosenPlace& chosen)
{
    QSize current = placeScreenSize();
    window.move(onScreenScale(chosen.at.x(), current.width(), chosen.screen.width()),
                onScreenScale(chosen.at.y(), current.height(), chosen.screen.height()));
    QSize size(bounded(chosen.size.width()), bounded(chosen.size.height()));
    // The minimum is applied last, so it wins where the room is smaller than it.
    window.resize(size.boundedTo(clientRoom(window)).expandedTo(window.minimumSize()));
    if (chosen.screen == current)
        keepTitleBarOnScreen(window);
    else
        moveWhollyOnScreen(window);
    // Read back after the fitting, so that a window only moved by it still compares equal in
    // placeToRemember.
    return {window.pos(), window.size()};
}

chosenPlace placeToRemember(const QWidget& window, const chosenPlace& chosen, const QRect& putAt)
{
    return placeToRemember(QRect(window.pos(), window.size()), chosen, putAt);
}

chosenPlace placeToRemember(const QRect& stands, const chosenPlace& chosen, const QRect& putAt)
{
    if (chosen.isValid() && stands == putAt)
        return chosen;
    return {stands.topLeft(), stands.size(), placeScreenSize()};
}

bool readPlaceNumbers(std::string_view text, std::span<int> numbers)
{
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) {
            if (text.empty() || text.front() != ',')
                return false;
            text.remove_prefix(1);
        }
        // Numbers read before a failure stay written, so a caller must not use them after false.
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), numbers[i]);
        if (error != std::errc())
            return false;
        text.remove_prefix(static_cast<size_t>(end - text.data()));
    }
    return text.empty();
}
