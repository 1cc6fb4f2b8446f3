/*
 * Lets the user edit arguments apart from their call: fill copies them out of the call into rows,
 * addNew and editSelected change the rows through dialogs, and storeInto writes them back. Until
 * storeInto runs, the call is unchanged. A row owns its argument, so deleting the row frees it,
 * and a row number holds only until the next insertion or removal.
 */
#include "scl/ui/argumentRows.h"

#include "platform/collatedListItem.h"
#include "platform/dialogResults.h"
#include "platform/modalRun.h"
#include "platform/selectedRows.h"
#include "platform/textCodec.h"
#include "scl/argumentOrder.h"
#include "scl/gprocessorCall.h"
#include "scl/gprogramArgument.h"
#include "scl/ui/CSelectArgumentTypeDialog.h"
#include "scl/ui/editProgramArgument.h"

#include <vector>

namespace {

constexpr int sameNameQuestion = 10227;

class argumentItem final : public collatedListItem {
public:
    // The base class is initialised first, so the description is read before the pointer moves
    // into the member. The text is made just here, so a changed argument needs a new item to show
    // it.
    explicit argumentItem(std::unique_ptr<gprogramArgument> argument)
        : collatedListItem(toUiText(describeProgramArgument(*argument))), argument_(std::move(argument))
    {
    }

    gprogramArgument& argument() const { return *argument_; }

private:
    std::unique_ptr<gprogramArgument> argument_;
};

argumentItem* itemAt(const QListWidget& list, int row) { return static_cast<argumentItem*>(list.item(row)); }

} // namespace

void argumentRows::fill(const gprocessorCall& call)
{
    for (int i = call.argumentCount() - 1; i >= 0; --i) {
        if (const gprogramArgument* argument = call.getArgument(i))
            addRow(std::make_unique<gprogramArgument>(*argument));
    }
}

int argumentRows::selectedRow() const
{
    return selectedRowOf(list_);
}

const gprogramArgument& argumentRows::argumentAt(int row) const { return itemAt(list_, row)->argument(); }

int argumentRows::addRow(std::unique_ptr<gprogramArgument> argument)
{
    auto* item = new argumentItem(std::move(argument));
    list_.addItem(item);
    // In a sorted list the new row can land anywhere, so its position is looked up after the
    // insertion.
    return list_.row(item);
}

int argumentRows::sameNameRow(const gprogramArgument& argument, int except) const
{
    for (int row = 0; row < list_.count(); ++row) {
        if (row != except && argumentAt(row).hasSameName(argument))
            return row;
    }
    return -1;
}

bool argumentRows::askReplace() const
{
    return messageBox(sameNameQuestion, gbuttons::okCancel) == ganswer::ok;
}

bool argumentRows::addNew()
{
    CSelectArgumentTypeDialog type(&owner_);
    if (type.DoModal() != IDOK)
        return false;
    auto argument = std::make_unique<gprogramArgument>(type.argumentType());
    int replaced = -1;
    // Cancel at the question goes round again, and the editor opens with the values just entered,
    // which argument still holds.
    for (;;) {
        if (!editProgramArgument(*argument, &owner_))
            return false;
        replaced = sameNameRow(*argument, -1);
        if (replaced < 0 || askReplace())
            break;
    }
    // Removed before the insertion, which could shift the row number found above.
    if (replaced >= 0)
        delete list_.takeItem(replaced);
    int row = addRow(std::move(argument));
    list_.setCurrentRow(row);
    return true;
}

bool argumentRows::editSelected()
{
    int row = selectedRow();
    if (row < 0)
        return false;
    gprogramArgument& argument = itemAt(list_, row)->argument();
    // The editor writes into the row's own argument after OK, so this copy is needed to undo an
    // earlier round when a later one is cancelled.
    const gprogramArgument before = argument;
    for (;;) {
        if (!editProgramArgument(argument, &owner_)) {
            argument = before;
            return false;
        }
        QListWidgetItem* edited = list_.item(row);
        bool keptOther = false;
        for (int other = sameNameRow(argument, row); other >= 0; other = sameNameRow(argument, row)) {
            if (!askReplace()) {
                keptOther = true;
                break;
            }
            delete list_.takeItem(other);
            // Removing a row above moves the edited one up: with the edited row at 5 and the
            // duplicate at 2, row becomes 4.
            row = list_.row(edited);
        }
        if (!keptOther)
            break;
    }
    // Copied first, because deleting the item frees the argument that the reference points to.
    auto copy = std::make_unique<gprogramArgument>(argument);
    delete list_.takeItem(row);
    list_.setCurrentRow(addRow(std::move(copy)));
    return true;
}

void argumentRows::removeRow(int row) { delete list_.takeItem(row); }

void argumentRows::storeInto(gprocessorCall& call) const
{
    std::vector<const gprogramArgument*> rows;
    for (int row = list_.count() - 1; row >= 0; --row)
        rows.push_back(&argumentAt(row));
    // The pointers still belong to the rows; call is both the target and the source of the order.
    setArgumentsInOrderOf(call, rows, call);
}
