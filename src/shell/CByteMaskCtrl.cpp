/*
 * Draws a 32-bit mask as four groups of one label and eight bit cells, and lets mouse and keyboard
 * change it. The mask is kept as four bytes in screen order, and painting, hit testing and
 * toggling share the same group and cell numbers. A press by mouse or Space only changes the look;
 * the bits change on release. While one kind of press is on, the other is refused, and cancelling
 * clears both without a toggle.
 */
#include "shell/CByteMaskCtrl.h"

#include "foundation/gstr.h"
#include "platform/systemColours.h"
#include "platform/textCodec.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace {

constexpr int byteLabelText = 10117;

QString byteLabel(int byteNumber)
{
    gstr text;
    text.format(byteLabelText, byteNumber);
    return toUiText(text);
}

} // namespace

CByteMaskCtrl::CByteMaskCtrl(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setFont(QApplication::font());
}

void CByteMaskCtrl::setMask(uint32_t value)
{
    // The highest byte goes to group 0: 0x12345678 is stored as 0x12, 0x34, 0x56, 0x78.
    for (int g = 0; g < 4; ++g)
        bytes_[g] = static_cast<uint8_t>(value >> (8 * (3 - g)));
    repaint();
}

uint32_t CByteMaskCtrl::getMask() const
{
    return uint32_t(bytes_[0]) << 24 | uint32_t(bytes_[1]) << 16 | uint32_t(bytes_[2]) << 8 | bytes_[3];
}

void CByteMaskCtrl::onPlaced()
{
    if (laidOut_)
        return;
    laidOut_ = true;
    byteGridLayout::area a = byteGridLayout::inner(width(), height());
    // Cells are drawn one pixel larger than their spacing, so a pixel is given up at the right and
    // bottom for the closing border.
    a.right -= 1;
    a.bottom -= 1;
    columns_.layOutColumns(a.left, a.right);
    labelTop_ = a.top;
    bitTop_ = (a.top + a.bottom) / 2;
    labelHeight_ = bitTop_ - a.top;
    bitHeight_ = a.bottom - bitTop_;
}

// The extra pixel makes neighbours share a border line. With cells 10 wide, cell 0 covers offsets
// 0 to 10 and cell 1 starts at 10.
QRect CByteMaskCtrl::cellRect(int group, int cell) const
{
    int w = columns_.cellWidth;
    if (cell == labelCell)
        return QRect(columns_.groupX[group], labelTop_, 8 * w + 1, labelHeight_ + 1);
    return QRect(columns_.groupX[group] + cell * w, bitTop_, w + 1, bitHeight_ + 1);
}

CByteMaskCtrl::cellLook CByteMaskCtrl::lookOf(int group, int cell) const
{
    // A mouse press shows only while the pointer is over its cell, a Space press as long as the
    // key is down. The idle value -1 of pressedBit_ equals labelCell, so it is pressedByte_, which
    // then matches no group, that tells there is no press.
    bool pressed = (pressedByte_ == group && pressedBit_ == cell && pointerInPressed_)
        || (spacePressed_ && focusByte_ == group && focusBit_ == cell);
    if (pressed)
        return cellLook::pressed;
    // Cell 0 tests 0x80 and cell 7 tests 0x01, in line with the numbers 7 to 0 that cellText
    // gives.
    bool set = cell == labelCell ? bytes_[group] == 0xFF : (bytes_[group] & (0x80 >> cell)) != 0;
    return set ? cellLook::set : cellLook::clear;
}

QString CByteMaskCtrl::cellText(int group, int cell) const
{
    return cell == labelCell ? byteLabel(3 - group) : QString::number(7 - cell);
}

// Changes the byte only; the callers repaint. A partly set byte such as 0x3C becomes 0xFF through
// its label, and a second toggle makes it 0.
void CByteMaskCtrl::toggle(int group, int cell)
{
    if (cell == labelCell)
        bytes_[group] = bytes_[group] == 0xFF ? 0 : 0xFF;
    else
        bytes_[group] ^= static_cast<uint8_t>(0x80 >> cell);
}

void CByteMaskCtrl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    drawByteGridGround(p, *this);
    p.setFont(QApplication::font());
    for (int g = 0; g < 4; ++g) {
        // labelCell is -1, so the loop draws the label first and then the eight bits.
        for (int cell = labelCell; cell < 8; ++cell) {
            cellLook look = lookOf(g, cell);
            QColor fill = systemColour(look == cellLook::set ? sysColour::windowFrame : sysColour::buttonFace);
            QColor text = systemColour(look == cellLook::set ? sysColour::window : sysColour::windowText);
            drawByteCell(p, cellRect(g, cell), cellText(g, cell), look == cellLook::clear ? nullptr : &fill, text);
        }
    }
    if (!hasFocus())
        return;
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = cellRect(focusByte_, focusBit_).adjusted(2, 2, -2, -2);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
}

