/*
 * Holds a boolean argument's value as a bool between loading, the two radio buttons and storing.
 */
#include "scl/ui/CEditBooleanArgumentDialog.h"

#include "scl/gprogramArgument.h"

namespace {

constexpr int badName = 10075;

} // namespace

CEditBooleanArgumentDialog::CEditBooleanArgumentDialog(QWidget* parent)
    : CEditArgumentDialogBase(537, 3, badName, parent)
{
    setDialogSize(180, 62);
    addNameField();
    addRadioButton(trueId, "&TRUE%", 40, 25, 50, 10);
    addRadioButton(falseId, "&FALSE%", 95, 25, 50, 10);
    addButtons(180, 42);
}

void CEditBooleanArgumentDialog::storeTo(gprogramArgument& argument) const
{
    argument.setName(name_);
    argument.setBoolean(value_ ? 1 : 0);
}

void CEditBooleanArgumentDialog::loadFrom(const gprogramArgument& argument)
{
    name_ = argument.name();
    // Any value other than 0 loads as true and is stored back as 1.
    value_ = argument.boolean() != 0;
}

bool CEditBooleanArgumentDialog::readValue()
{
    value_ = isChecked(trueId);
    // Either button is a valid answer, so only the name can hold up OK.
    return true;
}

void CEditBooleanArgumentDialog::showValue() { checkRadioButton(trueId, falseId, value_ ? trueId : falseId); }
