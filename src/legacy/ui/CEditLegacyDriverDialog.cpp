/*
 * Edits a whole device driver: its own fields sit on this dialog, while its commands and responses
 * are shown by two panes, one for polling and one for unsolicited data, of which one is visible at
 * a time. The Replace and Checksum dialogs work on the shared tables commands_ and responses_.
 * OnOK validates the fields, defines the driver if there is no target, and then hands it the
 * patterns, the title and both tables with the delay. The active tab is remembered on OK and
 * Cancel alike.
 */
#include "legacy/ui/CEditLegacyDriverDialog.h"

#include "legacy/legacyTables.h"
#include "legacy/ui/CAddChecksumDialog.h"
#include "legacy/ui/CDriverReplaceDialog.h"
#include "legacy/ui/CLegacyDriverPane.h"
#include "legacy/legacyFields.h"
#include "foundation/gmilliseconds.h"
#include "platform/settingsStore.h"
#include "shell/CSpinEdit.h"
#include "shell/fieldEdits.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabBar>

namespace {

// Message ids for refuseField; the delay's refusal comes from legacyFields::driverDelay.
constexpr int prefixRefused = 10941;
constexpr int suffixRefused = 10942;
constexpr int errorPatternRefused = 10943;
constexpr int tagTaken = 10944;
const char* const settingsSection = "Dialogs\\Edit Driver";

} // namespace

// Builds the controls and both panes but loads no values; that waits for OnInitDialog.
CEditLegacyDriverDialog::CEditLegacyDriverDialog(glegacyDriver* source, glegacyDriver* target, QWidget* parent)
    : CDialog(templateId, parent), source_(source), target_(target)
{
    setWindowTitle(QStringLiteral("Edit Device Driver"));
    setDialogSize(360, 250);
    addLabel(-1, "&Tag:", 7, 9, 80, 8);
    addEdit(tagId, 90, 7, 200, 12);
    addLabel(-1, "&Name:", 7, 25, 80, 8);
    addEdit(nameId, 90, 23, 200, 12);
    addLabel(-1, "Response &prefix:", 7, 41, 80, 8);
    addEdit(prefixId, 90, 39, 200, 12);
    addLabel(-1, "Response &suffix:", 7, 57, 80, 8);
    addEdit(suffixId, 90, 55, 200, 12);
    addLabel(-1, "&Delay after commands with no response:", 7, 73, 140, 8);
    delay_ = addControl(delayId, new CRealSpinEdit, 150, 71, 50, 12);
    addLabel(-1, "s", 204, 73, 10, 8);
    addLabel(-1, "&Error pattern:", 7, 89, 80, 8);
    addEdit(errorPatternId, 90, 87, 200, 12);
    tabs_ = addControl(tabId, new QTabBar, 7, 105, 346, 14);
    addLabel(placeholderId, "", 10, 123, 340, 120)->hide();
    addButton(IDOK, "OK", 300, 7, 53, 14, true);
    addButton(IDCANCEL, "Cancel", 300, 24, 53, 14);
    addButton(replaceId, "Rep&lace...", 300, 41, 53, 14);
    addButton(checksumId, "Checksum...", 300, 58, 53, 14);

    // The hidden label exists only to give the panes their position.
    QRect place = control(placeholderId)->geometry();
    for (int side = 0; side < 2; ++side) {
        // Index 0 is the polling pane and index 1 the unsolicited one, in the same order as the
        // tabs below, so a tab index can select a pane directly.
        panes_[side] = new CLegacyDriverPane(*this, side == 1);
        panes_[side]->move(place.topLeft());
        panes_[side]->hide();
    }
    tabs_->addTab(QStringLiteral("Objects for polling"));
    tabs_->addTab(QStringLiteral("Objects for unsolicited data"));

    // Connected after the tabs are added, because QTabBar emits currentChanged when its first tab
    // becomes current, and showPane would otherwise run during construction.
    QObject::connect(tabs_, &QTabBar::currentChanged, this, [this](int index) { showPane(index); });
    QObject::connect(controlAs<QLineEdit>(tagId), &QLineEdit::textChanged, this,
                     [this] { enableControl(IDOK, !controlText(tagId).isEmpty()); });
    onCommand(replaceId, [this] {
        CDriverReplaceDialog dialog(commands_, responses_, this);
        dialog.DoModal();
    });
    onCommand(checksumId, [this] {
        CAddChecksumDialog dialog(commands_, this);
        dialog.DoModal();
    });
}

CEditLegacyDriverDialog::~CEditLegacyDriverDialog() = default;

