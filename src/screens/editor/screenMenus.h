#pragma once

// The screen editor's items of the main menu: Delete and Duplicate, its list
// window, Indicator Values and the grid, the Draw and Arrange menus, New
// Screen and its Special commands. The Draw menu lists the object tools
// registered, which are registered first.
void registerScreenMenus();
