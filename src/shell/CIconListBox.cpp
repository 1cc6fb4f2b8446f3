#include "shell/CIconListBox.h"

#include "platform/listPrefixSearch.h"
#include "platform/memoryOrder.h"
#include "platform/sortedItems.h"
#include "platform/textCodec.h"
#include "platform/typeAheadKeys.h"
#include "registers/gregister.h"
#include "shell/memoryOrder.h"
#include "shell/ownerDrawItems.h"

#include <QItemSelectionModel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

constexpr int levelStatus = 2;
constexpr int objectRole = Qt::UserRole;

class iconItemDelegate : public QStyledItemDelegate {
public:
    iconItemDelegate(QListView& list, const iconListLook& look, std::function<int(int)> iconOf)
        : QStyledItemDelegate(&list), look_(look), iconOf_(std::move(iconOf))
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        itemColours colours = itemColoursFor(isSelectedItem(option));
        const QRect& r = option.rect;
        painter->fillRect(r, colours.background);
        look_.images().draw(*painter, iconOf_(index.row()), r.left() + 3, r.top() + look_.iconTop(), true);
        painter->setPen(colours.text);
        painter->drawText(r.adjusted(look_.textIndent(), 0, 0, 0),
                          Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextHideMnemonic,
                          index.data(Qt::DisplayRole).toString());
        if (option.state & QStyle::State_HasFocus)
            drawItemFocus(*painter, r);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width() + look_.textIndent(), look_.itemHeight()};
    }

private:
    const iconListLook& look_;
    std::function<int(int)> iconOf_;
};

// Whether a text goes before another in a register list: the order of the
// lists of station objects, the user's collation at full strength.
bool textLess(const gstrSlice& a, const gstrSlice& b) { return compareListed(a, b, listOrder::collated) < 0; }

bool textEqual(const gstrSlice& a, const gstrSlice& b) { return equalListed(a, b); }

// The rows from first to last (exclusive), as offsets from first, in the
// list's order: equal texts in the order of their rows; ties as sortedOrder
// gives them.
template <class Object>
std::vector<uint32_t> listedOrder(const std::vector<Object*>& rows, size_t first, size_t last,
                                  std::vector<bool>* ties = nullptr)
{
    // The texts are read through a copy of the rows that the sort may ask
    // for ahead of its reads.
    std::vector<const void*> holders(rows.begin() + static_cast<ptrdiff_t>(first),
                                     rows.begin() + static_cast<ptrdiff_t>(last));
    heldTexts texts{holders, [](const void* holder) -> gstrSlice {
                        return static_cast<const Object*>(holder)->getTitle(true);
                    }};
    return sortedOrder(texts, listOrder::collated, ties);
}

// A hash of a text's bytes, taken eight at a time: a byte at a time, each
// waiting on the one before, the hashes of a million names cost more than
// reading them. Texts of up to eight bytes and one length never share one.
uint64_t hashOf(std::string_view bytes)
{
    constexpr uint64_t mixer = 0xff51afd7ed558ccdull;
    uint64_t hash = bytes.size();
    auto mix = [&hash](uint64_t word) {
        hash = (hash ^ word) * mixer;
        hash ^= hash >> 32;
    };
    size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        uint64_t word;
        std::memcpy(&word, bytes.data() + at, 8);
        mix(word);
    }
    if (at < bytes.size()) {
        uint64_t word = 0;
        std::memcpy(&word, bytes.data() + at, bytes.size() - at);
        mix(word);
    }
    return hash;
}

} // namespace

