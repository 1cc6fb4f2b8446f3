/*
 * Edits a multistate set: its register and the appearance of one state at a time, either a fixed
 * one (blink, masked, error) or one identified by a number. previewValues() holds the state on
 * show, and shownState turns it into the appearance that the line, fill, text and image controls
 * edit. The state list starts with the fixed rows, followed by numbered rows in ascending order.
 * Text typed into the list selects a row or creates a numbered state. Pending edits must be
 * committed before the shown state changes, or they would go to the wrong state.
 */
#include "screens/editor/CMultistatePropertiesPane.h"

#include "platform/modalRun.h"
#include "platform/textCodec.h"
#include "registers/gregister.h"
#include "resources/stringTable.h"
#include "screens/model/gdrawingProperties.h"
#include "screens/model/ggraphObject.h"
#include "screens/model/gpreviewValues.h"
#include "shell/CAutoWidthCombo.h"

#include <QComboBox>
#include <QLineEdit>

#include <charconv>

namespace {

constexpr int valueNameText = 10143, valueWord = 10694, refusedTextMessage = 10094;

// The rows of the register list carry this supplement, and chooseRegister casts their data back to
// the same type.
void* digitalPart(gregister& reg) { return reg.getDigitalSupplement(); }

QString valueText(uint32_t number)
{
    gstr text;
    text.format(valueNameText, number);
    return toUiText(text);
}

} // namespace

CMultistatePropertiesPane::CMultistatePropertiesPane(QWidget* parent)
    : CAppearancePane(templateId, ggraphObject::maskMultistate, parent)
{
    previewValues().multistateState = gstate::blink;
    previewValues().multistateNumber = 0;
    setDialogSize(87, 233);
    auto* registers = addControl(registerList, new CAutoWidthCombo, 2, 2, 83, 12);
    doubleDropDownWidth(registerList);
    QObject::connect(registers, &QComboBox::activated, this, [this](int item) { chooseRegister(item); });
    auto* states = addComboBox(stateList, true, 2, 18, 83, 100);
    // Without this, Enter would add the typed text as a row with no number. New rows come from
    // findOrAddEntry instead.
    states->setInsertPolicy(QComboBox::NoInsert);
    for (const char* name : {"Blink state", "Masked state", "Error state"})
        states->addItem(QString::fromLatin1(name));
    states->setCurrentIndex(0);
    lastIndex_ = 0;
    QObject::connect(states, &QComboBox::activated, this, [this](int item) { chooseState(item); });
    // textEdited is sent for typing but not when the program sets the text, whereas
    // editingFinished also comes on a mere loss of focus. The flag lets commitTypedText ignore the
    // latter.
    QObject::connect(states->lineEdit(), &QLineEdit::textEdited, this, [this] { typed_ = true; });
    QObject::connect(states->lineEdit(), &QLineEdit::editingFinished, this, [this] { commitTypedText(); });
    addTriStateBox(enableBox, "Enable", 2, 33, 60, 10);
    onCommand(enableBox, [this] { clickEnable(); });
    addLineControls(45);
    addFillControls(71);
    addTextControls(86, textColourButton, "C");
    addButton(textButton, "...", 55, 86, 30, 10);
    onCommand(textButton, [this] { enterText(); });
    addImageControls(154);
}

// The fixed rows have no number and would read as 0, the same as numbered state 0, so callers ask
// only from fixedEntries on.
uint32_t CMultistatePropertiesPane::entryNumber(int item) const
{
    auto* states = controlOf<QComboBox>(stateList);
    return states->itemData(item).toUInt();
}

// Returns null without a record. A numbered state is fetched through ensureState; a fixed id
// outside 0 to 2 falls back to the blink state.
gstateAppearance* CMultistatePropertiesPane::shownState()
{
    if (!record())
        return nullptr;
    gpropMultistate& set = record()->get<gpropMultistate>();
    const gpreviewValues& preview = previewValues();
    if (preview.multistateState == gstate::numbered)
        return &set.ensureState(preview.multistateNumber, false);
    int32_t state = preview.multistateState;
    return &set.states[state >= 0 && state < 3 ? state : gstate::blink];
}

gpropLineValues* CMultistatePropertiesPane::editedLine()
{
    gstateAppearance* state = shownState();
    return state ? &state->values.line : nullptr;
}

gpropFillValues* CMultistatePropertiesPane::editedFill()
{
    gstateAppearance* state = shownState();
    return state ? &state->values.fill : nullptr;
}

gpropTextValues* CMultistatePropertiesPane::editedText()
{
    gstateAppearance* state = shownState();
    return state ? &state->values.textValues : nullptr;
}

gpropImageValue* CMultistatePropertiesPane::editedImage()
{
    gstateAppearance* state = shownState();
    return state ? &state->values.image : nullptr;
}

void CMultistatePropertiesPane::applyChange(int id)
{
    applyProperty(id, previewValues().multistateState, previewValues().multistateNumber);
}

