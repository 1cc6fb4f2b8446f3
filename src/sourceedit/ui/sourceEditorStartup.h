#pragma once

// Registers the source editor's start-up with the shell: the settings every
// source view shares, set before the first view opens.
void installSourceEditor();
