/*
 * Edits the marker values of the state the pane shows: the label with its look, and three lines.
 * loadRecord fills the controls from the record, editing them merely raises changed_, and
 * applyChanges checks the numbers, writes the record and sends each property on through put. A
 * blank field or a partially checked box stands for a missing or mixed value and is skipped when
 * applying, so differing objects keep their own values. chooseState settles the old state's edits
 * before the pane moves on, and OnOK alone writes the label register.
 */
#include "screens/editor/CLabelAndLinesDialog.h"

#include "foundation/jhashIterator.h"
#include "platform/modalRun.h"
#include "platform/sharedListModel.h"
#include "platform/sortedItems.h"
#include "platform/systemColours.h"
#include "platform/textCodec.h"
#include "registers/gregister.h"
#include "registers/registerTables.h"
#include "screens/editor/CColorDialog.h"
#include "screens/editor/CMarkerPropertiesPane.h"
#include "screens/model/fscreen.h"
#include "screens/model/gdrawingProperties.h"
#include "screens/model/gfontName.h"
#include "screens/model/gpreviewValues.h"
#include "shell/CAutoWidthCombo.h"
#include "shell/CColorButton.h"
#include "shell/CFontCombo.h"
#include "shell/CLineStyleCombo.h"
#include "shell/CSpinEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

constexpr int sizeMessage = 10332, changeQuestion = 10345, noStringRegisters = 10351;
// The arrays are indexed by line in the order X leader, Y leader, trace, the same order as
// record.useLine, record.lines and the control ids.
constexpr int lineWidthMessages[3] = {10333, 10343, 10353};
constexpr int useLineProperty[3] = {gprop::useFirstLine, gprop::useSecondLine, gprop::useThirdLine};
constexpr int widthProperty[3] = {gprop::firstLineWidth, gprop::secondLineWidth, gprop::lineWidth};
constexpr int styleProperty[3] = {gprop::firstLineStyle, gprop::secondLineStyle, gprop::lineStyle};
constexpr int colourProperty[3] = {gprop::firstLineColour, gprop::secondLineColour, gprop::lineColour};

const char* const fontNames[] = {"System font", "Window font", "Monospace font", "MS Sans serif",
                                 "MS Serif",    "Arial",       "Times New Roman", "Courier New"};
// The row number goes straight to the pane's selectState and is compared with nothing else, so the
// order of the names matters.
const char* const stateNames[] = {"<Static marker>", "Off state", "On state", "Blink state", "Masked state",
                                  "Error state"};

// A three-state box the dialog sets itself.
class dialogCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    // A click would otherwise step a three-state box through its partial state by itself. It still
    // reports the click, and clickThreeState then sets the state.
    void nextCheckState() override {}
};

// Red goes in the low byte: red 255, green 128, blue 0 gives 0x0080FF. applyChanges takes it apart
// the same way.
uint32_t refOf(const gcolor& colour)
{
    return uint32_t(colour.red()) | (uint32_t(colour.green()) << 8) | (uint32_t(colour.blue()) << 16);
}

} // namespace

