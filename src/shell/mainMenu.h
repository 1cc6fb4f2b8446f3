#pragma once
#include "shell/commandIds.h"

#include <array>
#include <map>
#include <optional>
#include <span>
#include <vector>

// The places of the menu bar where a part of the editor puts its own items.
// The frame's menu skeleton names each once, in the order the user sees.
enum class menuSlot {
    none,
    editScreenSelection,
    editPasteSpecial,
    editBookmarks,
    editSclColours,
    viewDeviceDrivers,
    viewPorts,
    viewRegisters,
    viewScreens,
    viewPrograms,
    viewSabusRequests,
    viewLegacyObjects,
    viewIndicatorValues,
    viewGrid,
    drawMenu,
    arrangeMenu,
    newDeviceDriver,
    newPort,
    newRegister,
    newScreen,
    newProgram,
    newSabusRequest,
    newLegacyObject,
    specialBatchTools,
    specialScreenObjects,
    count
};

// The main frame's menu bar (menu 102). An entry at level 0 is a menu of the
// bar; deeper levels are items of the last menu one level up. command 0 with
// a text is a submenu, command 0 without a text a separator. Texts carry
// their mnemonic and, after a tab, their accelerator. In the skeleton, an
// entry with a slot stands for the items a part put there.
struct menuEntry {
    int level;
    int command;
    const char* text;
    menuSlot slot = menuSlot::none;
};

// The items put into each slot of a skeleton.
class menuSlots {
public:
    // Throws when the slot was filled already or is none. The entries must
    // outlive the program's frames.
    void fill(menuSlot slot, std::span<const menuEntry> items);
    // The skeleton with each slot replaced by its items; throws when a slot
    // it names was never filled.
    std::vector<menuEntry> expand(std::span<const menuEntry> skeleton) const;

private:
    std::array<std::optional<std::span<const menuEntry>>, std::size_t(menuSlot::count)> items_;
};

// A part's items in a slot of the main menu, put there from its install
// function. Filling a slot twice is an internal fault.
void registerMenuItems(menuSlot slot, std::span<const menuEntry> items);
// The main menu with the items of every part. A slot left empty is an
// internal fault. The entries hold until the next call.
std::span<const menuEntry> mainMenu();

// A document kind's own Edit menu (its items, level 1 and deeper), which
// the menu bar shows in place of the frame's while a window of that kind is
// active; a kind without one shows the frame's. The entries must outlive
// the program's frames.
void registerEditMenu(int documentKind, std::span<const menuEntry> items);
const std::map<int, std::span<const menuEntry>>& documentEditMenus();
// Commands of a document kind whose keys, as their menu items show them,
// the kind's windows take first: while one of its windows has the focus,
// such a key runs the kind's command, or nothing while it is disabled,
// though another item shows the same key; elsewhere the key is that other
// item's. The commands must outlive the program's frames.
void registerDocumentKeys(int documentKind, std::span<const int> commands);
const std::map<int, std::span<const int>>& documentKeys();
// The title of the frame's Edit menu, which a kind's Edit menu takes too.
inline constexpr const char editMenuTitle[] = "&Edit";
// The frame's Edit commands from Undo to Select All, without the slots of
// the parts, for a kind's Edit menu to begin with as the frame's does.
std::vector<menuEntry> editMenuBasics();

// The first and last command of the recent-file entries of the File menu.
constexpr int firstRecentFileCommand = commandIds::firstRecentFile;
constexpr int recentFileCount = 4;
