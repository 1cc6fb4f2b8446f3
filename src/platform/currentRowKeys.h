#pragma once

// A list shows one row as its current row (the focus frame) whether or not
// that row is selected: a list entered by its label's letter or by Tab
// shows its first row so. The keys that move through a list (Up, Down,
// Home, End, Page Up, Page Down) select the row they lead to; where they
// lead nowhere but to the current row itself (the only row, Up on the first,
// End on the last), they select that row, so that a keyboard user reaches
// the buttons that act on a selected row without Space. A list that lets
// the arrows move without selecting (multiple selection, or Ctrl held)
// is left as it is.
//
// Installs the application's filter once for each application
// (platform/keyboardRules.h), so that every list of every window keeps the
// rule: the program's own row lists, list boxes and Qt's list and tree
// views alike.
void selectTheCurrentRowByKeys();
