/*
 * Paints small pictures with plain QPainter calls, one function for each button or tab. Nothing is
 * kept between calls: a picture depends on the painter as it arrives and, for the tabs, on ink and
 * fill. The tab functions share one signature, even where a colour goes unused, so that each fits
 * the tabSign pointer of a screenObjectKindView. Brushes set here stay set on return, so a caller
 * painting several pictures with one painter has to set it up again before each.
 */
#include "screens/editor/screenObjectSigns.h"

#include "platform/systemColours.h"

#include <QPainter>
#include <QPolygon>

namespace {

const QColor paper(Qt::white);
const QColor lampGreen(0, 170, 0);
const QColor shapeGrey(160, 160, 160);

} // namespace

namespace objectSigns {

// The Drawing Tools buttons.

// A triangle over a square: shapes that show no value.
void shapes(QPainter& p)
{
    p.setBrush(shapeGrey);
    // With a pen one pixel wide, an outline covers one pixel more than its size: 6 + 9 puts the
    // last column at 15, the edge of the button.
    p.drawRect(6, 6, 9, 9);
    p.setBrush(QColor(255, 204, 51));
    p.drawPolygon(QPolygon({QPoint(1, 12), QPoint(6, 2), QPoint(11, 12)}));
}

// A raised block: a light band along the top and left and a dark one along the bottom and right
// meet in slanted corners, (15, 3) to (13, 5) and (1, 13) to (3, 11). An outline would cover those
// joins, so the pen is off, and it is still off on return.
void area3d(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(192, 192, 192));
    p.drawRect(1, 3, 14, 10);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygon({QPoint(1, 3), QPoint(15, 3), QPoint(13, 5), QPoint(3, 5), QPoint(3, 11), QPoint(1, 13)}));
    p.setBrush(QColor(96, 96, 96));
    p.drawPolygon(
        QPolygon({QPoint(15, 3), QPoint(15, 13), QPoint(1, 13), QPoint(3, 11), QPoint(13, 11), QPoint(13, 5)}));
}

void bistate(QPainter& p)
{
    p.setBrush(lampGreen);
    p.drawRoundedRect(QRectF(1, 4, 14, 8), 4, 4);
    p.setBrush(paper);
    p.drawEllipse(QPointF(11, 8), 3, 3);
}

void multistate(QPainter& p)
{
    p.setBrush(QColor(64, 64, 64));
    p.drawRoundedRect(QRectF(4, 0.5, 8, 15), 2, 2);
    const QColor lamps[] = {QColor(221, 0, 0), QColor(255, 204, 0), lampGreen};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(lamps[i]);
        p.drawEllipse(QPointF(8, 3.5 + 4.5 * i), 1.8, 1.8);
    }
}

// Two seven-segment digits.
void digital(QPainter& p)
{
    p.setBrush(QColor(32, 32, 32));
    p.drawRect(0, 2, 16, 12);
    p.save();
    p.setPen(QPen(QColor(0, 221, 0), 1.2));
    // Three level strokes, the whole right side and the upper left make a 9, drawn from x = 3 and
    // again from x = 9.
    for (int x : {3, 9}) {
        p.drawLine(x, 4, x + 4, 4);
        p.drawLine(x, 8, x + 4, 8);
        p.drawLine(x, 12, x + 4, 12);
        p.drawLine(x + 4, 4, x + 4, 12);
        p.drawLine(x, 4, x, 8);
    }
    p.restore();
}

// A bar filled to its value, with a scale.
void analog(QPainter& p)
{
    p.setBrush(paper);
    p.drawRect(7, 1, 6, 14);
    p.setBrush(QColor(0, 102, 204));
    p.drawRect(7, 7, 6, 8);
    // Marks at 2, 5, 8, 11 and 14; the odd ones, 5 and 11, start one pixel further left and so are
    // longer.
    for (int y = 2; y < 15; y += 3)
        p.drawLine(y % 2 ? 3 : 4, y, 6, y);
}

// A field with a line of text and its caret.
void string(QPainter& p)
{
    p.setBrush(paper);
    p.drawRect(0, 4, 15, 8);
    p.save();
    p.setPen(QPen(p.pen().color(), 2));
    p.drawLine(2, 8, 4, 8);
    p.drawLine(6, 8, 9, 8);
    p.restore();
    p.drawLine(11, 6, 11, 10);
}

void dial(QPainter& p)
{
    p.drawEllipse(1, 1, 13, 13);
    p.drawLine(8, 8, 12, 4);
}

void graph(QPainter& p)
{
    p.drawLine(2, 1, 2, 14);
    p.drawLine(2, 14, 14, 14);
    p.drawPolyline(QPolygon({QPoint(3, 11), QPoint(6, 6), QPoint(9, 9), QPoint(13, 3)}));
}

