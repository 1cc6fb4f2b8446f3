#pragma once

#include <functional>

class QAction;
class QWidget;

// The keys a main window's menus and bars show (the shortcuts of its own
// actions, which Qt gives only the window they belong to) act from every
// window it owns as they act from the main window itself: from each window
// shown over it, or over such a window, the list windows beside its
// documents and a program's search window among them, while that window has
// the keyboard. Only the windows a user works in take them: not a modal
// dialog, whose run blocks the main window's commands, nor a popup, a splash
// or a tool window (a floating bar, for which Qt keeps its main window's
// keys itself), nor a window with menus of its own, which keeps its own
// menus' keys; a window shown over a modal dialog (the driver program editor
// beside a driver's dialog) is that dialog's. A key the control with the
// focus claims before any shortcut, as Qt's fields claim the keys they type
// and edit with, stays that control's.
//
// Before one of these keys is matched, wherever it is pressed, refresh
// brings the actions' state up to date, so that a key pressed right after
// the change that enables its command (Ctrl+S after a delete) runs it, as
// its menu item, brought up to date as it opens, would.
//
// A command acts on what the user sees: placeOf tells, for an action as
// it stands after refresh, the part of the owner's window its command acts
// on (the active document's window, for a document's edit commands), or
// null for the owner's own commands, which act from every window it owns
// (open, save, the windows' and the new objects' keys). A key whose command
// acts on such a part acts only from the owner's window and from a window
// shown over that part (a document's search window); from any other window
// (a list window beside the documents) it goes to the control with the
// focus as any other key, so that a list's Ctrl+A and Ctrl+C are its own
// and Ctrl+X cuts nothing the user does not see.
//
// The sharing goes with the owner.
using commandPlace = std::function<QWidget*(const QAction&)>;
void shareKeysWithOwnedWindows(QWidget& owner, std::function<void()> refresh, commandPlace placeOf);