// The pane is kept by reference and must outlive the dialog.
CLabelAndLinesDialog::CLabelAndLinesDialog(CMarkerPropertiesPane& pane, QWidget* parent)
    : CDialog(templateNumber, parent), pane_(pane)
{
    setWindowTitle(QStringLiteral("Edit Label and Lines"));
    setDialogSize(300, 220);
    auto* states = addComboBox(stateList, false, 7, 7, 120, 80);
    for (const char* name : stateNames)
        states->addItem(QString::fromLatin1(name));
    // activated comes from the user's choice only, so setting the row from code does not lead back
    // into chooseState.
    QObject::connect(states, &QComboBox::activated, this, [this](int item) { chooseState(item); });

    addGroupBox(labelGroup, "&Label", 7, 24, 140, 150);
    auto* text = addMultiLineEdit(textField, 12, 36, 130, 40);
    // textChanged also fires when loadRecord sets the text, which is why textEdited looks at
    // loading_.
    QObject::connect(text, &QPlainTextEdit::textChanged, this, [this] { textEdited(); });
    auto* fonts = addControl(fontList, new CFontCombo(0), 12, 80, 130, 12);
    for (const char* name : fontNames)
        fonts->addItem(QString::fromLatin1(name));
    QObject::connect(fonts, &QComboBox::activated, this, [this] { changed(); });
    for (int id : {boldBox, italicBox}) {
        addControl(id, new dialogCheckBox(id == boldBox ? QStringLiteral("&Bold") : QStringLiteral("&Italic")),
                   id == boldBox ? 12 : 60, 96, 45, 10)
            ->setTristate(true);
        onCommand(id, [this, id] { clickThreeState(id); });
    }
    addLabel(sizeLabel, "Si&ze:", 12, 112, 20, 8);
    auto* size = addControl(sizeField, new CNonNegativeSpinEdit, 34, 110, 40, 12);
    QObject::connect(size, &QLineEdit::textEdited, this, [this] { changed(); });
    // textEdited reports typing only, so steps of the spin control need this second path to raise
    // changed_.
    onNotify(sizeField, spinStepCode, [this](const notifyHeader&) { changed(); });
    addControl(colourButton, new CColorButton(QStringLiteral("Colour...")), 80, 110, 60, 12);
    onCommand(colourButton, [this] { chooseColour(colourButton); });
    addLabel(alignmentLabel, "&Alignment:", 12, 128, 40, 8);
    auto* alignments = addComboBox(alignmentList, false, 54, 126, 86, 40);
    for (const char* name : {"Left", "Center", "Right"})
        alignments->addItem(QString::fromLatin1(name));
    QObject::connect(alignments, &QComboBox::activated, this, [this] { changed(); });

    const char* const groupNames[] = {"&X leader", "&Y leader", "&Trace"};
    for (int line = 0; line < 3; ++line) {
        int y = 24 + line * 40;
        addGroupBox(lineGroups[line], groupNames[line], 152, y, 140, 36);
        addControl(lineBoxes[line], new dialogCheckBox(QStringLiteral("Enable")), 157, y + 10, 40, 10)
            ->setTristate(true);
        onCommand(lineBoxes[line], [this, line] { clickLineBox(line); });
        auto* width = addControl(lineWidths[line], new CNonNegativeSpinEdit, 200, y + 9, 25, 12);
        width->spin().minimum = 1;
        QObject::connect(width, &QLineEdit::textEdited, this, [this] { changed(); });
        onNotify(lineWidths[line], spinStepCode, [this, line](const notifyHeader& h) {
            // The style list is created further down, so it is looked up when the step happens and
            // not captured here.
            if (auto* styles = dynamic_cast<CLineStyleCombo*>(control(lineStyles[line])))
                styles->setLineWidth(static_cast<int>(static_cast<const spinStepNotify&>(h).value));
            changed();
        });
        auto* styles = addControl(lineStyles[line], new CLineStyleCombo, 157, y + 22, 100, 12);
        QObject::connect(styles, &QComboBox::activated, this, [this] { changed(); });
        addControl(lineColours[line], new CColorButton(QStringLiteral("C")), 262, y + 22, 25, 12);
        onCommand(lineColours[line], [this, line] { chooseColour(lineColours[line]); });
    }
    addGroupBox(-1, "Substitute % symbols in the label with:", 152, 146, 140, 48);
    auto* title = addRadioButton(titleButton, "The register title (if any)", 157, 156, 130, 10);
    auto* value = addRadioButton(registerButton, "The value of the following register:", 157, 168, 130, 10);
    // Without exclusivity both buttons can be unchecked, which is how an unset label register is
    // shown. checkRadioButton keeps the pair in step instead.
    title->setAutoExclusive(false);
    value->setAutoExclusive(false);
    onCommand(titleButton, [this] { chooseTitle(); });
    onCommand(registerButton, [this] { chooseRegisterButton(); });
    auto* registers = addControl(registerList, new CAutoWidthCombo, 157, 180, 130, 12);
    QObject::connect(registers, &QComboBox::activated, this, [this] {
        // Picking a register implies the choice of the register button.
        checkRadioButton(titleButton, registerButton, registerButton);
        changed();
    });
    addButton(IDOK, "OK", 130, 200, 50, 14, true);
    addButton(IDCANCEL, "Cancel", 186, 200, 50, 14);
    addButton(applyButton, "Apply", 242, 200, 50, 14);
    onCommand(applyButton, [this] { applyChanges(false); });
}

