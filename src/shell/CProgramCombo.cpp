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
#include "shell/CObjectListCtrl.h"
#include "shell/mainWindow.h"
#include "shell/objectListModel.h"
#include "shell/ownerDrawItems.h"
#include "shell/sortedObjectOrders.h"

#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <algorithm>
#include <memory>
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

// The programs of the driver's table, or the station's defined ones, sorted
// when the combo is: a walk of the table.
std::vector<gprogramUsedByList*> gatheredPrograms(gprocessorCall::programTable* table, bool sorted)
{
    std::vector<programEntry> entries;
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
    std::vector<gprogramUsedByList*> programs;
    programs.reserve(entries.size());
    if (sorted) {
        for (uint32_t i : sortedOrder(
                 entries.size(), [&entries](size_t i) { return gstrSlice(entries[i].text); }, listOrder::collated))
            programs.push_back(entries[i].program);
    } else {
        for (const programEntry& e : entries)
            programs.push_back(e.program);
    }
    return programs;
}

} // namespace

// The entries of a program combo, "<None>" (a null program) first where it
// has one: each entry is the program itself, its text read as it is shown,
// so that a combo of the programs of a big station costs no item for each
// program, nor their making and freeing. The station's programs sorted are
// the order by name the Programs window shares (sortedObjectOrders), when
// it has one: the combo follows it as that window's list does, so that
// opening a dialog neither walks nor sorts the programs.
class programListModel : public QAbstractListModel, private sortedObjectOrders::follower {
public:
    explicit programListModel(CProgramCombo& combo) : QAbstractListModel(&combo), combo_(combo) {}
    ~programListModel() override { stopFollowing(); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(leading_ + (shared_ ? shared_->size() : own_.size()));
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.column() != 0 || index.row() >= rowCount())
            return {};
        gprogramUsedByList* program = programAt(static_cast<size_t>(index.row()));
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

    // The programs in their order, after "<None>" when none is not empty.
    // drivers: the programs are a driver's, else the station's SCL ones.
    void replace(std::vector<gprogramUsedByList*> programs, bool drivers, QString none)
    {
        beginResetModel();
        stopFollowing();
        own_ = std::move(programs);
        drivers_ = drivers;
        setNone(std::move(none));
        endResetModel();
    }

    // The station's programs in the set's order by name, after "<None>"
    // when none is not empty, from now on.
    void follow(std::shared_ptr<sortedObjectOrders> set, QString none)
    {
        beginResetModel();
        stopFollowing();
        own_.clear();
        drivers_ = false;
        setNone(std::move(none));
        set_ = std::move(set);
        shared_ = set_->follow(*this, sortedObjectOrders::column::name, sortedObjectOrders::source::filled);
        endResetModel();
    }

    // -1 when no entry holds the program. The order by name finds it among
    // the programs of its title.
    int rowOf(const gprogramUsedByList* program) const
    {
        if (!program)
            return leading_ > 0 ? 0 : -1;
        if (!shared_) {
            auto found = std::find(own_.begin(), own_.end(), program);
            return found == own_.end() ? -1 : static_cast<int>(leading_ + static_cast<size_t>(found - own_.begin()));
        }
        const gtitledObject* object = static_cast<const gsclProgram*>(program);
        gstrSlice key = objectListModel::nameOf(*object);
        auto first = std::lower_bound(shared_->begin(), shared_->end(), key, [](gtitledObject* row, const gstrSlice& k) {
            return compareListed(objectListModel::nameOf(*row), k, listOrder::collated) < 0;
        });
        auto last = std::upper_bound(first, shared_->end(), key, [](const gstrSlice& k, gtitledObject* row) {
            return compareListed(k, objectListModel::nameOf(*row), listOrder::collated) < 0;
        });
        auto found = std::find(first, last, object);
        return found == last ? -1 : static_cast<int>(leading_ + static_cast<size_t>(found - shared_->begin()));
    }

private:
    gprogramUsedByList* programAt(size_t row) const
    {
        if (row < leading_)
            return nullptr;
        row -= leading_;
        if (shared_)
            return static_cast<gsclProgram*>((*shared_)[row]);
        return own_[row];
    }

    void setNone(QString none)
    {
        leading_ = none.isEmpty() ? 0 : 1;
        none_ = std::move(none);
    }

    void stopFollowing()
    {
        if (set_)
            set_->unfollow(*this);
        set_.reset();
        shared_.reset();
    }

    // A program made, deleted or renamed while the combo is open: the
    // entries follow, and the chosen program stays chosen while it is
    // there.
    void orderChanging(bool) override
    {
        kept_ = combo_.selectedProgram();
        beginResetModel();
    }

    void orderChanged(std::shared_ptr<const std::vector<gtitledObject*>> rows, const std::vector<size_t>&) override
    {
        shared_ = std::move(rows);
        endResetModel();
        int row = rowOf(kept_);
        combo_.setCurrentIndex(row >= 0 ? row : (rowCount() > 0 ? 0 : -1));
        kept_ = nullptr;
    }

    CProgramCombo& combo_;
    size_t leading_ = 0;
    std::vector<gprogramUsedByList*> own_;
    std::shared_ptr<sortedObjectOrders> set_;
    std::shared_ptr<const std::vector<gtitledObject*>> shared_;
    bool drivers_ = false;
    QString none_;
    gprogramUsedByList* kept_ = nullptr;
};

namespace {

// The orders of the Programs window's list, which holds every program of
// the open station; null while it has none.
std::shared_ptr<sortedObjectOrders> programOrders()
{
    CObjectListCtrl* list = frameObjectList(mainWindow::sclPrograms);
    return list ? list->sharedOrderSet() : nullptr;
}

} // namespace

CProgramCombo::CProgramCombo(gprocessorCall* call, QWidget* parent)
    : CAutoWidthCombo(parent), call_(call), itemHeight_(measuredTextHeight()), entries_(new programListModel(*this))
{
    setModel(entries_);
    setItemDelegate(new programItemDelegate(*this));
}

void CProgramCombo::onPlaced() { itemHeight_ = measuredTextHeight(); }

void CProgramCombo::fill(bool withNone)
{
    QString none = withNone ? toUiText(gstrSlice(stringTableText(noneText))) : QString();
    gprocessorCall::programTable* table = call_->getProgramTable();
    std::shared_ptr<sortedObjectOrders> shared = sorted_ && !table ? programOrders() : nullptr;
    if (shared)
        entries_->follow(std::move(shared), std::move(none));
    else
        entries_->replace(gatheredPrograms(table, sorted_), table != nullptr, std::move(none));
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
