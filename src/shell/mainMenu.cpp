#include "shell/mainMenu.h"

#include "shell/commandIds.h"
#include "shell/drawingToolKinds.h"

#include <iterator>
#include <vector>

namespace {

// The menus up to the Draw menu's object tools, which their part
// registers.
constexpr menuEntry beforeObjectTools[] = {
    {0, 0, "&File"},
    {1, commandIds::fileNew, "&New\tCtrl+N"},
    {1, commandIds::fileOpen, "&Open...\tCtrl+O"},
    {1, commandIds::fileSave, "&Save\tCtrl+S"},
    {1, commandIds::fileSaveAs, "Save &As..."},
    {1, 0, nullptr},
    {1, commandIds::loadImages, "Load &Images..."},
    {1, commandIds::reloadImages, "Reload I&mages"},
    {1, 0, nullptr},
    {1, commandIds::print, "&Print...\tCtrl+P"},
    {1, commandIds::printPreview, "Print Pre&view"},
    {1, commandIds::printSetup, "P&rint Setup..."},
    {1, 0, nullptr},
    {1, commandIds::firstRecentFile, "Recent File"},
    {1, commandIds::firstRecentFile + 1, ""},
    {1, commandIds::firstRecentFile + 2, ""},
    {1, commandIds::firstRecentFile + 3, ""},
    {1, 0, nullptr},
    {1, commandIds::exitProgram, "E&xit"},

    {0, 0, editMenuTitle},
    {1, commandIds::undo, "&Undo\tCtrl+Z"},
    {1, commandIds::redo, "&Redo"},
    {1, 0, nullptr},
    {1, commandIds::cut, "Cu&t\tCtrl+X"},
    {1, commandIds::copy, "&Copy\tCtrl+C"},
    {1, commandIds::paste, "&Paste\tCtrl+V"},
    {1, commandIds::deleteSelection, "&Delete\tDel"},
    {1, commandIds::duplicate, "D&uplicate\tCtrl+D"},
    {1, commandIds::selectAll, "Select &All\tCtrl+A"},
    {1, 0, "Paste Spec&ial"},
    {2, commandIds::pastePortTag, "&Port Tag..."},
    {2, commandIds::pasteRegisterTag, "&Register Tag..."},
    {2, commandIds::pasteProgramTag, "Pro&gram Tag..."},
    {2, commandIds::pasteDeviceTag, "&Device Tag..."},
    {2, commandIds::pasteCommandTag, "&Command Tag..."},
    {2, commandIds::pasteDataObjectTag, "Data &Object Tag..."},
    {2, commandIds::pasteDriverProgramTag, "Dri&ver Program Tag..."},
    {2, 0, "Legacy Objects"},
    {3, commandIds::pasteResponseTag, "Re&sponse Tag..."},
    {3, commandIds::pasteMessageTag, "Messag&e Tag..."},
    {3, commandIds::pasteReplyTag, "Repl&y Tag..."},
    {3, commandIds::pasteParameterTag, "Parameter Tag..."},
    {1, 0, nullptr},
    {1, commandIds::toggleBookmark, "Toggle &Bookmark\tCtrl+B"},
    {1, commandIds::previousBookmark, "Pre&vious Bookmark"},
    {1, commandIds::nextBookmark, "Ne&xt Bookmark"},
    {1, commandIds::clearAllBookmarks, "Clear All Boo&kmarks"},
    {1, 0, nullptr},
    {1, commandIds::sclSyntaxColours, "SCL S&yntax Colours..."},
    {1, 0, nullptr},
    {1, commandIds::properties, "P&roperties...\tAlt+Return"},

    {0, 0, "&View"},
    {1, commandIds::viewDeviceDrivers, "&Device Drivers...\tF2"},
    {1, commandIds::viewPorts, "&Ports...\tF3"},
    {1, commandIds::viewRegisters, "&Registers...\tF4"},
    {1, commandIds::viewScreens, "&Screens...\tF5"},
    {1, commandIds::viewPrograms, "Pro&grams...\tF6"},
    {1, commandIds::viewSabusRequests, "SABus Re&quests...\tF7"},
    {1, 0, "Legacy Objects"},
    {2, commandIds::viewLegacyMasks, "&Masks..."},
    {2, commandIds::viewLegacyDeviceDrivers, "&Device Drivers..."},
    {2, commandIds::viewLegacyParameters, "P&arameters..."},
    {1, 0, nullptr},
    {1, 0, "Tools Bars"},
    {2, commandIds::viewMainToolBar, "&Main Tool Bar"},
    {2, commandIds::viewEditTools, "&Edit Tools"},
    {2, commandIds::viewObjectLists, "&Object Lists"},
    {2, commandIds::viewNewObjectTools, "&New Object Tools"},
    {2, commandIds::viewDrawingTools, "&Drawing Tools"},
    {2, commandIds::viewArrangingTools, "&Arranging Tools"},
    {2, commandIds::viewGridTools, "&Grid Tools"},
    {2, commandIds::viewAlignmentTools, "A&lignment Tools"},
    {2, commandIds::viewTransformationTools, "Trans&formation Tools"},
    {2, 0, "Legacy Object Tools"},
    {3, commandIds::viewLegacyNewObjectTools, "&New Object Tools"},
    {3, commandIds::viewLegacyObjectLists, "&Object Lists"},
    {1, commandIds::viewStatusBar, "Status &Bar"},
    {1, commandIds::viewDrawingProperties, "Drawing Pr&operties"},
    {1, 0, nullptr},
    {1, commandIds::indicatorValues, "Indicator &Values..."},
    {1, 0, nullptr},
    {1, commandIds::showGrid, "&Grid"},
    {1, commandIds::gridSize, "Grid Si&ze..."},
    {1, commandIds::alignGridWithScreen, "Align Grid With Scr&een"},
    {1, commandIds::alignGridWithSelection, "Align Grid With Se&lection"},

    {0, 0, "&Draw"},
    {1, commandIds::selectTool, "&Select"},
    {1, commandIds::reshapeTool, "&Reshape"},
    {1, 0, nullptr},
};

// The Draw menu after the object tools.
constexpr menuEntry afterObjectTools[] = {
    {1, 0, nullptr},
    {1, commandIds::drawLines, "Li&nes"},
    {1, commandIds::drawSplines, "S&plines"},
    {1, commandIds::drawRectangles, "R&ectangles"},
    {1, commandIds::drawEllipses, "Elli&pses"},
    {1, commandIds::drawText, "Te&xt"},
    {1, commandIds::drawImages, "&Images"},
    {1, 0, nullptr},
    {1, commandIds::lockTool, "Loc&k Tool"},
    {1, commandIds::snapToGrid, "Snap To Gri&d"},
    {1, commandIds::getPropertiesFromSelection, "Get Properties From Selection\tCtrl+="},

    {0, 0, "&Arrange"},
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
    {1, commandIds::alignObjects, "Align &Objects..."},
    {1, 0, nullptr},
    {1, commandIds::group, "Gro&up\tCtrl+G"},
    {1, commandIds::ungroup, "U&ngroup\tCtrl+Shift+G"},

    {0, 0, "&New"},
    {1, commandIds::newDeviceDriver, "&Device Driver...\tShift+F2"},
    {1, commandIds::newPort, "P&ort...\tShift+F3"},
    {1, commandIds::newRegister, "&Register...\tShift+F4"},
    {1, commandIds::newScreen, "&Screen...\tShift+F5"},
    {1, commandIds::newProgram, "Pro&gram...\tShift+F6"},
    {1, commandIds::newSabusRequest, "SABus Re&quest...\tShift+F7"},
    {1, 0, "Legacy Object"},
    {2, commandIds::newLegacyMask, "&Mask..."},
    {2, commandIds::newLegacyDeviceDriver, "&Device Driver..."},
    {2, commandIds::newLegacyParameter, "P&arameter..."},

    {0, 0, "&Special"},
    {1, commandIds::saveAndTest, "Save and &Test Station"},
    {1, 0, nullptr},
    {1, commandIds::saveDeviceDrivers, "&Save Device Drivers..."},
    {1, commandIds::importDeviceDrivers, "&Import Device Drivers..."},
    {1, 0, nullptr},
    {1, commandIds::modifyRegisters, "Modify/Duplicate &Registers..."},
    {1, commandIds::modifyPrograms, "Modify/Duplicate &Programs..."},
    {1, commandIds::modifyParameters, "Modify/Duplicate P&arameters..."},
    {1, commandIds::modifySabusRequests, "Modify/Duplicate SABus Re&quests..."},
    {1, 0, nullptr},
    {1, commandIds::copyRegisterSources, "&Copy Register Sources..."},
    {1, commandIds::copyProgramCode, "Cop&y Program Code..."},
    {1, 0, nullptr},
    {1, commandIds::modifyScreenObjects, "&Modify Screen Objects...\tCtrl+H"},
    {1, commandIds::deleteOffScreenObjects, "&Delete Off-Screen Objects"},

    {0, 0, "&Window"},
    {1, commandIds::cascade, "&Cascade"},
    {1, commandIds::tileHorizontally, "Tile &Horizontally"},
    {1, commandIds::tileVertically, "Tile &Vertically"},
    {1, commandIds::arrangeIcons, "&Arrange Icons"},
    {1, commandIds::autoSize, "Auto &Size"},
    {1, commandIds::closeAll, "Close Al&l"},

    {0, 0, "&Help"},
    {1, commandIds::helpContents, "&Quillane...\tF1"},
    {1, commandIds::deviceDriversHelp, "&Device Drivers..."},
    {1, commandIds::sclLanguageHelp, "&SCL Language..."},
    {1, commandIds::findKeyword, "&Find Keyword...\tCtrl+F1"},
    {1, 0, nullptr},
    {1, commandIds::about, "&About K.O.R.V.E.L..."},
};

} // namespace

namespace {

std::map<int, std::span<const menuEntry>>& editMenus()
{
    static std::map<int, std::span<const menuEntry>> menus;
    return menus;
}

} // namespace

void registerEditMenu(int documentKind, std::span<const menuEntry> items) { editMenus()[documentKind] = items; }

const std::map<int, std::span<const menuEntry>>& documentEditMenus() { return editMenus(); }

std::span<const menuEntry> mainMenu()
{
    static std::vector<menuEntry> entries;
    entries.assign(std::begin(beforeObjectTools), std::end(beforeObjectTools));
    for (const drawingToolKind& kind : drawingToolKinds())
        entries.push_back({1, kind.menuItem, kind.menuText});
    entries.insert(entries.end(), std::begin(afterObjectTools), std::end(afterObjectTools));
    return entries;
}
