/*
 * Implements three response data dialogs on one pattern: fillFields shows the source item,
 * checkFields decides whether OK may go on, makeItem supplies a blank item when there is no
 * target, and storeFields writes the controls into the item. The bit dialog keeps its state in its
 * controls, while the processor dialog also owns copies of the arguments in arguments_.
 * storeFields may look at the source again, and for an edit in place source and target are the
 * same object, so the order of reading and writing matters there.
 */
#include "sabus/ui/COtherResponseDataDialogs.h"

#include "foundation/jhashIterator.h"
#include "platform/modalRun.h"
#include "platform/sortedItems.h"
#include "platform/textCodec.h"
#include "registers/gregister.h"
#include "resources/stringTable.h"
#include "sabus/gsabusBitFieldData.h"
#include "sabus/gsabusFixedStringData.h"
#include "sabus/gsabusProcessorData.h"
#include "sabus/ui/sabusDialogItems.h"
#include "scl/argumentOrder.h"
#include "scl/gsclProgram.h"
#include "scl/sclTables.h"
#include "shell/CAutoWidthCombo.h"
#include "shell/CFilteredEdit.h"
#include "shell/programArgumentEditor.h"

#include <QLineEdit>

namespace {

constexpr int newBitsCaption = 10463;
constexpr int newFixedCaption = 10464;
constexpr int newProcessorCaption = 10476;
constexpr int alwaysZeroText = 10465;
constexpr int alwaysOneText = 10466;
constexpr int noPrograms = 10180;
constexpr int replaceArgument = 10227;

// A bit's row holds two check boxes, one under the other: the rows stand
// far enough apart that they do not reach into the next row.
constexpr int rowHeight = 24;

// Gives the mask with just this bit set: bit 5 gives 1 << 5 = 0x20.
uint8_t bitOf(int bit) { return static_cast<uint8_t>(1u << bit); }

} // namespace

// --- Register Status Bits

CEditRegisterStatusBitsResponseDataDialog::CEditRegisterStatusBitsResponseDataDialog(
    const gsabusResponseData* source, gsabusResponseData* target, QWidget* parent)
    : CResponseDataDialog(templateId, "Edit Register Status Bits Response Data", newBitsCaption, source, target,
                          parent)
{
    setDialogSize(402, 186);
    // Bits 7 and 6 are shown as plain labels, as neither can be chosen here.
    addLabel(-1, "Bit 7:", 7, 9, 30, 8);
    addLabel(-1, "<always 0>", 40, 9, 100, 8);
    addLabel(-1, "Bit 6:", 7, 25, 30, 8);
    addLabel(-1, "<complement of bit 5>", 40, 25, 100, 8);
    // Rows run downwards from the highest bit. With six slots, bit 5 stands at y = 41 and bit 0 at
    // 41 + 5 * 24 = 161; its lower radio button then ends at 161 + 8 + 10 = 179, inside the height
    // of 186.
    for (int bit = gsabusBitFieldData::slotCount - 1; bit >= 0; --bit)
        addRow(bit, 41 + (gsabusBitFieldData::slotCount - 1 - bit) * rowHeight);
    addButton(IDOK, "OK", 345, 7, 50, 14, true);
    addButton(IDCANCEL, "Cancel", 345, 24, 50, 14);
}

void CEditRegisterStatusBitsResponseDataDialog::addRow(int bit, int y)
{
    // Indexed by bit, so it needs an entry for each slot.
    static const char* const labels[] = {"Bit &0:", "Bit &1:", "Bit &2:", "Bit &3:", "Bit &4:", "Bit &5:"};
    addLabel(-1, labels[bit], 7, y + 2, 30, 8);
    // A control's id is its base plus the bit. The bases lie 10 apart, so the rows do not collide:
    // bit 5 has its register at 1405, and the next range starts at 1410.
    auto* combo = addControl(registerId + bit, new CAutoWidthCombo, 40, y, 100, 100);
    // The two choices of a bit and its two options stand one above the
    // other, so that the dialog is no wider than it needs.
    addRadioButton(onId + bit, "Set bit on alarm/on", 145, y - 4, 100, 10);
    addRadioButton(offId + bit, "Set bit on alarm clear/off", 145, y + 8, 100, 10);
    // Qt treats radio buttons of one parent as a single exclusive set; without a group for each
    // row, a choice in one row would clear the choice in another.
    sabusItems::groupRadios(*this, {onId + bit, offId + bit});
    addCheckBox(errorId + bit, "Set bit on error state", 250, y - 4, 85, 10);
    addCheckBox(maskedId + bit, "Set bit if masked", 250, y + 8, 85, 10);
    QObject::connect(combo, &QComboBox::currentIndexChanged, this, [this, bit] { enableRow(bit); });
}

