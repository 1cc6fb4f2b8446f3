#include "shell/CIconListBox.h"

#include "foundation/textEncodings.h"
#include "platform/textCodec.h"
#include "registers/gregister.h"
#include "shell/memoryOrder.h"
#include "shell/ownerDrawItems.h"

#include <QItemSelectionModel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <array>
#include <cstdint>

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

// The order of the window texts' characters (UTF-16 units) of the 256 bytes
// of model text: a list box compares its entries' texts by them.
const std::array<uint8_t, 256>& byteRanks()
{
    static const std::array<uint8_t, 256> ranks = [] {
        std::array<uint8_t, 256> bytes{};
        for (int b = 0; b < 256; ++b)
            bytes[static_cast<size_t>(b)] = static_cast<uint8_t>(b);
        std::sort(bytes.begin(), bytes.end(), [](uint8_t a, uint8_t b) {
            return windows1252ToUnicode(a) < windows1252ToUnicode(b);
        });
        std::array<uint8_t, 256> rank{};
        for (size_t i = 0; i < bytes.size(); ++i)
            rank[bytes[i]] = static_cast<uint8_t>(i);
        return rank;
    }();
    return ranks;
}

// QString's comparison with case of the texts' window forms: whether a sorts
// before b.
bool textLess(const gstrSlice& a, const gstrSlice& b)
{
    const std::array<uint8_t, 256>& rank = byteRanks();
    int32_t common = std::min(a.length(), b.length());
    for (int32_t i = 0; i < common; ++i) {
        auto x = static_cast<uint8_t>(a[i]);
        auto y = static_cast<uint8_t>(b[i]);
        if (x != y)
            return rank[x] < rank[y];
    }
    return a.length() < b.length();
}

// A register with its text's first sixteen characters in their order packed
// into two numbers, so that most comparisons of a sort need not reach the
// texts: numbers that differ order the texts as the texts do, and equal ones
// of texts no longer than sixteen are equal texts.
struct keyedRegister {
    static constexpr int32_t packed = 16;

    uint64_t high;
    uint64_t low;
    uint32_t row;
    int32_t length;

    static keyedRegister of(const gtitledObject& reg, size_t row)
    {
        gstrSlice text = reg.getTitle(true);
        keyedRegister key{0, 0, static_cast<uint32_t>(row), text.length()};
        const std::array<uint8_t, 256>& rank = byteRanks();
        for (int32_t i = 0; i < packed; ++i) {
            uint64_t& half = i < 8 ? key.high : key.low;
            half = (half << 8) | (i < text.length() ? rank[static_cast<uint8_t>(text[i])] : 0);
        }
        return key;
    }
};

// Orders the keys of rows as their texts: the keys alone where they can.
template <class Object>
class keyOrder {
public:
    explicit keyOrder(const std::vector<Object*>& rows) : rows_(rows) {}

    bool operator()(const keyedRegister& a, const keyedRegister& b) const
    {
        if (a.high != b.high)
            return a.high < b.high;
        if (a.low != b.low)
            return a.low < b.low;
        if (a.length <= keyedRegister::packed && b.length <= keyedRegister::packed)
            return a.length < b.length;
        return textLess(rows_[a.row]->getTitle(true), rows_[b.row]->getTitle(true));
    }

private:
    const std::vector<Object*>& rows_;
};