// A marker placed on its x and y axes.
void marker(QPainter& p)
{
    p.drawLine(1, 1, 1, 15);
    p.drawLine(1, 15, 15, 15);
    p.save();
    p.setPen(QPen(QColor(204, 0, 0), 1.5));
    p.drawLine(6, 4, 12, 10);
    p.drawLine(12, 4, 6, 10);
    p.restore();
    p.save();
    // The restore above brought the outline pen back, so the dotted lines take its colour and not
    // the cross's red. They lead from the cross, centred on (9, 7), to the two axes.
    p.setPen(QPen(p.pen().color(), 1, Qt::DotLine));
    p.drawLine(9, 8, 9, 15);
    p.drawLine(1, 7, 6, 7);
    p.restore();
}

// A slider to set a value.
void control(QPainter& p)
{
    p.drawLine(1, 8, 15, 8);
    for (int x = 2; x < 15; x += 4)
        p.drawLine(x, 11, x, 13);
    p.setBrush(QColor(0, 102, 204));
    p.drawPolygon(QPolygon({QPoint(7, 2), QPoint(11, 2), QPoint(11, 9), QPoint(9, 11), QPoint(7, 9)}));
}

// A luggage label on its string.
void label(QPainter& p)
{
    p.setBrush(QColor(255, 221, 102));
    p.drawPolygon(QPolygon({QPoint(1, 4), QPoint(11, 4), QPoint(15, 8), QPoint(11, 12), QPoint(1, 12)}));
    p.setBrush(paper);
    p.drawEllipse(QPoint(11, 8), 1, 1);
    p.drawLine(3, 7, 8, 7);
    p.drawLine(3, 9, 7, 9);
}

// The tabs.

void shapesTab(QPainter& p, const QColor&, const QColor&)
{
    p.drawRect(1, 4, 8, 7);
    p.drawLine(3, 1, 12, 10);
}

void area3dTab(QPainter& p, const QColor& ink, const QColor&)
{
    p.setPen(systemColour(sysColour::buttonHighlight));
    p.drawLine(1, 1, 11, 1);
    p.drawLine(1, 1, 1, 11);
    // The ink lines come second, so they own the corners (1, 11) and (11, 1) that both pairs
    // touch.
    p.setPen(ink);
    p.drawLine(1, 11, 11, 11);
    p.drawLine(11, 1, 11, 11);
}

void bistateTab(QPainter& p, const QColor&, const QColor& fill)
{
    p.setBrush(fill);
    p.drawEllipse(2, 2, 8, 8);
}

void multistateTab(QPainter& p, const QColor&, const QColor& fill)
{
    p.setBrush(fill);
    p.drawRect(1, 5, 2, 2);
    p.drawRect(5, 5, 2, 2);
    p.drawRect(9, 5, 2, 2);
}

void digitalTab(QPainter& p, const QColor&, const QColor&)
{
    p.drawText(QRect(0, 0, tabSignSize, tabSignSize), Qt::AlignCenter, QStringLiteral("10"));
}

void analogTab(QPainter& p, const QColor&, const QColor& fill)
{
    // fillRect covers exactly its size, rows 2 to 10 here, while the frame's outline reaches 2 + 8
    // = 10; hence 9 high against 8.
    p.fillRect(2, 2, 4, 9, fill);
    p.drawRect(2, 2, 8, 8);
}

void stringTab(QPainter& p, const QColor&, const QColor&)
{
    p.drawText(QRect(0, 0, tabSignSize, tabSignSize), Qt::AlignCenter, QStringLiteral("A"));
}

void dialTab(QPainter& p, const QColor&, const QColor&)
{
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock, so
    // this is the upper half.
    p.drawArc(1, 2, 11, 11, 0, 180 * 16);
    p.drawLine(6, 7, 9, 3);
}

void graphTab(QPainter& p, const QColor&, const QColor&)
{
    const QPoint points[] = {{1, 11}, {4, 6}, {7, 8}, {11, 2}};
    p.drawPolyline(points, 4);
}

void markerTab(QPainter& p, const QColor&, const QColor&)
{
    p.drawLine(6, 1, 6, 11);
    p.drawLine(1, 6, 11, 6);
}

void controlTab(QPainter& p, const QColor&, const QColor&)
{
    p.fillRect(1, 3, 11, 7, systemColour(sysColour::buttonFace));
    p.drawRect(1, 3, 10, 6);
}

void labelTab(QPainter& p, const QColor&, const QColor&)
{
    p.drawText(QRect(0, 0, tabSignSize, tabSignSize), Qt::AlignCenter, QStringLiteral("L"));
}

} // namespace objectSigns
