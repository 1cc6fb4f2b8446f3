#pragma once

class QString;

// A list, or the model of a list, that finds the row a typed text leads to
// itself, by the column its rows are sorted by, rather than by a look at
// each row: a list of every register of a big station finds it at the cost
// of a few rows.
class typedRows {
public:
    // The first row at or after from, else the first before it, whose text
    // in the column starts with typed, case ignored as Qt's item views
    // ignore it; -1 for none.
    virtual int rowStartingWith(const QString& typed, int from, int column) const = 0;
    // Reads a part of what the search of the rows will ask for (the marks of
    // their texts, listMarks), where it has not since they changed: a
    // moment after the list took the keyboard or a key, so that no letter
    // typed waits for it. Whether all is read.
    virtual bool readyForTyping() const = 0;

protected:
    ~typedRows() = default;
};
