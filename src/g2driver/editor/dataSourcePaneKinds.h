#pragma once

#include "g2driver/model/g2sourceKinds.h"

#include <memory>
#include <span>

class CDataSourcePane;
class CSourceTypeHostPane;

// The window layer's row of each G2 data-source kind: the pane that edits
// its sources, keyed by the kind's code. The panes live above the host that
// shows them, so the host only keeps this registry; the table
// (dataSourcePanes.cpp) installs the rows with the driver editor.

using dataSourcePaneMaker = std::unique_ptr<CDataSourcePane> (*)(CSourceTypeHostPane& host);

struct dataSourcePaneKind {
    int code;
    dataSourcePaneMaker make;
};

// Installs the pane rows, which stay where they are (a table of static
// storage), after checking them against the installed kinds.
void installDataSourcePanes(std::span<const dataSourcePaneKind> panes);
// Throws gfault when a kind has no pane row or two, a row has no pane, or
// a row names no kind.
void checkDataSourcePanes(std::span<const g2sourceKind* const> kinds, std::span<const dataSourcePaneKind> panes);

// The pane that edits sources of a kind; null for a code no kind has, an
// internal fault before the install.
std::unique_ptr<CDataSourcePane> makeDataSourcePane(CSourceTypeHostPane& host, int code);
