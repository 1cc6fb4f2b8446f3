#pragma once

class QString;
class QWidget;

// Each control a window shows has a mnemonic of its own, so that Alt and a
// letter always leads to one control: a button is pressed, a label moves to
// its field. Dialogs are made of pieces (a base class's fields, a pane for
// each kind of source, a list with its buttons) whose texts each mark their
// own letter; where two controls shown together mark the same letter, the
// one a reader meets later marks another letter of its own text instead,
// the first letter of a word if one is free. Its words stay as they are.
// When the other control goes (another pane is shown), the control marks
// its own letter again.
//
// Buttons, check boxes, radio buttons, labels that lead to a control and
// group boxes take part; a text without a mnemonic gets none, and neither
// does one whose every letter the others need. A bar docked in a window
// leaves the letters of the window's menus to them.
void giveOwnMnemonics(QWidget& root);

// The text the program gave a button, label or group box, with the
// mnemonic where the program put it.
QString ownText(const QWidget& control);
