/*
 * Edits the content elements of a command, grouped in one block per defined data name of its
 * template. The rows of the data list and blocks_ run in parallel, and a null block means a name
 * without elements. While a block is shown its elements belong to the content list, not to the
 * block; storeCurrent puts them back and showCurrent takes them out. setTemplate has to build the
 * rows before setCommandData can fill them, and writeBack finally hands the blocks to the command.
 */
#include "g2driver/editor/CCommandDataPage.h"

#include "foundation/jhashIterator.h"
#include "g2driver/editor/CEditCommandDialog.h"
#include "g2driver/editor/CEditG2DeviceDriverDialog.h"
#include "g2driver/editor/CSelectElementTypeDialogs.h"
#include "g2driver/editor/editorLists.h"
#include "g2driver/editor/elementDialogs.h"
#include "g2driver/model/g2driverCommand.h"
#include "g2driver/model/g2driverCommandTemplate.h"
#include "platform/textCodec.h"
#include "shell/objectItems.h"

#include <QListWidget>
#include <map>
#include <string>

namespace {

// The content elements that have a dialog: up to the bistate bits.
bool hasContentDialog(int type) { return type >= 0 && type <= g2commandElementType::bitField; }

} // namespace

CCommandDataPage::CCommandDataPage(CEditCommandDialog& owner) : CDialog(templateId, &owner), owner_(owner)
{
    // Qt::Widget replaces the dialog's window flags, so the page is embedded in its owner and not
    // a window of its own.
    setParent(&owner, Qt::Widget);
    setDialogSize(330, 75);
    addLabel(dataLabelId, "Template Command &Data:", 0, 0, 110, 8);
    addListBox(dataListId, 0, 10, 110, 65);
    addLabel(contentLabelId, "&Content Elements:", 116, 0, 150, 8);
    addListBox(contentListId, 116, 10, 156, 65);
    addButton(editId, "Edit...", 276, 10, 50, 14);
    addButton(deleteId, "Delete", 276, 27, 50, 14);
    addButton(duplicateId, "Duplicate...", 276, 44, 50, 14);
    addButton(newId, "New...", 276, 61, 50, 14);
    // All stays disabled until setTemplate finds at least one defined data name.
    for (int id : {dataLabelId, dataListId, contentLabelId, contentListId, editId, deleteId, duplicateId, newId})
        enableControl(id, false);
    onCommand(newId, [this] { runElementDialog(false, false); });
    onCommand(duplicateId, [this] { runElementDialog(true, false); });
    onCommand(editId, [this] { runElementDialog(true, true); });
    onCommand(deleteId, [this] { deleteElement(); });
    QObject::connect(&dataList(), &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 (no current row) and the row already shown are ignored, so the shown elements are
        // not stored and reloaded without need.
        if (row >= 0 && row != current_)
            selectData(row);
    });
    QObject::connect(&contentList(), &QListWidget::itemSelectionChanged, this, [this] {
        if (selectedElement())
            enableContentButtons(true);
    });
    QObject::connect(&contentList(), &QListWidget::itemDoubleClicked, this, [this] { runElementDialog(true, true); });
}

CCommandDataPage::~CCommandDataPage()
{
    // The shown elements are in no block at this time, so both calls are needed and nothing is
    // deleted twice.
    clearContent(true);
    deleteBlocks();
}

void CCommandDataPage::create(int placeholderId)
{
    QWidget* placeholder = owner_.control(placeholderId);
    place_ = placeholder->geometry().topLeft();
    move(place_);
    stackUnder(placeholder);
    ensureInitialized();
}

// Counted from the place noted in create, so shifts do not add up: shift(20) and then shift(0)
// brings the page back.
void CCommandDataPage::shift(int dy) { move(place_.x(), place_.y() + dy); }

QListWidget& CCommandDataPage::dataList() const { return *controlAs<QListWidget>(dataListId); }

