#include "shell/listWindowState.h"

#include "platform/screenFit.h"
#include "platform/settingsStore.h"
#include "shell/CObjectListCtrl.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <climits>

const char* const barStateSection = "Control Bars\\0005";
const char* const barSummarySection = "Control Bars\\0005-Summary";

namespace {

QSize screenSize()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

// Whatever the settings file holds, a place Qt can work with: no further
// than the largest window it makes, so that its sums do not overflow.
int scaledPlace(int value, int current, int saved)
{
    return std::clamp(scaleToScreen(value, current, saved), -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

} // namespace

int scaleToScreen(int value, int current, int saved)
{
    if (current == saved || saved == 0)
        return value;
    long long v = static_cast<long long>(value) * current;
    return static_cast<int>(std::clamp<long long>((v + saved / 2) / saved, INT_MIN, INT_MAX));
}

void restoreWindowState(QWidget& window, CObjectListCtrl& list, const gstrSlice& section)
{
    int x = profileInt(section, "PosX", -1);
    int y = profileInt(section, "PosY", -1);
    int cx = profileInt(section, "SizeX", -1);
    int cy = profileInt(section, "SizeY", -1);
    QSize current = screenSize();
    int savedWidth = profileInt(barSummarySection, "ScreenCX", current.width());
    int savedHeight = profileInt(barSummarySection, "ScreenCY", current.height());
    if (x >= 0 && y >= 0 && cx >= 0 && cy >= 0) {
        window.move(scaledPlace(x, current.width(), savedWidth), scaledPlace(y, current.height(), savedHeight));
        window.resize(scaledPlace(cx, current.width(), savedWidth), scaledPlace(cy, current.height(), savedHeight));
        keepTitleBarOnScreen(window);
    }
    list.restoreColumns(section, current.width(), savedWidth);
}

// The place is the frame's, which restoring moves back to, so that the
// title bar comes back where it was; the size is the client area's, which
// restoring gives back whether or not the desktop has framed the window yet.
void saveWindowState(const QWidget& window, const CObjectListCtrl& list, const gstrSlice& section)
{
    writeProfileInt(section, "PosX", window.x());
    writeProfileInt(section, "PosY", window.y());
    writeProfileInt(section, "SizeX", window.width());
    writeProfileInt(section, "SizeY", window.height());
    list.saveColumns(section);
}
