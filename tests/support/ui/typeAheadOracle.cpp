/*
 * Predicts by plain search which row typed letters should select, then sends them as key events
 * and compares. A typedInto holds closures that refer to the view or combo box, which must outlive
 * it. startsOfRows makes the input, lookedFor the prediction, and expectTypingFinds does the
 * typing. Random choices come from given or fixed seeds, so a run can be repeated.
 */
#include "support/ui/typeAheadOracle.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <random>

typedInto typedIntoView(QAbstractItemView& view)
{
    return {&view, [&view](int row) { return view.model()->index(row, 0, view.rootIndex()).data().toString(); },
            [&view] { return view.model()->rowCount(view.rootIndex()); },
            [&view] { return view.currentIndex().row(); },
            [&view](int row) { view.setCurrentIndex(view.model()->index(row, 0, view.rootIndex())); }};
}

typedInto typedIntoCombo(QComboBox& combo)
{
    return {&combo, [&combo](int row) { return combo.itemText(row); }, [&combo] { return combo.count(); },
            [&combo] { return combo.currentIndex(); }, [&combo](int row) { combo.setCurrentIndex(row); }};
}

typedInto typedIntoDroppedDown(QComboBox& combo) { return typedIntoView(*combo.view()); }

namespace {

// The first row from from on, wrapping, whose text starts with typed.
int firstStarting(const typedInto& list, int from, const QString& typed)
{
    int count = list.rows();
    for (int k = 0; k < count; ++k) {
        int row = (from + k) % count;
        if (list.textOf(row).startsWith(typed, Qt::CaseInsensitive))
            return row;
    }
    return -1;
}

} // namespace

int lookedFor(const typedInto& list, int current, const QString& typed)
{
    int count = list.rows();
    // Both no current row (-1) and the last row lead to row 0.
    auto after = [count](int row) { return row >= 0 && row + 1 < count ? row + 1 : 0; };
    // Stays fixed while the text grows, so a row just found can match again. With Ann, Bob, Bill
    // and row 0 current, "b" finds 1 and "bi" finds 2.
    int from = after(current);
    for (qsizetype length = 1; length <= typed.size(); ++length) {
        QString sofar = typed.left(length);
        int found = firstStarting(list, from, sofar);
        // In the same list "bb" starts no row, so the search goes on for "b" after row 1 and finds
        // row 2.
        if (found < 0 && length > 1 && sofar.count(sofar.back()) == length)
            found = firstStarting(list, after(current), QString(sofar.back()));
        if (found >= 0)
            current = found;
    }
    return current;
}

std::vector<QString> startsOfRows(const typedInto& list, size_t count, unsigned seed)
{
    std::vector<QString> starts;
    std::mt19937 random(seed);
    for (size_t i = 0; i < count && list.rows() > 0; ++i) {
        QString text = list.textOf(static_cast<int>(random() % static_cast<unsigned>(list.rows())));
        // Empty rows use up a turn, so fewer than count texts may come back.
        if (text.isEmpty())
            continue;
        text.truncate(1 + static_cast<qsizetype>(random() % static_cast<unsigned>(text.size())));
        starts.push_back(random() % 2 ? text.toLower() : text.toUpper());
    }
    return starts;
}

void expectTypingFinds(const typedInto& list, const std::vector<QString>& texts, const std::string& what)
{
    ASSERT_GT(list.rows(), 0) << what;
    static quint64 stamp = 1000;
    std::mt19937 random(7);
    for (const QString& typed : texts) {
        int start = static_cast<int>(random() % static_cast<unsigned>(list.rows()));
        list.makeCurrent(start);
        // Must come before the keys, which move the current row.
        int expected = lookedFor(list, list.current(), typed);
        // Five seconds exceed Qt's default keyboard input interval of 400 ms, so a new search
        // begins; the 40 ms steps stay within it. The static stamp keeps rising across calls.
        stamp += 5000;
        for (QChar c : typed) {
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            key.setTimestamp(stamp += 40);
            QApplication::sendEvent(list.keys, &key);
        }
        EXPECT_EQ(list.current(), expected) << what << ": " << typed.toStdString() << " from " << start;
    }
}
