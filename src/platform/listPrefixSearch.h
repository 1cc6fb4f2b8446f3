#pragma once

#include "platform/prefixLetters.h"
#include "platform/listedText.h"

#include <QStringView>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class QLocale;
class prefixMarks;

// Type-ahead in a list sorted in the order of the lists of station objects
// (listCollation): the first row whose text starts with what the user
// typed, case ignored as Qt's item views ignore it, found by searches over
// the order instead of a look at every row, so that each letter typed into a
// list of every register of a big station costs what a few rows do.
//
// The order puts texts together by what its first level reads in them: the
// rows that start with the typed text stand where the typed text's first
// weights do, or, where the collation reads some of its letters otherwise
// in another case (Turkish "I" goes with the dotless i, Danish "aA" is two
// letters where "aa" is one) or joins its last letters with the next ones
// into one (Czech "ch" after a typed "c"), where those readings' weights
// do: each such run is found by two binary searches, and within it the
// first row that starts with the typed text. Rows there that the first
// level reads alike but that differ in an accent, or in a character it
// passes over, are passed over by their marks (prefixMarks) once a run
// shows many of them: those of the rows of the run, where the list has
// not read all yet. The C locale orders by the characters' codes, ignoring
// case first: there the run holds exactly the rows that start with the
// typed text.
class listPrefixSearch {
public:
    explicit listPrefixSearch(const QLocale& locale);
    listPrefixSearch(const listPrefixSearch&) = delete;
    listPrefixSearch& operator=(const listPrefixSearch&) = delete;

    // The user's locale's, as listCollation::user() sorts.
    static const listPrefixSearch& user();

    const prefixLetters& letters() const { return letters_; }

    // The marks of a list's rows, those of the rows from first to before
    // end at least, made when first asked for; null where the list has
    // none to give.
    using marksOf = std::function<const prefixMarks*(size_t first, size_t end)>;

    // Of count rows in the order, textAt(row) the text of each: the first
    // row at or after from whose text starts with typed, else the first
    // before from; -1 where no row's text does.
    long find(size_t count, const listedTextAt& textAt, QStringView typed, size_t from,
              const marksOf& marks = {}) const;
    // The same without the rows before from.
    long first(size_t count, const listedTextAt& textAt, QStringView typed, size_t from,
               const marksOf& marks = {}) const;

private:
    struct run {
        size_t first;
        size_t end;
    };
    class reader;
    class runScan;
    struct reading;

    run codesRun(const reader& rows, const std::vector<uint8_t>& typedClasses) const;
    run keyedRun(const reader& rows, run within, const std::string& key) const;
    // The texts the typed one's characters may be, each as the collation
    // reads it: the readings it may take in each case, those with a letter
    // joined past its end, each with the run of rows it leads to.
    std::vector<run> readingRuns(const reader& rows, const std::vector<uint8_t>& typedClasses) const;
    std::vector<reading> readOn(const reader& rows, const std::vector<reading>& readings, uint8_t foldClass) const;
    bool settle(reading& r) const;
    std::vector<run> endRuns(const reader& rows, const reading& r) const;

    prefixLetters letters_;
};
