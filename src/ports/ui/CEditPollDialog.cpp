/*
 * Edits one entry of a command sequence: the device addressed, one of its driver's commands, the
 * parameter values for a G2 command, and the keep-with-next count. A choice of device refills the
 * commands, and a choice of command rebuilds the parameter panel and resizes the dialog; g2Mode_,
 * set while the commands are filled, tells which kind of command the combo holds. A caller that
 * edits a device's own sequence ties the dialog to that device or its driver before DoModal, which
 * adds a "this device" row stored as a null device. The entry is created or changed only in OnOK,
 * after the input has been accepted.
 */
#include "ports/ui/CEditPollDialog.h"

#include "foundation/jhashIterator.h"
#include "g2driver/editor/CParameterValuesPanel.h"
#include "g2driver/model/g2driver.h"
#include "legacy/glegacyDriver.h"
#include "platform/modalRun.h"
#include "platform/textCodec.h"
#include "ports/gcommandRequest.h"
#include "ports/gcommandSequenceEntry.h"
#include "ports/gdevice.h"
#include "ports/gdeviceRef.h"
#include "ports/glegacyDevice.h"
#include "ports/glegacyPoll.h"
#include "ports/ui/CEditSerialPortDialog.h"
#include "ports/ui/CPollPane.h"
#include "resources/stringTable.h"
#include "shell/CAutoWidthCombo.h"
#include "shell/CSpinEdit.h"
#include "shell/portDialogItems.h"

namespace {

constexpr int newInitializationCommand = 10280;
constexpr int newPoll = 10167;
constexpr int editInitializationCommand = 10283;
constexpr int thisDevice = 10598;
constexpr int noDevices = 10599;
constexpr int enterKeepWithNext = 10104;

} // namespace

CEditPollDialog::CEditPollDialog(CEditSerialPortDialog* owner, gcommandSequenceEntry* start,
                                 gcommandSequenceEntry* edit, QWidget* parent)
    : CDialog(templateId, parent), owner_(owner), start_(start), edit_(edit)
{
    setWindowTitle(QStringLiteral("Edit Poll"));
    setDialogSize(222, 62);
    addLabel(-1, "&Device:", 7, 9, 40, 8);
    devices_ = addControl(deviceId, new CAutoWidthCombo, 50, 7, 120, 100);
    addLabel(-1, "&Command:", 7, 25, 40, 8);
    commands_ = addControl(commandId, new CAutoWidthCombo, 50, 23, 120, 100);
    addButton(IDOK, "Ok", 176, 7, 40, 14, true);
    addButton(IDCANCEL, "Cancel", 176, 24, 40, 14);
    panel_ = addControl(panelId, new CParameterValuesPanel(true), 7, 42, 209, 1);
    // A hidden placeholder whose id is handed to the poll pane in OnInitDialog. The pane cannot be
    // made here, since it depends on whether the dialog is tied, and the caller sets that after
    // construction.
    addControl(paneId, new QWidget, 7, 44, 160, 16)->hide();
    QObject::connect(devices_, &QComboBox::activated, this, [this] { OnDeviceChange(nullptr); });
    QObject::connect(commands_, &QComboBox::activated, this, [this] { OnCommandChange(); });
}

CEditPollDialog::~CEditPollDialog() = default;

// The device is kept so that fillDevices can leave it out of the named rows, the driver so that
// "this device" has commands to offer. Passing null clears both.
void CEditPollDialog::tieToDevice(gdevice* device)
{
    tiedDevice_ = device;
    tiedDriver_ = device ? device->getDriver() : nullptr;
}

void CEditPollDialog::tieToLegacyDevice(glegacyDevice* device)
{
    tiedLegacyDevice_ = device;
    tiedLegacyDriver_ = device ? device->getDriver() : nullptr;
}

