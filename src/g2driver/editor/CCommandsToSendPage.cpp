/*
 * Shows a sequence of commands as list rows, each with an untyped item pointer that the derived
 * page knows how to edit, describe and delete. The base class handles the buttons, selection and
 * row order and reaches the items through runEditor, describeItem and deleteItem. In the driver
 * page, fill turns a sequence into rows holding copies, the user changes those rows, and collect
 * passes the requests on to a sequence. A row whose pointer has been cleared no longer owns
 * anything and is skipped when items are deleted.
 */
#include "g2driver/editor/CCommandsToSendPage.h"

#include "g2driver/editor/CEditInitializationCommandDialog.h"
#include "platform/selectedRows.h"
#include "ports/gcommandRequest.h"
#include "ports/gcommandSequence.h"
#include "ports/gcommandSequenceEntry.h"
#include "resources/stringTable.h"
#include "shell/portDialogItems.h"

#include <QListWidget>
#include <memory>

// --- the shared page ---

CCommandsToSendPageBase::CCommandsToSendPageBase() : CDialog(templateId)
{
    setDialogSize(262, 92);
    addLabel(-1, "&Commands to send:", 0, 2, 70, 8);
    addLabel(descriptionId, "", 72, 2, 188, 8);
    list_ = addListBox(listId, 0, 12, 205, 78);
    addButton(editId, "&Edit...", 210, 12, 50, 14);
    addButton(deleteId, "De&lete", 210, 28, 50, 14);
    addButton(duplicateId, "D&uplicate", 210, 44, 50, 14);
    addButton(newId, "&New...", 210, 60, 50, 14);
    enableRowButtons(false);
    onCommand(newId, [this] { OnNew(); });
    onCommand(editId, [this] { OnEdit(); });
    onCommand(duplicateId, [this] { OnDuplicate(); });
    onCommand(deleteId, [this] { OnDelete(); });
    QObject::connect(list_, &QListWidget::itemDoubleClicked, this, [this] { OnEdit(); });
    QObject::connect(list_, &QListWidget::itemSelectionChanged, this,
                     [this] { enableRowButtons(selectedRowOf(*list_) >= 0); });
}

void CCommandsToSendPageBase::create(int placeholderId, int descriptionTextId, CDialog& parent)
{
    // Qt hides a widget when its parent changes, which is why show() is needed at the end.
    setParent(&parent, Qt::Widget);
    if (QWidget* placeholder = parent.control(placeholderId)) {
        move(placeholder->pos());
        QWidget::setTabOrder(placeholder, this);
    }
    setControlText(descriptionId, stringTableText(descriptionTextId));
    ensureInitialized();
    show();
}

int CCommandsToSendPageBase::rowCount() const { return list_->count(); }

gstr CCommandsToSendPageBase::rowText(int row) const { return itemText(listId, row); }

void CCommandsToSendPageBase::enableRowButtons(bool enable)
{
    for (int id : {editId, deleteId, duplicateId})
        enableControl(id, enable);
}

void* CCommandsToSendPageBase::itemAt(int row) const { return portItems::at<void>(*list_, row); }

// Drops the pointer without deleting the item; the row and its text stay in the list.
void CCommandsToSendPageBase::clearItemAt(int row)
{
    if (QListWidgetItem* item = list_->item(row))
        item->setData(Qt::UserRole, portItems::data<void>(nullptr));
}

// A row of -1 means the end of the list. The helper returns the row really used, and that one is
// selected.
void CCommandsToSendPageBase::insertRow(int row, void* item)
{
    row = portItems::insertRow(*list_, row, describeItem(item), portItems::data(item));
    portItems::selectRow(*list_, row);
    enableRowButtons(true);
}

// Used for bulk filling, so unlike insertRow it leaves the selection and the buttons alone.
void CCommandsToSendPageBase::appendRow(void* item)
{
    portItems::insertRow(*list_, -1, describeItem(item), portItems::data(item));
}

void CCommandsToSendPageBase::removeAllRows()
{
    list_->setUpdatesEnabled(false);
    for (int row = 0; row < list_->count(); ++row) {
        if (void* item = itemAt(row))
            deleteItem(item);
    }
    list_->clear();
    list_->setUpdatesEnabled(true);
    enableRowButtons(false);
}