QListWidget& CCommandDataPage::contentList() const { return *controlAs<QListWidget>(contentListId); }

g2driverCommandElement* CCommandDataPage::selectedElement() const
{
    return static_cast<g2driverCommandElement*>(itemObject(contentList(), selectedItem(contentListId)));
}

void CCommandDataPage::enableContentButtons(bool enable)
{
    for (int id : {editId, deleteId, duplicateId})
        enableControl(id, enable);
}

void CCommandDataPage::clearContent(bool deleteElements)
{
    // Pass false only when the elements have already been handed on, as storeCurrent does.
    if (deleteElements) {
        for (int i = 0; i < contentList().count(); ++i)
            delete static_cast<g2driverCommandElement*>(itemObject(contentList(), i));
    }
    contentList().clear();
}

void CCommandDataPage::deleteBlocks()
{
    for (g2driverCommandData* block : blocks_)
        delete block;
    blocks_.clear();
}

void CCommandDataPage::showCurrent()
{
    // Deletes whatever is still listed, so a caller that wants to keep it must call storeCurrent
    // first, as selectData does.
    clearContent(true);
    enableContentButtons(false);
    if (current_ < 0 || !blocks_[static_cast<size_t>(current_)])
        return;
    garrayOwned<g2driverCommandElement> elements;
    blocks_[static_cast<size_t>(current_)]->takeElements(elements);
    for (int32_t i = 0; i < elements.size(); ++i)
        insertListItem(contentList(), -1, elements[i]->describe(), elements[i]);
    // The list items own the elements from here on, so the local array must not hold on to them.
    elements.clear();
}

void CCommandDataPage::storeCurrent()
{
    if (current_ < 0)
        return;
    // A reference to the slot, so that deleting or creating the block below also updates blocks_.
    g2driverCommandData*& block = blocks_[static_cast<size_t>(current_)];
    // A name whose last element was deleted loses its block altogether, and writeBack then has
    // nothing to insert for it.
    if (contentList().count() == 0) {
        delete block;
        block = nullptr;
        return;
    }
    if (!block) {
        block = new g2driverCommandData;
        block->setName(fromUiText(dataList().item(current_)->text()));
        block->setDefined(1);
    }
    garrayOwned<g2driverCommandElement> elements;
    for (int i = 0; i < contentList().count(); ++i)
        elements.append(static_cast<g2driverCommandElement*>(itemObject(contentList(), i)));
    // Only the items go; the elements pass to the block in the next line.
    clearContent(false);
    block->assignElements(elements);
}

void CCommandDataPage::selectData(int index)
{
    storeCurrent();
    current_ = index;
    showCurrent();
}

void CCommandDataPage::setTemplate(g2driverCommandTemplate* commandTemplate)
{
    storeCurrent();
    // Blocks survive a change of template by name. With blocks A and B and a new template that
    // defines B and C, B keeps its elements, C starts with null and A is deleted below.
    std::map<std::string, g2driverCommandData*> kept;
    for (g2driverCommandData* block : blocks_) {
        if (block)
            kept[std::string(block->getName().view())] = block;
    }
    // Drops the pointers without deleting, since kept holds them now.
    blocks_.clear();
    current_ = -1;
    {
        // Without the blocker, clearing and filling the list could call selectData while the rows
        // and blocks_ do not match.
        QSignalBlocker quiet(&dataList());
        dataList().clear();
        if (commandTemplate) {
            jhashTypedIterator<g2driverCommandDataName> it(commandTemplate->dataNames());
            g2driverCommandDataName* name = nullptr;
            while (it.get(name)) {
                // A skipped name gets neither a row nor a slot, which keeps both indexes equal.
                if (!name->isDefined())
                    continue;
                insertListItem(dataList(), -1, name->getName(), nullptr);
                auto found = kept.find(std::string(name->getName().view()));
                blocks_.push_back(found == kept.end() ? nullptr : found->second);
                if (found != kept.end())
                    kept.erase(found);
            }
        }
    }
    // What is left in kept has no row under the new template and no other owner.
    for (auto& entry : kept)
        delete entry.second;
    bool any = dataList().count() > 0;
    for (int id : {dataLabelId, dataListId, contentLabelId, contentListId, newId})
        enableControl(id, any);
    if (!any) {
        clearContent(true);
        enableContentButtons(false);
        return;
    }
    // Set by hand because the row change below is silenced. showCurrent is enough here: the
    // previous content was stored at the top.
    current_ = 0;
    {
        QSignalBlocker quiet(&dataList());
        dataList().setCurrentRow(0);
    }
    showCurrent();
}

