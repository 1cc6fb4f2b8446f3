/*
 * Supplies the digital side of a value pane by overriding the hooks for the value text, the
 * preview state, the register and the settings found only here. User changes go into the record's
 * gpropDigital and are then passed on with applySetting. The number used for previews starts from
 * a built-in value, which a well-formed profile entry replaces.
 */
#include "screens/editor/CDigitalPropertiesPane.h"

#include "platform/settingsStore.h"
#include "registers/gregister.h"
#include "screens/model/gdrawingProperties.h"
#include "screens/model/ggraphObject.h"
#include "screens/model/gpreviewValues.h"

#include <QComboBox>

#include <charconv>

namespace {

constexpr int digitsMessage = 10092;
// In the order of the rows of the base list: row 1, "Hexadecimal", stores 16. The handler and
// loadSettings both count on four entries.
constexpr int bases[] = {10, 16, 2, 8};

// storeRegister casts the row data to gdigitalSupplement, so this must return the same type.
void* digitalPart(gregister& reg) { return reg.getDigitalSupplement(); }

// The profile's preview value when it is one whole unsigned number.
void readPreviewValue(uint32_t& value)
{
    gstr text = profileString("Settings", "DigitalValue", "");
    const char* end = text.view().data() + text.length();
    uint32_t read = 0;
    auto [stop, error] = std::from_chars(text.view().data(), end, read, 10);
    // The whole text must be digits that fit 32 bits: "45" is taken, while "45x" stops early, "-5"
    // does not parse and "4294967296" overflows. In those cases the caller's value stays.
    if (!text.isEmpty() && error == std::errc() && stop == end)
        value = read;
}

} // namespace

CDigitalPropertiesPane::CDigitalPropertiesPane(QWidget* parent)
    : CValuePane(templateId, ggraphObject::maskDigital, parent)
{
    gpreviewValues& preview = previewValues();
    preview.digitalState = gstate::off;
    // Set before the profile is read, because readPreviewValue leaves its argument alone when the
    // entry is unusable.
    preview.digitalValue = 720;
    readPreviewValue(preview.digitalValue);
    addRegisterAndTexts();
    addLabel(baseLabel, "Bas&e:", 2, 50, 24, 8);
    auto* list = addComboBox(baseList, false, 28, 48, 57, 60);
    for (const char* name : {"Decimal", "Hexadecimal", "Binary", "Octal"})
        list->addItem(QString::fromLatin1(name));
    QObject::connect(list, &QComboBox::activated, this, [this](int item) {
        if (item < 0 || item >= 4 || !record())
            return;
        record()->get<gpropDigital>().base.set(bases[item]);
        applySetting(gprop::base);
    });
    addLabel(digitsLabel, "&Minimum digits:", 2, 64, 52, 8);
    // The lower limit of 0 is repeated in commitSettings, which checks typed numbers; change both
    // together.
    addNumberField(digitsField, 0, 56, 62, 29, 12);
    addTriStateBox(valueNamesBox, "&Use value names", 2, 78, 83, 10);
    onCommand(valueNamesBox, [this] {
        if (!record())
            return;
        clickedCheck(valueNamesBox, record()->get<gpropDigital>().useValueNames);
        applySetting(gprop::useValueNames);
    });
    addStateControls(92);
}

// Returns a reference into the record, so it may be called only while there is one.
gpropValueText& CDigitalPropertiesPane::valueText() { return record()->get<gpropDigital>().valueText; }

int32_t& CDigitalPropertiesPane::previewState() { return previewValues().digitalState; }

void CDigitalPropertiesPane::loadRegister()
{
    const auto& reg = record()->get<gpropDigital>().reg;
    showItem(registerList, reg.hasValue() ? findItemData(registerList, referredObject(reg)) : -1);
    enableControl(registerList, reg.isSet());
}

void CDigitalPropertiesPane::storeRegister(void* item)
{
    record()->get<gpropDigital>().reg.set(static_cast<gdigitalSupplement*>(item));
    applySetting(gprop::registerRef);
}

void CDigitalPropertiesPane::refillRegisterList()
{
    fillRegisterList(registerList, record() ? referredObject(record()->get<gpropDigital>().reg) : nullptr, digitalPart);
}

void CDigitalPropertiesPane::loadSettings()
{
    const gpropDigital& set = record()->get<gpropDigital>();
    // Stays -1, which shows no row, when the base has no value or is not among the four. A base of
    // 2 ends as row 2.
    int item = -1;
    for (int i = 0; i < 4; ++i) {
        if (set.base.hasValue() && set.base.get() == bases[i])
            item = i;
    }
    showItem(baseList, item);
    enableWithLabel(baseList, baseLabel, set.base.isSet());
    showNumber(digitsField, set.minimumDigits);
    enableWithLabel(digitsField, digitsLabel, set.minimumDigits.isSet());
    showCheck(valueNamesBox, set.useValueNames);
}

void CDigitalPropertiesPane::commitSettings()
{
    // commitNumber is true only for an edited, valid number, so leaving the field untouched
    // applies nothing.
    if (record() && commitNumber(digitsField, 0, digitsMessage, record()->get<gpropDigital>().minimumDigits))
        applySetting(gprop::minimumDigits);
}

void CDigitalPropertiesPane::numberStepped(int id, int32_t value)
{
    // Steps of other number fields belong to the base class; without this hand-over they would be
    // lost.
    if (id != digitsField) {
        CValuePane::numberStepped(id, value);
        return;
    }
    if (!record())
        return;
    record()->get<gpropDigital>().minimumDigits.set(value);
    applySetting(gprop::minimumDigits);
}
