/*
 * Builds the main menu by laying the items of the editor's parts into a fixed skeleton, and keeps
 * each document kind's Edit menu and keys. The parts register first, into stores that live as long
 * as the program; mainMenu() then expands the skeleton, and throws if a slot it names has had no
 * registration. The stores hold spans, not copies, so the registered arrays must stay alive. The
 * Edit section of the skeleton also supplies the common beginning of a kind's own Edit menu.
 */
#include "shell/mainMenu.h"

#include "shell/commandIds.h"

#include <iterator>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace {

// The frame's menus in the order the user sees them, with the frame's own
// commands and a slot where each part's items go.
constexpr menuEntry skeleton[] = {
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
    {1, 0, nullptr, menuSlot::editScreenSelection},
    {1, commandIds::selectAll, "Select &All\tCtrl+A"},
    {1, 0, nullptr, menuSlot::editPasteSpecial},
    {1, 0, nullptr},
    {1, 0, nullptr, menuSlot::editBookmarks},
    {1, 0, nullptr},
    {1, 0, nullptr, menuSlot::editSclColours},
    {1, 0, nullptr},
    {1, commandIds::properties, "Pr&operties...\tAlt+Return"},

    {0, 0, "&View"},
    {1, 0, nullptr, menuSlot::viewDeviceDrivers},
    {1, 0, nullptr, menuSlot::viewPorts},
    {1, 0, nullptr, menuSlot::viewRegisters},
    {1, 0, nullptr, menuSlot::viewScreens},
    {1, 0, nullptr, menuSlot::viewPrograms},
    {1, 0, nullptr, menuSlot::viewSabusRequests},
    {1, 0, nullptr, menuSlot::viewLegacyObjects},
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
    {1, 0, nullptr, menuSlot::viewIndicatorValues},
    {1, 0, nullptr},
    {1, 0, nullptr, menuSlot::viewGrid},

    {0, 0, "&Draw"},
    {1, 0, nullptr, menuSlot::drawMenu},

    {0, 0, "&Arrange"},
    {1, 0, nullptr, menuSlot::arrangeMenu},

    {0, 0, "&New"},
    {1, 0, nullptr, menuSlot::newDeviceDriver},
    {1, 0, nullptr, menuSlot::newPort},
    {1, 0, nullptr, menuSlot::newRegister},
    {1, 0, nullptr, menuSlot::newScreen},
    {1, 0, nullptr, menuSlot::newProgram},
    {1, 0, nullptr, menuSlot::newSabusRequest},
    {1, 0, nullptr, menuSlot::newLegacyObject},

    {0, 0, "&Special"},
    {1, commandIds::saveAndTest, "Save and &Test Station"},
    {1, 0, nullptr},
    {1, commandIds::saveDeviceDrivers, "&Save Device Drivers..."},
    {1, commandIds::importDeviceDrivers, "&Import Device Drivers..."},
    {1, 0, nullptr},
    {1, 0, nullptr, menuSlot::specialBatchTools},
    {1, 0, nullptr},
    {1, 0, nullptr, menuSlot::specialScreenObjects},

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

// The stores are local statics, made on the first call, so a registration works however early in
// the program's start it comes.
std::map<int, std::span<const menuEntry>>& editMenus()
{
    static std::map<int, std::span<const menuEntry>> menus;
    return menus;
}

std::map<int, std::span<const int>>& ownKeys()
{
    static std::map<int, std::span<const int>> keys;
    return keys;
}

menuSlots& partsItems()
{
    static menuSlots filled;
    return filled;
}

} // namespace

void menuSlots::fill(menuSlot slot, std::span<const menuEntry> items)
{
    // The two bounds are tested before the array is read: count is the array's size, so as an
    // index it would lie one past the end. An empty span still counts as filled, because the
    // optional then holds a value; a part with nothing to show can register one, and expand() will
    // add no entries for it.
    if (slot == menuSlot::none || slot == menuSlot::count || items_[std::size_t(slot)])
        throw std::logic_error("a menu slot was filled twice or is no slot");
    items_[std::size_t(slot)] = items;
}

std::vector<menuEntry> menuSlots::expand(std::span<const menuEntry> skeleton) const
{
    std::vector<menuEntry> entries;
    for (const menuEntry& e : skeleton) {
        // Entries without a slot, separators included, are copied as they stand.
        if (e.slot == menuSlot::none) {
            entries.push_back(e);
            continue;
        }
        const auto& items = items_[std::size_t(e.slot)];
        if (!items)
            throw std::logic_error("a menu slot was left empty");
        // The items go in with the levels they were registered with; nothing is added for the
        // depth of the slot. For a slot at level 1 they must therefore start at level 1, since a
        // level 0 entry would open a new menu of the bar. They are not searched for slots of their
        // own either.
        entries.insert(entries.end(), items->begin(), items->end());
    }
    return entries;
}

void registerMenuItems(menuSlot slot, std::span<const menuEntry> items) { partsItems().fill(slot, items); }

std::span<const menuEntry> mainMenu()
{
    // The span returned does not own its entries, so they are kept in a static vector. Each call
    // rebuilds it, which makes spans from earlier calls invalid but picks up whatever was
    // registered since.
    static std::vector<menuEntry> entries;
    entries = partsItems().expand(skeleton);
    return entries;
}

// Unlike a slot, a kind may be registered again: the later menu replaces the earlier one without
// an exception.
void registerEditMenu(int documentKind, std::span<const menuEntry> items) { editMenus()[documentKind] = items; }

// This is the live map, not a snapshot, so a reference kept by a caller also shows later
// registrations.
const std::map<int, std::span<const menuEntry>>& documentEditMenus() { return editMenus(); }

// One list per kind: a second call replaces the first list and does not add to it.
void registerDocumentKeys(int documentKind, std::span<const int> commands) { ownKeys()[documentKind] = commands; }

const std::map<int, std::span<const int>>& documentKeys() { return ownKeys(); }

std::vector<menuEntry> editMenuBasics()
{
    const menuEntry* entry = std::begin(skeleton);
    // The title is compared by its characters, not its address. The level is tested first, so the
    // null text of a separator never reaches the comparison. There is no test for the end: the
    // skeleton must keep a level 0 entry with this title.
    while (entry->level != 0 || entry->text != std::string_view(editMenuTitle))
        ++entry;
    std::vector<menuEntry> basics;
    // Stops at the next level 0 entry at the latest, so the items of the following menu can never
    // get in.
    for (++entry; entry->level > 0; ++entry) {
        // Slots are dropped, not expanded, so this works before any part has registered.
        if (entry->slot != menuSlot::none)
            continue;
        basics.push_back(*entry);
        // Select All is added before the loop ends. With the present skeleton the result is eight
        // entries: Undo, Redo, a separator, Cut, Copy, Paste, a separator and Select All.
        if (entry->command == commandIds::selectAll)
            break;
    }
    return basics;
}
