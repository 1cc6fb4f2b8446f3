/*
 * Checks the 216 colours of the station palette twice: as a set, where every colour of a cube with
 * steps of 51 appears once, and in order, against a list built here from sets of component values.
 * The second check names the entry that breaks the order, which the first cannot see.
 */
#include "resources/stationPalette.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

TEST(stationPalette, EveryCubeColourOnceInItsPlace)
{
    const auto& p = stationPalette();
    EXPECT_EQ(p[0], (paletteColour{0, 0, 0}));
    EXPECT_EQ(p[5], (paletteColour{255, 255, 255}));
    EXPECT_EQ(p[6], (paletteColour{0, 0, 51}));
    EXPECT_EQ(p[36], (paletteColour{51, 51, 255}));
    EXPECT_EQ(p[215], (paletteColour{102, 51, 153}));
    std::set<int> seen;
    for (const auto& c : p) {
        // No remainder is negative, so the sum is 0 only when all three components are multiples
        // of 51.
        EXPECT_EQ(c.red % 51 + c.green % 51 + c.blue % 51, 0);
        seen.insert(c.red << 16 | c.green << 8 | c.blue);
    }
    EXPECT_EQ(seen.size(), 216u);
}

// The whole palette from its definition: the grey ramp, then each set of
// component values in hue order, six colours to a set.
std::vector<paletteColour> paletteByDefinition()
{
    // These are the 15 pairs and 20 triples of the six values; 35 sets of six colours and 6 greys
    // make 216. Values must ascend within a set, since they are taken by position as lo, mid and
    // hi.
    const std::vector<std::vector<uint8_t>> sets = {
        {0, 51},         {0, 102},        {0, 153},        {0, 204},        {0, 255},
        {51, 255},       {102, 255},      {153, 255},      {204, 255},      {0, 51, 102},
        {0, 102, 153},   {0, 153, 204},   {0, 204, 255},   {51, 204, 255},  {102, 204, 255},
        {153, 204, 255}, {0, 51, 153},    {0, 102, 204},   {0, 153, 255},   {51, 153, 255},
        {102, 153, 255}, {51, 102},       {51, 153},       {51, 204},       {102, 204},
        {153, 204},      {0, 51, 204},    {0, 51, 255},    {0, 102, 255},   {51, 102, 255},
        {51, 102, 204},  {51, 153, 204},  {102, 153, 204}, {102, 153},      {51, 102, 153},
    };
    std::vector<paletteColour> colours;
    for (uint8_t v : std::vector<uint8_t>{0, 51, 102, 153, 204, 255})
        colours.push_back({v, v, v});
    // Set number n, counted from 0, starts at entry 6 + 6n: {51, 255} is set 5, so entry 36 is
    // (51, 51, 255).
    for (const auto& s : sets) {
        if (s.size() == 2) {
            uint8_t lo = s[0], hi = s[1];
            colours.insert(colours.end(),
                           {{lo, lo, hi}, {lo, hi, hi}, {lo, hi, lo}, {hi, hi, lo}, {hi, lo, lo}, {hi, lo, hi}});
        } else {
            uint8_t lo = s[0], mid = s[1], hi = s[2];
            colours.insert(colours.end(), {{lo, mid, hi}, {lo, hi, mid}, {mid, hi, lo}, {hi, mid, lo},
                                           {hi, lo, mid}, {mid, lo, hi}});
        }
    }
    return colours;
}

TEST(stationPalette, EveryEntryFollowsItsGroupsHueOrder)
{
    const auto expected = paletteByDefinition();
    ASSERT_EQ(expected.size(), size_t(stationPaletteSize));
    const auto& p = stationPalette();
    for (int i = 0; i < stationPaletteSize; ++i) {
        const auto& e = expected[size_t(i)];
        EXPECT_EQ(p[size_t(i)], e) << "entry " << i << " should be (" << int(e.red) << "," << int(e.green) << ","
                                   << int(e.blue) << ")";
    }
}

} // namespace
