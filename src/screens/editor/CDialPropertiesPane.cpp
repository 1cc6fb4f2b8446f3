/*
 * Edits the gpropDial part of the record on two levels. Settings of the dial as a whole go through
 * applySetting with a fixed state, while changes of line, fill and image go through applyChange
 * with the state being shown. That state is kept in previewValues(), and shownState turns it into
 * the gstateFill that editedLine, editedFill and editedImage give to the base class. Choosing
 * another state commits pending edits first, then loads the controls for the new one.
 */
#include "screens/editor/CDialPropertiesPane.h"

#include "registers/gregister.h"
#include "screens/model/gdrawingProperties.h"
#include "screens/model/ggraphObject.h"
#include "screens/model/gpreviewValues.h"
#include "shell/CAutoWidthCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

namespace {

constexpr int topMessage = 10741, bottomMessage = 10742;

// Picks what the register list offers for a register. The combo handler casts the row data to
// ganalogSupplement, so the two must agree on the type.
void* analogPart(gregister& reg) { return reg.getAnalogSupplement(); }

// Relies on the marker states being consecutive, with markerBlink the lowest and markerOff the
// highest.
bool isMarkerState(int state) { return state >= gstate::markerBlink && state <= gstate::markerOff; }

// The order must match stateOfItem row by row: row 0 stands for state 4, row 6 for state 10 and
// row 9 for state 0.
const char* const stateNames[] = {"Bottom (Off state)", "Bottom (On state)", "Bottom (Blink state)",
                                  "Top (Off state)",    "Top (On state)",    "Top (Blink state)",
                                  "Marker (Off state)", "Marker (On state)", "Marker (Blink state)",
                                  "Masked state",       "Error state"};

} // namespace

CDialPropertiesPane::CDialPropertiesPane(QWidget* parent)
    : CAppearancePane(templateId, ggraphObject::maskDial, parent)
{
    previewValues().dialState = gstate::off;
    setDialogSize(87, 233);
    auto* registers = addControl(registerList, new CAutoWidthCombo, 2, 2, 83, 12);
    doubleDropDownWidth(registerList);
    QObject::connect(registers, &QComboBox::activated, this, [this](int item) {
        void* part = itemData(registerList, item);
        if (!part || !record())
            return;
        // The list hands out void pointers; this is the type analogPart put in.
        record()->get<gpropDial>().reg.set(static_cast<ganalogSupplement*>(part));
        applySetting(gprop::registerRef);
    });
    for (int horizontal = 0; horizontal < 2; ++horizontal) {
        int id = horizontal ? leftRightButton : upDownButton;
        auto* button = addRadioButton(id, horizontal ? "&Left and right" : "&Up and down", 2 + horizontal * 42, 17,
                                      41, 10);
        // Exclusive radio buttons cannot both be cleared by code, yet neither may be checked when
        // the orientation has no single value. The pane therefore sets both buttons itself.
        button->setAutoExclusive(false);
        onCommand(id, [this, horizontal] { chooseOrientation(horizontal); });
    }
    addLabel(valueLabel, "&Value:", 2, 32, 24, 8);
    auto* values = addComboBox(valueList, false, 28, 30, 57, 60);
    for (const char* name : {"Current", "Lowest", "Highest"})
        values->addItem(QString::fromLatin1(name));
    QObject::connect(values, &QComboBox::activated, this, [this](int item) {
        if (item < 0 || item >= 3 || !record())
            return;
        // The record counts from 1 and the list from 0: "Highest" is row 2 and stored as 3.
        // loadFromObject subtracts the 1 again.
        record()->get<gpropDial>().valueShown.set(item + 1);
        applySetting(gprop::valueShown);
    });
    addRealField(topLabel, "&Top:", topField, 44);
    addRealField(bottomLabel, "&Bottom:", bottomField, 58);
    auto* states = addComboBox(stateList, false, 2, 74, 83, 100);
    for (const char* name : stateNames)
        states->addItem(QString::fromLatin1(name));
    // Row 0 is the off state given to the preview values above, so the list and the edited state
    // start in step.
    states->setCurrentIndex(0);
    QObject::connect(states, &QComboBox::activated, this, [this](int item) { chooseState(item); });
    addTriStateBox(enableBox, "Enable", 2, 89, 60, 10);
    onCommand(enableBox, [this] { clickEnable(); });
    addLineControls(91, 0, "");
    addFillControls(117);
    addTriStateBox(useImageBox, "Use image", 2, 117, 60, 10);
    onCommand(useImageBox, [this] { clickUseImage(); });
    addImageControls(120, 0, "");
    // The image controls share their place with the fill controls. loadStateControls swaps the two
    // groups, and the fill group is the one shown at first.
    for (int id : {useImageBox, imageList, imagePreview})
        showControl(id, false);
}

