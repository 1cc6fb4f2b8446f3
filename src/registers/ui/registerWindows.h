#pragma once

class QWidget;
class gregister;

// Runs the register dialog of the class (1 bistate, 2 digital, 3 analog,
// 4 string): New (null, null), Edit (r, r), Duplicate (r, null). The
// register made or edited after OK, null after Cancel.
gregister* runRegisterDialog(int classCode, gregister* start, gregister* edited, QWidget* parent);

// The register dialogs for the Registers window and every dialog that opens
// one, the Edit Program Arguments dialog for every Args button, and the
// argument dialogs inside it.
void installRegisterDialogServices();

// Checks that every register source kind has its pane; the Registers
// window, and once the main frame exists: the dialog services
// and the frame's New Register (Select Register Type, then the Registers
// window's New).
void installRegisterWindows();
