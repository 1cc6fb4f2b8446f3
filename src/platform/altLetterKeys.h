#pragma once

// Alt with a letter or digit is a mnemonic: it moves to the control of the
// window that has it, or presses it. Where no control has it, the key does
// nothing; it never reaches the focused control as typing, which would put
// the letter into a field or jump a list to an entry that starts with it.
// Ctrl with Alt, which some keyboards type characters with, is left alone.
//
// Installs the application's filter once for each application, before any
// window is made (platform/keyboardRules.h), so that the main window's views
// and the bars docked in it keep Alt and a letter from typing as the dialogs
// do.
void keepAltLettersFromControls();