// The record follows the pane's shown state, so a reference to it should not be kept across
// selectState.
gpropMarkerValues& CLabelAndLinesDialog::edited() { return *pane_.shownRecord(); }

bool CLabelAndLinesDialog::OnInitDialog()
{
    selectItem(stateList, pane_.stateItem());
    const auto& labelReg = pane_.record()->get<gpropMarker>().labelReg;
    // A null register that is a real value stands for the register title. A register that is set
    // but mixed checks the register button and leaves the list without a row.
    bool titleOnly = labelReg.hasValue() && labelReg.get() == 0;
    setChecked(titleButton, labelReg.isSet() && titleOnly);
    setChecked(registerButton, labelReg.isSet() && !titleOnly);
    enableControl(titleButton, labelReg.isSet());
    enableControl(registerButton, labelReg.isSet());
    // The station's string registers, each row carrying its string part,
    // through a list model that holds a row as a text and a pointer: a
    // station of a million of them lists them without an item object each.
    auto* registers = controlAs<QComboBox>(registerList);
    std::vector<sharedItem> items;
    // Runs parallel to items, because the sort asks for titles by index. The two must be filled
    // together.
    std::vector<const gregister*> shown;
    jhashTypedIterator<gregister> it(station::registers());
    gregister* reg = nullptr;
    while (it.get(reg)) {
        // Registers that are undefined or have no string part are left out.
        if (gstringSupplement* part = reg->isDefined() ? reg->getStringSupplement() : nullptr) {
            items.push_back({toUiText(reg->getTitle(true)), part});
            shown.push_back(reg);
        }
    }
    sortListedItems(items, [&shown](size_t i) -> gstrSlice { return shown[i]->getTitle(true); });
    CSharedListModel& model = CSharedListModel::install(*registers);
    // The rows are moved away here, so sorting has to be finished before.
    model.showAll(std::make_shared<const std::vector<sharedItem>>(std::move(items)));
    int selected = labelReg.hasValue() ? model.findData(referredObject(labelReg)) : -1;
    registers->setCurrentIndex(titleOnly ? -1 : selected);
    enableControl(registerList, labelReg.isSet() && !titleOnly);
    loadRecord();
    return true;
}

