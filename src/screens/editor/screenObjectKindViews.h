#pragma once

#include "screens/model/screenObjectKinds.h"

#include <span>

class CDrawingPane;
class QColor;
class QPainter;
class QWidget;

// What the screen editor shows of one kind of screen object, beside the
// model's row of the same code: its pane on the drawing-properties bar and
// its tool on the Drawing Tools bar and in the Draw menu.
struct screenObjectKindView {
    objectKind::code kind;
    // The tab of its pane on the drawing-properties bar, which edits the
    // property set of the kind's objects, and the tab's picture.
    int tab;
    void (*tabSign)(QPainter& p, const QColor& ink, const QColor& fill);
    CDrawingPane* (*makePane)(QWidget* parent);
    // The tool: the bar's button with its tip and picture, the Draw menu's
    // item with its text.
    int button;
    const char* tip;
    void (*sign)(QPainter& p);
    int menuItem;
    const char* menuText;
};

// One for each kind, in code order.
std::span<const screenObjectKindView> screenObjectKindViews();
// The view whose pane has this tab of the bar (0 to objectKind::count - 1).
const screenObjectKindView& kindViewOfTab(int tab);
// The kind whose tool's button, or menu item, this command is; -1 for none.
int kindOfToolButton(int command);
int kindOfToolMenuItem(int command);

// Throws unless every kind of the model has exactly one view, every view
// names a kind, and each tab of the bar has one view.
void checkScreenObjectKindViews(std::span<const screenObjectKindView> views);
// Checks the views and registers each kind's tool with the shell.
void registerScreenObjectTools();
