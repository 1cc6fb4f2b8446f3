/*
 * Lets the user set up a legacy driver's device on a working copy of its initialization sequence
 * and writes to the device only when OK is pressed. The list rows own their entries through the
 * item data; a poll whose device is null stands for "this device", because a new device does not
 * exist until OK. Filling the dialog and changing the driver both pass the entries through
 * reboundCopy, which fits them to a driver, while the poll dialog makes or changes single entries.
 * OnInitDialog loads the three program calls first, then the drivers, then the program combos,
 * which work on those calls. OnOK moves the entries from the rows into the device's sequence and
 * gives the null polls their device.
 */
#include "ports/ui/CEditLegacyDeviceDialog.h"

#include "foundation/jhashIterator.h"
#include "legacy/glegacyDriver.h"
#include "legacy/legacyTables.h"
#include "platform/modalRun.h"
#include "platform/selectedRows.h"
#include "platform/textCodec.h"
#include "ports/gcommandRequest.h"
#include "ports/gcommandSequence.h"
#include "ports/gcommandSequenceEntry.h"
#include "ports/glegacyDevice.h"
#include "ports/glegacyPoll.h"
#include "ports/portFields.h"
#include "ports/ui/CEditPollDialog.h"
#include "ports/ui/CEditSerialPortDialog.h"
#include "resources/stringTable.h"
#include "shell/CProgramCombo.h"
#include "shell/CSpinEdit.h"
#include "shell/fieldEdits.h"
#include "shell/portDialogItems.h"
#include "shell/programArgumentsDialog.h"
#include "store/gkeyword.h"

#include <QListWidget>
#include <memory>
#include <vector>

namespace {

constexpr int newDevice = 10163;
constexpr int allDriversUsed = 10220;
constexpr int somePollsGo = 10012;
constexpr int allPollsGo = 10603;

// A copy with the same payload kind, command, device and count.
gcommandSequenceEntry* copyEntry(const gcommandSequenceEntry& source)
{
    // The payload is copied as well, so the list can change or delete its entry without touching
    // the device's sequence.
    if (const glegacyPoll* poll = source.getLegacyPoll())
        return new gcommandSequenceEntry(new glegacyPoll(*poll));
    // A source with neither a poll nor a request ends up with a blank request here. The unique_ptr
    // holds it until the new entry takes it over.
    auto request = std::make_unique<gcommandRequest>();
    if (source.getRequest())
        request->copy(*source.getRequest());
    return new gcommandSequenceEntry(request.release());
}

// The copy bound to the driver: its poll, when it addressed the removed
// device, now addresses "this device" with the driver's command of the same
// tag. Null (the copy deleted) when the driver lacks that command.
gcommandSequenceEntry* reboundCopy(const gcommandSequenceEntry& source, glegacyDriver& driver,
                                   const glegacyDevice* removed)
{
    std::unique_ptr<gcommandSequenceEntry> copy(copyEntry(source));
    glegacyPoll* poll = copy->getLegacyPoll();
    // An entry without a legacy poll, such as a request to a G2 device, does not depend on this
    // driver and is kept unchanged.
    if (poll && !poll->rebindDriver(driver, removed))
        return nullptr;
    return copy.release();
}

gstr entryText(const gcommandSequenceEntry& entry)
{
    gstr text("");
    entry.describe(text, true);
    return text;
}

} // namespace

