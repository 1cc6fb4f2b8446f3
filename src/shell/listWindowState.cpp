#include "shell/listWindowState.h"

#include "platform/settingsStore.h"
#include "shell/CObjectListCtrl.h"

#include <QWidget>

const char* const barStateSection = "Control Bars\\0005";
const char* const barSummarySection = "Control Bars\\0005-Summary";

namespace {

// The screen the section's place was chosen on.
QSize chosenOn(const gstrSlice& section)
{
    QSize current = placeScreenSize();
    int width = profileInt(barSummarySection, "ScreenCX", current.width());
    int height = profileInt(barSummarySection, "ScreenCY", current.height());
    return {profileInt(section, "ScreenCX", width), profileInt(section, "ScreenCY", height)};
}

} // namespace

restoredPlace restoreWindowState(QWidget& window, CObjectListCtrl& list, const gstrSlice& section)
{
    list.restoreColumns(section);
    int x = profileInt(section, "PosX", -1);
    int y = profileInt(section, "PosY", -1);
    int cx = profileInt(section, "SizeX", -1);
    int cy = profileInt(section, "SizeY", -1);
    if (x < 0 || y < 0 || cx < 0 || cy < 0)
        return {};
    chosenPlace chosen{{x, y}, {cx, cy}, chosenOn(section)};
    return {chosen, putAtChosenPlace(window, chosen)};
}

// The place is the frame's, which restoring moves back to, so that the
// title bar comes back where it was; the size is the client area's, which
// restoring gives back whether or not the desktop has framed the window yet.
void saveWindowState(const QWidget& window, const CObjectListCtrl& list, const gstrSlice& section,
                     const restoredPlace& restored)
{
    chosenPlace kept = placeToRemember(window, restored.chosen, restored.putAt);
    writeProfileInt(section, "PosX", kept.at.x());
    writeProfileInt(section, "PosY", kept.at.y());
    writeProfileInt(section, "SizeX", kept.size.width());
    writeProfileInt(section, "SizeY", kept.size.height());
    writeProfileInt(section, "ScreenCX", kept.screen.width());
    writeProfileInt(section, "ScreenCY", kept.screen.height());
    list.saveColumns(section);
}
