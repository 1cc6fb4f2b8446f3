#include "platform/sortedItems.h"

#include "platform/sharedListModel.h"
#include "platform/textCodec.h"

#include <QCollator>
#include <QComboBox>
#include <QListWidget>
#include <QStandardItemModel>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>

namespace {

const QCollator& userCollator()
{
    static const QCollator collator = [] {
        QCollator c(QLocale::system());
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

// The C locale collates by the characters' codes: its order, ignoring
// case, is QString's case-insensitive one, which needs no key per text.
bool collatesByCodes()
{
    static const bool byCodes = userCollator().locale().language() == QLocale::C;
    return byCodes;
}

// Sorts by the collation keys, made once for each item. The keys are made
// from the case-folded text: not every collation backend honours the case
// insensitivity in its keys (the C locale's does not), only in compare().
template <class Item>
void sortCollated(std::vector<Item>& items)
{
    std::vector<QCollatorSortKey> keys;
    keys.reserve(items.size());
    for (const Item& item : items)
        keys.push_back(userCollator().sortKey(item.text.toCaseFolded()));
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a].compare(keys[b]) < 0; });
    std::vector<Item> sorted;
    sorted.reserve(items.size());
    for (size_t i : order)
        sorted.push_back(std::move(items[i]));
    items = std::move(sorted);
}

