/*
 * Lists the arguments of a call and lets the user add, edit and delete them. The rows object works
 * on the list box: it is filled from the call when the dialog opens and stored back only in OnOK,
 * so Cancel leaves the call as it was. Edit and Delete start disabled and come on with a selection
 * or a new argument.
 */
#include "scl/ui/CEditProgramArgumentsDialog.h"

#include "scl/gprocessorCall.h"

CEditProgramArgumentsDialog::CEditProgramArgumentsDialog(gprocessorCall& call, QWidget* parent)
    : CDialog(579, parent), call_(call)
{
    setWindowTitle("Edit Program Arguments");
    setDialogSize(250, 118);
    addLabel(-1, "&Arguments:", 7, 7, 100, 8);
    QListWidget* list = addListBox(listId, 7, 17, 180, 94);
    list->setSortingEnabled(true);
    addButton(editId, "&Edit...", 193, 17, 50, 14);
    addButton(deleteId, "&Delete", 193, 34, 50, 14);
    addButton(newId, "&New...", 193, 51, 50, 14);
    addButton(IDOK, "OK", 193, 80, 50, 14, true);
    addButton(IDCANCEL, "Cancel", 193, 97, 50, 14);
    rows_ = std::make_unique<argumentRows>(*list, *this);

    onCommand(newId, [this] {
        if (rows_->addNew())
            enableButtons(true);
    });
    onCommand(editId, [this] { rows_->editSelected(); });
    onCommand(deleteId, [this] { onDelete(); });
    QObject::connect(list, &QListWidget::itemSelectionChanged, this, [this] {
        if (rows_->selectedRow() >= 0)
            enableButtons(true);
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, this, [this] { rows_->editSelected(); });
}

bool CEditProgramArgumentsDialog::OnInitDialog()
{
    rows_->fill(call_);
    enableButtons(false);
    return true;
}

void CEditProgramArgumentsDialog::enableButtons(bool enable)
{
    enableControl(editId, enable);
    enableControl(deleteId, enable);
}

// The row now at the same index, or the new last one, is selected.
void CEditProgramArgumentsDialog::onDelete()
{
    int row = rows_->selectedRow();
    if (row < 0)
        return;
    rows_->removeRow(row);
    if (rows_->count() == 0) {
        enableButtons(false);
        return;
    }
    // With four rows, deleting row 3 leaves a count of 3, so min(3, 2) selects row 2; deleting row
    // 1 selects row 1 again.
    selectItem(listId, std::min(row, rows_->count() - 1));
}

void CEditProgramArgumentsDialog::OnOK()
{
    rows_->storeInto(call_);
    CDialog::OnOK();
}