// loading_ is up for the whole fill. It keeps textEdited from taking the text as typed, and it
// makes showLabel and showLine show just what the record holds, without the starting values of a
// new label.
void CLabelAndLinesDialog::loadRecord()
{
    loading_ = true;
    gpropMarkerValues& record = edited();
    // A mixed enable still counts as enabled; otherwise the sections are blanked and disabled.
    bool enabled = pane_.isRecordUsable() && (record.enable.isTrue() || record.enable.isMixed());
    const gtriStateString& text = record.labelText;
    if (enabled && text.hasValue()) {
        setControlText(textField, text.getValue());
        textMixed_ = false;
    } else {
        setControlText(textField, "");
        // An empty field alone cannot tell mixed texts from no text. The flag does, the grey
        // ground shows it, and applyChanges then leaves the texts alone.
        textMixed_ = enabled && text.isMixed();
    }
    auto* field = controlAs<QPlainTextEdit>(textField);
    QPalette look = field->palette();
    look.setColor(QPalette::Base, systemColour(textMixed_ ? sysColour::buttonFace : sysColour::window));
    field->setPalette(look);
    enableControl(textField, enabled && text.isSet());
    enableControl(labelGroup, enabled && text.isSet());
    showLabel(enabled && (textMixed_ || (text.hasValue() && !text.getValue().isEmpty())));
    for (int line = 0; line < 3; ++line) {
        const gtriStateBool& use = record.useLine[line];
        auto* box = controlAs<QCheckBox>(lineBoxes[line]);
        box->setCheckState(use.isMixed() ? Qt::PartiallyChecked : use.isTrue() ? Qt::Checked : Qt::Unchecked);
        box->setEnabled(enabled && use.isSet());
        // Overrides the state set above: a box that cannot be used shows no check, even for a
        // mixed value.
        if (!enabled || !use.isSet())
            box->setCheckState(Qt::Unchecked);
        // Only a definite 0 turns the section off, so a mixed use still shows the line's values.
        showLine(line, enabled && use.isSet() && !(use.hasValue() && use.get() == 0));
    }
    loading_ = false;
    changed_ = false;
}

// Called by loadRecord to show the record and by textEdited when the text appears or vanishes.
// labelOn_ tells applyChanges whether the label's fields count.
void CLabelAndLinesDialog::showLabel(bool on)
{
    labelOn_ = on;
    const gpropTextValues& values = edited().labelValues;
    auto* fonts = dynamic_cast<CFontCombo*>(control(fontList));
    auto* size = dynamic_cast<CNonNegativeSpinEdit*>(control(sizeField));
    auto* colour = dynamic_cast<CColorButton*>(control(colourButton));
    if (!on) {
        fonts->setCurrentIndex(-1);
        size->setText(QString());
        selectItem(alignmentList, -1);
        colour->clearColor();
        for (int id : {boldBox, italicBox})
            controlAs<QCheckBox>(id)->setCheckState(Qt::Unchecked);
        for (int id : {fontList, boldBox, italicBox, sizeLabel, sizeField, colourButton, alignmentLabel, alignmentList})
            enableControl(id, false);
        return;
    }
    // What the label shows when it comes back: the record's values, else
    // those a new label starts with.
    bool typing = !loading_;
    if (values.font.hasValue())
        fonts->selectFont(reinterpret_cast<const gfontName*>(values.font.get()));
    else
        fonts->selectFont(typing ? alternateFont() : nullptr);
    // Clears whatever row selectFont left for the null font, so it has to follow that call.
    if (!values.font.hasValue() && !typing)
        fonts->setCurrentIndex(-1);
    enableControl(fontList, typing || values.font.isSet());
    const gtriStateBool* flags[] = {&values.bold, &values.italic};
    int ids[] = {boldBox, italicBox};
    for (int i = 0; i < 2; ++i) {
        auto* box = controlAs<QCheckBox>(ids[i]);
        Qt::CheckState state = flags[i]->isTrue() ? Qt::Checked : Qt::Unchecked;
        // Partially checked is also used for a new label's unknown flag, and applyChanges then
        // does not write it.
        if (flags[i]->isMixed() || (typing && !flags[i]->hasValue()))
            state = Qt::PartiallyChecked;
        box->setCheckState(state);
        box->setEnabled(typing || flags[i]->isSet());
    }
    if (values.size.hasValue())
        size->setValue(values.size.get());
    else if (typing)
        size->setValue(14);
    else
        size->setText(QString());
    enableControl(sizeField, typing || values.size.isSet());
    enableControl(sizeLabel, typing || values.size.isSet());
    // Alignment codes start at 1 and rows at 0: code 2 selects Center in row 1. applyChanges adds
    // the 1 again.
    selectItem(alignmentList, values.alignment.hasValue() ? values.alignment.get() - 1 : -1);
    enableControl(alignmentList, typing || values.alignment.isSet());
    enableControl(alignmentLabel, typing || values.alignment.isSet());
    if (values.colour.isSet())
        colour->setColor(refOf(values.colour));
    else
        colour->clearColor();
    colour->setEnabled(typing || values.colour.hasValue());
}

