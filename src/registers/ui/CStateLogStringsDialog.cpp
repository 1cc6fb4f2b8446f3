/*
 * Edits the five state log strings and the old style flag held as copies by the register dialog,
 * with a live sample per row. The default texts are made from the alarm level and the sample name,
 * then load fills the rows and any click or keystroke refreshes the row's sample. store is the way
 * back into the copies. The same class runs as a modal dialog or, after createPage, as a child
 * page; page_ selects the differences.
 */
#include "registers/ui/CStateLogStringsDialog.h"

#include "platform/ownMnemonics.h"
#include "registers/ui/CRegisterDialog.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// These numbers index rows, rowLabels and defaults_, so all of them must keep this order.
// defaultText also relies on the rows with two styles coming before maskRow.
enum : int { offRow, onRow, acknowledgeRow, maskRow, unmaskRow, rowCount };

// Default texts (formats of the name).
constexpr int statusOff = 10420;
constexpr int oldAlarmClear = 10421;
constexpr int alarmClear = 10422;
constexpr int statusOn = 10423;
constexpr int oldAlarm = 10424;
constexpr int alarmText = 10425;
constexpr int oldAcknowledged = 10426;
constexpr int acknowledged = 10427;
constexpr int masked = 10428;
constexpr int unmasked = 10429;

constexpr int rowTop = 7;
constexpr int rowHeight = 28;
// Below the old-style check box, the page ends; the dialog's buttons follow.
constexpr int pageHeight = rowTop + rowCount * rowHeight + 14;
// Five rows of 28 units from 7 plus 14 for the check box make a page 161 high, so the buttons
// start at 165 and the modal dialog is 186 high.
constexpr int buttonTop = pageHeight + 4;

const char* const rowLabels[rowCount] = {"Alarm &clear/off:", "&Alarm/on:", "Ac&knowledge:", "&Masking:",
                                         "&Unmasking:"};

gstr formatted(int id, const gstrSlice& name)
{
    gstr text;
    text.format(id, name);
    return text;
}

} // namespace

// Row numbers index this table directly, so it follows the row enum. The first member picks the
// register dialog's copy that the row loads from and stores into.
const CStateLogStringsDialog::rowIds CStateLogStringsDialog::rows[5] = {
    {gregister::offLog, 1620, 1621, 1619, 1239, 1636},
    {gregister::onLog, 1623, 1624, 1622, 1241, 1635},
    {gregister::acknowledgeLog, 1626, 1627, 1625, 1224, 1637},
    {gregister::maskLog, 1629, 1630, 1628, 1225, 1638},
    {gregister::unmaskLog, 1632, 1633, 1631, 1226, 1639},
};

// Builds what both forms share. OK, Cancel and the wider edits wait for OnInitDialog, because only
// then is it settled whether this is a page. The level isn't read again, so later changes to it
// don't reach the default texts.
CStateLogStringsDialog::CStateLogStringsDialog(CRegisterDialog& registerDialog, QWidget* parent)
    : CDialog(523, parent), registerDialog_(registerDialog), level_(registerDialog.selectedLevel())
{
    setWindowTitle("Edit Register Log Strings");
    setDialogSize(368, buttonTop + 21);
    for (int row = 0; row < rowCount; ++row) {
        const rowIds& ids = rows[row];
        int y = rowTop + row * rowHeight;
        QLabel* rowLabel = addLabel(-1, rowLabels[row], 7, y + 1, 60, 8);
        // One group per row keeps the choices of different rows independent; Qt otherwise treats
        // sibling radio buttons as a single exclusive set.
        auto* group = new QButtonGroup(this);
        group->addButton(addRadioButton(ids.defaultId, "Default ", 70, y, 44, 10));
        group->addButton(addRadioButton(ids.customId, "Custom:", 116, y, 40, 10));
        group->addButton(addRadioButton(ids.noneId, "None", 158, y, 32, 10));
        // The row's label names its custom text.
        nameFieldBy(*addEdit(ids.editId, 192, y - 1, 106, 12), rowLabel->text());
        enableControl(ids.editId, false);
        addLabel(ids.sampleId, "", 80, y + 13, 218, 8);
        for (int id : {ids.defaultId, ids.customId, ids.noneId})
            onCommand(id, [this, row] { rowChanged(row); });
        QObject::connect(controlAs<QLineEdit>(ids.editId), &QLineEdit::textChanged, this,
                         [this, row] { refreshSample(row); });
    }
    addCheckBox(oldStyleId, "Use &old style default log strings", 7, rowTop + rowCount * rowHeight, 200, 10);
    onCommand(oldStyleId, [this] {
        oldStyle_ = isChecked(oldStyleId);
        // Below the alarm level both styles hold the same texts, and masking and unmasking have
        // one style at every level, so only these three samples can change.
        if (level_ >= gregister::levelAlarm) {
            for (int row : {offRow, onRow, acknowledgeRow})
                refreshSample(row);
        }
    });
}

