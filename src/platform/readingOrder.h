#pragma once

#include <vector>

class QRect;
class QWidget;

// The order in which a reader meets the controls of a dialog: top to bottom
// and left to right, the controls of a group together. Tab follows it, so
// that the order a dialog made its controls in (a base class's fields
// first, a pane made after the buttons) never shows.
//
// A group is read whole where it stands: a pane placed on the dialog, a
// group box and the controls drawn on it, a widget of several controls
// (the colour picker) in its own order, the column of buttons that holds OK
// or Cancel, and a list with the buttons beside or under it. The dialog is
// cut along the gaps between its controls, into columns and into rows;
// where it can be read either way (a grid), the way the dialog made its
// controls in decides. Two controls on one row are always read left to
// right, and of two that stand one above the other, the upper one first.
// A band is read whole before what stands below it where a control stands
// beside a stack of others that ends with it (a list with the fields beside
// it): the fields beside a list come before what stands under the list,
// though that stands in the list's column. The buttons a dialog stands
// beside its fields close no band.
//
// Only the controls shown count, enabled or not. A dialog orders its tab
// chain as it or one of its panes is shown and whenever it shows or hides a
// control, and again at each Tab, so that a control moved since takes its
// place too.

// The controls under root that Tab reaches, in reading order.
std::vector<QWidget*> readingOrder(QWidget& root);

// Links root's controls into the tab chain in reading order.
void orderTabChain(QWidget& root);

// Whether a reader takes a before b: on one row (they share more than half
// the lower one's height) a stands left of b; otherwise they share a column
// and a stands above b. Rectangles in one widget's coordinates.
bool readsBefore(const QRect& a, const QRect& b);
