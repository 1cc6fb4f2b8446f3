/*
 * Runs the shared workings of the batch list dialogs. The constructor lays out the controls from
 * the spec, and OnInitDialog loads the settings and fills the list. Each operation reads the find
 * options afresh, works on the selected rows or the whole list, and calls virtual hooks where a
 * derived dialog adds its part. Changes to rows are repeated in the main frame's list when there
 * is one, so that both show the same objects. Buttons are re-evaluated after each operation and
 * whenever the find text, selection or scopes change.
 */
#include "batch/ui/CBatchListDialog.h"

#include "platform/settingsStore.h"
#include "shell/CObjectListCtrl.h"
#include "shell/CSelectDialog.h"
#include "shell/mainWindow.h"
#include "shell/objectListSelection.h"
#include "store/gstationState.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <algorithm>

namespace {

// The right column is wide enough for the longest scope, "Parameters of
// serial objects in sources"; the list takes the rest, or as much as a
// dialog's own rows under it need.
constexpr int rightWidth = 159;
constexpr int leastListWidth = 160;
constexpr int leastHeight = 200;

} // namespace

// The spec is copied, but the kind is held by reference and must outlive the dialog.
CBatchListDialog::CBatchListDialog(const batchDialogSpec& spec, const gbatchKind& kind, QWidget* parent)
    : CDialog(spec.templateId, parent), spec_(spec), kind_(kind)
{
    setWindowTitle(QString::fromLatin1(spec.title));
    buildControls();
}

void CBatchListDialog::buildControls()
{
    int listWidth = std::max(leastListWidth, spec_.ownRowsWidth);
    int rightX = 7 + listWidth + 7;
    addLabel(-1, "&Find:", rightX, 7, rightWidth, 8);
    auto* find = addEdit(findId, rightX, 17, rightWidth, 12);
    addLabel(-1, "&Replace with:", rightX, 33, rightWidth, 8);
    addEdit(replaceId, rightX, 43, rightWidth, 12);
    addCheckBox(matchCaseId, "&Match case", rightX, 60, 65, 10);
    addCheckBox(wholeWordId, "Whole &word", rightX + 70, 60, 70, 10);
    int scopes = static_cast<int>(spec_.scopes.size());
    // Each scope takes 12 units and the Set all row 18. Four scopes without that row give 64, so
    // the buttons start at 144 and the height comes to exactly 200.
    int groupHeight = 16 + 12 * scopes + (spec_.setAndClearAll ? 18 : 0);
    addGroupBox(-1, "Apply changes to", rightX, 74, rightWidth, groupHeight);
    for (int i = 0; i < scopes; ++i) {
        const batchScope& s = spec_.scopes[static_cast<size_t>(i)];
        auto* box = addCheckBox(s.id, s.label, rightX + 6, 86 + 12 * i, rightWidth - 12, 10);
        // updateButtons reads list_, which is created further down, so no box may be toggled
        // before buildControls has finished.
        QObject::connect(box, &QCheckBox::toggled, this, [this] { updateButtons(); });
    }
    if (spec_.setAndClearAll) {
        int y = 88 + 12 * scopes;
        addButton(setAllId, "Set all", rightX + 6, y, 60, 14);
        addButton(clearAllId, "Clear all", rightX + 72, y, 60, 14);
        onCommand(setAllId, [this] { setAllScopes(true); });
        onCommand(clearAllId, [this] { setAllScopes(false); });
    }
    int y = 74 + groupHeight + 6;
    // The two columns are 78 units wide with a gap of 3; secondX is counted from the right edge so
    // that they end flush with the edits.
    int buttonWidth = (rightWidth - 3) / 2;
    int secondX = rightX + rightWidth - buttonWidth;
    addButton(findTagsId, "Find All &Tags", rightX, y, buttonWidth, 14, true);
    addButton(replaceAllId, "Replace &All", secondX, y, buttonWidth, 14);
    addButton(duplicateId, "&Duplicate", rightX, y + 18, buttonWidth, 14);
    addButton(deleteAllId, "Delete All", secondX, y + 18, buttonWidth, 14);
    addButton(IDCANCEL, "&Close", secondX, y + 36, buttonWidth, 14);
    int height = std::max(y + 56, leastHeight);
    int ownRows = spec_.ownRowsHeight > 0 ? spec_.ownRowsHeight + 6 : 0;
    // The dialog's own rows end 4 units above the bottom. With a height of 200 and rows of 30 they
    // start at 166, while the list, 140 high from 17, ends at 157.
    extraTop_ = height - 4 - spec_.ownRowsHeight;
    addLabel(-1, spec_.listLabel, 7, 7, listWidth, 8);
    list_ = addControl(listId, new CObjectListCtrl, 7, 17, listWidth, height - 24 - ownRows);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDialogSize(rightX + rightWidth + 7, height);

    QObject::connect(find, &QLineEdit::textChanged, this, [this] { updateButtons(); });
    QObject::connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { updateButtons(); });
    onCommand(findTagsId, [this] { OnFindAllTags(); });
    onCommand(replaceAllId, [this] { OnReplaceAll(); });
    onCommand(duplicateId, [this] { OnDuplicate(); });
    onCommand(deleteAllId, [this] { OnDeleteAll(); });
}

