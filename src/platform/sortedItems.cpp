#include "platform/sortedItems.h"

#include "platform/sharedListModel.h"
#include "platform/textCodec.h"

#include <QCollator>
#include <QComboBox>
#include <QListWidget>
#include <QStandardItemModel>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <optional>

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

// The positions of the texts textOf(i) gives, sorted by their collation
// keys, made once for each; equal keys keep the order of their positions.
// The keys are made from the case-folded text: not every collation backend
// honours the case insensitivity in its keys (the C locale's does not), only
// in compare().
template <class TextOf>
std::vector<uint32_t> keyedOrder(size_t count, const QCollator& collator, const TextOf& textOf)
{
    std::vector<QCollatorSortKey> keys;
    keys.reserve(count);
    for (size_t i = 0; i < count; ++i)
        keys.push_back(collator.sortKey(textOf(i).toCaseFolded()));
    std::vector<uint32_t> order(count);
    std::iota(order.begin(), order.end(), uint32_t{0});
    std::sort(order.begin(), order.end(), [&keys](uint32_t a, uint32_t b) {
        int r = keys[a].compare(keys[b]);
        return r != 0 ? r < 0 : a < b;
    });
    return order;
}

// Sorts the items by the user's collation of their texts.
template <class Item>
void sortCollated(std::vector<Item>& items)
{
    std::vector<uint32_t> order =
        keyedOrder(items.size(), userCollator(), [&items](size_t i) -> const QString& { return items[i].text; });
    std::vector<Item> sorted;
    sorted.reserve(items.size());
    for (uint32_t i : order)
        sorted.push_back(std::move(items[i]));
    items = std::move(sorted);
}

// How a collation orders folded texts of printable ASCII characters, where
// it orders them as their characters' ranks, one after the other, the
// shorter first where one text starts the other: as the root and English
// collations of ICU do, which give every such character a weight of its
// own and join none. The ranks are read from the collation itself and
// checked on every pair of characters, so that a collation that orders
// otherwise (one that passes over punctuation, say) is not taken for one.
class asciiCollation {
public:
    static std::optional<asciiCollation> of(const QCollator& collator);

    // 1 and up for a printable ASCII character, with its case folded; 0 for
    // any other, which only the collation can place.
    uint8_t rank(unsigned char c) const { return ranks[c]; }

private:
    bool agreesWith(const QCollator& collator, const std::vector<char>& chars) const;

    std::array<uint8_t, 256> ranks{};
};

int signOf(int r) { return r < 0 ? -1 : r > 0 ? 1 : 0; }

std::optional<asciiCollation> asciiCollation::of(const QCollator& collator)
{
    std::vector<char> chars;
    for (char c = ' '; c <= '~'; ++c)
        if (c < 'A' || c > 'Z')
            chars.push_back(c);
    // A character's rank counts the characters before it, so that equal
    // ones share theirs.
    asciiCollation order;
    for (char c : chars) {
        int before = 1;
        for (char d : chars)
            before += collator.compare(QString(QChar(d)), QString(QChar(c))) < 0 ? 1 : 0;
        order.ranks[static_cast<unsigned char>(c)] = static_cast<uint8_t>(before);
    }
    for (char c = 'A'; c <= 'Z'; ++c)
        order.ranks[static_cast<unsigned char>(c)] = order.ranks[static_cast<unsigned char>(c + 32)];
    if (!order.agreesWith(collator, chars))
        return std::nullopt;
    return order;
}

bool asciiCollation::agreesWith(const QCollator& collator, const std::vector<char>& chars) const
{
    auto compare = [&collator](std::initializer_list<char> a, std::initializer_list<char> b) {
        return signOf(collator.compare(QString::fromLatin1(a.begin(), static_cast<qsizetype>(a.size())),
                                       QString::fromLatin1(b.begin(), static_cast<qsizetype>(b.size()))));
    };
    auto rankOf = [this](char c) { return static_cast<int>(rank(static_cast<unsigned char>(c))); };
    int afterB = signOf(rankOf('b') - rankOf('a'));
    for (char x : chars) {
        if (compare({}, {x}) >= 0)
            return false;
        for (char y : chars) {
            int expected = signOf(rankOf(x) - rankOf(y));
            // Each character by itself, in either order after the other,
            // the first difference deciding over what follows, and a text
            // before the longer ones it starts.
            if (compare({x}, {y}) != expected || compare({x, y}, {y, x}) != expected ||
                compare({x, 'b'}, {y, 'a'}) != (expected != 0 ? expected : afterB) || compare({x}, {x, y}) >= 0)
                return false;
        }
    }
    return true;
}

const std::optional<asciiCollation>& userAsciiCollation()
{
    static const std::optional<asciiCollation> order = asciiCollation::of(userCollator());
    return order;
}

// A model text's first sixteen ranks packed into two numbers whose order
// is theirs, with where the text lies, for the sort by ranks.
struct rankedKey {
    static constexpr int32_t packed = 16;

