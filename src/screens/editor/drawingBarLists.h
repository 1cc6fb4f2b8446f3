#pragma once

#include "foundation/gstr.h"
#include "platform/sharedListModel.h"

#include <memory>
#include <vector>

class gregister;

// The station's defined registers as the register lists of the drawing-
// properties bar show them: by title, ignoring case, equal titles in the
// register table's order; each item's object is its register. Made when a
// list first needs it, then kept up to date one register at a time, so that
// a register added, changed or deleted costs a search rather than a sort of
// every register of the station. The bar keeps one for all its panes.
class drawingRegisterList {
public:
    bool isMade() const { return items_ != nullptr; }
    // The items, made from the station's registers when they are not.
    sharedItems items();
    // Holds no register until dropped: the station is closing.
    void makeEmpty();
    // Made again when next needed.
    void drop();

    // The register (defined, in the register table) goes in at its place:
    // the item's index, -1 when the list is not made.
    int insert(gregister& reg);
    // The register's item, listed under the title, goes: its index, -1 when
    // the list is not made or has no such item.
    int remove(const gregister& reg, const gstrSlice& title);
    // Many registers at once: those leaving (about to be deleted, or
    // renamed) go, and those entering (defined ones: added, or renamed) go
    // in at their places, each found by a search and all put in by one pass
    // over the items rather than one for each. Nothing where the list is
    // not made.
    void replace(const std::vector<gregister*>& leaving, const std::vector<gregister*>& entering);

private:
    void removeAll(std::vector<const void*> leaving);
    void insertAll(const std::vector<gregister*>& entering);
    // Where the register goes under the text: after the items of an equal
    // title that the table walks before it.
    size_t placeOf(const QString& text, const gregister& reg) const;


    std::shared_ptr<std::vector<sharedItem>> items_;
};

// The images of the image library as the image lists of the bar show them:
// by name, ignoring case; each item's object is its image. Made when a list
// first needs it after a change of the library.
class drawingImageList {
public:
    // The items, made from the library when they are not.
    sharedItems items();
    // Made again when next needed.
    void drop() { items_.reset(); }

private:
    sharedItems items_;
};

// What the panes of the bar list from the station, made once for all of
// them.
struct drawingBarLists {
    drawingRegisterList registers;
    drawingImageList images;
};
