#include "platform/listMarks.h"

#include <QAbstractItemModel>

#include <algorithm>

namespace {

// Some of the placed things, by their places in the order, as
// visitPlacedAhead visits them.
struct placedPicks {
    const placedThings& all;
    const std::vector<uint32_t>& picked;

    size_t size() const { return picked.size(); }
    const placedThing& operator[](size_t i) const { return all[picked[i]]; }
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

void listMarks::start(size_t count, placedThings placed, std::vector<listedText> texts)
{
    reading_.emplace(reading{std::make_unique<prefixMarks>(count), std::move(placed), 0, std::move(texts),
                             std::vector<bool>(count, false), count});
}

// The rows gone through in memory's order are all read: those asked for
// ahead of their turn are among the rest.
std::vector<uint32_t> listMarks::nextRows(size_t most, size_t first, size_t end)
{
    const placedThings& placed = reading_->placed;
    size_t from = reading_->read;
    reading_->read += std::min(placed.size() - from, most);
    std::vector<uint32_t> rows;
    for (size_t k = from; k < reading_->read; ++k)
        rows.push_back(static_cast<uint32_t>(k));
    end = std::min(end, placed.size());
    bool asked = false;
    for (size_t row = first; row < end && !asked; ++row)
        asked = !reading_->marked[row];
    for (size_t k = reading_->read; asked && k < placed.size(); ++k) {
        uint32_t row = placed[k].position;
        if (row >= first && row < end && !reading_->marked[row])
            rows.push_back(static_cast<uint32_t>(k));
    }
    return rows;
}

void listMarks::mark(uint32_t row, const listedText& text, const prefixLetters& letters)
{
    if (reading_->marked[row])
        return;
    reading_->marked[row] = true;
    --reading_->left;
    reading_->marks->mark(row, text, letters);
}

// The marks once every row is read, or those of the rows asked for.
const prefixMarks* listMarks::finish(size_t first, size_t end)
{
    if (reading_->left > 0)
        return first < end ? reading_->marks.get() : nullptr;
    marks_ = std::move(reading_->marks);
    reading_.reset();
    return marks_.get();
}

// The texts are read once in the order of the rows, where they are found,
// and again in the order they lie in memory, each asked for ahead of its
// turn.
const prefixMarks* listMarks::of(size_t count, const listedTextAt& textAt, const prefixLetters& letters,
                                 size_t most, size_t first, size_t end)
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
        start(count, std::move(placed), std::move(texts));
    }
    constexpr size_t ahead = 16;
    std::vector<uint32_t> picked = nextRows(most, first, end);
    placedPicks rows{reading_->placed, picked};
    for (size_t k = 0; k < rows.size(); ++k) {
        if (k + ahead < rows.size())
            __builtin_prefetch(rows[k + ahead].address);
        if (k + 2 * ahead < rows.size())
            __builtin_prefetch(&reading_->texts[rows[k + 2 * ahead].position]);
        uint32_t row = rows[k].position;
        mark(row, reading_->texts[row], letters);
    }
    return finish(first, end);
}

// Each object's text, past the object, is asked for ahead of its turn too.
const prefixMarks* listMarks::ofHeld(size_t count, const std::function<const void*(size_t)>& holderAt,
                                     const std::function<listedText(const void*)>& textOf,
                                     const prefixLetters& letters, size_t most, size_t first, size_t end)
{
    if (marks_ && marks_->size() == count)
        return marks_.get();
    if (!reading_ || reading_->marks->size() != count)
        start(count, inAddressOrder(count, holderAt, readingPageBits), {});
    auto fetch = [&textOf](const void* holder) {
        listedText text = textOf(holder);
        __builtin_prefetch(text.data());
        return text;
    };
    std::vector<uint32_t> picked = nextRows(most, first, end);
    visitPlacedAhead(placedPicks{reading_->placed, picked}, fetch,
                     [&](size_t, uint32_t row, const listedText& text) { mark(row, text, letters); });
    return finish(first, end);
}