// The new row goes right below the selected one: with row 2 selected it becomes row 3. With no
// selection, -1 puts it at the end.
void CCommandsToSendPageBase::OnNew()
{
    int selected = selectedRowOf(*list_);
    void* made = nullptr;
    if (runEditor(nullptr, nullptr, made))
        insertRow(selected >= 0 ? selected + 1 : -1, made);
}

void CCommandsToSendPageBase::OnEdit()
{
    int row = selectedRowOf(*list_);
    void* item = itemAt(row);
    void* made = nullptr;
    // The item is both start and edited object, so it is changed in place. The row keeps its
    // pointer and only its text needs refreshing; made is not used.
    if (!item || !runEditor(item, item, made))
        return;
    portItems::setRowText(*list_, row, describeItem(item));
    portItems::selectRow(*list_, row);
}

void CCommandsToSendPageBase::OnDuplicate()
{
    int row = selectedRowOf(*list_);
    void* item = itemAt(row);
    void* made = nullptr;
    // Without an edited object the editor makes a separate item, so the original row keeps its
    // own. The copy lands directly below it.
    if (item && runEditor(item, nullptr, made))
        insertRow(row + 1, made);
}

void CCommandsToSendPageBase::OnDelete()
{
    int row = selectedRowOf(*list_);
    void* item = itemAt(row);
    if (!item)
        return;
    deleteItem(item);
    // takeItem hands the row object to the caller, so it has to be deleted here, separately from
    // the item it pointed to.
    delete list_->takeItem(row);
    // The row that moved up is selected, or the new last one: deleting row 2 of 3 leaves 2 rows,
    // and min(2, 1) selects row 1.
    portItems::selectRow(*list_, std::min(row, list_->count() - 1));
    if (list_->count() == 0)
        enableRowButtons(false);
}

// --- the driver page ---

namespace {

gcommandRequest* requestOf(const void* item)
{
    return static_cast<gcommandRequest*>(const_cast<void*>(item));
}

} // namespace

CCommandsToSendPage::CCommandsToSendPage(jhashTypedDatabaseTable<g2driverCommand>& commands) : commands_(commands)
{
}

CCommandsToSendPage::~CCommandsToSendPage() { removeAllRows(); }

// Works on copies, so editing or deleting rows does not touch the given sequence. Rows are added
// to those already there, and entries without a request are left out.
void CCommandsToSendPage::fill(const gcommandSequence& sequence)
{
    for (const gcommandSequenceEntry* e = sequence.first(); e; e = e->getNext()) {
        const gcommandRequest* request = e->getRequest();
        if (!request)
            continue;
        auto copy = std::make_unique<gcommandRequest>();
        copy->copy(*request, commands_);
        appendRow(copy.release());
    }
}

// Replaces the contents of the sequence with the requests in row order. Each row gives up its
// pointer once an entry has the request, otherwise the page would delete it again in
// removeAllRows. Call it once, when the dialog is done: a second call would find no items and
// leave the sequence empty.
void CCommandsToSendPage::collect(gcommandSequence& sequence)
{
    sequence.clear();
    for (int row = 0; row < list_->count(); ++row) {
        gcommandRequest* request = requestOf(itemAt(row));
        if (!request)
            continue;
        sequence.append(new gcommandSequenceEntry(request));
        clearItemAt(row);
    }
    // Runs after the loop, when the sequence has its full set of entries.
    sequence.rebuildUses();
}

bool CCommandsToSendPage::runEditor(void* start, void* edit, void*& made)
{
    CEditInitializationCommandDialog dialog(commands_, requestOf(start), requestOf(edit), parentWidget());
    if (dialog.DoModal() != IDOK)
        return false;
    made = dialog.editedRequest();
    return true;
}

gstr CCommandsToSendPage::describeItem(const void* item) const
{
    gstr text("");
    requestOf(item)->describe(text, true);
    return text;
}

void CCommandsToSendPage::deleteItem(void* item) { delete requestOf(item); }
