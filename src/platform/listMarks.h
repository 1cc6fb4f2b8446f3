#pragma once

#include "platform/listedText.h"
#include "platform/memoryOrder.h"
#include "platform/prefixMarks.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAbstractItemModel;
class QObject;
class prefixLetters;

// The marks of a list's rows (prefixMarks), made from every row's text read
// in the order the texts lie in memory, and dropped when the rows change.
// They may be read a part at a time, so that reading those of a list of
// every register of a big station while the user waits for nothing never
// holds up what the user does next; a search that asks for them reads the
// rest at once.
class listMarks {
public:
    // Rows read at the most by a part.
    static constexpr size_t partRows = 65536;

    // Dropped at every change of the model's rows or of their texts, while
    // owner lives.
    void follow(QAbstractItemModel& model, QObject& owner);
    void drop();

    // The marks of count rows, textAt the text of each, read as far as
    // most rows more; null while some are left.
    const prefixMarks* of(size_t count, const listedTextAt& textAt, const prefixLetters& letters,
                          size_t most = SIZE_MAX);
    // The same of rows whose texts objects hold: holderAt(row) the object
    // of a row, textOf(object) its text.
    const prefixMarks* ofHeld(size_t count, const std::function<const void*(size_t)>& holderAt,
                              const std::function<listedText(const void*)>& textOf, const prefixLetters& letters,
                              size_t most = SIZE_MAX);

private:
    // The marks being read: the rows in the order of what they are read
    // from in memory, how many are read, and the texts of rows a list gave
    // by their places.
    struct reading {
        std::unique_ptr<prefixMarks> marks;
        placedThings placed;
        size_t read = 0;
        std::vector<listedText> texts;
    };

    const prefixMarks* finish(size_t count);

    std::unique_ptr<prefixMarks> marks_;
    std::optional<reading> reading_;
};
