/*
 * Adapts the batch list dialog to legacy parameters. The spec and the kind give the base class its
 * captions, scopes, messages and table, and applyChange replaces text in a parameter's title and
 * default value, returning the sum of both counts. After duplicating or deleting, the hooks send a
 * station-wide notice if the set of parameters has really changed.
 */
#include "batch/ui/CModifyParametersDialog.h"

#include "legacy/glegacyParameter.h"
#include "legacy/legacyTables.h"
#include "shell/mainWindow.h"
#include "store/stationNotifications.h"

namespace {

const gbatchTexts parameterTexts{10184, 10200, 10139, 20155, 20163, 20124, 20132, 20156, 20164,
                                 20125, 10025, 10026, 10027, 10014, 10015};

const gbatchKindOf<glegacyParameter>& parameterKind()
{
    // The lambda is the in-use test of this kind: a parameter counts as used when its used-by list
    // is not empty.
    static const gbatchKindOf<glegacyParameter> kind(parameterTexts, station::legacyParameters,
                                                     [](glegacyParameter& p) { return !p.usedBy().isUnused(); });
    return kind;
}

batchDialogSpec parameterSpec()
{
    return {532,
            "Modify/Duplicate Parameters",
            "&Parameters:",
            "Settings\\Batch Dialogs\\Parameter List",
            mainWindow::legacyParameters,
            {{CBatchListDialog::namesId, "&Names", "ChangeName", 1},
             {CModifyParametersDialog::defaultValuesId, "Default &values", "ChangeDefaultValue", 1}}};
}

// Programs name parameters: their views colour the names again.
void updateProgramViews()
{
    notifyStationObjectsChanged();
}

} // namespace

CModifyParametersDialog::CModifyParametersDialog(QWidget* parent)
    : CBatchListDialog(parameterSpec(), parameterKind(), parent)
{
}

int CModifyParametersDialog::applyChange(gtitledObject& object, const gbatchFind& find, gstr&, jhashDatabaseTable*)
{
    auto& parameter = static_cast<glegacyParameter&>(object);
    int count = isChecked(namesId) ? replaceInOwnTitle(parameter, find) : 0;
    if (!isChecked(defaultValuesId))
        return count;
    // The replacement works on a local copy, with a null default value treated as empty text.
    gstr value(parameter.getDefaultValue().isNull() ? gstrSlice::empty : gstrSlice(parameter.getDefaultValue()));
    int replaced = find.replaceAllIn(value);
    // The setter is called only after a match, so a parameter without one keeps its value
    // untouched, null included. One match in the title scope and two in the value return 3.
    if (replaced > 0)
        parameter.setDefaultValue(value);
    return count + replaced;
}

void CModifyParametersDialog::afterDuplicate(const std::vector<gtitledObject*>& added)
{
    // With nothing added there are no new names to colour, so the views are left alone.
    if (!added.empty())
        updateProgramViews();
}

void CModifyParametersDialog::afterDelete(int deleted)
{
    if (deleted > 0)
        updateProgramViews();
}