// The registers of a register list, one pointer a row.
class registerListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(rows.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        gregister* reg = registerAt(index.row());
        if (!reg || index.column() != 0)
            return {};
        if (role == Qt::DisplayRole)
            return toUiText(reg->getTitle(true));
        if (role == objectRole)
            return QVariant::fromValue<void*>(reg);
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
    }

    gregister* registerAt(int row) const
    {
        return row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(row)] : nullptr;
    }

    void replace(std::vector<gregister*> registers)
    {
        beginResetModel();
        rows = std::move(registers);
        endResetModel();
    }

    void append(std::vector<gregister*> registers)
    {
        int first = static_cast<int>(rows.size());
        beginInsertRows(QModelIndex(), first, first + static_cast<int>(registers.size()) - 1);
        if (rows.empty())
            rows = std::move(registers);
        else
            rows.insert(rows.end(), registers.begin(), registers.end());
        endInsertRows();
    }

    // The registers come in at the row, in one change; the selection and the
    // current row stay with their entries.
    void insertAt(int at, std::vector<gregister*>::const_iterator first, std::vector<gregister*>::const_iterator last)
    {
        beginInsertRows(QModelIndex(), at, at + static_cast<int>(last - first) - 1);
        rows.insert(rows.begin() + at, first, last);
        endInsertRows();
    }

    // The rows in a new order, oldRowAt[i] the row that comes to i; the
    // selection and the current row go along.
    void rearrange(const std::vector<uint32_t>& oldRowAt)
    {
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        std::vector<gregister*> arranged;
        arranged.reserve(rows.size());
        for (uint32_t row : oldRowAt)
            arranged.push_back(rows[row]);
        QModelIndexList from = persistentIndexList();
        QModelIndexList to;
        to.reserve(from.size());
        for (int row : newRowsOf(from, oldRowAt))
            to.append(index(row, 0));
        changePersistentIndexList(from, to);
        rows = std::move(arranged);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

    void removeRun(int first, int last)
    {
        beginRemoveRows(QModelIndex(), first, last);
        rows.erase(rows.begin() + first, rows.begin() + last + 1);
        endRemoveRows();
    }

    std::vector<gregister*> rows;

private:
    // Where the rows of the indices go: a few are looked for, many are
    // found through a map of every row.
    static std::vector<int> newRowsOf(const QModelIndexList& indices, const std::vector<uint32_t>& oldRowAt)
    {
        std::vector<int> rows;
        rows.reserve(static_cast<size_t>(indices.size()));
        if (indices.size() <= 16) {
            for (const QModelIndex& at : indices) {
                auto found = std::find(oldRowAt.begin(), oldRowAt.end(), static_cast<uint32_t>(at.row()));
                rows.push_back(static_cast<int>(found - oldRowAt.begin()));
            }
            return rows;
        }
        std::vector<int> newRowOf(oldRowAt.size());
        for (size_t i = 0; i < oldRowAt.size(); ++i)
            newRowOf[oldRowAt[i]] = static_cast<int>(i);
        for (const QModelIndex& at : indices)
            rows.push_back(newRowOf[static_cast<size_t>(at.row())]);
        return rows;
    }
};

iconListLook::iconListLook() : itemHeight_(std::max(measuredTextHeight(), 9)), images_(10, 7)
{
    iconTop_ = (itemHeight_ - 7) / 2;
    images_.addStrip(classIconStrip(), iconMaskColour);
}

void iconListLook::install(QListView& view, std::function<int(int row)> iconOf) const
{
    view.setItemDelegate(new iconItemDelegate(view, *this, std::move(iconOf)));
    view.setUniformItemSizes(true);
}

CIconListBox::CIconListBox(typeCodeOf typeCode, QWidget* parent) : QListWidget(parent), typeCode_(std::move(typeCode))
{
    look_.install(*this, [this](int row) { return iconOf(row); });
}

int CIconListBox::addEntry(const gstrSlice& text, const void* object)
{
    auto* item = new QListWidgetItem(toUiText(text));
    item->setData(objectRole, QVariant::fromValue(reinterpret_cast<quintptr>(object)));
    addItem(item);
    return count() - 1;
}

const void* CIconListBox::entryObject(int index) const
{
    const QListWidgetItem* it = item(index);
    return it ? reinterpret_cast<const void*>(it->data(objectRole).value<quintptr>()) : nullptr;
}

int CIconListBox::iconOf(int index) const
{
    const void* object = entryObject(index);
    return object && typeCode_ ? typeCode_(object) : -1;
}

CRegisterListBox::CRegisterListBox(QWidget* parent) : CUniformListView(parent), entries_(new registerListModel(this))
{
    setModel(entries_);
    look_.install(*this, [this](int row) { return iconOf(row); });
    marks_.follow(*entries_, *this);
}

int CRegisterListBox::count() const { return static_cast<int>(entries_->rows.size()); }

gregister* CRegisterListBox::registerAt(int row) const { return entries_->registerAt(row); }

const std::vector<gregister*>& CRegisterListBox::registers() const { return entries_->rows; }

