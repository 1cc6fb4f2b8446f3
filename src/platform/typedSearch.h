#pragma once

#include <QElapsedTimer>
#include <QString>

#include <functional>

class QObject;

// What the user typed into a list or a box to find a row by its text, and
// where that search began: the text typed so far, the row after the
// current one when the typing began. A letter adds to the text, or starts
// it again after a pause, by the user's pace: the time between the key
// presses as the window system stamped them, or, for a key without a stamp,
// the time since the last search ended, so that a slow search never cuts
// short what was typed during it. A letter typed over and over where no row
// starts with the letters goes on to the next row that starts with the
// letter.
class typedSearch {
public:
    // rowFrom(text, from): the first row at or after from, else the first
    // before it, whose text starts with text (case ignored); -1 for none.
    using rowFinder = std::function<int(const QString& text, int from)>;

    // The search of a list or box, kept with it.
    static typedSearch& of(QObject& list);

    // The text of a key typed into a list of count rows whose current row is
    // current (-1 for none), pressed at pressedAt (0: not stamped): the row
    // it leads to, -1 for none.
    int type(const QString& text, quint64 pressedAt, int current, int count, const rowFinder& rowFrom);

private:
    QString typed_;
    int from_ = 0;
    quint64 lastPressedAt_ = 0;
    QElapsedTimer searchEnded_;
};
