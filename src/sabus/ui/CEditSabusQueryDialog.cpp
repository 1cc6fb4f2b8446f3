/*
 * Edits the response data of a SABus query on clones owned by items_. fillOwnFields clones the
 * source query's items into the list, the handlers add to or change that list, checkOwnFields
 * refuses an empty one, and storeOwnFields moves the clones into the target query.
 * makeResponseDataDialog picks the dialog for an item; whether it gets a target decides between
 * changing that item and making a new one.
 */
#include "sabus/ui/CEditSabusQueryDialog.h"

#include "platform/modalRun.h"
#include "sabus/gsabusRequest.h"
#include "sabus/gsabusRequestBody.h"
#include "sabus/gsabusResponseData.h"
#include "sabus/ui/COtherResponseDataDialogs.h"
#include "sabus/ui/CRegisterValueDialogs.h"
#include "sabus/ui/CSabusTypeChoiceDialogs.h"

namespace {

constexpr int newCaption = 10238;
constexpr int addResponseData = 10456;

} // namespace

// Called with the chooser's number as well as with an item's getKind(), so a new kind needs a case
// here and a chooser entry at the matching position.
std::unique_ptr<CResponseDataDialog> makeResponseDataDialog(int kind, const gsabusResponseData* source,
                                                            gsabusResponseData* target, QWidget* parent)
{
    switch (kind) {
    case gsabusResponseData::registerStatus:
        return std::make_unique<CEditRegisterStateResponseDataDialog>(source, target, parent);
    case gsabusResponseData::digitalNumber:
        return std::make_unique<CEditDigitalRegisterNumberResponseDataDialog>(source, target, parent);
    case gsabusResponseData::digitalStrings:
        return std::make_unique<CEditDigitalRegisterStringsResponseDataDialog>(source, target, parent);
    case gsabusResponseData::analogNumber:
        return std::make_unique<CEditAnalogRegisterResponseDataDialog>(source, target, parent);
    case gsabusResponseData::stringValue:
        return std::make_unique<CEditStringRegisterResponseDataDialog>(source, target, parent);
    case gsabusResponseData::bitField:
        return std::make_unique<CEditRegisterStatusBitsResponseDataDialog>(source, target, parent);
    case gsabusResponseData::processor:
        return std::make_unique<CEditProcessorResponseDataDialog>(source, target, parent);
    case gsabusResponseData::fixedString:
        return std::make_unique<CEditFixedStringResponseDataDialog>(source, target, parent);
    default: return nullptr;
    }
}

CEditSabusQueryDialog::CEditSabusQueryDialog(gsabusRequest* source, gsabusRequest* target, QWidget* parent)
    : CSabusRequestDialog(templateId, "Edit SABus Query", newCaption, source, target, parent)
{
    addLabel(-1, "&Response data:", 7, 123, 80, 8);
    auto* list = addListBox(itemsId, 7, 133, 255, 100);
    addButton(newItemId, "Ne&w...", 267, 133, 56, 14);
    addButton(editItemId, "&Edit...", 267, 150, 56, 14);
    addButton(duplicateItemId, "D&uplicate...", 267, 167, 56, 14);
    addButton(deleteItemId, "&Delete", 267, 184, 56, 14);
    // New is left out of the ids, as it needs no selected entry; Edit, Duplicate and Delete do.
    items_.attach(*this, list, {editItemId, duplicateItemId, deleteItemId}, editItemId);
    onCommand(newItemId, [this] { OnNewItem(); });
    onCommand(editItemId, [this] { OnEditItem(); });
    onCommand(duplicateItemId, [this] { OnDuplicateItem(); });
    // Delete opens no dialog, so the list does the work directly.
    onCommand(deleteItemId, [this] { items_.deleteSelected(); });
}

bool CEditSabusQueryDialog::fillOwnFields()
{
    gsabusQuery* query = source() ? source()->getQuery() : nullptr;
    // A null query ends the loop before its first round, so a new request starts with an empty
    // list and the dialog still opens.
    for (int i = 0; query && i < query->itemCount(); ++i)
        items_.append(query->getItem(i)->clone(), query->getItem(i)->describe());
    return true;
}

bool CEditSabusQueryDialog::checkOwnFields()
{
    // Covers both a new query that was given no items and an existing one whose items have all
    // been deleted. The false result comes after the message and leaves the fields untouched.
    if (items_.count() != 0)
        return true;
    messageBox(addResponseData, gbuttons::ok);
    return false;
}

void CEditSabusQueryDialog::storeOwnFields(gsabusRequest& target)
{
    gsabusQuery* query = target.getQuery();
    // An item deleted in the dialog is merely missing from the list; it leaves the query because
    // everything is cleared before the list's items are added.
    query->clearItems();
    // Ownership moves from the list to the query, so the clones are not copied again and the list
    // no longer has them afterwards.
    for (auto& item : items_.takeAll())
        query->addItem(std::move(item));
}

void CEditSabusQueryDialog::OnNewItem()
{
    CSelectResponseDataTypeDialog choice(this);
    if (choice.DoModal() != IDOK)
        return;
    // One is added because the chooser starts at 0 and the kinds at 1: choice 2 opens the dialog
    // of kind 3. Without source and target the fields start empty and OK makes a new item.
    std::unique_ptr<CResponseDataDialog> dialog = makeResponseDataDialog(choice.choice() + 1, nullptr, nullptr, this);
    if (!dialog || dialog->DoModal() != IDOK)
        return;
    std::unique_ptr<gsabusResponseData> item = dialog->takeCreated();
    // The text must be read while item still owns the object; the next call moves it away.
    gstr text = item->describe();
    items_.insertAfterSelected(std::move(item), text);
}

void CEditSabusQueryDialog::OnEditItem()
{
    int row = items_.selected();
    gsabusResponseData* item = items_.at(row);
    if (!item)
        return;
    // The item is both source and target, so its own values are shown and then overwritten on OK.
    // It is a clone, so the query does not change yet; only the row's text has to be renewed.
    std::unique_ptr<CResponseDataDialog> dialog = makeResponseDataDialog(item->getKind(), item, item, this);
    if (dialog && dialog->DoModal() == IDOK)
        items_.refreshRow(row, item->describe());
}

void CEditSabusQueryDialog::OnDuplicateItem()
{
    gsabusResponseData* item = items_.selectedObject();
    if (!item)
        return;
    // Without a target the dialog starts from the selected item's values but puts the result in a
    // new one, and Cancel adds nothing.
    std::unique_ptr<CResponseDataDialog> dialog = makeResponseDataDialog(item->getKind(), item, nullptr, this);
    if (!dialog || dialog->DoModal() != IDOK)
        return;
    // A dialog given a target changes it and makes nothing: then there is
    // no copy to add.
    std::unique_ptr<gsabusResponseData> copy = dialog->takeCreated();
    if (!copy)
        return;
    gstr text = copy->describe();
    items_.insertAfterSelected(std::move(copy), text);
}
