#pragma once

#include "platform/placedControl.h"

#include <QPoint>
#include <QPushButton>

// A button of a pane that follows the pane's layout: it remembers where it
// was placed in its parent and can be lowered from there.
class CMovableChildWnd : public QPushButton, public CPlacedControl {
public:
    using QPushButton::QPushButton;

    // Placed: the top-left corner is remembered.
    void onPlaced() override;
    // Back to the remembered corner lowered by dy pixels, same size and
    // stacking, shown.
    void moveBy(int dy);
    const QPoint& origin() const { return origin_; }

private:
    QPoint origin_;
    bool attached_ = false;
};
