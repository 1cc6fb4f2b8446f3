/*
 * Edits pairs of a source value and an object value in a two-column list and writes them back to
 * the caller's map on OK. OnInitDialog copies the map into list lines, and from then on the lines
 * are the working state. The entry dialog asks its owner which source values are free or taken,
 * but only the owner changes lines, once the entry dialog has ended with IDOK. Adding and
 * modifying first drop a line that already holds the new source value, then insertEntry puts the
 * new line at its place in the sort order.
 */
#include "g2driver/editor/CDriverValueMapDialog.h"

#include "platform/modalRun.h"
#include "platform/settingsStore.h"
#include "platform/textCodec.h"
#include "shell/CSpinEdit.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace {

constexpr const char* settingsSection = "Dialogs\\Edit G2Driver";
constexpr int sourceColumnText = 10665;
constexpr int objectColumnText = 10666;
constexpr int replaceQuestion = 10667;
constexpr int enterSource = 10668;
constexpr int enterObject = 10669;
constexpr int changeCaption = 10670;
// The number is kept beside the displayed text, so sorting and searching read it back without
// parsing.
constexpr int valueRole = Qt::UserRole;

uint32_t itemValue(const QTreeWidgetItem* item, int column)
{
    return item->data(column, valueRole).value<uint32_t>();
}

// Two lines compare by their values taken as signed 32-bit numbers, so
// 4294967295 comes before 1. Their difference would wrap for values far
// apart and order nothing.
bool before(uint32_t a, uint32_t b) { return static_cast<int32_t>(a) < static_cast<int32_t>(b); }

// A line showing both values, each kept as the line's data.
QTreeWidgetItem* makeItem(uint32_t source, uint32_t object)
{
    auto* item = new QTreeWidgetItem({QString::number(source), QString::number(object)});
    item->setData(0, valueRole, QVariant::fromValue(source));
    item->setData(1, valueRole, QVariant::fromValue(object));
    return item;
}

} // namespace

// The map is held by reference and must outlive the dialog: OnInitDialog reads it and OnOK refills
// it.
CDriverValueMapDialog::CDriverValueMapDialog(gsortedList<gvalueMapEntry>& map, QWidget* parent)
    : CDialog(templateId, parent), map_(map)
{
    setWindowTitle(QStringLiteral("Edit Value Map"));
    setDialogSize(220, 130);
    auto* list = new QTreeWidget;
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setColumnCount(2);
    list->setHeaderLabels(
        {toUiText(gstr().loadString(sourceColumnText)), toUiText(gstr().loadString(objectColumnText))});
    addControl(listId, list, 7, 7, 150, 116);
    addButton(IDOK, "OK", 163, 7, 50, 14, true);
    addButton(IDCANCEL, "Cancel", 163, 24, 50, 14);
    addButton(addId, "&Add...", 163, 58, 50, 14);
    addButton(modifyId, "&Modify...", 163, 75, 50, 14);
    addButton(removeId, "&Remove", 163, 92, 50, 14);
}

CDriverValueMapDialog::~CDriverValueMapDialog()
{
    // Without OnInitDialog the columns never got their stored widths, and writing them here would
    // overwrite the settings. After opening, Cancel stores them just as OK does.
    if (!opened_)
        return;
    auto* list = controlAs<QTreeWidget>(listId);
    writeProfileInt(settingsSection, "ValueMapSortColumn", sortColumn_);
    writeProfileInt(settingsSection, "ValueMapColumn1", list->columnWidth(0));
    writeProfileInt(settingsSection, "ValueMapColumn2", list->columnWidth(1));
}

bool CDriverValueMapDialog::OnInitDialog()
{
    opened_ = true;
    auto* list = controlAs<QTreeWidget>(listId);
    int client = list->viewport()->width();
    // With no stored widths the columns share the viewport, and the first takes the odd pixel: 301
    // gives 151 and 150.
    list->setColumnWidth(0, profileInt(settingsSection, "ValueMapColumn1", client - client / 2));
    list->setColumnWidth(1, profileInt(settingsSection, "ValueMapColumn2", client / 2));
    int column = profileInt(settingsSection, "ValueMapSortColumn", 0);
    // A stored number other than 1 falls back to the source column, so sortColumn_ is a valid
    // column index from here on.
    sortColumn_ = column == 1 ? 1 : 0;
    for (const gvalueMapEntry* e = map_.first(); e; e = e->next) {
        list->addTopLevelItem(makeItem(static_cast<uint32_t>(e->key), static_cast<uint32_t>(e->value)));
    }
    sortItems();
    enableButtons();
    // Connected after the fill and the sort, so neither runs these handlers; the direct
    // enableButtons call above sets the first state.
    QObject::connect(list, &QTreeWidget::itemSelectionChanged, this, [this] { enableButtons(); });
    QObject::connect(list, &QTreeWidget::itemDoubleClicked, this, [this] { modifyEntry(); });
    QObject::connect(list->header(), &QHeaderView::sectionClicked, this, [this](int c) { setSortColumn(c); });
    onCommand(addId, [this] { addEntry(); });
    onCommand(modifyId, [this] { modifyEntry(); });
    onCommand(removeId, [this] { removeEntry(); });
    return true;
}