    uint64_t high;
    uint64_t low;
    const char* text;
    int32_t length;
    uint32_t index;

    // False when a character of the text has no rank.
    static bool make(const gstrSlice& text, uint32_t index, const asciiCollation& ranks, rankedKey& key)
    {
        key = {0, 0, text.data(), text.length(), index};
        const auto* chars = reinterpret_cast<const unsigned char*>(text.data());
        bool ranked = true;
        for (int32_t i = 0; i < packed; ++i) {
            uint64_t rank = i < text.length() ? ranks.rank(chars[i]) : 0;
            ranked = ranked && (i >= text.length() || rank != 0);
            uint64_t& half = i < 8 ? key.high : key.low;
            half = (half << 8) | rank;
        }
        for (int32_t i = packed; i < text.length(); ++i)
            ranked = ranked && ranks.rank(chars[i]) != 0;
        return ranked;
    }

    static int compare(const rankedKey& a, const rankedKey& b, const asciiCollation& ranks)
    {
        if (a.high != b.high)
            return a.high < b.high ? -1 : 1;
        if (a.low != b.low)
            return a.low < b.low ? -1 : 1;
        int32_t common = std::min(a.length, b.length);
        for (int32_t i = packed; i < common; ++i) {
            uint8_t x = ranks.rank(static_cast<unsigned char>(a.text[i]));
            uint8_t y = ranks.rank(static_cast<unsigned char>(b.text[i]));
            if (x != y)
                return x < y ? -1 : 1;
        }
        return a.length == b.length ? 0 : a.length < b.length ? -1 : 1;
    }
};

// Reads ahead of the text it is about to read, and of the object that
// holds it, so that the reads of many overlap.
struct readAhead {
    static constexpr size_t ahead = 16;

    const std::function<gstrSlice(size_t)>& textAt;
    const std::function<const void*(size_t)>& holderAt;
    size_t count;

    void before(size_t i) const
    {
        if (holderAt && i + 2 * ahead < count) {
            const char* holder = static_cast<const char*>(holderAt(i + 2 * ahead));
            __builtin_prefetch(holder);
            __builtin_prefetch(holder + 64);
        }
        if (i + ahead < count)
            __builtin_prefetch(textAt(i + ahead).data());
    }
};

// The collated order by the characters' ranks, or nothing when a text has
// a character without one.
std::optional<std::vector<uint32_t>> rankedOrder(const readAhead& reader, const asciiCollation& ranks)
{
    std::vector<rankedKey> keys(reader.count);
    for (size_t i = 0; i < reader.count; ++i) {
        reader.before(i);
        if (!rankedKey::make(reader.textAt(i), static_cast<uint32_t>(i), ranks, keys[i]))
            return std::nullopt;
    }
    std::sort(keys.begin(), keys.end(), [&ranks](const rankedKey& a, const rankedKey& b) {
        int order = rankedKey::compare(a, b, ranks);
        return order != 0 ? order < 0 : a.index < b.index;
    });
    std::vector<uint32_t> positions;
    positions.reserve(keys.size());
    for (const rankedKey& key : keys)
        positions.push_back(key.index);
    return positions;
}

// The texts' order under a collation: by ranks where the collation allows
// it and every text is of printable ASCII, by the collation's keys else.
std::vector<uint32_t> collatedOrder(const readAhead& reader, const QCollator& collator,
                                    const std::optional<asciiCollation>& ranks)
{
    if (ranks) {
        if (std::optional<std::vector<uint32_t>> positions = rankedOrder(reader, *ranks))
            return std::move(*positions);
    }
    return keyedOrder(reader.count, collator, [&reader](size_t i) { return toUiText(reader.textAt(i)); });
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
    readAhead reader{textAt, holderAt, count};
    if (order == listOrder::collated && !collatesByCodes())
        return collatedOrder(reader, userCollator(), userAsciiCollation());
    // Each text is asked for well before its key is made, so that the reads
    // of many overlap; the key keeps where its text lies. No vector of the
    // texts is kept besides: for every register of a big station it would
    // cost more memory than the keys.
    std::vector<placedKey> keys;
    keys.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        reader.before(i);
        keys.push_back(placedKey::of(textAt(i), static_cast<uint32_t>(i)));
    }
    std::sort(keys.begin(), keys.end(), [](const placedKey& a, const placedKey& b) {
        int order = placedKey::compare(a, b);
        if (order == 2)
            order = compareCaseless(gstrSlice(a.text, a.length), gstrSlice(b.text, b.length));
        return order != 0 ? order < 0 : a.position() < b.position();
    });
    std::vector<uint32_t> positions;
    positions.reserve(count);
    for (const placedKey& key : keys)
        positions.push_back(key.position());
    return positions;
}

std::vector<uint32_t> collatedOrder(size_t count, const std::function<gstrSlice(size_t)>& textAt,
                                    const QLocale& locale)
{
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collatedOrder(readAhead{textAt, {}, count}, collator, asciiCollation::of(collator));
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
