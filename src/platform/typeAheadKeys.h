#pragma once

#include <QString>

class QAbstractItemModel;
class QAbstractItemView;
class QModelIndex;

// Letters typed into a list or a box find the first row from the one after
// the current row on whose text starts with what was typed, case ignored,
// as Qt's type-ahead finds it, with its keys, its pause that starts the
// typed text anew and its selection: but at the typing's own pace, as the
// window system stamped the keys (typedSearch), and by a search of the
// column the rows are sorted by (typedRows, else the rows' sorted runs,
// modelTextRuns) rather than by Qt's look at every row, which in a list of
// every register of a big station took longer than the user takes between
// two letters, and so started the typed text anew at each.
//
// Installs the application's filter once for each application
// (platform/keyboardRules.h), so that every list and box of every window
// keeps the rule: the program's own row lists and list boxes, Qt's list,
// tree and combo boxes and the lists combo boxes drop down.
void searchListsAsTyped();

// Text typed into the list, as a key pressed at pressedAt (0: a key without
// a stamp) types it: the row it leads to becomes current.
void typeInto(QAbstractItemView& view, const QString& text, quint64 pressedAt);

// The first enabled row at or after from, else the first before it, of the
// model's rows under root whose text in the column starts with typed: by
// the model's own search where it has one, else by its sorted runs; -1 for
// none.
int modelRowStartingWith(QAbstractItemModel& model, const QModelIndex& root, int column, const QString& typed,
                         int from);
// Reads a part of what that search will ask for (typedRows::readyForTyping);
// whether all is read.
bool modelReadyForTyping(QAbstractItemModel& model, const QModelIndex& root, int column);