void CDriverValueMapDialog::setSortColumn(int column)
{
    // A second click on the same header changes nothing; there is no descending order.
    if (column == sortColumn_ || column < 0 || column > 1)
        return;
    sortColumn_ = column;
    sortItems();
    auto* list = controlAs<QTreeWidget>(listId);
    if (QTreeWidgetItem* item = list->currentItem())
        list->scrollToItem(item);
}

// Takes all lines out, sorts the pointers and adds them back. The items are not deleted on the
// way, so the remembered current item stays valid and can be made current again. Lines with equal
// values keep their previous order.
void CDriverValueMapDialog::sortItems()
{
    auto* list = controlAs<QTreeWidget>(listId);
    QTreeWidgetItem* current = list->currentItem();
    std::vector<QTreeWidgetItem*> items;
    while (list->topLevelItemCount() > 0)
        items.push_back(list->takeTopLevelItem(0));
    std::stable_sort(items.begin(), items.end(), [this](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return before(itemValue(a, sortColumn_), itemValue(b, sortColumn_));
    });
    for (QTreeWidgetItem* item : items)
        list->addTopLevelItem(item);
    if (current)
        list->setCurrentItem(current);
}

int CDriverValueMapDialog::selectedRow() const
{
    auto* list = controlAs<QTreeWidget>(listId);
    QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->indexOfTopLevelItem(selected.front());
}

void CDriverValueMapDialog::enableButtons()
{
    bool any = selectedRow() >= 0;
    enableControl(modifyId, any);
    enableControl(removeId, any);
}

uint32_t CDriverValueMapDialog::nextFreeSourceValue() const
{
    auto* list = controlAs<QTreeWidget>(listId);
    if (list->topLevelItemCount() == 0)
        return 0;
    // With nothing selected the search starts from the first line.
    int row = std::max(selectedRow(), 0);
    uint32_t value = itemValue(list->topLevelItem(row), 0) + 1;
    // Skips the run of taken values: with sources 3, 4, 5 and 9 and the line of 3 selected, it
    // tries 4 and 5 and returns 6. After 4294967295 the unsigned value wraps to 0 and the search
    // goes on from there.
    while (findSourceValue(value, false) >= 0)
        ++value;
    return value;
}

int CDriverValueMapDialog::findSourceValue(uint32_t value, bool ignoreSelected) const
{
    auto* list = controlAs<QTreeWidget>(listId);
    for (int row = list->topLevelItemCount() - 1; row >= 0; --row) {
        if (itemValue(list->topLevelItem(row), 0) != value)
            continue;
        // When the match is the selected line itself, a modified entry may keep its own source
        // value.
        return ignoreSelected && row == selectedRow() ? -1 : row;
    }
    return -1;
}

// Expects the lines to be in sort order already. The new line goes before the first one with a
// greater value, so after its equals: among 1, 3 and 5 a 4 gets row 2.
void CDriverValueMapDialog::insertEntry(uint32_t source, uint32_t object)
{
    auto* list = controlAs<QTreeWidget>(listId);
    list->clearSelection();
    QTreeWidgetItem* item = makeItem(source, object);
    uint32_t key = sortColumn_ == 0 ? source : object;
    int at = 0;
    while (at < list->topLevelItemCount() && !before(key, itemValue(list->topLevelItem(at), sortColumn_)))
        ++at;
    list->insertTopLevelItem(at, item);
    list->setCurrentItem(item);
    item->setSelected(true);
    list->scrollToItem(item);
    enableButtons();
}

void CDriverValueMapDialog::addEntry()
{
    CDriverValueMapEntryDialog entry(*this, nullptr, this);
    if (entry.DoModal() != IDOK)
        return;
    auto* list = controlAs<QTreeWidget>(listId);
    // The entry dialog has already asked about replacing this line, so it goes without another
    // question.
    int same = findSourceValue(entry.sourceValue(), false);
    if (same >= 0)
        delete list->takeTopLevelItem(same);
    insertEntry(entry.sourceValue(), entry.objectValue());
}

