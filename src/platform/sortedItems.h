#pragma once

#include "foundation/gstr.h"
#include "platform/heldTexts.h"

#include <QCollator>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class asciiCollation;
class collationKeys;
struct textsToRead;
class QComboBox;
class QLocale;
class QListWidget;
struct sharedItem;

// Lists of station objects are filled in one go: the items are gathered,
// sorted once and added together, never inserted one by one at their place,
// which costs a walk over the list for every object.
//
//   std::vector<listedItem> items;
//   ... items.push_back({text, data}) for every object ...
//   sortListedItems(items, listOrder::collated);
//   appendListedItems(combo, items);
struct listedItem {
    QString text;
    QVariant data;
};

enum class listOrder {
    caseless, // QString's case-insensitive comparison
    collated, // the order of the lists of station objects: the user's
              // collation at full strength (listCollation)
};

// Sorts by text; items with equal texts keep the order they were gathered
// in, as they would when each went after its equals.
void sortListedItems(std::vector<listedItem>& items, listOrder order);
void sortListedItems(std::vector<sharedItem>& items, listOrder order);
// The collated order of items that show model texts (modelTextAt(i) the
// one items[i] shows), at what sortedOrder costs: a box of every register
// of a big station sorts as quickly as the register lists do.
void sortListedItems(std::vector<listedItem>& items, const std::function<gstrSlice(size_t)>& modelTextAt);
void sortListedItems(std::vector<sharedItem>& items, const std::function<gstrSlice(size_t)>& modelTextAt);

// The items go after the list's own, in the given order; the data is the
// item's user data (Qt::UserRole).
void appendListedItems(QComboBox& combo, const std::vector<listedItem>& items);
void appendListedItems(QListWidget& list, const std::vector<listedItem>& items);

// The order of the lists of station objects on window texts: the user's
// collation ignoring case, then with case (listCollation::user()); -1, 0
// or 1.
int compareCollated(const QString& a, const QString& b);

// The same orders on model texts (Windows-1252 bytes) as their window texts
// (toUiText) would sort in, without a QString for every text: a list of a
// whole station sorts its objects' own texts. The collated order is the
// list of station objects' (listCollation::user()), caseless the one
// sortListedItems gives. -1, 0 or 1.
int compareListed(const gstrSlice& a, const gstrSlice& b, listOrder order);
// Sorts things a sorted box shows by their model texts (textOf(thing)),
// in the collated order: equal texts keep the order the things came in.
template <class T, class TextOf>
void sortListed(std::vector<T>& things, const TextOf& textOf)
{
    std::vector<uint32_t> order = sortedOrder(
        things.size(), [&](size_t i) { return gstrSlice(textOf(things[i])); }, listOrder::collated);
    std::vector<T> sorted;
    sorted.reserve(things.size());
    for (uint32_t i : order)
        sorted.push_back(std::move(things[i]));
    things = std::move(sorted);
}

// The order sortListedItems gives texts in: -1, 0 or 1.
int compareListed(const QString& a, const QString& b, listOrder order);
// Whether two model texts are equal in the list of station objects' order:
// compareListed(a, b, listOrder::collated) == 0, quicker.
bool equalListed(const gstrSlice& a, const gstrSlice& b);
// Whether that order tells the text apart from others by its bytes alone:
// two such texts are equal only when their bytes are.
bool equalListedByBytes(const gstrSlice& text);
// The positions (0 to count - 1) of the texts textAt gives in their sorted
// order; equal texts keep the order of their positions. ties, when given,
// gets whether the text at each place of the collated order equals the one
// before it, found as the sort goes; it is left empty for the caseless
// order.
std::vector<uint32_t> sortedOrder(size_t count, const std::function<gstrSlice(size_t)>& textAt, listOrder order,
                                  std::vector<bool>* ties = nullptr);
// The same for texts objects hold (heldTexts.h), the objects read in the
// order they lie in memory: a list of every register of a big station.
std::vector<uint32_t> sortedOrder(const heldTexts& texts, listOrder order, std::vector<bool>* ties = nullptr);
// sortedOrder's collated order under the collation of the given locale
// rather than the user's, so that one can be checked in any locale.
std::vector<uint32_t> collatedOrder(size_t count, const std::function<gstrSlice(size_t)>& textAt,
                                    const QLocale& locale);

// The order of the lists of station objects under a locale's collation, at
// its full strength: texts compare ignoring case first, as the lists always
// have, and texts equal but for case by the collation with case, so that
// "Zeta" and "zeta" stand in one order whatever the list was sorted from;
// only texts the collation finds wholly equal keep the order they came in.
// The C locale collates by the characters' codes, ignoring case first.
class listCollation {
public:
    explicit listCollation(const QLocale& locale);
    ~listCollation();
    listCollation(const listCollation&) = delete;
    listCollation& operator=(const listCollation&) = delete;

    // The user's locale's.
    static const listCollation& user();

    // -1, 0 or 1.
    int compare(const gstrSlice& a, const gstrSlice& b) const;
    int compare(QStringView a, QStringView b) const;
    // A key per text whose order is compare's, for texts only the
    // collation orders; the C locale orders by codes and has none.
    bool collatesByCodes() const { return byCodes_; }
    QCollatorSortKey sortKey(const QString& text) const { return exact_.sortKey(text); }
    bool equal(const gstrSlice& a, const gstrSlice& b) const;
    // As equalListedByBytes.
    bool equalByBytes(const gstrSlice& text) const;
    // As sortedOrder.
    std::vector<uint32_t> sorted(size_t count, const std::function<gstrSlice(size_t)>& textAt,
                                 std::vector<bool>* ties = nullptr) const;
    std::vector<uint32_t> sorted(const heldTexts& texts, std::vector<bool>* ties = nullptr) const;

private:
    std::vector<uint32_t> sorted(const textsToRead& reader, std::vector<bool>* ties) const;

    QCollator exact_;
    bool byCodes_;
    // Null where no text is ordered by its characters' ranks.
    std::unique_ptr<const asciiCollation> ranks_;
    // Null where ICU has no collation of the locale, or in the C locale.
    std::unique_ptr<const collationKeys> keys_;
};
