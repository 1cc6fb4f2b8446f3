#pragma once

#include "foundation/gstr.h"
#include "platform/chosenPlace.h"

class CObjectListCtrl;
class QWidget;

// What restoring a list window found and did: the place the user chose, on
// the screen it was chosen on; the place the window had on this screen, when
// that is another one; and where the window went. Saving needs all three, so
// that a place only fitted to this screen is never taken for one the user
// chose.
struct restoredPlace {
    chosenPlace chosen;
    chosenPlace here;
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
//
// A session on another screen leaves the chosen place as it was, whatever
// the window system made of the window there, and keeps the window's place
// on that screen beside it ("Place " and the screen's size), so that the
// next session on that screen finds the window where this one left it,
// moved by the user or not. That place holds while the chosen place is the
// one it was fitted from.
restoredPlace restoreWindowState(QWidget& window, CObjectListCtrl& list, const gstrSlice& section);
void saveWindowState(const QWidget& window, const CObjectListCtrl& list, const gstrSlice& section,
                     const restoredPlace& restored);

// The screen size the main frame saved its bar state on: "ScreenCX" and
// "ScreenCY" of "Control Bars\0005-Summary".
extern const char* const barStateSection;
extern const char* const barSummarySection;
