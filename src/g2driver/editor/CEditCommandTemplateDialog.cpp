/*
 * Edits a command template on working copies: command elements live as pointers in the list box,
 * response elements in two tab pages, and names and defaults in tables held by the dialog. The
 * response radio buttons decide which of timeout, buffer size and delay apply and whether the tabs
 * can be used. OnInitDialog() clones the source into these copies, and the element buttons then
 * change only them. OnOK() validates, defines a new template if needed and hands everything over
 * through writeBack(); otherwise the destructor frees what is left.
 */
#include "g2driver/editor/CEditCommandTemplateDialog.h"

#include "foundation/gmilliseconds.h"
#include "foundation/jhashIterator.h"
#include "g2driver/editor/CEditG2DeviceDriverDialog.h"
#include "g2driver/editor/CErrorCodeDefaultsDialog.h"
#include "g2driver/editor/CResponseElementsPage.h"
#include "g2driver/editor/CSelectElementTypeDialogs.h"
#include "g2driver/editor/editorLists.h"
#include "g2driver/editor/elementDialogs.h"
#include "g2driver/model/driverFields.h"
#include "g2driver/model/g2driverCommandTemplate.h"
#include "g2driver/model/gnamedValue.h"
#include "platform/modalRun.h"
#include "platform/settingsStore.h"
#include "platform/textCodec.h"
#include "resources/stringTable.h"
#include "shell/CSpinEdit.h"
#include "shell/fieldEdits.h"
#include "shell/objectItems.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>

namespace {

constexpr const char* settingsSection = "Dialogs\\Edit G2Driver";
constexpr int newCaption = 10503;
constexpr int parameterTagTaken = 10577;
constexpr int bufferSizeRefused = 10575;
constexpr int noResponseElements = 10574;
constexpr int tagTaken = 10504;
constexpr int inUseMessage = 20024;
constexpr int validTab = 10542;
constexpr int errorTab = 10610;

QString uiString(int id) { return toUiText(gstrSlice(stringTableText(id))); }

} // namespace

CEditCommandTemplateDialog::CEditCommandTemplateDialog(CEditG2DeviceDriverDialog& owner,
                                                       g2driverCommandTemplate* source,
                                                       g2driverCommandTemplate* target, QWidget* parent)
    : CCommandDialogBase(templateId, owner, true, {g2parameterScope::templateOf, parameterTagTaken, false, false},
                         parent),
      source_(source), target_(target)
{
    buildControls();
}

// The working elements go before the tables their references point into.
CEditCommandTemplateDialog::~CEditCommandTemplateDialog()
{
    writeProfileInt(settingsSection, "CRTemplateActivePane", tabs_->currentIndex());
    // After OK the list is already empty, because writeBack() has passed the elements on; after
    // Cancel this loop frees the working elements.
    for (int i = 0; i < elements().count(); ++i)
        delete static_cast<g2driverCommandElement*>(itemObject(elements(), i));
    elements().clear();
    delete pages_[0];
    delete pages_[1];
    defaults_.deleteAll();
}

