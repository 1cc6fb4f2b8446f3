/*
 * Picks a dialog by the argument's type number, loads the argument into it and, after OK, writes
 * the dialog's values back into the same object.
 */
#include "scl/ui/editProgramArgument.h"

#include "scl/gprogramArgument.h"
#include "scl/ui/CEditBooleanArgumentDialog.h"
#include "scl/ui/CEditNumericalArgumentDialog.h"
#include "scl/ui/CEditStringArgumentDialog.h"

#include <memory>

namespace {

std::unique_ptr<CEditArgumentDialogBase> dialogOfType(int type, QWidget* parent)
{
    switch (type) {
    case 2: return std::make_unique<CEditStringArgumentDialog>(parent);
    case 3: return std::make_unique<CEditBooleanArgumentDialog>(parent);
    // Type 1 and any number other than 2 and 3 come here, so a new type needs its own case.
    default: return std::make_unique<CEditNumericalArgumentDialog>(parent);
    }
}

} // namespace

bool editProgramArgument(gprogramArgument& argument, QWidget* parent)
{
    std::unique_ptr<CEditArgumentDialogBase> dialog = dialogOfType(argument.type(), parent);
    dialog->loadFrom(argument);
    if (dialog->DoModal() != IDOK)
        return false;
    dialog->storeTo(argument);
    return true;
}