bool CEditPollDialog::OnInitDialog()
{
    pane_ = new CPollPane(isTied());
    pane_->create(*this, paneId);
    // The size before any parameters are shown is the base for every later layOut, so it must be
    // noted before OnDeviceChange runs.
    noted_ = size();
    pane_->setKeepWithNext(start_ ? std::max(start_->getKeepWithNext(), 0) : 0);
    if (!edit_)
        setWindowTitle(toUiText(stringTableText(isTied() ? newInitializationCommand : newPoll)));
    else if (isTied())
        setWindowTitle(toUiText(stringTableText(editInitializationCommand)));
    fillDevices();
    // Happens only when the dialog is not tied and the port has no defined device, since a tied
    // dialog has at least the "this device" row.
    if (devices_->count() == 0) {
        messageBox(noDevices, gbuttons::ok);
        EndDialog(IDCANCEL);
        return true;
    }
    // Nothing is selected for a new entry, or when the start entry's device is not among the rows.
    // The first row is then taken, which is "this device" in a tied dialog.
    if (devices_->currentIndex() < 0)
        devices_->setCurrentIndex(0);
    OnDeviceChange(start_);
    // The values can be set only now, because OnDeviceChange has just selected the entry's command
    // and given the panel its parameters.
    if (const gcommandRequest* request = start_ ? start_->getRequest() : nullptr)
        panel_->setValues(request->values());
    return true;
}

// Legacy devices, then G2 devices, each in its sorted place; the start
// entry's device selected.
void CEditPollDialog::fillDevices()
{
    const gdevice* startDevice = start_ ? start_->getDevice() : nullptr;
    const glegacyDevice* startLegacy = start_ ? start_->getLegacyDevice() : nullptr;
    int selected = -1;
    QVariant selectedData;
    jhashTypedIterator<glegacyDevice> legacy(owner_->workingLegacyDevices());
    glegacyDevice* l = nullptr;
    while (legacy.get(l)) {
        if (!l->isDefined() || l == tiedLegacyDevice_)
            continue;
        // The combo items point to these refs, so refs_ must keep them while the dialog is in use.
        // Growth of the vector moves the unique_ptrs but not the refs, so the stored pointers stay
        // valid.
        refs_.push_back(std::make_unique<gdeviceRef>(l));
        QVariant data = portItems::data(refs_.back().get());
        portItems::insertSorted(*devices_, l->getDisplayName(), data);
        if (l == startLegacy)
            selectedData = data;
    }
    jhashTypedIterator<gdevice> g2(owner_->workingDevices());
    gdevice* d = nullptr;
    while (g2.get(d)) {
        if (!d->isDefined() || d == tiedDevice_)
            continue;
        refs_.push_back(std::make_unique<gdeviceRef>(d));
        QVariant data = portItems::data(refs_.back().get());
        portItems::insertSorted(*devices_, d->getDisplayName(true), data);
        if (d == startDevice)
            selectedData = data;
    }
    // The start device is remembered by its data and looked up after both loops, because each
    // sorted insertion can shift the rows already there.
    if (selectedData.isValid())
        selected = portItems::indexOfData(*devices_, selectedData);
    if (isTied()) {
        // Inserted last and at row 0, so that it stands above the sorted names. This moves the
        // others down: a start device found at row 2 is now at row 3. A start entry with neither
        // kind of device means "this device" itself.
        devices_->insertItem(0, toUiText(stringTableText(thisDevice)), portItems::data<gdeviceRef>(nullptr));
        if (start_ && !startDevice && !startLegacy)
            selected = 0;
        else if (selected >= 0)
            ++selected;
    }
    devices_->setCurrentIndex(selected);
}

gdeviceRef* CEditPollDialog::selectedDevice() const { return portItems::selected<gdeviceRef>(*devices_); }

// Takes the driver from the selected device and refills the commands. The entry is the start entry
// when the dialog opens and null when the user picks another device.
void CEditPollDialog::OnDeviceChange(const gcommandSequenceEntry* entry)
{
    g2driver* driver = nullptr;
    glegacyDriver* legacyDriver = nullptr;
    if (gdeviceRef* ref = selectedDevice()) {
        driver = ref->getDriver();
        // A row is selected but its ref is null, so it is the "this device" row, and the tied
        // driver supplies the commands; a G2 driver goes before a legacy one.
        legacyDriver = ref->getLegacyDriver();
    } else if (devices_->currentIndex() >= 0) {
        driver = tiedDriver_;
        legacyDriver = tiedDriver_ ? nullptr : tiedLegacyDriver_;
    }
    // Read before fillCommands clears the combo: on a change of device the command of the same
    // name stays selected if the new driver has it. An entry's own command takes precedence.
    gstr tag = fromUiText(commands_->currentText());
    if (entry && entry->getCommand())
        tag = entry->getCommand()->getName();
    else if (entry && entry->getLegacyCommand())
        tag = entry->getLegacyCommand()->getName();
    fillCommands(driver, legacyDriver, tag);
    enableControl(IDOK, commands_->currentIndex() >= 0);
    if (g2Mode_ && commands_->currentIndex() < 0)
        return;
    OnCommandChange();
}

