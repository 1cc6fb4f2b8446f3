/*
 * Edits the settings of a parameter source: an optional default value and whether the value is
 * remembered. Each make function copies an existing source into the pane's fields, create shows
 * them, validate takes the controls back into the fields, and the applyTo function writes them to
 * a source newly made by the supplement. The shared class drives both boxes and reaches the editor
 * of each value class through four virtual functions. Applying reads the fields and not the
 * controls, so validate must have succeeded before it.
 */
#include "registers/sources/ui/CParameterSourcePanes.h"

#include "legacy/ui/escapedModeButtons.h"
#include "registers/ganalogSupplement.h"
#include "registers/gbistateSupplement.h"
#include "registers/gdigitalSupplement.h"
#include "registers/gstringSupplement.h"
#include "registers/sources/gsourceParameter.h"
#include "registers/sources/ui/sourcePaneFields.h"
#include "shell/CEscapedStringEdit.h"
#include "shell/CSpinEdit.h"

namespace {

constexpr int badDigitalDefault = 10723;
constexpr int badAnalogDefault = 10724;

// Dialog units.
constexpr int paneWidth = 286;
// The default check box spans 0 to 70, so the editor starts 2 units to its right.
constexpr int editorX = 72;
constexpr int rowHeight = 16;

} // namespace

bool CParameterSourcePane::create(sourcePaneHost& dialog)
{
    addCheckBox(defaultCheckId, "&Default value:", 0, 2, 70, 10);
    // The editor is added before the second check box because its height decides where that box
    // goes. A one-row editor returns 16, which puts the box at 18 and makes the pane 32 high; the
    // string editor returns 32, giving 34 and 48.
    int editorHeight = addEditor();
    addCheckBox(persistentId, "&Remember the value across launches of K.O.R.V.E.L.", 0, editorHeight + 2, 250, 10);
    onCommand(defaultCheckId, [this] { enableEditor(isChecked(defaultCheckId)); });
    becomeChildOf(dialog, paneWidth, editorHeight + rowHeight);
    setChecked(persistentId, persistent_);
    setChecked(defaultCheckId, hasDefault_);
    showDefault();
    // Sets the starting state from the field; the handler above follows later clicks on the box.
    enableEditor(hasDefault_);
    return true;
}

// Looks at the boxes as they stand now, since the fields change only in validate.
bool CParameterSourcePane::isReplaceableWithoutAsking() const
{
    return !isChecked(defaultCheckId) && !isChecked(persistentId);
}

// The editor is read only while its box is checked, so unusable text in a disabled editor does not
// block OK. When the default is refused, persistent_ keeps its former value.
bool CParameterSourcePane::validate()
{
    hasDefault_ = isChecked(defaultCheckId);
    if (hasDefault_ && !readDefault())
        return false;
    persistent_ = isChecked(persistentId);
    return true;
}

// --- bistate ---

std::unique_ptr<CSourcePane> CBistateParameterSourcePane::make(const gregisterSource* source)
{
    auto pane = std::make_unique<CBistateParameterSourcePane>();
    if (auto* parameter = dynamic_cast<const gsourceParameterBistate*>(source)) {
        // Zero and negative numbers both count as not persistent; the apply functions write back
        // just 1 or 0.
        pane->persistent_ = parameter->getPersistent() > 0;
        // A negative default stands for none. With -1, hasDefault_ becomes false while on_ becomes
        // true, so the disabled buttons show On, as in a fresh pane.
        pane->hasDefault_ = parameter->getDefault() >= 0;
        pane->on_ = parameter->getDefault() != 0;
    }
    return pane;
}

int CBistateParameterSourcePane::addEditor()
{
    addRadioButton(onId, "&On", editorX, 2, 30, 10);
    addRadioButton(offId, "&Off", editorX + 34, 2, 30, 10);
    return rowHeight;
}

void CBistateParameterSourcePane::showDefault() { checkRadioButton(onId, offId, on_ ? onId : offId); }

void CBistateParameterSourcePane::enableEditor(bool enable)
{
    enableControl(onId, enable);
    enableControl(offId, enable);
}

bool CBistateParameterSourcePane::readDefault()
{
    // The two buttons form one choice, so reading On is enough: when it is not checked the default
    // is off.
    on_ = isChecked(onId);
    return true;
}

void CBistateParameterSourcePane::applyToBistate(gbistateSupplement& supplement)
{
    auto& source = sourceAs<gsourceParameterBistate>(supplement.newParameterSource());
    source.setPersistent(persistent_ ? 1 : 0);
    // Without a default the setter is not called, and the new source keeps the state it was made
    // with.
    if (hasDefault_)
        source.setDefault(on_ ? 1 : 0);
}

// --- digital ---

std::unique_ptr<CSourcePane> CDigitalParameterSourcePane::make(const gregisterSource* source)
{
    auto pane = std::make_unique<CDigitalParameterSourcePane>();
    if (auto* parameter = dynamic_cast<const gsourceParameterDigital*>(source)) {
        pane->persistent_ = parameter->getPersistent() > 0;
        // Whether there is a default is asked separately here, so 0 remains usable as a real
        // default.
        pane->hasDefault_ = parameter->hasDefault();
        pane->value_ = parameter->getDefault();
    }
    return pane;
}

