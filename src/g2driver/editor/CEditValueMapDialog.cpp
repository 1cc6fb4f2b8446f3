/*
 * Edits a map of 32-bit values as lines in a two-column list. OnInitDialog copies the map into
 * lines, adding, modifying and removing work on the lines alone, and OnOK rebuilds the map from
 * them. The entry dialog asks its owner for a free source value and for clashes, and leaves its
 * two numbers for the owner to apply. Adding and modifying first delete a line that holds the same
 * source value, so that they leave no second line for it.
 */
#include "g2driver/editor/CEditValueMapDialog.h"

#include "platform/modalRun.h"
#include "platform/settingsStore.h"
#include "platform/textCodec.h"
#include "shell/CSpinEdit.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr const char* settingsSection = "Dialogs\\Edit G2Driver";
constexpr int sourceColumnText = 10665;
constexpr int objectColumnText = 10666;
constexpr int replaceQuestion = 10667;
constexpr int enterSourceMessage = 10668;
constexpr int enterObjectMessage = 10669;
constexpr int changeCaption = 10670;
constexpr int valueRole = Qt::UserRole;
// A stored column width beyond this was not left there by this dialog.
constexpr int widestColumn = 32767;

// Reads the number kept as the line's data, not the text shown, so sorting and searching need no
// parsing.
uint32_t lineValue(const QTreeWidgetItem* line, int column) { return line->data(column, valueRole).value<uint32_t>(); }

// Lines compare by their values taken as signed 32-bit numbers, so
// 4294967295 comes before 1. The difference of two values would wrap for
// values more than half the range apart and order nothing.
bool before(uint32_t a, uint32_t b) { return static_cast<int32_t>(a) < static_cast<int32_t>(b); }

// A line showing both values, each kept as the line's data.
QTreeWidgetItem* makeLine(uint32_t source, uint32_t object)
{
    auto* line = new QTreeWidgetItem({QString::number(source), QString::number(object)});
    line->setData(0, valueRole, QVariant::fromValue(source));
    line->setData(1, valueRole, QVariant::fromValue(object));
    return line;
}

int storedWidth(const char* entry, int fallback)
{
    // A negative or too large stored width gives the fallback, so a damaged setting cannot hide or
    // blow up a column.
    int width = profileInt(settingsSection, entry, fallback);
    return width >= 0 && width <= widestColumn ? width : fallback;
}

} // namespace

CEditValueMapDialog::CEditValueMapDialog(gsortedList<gvalueMapEntry>& map, QWidget* parent)
    : CDialog(templateId, parent), map_(map)
{
    setWindowTitle(QStringLiteral("Edit Value Map"));
    setDialogSize(220, 130);
    auto* lines = new QTreeWidget;
    lines->setRootIsDecorated(false);
    lines->setUniformRowHeights(true);
    lines->setSelectionMode(QAbstractItemView::SingleSelection);
    lines->setColumnCount(2);
    lines->setHeaderLabels(
        {toUiText(gstr().loadString(sourceColumnText)), toUiText(gstr().loadString(objectColumnText))});
    // The widths are the user's, kept from one opening to the next.
    lines->header()->setStretchLastSection(false);
    lines->header()->setSectionsClickable(true);
    // No label stands by the list; its columns say what it holds.
    lines->setAccessibleName(QStringLiteral("Value map"));
    addControl(listId, lines, 7, 7, 150, 116);
    addButton(IDOK, "OK", 163, 7, 50, 14, true);
    addButton(IDCANCEL, "Cancel", 163, 24, 50, 14);
    addButton(addId, "&Add...", 163, 58, 50, 14);
    addButton(modifyId, "&Modify...", 163, 75, 50, 14);
    addButton(removeId, "&Remove", 163, 92, 50, 14);
    // There is no selection yet, so this turns Modify and Remove off. It looks up the list and
    // both buttons by id and so has to come after they are added.
    enableButtons();
    QObject::connect(lines, &QTreeWidget::itemSelectionChanged, this, [this] { enableButtons(); });
    QObject::connect(lines, &QTreeWidget::itemDoubleClicked, this, [this] { modifyEntry(); });
    QObject::connect(lines->header(), &QHeaderView::sectionClicked, this, [this](int c) { setSortColumn(c); });
    onCommand(addId, [this] { addEntry(); });
    onCommand(modifyId, [this] { modifyEntry(); });
    onCommand(removeId, [this] { removeEntry(); });
}

CEditValueMapDialog::~CEditValueMapDialog()
{
    // The settings are written after Cancel as well as after OK, since they belong to the view and
    // not to the map. A dialog that was only constructed would otherwise overwrite them with its
    // defaults.
    if (!opened_)
        return;
    writeProfileInt(settingsSection, "ValueMapSortColumn", sortColumn_);
    writeProfileInt(settingsSection, "ValueMapColumn1", list().columnWidth(0));
    writeProfileInt(settingsSection, "ValueMapColumn2", list().columnWidth(1));
}

QTreeWidget& CEditValueMapDialog::list() const { return *controlAs<QTreeWidget>(listId); }

