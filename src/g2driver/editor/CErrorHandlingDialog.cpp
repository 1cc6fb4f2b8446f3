/*
 * Edits the error codes of a driver and the three rules that pick a reaction to an error value.
 * OnInitDialog copies the owner's codes into codes_, and listed_ holds the same objects in list
 * box order, so a row number serves as an index into it. The main code combo box carries pointers
 * to these copies and is refilled whenever a code is added or removed. The main code's kind
 * decides whether a rule's text is read as numbers or as a pattern. OK validates all input before
 * it writes anything to the owner.
 */
#include "g2driver/editor/CErrorHandlingDialog.h"

#include "foundation/gmilliseconds.h"
#include "foundation/jhashIterator.h"
#include "g2driver/editor/CEditErrorCodeDialog.h"
#include "g2driver/editor/CEditG2DeviceDriverDialog.h"
#include "g2driver/model/g2driverErrorHandling.h"
#include "platform/modalRun.h"
#include "platform/sortedItems.h"
#include "platform/textCodec.h"
#include "platform/userLocale.h"
#include "ports/portFields.h"
#include "resources/stringTable.h"
#include "shell/CSpinEdit.h"
#include "shell/editNumbers.h"
#include "shell/fieldEdits.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QListWidget>
#include <algorithm>

namespace {

constexpr int noneText = 10615;
constexpr int valuesMissing = 10616;
constexpr int valuesRefused = 10617;
constexpr int patternMissing = 10618;
constexpr int patternRefused = 10619;
constexpr int noDefaultRule = 10620;
constexpr int twoDefaultRules = 10621;
constexpr int codeInUse = 20024;

const char* const ruleLabels[] = {"Don't do &anything for these errors:", "&Reinitialize after these errors:",
                                  "Re&try after these errors:"};

// Joins the numbers with the user's list separator and a space: 1, 5 and 9 become "1, 5, 9" where
// the separator is a comma. OnOK splits the text by the same separator.
gstr numberListText(const std::vector<uint32_t>& numbers)
{
    const char separator[3] = {getUserListSeparator(), ' ', 0};
    gstr text("");
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0)
            text.append(separator);
        text.append(formatUnsigned(numbers[i]));
    }
    return text;
}

} // namespace

CErrorHandlingDialog::CErrorHandlingDialog(CEditG2DeviceDriverDialog& owner, QWidget* parent)
    : CDialog(templateId, parent), owner_(owner)
{
    buildControls();
}

CErrorHandlingDialog::~CErrorHandlingDialog() { codes_.deleteAll(); }

// The rule index 0, 1 or 2 stands for ignore, reinitialize and retry throughout, and the id
// arrays, labels and value sets all follow that order. The rules sit 30 units apart, at y 104, 134
// and 164.
void CErrorHandlingDialog::buildControls()
{
    setWindowTitle(QStringLiteral("Error Handling"));
    setDialogSize(330, 232);
    addLabel(-1, "&Error codes:", 7, 7, 100, 8);
    addListBox(codesId, 7, 17, 110, 60);
    addButton(editId, "Edit...", 121, 17, 50, 14);
    addButton(deleteId, "Delete", 121, 33, 50, 14);
    addButton(duplicateId, "Duplicate...", 121, 49, 50, 14);
    addButton(newId, "New...", 121, 65, 50, 14);
    addButton(IDOK, "OK", 273, 7, 50, 14, true);
    addButton(IDCANCEL, "Cancel", 273, 24, 50, 14);
    addLabel(-1, "&Main error code:", 7, 86, 70, 8);
    mainCode_ = addComboBox(mainCodeId, false, 80, 84, 110, 80);
    for (int rule = 0; rule < 3; ++rule) {
        int y = 104 + rule * 30;
        addLabel(-1, ruleLabels[rule], 7, y, 150, 8);
        addRadioButton(noneIds[rule], "None", 7, y + 12, 40, 10);
        addRadioButton(onlyIds[rule], "Only these:", 50, y + 12, 55, 10);
        addEdit(valuesIds[rule], 106, y + 11, 150, 12);
        addRadioButton(otherIds[rule], "All other", 260, y + 12, 55, 10);
        // Each rule's buttons exclude one another only.
        auto* group = new QButtonGroup(this);
        for (int id : {noneIds[rule], onlyIds[rule], otherIds[rule]})
            group->addButton(controlAs<QAbstractButton>(id));
        onCommand(noneIds[rule], [this, rule] { ruleClicked(rule); });
        onCommand(onlyIds[rule], [this, rule] { ruleClicked(rule); });
        onCommand(otherIds[rule], [this, rule] { ruleClicked(rule); });
    }
    addLabel(delayLabelId, "&Delay between retries:", 7, 198, 90, 8);
    delay_ = addControl(delayId, new CRealSpinEdit, 100, 196, 40, 12);
    addLabel(delayUnitId, "s", 144, 198, 10, 8);
    addLabel(retriesLabelId, "Maximum &number of retries:\n(including first try)", 160, 194, 100, 16);
    retries_ = addControl(retriesId, new CNonNegativeSpinEdit, 262, 196, 40, 12);
    fieldEdits::limitSpin(*delay_, portFields::retryDelay);
    fieldEdits::limitSpin(*retries_, portFields::retries);
    for (int id : {editId, deleteId, duplicateId})
        enableControl(id, false);

    auto* list = controlAs<QListWidget>(codesId);
    QObject::connect(list, &QListWidget::currentRowChanged, this, [this] { codeSelected(); });
    QObject::connect(list, &QListWidget::itemDoubleClicked, this, [this] { editCode(true, true); });
    // QComboBox emits activated only for a choice by the user. Code that changes the selection
    // itself has to call mainCodeChanged where the rules depend on it.
    QObject::connect(mainCode_, &QComboBox::activated, this, [this] { mainCodeChanged(); });
    onCommand(editId, [this] { editCode(true, true); });
    onCommand(duplicateId, [this] { editCode(true, false); });
    onCommand(newId, [this] { editCode(false, false); });
    onCommand(deleteId, [this] { deleteCode(); });
}