void CEditCommandTemplateDialog::buildControls()
{
    setWindowTitle(QStringLiteral("Edit Command Template"));
    // Rows a little closer than a template's usual spacing: the dialog keeps
    // to a 768-pixel screen at a larger font.
    setDialogSize(400, 325);
    addLabel(-1, "&Tag:", 7, 9, 40, 8);
    addEdit(tagId, 50, 7, 150, 12);
    addParameterList(7, 25, 130, 60);
    addRadioButton(expectsResponseId, "&Command expects a response", 205, 25, 130, 10);
    addRadioButton(noResponseId, "Command &doesn't expect a response", 205, 37, 130, 10);
    addLabel(timeoutLabelId, "Default ti&meout:", 205, 53, 80, 8);
    timeout_ = addControl(timeoutId, new CRealSpinEdit, 290, 51, 50, 12);
    addLabel(timeoutUnitId, "s", 344, 53, 10, 8);
    addLabel(bufferSizeLabelId, "Default &buffer size:", 205, 69, 80, 8);
    bufferSize_ = addControl(bufferSizeId, new CNonNegativeSpinEdit, 290, 67, 50, 12);
    addLabel(delayLabelId, "Delay before ne&xt command:", 205, 85, 85, 8);
    delay_ = addControl(delayId, new CRealSpinEdit, 290, 83, 50, 12);
    addLabel(delayUnitId, "s", 344, 85, 10, 8);
    addLabel(-1, "Command &elements:", 7, 101, 130, 8);
    addListBox(elementListId, 7, 111, 330, 59);
    addListButton(editElementId, "Ed&it...", 343, 111, 50, 14);
    addListButton(deleteElementId, "De&lete", 343, 127, 50, 14);
    addListButton(duplicateElementId, "Du&plicate...", 343, 143, 50, 14);
    addListButton(newElementId, "Ne&w...", 343, 159, 50, 14);
    tabs_ = addControl(tabId, new QTabBar, 7, 175, 386, 14);
    addLabel(placeholderId, "", 7, 191, 330, 110)->hide();
    addButton(IDOK, "OK", 229, 305, 50, 14, true);
    addButton(IDCANCEL, "Cancel", 286, 305, 50, 14);
    addButton(errorHandlingId, "&Error Handling...", 343, 305, 50, 14);

    // The delay controls start disabled, which is the state for an expected response. Error
    // handling waits until the error page has elements.
    for (int id : {delayId, delayLabelId, delayUnitId, errorHandlingId})
        enableControl(id, false);
    enableElementButtons(false);
    onCommand(expectsResponseId, [this] { applyResponseState(); });
    onCommand(noResponseId, [this] { applyResponseState(); });
    onCommand(newElementId, [this] { runElementDialog(false, false); });
    onCommand(duplicateElementId, [this] { runElementDialog(true, false); });
    onCommand(editElementId, [this] { runElementDialog(true, true); });
    onCommand(deleteElementId, [this] { deleteElement(); });
    onCommand(errorHandlingId, [this] {
        CErrorCodeDefaultsDialog dialog(*this, this);
        dialog.DoModal();
    });
    // A selection only enables the buttons; deleteElement() is what disables them again.
    QObject::connect(&elements(), &QListWidget::itemSelectionChanged, this, [this] {
        if (selectedElement())
            enableElementButtons(true);
    });
    QObject::connect(&elements(), &QListWidget::itemDoubleClicked, this, [this] { runElementDialog(true, true); });
    QObject::connect(tabs_, &QTabBar::currentChanged, this, [this](int index) { showPage(index); });
    QObject::connect(controlAs<QLineEdit>(tagId), &QLineEdit::textChanged, this,
                     [this] { enableControl(IDOK, !controlText(tagId).isEmpty()); });
}

bool CEditCommandTemplateDialog::OnInitDialog()
{
    // Page 0 belongs to the valid response tab and page 1 to the error response tab; both share
    // one placeholder, and showPage() shows one at a time.
    for (int kind = 0; kind < 2; ++kind) {
        pages_[kind] = new CResponseElementsPage(*this, kind);
        pages_[kind]->create(placeholderId);
    }
    {
        // Adding the first tab already changes the current index, so signals are held back and
        // showPage() is called once below. A stored pane number other than 1 opens the first tab.
        QSignalBlocker quiet(tabs_);
        tabs_->addTab(uiString(validTab));
        tabs_->addTab(uiString(errorTab));
        tabs_->setCurrentIndex(profileInt(settingsSection, "CRTemplateActivePane", 0) == 1 ? 1 : 0);
    }
    showPage(tabs_->currentIndex());
    if (source_) {
        fillFromSource();
    } else {
        checkRadioButton(expectsResponseId, noResponseId, expectsResponseId);
        setControlText(timeoutId, "1");
        setControlText(delayId, "0");
        setControlText(bufferSizeId, "40");
        enableControl(IDOK, false);
    }
    if (target_) {
        controlAs<QLineEdit>(tagId)->setReadOnly(true);
        focusControl(parameterListEditor::listId);
    } else {
        setWindowTitle(uiString(newCaption));
        focusControl(tagId);
    }
    // This runs after the pages are filled, since the switch asks how many error elements are
    // listed. It does nothing if the chosen button matches the current state.
    applyResponseState();
    bufferSize_->spin().minimum = 1;
    fieldEdits::limitSpin(*timeout_, driverFields::templateTimeout);
    fieldEdits::limitSpin(*delay_, driverFields::templateDelay);
    return false;
}