// A new driver means Duplicate: start is just the source to copy from, and edit_ stays null until
// OK makes the device. Without one, edit_ is start itself, so Edit takes the driver from the
// device, and New, with start null too, begins with neither device nor driver.
CEditLegacyDeviceDialog::CEditLegacyDeviceDialog(CEditSerialPortDialog* owner, glegacyDevice* start,
                                                 glegacyDriver* newDriver, QWidget* parent)
    : CDialog(templateId, parent), owner_(owner), start_(start), newDriver_(newDriver),
      edit_(newDriver ? nullptr : start), driver_(edit_ ? edit_->getDriver() : newDriver)
{
    setWindowTitle(QStringLiteral("Edit Device"));
    setDialogSize(280, 236);
    addLabel(-1, "&Driver:", 7, 9, 50, 8);
    addComboBox(driverId, false, 80, 7, 130, 100);
    addLabel(-1, "&Name:", 7, 25, 50, 8);
    addEdit(nameId, 80, 23, 130, 12);
    addCheckBox(reinitId, "&Reinitialize after timeout", 7, 41, 130, 10);
    addLabel(-1, "&Timeout tolerance:", 7, 57, 70, 8);
    tolerance_ = addControl(toleranceId, new CUnsignedSpinEdit, 80, 55, 50, 12);
    addLabel(-1, "&Initialization sequence:", 7, 73, 100, 8);
    list_ = addListBox(sequenceId, 7, 83, 200, 70);
    addButton(editId, "&Edit...", 212, 83, 60, 14);
    addButton(deleteId, "De&lete", 212, 99, 60, 14);
    addButton(duplicateId, "D&uplicate", 212, 115, 60, 14);
    addButton(newId, "Ne&w...", 212, 131, 60, 14);

    addGroupBox(-1, "Controls", 7, 158, 266, 58);
    addLabel(-1, "Di&sable device:", 13, 170, 60, 8);
    disableCombo_ = addControl(disableComboId, new CProgramCombo(&disableCall_), 76, 168, 140, 60);
    addButton(disableArgsId, "Arguments...", 220, 167, 48, 14);
    addLabel(-1, "En&able device:", 13, 186, 60, 8);
    enableCombo_ = addControl(enableComboId, new CProgramCombo(&enableCall_), 76, 184, 140, 60);
    addButton(enableArgsId, "Arguments...", 220, 183, 48, 14);
    addLabel(messageLabelId, "Receive &message:", 13, 202, 60, 8);
    messageCombo_ = addControl(messageComboId, new CProgramCombo(&messageCall_), 76, 200, 140, 60);
    addButton(messageArgsId, "Arguments...", 220, 199, 48, 14);
    addButton(IDOK, "OK", 167, 220, 50, 14, true);
    addButton(IDCANCEL, "Cancel", 223, 220, 50, 14);
    enableEntryButtons(false);

    onCommand(newId, [this] { OnNewPoll(); });
    onCommand(editId, [this] { OnEditPoll(); });
    onCommand(deleteId, [this] { OnDeletePoll(); });
    onCommand(duplicateId, [this] { OnDuplicatePoll(); });
    onCommand(disableArgsId, [this] { runArgs(disableCall_, disableCombo_); });
    onCommand(enableArgsId, [this] { runArgs(enableCall_, enableCombo_); });
    onCommand(messageArgsId, [this] { runArgs(messageCall_, messageCombo_); });
    // QComboBox emits activated for a choice by the user and not for setCurrentIndex, so setting
    // the row in fillDrivers or putting it back in OnDriverChange does not run this handler again.
    QObject::connect(controlAs<QComboBox>(driverId), &QComboBox::activated, this, [this] { OnDriverChange(); });
    QObject::connect(list_, &QListWidget::itemDoubleClicked, this, [this] { OnEditPoll(); });
    QObject::connect(list_, &QListWidget::itemSelectionChanged, this,
                     [this] { enableEntryButtons(selectedRowOf(*list_) >= 0); });
    // Each program combo is paired with its Arguments button so that one loop can wire all three.
    const std::pair<CProgramCombo*, int> argsOf[] = {
        {disableCombo_, disableArgsId}, {enableCombo_, enableArgsId}, {messageCombo_, messageArgsId}};
    for (auto [combo, args] : argsOf) {
        // Row 0 counts as no program, so arguments can be edited from row 1 on. The enabled test
        // keeps the message button off while the port does not wait for data. The captures are
        // initialized explicitly because, before C++20, a lambda cannot capture a structured
        // binding directly.
        QObject::connect(combo, &QComboBox::currentIndexChanged, this,
                         [this, combo = combo, args = args] { enableControl(args, combo->isEnabled() && combo->currentIndex() > 0); });
    }
}

CEditLegacyDeviceDialog::~CEditLegacyDeviceDialog()
{
    if (initialised_)
        deleteEntries();
}

// Frees what the rows own but leaves the rows in place. Each pointer is cleared after its entry is
// deleted, so a later entryAt gives null and a second pass deletes nothing twice.
void CEditLegacyDeviceDialog::deleteEntries()
{
    for (int row = 0; row < list_->count(); ++row) {
        delete entryAt(row);
        list_->item(row)->setData(Qt::UserRole, portItems::data<gcommandSequenceEntry>(nullptr));
    }
}

