/*
 * Edits a list of parameter terms, used for extra bit rotation or extra offset. The base dialog
 * works on copies of the owner's terms, so Cancel leaves the owner unchanged and OK replaces its
 * whole list. terms_ owns the copies, while the list rows only point to them. The two derived
 * dialogs supply the row text through describe and the entry dialog through runEntry.
 */
#include "g2driver/editor/CEditParameterTermsDialogs.h"

#include "g2driver/editor/CParameterTermDialogs.h"
#include "g2driver/editor/parameterTermOwner.h"
#include "g2driver/editor/parameterTermTexts.h"
#include "g2driver/model/g2driverParameter.h"
#include "g2driver/model/goffsetParameter.h"
#include "platform/modalRun.h"
#include "shell/objectItems.h"

#include <QComboBox>
#include <QListWidget>
#include <algorithm>

namespace {

constexpr int noDigitalParameter = 10515;

} // namespace

CEditParameterTermsDialogBase::CEditParameterTermsDialogBase(int templateId, const char* prompt,
                                                             parameterTermOwner& owner, QWidget* parent)
    : CDialog(templateId, parent), owner_(owner)
{
    setDialogSize(260, 120);
    addLabel(-1, prompt, 7, 7, 190, 8);
    addListBox(listId, 7, 18, 190, 95);
    addButton(editId, "&Edit...", 203, 18, 50, 14);
    addButton(deleteId, "&Delete", 203, 35, 50, 14);
    addButton(duplicateId, "Du&plicate...", 203, 52, 50, 14);
    addButton(newId, "&New...", 203, 69, 50, 14);
    addButton(IDOK, "OK", 150, 100, 50, 14, true);
    addButton(IDCANCEL, "Cancel", 203, 100, 50, 14);
    // Never shown: it gives fillParameterCombo something to fill, so that opening can tell whether
    // there is any digital parameter to choose.
    addComboBox(parametersId, false, 7, 100, 60, 60)->hide();
    enableControl(parametersId, false);
}

bool CEditParameterTermsDialogBase::OnInitDialog()
{
    if (owner_.fillParameterCombo(*controlAs<QComboBox>(parametersId), g2valueKind::digital, nullptr) == 0) {
        messageBox(noDigitalParameter, gbuttons::ok);
        EndDialog(IDCANCEL);
        return true;
    }
    for (const goffsetParameter& term : owner_.parameterTerms())
        addRow(std::make_unique<goffsetParameter>(term));
    // addRow selects each row it inserts, so the selection is cleared once the list is filled. The
    // row signal is not connected yet, hence the direct call to enableRowButtons.
    controlAs<QListWidget>(listId)->setCurrentRow(-1);
    enableRowButtons();
    auto* list = controlAs<QListWidget>(listId);
    QObject::connect(list, &QListWidget::currentRowChanged, this, [this] { enableRowButtons(); });
    QObject::connect(list, &QListWidget::itemDoubleClicked, this, [this] { editTerm(); });
    onCommand(newId, [this] { newTerm(); });
    onCommand(duplicateId, [this] { duplicateTerm(); });
    onCommand(editId, [this] { editTerm(); });
    onCommand(deleteId, [this] { deleteTerm(); });
    return true;
}

goffsetParameter* CEditParameterTermsDialogBase::selectedTerm() const
{
    const auto* list = controlAs<QListWidget>(listId);
    return static_cast<goffsetParameter*>(itemObject(*list, list->currentRow()));
}

// Takes ownership before the row is made. The row keeps the raw pointer, which stays valid when
// terms_ grows because only the owning pointers move.
void CEditParameterTermsDialogBase::addRow(std::unique_ptr<goffsetParameter> term)
{
    goffsetParameter* owned = term.get();
    terms_.push_back(std::move(term));
    addRow(owned);
}

// Makes only the row, for a term that terms_ already owns. editTerm depends on this overload, as
// taking ownership again would free the term twice.
void CEditParameterTermsDialogBase::addRow(goffsetParameter* owned)
{
    auto* list = controlAs<QListWidget>(listId);
    list->setCurrentRow(insertSortedItem(*list, describe(*owned), owned));
}

