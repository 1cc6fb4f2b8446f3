#pragma once

class QAccessibleInterface;
class QPlainTextEdit;

// What assistive technology reads of a text box of several lines: the
// editable, multi-line text Qt's own interface gave (role, name, value,
// state with read-only and editable, the text, the caret, the selection,
// the characters' places on the screen and their fonts, and insertions,
// deletions and replacements), its pieces found by platform/textPieces.h: a
// paragraph is a line of the text, a line the part of it the box shows on
// one row where it wraps the text. Offset -1 is the text's end and -2 the
// caret. A reader's edit is the box's own undoable edit, and a read-only box
// refuses it.
QAccessibleInterface* plainTextInterface(QPlainTextEdit& edit);