// One at a time, each would go before the entries of an equal text that
// are there, those added before it included: the added, sorted with the
// later ones first among equal texts, each go before the equal entries of
// the list. They come at the end and then move to their places, so that
// the selection and the current row stay with their entries.
std::vector<int> CRegisterListBox::addRegisters(std::vector<gregister*> registers)
{
    std::vector<int> added;
    if (registers.empty())
        return added;
    size_t present = entries_->rows.size();
    entries_->append(std::move(registers));
    const std::vector<gregister*>& rows = entries_->rows;
    if (!sorted_) {
        for (size_t row = present; row < rows.size(); ++row)
            added.push_back(static_cast<int>(row));
        inOrder_ = rows.size() < 2;
        return added;
    }
    auto textOf = [&rows](uint32_t row) -> gstrSlice { return rows[row]->getTitle(true); };
    // Registers chosen from a list in this order, as Add Registers gives
    // them, need no sort.
    std::vector<uint32_t> incoming;
    incoming.reserve(rows.size() - present);
    bool inOrder = true;
    for (size_t row = present; row < rows.size(); ++row) {
        inOrder = inOrder && (row == present || !textLess(textOf(uint32_t(row)), textOf(uint32_t(row - 1))));
        incoming.push_back(static_cast<uint32_t>(row));
    }
    if (!inOrder) {
        std::vector<uint32_t> order = listedOrder(rows, present, rows.size());
        for (size_t i = 0; i < order.size(); ++i)
            incoming[i] = static_cast<uint32_t>(present + order[i]);
    }
    for (auto run = incoming.begin(); run != incoming.end();) {
        auto end = run + 1;
        while (end != incoming.end() && textEqual(textOf(*run), textOf(*end)))
            ++end;
        std::reverse(run, end);
        run = end;
    }
    std::vector<uint32_t> oldRowAt;
    oldRowAt.reserve(rows.size());
    auto next = incoming.begin();
    for (uint32_t entry = 0; entry < present; ++entry) {
        for (; next != incoming.end() && !textLess(textOf(entry), textOf(*next)); ++next) {
            added.push_back(static_cast<int>(oldRowAt.size()));
            oldRowAt.push_back(*next);
        }
        oldRowAt.push_back(entry);
    }
    for (; next != incoming.end(); ++next) {
        added.push_back(static_cast<int>(oldRowAt.size()));
        oldRowAt.push_back(*next);
    }
    entries_->rearrange(oldRowAt);
    return added;
}

// As addRegisters places them: each run of equal texts the other way
// round, and before the entries there of an equal text. The entries there
// are few: each is looked for among the added, which go in between them a
// run at a time.
std::vector<int> CRegisterListBox::addListedRegisters(std::vector<gregister*> registers, const std::vector<bool>& ties)
{
    if (!sorted_ || ties.size() != registers.size()) {
        bool inOrder = inOrder_ && count() == 0;
        std::vector<int> added = addRegisters(std::move(registers));
        inOrder_ = inOrder_ || inOrder;
        return added;
    }
    for (size_t run = 0; run < registers.size();) {
        size_t end = run + 1;
        while (end < registers.size() && ties[end])
            ++end;
        std::reverse(registers.begin() + static_cast<long>(run), registers.begin() + static_cast<long>(end));
        run = end;
    }
    std::vector<gregister*>& rows = entries_->rows;
    size_t present = rows.size();
    std::vector<size_t> upTo;
    auto from = registers.begin();
    for (const gregister* entry : rows) {
        gstrSlice text = entry->getTitle(true);
        from = std::partition_point(from, registers.end(),
                                    [&text](const gregister* reg) { return !textLess(text, reg->getTitle(true)); });
        upTo.push_back(static_cast<size_t>(from - registers.begin()));
    }
    upTo.push_back(registers.size());
    rows.reserve(present + registers.size());
    std::vector<int> added;
    added.reserve(registers.size());
    size_t first = 0;
    for (size_t entry = 0; entry <= present; ++entry) {
        size_t last = upTo[entry];
        if (last == first)
            continue;
        int at = static_cast<int>(first + entry);
        entries_->insertAt(at, registers.begin() + static_cast<long>(first), registers.begin() + static_cast<long>(last));
        for (size_t i = first; i < last; ++i)
            added.push_back(at + static_cast<int>(i - first));
        first = last;
    }
    return added;
}

// Equal texts keep the order of their rows, as in the lists of station
// objects.
void CRegisterListBox::sortItems()
{
    entries_->rearrange(listedOrder(entries_->rows, 0, entries_->rows.size()));
    inOrder_ = true;
}

void CRegisterListBox::clear()
{
    entries_->replace({});
    inOrder_ = true;
}

void CRegisterListBox::removeRows(const std::vector<int>& rows)
{
    for (size_t end = rows.size(); end > 0;) {
        size_t start = end - 1;
        while (start > 0 && rows[start - 1] == rows[start] - 1)
            --start;
        entries_->removeRun(rows[start], rows[end - 1]);
        end = start;
    }
}

