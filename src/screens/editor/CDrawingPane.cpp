/*
 * Common ground of the drawing-property panes: it copies three-state values from a record into
 * controls, and typed or clicked values back into fields that the caller passes. After a field has
 * changed, applyProperty sends the change to the screen's selection and reloads the controls.
 * While the defaults are edited, several functions also update their control themselves. The rest
 * fills combo boxes, either with items of their own or through shared list models, and keeps the
 * register lists in step as registers come, go or move.
 */
#include "screens/editor/CDrawingPane.h"

#include "foundation/messageBoxes.h"
#include "platform/modalRun.h"
#include "platform/sharedListModel.h"
#include "platform/systemColours.h"
#include "platform/textCodec.h"
#include "registers/gregister.h"
#include "registers/registerTables.h"
#include "screens/editor/CColorDialog.h"
#include "screens/editor/drawingBarLists.h"
#include "screens/model/fscreen.h"
#include "screens/model/gbitmap.h"
#include "screens/model/gdrawingProperties.h"
#include "screens/model/gimageLibrary.h"
#include "shell/CColorButton.h"
#include "shell/CSpinEdit.h"
#include "store/stationNotifications.h"

#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// A three-state box that only the pane changes: a click tells the pane and
// leaves the box as it was.
class paneCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    // Qt calls this on a click. As it does nothing, showsChecked still reads the state from before
    // the click, which clickedCheck then inverts.
    void nextCheckState() override {}
};

} // namespace

CDrawingPane::CDrawingPane(int templateId, int mask, QWidget* parent) : CObjectPage(templateId, parent), mask_(mask)
{
    // A pane lives inside the bar, never in a window of its own.
    setWindowFlags(Qt::Widget);
}

void CDrawingPane::redrawPreviews() const
{
    notifyScreenObjectsChanged(0, static_cast<unsigned>(mask_));
}

// Enter commits the typed values but does not close the pane, and Escape does nothing, since the
// pane is part of the bar.
void CDrawingPane::OnOK() { commitEdits(); }
void CDrawingPane::OnCancel() {}

// Sends the property to the selection and then reloads the controls. The new value must already be
// in the record. False means there was no screen or no record: nothing was sent or reloaded, and
// the caller may have to update the controls itself.
bool CDrawingPane::applyProperty(int id, int stateId, uint32_t number)
{
    if (!screen() || !record())
        return false;
    screen()->setSelectionProperties(mask_, id, stateId, number);
    loadControls();
    return true;
}

void CDrawingPane::enableWithLabel(int id, int labelId, bool enable)
{
    enableControl(id, enable);
    // A label number of 0 or less means the control has no label.
    if (labelId > 0)
        enableControl(labelId, enable);
}

// Two tests with different effects: isSet decides whether a colour is painted, hasValue whether
// the button can be used.
void CDrawingPane::showColour(int id, const gcolor& colour)
{
    auto* button = controlOf<CColorButton>(id);
    if (!button)
        return;
    if (colour.isSet())
        button->setColor(colour.colourRef());
    else
        button->clearColor();
    button->setEnabled(colour.hasValue());
}

void CDrawingPane::clearColour(int id)
{
    if (auto* button = controlOf<CColorButton>(id))
        button->clearColor();
}

void CDrawingPane::showMultiLineText(int id, const gtriStateString& text)
{
    auto* field = controlAs<QPlainTextEdit>(id);
    if (!field)
        return;
    // Filling the field emits textChanged, which a pane may treat as typing; without the blocker,
    // loading could write the shown text back as an edit.
    QSignalBlocker quiet(field);
    setControlText(id, text.hasValue() ? static_cast<gstrSlice>(text.getValue()) : gstrSlice(""));
    // A text without a value shows as an empty field on the button-face colour, which tells it
    // from a text that really is empty.
    showTextMixed(id, !text.hasValue());
}

void CDrawingPane::showTextMixed(int id, bool mixed)
{
    auto* field = controlAs<QPlainTextEdit>(id);
    if (!field)
        return;
    QPalette look = field->palette();
    look.setColor(QPalette::Base, systemColour(mixed ? sysColour::buttonFace : sysColour::window));
    field->setPalette(look);
}

gstr CDrawingPane::multiLineText(int id) const
{
    // Removes '\n' and keeps other characters, so the lines stay apart only where the control's
    // text also has '\r'.
    gstr typed = controlText(id);
    gstr lines;
    for (char c : typed.view()) {
        if (c != '\n')
            lines.append(c);
    }
    return lines;
}

void CDrawingPane::showCheck(int id, const gtriStateBool& value)
{
    auto* box = controlOf<QCheckBox>(id);
    if (!box)
        return;
    // Mixed is tested first; what is neither mixed nor true shows as unchecked, and a value that
    // is not set also disables the box.
    box->setCheckState(value.isMixed() ? Qt::PartiallyChecked : value.isTrue() ? Qt::Checked : Qt::Unchecked);
    box->setEnabled(value.isSet());
}

