/*
 * Lists the station's serial ports and creates, edits, copies and deletes them. The editor learns
 * its task from the two ports it is given: none for a new port, the same one twice for an edit,
 * the first alone for a copy. The list and the station's modified mark change only after OK, or
 * after a delete that went through.
 */
#include "ports/ui/CSerialPortsDialog.h"

#include "ports/gserialPort.h"
#include "ports/portTables.h"
#include "ports/ui/CEditSerialPortDialog.h"
#include "shell/CObjectListCtrl.h"
#include "shell/mainWindow.h"
#include "store/gstationState.h"
#include "store/stationNotifications.h"

namespace {

constexpr int inUse = 20024;

// The template: 230 x 134 dialog units, the list on the left and the
// buttons in a column on the right.
constexpr int templateWidth = 230;
constexpr int templateHeight = 134;
constexpr int buttonX = 178;
constexpr int buttonWidth = 50;
constexpr int buttonHeight = 14;

// The y values step by 17 dialog units: a button height of 14 and a gap of 3.
struct buttonPlace {
    int id;
    int y;
};
constexpr buttonPlace buttons[] = {
    {CSelectDialog::closeId, 2},      {CSelectDialog::editId, 19}, {CSelectDialog::deleteId, 36},
    {CSelectDialog::duplicateId, 53}, {CSelectDialog::newId, 70},
};

} // namespace

CSerialPortsDialog::CSerialPortsDialog() : CSelectDialog("Select Dialogs\\Ports", dialogId, 637, "Serial Ports")
{
    setDialogSize(templateWidth, templateHeight);
    list().setGeometry(dialogUnits(0, 0, 176, 134));
    for (const buttonPlace& b : buttons) {
        // The cast is unchecked, so each id in the table must belong to a CAnchoredButton that the
        // base class has already created.
        auto* button = static_cast<CAnchoredButton*>(control(b.id));
        button->setGeometry(dialogUnits(buttonX, b.y, buttonWidth, buttonHeight));
        button->attach(width());
    }
    setControlText(editId, "&Edit...");
    setControlText(duplicateId, "Duplicate...");
}

CSerialPortsDialog::~CSerialPortsDialog() = default;

void CSerialPortsDialog::fillList() { listDefinedObjects(station::serialPorts()); }

gserialPort* CSerialPortsDialog::selectedPort() const
{
    // The downcast holds because fillList lists nothing but serial ports. With no selection the
    // null passes through, and the handlers test for it.
    return static_cast<gserialPort*>(list().getSelectedObject());
}

void CSerialPortsDialog::OnNew()
{
    CEditSerialPortDialog dialog(nullptr, nullptr, mainWindowWidget());
    if (dialog.DoModal() == IDOK)
        addNewObject(dialog.editedPort());
}

void CSerialPortsDialog::OnEdit()
{
    gserialPort* port = selectedPort();
    if (!port)
        return;
    CEditSerialPortDialog dialog(port, port, mainWindowWidget());
    if (dialog.DoModal() != IDOK)
        return;
    stationState().modified = 1;
    // The row may move to its sorted place; it stays the selected one.
    list().selectRow(list().updateRow(list().getSelectedIndex()));
}

void CSerialPortsDialog::OnDuplicate()
{
    gserialPort* port = selectedPort();
    if (!port)
        return;
    CEditSerialPortDialog dialog(port, nullptr, mainWindowWidget());
    if (dialog.DoModal() == IDOK)
        addNewObject(dialog.editedPort());
}

// Without a question; a port still referred to stays, with the list of its
// users.
void CSerialPortsDialog::OnDelete()
{
    gserialPort* port = selectedPort();
    if (!port)
        return;
    if (!port->usedBy().isUnused()) {
        port->usedBy().reportInUse(inUse);
        return;
    }
    // The row goes first, while the port it refers to still exists.
    if (list().deleteRow(list().getSelectedIndex(), true) == 1)
        enableSelectionButtons(false);
    // The port leaves the table before it is freed, and the notification comes last, so that
    // whoever reacts to it no longer finds the deleted port there.
    station::serialPorts().remove(port);
    delete port;
    stationState().modified = 1;
    notifyStationObjectsChanged();
}