void CEditCommandTemplateDialog::fillFromSource()
{
    setControlText(tagId, source_->getName());
    sameObject_ = source_ == target_;
    parameterList_.fill(source_->parameters(), sameObject_);
    // A template has one time value, and the buffer size tells what it means. With a buffer size
    // of 0, a time of 2000 ms is shown as a delay of 2 s; with a buffer size of 40 it is shown as
    // a timeout of 2 s. The field that does not apply gets a starting value.
    if (source_->getBufferSize() < 1) {
        checkRadioButton(expectsResponseId, noResponseId, noResponseId);
        setControlText(timeoutId, "1");
        fieldEdits::showSeconds(*delay_, source_->getTime());
        setControlText(bufferSizeId, "40");
    } else {
        checkRadioButton(expectsResponseId, noResponseId, expectsResponseId);
        fieldEdits::showSeconds(*timeout_, source_->getTime());
        setControlText(delayId, "0");
        bufferSize_->setValue(source_->getBufferSize());
        pages_[0]->fill(*source_);
        pages_[1]->fill(*source_);
    }
    g2driverCommandTemplate& shape = *source_;
    for (int32_t i = 0; i < shape.elements().size(); ++i) {
        // Each copy is made against the working parameters, names and programs, so changing it in
        // the dialog does not touch the source's element.
        g2driverCommandElement* copy = shape.elements()[i]->cloneForTemplate(
            owner().workingParameters(), parameterTable(), commandDataNames(), &owner().workingPrograms());
        insertListItem(elements(), -1, copy->describe(), copy);
    }
    // A DATA element's name reports the commands that fill it, as the
    // template's own name does.
    if (sameObject_) {
        jhashTypedIterator<g2driverCommandDataName> it(commandDataNames());
        g2driverCommandDataName* name = nullptr;
        while (it.get(name)) {
            // Names are matched between the working table and the template's own. A duplicate
            // skips this step, so its names are not tied to commands that use the original.
            if (g2driverCommandDataName* own = shape.dataNames().find(name->getName()))
                name->usedBy().makeAliasOf(own->usedBy());
        }
    }
    gnamedValue::copyAll(shape.defaultValues(), defaults_);
}

void CEditCommandTemplateDialog::showPage(int index)
{
    pages_[0]->setVisible(index == 0);
    pages_[1]->setVisible(index == 1);
}

void CEditCommandTemplateDialog::enableErrorHandling(bool enable) { enableControl(errorHandlingId, enable); }

void CEditCommandTemplateDialog::applyResponseState()
{
    bool expected = isChecked(expectsResponseId);
    if (expected == responseExpected_)
        return;
    // The count is taken before either page switches, so both are given the same answer.
    bool errorsListed = pages_[1]->elementCount() > 0;
    // The first page can refuse the switch. The radio buttons then return to the state still in
    // force, and the second page and the other controls have not been touched.
    if (!pages_[0]->switchResponse(expected, errorsListed)) {
        checkRadioButton(expectsResponseId, noResponseId, responseExpected_ ? expectsResponseId : noResponseId);
        return;
    }
    pages_[1]->switchResponse(expected, errorsListed);
    // The error page is counted again here, as its content may differ after the switch.
    enableErrorHandling(expected && pages_[1]->elementCount() > 0);
    for (int id : {timeoutId, timeoutLabelId, timeoutUnitId, tabId, bufferSizeId, bufferSizeLabelId})
        enableControl(id, expected);
    for (int id : {delayId, delayLabelId, delayUnitId})
        enableControl(id, !expected);
    responseExpected_ = expected;
}

QListWidget& CEditCommandTemplateDialog::elements() const { return *controlAs<QListWidget>(elementListId); }

g2driverCommandElement* CEditCommandTemplateDialog::selectedElement() const
{
    return static_cast<g2driverCommandElement*>(itemObject(elements(), selectedItem(elementListId)));
}

void CEditCommandTemplateDialog::enableElementButtons(bool enable)
{
    for (int id : {editElementId, deleteElementId, duplicateElementId})
        enableControl(id, enable);
}

// New passes false and false, Duplicate true and false, Edit true and true. New asks for the
// element type first, while the other two take it from the selected element; without a selection,
// as on a double click that selects nothing, they do nothing.
void CEditCommandTemplateDialog::runElementDialog(bool withSource, bool edit)
{
    g2driverCommandElement* selected = selectedElement();
    if (withSource && !selected)
        return;
    int type = 0;
    if (withSource) {
        type = selected->typeId();
    } else {
        CSelectCommandElementTypeDialog choice(this);
        if (choice.DoModal() != IDOK)
            return;
        type = choice.chosenType();
    }
    g2driverCommandElement* result =
        openCommandElementDialog(*this, type, withSource ? selected : nullptr, edit ? selected : nullptr, this);
    // Null means that the element dialog gave no element, so the list stays as it is.
    if (!result)
        return;
    int current = selectedItem(elementListId);
    // Only the text is refreshed, because the list item keeps its pointer to the selected element,
    // which the element dialog has to change in place.
    if (edit) {
        setListItemText(elements(), current, result->describe());
        return;
    }
    // A new element goes right after the selected one, so with item 2 selected it is inserted at
    // 3; without a selection, -1 puts it at the end.
    int index = insertListItem(elements(), current >= 0 ? current + 1 : -1, result->describe(), result);
    selectListItem(elements(), index);
    enableElementButtons(true);
}