bool CBatchListDialog::OnInitDialog()
{
    loadSettings();
    list_->setUpColumns();
    list_->restoreColumns(spec_.listSection);
    fillList();
    list_->clearSelection();
    // Comes last because the buttons depend on the loaded texts and scopes, the filled rows and
    // the cleared selection.
    updateButtons();
    return true;
}

// The main frame's window of the same objects, filled from the same table
// and told of every change to them, holds the orders of them it sorted: in
// either column, whichever the window shows, each sorted once for both.
// Only without them are the objects gathered and sorted here.
void CBatchListDialog::fillList()
{
    CObjectListCtrl* frame = frameList();
    if (frame && list_->fillShared(*frame))
        return;
    list_->fillSorted(kind_.objects());
}

// Close carries IDCANCEL too, so leaving by that button also means the settings and column layout
// are stored. There is no separate path that discards them.
void CBatchListDialog::OnCancel()
{
    saveSettings();
    list_->saveColumns(spec_.listSection);
    EndDialog(IDCANCEL);
}

void CBatchListDialog::loadSettings()
{
    setControlText(findId, profileString(section, "FindText", ""));
    setControlText(replaceId, profileString(section, "ReplaceText", ""));
    // Both matching options start out on when no setting has been stored.
    setChecked(wholeWordId, profileInt(section, "MatchWord", 1) != 0);
    setChecked(matchCaseId, profileInt(section, "MatchCase", 1) != 0);
    for (const batchScope& s : spec_.scopes)
        setChecked(s.id, profileInt(section, s.setting, s.defaultValue) != 0);
}

void CBatchListDialog::saveSettings()
{
    writeProfileString(section, "FindText", controlText(findId));
    writeProfileString(section, "ReplaceText", controlText(replaceId));
    writeProfileInt(section, "MatchWord", isChecked(wholeWordId) ? 1 : 0);
    writeProfileInt(section, "MatchCase", isChecked(matchCaseId) ? 1 : 0);
    for (const batchScope& s : spec_.scopes)
        writeProfileInt(section, s.setting, isChecked(s.id) ? 1 : 0);
}

gbatchFind CBatchListDialog::currentFind() const
{
    // The values follow the field order of gbatchFind, wholeWord before matchCase. Swapping the
    // two flags would still compile.
    return {controlText(findId), controlText(replaceId), isChecked(wholeWordId), isChecked(matchCaseId)};
}

bool CBatchListDialog::anyScopeChecked() const
{
    return std::any_of(spec_.scopes.begin(), spec_.scopes.end(),
                       [this](const batchScope& s) { return isChecked(s.id); });
}

bool CBatchListDialog::anyRowSelected() const { return list_->selectionModel()->hasSelection(); }

void CBatchListDialog::updateButtons()
{
    bool rows = anyRowSelected();
    bool find = !findTextEmpty();
    // Finding needs rows but no selection, since it makes the selection itself. The other
    // operations work on selected rows, and deleting needs no find text.
    enableControl(findTagsId, list_->rowCount() > 0 && find);
    enableControl(deleteAllId, rows);
    enableControl(duplicateId, rows && find);
    enableControl(replaceAllId, rows && find && anyScopeChecked());
}

void CBatchListDialog::setAllScopes(bool checked)
{
    for (const batchScope& s : spec_.scopes)
        setChecked(s.id, checked);
    updateButtons();
}

std::vector<gtitledObject*> CBatchListDialog::selectedObjects() const
{
    return list_->selectedObjects();
}

// The leading :: picks the free function; without it the name lookup would stop at this member,
// which takes no list argument.
void CBatchListDialog::selectObjects(const std::vector<gtitledObject*>& objects)
{
    ::selectObjects(*list_, objects);
}

// Looked up anew at each call and null when there is no main window or no list window for the
// type, so callers must test the result.
CObjectListCtrl* CBatchListDialog::frameList() const
{
    mainWindow* frame = theMainWindow();
    CSelectDialog* window = frame ? frame->listWindowAt(spec_.window) : nullptr;
    return window ? &window->list() : nullptr;
}

void CBatchListDialog::OnFindAllTags()
{
    gbatchFind find = currentFind();
    // Only tags are searched here; the scope boxes have no say.
    int count = selectRowsWhoseTag(*list_, [&find](const gstrSlice& tag) { return find.isIn(tag); });
    list_->ensureSelectionVisible();
    reportFound(kind_.texts(), count, find.find);
    updateButtons();
}

