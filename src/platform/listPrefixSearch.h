#pragma once

#include "foundation/gstr.h"
#include "platform/icuCollator.h"

#include <QStringView>

#include <cstddef>
#include <functional>

class QLocale;

// Type-ahead in a list sorted in the order of the lists of station objects
// (listCollation): the rows whose texts start with what the user typed,
// ignoring case, found by a search over the order instead of a look at every
// row, so that each letter typed into a list of every register of a big
// station costs what a few rows do.
//
// The order puts texts together by what its first level reads in them, and
// a text that starts with the typed letters reads, there, as the typed text
// and more: the rows that may start with them are one run of the order,
// found by two binary searches, within which the first that does is looked
// for. Where the collation reads letters across the end of the typed text as
// one (Czech "ch" after a typed "c"), the row stands where that letter
// sorts, not among the rows of the typed letters, and is not found by them.
// The C locale orders by the characters' codes, ignoring case first: there
// the run holds exactly the rows that start with the typed text.
class listPrefixSearch {
public:
    explicit listPrefixSearch(const QLocale& locale);
    ~listPrefixSearch();
    listPrefixSearch(const listPrefixSearch&) = delete;
    listPrefixSearch& operator=(const listPrefixSearch&) = delete;

    // The user's locale's, as listCollation::user() sorts.
    static const listPrefixSearch& user();

    // Of count rows in the order, textAt(row) the text of each: the first
    // row at or after from whose text starts with typed (case ignored), else
    // the first before from; -1 where no row's text does.
    long find(size_t count, const std::function<gstrSlice(size_t)>& textAt, QStringView typed, size_t from) const;

private:
    struct run {
        size_t first;
        size_t end;
    };

    // The rows the order may hold the typed text's starts in.
    run runOf(size_t count, const std::function<gstrSlice(size_t)>& textAt, QStringView typed) const;
    run codesRun(size_t count, const std::function<gstrSlice(size_t)>& textAt, QStringView typed) const;
    run collatedRun(size_t count, const std::function<gstrSlice(size_t)>& textAt, QStringView typed) const;

    bool byCodes_;
    // The locale's collation at its first level alone; null in the C
    // locale, and where ICU has none, when every row is looked at.
    icuCollator firstLevel_;
};