bool CEditRegisterStatusBitsResponseDataDialog::fillFields()
{
    // Built once and shared by the combos of all rows instead of being collected again for each
    // bit.
    sharedItems registers = sabusItems::registerItems(0);
    for (int bit = 0; bit < gsabusBitFieldData::slotCount; ++bit)
        fillRow(bit, registers);
    return true;
}

void CEditRegisterStatusBitsResponseDataDialog::fillRow(int bit, const sharedItems& registers)
{
    auto* combo = controlAs<QComboBox>(registerId + bit);
    sabusItems::showRegisters(*combo, registers,
                              {{toUiText(gstrSlice(stringTableText(alwaysZeroText))), nullptr},
                               {toUiText(gstrSlice(stringTableText(alwaysOneText))), nullptr}});
    const auto* item = sourceAs<gsabusBitFieldData>();
    gregister* reg = item ? item->getRegister(bit) : nullptr;
    // The invert bit has two meanings. With a register it selects "alarm clear/off"; without one
    // it turns "always 0" into "always 1". An invert mask of 0x04 therefore affects bit 2 alone.
    bool invert = item && item->getInvertBits() != gsabusBitFieldData::unsetMask && (item->getInvertBits() & bitOf(bit));
    // -1 stands both for a slot without a register and for a register that is not in the combo;
    // either way one of the two fixed entries is chosen.
    int index = reg ? sabusItems::indexOfData(*combo, sabusItems::data(reg)) : -1;
    if (index < 0)
        index = invert ? alwaysOne : alwaysZero;
    combo->setCurrentIndex(index);
    // Entries 0 and 1 are the fixed values, so registers start at index 2.
    bool registerRow = index > alwaysOne;
    checkRadioButton(onId + bit, offId + bit, registerRow && invert ? offId + bit : onId + bit);
    // unsetMask counts as no bits at all and has to be ruled out before the bit is tested.
    auto has = [&](uint8_t mask) { return registerRow && mask != gsabusBitFieldData::unsetMask && (mask & bitOf(bit)); };
    setChecked(errorId + bit, item && has(item->getErrorBits()));
    setChecked(maskedId + bit, item && has(item->getMaskedBits()));
    // Called directly because currentIndexChanged is not sent when the index set above was already
    // the current one.
    enableRow(bit);
}

gregister* CEditRegisterStatusBitsResponseDataDialog::rowRegister(int bit) const
{
    auto* combo = controlAs<QComboBox>(registerId + bit);
    // Null covers "always 0", "always 1" and a combo with no current entry, whose index is -1.
    return combo->currentIndex() > alwaysOne ? sabusItems::at<gregister>(*combo, combo->currentIndex()) : nullptr;
}

void CEditRegisterStatusBitsResponseDataDialog::enableRow(int bit)
{
    bool on = rowRegister(bit) != nullptr;
    for (int id : {onId, offId, errorId, maskedId})
        enableControl(id + bit, on);
}

std::unique_ptr<gsabusResponseData> CEditRegisterStatusBitsResponseDataDialog::makeItem() const
{
    // Can start blank, since storeFields sets the register of each slot and all three masks.
    return std::make_unique<gsabusBitFieldData>();
}

// A row without a register shows no error or masked box, but a file may set
// those bits; they are kept as read so that an unchanged row stays unchanged.
void CEditRegisterStatusBitsResponseDataDialog::keepUnshownBits(int bit, uint8_t& error, uint8_t& masked) const
{
    const auto* item = sourceAs<gsabusBitFieldData>();
    if (!item || item->getRegister(bit))
        return;
    auto kept = [bit](uint8_t mask) { return mask != gsabusBitFieldData::unsetMask ? mask & bitOf(bit) : 0; };
    error |= kept(item->getErrorBits());
    masked |= kept(item->getMaskedBits());
}

