#pragma once

#include <QPushButton>
#include <cstdint>

// A push button that shows a colour: a swatch with the button's text on it,
// white on dark colours and black on light ones. As every button of a
// dialog, it is the default button while it has the focus, so that Enter
// presses it and it shows the default frame, and gives the default back to
// its dialog's own as the focus leaves it.
// Colours are COLORREFs: red in the low byte, green, then blue.
class CColorButton : public QPushButton {
public:
    using QPushButton::QPushButton;

    void setColor(uint32_t color);
    void clearColor();
    bool hasColor() const { return hasColor_ != 0; }
    uint32_t getColor() const { return color_; }
    // The colour needs white text: max(red, green) + blue < 256.
    bool isDark() const { return dark_ != 0; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int dark_ = 0;
    int hasColor_ = 0;
    uint32_t color_ = 0;
};
