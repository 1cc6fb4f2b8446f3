/*
 * Manages one list of response elements inside the command template dialog. fill duplicates the
 * template's elements into list rows, the buttons then add, change or delete them through the
 * element dialogs, and handOver moves the result into the template. In between, the rows hold the
 * only owning pointers, so whatever removes a row must also delete its element or pass it on. The
 * response data names live in the owning dialog, while the response values belong to the page's
 * working list; both must outlive the elements that point at them.
 */
#include "g2driver/editor/CResponseElementsPage.h"

#include "foundation/jhashIterator.h"
#include "foundation/messageBoxes.h"
#include "g2driver/editor/CEditCommandTemplateDialog.h"
#include "g2driver/editor/CEditG2DeviceDriverDialog.h"
#include "g2driver/editor/editorLists.h"
#include "g2driver/editor/elementDialogs.h"
#include "g2driver/model/g2driverCommandTemplate.h"
#include "platform/modalRun.h"
#include "shell/objectItems.h"

#include <QListWidget>
#include <vector>

namespace {

constexpr int dataInUse = 10540;
constexpr int deleteAllQuestion = 10541;
constexpr int inUseMessage = 20024;

} // namespace

CResponseElementsPage::CResponseElementsPage(CEditCommandTemplateDialog& owner, int kind)
    : CDialog(templateId, &owner), owner_(owner), kind_(kind), working_(kind)
{
    // Qt::Widget turns the dialog from a window of its own into a child embedded in the owner.
    setParent(&owner, Qt::Widget);
    setDialogSize(330, 110);
    addLabel(labelId, "Re&sponse elements:", 0, 0, 120, 8);
    addListBox(listId, 0, 10, 270, 96);
    addButton(editId, "Edit...", 276, 10, 50, 14);
    addButton(deleteId, "Delete", 276, 27, 50, 14);
    addButton(duplicateId, "Duplicate...", 276, 44, 50, 14);
    addButton(newId, "New...", 276, 61, 50, 14);
    enableSelectionButtons(false);
    onCommand(newId, [this] { runElementDialog(false, false); });
    onCommand(duplicateId, [this] { runElementDialog(true, false); });
    onCommand(editId, [this] { runElementDialog(true, true); });
    onCommand(deleteId, [this] { deleteElement(); });
    // This handler only switches the buttons on. They go off again in deleteElement, when the list
    // runs empty, and in switchResponse.
    QObject::connect(&list(), &QListWidget::itemSelectionChanged, this, [this] {
        if (selectedElement())
            enableSelectionButtons(true);
    });
    QObject::connect(&list(), &QListWidget::itemDoubleClicked, this, [this] { runElementDialog(true, true); });
}

// The elements still held go before the working list's values.
CResponseElementsPage::~CResponseElementsPage()
{
    for (int i = 0; i < list().count(); ++i)
        delete elementAt(i);
    list().clear();
}

void CResponseElementsPage::create(int placeholderId)
{
    QWidget* placeholder = owner_.control(placeholderId);
    move(placeholder->geometry().topLeft());
    stackUnder(placeholder);
    ensureInitialized();
}

QListWidget& CResponseElementsPage::list() const { return *controlAs<QListWidget>(listId); }

commandElementHost& CResponseElementsPage::templateDialog() { return owner_; }

g2driverResponseDataNameTable& CResponseElementsPage::responseDataNames() { return owner_.responseDataNames(); }

g2driverErrorCodeTable& CResponseElementsPage::errorCodes() { return owner_.owner().workingErrorCodes(); }

int CResponseElementsPage::elementCount() const { return list().count(); }

g2driverResponseElement* CResponseElementsPage::elementAt(int index) const
{
    return static_cast<g2driverResponseElement*>(itemObject(list(), index));
}

g2driverResponseElement* CResponseElementsPage::selectedElement() const
{
    return elementAt(selectedItem(listId));
}

void CResponseElementsPage::enableSelectionButtons(bool enable)
{
    for (int id : {editId, deleteId, duplicateId})
        enableControl(id, enable);
}

void CResponseElementsPage::fill(const g2driverCommandTemplate& source)
{
    const g2driverResponseList& original = kind_ == 0 ? source.responses() : source.errors();
    CEditG2DeviceDriverDialog& driverDialog = owner_.owner();
    // Each copy is made against the dialog's working tables, so it refers to the working
    // parameters, values, names, programs and error codes, and editing it leaves the template's
    // own element alone.
    for (int32_t i = 0; i < original.count(); ++i) {
        g2driverResponseElement* copy = original.element(i)->duplicate(
            driverDialog.workingParameters(), owner_.parameterTable(), working_.values(), owner_.responseDataNames(),
            &driverDialog.workingPrograms(), driverDialog.workingErrorCodes(), owner_.isSameObject());
        copy->setList(&working_);
        insertListItem(list(), -1, copy->describe(), copy);
    }
    if (kind_ == 1 && elementCount() > 0)
        owner_.enableErrorHandling(true);
}

