#include "platform/listMarks.h"

#include "platform/memoryOrder.h"

#include <QAbstractItemModel>

void listMarks::follow(QAbstractItemModel& model, QObject& owner)
{
    auto dropped = [this] { drop(); };
    QObject::connect(&model, &QAbstractItemModel::modelReset, &owner, dropped);
    QObject::connect(&model, &QAbstractItemModel::layoutChanged, &owner, dropped);
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, &owner, dropped);
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &owner, dropped);
    QObject::connect(&model, &QAbstractItemModel::rowsMoved, &owner, dropped);
    QObject::connect(&model, &QAbstractItemModel::dataChanged, &owner, dropped);
}

// Rows read in their order have their texts asked for well ahead of their
// turn, so that the reads of many overlap.
const prefixMarks* listMarks::of(size_t count, const listedTextAt& textAt, const prefixLetters& letters,
                                 const std::function<const void*(size_t)>& placeOf)
{
    if (marks_ && marks_->size() == count)
        return marks_.get();
    marks_ = std::make_unique<prefixMarks>(count);
    QString held;
    if (placeOf) {
        visitInMemoryOrder(
            count, placeOf, [](const void* place) { return place; },
            [&](size_t, uint32_t row, const void*) { marks_->mark(row, textAt(row, held), letters); });
    } else {
        constexpr size_t ahead = 16;
        for (size_t row = 0; row < count; ++row) {
            if (row + ahead < count)
                __builtin_prefetch(textAt(row + ahead, held).data());
            marks_->mark(row, textAt(row, held), letters);
        }
    }
    marks_->summarize();
    return marks_.get();
}
