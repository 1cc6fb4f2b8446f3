/*
 * Fills, selects and searches the rows of list widgets and combos whose items carry objects as
 * integers. Sorted insertion relies on the items already being in compareKeys order.
 */
#include "shell/portDialogItems.h"

#include "platform/CDialog.h"
#include "platform/textCodec.h"
#include "shell/CObjectListCtrl.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace portItems {

void selectRow(QListWidget& list, int row)
{
    if (row < 0 || row >= list.count()) {
        // A row out of range leaves neither a current row nor a selection.
        list.setCurrentRow(-1);
        list.clearSelection();
        return;
    }
    list.setCurrentRow(row);
}

int insertRow(QListWidget& list, int row, const gstrSlice& text, const QVariant& data)
{
    if (row < 0 || row > list.count())
        row = list.count();
    auto* item = new QListWidgetItem(toUiText(text));
    item->setData(Qt::UserRole, data);
    list.insertItem(row, item);
    return row;
}

void setRowText(QListWidget& list, int row, const gstrSlice& text)
{
    // A row outside the list has no item, and the call then does nothing.
    if (QListWidgetItem* item = list.item(row))
        item->setText(toUiText(text));
}

int insertSorted(QComboBox& combo, const gstrSlice& text, const QVariant& data)
{
    QString key = toUiText(text);
    int index = 0;
    // Equal keys are passed too, so a new item lands after its equals: B into A, B, C goes to
    // index 2.
    while (index < combo.count() && CObjectListCtrl::compareKeys(combo.itemText(index), key) <= 0)
        ++index;
    combo.insertItem(index, key, data);
    return index;
}

int insertSorted(QListWidget& list, const gstrSlice& text, const QVariant& data)
{
    QString key = toUiText(text);
    int row = 0;
    while (row < list.count() && CObjectListCtrl::compareKeys(list.item(row)->text(), key) <= 0)
        ++row;
    return insertRow(list, row, text, data);
}

int indexOfData(const QComboBox& combo, const QVariant& data)
{
    // Shared items are looked up by pointer, so the integer is turned back into one first.
    if (const CSharedListModel* shared = CSharedListModel::of(combo))
        return shared->findData(reinterpret_cast<const void*>(data.value<quintptr>()));
    for (int i = 0; i < combo.count(); ++i) {
        if (combo.itemData(i) == data)
            return i;
    }
    return -1;
}

void groupRadios(CDialog& dialog, std::initializer_list<int> ids)
{
    // The dialog owns the group and deletes it. Buttons in it exclude one another by default, and
    // ids without a button are skipped.
    auto* group = new QButtonGroup(&dialog);
    for (int id : ids) {
        if (auto* button = dialog.controlAs<QAbstractButton>(id))
            group->addButton(button);
    }
}

} // namespace portItems
