/*
 * Draws a combo box whose entries are sample lines instead of text. The delegate paints the rows
 * of the open list and paintEvent the closed field, and both go through drawStyle, so they look
 * alike. The entry's index is the style itself, so entries must stay in style order.
 */
#include "shell/CLineStyleCombo.h"

#include "platform/drawingObjectCaches.h"
#include "platform/systemColours.h"
#include "shell/ownerDrawItems.h"

#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace {

// Lines start this many widths (less one) left of the item, so that every
// width starts its dashes at the same phase.
int dashOffset(int style) { return style == 0 ? 0 : style == 1 ? 4 : 6; }

class lineStyleDelegate : public QStyledItemDelegate {
public:
    // The combo is also the delegate's parent and deletes it, so the reference stays valid for the
    // delegate's life.
    explicit lineStyleDelegate(CLineStyleCombo& combo) : QStyledItemDelegate(&combo), combo_(combo) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        combo_.drawStyle(*painter, option.rect, index.row(), isSelectedItem(option));
        if (option.state & QStyle::State_HasFocus)
            drawItemFocus(*painter, option.rect);
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return {combo_.width(), measuredTextHeight() + 2};
    }

private:
    const CLineStyleCombo& combo_;
};

} // namespace

CLineStyleCombo::CLineStyleCombo(QWidget* parent) : QComboBox(parent)
{
    for (int i = 0; i < styleCount; ++i)
        addItem(QString());
    setItemDelegate(new lineStyleDelegate(*this));
}

void CLineStyleCombo::setLineWidth(int width)
{
    lineWidth_ = width < 1 ? 1 : width;
    repaint();
}

void CLineStyleCombo::drawStyle(QPainter& painter, const QRect& rect, int style, bool selected) const
{
    // This also covers a combo without a current entry, whose index is -1: the field then stays as
    // the style drew it.
    if (style < 0 || style >= styleCount)
        return;
    itemColours colours = itemColoursFor(selected);
    painter.save();
    painter.fillRect(rect, colours.background);
    // The line may start left of the item, for style 1 at width 3 by 4 * 2 = 8 pixels; the clip
    // cuts that part off.
    painter.setClipRect(rect);
    painter.setPen(getLinePen(style, lineWidth_, refFromColour(colours.text)));
    int y = (rect.top() + rect.bottom() + 1) / 2;
    painter.drawLine(rect.left() - dashOffset(style) * (lineWidth_ - 1), y, rect.right(), y);
    painter.restore();
}

void CLineStyleCombo::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    // The frame and arrow come first, since drawStyle then fills the edit field over them.
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    drawStyle(painter, field, currentIndex(), hasFocus());
}