void CDriverValueMapDialog::modifyEntry()
{
    int row = selectedRow();
    if (row < 0)
        return;
    auto* list = controlAs<QTreeWidget>(listId);
    QTreeWidgetItem* item = list->topLevelItem(row);
    // A local copy of the line's values; it lives until the entry dialog, which keeps a pointer to
    // it, is done.
    gvalueMapEntry current;
    current.key = static_cast<int32_t>(itemValue(item, 0));
    current.value = static_cast<int32_t>(itemValue(item, 1));
    CDriverValueMapEntryDialog entry(*this, &current, this);
    if (entry.DoModal() != IDOK)
        return;
    // The edited line goes first, so that the search below can only find another line. That search
    // must follow the removal, because rows after the removed one move up.
    delete list->takeTopLevelItem(row);
    int same = findSourceValue(entry.sourceValue(), false);
    if (same >= 0)
        delete list->takeTopLevelItem(same);
    insertEntry(entry.sourceValue(), entry.objectValue());
}

void CDriverValueMapDialog::removeEntry()
{
    int row = selectedRow();
    if (row < 0)
        return;
    auto* list = controlAs<QTreeWidget>(listId);
    delete list->takeTopLevelItem(row);
    int count = list->topLevelItemCount();
    if (count > 0) {
        // The selection stays at the same row, or moves to the new last line: removing row 2 of
        // three lines selects row 1.
        QTreeWidgetItem* next = list->topLevelItem(std::min(row, count - 1));
        list->setCurrentItem(next);
        next->setSelected(true);
    }
    enableButtons();
}

void CDriverValueMapDialog::OnOK()
{
    // The lines hold their own copies of the values, so the map can be emptied before they are
    // read.
    map_.clear();
    auto* list = controlAs<QTreeWidget>(listId);
    for (int row = list->topLevelItemCount() - 1; row >= 0; --row) {
        auto* entry = new gvalueMapEntry;
        // The casts keep the bits: 4294967295 is stored as -1 and shown as 4294967295 again when
        // the dialog next opens.
        entry->key = static_cast<int32_t>(itemValue(list->topLevelItem(row), 0));
        entry->value = static_cast<int32_t>(itemValue(list->topLevelItem(row), 1));
        // An entry the map does not accept is still owned here and has to be deleted.
        if (!map_.insert(entry))
            delete entry;
    }
    EndDialog(IDOK);
}

CDriverValueMapEntryDialog::CDriverValueMapEntryDialog(CDriverValueMapDialog& owner, const gvalueMapEntry* entry,
                                                       QWidget* parent)
    : CDialog(templateId, parent), owner_(owner), entry_(entry)
{
    setWindowTitle(QStringLiteral("Value Map Entry"));
    setDialogSize(180, 44);
    addLabel(-1, "&Source value:", 7, 9, 50, 8);
    addControl(sourceId, new CUnsignedSpinEdit, 60, 7, 60, 12);
    addLabel(-1, "O&bject value:", 7, 27, 50, 8);
    addControl(objectId, new CUnsignedSpinEdit, 60, 25, 60, 12);
    addButton(IDOK, "OK", 125, 7, 50, 14, true);
    addButton(IDCANCEL, "Cancel", 125, 24, 50, 14);
}

bool CDriverValueMapEntryDialog::OnInitDialog()
{
    auto* source = dynamic_cast<CUnsignedSpinEdit*>(control(sourceId));
    auto* object = dynamic_cast<CUnsignedSpinEdit*>(control(objectId));
    // A new entry starts with the same proposed value in both fields; an existing one shows its
    // own pair.
    if (!entry_) {
        uint32_t next = owner_.nextFreeSourceValue();
        source->setValue(next);
        object->setValue(next);
        return true;
    }
    setWindowTitle(toUiText(gstr().loadString(changeCaption)));
    source->setValue(static_cast<uint32_t>(entry_->key));
    object->setValue(static_cast<uint32_t>(entry_->value));
    return true;
}

void CDriverValueMapEntryDialog::OnOK()
{
    // A field that yields no number is refused and the dialog stays open, since EndDialog is not
    // reached.
    if (!dynamic_cast<CUnsignedSpinEdit*>(control(sourceId))->getValue(source_))
        return (void)refuseField(sourceId, enterSource);
    if (!dynamic_cast<CUnsignedSpinEdit*>(control(objectId))->getValue(object_))
        return (void)refuseField(objectId, enterObject);
    // The selected line is ignored only when modifying; for a new entry every line counts as
    // taken. Any answer but yes returns to the fields.
    if (owner_.findSourceValue(source_, entry_ != nullptr) >= 0 &&
        messageBox(replaceQuestion, gbuttons::yesNo) != ganswer::yes)
        return;
    EndDialog(IDOK);
}
