/*
 * Lets the user choose a command, values for its parameters, one of its response data names, an
 * optional search key and an offset, and turns these into a gcommandDataRef.
 * addDataElementControls has to run first, since initFromReference fills the controls it makes and
 * storeIntoReference reads them back. Choosing another command rebuilds the parameter rows and the
 * data names, and the pane's height follows. The offset terms have no control of their own; they
 * live in offsets_, which the terms dialog edits and storeIntoReference writes out.
 */
#include "g2driver/editor/CDataElementSourcePane.h"

#include "foundation/jhashIterator.h"
#include "g2driver/editor/CEditParameterTermsDialogs.h"
#include "g2driver/editor/CParameterValuesPanel.h"
#include "g2driver/editor/CSourceTypeHostPane.h"
#include "g2driver/model/g2driverCommand.h"
#include "g2driver/model/g2driverCommandTemplate.h"
#include "g2driver/model/g2driverResponseDataName.h"
#include "platform/textCodec.h"
#include "shell/CSpinEdit.h"
#include "shell/objectItems.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

constexpr int noCommand = 10637;
constexpr int emptyKey = 10150;
constexpr int badKey = 10090;
constexpr int badOffset = 10327;
constexpr int negativeOffset = 10638;
constexpr int noOffsetParameters = 10285;
constexpr int oneOffsetParameter = 10287;
constexpr int someOffsetParameters = 10290;

// Answers true at the first defined response data name. An undefined command, or one without a
// template, counts as having none.
bool hasDataElement(g2driverCommand& command)
{
    g2driverCommandTemplate* commandTemplate = command.isDefined() ? command.getTemplate() : nullptr;
    if (!commandTemplate)
        return false;
    jhashTypedIterator<g2driverResponseDataName> it(commandTemplate->responseDataNames());
    g2driverResponseDataName* name = nullptr;
    while (it.get(name)) {
        if (name->isDefined())
            return true;
    }
    return false;
}

} // namespace

CDataElementSourcePane::CDataElementSourcePane(CSourceTypeHostPane& host, int templateId)
    : CDataSourcePane(host, templateId)
{
}

CDataElementSourcePane::~CDataElementSourcePane() = default;

void CDataElementSourcePane::addDataElementControls(int kindHeight)
{
    becomeChild(paneWidth, sharedHeight + kindHeight);
    // Rows a little closer than a template's usual 16 units: a data
    // object's dialog with the tallest source still fits a small screen.
    addLabel(-1, "&Command:", 0, 2, 48, 8);
    auto* command = addComboBox(commandId, false, 50, 0, 180, 100);
    addLabel(-1, "&Data elmt.:", 0, 17, 48, 8);
    addComboBox(dataElementId, false, 50, 15, 180, 100);
    addCheckBox(useKeyId, "&Use search key:", 0, 32, 66, 10);
    addEdit(keyId, 68, 30, 162, 12);
    addLabel(-1, "&Offset:", 0, 47, 48, 8);
    addControl(offsetId, new CSignedSpinEdit(), 50, 45, 50, 12);
    addLabel(offsetCountId, "", 106, 47, 90, 8);
    addButton(offsetEditId, "Edit...", 198, 44, 32, 14);
    onCommand(offsetEditId, [this] { editOffsets(); });
    panel_ = addControl(panelId, new CParameterValuesPanel(false), 0, 60, paneWidth, 1);
    // Filling the combo also changes its index, so filling_ holds the handler back until
    // initFromReference has made its selection.
    QObject::connect(command, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_)
            commandSelected();
    });
    QObject::connect(controlAs<QCheckBox>(useKeyId), &QCheckBox::toggled, this,
                     [this](bool on) { enableControl(keyId, on); });
}


bool CDataElementSourcePane::initFromReference(const gcommandDataRef* reference)
{
    setControlText(offsetId, "0");
    enableControl(keyId, false);
    if (reference) {
        if (reference->key().isSet()) {
            setChecked(useKeyId, true);
            enableControl(keyId, true);
            gstr key;
            reference->key().toString(key, true);
            setControlText(keyId, key);
        }
        static_cast<CSignedSpinEdit*>(control(offsetId))->setValue(reference->getOffset());
        // This is the pane's own copy of the terms. Each is rebound to the host's working
        // parameters, the same set that the terms dialog offers.
        offsets_ = reference->offsetParameters();
        for (goffsetParameter& offset : offsets_)
            offset.rebindParameter(host().workingParameters());
    }
    auto* combo = controlAs<QComboBox>(commandId);
    filling_ = true;
    jhashTypedIterator<g2driverCommand> it(host().tables().commands);
    g2driverCommand* command = nullptr;
    while (it.get(command)) {
        if (hasDataElement(*command))
            insertItemAt(*combo, combo->count(), command->getName(), command);
    }
    int at = reference ? findItemObject(*combo, reference->getCommand()) : -1;
    // A command that is no longer listed gives -1, and the first entry is taken instead. Only an
    // empty combo keeps -1, which leads to the refusal below.
    combo->setCurrentIndex(at >= 0 || combo->count() == 0 ? at : 0);
    filling_ = false;
    if (combo->currentIndex() < 0)
        return refuseCreate(noCommand);
    // The combo's handler was held back above, so the dependent controls are filled here. This
    // comes before setValues because it creates the parameter rows that the values go into.
    fillDataElements(reference ? reference->getDataElement() : nullptr);
    if (reference)
        panel_->setValues(reference->values());
    showOffsetCount();
    return true;
}

