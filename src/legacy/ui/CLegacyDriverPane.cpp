/*
 * Shows two lists over the owner's working tables and keeps the rows, the buttons and the table
 * entries in step. fill copies the driver's entries of one side, responses first, and each row
 * holds a pointer to its working copy. The buttons act on the selected row: the dialogs change or
 * define entries, added inserts a row for a new one, and the delete methods drop the row and then
 * free the entry. Both panes of an owner work on the same two tables, told apart by the kind of
 * entry.
 */
#include "legacy/ui/CLegacyDriverPane.h"

#include "foundation/jhashIterator.h"
#include "legacy/ui/CEditLegacyCommandDialog.h"
#include "legacy/ui/CEditLegacyDriverDialog.h"
#include "legacy/ui/CEditLegacyResponseDialog.h"
#include "shell/objectItems.h"

#include <QListWidget>

namespace {

constexpr int inUseMessage = 20024;

} // namespace

CLegacyDriverPane::CLegacyDriverPane(CEditLegacyDriverDialog& owner, bool unsolicited)
    : CDialog(templateId, &owner), owner_(owner), unsolicited_(unsolicited)
{
    // Qt::Widget clears the window flags of a dialog, so the pane is embedded in the owner as a
    // child, not opened as a window of its own.
    setParent(&owner, Qt::Widget);
    setDialogSize(290, 104);
    addLabel(responsesLabelId, unsolicited ? "&Messages:" : "&Responses:", 0, 0, 90, 8);
    addListBox(responsesId, 0, 10, 90, 90);
    addListButton(editResponseId, "&Edit...", 94, 10, 46, 14);
    addListButton(deleteResponseId, "&Delete", 94, 27, 46, 14);
    addListButton(duplicateResponseId, "D&uplicate...", 94, 44, 46, 14);
    addListButton(newResponseId, "&New...", 94, 61, 46, 14);
    addLabel(commandsLabelId, unsolicited ? "&Replies:" : "&Commands:", 146, 0, 90, 8);
    addListBox(commandsId, 146, 10, 90, 90);
    addListButton(editCommandId, "Edi&t...", 240, 10, 46, 14);
    addListButton(deleteCommandId, "De&lete", 240, 27, 46, 14);
    addListButton(duplicateCommandId, "Du&plicate...", 240, 44, 46, 14);
    addListButton(newCommandId, "Ne&w...", 240, 61, 46, 14);
    // Nothing is selected yet; New stays enabled, as it needs no row.
    enableButtons(responseButtons, false);
    enableButtons(commandButtons, false);

    onCommand(editResponseId, [this] { runResponseDialog(selectedEntry(responsesId), true); });
    onCommand(duplicateResponseId, [this] { runResponseDialog(selectedEntry(responsesId), false); });
    onCommand(newResponseId, [this] { runResponseDialog(nullptr, false); });
    onCommand(deleteResponseId, [this] { deleteResponse(); });
    onCommand(editCommandId, [this] { runCommandDialog(selectedEntry(commandsId), true); });
    onCommand(duplicateCommandId, [this] { runCommandDialog(selectedEntry(commandsId), false); });
    onCommand(newCommandId, [this] { runCommandDialog(nullptr, false); });
    onCommand(deleteCommandId, [this] { deleteCommand(); });
    // The lambdas capture the pointer by value, and it points at a static member, so it stays
    // valid after the loop.
    for (const listIds* ids : {&responseButtons, &commandButtons}) {
        QListWidget& box = list(ids->list);
        QObject::connect(&box, &QListWidget::itemSelectionChanged, this, [this, ids] {
            // The signal also fires when a selection is cleared. This handler only enables;
            // deleteRow disables the buttons when its list runs empty.
            if (selectedItem(ids->list) >= 0)
                enableButtons(*ids, true);
        });
        // A double click goes through the Edit button's command, so both take the same path.
        QObject::connect(&box, &QListWidget::itemDoubleClicked, this, [this, ids] { sendCommand(ids->edit); });
    }
}

int CLegacyDriverPane::responseCount() const { return list(responsesId).count(); }

int CLegacyDriverPane::commandCount() const { return list(commandsId).count(); }

QListWidget& CLegacyDriverPane::list(int id) const { return *controlAs<QListWidget>(id); }

void CLegacyDriverPane::enableButtons(const listIds& ids, bool enable)
{
    for (int id : {ids.edit, ids.remove, ids.duplicate})
        enableControl(id, enable);
}

void* CLegacyDriverPane::selectedEntry(int listId) const { return itemObject(list(listId), selectedItem(listId)); }

void CLegacyDriverPane::fill()
{
    fillResponses();
    fillCommands();
}