void CEditParameterTermsDialogBase::enableRowButtons()
{
    bool any = controlAs<QListWidget>(listId)->currentRow() >= 0;
    for (int id : {editId, deleteId, duplicateId})
        enableControl(id, any);
}

// With neither source nor edited term, runEntry hands back a newly made one, which the list takes
// over here, or null on Cancel.
void CEditParameterTermsDialogBase::newTerm()
{
    if (goffsetParameter* made = runEntry(nullptr, nullptr))
        addRow(std::unique_ptr<goffsetParameter>(made));
}

void CEditParameterTermsDialogBase::duplicateTerm()
{
    goffsetParameter* selected = selectedTerm();
    if (!selected)
        return;
    if (goffsetParameter* made = runEntry(selected, nullptr))
        addRow(std::unique_ptr<goffsetParameter>(made));
}

// Passing the term as both source and edited changes it in place. Its text may then sort
// elsewhere, so the row is removed and inserted again rather than relabelled.
void CEditParameterTermsDialogBase::editTerm()
{
    goffsetParameter* selected = selectedTerm();
    if (!selected || !runEntry(selected, selected))
        return;
    auto* list = controlAs<QListWidget>(listId);
    // takeItem hands the item to the caller, who must delete it. This frees the row but not the
    // term.
    delete list->takeItem(list->currentRow());
    addRow(selected);
}

void CEditParameterTermsDialogBase::deleteTerm()
{
    auto* list = controlAs<QListWidget>(listId);
    int row = list->currentRow();
    goffsetParameter* selected = selectedTerm();
    if (!selected)
        return;
    // The row goes before the term it points to, so no row is left with a dangling pointer.
    delete list->takeItem(row);
    std::erase_if(terms_, [selected](const auto& term) { return term.get() == selected; });
    // Selects the row that moved up, or the new last one: deleting row 2 of three gives min(2, 1)
    // = 1. Deleting the only row gives -1, which disables the row buttons.
    list->setCurrentRow(std::min(row, list->count() - 1));
    enableRowButtons();
}

// Replaces the owner's terms with copies of those listed, read from the bottom up: rows A, B, C
// are stored as C, B, A. The dialog's own terms are not handed over.
void CEditParameterTermsDialogBase::OnOK()
{
    std::vector<goffsetParameter>& terms = owner_.parameterTerms();
    terms.clear();
    const auto* list = controlAs<QListWidget>(listId);
    for (int row = list->count() - 1; row >= 0; --row)
        terms.push_back(*static_cast<goffsetParameter*>(itemObject(*list, row)));
    EndDialog(IDOK);
}

CEditRotateParametersDialog::CEditRotateParametersDialog(parameterTermOwner& owner, QWidget* parent)
    : CEditParameterTermsDialogBase(templateId, "Use these parameters for additional bit rotation:", owner, parent)
{
    setWindowTitle(QStringLiteral("Edit Rotate Parameters"));
}

gstr CEditRotateParametersDialog::describe(const goffsetParameter& term) const { return describeRotateTerm(term); }

// Returns null on Cancel. Otherwise the result is the edited term, or a new one that the caller
// must take over, since it has to outlive the local entry dialog.
goffsetParameter* CEditRotateParametersDialog::runEntry(const goffsetParameter* source, goffsetParameter* edited)
{
    CRotateParameterDialog dialog(owner(), source, edited, this);
    return dialog.DoModal() == IDOK ? dialog.term() : nullptr;
}

CEditOffsetParametersDialog::CEditOffsetParametersDialog(parameterTermOwner& owner, QWidget* parent)
    : CEditParameterTermsDialogBase(templateId, "Use these parameters for additional offset:", owner, parent)
{
    setWindowTitle(QStringLiteral("Edit Offset Parameters"));
}

gstr CEditOffsetParametersDialog::describe(const goffsetParameter& term) const { return describeOffsetTerm(term); }

// Follows the same ownership rule as the rotate version, with the offset entry dialog.
goffsetParameter* CEditOffsetParametersDialog::runEntry(const goffsetParameter* source, goffsetParameter* edited)
{
    CEditOffsetParameterDialog dialog(owner(), source, edited, this);
    return dialog.DoModal() == IDOK ? dialog.term() : nullptr;
}
