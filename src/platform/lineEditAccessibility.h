#pragma once

class QAbstractSpinBox;
class QAccessibleInterface;
class QLineEdit;

// What assistive technology reads of a line edit: the editable text Qt's own
// interface gave (role, name, description or placeholder, value, state with
// read-only, editable and password echo, the text, the caret, the
// selection, the characters' places on the screen, and insertions,
// deletions and replacements), its words and sentences found by
// platform/textPieces.h. A reader's edit is the field's own undoable edit,
// checked by the field's validator as typing is, and a read-only field
// refuses it. A field that hides what it holds (password echo) gives its
// length alone.
QAccessibleInterface* lineEditInterface(QLineEdit& edit);

// A spin box as Qt's own interface gave it, a spin box with its value, its
// range and its step, whose text is the text of its line edit as above.
QAccessibleInterface* spinBoxInterface(QAbstractSpinBox& box);