void CDrawingPane::showNumber(int id, const gtriInt& value, int emptyBelow)
{
    auto* edit = controlOf<CNonNegativeSpinEdit>(id);
    if (!edit)
        return;
    // Negative numbers and those under emptyBelow show as an empty field. With emptyBelow at 1,
    // for example, 0 shows as nothing and 1 as "1".
    if (value.get() >= 0 && value.get() >= emptyBelow)
        edit->setValue(value.get());
    else
        edit->setText(QString());
    // What was loaded is not an edit: commitNumber ignores a field that is not marked as modified.
    edit->setModified(false);
}

void CDrawingPane::showItem(int id, int item)
{
    if (auto* list = controlOf<QComboBox>(id))
        list->setCurrentIndex(item >= 0 && item < list->count() ? item : -1);
}

// Lets the user pick a colour, starting from the one on the button, or from white when it shows
// none. Returns true only when the field was given a new colour, so the caller knows whether there
// is something to apply.
bool CDrawingPane::chooseColour(int buttonId, gcolor& field)
{
    auto* button = controlOf<CColorButton>(buttonId);
    gcolor initial;
    if (button && button->hasColor()) {
        uint32_t ref = button->getColor();
        // A COLORREF keeps red in the lowest byte: 0x0000FF splits into red 255, green 0 and blue
        // 0.
        initial.set(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF);
    }
    CColorDialog dialog(initial.isSet() ? initial.colourRef() : 0xFFFFFF, this);
    if (dialog.DoModal() != IDOK)
        return false;
    uint32_t ref = dialog.getColor();
    gcolor chosen(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF);
    // The colour the button shows, confirmed unchanged, changes nothing: an
    // object that takes its colour from the defaults keeps doing so.
    if (initial.isSet() && chosen == initial)
        return false;
    field = chosen;
    // No reload shows the new colour while the defaults are edited, so the button is painted here.
    if (editsDefaults() && button)
        button->setColor(chosen.colourRef());
    return true;
}

bool CDrawingPane::enterCommonText(gtriStateString& text)
{
    gstr entered;
    askText(entered, true, text.hasValue() ? static_cast<gstrSlice>(text.getValue()) : gstrSlice(""));
    // A null result leaves the text alone, whereas an empty string that is not null is stored as
    // the new text.
    if (entered.isNull())
        return false;
    text.set(entered);
    return true;
}

bool CDrawingPane::showsChecked(int id) const
{
    auto* box = controlOf<QCheckBox>(id);
    return box && box->checkState() == Qt::Checked;
}

// Stores the opposite of what the box shows and returns it. Checked gives 0, while unchecked and
// mixed both give 1, so a mixed selection becomes uniformly on with the first click.
int CDrawingPane::clickedCheck(int id, gtriStateBool& field)
{
    auto* box = controlOf<QCheckBox>(id);
    int value = showsChecked(id) ? 0 : 1;
    field.set(value);
    if (editsDefaults() && box)
        box->setCheckState(value ? Qt::Checked : Qt::Unchecked);
    return value;
}

CNonNegativeSpinEdit* CDrawingPane::addNumberField(int id, int minimum, int x, int y, int cx, int cy)
{
    auto* edit = addControl(id, new CNonNegativeSpinEdit, x, y, cx, cy);
    edit->spin().minimum = minimum;
    // This fires whenever the field loses the focus, edited or not; the commit functions sort that
    // out by the modified flag.
    QObject::connect(edit, &QLineEdit::editingFinished, this, [this] { commitEdits(); });
    onNotify(id, spinStepCode, [this](const notifyHeader& h) {
        double value = static_cast<const spinStepNotify&>(h).value;
        numberStepped(h.id, static_cast<int32_t>(value));
    });
    return edit;
}

// Panes with number fields override this; the default ignores the step. Unlike realStepped, it may
// be called without a record, so an override has to test for one.
void CDrawingPane::numberStepped(int, int32_t) {}

void CDrawingPane::realStepped(int, double) {}

void CDrawingPane::addRealField(int labelId, const char* label, int id, int y)
{
    addLabel(labelId, label, 2, y + 2, 30, 8);
    auto* edit = addControl(id, new CRealSpinEdit, 34, y, 51, 12);
    QObject::connect(edit, &QLineEdit::editingFinished, this, [this] { commitEdits(); });
    onNotify(id, spinStepCode, [this](const notifyHeader& h) {
        // Overrides of realStepped rely on this test and use the record directly.
        if (record())
            realStepped(h.id, static_cast<const spinStepNotify&>(h).value);
    });
}

