/*
 * Edits one command on working controls and writes it to the owner's command table only on OK. The
 * chosen template drives the rest: applyTemplate() rebuilds the value rows, resizes the dialog,
 * passes the template to the data page and decides whether timeout, buffer size and retries can be
 * overridden. OnInitDialog() must therefore select and apply a template before it loads the
 * source's values and data. OnOK() does all the reading that can be refused first and then changes
 * the target in one go.
 */
#include "g2driver/editor/CEditCommandDialog.h"

#include "foundation/gmilliseconds.h"
#include "foundation/jhashIterator.h"
#include "g2driver/editor/CCommandDataPage.h"
#include "g2driver/editor/CEditG2DeviceDriverDialog.h"
#include "g2driver/editor/CParameterValuesPanel.h"
#include "g2driver/editor/editorLists.h"
#include "g2driver/model/driverFields.h"
#include "g2driver/model/g2driverCommand.h"
#include "g2driver/model/g2driverCommandTemplate.h"
#include "platform/modalRun.h"
#include "platform/textCodec.h"
#include "resources/stringTable.h"
#include "shell/CSpinEdit.h"
#include "shell/fieldEdits.h"
#include "shell/objectItems.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int newCaption = 10160;
constexpr int parameterTagTaken = 10578;
constexpr int bufferSizeRefused = 10575;
constexpr int tagTaken = 10576;
constexpr int noTemplates = 10580;
constexpr int templateInUse = 20038;

// A buffer size of 0 marks a template without a response, and a null template counts as one too.
bool expectsResponse(const g2driverCommandTemplate* shape) { return shape && shape->getBufferSize() > 0; }

} // namespace

CEditCommandDialog::CEditCommandDialog(CEditG2DeviceDriverDialog& owner, g2driverCommand* source,
                                       g2driverCommand* target, QWidget* parent)
    : CCommandDialogBase(templateId, owner, false, {g2parameterScope::command, parameterTagTaken, true, false}, parent),
      source_(source), target_(target)
{
    buildControls();
}

// The page is deleted while the base part of the dialog still exists, as a derived destructor's
// body runs first. If OnInitDialog() never ran, the pointer is null and the delete does nothing.
CEditCommandDialog::~CEditCommandDialog() { delete dataPage_; }

void CEditCommandDialog::buildControls()
{
    setWindowTitle(QStringLiteral("Edit Command"));
    // The template stands beside the parameters, under the custom values,
    // and the dialog ends with the command data: with the rows of a
    // template's parameters it keeps to a small screen.
    setDialogSize(340, 108 + 75 + 7);
    addLabel(-1, "&Tag:", 7, 9, 40, 8);
    addEdit(tagId, 50, 7, 150, 12);
    addParameterList(7, 25, 130, 60);
    addCheckBox(customTimeoutId, "C&ustom timeout:", 205, 35, 70, 10);
    timeout_ = addControl(timeoutId, new CRealSpinEdit, 278, 33, 40, 12);
    addLabel(timeoutUnitId, "s", 322, 35, 10, 8);
    addCheckBox(customBufferSizeId, "Custom &buffer size:", 205, 51, 70, 10);
    bufferSize_ = addControl(bufferSizeId, new CNonNegativeSpinEdit, 278, 49, 40, 12);
    addCheckBox(customRetriesId, "Custom &retries:", 205, 67, 70, 10);
    retries_ = addControl(retriesId, new CNonNegativeSpinEdit, 278, 65, 40, 12);
    addLabel(-1, "Te&mplate:", 205, 85, 40, 8);
    templates_ = addComboBox(templateComboId, false, 248, 83, 85, 100);
    panel_ = addControl(valuesPanelId, new CParameterValuesPanel(false), 7, 104, 326, 1);
    panel_->hide();
    // Top 108, height 75 and a margin of 7 make up the 190 units given to setDialogSize(). The
    // label stays hidden, as it only marks the place for the data page.
    addLabel(dataPlaceholderId, "", 7, 108, 326, 75)->hide();
    addButton(IDOK, "OK", 226, 7, 50, 14, true);
    addButton(IDCANCEL, "Cancel", 283, 7, 50, 14);
    for (int id : {timeoutId, timeoutUnitId, bufferSizeId, retriesId})
        enableControl(id, false);
    for (int id : {customTimeoutId, customBufferSizeId, customRetriesId})
        onCommand(id, [this] { enableCustomEdits(); });
    QObject::connect(templates_, &QComboBox::currentIndexChanged, this, [this] { onTemplateChanged(); });
    // OK follows the tag, so a command cannot be confirmed with an empty name.
    QObject::connect(controlAs<QLineEdit>(tagId), &QLineEdit::textChanged, this,
                     [this] { enableControl(IDOK, !controlText(tagId).isEmpty()); });
}

