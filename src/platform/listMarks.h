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
// holds up what the user does next; a search that asks for them before
// the last part reads only those of the rows it passes over.
class listMarks {
public:
    // Rows read at the most by a part.
    static constexpr size_t partRows = 65536;

    // Dropped at every change of the model's rows or of their texts, while
    // owner lives.
    void follow(QAbstractItemModel& model, QObject& owner);
    void drop();

    // The marks of count rows, textAt the text of each, read as far as
    // most rows more and, where first is before end, those of the rows
    // from first to before end; null while some are left but where such
    // rows were asked for: then the marks of those rows, and of any rows
    // read before.
    const prefixMarks* of(size_t count, const listedTextAt& textAt, const prefixLetters& letters,
                          size_t most = SIZE_MAX, size_t first = 0, size_t end = 0);
    // The same of rows whose texts objects hold: holderAt(row) the object
    // of a row, textOf(object) its text.
    const prefixMarks* ofHeld(size_t count, const std::function<const void*(size_t)>& holderAt,
                              const std::function<listedText(const void*)>& textOf, const prefixLetters& letters,
                              size_t most = SIZE_MAX, size_t first = 0, size_t end = 0);

private:
    // The marks being read: the rows in the order of what they are read
    // from in memory, how many of them are gone through, the texts of rows
    // a list gave by their places, and which rows are read, a search's
    // ahead of their turn, and how many are not.
    struct reading {
        std::unique_ptr<prefixMarks> marks;
        placedThings placed;
        size_t read = 0;
        std::vector<listedText> texts;
        std::vector<bool> marked;
        size_t left = 0;
    };

    void start(size_t count, placedThings placed, std::vector<listedText> texts);
    // The places in the order of memory of the next most rows, and of the
    // rows not read yet from first to before end, in that order too.
    std::vector<uint32_t> nextRows(size_t most, size_t first, size_t end);
    void mark(uint32_t row, const listedText& text, const prefixLetters& letters);
    const prefixMarks* finish(size_t first, size_t end);

    std::unique_ptr<prefixMarks> marks_;
    std::optional<reading> reading_;
};
