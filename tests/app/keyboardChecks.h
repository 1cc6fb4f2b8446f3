#pragma once

#include <string>
#include <vector>

class QWidget;

// What the keyboard meets in a window as it stands, for the walk of every
// window (dialogLayoutTest.cpp). Each adds a line to faults for each fault,
// naming the window by where.

// Tab reaches the window's controls in the order a reader sees them. The
// real tab chain (every control it reaches, enabled or not) is compared with
// the places of the controls on the screen: of two controls on one row the
// left one comes first, of two in one column the upper one, and the
// controls of a pane, of a group box or of a widget of several controls
// follow each other, the group taking its place as a whole. Inside such a
// widget (the colour picker) its own order is accepted.
void collectTabOrderFaults(QWidget& window, const std::string& where, std::vector<std::string>& faults);

// No two controls shown together share a mnemonic: buttons, check boxes,
// radio buttons, labels that lead to a control, group boxes and tabs, and
// for a bar docked in a window the window's menus.
void collectMnemonicFaults(QWidget& window, const std::string& where, std::vector<std::string>& faults);