// Only commands a sequence may hold: defined ones, and of a legacy driver
// no REPLY, which the station file refuses in a poll.
void CEditPollDialog::fillCommands(g2driver* driver, glegacyDriver* legacyDriver, const gstr& selectTag)
{
    commands_->clear();
    // Records the type behind the item data. OnCommandChange and OnOK rely on it to read the items
    // as g2driverCommand or glegacyCommand.
    g2Mode_ = driver != nullptr;
    if (driver) {
        jhashTypedIterator<g2driverCommand> it(driver->commands());
        g2driverCommand* command = nullptr;
        while (it.get(command)) {
            if (command->isDefined())
                portItems::insertSorted(*commands_, command->getName(), portItems::data(command));
        }
    } else if (legacyDriver) {
        jhashTypedIterator<glegacyCommand> it(legacyDriver->commands());
        glegacyCommand* command = nullptr;
        while (it.get(command)) {
            if (command->isDefined() && command->getKind() != glegacyCommand::reply)
                portItems::insertSorted(*commands_, command->getName(), portItems::data(command));
        }
    }
    int index = commands_->findText(toUiText(selectTag), Qt::MatchExactly | Qt::MatchCaseSensitive);
    // Falls back to the first command if the name is not found, and to -1 for a driver without
    // usable commands, which makes OnDeviceChange disable OK.
    commands_->setCurrentIndex(index >= 0 ? index : (commands_->count() > 0 ? 0 : -1));
}

void CEditPollDialog::OnCommandChange()
{
    int height = 0;
    if (g2Mode_) {
        g2driverCommand* command = portItems::selected<g2driverCommand>(*commands_);
        if (!command)
            return;
        height = panel_->setParameters(command->parameters().ordered());
    } else {
        // Legacy commands have no parameter values here, so the panel is emptied and the dialog
        // returns to its noted height.
        panel_->clear();
    }
    layOut(height);
}

void CEditPollDialog::layOut(int panelHeight)
{
    pane_->moveDown(panelHeight);
    // Computed from the noted size and not the current one, so heights do not add up: with a noted
    // height of 100, panels of 40 and then 20 give 140 and then 120.
    resize(noted_.width(), noted_.height() + panelHeight);
}

void CEditPollDialog::OnOK()
{
    g2driverParameterValueTable values(5);
    // Values and count are both read into locals first, so a refusal leaves the edited entry
    // unchanged and creates no new one.
    if (g2Mode_ && !panel_->getValues(values, false))
        return;
    int32_t keep = 0;
    if (!pane_->getKeepWithNext(keep)) {
        messageBox(enterKeepWithNext, gbuttons::ok);
        pane_->field()->setFocus(Qt::OtherFocusReason);
        pane_->field()->selectAll();
        return;
    }
    // The cast selects the request constructor, as a bare null would fit the legacy poll
    // constructor just as well. The branches below fill in the real payload.
    if (!edit_)
        edit_ = new gcommandSequenceEntry(static_cast<gcommandRequest*>(nullptr));
    gdeviceRef* ref = selectedDevice();
    // The mode of the chosen command decides the payload, not what the entry held before, since
    // editing can move an entry from a legacy device to a G2 one or back.
    if (g2Mode_) {
        gcommandRequest& request = edit_->useRequest();
        request.setDevice(ref ? ref->getDevice() : nullptr);
        request.setCommand(portItems::selected<g2driverCommand>(*commands_));
        request.values().copyFrom(values);
    } else {
        glegacyPoll& poll = edit_->useLegacyPoll();
        // A null ref is stored as a null device, meaning "this device"; the legacy device dialog
        // replaces it with the real device in its own OnOK.
        poll.setDevice(ref ? ref->getLegacyDevice() : nullptr);
        poll.setCommand(portItems::selected<glegacyCommand>(*commands_));
    }
    edit_->setKeepWithNext(keep);
    EndDialog(IDOK);
}