bool CResponseElementsPage::switchResponse(bool expected, bool errorListNotEmpty)
{
    // Edit, Delete and Duplicate stay as they are here, since they need a selected element.
    if (expected) {
        for (int id : {labelId, listId, newId})
            enableControl(id, true);
        return true;
    }
    g2driverResponseDataNameTable& names = owner_.responseDataNames();
    // Only the valid page asks, and it speaks for the error list too: with no valid elements but a
    // filled error list, the question still appears.
    if (kind_ == 0 && (elementCount() > 0 || errorListNotEmpty)) {
        gstr users("");
        jhashTypedIterator<g2driverResponseDataName> it(names);
        g2driverResponseDataName* name = nullptr;
        // The users of all names are gathered into one text, so that a single warning shows
        // everything that blocks the change.
        while (it.get(name))
            name->usedBy().describeUsers(users);
        if (!users.isEmpty()) {
            gstr text;
            text.loadString(dataInUse);
            text.append(users);
            warningBox(text, dataInUse);
            return false;
        }
        if (messageBox(deleteAllQuestion, gbuttons::okCancel) != ganswer::ok)
            return false;
    }
    // Both refusals lie above this point, so a page that answers false has deleted nothing.
    deleteAllElements();
    // The names are held by the owner and not by this page, so the error page leaves them alone.
    // They go after the elements that point at them.
    if (kind_ == 0)
        names.deleteAll();
    for (int id : {labelId, listId, editId, duplicateId, deleteId, newId})
        enableControl(id, false);
    return true;
}

// Elements go first: they point at the values and names they declare.
void CResponseElementsPage::deleteAllElements()
{
    for (int i = 0; i < list().count(); ++i)
        delete elementAt(i);
    // The rows still hold pointers to the deleted elements and must not be read again.
    list().clear();
    working_.values().deleteAll();
}

void CResponseElementsPage::handOver(g2driverCommandTemplate& target)
{
    // Until now the elements were only bound to the working list. Appending them by row makes the
    // order on screen the order in the template.
    for (int i = 0; i < list().count(); ++i)
        working_.append(elementAt(i));
    // Cleared without deleting, because the elements now belong to the working list. Rows left
    // behind would make the destructor delete them a second time.
    list().clear();
    (kind_ == 0 ? target.responses() : target.errors()).replaceFrom(working_);
}

int CResponseElementsPage::addElement(g2driverResponseElement* element)
{
    element->setList(&working_);
    int current = selectedItem(listId);
    // With row 1 selected the new element becomes row 2; without a selection, -1 puts it at the
    // end.
    int index = insertListItem(list(), current >= 0 ? current + 1 : -1, element->describe(), element);
    selectListItem(list(), index);
    return index;
}

// The two flags select the mode: neither is New, withSource alone is Duplicate, and both together
// are Edit. A double click also arrives as Edit, and without a selected element it does nothing.
void CResponseElementsPage::runElementDialog(bool withSource, bool edit)
{
    g2driverResponseElement* selected = selectedElement();
    if (withSource && !selected)
        return;
    // An existing element keeps its type, and only New asks for one. A negative type means that
    // none was chosen.
    int type = withSource ? selected->getType() : chooseResponseElementType(kind_ == 1, this);
    if (type < 0)
        return;
    g2driverResponseElement* result =
        openResponseElementDialog(*this, type, withSource ? selected : nullptr, edit ? selected : nullptr, this);
    if (!result)
        return;
    // The selected element was itself the target and has been changed in place, so only its row
    // text needs renewing. Adding it again would give it two owning rows.
    if (edit) {
        setListItemText(list(), selectedItem(listId), result->describe());
        return;
    }
    addElement(result);
    enableSelectionButtons(true);
    if (kind_ == 1)
        owner_.enableErrorHandling(true);
}

// The response data and the value the element declares go with it, unless
// something still uses either; then nothing goes.
void CResponseElementsPage::deleteElement()
{
    int index = selectedItem(listId);
    g2driverResponseElement* element = selectedElement();
    if (!element)
        return;
    // Fetched before the element is deleted, because they can be reached only through it.
    g2driverResponseDataName* name = element->getResponseData();
    g2driverResponseValue* value = element->getResponseValue();
    if (name && !name->usedBy().isUnused())
        return name->usedBy().reportInUse(inUseMessage);
    if (value && !value->usedBy().isUnused())
        return value->usedBy().reportInUse(inUseMessage);
    // Name and value leave their tables before they are deleted, otherwise the tables would keep
    // dangling pointers.
    if (name)
        owner_.responseDataNames().remove(name);
    if (value)
        working_.values().remove(value);
    bool emptied = removeListItem(list(), index);
    // The element goes first because it points at the other two. Either of those may be null,
    // which delete accepts.
    delete element;
    delete name;
    delete value;
    // The buttons and, on the error page, the error handling are switched off only once the last
    // element is gone.
    if (!emptied)
        return;
    enableSelectionButtons(false);
    if (kind_ == 1)
        owner_.enableErrorHandling(false);
}
