/*
 * Lets the user pick a tag, a mask and, on the message side, a reply for one entry of the working
 * response table. The combo rows carry object pointers, which OnOK reads back and hands to the
 * entry in a single set call. A null target_ makes OnOK define a new entry first, while an
 * existing one keeps its tag. The command table is only read, to list the possible replies.
 */
#include "legacy/ui/CEditLegacyResponseDialog.h"

#include "foundation/jhashIterator.h"
#include "legacy/glegacyMask.h"
#include "legacy/legacyTables.h"
#include "platform/modalRun.h"
#include "resources/stringTable.h"
#include "shell/CAutoWidthCombo.h"
#include "shell/objectItems.h"
#include "shell/sortedObjectItems.h"

#include <QLineEdit>

namespace {

constexpr int responseTemplate = 548;
constexpr int messageTemplate = 695;
constexpr int noneText = 10223;
constexpr int tagTaken = 10946;
constexpr int noMasks = 10947;

} // namespace

CEditLegacyResponseDialog::CEditLegacyResponseDialog(const glegacyCommandTable& commands,
                                                     glegacyResponseTable& responses, bool messageSide,
                                                     glegacyResponse* source, glegacyResponse* target,
                                                     QWidget* parent)
    : CDialog(messageSide ? messageTemplate : responseTemplate, parent), commands_(commands), responses_(responses),
      messageSide_(messageSide), source_(source), target_(target)
{
    setWindowTitle(messageSide ? QStringLiteral("Edit Message") : QStringLiteral("Edit Response"));
    setDialogSize(250, messageSide ? 64 : 46);
    addLabel(-1, "&Tag:", 7, 9, 40, 8);
    addEdit(tagId, 50, 7, 137, 12);
    addLabel(-1, "&Mask:", 7, 27, 40, 8);
    addControl(maskId, new CAutoWidthCombo, 50, 25, 137, 14);
    if (messageSide) {
        addLabel(-1, "&Reply:", 7, 45, 40, 8);
        addControl(replyId, new CAutoWidthCombo, 50, 43, 137, 14);
    }
    addButton(IDOK, "OK", 193, 7, 50, 14, true);
    addButton(IDCANCEL, "Cancel", 193, 24, 50, 14);
    QObject::connect(controlAs<QLineEdit>(tagId), &QLineEdit::textChanged, this,
                     [this] { enableControl(IDOK, !controlText(tagId).isEmpty()); });
}

bool CEditLegacyResponseDialog::OnInitDialog()
{
    if (messageSide_)
        fillReplies();
    if (source_)
        setControlText(tagId, source_->getName());
    // An entry cannot be completed without a mask, so the dialog closes before the user can type
    // anything. The fill also has to precede OnOK, which takes the mask from the current row.
    if (!fillMasks()) {
        messageBox(noMasks, gbuttons::ok);
        EndDialog(IDCANCEL);
        return false;
    }
    if (target_) {
        controlAs<QLineEdit>(tagId)->setReadOnly(true);
        focusControl(maskId);
    } else {
        setWindowTitle(messageSide_ ? QStringLiteral("New Message") : QStringLiteral("New Response"));
        focusControl(tagId);
    }
    // Covers New, where the tag field was never set and no textChanged signal has adjusted the
    // button.
    enableControl(IDOK, !controlText(tagId).isEmpty());
    return false;
}

void CEditLegacyResponseDialog::fillReplies()
{
    auto& combo = *controlAs<QComboBox>(replyId);
    jhashTypedIterator<glegacyCommand> it(commands_);
    glegacyCommand* command = nullptr;
    while (it.get(command)) {
        // Commands and replies share one table, so the kind decides which of them a message may
        // send back.
        if (command->getKind() == glegacyCommand::reply)
            insertSortedItem(combo, command->getName(), command);
    }
    int selected = -1;
    // The search runs before the "none" row goes in, so selected counts the reply rows alone and
    // the "none" text cannot be matched.
    if (source_ && !source_->getReplyName().isNull())
        selected = findItemText(combo, source_->getReplyName());
    insertItemAt(combo, 0, stringTableText(noneText), nullptr);
    // The row inserted at 0 moves each reply down by one: a reply found at 2 is now at 3. Not
    // found (-1) selects row 0, no reply.
    combo.setCurrentIndex(selected < 0 ? 0 : selected + 1);
}

bool CEditLegacyResponseDialog::fillMasks()
{
    auto& combo = *controlAs<QComboBox>(maskId);
    sortedObjectItems listed;
    jhashTypedIterator<glegacyMask> it(station::legacyMasks());
    glegacyMask* mask = nullptr;
    while (it.get(mask)) {
        if (mask->isDefined())
            listed.add(mask->getTitle(true), mask);
    }
    listed.appendTo(combo);
    if (combo.count() == 0)
        return false;
    // Matched by pointer, not by title. New, or a source whose mask is not listed, falls back to
    // the first row, which exists because the empty case has returned.
    int selected = source_ ? findItemObject(combo, source_->getMask()) : -1;
    combo.setCurrentIndex(selected < 0 ? 0 : selected);
    return true;
}

void CEditLegacyResponseDialog::OnOK()
{
    if (!target_) {
        // Responses and messages are defined in the same table, so a tag has to be free on both
        // sides, not just in the list the user came from.
        target_ = responses_.define(controlText(tagId));
        if (!target_)
            return (void)refuseField(tagId, tagTaken);
    }
    // The marker tells a plain response from a message without a reply, whose counterpart is null.
    glegacyCommand* counterpart = glegacyResponse::responseMarker();
    if (messageSide_) {
        const auto& replies = *controlAs<QComboBox>(replyId);
        // The "none" row carries a null object, which becomes "no reply" without a special case.
        // The cast relies on fillReplies having stored glegacyCommand pointers.
        counterpart = static_cast<glegacyCommand*>(itemObject(replies, replies.currentIndex()));
    }
    const auto& masks = *controlAs<QComboBox>(maskId);
    target_->set(static_cast<glegacyMask*>(itemObject(masks, masks.currentIndex())), counterpart);
    EndDialog(IDOK);
}
