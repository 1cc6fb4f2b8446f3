#include "platform/listMarks.h"

#include <QAbstractItemModel>

#include <algorithm>

namespace {

// A part of the placed things, as visitPlacedAhead visits them.
struct placedPart {
    const placedThings& all;
    size_t first;
    size_t count;

    size_t size() const { return count; }
    const placedThing& operator[](size_t i) const { return all[first + i]; }
};

} // namespace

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

void listMarks::drop()
{
    marks_.reset();
    reading_.reset();
}

// The marks once every row is read.
const prefixMarks* listMarks::finish(size_t count)
{
    if (reading_->read < count)
        return nullptr;
    marks_ = std::move(reading_->marks);
    marks_->summarize();
    reading_.reset();
    return marks_.get();
}

// The texts are read once in the order of the rows, where they are found,
// and again in the order they lie in memory, each asked for ahead of its
// turn.
const prefixMarks* listMarks::of(size_t count, const listedTextAt& textAt, const prefixLetters& letters,
                                 size_t most)
{
    if (marks_ && marks_->size() == count)
        return marks_.get();
    if (!reading_ || reading_->marks->size() != count) {
        QString held;
        std::vector<listedText> texts;
        texts.reserve(count);
        for (size_t row = 0; row < count; ++row)
            texts.push_back(textAt(row, held));
        placedThings placed =
            inAddressOrder(count, [&texts](size_t row) { return texts[row].data(); }, readingPageBits);
        reading_.emplace(reading{std::make_unique<prefixMarks>(count), std::move(placed), 0, std::move(texts)});
    }
    constexpr size_t ahead = 16;
    const placedThings& placed = reading_->placed;
    size_t end = std::min(count, reading_->read + std::min(most, count));
    for (size_t k = reading_->read; k < end; ++k) {
        if (k + ahead < count)
            __builtin_prefetch(placed[k + ahead].address);
        if (k + 2 * ahead < count)
            __builtin_prefetch(&reading_->texts[placed[k + 2 * ahead].position]);
        uint32_t row = placed[k].position;
        reading_->marks->mark(row, reading_->texts[row], letters);
    }
    reading_->read = end;
    return finish(count);
}

// Each object's text, past the object, is asked for ahead of its turn too.
const prefixMarks* listMarks::ofHeld(size_t count, const std::function<const void*(size_t)>& holderAt,
                                     const std::function<listedText(const void*)>& textOf,
                                     const prefixLetters& letters, size_t most)
{
    if (marks_ && marks_->size() == count)
        return marks_.get();
    if (!reading_ || reading_->marks->size() != count)
        reading_.emplace(
            reading{std::make_unique<prefixMarks>(count), inAddressOrder(count, holderAt, readingPageBits), 0, {}});
    auto fetch = [&textOf](const void* holder) {
        listedText text = textOf(holder);
        __builtin_prefetch(text.data());
        return text;
    };
    size_t first = reading_->read;
    size_t part = std::min(count - first, std::min(most, count));
    visitPlacedAhead(placedPart{reading_->placed, first, part}, fetch,
                     [&](size_t, uint32_t row, const listedText& text) { reading_->marks->mark(row, text, letters); });
    reading_->read = first + part;
    return finish(count);
}