gcommandSequenceEntry* CEditLegacyDeviceDialog::entryAt(int row) const
{
    return portItems::at<gcommandSequenceEntry>(*list_, row);
}

bool CEditLegacyDeviceDialog::OnInitDialog()
{
    bool wait = owner_->waitsForData();
    // With a start device this must come before fillPrograms: the combos were built on pointers to
    // the three calls, which have to hold the device's programs by then. New starts with
    // reinitialization on and a tolerance of 0.
    if (start_) {
        fillFromDevice(*start_, wait);
    } else {
        setChecked(reinitId, true);
        tolerance_->setValue(0);
    }
    if (!fillDrivers()) {
        messageBox(allDriversUsed, gbuttons::ok);
        EndDialog(IDCANCEL);
        return true;
    }
    initialised_ = true;
    fillPrograms(wait);
    return true;
}

void CEditLegacyDeviceDialog::fillFromDevice(glegacyDevice& device, bool wait)
{
    setControlText(nameId, device.getTitle());
    setChecked(reinitId, device.getInitOnTimeout() != 0);
    // The spin edit is unsigned: a stored -1 would turn into 4294967295 in the cast, so negative
    // tolerances are shown as 0.
    tolerance_->setValue(static_cast<uint32_t>(std::max(device.getTolerance(), 0)));
    for (const gcommandSequenceEntry* e = device.initSequence().first(); e; e = e->getNext()) {
        // With start_ as the removed device, polls that the device sends to itself become "this
        // device" polls, the same form the poll dialog produces. In Duplicate the new driver is
        // used, and entries whose command it lacks are left out without a question.
        gcommandSequenceEntry* copy = driver_ ? reboundCopy(*e, *driver_, start_) : nullptr;
        if (copy)
            portItems::insertRow(*list_, -1, entryText(*copy), portItems::data(copy));
    }
    enableCall_.assign(device.getEnableControl());
    disableCall_.assign(device.getDisableControl());
    // The message program matters just for a port that waits for data; otherwise messageCall_
    // stays as constructed.
    if (wait)
        messageCall_.assign(device.getMessageControl());
}

// Edit: the device's own driver alone. New and Duplicate: every legacy driver
// that no device of the port uses. False when there is none.
bool CEditLegacyDeviceDialog::fillDrivers()
{
    auto* combo = controlAs<QComboBox>(driverId);
    // A legacy device is identified by its driver, so Edit shows that driver alone and locks the
    // combo. This path succeeds even when the device has no driver and the combo stays empty.
    if (edit_) {
        if (driver_)
            portItems::insertSorted(*combo, driver_->getTitle(true), portItems::data(driver_));
        combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
        combo->setEnabled(false);
        driverRow_ = combo->currentIndex();
        return true;
    }
    setWindowTitle(toUiText(stringTableText(newDevice)));
    jhashTypedIterator<glegacyDriver> it(station::legacyDrivers());
    glegacyDriver* driver = nullptr;
    while (it.get(driver)) {
        const glegacyDevice* used = owner_->workingLegacyDevices().find(driver->getTag());
        // A device entry that exists but is not defined is a mere placeholder and does not use up
        // its driver; OnOK takes such an entry over.
        if (driver->isDefined() && !(used && used->isDefined()))
            portItems::insertSorted(*combo, driver->getTitle(true), portItems::data(driver));
    }
    if (combo->count() == 0)
        return false;
    // New arrives with driver_ null, which gives row -1 and so the first driver in sorted order.
    // driver_ and driverRow_ are set together so that OnDriverChange can tell a real change and
    // return to the old row.
    int row = driver_ ? portItems::indexOfData(*combo, portItems::data(driver_)) : -1;
    if (row < 0) {
        row = 0;
        driver_ = portItems::at<glegacyDriver>(*combo, 0);
    }
    combo->setCurrentIndex(row);
    driverRow_ = row;
    return true;
}