void CDrawingPane::showReal(int id, int labelId, const gtriStateDouble& value)
{
    auto* edit = controlOf<CRealSpinEdit>(id);
    if (!edit)
        return;
    if (value.hasValue())
        edit->setValue(value.value());
    else
        edit->setText(QString());
    // Cleared so that a loaded value is not later taken for a typed one.
    edit->setModified(false);
    enableWithLabel(id, labelId, value.isSet());
}

// Moves a typed number into the field and returns true when the caller has something to apply. An
// entry that cannot be read puts the old value back, selects it and shows the message.
bool CDrawingPane::commitReal(int id, int labelId, int messageId, gtriStateDouble& field)
{
    auto* edit = controlOf<CRealSpinEdit>(id);
    if (!edit || !edit->isModified())
        return false;
    // Cleared before the message box opens: the box takes the focus, editingFinished can fire
    // again, and the flag then stops a second commit and a second message.
    edit->setModified(false);
    double value = 0;
    if (edit->getValue(value)) {
        field.set(value);
        // Writes the number back in the control's own form, since the defaults get no reload that
        // would do it.
        if (editsDefaults())
            edit->setValue(value);
        return true;
    }
    showReal(id, labelId, field);
    edit->selectAll();
    messageBox(messageId, gbuttons::ok);
    return false;
}

QCheckBox* CDrawingPane::addTriStateBox(int id, const char* text, int x, int y, int cx, int cy)
{
    auto* box = addControl(id, new paneCheckBox(toUiText(text)), x, y, cx, cy);
    box->setTristate(true);
    return box;
}

bool CDrawingPane::numberModified(int id) const
{
    auto* edit = controlOf<CNonNegativeSpinEdit>(id);
    return edit && edit->isModified();
}

// Works like commitReal for whole numbers, and also refuses those below the minimum. With a
// minimum of 1, a typed 0 brings back the old number and the message.
bool CDrawingPane::commitNumber(int id, int minimum, int messageId, gtriInt& field, int emptyBelow)
{
    auto* edit = controlOf<CNonNegativeSpinEdit>(id);
    if (!edit || !edit->isModified())
        return false;
    // As in commitReal, this comes before the message box, so that losing the focus does not
    // commit again.
    edit->setModified(false);
    int32_t value = 0;
    if (edit->getValue(value) && value >= minimum) {
        field.set(value);
        if (editsDefaults())
            showNumber(id, field, emptyBelow);
        return true;
    }
    showNumber(id, field, emptyBelow);
    edit->selectAll();
    messageBox(messageId, gbuttons::ok);
    return false;
}

// Finds the row that holds this address, or -1. A list with a shared model is searched through the
// model; in others the search runs from the end, so of two equal entries the last is found.
int CDrawingPane::findItemData(int id, const void* object) const
{
    auto* list = controlOf<QComboBox>(id);
    if (!list)
        return -1;
    if (CSharedListModel* model = CSharedListModel::of(*list))
        return model->findData(object);
    for (int i = list->count() - 1; i >= 0; --i) {
        if (list->itemData(i).value<void*>() == object)
            return i;
    }
    return -1;
}

void* CDrawingPane::itemData(int id, int item) const
{
    auto* list = controlOf<QComboBox>(id);
    if (!list || item < 0 || item >= list->count())
        return nullptr;
    // A shared model is asked for the row's object directly; a plain list keeps it as a void
    // pointer in the item data.
    if (CSharedListModel* model = CSharedListModel::of(*list))
        return model->rowData(item);
    return list->itemData(item).value<void*>();
}

void CDrawingPane::doubleDropDownWidth(int id)
{
    // Taken from the width at the time of the call, so the control must have been placed first; a
    // later resize is not followed.
    if (auto* list = controlAs<QComboBox>(id))
        list->view()->setMinimumWidth(2 * list->width());
}

void CDrawingPane::fillSorted(int id, std::vector<listedItem>& items, const void* selected)
{
    if (!controlOf<QComboBox>(id))
        return;
    sortListedItems(items, listOrder::collated);
    fillInOrder(id, items, selected);
}

void CDrawingPane::fillInOrder(int id, const std::vector<listedItem>& items, const void* selected)
{
    auto* list = controlOf<QComboBox>(id);
    if (!list)
        return;
    // Clearing and filling move the current row, and listeners should not take that for a choice.
    QSignalBlocker quiet(list);
    list->clear();
    appendListedItems(*list, items);
    list->setCurrentIndex(selected ? findItemData(id, selected) : -1);
}

// fillRegisterList compares its part with this function's address to recognise a list that shows
// whole registers, so pass this very function and not an equivalent one.
void* CDrawingPane::wholeRegister(gregister& reg) { return &reg; }

