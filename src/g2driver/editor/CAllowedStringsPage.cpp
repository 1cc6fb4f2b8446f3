/*
 * A child page that edits a set of gregexp patterns through a sorted list box. rows_ and the list
 * box must agree index by index: additions go through addRow, and removals take the same row out
 * of both. create builds the controls, keeps a copy of the patterns in given_ and fills the rows;
 * the button handlers then change them by way of CRegexpEntryDialog, and collect hands the result
 * back. create must come first, since the other steps find the list box by its id.
 */
#include "g2driver/editor/CAllowedStringsPage.h"

#include "formats/ui/CRegexpEntryDialog.h"
#include "platform/modalRun.h"
#include "platform/sortedItems.h"
#include "platform/textCodec.h"

#include <QListWidget>
#include <QPushButton>
#include <algorithm>

namespace {

constexpr int noStringMessage = 10067;
constexpr int newAllowedStringTitle = 10436;

gstr rowText(const gregexp& pattern)
{
    gstr text("");
    pattern.toString(text, true);
    return text;
}

// The order of a sorted list box: that of the lists of station objects.
bool sortsBefore(const gstr& a, const gstr& b) { return compareListed(a, b, listOrder::collated) < 0; }

} // namespace

void CAllowedStringsPage::create(CDialog& parent, int placeholderId, const std::vector<gregexp>* patterns,
                                 bool registerSource)
{
    beginPage(registerSource ? 815 : 805, 286, height);
    addLabel(-1, "&Allowed strings:", 0, 0, 100, 8);
    // Two rows of two buttons beside a short list: a register dialog that
    // shows the page below a data location must still fit a small screen,
    // and the list scrolls when the strings outnumber its rows.
    auto* list = addListBox(listId, 0, 10, 150, height - 10);
    // These three act on a selected row, so they start disabled; New needs none.
    addButton(editId, "Edit...", 156, 10, 60, 14)->setEnabled(false);
    addButton(deleteId, "Delete", 222, 10, 60, 14)->setEnabled(false);
    addButton(duplicateId, "Duplicate...", 156, 26, 60, 14)->setEnabled(false);
    addButton(newId, "New...", 222, 26, 60, 14);
    onCommand(newId, [this] { onNew(); });
    onCommand(editId, [this] { onEdit(); });
    onCommand(duplicateId, [this] { onDuplicate(); });
    onCommand(deleteId, [this] { onDelete(); });
    QObject::connect(list, &QListWidget::itemSelectionChanged, this, [this] {
        // fillingRows_ keeps the selections that create makes while filling from enabling the
        // buttons.
        if (!fillingRows_ && selectedRow() >= 0)
            enableButtons(true);
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, this, [this] { onEdit(); });
    placeOver(parent, placeholderId);
    if (!patterns)
        return;
    given_ = *patterns;
    fillingRows_ = true;
    // Each added row is selected in turn, so going backwards leaves the row of the first given
    // pattern selected.
    for (auto it = patterns->rbegin(); it != patterns->rend(); ++it)
        selectItem(listId, addRow(std::make_unique<gregexp>(*it)));
    fillingRows_ = false;
}

bool CAllowedStringsPage::collect(std::vector<gregexp>& patterns)
{
    if (rows_.empty()) {
        messageBox(noStringMessage, gbuttons::ok, gicon::warning);
        return false;
    }
    std::vector<gregexp> shown;
    for (const auto& row : rows_)
        shown.push_back(*row);
    // The comparison ignores order but counts duplicates. Patterns given as b, a and shown as a, b
    // count as unchanged and go back as b, a; so does a list where a string was added and deleted
    // again.
    bool unchanged = std::is_permutation(shown.begin(), shown.end(), given_.begin(), given_.end());
    const std::vector<gregexp>& kept = unchanged ? given_ : shown;
    patterns.clear();
    patterns.insert(patterns.end(), kept.begin(), kept.end());
    return true;
}

int CAllowedStringsPage::addRow(std::unique_ptr<gregexp> pattern)
{
    gstr text = rowText(*pattern);
    int at = 0;
    // Stops at the first row that the new text sorts before, so equal texts land behind those
    // already there: with rows a, b, b a new b goes to index 3.
    while (at < static_cast<int>(rows_.size()) && !sortsBefore(text, rowText(*rows_[at])))
        ++at;
    rows_.insert(rows_.begin() + at, std::move(pattern));
    controlAs<QListWidget>(listId)->insertItem(at, toUiText(text));
    return at;
}

int CAllowedStringsPage::selectedRow() const { return selectedItem(listId); }

void CAllowedStringsPage::onNew()
{
    CRegexpEntryDialog entry(CRegexpEntryDialog::allowedStringTemplate, newAllowedStringTitle, nullptr, nullptr, this);
    if (entry.DoModal() != IDOK)
        return;
    selectItem(listId, addRow(entry.takePattern()));
    enableButtons(true);
}

void CAllowedStringsPage::onEdit()
{
    int row = selectedRow();
    if (row < 0)
        return;
    gregexp* pattern = rows_[row].get();
    CRegexpEntryDialog entry(CRegexpEntryDialog::allowedStringTemplate, newAllowedStringTitle, pattern, pattern,
                             this);
    if (entry.DoModal() != IDOK)
        return;
    // The row is taken out and filed again because its changed text may sort elsewhere. Moving the
    // pattern out first means that erase destroys only an empty pointer.
    std::unique_ptr<gregexp> changed = std::move(rows_[row]);
    rows_.erase(rows_.begin() + row);
    // takeItem passes ownership of the item to the caller, so it has to be deleted here.
    delete controlAs<QListWidget>(listId)->takeItem(row);
    selectItem(listId, addRow(std::move(changed)));
}

void CAllowedStringsPage::onDuplicate()
{
    int row = selectedRow();
    if (row < 0)
        return;
    CRegexpEntryDialog entry(CRegexpEntryDialog::allowedStringTemplate, newAllowedStringTitle, rows_[row].get(),
                             nullptr, this);
    if (entry.DoModal() != IDOK)
        return;
    selectItem(listId, addRow(entry.takePattern()));
}

void CAllowedStringsPage::onDelete()
{
    int row = selectedRow();
    if (row < 0)
        return;
    rows_.erase(rows_.begin() + row);
    delete controlAs<QListWidget>(listId)->takeItem(row);
    if (rows_.empty()) {
        // The selection handler only ever enables the buttons, so they are turned off here once no
        // row is left.
        enableButtons(false);
        return;
    }
    // Selects the row that moved up into the gap, or the new last one: deleting row 0 of 3 selects
    // 0, deleting row 2 selects 1.
    selectItem(listId, row < static_cast<int>(rows_.size()) ? row : static_cast<int>(rows_.size()) - 1);
}

void CAllowedStringsPage::enableButtons(bool enable)
{
    for (int id : {editId, deleteId, duplicateId})
        enableControl(id, enable);
}
