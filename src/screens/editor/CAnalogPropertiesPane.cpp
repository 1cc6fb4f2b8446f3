/*
 * Edits the register, shown value, decimals, plus sign, factor, offset and exponent of analog
 * indicators. The controls write into the gpropAnalog record and then call applySetting with the
 * changed property, while loadRegister and loadSettings bring the record back into the controls.
 * The two dialogs work on the same record through the overridden accessors, except for the
 * exponent flag, which passes through the copy useExponent_. The accessors use record() unchecked,
 * so a record must exist before a dialog is opened.
 */
#include "screens/editor/CAnalogPropertiesPane.h"

#include "formats/ui/CEditExponentialNotationDialog.h"
#include "formats/ui/CEditFactorOffsetDialog.h"
#include "platform/settingsStore.h"
#include "registers/gregister.h"
#include "screens/model/fscreen.h"
#include "screens/model/gdrawingProperties.h"
#include "screens/model/ggraphObject.h"
#include "screens/model/gpreviewValues.h"

#include <QComboBox>

#include <charconv>

namespace {

constexpr int decimalsMessage = 10103;

// Passed to fillRegisterList so that the list deals in analog supplements, the kind of object the
// record refers to.
void* analogPart(gregister& reg) { return reg.getAnalogSupplement(); }

// The profile's preview value when it reads completely as a decimal number
// with "." as its point.
void readPreviewValue(double& value)
{
    gstr text = profileString("Settings", "AnalogValue", "");
    // Keeps out words such as "inf" and "nan", which from_chars would accept as numbers.
    for (char c : text.view()) {
        bool allowed = (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
        if (!allowed)
            return;
    }
    const char* begin = text.view().data();
    const char* end = begin + text.length();
    if (begin < end && *begin == '+')
        return;
    double read = 0;
    auto [stop, error] = std::from_chars(begin, end, read, std::chars_format::general);
    // The text "1.5-2" passes the character check, but reading stops after 1.5, short of the end,
    // and the caller's value stays as it was.
    if (!text.isEmpty() && error == std::errc() && stop == end)
        value = read;
}

} // namespace

CAnalogPropertiesPane::CAnalogPropertiesPane(QWidget* parent)
    : CValuePane(templateId, ggraphObject::maskAnalog, parent)
{
    gpreviewValues& preview = previewValues();
    preview.analogState = gstate::off;
    // The fallback has to be set before the settings are read, because readPreviewValue leaves it
    // alone when the text is missing or unusable.
    preview.analogValue = 1.53;
    readPreviewValue(preview.analogValue);
    addRegisterAndTexts();
    addLabel(valueLabel, "&Value:", 2, 50, 24, 8);
    auto* values = addComboBox(valueList, false, 28, 48, 57, 60);
    for (const char* name : {"Current", "Lowest", "Highest"})
        values->addItem(QString::fromLatin1(name));
    QObject::connect(values, &QComboBox::activated, this, [this](int item) {
        if (item < 0 || item >= 3 || !record())
            return;
        // Items count from 0 and the record from 1: "Lowest" is item 1 and is stored as 2.
        // loadSettings subtracts the 1 again.
        record()->get<gpropAnalog>().valueShown.set(item + 1);
        applySetting(gprop::valueShown);
    });
    addLabel(decimalsLabel, "&Decimals:", 2, 64, 34, 8);
    addNumberField(decimalsField, 0, 38, 62, 24, 12);
    addTriStateBox(plusSignBox, "Show pl&us sign", 2, 78, 83, 10);
    onCommand(plusSignBox, [this] {
        if (!record())
            return;
        clickedCheck(plusSignBox, record()->get<gpropAnalog>().plusSign);
        applySetting(gprop::plusSign);
    });
    addButton(exponentButton, "Exponent...", 2, 90, 41, 14);
    onCommand(exponentButton, [this] { runExponent(); });
    addButton(factorOffsetButton, "Fact./off...", 44, 90, 41, 14);
    onCommand(factorOffsetButton, [this] { runFactorOffset(); });
    addStateControls(108);
}

gpropValueText& CAnalogPropertiesPane::valueText() { return record()->get<gpropAnalog>().valueText; }

int32_t& CAnalogPropertiesPane::previewState() { return previewValues().analogState; }

gtriStateDouble& CAnalogPropertiesPane::factor() { return record()->get<gpropAnalog>().factor; }

gtriStateDouble& CAnalogPropertiesPane::offset() { return record()->get<gpropAnalog>().offset; }

gpropExponentValues& CAnalogPropertiesPane::exponent() { return record()->get<gpropAnalog>().exponent; }

void CAnalogPropertiesPane::takeUseExponent() { useExponent_.set(record()->get<gpropAnalog>().useExponent.get()); }

void CAnalogPropertiesPane::storeUseExponent()
{
    // A copy without a single value leaves the record's flag untouched; otherwise any number but 0
    // means true.
    if (useExponent_.hasValue())
        record()->get<gpropAnalog>().useExponent.set(useExponent_.get() != 0);
}

void CAnalogPropertiesPane::applyToSelection(int property)
{
    // A dialog changes only the copy of this flag, so it must reach the record before the
    // selection is told of the change.
    if (property == analogProperty::useExponent)
        storeUseExponent();
    if (fscreen* edited = screen())
        edited->setSelectionProperties(mask(), property, gstate::off, 0);
}

void CAnalogPropertiesPane::loadRegister()
{
    const auto& reg = record()->get<gpropAnalog>().reg;
    showItem(registerList, reg.hasValue() ? findItemData(registerList, referredObject(reg)) : -1);
    enableControl(registerList, reg.isSet());
}

void CAnalogPropertiesPane::storeRegister(void* item)
{
    // The cast holds only as long as the list's item data are ganalogSupplement pointers, which is
    // why refillRegisterList passes analogPart.
    record()->get<gpropAnalog>().reg.set(static_cast<ganalogSupplement*>(item));
    applySetting(gprop::registerRef);
}

void CAnalogPropertiesPane::refillRegisterList()
{
    fillRegisterList(registerList, record() ? referredObject(record()->get<gpropAnalog>().reg) : nullptr, analogPart);
}

void CAnalogPropertiesPane::loadSettings()
{
    const gpropAnalog& set = record()->get<gpropAnalog>();
    showItem(valueList, set.valueShown.hasValue() ? set.valueShown.get() - 1 : -1);
    enableWithLabel(valueList, valueLabel, set.valueShown.isSet());
    // One dialog edits both values, so its button needs both to be set.
    enableControl(factorOffsetButton, set.factor.isSet() && set.offset.isSet());
    showNumber(decimalsField, set.precision, 0);
    enableWithLabel(decimalsField, decimalsLabel, set.precision.isSet());
    showCheck(plusSignBox, set.plusSign);
    enableControl(exponentButton, set.useExponent.isSet());
}

void CAnalogPropertiesPane::commitSettings()
{
    // The number goes into the record first, and the selection hears of it only when commitNumber
    // returns true.
    if (record() && commitNumber(decimalsField, 0, decimalsMessage, record()->get<gpropAnalog>().precision, 0))
        applySetting(gprop::precision);
}

void CAnalogPropertiesPane::numberStepped(int id, int32_t value)
{
    // The other number fields belong to the base pane, which has to get their steps.
    if (id != decimalsField) {
        CValuePane::numberStepped(id, value);
        return;
    }
    if (!record())
        return;
    record()->get<gpropAnalog>().precision.set(value);
    applySetting(gprop::precision);
}

void CAnalogPropertiesPane::runFactorOffset()
{
    if (!record())
        return;
    CEditFactorOffsetDialog dialog(*this, this);
    dialog.DoModal();
}

void CAnalogPropertiesPane::runExponent()
{
    if (!record())
        return;
    // The dialog sees useExponent_, not the record's flag, so the copy is filled before it opens
    // and stored after it closes, whatever DoModal returns.
    takeUseExponent();
    CEditExponentialNotationDialog dialog(*this, this);
    dialog.DoModal();
    storeUseExponent();
}
