/*
 * Edits how a digital register's values are logged: a list of values with log strings of their
 * own, and one rule for the other values. createPane builds the controls and fills them from the
 * dialog's copy of the log information; until storeSettings checks them and writes them back, the
 * edits live in the controls alone. New, Edit and Duplicate get an entry through runEntry and put
 * it into the list through placeEntry. Changes to the format fields redraw the sample, which
 * loaded_ holds back until load has filled them.
 */
#include "registers/ui/CValueLogStringsPane.h"

#include "foundation/garrayVariable.h"
#include "foundation/gnumFormat.h"
#include "platform/modalRun.h"
#include "platform/selectedRows.h"
#include "registers/gvalueLogInfo.h"
#include "registers/ui/CEditDigitalRegisterDialog.h"
#include "registers/ui/CValueLogStringDialog.h"
#include "registers/ui/indicatorSampleValues.h"
#include "registers/ui/valueListItems.h"
#include "shell/CNumberListEdit.h"
#include "shell/CSpinEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>
#include <map>

namespace {

constexpr int noValuesToLog = 10703;
constexpr int noValuesToExclude = 10704;
constexpr int badValuesToLog = 10705;
constexpr int badValuesToExclude = 10706;
constexpr int badDigits = 10707;
constexpr int32_t sampleDigitLimit = 1100;

struct baseEntry {
    const char* text;
    int32_t base;
};
// The combo box is filled in this order, so an index into this table is also the item index, both
// in load and in storeSettings.
constexpr baseEntry bases[] = {{"Decimal", 10}, {"Hexadecimal", 16}, {"Binary", 2}, {"Octal", 8}};

// A base outside the table falls back to index 0, Decimal.
int baseIndex(int32_t base)
{
    for (int i = 0; i < 4; ++i) {
        if (bases[i].base == base)
            return i;
    }
    return 0;
}

// The tab divides value and text: 7 with Low gives 7, a tab, Low. textAfterTab later reads the
// text back from the item, so the two must agree on this form.
gstr valueItemText(uint32_t value, const gstrSlice& text)
{
    gstr line;
    line.format("%u\t%s", value, text);
    return line;
}

} // namespace

// digitalDialog_ refers to the same object as registerDialog_, kept under its own class so that
// the digital-only calls need no cast.
CValueLogStringsPane::CValueLogStringsPane(CEditDigitalRegisterDialog& registerDialog)
    : CValueLogPane(846, registerDialog), digitalDialog_(registerDialog)
{
}

QListWidget& CValueLogStringsPane::list() const { return *controlAs<QListWidget>(listId); }

const gstr& CValueLogStringsPane::sampleName() const { return registerDialog_.sampleName(); }

// Reads the controls and not the copy, so createPane must have run first. Index 0 is the item that
// logs no other values.
bool CValueLogStringsPane::hasSettings() const
{
    return list().count() > 0 || selectedItem(otherValuesId) != 0;
}

