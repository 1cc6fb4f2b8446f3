#pragma once

// A control that finishes its setup once its dialog has given it its final
// place and size: the spin edits make their spin there, the custom-drawn
// controls measure their layout, a movable button remembers its corner.
// CDialog calls onPlaced when it places such a control; code that places one
// by hand calls it itself.
class CPlacedControl {
public:
    virtual void onPlaced() = 0;

protected:
    ~CPlacedControl() = default;
};
