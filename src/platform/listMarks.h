#pragma once

#include "platform/listedText.h"
#include "platform/prefixMarks.h"

#include <functional>
#include <memory>

class QAbstractItemModel;
class QObject;
class prefixLetters;

// The marks of a list's rows (prefixMarks), made when a search first asks
// for them, from every row's text read in the order the texts lie in
// memory, and dropped when the rows change.
class listMarks {
public:
    // Dropped at every change of the model's rows or of their texts, while
    // owner lives.
    void follow(QAbstractItemModel& model, QObject& owner);
    void drop() { marks_.reset(); }

    // The marks of count rows, textAt the text of each, read in the order
    // of the rows.
    const prefixMarks* of(size_t count, const listedTextAt& textAt, const prefixLetters& letters);
    // The same of rows whose texts objects hold (holderAt(row) the object
    // of a row, textOf(object) its text), read in the order the objects lie
    // in memory.
    const prefixMarks* ofHeld(size_t count, const std::function<const void*(size_t)>& holderAt,
                              const std::function<listedText(const void*)>& textOf, const prefixLetters& letters);

private:
    std::unique_ptr<prefixMarks> marks_;
};
