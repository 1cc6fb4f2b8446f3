/*
 * Builds the pane for static drawing objects and ties its controls to the gpropStatic values of
 * the current record. The edited... overrides hand out pointers into that record, so a change is
 * written there first and applyChange then passes on the property's id. loadFromObject goes the
 * other way and also swaps the controls for a selection with those for the drawing defaults.
 */
#include "screens/editor/CStaticPropertiesPane.h"

#include "screens/model/gdrawingProperties.h"
#include "screens/model/ggraphObject.h"
#include "shell/CColorButton.h"

#include <QPushButton>

CStaticPropertiesPane::CStaticPropertiesPane(QWidget* parent)
    : CAppearancePane(templateId, ggraphObject::maskStatic, parent)
{
    setDialogSize(87, 233);
    addLineControls(2);
    addFillControls(28);
    addTextControls(44, selectionColourButton, "C");
    // Second button for the same text colour: loadFromObject shows this one for the defaults, and
    // the narrow one beside the text button for a selection.
    addControl(defaultsColourButton, new CColorButton(QStringLiteral("Colour...")), 55, 82, 30, 12);
    onCommand(defaultsColourButton, [this] {
        // A reference into the record, so the chosen colour is already stored there when
        // applyChange runs.
        gcolor& colour = record()->get<gpropStatic>().values.textValues.colour;
        if (chooseColour(defaultsColourButton, colour))
            applyChange(gprop::textColour);
    });
    addButton(textButton, "...", 44, 112, 41, 14)->setIcon(QIcon::fromTheme(QStringLiteral("document-edit")));
    onCommand(textButton, [this] { enterText(); });
    addImageControls(134);
}

// Null without a record, as in the three functions that follow.
gpropLineValues* CStaticPropertiesPane::editedLine() { return record() ? &record()->get<gpropStatic>().values.line : nullptr; }
gpropFillValues* CStaticPropertiesPane::editedFill() { return record() ? &record()->get<gpropStatic>().values.fill : nullptr; }
gpropTextValues* CStaticPropertiesPane::editedText()
{
    return record() ? &record()->get<gpropStatic>().values.textValues : nullptr;
}
gpropImageValue* CStaticPropertiesPane::editedImage()
{
    return record() ? &record()->get<gpropStatic>().values.image : nullptr;
}

void CStaticPropertiesPane::applyChange(int id) { applyProperty(id); }

void CStaticPropertiesPane::loadFromObject()
{
    const gpropAppearanceValues& values = record()->get<gpropStatic>().values;
    loadLine(values.line);
    loadFill(values.fill);
    loadText(values.textValues);
    bool selection = !editsDefaults();
    showControl(selectionColourButton, selection);
    showControl(textButton, selection);
    showControl(defaultsColourButton, !selection);
    showColour(defaultsColourButton, values.textValues.colour);
    enableControl(textButton, values.text.isSet());
    loadImage(values.image);
}

void CStaticPropertiesPane::enterText()
{
    // Text is entered for a selection only; loadFromObject hides the button for the defaults too.
    if (editsDefaults())
        return;
    gtriStateString& text = record()->get<gpropStatic>().values.text;
    if (!enterCommonText(text))
        return;
    applyChange(gprop::text);
}