// Returns true for every arrow key, even when the focus cannot go further, so that the caller does
// not hand the key on. Left and Right cross from group to group: right of cell 7 in group 1 comes
// cell 0 in group 2, while on a label they go from label to label.
bool CByteMaskCtrl::moveFocus(int key)
{
    int g = focusByte_;
    int cell = focusBit_;
    switch (key) {
    case Qt::Key_Left:
        if (cell == labelCell || cell == 0) {
            if (g == 0)
                return true;
            focusByte_ = g - 1;
            focusBit_ = cell == labelCell ? labelCell : 7;
        } else {
            focusBit_ = cell - 1;
        }
        break;
    case Qt::Key_Right:
        if (cell == labelCell || cell == 7) {
            if (g == 3)
                return true;
            focusByte_ = g + 1;
            focusBit_ = cell == labelCell ? labelCell : 0;
        } else {
            focusBit_ = cell + 1;
        }
        break;
    case Qt::Key_Up:
        focusBit_ = labelCell;
        break;
    case Qt::Key_Down:
        // Down from a label goes to the byte's lowest bit, whichever cell Up was pressed on. On a
        // bit cell the focus stays.
        if (cell == labelCell)
            focusBit_ = 7;
        break;
    default:
        return false;
    }
    update();
    return true;
}

void CByteMaskCtrl::keyPressEvent(QKeyEvent* event)
{
    // Keys are passed on during a press, so the focus cell cannot move before the release toggles
    // it. The repeated presses of a held Space end here too.
    if (pressInProgress() || (event->modifiers() & Qt::AltModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Space) {
        spacePressed_ = 1;
        capture(true);
        update();
        return;
    }
    if (!moveFocus(event->key()))
        QWidget::keyPressEvent(event);
}

void CByteMaskCtrl::keyReleaseEvent(QKeyEvent* event)
{
    // A held key can send repeated releases; without this test the cell would toggle again and
    // again.
    if (event->key() != Qt::Key_Space || !spacePressed_ || event->isAutoRepeat()) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    capture(false);
    toggle(focusByte_, focusBit_);
    spacePressed_ = 0;
    update();
}

void CByteMaskCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || spacePressed_) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    int x = event->position().toPoint().x();
    int y = event->position().toPoint().y();
    int w = columns_.cellWidth;
    for (int g = 0; g < 4; ++g) {
        // Both ends are included because of the shared border lines. At the right one the division
        // gives 8, for example 80 / 10, which is limited to cell 7. The test for w above 0 keeps a
        // grid without columns from dividing by zero.
        if (x < columns_.groupX[g] || x > columns_.groupX[g] + 8 * w)
            continue;
        int cell;
        if (y >= labelTop_ && y <= labelTop_ + labelHeight_)
            cell = labelCell;
        else if (y >= bitTop_ && y <= bitTop_ + bitHeight_ && w > 0)
            cell = std::min((x - columns_.groupX[g]) / w, 7);
        else
            break;
        focusByte_ = pressedByte_ = g;
        focusBit_ = pressedBit_ = cell;
        pressedRect_ = cellRect(g, cell);
        pointerInPressed_ = true;
        capture(true);
        update();
        return;
    }
    QWidget::mousePressEvent(event);
}

void CByteMaskCtrl::mouseMoveEvent(QMouseEvent* event)
{
    if (pressedByte_ < 0) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // The look follows the pointer out of the cell and back in, and a repaint is asked for only
    // when that changes.
    bool inside = pressedRect_.contains(event->position().toPoint());
    if (inside != pointerInPressed_) {
        pointerInPressed_ = inside;
        update();
    }
}

void CByteMaskCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || pressedByte_ < 0) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    capture(false);
    // Letting go outside the pressed cell ends the press without a toggle.
    if (pressedRect_.contains(event->position().toPoint()))
        toggle(pressedByte_, pressedBit_);
    pressedByte_ = -1;
    pressedBit_ = -1;
    pointerInPressed_ = false;
    update();
}

void CByteMaskCtrl::OnCancelMode()
{
    // Runs at every deactivation or hiding, mostly with nothing to cancel. A release that arrives
    // afterwards finds no press and toggles nothing.
    if (!pressInProgress())
        return;
    capture(false);
    pressedByte_ = -1;
    pressedBit_ = -1;
    pointerInPressed_ = false;
    spacePressed_ = 0;
    update();
}

void CByteMaskCtrl::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void CByteMaskCtrl::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

// A window that loses the activation or goes away takes the press with it.
bool CByteMaskCtrl::event(QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate || event->type() == QEvent::Hide)
        OnCancelMode();
    return QWidget::event(event);
}

void CByteMaskCtrl::capture(bool on)
{
    // Qt lets only visible widgets grab the mouse. The grab is given back only if this control
    // still holds it.
    if (on && isVisible())
        grabMouse();
    else if (!on && QWidget::mouseGrabber() == this)
        releaseMouse();
}
