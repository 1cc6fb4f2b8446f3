/*
 * Runs the two lists of working command templates and commands with their buttons. Both lists
 * share one set of helpers, told apart by a side that names the control ids. List entries hold
 * plain pointers into the owner's working tables, so an addition enters a list after its dialog
 * made the object, and a deletion takes the entry out before the object is freed. fill copies
 * templates before commands because commands are copied against the working templates.
 */
#include "g2driver/editor/CDriverCommandsPane.h"

#include "foundation/jhashIterator.h"
#include "g2driver/editor/CEditCommandDialog.h"
#include "g2driver/editor/CEditCommandTemplateDialog.h"
#include "g2driver/editor/CEditG2DeviceDriverDialog.h"
#include "g2driver/editor/editorLists.h"
#include "scl/ui/CG2DriverProgramEditorThread.h"
#include "shell/objectItems.h"

#include <QListWidget>

namespace {

constexpr int inUseMessage = 20024;

} // namespace

CDriverCommandsPane::CDriverCommandsPane(CEditG2DeviceDriverDialog& owner) : CDialog(templateId, &owner), owner_(owner)
{
    setParent(&owner, Qt::Widget);
    setDialogSize(406, 190);
    addLabel(-1, "Command &templates:", 0, 0, 140, 8);
    addListBox(templateListId, 0, 10, 140, 170);
    addListButton(editTemplateId, "&Edit...", 144, 10, 50, 14);
    addListButton(deleteTemplateId, "&Delete", 144, 27, 50, 14);
    addListButton(duplicateTemplateId, "D&uplicate...", 144, 44, 50, 14);
    addListButton(newTemplateId, "&New...", 144, 61, 50, 14);
    addLabel(-1, "&Commands:", 202, 0, 140, 8);
    addListBox(commandListId, 202, 10, 140, 170);
    addListButton(editCommandId, "Ed&it...", 346, 10, 50, 14);
    addListButton(deleteCommandId, "De&lete", 346, 27, 50, 14);
    addListButton(duplicateCommandId, "Du&plicate...", 346, 44, 50, 14);
    addListButton(newCommandId, "Ne&w...", 346, 61, 50, 14);
    // The sides are static members, which matters because connectSide keeps references to them in
    // its handlers.
    connectSide(templateSide);
    connectSide(commandSide);
    onCommand(newTemplateId, [this] { runTemplateDialog(false, false); });
    onCommand(duplicateTemplateId, [this] { runTemplateDialog(true, false); });
    onCommand(editTemplateId, [this] { runTemplateDialog(true, true); });
    onCommand(deleteTemplateId, [this] { deleteTemplate(); });
    onCommand(newCommandId, [this] { runCommandDialog(false, false); });
    onCommand(duplicateCommandId, [this] { runCommandDialog(true, false); });
    onCommand(editCommandId, [this] { runCommandDialog(true, true); });
    onCommand(deleteCommandId, [this] { deleteCommand(); });
}

void CDriverCommandsPane::create(int placeholderId)
{
    QWidget* placeholder = owner_.control(placeholderId);
    move(placeholder->geometry().topLeft());
    stackUnder(placeholder);
    ensureInitialized();
    hide();
}

QListWidget& CDriverCommandsPane::list(int id) const { return *controlAs<QListWidget>(id); }

void* CDriverCommandsPane::selectedObject(const side& ids) const
{
    return itemObject(list(ids.list), selectedItem(ids.list));
}

void CDriverCommandsPane::enableSide(const side& ids, bool enable)
{
    for (int id : {ids.edit, ids.remove, ids.duplicate})
        enableControl(id, enable);
}

// Turns the edit, delete and duplicate buttons off until something is selected. The selection
// handler only turns them on; the delete methods turn them off. The handlers capture ids by
// reference, so a side passed here must outlive the pane.
void CDriverCommandsPane::connectSide(const side& ids)
{
    enableSide(ids, false);
    QListWidget& box = list(ids.list);
    QObject::connect(&box, &QListWidget::itemSelectionChanged, this, [this, &ids] {
        if (selectedItem(ids.list) >= 0)
            enableSide(ids, true);
    });
    QObject::connect(&box, &QListWidget::itemDoubleClicked, this, [this, &ids] { sendCommand(ids.edit); });
}

