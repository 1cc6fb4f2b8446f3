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

const prefixMarks* listMarks::of(size_t count, const listedTextAt& textAt,
                                 const std::function<const void*(size_t)>& placeOf, const prefixLetters& letters)
{
    if (marks_ && marks_->size() == count)
        return marks_.get();
    marks_ = std::make_unique<prefixMarks>(count);
    visitInMemoryOrder(
        count, placeOf, [](const void* place) { return place; },
        [&](size_t, uint32_t row, const void*) {
            QString held;
            marks_->mark(row, textAt(row, held), letters);
        });
    marks_->summarize();
    return marks_.get();
}
