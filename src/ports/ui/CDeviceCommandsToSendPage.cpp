/*
 * Edits a device's command sequence on copies of its entries. fill() copies the entries into list
 * rows against the serial port dialog's working tables, the Edit Poll dialog makes or changes a
 * row, and collect() moves the rows into a sequence. A request without a device stands for the
 * device being edited, which need not exist until its rows are collected.
 */
#include "ports/ui/CDeviceCommandsToSendPage.h"

#include "ports/gcommandRequest.h"
#include "ports/gcommandSequence.h"
#include "ports/gcommandSequenceEntry.h"
#include "ports/glegacyPoll.h"
#include "ports/ui/CEditDeviceDialog.h"
#include "ports/ui/CEditPollDialog.h"
#include "ports/ui/CEditSerialPortDialog.h"

#include <QListWidget>
#include <memory>

namespace {

gcommandSequenceEntry* entryOf(const void* item)
{
    return static_cast<gcommandSequenceEntry*>(const_cast<void*>(item));
}

} // namespace

CDeviceCommandsToSendPage::CDeviceCommandsToSendPage(CEditDeviceDialog& owner) : owner_(owner) {}

// The rows go here because deleteItem() is virtual, and the base class's destructor could no
// longer reach the override.
CDeviceCommandsToSendPage::~CDeviceCommandsToSendPage() { removeAllRows(); }

void CDeviceCommandsToSendPage::fill(const gcommandSequence& sequence, gdevice* device)
{
    CEditSerialPortDialog& port = owner_.owner();
    for (const gcommandSequenceEntry* e = sequence.first(); e; e = e->getNext()) {
        gcommandSequenceEntry* copy = nullptr;
        if (const gcommandRequest* request = e->getRequest()) {
            auto made = std::make_unique<gcommandRequest>();
            made->copy(*request, port.workingDevices());
            // A request to the device itself is kept without one; collect() puts the device back.
            if (made->getDevice() == device)
                made->setDevice(nullptr);
            copy = new gcommandSequenceEntry(made.release());
        } else if (const glegacyPoll* poll = e->getLegacyPoll()) {
            auto made = std::make_unique<glegacyPoll>();
            made->copy(*poll, port.workingLegacyDevices());
            copy = new gcommandSequenceEntry(made.release());
        }
        // An entry that is neither a request nor a legacy poll gets no row.
        if (copy)
            appendRow(copy);
    }
}

void CDeviceCommandsToSendPage::collect(gcommandSequence& sequence, gdevice* device)
{
    sequence.clear();
    for (int row = 0; row < list_->count(); ++row) {
        gcommandSequenceEntry* entry = entryOf(itemAt(row));
        if (!entry)
            continue;
        if (gcommandRequest* request = entry->getRequest(); request && !request->getDevice())
            request->setDevice(device);
        sequence.append(entry);
        // The sequence holds the entry now, so the row must let go of it or removeAllRows() would
        // delete it as well.
        clearItemAt(row);
    }
}

void CDeviceCommandsToSendPage::removeAll() { removeAllRows(); }

bool CDeviceCommandsToSendPage::runEditor(void* start, void* edit, void*& made)
{
    CEditPollDialog dialog(&owner_.owner(), entryOf(start), entryOf(edit), &owner_);
    if (gdevice* device = owner_.deviceToEdit())
        dialog.tieToDevice(device);
    else if (g2driver* driver = owner_.currentDriver())
        dialog.setTiedDriver(driver);
    if (dialog.DoModal() != IDOK)
        return false;
    made = dialog.editedEntry();
    return true;
}

gstr CDeviceCommandsToSendPage::describeItem(const void* item) const
{
    gstr text("");
    entryOf(item)->describe(text, true);
    return text;
}

void CDeviceCommandsToSendPage::deleteItem(void* item) { delete entryOf(item); }