bool CEditValueMapDialog::OnInitDialog()
{
    opened_ = true;
    QTreeWidget& lines = list();
    // The fallback widths share the list's inner width, the odd pixel going to the first column:
    // 151 gives 76 and 75.
    int client = lines.contentsRect().width();
    lines.setColumnWidth(0, storedWidth("ValueMapColumn1", client - client / 2));
    lines.setColumnWidth(1, storedWidth("ValueMapColumn2", client / 2));
    // Any stored number other than 1 means the first column, so sortColumn_ is 0 or 1 from here
    // on.
    sortColumn_ = profileInt(settingsSection, "ValueMapSortColumn", 0) == 1 ? 1 : 0;
    QList<QTreeWidgetItem*> made;
    for (const gvalueMapEntry* e = map_.first(); e; e = e->next)
        made.append(makeLine(static_cast<uint32_t>(e->key), static_cast<uint32_t>(e->value)));
    // The lines go in together in the map's order and are then sorted once by the chosen column.
    lines.addTopLevelItems(made);
    sortLines();
    enableButtons();
    return true;
}

void CEditValueMapDialog::setSortColumn(int column)
{
    // Clicking the current sort column changes nothing; there is no descending order.
    if (column == sortColumn_ || column < 0 || column > 1)
        return;
    sortColumn_ = column;
    sortLines();
    // Sorting may have moved the selected line out of view.
    if (int row = selectedRow(); row >= 0)
        list().scrollToItem(list().topLevelItem(row));
}

void CEditValueMapDialog::sortLines()
{
    QTreeWidget& lines = list();
    // Taking the lines out of the list loses the current line and the selection. The line object
    // itself survives, so its pointer and its selected state are kept here and put back after the
    // sort.
    QTreeWidgetItem* current = lines.currentItem();
    bool selected = current && current->isSelected();
    QList<QTreeWidgetItem*> sorted = lines.invisibleRootItem()->takeChildren();
    // The sort is stable, so lines with equal values keep their order. Going from the source to
    // the object column leaves lines with the same object value ordered by source.
    std::stable_sort(sorted.begin(), sorted.end(), [this](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return before(lineValue(a, sortColumn_), lineValue(b, sortColumn_));
    });
    lines.addTopLevelItems(sorted);
    if (current) {
        lines.setCurrentItem(current);
        current->setSelected(selected);
    }
}

int CEditValueMapDialog::selectedRow() const
{
    // Asks for the selection and not the current line, because a line can be current without being
    // selected.
    QList<QTreeWidgetItem*> selected = list().selectedItems();
    return selected.isEmpty() ? -1 : list().indexOfTopLevelItem(selected.front());
}

void CEditValueMapDialog::enableButtons()
{
    bool any = selectedRow() >= 0;
    enableControl(modifyId, any);
    enableControl(removeId, any);
}

uint32_t CEditValueMapDialog::nextFreeSourceValue() const
{
    QTreeWidget& lines = list();
    int count = lines.topLevelItemCount();
    if (count == 0)
        return 0;
    // Sorted once, so that a long run of taken values costs no more than
    // one look each.
    std::vector<uint32_t> taken;
    taken.reserve(static_cast<size_t>(count));
    for (int row = 0; row < count; ++row)
        taken.push_back(lineValue(lines.topLevelItem(row), 0));
    // Plain unsigned order, unlike the order of the lines on screen. The binary search below
    // compares the same way and needs this order.
    std::sort(taken.begin(), taken.end());
    // With no selection the first line on screen is the start, whichever column is sorted. Adding
    // 1 to 4294967295 wraps to 0, and the search goes on from there.
    uint32_t value = lineValue(lines.topLevelItem(std::max(selectedRow(), 0)), 0) + 1;
    // With 3, 4 and 7 taken and 3 selected, the start is 4, which is taken, and the result is 5.
    // The loop ends because the list holds far fewer lines than there are 32-bit values.
    while (std::binary_search(taken.begin(), taken.end(), value))
        ++value;
    return value;
}

int CEditValueMapDialog::findSourceValue(uint32_t value, bool ignoreSelected) const
{
    QTreeWidget& lines = list();
    for (int row = lines.topLevelItemCount() - 1; row >= 0; --row) {
        // The first match decides, and no further line is looked at even if the match is the
        // ignored one. That is enough as long as a source value stands on one line only.
        if (lineValue(lines.topLevelItem(row), 0) == value)
            return ignoreSelected && row == selectedRow() ? -1 : row;
    }
    return -1;
}

void CEditValueMapDialog::insertLine(uint32_t source, uint32_t object)
{
    QTreeWidget& lines = list();
    lines.clearSelection();
    uint32_t key = sortColumn_ == 0 ? source : object;
    int at = 0;
    // Steps past equal values, so a new line lands after its equals. With object values 1, 3, 3, 5
    // in the sorted column, a new 3 goes in at index 3. The lines must already be in the order of
    // before().
    while (at < lines.topLevelItemCount() && !before(key, lineValue(lines.topLevelItem(at), sortColumn_)))
        ++at;
    QTreeWidgetItem* line = makeLine(source, object);
    lines.insertTopLevelItem(at, line);
    lines.setCurrentItem(line);
    line->setSelected(true);
    lines.scrollToItem(line);
    enableButtons();
}

