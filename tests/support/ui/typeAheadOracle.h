#pragma once

#include <QString>

#include <functional>
#include <string>
#include <vector>

class QAbstractItemView;
class QComboBox;
class QWidget;

// A list or box as the user types into it: where the keys go, the text of
// each row, and the current row, read and set.
struct typedInto {
    QWidget* keys;
    std::function<QString(int)> textOf;
    std::function<int()> rows;
    std::function<int()> current;
    std::function<void(int)> makeCurrent;
};

typedInto typedIntoView(QAbstractItemView& view);
typedInto typedIntoCombo(QComboBox& combo);
// The list a combo box drops down, as its keys reach it.
typedInto typedIntoDroppedDown(QComboBox& combo);

// The row a look at every row leads each letter typed from the current row
// to: the first, from the row after the current one when the typing began,
// whose text starts with all typed so far, case ignored as Qt's item views
// ignore it; for a letter typed over and over that no row starts with so,
// the next row that starts with the letter; the current row stays where no
// row is found.
int lookedFor(const typedInto& list, int current, const QString& typed);

// The first letters of some rows' texts, some typed in small letters, some
// in capitals.
std::vector<QString> startsOfRows(const typedInto& list, size_t count, unsigned seed);

// Each text typed at a user's pace (keys stamped 40 ms apart, each text
// after a pause) from a row of the list leads where a look at every row
// leads it.
void expectTypingFinds(const typedInto& list, const std::vector<QString>& texts, const std::string& what);
