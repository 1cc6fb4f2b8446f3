/*
 * Shifts start from the placed corner, so repeated moves don't add up.
 */
#include "shell/CMovableChildWnd.h"

void CMovableChildWnd::onPlaced()
{
    origin_ = pos();
    attached_ = true;
}

void CMovableChildWnd::moveBy(int dy)
{
    if (!attached_)
        return;
    move(origin_.x(), origin_.y() + dy);
    show();
}