// Returns the row of a number and inserts one if there is none, keeping the numbers ascending:
// with rows 1 and 5, number 3 goes in before 5. With create, a state that had no row is also
// filled from the one pickState finds and then applied. A number that already has a row returns
// early, whatever create says.
int CMultistatePropertiesPane::findOrAddEntry(uint32_t number, bool create)
{
    auto* states = controlOf<QComboBox>(stateList);
    gpropMultistate& set = record()->get<gpropMultistate>();
    int at = fixedEntries;
    for (; at < states->count(); ++at) {
        uint32_t item = entryNumber(at);
        if (item == number)
            return at;
        if (item > number)
            break;
    }
    auto name = set.stateNames.find(number);
    QSignalBlocker quiet(states);
    states->insertItem(at, name != set.stateNames.end() ? toUiText(name->second) : valueText(number),
                       QVariant::fromValue(number));
    gstateAppearance& state = set.ensureState(number, create);
    if (!create)
        return at;
    int mode = 0;
    if (const gstateAppearance* source = set.pickState(gstate::numbered, number, mode))
        state.merge(*source, mode);
    // The drawing defaults get an entry for the number as well, unless they are the very record
    // being edited.
    if (record() != &drawingDefaults())
        drawingDefaults().get<gpropMultistate>().ensureState(number, false);
    if (screen()) {
        // The new state becomes the shown one before it is applied. The row is then looked up
        // again instead of trusting the earlier index, and passing false ends the recursion after
        // this one step.
        previewValues().multistateState = gstate::numbered;
        previewValues().multistateNumber = number;
        applyProperty(gprop::enable, gstate::numbered, number);
        return findOrAddEntry(number, false);
    }
    return at;
}

// Brings the row texts in line with freshly collected names. A row whose number has no name goes
// back to the generic value text, and a named number without a row gets one.
void CMultistatePropertiesPane::rebuildNumberedEntries(bool keepSelection)
{
    auto* states = controlOf<QComboBox>(stateList);
    gpropMultistate& set = record()->get<gpropMultistate>();
    set.collectStateNames(screen());
    QSignalBlocker quiet(states);
    for (int at = fixedEntries; at < states->count(); ++at) {
        uint32_t number = entryNumber(at);
        if (set.stateNames.find(number) == set.stateNames.end())
            states->setItemText(at, valueText(number));
    }
    for (const auto& [number, name] : set.stateNames) {
        int at = findOrAddEntry(number, false);
        states->setItemText(at, toUiText(name));
    }
    const gpreviewValues& preview = previewValues();
    if (preview.multistateState != gstate::numbered)
        return;
    // Rows inserted above push the shown number down, so its index is searched again: if 5 is
    // shown and a name for 2 arrives, 5 moves one row further.
    for (int at = fixedEntries; at < states->count(); ++at) {
        if (entryNumber(at) == preview.multistateNumber)
            lastIndex_ = at;
    }
    if (keepSelection)
        states->setCurrentIndex(lastIndex_);
}

void CMultistatePropertiesPane::loadFromObject()
{
    gpropMultistate& set = record()->get<gpropMultistate>();
    showItem(registerList, set.reg.hasValue() ? findItemData(registerList, referredObject(set.reg)) : -1);
    enableControl(registerList, set.reg.isSet());
    auto* states = controlOf<QComboBox>(stateList);
    {
        QSignalBlocker quiet(states);
        while (states->count() > fixedEntries)
            states->removeItem(fixedEntries);
    }
    rebuildNumberedEntries(false);
    // The numbers are copied first because findOrAddEntry calls ensureState on the same set, which
    // must not disturb a loop over its numbered states.
    std::vector<uint32_t> numbers;
    for (const auto& entry : set.numbered)
        numbers.push_back(entry.first);
    for (uint32_t number : numbers)
        findOrAddEntry(number, false);
    const gpreviewValues& preview = previewValues();
    // A shown number that has no row yet gets one here, so there is always a row to select. Of the
    // fixed states, masked is row 1, error row 2 and blink row 0.
    int shown = 0;
    if (preview.multistateState == gstate::numbered)
        shown = findOrAddEntry(preview.multistateNumber, false);
    else
        shown = preview.multistateState == gstate::masked ? 1 : preview.multistateState == gstate::error ? 2 : 0;
    QSignalBlocker quiet(states);
    states->setCurrentIndex(shown);
    lastIndex_ = shown;
    typed_ = false;
    loadStateControls();
}

void CMultistatePropertiesPane::loadStateControls()
{
    loadStateAppearance(*shownState(), enableBox, textButton);
}

// The base edits belong to the state still on show, so they go first; the typed text may switch to
// another state.
void CMultistatePropertiesPane::commitEdits()
{
    CAppearancePane::commitEdits();
    commitTypedText();
}

