/*
 * Paints the signs of the selection, reshaping and drawing tools and offers them with their
 * command ids as a constant table. The line, spline, rectangle and ellipse set neither pen nor
 * brush, so they come out in whatever the caller has set.
 */
#include "shell/toolbarSigns.h"

#include "shell/commandIds.h"

#include <QPainter>
#include <QPainterPath>

namespace {

void line(QPainter& p) { p.drawLine(2, 13, 13, 2); }

void spline(QPainter& p)
{
    QPainterPath path(QPointF(1, 13));
    // The control heights -2 and 18 lie outside the 16 unit square, but they only pull the curve
    // into an S; it stays between its ends at 13 and 2.
    path.cubicTo(5, -2, 10, 18, 14, 2);
    p.drawPath(path);
}

void rectangle(QPainter& p) { p.drawRect(2, 4, 11, 8); }

void ellipse(QPainter& p) { p.drawEllipse(2, 3, 11, 9); }

void arrow(QPainter& p)
{
    p.setBrush(p.pen().color());
    p.drawPolygon(QPolygon({QPoint(4, 1), QPoint(4, 13), QPoint(7, 10), QPoint(10, 15), QPoint(11, 14), QPoint(9, 9),
                            QPoint(13, 9)}));
}

void reshape(QPainter& p)
{
    p.drawPolyline(QPolygon({QPoint(2, 13), QPoint(6, 3), QPoint(13, 8)}));
    p.setBrush(p.pen().color());
    // Each handle is centred on its vertex: (6, 3) gives a square from (5, 2) to (7, 4).
    for (QPoint c : {QPoint(2, 13), QPoint(6, 3), QPoint(13, 8)})
        p.drawRect(c.x() - 1, c.y() - 1, 2, 2);
}

// Lines of text with the text cursor.
void text(QPainter& p)
{
    for (int y = 3; y < 14; y += 4)
        p.drawLine(1, y, y == 7 ? 7 : 9, y);
    p.drawLine(12, 2, 12, 14);
    p.drawLine(10, 2, 14, 2);
    p.drawLine(10, 14, 14, 14);
}

void image(QPainter& p)
{
    p.setBrush(QColor(153, 204, 255));
    p.drawRect(0, 2, 15, 12);
    p.setBrush(QColor(255, 204, 0));
    p.drawEllipse(QPoint(11, 6), 2, 2);
    p.setBrush(QColor(51, 153, 51));
    p.drawPolygon(QPolygon({QPoint(1, 13), QPoint(6, 6), QPoint(10, 13)}));
}

// The object tools' signs come with their registration.
constexpr toolbarSign signs[] = {
    {commandIds::selectTool, arrow}, {commandIds::reshapeButton, reshape}, {commandIds::drawLines, line},
    {commandIds::drawSplines, spline}, {commandIds::drawRectangles, rectangle}, {commandIds::drawEllipses, ellipse},
    {commandIds::drawText, text}, {commandIds::drawImages, image},
};

} // namespace

std::span<const toolbarSign> drawingSigns() { return signs; }
