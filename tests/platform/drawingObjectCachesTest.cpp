/*
 * Checks that drawing objects are made once per key and handed back by address, and that the
 * pattern tables agree pixel by pixel with the fillPatterns model. The cache template is tried
 * with a small counting entry, so the test controls both the key bits and the count of
 * constructions. Brushes, pens and fonts are then tried through their getters. The two pattern
 * tests share the same tables, and each makes them before it dereferences a bitmap or brush.
 */
#include "platform/drawingObjectCaches.h"
#include "platform/gdiObjectCache.h"
#include "platform/patternTables.h"
#include "screens/model/gfillPatterns.h"

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPen>
#include <gtest/gtest.h>

namespace {

struct countedKey {
    uint32_t value;
};

struct countedEntry {
    static inline int made = 0;
    explicit countedEntry(const countedKey& key) : value(key.value) { ++made; }
    bool matches(const countedKey& key) const { return key.value == value; }
    // Hands the key over unmixed, so a test can pick keys that collide by plain arithmetic.
    static uint32_t keyBits(const countedKey& key) { return key.value; }
    uint32_t value;
    countedEntry* next = nullptr;
};

TEST(gdiObjectCache, SharedBucketPutsTheNewestFirstAndFindsBoth)
{
    gdiObjectCache<countedEntry> cache;
    // (x ^ 0xAAAAAAAA) % 11 equal for x = 0xAAAAAAAA and 0xAAAAAAAA ^ 11.
    countedKey a{0xAAAAAAAAu}, b{0xAAAAAAAAu ^ 11u};
    ASSERT_EQ(cache.bucketOf(a), 0);
    ASSERT_EQ(cache.bucketOf(b), 0);
    // The counter is static and outlives a cache, so it starts from zero here.
    countedEntry::made = 0;
    countedEntry& first = cache.findOrCreate(a);
    countedEntry& second = cache.findOrCreate(b);
    EXPECT_EQ(cache.bucketHead(0), &second);
    EXPECT_EQ(second.next, &first);
    // The older entry is no longer the head, so finding it means following next past the newer
    // one.
    EXPECT_EQ(&cache.findOrCreate(a), &first);
    EXPECT_EQ(&cache.findOrCreate(b), &second);
    EXPECT_EQ(countedEntry::made, 2);
}

TEST(drawingObjectCaches, SameKeyGivesTheSameObject)
{
    // The lowest byte of the colour is red, so 0x0000FF becomes QColor(255, 0, 0).
    const QBrush& red = getSolidBrush(0x0000FF);
    EXPECT_EQ(&getSolidBrush(0x0000FF), &red);
    EXPECT_EQ(red.color(), QColor(255, 0, 0));
    EXPECT_NE(&getSolidBrush(0xFF0000), &red);
    EXPECT_EQ(getSolidBrush(0xFF0000).color(), QColor(0, 0, 255));

    const QPen& dashed = getLinePen(1, 2, 0x00FF00);
    EXPECT_EQ(&getLinePen(1, 2, 0x00FF00), &dashed);
    EXPECT_EQ(dashed.color(), QColor(0, 255, 0));
    EXPECT_EQ(dashed.width(), 2);
    EXPECT_EQ(getLinePen(0, 3, 0).style(), Qt::SolidLine);
    EXPECT_EQ(dashed.style(), Qt::CustomDashLine);
}

TEST(drawingObjectCaches, DashesAreScaledByTheWidthPlusOne)
{
    int dashes[6];
    EXPECT_EQ(linePenDashes(0, 3, dashes), 0);
    // Width 2 gives a factor of 3, so each 12 is a length of 4 scaled; width 0 below has factor 1.
    ASSERT_EQ(linePenDashes(1, 2, dashes), 2);
    EXPECT_EQ(dashes[0], 12);
    EXPECT_EQ(dashes[1], 12);
    ASSERT_EQ(linePenDashes(4, 0, dashes), 6);
    EXPECT_EQ((std::vector<int>(dashes, dashes + 6)), (std::vector<int>{6, 2, 0, 2, 0, 2}));
    EXPECT_EQ(linePenDashes(9, 1, dashes), 0);
}

struct fontRecord {
    const char* face;
    gstrSlice faceName() const { return face; }
};

TEST(drawingObjectCaches, FontsAreToldApartByTheirRecord)
{
    // Equal face names in two records: the record passed, not the text of its name, tells the
    // fonts apart.
    fontRecord sans{"Arial"}, alsoSans{"Arial"};
    const QFont& a = getFont(-13, 700, false, &sans);
    EXPECT_EQ(&getFont(-13, 700, false, &sans), &a);
    EXPECT_NE(&getFont(-13, 700, false, &alsoSans), &a);
    EXPECT_NE(&getFont(-13, 400, false, &sans), &a);
    EXPECT_EQ(a.family(), "Arial");
    EXPECT_EQ(a.pixelSize(), 13);
    EXPECT_EQ(a.weight(), QFont::Bold);
    EXPECT_TRUE(getFont(-13, 400, true, &sans).italic());
}

TEST(patternTables, MadeAtStartUpWithTheirSizes)
{
    // Empties the tables first, whatever ran before; an entry then reads as null pointers.
    destroyPatternTables();
    EXPECT_EQ(colourPattern(2).brush, nullptr);
    EXPECT_EQ(fillPattern(0).bitmap, nullptr);
    makeFillPatternTable();
    makeColourPatternTable();
    for (int i = 0; i < fillPatternCount; ++i) {
        ASSERT_NE(fillPattern(i).bitmap, nullptr);
        EXPECT_EQ(fillPattern(i).bitmap->size(), QSize(8, 8));
        EXPECT_EQ(fillPattern(i).bitmap->depth(), 1);
        EXPECT_NE(fillPattern(i).brush, nullptr);
    }
    for (int i = 0; i < colourPatternCount; ++i)
        EXPECT_EQ(colourPattern(i).bitmap->size(), i == 2 ? QSize(10, 10) : QSize(8, 8));
    EXPECT_EQ(colourPattern(2).brush->textureImage().size(), QSize(10, 10));
    // Indexes outside the table, on either side, give an entry with null pointers.
    EXPECT_EQ(fillPattern(22).bitmap, nullptr);
    EXPECT_EQ(colourPattern(-1).brush, nullptr);
}

// Every pixel of each pattern's picture and brush is the model's pixel at
// the same place: the asymmetric patterns are neither mirrored nor turned.
TEST(patternTables, EveryPixelIsTheModelsPixelAtItsPlace)
{
    makeFillPatternTable();
    makeColourPatternTable();
    for (int i = 0; i < fillPatternCount; ++i) {
        const QImage& bitmap = *fillPattern(i).bitmap;
        const QImage brush = fillPattern(i).brush->textureImage();
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const bool foreground = fillPatterns::hatchShowsForeground(i, x, y);
                EXPECT_EQ(bitmap.pixelIndex(x, y), foreground ? 1 : 0) << "hatch " << i << " at " << x << "," << y;
                // A transparent pixel can also have a grey of 0, so alpha is tested too before a
                // pixel counts as black foreground.
                EXPECT_EQ(qAlpha(brush.pixel(x, y)) != 0 && qGray(brush.pixel(x, y)) == 0, foreground)
                    << "hatch brush " << i << " at " << x << "," << y;
            }
        }
    }
    for (int i = 0; i < colourPatternCount; ++i) {
        const int size = fillPatterns::colourPatternSize(i);
        const QImage& bitmap = *colourPattern(i).bitmap;
        const QImage brush = colourPattern(i).brush->textureImage();
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const gcolor c = fillPatterns::colourPatternPixel(i, x, y);
                // qRgb sets alpha to 255, so a match also means the pixel is opaque.
                const QRgb expected = qRgb(c.red(), c.green(), c.blue());
                EXPECT_EQ(bitmap.pixel(x, y), expected) << "colour pattern " << i << " at " << x << "," << y;
                EXPECT_EQ(brush.pixel(x, y), expected) << "colour brush " << i << " at " << x << "," << y;
            }
        }
    }
}

} // namespace