// lineOn_ tells applyChanges whether to check and write this line's fields. Called outside a load,
// after a click on the line's box, it enables all three controls even where the record has no
// value set.
void CLabelAndLinesDialog::showLine(int line, bool on)
{
    lineOn_[line] = on;
    const gpropLineValues& values = edited().lines[line];
    auto* width = dynamic_cast<CNonNegativeSpinEdit*>(control(lineWidths[line]));
    auto* styles = dynamic_cast<CLineStyleCombo*>(control(lineStyles[line]));
    auto* colour = dynamic_cast<CColorButton*>(control(lineColours[line]));
    bool typing = !loading_;
    // A width of 0 or less is shown as a blank field.
    if (on && values.width.hasValue() && values.width.get() > 0)
        width->setValue(values.width.get());
    else
        width->setText(QString());
    // With no width to show, the style list works with 1, the least the width field steps to.
    styles->setLineWidth(on && values.width.hasValue() ? values.width.get() : 1);
    styles->setCurrentIndex(on && values.style.hasValue() ? values.style.get() - 1 : -1);
    if (on && values.colour.isSet())
        colour->setColor(refOf(values.colour));
    else
        colour->clearColor();
    width->setEnabled(on && (typing || values.width.isSet()));
    styles->setEnabled(on && (typing || values.style.isSet()));
    colour->setEnabled(on && (typing || values.colour.hasValue()));
}