void CBatchListDialog::OnReplaceAll()
{
    if (!gatherChange())
        return;
    gbatchFind find = currentFind();
    bool names = isChecked(namesId);
    // Taken once before the loop, so the row updates and the later hook get the same objects that
    // were changed.
    std::vector<gtitledObject*> processed = selectedObjects();
    gstr log("");
    int total = 0;
    for (gtitledObject* object : processed) {
        // A displayed name that fell back to the tag can be changed too; a
        // title lent for that and left as the tag is taken back. Any other
        // title is the change's own business: one the file gave equal to the
        // tag stays unless a replacement made it so.
        bool lent = names && !object->hasTitle();
        if (lent)
            object->setTitle(object->getTag());
        // The null table tells applyChange that it changes a station object in place and not a new
        // copy.
        total += applyChange(*object, find, log, nullptr);
        // An untitled object PUMP1 is lent the title PUMP1. Replacing PUMP by VALVE leaves the
        // title VALVE1, which stays; without a match the title still equals the tag and is cleared
        // again.
        if (lent && object->getTitle(false) == object->getTag())
            object->setTitle(gstrSlice::empty);
    }
    showLog(log);
    reportReplaced(kind_.texts(), total, find.find);
    if (total > 0)
        stationState().modified = 1;
    if (names && total > 0) {
        for (CObjectListCtrl* list : {list_, frameList()}) {
            if (!list)
                continue;
            list->renameObjectRows(processed);
            // Changed names can upset only an order by name, so a list sorted by tag is not sorted
            // again.
            if (!list->sortByTag())
                list->sort();
        }
        list_->ensureSelectionVisible();
    }
    // Called even when nothing was replaced; an override that cares must look at total.
    afterReplace(processed, total, names);
    updateButtons();
}

void CBatchListDialog::OnDuplicate()
{
    if (!gatherChange())
        return;
    gbatchFind find = currentFind();
    // The copies are changed before addCopies brings them into the station, and applyChange gets
    // their table so that it can tell them from station objects.
    gbatchCopies copies = copyObjects(kind_, selectedObjects(), find, isChecked(namesId));
    if (changesCopies()) {
        for (gtitledObject* copy : copies.order)
            applyChange(*copy, find, copies.log, copies.table.get());
    }
    std::vector<gtitledObject*> added = addCopies(kind_, copies);
    if (!added.empty()) {
        list_->insertObjects(added);
        list_->sort();
        // Selecting the new objects makes them the target of the next operation.
        selectObjects(added);
        list_->ensureSelectionVisible();
        if (CObjectListCtrl* frame = frameList()) {
            frame->insertObjects(added);
            frame->sort();
        }
    }
    afterDuplicate(added);
    updateButtons();
}

void CBatchListDialog::OnDeleteAll()
{
    std::vector<gtitledObject*> selected = selectedObjects();
    if (selected.empty() || !confirmDelete(kind_.texts(), static_cast<int>(selected.size())))
        return;
    // Which objects go is settled before anything refers to them less, so
    // that a kept object keeps every reference to it.
    std::vector<gtitledObject*> going = deletableOf(std::vector<gtitledObject*>(selected.rbegin(), selected.rend()));
    // The objects come from the bottom row up, because the selection was handed over reversed.
    // They still exist and still have their rows at this point.
    beforeDelete(going);
    CObjectListCtrl* frame = frameList();
    // Rows go from both lists before the objects are destroyed, so that no row is left pointing at
    // a deleted object.
    list_->deleteObjectRows(going);
    if (frame)
        frame->deleteObjectRows(going);
    for (gtitledObject* object : going)
        destroyObject(object);
    int deleted = static_cast<int>(going.size());
    if (deleted > 0) {
        if (frame && frame->rowCount() > 0) {
            // Gives the main frame's list a current row again when the deletion took its selected
            // one.
            if (frame->getSelectedIndex() < 0)
                frame->selectRow(0);
            frame->ensureSelectionVisible();
        }
        stationState().modified = 1;
    }
    updateButtons();
    // A selection that is left stands for objects that were kept. With five selected and two of
    // them in use, three go and reportKept is told 3.
    if (anyRowSelected())
        reportKept(kind_.texts(), deleted);
    afterDelete(deleted);
}

void CBatchListDialog::afterReplace(const std::vector<gtitledObject*>&, int, bool) {}

void CBatchListDialog::afterDuplicate(const std::vector<gtitledObject*>&) {}

std::vector<gtitledObject*> CBatchListDialog::deletableOf(const std::vector<gtitledObject*>& selected)
{
    std::vector<gtitledObject*> going;
    for (gtitledObject* object : selected) {
        // The use check is skipped altogether when the dialog does not keep objects in use.
        if (!keepsObjectsInUse() || !kind_.isInUse(*object))
            going.push_back(object);
    }
    return going;
}

void CBatchListDialog::beforeDelete(const std::vector<gtitledObject*>&) {}

// An override replaces both steps, so it must itself take the object out of the table and delete
// it.
void CBatchListDialog::destroyObject(gtitledObject* object)
{
    kind_.stationTable().remove(object);
    delete object;
}

void CBatchListDialog::afterDelete(int) {}