// As a list box: a single-selection list selects the row, a multiple one
// adds it to the selection.
void CRegisterListBox::setCurrentRow(int row)
{
    QModelIndex index = entries_->index(row, 0);
    QItemSelectionModel::SelectionFlags how = QItemSelectionModel::SelectCurrent;
    if (selectionMode() == QAbstractItemView::SingleSelection)
        how = QItemSelectionModel::ClearAndSelect;
    else if (selectionMode() == QAbstractItemView::NoSelection)
        how = QItemSelectionModel::NoUpdate;
    selectionModel()->setCurrentIndex(index, how);
}

int CRegisterListBox::iconOf(int row) const
{
    const gregister* reg = registerAt(row);
    return reg ? registerIconIndex(*reg) : -1;
}

int CRegisterListBox::rowStartingWith(const QString& typed, int from, int column) const
{
    if (!inOrder_)
        return modelRowStartingWith(*entries_, QModelIndex(), column, typed, from);
    const std::vector<gregister*>& rows = entries_->rows;
    auto textAt = [&rows](size_t row, QString&) -> listedText { return rows[row]->getTitle(true); };
    return static_cast<int>(listPrefixSearch::user().find(rows.size(), textAt, typed,
                                                          static_cast<size_t>(std::max(from, 0)),
                                                          [this](size_t first, size_t end) { return entryMarks(0, first, end); }));
}

bool CRegisterListBox::readyForTyping() const
{
    return inOrder_ ? entryMarks(listMarks::partRows) != nullptr : modelReadyForTyping(*entries_, QModelIndex(), 0);
}

// The entries' titles, read in the order their registers lie in memory.
const prefixMarks* CRegisterListBox::entryMarks(size_t most, size_t first, size_t end) const
{
    const std::vector<gregister*>& rows = entries_->rows;
    return marks_.ofHeld(
        rows.size(), [&rows](size_t row) -> const void* { return rows[row]; },
        [](const void* reg) -> listedText { return static_cast<const gregister*>(reg)->getTitle(true); },
        listPrefixSearch::user().letters(), most, first, end);
}

int compareListedTitles(const gtitledObject& a, const gtitledObject& b)
{
    return compareListed(a.getTitle(true), b.getTitle(true), listOrder::collated);
}

// Objects of a list sorted by name come in this order already: one pass
// over them finds it, and their ties with it.
std::vector<gtitledObject*> sortedAsListed(const std::vector<gtitledObject*>& objects, std::vector<bool>* ties)
{
    std::vector<bool> equal(objects.size());
    bool inOrder = true;
    for (size_t i = 1; i < objects.size() && inOrder; ++i) {
        int order = compareListedTitles(*objects[i - 1], *objects[i]);
        inOrder = order <= 0;
        equal[i] = order == 0;
    }
    std::vector<gtitledObject*> sorted;
    if (inOrder) {
        sorted = objects;
    } else {
        sorted.reserve(objects.size());
        for (uint32_t i : listedOrder(objects, 0, objects.size(), &equal))
            sorted.push_back(objects[i]);
        if (equal.empty())
            equal = listedTies(sorted);
    }
    if (ties)
        *ties = std::move(equal);
    return sorted;
}

// Read in the order the objects lie in memory, each asked for ahead of its
// turn, each title leaves a hash of its bytes, its low bit whether the
// collation tells the title from others by its bytes; neighbours in the
// order are then told apart by their hashes alone, and only those that may
// be equal have their texts compared.
std::vector<bool> listedTies(const std::vector<gtitledObject*>& sorted)
{
    std::vector<uint64_t> marks(sorted.size());
    auto fetch = [&sorted](uint32_t row) {
        gstrSlice title = sorted[row]->getTitle(true);
        __builtin_prefetch(title.data());
        return title;
    };
    visitReadingAhead(rowsInMemoryOrder(sorted), sorted, fetch, [&](size_t, uint32_t row, const gstrSlice& title) {
        marks[row] = (hashOf(title.view()) & ~uint64_t{1}) | (equalListedByBytes(title) ? 1 : 0);
    });
    std::vector<bool> ties(sorted.size());
    for (size_t i = 1; i < sorted.size(); ++i) {
        bool byBytes = (marks[i] & marks[i - 1] & 1) != 0;
        if (marks[i] == marks[i - 1] || !byBytes)
            ties[i] = textEqual(sorted[i - 1]->getTitle(true), sorted[i]->getTitle(true));
    }
    return ties;
}

int registerIconIndex(const gregister& reg)
{
    int code = gregister::classCode(reg);
    if (code == 1 && gregister::getLevel(reg) > levelStatus)
        return 0;
    return code;
}
