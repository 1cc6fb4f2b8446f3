/*
 * Lays list items out in wrapped columns and paints them by hand. The list's paintEvent fills the
 * ground and rules the columns, then the base class has the delegate paint the items over it. Item
 * size and grid size both come from the list's column width and item height, which keeps items and
 * rules in line.
 */
#include "shell/CColumnListBox.h"

#include "platform/systemColours.h"
#include "shell/ownerDrawItems.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace {

constexpr int tabWidthInCharacters = 12;

// The item: its ground, its text 2 pixels in and centred on one line, the
// grey line at its right edge, the focus rectangle.
class columnItemDelegate : public QStyledItemDelegate {
public:
    // The list is also the parent, which ties the delegate's life to the list that list_ refers
    // to.
    explicit columnItemDelegate(CColumnListBox& list) : QStyledItemDelegate(&list), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        itemColours colours = itemColoursFor(isSelectedItem(option));
        painter->fillRect(option.rect, colours.background);
        painter->setPen(colours.text);
        QFont font = list_.font();
        painter->setFont(font);
        QTextOption text(Qt::AlignLeft | Qt::AlignVCenter);
        text.setWrapMode(QTextOption::NoWrap);
        // An average width of 6 pixels puts the tab stops 72 pixels apart.
        text.setTabStopDistance(QFontMetricsF(font).averageCharWidth() * tabWidthInCharacters);
        painter->drawText(QRectF(option.rect.adjusted(2, 0, 0, 0)), index.data(Qt::DisplayRole).toString(), text);
        painter->setPen(systemColour(sysColour::grayText));
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        if (option.state & QStyle::State_HasFocus)
            drawItemFocus(*painter, option.rect);
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return {list_.columnWidth(), list_.itemHeight()};
    }

private:
    const CColumnListBox& list_;
};

} // namespace

CColumnListBox::CColumnListBox(QWidget* parent) : QListWidget(parent), itemHeight_(measuredTextHeight() + 2)
{
    setFlow(QListView::TopToBottom);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setItemDelegate(new columnItemDelegate(*this));
    setGridSize({columnWidth_, itemHeight_});
}

// The width must be above zero, as paintEvent takes a remainder by it and steps by it.
void CColumnListBox::setColumnWidth(int width)
{
    columnWidth_ = width;
    setGridSize({columnWidth_, itemHeight_});
}

// The columns' ground in the window colour, each with its last pixel
// column grey, then the items.
void CColumnListBox::paintEvent(QPaintEvent* event)
{
    {
        // This painter must end before the base class opens its own on the same viewport, hence
        // the inner block.
        QPainter painter(viewport());
        QRect area = viewport()->rect();
        painter.fillRect(area, systemColour(sysColour::window));
        painter.setPen(systemColour(sysColour::grayText));
        int offset = horizontalOffset();
        // The rules scroll with the items: at width 100 and offset 130 the first is at 99 - 30 =
        // 69, the next at 169.
        for (int x = columnWidth_ - 1 - offset % columnWidth_; x < area.width(); x += columnWidth_)
            painter.drawLine(x, 0, x, area.height());
    }
    QListWidget::paintEvent(event);
}