bool CErrorHandlingDialog::OnInitDialog()
{
    const g2driverErrorHandling& record = owner_.workingErrorHandling();
    g2driverErrorCode* chosen = nullptr;
    jhashTypedIterator<g2driverErrorCode> it(owner_.workingErrorCodes());
    g2driverErrorCode* code = nullptr;
    while (it.get(code)) {
        g2driverErrorCode* copy = codes_.define(code->getName());
        // A code that could not be defined is left out of both listed_ and the list box, which
        // keeps their indexes equal.
        if (!copy)
            continue;
        copy->setKind(code->getKind());
        copy->usedBy().makeAliasOf(code->usedBy());
        listed_.push_back(copy);
        addItem(codesId, copy->getName());
        // The record points at the owner's code, so the comparison uses the original, while the
        // copy is what gets remembered for the combo box.
        if (code == record.getErrorCode())
            chosen = copy;
    }
    fillMainCodes(chosen);
    showRule(0, record.ignoreSet());
    showRule(1, record.reinitSet());
    showRule(2, record.retrySet());
    // Without a retry rule, 0.25 s and 3 tries are offered as starting values in the disabled
    // fields. They are stored only if the user turns retrying on.
    if (record.retrySet().getKind() == g2driverErrorValueSet::none) {
        delay_->setValue(0.25);
        retries_->setValue(3);
    } else {
        fieldEdits::showSeconds(*delay_, record.getRetryDelay());
        retries_->setValue(record.getRetries());
    }
    // Runs after the rules are shown, because it resets a rule set to "Only these" when there is
    // no main code. The edits are enabled afterwards from the buttons as they then stand.
    mainCodeChanged();
    for (int rule = 0; rule < 3; ++rule)
        enableControl(valuesIds[rule], isChecked(onlyIds[rule]));
    enableRetryFields();
    return true;
}

// A value set holds either a pattern or numbers, and a pattern takes precedence if it is set. A
// kind that is neither values nor byDefault shows as "None".
void CErrorHandlingDialog::showRule(int rule, const g2driverErrorValueSet& set)
{
    switch (set.getKind()) {
    case g2driverErrorValueSet::values: {
        setChecked(onlyIds[rule], true);
        gstr text("");
        if (set.pattern().isSet())
            set.pattern().toString(text, true);
        else
            text = numberListText(set.numbers());
        setControlText(valuesIds[rule], text);
        return;
    }
    case g2driverErrorValueSet::byDefault: setChecked(otherIds[rule], true); return;
    default: setChecked(noneIds[rule], true); return;
    }
}

// "<None>" first, then the tags as a sorted box orders them; the chosen
// code stays chosen.
void CErrorHandlingDialog::fillMainCodes(g2driverErrorCode* chosen)
{
    // Sorting works on a copy, since listed_ must keep the order of the list box rows.
    std::vector<g2driverErrorCode*> sorted = listed_;
    sortListed(sorted, [](const g2driverErrorCode* code) { return gstrSlice(code->getName()); });
    QSignalBlocker quiet(mainCode_);
    mainCode_->clear();
    mainCode_->addItem(toUiText(stringTableText(noneText)));
    for (g2driverErrorCode* code : sorted) {
        mainCode_->addItem(toUiText(code->getName()), QVariant::fromValue(static_cast<void*>(code)));
        if (code == chosen)
            mainCode_->setCurrentIndex(mainCode_->count() - 1);
    }
    if (!chosen)
        mainCode_->setCurrentIndex(0);
}

