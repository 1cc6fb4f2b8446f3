/*
 * Checks two Qt controls that show 32 bits as four groups of eight cells: a mask whose bits are
 * toggled, and a rotation shown as rows of labels and bits. The fixtures size the control and then
 * call onPlaced(), which measures the layout, before a test asks for cells. Mouse and key events
 * go to the mask control, and the tests read back its value, focus, cell looks or pixels. Groups
 * and cells count from the left, so cell c of group g is bit 31 - (8g + c).
 */
#include "shell/CByteMaskCtrl.h"
#include "shell/CByteRotateCtrl.h"

#include "platform/systemColours.h"
#include "support/ui/controlHost.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <gtest/gtest.h>

namespace {

using look = CByteMaskCtrl::cellLook;
// Passed as a cell number, it picks the Byte heading of a group instead of one of the bit cells 0
// to 7.
constexpr int label = CByteMaskCtrl::labelCell;

class byteMask : public testing::Test {
protected:
    byteMask()
    {
        // resize() must come first, as onPlaced() measures from the size and a later resize leaves
        // the layout as it is.
        mask.resize(300, 48);
        mask.onPlaced();
    }

    QPoint centre(int group, int cell) const { return mask.cellRect(group, cell).center(); }
    void clickCell(int group, int cell) { click(&mask, centre(group, cell)); }

