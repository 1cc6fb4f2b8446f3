#pragma once

// Installs every part of the editor into the shell and the model, in the
// order their start-up ran when the application named them itself. Once
// per program, before the application starts; test programs call it too.
void installEditorParts();