void CMultistatePropertiesPane::chooseState(int item)
{
    auto* states = controlOf<QComboBox>(stateList);
    if (item < 0 || item >= states->count())
        return;
    typed_ = false;
    // This runs before the preview state changes, because shownState decides which state receives
    // the edits. The base version is called so that typed text is not committed from here, as
    // commitTypedText itself ends in this method.
    CAppearancePane::commitEdits();
    lastIndex_ = item;
    gpreviewValues& preview = previewValues();
    if (item < fixedEntries) {
        preview.multistateState = stateOfItem[item];
    } else {
        preview.multistateState = gstate::numbered;
        preview.multistateNumber = entryNumber(item);
    }
    if (record())
        loadStateControls();
    redrawPreviews();
}

// Accepts plain digits, or the value word in either case followed by optional spaces and digits.
// The whole text must be used up: 12 is read as 12, but 12x is refused, and so is 4294967296,
// which does not fit 32 bits.
bool CMultistatePropertiesPane::readStateNumber(const gstr& text, uint32_t& number)
{
    const char* begin = text.view().data();
    const char* end = begin + text.length();
    const char* digits = begin;
    gstrSlice word(stringTableText(valueWord));
    bool hasDigit = begin < end && *begin >= '0' && *begin <= '9';
    if (!hasDigit && text.length() >= word.length() && gstrSlice(begin, word.length()).compareNoCase(word) == 0) {
        digits = begin + word.length();
        while (digits < end && *digits == ' ')
            ++digits;
    }
    auto [stop, error] = std::from_chars(digits, end, number, 10);
    return error == std::errc() && stop == end && stop != digits;
}

void CMultistatePropertiesPane::commitTypedText()
{
    if (!typed_ || !record())
        return;
    // Cleared before anything else, since the message box takes the focus and the field may then
    // report the end of editing a second time.
    typed_ = false;
    auto* states = controlOf<QComboBox>(stateList);
    gstr text = fromUiText(states->lineEdit()->text());
    int found = -1;
    uint32_t number = 0;
    if (!text.isEmpty() && readStateNumber(text, number)) {
        found = findOrAddEntry(number, true);
    } else if (!text.isEmpty()) {
        QString typed = states->lineEdit()->text();
        // Text that is no number selects the first row beginning with it, fixed rows included: mas
        // finds Masked state.
        for (int at = 0; at < states->count() && found < 0; ++at) {
            if (states->itemText(at).startsWith(typed, Qt::CaseInsensitive))
                found = at;
        }
    }
    // Empty text also ends up here. The list returns to the last chosen row and the shown state
    // stays as it was.
    if (found < 0) {
        messageBox(refusedTextMessage, gbuttons::ok);
        QSignalBlocker quiet(states);
        states->setCurrentIndex(lastIndex_);
        return;
    }
    {
        QSignalBlocker quiet(states);
        states->setCurrentIndex(found);
    }
    // Setting the index from code does not send activated, so the choice is carried out by a
    // direct call.
    chooseState(found);
}

void CMultistatePropertiesPane::refillRegisterList()
{
    fillRegisterList(registerList, record() ? referredObject(record()->get<gpropMultistate>().reg) : nullptr, digitalPart);
    if (record())
        rebuildNumberedEntries(true);
}

void CMultistatePropertiesPane::chooseRegister(int item)
{
    void* part = itemData(registerList, item);
    if (!part || !record())
        return;
    record()->get<gpropMultistate>().reg.set(static_cast<gdigitalSupplement*>(part));
    // When applyProperty returns false, the names are collected again here, and the shown numbered
    // row stays selected.
    if (!applyProperty(gprop::registerRef, gstate::off))
        rebuildNumberedEntries(true);
}

void CMultistatePropertiesPane::clickEnable()
{
    gstateAppearance* state = shownState();
    if (!state)
        return;
    int enable = showsChecked(enableBox) ? 0 : 1;
    const gpreviewValues& preview = previewValues();
    // A state known to be off takes its defaults and then the values of the state pickState finds
    // before it is switched on. In other cases only the flag changes.
    if (enable && state->enable.hasValue() && state->enable.get() == 0) {
        int id = preview.multistateState;
        state->setStateDefault(id);
        int mode = 0;
        if (const gstateAppearance* source = record()->get<gpropMultistate>().pickState(id, preview.multistateNumber, mode))
            state->merge(*source, mode);
    }
    state->enable.set(enable);
    // When applyProperty returns false, the pane is reloaded here, so that the controls follow the
    // new flag.
    if (!applyProperty(gprop::enable, preview.multistateState, preview.multistateNumber))
        loadFromObject();
}

void CMultistatePropertiesPane::enterText()
{
    gstateAppearance* state = shownState();
    if (!state)
        return;
    gtriStateString& text = state->values.text;
    // A false result leaves before anything is applied.
    if (!enterCommonText(text))
        return;
    applyChange(gprop::text);
}
