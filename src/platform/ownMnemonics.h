#pragma once

class QChar;
class QString;
class QWidget;

// Each control a window shows has a mnemonic of its own, so that Alt and a
// letter always leads to one control: a button is pressed, a label moves to
// its field. Dialogs are made of pieces (a base class's fields, a pane for
// each kind of source, a list with its buttons) whose texts each mark their
// own letter, and the window decides which letter each shows:
//
// - A letter the window's design gives a control belongs to that control:
//   it shows it whatever else the window shows.
// - A letter the program added where the design gives none (the buttons of
//   a list, a field's label of its own) is marked as added where the
//   control is made (CDialog::addListButton, CDialog::addOwnLabel, or
//   markAddedLetter): it never takes a letter the design gives a control
//   shown with it.
// - Where two controls shown together are given one letter, the one a
//   reader meets first keeps it, and the other shows a letter of its own
//   text that no control of the window shows or is given, the first letter
//   of a word if one is free; where none is left it shows none. An added
//   letter that has to give way does the same. Its words stay as they are.
// - When a control goes (another pane is shown), the others show their
//   own letters again where they can.
//
// Buttons, check boxes, radio buttons, labels that lead to a control and
// group boxes take part; a text without a mnemonic gets none. The letters of
// a window's tab strips are theirs, and a bar docked in a window leaves the
// letters of the window's menus to them.
//
// A dialog asks for this each time it is shown or lays out again
// (platform/CDialog.h), so that the underlined letter is always the one Alt
// reaches the control with.
void giveOwnMnemonics(QWidget& root);

// The control's mnemonic is the program's own addition, which yields to the
// letters the window's design gives.
void markAddedLetter(QWidget& control);
bool hasAddedLetter(const QWidget& control);

// The text the program gave a button, label or group box, with the
// mnemonic where the program put it.
QString ownText(const QWidget& control);

// The text a button, label or group box shows now, with the mnemonic this
// step gave it.
QString shownText(const QWidget& control);

// The letter a text marks with '&', lower case ("&&" shows one '&'); a null
// character when none.
QChar mnemonicLetter(const QString& text);

// A field, list or box that a label names on screen is named by it for
// assistive technology: the label leads to it (its buddy), and the label's
// text without its mnemonic is the control's accessible name. Qt names a
// line edit after its label, but a list, and a control of the program's own,
// only by an accessible name: without one a screen reader announces them
// unnamed. A name the dialog gives a control itself stays; the label's name
// follows the label's text as the dialog changes it.
//
// A dialog asks for this each time it is shown or lays out again
// (platform/CDialog.h), with the mnemonics of its controls.
void nameFieldsByTheirLabels(QWidget& root);

// Names a field for assistive technology by the text of the control that
// names it on screen, as a check box that switches the field beside it
// ("Use fixed width:") does; a name the dialog gave the field stays.
void nameFieldBy(QWidget& field, const QString& text);
