#pragma once

// The SCL editor's part of the program: its document kind, the SCL colours
// read at start-up, the SCL Programs window, and the frame's SCL Syntax
// Colours command.
void installSclEditor();