// Gives the look being edited, or null without a record. A preview state outside 0 to 10 falls
// back to the off state, which keeps the array index in range.
gstateFill* CDialPropertiesPane::shownState()
{
    if (!record())
        return nullptr;
    int32_t state = previewValues().dialState;
    return &record()->get<gpropDial>().states[state >= 0 && state < 11 ? state : gstate::off];
}

gpropLineValues* CDialPropertiesPane::editedLine()
{
    gstateFill* state = shownState();
    return state ? &state->line : nullptr;
}

gpropFillValues* CDialPropertiesPane::editedFill()
{
    gstateFill* state = shownState();
    return state ? &state->fill : nullptr;
}

gpropImageValue* CDialPropertiesPane::editedImage()
{
    gstateFill* state = shownState();
    return state ? &state->image : nullptr;
}

void CDialPropertiesPane::applyChange(int id) { applyProperty(id, previewValues().dialState); }

// These settings belong to the whole dial, so the state passed is a fixed one and not the state
// shown.
void CDialPropertiesPane::applySetting(int id) { applyProperty(id, gstate::off); }

void CDialPropertiesPane::loadFromObject()
{
    const gpropDial& set = record()->get<gpropDial>();
    showItem(registerList, set.reg.hasValue() ? findItemData(registerList, referredObject(set.reg)) : -1);
    enableControl(registerList, set.reg.isSet());
    setChecked(upDownButton, set.horizontal.hasValue() && set.horizontal.get() == 0);
    setChecked(leftRightButton, set.horizontal.isTrue());
    enableControl(upDownButton, set.horizontal.isSet());
    enableControl(leftRightButton, set.horizontal.isSet());
    showItem(valueList, set.valueShown.hasValue() ? set.valueShown.get() - 1 : -1);
    enableWithLabel(valueList, valueLabel, set.valueShown.isSet());
    showReal(topField, topLabel, set.maximum);
    showReal(bottomField, bottomLabel, set.minimum);
    loadStateControls();
}

// Loads the part of the pane that depends on the state. It dereferences shownState() directly, so
// it may run only when there is a record.
void CDialPropertiesPane::loadStateControls()
{
    gstateFill& state = *shownState();
    bool marker = isMarkerState(previewValues().dialState);
    for (int id : {fillList, fillForegroundButton, fillBackgroundButton})
        showControl(id, !marker);
    for (int id : {useImageBox, imageList, imagePreview})
        showControl(id, marker);
    showCheck(enableBox, state.enable);
    // A state known to be disabled shows an empty look. A mixed enable goes on, since some of the
    // selected dials do use the state.
    if (!state.enable.isTrue() && !state.enable.isMixed()) {
        clearAppearance();
        showCheck(useImageBox, gtriStateBool{});
        return;
    }
    if (marker)
        showCheck(useImageBox, state.useImage);
    else
        showCheck(useImageBox, gtriStateBool{});
    // Only a definite "use image" blanks the line. When that flag is mixed, both the line and the
    // image are loaded, as each applies to part of the selection.
    bool imageOnly = marker && state.useImage.isTrue();
    loadLine(imageOnly ? gpropLineValues{} : state.line);
    if (marker) {
        loadFill(gpropFillValues{});
        enableControl(fillForegroundButton, false);
        enableControl(fillBackgroundButton, false);
    } else {
        loadFill(state.fill);
    }
    bool showsImage = marker && (state.useImage.isTrue() || state.useImage.isMixed());
    loadImage(showsImage ? state.image : gpropImageValue{});
}