void CStateLogStringsDialog::createPage(QWidget* parent)
{
    // Set before initialization, since OnInitDialog reads it to leave out the buttons and the
    // wider edits.
    page_ = true;
    setTemplateId(845);
    setParent(parent, Qt::Widget);
    setDialogSize(306, pageHeight);
    ensureInitialized();
}

bool CStateLogStringsDialog::OnInitDialog()
{
    if (!page_) {
        // The dialog is wider than the page: the edits take the room.
        for (int row = 0; row < rowCount; ++row)
            control(rows[row].editId)->setGeometry(dialogUnits(192, rowTop + row * rowHeight - 1, 169, 12));
        addButton(IDOK, "OK", 258, buttonTop, 50, 14, true);
        addButton(IDCANCEL, "Cancel", 311, buttonTop, 50, 14);
        // The default texts and samples use this name, so it is brought up to date before load.
        // The page form skips this and uses the name the register dialog already holds.
        registerDialog_.sampleRegisterName();
    }
    load();
    return !page_;
}

void CStateLogStringsDialog::makeDefaultTexts()
{
    const gstr& name = registerDialog_.sampleName();
    // Rows that get no text below keep an empty default: acknowledge at the status level, and off
    // and on as well when the level is neither status nor alarm.
    for (auto& pair : defaults_) {
        pair[0] = gstr("");
        pair[1] = gstr("");
    }
    if (level_ == gregister::levelStatus) {
        defaults_[offRow][0] = defaults_[offRow][1] = formatted(statusOff, name);
        defaults_[onRow][0] = defaults_[onRow][1] = formatted(statusOn, name);
    } else if (level_ >= gregister::levelAlarm) {
        defaults_[offRow][0] = formatted(alarmClear, name);
        defaults_[offRow][1] = formatted(oldAlarmClear, name);
        defaults_[onRow][0] = formatted(alarmText, name);
        defaults_[onRow][1] = formatted(oldAlarm, name);
        defaults_[acknowledgeRow][0] = formatted(acknowledged, name);
        defaults_[acknowledgeRow][1] = formatted(oldAcknowledged, name);
    }
    defaults_[maskRow][0] = defaults_[maskRow][1] = formatted(masked, name);
    defaults_[unmaskRow][0] = defaults_[unmaskRow][1] = formatted(unmasked, name);
}

void CStateLogStringsDialog::load()
{
    makeDefaultTexts();
    for (int row = 0; row < rowCount; ++row) {
        const rowIds& ids = rows[row];
        const gstr& text = registerDialog_.logStringCopy(ids.which);
        // Null means Default and set but empty means None. Null is tested first, so that an unset
        // string can't be taken for None.
        int checked = text.isNull() ? ids.defaultId : text.isEmpty() ? ids.noneId : ids.customId;
        setChecked(checked, true);
        if (checked == ids.customId)
            setControlText(ids.editId, text);
        enableControl(ids.editId, checked == ids.customId);
    }
    oldStyle_ = registerDialog_.oldStyle();
    setChecked(oldStyleId, oldStyle_);
    // Comes after oldStyle_ is loaded, because defaultText picks the style by it.
    for (int row = 0; row < rowCount; ++row)
        refreshSample(row);
}

const gstr& CStateLogStringsDialog::defaultText(int row) const
{
    // With the old style on, row 2 (acknowledge) takes slot 1 while row 3 (masking) still takes
    // slot 0.
    return defaults_[row][oldStyle_ && row <= acknowledgeRow ? 1 : 0];
}

void CStateLogStringsDialog::rowChanged(int row)
{
    const rowIds& ids = rows[row];
    enableControl(ids.editId, isChecked(ids.customId));
    refreshSample(row);
}

void CStateLogStringsDialog::refreshSample(int row)
{
    const rowIds& ids = rows[row];
    // Stays empty when None is checked, as nothing would be logged.
    gstr sample("");
    if (isChecked(ids.defaultId))
        sample = defaultText(row);
    else if (isChecked(ids.customId))
        sample.substitute(controlText(ids.editId), registerDialog_.sampleName());
    setControlText(ids.sampleId, sample);
}

// Looks at the radio buttons as they are now, not at the stored copies, and leaves the old style
// flag out of account.
bool CStateLogStringsDialog::allDefault() const
{
    for (const rowIds& ids : rows) {
        if (!isChecked(ids.defaultId))
            return false;
    }
    return true;
}

// Mirrors load: the clear for Default must leave the string null, and the assignment for None must
// leave it set but empty, or the row would come back with another choice.
void CStateLogStringsDialog::store()
{
    for (const rowIds& ids : rows) {
        gstr& copy = registerDialog_.logStringCopy(ids.which);
        if (isChecked(ids.defaultId))
            copy.clear();
        else if (isChecked(ids.noneId))
            copy.assign("");
        else
            copy = controlText(ids.editId);
    }
    registerDialog_.setOldStyle(oldStyle_);
}

// Changes the register dialog's copies only; the register itself waits for that dialog's own OK.
void CStateLogStringsDialog::OnOK()
{
    store();
    CDialog::OnOK();
}
