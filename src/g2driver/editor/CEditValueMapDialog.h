#pragma once

#include "foundation/gsortedList.h"
#include "platform/CDialog.h"

#include <cstdint>

class QTreeWidget;

// Edit Value Map (template 822): the translation of a source's values, one
// line per source value with the object value it becomes, sorted by either
// column. Lines are added and changed in the New Value Map Entry dialog.
// The map is replaced only on OK; Cancel leaves it as it was. The data
// objects' sources and the register sources edit their value maps here.
class CEditValueMapDialog final : public CDialog {
public:
    static constexpr int templateId = 822;
    static constexpr int listId = 1373;
    static constexpr int addId = 1004;
    static constexpr int modifyId = 1572;
    static constexpr int removeId = 1573;

    CEditValueMapDialog(gsortedList<gvalueMapEntry>& map, QWidget* parent);
    // Keeps the sort column and the column widths for the next time.
    ~CEditValueMapDialog() override;

    // For the entry dialog: the first source value no line holds, counting
    // up from one above the selected line's (the first line's when none is
    // selected); 0 for an empty list.
    uint32_t nextFreeSourceValue() const;
    // The line holding a source value, -1 when none holds it (also when
    // ignoreSelected and it is the selected line).
    int findSourceValue(uint32_t value, bool ignoreSelected) const;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    QTreeWidget& list() const;
    int selectedRow() const;
    void setSortColumn(int column);
    void sortLines();
    void insertLine(uint32_t source, uint32_t object);
    void enableButtons();
    void addEntry();
    void modifyEntry();
    void removeEntry();

    gsortedList<gvalueMapEntry>& map_;
    int sortColumn_ = 0;
    // Only a dialog that was opened has settings to keep.
    bool opened_ = false;
};

// New Value Map Entry (template 823): a source value and the object value
// it becomes. A new entry proposes the owner's next free source value for
// both; a source value another line holds asks before replacing that line.
// After OK the owner applies the two values.
class CValueMapEntryDialog final : public CDialog {
public:
    static constexpr int templateId = 823;
    static constexpr int sourceValueId = 1513;
    static constexpr int objectValueId = 1517;

    // Entry null: a new entry.
    CValueMapEntryDialog(const CEditValueMapDialog& owner, const gvalueMapEntry* entry, QWidget* parent);

    uint32_t sourceValue() const { return source_; }
    uint32_t objectValue() const { return object_; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    const CEditValueMapDialog& owner_;
    const gvalueMapEntry* entry_;
    uint32_t source_ = 0;
    uint32_t object_ = 0;
};
