#pragma once
#include "shell/commandIds.h"

#include <map>
#include <span>

// The main frame's menu bar (menu 102). An entry at level 0 is a menu of the
// bar; deeper levels are items of the last menu one level up. command 0 with
// a text is a submenu, command 0 without a text a separator. Texts carry
// their mnemonic and, after a tab, their accelerator.
struct menuEntry {
    int level;
    int command;
    const char* text;
};

// The Draw menu lists the object tools registered (drawingToolKinds.h).
// The entries hold until the next call.
std::span<const menuEntry> mainMenu();

// A document kind's own Edit menu (its items, level 1 and deeper), which
// the menu bar shows in place of the frame's while a window of that kind is
// active; a kind without one shows the frame's. The entries must outlive
// the program's frames.
void registerEditMenu(int documentKind, std::span<const menuEntry> items);
const std::map<int, std::span<const menuEntry>>& documentEditMenus();
// The title of the frame's Edit menu, which a kind's Edit menu takes too.
inline constexpr const char editMenuTitle[] = "&Edit";

// The first and last command of the recent-file entries of the File menu.
constexpr int firstRecentFileCommand = commandIds::firstRecentFile;
constexpr int recentFileCount = 4;