void CEditLegacyDeviceDialog::fillPrograms(bool wait)
{
    disableCombo_->fill(true);
    enableCombo_->fill(true);
    if (wait)
        messageCombo_->fill(true);
    enableControl(messageLabelId, wait);
    enableControl(messageComboId, wait);
    enableControl(disableArgsId, disableCombo_->currentIndex() > 0);
    enableControl(enableArgsId, enableCombo_->currentIndex() > 0);
    enableControl(messageArgsId, wait && messageCombo_->currentIndex() > 0);
}

void CEditLegacyDeviceDialog::runArgs(gprocessorCall& call, CProgramCombo* combo)
{
    if (editProgramArguments(call, this))
        combo->update();
}

// Builds copies for the chosen driver before touching the list, so that Cancel only has to delete
// the copies and put the combo back. Choosing the current driver again does nothing.
void CEditLegacyDeviceDialog::OnDriverChange()
{
    auto* combo = controlAs<QComboBox>(driverId);
    glegacyDriver* chosen = portItems::selected<glegacyDriver>(*combo);
    if (!chosen || chosen == driver_)
        return;
    int selected = selectedRowOf(*list_);
    std::vector<gcommandSequenceEntry*> kept;
    int keptSelection = -1;
    bool removed = false;
    for (int row = 0; row < list_->count(); ++row) {
        const gcommandSequenceEntry* entry = entryAt(row);
        // The removed device is null here because the rows already hold null for "this device";
        // those polls are the ones to move to the chosen driver.
        gcommandSequenceEntry* copy = entry ? reboundCopy(*entry, *chosen, nullptr) : nullptr;
        if (!copy) {
            removed = true;
            continue;
        }
        // The selection follows its entry to the new row. With rows 0 to 2, row 0 dropped and row
        // 2 selected, one copy is kept when row 2 is reached, so the new selection is row 1. If
        // the selected entry is itself dropped, it stays -1.
        if (row == selected)
            keptSelection = static_cast<int>(kept.size());
        kept.push_back(copy);
    }
    // The question is asked only if something would be lost, and its text depends on whether any
    // entry is left.
    if (removed && messageBox(kept.empty() ? allPollsGo : somePollsGo, gbuttons::okCancel) != ganswer::ok) {
        for (gcommandSequenceEntry* copy : kept)
            delete copy;
        combo->setCurrentIndex(driverRow_);
        return;
    }
    list_->setUpdatesEnabled(false);
    // The old entries must be freed before clear(), which destroys the items holding the only
    // pointers to them.
    deleteEntries();
    list_->clear();
    for (gcommandSequenceEntry* copy : kept)
        portItems::insertRow(*list_, -1, entryText(*copy), portItems::data(copy));
    list_->setUpdatesEnabled(true);
    portItems::selectRow(*list_, keptSelection);
    enableEntryButtons(selectedRowOf(*list_) >= 0);
    driver_ = chosen;
    driverRow_ = combo->currentIndex();
}

// --- the initialization sequence ---

void CEditLegacyDeviceDialog::enableEntryButtons(bool enable)
{
    for (int id : {editId, deleteId, duplicateId})
        enableControl(id, enable);
}

void CEditLegacyDeviceDialog::insertEntry(int row, gcommandSequenceEntry* entry)
{
    // The given row can be -1, when New is used with nothing selected, so the row returned by
    // insertRow is the one to select.
    row = portItems::insertRow(*list_, row, entryText(*entry), portItems::data(entry));
    portItems::selectRow(*list_, row);
    enableEntryButtons(true);
}

// Sets made only on OK. With edit null, the entry made belongs to the caller, which must put it
// into a row; with edit given, that same entry is changed in place.
bool CEditLegacyDeviceDialog::runPollDialog(gcommandSequenceEntry* start, gcommandSequenceEntry* edit,
                                            gcommandSequenceEntry*& made)
{
    CEditPollDialog dialog(owner_, start, edit, this);
    // In Edit the poll dialog gets the device itself, so that it can list it as "this device" and
    // not a second time by name. In New and Duplicate no device exists yet, and the driver is
    // enough to offer commands.
    if (edit_ && !newDriver_)
        dialog.tieToLegacyDevice(edit_);
    else
        dialog.setTiedLegacyDriver(driver_);
    if (dialog.DoModal() != IDOK)
        return false;
    made = dialog.editedEntry();
    return true;
}