// A DATA element's name goes with it, unless a command still fills it.
void CEditCommandTemplateDialog::deleteElement()
{
    int index = selectedItem(elementListId);
    g2driverCommandElement* element = selectedElement();
    if (!element)
        return;
    // The name is fetched first because it is reached through the element, which is deleted
    // further down.
    g2driverCommandDataName* name = element->commandDataName();
    if (name && !name->usedBy().isUnused())
        return name->usedBy().reportInUse(inUseMessage);
    // The name leaves the table before it is deleted, so the table does not keep a dangling
    // pointer. The element is deleted before the name it refers to.
    if (name)
        commandDataNames().remove(name);
    if (removeListItem(elements(), index))
        enableElementButtons(false);
    delete element;
    delete name;
}

// Milliseconds are the seconds times 1000 with the fraction dropped.
bool CEditCommandTemplateDialog::readTimes(uint32_t& time, int32_t& bufferSize)
{
    gmilliseconds shown = source_ ? source_->getTime() : gmilliseconds::notSet;
    // Without a response, time is the delay and the buffer size is set to 0, the mark by which
    // fillFromSource() recognises such a template later.
    if (!responseExpected_) {
        const gsecondsField& field = driverFields::templateDelay;
        if (!fieldEdits::readSeconds(*delay_, field, shown, 0, time))
            return refuseField(delayId, field.refusal);
        bufferSize = 0;
        return true;
    }
    const gsecondsField& field = driverFields::templateTimeout;
    if (!fieldEdits::readSeconds(*timeout_, field, shown, -1, time))
        return refuseField(timeoutId, field.refusal);
    // An unreadable size becomes 0 and falls under the refusal for sizes below 1.
    if (!bufferSize_->getValue(bufferSize))
        bufferSize = 0;
    if (bufferSize < 1)
        return refuseField(bufferSizeId, bufferSizeRefused);
    // A template that expects a response needs at least one element, but it may be on either tab.
    if (pages_[0]->elementCount() == 0 && pages_[1]->elementCount() == 0) {
        messageBox(noResponseElements, gbuttons::ok);
        return false;
    }
    return true;
}

void CEditCommandTemplateDialog::OnOK()
{
    uint32_t time = 0;
    int32_t bufferSize = 0;
    if (!readTimes(time, bufferSize))
        return;
    // The template is defined only after the times and sizes are accepted, so refused input adds
    // nothing to the working table. An existing target keeps its tag and skips this step.
    if (!target_) {
        target_ = owner().workingTemplates().define(controlText(tagId));
        if (!target_)
            return (void)refuseField(tagId, tagTaken);
    }
    writeBack(time, bufferSize);
    EndDialog(IDOK);
}

void CEditCommandTemplateDialog::writeBack(uint32_t time, int32_t bufferSize)
{
    parameterList_.writeInto(target_->parameters());
    target_->setTime(gmilliseconds(time));
    target_->setBufferSize(bufferSize);
    garrayOwned<g2driverCommandElement> listed;
    // The pointers move from the list box, which does not own them, into an owning array. Clearing
    // the list right after keeps the destructor from deleting them a second time.
    for (int i = 0; i < elements().count(); ++i)
        listed.append(static_cast<g2driverCommandElement*>(itemObject(elements(), i)));
    elements().clear();
    target_->replaceElements(listed, commandDataNames());
    // The count is taken before the pages hand over, so it does not depend on what handOver()
    // leaves in them.
    bool errorsListed = pages_[1]->elementCount() > 0;
    target_->replaceResponseDataNames(responseDataNames_);
    pages_[0]->handOver(*target_);
    pages_[1]->handOver(*target_);
    // Error code defaults have a use only with error response elements, so without any the
    // template gets an empty set.
    if (!errorsListed)
        defaults_.deleteAll();
    target_->replaceErrorCodeDefaults(defaults_, &owner().workingErrorCodes());
}
