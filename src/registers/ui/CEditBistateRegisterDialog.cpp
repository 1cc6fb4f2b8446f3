/*
 * Handles the response time, the operator options and the source of a bistate register. The fields
 * are filled from the supplement of the register being shown; validation turns the typed seconds
 * into milliseconds and keeps them in responseTime_, and applying writes that member to the
 * target. Applying therefore has to follow a successful validation.
 */
#include "registers/ui/CEditBistateRegisterDialog.h"

#include "registers/bistateFields.h"
#include "registers/gbistateSupplement.h"
#include "registers/sources/ui/CSourcePane.h"
#include "shell/CSpinEdit.h"
#include "shell/fieldEdits.h"

namespace {

constexpr gsourceType::kind defaultSourceType = gsourceType::parameterBistate;

} // namespace

CEditBistateRegisterDialog::CEditBistateRegisterDialog(gregister* fillFrom, gregister* target, QWidget* parent)
    : CRegisterDialog(536, 10159, fillFrom, target, parent)
{
    addLabel(-1, "&Response time:", 7, classTop + 2, 60, 8);
    auto* time = addControl(responseTimeId, new CRealSpinEdit, 70, classTop, 60, 12);
    fieldEdits::limitSpin(*time, bistateFields::responseTime);
    addLabel(-1, "s", 134, classTop + 2, 10, 8);
    addCheckBox(setDelayId, "A&llow user to change response time", 160, classTop + 1, 150, 10);
    addCheckBox(polarityId, "Configure &polarity", 315, classTop + 1, 85, 10);
    // The response time field is the tallest control of this row, so the class area ends 12 units
    // below classTop.
    finishLayout(classTop + 12);
}

void CEditBistateRegisterDialog::enableUserOptions(bool userDefinable)
{
    CRegisterDialog::enableUserOptions(userDefinable);
    // The polarity option counts only for a user-definable register, and filling and applying mask
    // its tick with the same flag.
    enableControl(polarityId, userDefinable);
}

void CEditBistateRegisterDialog::fillClassFields(bool userDefinable)
{
    auto* time = dynamic_cast<CRealSpinEdit*>(control(responseTimeId));
    gbistateSupplement* supplement = fillFrom() ? fillFrom()->getBistateSupplement() : nullptr;
    // Without a bistate supplement to show, the time starts at 0 and the default source appears;
    // the check boxes keep their initial state.
    if (!supplement) {
        time->setValue(0);
        showSourcePane(defaultSourceType);
        return;
    }
    fieldEdits::showSeconds(*time, supplement->getResponseTime());
    setChecked(setDelayId, supplement->getSetDelay() > 0);
    setChecked(polarityId, userDefinable && supplement->getSetPolarity() > 0);
    showFillFromSource(supplement->getSource(), defaultSourceType);
}

// Whole milliseconds, rounded up from the digits shown.
bool CEditBistateRegisterDialog::validateClassFields(int)
{
    const gsecondsField& field = bistateFields::responseTime;
    // The stored time is passed along with the typed text, or notSet when there is no supplement
    // to take it from.
    gbistateSupplement* shown = fillFrom() ? fillFrom()->getBistateSupplement() : nullptr;
    uint32_t count = 0;
    if (!fieldEdits::readSeconds(*dynamic_cast<CRealSpinEdit*>(control(responseTimeId)), field,
                                 shown ? shown->getResponseTime() : gmilliseconds::notSet, -1, count))
        return refuseField(responseTimeId, field.refusal);
    // The count is in milliseconds: 1.5 s gives 1500, and 1.2345 s is rounded up to 1235.
    responseTime_ = gmilliseconds(count);
    return validateSourcePane();
}

void CEditBistateRegisterDialog::applyClassFields(bool userDefinable)
{
    gbistateSupplement* supplement = targetRegister()->getBistateSupplement();
    if (!supplement)
        return;
    supplement->setResponseTime(responseTime_);
    supplement->setSetDelay(isChecked(setDelayId) ? 1 : 0);
    supplement->setSetPolarity(userDefinable && isChecked(polarityId) ? 1 : 0);
    if (CSourcePane* pane = sourcePaneToApply())
        pane->applyToBistate(*supplement);
}
