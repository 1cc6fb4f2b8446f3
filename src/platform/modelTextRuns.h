#pragma once

#include "platform/listMarks.h"

#include <QObject>
#include <QPersistentModelIndex>
#include <QString>

#include <vector>

class QAbstractItemModel;

// The rows of a model that has no search of its own (typedRows), as
// type-ahead reads them: the texts of a column, read once until the model
// changes, in runs of rows that each stand in the order of the lists of
// station objects, each searched by that order (listPrefixSearch). A box
// filled sorted after items of its own is two such runs, and finds a typed
// text at the cost of a few rows whatever its size; the rows of a box in no
// order are each a run of their own, looked at one by one.
class modelTextRuns final : public QObject {
public:
    // The runs of the model's rows under root in the column, kept with the
    // model.
    static modelTextRuns& of(QAbstractItemModel& model, int column, const QModelIndex& root);

    // As typedRows::rowStartingWith and readyForTyping.
    int rowStartingWith(const QString& typed, int from);
    bool readyForTyping();

private:
    struct run {
        size_t first;
        size_t end;
    };

    modelTextRuns(QAbstractItemModel& model, int column, const QModelIndex& root);
    void read();
    const prefixMarks* marksOf(size_t runAt, size_t most, size_t first = 0, size_t end = 0);
    // The first row of the run at or after from that starts with typed;
    // -1 for none.
    long firstIn(size_t runAt, const QString& typed, size_t from);

    QAbstractItemModel& model_;
    int column_;
    QPersistentModelIndex root_;
    bool stale_ = true;
    std::vector<QString> texts_;
    std::vector<run> runs_;
    std::vector<listMarks> marks_;
};
