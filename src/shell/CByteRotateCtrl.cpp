/*
 * Draws four rows of cells: byte labels and bit numbers after the rotation, and below them the
 * same before it. onPlaced fixes the row and column positions once. Each paint then builds the
 * cells afresh from these and the rotation, so a new rotation needs only a repaint. Odd bytes are
 * shaded in all rows, which lets the eye follow a byte from the lower half to the upper.
 */
#include "shell/CByteRotateCtrl.h"

#include "foundation/gstr.h"
#include "platform/systemColours.h"
#include "platform/textCodec.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <iterator>

namespace {

constexpr int byteLabelText = 10117;

// The C++ remainder keeps the sign of a, so it is lifted back into 0 to n - 1: mod(-1, 4) is 3.
int mod(int a, int n) { return ((a % n) + n) % n; }

} // namespace

CByteRotateCtrl::CByteRotateCtrl(QWidget* parent) : QWidget(parent) { setFont(QApplication::font()); }

void CByteRotateCtrl::setRotation(int n)
{
    // Negative numbers wrap as well: -1 becomes 31, since one step right equals 31 steps left.
    rotation_ = n & 31;
    repaint();
}

void CByteRotateCtrl::onPlaced()
{
    if (laidOut_)
        return;
    laidOut_ = true;
    constexpr int edge = byteGridLayout::edge;
    byteGridLayout::area r = byteGridLayout::inner(width(), height());
    r.right -= 1;
    r.bottom -= edge + 2;
    columns_.layOutColumns(r.left, r.right);
    // The rows are quarters of the height, and the lower two move down by e to leave a gap between
    // the halves. With top 0 and the reduced bottom 80 the rows start at 0, 20, 40 + e and 60 + e.
    // The bottom was cut by one pixel more than e, so the last row still fits.
    int a = (3 * r.top + r.bottom) / 4;
    int b = (r.top + r.bottom) / 2;
    int c = (r.top + 3 * r.bottom) / 4;
    int e = edge + 1;
    const int tops[4] = {r.top, a, b + e, c + e};
    const int heights[4] = {a - r.top, b - a, c - b, r.bottom - c};
    for (int i = 0; i < 4; ++i) {
        rowTop_[i] = tops[i];
        rowHeight_[i] = heights[i];
    }
}

QFont CByteRotateCtrl::cellFont() const
{
    QFont font = QApplication::font();
    int room = *std::min_element(std::begin(rowHeight_), std::end(rowHeight_)) + 1;
    // Before the layout the row heights are all 0 and say nothing about the room, so the font is
    // left as it is.
    if (!laidOut_ || QFontMetrics(font).height() <= room)
        return font;
    // Shrinking stops at this size even if the text is still too high, so the loop always ends.
    constexpr int smallest = 6;
    int size = QFontInfo(font).pixelSize();
    do
        font.setPixelSize(--size);
    while (size > smallest && QFontMetrics(font).height() > room);
    return font;
}

QString CByteRotateCtrl::labelText(int byteNumber, int cellWidth) const
{
    gstr full;
    full.format(byteLabelText, byteNumber);
    QString text = toUiText(full);
    if (QFontMetrics(cellFont()).horizontalAdvance(text) > cellWidth - 4)
        return QString::number(byteNumber);
    return text;
}

std::vector<CByteRotateCtrl::cell> CByteRotateCtrl::cells(row which) const
{
    return which == rotatedLabels || which == plainLabels ? labels(which) : bits(which);
}

std::vector<CByteRotateCtrl::cell> CByteRotateCtrl::labels(row which) const
{
    const int w = columns_.cellWidth;
    const int* x = columns_.groupX;
    const int top = rowTop_[which];
    const int height = rowHeight_[which] + 1;
    std::vector<cell> out;
    auto add = [&](int from, int to, int byteNumber) {
        int width = to - from + 1;
        out.push_back({QRect(from, top, width, height), labelText(byteNumber, width), (byteNumber & 1) != 0});
    };
    // The rotation splits into s whole bytes and e single bits. For 11 they are 1 and 3: the
    // labels read 2, 1, 0, 3 and 2 again, the first five cells wide and the last three.
    int e = rotation_ % 8;
    int s = (rotation_ / 8) % 4;
    if (which == plainLabels || e == 0) {
        int shift = which == plainLabels ? 0 : s;
        for (int g = 0; g < 4; ++g)
            add(x[g], x[g] + 8 * w, mod(3 - g - shift, 4));
        return out;
    }
    // Each label starts e cells before its group and keeps its eight cells
    // across the gap; the last one is the wrapped-around part of group 0's.
    add(x[0], x[0] + (8 - e) * w, mod(3 - s, 4));
    for (int g = 1; g < 4; ++g)
        add(x[g - 1] + (8 - e) * w, x[g] + (8 - e) * w, mod(3 - g - s, 4));
    add(x[3] + (8 - e) * w, x[3] + 8 * w, mod(3 - s, 4));
    return out;
}

std::vector<CByteRotateCtrl::cell> CByteRotateCtrl::bits(row which) const
{
    const int w = columns_.cellWidth;
    std::vector<cell> out;
    for (int k = 0; k < 32; ++k) {
        int g = k / 8;
        int j = k % 8;
        QRect rect(columns_.groupX[g] + j * w, rowTop_[which], w + 1, rowHeight_[which] + 1);
        if (which == plainBits) {
            // Groups 0 and 2 are bytes 3 and 1, the same odd bytes that the labels shade.
            out.push_back({rect, QString::number(7 - j), g == 0 || g == 2});
        } else {
            // This is the original position of the bit now in cell k, plus 32 for some cells.
            // Starting from 63 keeps it between 1 and 63, so no negative remainder arises, and the
            // extra 32 changes neither the bit number nor whether the byte is odd. For rotation 11
            // cell 0 gives 52: bit 4 of an even byte.
            int position = 63 - rotation_ - k;
            out.push_back({rect, QString::number(position % 8), (position & 8) != 0});
        }
    }
    return out;
}

void CByteRotateCtrl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    drawByteGridGround(p, *this);
    p.setFont(cellFont());
    QColor shade = systemColour(sysColour::buttonFace);
    QColor text = systemColour(sysColour::windowText);
    for (row which : {rotatedLabels, rotatedBits, plainLabels, plainBits}) {
        for (const cell& c : cells(which))
            drawByteCell(p, c.rect, c.text, c.shaded ? &shade : nullptr, text);
    }
}