    CByteMaskCtrl mask;
};

TEST_F(byteMask, MostSignificantByteIsLeftmost)
{
    mask.setMask(0x80000001);
    EXPECT_EQ(mask.getMask(), 0x80000001u);
    EXPECT_EQ(mask.lookOf(0, 0), look::set);
    EXPECT_EQ(mask.lookOf(3, 7), look::set);
    EXPECT_EQ(mask.lookOf(0, 1), look::clear);
    EXPECT_EQ(mask.lookOf(3, 6), look::clear);
    EXPECT_EQ(mask.cellText(0, label), "Byte 3");
    EXPECT_EQ(mask.cellText(3, label), "Byte 0");
    EXPECT_EQ(mask.cellText(0, 0), "7");
    EXPECT_EQ(mask.cellText(3, 7), "0");
    // A label looks set when its whole byte is: FF in bits 16 to 23 belongs to group 1.
    mask.setMask(0x00FF0000);
    EXPECT_EQ(mask.lookOf(1, label), look::set);
    EXPECT_EQ(mask.lookOf(0, label), look::clear);

    // What the user sees: every byte, the leftmost one included, draws its
    // set bit as the rightmost byte does, and its clear bit otherwise.
    mask.setMask(0x80808080);
    QImage shown = mask.grab().toImage();
    auto inside = [&](int group, int cell) {
        QRect r = mask.cellRect(group, cell);
        return shown.pixelColor(r.left() + 2, r.top() + 2).name().toStdString();
    };
    for (int group = 0; group < 3; ++group) {
        EXPECT_EQ(inside(group, 0), inside(3, 0)) << group;
        EXPECT_EQ(inside(group, 1), inside(3, 1)) << group;
    }
    // Without this, a control painting set and clear bits alike would pass the loop above.
    EXPECT_NE(inside(3, 0), inside(3, 1));
}

TEST_F(byteMask, ClicksToggleBitsAndWholeBytes)
{
    // Byte 2 is half set. A click on the label of a partly set byte fills it, and a second click
    // on the now full byte clears it.
    mask.setMask(0x000F0000);
    clickCell(1, label);
    EXPECT_EQ(mask.getMask(), 0x00FF0000u);
    clickCell(1, label);
    EXPECT_EQ(mask.getMask(), 0u);
    clickCell(2, 0);
    EXPECT_EQ(mask.getMask(), 0x00008000u);
    EXPECT_EQ(mask.focusByte(), 2);
    EXPECT_EQ(mask.focusBit(), 0);
    // A click in the gap between two groups hits nothing.
    QRect first = mask.cellRect(0, 7);
    click(&mask, QPoint(first.right() + 3, first.center().y()));
    EXPECT_EQ(mask.getMask(), 0x00008000u);
}

TEST_F(byteMask, ReleaseOutsideThePressedCellChangesNothing)
{
    // The leftmost byte is 0x12, so cell 3, its bit 4, is set and must look so while it is not
    // pressed.
    mask.setMask(0x12345678);
    QPoint inside = centre(0, 3);
    QPoint outside = centre(2, 3);
    sendMouse(&mask, QEvent::MouseButtonPress, inside);
    EXPECT_EQ(mask.lookOf(0, 3), look::pressed);
    // The pressed look follows the pointer, but the press stays with its cell: coming back shows
    // it pressed again.
    sendMouse(&mask, QEvent::MouseMove, outside);
    EXPECT_EQ(mask.lookOf(0, 3), look::set);
    sendMouse(&mask, QEvent::MouseMove, inside);
    EXPECT_EQ(mask.lookOf(0, 3), look::pressed);
    sendMouse(&mask, QEvent::MouseMove, outside);
    sendMouse(&mask, QEvent::MouseButtonRelease, outside);
    EXPECT_EQ(mask.getMask(), 0x12345678u);

    sendMouse(&mask, QEvent::MouseButtonPress, inside);
    // Cancelling drops the press, so a release inside the cell no longer toggles it.
    mask.OnCancelMode();
    sendMouse(&mask, QEvent::MouseButtonRelease, inside);
    EXPECT_EQ(mask.getMask(), 0x12345678u);
    EXPECT_EQ(mask.lookOf(0, 3), look::set);
}

TEST_F(byteMask, ArrowKeysWalkTheCells)
{
    EXPECT_EQ(mask.focusByte(), 3);
    EXPECT_EQ(mask.focusBit(), 7);
    // The steps build on each other, starting from bit 0. Left and Right stay in their row and
    // cross from group to group, Up goes from a bit to its label, and Down from a label reached
    // sideways lands on cell 7.
    struct step {
        int key;
        int group;
        int cell;
    } walk[] = {
        {Qt::Key_Right, 3, 7},     // nothing right of the last bit
        {Qt::Key_Up, 3, label},    {Qt::Key_Up, 3, label}, {Qt::Key_Right, 3, label},
        {Qt::Key_Left, 2, label},  {Qt::Key_Left, 1, label}, // the label of Byte 2
        {Qt::Key_Down, 1, 7},      {Qt::Key_Down, 1, 7},     // its least significant bit
        {Qt::Key_Up, 1, label},    {Qt::Key_Down, 1, 7},
        {Qt::Key_Left, 1, 6},
        {Qt::Key_Right, 1, 7},     {Qt::Key_Right, 2, 0},    // on to the next byte's first cell
        {Qt::Key_Left, 1, 7},
    };
    for (const step& s : walk) {
        pressKey(&mask, s.key);
        EXPECT_EQ(mask.focusByte(), s.group) << s.key;
        EXPECT_EQ(mask.focusBit(), s.cell) << s.key;
    }
    clickCell(1, 0);
    pressKey(&mask, Qt::Key_Left);
    EXPECT_EQ(mask.focusByte(), 0);
    EXPECT_EQ(mask.focusBit(), 7);
    pressKey(&mask, Qt::Key_Up);
    pressKey(&mask, Qt::Key_Left);
    EXPECT_EQ(mask.focusByte(), 0);
    EXPECT_EQ(mask.focusBit(), label);
    // Alt+arrow is left to the dialog.
    pressKey(&mask, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(mask.focusByte(), 0);
}

TEST_F(byteMask, SpaceTogglesTheFocusCellOnRelease)
{
    mask.setMask(0x0000000F);
    // The focus is still on bit 0, so 0F becomes 0E on release. Space on the label then fills the
    // partly set byte to FF.
    pressKey(&mask, Qt::Key_Space);
    EXPECT_EQ(mask.lookOf(3, 7), look::pressed);
    // No focus move while Space is held.
    pressKey(&mask, Qt::Key_Left);
    EXPECT_EQ(mask.focusBit(), 7);
    releaseKey(&mask, Qt::Key_Space);
    EXPECT_EQ(mask.getMask(), 0x0000000Eu);
    pressKey(&mask, Qt::Key_Up);
    pressKey(&mask, Qt::Key_Space);
    releaseKey(&mask, Qt::Key_Space);
    EXPECT_EQ(mask.getMask(), 0x000000FFu);
    EXPECT_EQ(mask.lookOf(3, 0), look::set);
}

// The grid's lines lie on the cells' own edge pixels, shared by neighbours:
// nothing is drawn above the labels nor in the gap after a group, and the
// grid closes at the bottom of the bits.
TEST_F(byteMask, CellOutlinesLieOnTheCellsEdges)
{
    QImage shown(mask.size(), QImage::Format_RGB32);
    mask.render(&shown);
    QRgb line = systemColour(sysColour::windowFrame).rgb();
    // The label stands for the upper row and cell 7 for the bits. Both end their group, so the
    // pixel to their right lies in the gap.
    for (int cell : {label, 7}) {
        QRect r = mask.cellRect(1, cell);
        int x = r.left() + 1;
        EXPECT_EQ(shown.pixel(x, r.top()), line) << cell;
        EXPECT_EQ(shown.pixel(x, r.bottom()), line) << cell;
        EXPECT_NE(shown.pixel(x, r.top() - 1), line) << cell;
        EXPECT_EQ(shown.pixel(r.right(), r.center().y()), line) << cell;
        EXPECT_NE(shown.pixel(r.right() + 1, r.center().y()), line) << cell;
    }
}

TEST(byteMaskLayout, SparePixelsGoToTheGaps)
{
    // 32 cells of 5 pixels and 37 spare pixels inside the edges.
    CByteMaskCtrl mask;
    // Cells of 6 would take 192 of the 197 pixels and leave 5 for three gaps, so 5 is expected.
    // One third of the 37 spare pixels is 12.33 and two thirds are 24.67; rounded to 12 and 25,
    // they agree with gaps of 12, 13 and 12.
    mask.resize(32 * 5 + 37 + 2 * (byteGridLayout::edge + 2) + 1, 40);
    mask.onPlaced();
    const byteGridLayout& l = mask.layout();
    ASSERT_EQ(l.cellWidth, 5);
    EXPECT_EQ(l.groupX[1] - (l.groupX[0] + 40), 12);
    EXPECT_EQ(l.groupX[2] - (l.groupX[1] + 40), 13);
    EXPECT_EQ(l.groupX[3] - (l.groupX[2] + 40), 12);
    // Measured once: resizing later keeps the layout.
    mask.resize(400, 40);
    mask.onPlaced();
    EXPECT_EQ(mask.layout().cellWidth, 5);
}

TEST(byteMaskLayout, PlacedInADialogItMeasuresItself)
{
    controlHost host;
    // onPlaced() is not called here: adding the control to the host has to bring the measuring
    // about.
    auto* mask = host.add(1500, new CByteMaskCtrl, 5, 5, 200, 30);
    EXPECT_GT(mask->layout().cellWidth, 0);
    EXPECT_EQ(mask->layout().groupX[0], byteGridLayout::edge + 2);
}

std::vector<QString> texts(const std::vector<CByteRotateCtrl::cell>& cells)
{
    std::vector<QString> out;
    for (const auto& c : cells)
        out.push_back(c.text);
    return out;
}

class byteRotate : public testing::Test {
protected:
    byteRotate()
    {
        rotate.resize(400, 80);
        rotate.onPlaced();
    }
    CByteRotateCtrl rotate;
};

TEST_F(byteRotate, WholeBytesRelabelTheUpperRow)
{
    using R = CByteRotateCtrl;
    EXPECT_EQ(texts(rotate.cells(R::plainLabels)), (std::vector<QString>{"Byte 3", "Byte 2", "Byte 1", "Byte 0"}));
    EXPECT_EQ(texts(rotate.cells(R::rotatedLabels)), texts(rotate.cells(R::plainLabels)));
    rotate.setRotation(8);
    EXPECT_EQ(texts(rotate.cells(R::rotatedLabels)), (std::vector<QString>{"Byte 2", "Byte 1", "Byte 0", "Byte 3"}));
    auto plain = rotate.cells(R::plainLabels);
    EXPECT_TRUE(plain[0].shaded);
    EXPECT_FALSE(plain[1].shaded);
}

TEST_F(byteRotate, UpperBitsShowTheLowerBitsRotated)
{
    using R = CByteRotateCtrl;
    for (int n : {0, 1, 5, 8, 13, 31}) {
        rotate.setRotation(n);
        auto upper = rotate.cells(R::rotatedBits);
        auto lower = rotate.cells(R::plainBits);
        ASSERT_EQ(upper.size(), 32u);
        for (int k = 0; k < 32; ++k) {
            // Upper cell k shows lower cell k + n, wrapping at 32: with n = 5, cell 30 shows lower
            // cell 3.
            EXPECT_EQ(upper[k].text, lower[(k + n) % 32].text) << n << " " << k;
            EXPECT_EQ(upper[k].shaded, lower[(k + n) % 32].shaded) << n << " " << k;
            EXPECT_EQ(upper[k].rect.left(), lower[k].rect.left());
            EXPECT_LT(upper[k].rect.bottom(), lower[k].rect.top());
        }
    }
}

TEST_F(byteRotate, PartBytesSpanTheGaps)
{
    using R = CByteRotateCtrl;
    // Rotation counts modulo 32, so 33 is 1. Seven bits of Byte 3 stay at the left and the eighth
    // wraps to the far right, where it gets a fifth label with the bare number.
    rotate.setRotation(33);
    EXPECT_EQ(rotate.getRotation(), 1);
    auto labels = rotate.cells(R::rotatedLabels);
    ASSERT_EQ(labels.size(), 5u);
    EXPECT_EQ(texts(labels), (std::vector<QString>{"Byte 3", "Byte 2", "Byte 1", "Byte 0", "3"}));
    const byteGridLayout& l = rotate.layout();
    int w = l.cellWidth;
    EXPECT_EQ(labels[0].rect.left(), l.groupX[0]);
    EXPECT_EQ(labels[0].rect.right(), l.groupX[0] + 7 * w);
    // Byte 2 begins in the last cell of group 0 and runs across the gap to the seventh cell of
    // group 1. Neighbouring rectangles share their edge pixel, so the right of one equals the left
    // of the next.
    EXPECT_EQ(labels[1].rect.left(), l.groupX[0] + 7 * w);
    EXPECT_EQ(labels[1].rect.right(), l.groupX[1] + 7 * w);
    EXPECT_EQ(labels[4].rect.left(), l.groupX[3] + 7 * w);
    EXPECT_EQ(labels[4].rect.right(), l.groupX[3] + 8 * w);
    EXPECT_TRUE(labels[0].shaded);
    EXPECT_TRUE(labels[4].shaded);
    EXPECT_FALSE(labels[1].shaded);
}

// Rows lower than the program's lines (the control's template height at a
// large font) take a smaller font, so that labels and bits do not overlap.
TEST(byteRotateLayout, LowRowsTakeASmallerFont)
{
    CByteRotateCtrl rotate;
    int line = QFontMetrics(QApplication::font()).height();
    // Four rows share the height of three text lines, so they cannot all hold a line of the
    // application font.
    rotate.resize(400, 3 * line);
    rotate.onPlaced();
    for (auto which : {CByteRotateCtrl::rotatedLabels, CByteRotateCtrl::rotatedBits, CByteRotateCtrl::plainLabels,
                       CByteRotateCtrl::plainBits}) {
        for (const auto& c : rotate.cells(which))
            EXPECT_LE(QFontMetrics(rotate.cellFont()).height(), c.rect.height()) << which;
    }
    CByteRotateCtrl roomy;
    roomy.resize(400, 6 * line);
    roomy.onPlaced();
    EXPECT_EQ(roomy.cellFont(), QApplication::font());
}

TEST(byteRotateLayout, NarrowLabelsShowBareNumbers)
{
    CByteRotateCtrl rotate;
    // Four labels in 120 pixels have at most 30 each, and the number alone is expected in place of
    // Byte 3.
    rotate.resize(120, 60);
    rotate.onPlaced();
    rotate.setRotation(0);
    EXPECT_EQ(texts(rotate.cells(CByteRotateCtrl::rotatedLabels)), (std::vector<QString>{"3", "2", "1", "0"}));
}

} // namespace