// Rebuilds the three masks from zero, one bit per row. If bit 5 is "always 1", bit 2 has a
// register with "alarm clear/off" and the other rows are "always 0", invert becomes 0x20 | 0x04 =
// 0x24.
void CEditRegisterStatusBitsResponseDataDialog::storeFields(gsabusResponseData& target)
{
    auto& item = static_cast<gsabusBitFieldData&>(target);
    uint8_t error = 0;
    uint8_t masked = 0;
    uint8_t invert = 0;
    for (int bit = 0; bit < gsabusBitFieldData::slotCount; ++bit) {
        gregister* reg = rowRegister(bit);
        item.setRegister(bit, reg);
        if (!reg) {
            // "Always 1" is stored as no register plus the invert bit, the form fillRow reads
            // back.
            if (controlAs<QComboBox>(registerId + bit)->currentIndex() == alwaysOne)
                invert |= bitOf(bit);
            keepUnshownBits(bit, error, masked);
            continue;
        }
        invert |= isChecked(offId + bit) ? bitOf(bit) : 0;
        error |= isChecked(errorId + bit) ? bitOf(bit) : 0;
        masked |= isChecked(maskedId + bit) ? bitOf(bit) : 0;
    }
    // Written only after the loop: in an edit in place the source is this same item, and
    // keepUnshownBits still reads its old masks.
    item.setErrorBits(error);
    item.setMaskedBits(masked);
    item.setInvertBits(invert);
}

// --- Fixed Data String

CEditFixedStringResponseDataDialog::CEditFixedStringResponseDataDialog(const gsabusResponseData* source,
                                                                       gsabusResponseData* target, QWidget* parent)
    : CResponseDataDialog(templateId, "Edit Fixed Data String Response Data", newFixedCaption, source, target,
                          parent)
{
    setDialogSize(250, 45);
    addLabel(-1, "&Data string:", 7, 9, 50, 8);
    auto* edit = addControl(stringId, new CPrintableEdit, 60, 7, 125, 12);
    sabusItems::acceptPrintableOnly(*edit);
    // Keeps OK in step with the text as it is typed.
    QObject::connect(edit, &QLineEdit::textChanged, this,
                     [this] { enableControl(IDOK, !controlText(stringId).isEmpty()); });
    addButton(IDOK, "OK", 193, 7, 50, 14, true);
    addButton(IDCANCEL, "Cancel", 193, 24, 50, 14);
}

bool CEditFixedStringResponseDataDialog::fillFields()
{
    if (const auto* item = sourceAs<gsabusFixedStringData>())
        setControlText(stringId, item->getString());
    // Needed besides the connection: for a new item no text is set, so no textChanged arrives to
    // disable OK.
    enableControl(IDOK, !controlText(stringId).isEmpty());
    return true;
}

// Enter reaches OK even while it is disabled.
bool CEditFixedStringResponseDataDialog::checkFields() { return !controlText(stringId).isEmpty(); }

std::unique_ptr<gsabusResponseData> CEditFixedStringResponseDataDialog::makeItem() const
{
    return std::make_unique<gsabusFixedStringData>();
}

void CEditFixedStringResponseDataDialog::storeFields(gsabusResponseData& item)
{
    // The cast holds because makeResponseDataDialog picks this dialog by the item's kind and
    // makeItem creates the same class.
    static_cast<gsabusFixedStringData&>(item).setString(controlText(stringId));
}

// --- Processor

CEditProcessorResponseDataDialog::CEditProcessorResponseDataDialog(const gsabusResponseData* source,
                                                                   gsabusResponseData* target, QWidget* parent)
    : CResponseDataDialog(templateId, "Edit Processor Response Data", newProcessorCaption, source, target, parent)
{
    setDialogSize(280, 130);
    addLabel(-1, "&Program:", 7, 9, 50, 8);
    programs_ = addControl(programId, new CAutoWidthCombo, 60, 7, 150, 100);
    addLabel(-1, "&Arguments:", 7, 25, 50, 8);
    auto* list = addListBox(argumentsId, 7, 35, 150, 88);
    addButton(editId, "&Edit...", 162, 35, 50, 14);
    addButton(deleteId, "&Delete", 162, 52, 50, 14);
    addButton(newId, "&New...", 162, 69, 50, 14);
    arguments_.attach(*this, list, {editId, deleteId}, editId);
    onCommand(editId, [this] { OnEditArgument(); });
    onCommand(deleteId, [this] { arguments_.deleteSelected(); });
    onCommand(newId, [this] { OnNewArgument(); });
    addButton(IDOK, "OK", 223, 7, 50, 14, true);
    addButton(IDCANCEL, "Cancel", 223, 24, 50, 14);
}