// Checked becomes unchecked; unchecked and partial both become checked. A click can therefore
// leave the mixed state but not return to it.
void CLabelAndLinesDialog::clickThreeState(int id)
{
    auto* box = controlAs<QCheckBox>(id);
    box->setCheckState(box->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    changed();
}

void CLabelAndLinesDialog::clickLineBox(int line)
{
    clickThreeState(lineBoxes[line]);
    // Reads the box after clickThreeState has changed it, and fills the line from the record
    // again.
    showLine(line, controlAs<QCheckBox>(lineBoxes[line])->checkState() == Qt::Checked);
}

void CLabelAndLinesDialog::textEdited()
{
    if (loading_)
        return;
    changed();
    // The first edit makes the text definite, so the grey ground goes and applyChanges will write
    // the text.
    if (textMixed_) {
        textMixed_ = false;
        auto* field = controlAs<QPlainTextEdit>(textField);
        QPalette look = field->palette();
        look.setColor(QPalette::Base, systemColour(sysColour::window));
        field->setPalette(look);
    }
    bool hasText = !controlText(textField).isEmpty();
    // showLabel refills the controls from the record, so calling it for each letter would undo
    // font or size choices not yet applied. Typing A into an empty field calls it once, and going
    // on to AB does not.
    if (hasText != labelOn_)
        showLabel(hasText);
}

// A button without a colour opens the dialog on white. Only the button changes here; the record
// waits for applyChanges.
void CLabelAndLinesDialog::chooseColour(int id)
{
    auto* button = dynamic_cast<CColorButton*>(control(id));
    CColorDialog dialog(button->hasColor() ? button->getColor() : 0xFFFFFF, this);
    if (dialog.DoModal() != IDOK)
        return;
    button->setColor(dialog.getColor());
    changed();
}

void CLabelAndLinesDialog::chooseTitle()
{
    checkRadioButton(titleButton, registerButton, titleButton);
    // The title needs no register, so the row is cleared along with the list being disabled.
    selectItem(registerList, -1);
    enableControl(registerList, false);
    changed();
}

void CLabelAndLinesDialog::chooseRegisterButton()
{
    // With no string register to choose, the button cannot stay checked.
    if (itemCount(registerList) == 0) {
        setChecked(registerButton, false);
        messageBox(noStringRegisters, gbuttons::ok);
        return;
    }
    checkRadioButton(titleButton, registerButton, registerButton);
    const auto& labelReg = pane_.record()->get<gpropMarker>().labelReg;
    // Row 0 is the starting choice when the record held the title or nothing. A mixed register
    // keeps no row, and a known one is found again by its string part.
    int item = 0;
    if (labelReg.isMixed())
        item = -1;
    else if (labelReg.hasValue() && labelReg.get() != 0) {
        const CSharedListModel* model = CSharedListModel::of(*controlAs<QComboBox>(registerList));
        item = model ? model->findData(referredObject(labelReg)) : -1;
    }
    selectItem(registerList, item);
    enableControl(registerList, true);
    changed();
}

// An empty field passes, because that is how a missing or mixed value is shown. For the size, with
// minimum 7, an empty field and 7 pass while 6 is refused.
bool CLabelAndLinesDialog::checkNumber(int id, int minimum, int messageId)
{
    auto* edit = dynamic_cast<CNonNegativeSpinEdit*>(control(id));
    int32_t value = 0;
    if (edit->text().isEmpty() || (edit->getValue(value) && value >= minimum))
        return true;
    return refuseField(id, messageId);
}

// Sends one property for the pane's mask and shown state. Without a screen only the record has
// changed.
void CLabelAndLinesDialog::put(int id)
{
    if (fscreen* screen = pane_.screen())
        screen->setSelectionProperties(pane_.mask(), id, pane_.shownState(), 0);
}

// True means the caller may go on, which includes having nothing to apply and the answer No. False
// means a refused number or a cancelled question, and the dialog stays where it is.
bool CLabelAndLinesDialog::applyChanges(bool ask)
{
    gpropMarkerValues& record = edited();
    if (!changed_ || (record.enable.hasValue() && record.enable.get() == 0))
        return true;
    if (ask) {
        ganswer answer = messageBox(changeQuestion, gbuttons::yesNoCancel);
        // changed_ stays raised here; chooseState goes on to loadRecord, which discards the edits
        // and lowers it.
        if (answer == ganswer::no)
            return true;
        if (answer != ganswer::yes)
            return false;
    }
    // All numbers are checked before the first write, so a refusal leaves the record as it was.
    // Sections that are off are not checked.
    if (labelOn_ && !checkNumber(sizeField, 7, sizeMessage))
        return false;
    for (int line = 0; line < 3; ++line) {
        if (lineOn_[line] && !checkNumber(lineWidths[line], 1, lineWidthMessages[line]))
            return false;
    }
    if (!textMixed_) {
        gstr typed = controlText(textField);
        gstr text;
        for (char c : typed.view()) {
            // Newlines are dropped, so separate lines are joined with no space put between them.
            if (c != '\n')
                text.append(c);
        }
        // An empty text clears the value instead of storing an empty string, and the property is
        // sent either way.
        if (text.isEmpty())
            record.labelText.clear();
        else
            record.labelText.set(text);
        put(gprop::text);
    }
    // From here each control is written only if it holds a definite value: a chosen row, a full or
    // empty check, a number that reads, a colour.
    if (labelOn_) {
        gpropTextValues& values = record.labelValues;
        auto* fonts = dynamic_cast<CFontCombo*>(control(fontList));
        if (fonts->currentIndex() >= 0) {
            // The record is set before put, here and below, so that the property sent finds its
            // new value there.
            values.font.set(fonts->getFont(nullptr));
            put(gprop::font);
        }
        const int boxes[] = {boldBox, italicBox};
        gtriStateBool* flags[] = {&values.bold, &values.italic};
        for (int i = 0; i < 2; ++i) {
            Qt::CheckState state = controlAs<QCheckBox>(boxes[i])->checkState();
            if (state != Qt::PartiallyChecked) {
                flags[i]->set(state == Qt::Checked);
                put(i == 0 ? gprop::bold : gprop::italic);
            }
        }
        int32_t size = 0;
        if (dynamic_cast<CNonNegativeSpinEdit*>(control(sizeField))->getValue(size)) {
            values.size.set(size);
            put(gprop::size);
        }
        auto* colour = dynamic_cast<CColorButton*>(control(colourButton));
        if (colour->hasColor()) {
            uint32_t ref = colour->getColor();
            // Undoes the packing of refOf: 0x0080FF gives red 255, green 128 and blue 0.
            values.colour.set(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF);
            put(gprop::textColour);
        }
        if (selectedItem(alignmentList) >= 0) {
            values.alignment.set(selectedItem(alignmentList) + 1);
            put(gprop::alignment);
        }
    }
    for (int line = 0; line < 3; ++line) {
        Qt::CheckState state = controlAs<QCheckBox>(lineBoxes[line])->checkState();
        // A disabled box shows unchecked merely for want of a value, so writing it would switch
        // the line off by mistake.
        if (state != Qt::PartiallyChecked && controlAs<QCheckBox>(lineBoxes[line])->isEnabled()) {
            record.useLine[line].set(state == Qt::Checked);
            put(useLineProperty[line]);
        }
        // A line switched off sends its use flag but keeps its width, style and colour. A mixed
        // line does the reverse: the flag is skipped and the values are written.
        if (!lineOn_[line])
            continue;
        gpropLineValues& values = record.lines[line];
        int32_t width = 0;
        if (dynamic_cast<CNonNegativeSpinEdit*>(control(lineWidths[line]))->getValue(width)) {
            values.width.set(width);
            put(widthProperty[line]);
        }
        int style = controlAs<QComboBox>(lineStyles[line])->currentIndex();
        if (style >= 0) {
            // Style codes start at 1 and rows at 0, as showLine assumes.
            values.style.set(style + 1);
            put(styleProperty[line]);
        }
        auto* colour = dynamic_cast<CColorButton*>(control(lineColours[line]));
        if (colour->hasColor()) {
            uint32_t ref = colour->getColor();
            values.colour.set(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF);
            put(colourProperty[line]);
        }
    }
    // Lowered only after everything was written, so a second Apply or OK without new edits does
    // nothing.
    changed_ = false;
    return true;
}

void CLabelAndLinesDialog::OnOK()
{
    if (!applyChanges(false))
        return;
    // The label register lives in the pane's gpropMarker and not in the shown state's values, so
    // it is written outside applyChanges, whether or not changed_ is raised.
    auto& labelReg = pane_.record()->get<gpropMarker>().labelReg;
    if (isChecked(titleButton)) {
        // Null stands for the register title, which is how OnInitDialog reads it back.
        labelReg.set(nullptr);
        pane_.applyMarkerProperty(gprop::labelRegister, gstate::off);
    } else if (isChecked(registerButton) && selectedItem(registerList) >= 0) {
        auto* registers = controlAs<QComboBox>(registerList);
        // The rows carry the string parts OnInitDialog put there, which is what makes this cast
        // right.
        labelReg.set(static_cast<gstringSupplement*>(registers->currentData().value<void*>()));
        pane_.applyMarkerProperty(gprop::labelRegister, gstate::off);
    }
    CDialog::OnOK();
}

void CLabelAndLinesDialog::chooseState(int item)
{
    if (item < 0)
        return;
    // Must come before selectState, because edited and put work on whatever state the pane shows.
    // If the edits are not settled, the list goes back to the pane's state, as the user's choice
    // has already moved it.
    if (!applyChanges(true)) {
        selectItem(stateList, pane_.stateItem());
        return;
    }
    pane_.selectState(item);
    loadRecord();
}