void CValueLogStringsPane::buildControls()
{
    addLabel(-1, "&Log strings for specific values:", 0, 0, 200, 8);
    QListWidget* items = addListBox(listId, 0, 10, 240, 78);
    addButton(editId, "&Edit...", 246, 10, 56, 14);
    addButton(deleteId, "&Delete", 246, 27, 56, 14);
    addButton(duplicateId, "Dupli&cate...", 246, 44, 56, 14);
    addButton(newId, "&New...", 246, 61, 56, 14);
    enableButtons(false);

    addLabel(-1, "Other values:", 0, 98, 56, 8);
    QComboBox* mode = addComboBox(otherValuesId, false, 60, 96, 180, 12);
    // The order is fixed by the stored modes: the item index is the mode less 1. The last two
    // items, index 4 and 5, are the ones that use the number list.
    for (const char* text : {"Don't log other values", "Log all other values", "Log only on state values",
                             "Log only off state values", "Log the following values:", "Log all values except:"})
        mode->addItem(text);
    addControl(valuesId, new CNumberListEdit, 60, 113, 180, 12);
    enableControl(valuesId, false);

    // The labels are collected so that enableFormat can grey them together with their fields.
    formatLabels_.push_back(addLabel(-1, "&Prefix:", 0, 133, 56, 8));
    addEdit(prefixId, 60, 131, 180, 12);
    formatLabels_.push_back(addLabel(-1, "&Suffix:", 0, 149, 56, 8));
    addEdit(suffixId, 60, 147, 180, 12);
    formatLabels_.push_back(addLabel(-1, "&Base:", 0, 165, 56, 8));
    QComboBox* base = addComboBox(baseId, false, 60, 163, 90, 12);
    for (const baseEntry& b : bases)
        base->addItem(b.text);
    formatLabels_.push_back(addLabel(-1, "&Minimum number of digits:", 0, 182, 96, 8));
    addControl(digitsId, new CNonNegativeSpinEdit, 100, 180, 50, 12);
    addCheckBox(useNamesId, "&Use value names", 0, 198, 120, 10);
    formatLabels_.push_back(addLabel(-1, "Sample:", 0, 216, 40, 8));
    addLabel(sampleId, "", 44, 216, 256, 8);

    onCommand(newId, [this] { onNew(); });
    onCommand(editId, [this] { onEdit(); });
    onCommand(duplicateId, [this] { onDuplicate(); });
    onCommand(deleteId, [this] { onDelete(); });
    onCommand(useNamesId, [this] { updateSample(); });
    // This only turns the buttons on; onDelete turns them off when the last item goes.
    QObject::connect(items, &QListWidget::itemSelectionChanged, this, [this] {
        if (selectedRowOf(list()) >= 0)
            enableButtons(true);
    });
    QObject::connect(items, &QListWidget::itemDoubleClicked, this, [this] { onEdit(); });
    QObject::connect(mode, &QComboBox::currentIndexChanged, this, [this] { modeChanged(); });
    QObject::connect(base, &QComboBox::currentIndexChanged, this, [this] { updateSample(); });
    for (int id : {prefixId, suffixId, digitsId})
        QObject::connect(controlAs<QLineEdit>(id), &QLineEdit::textChanged, this, [this] { updateSample(); });
    onNotify(digitsId, spinStepCode, [this](const notifyHeader&) { updateSample(); });
}

void CValueLogStringsPane::createPane(QWidget* parent)
{
    becomeChildOf(parent);
    buildControls();
    ensureInitialized();
    // Comes last because it writes to the controls that buildControls makes.
    load();
}

void CValueLogStringsPane::load()
{
    const gvalueLogInfo& info = digitalDialog_.valueLogInfo();
    for (const auto& [value, text] : info.valueLogStrings())
        insertItem(value, valueItemText(value, text));
    // A stored mode out of range moves to the nearest valid one, so that mode - 1 is an item of
    // the combo box.
    int32_t mode = std::clamp<int32_t>(info.getMode(), gvalueLogInfo::none, gvalueLogInfo::exclude);
    {
        // Keeps modeChanged from running on this selection; the code below sets the enabled states
        // itself.
        QSignalBlocker quiet(controlAs<QComboBox>(otherValuesId));
        selectItem(otherValuesId, mode - 1);
    }
    // The format fields get plain starting values here, Decimal and 0 digits, so they hold
    // something usable if another mode is chosen later.
    if (mode == gvalueLogInfo::none) {
        selectItem(baseId, 0);
        dynamic_cast<CNonNegativeSpinEdit*>(control(digitsId))->setValue(0);
        enableFormat(false);
        loaded_ = true;
        return;
    }
    if (mode >= gvalueLogInfo::include) {
        enableControl(valuesId, true);
        garrayVariable<uint32_t> values;
        for (uint32_t value : info.values())
            values.append(value);
        dynamic_cast<CNumberListEdit*>(control(valuesId))->setValues(values);
    }
    setControlText(prefixId, info.getPrefix());
    setControlText(suffixId, info.getSuffix());
    selectItem(baseId, baseIndex(info.getBase()));
    dynamic_cast<CNonNegativeSpinEdit*>(control(digitsId))->setValue(info.getWidth());
    // A stored number above 0 checks the box; storeSettings writes back just 1 or 0.
    setChecked(useNamesId, info.getUseValueNames() > 0);
    // Must be set before the call below, which otherwise returns without drawing the sample.
    loaded_ = true;
    updateSample();
}

