#include "shell/CProgramCombo.h"

#include "foundation/jhashIterator.h"
#include "g2driver/model/g2driverProgram.h"
#include "platform/sortedItems.h"
#include "platform/systemColours.h"
#include "platform/textCodec.h"
#include "resources/stringTable.h"
#include "scl/gprocessorCall.h"
#include "scl/gprogramArgument.h"
#include "scl/gsclProgram.h"
#include "scl/sclTables.h"
#include "shell/ownerDrawItems.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <algorithm>
#include <vector>

namespace {

constexpr int noneText = 10223;

QVariant programData(gprogramUsedByList* program) { return QVariant::fromValue(reinterpret_cast<quintptr>(program)); }

// The entries of the drop-down list: the common colours, grey on the button
// face while the combo is disabled, the text 2 pixels in.
class programItemDelegate : public QStyledItemDelegate {
public:
    // The combo owns its delegate (setItemDelegate takes no ownership).
    programItemDelegate(CProgramCombo& combo) : QStyledItemDelegate(&combo), combo_(combo) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        itemColours colours = itemColoursFor(isSelectedItem(option));
        if (!combo_.isEnabled())
            colours = {systemColour(sysColour::buttonFace), systemColour(sysColour::grayText)};
        painter->fillRect(option.rect, colours.background);
        painter->setPen(colours.text);
        painter->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::TextSingleLine,
                          index.data(Qt::DisplayRole).toString());
        if (option.state & QStyle::State_HasFocus)
            drawItemFocus(*painter, option.rect);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), combo_.itemHeight()};
    }

private:
    const CProgramCombo& combo_;
};

struct programEntry {
    gstrSlice text;
    gprogramUsedByList* program;
};

} // namespace

CProgramCombo::CProgramCombo(gprocessorCall* call, QWidget* parent)
    : CAutoWidthCombo(parent), call_(call), itemHeight_(measuredTextHeight())
{
    setItemDelegate(new programItemDelegate(*this));
}

void CProgramCombo::onPlaced() { itemHeight_ = measuredTextHeight(); }

void CProgramCombo::fill(bool withNone)
{
    clear();
    std::vector<programEntry> entries;
    if (gprocessorCall::programTable* table = call_->getProgramTable()) {
        jhashTypedIterator<g2driverProgram> it(*table);
        g2driverProgram* program = nullptr;
        while (it.get(program))
            entries.push_back({program->getName(), program});
    } else {
        jhashTypedIterator<gsclProgram> it(station::programs());
        gsclProgram* program = nullptr;
        while (it.get(program)) {
            if (program->isDefined())
                entries.push_back({program->getTitle(true), program});
        }
    }
    if (sorted_) {
        std::vector<programEntry> sorted;
        sorted.reserve(entries.size());
        for (uint32_t i : sortedOrder(
                 entries.size(), [&entries](size_t i) { return gstrSlice(entries[i].text); }, listOrder::collated))
            sorted.push_back(entries[i]);
        entries = std::move(sorted);
    }
    // The entries go in together, "<None>" first: one by one each would be
    // a change of the list.
    std::vector<listedItem> items;
    items.reserve(entries.size() + 1);
    if (withNone)
        items.push_back({toUiText(gstrSlice(stringTableText(noneText))), programData(nullptr)});
    for (const programEntry& e : entries)
        items.push_back({toUiText(e.text), programData(e.program)});
    appendListedItems(*this, items);
    int current = call_->getProgram() ? findData(programData(call_->getProgram())) : -1;
    setCurrentIndex(current >= 0 ? current : (count() > 0 ? 0 : -1));
}

gprogramUsedByList* CProgramCombo::programAt(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return reinterpret_cast<gprogramUsedByList*>(itemData(index).value<quintptr>());
}

gstr CProgramCombo::selectionText() const
{
    int index = currentIndex();
    if (index < 0)
        return gstr("");
    gstr text = fromUiText(itemText(index));
    if (programAt(index))
        text.append(describeProgramArgumentList(*call_));
    return text;
}

void CProgramCombo::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText = toUiText(selectionText());
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
