/*
 * Edits the sample values that previewValues() shares with the rest of the program. OnInitDialog
 * copies them into the fields; apply reads the fields back, stores them there and in the settings,
 * and then reports the change. OK takes the same path as Apply and closes only if that succeeds.
 */
#include "screens/editor/CIndicatorValuesDialog.h"

#include "foundation/realFormat.h"
#include "platform/settingsStore.h"
#include "screens/model/ggraphObject.h"
#include "screens/model/gpreviewValues.h"
#include "shell/CSpinEdit.h"
#include "store/stationNotifications.h"

#include <QLineEdit>

namespace {

constexpr int badDigital = 10081;
constexpr int badAnalog = 10072;
// Analog, digital and string indicators.
constexpr int valueIndicators = ggraphObject::maskAnalog | ggraphObject::maskDigital | ggraphObject::maskString;

} // namespace

CIndicatorValuesDialog::CIndicatorValuesDialog(QWidget* parent) : CDialog(562, parent)
{
    setWindowTitle(QStringLiteral("Indicator Display Values"));
    setDialogSize(200, 80);
    addLabel(-1, "Value for &digital indicators:", 7, 9, 100, 8);
    addControl(digitalId, new CUnsignedSpinEdit, 110, 7, 83, 12);
    addLabel(-1, "Value for &analog indicators:", 7, 25, 100, 8);
    addControl(analogId, new CRealSpinEdit, 110, 23, 83, 12);
    addLabel(-1, "Value for &string indicators:", 7, 41, 100, 8);
    addEdit(stringId, 110, 39, 83, 12);
    addButton(IDOK, "OK", 33, 60, 50, 14, true);
    addButton(IDCANCEL, "Cancel", 88, 60, 50, 14);
    addButton(applyId, "Apply", 143, 60, 50, 14);
    onCommand(applyId, [this] { apply(); });
}

bool CIndicatorValuesDialog::OnInitDialog()
{
    const gpreviewValues& v = previewValues();
    dynamic_cast<CUnsignedSpinEdit*>(control(digitalId))->setValue(v.digitalValue);
    dynamic_cast<CRealSpinEdit*>(control(analogId))->setValue(v.analogValue);
    // A null text is replaced by an empty one for the field.
    setControlText(stringId, v.stringText.isNull() ? gstr("") : v.stringText);
    return true;
}

// Both numbers are read before anything is stored, so a bad analog value does not leave a new
// digital value behind. The field at fault is selected after its message, ready to be typed over.
bool CIndicatorValuesDialog::apply()
{
    uint32_t digital = 0;
    if (!dynamic_cast<CUnsignedSpinEdit*>(control(digitalId))->getValue(digital)) {
        refuseField(digitalId, badDigital);
        controlAs<QLineEdit>(digitalId)->selectAll();
        return false;
    }
    double analog = 0;
    if (!dynamic_cast<CRealSpinEdit*>(control(analogId))->getValue(analog)) {
        refuseField(analogId, badAnalog);
        controlAs<QLineEdit>(analogId)->selectAll();
        return false;
    }
    gpreviewValues& v = previewValues();
    v.digitalValue = digital;
    v.analogValue = analog;
    v.stringText = controlText(stringId);
    gstr digitalText;
    digitalText.format("%u", digital);
    char analogText[realFormatSize];
    // The settings take text, so the numbers are formatted for them, while v.analogValue keeps the
    // double as it was read.
    formatRealG(analogText, analog, 10);
    writeProfileString("Settings", "DigitalValue", digitalText);
    writeProfileString("Settings", "AnalogValue", analogText);
    writeProfileString("Settings", "StringValue", v.stringText);
    // Comes after the values are stored, so that objects redrawn because of it find the new ones.
    // The mask limits the notice to the three kinds of indicator.
    notifyScreenObjectsChanged(0, valueIndicators);
    return true;
}

void CIndicatorValuesDialog::OnOK()
{
    if (apply())
        CDialog::OnOK();
}
