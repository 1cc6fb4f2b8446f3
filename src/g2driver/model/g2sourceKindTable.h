#pragma once

// Installs the G2 data-source kinds (g2driver/model/g2sourceKinds.h). Every
// program that loads stations calls it once at start-up, through
// installStationModel(), right after installDriverTypes().
void installG2SourceKindTable();
