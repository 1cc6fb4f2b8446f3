/*
 * Holds the main frame's toolbars as tables of command ids and tips, and answers look-ups on them.
 * Each bar's buttons stand in an array in display order, and a table row joins that array to the
 * bar's control, resource and title ids. The Drawing Tools bar differs: its array is filled from
 * CDrawingToolsBar::commands and the registered object tools whenever toolbarTable is called.
 * toolbarTip searches through toolbarTable and so sees the filled array, while commandPrompt reads
 * the string table and does not depend on the bars.
 */
#include "shell/toolbarTable.h"

#include "resources/stringTable.h"
#include "shell/CDrawingToolsBar.h"
#include "shell/commandIds.h"
#include "shell/drawingToolKinds.h"

#include <array>
#include <iterator>

namespace {

// A separator has a null tip as well as command 0, so code that walks the buttons must check
// before it uses the tip as text.
constexpr toolbarButton mainButtons[] = {
    {commandIds::fileNew, "New"}, {commandIds::fileOpen, "Open"}, {commandIds::fileSave, "Save"},
    {commandIds::saveAndTest, "Save and Test"}, {0, nullptr}, {commandIds::helpContents, "Help"},
    {commandIds::findKeyword, "SCL Keyword Help"}, {0, nullptr}, {commandIds::autoSize, "Auto Size"}, {0, nullptr},
    {commandIds::cascade, "Cascade"}, {commandIds::tileHorizontally, "Tile Horizontally"},
    {commandIds::tileVertically, "Tile Vertically"},
};

constexpr toolbarButton editButtons[] = {
    {commandIds::cut, "Cut"}, {commandIds::copy, "Copy"}, {commandIds::paste, "Paste"}, {0, nullptr},
    {commandIds::print, "Print"}, {0, nullptr}, {commandIds::undo, "Undo"}, {commandIds::redo, "Redo"}, {0, nullptr},
    {commandIds::toggleBookmark, "Toggle Bookmark"}, {commandIds::nextBookmark, "Next Bookmark"},
    {commandIds::previousBookmark, "Previous Bookmark"}, {commandIds::clearAllBookmarks, "Clear All Bookmarks"},
    {0, nullptr}, {commandIds::getPropertiesFromSelection, "Get Properties"},
};

constexpr toolbarButton objectListButtons[] = {
    {commandIds::viewDeviceDrivers, "Device Drivers"}, {commandIds::viewPorts, "Ports"},
    {commandIds::viewRegisters, "Registers"}, {commandIds::viewScreens, "Screens"},
    {commandIds::viewPrograms, "Programs"}, {commandIds::viewSabusRequests, "SABus Requests"},
};

// The Drawing Tools bar's own buttons; the object tools' come with their
// registration.
constexpr toolbarButton fixedDrawingButtons[] = {
    {commandIds::selectTool, "Select"}, {commandIds::reshapeButton, "Reshape"}, {commandIds::drawLines, "Lines"},
    {commandIds::drawSplines, "Splines"}, {commandIds::drawRectangles, "Rectangles"},
    {commandIds::drawEllipses, "Ellipses"}, {commandIds::drawText, "Text"}, {commandIds::drawImages, "Images"},
};

// The Drawing Tools bar's buttons in the bar's order.
std::array<toolbarButton, CDrawingToolsBar::positionCount> drawingButtons{};

// A registered object tool is asked first, so its tip wins over a fixed button with the same
// command. Null means that neither source knows the command.
const char* drawingTip(int command)
{
    if (const drawingToolKind* kind = drawingToolKindOfCommand(command))
        return kind->tip;
    for (const toolbarButton& b : fixedDrawingButtons) {
        if (b.command == command)
            return b.tip;
    }
    return nullptr;
}

// Every slot is overwritten in place, so the call can be repeated, and spans handed out earlier
// show the new contents because they view the same array.
void fillDrawingButtons()
{
    for (int p = 0; p < CDrawingToolsBar::positionCount; ++p) {
        int command = CDrawingToolsBar::commands[p];
        // A 0 in the bar's order is a separator and gets a null tip without a look-up.
        drawingButtons[p] = {command, command ? drawingTip(command) : nullptr};
    }
}

constexpr toolbarButton arrangingButtons[] = {
    {commandIds::lower, "Lower"}, {commandIds::raise, "Raise"}, {commandIds::sendToBack, "Send To Back"},
    {commandIds::bringToFront, "Bring To Front"}, {0, nullptr}, {commandIds::group, "Group"},
    {commandIds::ungroup, "Ungroup"},
};

constexpr toolbarButton newObjectButtons[] = {
    {commandIds::newDeviceDriver, "New Device Driver"}, {commandIds::newPort, "New Port"},
    {commandIds::newRegister, "New Register"}, {commandIds::newScreen, "New Screen"},
    {commandIds::newProgram, "New Program"}, {commandIds::newSabusRequest, "New SABus Request"},
};

constexpr toolbarButton gridButtons[] = {
    {commandIds::showGrid, "Grid"}, {commandIds::snapToGrid, "Snap To Grid"}, {commandIds::gridSize, "Grid Size"},
    {0, nullptr}, {commandIds::alignWithGrid, "Align With Grid"},
    {commandIds::alignGridWithSelection, "Align Grid With Selection"},
    {commandIds::alignGridWithScreen, "Align Grid With Screen"},
};

constexpr toolbarButton alignmentButtons[] = {
    {commandIds::alignLeftEdges, "Align Left Edges"}, {commandIds::alignHorizontalCenters, "Align Horizontal Centers"},
    {commandIds::alignRightEdges, "Align Right Edges"}, {commandIds::distributeHorizontally, "Distribute Horizontally"},
    {0, nullptr}, {commandIds::alignTopEdges, "Align Top Edges"},
    {commandIds::alignVerticalCenters, "Align Vertical Centers"}, {commandIds::alignBottomEdges, "Align Bottom Edges"},
    {commandIds::distributeVertically, "Distribute Vertically"},
};

constexpr toolbarButton transformationButtons[] = {
    {commandIds::flipHorizontally, "Flip Horizontally"}, {commandIds::flipVertically, "Flip Vertically"}, {0, nullptr},
    {commandIds::rotate90Left, "Rotate 90 Left"}, {commandIds::rotate90Right, "Rotate 90 Right"},
    {commandIds::rotate180, "Rotate 180"},
};

constexpr toolbarButton legacyListButtons[] = {
    {commandIds::viewLegacyMasks, "Legacy Masks"}, {commandIds::viewLegacyDeviceDrivers, "Legacy Device Drivers"},
    {commandIds::viewLegacyParameters, "Legacy Parameters"},
};

constexpr toolbarButton legacyNewButtons[] = {
    {commandIds::newLegacyMask, "New Legacy Mask"}, {commandIds::newLegacyDeviceDriver, "New Legacy Device Driver"},
    {commandIds::newLegacyParameter, "New Legacy Parameter"},
};

// The row order is the index callers use, so it must stay in step with CMainFrame::toolbar; it
// does not follow the control ids, as 0xE80A in the second row shows. Each span takes its length
// from its array, so a button added to an array needs no count changed here. The Drawing Tools row
// views drawingButtons and shows whatever was last filled in.
const toolbarSpec table[] = {
    {0xE800, 102, 10304, mainButtons},
    {0xE80A, 246, 10048, editButtons},
    {0xE807, 239, 10307, objectListButtons},
    {0xE805, 503, 10038, drawingButtons},
    {0xE806, 237, 10005, arrangingButtons},
    {0xE809, 242, 10157, newObjectButtons},
    {0xE808, 240, 10068, gridButtons},
    {0xE80B, 277, 10002, alignmentButtons},
    {0xE80C, 278, 10305, transformationButtons},
    {0xE80D, 283, 10498, legacyListButtons},
    {0xE80E, 284, 10498, legacyNewButtons},
};

} // namespace