void CValueLogStringsPane::modeChanged()
{
    int index = selectedItem(otherValuesId);
    // The number list belongs to index 4 (log these values) and 5 (log all except these).
    enableControl(valuesId, index >= 4);
    enableFormat(index != 0);
}

void CValueLogStringsPane::enableFormat(bool enable)
{
    for (int id : {prefixId, suffixId, baseId, digitsId, useNamesId})
        enableControl(id, enable);
    for (QLabel* label : formatLabels_)
        label->setEnabled(enable);
    // With no format in use the sample is blanked; otherwise it is redrawn, since the fields may
    // have been disabled until now.
    if (enable)
        updateSample();
    else
        setControlText(sampleId, "");
}

void CValueLogStringsPane::updateSample()
{
    // Filling the fields in load emits their change signals, which arrive here while later fields
    // are still unset.
    if (!loaded_)
        return;
    gstr sample("");
    sample.substitute(controlText(prefixId), sampleName());
    uint32_t value = indicatorDigitalValue();
    gstr name;
    // A value name, when wanted and found, replaces the number altogether, so base and digits have
    // no effect on it. Otherwise the number is built up in the same variable.
    if (!(isChecked(useNamesId) && digitalDialog_.valueName(value, name))) {
        int32_t digits = 0;
        // A field that can't be read counts as 0 digits here, so typing raises no message;
        // storeSettings is where it is refused.
        if (!dynamic_cast<CNonNegativeSpinEdit*>(control(digitsId))->getValue(digits))
            digits = 0;
        // A sample line shows no more leading zeros than this.
        digits = std::min(digits, sampleDigitLimit);
        gstr number;
        gnumFormat(static_cast<uint32_t>(bases[std::max(selectedItem(baseId), 0)].base)).appendToString(number, value);
        // Pads on the left and never cuts: 720 in octal is 1320, so 6 digits give 001320 and 2
        // digits still give 1320.
        for (int32_t n = number.length(); n < digits; ++n)
            name.append('0');
        name.append(number);
    }
    sample.append(name);
    gstr suffix("");
    suffix.substitute(controlText(suffixId), sampleName());
    sample.append(suffix);
    setControlText(sampleId, sample);
}

void CValueLogStringsPane::enableButtons(bool enable)
{
    for (int id : {editId, deleteId, duplicateId})
        enableControl(id, enable);
}

uint32_t CValueLogStringsPane::nextFreeValue() const { return valueListItems::nextFreeValue(list()); }

int CValueLogStringsPane::findValue(uint32_t value, bool editing) const
{
    return valueListItems::findValue(list(), value, editing);
}

int CValueLogStringsPane::insertItem(uint32_t value, const gstrSlice& text)
{
    return valueListItems::insertItem(list(), value, text);
}

// After Cancel both arguments keep what the caller passed in. For a new entry the value passed in
// is not shown, because the dialog asks nextFreeValue for its own.
bool CValueLogStringsPane::runEntry(uint32_t& value, gstr& text, bool isNew)
{
    CValueLogStringDialog entry(*this, value, text, isNew, this);
    if (entry.DoModal() != IDOK)
        return false;
    value = entry.value();
    text = entry.text();
    return true;
}

void CValueLogStringsPane::placeEntry(uint32_t value, const gstrSlice& text)
{
    // Searches with editing false so that the selected item counts too; with true, an equal
    // selected item would be missed and the value would be listed twice.
    int same = findValue(value, false);
    // takeItem hands the item over to the caller, so it has to be deleted here.
    if (same >= 0)
        delete list().takeItem(same);
    list().setCurrentRow(insertItem(value, valueItemText(value, text)));
    enableButtons(true);
}