int CDigitalParameterSourcePane::addEditor()
{
    addControl(editorId, new CUnsignedSpinEdit, editorX, 0, 80, 12);
    return rowHeight;
}

void CDigitalParameterSourcePane::showDefault() { controlOf<CUnsignedSpinEdit>(editorId)->setValue(value_); }

void CDigitalParameterSourcePane::enableEditor(bool enable) { enableControl(editorId, enable); }

bool CDigitalParameterSourcePane::readDefault()
{
    if (!readUnsignedField(*this, editorId, value_))
        return refuseField(editorId, badDigitalDefault);
    return true;
}

void CDigitalParameterSourcePane::applyToDigital(gdigitalSupplement& supplement)
{
    // sourceAs gives the new source as its digital type, which has the setter for an unsigned
    // default.
    auto& source = sourceAs<gsourceParameterDigital>(supplement.newParameterSource());
    source.setPersistent(persistent_ ? 1 : 0);
    if (hasDefault_)
        source.setDefault(value_);
}

// --- analog ---

std::unique_ptr<CSourcePane> CAnalogParameterSourcePane::make(const gregisterSource* source)
{
    auto pane = std::make_unique<CAnalogParameterSourcePane>();
    if (auto* parameter = dynamic_cast<const gsourceParameterAnalog*>(source)) {
        pane->persistent_ = parameter->getPersistent() > 0;
        // A reserved value marks a missing default. It is not copied into value_, so the disabled
        // editor then shows 0 and not the marker.
        pane->hasDefault_ = parameter->getDefault() != gsourceParameterAnalog::noDefault;
        if (pane->hasDefault_)
            pane->value_ = parameter->getDefault();
    }
    return pane;
}

int CAnalogParameterSourcePane::addEditor()
{
    addControl(editorId, new CRealSpinEdit, editorX, 0, 80, 12);
    return rowHeight;
}

void CAnalogParameterSourcePane::showDefault() { controlOf<CRealSpinEdit>(editorId)->setValue(value_); }

void CAnalogParameterSourcePane::enableEditor(bool enable) { enableControl(editorId, enable); }

bool CAnalogParameterSourcePane::readDefault()
{
    // Read into a local first, so that a refused entry leaves value_ as it was.
    double value = 0;
    if (!controlOf<CRealSpinEdit>(editorId)->getValue(value))
        return refuseField(editorId, badAnalogDefault);
    value_ = value;
    return true;
}

void CAnalogParameterSourcePane::applyToAnalog(ganalogSupplement& supplement)
{
    auto& source = sourceAs<gsourceParameterAnalog>(supplement.newParameterSource());
    source.setPersistent(persistent_ ? 1 : 0);
    if (hasDefault_)
        source.setDefault(value_);
}

// --- string ---

std::unique_ptr<CSourcePane> CStringParameterSourcePane::make(const gregisterSource* source)
{
    auto pane = std::make_unique<CStringParameterSourcePane>();
    if (auto* parameter = dynamic_cast<const gsourceParameterString*>(source)) {
        pane->persistent_ = parameter->getPersistent() > 0;
        // An empty text counts as no default, so a source holding one opens with the box
        // unchecked.
        pane->hasDefault_ = !parameter->getDefault().isEmpty();
        pane->text_ = parameter->getDefault();
    }
    return pane;
}

int CStringParameterSourcePane::addEditor()
{
    auto* edit = addControl(editorId, new CEscapedStringEdit, editorX, 0, 200, 12);
    addRadioButton(showTextId, "Show as te&xt", editorX, rowHeight, 60, 10);
    addRadioButton(showHexId, "Show as &hex", editorX + 64, rowHeight, 60, 10);
    // The handlers keep a plain pointer to the edit, which must therefore exist for as long as
    // they can run. Mode 0 is text and mode 1 is hexadecimal.
    onCommand(showTextId, [this, edit] { escapedModeButtons::switchEdits(*this, {edit}, 0); });
    onCommand(showHexId, [this, edit] { escapedModeButtons::switchEdits(*this, {edit}, 1); });
    return 2 * rowHeight;
}

void CStringParameterSourcePane::showDefault()
{
    controlOf<CEscapedStringEdit>(editorId)->setValue(text_);
    // The pane opens in text mode, so the buttons are set to match mode 0.
    escapedModeButtons::show(*this, 0);
}

void CStringParameterSourcePane::enableEditor(bool enable)
{
    // The mode buttons follow the edit, since switching the display makes sense only while the
    // default can be edited.
    for (int id : {editorId, showTextId, showHexId})
        enableControl(id, enable);
}

bool CStringParameterSourcePane::readDefault()
{
    // Unlike the numeric panes, this function passes no message number on failure; it only moves
    // the focus to the edit and reports the refusal.
    if (!controlOf<CEscapedStringEdit>(editorId)->getValue(text_, false)) {
        focusControl(editorId);
        return false;
    }
    return true;
}

void CStringParameterSourcePane::applyToString(gstringSupplement& supplement)
{
    auto& source = sourceAs<gsourceParameterString>(supplement.newParameterSource());
    source.setPersistent(persistent_ ? 1 : 0);
    if (hasDefault_)
        source.setDefault(text_);
}
