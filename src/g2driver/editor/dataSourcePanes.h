#pragma once

// Installs the pane of each G2 data-source kind (dataSourcePaneKinds.h);
// part of installDriverEditor(). Stops the program when the panes and the
// installed kinds do not match one to one.
void installDataSourcePaneTable();