void CValueLogStringsPane::onNew()
{
    uint32_t value = 0;
    gstr text("");
    if (runEntry(value, text, true))
        placeEntry(value, text);
}

void CValueLogStringsPane::onEdit()
{
    int row = selectedRowOf(list());
    if (row < 0)
        return;
    uint32_t value = valueListItems::valueAt(list(), row);
    gstr text = valueListItems::textAfterTab(list(), row);
    if (!runEntry(value, text, false))
        return;
    // The old item goes first because the value may have changed. Editing 5 into 8 while 8 exists
    // removes 5 here, then placeEntry removes the old 8 and inserts the new one, leaving a single
    // 8.
    delete list().takeItem(row);
    placeEntry(value, text);
}

void CValueLogStringsPane::onDuplicate()
{
    int row = selectedRowOf(list());
    if (row < 0)
        return;
    // Only the text is copied. The dialog proposes the value, counting on from the selected item.
    uint32_t value = 0;
    gstr text = valueListItems::textAfterTab(list(), row);
    if (runEntry(value, text, true))
        placeEntry(value, text);
}

void CValueLogStringsPane::onDelete()
{
    int row = selectedRowOf(list());
    if (row < 0)
        return;
    delete list().takeItem(row);
    if (list().count() == 0) {
        enableButtons(false);
        return;
    }
    // Selects the item that moved up into the gap, or the new last one: deleting row 2 of three
    // leaves two items, and min(2, 1) selects row 1.
    list().setCurrentRow(std::min(row, list().count() - 1));
}

bool CValueLogStringsPane::storeSettings()
{
    // Everything that can be refused is gathered in locals first; the copy is not written until
    // the last check has passed.
    std::map<uint32_t, gstr> logStrings;
    for (int row = 0; row < list().count(); ++row)
        logStrings[valueListItems::valueAt(list(), row)] = valueListItems::textAfterTab(list(), row);
    int32_t mode = selectedItem(otherValuesId) + 1;
    garrayVariable<uint32_t> values;
    int32_t digits = 0;
    if (mode != gvalueLogInfo::none) {
        if (mode >= gvalueLogInfo::include) {
            bool include = mode == gvalueLogInfo::include;
            if (!dynamic_cast<CNumberListEdit*>(control(valuesId))->getValues(values))
                return refuseField(valuesId, include ? badValuesToLog : badValuesToExclude);
            // An empty list can be read without error, yet a mode built on a list needs at least
            // one value, so it gets a message of its own.
            if (values.size() == 0) {
                messageBox(include ? noValuesToLog : noValuesToExclude, gbuttons::ok);
                control(valuesId)->setFocus();
                return false;
            }
        }
        // Checked whether or not value names are in use.
        if (!dynamic_cast<CNonNegativeSpinEdit*>(control(digitsId))->getValue(digits))
            return refuseField(digitsId, badDigits);
    }
    gvalueLogInfo& info = digitalDialog_.valueLogInfo();
    info.valueLogStrings() = std::move(logStrings);
    info.setMode(mode);
    // The local list was filled only for the two list modes, so storing another mode drops the
    // numbers kept before.
    info.values().clear();
    for (int32_t i = 0; i < values.size(); ++i)
        info.values().push_back(values[i]);
    // Mode none empties prefix and suffix, while base, width and the use of names keep their
    // earlier settings in the copy.
    bool none = mode == gvalueLogInfo::none;
    info.setPrefix(none ? gstrSlice::empty : gstrSlice(controlText(prefixId)));
    info.setSuffix(none ? gstrSlice::empty : gstrSlice(controlText(suffixId)));
    if (!none) {
        info.setBase(bases[std::max(selectedItem(baseId), 0)].base);
        info.setWidth(digits);
        info.setUseValueNames(isChecked(useNamesId) ? 1 : 0);
    }
    return true;
}
