/*
 * Finds the row a typed text leads to by searching a cached copy of one column, run by run. The
 * model's signals only mark the copy stale; the next search or readiness check reads it again, so
 * a burst of changes costs one read. Texts, runs and marks are rebuilt together, and the marks
 * pair with the runs by position.
 */
#include "platform/modelTextRuns.h"

#include "platform/listPrefixSearch.h"
#include "platform/sortedItems.h"

#include <QAbstractItemModel>

// Being the model's child lets of() find the object again and ends its life with the model's.
modelTextRuns::modelTextRuns(QAbstractItemModel& model, int column, const QModelIndex& root)
    : QObject(&model), model_(model), column_(column), root_(root)
{
    auto changed = [this] { stale_ = true; };
    connect(&model, &QAbstractItemModel::modelReset, this, changed);
    connect(&model, &QAbstractItemModel::layoutChanged, this, changed);
    connect(&model, &QAbstractItemModel::rowsInserted, this, changed);
    connect(&model, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(&model, &QAbstractItemModel::rowsMoved, this, changed);
    connect(&model, &QAbstractItemModel::dataChanged, this, changed);
}

modelTextRuns& modelTextRuns::of(QAbstractItemModel& model, int column, const QModelIndex& root)
{
    for (QObject* child : model.children()) {
        auto* runs = dynamic_cast<modelTextRuns*>(child);
        if (runs && runs->column_ == column && runs->root_ == root)
            return *runs;
    }
    return *new modelTextRuns(model, column, root);
}

// Each row whose text goes before the one before it in the lists' order
// starts a run.
void modelTextRuns::read()
{
    stale_ = false;
    texts_.clear();
    runs_.clear();
    const listCollation& order = listCollation::user();
    int count = model_.rowCount(root_);
    for (int row = 0; row < count; ++row) {
        texts_.push_back(model_.index(row, column_, root_).data(Qt::DisplayRole).toString());
        size_t at = texts_.size() - 1;
        // Equal texts stay in one run, as only a strictly greater predecessor breaks it: B, A, C,
        // C, B gives the runs 0 to 1, 1 to 4 and 4 to 5, ends excluded.
        if (at == 0 || order.compare(texts_[at - 1], texts_[at]) > 0)
            runs_.push_back({at, at + 1});
        else
            runs_.back().end = at + 1;
    }
    marks_ = std::vector<listMarks>(runs_.size());
}

const prefixMarks* modelTextRuns::marksOf(size_t runAt, size_t most, size_t first, size_t end)
{
    const run& r = runs_[runAt];
    auto textAt = [&](size_t row, QString&) -> listedText { return QStringView(texts_[r.first + row]); };
    return marks_[runAt].of(r.end - r.first, textAt, listPrefixSearch::user().letters(), most, first, end);
}

long modelTextRuns::firstIn(size_t runAt, const QString& typed, size_t from)
{
    const run& r = runs_[runAt];
    auto textAt = [&](size_t row, QString&) -> listedText { return QStringView(texts_[r.first + row]); };
    // The search counts rows from the run's start, so r.first is added back to give the model's
    // row.
    long found = listPrefixSearch::user().first(r.end - r.first, textAt, typed, from,
                                                [this, runAt](size_t first, size_t end) { return marksOf(runAt, 0, first, end); });
    return found < 0 ? -1 : static_cast<long>(r.first) + found;
}

// The texts at once, the marks of their runs a part at a time.
bool modelTextRuns::readyForTyping()
{
    if (stale_)
        read();
    for (size_t at = 0; at < runs_.size(); ++at) {
        // A null result ends this call with false; the next call starts over at the first run.
        if (!marksOf(at, listMarks::partRows))
            return false;
    }
    return true;
}

// The runs are met as a look at each row from from on meets them, and then
// from the first.
int modelTextRuns::rowStartingWith(const QString& typed, int from)
{
    if (stale_)
        read();
    auto start = static_cast<size_t>(std::max(from, 0));
    for (size_t at = 0; at < runs_.size(); ++at) {
        // From row 5, with runs 0 to 3 and 3 to 8, the first is skipped and the second searched
        // from its row 2.
        if (runs_[at].end <= start)
            continue;
        long found = firstIn(at, typed, start > runs_[at].first ? start - runs_[at].first : 0);
        if (found >= 0)
            return static_cast<int>(found);
    }
    // Runs that begin at or after start were already searched whole. The one holding start is
    // searched again from its top, for the rows before start.
    for (size_t at = 0; at < runs_.size() && runs_[at].first < start; ++at) {
        long found = firstIn(at, typed, 0);
        if (found >= 0)
            return static_cast<int>(found);
    }
    return -1;
}
