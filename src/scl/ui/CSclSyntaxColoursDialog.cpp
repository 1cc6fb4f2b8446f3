/*
 * Edits copies of the SCL colour table and of the source background: OnInitDialog() takes the
 * copies, and apply() stores them back, saves the table and has the windows redrawn.
 */
#include "scl/ui/CSclSyntaxColoursDialog.h"

#include "scl/gsclTokenizer.h"
#include "scl/ui/CG2DriverProgramEditorThread.h"
#include "scl/ui/sclColourTable.h"
#include "sourceedit/sourceEditorSettings.h"
#include "store/stationNotifications.h"

#include <iterator>

namespace {

constexpr int itemNames = 10256;

// The colour class of each item; the background and plain-text items are
// the base dialog's own.
constexpr int itemClasses[] = {
    -1,
    -1,
    sclColour::lineNumbers,
    sclColour::remarks,
    sclColour::operators,
    sclColour::numbers,
    sclColour::strings,
    sclColour::constants,
    sclColour::statements,
    sclColour::functions,
    sclColour::numericalVariables,
    sclColour::stringVariables,
    sclColour::booleanVariables,
    sclColour::systemVariables,
    sclColour::resultVariables,
    sclColour::objectNames,
    sclColour::illegal,
};

} // namespace

CSclSyntaxColoursDialog::CSclSyntaxColoursDialog(QWidget* parent) : CSyntaxColoursDialog(templateNumber, parent) {}

bool CSclSyntaxColoursDialog::OnInitDialog()
{
    CSyntaxColoursDialog::OnInitDialog();
    table = sclColourTable();
    background = sourceEditorBackground;
    setItemNames(gstr().loadString(itemNames));
    // Entry n of the map belongs to item n of the loaded names, so a name added or moved there
    // needs the same change in itemClasses.
    setItemMap(itemClasses, static_cast<int>(std::size(itemClasses)));
    selectItem(0);
    return true;
}

void CSclSyntaxColoursDialog::apply()
{
    sclColourTable() = table;
    sclColourTable().save();
    sourceEditorBackground = background;
    // The new values have to be in place before this call and the next, as the redrawn views read
    // the shared table. Driver program views are refreshed separately.
    notifyStationObjectsChanged();
    refreshDriverProgramViews();
}
