/*
 * Edits indicators that follow a register, with a separate look for the off, on, blink, masked and
 * error states, one shown at a time. The shown state is kept in previewValues().bistateState: the
 * edited methods hand CAppearancePane the values of that state, and applyChange applies changes
 * under the same state. Whoever changes it must therefore commit pending number edits first and
 * load the controls afterwards, as chooseState does.
 */
#include "screens/editor/CBistatePropertiesPane.h"

#include "screens/model/gdrawingProperties.h"
#include "screens/model/ggraphObject.h"
#include "screens/model/gpreviewValues.h"
#include "shell/CAutoWidthCombo.h"

#include <QComboBox>

CBistatePropertiesPane::CBistatePropertiesPane(QWidget* parent)
    : CAppearancePane(templateId, ggraphObject::maskBistate, parent)
{
    // Has to agree with the first item, "Off state", which is selected below.
    previewValues().bistateState = gstate::off;
    setDialogSize(87, 233);
    auto* registers = addControl(registerList, new CAutoWidthCombo, 2, 2, 83, 12);
    doubleDropDownWidth(registerList);
    QObject::connect(registers, &QComboBox::activated, this, [this](int item) { chooseRegister(item); });
    auto* states = addComboBox(stateList, false, 2, 18, 83, 60);
    for (const char* name : {"Off state", "On state", "Blink state", "Masked state", "Error state"})
        states->addItem(QString::fromLatin1(name));
    states->setCurrentIndex(0);
    QObject::connect(states, &QComboBox::activated, this, [this](int item) { chooseState(item); });
    addTriStateBox(enableBox, "Enable", 2, 33, 60, 10);
    onCommand(enableBox, [this] { clickEnable(); });
    addLineControls(45);
    addFillControls(71);
    addTextControls(86, textColourButton, "C");
    addButton(textButton, "...", 55, 86, 30, 10);
    onCommand(textButton, [this] { enterText(); });
    addImageControls(154);
}

gstateAppearance* CBistatePropertiesPane::shownState()
{
    if (!record())
        return nullptr;
    int32_t state = previewValues().bistateState;
    // A state outside 0 to 4, such as 7, falls back to off, so the index stays in range. The
    // pointer leads into the record and is good only as long as the record is.
    return &record()->get<gpropBistate>().states[state >= 0 && state < 5 ? state : gstate::off];
}

gpropLineValues* CBistatePropertiesPane::editedLine()
{
    gstateAppearance* state = shownState();
    return state ? &state->values.line : nullptr;
}

gpropFillValues* CBistatePropertiesPane::editedFill()
{
    gstateAppearance* state = shownState();
    return state ? &state->values.fill : nullptr;
}

gpropTextValues* CBistatePropertiesPane::editedText()
{
    gstateAppearance* state = shownState();
    return state ? &state->values.textValues : nullptr;
}

gpropImageValue* CBistatePropertiesPane::editedImage()
{
    gstateAppearance* state = shownState();
    return state ? &state->values.image : nullptr;
}

void CBistatePropertiesPane::applyChange(int id) { applyProperty(id, previewValues().bistateState); }

void CBistatePropertiesPane::loadFromObject()
{
    const auto& reg = record()->get<gpropBistate>().reg;
    showItem(registerList, reg.hasValue() ? findItemData(registerList, referredObject(reg)) : -1);
    enableControl(registerList, reg.isSet());
    loadStateControls();
}

void CBistatePropertiesPane::loadStateControls()
{
    // shownState is null without a record, so callers make sure that there is one.
    loadStateAppearance(*shownState(), enableBox, textButton);
}

void CBistatePropertiesPane::refillRegisterList()
{
    fillRegisterList(registerList, record() ? referredObject(record()->get<gpropBistate>().reg) : nullptr);
}

void CBistatePropertiesPane::chooseRegister(int item)
{
    auto* reg = static_cast<gregister*>(itemData(registerList, item));
    if (!reg || !record())
        return;
    record()->get<gpropBistate>().reg.set(reg);
    // The register belongs to the whole indicator, so it is applied under the off state whichever
    // state is shown.
    applyProperty(gprop::registerRef, gstate::off);
}

void CBistatePropertiesPane::chooseState(int item)
{
    if (item < 0 || item >= 5)
        return;
    // Must come before the state changes: a width typed for the off state would otherwise be
    // stored in the newly chosen one.
    commitEdits();
    // The list order is translated by stateOfItem, so an item number must not be used as a state
    // directly.
    previewValues().bistateState = stateOfItem[item];
    if (record())
        loadStateControls();
    redrawPreviews();
}

void CBistatePropertiesPane::clickEnable()
{
    gstateAppearance* state = shownState();
    if (!state)
        return;
    // A box that isn't shown as checked turns the state on; a checked one turns it off.
    int enable = showsChecked(enableBox) ? 0 : 1;
    // Only a state known to be off gets a new look: the defaults first, then the values of the
    // state that pickState offers, if any, merged over them. Without a single value for enable,
    // the existing looks are kept.
    if (enable && state->enable.hasValue() && state->enable.get() == 0) {
        int id = previewValues().bistateState;
        state->setStateDefault(id);
        int mode = 0;
        if (const gstateAppearance* source = record()->get<gpropBistate>().pickState(id, mode))
            state->merge(*source, mode);
    }
    state->enable.set(enable);
    if (!applyProperty(gprop::enable, previewValues().bistateState))
        loadControls();
}

void CBistatePropertiesPane::enterText()
{
    gstateAppearance* state = shownState();
    if (!state)
        return;
    gtriStateString& text = state->values.text;
    // A false result ends here, with nothing applied.
    if (!enterCommonText(text))
        return;
    applyChange(gprop::text);
}
