#pragma once

// Installs every part of the editor into the shell and the model, in the
// order their start-up ran when the application named them itself, and the
// keyboard rules of its windows (platform/keyboardRules.h). Once per
// program, before the application starts; test programs call it too, so that
// they run under the rules a user has.
void installEditorParts();
