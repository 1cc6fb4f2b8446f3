/*
 * Keeps a sorted list of values with their entries and runs the buttons that add, copy, change and
 * remove rows. The list widget is the only store: each item carries its value and raw entry in two
 * data roles, and the visible text is made from them. New, duplicate and edit all pass through the
 * derived page's dialog and then placeRow, which upholds the order and the single row per value. A
 * derived page calls addList, then appendRow for its data, then connectList.
 */
#include "formats/ui/CValueListPage.h"

#include "platform/textCodec.h"
#include "shell/editNumbers.h"

#include <QByteArray>
#include <QListWidget>

namespace {

constexpr int valueRole = Qt::UserRole;
constexpr int entryRole = Qt::UserRole + 1;

} // namespace

// The row must lie between 0 and rowCount() - 1, as QListWidget gives a null item for any other.
uint32_t CValueListPage::rowValue(int row) const
{
    auto* list = controlAs<QListWidget>(listId);
    return list->item(row)->data(valueRole).toUInt();
}

gstr CValueListPage::rowEntry(int row) const
{
    QByteArray bytes = controlAs<QListWidget>(listId)->item(row)->data(entryRole).toByteArray();
    return gstr(gstrSlice(bytes.constData(), static_cast<int32_t>(bytes.size())));
}

uint32_t CValueListPage::nextFreeValue() const
{
    int count = rowCount();
    if (count == 0)
        return 0;
    int row = selectedItem(listId);
    if (row < 0)
        row = 0;
    // With rows 3, 4, 5, 9 and the first selected, value starts at 4, steps past rows 4 and 5 to 6
    // and stops at 9, so 6 is returned. The walk relies on the rows being in ascending order.
    uint32_t value = rowValue(row) + 1;
    for (++row; row < count && rowValue(row) == value; ++row)
        ++value;
    return value;
}

int CValueListPage::findValue(uint32_t value, bool ignoreSelected) const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (rowValue(row) != value)
            continue;
        // The search can end at the first match because a value has one row at most.
        return ignoreSelected && row == selectedItem(listId) ? -1 : row;
    }
    return -1;
}

void CValueListPage::addList(const char* label, int listWidth, int listHeight)
{
    addLabel(-1, label, 0, 0, listWidth, 8);
    addListBox(listId, 0, 10, listWidth, listHeight);
    int x = listWidth + 6;
    addButton(editId, "&Edit...", x, 10, 50, 14);
    addButton(deleteId, "&Delete", x, 28, 50, 14);
    addButton(duplicateId, "D&uplicate...", x, 46, 50, 14);
    addButton(newId, "Ne&w...", x, 64, 50, 14);
}

void CValueListPage::connectList()
{
    onCommand(newId, [this] { newRow(); });
    onCommand(duplicateId, [this] { duplicateRow(); });
    onCommand(editId, [this] { editRow(); });
    onCommand(deleteId, [this] { deleteRow(); });
    auto* list = controlAs<QListWidget>(listId);
    QObject::connect(list, &QListWidget::itemSelectionChanged, this, [this] { enableButtons(); });
    QObject::connect(list, &QListWidget::itemDoubleClicked, this, [this] { editRow(); });
    enableButtons();
}

void CValueListPage::appendRow(uint32_t value, const gstrSlice& entry) { insertRow(rowCount(), value, entry); }

void CValueListPage::insertRow(int row, uint32_t value, const gstrSlice& entry)
{
    gstr text;
    text.format("%u\t%s", value, shownEntry(entry));
    auto* item = new QListWidgetItem(toUiText(text));
    item->setData(valueRole, value);
    // The length is passed along so that zero bytes inside an entry survive, and a null pointer is
    // swapped for an empty string.
    item->setData(entryRole, QByteArray(entry.data() ? entry.data() : "", entry.length()));
    controlAs<QListWidget>(listId)->insertItem(row, item);
}

void CValueListPage::enableButtons()
{
    bool selected = selectedItem(listId) >= 0;
    for (int id : {editId, deleteId, duplicateId})
        enableControl(id, selected);
}

void CValueListPage::newRow()
{
    uint32_t value = 0;
    gstr entry("");
    if (runEntryDialog(value, entry, true))
        placeRow(value, entry, false);
}

void CValueListPage::duplicateRow()
{
    int row = selectedItem(listId);
    if (row < 0)
        return;
    uint32_t value = rowValue(row);
    gstr entry = rowEntry(row);
    if (runEntryDialog(value, entry, true))
        placeRow(value, entry, false);
}

void CValueListPage::editRow()
{
    int row = selectedItem(listId);
    if (row < 0)
        return;
    uint32_t value = rowValue(row);
    gstr entry = rowEntry(row);
    if (runEntryDialog(value, entry, false))
        placeRow(value, entry, true);
}

void CValueListPage::deleteRow()
{
    auto* list = controlAs<QListWidget>(listId);
    int row = selectedItem(listId);
    if (row < 0)
        return;
    // takeItem hands the item over to the caller, so it must be deleted here.
    delete list->takeItem(row);
    // The row that moves up is selected, or the new last one: deleting row 2 of three leaves two
    // rows and selects row 1.
    if (rowCount() > 0)
        selectItem(listId, row < rowCount() ? row : rowCount() - 1);
    enableButtons();
}

void CValueListPage::placeRow(uint32_t value, const gstrSlice& entry, bool replaceSelected)
{
    auto* list = controlAs<QListWidget>(listId);
    int selected = selectedItem(listId);
    // The edited row goes before the search for its value, so that search can only find another
    // row. With 1, 3, 5 and the 3 changed to 5, both 3 and the old 5 are removed and the new 5
    // goes in at row 1.
    if (replaceSelected && selected >= 0)
        delete list->takeItem(selected);
    int same = findValue(value, false);
    if (same >= 0)
        delete list->takeItem(same);
    int row = 0;
    while (row < rowCount() && rowValue(row) < value)
        ++row;
    insertRow(row, value, entry);
    selectItem(listId, row);
    enableButtons();
}