bool CEditCommandDialog::OnInitDialog()
{
    dataPage_ = new CCommandDataPage(*this);
    dataPage_->create(dataPlaceholderId);
    // This is the size without any value rows. applyTemplate() measures from it each time, so
    // switching templates does not make the dialog grow step by step.
    openSize_ = size();
    if (source_) {
        fillFromSource();
    } else {
        setControlText(timeoutId, "1");
        setControlText(bufferSizeId, "40");
        enableControl(IDOK, false);
    }
    // The field is still empty unless the source has retries of its own; it then shows the owner's
    // figure, or 1 when the owner gives none.
    if (controlText(retriesId).isEmpty()) {
        int32_t retries = 0;
        retries_->setValue(owner().shownRetries(retries) ? retries : 1);
    }
    // An existing command keeps its tag. A new or duplicated one has no target yet, and its tag is
    // used in OnOK() to create the entry.
    if (target_) {
        controlAs<QLineEdit>(tagId)->setReadOnly(true);
        focusControl(parameterListEditor::listId);
    } else {
        setWindowTitle(toUiText(gstrSlice(stringTableText(newCaption))));
        focusControl(tagId);
    }
    if (!fillTemplates()) {
        messageBox(noTemplates, gbuttons::ok);
        EndDialog(IDCANCEL);
        return false;
    }
    // The value rows and the data page take their shape from the template, so it is applied before
    // the source's values and data are put into them.
    applyTemplate();
    if (source_) {
        panel_->setValues(source_->templateValues());
        dataPage_->setCommandData(*source_);
    }
    fieldEdits::limitSpin(*retries_, driverFields::commandRetries);
    // The minimum is 1 because a stored buffer size of 0 means that the command has none of its
    // own.
    bufferSize_->spin().minimum = 1;
    fieldEdits::limitSpin(*timeout_, driverFields::commandTimeout);
    return false;
}

// Only overrides that the command really has tick their box: a timeout that is set, or a buffer
// size or retries other than 0. With a template that expects no response the boxes are disabled
// and nothing more is loaded.
void CEditCommandDialog::fillFromSource()
{
    setControlText(tagId, source_->getName());
    parameterList_.fill(source_->parameters(), source_ == target_);
    if (!expectsResponse(source_->getTemplate())) {
        for (int id : {customTimeoutId, customBufferSizeId, customRetriesId})
            enableControl(id, false);
        return;
    }
    if (source_->getTimeout().isSet()) {
        setChecked(customTimeoutId, true);
        fieldEdits::showSeconds(*timeout_, source_->getTimeout());
    }
    if (source_->getBufferSize() != 0) {
        setChecked(customBufferSizeId, true);
        bufferSize_->setValue(source_->getBufferSize());
    }
    if (source_->getRetries() != 0) {
        setChecked(customRetriesId, true);
        retries_->setValue(source_->getRetries());
    }
}

bool CEditCommandDialog::fillTemplates()
{
    // Filling the combo changes its index, which would run applyTemplate() too early;
    // OnInitDialog() calls it once after the list is complete.
    QSignalBlocker quiet(templates_);
    jhashTypedIterator<g2driverCommandTemplate> it(owner().workingTemplates());
    g2driverCommandTemplate* shape = nullptr;
    while (it.get(shape))
        insertSortedItem(*templates_, shape->getName(), shape);
    const g2driverCommandTemplate* wanted = source_ ? source_->getTemplate() : nullptr;
    templates_->setCurrentIndex(wanted ? findItemObject(*templates_, wanted) : -1);
    // A new command, or a source whose template is not found in the working table, starts with the
    // first template. An empty list makes the function return false, and the dialog then closes
    // with a message.
    if (templates_->currentIndex() < 0 && templates_->count() > 0)
        templates_->setCurrentIndex(0);
    return templates_->count() > 0;
}

g2driverCommandTemplate* CEditCommandDialog::selectedTemplate() const
{
    return static_cast<g2driverCommandTemplate*>(itemObject(*templates_, templates_->currentIndex()));
}