g2driverErrorCode* CErrorHandlingDialog::chosenMainCode() const
{
    // The "<None>" entry carries no data, so its empty variant converts to a null pointer.
    return static_cast<g2driverErrorCode*>(mainCode_->currentData().value<void*>());
}

// Listed values can be interpreted only through the kind of a main code. Without one, "Only these"
// is disabled and a rule that used it falls back to "None"; "All other" remains available.
void CErrorHandlingDialog::mainCodeChanged()
{
    bool hasCode = chosenMainCode() != nullptr;
    for (int rule = 0; rule < 3; ++rule) {
        if (!hasCode && isChecked(onlyIds[rule])) {
            setChecked(noneIds[rule], true);
            enableControl(valuesIds[rule], false);
        }
        enableControl(onlyIds[rule], hasCode);
    }
    enableRetryFields();
}

void CErrorHandlingDialog::ruleClicked(int rule)
{
    enableControl(valuesIds[rule], isChecked(onlyIds[rule]));
    if (rule == 2)
        enableRetryFields();
}

// The delay and the number of tries matter as soon as the retry rule is anything but "None", so
// "All other" enables them too.
void CErrorHandlingDialog::enableRetryFields()
{
    bool retry = !isChecked(noneIds[2]);
    for (int id : {delayLabelId, delayId, delayUnitId, retriesLabelId, retriesId})
        enableControl(id, retry);
}

g2driverErrorCode* CErrorHandlingDialog::selectedCode() const
{
    int row = selectedItem(codesId);
    // The bounds check covers both no selection and a row that listed_ no longer has, as can occur
    // while deleteCode is removing an item.
    return row >= 0 && row < static_cast<int>(listed_.size()) ? listed_[static_cast<size_t>(row)] : nullptr;
}

void CErrorHandlingDialog::codeSelected() { enableCodeButtons(selectedCode() != nullptr); }

void CErrorHandlingDialog::enableCodeButtons(bool enable)
{
    for (int id : {editId, deleteId, duplicateId})
        enableControl(id, enable);
}

// Serves three commands: (true, true) edits the selected code, (true, false) duplicates it and
// (false, false) creates a new one. Only the last two go on to add a row after OK.
void CErrorHandlingDialog::editCode(bool withSource, bool edit)
{
    g2driverErrorCode* source = withSource ? selectedCode() : nullptr;
    if (withSource && !source)
        return;
    CEditErrorCodeDialog dialog(codes_, source, edit ? source : nullptr, this);
    if (dialog.DoModal() != IDOK || edit)
        return;
    listed_.push_back(dialog.result());
    addItem(codesId, dialog.result()->getName());
    selectItem(codesId, static_cast<int>(listed_.size()) - 1);
    // The current choice is read before fillMainCodes clears the combo box, so adding a code does
    // not change the main code.
    fillMainCodes(chosenMainCode());
    enableCodeButtons(true);
}

// A code that still has users is reported and kept. The users come from the owner's code, as each
// copy's usedBy was made an alias of the original's.
void CErrorHandlingDialog::deleteCode()
{
    g2driverErrorCode* code = selectedCode();
    if (!code)
        return;
    if (!code->usedBy().isUnused()) {
        code->usedBy().reportInUse(codeInUse);
        return;
    }
    // The main code and the row are read first, because the steps below change both the combo box
    // and the list.
    g2driverErrorCode* chosen = chosenMainCode();
    int row = selectedItem(codesId);
    // The entry leaves listed_ before the list box item goes, since taking the current item can
    // fire currentRowChanged, whose handler looks up listed_ and must not find the deleted code.
    // The combo box is refilled from the shortened listed_ as well.
    listed_.erase(listed_.begin() + row);
    codes_.remove(code);
    delete code;
    fillMainCodes(chosen == code ? nullptr : chosen);
    if (chosen == code)
        mainCodeChanged();
    auto* list = controlAs<QListWidget>(codesId);
    // takeItem hands the item over to the caller, which has to delete it.
    delete list->takeItem(row);
    // The selection stays on the same row, or moves to the new last one. Deleting row 2 of three
    // leaves two items and selects row 1; deleting the only row gives -1, which disables the
    // buttons.
    int next = std::min(row, list->count() - 1);
    selectItem(codesId, next);
    enableCodeButtons(next >= 0);
}

