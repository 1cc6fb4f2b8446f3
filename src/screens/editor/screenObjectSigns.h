#pragma once

class QColor;
class QPainter;

// The pictures of each kind of screen object.
namespace objectSigns {

// Its Drawing Tools button: 16 by 16, the outline in the painter's pen.
void shapes(QPainter& p);
void area3d(QPainter& p);
void bistate(QPainter& p);
void multistate(QPainter& p);
void digital(QPainter& p);
void analog(QPainter& p);
void string(QPainter& p);
void dial(QPainter& p);
void graph(QPainter& p);
void marker(QPainter& p);
void control(QPainter& p);
void label(QPainter& p);

// Its tab on the drawing-properties bar: tabSignSize square, the outline
// in ink (the painter's pen), a body in fill, text in the painter's font.
inline constexpr int tabSignSize = 13;
void shapesTab(QPainter& p, const QColor& ink, const QColor& fill);
void area3dTab(QPainter& p, const QColor& ink, const QColor& fill);
void bistateTab(QPainter& p, const QColor& ink, const QColor& fill);
void multistateTab(QPainter& p, const QColor& ink, const QColor& fill);
void digitalTab(QPainter& p, const QColor& ink, const QColor& fill);
void analogTab(QPainter& p, const QColor& ink, const QColor& fill);
void stringTab(QPainter& p, const QColor& ink, const QColor& fill);
void dialTab(QPainter& p, const QColor& ink, const QColor& fill);
void graphTab(QPainter& p, const QColor& ink, const QColor& fill);
void markerTab(QPainter& p, const QColor& ink, const QColor& fill);
void controlTab(QPainter& p, const QColor& ink, const QColor& fill);
void labelTab(QPainter& p, const QColor& ink, const QColor& fill);

} // namespace objectSigns