// A message's reply is taken by reference: the replies are copied after
// the messages.
void CLegacyDriverPane::fillResponses()
{
    glegacyDriver* source = owner_.source();
    glegacyCommandTable& commands = owner_.workingCommands();
    glegacyResponseTable& responses = owner_.workingResponses();
    jhashTypedIterator<glegacyResponse> it(source->responses());
    glegacyResponse* entry = nullptr;
    while (it.get(entry)) {
        // Skips the other side's entries and those not defined. In the polling pane unsolicited_
        // is false: a response gives true == false and is kept, a message gives false == false and
        // is skipped.
        if ((entry->getKind() == glegacyResponse::response) == unsolicited_ || !entry->isDefined())
            continue;
        glegacyResponse* copy = responses.define(entry->getName());
        glegacyCommand* counterpart = glegacyResponse::responseMarker();
        // Looked up by name in the working table, so the copy refers to a working reply and not to
        // the driver's own. fillCommands later defines that reply under the same name.
        if (unsolicited_)
            counterpart = entry->getReplyName().isNull() ? nullptr : commands.reference(entry->getReplyName());
        copy->set(entry->getMask(), counterpart);
        // Only an edit ties the copy to the original's users, which deleteResponse consults before
        // it removes anything. The entries of a duplicated driver start without them.
        if (owner_.isEditing())
            copy->usedBy().makeAliasOf(entry->usedBy());
        insertSortedItem(list(responsesId), copy->getName(), copy);
    }
}

void CLegacyDriverPane::fillCommands()
{
    glegacyDriver* source = owner_.source();
    glegacyCommandTable& commands = owner_.workingCommands();
    glegacyResponseTable& responses = owner_.workingResponses();
    jhashTypedIterator<glegacyCommand> it(source->commands());
    glegacyCommand* entry = nullptr;
    while (it.get(entry)) {
        // The same test as in fillResponses: the polling pane keeps commands, the unsolicited pane
        // keeps replies.
        if ((entry->getKind() == glegacyCommand::command) == unsolicited_ || !entry->isDefined())
            continue;
        glegacyCommand* copy = commands.define(entry->getName());
        glegacyResponse* counterpart = glegacyCommand::replyMarker();
        // The polling side has its responses copied by now, so the name leads to the working copy.
        // A command without a response gets null, whereas a reply gets the marker, which keeps the
        // two kinds apart.
        if (!unsolicited_)
            counterpart = entry->getResponseName().isNull() ? nullptr : responses.reference(entry->getResponseName());
        copy->set(entry->getString(), counterpart);
        // As for responses, deleteCommand then sees the original's users.
        if (owner_.isEditing())
            copy->usedBy().makeAliasOf(entry->usedBy());
        insertSortedItem(list(commandsId), copy->getName(), copy);
    }
}

void CLegacyDriverPane::runResponseDialog(void* source, bool edit)
{
    auto* entry = static_cast<glegacyResponse*>(source);
    // Edit without a selected row ends here; New passes null with edit false and goes on.
    if ((edit || source) && !entry)
        return;
    CEditLegacyResponseDialog dialog(owner_.workingCommands(), owner_.workingResponses(), unsolicited_, entry,
                                     edit ? entry : nullptr, &owner_);
    // An edit needs no list update: the dialog keeps the tag read-only, so the row's text, its
    // sort position and its pointer all stay right.
    if (dialog.DoModal() != IDOK || edit)
        return;
    added(responseButtons, dialog.entry()->getName(), dialog.entry());
}

void CLegacyDriverPane::runCommandDialog(void* source, bool edit)
{
    auto* entry = static_cast<glegacyCommand*>(source);
    if ((edit || source) && !entry)
        return;
    CEditLegacyCommandDialog dialog(owner_.workingCommands(), owner_.workingResponses(), unsolicited_, entry,
                                    edit ? entry : nullptr, &owner_);
    if (dialog.DoModal() != IDOK || edit)
        return;
    added(commandButtons, dialog.entry()->getName(), dialog.entry());
}

void CLegacyDriverPane::added(const listIds& ids, const gstrSlice& name, void* entry)
{
    QListWidget& box = list(ids.list);
    // The sorted insert decides the row, so the new entry is selected by the returned index and
    // not as the last row.
    int row = insertSortedItem(box, name, entry);
    box.setCurrentRow(row);
    enableButtons(ids, true);
    owner_.updateButtons();
}

void CLegacyDriverPane::deleteResponse()
{
    auto* entry = static_cast<glegacyResponse*>(selectedEntry(responsesId));
    if (!entry)
        return;
    if (!entry->usedBy().isUnused()) {
        entry->usedBy().reportInUse(inUseMessage);
        return;
    }
    // The row goes first, because its item holds the entry's pointer and the list must not refer
    // to a freed entry.
    deleteRow(responseButtons);
    delete entry;
}

void CLegacyDriverPane::deleteCommand()
{
    auto* entry = static_cast<glegacyCommand*>(selectedEntry(commandsId));
    if (!entry)
        return;
    if (!entry->usedBy().isUnused()) {
        entry->usedBy().reportInUse(inUseMessage);
        return;
    }
    // Row before entry here too, for the same reason as in deleteResponse.
    deleteRow(commandButtons);
    delete entry;
}

// The row at the same index, or the new last row, becomes the selection.
void CLegacyDriverPane::deleteRow(const listIds& ids)
{
    QListWidget& box = list(ids.list);
    int row = selectedItem(ids.list);
    // takeItem hands ownership of the item to the caller, so it must be deleted here. The working
    // entry it points to is left for the caller.
    delete box.takeItem(row);
    if (box.count() == 0) {
        enableButtons(ids, false);
    } else {
        // With three rows, deleting row 2 leaves a count of 2 and selects row 1; deleting row 0
        // selects the new row 0.
        box.setCurrentRow(row < box.count() ? row : box.count() - 1);
    }
    owner_.updateButtons();
}