void CErrorHandlingDialog::OnOK()
{
    ruleValues rules[3];
    uint32_t delay = 0;
    // The value -1 is what the record receives when the retry rule is "None" and the fields are
    // not read.
    int32_t retries = -1;
    if (!readRules(rules))
        return;
    bool retry = rules[2].mode != g2driverErrorValueSet::none;
    if (retry && !readRetries(delay, retries))
        return;

    g2driverErrorCode* chosen = chosenMainCode();
    // The main code is carried over by its tag, because the record must refer to the object in the
    // owner's table. That object can be looked up only once replaceErrorCodes has run.
    gstr chosenTag = chosen ? gstr(chosen->getName()) : gstr("");
    owner_.replaceErrorCodes(codes_);
    g2driverErrorHandling& record = owner_.workingErrorHandling();
    record.setErrorCode(chosen ? owner_.workingErrorCodes().find(chosenTag) : nullptr);
    g2driverErrorValueSet* sets[] = {&record.ignoreSet(), &record.reinitSet(), &record.retrySet()};
    for (int rule = 0; rule < 3; ++rule) {
        g2driverErrorValueSet& set = *sets[rule];
        if (rules[rule].mode != g2driverErrorValueSet::values) {
            set.clear();
            set.setKind(rules[rule].mode);
        } else if (rules[rule].pattern.isSet()) {
            set.setPattern(rules[rule].pattern);
        } else {
            set.setNumbers(std::move(rules[rule].numbers));
        }
    }
    record.setRetryDelay(retry ? gmilliseconds(delay) : gmilliseconds());
    record.setRetries(retries);
    EndDialog(IDOK);
}

// Exactly one rule must be "All other", so that every value not listed elsewhere has one reaction.
// "None", "Only these", "All other" counts 1 and passes; three times "None" counts 0 and two "All
// other" count 2, each with its own message. Modes are collected for all rules before any text is
// read, so this check comes first.
bool CErrorHandlingDialog::readRules(ruleValues (&rules)[3])
{
    int defaults = 0;
    for (int rule = 0; rule < 3; ++rule) {
        int32_t& mode = rules[rule].mode;
        mode = isChecked(onlyIds[rule])    ? g2driverErrorValueSet::values
               : isChecked(otherIds[rule]) ? g2driverErrorValueSet::byDefault
                                           : g2driverErrorValueSet::none;
        defaults += mode == g2driverErrorValueSet::byDefault ? 1 : 0;
    }
    if (defaults != 1)
        return messageBox(defaults == 0 ? noDefaultRule : twoDefaultRules, gbuttons::ok), false;
    g2driverErrorCode* code = chosenMainCode();
    int32_t kind = code ? code->getKind() : g2driverErrorCode::unset;
    for (int rule = 0; rule < 3; ++rule) {
        if (rules[rule].mode == g2driverErrorValueSet::values && !readRuleValues(rule, rules[rule], kind))
            return false;
    }
    return true;
}

// Only a text code takes a pattern; for any other kind the text must be a list of unsigned
// numbers. An empty edit is refused in both cases with a message of its own, as "Only these" needs
// at least something to match.
bool CErrorHandlingDialog::readRuleValues(int rule, ruleValues& values, int32_t kind)
{
    int id = valuesIds[rule];
    gstr text = controlText(id);
    if (kind == g2driverErrorCode::text) {
        if (text.isEmpty())
            return refuseField(id, patternMissing);
        if (values.pattern.parse(text.data(), true, false) == 0)
            return refuseField(id, patternRefused);
        return true;
    }
    if (text.isEmpty())
        return refuseField(id, valuesMissing);
    if (!readUnsignedList(text, getUserListSeparator(), values.numbers))
        return refuseField(id, valuesRefused);
    return true;
}

// The delay's fraction of a millisecond is cut off.
bool CErrorHandlingDialog::readRetries(uint32_t& delay, int32_t& retries)
{
    const g2driverErrorHandling& shown = owner_.workingErrorHandling();
    const gsecondsField& delayField = portFields::retryDelay;
    if (!fieldEdits::readSeconds(*delay_, delayField, shown.getRetryDelay(), -1, delay))
        return refuseField(delayId, delayField.refusal);
    const gintegerField& retriesField = portFields::retries;
    // refuseField runs only if the number could not be read, and its result then becomes the
    // failure that keeps the dialog open.
    return fieldEdits::readInteger(*retries_, retriesField, shown.getRetries(), 0, retries) ||
           refuseField(retriesId, retriesField.refusal);
}
