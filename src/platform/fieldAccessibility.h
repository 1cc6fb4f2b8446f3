#pragma once

// Assistive technology reads every text field of the program through the
// program's own interfaces (platform/lineEditAccessibility.h,
// platform/plainTextAccessibility.h): a line edit, the line edit of an
// editable combo box, a spin box and a text box of several lines. Each
// finds the words, sentences and lines a reader asks for with
// platform/textPieces.h, which answers at every offset, the text's end
// included, where Qt's own search for a word or sentence at the end of a
// field never returns.
//
// Installs the factory for the application, for one made before or after
// the call and again for one made anew (platform/keyboardRules.h). Qt's
// widgets install their own factory as the application is made, after the
// routines that run then, and the factory installed last is asked first:
// ours goes last again when the application's first widget is made.
void readFieldsThroughOwnInterfaces();
