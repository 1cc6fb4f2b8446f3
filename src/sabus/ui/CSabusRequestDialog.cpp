/*
 * Handles what all kinds of request have in common and leaves the rest to three virtual methods of
 * the derived dialog. The common fields are filled first, then fillOwnFields runs; OK calls
 * checkOwnFields, checkOpcode and, without a target, defineTarget, and only then stores. The fixed
 * parameters are edited as copies in fixed_ and replace those of the request as a whole on OK.
 * Defining the tag is the last check because it makes an entry in the station's request table,
 * which a later refusal would leave behind.
 */
#include "sabus/ui/CSabusRequestDialog.h"

#include "foundation/charClasses.h"
#include "platform/textCodec.h"
#include "resources/stringTable.h"
#include "sabus/gsabusRequest.h"
#include "sabus/sabusTables.h"
#include "sabus/ui/CEditSabusFixedParameterDialog.h"
#include "sabus/ui/sabusDialogItems.h"
#include "shell/CFilteredEdit.h"

#include <QLineEdit>

namespace {

constexpr int tagTaken = 10452;
constexpr int enterOpcode = 10453;
constexpr int reservedOpcode = 10454;

} // namespace

CSabusRequestDialog::CSabusRequestDialog(int templateId, const char* caption, int newCaptionId,
                                         gsabusRequest* source, gsabusRequest* target, QWidget* parent)
    : CDialog(templateId, parent), newCaptionId_(newCaptionId), source_(source), target_(target)
{
    setWindowTitle(QString::fromLatin1(caption));
    setDialogSize(330, 240);
    // Only the common controls are built here. The virtual methods wait for OnInitDialog, because
    // the derived part does not exist yet while this constructor runs.
    buildCommonControls();
}

void CSabusRequestDialog::buildCommonControls()
{
    addLabel(-1, "&Tag:", 7, 9, 50, 8);
    auto* tag = addEdit(tagId, 60, 7, 120, 12);
    // Keeps OK disabled while the tag is empty.
    QObject::connect(tag, &QLineEdit::textChanged, this,
                     [this] { enableControl(IDOK, !controlText(tagId).isEmpty()); });
    addLabel(-1, "&Name:", 7, 25, 50, 8);
    addEdit(nameId, 60, 23, 200, 12);
    addLabel(-1, "&Opcode:", 7, 41, 50, 8);
    auto* opcode = addControl(opcodeId, new CPrintableEdit, 60, 39, 20, 12);
    sabusItems::acceptPrintableOnly(*opcode);
    opcode->setMaxLength(1);
    addLabel(-1, "&Fixed parameters:", 7, 57, 80, 8);
    auto* list = addListBox(fixedListId, 7, 67, 200, 48);
    addButton(fixedEditId, "Edit...", 212, 67, 50, 14);
    addButton(fixedDeleteId, "Delete", 212, 84, 50, 14);
    addButton(fixedDuplicateId, "Duplicate...", 212, 101, 50, 14);
    addButton(fixedNewId, "New...", 267, 67, 56, 14);
    // New is not among the buttons handed over: it works without a selected row, while the other
    // three act on one.
    fixed_.attach(*this, list, {fixedEditId, fixedDeleteId, fixedDuplicateId}, fixedEditId);
    onCommand(fixedNewId, [this] { OnNewFixedParameter(); });
    onCommand(fixedEditId, [this] { OnEditFixedParameter(); });
    onCommand(fixedDuplicateId, [this] { OnDuplicateFixedParameter(); });
    onCommand(fixedDeleteId, [this] { fixed_.deleteSelected(); });
    addButton(IDOK, "OK", 273, 7, 50, 14, true);
    addButton(IDCANCEL, "Cancel", 273, 24, 50, 14);
}

