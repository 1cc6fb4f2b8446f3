#pragma once

// Installs the register source kinds in the registers' registry. Every
// program that loads stations calls it once at start-up (through
// installStationModel); a register reads no source before.
void installSourceKinds();
