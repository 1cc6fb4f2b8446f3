/*
 * Edits the pause of a delay command element, shown in seconds and held in milliseconds.
 * OnInitDialog limits the spin control and fills it, checkFields converts its content into
 * milliseconds_, and storeFields passes that number on, so it depends on the check having
 * succeeded.
 */
#include "g2driver/editor/CEditDelayElementDialog.h"

#include "foundation/gmilliseconds.h"
#include "g2driver/model/driverFields.h"
#include "g2driver/model/g2driverDelayCommandElement.h"
#include "shell/CSpinEdit.h"
#include "shell/fieldEdits.h"

#include <QLabel>

namespace {


} // namespace

CEditDelayElementDialog::CEditDelayElementDialog(commandElementHost& host, const g2driverCommandElement* source,
                                                 g2driverCommandElement* edited, QWidget* parent)
    : CCommandElementDialogBase(templateId, 10355, host, source, edited, parent)
{
    setWindowTitle(QStringLiteral("Edit Delay Element"));
    setDialogSize(200, 44);
    addOwnLabel(-1, "&Delay:", 7, 9, 30, 8);
    addControl(delayId, new CRealSpinEdit, 40, 7, 70, 12);
    addLabel(-1, "s", 114, 9, 10, 8);
    addButton(IDOK, "OK", 143, 7, 50, 14, true);
    addButton(IDCANCEL, "Cancel", 143, 24, 50, 14);
}

bool CEditDelayElementDialog::OnInitDialog()
{
    CCommandElementDialogBase::OnInitDialog();
    const auto* element = sourceAs<g2driverDelayCommandElement>();
    auto* delay = dynamic_cast<CRealSpinEdit*>(control(delayId));
    // The limits come from the same field description that checkFields reads with, so the control
    // and the check share one range.
    fieldEdits::limitSpin(*delay, driverFields::elementDelay);
    // A new element, or one whose delay was never set, starts at 1 second.
    if (element && element->getDelay().isSet())
        fieldEdits::showSeconds(*delay, element->getDelay());
    else
        delay->setValue(1);
    return true;
}

bool CEditDelayElementDialog::checkFields()
{
    const gsecondsField& field = driverFields::elementDelay;
    const auto* element = sourceAs<g2driverDelayCommandElement>();
    gmilliseconds shown = element ? element->getDelay() : gmilliseconds::notSet;
    // The refusal runs only if reading fails, since || stops at the first true result; its message
    // comes from the field description.
    return fieldEdits::readSeconds(*dynamic_cast<CRealSpinEdit*>(control(delayId)), field, shown, -1, milliseconds_) ||
           refuseField(delayId, field.refusal);
}

g2driverCommandElement* CEditDelayElementDialog::makeElement() const { return new g2driverDelayCommandElement; }

void CEditDelayElementDialog::storeFields(g2driverCommandElement& element)
{
    static_cast<g2driverDelayCommandElement&>(element).setDelay(gmilliseconds(milliseconds_));
}
