/*
 * Reads the checksum options from the controls and applies them to each entry of the command table
 * it was given, then reports how many were changed. The dialog works directly on the caller's
 * table and stays open after a run, so a second press works on strings already changed by the
 * first. The options are loaded from the settings when the dialog opens and saved when it is
 * closed, not when they are applied.
 */
#include "legacy/ui/CAddChecksumDialog.h"

#include "foundation/jhashIterator.h"
#include "platform/modalRun.h"
#include "platform/settingsStore.h"
#include "shell/CSpinEdit.h"

namespace {

const char* const settingsSection = "Dialogs\\Checksum";
constexpr int offsetRefused = 10969;
constexpr int excludeRefused = 10970;
// By the count: none, one, "%d"; appended, then replaced.
constexpr int addedReports[] = {10971, 10973, 10975};
constexpr int modifiedReports[] = {10972, 10974, 10976};

struct checksumType {
    int buttonId;
    int code;
};
// The position in this table, not the code, is what the settings keep under "Type", so the order
// must stay: a saved 1 selects modulus256Id and code 7.
constexpr checksumType types[] = {
    {CAddChecksumDialog::lrcId, 2}, {CAddChecksumDialog::modulus256Id, 7}, {CAddChecksumDialog::printableId, 8}};

} // namespace

CAddChecksumDialog::CAddChecksumDialog(glegacyCommandTable& commands, QWidget* parent)
    : CDialog(templateId, parent), commands_(commands)
{
    setWindowTitle(QStringLiteral("Add/Change Checksum"));
    setDialogSize(226, 104);
    addGroupBox(-1, "Type of checksum:", 7, 7, 100, 56);
    addRadioButton(lrcId, "&LRC", 14, 19, 86, 10);
    addRadioButton(modulus256Id, "&Modulus 256", 14, 33, 86, 10);
    addRadioButton(printableId, "&Printable checksum", 14, 47, 86, 10);
    addCheckBox(replaceId, "&Replace checksum", 7, 69, 80, 10);
    offset_ = addControl(offsetId, new CUnsignedSpinEdit, 90, 68, 36, 12);
    addLabel(-1, "bytes from the end", 130, 70, 70, 8);
    addCheckBox(excludeId, "&Exclude the first", 7, 85, 80, 10);
    excludeSize_ = addControl(excludeSizeId, new CUnsignedSpinEdit, 90, 84, 36, 12);
    excludeSize_->spin().minimum = 1;
    addLabel(-1, "bytes", 130, 86, 40, 8);
    nameField(offsetId, replaceId);
    nameField(excludeSizeId, excludeId);
    addButton(addId, "&Add/Change", 116, 7, 60, 14, true);
    addButton(IDCANCEL, "&Close", 116, 24, 60, 14);

    onCommand(replaceId, [this] { enableFields(); });
    onCommand(excludeId, [this] { enableFields(); });
    onCommand(addId, [this] { addOrChange(); });
}

bool CAddChecksumDialog::OnInitDialog()
{
    // A saved position outside the table would index past its end, so it falls back to the first
    // type.
    int type = profileInt(settingsSection, "Type", 0);
    if (type < 0 || type > 2)
        type = 0;
    // The first two arguments are the bounds of the group: printableId (1323) lies between 1314
    // and 1324, so all three buttons are covered although modulus256Id is not the last one shown.
    checkRadioButton(lrcId, modulus256Id, types[type].buttonId);
    setChecked(excludeId, profileInt(settingsSection, "Exclude", 0) != 0);
    setChecked(replaceId, profileInt(settingsSection, "Replace", 0) != 0);
    offset_->setValue(static_cast<uint32_t>(profileInt(settingsSection, "Offset", 0)));
    excludeSize_->setValue(static_cast<uint32_t>(profileInt(settingsSection, "ExcludeSize", 0)));
    enableFields();
    return true;
}

int CAddChecksumDialog::typeIndex() const
{
    for (int i = 0; i < 3; ++i) {
        if (isChecked(types[i].buttonId))
            return i;
    }
    return 0;
}

void CAddChecksumDialog::enableFields()
{
    enableControl(offsetId, isChecked(replaceId));
    enableControl(excludeSizeId, isChecked(excludeId));
}

void CAddChecksumDialog::addOrChange()
{
    int code = types[typeIndex()].code;
    bool replacing = isChecked(replaceId);
    // Stays -1 when nothing is to be replaced. The 64-bit type holds this mark beside every value
    // of the unsigned edit, where 0 is a valid offset.
    int64_t offset = -1;
    uint32_t value = 0;
    if (replacing) {
        if (!offset_->getValue(value))
            return (void)refuseField(offsetId, offsetRefused);
        offset = value;
    }
    int64_t exclude = 0;
    if (isChecked(excludeId)) {
        // An unreadable count is treated like 0, and both are refused. The return comes before the
        // loop, so no command has been changed by then.
        if (!excludeSize_->getValue(value))
            value = 0;
        if (value == 0)
            return (void)refuseField(excludeSizeId, excludeRefused);
        exclude = value;
    }
    int count = 0;
    jhashTypedIterator<glegacyCommand> it(commands_);
    glegacyCommand* command = nullptr;
    while (it.get(command))
        count += command->applyChecksum(code, offset, exclude);
    // Picks the text for none, one or several: counts of 0, 1 and 5 give the indexes 0, 1 and 2.
    int report = (replacing ? modifiedReports : addedReports)[count > 1 ? 2 : count];
    gstr text;
    text.format(report, count);
    messageBox(text, gbuttons::ok, count > 0 ? gicon::information : gicon::none, report);
}

// An exclude count of 0 would be refused next time: it is kept as 1 with
// the check box cleared.
void CAddChecksumDialog::OnCancel()
{
    // Closing never fails on a bad entry: a number that cannot be read is saved as 0 here, or as 1
    // for the exclude count.
    uint32_t offset = 0;
    if (!offset_->getValue(offset))
        offset = 0;
    uint32_t exclude = 0;
    if (!excludeSize_->getValue(exclude))
        exclude = 0;
    bool excluding = isChecked(excludeId) && exclude != 0;
    writeProfileInt(settingsSection, "Type", typeIndex());
    writeProfileInt(settingsSection, "Exclude", excluding ? 1 : 0);
    writeProfileInt(settingsSection, "Replace", isChecked(replaceId) ? 1 : 0);
    writeProfileInt(settingsSection, "Offset", static_cast<int>(offset));
    writeProfileInt(settingsSection, "ExcludeSize", exclude == 0 ? 1 : static_cast<int>(exclude));
    CDialog::OnCancel();
}