g2driverCommand* CDataElementSourcePane::chosenCommand() const
{
    auto* combo = controlAs<QComboBox>(commandId);
    return static_cast<g2driverCommand*>(itemObject(*combo, combo->currentIndex()));
}

// Rebuilds what depends on the chosen command: the parameter rows, the pane's height and the data
// names. The template is used without a null check because only commands that passed
// hasDataElement are in the combo.
void CDataElementSourcePane::fillDataElements(const g2driverResponseDataName* wanted)
{
    g2driverCommand* command = chosenCommand();
    if (!command)
        return;
    int extra = panel_->setParameters(command->parameters().ordered());
    // The pane keeps what it grew by, shown, to hold its texts.
    resize(width(), height() + extra - rowsHeight_);
    // The height already includes the previous rows, so only the difference was added: going from
    // 40 to 60 makes a pane of 200 into 220. moveChildren gets the full 60, not the difference of
    // 20.
    rowsHeight_ = extra;
    moveChildren(extra);
    auto* combo = controlAs<QComboBox>(dataElementId);
    // Read before the combo is cleared. With no wanted name the current text is kept, so a change
    // of command stays on the data element of the same name if the new command has one.
    gstr keep = wanted ? gstr(wanted->getName()) : fromUiText(combo->currentText());
    combo->clear();
    jhashTypedIterator<g2driverResponseDataName> it(command->getTemplate()->responseDataNames());
    g2driverResponseDataName* name = nullptr;
    while (it.get(name)) {
        if (name->isDefined())
            insertItemAt(*combo, combo->count(), name->getName(), name);
    }
    int at = findItemText(*combo, keep);
    combo->setCurrentIndex(at >= 0 ? at : 0);
}

// heightChanged is called only on this path; the first fill in initFromReference resizes the pane
// without it.
void CDataElementSourcePane::commandSelected()
{
    fillDataElements(nullptr);
    heightChanged();
}

// Only the text for several terms takes the number: with a count of 3, someText is formatted with
// 3, while none and one use fixed texts.
void CDataElementSourcePane::showTermCount(int id, size_t count, int noneText, int oneText, int someText)
{
    gstr text;
    if (count == 0)
        text.loadString(noneText);
    else if (count == 1)
        text.loadString(oneText);
    else
        text.format(someText, static_cast<int32_t>(count));
    setControlText(id, text);
}

void CDataElementSourcePane::showOffsetCount()
{
    showTermCount(offsetCountId, offsets_.size(), noOffsetParameters, oneOffsetParameter, someOffsetParameters);
}

void CDataElementSourcePane::editOffsets()
{
    // The list refers to offsets_ itself rather than to a copy, so the dialog works directly on
    // the pane's terms.
    termList offsets(*this, offsets_);
    CEditOffsetParametersDialog dialog(offsets, this);
    if (dialog.DoModal() == IDOK)
        showOffsetCount();
}

// Returns the combo's total number of entries, so the caller can tell whether there is anything to
// choose.
int CDataElementSourcePane::termList::fillParameterCombo(QComboBox& combo, int32_t kind,
                                                         const g2driverParameter* chosen)
{
    pane_.host().fillParameterCombo(combo, kind, chosen);
    return combo.count();
}

// Each part is written as soon as its own check passes: location, key, then offset and its terms.
// A false return can therefore leave the reference partly updated, for example with a new location
// but the old offset.
bool CDataElementSourcePane::storeIntoReference(gcommandDataRef& reference)
{
    g2driverCommand* command = chosenCommand();
    auto* names = controlAs<QComboBox>(dataElementId);
    auto* dataElement = static_cast<g2driverResponseDataName*>(itemObject(*names, names->currentIndex()));
    g2driverParameterValueTable values(5);
    if (!panel_->getValues(values, false))
        return false;
    reference.setLocation(command, values, dataElement);
    // With the box unchecked this key is stored unparsed, which replaces any key the reference had
    // before.
    gregexp key(false);
    if (isChecked(useKeyId)) {
        gstr text = controlText(keyId);
        if (text.isEmpty())
            return refuseField(keyId, emptyKey);
        if (key.parse(text.data(), true, false) != 1)
            return refuseField(keyId, badKey);
    }
    reference.setKey(key);
    int32_t offset = 0;
    // The file's reader takes the largest number for an offset not given.
    if (!static_cast<CSignedSpinEdit*>(control(offsetId))->getValue(offset) || offset == gcommandDataRef::offsetNotRead)
        return refuseField(offsetId, badOffset);
    // A negative offset needs a search key or at least one offset parameter to go with it: -2
    // alone is refused, but -2 with the key box checked is accepted.
    if (offset < 0 && !isChecked(useKeyId) && offsets_.empty())
        return refuseField(offsetId, negativeOffset);
    reference.setOffset(offset);
    reference.setOffsetParameters(offsets_);
    return true;
}

// Reports what the pane's own offset terms refer to, including terms edited but not yet stored in
// a reference.
void CDataElementSourcePane::registerUses(gusesList& uses)
{
    for (const goffsetParameter& offset : offsets_)
        offset.addReferences(uses);
}
