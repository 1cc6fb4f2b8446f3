/*
 * Fits the general value pane to string indicators by supplying their gpropString texts, their
 * register and the preview state shared by the kind. The constructor also loads the text the
 * editor shows in previews.
 */
#include "screens/editor/CStringPropertiesPane.h"

#include "platform/settingsStore.h"
#include "registers/gregister.h"
#include "resources/stringTable.h"
#include "screens/model/gdrawingProperties.h"
#include "screens/model/ggraphObject.h"
#include "screens/model/gpreviewValues.h"

namespace {

constexpr int stringRegisterText = 10297;

void* stringPart(gregister& reg) { return reg.getStringSupplement(); }

} // namespace

CStringPropertiesPane::CStringPropertiesPane(QWidget* parent)
    : CValuePane(templateId, ggraphObject::maskString, parent)
{
    gpreviewValues& preview = previewValues();
    preview.stringState = gstate::off;
    preview.stringText = stringTableText(stringRegisterText);
    // The string table's text, stored just above, serves as the fallback for the setting.
    preview.stringText = profileString("Settings", "StringValue", preview.stringText);
    addRegisterAndTexts();
    addStateControls(50);
}

gpropValueText& CStringPropertiesPane::valueText() { return record()->get<gpropString>().valueText; }

int32_t& CStringPropertiesPane::previewState() { return previewValues().stringState; }

void CStringPropertiesPane::loadRegister()
{
    const auto& reg = record()->get<gpropString>().reg;
    // Without a value to show, the index is -1 rather than a row.
    showItem(registerList, reg.hasValue() ? findItemData(registerList, referredObject(reg)) : -1);
    enableControl(registerList, reg.isSet());
}

void CStringPropertiesPane::storeRegister(void* item)
{
    // The list's data is what stringPart returned, passed as void*, so this cast must name the
    // same type as getStringSupplement's result.
    record()->get<gpropString>().reg.set(static_cast<gstringSupplement*>(item));
    applySetting(gprop::registerRef);
}

void CStringPropertiesPane::refillRegisterList()
{
    fillRegisterList(registerList, record() ? referredObject(record()->get<gpropString>().reg) : nullptr, stringPart);
}