void CDrawingPane::setLeadingItems(int id, std::vector<sharedItem> items)
{
    if (auto* list = controlOf<QComboBox>(id))
        CSharedListModel::install(*list).setLeading(std::move(items));
}

// Keeping the registers of the part from the sorted list gives the order
// sorting them would: the sort is stable.
void CDrawingPane::fillRegisterList(int id, const void* selected, registerPart part)
{
    auto* list = controlOf<QComboBox>(id);
    if (!list)
        return;
    auto known = std::find_if(registerLists_.begin(), registerLists_.end(),
                              [id](const registerList& r) { return r.id == id; });
    // The list is noted once, with the part from its first filling. emptyRegisterLists,
    // showRegisters and registerMoved work from these notes and use the control untested, which
    // holds because a missing control returned above.
    if (known == registerLists_.end())
        registerLists_.push_back({id, part});
    // The bar's lists are used when the pane has been given them, otherwise the common ones.
    sharedItems registers = lists_ ? lists_->registers.items() : drawingRegisterList().items();
    QSignalBlocker quiet(list);
    CSharedListModel& model = CSharedListModel::install(*list);
    // Whole registers need no filter, so the shared items are shown as they are; otherwise the
    // model asks part about the registers.
    if (part == wholeRegister)
        model.showAll(std::move(registers));
    else
        model.showPicked(std::move(registers), [part](void* reg) { return part(*static_cast<gregister*>(reg)); });
    list->setCurrentIndex(selected ? model.findData(selected) : -1);
}

// Detaches the lists from the shared registers and shows no row. Call shownRegisters first if the
// selection is to come back through showRegisters.
void CDrawingPane::emptyRegisterLists()
{
    for (const registerList& r : registerLists_) {
        auto* list = controlOf<QComboBox>(r.id);
        QSignalBlocker quiet(list);
        CSharedListModel::install(*list).showAll(nullptr);
        list->setCurrentIndex(-1);
    }
}

// Gives one entry per noted list, in the order of registerLists_, with null where no row is shown.
// showRegisters reads the result by the same index.
std::vector<const void*> CDrawingPane::shownRegisters() const
{
    std::vector<const void*> shown;
    for (const registerList& r : registerLists_) {
        const auto* list = controlOf<QComboBox>(r.id);
        int row = list->currentIndex();
        shown.push_back(row >= 0 ? list->itemData(row).value<void*>() : nullptr);
    }
    return shown;
}

void CDrawingPane::showRegisters(const std::vector<const void*>& shown)
{
    // The vector must come from shownRegisters with no list noted in between, as it is indexed by
    // the current number of lists.
    for (size_t i = 0; i < registerLists_.size(); ++i)
        fillRegisterList(registerLists_[i].id, shown[i], registerLists_[i].part);
}

// A row that comes leaves the row shown as it was (an empty combo would show
// its first row); the row shown going was the register's: its new row is
// shown, or none when it has none.
void CDrawingPane::registerMoved(int removedAt, int insertedAt, gregister& reg)
{
    for (const registerList& r : registerLists_) {
        auto* list = controlOf<QComboBox>(r.id);
        QSignalBlocker quiet(list);
        CSharedListModel& model = CSharedListModel::install(*list);
        // Read before the model changes, because removing or inserting a row can move the combo's
        // current row.
        int shown = list->currentIndex();
        // A negative position means there is no removal or no insertion, so one call serves for a
        // register that comes, goes or moves. The removal goes first; insertedAt therefore counts
        // rows without the removed one.
        int removed = removedAt >= 0 ? model.itemRemoved(static_cast<size_t>(removedAt)) : -1;
        int row = insertedAt >= 0 ? model.itemInserted(static_cast<size_t>(insertedAt), r.part(reg)) : -1;
        // If the register shown moved from row 2 to row 5, row 5 is selected; if it only went, row
        // is -1 and nothing is.
        if (removed >= 0 && removed == shown)
            list->setCurrentIndex(row);
        else if (shown < 0)
            list->setCurrentIndex(-1);
    }
}

void CDrawingPane::fillImageList(int id, const gstrSlice& selected, bool hasValue)
{
    auto* list = controlOf<QComboBox>(id);
    if (!list)
        return;
    sharedItems images = lists_ ? lists_->images.items() : drawingImageList().items();
    QSignalBlocker quiet(list);
    CSharedListModel& model = CSharedListModel::install(*list);
    model.showAll(std::move(images));
    // Images are recorded by name, but the rows hold objects, so the name is looked up first. A
    // name the library does not know shows no row, the same as a missing value.
    const gbitmap* shown = hasValue ? imageLibrary().find(selected) : nullptr;
    list->setCurrentIndex(shown ? model.findData(shown) : -1);
}