bool CSabusRequestDialog::OnInitDialog()
{
    if (source_) {
        setControlText(tagId, source_->getTag());
        setControlText(nameId, source_->getTitle(target_ != nullptr));
        char opcode = source_->getOpcode();
        // Opcode 0 means that none is set and shows as an empty field. Otherwise the slice covers
        // the single local character.
        setControlText(opcodeId, opcode != 0 ? gstrSlice(&opcode, 1) : gstrSlice::empty);
        // Each row owns its own copy of the text, so changes to the list followed by Cancel leave
        // the request's parameters alone.
        for (int i = 0; i < source_->parameterCount(); ++i)
            fixed_.append(std::make_unique<gstr>(source_->getParameter(i)), source_->getParameter(i));
    }
    // For a new request the tag field stays empty and textChanged never fires, so the starting
    // state is set here.
    enableControl(IDOK, !controlText(tagId).isEmpty());
    if (!fillOwnFields()) {
        EndDialog(IDCANCEL);
        return false;
    }
    if (target_) {
        // defineTarget is skipped when there is a target, so a changed tag would have no effect.
        controlAs<QLineEdit>(tagId)->setReadOnly(true);
        focusControl(nameId);
    } else {
        setWindowTitle(toUiText(gstrSlice(stringTableText(newCaptionId_))));
        focusControl(tagId);
    }
    // As in MFC, false reports that the focus has already been set here.
    return false;
}

void CSabusRequestDialog::OnNewFixedParameter()
{
    CEditSabusFixedParameterDialog dialog(gstrSlice::empty, false, this);
    if (dialog.DoModal() == IDOK)
        fixed_.insertAfterSelected(std::make_unique<gstr>(dialog.text()), dialog.text());
}

void CSabusRequestDialog::OnEditFixedParameter()
{
    int row = fixed_.selected();
    if (row < 0)
        return;
    CEditSabusFixedParameterDialog dialog(*fixed_.at(row), true, this);
    if (dialog.DoModal() != IDOK)
        return;
    *fixed_.at(row) = dialog.text();
    // The shown row and the owned string are separate: OK stores the string, while the user sees
    // the row, so both are updated.
    fixed_.refreshRow(row, dialog.text());
}

void CSabusRequestDialog::OnDuplicateFixedParameter()
{
    gstr* selected = fixed_.selectedObject();
    if (!selected)
        return;
    // The dialog starts from the selected text, but its result goes into a new string, so the
    // selected row keeps its own.
    CEditSabusFixedParameterDialog dialog(*selected, false, this);
    if (dialog.DoModal() == IDOK)
        fixed_.insertAfterSelected(std::make_unique<gstr>(dialog.text()), dialog.text());
}

bool CSabusRequestDialog::checkOpcode()
{
    gstr opcode = controlText(opcodeId);
    // The length is tested first, as an empty field has no character to look at. A printable
    // character that isValidOpcode rejects gets the message for a reserved opcode instead.
    if (opcode.length() != 1 || !charClass::isPrintable(opcode[0]))
        return refuseField(opcodeId, enterOpcode);
    if (!gsabusRequest::isValidOpcode(opcode[0]))
        return refuseField(opcodeId, reservedOpcode);
    return true;
}

bool CSabusRequestDialog::defineTarget()
{
    gstr tag = controlText(tagId);
    // No message is needed, since OK is disabled while the tag is empty.
    if (tag.isEmpty())
        return false;
    target_ = station::requests().define(tag);
    if (!target_)
        return refuseField(tagId, tagTaken);
    return true;
}

void CSabusRequestDialog::OnOK()
{
    if (!checkOwnFields() || !checkOpcode())
        return;
    if (!target_ && !defineTarget())
        return;
    // With tag PUMP and title Main, leaving Main in the field calls nothing, while typing PUMP
    // stores an empty title.
    gstr name = controlText(nameId);
    // A name left as it was keeps a title that equals the tag.
    if (name != target_->getTitle(false))
        target_->setTitle(name == target_->getTag() ? gstrSlice::empty : gstrSlice(name));
    // Index 0 is valid because checkOpcode accepted exactly one character.
    target_->setOpcode(controlText(opcodeId)[0]);
    // Cleared first so that deleted rows disappear and the order follows the list.
    target_->clearParameters();
    for (int i = 0; i < fixed_.count(); ++i)
        target_->addParameter(*fixed_.at(i));
    storeOwnFields(*target_);
    // Comes after the common and the derived fields are stored, so it works on the final contents.
    target_->refreshReferences();
    CDialog::OnOK();
}