void CCommandDataPage::setCommandData(const g2driverCommand& command)
{
    // The shown elements are discarded, not stored, because the blocks are all replaced from the
    // command.
    clearContent(true);
    CEditG2DeviceDriverDialog& driverDialog = owner_.owner();
    for (size_t i = 0; i < blocks_.size(); ++i) {
        delete blocks_[i];
        blocks_[i] = nullptr;
        gstr name = fromUiText(dataList().item(static_cast<int>(i))->text());
        const g2driverCommandData* original = command.data().find(name);
        if (!original)
            continue;
        auto* copy = new g2driverCommandData;
        copy->setName(name);
        copy->setDefined(1);
        // The copy is made against the owner's parameter table and the driver dialog's working
        // programs, not those of the original command.
        copy->copyFrom(*original, owner_.parameterTable(), &driverDialog.workingPrograms());
        blocks_[i] = copy;
    }
    showCurrent();
}

void CCommandDataPage::writeBack(g2driverCommand& command)
{
    // Brings the shown elements back into their block first; they would be missing from the
    // command otherwise.
    storeCurrent();
    g2driverCommandDataTable table(5);
    for (g2driverCommandData*& block : blocks_) {
        // A block that the table does not accept still belongs to the page, so it is deleted here.
        if (block && !table.insert(block))
            delete block;
        // Cleared in either case, so that the destructor does not delete a block that has been
        // handed over or is already gone.
        block = nullptr;
    }
    command.replaceData(table);
}

void CCommandDataPage::runElementDialog(bool withSource, bool edit)
{
    // New comes with false and false, Duplicate with withSource alone, Edit with both. Only New
    // asks for the element type; the others take it from the selected element.
    g2driverCommandElement* selected = selectedElement();
    if (withSource && !selected)
        return;
    int type = 0;
    if (withSource) {
        type = selected->typeId();
    } else {
        CSelectContentElementTypeDialog choice(this);
        if (choice.DoModal() != IDOK)
            return;
        type = choice.chosenType();
    }
    if (!hasContentDialog(type))
        return;
    g2driverCommandElement* result =
        openCommandElementDialog(owner_, type, withSource ? selected : nullptr, edit ? selected : nullptr, this);
    if (!result)
        return;
    int current = selectedItem(contentListId);
    // The row keeps its pointer and only its text is renewed, so an edit has to change the
    // selected element in place.
    if (edit) {
        setListItemText(contentList(), current, result->describe());
        return;
    }
    // The new element goes right after the selected one: with row 1 selected it gets index 2.
    // Without a selection the index is -1, the value used for appending elsewhere.
    int index = insertListItem(contentList(), current >= 0 ? current + 1 : -1, result->describe(), result);
    selectListItem(contentList(), index);
    enableContentButtons(true);
}

void CCommandDataPage::deleteElement()
{
    int index = selectedItem(contentListId);
    g2driverCommandElement* element = selectedElement();
    if (!element)
        return;
    // The row is removed before its element is deleted, so no item is left pointing at freed
    // memory; index and element were read beforehand for this reason.
    if (removeListItem(contentList(), index))
        enableContentButtons(false);
    delete element;
}
