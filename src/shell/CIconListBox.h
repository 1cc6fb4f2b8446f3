#pragma once

#include "foundation/gstr.h"
#include "platform/CImageList.h"
#include "platform/CUniformListView.h"
#include "platform/listMarks.h"
#include "platform/typedRows.h"

#include <QListView>
#include <QListWidget>
#include <functional>
#include <vector>

class gregister;
class gtitledObject;
class registerListModel;

// How the icon lists draw an entry: a small icon of a value type (0 alarm,
// 1 bistate, 2 digital, 3 analog, 4 string) before its text. Every entry is
// one line of one height, and like a list box the list does not scroll
// sideways: no entry need be measured, which for every register of a big
// station would be most of showing the list.
class iconListLook {
public:
    iconListLook();

    // The view draws its entries so, each with the icon that iconOf gives
    // its row (-1: none).
    void install(QListView& view, std::function<int(int row)> iconOf) const;

    int itemHeight() const { return itemHeight_; }
    int iconTop() const { return iconTop_; }
    int textIndent() const { return textIndent_; }
    const CImageList& images() const { return images_; }

private:
    int textIndent_ = 18;
    int iconTop_;
    int itemHeight_;
    CImageList images_;
};

// A list whose entries show a small icon of a value type before their text.
// Each entry carries a pointer to the object it stands for; what icon an
// object shows is asked when the entry is drawn, so a changed object shows
// its new icon.
class CIconListBox : public QListWidget {
public:
    // The type code (1 to 4) of the data object an entry's object stands
    // for; the owner knows what the entries carry.
    using typeCodeOf = std::function<int(const void* object)>;

    explicit CIconListBox(typeCodeOf typeCode = {}, QWidget* parent = nullptr);

    int addEntry(const gstrSlice& text, const void* object);
    const void* entryObject(int index) const;
    // The icon of an entry; -1 for none.
    int iconOf(int index) const;

    int itemHeight() const { return look_.itemHeight(); }
    int iconTop() const { return look_.iconTop(); }
    int textIndent() const { return look_.textIndent(); }
    const CImageList& images() const { return look_.images(); }

private:
    typeCodeOf typeCode_;
    iconListLook look_;
};

// A list of registers: each entry shows a register's title (its tag when it
// has none) after the icon of its class, a bistate register above STATUS
// showing the alarm icon. The entries are the registers themselves, their
// texts read as they are drawn, so that a list of every register of a big
// station fills, sorts and takes added registers in one step each, and
// shows laying out only the rows in sight.
//
// Sorted as the lists of station objects sort their rows: by text, in the
// user's collation ignoring case, then with case. A sorted list (setSorted)
// puts each register added before the entries of an equal text, as if they
// came one at a time.
class CRegisterListBox : public CUniformListView, public typedRows {
public:
    explicit CRegisterListBox(QWidget* parent = nullptr);

    void setSorted(bool sorted) { sorted_ = sorted; }
    int count() const;
    // Null outside the entries.
    gregister* registerAt(int row) const;
    // The entries, in the list's order.
    const std::vector<gregister*>& registers() const;
    // The registers' entries go after the others (a sorted list: to their
    // places), in one change. Returns their rows, in ascending order.
    std::vector<int> addRegisters(std::vector<gregister*> registers);
    // The same for registers that come in the list's order with their ties
    // (whether each one's text equals the one before it): they find their
    // places without their texts being read. Without ties for each, as
    // addRegisters; an empty list that does not sort what it is given keeps
    // them in the order they come in, as a sorted list's.
    std::vector<int> addListedRegisters(std::vector<gregister*> registers, const std::vector<bool>& ties);
    // The entries in the list's order.
    void sortItems();
    void clear();
    // The entries of the rows (ascending) go.
    void removeRows(const std::vector<int>& rows);
    // The row becomes current, and selected as a list box selects it.
    void setCurrentRow(int row);
    // The icon of an entry; -1 for none.
    int iconOf(int row) const;
    // Typing into a list whose entries stand in the lists' order (sorted,
    // or filled so) finds an entry by a search of that order.
    int rowStartingWith(const QString& typed, int from, int column) const override;
    bool readyForTyping() const override;

    int itemHeight() const { return look_.itemHeight(); }
    int iconTop() const { return look_.iconTop(); }
    int textIndent() const { return look_.textIndent(); }
    const CImageList& images() const { return look_.images(); }

private:
    const prefixMarks* entryMarks(size_t most, size_t first = 0, size_t end = 0) const;

    registerListModel* entries_;
    mutable listMarks marks_;
    // The entries stand in the lists' order, as sortItems leaves them.
    bool inOrder_ = true;
    iconListLook look_;
    bool sorted_ = false;
};

// The order of a register list's entries: the objects' titles (their tags
// without one) in the order of the lists of station objects (compareListed):
// -1, 0 or 1.
int compareListedTitles(const gtitledObject& a, const gtitledObject& b);
// The objects in that order, equal titles in the order they came, as a
// register list sorts its entries; with ties, whether the text of each
// equals that of the one before it.
std::vector<gtitledObject*> sortedAsListed(const std::vector<gtitledObject*>& objects,
                                           std::vector<bool>* ties = nullptr);
// For objects in that order: whether the title of each equals that of the
// one before it.
std::vector<bool> listedTies(const std::vector<gtitledObject*>& sorted);

// The icon of a register: its class code (1 bistate, 2 digital, 3 analog,
// 4 string, 0 none), 0 also for a bistate register of level ALARM or
// LATCHING ALARM.
int registerIconIndex(const gregister& reg);
