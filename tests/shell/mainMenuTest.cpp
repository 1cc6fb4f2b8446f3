#include "shell/commandIds.h"
#include "shell/mainMenu.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr menuEntry skeleton[] = {
    {0, 0, "&File"},
    {1, commandIds::fileNew, "&New"},
    {1, 0, nullptr, menuSlot::newPort},
    {1, 0, nullptr},
    {1, 0, nullptr, menuSlot::newScreen},
};

constexpr menuEntry portItems[] = {{1, commandIds::newPort, "P&ort..."}, {1, 0, nullptr}};
constexpr menuEntry screenItems[] = {{1, commandIds::newScreen, "&Screen..."}};

// The text of the internal fault the call throws, empty when none.
template <typename F>
std::string faultOf(F call)
{
    try {
        call();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "";
}

std::vector<int> commandsOf(const std::vector<menuEntry>& entries)
{
    std::vector<int> commands;
    for (const menuEntry& e : entries)
        commands.push_back(e.command);
    return commands;
}

// Each slot takes its part's items in its place, separators included, and
// the skeleton's own entries stay around them.
TEST(menuSlots, EachSlotTakesItsPartsItemsInItsPlace)
{
    menuSlots parts;
    parts.fill(menuSlot::newScreen, screenItems);
    parts.fill(menuSlot::newPort, portItems);
    std::vector<menuEntry> menu = parts.expand(skeleton);
    EXPECT_EQ(commandsOf(menu), (std::vector<int>{0, commandIds::fileNew, commandIds::newPort, 0, 0, commandIds::newScreen}));
    for (const menuEntry& e : menu)
        EXPECT_EQ(e.slot, menuSlot::none);
}

// A slot filled twice, no slot, and a slot no part filled are faults of the
// program, each with its own text.
TEST(menuSlots, ASlotFilledTwiceOrLeftEmptyIsAnInternalFault)
{
    const std::string twice = "a menu slot was filled twice or is no slot";
    menuSlots parts;
    parts.fill(menuSlot::newPort, portItems);
    EXPECT_EQ(faultOf([&] { parts.fill(menuSlot::newPort, screenItems); }), twice);
    EXPECT_EQ(faultOf([&] { parts.fill(menuSlot::none, screenItems); }), twice);
    EXPECT_EQ(faultOf([&] { parts.fill(menuSlot::count, screenItems); }), twice);
    EXPECT_EQ(faultOf([&] { parts.expand(skeleton); }), "a menu slot was left empty");
    parts.fill(menuSlot::newScreen, screenItems);
    EXPECT_EQ(faultOf([&] { parts.expand(skeleton); }), "");
}

// The program's parts filled every slot of the main menu once at start-up:
// a second install of a part stops at its first item.
TEST(menuSlots, ThePartsFillEverySlotOfTheMainMenuOnce)
{
    EXPECT_EQ(faultOf([] { mainMenu(); }), "");
    for (int slot = int(menuSlot::none) + 1; slot < int(menuSlot::count); ++slot)
        EXPECT_EQ(faultOf([&] { registerMenuItems(menuSlot(slot), screenItems); }),
                  "a menu slot was filled twice or is no slot")
            << slot;
}

} // namespace
