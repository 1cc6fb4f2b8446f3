/*
 * Runs a modal form over one legacy parameter, with source_ supplying the initial values and
 * target_ receiving the result. Controls are built in the constructor, filled in OnInitDialog and
 * written back only in OnOK, so Cancel leaves the parameter untouched. When target_ starts null,
 * OnOK defines a new parameter in the station's table under the typed tag. The text or hex choice
 * is kept in the settings after either way of closing.
 */
#include "legacy/ui/CEditLegacyParameterDialog.h"

#include "legacy/glegacyParameter.h"
#include "legacy/legacyTables.h"
#include "legacy/ui/escapedModeButtons.h"
#include "platform/settingsStore.h"
#include "shell/CEscapedStringEdit.h"

#include <QLineEdit>

namespace {

constexpr int tagTaken = 10952;
const char* const settingsSection = "Dialogs\\Edit Parameter";

} // namespace

CEditLegacyParameterDialog::CEditLegacyParameterDialog(glegacyParameter* source, glegacyParameter* target,
                                                       QWidget* parent)
    : CDialog(templateId, parent), source_(source), target_(target)
{
    setWindowTitle(QStringLiteral("Edit Parameter"));
    setDialogSize(250, 76);
    addLabel(-1, "&Tag:", 7, 9, 50, 8);
    addEdit(tagId, 60, 7, 127, 12);
    addLabel(-1, "&Name:", 7, 25, 50, 8);
    addEdit(nameId, 60, 23, 127, 12);
    addLabel(-1, "&Default value:", 7, 41, 50, 8);
    defaultValue_ = addControl(defaultValueId, new CEscapedStringEdit, 60, 39, 127, 12);
    addRadioButton(escapedModeButtons::textId, "Show as te&xt", 60, 55, 60, 10);
    addRadioButton(escapedModeButtons::hexId, "Show as &hex", 125, 55, 60, 10);
    addButton(IDOK, "OK", 193, 7, 50, 14, true);
    addButton(IDCANCEL, "Cancel", 193, 24, 50, 14);
    // The result can be ignored: when the edit refuses the new mode, switchEdits itself puts the
    // radio buttons back.
    onCommand(escapedModeButtons::hexId, [this] { escapedModeButtons::switchEdits(*this, {defaultValue_}, 1); });
    onCommand(escapedModeButtons::textId, [this] { escapedModeButtons::switchEdits(*this, {defaultValue_}, 0); });
    QObject::connect(controlAs<QLineEdit>(tagId), &QLineEdit::textChanged, this,
                     [this] { enableControl(IDOK, !controlText(tagId).isEmpty()); });
}

bool CEditLegacyParameterDialog::OnInitDialog()
{
    // Any nonzero setting counts as hex, so a stored 5 becomes 1.
    int hexMode = profileInt(settingsSection, "HexMode", 0) ? 1 : 0;
    escapedModeButtons::show(*this, hexMode);
    defaultValue_->setHexMode(hexMode, true);
    if (source_) {
        setControlText(tagId, source_->getTag());
        setControlText(nameId, source_->getTitle(target_ != nullptr));
        defaultValue_->setValue(source_->getDefaultValue());
    }
    if (target_) {
        // The tag identifies an existing parameter and OnOK never writes it back, so an edit shows
        // it read-only.
        controlAs<QLineEdit>(tagId)->setReadOnly(true);
        focusControl(nameId);
    } else {
        setWindowTitle(QStringLiteral("New Parameter"));
        focusControl(tagId);
    }
    // For New the tag was never set, so textChanged has not fired and OK must be disabled here.
    enableControl(IDOK, !controlText(tagId).isEmpty());
    return false;
}

void CEditLegacyParameterDialog::OnOK()
{
    gstr value;
    // The value is read before anything is defined, so a refused value leaves no half-made
    // parameter in the station's table.
    if (!defaultValue_->getValue(value, false))
        return;
    if (!target_) {
        target_ = station::legacyParameters().define(controlText(tagId));
        // Duplicate starts with the source's tag; a refused tag keeps the dialog open with target_
        // still null, so the next OK tries again.
        if (!target_)
            return (void)refuseField(tagId, tagTaken);
    }
    gstr name = controlText(nameId);
    // A name left as it was keeps a title that equals the tag.
    if (name != target_->getTitle(false))
        target_->setTitle(name == target_->getTag() ? gstrSlice::empty : gstrSlice(name));
    target_->setDefaultValue(value);
    saveSettings();
    EndDialog(IDOK);
}

void CEditLegacyParameterDialog::OnCancel()
{
    saveSettings();
    CDialog::OnCancel();
}

void CEditLegacyParameterDialog::saveSettings()
{
    writeProfileInt(settingsSection, "HexMode", defaultValue_->hexMode());
}
