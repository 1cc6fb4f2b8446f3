#pragma once

class QPrinter;
class QWidget;

// The printer of this session. Every print and print preview starts from it,
// so what the user chooses in Print Setup (the printer, the paper, its
// orientation and margins) holds for everything printed after it until the
// program ends, as the framework's application printer does.
QPrinter& sessionPrinter();

// Print Setup: the page setup dialog on the session printer, run modally
// (modalRun.h). True when the user confirmed it.
bool runPrintSetup(QWidget* parent);
