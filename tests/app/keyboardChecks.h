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

// The letters the window's design gives its controls hold: a control shows
// the letter its own text marks, unless another control shown with it is
// given the same letter and shows it; a control that shows another letter
// (and one whose letter the program added) shows none that another control
// is given. Buttons, check boxes, radio buttons, labels that lead to a
// control and group boxes.
void collectOwnLetterFaults(QWidget& window, const std::string& where, std::vector<std::string>& faults);

// Alt with each letter a control shows reaches that control and no other,
// and in a window of its own Alt with a letter or digit nobody shows
// reaches nothing: the window is made active and the keys pressed, each
// shortcut a key sets off caught before it acts.
void collectAltLetterFaults(QWidget& window, const std::string& where, std::vector<std::string>& faults);

// A letter the design gives a control of a dialog or pane (by its class and
// the control's own text), which the control must show wherever it is met.
struct givenLetterRow {
    const char* dialog;
    const char* text;
    char letter;
};

// Each control of the window that a row names shows the row's letter; met
// marks the rows whose control the window holds.
void collectGivenLetterFaults(QWidget& window, const std::string& where, const std::vector<givenLetterRow>& rows,
                              std::vector<bool>& met, std::vector<std::string>& faults);
