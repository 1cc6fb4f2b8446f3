/*
 * Holds the screen editor's menu items as constant tables and registers each table for its slot in
 * the main menu. The Draw menu is the exception: it is put together at run time from two fixed
 * parts with the registered object tools between them. In the texts, & comes before the underlined
 * letter and a tab before the shortcut. An entry with command 0 and no text separates groups.
 */
#include "screens/editor/screenMenus.h"

#include "shell/commandIds.h"
#include "shell/drawingToolKinds.h"
#include "shell/editorParts.h"
#include "shell/mainMenu.h"

#include <iterator>
#include <vector>

namespace {

constexpr menuEntry selectionItems[] = {
    {1, commandIds::deleteSelection, "&Delete\tDel"},
    {1, commandIds::duplicate, "Dup&licate\tCtrl+D"},
};

constexpr menuEntry listWindowItem[] = {{1, commandIds::viewScreens, "&Screens...\tF5"}};

constexpr menuEntry indicatorValuesItem[] = {{1, commandIds::indicatorValues, "Indicator &Values..."}};

constexpr menuEntry gridItems[] = {
    {1, commandIds::showGrid, "Gr&id"},
    {1, commandIds::gridSize, "Grid Si&ze..."},
    {1, commandIds::alignGridWithScreen, "Align Grid With Scr&een"},
    {1, commandIds::alignGridWithSelection, "Align Grid With Se&lection"},
};

// The Draw menu before and after the object tools. Each of its items
// underlines a letter of its own, the object tools' among them.
constexpr menuEntry beforeObjectTools[] = {
    {1, commandIds::selectTool, "&Select"},
    {1, commandIds::reshapeTool, "Res&hape"},
    {1, 0, nullptr},
};

// The object tools in screenObjectKindViews.cpp share this menu and hold the letters J, 3, B, U,
// D, A, T, I, G, Y, C and L. Lines therefore underlines N, as L belongs to Labels. A new item
// needs a letter that neither list uses.
constexpr menuEntry afterObjectTools[] = {
    {1, 0, nullptr},
    {1, commandIds::drawLines, "Li&nes"},
    {1, commandIds::drawSplines, "S&plines"},
    {1, commandIds::drawRectangles, "&Rectangles"},
    {1, commandIds::drawEllipses, "&Ellipses"},
    {1, commandIds::drawText, "Te&xt"},
    {1, commandIds::drawImages, "I&mages"},
    {1, 0, nullptr},
    {1, commandIds::lockTool, "Loc&k Tool"},
    {1, commandIds::snapToGrid, "Snap T&o Grid"},
    {1, commandIds::getPropertiesFromSelection, "Get Properties From Selection\tCtrl+="},
};

// \xB0 is the degree sign in Latin-1. A hex escape takes in every hex digit that follows, so the
// character after it must not be one; here it is a space or the closing quote.
constexpr menuEntry arrangeItems[] = {
    {1, commandIds::raise, "&Raise\tCtrl+]"},
    {1, commandIds::lower, "&Lower\tCtrl+["},
    {1, commandIds::bringToFront, "Bring To &Front"},
    {1, commandIds::sendToBack, "Send To &Back"},
    {1, 0, nullptr},
    {1, commandIds::flipHorizontally, "Flip &Horizontally"},
    {1, commandIds::flipVertically, "Flip &Vertically"},
    {1, commandIds::rotate90Left, "Rotate 90\xB0 L&eft"},
    {1, commandIds::rotate90Right, "Rotate 90\xB0 R&ight"},
    {1, commandIds::rotate180, "Rotate 18&0\xB0"},
    {1, 0, nullptr},
    {1, commandIds::alignWithGrid, "Align With &Grid"},
    {1, commandIds::alignObjects, "Align &Objects...\tCtrl+O"},
    {1, 0, nullptr},
    {1, commandIds::group, "Gro&up\tCtrl+G"},
    {1, commandIds::ungroup, "U&ngroup\tCtrl+Shift+G"},
};

// Ctrl+O is File > Open's too: in a screen window it aligns.
constexpr int screenKeys[] = {commandIds::alignObjects};

constexpr menuEntry newScreenItem[] = {{1, commandIds::newScreen, "&Screen...\tShift+F5"}};

constexpr menuEntry specialItems[] = {
    {1, commandIds::modifyScreenObjects, "Modify Screen &Objects...\tCtrl+H"},
    {1, commandIds::deleteOffScreenObjects, "&Delete Off-Screen Objects"},
};

// The tools appear in the order drawingToolKinds gives them, between Reshape and Lines, with the
// separators coming from the fixed parts on either side.
std::vector<menuEntry> drawMenu()
{
    std::vector<menuEntry> entries(std::begin(beforeObjectTools), std::end(beforeObjectTools));
    for (const drawingToolKind& kind : drawingToolKinds())
        entries.push_back({1, kind.menuItem, kind.menuText});
    entries.insert(entries.end(), std::begin(afterObjectTools), std::end(afterObjectTools));
    return entries;
}

} // namespace

void registerScreenMenus()
{
    // Static, so that the entries outlive this call as the constant tables do. It is filled on the
    // first call only, and a tool registered after that does not reach the menu.
    static const std::vector<menuEntry> draw = drawMenu();
    registerMenuItems(menuSlot::editScreenSelection, selectionItems);
    registerMenuItems(menuSlot::viewScreens, listWindowItem);
    registerMenuItems(menuSlot::viewIndicatorValues, indicatorValuesItem);
    registerMenuItems(menuSlot::viewGrid, gridItems);
    registerMenuItems(menuSlot::drawMenu, draw);
    registerMenuItems(menuSlot::arrangeMenu, arrangeItems);
    registerMenuItems(menuSlot::newScreen, newScreenItem);
    registerMenuItems(menuSlot::specialScreenObjects, specialItems);
    // Ties the key to screen documents, so that Ctrl+O keeps its File meaning in other windows.
    registerDocumentKeys(screenDocumentKind, screenKeys);
}
