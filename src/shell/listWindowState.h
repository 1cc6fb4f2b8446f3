#pragma once

#include "foundation/gstr.h"
#include "platform/chosenPlace.h"

class CObjectListCtrl;
class QWidget;

// What restoring a list window found and did: the place the user chose, on
// the screen it was chosen on, and where the window went on this one.
// Saving needs both, so that a place only fitted to this screen is never
// taken for one the user chose.
struct restoredPlace {
    chosenPlace chosen;
    QRect putAt;
};

// Placement and columns of an object-list window in its "Select Dialogs\..."
// section. The section keeps the size of the screen its place was chosen
// on ("ScreenCX", "ScreenCY"; a section from before takes the main frame's
// of the last session). There the window comes back where it was; on
// another screen it opens at the same share of the screen, wholly on it,
// at its own size, never under the least that shows every button and
// column header whole nor over the screen. Without all four values the
// window keeps its own placement, but its columns are still restored. Only
// a window that was shown saves: one that was not keeps the section's
// placement for a later session.
restoredPlace restoreWindowState(QWidget& window, CObjectListCtrl& list, const gstrSlice& section);
void saveWindowState(const QWidget& window, const CObjectListCtrl& list, const gstrSlice& section,
                     const restoredPlace& restored);

// The screen size the main frame saved its bar state on: "ScreenCX" and
// "ScreenCY" of "Control Bars\0005-Summary".
extern const char* const barStateSection;
extern const char* const barSummarySection;
