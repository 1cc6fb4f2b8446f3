#include "shell/listWindowState.h"

#include "platform/settingsStore.h"
#include "shell/CObjectListCtrl.h"

#include <QWidget>

#include <algorithm>
#include <array>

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

gstr placeHereEntry(const QSize& screen)
{
    gstr name;
    name.format("Place %dx%d", screen.width(), screen.height());
    return name;
}

// The numbers of a place: frame's left and top, client width and height,
// screen width and height.
std::array<int, 6> numbersOf(const chosenPlace& place)
{
    return {place.at.x(),         place.at.y(),          place.size.width(),
            place.size.height(), place.screen.width(), place.screen.height()};
}

// "Place WxH": the window's frame left and top and client width and height
// on that screen, then the numbers of the chosen place they were fitted
// from, all apart by commas. None when the text is not that, or the chosen
// place is another.
chosenPlace readPlaceHere(const gstrSlice& section, const chosenPlace& chosen)
{
    QSize screen = placeScreenSize();
    gstr text = profileString(section, placeHereEntry(screen), "");
    std::array<int, 10> v{};
    std::array<int, 6> from = numbersOf(chosen);
    if (!readPlaceNumbers(text.view(), v) || !std::equal(from.begin(), from.end(), v.begin() + 4))
        return {};
    return {{v[0], v[1]}, {v[2], v[3]}, screen};
}

void writePlaceHere(const gstrSlice& section, const chosenPlace& here, const chosenPlace& chosen)
{
    std::array<int, 6> from = numbersOf(chosen);
    gstr text;
    text.format("%d,%d,%d,%d,%d,%d,%d,%d,%d,%d", here.at.x(), here.at.y(), here.size.width(), here.size.height(),
                from[0], from[1], from[2], from[3], from[4], from[5]);
    writeProfileString(section, placeHereEntry(here.screen), text);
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
    chosenPlace here = chosen.screen == placeScreenSize() ? chosenPlace{} : readPlaceHere(section, chosen);
    return {chosen, here, putAtChosenPlace(window, here.isValid() ? here : chosen)};
}

// The place is the frame's, which restoring moves back to, so that the
// title bar comes back where it was; the size is the client area's, which
// restoring gives back whether or not the desktop has framed the window yet.
void saveWindowState(const QWidget& window, const CObjectListCtrl& list, const gstrSlice& section,
                     const restoredPlace& restored)
{
    if (restored.chosen.isValid() && restored.chosen.screen != placeScreenSize()) {
        writePlaceHere(section, placeToRemember(window, restored.here, restored.putAt), restored.chosen);
    } else {
        chosenPlace kept = placeToRemember(window, restored.chosen, restored.putAt);
        writeProfileInt(section, "PosX", kept.at.x());
        writeProfileInt(section, "PosY", kept.at.y());
        writeProfileInt(section, "SizeX", kept.size.width());
        writeProfileInt(section, "SizeY", kept.size.height());
        writeProfileInt(section, "ScreenCX", kept.screen.width());
        writeProfileInt(section, "ScreenCY", kept.screen.height());
    }
    list.saveColumns(section);
}