void CEditValueMapDialog::addEntry()
{
    CValueMapEntryDialog entry(*this, nullptr, this);
    if (entry.DoModal() != IDOK)
        return;
    // The user has already agreed to this replacement in the entry dialog. The old line goes
    // before the new one is inserted, so the insert position is counted without it.
    if (int same = findSourceValue(entry.sourceValue(), false); same >= 0)
        delete list().takeTopLevelItem(same);
    insertLine(entry.sourceValue(), entry.objectValue());
}

void CEditValueMapDialog::modifyEntry()
{
    int row = selectedRow();
    if (row < 0)
        return;
    const QTreeWidgetItem* line = list().topLevelItem(row);
    // A copy of the line's values, which has to outlive the entry dialog because that keeps only a
    // pointer to it.
    gvalueMapEntry current;
    current.key = static_cast<int32_t>(lineValue(line, 0));
    current.value = static_cast<int32_t>(lineValue(line, 1));
    CValueMapEntryDialog entry(*this, &current, this);
    if (entry.DoModal() != IDOK)
        return;
    // The edited line goes first, so a match found next is a different line, the one the user
    // agreed to replace. The search has to follow the removal because row numbers shift with it.
    delete list().takeTopLevelItem(row);
    if (int same = findSourceValue(entry.sourceValue(), false); same >= 0)
        delete list().takeTopLevelItem(same);
    insertLine(entry.sourceValue(), entry.objectValue());
}

void CEditValueMapDialog::removeEntry()
{
    int row = selectedRow();
    if (row < 0)
        return;
    QTreeWidget& lines = list();
    delete lines.takeTopLevelItem(row);
    // The line that moves up into the gap is selected, or the new last one: removing row 2 of
    // three lines selects row 1. Remove can so be pressed repeatedly.
    if (int count = lines.topLevelItemCount(); count > 0) {
        QTreeWidgetItem* next = lines.topLevelItem(std::min(row, count - 1));
        lines.setCurrentItem(next);
        next->setSelected(true);
    }
    enableButtons();
}

void CEditValueMapDialog::OnOK()
{
    QTreeWidget& lines = list();
    std::vector<std::pair<uint32_t, uint32_t>> entries;
    for (int row = lines.topLevelItemCount() - 1; row >= 0; --row)
        entries.emplace_back(lineValue(lines.topLevelItem(row), 0), lineValue(lines.topLevelItem(row), 1));
    // Each entry goes in at the head of the map when they come largest first.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // The lines hold their own copies of the values, so clearing the map loses nothing that is
    // still needed.
    map_.clear();
    for (const auto& [source, object] : entries) {
        auto* entry = new gvalueMapEntry;
        entry->key = static_cast<int32_t>(source);
        entry->value = static_cast<int32_t>(object);
        // An entry the map does not take is still ours to delete; one it takes is left to the map.
        if (!map_.insert(entry))
            delete entry;
    }
    CDialog::OnOK();
}

CValueMapEntryDialog::CValueMapEntryDialog(const CEditValueMapDialog& owner, const gvalueMapEntry* entry,
                                           QWidget* parent)
    : CDialog(templateId, parent), owner_(owner), entry_(entry)
{
    setWindowTitle(QStringLiteral("New Value Map Entry"));
    setDialogSize(180, 62);
    addLabel(-1, "&Source Value:", 7, 9, 60, 8);
    addControl(sourceValueId, new CUnsignedSpinEdit, 70, 7, 70, 12);
    addLabel(-1, "&Object Value:", 7, 25, 60, 8);
    addControl(objectValueId, new CUnsignedSpinEdit, 70, 23, 70, 12);
    addButton(IDOK, "OK", 36, 42, 50, 14, true);
    addButton(IDCANCEL, "Cancel", 92, 42, 50, 14);
}

bool CValueMapEntryDialog::OnInitDialog()
{
    auto* source = dynamic_cast<CUnsignedSpinEdit*>(control(sourceValueId));
    auto* object = dynamic_cast<CUnsignedSpinEdit*>(control(objectValueId));
    // Without an entry both fields start at the same proposed value. The title set in the
    // constructor already fits this case and is changed only for an existing entry.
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

void CValueMapEntryDialog::OnOK()
{
    // The number goes straight into source_ even if a later check refuses, so the owner should
    // read the two values only after IDOK.
    if (!dynamic_cast<CUnsignedSpinEdit*>(control(sourceValueId))->getValue(source_))
        return (void)refuseField(sourceValueId, enterSourceMessage);
    if (!dynamic_cast<CUnsignedSpinEdit*>(control(objectValueId))->getValue(object_))
        return (void)refuseField(objectValueId, enterObjectMessage);
    // When an entry is being changed, its own line is still selected in the owner and is ignored,
    // so keeping its source value raises no question. Any answer but yes leaves this dialog open.
    if (owner_.findSourceValue(source_, entry_ != nullptr) >= 0
        && messageBox(replaceQuestion, gbuttons::yesNo) != ganswer::yes)
        return;
    CDialog::OnOK();
}
