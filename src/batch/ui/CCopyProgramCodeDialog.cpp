/*
 * Copies the code text of one program into others, replacing it or joining it before or after
 * their own. Both lists are filled with the same defined programs, each item carrying its
 * program's address, and a selection change in either list updates the three buttons. They all
 * lead to copyCode, which differs only in the placement it is given. It gathers the source and the
 * targets, asks before overwriting, writes the texts, then notifies the rest of the program and
 * marks the station as modified.
 */
#include "batch/ui/CCopyProgramCodeDialog.h"

#include "foundation/gmessageService.h"
#include "foundation/jhashIterator.h"
#include "foundation/messageBoxes.h"
#include "platform/collatedListItem.h"
#include "platform/selectedRows.h"
#include "platform/textCodec.h"
#include "scl/gsclProgram.h"
#include "scl/sclTables.h"
#include "scl/ui/CSclDoc.h"
#include "store/gstationState.h"
#include "store/stationNotifications.h"

#include <QListWidget>

namespace {

constexpr int existingCodeQuestion = 10266;
constexpr int copiedOne = 10199;
constexpr int copiedMany = 10138;
constexpr int modifiedOne = 10198;
constexpr int modifiedMany = 10137;
constexpr int programRole = Qt::UserRole;

void fill(QListWidget& list)
{
    jhashTypedIterator<gsclProgram> it(station::programs());
    gsclProgram* program = nullptr;
    while (it.get(program)) {
        if (!program->isDefined())
            continue;
        auto* item = new collatedListItem(toUiText(program->getTitle(true)));
        // The address travels with the item, so a row still leads to its own program after
        // sorting. It is a plain number without ownership: the program must exist for as long as
        // the list shows it.
        item->setData(programRole, QVariant::fromValue(reinterpret_cast<quintptr>(program)));
        list.addItem(item);
    }
    list.sortItems();
}

} // namespace

// The dialog is modal: the windows' text, given back once, stays what they
// show until the windows read the changed code again.
CCopyProgramCodeDialog::CCopyProgramCodeDialog(QWidget* parent) : CDialog(518, parent)
{
    // This has to come before copyCode reads any code, or text still held by the windows would be
    // left out of the copy.
    CSclGlobalDoc::writeBackAll();
    setWindowTitle("Copy Program Code");
    setDialogSize(300, 170);
    addLabel(-1, "&From:", 7, 7, 110, 8);
    from_ = addListBox(fromId, 7, 17, 110, 146);
    addButton(copyId, ">> C&opy >>", 123, 40, 54, 14);
    addButton(appendId, ">> &Append >>", 123, 60, 54, 14);
    addButton(prependId, ">> &Prepend >>", 123, 80, 54, 14);
    addLabel(-1, "&To:", 183, 7, 110, 8);
    to_ = addListBox(toId, 183, 17, 110, 126);
    to_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    addButton(IDCANCEL, "&Close", 243, 149, 50, 14);
    QObject::connect(from_, &QListWidget::itemSelectionChanged, this, [this] { updateButtons(); });
    QObject::connect(to_, &QListWidget::itemSelectionChanged, this, [this] { updateButtons(); });
    onCommand(copyId, [this] { copyCode(placement::replace); });
    onCommand(appendId, [this] { copyCode(placement::append); });
    onCommand(prependId, [this] { copyCode(placement::prepend); });
}

bool CCopyProgramCodeDialog::OnInitDialog()
{
    fill(*from_);
    fill(*to_);
    // Both lists start without a selection, so the three buttons start disabled until the user
    // picks a source and a target.
    from_->clearSelection();
    to_->clearSelection();
    updateButtons();
    return true;
}

gsclProgram* CCopyProgramCodeDialog::programAt(const QListWidget& list, int row)
{
    // QListWidget gives null for a row out of range, and that becomes a null program here.
    const QListWidgetItem* item = list.item(row);
    return item ? reinterpret_cast<gsclProgram*>(item->data(programRole).value<quintptr>()) : nullptr;
}

void CCopyProgramCodeDialog::updateButtons()
{
    bool enable = fromProgram() && !to_->selectedItems().isEmpty();
    for (int id : {copyId, appendId, prependId})
        enableControl(id, enable);
}

gsclProgram* CCopyProgramCodeDialog::fromProgram() const
{
    QList<QListWidgetItem*> selected = from_->selectedItems();
    return selected.isEmpty() ? nullptr : programAt(*from_, from_->row(selected.front()));
}

std::vector<gsclProgram*> CCopyProgramCodeDialog::targets() const
{
    std::vector<gsclProgram*> programs;
    std::vector<int> rows = selectedRowsOf(*to_);
    // Walks the rows backwards, so copyCode handles the lowest selected program first.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        programs.push_back(programAt(*to_, *row));
    return programs;
}

void CCopyProgramCodeDialog::copyCode(placement where)
{
    gsclProgram* from = fromProgram();
    std::vector<gsclProgram*> to = targets();
    if (!from || to.empty())
        return;
    // Only replacing loses existing code, so appending and prepending go ahead without a question.
    // Any answer but OK leaves before a single program has been changed.
    bool someHaveCode = std::any_of(to.begin(), to.end(), [](gsclProgram* p) { return !p->code().isEmpty(); });
    if (where == placement::replace && someHaveCode) {
        gstr question;
        question.loadString(existingCodeQuestion);
        if (messageService().messageBox(question, gbuttons::okCancel, gicon::warning, existingCodeQuestion)
            != ganswer::ok)
            return;
    }
    // The code is taken once: appending to the From program doubles it.
    gstr code(from->code().isNull() ? gstrSlice::empty : gstrSlice(from->code()));
    for (gsclProgram* target : to) {
        gstr result;
        if (where == placement::replace) {
            // Replacing a program's code with itself would change nothing.
            if (target == from)
                continue;
            result.assign(code);
        } else {
            // Null code counts as empty text, so a target without code ends up with just the
            // copied code.
            gstrSlice own = target->code().isNull() ? gstrSlice::empty : gstrSlice(target->code());
            // With copied code X and own code Y, append gives YX and prepend gives XY. If the
            // source is also a target, it becomes XX, and the other targets still get a single X
            // because the text was taken before the loop.
            result.assign(where == placement::append ? own : gstrSlice(code));
            result.append(where == placement::append ? gstrSlice(code) : own);
        }
        target->setCode(result);
    }
    // Sent once after the loop, when every target has its new code, rather than once per program.
    notifyProgramTextsReplaced();
    int count = static_cast<int>(to.size());
    bool copied = where == placement::replace;
    // Picks singular or plural and the verb: one replaced program gives 10199, three appended ones
    // give 10137.
    int id = count == 1 ? (copied ? copiedOne : modifiedOne) : (copied ? copiedMany : modifiedMany);
    informationBox(gstr().format(id, count), id);
    stationState().modified = 1;
}