bool CEditLegacyDriverDialog::OnInitDialog()
{
    // Both panes are initialized before either is shown or filled, including the one that stays
    // hidden.
    for (CLegacyDriverPane* pane : panes_)
        pane->ensureInitialized();
    // Any stored value other than 1 falls back to 0, which keeps the index within the two panes.
    int active = profileInt(settingsSection, "ActivePane", 0) == 1 ? 1 : 0;
    {
        // Blocking the signal and calling showPane explicitly gives exactly one call in both
        // cases. Without the explicit call, restoring tab 0 would show no pane, since it is
        // already current and Qt emits nothing.
        QSignalBlocker quiet(tabs_);
        tabs_->setCurrentIndex(active);
    }
    showPane(active);
    if (source_) {
        fillFields();
        panes_[0]->fill();
        panes_[1]->fill();
    } else {
        // A new driver starts with no delay, and OK stays disabled until a tag is typed.
        setControlText(delayId, "0");
        enableControl(IDOK, false);
    }
    if (isEditing()) {
        controlAs<QLineEdit>(tagId)->setReadOnly(true);
        focusControl(nameId);
    } else {
        setWindowTitle(QStringLiteral("New Device Driver"));
        focusControl(tagId);
    }
    // Runs after the panes are filled, because the button states depend on their counts.
    updateButtons();
    return false;
}

// Needs a non-null source_. As the tag is set here, its textChanged handler updates the OK button.
void CEditLegacyDriverDialog::fillFields()
{
    setControlText(tagId, source_->getTag());
    setControlText(nameId, isEditing() ? source_->getTitle(true) : source_->getTitle(false));
    fieldEdits::showSeconds(*delay_, source_->getDelay());
    gstr text;
    source_->prefix().toString(text, true);
    setControlText(prefixId, text);
    source_->suffix().toString(text, true);
    setControlText(suffixId, text);
    source_->errorPattern().toString(text, true);
    setControlText(errorPatternId, text);
}

// The index must be 0 or 1, since 1 - index picks the pane to hide.
void CEditLegacyDriverDialog::showPane(int index)
{
    panes_[index]->show();
    panes_[1 - index]->hide();
}

// Counts are summed over both panes, so the buttons do not depend on the visible tab. Two
// responses and no commands, for example, enable Replace but not Checksum.
void CEditLegacyDriverDialog::updateButtons()
{
    int commands = panes_[0]->commandCount() + panes_[1]->commandCount();
    int responses = panes_[0]->responseCount() + panes_[1]->responseCount();
    enableControl(replaceId, commands + responses > 0);
    enableControl(checksumId, commands > 0);
}

// An empty field is accepted and leaves the pattern as constructed; text that does not parse is
// refused with the given message.
bool CEditLegacyDriverDialog::readPattern(int id, int messageId, gregexp& pattern)
{
    gstr text = controlText(id);
    if (text.isEmpty())
        return true;
    if (pattern.parse(text.data(), true, false) != 1)
        return refuseField(id, messageId);
    return true;
}

// A delay whose count of milliseconds would reach the "not set" count could
// not be read back from the file; it is refused like a negative one.
void CEditLegacyDriverDialog::OnOK()
{
    const gsecondsField& delayField = legacyFields::driverDelay;
    uint32_t delay = 0;
    // The source's delay goes in as the earlier value, also when duplicating; a new driver passes
    // notSet.
    if (!fieldEdits::readSeconds(*delay_, delayField, source_ ? source_->getDelay() : gmilliseconds::notSet, -1, delay))
        return (void)refuseField(delayId, delayField.refusal);
    // Held in locals until all three have parsed, so a bad error pattern cannot leave a changed
    // prefix behind.
    gregexp prefix(false);
    gregexp suffix(false);
    gregexp errorPattern(false);
    if (!readPattern(prefixId, prefixRefused, prefix) || !readPattern(suffixId, suffixRefused, suffix) ||
        !readPattern(errorPatternId, errorPatternRefused, errorPattern))
        return;
    // Defined only once the delay and patterns have passed, so a refusal adds no empty driver to
    // the station's table. A taken tag leaves target_ null for another try.
    if (!target_) {
        target_ = station::legacyDrivers().define(controlText(tagId));
        if (!target_)
            return (void)refuseField(tagId, tagTaken);
    }
    target_->prefix().transferFrom(prefix);
    target_->suffix().transferFrom(suffix);
    target_->errorPattern().transferFrom(errorPattern);
    gstr name = controlText(nameId);
    // A name left as it was keeps a title that equals the tag.
    if (name != target_->getTitle(false))
        target_->setTitle(name == target_->getTag() ? gstrSlice::empty : gstrSlice(name));
    // Commands, responses and delay are handed over in one call, as the last change to the driver
    // before the dialog closes.
    target_->assignEntries(commands_, responses_, gmilliseconds(delay));
    saveSettings();
    EndDialog(IDOK);
}

// Cancel drops the edits but still remembers the active tab.
void CEditLegacyDriverDialog::OnCancel()
{
    saveSettings();
    CDialog::OnCancel();
}

void CEditLegacyDriverDialog::saveSettings() { writeProfileInt(settingsSection, "ActivePane", tabs_->currentIndex()); }
