#pragma once

#include <QRect>

#include <string>
#include <vector>

class QWidget;

// Where the controls of a window stand, as the layout checks read it.

// A control as a fault names it: its object name, class and text.
std::string nameOf(const QWidget* w);
std::string rectText(const QRect& r);

// Helpers that draw nothing (an empty label a row was placed over, the
// marker of a panel's rows) cover nothing.
bool drawsNothing(const QWidget* w);

// Each two of the shown controls, siblings, that cover one another; group
// boxes, which stand around others, and what draws nothing excepted.
void collectOverlaps(const std::vector<QWidget*>& shown, const std::string& where, std::vector<std::string>& faults);

// The controls shown on a pane that reach outside it (what draws nothing
// excepted) or cover one another, and on each pane and row placed on it
// (its CDialog children), down to the last: empty when every control has a
// place of its own on what it stands on.
std::vector<std::string> placementFaults(const QWidget& pane);
