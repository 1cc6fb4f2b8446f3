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
#include <QAbstractListModel>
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

// The entries of a program combo, "<None>" (a null program) first where it
// has one: each entry is the program itself, its text read as it is shown,
// so that a combo of the programs of a big station costs no item for each
// program, nor their making and freeing.
class programListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.column() != 0 || index.row() >= rowCount())
            return {};
        gprogramUsedByList* program = rows_[static_cast<size_t>(index.row())];
        if (role == Qt::UserRole)
            return programData(program);
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        if (!program)
            return none_;
        if (drivers_)
            return toUiText(static_cast<g2driverProgram*>(program)->getName());
        return toUiText(static_cast<gsclProgram*>(program)->getTitle(true));
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
    }

    // drivers: the programs are a driver's, else the station's SCL ones.
    void replace(std::vector<gprogramUsedByList*> rows, bool drivers, QString none)
    {
        beginResetModel();
        rows_ = std::move(rows);
        drivers_ = drivers;
        none_ = std::move(none);
        endResetModel();
    }

    int rowOf(const gprogramUsedByList* program) const
    {
        auto found = std::find(rows_.begin(), rows_.end(), program);
        return found == rows_.end() ? -1 : static_cast<int>(found - rows_.begin());
    }

private:
    std::vector<gprogramUsedByList*> rows_;
    bool drivers_ = false;
    QString none_;
};

namespace {

} // namespace

CProgramCombo::CProgramCombo(gprocessorCall* call, QWidget* parent)
    : CAutoWidthCombo(parent), call_(call), itemHeight_(measuredTextHeight()), entries_(new programListModel(this))
{
    setModel(entries_);
    setItemDelegate(new programItemDelegate(*this));
}

void CProgramCombo::onPlaced() { itemHeight_ = measuredTextHeight(); }

void CProgramCombo::fill(bool withNone)
{
    std::vector<programEntry> entries;
    gprocessorCall::programTable* table = call_->getProgramTable();
    if (table) {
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
    // The entries go in together, "<None>" first: one by one each would be
    // a change of the list.
    std::vector<gprogramUsedByList*> rows;
    rows.reserve(entries.size() + 1);
    if (withNone)
        rows.push_back(nullptr);
    if (sorted_) {
        for (uint32_t i : sortedOrder(
                 entries.size(), [&entries](size_t i) { return gstrSlice(entries[i].text); }, listOrder::collated))
            rows.push_back(entries[i].program);
    } else {
        for (const programEntry& e : entries)
            rows.push_back(e.program);
    }
    entries_->replace(std::move(rows), table != nullptr,
                      withNone ? toUiText(gstrSlice(stringTableText(noneText))) : QString());
    int current = call_->getProgram() ? entries_->rowOf(call_->getProgram()) : -1;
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