void CEditCommandDialog::applyTemplate()
{
    appliedIndex_ = templates_->currentIndex();
    g2driverCommandTemplate* shape = selectedTemplate();
    int grow = panel_->setParameters(shape ? shape->parameters().ordered() : garray<g2driverParameter>());
    // The height is set from the opening size: if one template needs 30 pixels of rows and the
    // next 10, the second leaves the dialog at the opening height plus 10, not plus 40.
    resize(openSize_.width(), openSize_.height() + grow);
    dataPage_->shift(grow);
    bool expected = expectsResponse(shape);
    for (int id : {customTimeoutId, customBufferSizeId, customRetriesId})
        enableControl(id, expected);
    enableCustomEdits();
    if (expected) {
        // An unticked field shows the template's default for information only, as readOverrides()
        // does not read it. A ticked one keeps what the user entered when the template changes.
        if (!isChecked(customTimeoutId))
            fieldEdits::showSeconds(*timeout_, shape->getTime());
        if (!isChecked(customBufferSizeId))
            bufferSize_->setValue(shape->getBufferSize());
    }
    dataPage_->setTemplate(shape);
}

void CEditCommandDialog::enableCustomEdits()
{
    bool expected = expectsResponse(selectedTemplate());
    bool timeout = expected && isChecked(customTimeoutId);
    enableControl(timeoutId, timeout);
    enableControl(timeoutUnitId, timeout);
    enableControl(bufferSizeId, expected && isChecked(customBufferSizeId));
    enableControl(retriesId, expected && isChecked(customRetriesId));
}

// A command that something refers to keeps its template: its users were
// made for the template's values and data.
void CEditCommandDialog::onTemplateChanged()
{
    // Applying the same template again would rebuild the value rows for nothing, so an unchanged
    // index is ignored.
    if (templates_->currentIndex() == appliedIndex_)
        return;
    if (target_ && !target_->isUnused()) {
        {
            // The combo goes back to the applied template without signalling another change, and
            // the blocker is released before the users are reported.
            QSignalBlocker quiet(templates_);
            templates_->setCurrentIndex(appliedIndex_);
        }
        return reportUsers(*target_, templateInUse);
    }
    applyTemplate();
}

// The results start as "no override": a timeout that is not set, and 0 for the other two. They
// stay so for unticked boxes and for a template without a response. With only the buffer size
// ticked at 64, for example, the command gets an unset timeout, 64 and 0. The first refused field
// ends the reading.
bool CEditCommandDialog::readOverrides(uint32_t& timeout, int32_t& bufferSize, int32_t& retries)
{
    timeout = gmilliseconds::notSetCount;
    bufferSize = 0;
    retries = 0;
    if (!expectsResponse(selectedTemplate()))
        return true;
    const gsecondsField& timeoutField = driverFields::commandTimeout;
    gmilliseconds shownTimeout = source_ ? source_->getTimeout() : gmilliseconds::notSet;
    if (isChecked(customTimeoutId) && !fieldEdits::readSeconds(*timeout_, timeoutField, shownTimeout, -1, timeout))
        return refuseField(timeoutId, timeoutField.refusal);
    if (isChecked(customBufferSizeId)) {
        // Text that is not a number becomes 0, so it is refused by the same test as a size that is
        // too small.
        if (!bufferSize_->getValue(bufferSize))
            bufferSize = 0;
        if (bufferSize < 1)
            return refuseField(bufferSizeId, bufferSizeRefused);
    }
    const gintegerField& retriesField = driverFields::commandRetries;
    int32_t shownRetries = source_ ? source_->getRetries() : 0;
    if (isChecked(customRetriesId) && !fieldEdits::readInteger(*retries_, retriesField, shownRetries, 0, retries))
        return refuseField(retriesId, retriesField.refusal);
    return true;
}

void CEditCommandDialog::OnOK()
{
    uint32_t timeout = 0;
    int32_t bufferSize = 0;
    int32_t retries = 0;
    if (!readOverrides(timeout, bufferSize, retries))
        return;
    g2driverParameterValueTable values(5);
    bool read = panel_->getValues(values, false);
    if (!read) {
        // Reading may fail after some values are already in the table, and nobody else will take
        // them, so they are deleted here and again when the tag is refused.
        values.deleteAll();
        return;
    }
    if (!target_) {
        // The command is defined only after the other fields are read, so a refused value leaves
        // no half-made entry in the working table.
        target_ = owner().workingCommands().define(controlText(tagId));
        if (!target_) {
            values.deleteAll();
            return (void)refuseField(tagId, tagTaken);
        }
    }
    // Nothing below can be refused, so the target gets all of its new settings or none.
    parameterList_.writeInto(target_->parameters());
    target_->setTemplate(selectedTemplate());
    target_->replaceTemplateValues(values);
    target_->setTimeout(gmilliseconds(timeout));
    target_->setBufferSize(bufferSize);
    target_->setRetries(retries);
    dataPage_->writeBack(*target_);
    EndDialog(IDOK);
}
