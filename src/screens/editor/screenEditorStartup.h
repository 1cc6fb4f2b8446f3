#pragma once

// The screen editor's part of the program: the tool of each kind of screen
// object, its document kind, the Screens window and the drawing-properties
// bar; once the main frame exists, the
// services the shell's windows ask of it, the Indicator Values command, and
// the drawing-properties bar showing the drawing defaults with fresh image
// lists.
void installScreenEditor();