void CEditLegacyDeviceDialog::OnNewPoll()
{
    int selected = selectedRowOf(*list_);
    gcommandSequenceEntry* made = nullptr;
    if (runPollDialog(nullptr, nullptr, made))
        insertEntry(selected, made);
}

void CEditLegacyDeviceDialog::OnEditPoll()
{
    int row = selectedRowOf(*list_);
    gcommandSequenceEntry* entry = entryAt(row);
    gcommandSequenceEntry* made = nullptr;
    // The entry was edited in place, so the row keeps its pointer and needs only a new text.
    if (!entry || !runPollDialog(entry, entry, made))
        return;
    portItems::setRowText(*list_, row, entryText(*entry));
    portItems::selectRow(*list_, row);
}

void CEditLegacyDeviceDialog::OnDuplicatePoll()
{
    int row = selectedRowOf(*list_);
    gcommandSequenceEntry* entry = entryAt(row);
    gcommandSequenceEntry* made = nullptr;
    // The copy goes right below its source, whereas New inserts at the selected row.
    if (entry && runPollDialog(entry, nullptr, made))
        insertEntry(row + 1, made);
}

void CEditLegacyDeviceDialog::OnDeletePoll()
{
    int row = selectedRowOf(*list_);
    gcommandSequenceEntry* entry = entryAt(row);
    if (!entry)
        return;
    delete entry;
    delete list_->takeItem(row);
    // Selects the entry that moved up, or the new last one: deleting row 2 of 3 leaves two rows
    // and selects min(2, 1) = 1. Deleting the last remaining entry gives -1, no selection.
    portItems::selectRow(*list_, std::min(row, list_->count() - 1));
    if (list_->count() == 0)
        enableEntryButtons(false);
}

// --- OK ---

void CEditLegacyDeviceDialog::OnOK()
{
    bool wait = owner_->waitsForData();
    uint32_t tolerance = 0;
    const gintegerField& field = portFields::tolerance;
    // Checked before anything is written, so a refused tolerance leaves the working devices
    // unchanged and the dialog open.
    if (!fieldEdits::readInteger(*tolerance_, field, start_ ? start_->getTolerance() : -1, 0xFFFFFFFF, tolerance)) {
        messageBox(field.refusal, gbuttons::ok);
        return;
    }
    if (!edit_) {
        // The drivers offered are those no device of the port uses, so the
        // tag is free; a placeholder of it is taken over.
        glegacyDevice* made = driver_ ? owner_->workingLegacyDevices().define(driver_->getTag()) : nullptr;
        if (!made) {
            messageBox(allDriversUsed, gbuttons::ok);
            return;
        }
        made->setPort(nullptr);
        edit_ = made;
    }
    edit_->setTitle(controlText(nameId));
    edit_->setTolerance(static_cast<int32_t>(tolerance));
    edit_->setInitOnTimeout(isChecked(reinitId) ? 1 : 0);
    gcommandSequence collected(gcommandSequence::legacyInit, kw::NONE);
    for (int row = 0; row < list_->count(); ++row) {
        gcommandSequenceEntry* entry = entryAt(row);
        if (!entry)
            continue;
        // edit_ is set by now in every mode, so "this device" polls can finally get their real
        // device.
        if (glegacyPoll* poll = entry->getLegacyPoll(); poll && !poll->getDevice())
            poll->setDevice(edit_);
        collected.append(entry);
        // The entry now belongs to the collected sequence. Clearing the row's pointer keeps the
        // destructor from deleting it a second time.
        list_->item(row)->setData(Qt::UserRole, portItems::data<gcommandSequenceEntry>(nullptr));
    }
    edit_->initSequence().takeOver(collected);
    edit_->initSequence().setOwner(nullptr, edit_);
    // The calls hold the arguments and the combos the chosen program; both must be joined before
    // the calls are stored in the device.
    enableCall_.setProgram(enableCombo_->selectedProgram());
    disableCall_.setProgram(disableCombo_->selectedProgram());
    if (wait)
        messageCall_.setProgram(messageCombo_->selectedProgram());
    edit_->setEnableControl(enableCall_);
    edit_->setDisableControl(disableCall_);
    edit_->setMessageControl(messageCall_);
    EndDialog(IDOK);
}
