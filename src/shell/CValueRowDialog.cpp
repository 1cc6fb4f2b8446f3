/*
 * Builds the rows of value and parameter panels: a label with the item's name beside a control
 * that the concrete row supplies. Both createRowFrom variants check the template first, then run
 * buildRow, place and name the control, and let placeRow show the row and advance the panel's
 * position. They differ in where the label's growth goes: a value row keeps the width it is given,
 * a parameter row becomes wider.
 */
#include "shell/CValueRowDialog.h"

#include "g2driver/model/g2driverParameter.h"
#include "g2driver/model/g2driverParameterValue.h"
#include "platform/textCodec.h"

#include <QLabel>
#include <algorithm>

namespace {

constexpr valueRowTemplate templates[] = {
    {759, 94, 18, QRect(2, 4, 33, 8), QRect(39, 2, 53, 14)},
    {762, 94, 18, QRect(2, 4, 33, 8), QRect(39, 2, 53, 14)},
    {868, 94, 18, QRect(2, 4, 33, 8), QRect(39, 2, 53, 14)},
    {782, 64, 18, QRect(2, 4, 3, 8), QRect(9, 2, 53, 14)},
    {783, 145, 18, QRect(2, 4, 3, 8), QRect(9, 2, 134, 14)},
};

// A label that grows does so by 20 pixels at least.
constexpr int leastShift = 20;

bool sameItem(const g2driverParameter& item, const g2driverParameterValue& value)
{
    return value.getKind() == item.getKind() && value.getName() == item.getName();
}

} // namespace

const valueRowTemplate* valueRowTemplate::find(int templateId)
{
    for (const valueRowTemplate& t : templates) {
        if (t.id == templateId)
            return &t;
    }
    return nullptr;
}

CRowDialogBase::CRowDialogBase(int templateId, const g2driverParameter* item)
    : CDialog(templateId, nullptr), template_(valueRowTemplate::find(templateId)), item_(item)
{
}

// Dereferences template_, so callers check it for null first.
int CRowDialogBase::buildRow(QWidget* panel, int labelWidth)
{
    // Changing the parent hides the widget, which is why placeRow has to show it.
    setParent(panel, Qt::Widget);
    setDialogSize(template_->cx, template_->cy);
    const QRect& l = template_->label;
    auto* placeholder = new QLabel;
    // The empty placeholder serves to turn the template's dialog units into pixels; the real label
    // starts at the same point.
    placeControl(valueRowTemplate::labelId, placeholder, l.x(), l.y(), l.width(), l.height());
    QRect labelPlace = placeholder->geometry();
    // The 1 is added because QRect::right() is the last pixel inside. With a placeholder of 50
    // pixels a label of 40 gives 0, one of 58 gives 8 and is raised to 20, and one of 75 gives 25.
    int shift = labelPlace.left() + labelWidth - (labelPlace.right() + 1);
    if (shift < 0)
        shift = 0;
    else if (shift > 0 && shift < leastShift)
        shift = leastShift;
    label_ = new QLabel(this);
    label_->setTextFormat(Qt::PlainText);
    label_->setGeometry(labelPlace.left(), labelPlace.top(), std::max(labelWidth, 0), labelPlace.height());
    gstr text(item_->getName());
    text.append(':');
    label_->setText(toUiText(text));
    return shift;
}

// The row's label names its value for assistive technology as it stands,
// '&' and all: it is the item's name, not a mnemonic.
void CRowDialogBase::nameValue(QWidget& value) const { value.setAccessibleName(label_->text()); }

QSize CRowDialogBase::templateSize() const
{
    return template_ ? dialogUnits(0, 0, template_->cx, template_->cy).size() : QSize();
}

QRect CRowDialogBase::valuePlace() const
{
    const QRect& v = template_->value;
    return dialogUnits(v.x(), v.y(), v.width(), v.height());
}

// previousRow and position are the panel's running state: each row moves both on, so rows are
// created from top to bottom.
void CRowDialogBase::placeRow(QWidget*& previousRow, QPoint& position, int width)
{
    placedByOwner();
    setGeometry(position.x(), position.y(), width, height());
    if (previousRow)
        stackUnder(previousRow);
    show();
    position.ry() += height();
    previousRow = this;
}

// Unless a row overrides it, the switch changes nothing and answers true.
bool CValueRowDialog::setStringHexMode(bool) { return true; }

void CValueRowDialog::setNumberHexMode(bool) {}

bool CValueRowDialog::updateIfSameItem(const g2driverParameterValue& value)
{
    if (!sameItem(item(), value))
        return false;
    showValue(value);
    return true;
}

bool CValueRowDialog::createRowFrom(QWidget* panel, QWidget*& previousRow, QPoint& position, int labelWidth,
                                    int rowWidth, QWidget* valueControl, bool resizeValue, int* valueWidth)
{
    if (!template_)
        return false;
    int shift = buildRow(panel, labelWidth);
    int extra = rowWidth - width();
    // extra can be negative: a row 10 pixels narrower than its template moves the control 10 to
    // the left and keeps the placeholder's width. With 50 to spare and a shift of 20 the control
    // moves 20 and may widen by 30.
    if (extra < shift)
        shift = extra;
    QRect place = valuePlace();
    int widthForValue = place.width() + extra - shift;
    if (valueWidth)
        *valueWidth = widthForValue;
    place.translate(shift, 0);
    if (resizeValue)
        place.setWidth(widthForValue);
    // Placed before the row is shown: a control put on a row already shown
    // stays hidden, as a panel laid out again in a dialog that is up would
    // have its rows.
    placeControlAt(valueRowTemplate::valueId, valueControl, place);
    nameValue(*valueControl);
    placeRow(previousRow, position, rowWidth);
    return true;
}

bool CParameterRowDialog::setStringHexMode(bool) { return true; }

bool CParameterRowDialog::createRowFrom(QWidget* panel, QWidget*& previousRow, QPoint& position, int labelWidth,
                                        int& widestRow, QWidget* valueControl)
{
    if (!template_)
        return false;
    int shift = buildRow(panel, labelWidth);
    placeControlAt(valueRowTemplate::valueId, valueControl, valuePlace());
    nameValue(*valueControl);
    // width() is read before placeRow widens the row; the added shift makes room for the control's
    // move to the right below.
    int rowWidth = width() + shift;
    placeRow(previousRow, position, rowWidth);
    valueControl->move(valueControl->x() + shift, valueControl->y());
    widestRow = std::max(widestRow, rowWidth);
    return true;
}
