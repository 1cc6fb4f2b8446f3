/*
 * Handles the alarm values, value names and source of a digital register, and holds the log format
 * and per-value programs that its other dialogs edit. These are copied from the supplement of the
 * register being shown and written to the target in applyClassFields, so until then the edits stay
 * in this dialog. Validation must come first, since it fills the alarm values that are applied.
 */
#include "registers/ui/CEditDigitalRegisterDialog.h"

#include "foundation/garrayVariable.h"
#include "registers/gdigitalSupplement.h"
#include "registers/sources/ui/CSourcePane.h"
#include "registers/ui/CDigitalAutomaticControlsDialog.h"
#include "registers/ui/CLogStringsTabDialog.h"
#include "shell/CNumberListEdit.h"
#include "shell/valueNamesDialog.h"

namespace {

constexpr int badAlarmValues = 10071;
constexpr int noAlarmValue = 10146;
constexpr gsourceType::kind defaultSourceType = gsourceType::parameterDigital;

} // namespace

CEditDigitalRegisterDialog::CEditDigitalRegisterDialog(gregister* fillFrom, gregister* target, QWidget* parent)
    : CRegisterDialog(539, 10161, fillFrom, target, parent)
{
    addLabel(-1, "Alarm values:", 7, classTop + 2, 50, 8);
    addControl(alarmValuesId, new CNumberListEdit, 60, classTop, 170, 12);
    addButton(valueNamesId, "&Value Names...", 236, classTop - 1, 57, 14);
    onCommand(valueNamesId, [this] { editValueNames(valueNames_, this); });
    finishLayout(classTop + 14);
}

bool CEditDigitalRegisterDialog::valueName(uint32_t value, gstr& name) const
{
    // Names entered for the register replace those of the source as a whole. If only value 1 has
    // such a name, value 2 has none, even when the source could supply one.
    if (valueNames_.empty()) {
        const CSourcePane* pane = sourcePane();
        return pane && pane->getValueName(name, value);
    }
    auto it = valueNames_.find(value);
    if (it == valueNames_.end())
        return false;
    // The name is added to the text the caller already has, not put in its place.
    name.append(it->second);
    return true;
}

void CEditDigitalRegisterDialog::fillClassFields(bool)
{
    gdigitalSupplement* supplement = fillFrom() ? fillFrom()->getDigitalSupplement() : nullptr;
    // With no digital supplement to show, value logging is off, the default source appears and the
    // remaining fields stay empty.
    if (!supplement) {
        logInfo_.setMode(gvalueLogInfo::none);
        showSourcePane(defaultSourceType);
        return;
    }
    garrayVariable<uint32_t> values;
    for (uint32_t value : supplement->alarmValues())
        values.append(value);
    dynamic_cast<CNumberListEdit*>(control(alarmValuesId))->setValues(values);
    logInfo_ = supplement->logInfo();
    valueControls_ = supplement->valueControls();
    valueNames_ = supplement->valueNames();
    showFillFromSource(supplement->getSource(), defaultSourceType);
}

bool CEditDigitalRegisterDialog::validateClassFields(int level)
{
    garrayVariable<uint32_t> values;
    if (!dynamic_cast<CNumberListEdit*>(control(alarmValuesId))->getValues(values))
        return refuseField(alarmValuesId, badAlarmValues);
    // An alarm level needs at least one value to raise the alarm; an empty list is accepted only
    // with levelNone.
    if (values.size() == 0 && level != gregister::levelNone)
        return refuseFocusOnly(alarmValuesId, noAlarmValue);
    // The member is replaced only after both checks, so a refused entry leaves the previous values
    // in it.
    alarmValues_.clear();
    for (int32_t i = 0; i < values.size(); ++i)
        alarmValues_.push_back(values[i]);
    return validateSourcePane();
}

void CEditDigitalRegisterDialog::applyClassFields(bool)
{
    gdigitalSupplement* supplement = targetRegister()->getDigitalSupplement();
    if (!supplement)
        return;
    supplement->alarmValues() = alarmValues_;
    supplement->logInfo().transferFrom(logInfo_);
    supplement->setValueControls(valueControls_);
    // The names are moved out, unlike the alarm values, which are copied. Clearing afterwards
    // leaves the map in a defined, empty state.
    supplement->valueNames() = std::move(valueNames_);
    valueNames_.clear();
    if (CSourcePane* pane = sourcePaneToApply())
        pane->applyToDigital(*supplement);
}

void CEditDigitalRegisterDialog::OnLogStrings()
{
    CDigitalLogStringsDialog dialog(*this, this);
    dialog.DoModal();
}

void CEditDigitalRegisterDialog::OnControls()
{
    // On OK that dialog replaces valueControls_ through its reference to this one, so its result
    // needs no handling here.
    CDigitalAutomaticControlsDialog dialog(*this, this);
    dialog.DoModal();
}