// The rows from first to last (exclusive) with their keys. The objects and
// their titles of a long list lie all over memory: each is asked for well
// before it is read, so that the reads of many overlap.
template <class Object>
std::vector<keyedRegister> keyed(const std::vector<Object*>& rows, size_t first, size_t last)
{
    constexpr size_t ahead = 8;
    std::vector<keyedRegister> keys;
    keys.reserve(last - first);
    for (size_t row = first; row < last; ++row) {
        if (row + 2 * ahead < last) {
            const char* object = reinterpret_cast<const char*>(rows[row + 2 * ahead]);
            __builtin_prefetch(object);
            __builtin_prefetch(object + 64);
        }
        if (row + ahead < last)
            __builtin_prefetch(rows[row + ahead]->getTitle(true).data());
        keys.push_back(keyedRegister::of(*rows[row], row));
    }
    return keys;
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

CRegisterListBox::CRegisterListBox(QWidget* parent) : QListView(parent), entries_(new registerListModel(this))
{
    setModel(entries_);
    look_.install(*this, [this](int row) { return iconOf(row); });
}

int CRegisterListBox::count() const { return static_cast<int>(entries_->rows.size()); }

gregister* CRegisterListBox::registerAt(int row) const { return entries_->registerAt(row); }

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
    if (!sorted_) {
        for (size_t row = present; row < entries_->rows.size(); ++row)
            added.push_back(static_cast<int>(row));
        return added;
    }
    keyOrder<gregister> before(entries_->rows);
    std::vector<keyedRegister> incoming = keyed(entries_->rows, present, entries_->rows.size());
    if (std::is_sorted(incoming.begin(), incoming.end(), before)) {
        // Registers chosen from a list in this order, as Add Registers
        // gives them: only equal texts come the other way round.
        for (auto run = incoming.begin(); run != incoming.end();) {
            auto end = std::find_if(run + 1, incoming.end(), [&](const keyedRegister& k) { return before(*run, k); });
            std::reverse(run, end);
            run = end;
        }
    } else {
        std::sort(incoming.begin(), incoming.end(), [&before](const keyedRegister& a, const keyedRegister& b) {
            return before(a, b) || (!before(b, a) && a.row > b.row);
        });
    }
    std::vector<keyedRegister> listed = keyed(entries_->rows, 0, present);
    std::vector<uint32_t> oldRowAt;
    oldRowAt.reserve(entries_->rows.size());
    auto next = incoming.begin();
    for (const keyedRegister& entry : listed) {
        for (; next != incoming.end() && !before(entry, *next); ++next) {
            added.push_back(static_cast<int>(oldRowAt.size()));
            oldRowAt.push_back(next->row);
        }
        oldRowAt.push_back(entry.row);
    }
    for (; next != incoming.end(); ++next) {
        added.push_back(static_cast<int>(oldRowAt.size()));
        oldRowAt.push_back(next->row);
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
    if (!sorted_ || ties.size() != registers.size())
        return addRegisters(std::move(registers));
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

// As a list box sorts: the same comparisons in the same sort, which does not
// keep equal texts in their order, give the same order.
void CRegisterListBox::sortItems()
{
    std::vector<keyedRegister> keys = keyed(entries_->rows, 0, entries_->rows.size());
    std::sort(keys.begin(), keys.end(), keyOrder<gregister>(entries_->rows));
    std::vector<uint32_t> oldRowAt;
    oldRowAt.reserve(keys.size());
    for (const keyedRegister& key : keys)
        oldRowAt.push_back(key.row);
    entries_->rearrange(oldRowAt);
}

void CRegisterListBox::clear() { entries_->replace({}); }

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

int compareListedTitles(const gtitledObject& a, const gtitledObject& b)
{
    gstrSlice x = a.getTitle(true);
    gstrSlice y = b.getTitle(true);
    return textLess(x, y) ? -1 : textLess(y, x) ? 1 : 0;
}

namespace {

// keyed of all the rows, the objects read in the order they lie in memory.
std::vector<keyedRegister> keyedInMemoryOrder(const std::vector<gtitledObject*>& objects)
{
    std::vector<keyedRegister> keys(objects.size());
    for (uint32_t row : rowsInMemoryOrder(objects))
        keys[row] = keyedRegister::of(*objects[row], row);
    return keys;
}

} // namespace

// Objects of a list sorted another way (by name, ignoring case) mostly
// come in this order already: runs of them in order are merged, a few
// passes over the keys; only many runs are sorted as a list box sorts.
std::vector<gtitledObject*> sortedAsListed(const std::vector<gtitledObject*>& objects, std::vector<bool>* ties)
{
    constexpr size_t fewRuns = 64;
    std::vector<keyedRegister> keys = keyedInMemoryOrder(objects);
    keyOrder<gtitledObject> before(objects);
    std::vector<size_t> runs{0};
    for (size_t i = 1; i < keys.size() && runs.size() <= fewRuns; ++i) {
        if (before(keys[i], keys[i - 1]))
            runs.push_back(i);
    }
    if (runs.size() > fewRuns) {
        std::sort(keys.begin(), keys.end(), before);
    } else {
        runs.push_back(keys.size());
        while (runs.size() > 2) {
            std::vector<size_t> merged{0};
            for (size_t r = 0; r + 2 < runs.size(); r += 2) {
                std::inplace_merge(keys.begin() + static_cast<long>(runs[r]), keys.begin() + static_cast<long>(runs[r + 1]),
                                   keys.begin() + static_cast<long>(runs[r + 2]), before);
                merged.push_back(runs[r + 2]);
            }
            if (runs.size() % 2 == 0)
                merged.push_back(runs.back());
            runs = std::move(merged);
        }
    }
    std::vector<gtitledObject*> sorted;
    sorted.reserve(objects.size());
    for (const keyedRegister& key : keys)
        sorted.push_back(objects[key.row]);
    if (ties) {
        ties->assign(keys.size(), false);
        for (size_t i = 1; i < keys.size(); ++i)
            (*ties)[i] = !before(keys[i - 1], keys[i]);
    }
    return sorted;
}

int registerIconIndex(const gregister& reg)
{
    int code = gregister::classCode(reg);
    if (code == 1 && gregister::getLevel(reg) > levelStatus)
        return 0;
    return code;
}