void CDriverCommandsPane::fill()
{
    g2driver* source = owner_.source();
    // A new driver has no source, so both lists start empty.
    if (!source)
        return;
    jhashTypedIterator<g2driverCommandTemplate> templates(source->templates());
    g2driverCommandTemplate* original = nullptr;
    while (templates.get(original)) {
        g2driverCommandTemplate* copy = owner_.workingTemplates().define(original->getName());
        // A name for which the working table yields no object is skipped, and so gets no list
        // entry either.
        if (!copy)
            continue;
        copy->copyFrom(*original, owner_.workingParameters(), &owner_.workingPrograms(), owner_.workingErrorCodes());
        insertSortedItem(list(templateListId), copy->getName(), copy);
    }
    jhashTypedIterator<g2driverCommand> commands(source->commands());
    g2driverCommand* command = nullptr;
    while (commands.get(command)) {
        // A command that is not defined is left out of the working copy.
        if (!command->isDefined())
            continue;
        g2driverCommand* copy = owner_.workingCommands().define(command->getName());
        if (!copy)
            continue;
        copy->copyFrom(*command, owner_.workingTemplates(), &owner_.workingPrograms(), owner_.isEditing());
        insertSortedItem(list(commandListId), copy->getName(), copy);
    }
}

void CDriverCommandsPane::added(const side& ids, const gstrSlice& tag, void* object)
{
    int index = insertSortedItem(list(ids.list), tag, object);
    selectListItem(list(ids.list), index);
    enableSide(ids, true);
}

// The two flags select the job: false and false makes a new template, true and false duplicates
// the selected one, true and true edits it, passing it as both source and target.
void CDriverCommandsPane::runTemplateDialog(bool withSource, bool edit)
{
    auto* selected = static_cast<g2driverCommandTemplate*>(selectedObject(templateSide));
    if (withSource && !selected)
        return;
    g2driverCommandTemplate* source = withSource ? selected : nullptr;
    CEditCommandTemplateDialog dialog(owner_, source, edit ? selected : nullptr, &owner_);
    // After an edit the list is left alone, since the entry already points to the edited object.
    if (dialog.DoModal() != IDOK || edit)
        return;
    added(templateSide, dialog.commandTemplate()->getName(), dialog.commandTemplate());
}

// Takes the same flag pairs as runTemplateDialog. A new or duplicated command also refreshes the
// program views.
void CDriverCommandsPane::runCommandDialog(bool withSource, bool edit)
{
    auto* selected = static_cast<g2driverCommand*>(selectedObject(commandSide));
    if (withSource && !selected)
        return;
    g2driverCommand* source = withSource ? selected : nullptr;
    CEditCommandDialog dialog(owner_, source, edit ? selected : nullptr, &owner_);
    if (dialog.DoModal() != IDOK || edit)
        return;
    added(commandSide, dialog.command()->getName(), dialog.command());
    refreshDriverProgramViews();
}

void CDriverCommandsPane::deleteTemplate()
{
    // The index and the object are both read now, because removing the entry changes the
    // selection.
    int index = selectedItem(templateListId);
    auto* selected = static_cast<g2driverCommandTemplate*>(selectedObject(templateSide));
    if (!selected)
        return;
    // A template still in use is reported and kept; deleting it would leave its users with a
    // dangling pointer.
    if (!selected->usedBy().isUnused())
        return selected->usedBy().reportInUse(inUseMessage);
    if (removeListItem(list(templateListId), index))
        enableSide(templateSide, false);
    // The table forgets the template before it is freed, so neither the list nor the table points
    // to it afterwards.
    owner_.workingTemplates().remove(selected);
    delete selected;
}

void CDriverCommandsPane::deleteCommand()
{
    int index = selectedItem(commandListId);
    auto* selected = static_cast<g2driverCommand*>(selectedObject(commandSide));
    if (!selected)
        return;
    // As with templates, a command that has users is reported to the user and not deleted.
    if (!selected->isUnused())
        return reportUsers(*selected, inUseMessage);
    if (removeListItem(list(commandListId), index))
        enableSide(commandSide, false);
    owner_.workingCommands().remove(selected);
    delete selected;
    // Refreshed last, when the command has left both the list and the table.
    refreshDriverProgramViews();
}
