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
const prefixMarks* listMarks::of(size_t count, const listedTextAt& textAt, const prefixLetters& letters)
{
    if (marks_ && marks_->size() == count)
        return marks_.get();
    marks_ = std::make_unique<prefixMarks>(count);
    QString held;
    constexpr size_t ahead = 16;
    for (size_t row = 0; row < count; ++row) {
        if (row + ahead < count)
            __builtin_prefetch(textAt(row + ahead, held).data());
        marks_->mark(row, textAt(row, held), letters);
    }
    marks_->summarize();
    return marks_.get();
}

// Each object's text, past the object, is asked for ahead of its turn too.
const prefixMarks* listMarks::ofHeld(size_t count, const std::function<const void*(size_t)>& holderAt,
                                     const std::function<listedText(const void*)>& textOf,
                                     const prefixLetters& letters)
{
    if (marks_ && marks_->size() == count)
        return marks_.get();
    marks_ = std::make_unique<prefixMarks>(count);
    auto fetch = [&textOf](const void* holder) {
        listedText text = textOf(holder);
        __builtin_prefetch(text.data());
        return text;
    };
    visitInMemoryOrder(count, holderAt, fetch,
                       [&](size_t, uint32_t row, const listedText& text) { marks_->mark(row, text, letters); });
    marks_->summarize();
    return marks_.get();
}
