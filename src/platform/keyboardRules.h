#pragma once

#include "platform/altLetterKeys.h"
#include "platform/currentRowKeys.h"
#include "platform/fieldAccessibility.h"
#include "platform/typeAheadKeys.h"

#include <QCoreApplication>

// The keyboard rules every window of the program keeps, the same for a user
// and for a test:
//
// - Alt with a letter or digit that no control has types nothing into the
//   focused control (platform/altLetterKeys.h), a filter of the whole
//   application;
// - the keys that move through a list select the row they lead to, the
//   current row itself where they lead nowhere else
//   (platform/currentRowKeys.h), another filter of the whole application;
// - letters typed into a list or a box find the row that starts with them,
//   by the column the rows are sorted by, at the user's pace
//   (platform/typeAheadKeys.h), a third;
// - each dialog links its Tab chain in reading order, gives each control
//   shown the letter its design gives it and names each field by its label
//   as it is shown and lays out again (platform/CDialog.h);
// - assistive technology reads every text field by characters, words,
//   sentences and lines through the program's own interfaces, which answer
//   at every offset (platform/fieldAccessibility.h).
//
// Installs them once for the program, whether the application is made
// before or after the call, and again for an application made anew.
// installEditorParts() (app/composition.h) calls it, so that the editor, its
// window tests and its benchmark run under the same rules.
inline void installKeyboardRules()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // Run at once when the application exists, and by each application as
    // it is made.
    qAddPreRoutine(keepAltLettersFromControls);
    qAddPreRoutine(selectTheCurrentRowByKeys);
    qAddPreRoutine(searchListsAsTyped);
    qAddPreRoutine(readFieldsThroughOwnInterfaces);
}
