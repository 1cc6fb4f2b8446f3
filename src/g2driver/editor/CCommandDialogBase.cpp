/*
 * Gives the command and command template dialogs a parameter list with its buttons, and fills the
 * combos of their element dialogs with parameters of one value kind. The choices are gathered anew
 * on each call, from the driver dialog's list when includeDriverParameters_ is set and then from
 * parameterList_, so edits to either list show up the next time.
 */
#include "g2driver/editor/CCommandDialogBase.h"

#include "g2driver/editor/CEditG2DeviceDriverDialog.h"
#include "shell/objectItems.h"

#include <QComboBox>

CCommandDialogBase::CCommandDialogBase(int templateId, CEditG2DeviceDriverDialog& owner, bool includeDriverParameters,
                                       const parameterListEditor::settings& parameterChoices, QWidget* parent)
    : CDialog(templateId, parent), parameterList_(*this, parameters_, parameterChoices), owner_(owner),
      includeDriverParameters_(includeDriverParameters)
{
}

void CCommandDialogBase::addParameterList(int x, int y, int cx, int cy)
{
    // The buttons are 14 units high with a gap of 3, and the last one ends at y + 75, so a list
    // with cy below 65 ends above it.
    addLabel(-1, "&Parameters:", x, y, cx, 8);
    addListBox(parameterListEditor::listId, x, y + 10, cx, cy);
    int buttonX = x + cx + 4;
    addListButton(parameterListEditor::editId, "&Edit...", buttonX, y + 10, 50, 14);
    addListButton(parameterListEditor::deleteId, "&Delete", buttonX, y + 27, 50, 14);
    addListButton(parameterListEditor::duplicateId, "D&uplicate...", buttonX, y + 44, 50, 14);
    addListButton(parameterListEditor::newId, "&New...", buttonX, y + 61, 50, 14);
    parameterList_.attach();
}

g2driverProgramTable* CCommandDialogBase::driverPrograms() { return &owner_.workingPrograms(); }

bool CCommandDialogBase::fillParameterCombos(QComboBox* const* combos, int count, int32_t kind,
                                             g2driverParameter* const* chosen)
{
    garray<g2driverParameter> offered;
    if (includeDriverParameters_)
        offered = owner_.listedParameters();
    garray<g2driverParameter> own = parameterList_.listed();
    for (int32_t i = 0; i < own.size(); ++i)
        offered.append(own[i]);
    for (int c = 0; c < count; ++c) {
        QComboBox& combo = *combos[c];
        for (int32_t i = 0; i < offered.size(); ++i) {
            g2driverParameter* parameter = offered[i];
            if (parameter->getKind() != kind)
                continue;
            insertItemAt(combo, combo.count(), parameter->getName(), parameter);
            // A null entry in chosen matches nothing, which leaves that combo to the default
            // selection below.
            if (chosen && parameter == chosen[c])
                combo.setCurrentIndex(combo.count() - 1);
        }
    }
    // The combos all receive the same entries, so the first one answers for the rest. Testing
    // count first keeps combos[0] from being read when there are none.
    if (count < 1 || combos[0]->count() == 0)
        return false;
    for (int c = 0; c < count; ++c) {
        if (combos[c]->currentIndex() < 0 && combos[c]->count() > 0)
            combos[c]->setCurrentIndex(0);
    }
    return true;
}