std::span<const toolbarSpec> toolbarTable()
{
    // Until the first fill drawingButtons holds only zeros, which would read as a bar of
    // separators. Filling on each call also picks up tools registered since the last one.
    fillDrawingButtons();
    return table;
}

// The first bar with the command gives the tip: Print is passed over in the main buttons and found
// among the edit buttons. Asking for 0 meets the main bar's first separator and gives its null
// tip, the same answer as for an unknown command.
const char* toolbarTip(int command)
{
    for (const toolbarSpec& bar : toolbarTable()) {
        for (const toolbarButton& b : bar.buttons) {
            if (b.command == command)
                return b.tip;
        }
    }
    return nullptr;
}

// The view points into the string table's text and copies nothing, so it must not be used after
// that text is gone, and its end is not marked by a terminator when a line break follows.
std::string_view commandPrompt(int command)
{
    // Menu commands are numbered from here; lower ids are prompts and texts.
    constexpr int firstCommand = 32768;
    // Without this check a toolbar's title id such as 10304 would give its title as if it were a
    // command's prompt.
    if (command < firstCommand)
        return {};
    const char* text = stringTableText(command);
    if (!text)
        return {};
    std::string_view prompt(text);
    // A string like "Saves the file\nSave" gives "Saves the file". Without a line break find
    // answers npos, and substr then takes the whole text.
    return prompt.substr(0, prompt.find('\n'));
}
