/*
 * Turns the match results of a serial transaction into coloured two-column rows. setTransaction
 * measures the label column and then calls refill, which stores each row's text, label and colour
 * in its item; the delegate paints from those stored values and from labelWidth_. setHexMode only
 * rebuilds the rows. The transaction is borrowed and read again at each refill, so it must stay
 * alive until setTransaction replaces it or resetList drops it.
 */
#include "ports/ui/CResponseElementsList.h"

#include "g2driver/model/g2driverResponseElement.h"
#include "g2driver/model/g2responseMatcher.h"
#include "g2driver/model/g2serialTransaction.h"
#include "platform/systemColours.h"
#include "platform/textCodec.h"
#include "resources/stringTable.h"

#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

constexpr int labelFormat = 10607;
constexpr int labelRole = Qt::UserRole + 1;
constexpr int colourRole = Qt::UserRole + 2;
// Room after the widest label, and around each text.
constexpr int labelGap = 10;
constexpr int textInset = 2;

// setTransaction measures this text and refill stores it for painting; both must go through here,
// or the column width would not fit what is drawn.
gstr labelText(const gstr& label)
{
    gstr text;
    text.format(labelFormat, label);
    return text;
}

// The error-code elements, which only an error response holds, say which
// error the device reported: their lines stand out.
bool isErrorIndication(const g2driverResponseElement& element)
{
    int type = element.getType();
    return type == g2responseElementType::numericalErrorCode || type == g2responseElementType::stringErrorCode;
}

// A line: the label column on the button face, the value on the window
// colour in the line's colour.
class elementDelegate final : public QStyledItemDelegate {
public:
    explicit elementDelegate(CResponseElementsList& list) : QStyledItemDelegate(&list), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QRect line = option.rect;
        // For a row from 0 to 199 and a label width of 60, the label covers 0 to 59 and the value
        // starts at 60, 140 wide. QRect::right() is the last pixel inside, hence the + 1 below. In
        // a row only 50 wide the value would come to -10, which max turns into 0.
        int labelRight = line.left() + list_.labelWidth();
        QRect label(line.left(), line.top(), std::max(0, labelRight - line.left()), line.height());
        QRect value(labelRight, line.top(), std::max(0, line.right() + 1 - labelRight), line.height());
        painter->fillRect(label, systemColour(sysColour::buttonFace));
        painter->fillRect(value, systemColour(sysColour::window));
        painter->setPen(systemColour(sysColour::windowText));
        painter->drawText(label.adjusted(textInset, 0, 0, 0), Qt::AlignVCenter | Qt::TextSingleLine,
                          index.data(labelRole).toString());
        painter->setPen(index.data(colourRole).value<QColor>());
        painter->drawText(value.adjusted(textInset, 0, 0, 0), Qt::AlignVCenter | Qt::TextSingleLine,
                          index.data(Qt::DisplayRole).toString());
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        QFontMetrics metrics(list_.font());
        // The label column counts towards the width, so the horizontal scroll bar appears when
        // label and value together exceed the view.
        int width = list_.labelWidth() + metrics.horizontalAdvance(index.data(Qt::DisplayRole).toString()) + textInset;
        return {width, list_.itemHeight()};
    }

private:
    const CResponseElementsList& list_;
};

} // namespace

