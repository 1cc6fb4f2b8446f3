#pragma once

// Gives the main frame, once it exists, the batch dialogs of its Special
// menu, and the screen editor its Change Screen Objects dialog.
void installBatchTools();
