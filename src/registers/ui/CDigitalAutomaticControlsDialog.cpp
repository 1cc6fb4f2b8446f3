/*
 * Adds to the inherited rows a list that gives single register values their own program call. The
 * list lines and the calls_ map describe the same entries, and insertItem and removeItem change
 * both together to keep them in step. New, Edit and Duplicate ask for a value and call through
 * runValueControl, remove a line that already has the resulting value and insert the new one. The
 * register dialog's map is replaced in OnOK, so cancelling drops the edits.
 */
#include "registers/ui/CDigitalAutomaticControlsDialog.h"

#include "platform/selectedRows.h"
#include "registers/registerControls.h"
#include "registers/ui/CEditDigitalRegisterDialog.h"
#include "registers/ui/CValueControlDialog.h"
#include "registers/ui/valueListItems.h"
#include "scl/gprogramArgument.h"

#include <QListWidget>
#include <algorithm>

CDigitalAutomaticControlsDialog::CDigitalAutomaticControlsDialog(CEditDigitalRegisterDialog& registerDialog,
                                                                 QWidget* parent)
    : CAutomaticControlsDialog(registerDialog, 685, parent), digitalDialog_(registerDialog)
{
    addLabel(-1, "Controls for &specific values:", 7, 92, 150, 8);
    QListWidget* items = addListBox(listId, 7, 102, 253, 118);
    addButton(editId, "Edit...", 266, 102, 63, 14);
    addButton(deleteId, "Delete", 266, 119, 63, 14);
    addButton(duplicateId, "Duplicate...", 266, 136, 63, 14);
    addButton(newId, "New...", 266, 153, 63, 14);
    enableButtons(false);
    onCommand(newId, [this] { onNew(); });
    onCommand(editId, [this] { onEdit(); });
    onCommand(duplicateId, [this] { onDuplicate(); });
    onCommand(deleteId, [this] { onDelete(); });
    // This handler just turns the buttons on. They go off again in onDelete, once the last line is
    // gone.
    QObject::connect(items, &QListWidget::itemSelectionChanged, this, [this] {
        if (selectedRowOf(list()) >= 0)
            enableButtons(true);
    });
    QObject::connect(items, &QListWidget::itemDoubleClicked, this, [this] { onEdit(); });
}

QListWidget& CDigitalAutomaticControlsDialog::list() const { return *controlAs<QListWidget>(listId); }

bool CDigitalAutomaticControlsDialog::OnInitDialog()
{
    // The base class can end the dialog during initialisation, in which case there is no point in
    // filling the list.
    bool focus = CAutomaticControlsDialog::OnInitDialog();
    if (hasEnded())
        return focus;
    for (const auto& [value, call] : digitalDialog_.valueControls())
        insertItem(value, call);
    return focus;
}

uint32_t CDigitalAutomaticControlsDialog::nextFreeValue() const { return valueListItems::nextFreeValue(list()); }

int CDigitalAutomaticControlsDialog::findValue(uint32_t value, bool editing) const
{
    return valueListItems::findValue(list(), value, editing);
}

// The map entry for the value is overwritten, but an existing line with that value is for the
// caller to remove first. The returned row lets the caller select the new line.
int CDigitalAutomaticControlsDialog::insertItem(uint32_t value, const gprocessorCall& call)
{
    gstr text;
    text.format("%u\t%s%s", value, controlProgramTitle(call), describeProgramArgumentList(call));
    calls_[value] = call;
    return valueListItems::insertItem(list(), value, text);
}

void CDigitalAutomaticControlsDialog::removeItem(int row)
{
    // The value is read from the line, so the map entry must go before the line is deleted.
    calls_.erase(valueListItems::valueAt(list(), row));
    delete list().takeItem(row);
}

void CDigitalAutomaticControlsDialog::enableButtons(bool enable)
{
    for (int id : {editId, deleteId, duplicateId})
        enableControl(id, enable);
}

// The value and call serve as input and output and are overwritten only after OK. Without withCall
// the dialog gets a null pointer instead of a call to start from, yet the chosen call still comes
// back.
bool CDigitalAutomaticControlsDialog::runValueControl(uint32_t& value, gprocessorCall& call, bool isNew,
                                                      bool withCall)
{
    CValueControlDialog dialog(*this, value, withCall ? &call : nullptr, isNew, this);
    if (dialog.DoModal() != IDOK)
        return false;
    value = dialog.value();
    call = dialog.call();
    return true;
}

void CDigitalAutomaticControlsDialog::onNew()
{
    uint32_t value = 0;
    gprocessorCall call;
    if (!runValueControl(value, call, true, false))
        return;
    // A value has at most one line, so entering a listed value replaces its program.
    int same = findValue(value, false);
    if (same >= 0)
        removeItem(same);
    list().setCurrentRow(insertItem(value, call));
    enableButtons(true);
}

void CDigitalAutomaticControlsDialog::onEdit()
{
    int row = selectedRowOf(list());
    if (row < 0)
        return;
    uint32_t value = valueListItems::valueAt(list(), row);
    // A copy is needed because removeItem erases the map entry, and because a cancelled edit must
    // leave that entry unchanged.
    gprocessorCall call = calls_[value];
    if (!runValueControl(value, call, false, true))
        return;
    removeItem(row);
    int same = findValue(value, false);
    if (same >= 0)
        removeItem(same);
    list().setCurrentRow(insertItem(value, call));
}

void CDigitalAutomaticControlsDialog::onDuplicate()
{
    int row = selectedRowOf(list());
    if (row < 0)
        return;
    uint32_t value = valueListItems::valueAt(list(), row);
    gprocessorCall call = calls_[value];
    if (!runValueControl(value, call, true, true))
        return;
    // The source line stays in the list unless the dialog returns its own value, in which case the
    // new line replaces it.
    int same = findValue(value, false);
    if (same >= 0)
        removeItem(same);
    list().setCurrentRow(insertItem(value, call));
}

void CDigitalAutomaticControlsDialog::onDelete()
{
    int row = selectedRowOf(list());
    if (row < 0)
        return;
    removeItem(row);
    if (list().count() == 0) {
        enableButtons(false);
        return;
    }
    // The selection moves to the line that slid into the gap, or to the new last one. With three
    // lines, deleting row 0 selects row 0 again, while deleting row 2 selects row 1.
    list().setCurrentRow(std::min(row, list().count() - 1));
}

void CDigitalAutomaticControlsDialog::OnOK()
{
    digitalDialog_.valueControls() = std::move(calls_);
    // A moved-from map has unspecified contents, so clearing it gives it a known state.
    calls_.clear();
    CAutomaticControlsDialog::OnOK();
}
