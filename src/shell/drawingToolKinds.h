#pragma once

#include "shell/toolbarSigns.h"

#include <span>

// The tool of one kind of screen object on the Drawing Tools bar and in the
// Draw menu. The part that edits screens registers one for each kind at
// start-up, so that the frame, the menus and the bar name no kind.
struct drawingToolKind {
    // The tool's number, which is also its button's slot on the bar.
    int position;
    // The bar's button: pressed again on the current tool it locks it.
    int button;
    // The Draw menu's item, with its text and mnemonic.
    int menuItem;
    const char* menuText;
    // The button's tip.
    const char* tip;
    // The button's picture.
    void (*sign)(QPainter&);
};

// Throws when the position is no object tool's slot on the bar, or when it
// was taken already.
void registerDrawingToolKind(const drawingToolKind& kind);
// Those registered, in position order.
std::span<const drawingToolKind> drawingToolKinds();
// The kind whose button or menu item this command is; null for none.
const drawingToolKind* drawingToolKindOfCommand(int command);
// The pictures of the registered kinds' buttons.
std::span<const toolbarSign> drawingToolKindSigns();