// Commits the typed fields in a fixed order. An entry that commitReal refuses is reported and
// skipped, and the fields after it are still committed.
void CDialPropertiesPane::commitEdits()
{
    if (!record())
        return;
    if (commitReal(topField, topLabel, topMessage, record()->get<gpropDial>().maximum))
        applySetting(gprop::maximum);
    if (commitReal(bottomField, bottomLabel, bottomMessage, record()->get<gpropDial>().minimum))
        applySetting(gprop::minimum);
    CAppearancePane::commitEdits();
}

void CDialPropertiesPane::realStepped(int id, double value)
{
    // The top field edits the maximum and the bottom field the minimum. addRealField calls here
    // only with a record, so none is tested for.
    bool top = id == topField;
    (top ? record()->get<gpropDial>().maximum : record()->get<gpropDial>().minimum).set(value);
    applySetting(top ? gprop::maximum : gprop::minimum);
}

void CDialPropertiesPane::chooseState(int item)
{
    if (item < 0 || item >= 11)
        return;
    // Must come before the state changes: a pending line edit belongs to the state shown until now
    // and would otherwise land in the new one.
    commitEdits();
    previewValues().dialState = stateOfItem[item];
    // Without a record the preview state still changes and the previews are redrawn; only the
    // loading is left out.
    if (record())
        loadStateControls();
    redrawPreviews();
}

void CDialPropertiesPane::chooseOrientation(int horizontal)
{
    if (!record())
        return;
    record()->get<gpropDial>().horizontal.set(horizontal);
    applySetting(gprop::horizontal);
    // With the defaults the pair is set here. Since the buttons are not exclusive, a click changes
    // just the one clicked and would leave the other checked.
    if (editsDefaults()) {
        setChecked(upDownButton, horizontal == 0);
        setChecked(leftRightButton, horizontal == 1);
    }
}

void CDialPropertiesPane::clickUseImage()
{
    gstateFill* state = shownState();
    if (!state)
        return;
    // The box still shows the old value, so checked gives 0, while unchecked and mixed give 1.
    state->useImage.set(showsChecked(useImageBox) ? 0 : 1);
    // When there is no screen to take the change nothing has been reloaded, so the pane reloads
    // itself from the record.
    if (!applyProperty(gprop::useImage, previewValues().dialState))
        loadFromObject();
}

void CDialPropertiesPane::clickEnable()
{
    gstateFill* state = shownState();
    if (!state)
        return;
    int enable = showsChecked(enableBox) ? 0 : 1;
    // Only a state known to be off is filled in when it is turned on. With a mixed enable the look
    // already gathered is kept.
    if (enable && state->enable.hasValue() && state->enable.get() == 0) {
        int id = previewValues().dialState;
        state->setStateDefault(id);
        int mode = 0;
        // The state first gets its defaults; a state found by pickState is then merged over them,
        // in the mode pickState reports.
        if (const gstateFill* source = record()->get<gpropDial>().pickState(id, mode))
            state->merge(*source, mode);
    }
    state->enable.set(enable);
    if (!applyProperty(gprop::enable, previewValues().dialState))
        loadFromObject();
}

void CDialPropertiesPane::refillRegisterList()
{
    fillRegisterList(registerList, record() ? referredObject(record()->get<gpropDial>().reg) : nullptr, analogPart);
}
