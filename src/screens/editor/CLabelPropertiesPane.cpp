/*
 * Shows the register, text and lettering of the label set in the current record and applies each
 * change as it is made. loadFromObject copies the record into the controls. The handlers go the
 * other way: they write the record first and then pass on the property id, and they do nothing
 * without a record. Lettering reaches the record through editedText and is applied through
 * applyChange.
 */
#include "screens/editor/CLabelPropertiesPane.h"

#include "platform/settingsStore.h"
#include "screens/model/fscreen.h"
#include "screens/model/gdrawingProperties.h"
#include "screens/model/ggraphObject.h"
#include "screens/model/gpreviewValues.h"
#include "shell/CAutoWidthCombo.h"

#include <QComboBox>
#include <QPlainTextEdit>

CLabelPropertiesPane::CLabelPropertiesPane(QWidget* parent)
    : CAppearancePane(templateId, ggraphObject::maskLabel, parent)
{
    gstr& sample = previewValues().stringText;
    sample = profileString("Settings", "StringValue", sample);
    setDialogSize(87, 233);
    auto* registers = addControl(registerList, new CAutoWidthCombo, 2, 2, 83, 12);
    doubleDropDownWidth(registerList);
    QObject::connect(registers, &QComboBox::activated, this, [this](int item) { chooseRegister(item); });
    addLabel(textFieldLabel, "&Text:", 2, 18, 50, 8);
    auto* text = addMultiLineEdit(textField, 2, 28, 83, 40);
    QObject::connect(text, &QPlainTextEdit::textChanged, this, [this] { textEdited(); });
    addTextControls(74, colourButton, "Colour...");
}

gpropTextValues* CLabelPropertiesPane::editedText() { return record() ? &record()->get<gpropLabel>().textValues : nullptr; }

void CLabelPropertiesPane::applyChange(int id) { applyProperty(id); }

void CLabelPropertiesPane::loadFromObject()
{
    gpropLabel& set = record()->get<gpropLabel>();
    // Without a single known register no row is chosen (-1), yet the list stays enabled as long as
    // the property is set.
    showItem(registerList, set.reg.hasValue() ? findItemData(registerList, referredObject(set.reg)) : -1);
    enableControl(registerList, set.reg.isSet());
    showMultiLineText(textField, set.text);
    enableWithLabel(textField, textFieldLabel, set.text.isSet());
    loadText(set.textValues);
}

void CLabelPropertiesPane::refillRegisterList()
{
    fillRegisterList(registerList, record() ? referredObject(record()->get<gpropLabel>().reg) : nullptr);
}

void CLabelPropertiesPane::chooseRegister(int item)
{
    auto* reg = static_cast<gregister*>(itemData(registerList, item));
    if (!reg || !record())
        return;
    record()->get<gpropLabel>().reg.set(reg);
    applyProperty(gprop::registerRef);
}

// An empty field has two meanings, told apart by the record. Over a known text it means that the
// user cleared it, so an empty text is stored and applied. Over a text without a value it changes
// nothing, and the early return keeps the differing texts of a selection from being overwritten.
void CLabelPropertiesPane::textEdited()
{
    if (!record())
        return;
    gtriStateString& text = record()->get<gpropLabel>().text;
    gstr lines = multiLineText(textField);
    if (!lines.isEmpty())
        text.set(lines);
    else if (text.hasValue())
        text.setEmpty();
    else
        return;
    showTextMixed(textField, false);
    // The field keeps the user's caret: the pane is not shown again.
    if (fscreen* edited = screen())
        edited->setSelectionProperties(mask(), gprop::text, gstate::off, 0);
}