// QString's case-insensitive comparison, quicker where the texts are ASCII
// up to where they differ, as tags mostly are: equal characters are passed
// over without folding, and only from a first difference outside ASCII does
// it fold the whole texts.
int compareCaseless(QStringView a, QStringView b)
{
    qsizetype common = std::min(a.size(), b.size());
    const char16_t* p = a.utf16();
    const char16_t* q = b.utf16();
    for (qsizetype i = 0; i < common; ++i) {
        char16_t x = p[i];
        char16_t y = q[i];
        if (x == y)
            continue;
        if (x >= 0x80 || y >= 0x80)
            return QtPrivate::compareStrings(a, b, Qt::CaseInsensitive);
        x = x >= 'A' && x <= 'Z' ? char16_t(x + 32) : x;
        y = y >= 'A' && y <= 'Z' ? char16_t(y + 32) : y;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// A text's first sixteen characters, folded, packed into two numbers whose
// order is theirs, so that most comparisons of a sort need not reach the
// texts themselves: names of a station mostly differ, or are equal, within
// them. Only ASCII without NUL packs (ordered); whole tells that the numbers
// hold all of the text.
struct caselessKey {
    static constexpr qsizetype packed = 16;

    uint64_t high = 0;
    uint64_t low = 0;
    uint32_t index = 0;
    bool ordered = true;
    bool whole = true;

    // chars: the text's characters (UTF-16 units or Windows-1252 bytes,
    // which agree below 0x80).
    template <class Char>
    static caselessKey of(const Char* chars, qsizetype size, uint32_t index)
    {
        caselessKey key;
        key.index = index;
        key.whole = size <= packed;
        for (qsizetype i = 0; i < packed; ++i) {
            unsigned c = i < size ? static_cast<unsigned>(chars[i]) : 0;
            if (i < size && (c == 0 || c >= 0x80))
                key.ordered = false;
            c = c >= 'A' && c <= 'Z' ? c + 32 : c;
            uint64_t& half = i < 8 ? key.high : key.low;
            half = (half << 8) | (c & 0xFF);
        }
        return key;
    }

    static caselessKey of(QStringView text, uint32_t index) { return of(text.utf16(), text.size(), index); }
    static caselessKey of(const gstrSlice& text, uint32_t index)
    {
        return of(reinterpret_cast<const unsigned char*>(text.data()), text.length(), index);
    }

    // -1, 0 or 1 when the keys decide the texts' order, 2 when only the
    // texts can.
    static int compare(const caselessKey& a, const caselessKey& b)
    {
        if (!a.ordered || !b.ordered)
            return 2;
        if (a.high != b.high)
            return a.high < b.high ? -1 : 1;
        if (a.low != b.low)
            return a.low < b.low ? -1 : 1;
        return a.whole && b.whole ? 0 : 2;
    }
};

// compareCaseless on the window texts of two model texts: bytes below 0x80
// are their own characters, so only a first difference at or above it needs
// the texts converted.
int compareCaseless(const gstrSlice& a, const gstrSlice& b)
{
    int32_t common = std::min(a.length(), b.length());
    const auto* p = reinterpret_cast<const unsigned char*>(a.data());
    const auto* q = reinterpret_cast<const unsigned char*>(b.data());
    // Equal names, which a sort meets often, are equal bytes.
    if (common > 0 && std::memcmp(p, q, static_cast<size_t>(common)) == 0)
        return a.length() == b.length() ? 0 : a.length() < b.length() ? -1 : 1;
    for (int32_t i = 0; i < common; ++i) {
        unsigned x = p[i];
        unsigned y = q[i];
        if (x == y)
            continue;
        if (x >= 0x80 || y >= 0x80)
            return compareCaseless(QStringView(toUiText(a)), QStringView(toUiText(b)));
        x = x >= 'A' && x <= 'Z' ? x + 32 : x;
        y = y >= 'A' && y <= 'Z' ? y + 32 : y;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.length() == b.length() ? 0 : a.length() < b.length() ? -1 : 1;
}

// A model text's key with where the text lies: a comparison the key leaves
// open reads the two texts as they are, without asking for them again. The
// top bit of the index tells a text the packed characters do not order.
struct placedKey {
    static constexpr uint32_t unordered = 0x80000000u;

    uint64_t high;
    uint64_t low;
    const char* text;
    int32_t length;
    uint32_t index;

    static placedKey of(const gstrSlice& text, uint32_t index)
    {
        caselessKey key = caselessKey::of(text, index);
        return {key.high, key.low, text.data(), text.length(), index | (key.ordered ? 0 : unordered)};
    }

    uint32_t position() const { return index & ~unordered; }

    // -1, 0 or 1 when the keys decide, 2 when only the texts can.
    static int compare(const placedKey& a, const placedKey& b)
    {
        if ((a.index | b.index) & unordered)
            return 2;
        if (a.high != b.high)
            return a.high < b.high ? -1 : 1;
        if (a.low != b.low)
            return a.low < b.low ? -1 : 1;
        return a.length <= caselessKey::packed && b.length <= caselessKey::packed ? 0 : 2;
    }
};

// Sorts the keys by their texts (textOf(index)) and equal texts by their
// indices: the order of a stable sort, without the buffer of one as long as
// the keys, which a list of every register of a station makes costly.
template <class TextOf>
void sortKeys(std::vector<caselessKey>& keys, const TextOf& textOf)
{
    std::sort(keys.begin(), keys.end(), [&textOf](const caselessKey& a, const caselessKey& b) {
        int order = caselessKey::compare(a, b);
        if (order == 2)
            order = compareCaseless(textOf(a.index), textOf(b.index));
        return order != 0 ? order < 0 : a.index < b.index;
    });
}

} // namespace

int compareCollated(const QString& a, const QString& b)
{
    int r = collatesByCodes() ? compareCaseless(a, b) : userCollator().compare(a, b);
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

namespace {

template <class Item>
void sortByText(std::vector<Item>& items, listOrder order)
{
    if (order == listOrder::collated && !collatesByCodes()) {
        sortCollated(items);
        return;
    }
    std::vector<caselessKey> keys;
    keys.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        keys.push_back(caselessKey::of(items[i].text, static_cast<uint32_t>(i)));
    sortKeys(keys, [&items](uint32_t i) { return QStringView(items[i].text); });
    std::vector<Item> sorted;
    sorted.reserve(items.size());
    for (const caselessKey& key : keys)
        sorted.push_back(std::move(items[key.index]));
    items = std::move(sorted);
}

} // namespace

void sortListedItems(std::vector<listedItem>& items, listOrder order) { sortByText(items, order); }

int compareListed(const gstrSlice& a, const gstrSlice& b, listOrder order)
{
    if (order == listOrder::collated && !collatesByCodes())
        return compareCollated(toUiText(a), toUiText(b));
    int r = compareCaseless(a, b);
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

int compareListed(const QString& a, const QString& b, listOrder order)
{
    if (order == listOrder::collated)
        return compareCollated(a, b);
    int r = compareCaseless(QStringView(a), QStringView(b));
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

std::vector<uint32_t> sortedOrder(size_t count, const std::function<gstrSlice(size_t)>& textAt, listOrder order,
                                  const std::function<const void*(size_t)>& holderAt)
{
    std::vector<uint32_t> positions;
    positions.reserve(count);
    if (order == listOrder::collated && !collatesByCodes()) {
        std::vector<listedItem> items;
        items.reserve(count);
        for (size_t i = 0; i < count; ++i)
            items.push_back({toUiText(textAt(i)), QVariant::fromValue(static_cast<uint32_t>(i))});
        sortCollated(items);
        for (const listedItem& item : items)
            positions.push_back(item.data.value<uint32_t>());
        return positions;
    }
    // Each text is asked for well before its key is made, so that the reads
    // of many overlap; the key keeps where its text lies. No vector of the
    // texts is kept besides: for every register of a big station it would
    // cost more memory than the keys.
    constexpr size_t ahead = 16;
    std::vector<placedKey> keys;
    keys.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        if (holderAt && i + 2 * ahead < count) {
            const char* holder = static_cast<const char*>(holderAt(i + 2 * ahead));
            __builtin_prefetch(holder);
            __builtin_prefetch(holder + 64);
        }
        if (i + ahead < count)
            __builtin_prefetch(textAt(i + ahead).data());
        keys.push_back(placedKey::of(textAt(i), static_cast<uint32_t>(i)));
    }
    std::sort(keys.begin(), keys.end(), [](const placedKey& a, const placedKey& b) {
        int order = placedKey::compare(a, b);
        if (order == 2)
            order = compareCaseless(gstrSlice(a.text, a.length), gstrSlice(b.text, b.length));
        return order != 0 ? order < 0 : a.position() < b.position();
    });
    for (const placedKey& key : keys)
        positions.push_back(key.position());
    return positions;
}

void sortListedItems(std::vector<sharedItem>& items, listOrder order) { sortByText(items, order); }

void appendListedItems(QComboBox& combo, const std::vector<listedItem>& items)
{
    auto* model = qobject_cast<QStandardItemModel*>(combo.model());
    if (!model || combo.modelColumn() != 0) {
        for (const listedItem& item : items)
            combo.addItem(item.text, item.data);
        return;
    }
    QList<QStandardItem*> rows;
    rows.reserve(static_cast<qsizetype>(items.size()));
    for (const listedItem& item : items) {
        auto* row = new QStandardItem(item.text);
        row->setData(item.data, Qt::UserRole);
        rows.append(row);
    }
    model->invisibleRootItem()->appendRows(rows);
}

void appendListedItems(QListWidget& list, const std::vector<listedItem>& items)
{
    for (const listedItem& item : items) {
        auto* row = new QListWidgetItem(item.text);
        row->setData(Qt::UserRole, item.data);
        list.addItem(row);
    }
}