// The row height is taken from the font once, here; a font set later does not change it.
CResponseElementsList::CResponseElementsList(QWidget* parent)
    : QListWidget(parent), skipped_(stringTableText(10604)), badElement_(stringTableText(10605)),
      notFound_(stringTableText(10606)),
      itemHeight_(QFontMetrics(font()).boundingRect(QStringLiteral("Bogus")).height() + 2)
{
    // setItemDelegate does not take ownership; the delegate is deleted because the list is its
    // parent.
    setItemDelegate(new elementDelegate(*this));
    setSelectionMode(QAbstractItemView::NoSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette colours = palette();
    // The area below the last row is drawn in the base colour, so it matches the label column.
    colours.setColor(QPalette::Base, systemColour(sysColour::buttonFace));
    setPalette(colours);
}

void CResponseElementsList::resetList()
{
    clear();
    transaction_ = nullptr;
    // Placeholder width until setTransaction measures real labels; even a null transaction
    // replaces it, with 0.
    labelWidth_ = 32767;
}

void CResponseElementsList::setTransaction(const g2serialTransaction* transaction)
{
    transaction_ = transaction;
    const g2responseMatcher* matcher = transaction ? transaction->currentMatcher() : nullptr;
    QFontMetrics metrics(font());
    // -1 means that no label was found: the column then gets width 0, without the gap. A widest
    // label of 50 pixels gives 60. The width must be set before refill, because the delegate's
    // size hint reads it.
    int widest = -1;
    for (int32_t i = 0; matcher && i < matcher->count(); ++i) {
        if (!matcher->label(i).isEmpty())
            widest = std::max(widest, metrics.horizontalAdvance(toUiText(labelText(matcher->label(i)))));
    }
    labelWidth_ = widest < 0 ? 0 : widest + labelGap;
    refill();
    scrollToTop();
}

void CResponseElementsList::setHexMode(int hexMode)
{
    if (hexMode == hexMode_)
        return;
    hexMode_ = hexMode;
    if (!transaction_)
        return;
    // refill clears the list and with it the scroll position, so the position is put back for a
    // mere change of representation. A new transaction starts at the top instead.
    int top = verticalScrollBar()->value();
    refill();
    verticalScrollBar()->setValue(top);
}

void CResponseElementsList::refill()
{
    setUpdatesEnabled(false);
    clear();
    const g2responseMatcher* matcher = transaction_ ? transaction_->currentMatcher() : nullptr;
    for (int32_t i = 0; matcher && i < matcher->count(); ++i) {
        // The end of element i is the position stored for i + 1, but it may also be one of three
        // marker values, which must be ruled out before it is used as an offset. With a start of 4
        // and an end of 7, the slice is the 3 bytes from windowStart() + 4; an end before the
        // start gives an empty slice.
        int32_t end = matcher->position(i + 1);
        gstr text;
        QColor colour = systemColour(sysColour::windowText);
        if (end == g2responseMatcher::skipped) {
            text = skipped_;
            colour = systemColour(sysColour::grayText);
        } else if (end == g2responseMatcher::badElement || end == g2responseMatcher::notFound) {
            text = end == g2responseMatcher::badElement ? badElement_ : notFound_;
            colour = QColor(255, 0, 0);
        } else {
            int32_t start = matcher->lastPosition(i);
            gstrSlice bytes(transaction_->windowStart() + start, std::max(0, end - start));
            if (hexMode_)
                text.assignHexDump(bytes);
            else
                text.assignQuoted(bytes, true, false);
            if (isErrorIndication(matcher->element(i)))
                colour = QColor(255, 0, 0);
        }
        auto* item = new QListWidgetItem(toUiText(text));
        item->setData(labelRole, toUiText(labelText(matcher->label(i))));
        item->setData(colourRole, colour);
        addItem(item);
    }
    setUpdatesEnabled(true);
}

// item() returns null for a line out of range, which gives an empty string here and in lineText,
// and an invalid QColor in lineColour.
gstr CResponseElementsList::lineLabel(int line) const
{
    QListWidgetItem* it = item(line);
    return it ? fromUiText(it->data(labelRole).toString()) : gstr("");
}

gstr CResponseElementsList::lineText(int line) const
{
    QListWidgetItem* it = item(line);
    return it ? fromUiText(it->text()) : gstr("");
}

QColor CResponseElementsList::lineColour(int line) const
{
    QListWidgetItem* it = item(line);
    return it ? it->data(colourRole).value<QColor>() : QColor();
}
