#pragma once

#include "foundation/gstr.h"
#include "platform/CDialog.h"
#include "shell/portDialogItems.h"

class QLineEdit;
class gregister;

// What the SABus dialogs share: the row and radio helpers of the port
// dialogs, controls by id, printable-only text fields and register combos.
namespace sabusItems {

using portItems::at;
using portItems::data;
using portItems::groupRadios;
using portItems::indexOfData;
using portItems::insertRow;
using portItems::insertSorted;
using portItems::selectRow;

// A control of a class that qobject_cast does not know (no meta-object of
// its own), by id; null when the id names none of that class.
template <class T>
T* widget(const CDialog& dialog, int id)
{
    return dynamic_cast<T*>(dialog.control(id));
}

// The field takes printable characters only, typed or pasted; the key filter
// of the printable edit lets pasted text through.
void acceptPrintableOnly(QLineEdit& edit);

// The station's defined registers of the class (gregister::classCode; 0 for
// any), each carried by its entry, sorted by title: made once for all the
// combos of a dialog, which share them, so that a station of a million
// registers lists them in each without a copy of its own.
sharedItems registerItems(int classCode);
// The combo lists the leading entries (each carrying its object, or none),
// then the registers.
void showRegisters(QComboBox& combo, sharedItems registers, std::vector<sharedItem> leading = {});
// The registers of the class alone.
void fillRegisters(QComboBox& combo, int classCode);

} // namespace sabusItems