bool CEditProcessorResponseDataDialog::fillFields()
{
    std::vector<listedItem> programs;
    jhashTypedIterator<gsclProgram> it(station::programs());
    gsclProgram* program = nullptr;
    while (it.get(program)) {
        // Undefined programs are not offered. An entry's data is the pointer converted to
        // gprogramUsedByList, because storeFields reads it back as that type and a base class
        // pointer may differ from the gsclProgram address.
        if (program->isDefined())
            programs.push_back(
                {toUiText(program->getTitle(true)), sabusItems::data(static_cast<gprogramUsedByList*>(program))});
    }
    sortListedItems(programs, listOrder::collated);
    appendListedItems(*programs_, programs);
    // Reached when no program is defined, even if the table itself has entries.
    if (programs_->count() == 0) {
        messageBox(noPrograms, gbuttons::ok);
        return false;
    }
    const auto* item = sourceAs<gsabusProcessorData>();
    int index = item ? sabusItems::indexOfData(*programs_, sabusItems::data(item->call().getProgram())) : -1;
    // A new item, or one whose program is not listed, starts on the first program, so there is
    // always a valid selection from here on.
    programs_->setCurrentIndex(index >= 0 ? index : 0);
    if (!item)
        return true;
    for (int i = 0; i < item->call().argumentCount(); ++i) {
        // The list gets its own copy of each argument, so edits and deletions do not reach the
        // source item before OK.
        if (const gprogramArgument* argument = item->call().getArgument(i))
            arguments_.insertSorted(std::make_unique<gprogramArgument>(*argument), describeProgramArgument(*argument));
    }
    // Inserting may leave a row selected; the dialog is to open with none, and so with Edit and
    // Delete disabled.
    sabusItems::selectRow(arguments_.list(), -1);
    arguments_.enableButtons(false);
    return true;
}

bool CEditProcessorResponseDataDialog::editUnique(gprogramArgument& argument, const gprogramArgument* editedEntry)
{
    for (;;) {
        if (!runProgramArgumentEditor(argument, this))
            return false;
        bool kept = false;
        // Runs from the last row up because take() closes the gap. After row 3 is removed, rows 2
        // to 0 keep their numbers; counting upwards would skip the entry that moved into row 3.
        for (int row = arguments_.count() - 1; row >= 0; --row) {
            const gprogramArgument* other = arguments_.at(row);
            // The entry being edited is still listed and would clash with its own copy. For a new
            // argument editedEntry is null, so each row is compared.
            if (other == editedEntry || !other->hasSameName(argument))
                continue;
            if (messageBox(replaceArgument, gbuttons::okCancel) == ganswer::ok)
                arguments_.take(row);
            else
                kept = true;
        }
        // One refused replacement is enough to open the editor again, with the values entered so
        // far still in argument.
        if (!kept)
            return true;
    }
}

void CEditProcessorResponseDataDialog::OnEditArgument()
{
    const gprogramArgument* entry = arguments_.selectedObject();
    if (!entry)
        return;
    // The editor works on a copy, so the listed entry keeps its values if the edit is cancelled.
    auto edited = std::make_unique<gprogramArgument>(*entry);
    if (!editUnique(*edited, entry))
        return;
    // The entry is looked up again by address because editUnique may have removed rows. If it was
    // in row 3 and a same-named entry in row 1 was replaced, it is now in row 2.
    for (int row = 0; row < arguments_.count(); ++row) {
        if (arguments_.at(row) == entry) {
            arguments_.take(row);
            break;
        }
    }
    gstr text = describeProgramArgument(*edited);
    // The edited copy is inserted anew instead of refreshing the old row, since a changed argument
    // may sort elsewhere.
    arguments_.insertSorted(std::move(edited), text);
}

void CEditProcessorResponseDataDialog::OnNewArgument()
{
    int type = runArgumentTypeChooser(this);
    // 0 means that no type was chosen.
    if (type == 0)
        return;
    auto argument = std::make_unique<gprogramArgument>(type);
    if (!editUnique(*argument, nullptr))
        return;
    gstr text = describeProgramArgument(*argument);
    arguments_.insertSorted(std::move(argument), text);
}

std::unique_ptr<gsabusResponseData> CEditProcessorResponseDataDialog::makeItem() const
{
    return std::make_unique<gsabusProcessorData>();
}

void CEditProcessorResponseDataDialog::storeFields(gsabusResponseData& target)
{
    // The call is put together in a local object and set at the end: in an edit in place
    // source->call() belongs to the target and must stay intact while it serves as the model
    // below.
    gprocessorCall call;
    call.setProgram(sabusItems::at<gprogramUsedByList>(*programs_, programs_->currentIndex()));
    std::vector<const gprogramArgument*> listed;
    for (int row = arguments_.count() - 1; row >= 0; --row)
        listed.push_back(arguments_.at(row));
    const auto* source = sourceAs<gsabusProcessorData>();
    // The list is sorted for display, so the source's call is passed along to give the order of
    // the arguments. A new item has no such model; call itself, still without arguments, takes its
    // place.
    setArgumentsInOrderOf(call, listed, source ? source->call() : call);
    static_cast<gsabusProcessorData&>(target).setCall(call);
}
