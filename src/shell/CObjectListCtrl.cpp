#include "shell/CObjectListCtrl.h"

#include "foundation/wantOfMemory.h"
#include "platform/CDialog.h"
#include "platform/columnRoom.h"
#include "platform/listPrefixSearch.h"
#include "platform/selectedRows.h"
#include "platform/settingsStore.h"
#include "platform/sortedItems.h"
#include "platform/textCodec.h"
#include "resources/stringTable.h"
#include "shell/CSelectDialog.h"
#include "shell/mainWindow.h"
#include "shell/objectListModel.h"
#include "shell/objectListSelection.h"
#include "shell/objectPointerSet.h"
#include "store/gtitledObject.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <unordered_set>
#include <utility>

namespace {

constexpr int nameColumn = objectListModel::nameColumn;
constexpr int tagColumn = objectListModel::tagColumn;

bool isDeleteKey(const QKeyEvent& key) { return key.key() == Qt::Key_Delete && key.modifiers() == Qt::NoModifier; }

} // namespace

CObjectListCtrl::CObjectListCtrl(QWidget* parent)
    : CRowListView(parent),
      rows_(new objectListModel(toUiText(stringTableText(10144)), toUiText(stringTableText(10301)), this))
{
    setModel(rows_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    QObject::connect(header(), &QHeaderView::sectionClicked, this, [this](int column) {
        refuseWithoutMemory([this, column] {
            sortBy(column == tagColumn);
            // The rows the list scrolls to are those in sight now.
            ensureSelectionVisible();
            roomForValues();
        });
    });
    QObject::connect(rows_, &QAbstractItemModel::modelReset, this, [this] { roomForValues(); });
    QObject::connect(rows_, &QAbstractItemModel::rowsInserted, this, [this] { roomForValues(); });
    marks_.follow(*rows_, *this);
}

CObjectListCtrl::~CObjectListCtrl()
{
    if (orders_)
        orders_->unfollow(*this);
}

// A column that cuts the values in sight takes what the other has to spare:
// as rows come while the list is in sight, as it comes into sight, when the
// rows are laid out for painting anyway, and as a click on a column brings
// other rows into sight. Told from inside a change of the rows, it refuses
// its own want of memory rather than throw through the model's signals: the
// rows are as the change left them, and the columns as they were.
void CObjectListCtrl::roomForValues()
{
    if (isVisible())
        refuseWithoutMemory([this] { giveColumnsTheirRoom(*this); });
}

// A list comes into sight at its left edge with every column's header.
void CObjectListCtrl::showEvent(QShowEvent* event)
{
    CRowListView::showEvent(event);
    keepHeadersInSight(*this);
    giveColumnsTheirRoom(*this);
}

void CObjectListCtrl::setUpColumns()
{
    int width = this->width() - 2 * frameWidth();
    setColumnWidth(nameColumn, width * 3 / 4);
    setColumnWidth(tagColumn, width - width * 3 / 4);
}

int CObjectListCtrl::compareKeys(const QString& a, const QString& b) { return compareCollated(a, b); }

int CObjectListCtrl::rowCount() const { return rows_->count(); }

gstrSlice CObjectListCtrl::keyOf(const gtitledObject& object) const
{
    return sortByTag_ ? gstrSlice(object.getTag()) : objectListModel::nameOf(object);
}

// The rows in the order of their keys are searched through it, so that
// each letter typed into a list of every register costs a few rows' look.
// The user reads the column the list is sorted by as the one typing goes
// by, whichever cell is current.
int CObjectListCtrl::rowStartingWith(const QString& typed, int from, int) const
{
    if (!sorted_)
        return CRowListView::rowStartingWith(typed, from, sortByTag_ ? tagColumn : nameColumn);
    const std::vector<gtitledObject*>& rows = rows_->rows();
    auto textAt = [this, &rows](size_t row, QString&) -> listedText { return keyOf(*rows[row]); };
    return static_cast<int>(listPrefixSearch::user().find(rows.size(), textAt, typed, static_cast<size_t>(from),
                                                          [this](size_t first, size_t end) { return rowMarks(0, first, end); }));
}

bool CObjectListCtrl::readyForTyping() const { return !sorted_ || rowMarks(listMarks::partRows); }

// The texts of the column the list is sorted by, read in the order their
// objects lie in memory.
const prefixMarks* CObjectListCtrl::rowMarks(size_t most, size_t first, size_t end) const
{
    const std::vector<gtitledObject*>& rows = rows_->rows();
    return marks_.ofHeld(
        rows.size(), [&rows](size_t row) -> const void* { return rows[row]; },
        [this](const void* object) -> listedText { return keyOf(*static_cast<const gtitledObject*>(object)); },
        listPrefixSearch::user().letters(), most, first, end);
}

int CObjectListCtrl::compareRows(int a, int b) const
{
    return compareListed(keyOf(*rows_->objectAt(a)), keyOf(*rows_->objectAt(b)), listOrder::collated);
}

void CObjectListCtrl::setRowImages(std::vector<QIcon> icons, imageRule imageOf)
{
    rows_->setImages(std::move(icons), std::move(imageOf));
}

int CObjectListCtrl::rowImage(int index) const { return rows_->imageOf(index); }

QIcon CObjectListCtrl::rowIcon(int index) const
{
    return rows_->data(rows_->index(index, nameColumn), Qt::DecorationRole).value<QIcon>();
}

void CObjectListCtrl::refreshRowImages() { rows_->refresh(0, rowCount() - 1); }

void CObjectListCtrl::setSortByTag(bool byTag)
{
    if (byTag == sortByTag_)
        return;
    sortByTag_ = byTag;
    sorted_ = orders_ ? shownBy_ == sortColumn() : rowCount() < 2;
    marks_.drop();
}

int CObjectListCtrl::insertObject(gtitledObject* object, bool select)
{
    filling_ = false;
    int index = 0;
    if (orders_) {
        orders_->insert({object});
        index = indexOf(object);
    } else {
        if (select) {
            // The rows are sorted: the first row whose key is greater.
            gstrSlice key = keyOf(*object);
            const std::vector<gtitledObject*>& rows = rows_->rows();
            auto after = std::upper_bound(rows.begin(), rows.end(), key, [this](const gstrSlice& k, gtitledObject* r) {
                return compareListed(keyOf(*r), k, listOrder::collated) > 0;
            });
            index = static_cast<int>(after - rows.begin());
        }
        rows_->insert(index, {object});
        if (!select)
            sorted_ = sorted_ && (rowCount() < 2 || compareRows(0, 1) <= 0);
    }
    if (select)
        selectRow(index);
    return index;
}

// Each row would have gone first, so the rows go in reverse: equal keys
// keep the order the one-by-one insertion gave them through the stable sort.
void CObjectListCtrl::insertObjects(std::vector<gtitledObject*> objects)
{
    if (objects.empty())
        return;
    if (orders_) {
        orders_->insert(objects);
        return;
    }
    filling_ = rowCount() == 0;
    std::reverse(objects.begin(), objects.end());
    rows_->insert(0, std::move(objects));
    sorted_ = sorted_ && rowCount() < 2;
}

// As insertObjects into an empty list and sort: the objects in reverse,
// sorted stably.
void CObjectListCtrl::fillSorted(const std::vector<gtitledObject*>& objects)
{
    showSet(std::make_shared<sortedObjectOrders>(std::vector<gtitledObject*>(objects.rbegin(), objects.rend())));
}

bool CObjectListCtrl::fillShared(const CObjectListCtrl& other)
{
    if (!other.orders_)
        return false;
    showSet(other.orders_);
    return true;
}

void CObjectListCtrl::showSet(std::shared_ptr<sortedObjectOrders> orders)
{
    if (orders_)
        orders_->unfollow(*this);
    orders_ = std::move(orders);
    showOrder(sortedObjectOrders::source::filled);
    sorted_ = true;
    filling_ = false;
}

sortedObjectOrders::column CObjectListCtrl::sortColumn() const
{
    return sortByTag_ ? sortedObjectOrders::column::tag : sortedObjectOrders::column::name;
}

void CObjectListCtrl::showOrder(sortedObjectOrders::source from)
{
    std::shared_ptr<const std::vector<gtitledObject*>> rows = orders_->follow(*this, sortColumn(), from);
    shownBy_ = sortColumn();
    shownFrom_ = from;
    rows_->share(std::move(rows));
}

// Rows inserted into the empty list come in the order fillSorted sorts, and
// are the set the list's orders are sorted from. Rows of an order of the
// set take the set's order of the other column: a stable sort of them
// gives it.
void CObjectListCtrl::sort()
{
    if (sorted_) {
        filling_ = false;
        return;
    }
    keepSelection([this] {
        if (filling_)
            showSet(std::make_shared<sortedObjectOrders>(rows_->sharedRows()));
        else if (orders_)
            showOrder(sortedObjectOrders::source::resorted);
        else
            rows_->reorder([this](const std::vector<gtitledObject*>& rows) { return sortedRows(rows); });
        filling_ = false;
        sorted_ = true;
    });
}

// A sort that runs out of memory leaves the list sorted as it was, by the
// column it was; one that sorted and then found no memory to select the
// rows again keeps the new order.
void CObjectListCtrl::sortBy(bool byTag)
{
    bool wasByTag = sortByTag_;
    bool wasSorted = sorted_;
    setSortByTag(byTag);
    try {
        sort();
    } catch (const std::bad_alloc&) {
        if (!sorted_) {
            sortByTag_ = wasByTag;
            sorted_ = wasSorted;
        }
        throw;
    }
}

void CObjectListCtrl::clear()
{
    if (orders_)
        orders_->unfollow(*this);
    orders_.reset();
    rows_->replace({});
    sorted_ = true;
    filling_ = false;
}

std::vector<gtitledObject*> CObjectListCtrl::sortedRows(const std::vector<gtitledObject*>& rows) const
{
    return sortedObjectOrders::sortedBy(sortColumn(), rows);
}

// The others keep their order; among those whose key equals the row's, the
// ones that stood before it stay before it.
int CObjectListCtrl::placeAmongOthers(int index) const
{
    gstrSlice key = keyOf(*rows_->objectAt(index));
    auto compareOther = [&](int other) {
        return compareListed(keyOf(*rows_->objectAt(other < index ? other : other + 1)), key, listOrder::collated);
    };
    auto firstWhere = [&](auto&& past) {
        int low = 0;
        int high = rowCount() - 1;
        while (low < high) {
            int middle = low + (high - low) / 2;
            if (past(middle))
                high = middle;
            else
                low = middle + 1;
        }
        return low;
    };
    int equal = firstWhere([&](int other) { return compareOther(other) >= 0; });
    int greater = firstWhere([&](int other) { return compareOther(other) > 0; });
    return std::clamp(index, equal, greater);
}

void CObjectListCtrl::checkOrderAround(int index)
{
    if (sortByTag_ || !sorted_ || !rows_->objectAt(index))
        return;
    bool afterPrevious = index == 0 || compareRows(index - 1, index) <= 0;
    bool beforeNext = index + 1 >= rowCount() || compareRows(index, index + 1) <= 0;
    sorted_ = afterPrevious && beforeNext;
}

void CObjectListCtrl::keepSelection(const std::function<void()>& change)
{
    std::vector<gtitledObject*> selected = selectedObjects();
    gtitledObject* current = objectAt(currentIndex().row());
    change();
    selectAgain(selected, current);
}

// A few objects are found by their keys, many in one pass over the rows.
void CObjectListCtrl::selectAgain(const std::vector<gtitledObject*>& selected, const gtitledObject* current)
{
    constexpr size_t fewObjects = 16;
    if (selected.size() >= fewObjects) {
        selectObjects(*this, selected);
    } else if (!selected.empty()) {
        QItemSelection chosen;
        for (const gtitledObject* object : selected) {
            int row = indexOf(object);
            if (row >= 0)
                chosen.select(rows_->index(row, 0), rows_->index(row, rows_->columnCount() - 1));
        }
        selectionModel()->select(chosen, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    int now = current ? indexOf(current) : -1;
    if (now >= 0)
        selectionModel()->setCurrentIndex(rows_->index(now, nameColumn), QItemSelectionModel::NoUpdate);
}

gtitledObject* CObjectListCtrl::objectAt(int index) const { return rows_->objectAt(index); }

const std::vector<gtitledObject*>& CObjectListCtrl::rows() const { return rows_->rows(); }

gstr CObjectListCtrl::nameAt(int index) const
{
    const gtitledObject* object = objectAt(index);
    return object ? gstr(objectListModel::nameOf(*object)) : gstr();
}

gstr CObjectListCtrl::tagAt(int index) const
{
    const gtitledObject* object = objectAt(index);
    return object ? object->getTag() : gstr();
}

// A sorted list finds the row among those of the object's key; a row whose
// object's name changed since is looked for in every row.
int CObjectListCtrl::indexOf(const gtitledObject* object) const
{
    const std::vector<gtitledObject*>& rows = rows_->rows();
    if (sorted_ && object) {
        gstrSlice key = keyOf(*object);
        auto first = std::lower_bound(rows.begin(), rows.end(), key, [this](gtitledObject* r, const gstrSlice& k) {
            return compareListed(keyOf(*r), k, listOrder::collated) < 0;
        });
        auto last = std::upper_bound(first, rows.end(), key, [this](const gstrSlice& k, gtitledObject* r) {
            return compareListed(keyOf(*r), k, listOrder::collated) > 0;
        });
        auto it = std::find(first, last, object);
        if (it != last)
            return static_cast<int>(it - rows.begin());
    }
    auto it = std::find(rows.begin(), rows.end(), object);
    return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
}

gtitledObject* CObjectListCtrl::getSelectedObject() const { return objectAt(getSelectedIndex()); }

int CObjectListCtrl::getSelectedIndex() const
{
    int first = -1;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        if (range.isValid() && (first < 0 || range.top() < first))
            first = range.top();
    }
    return first;
}

bool CObjectListCtrl::isRowSelected(int index) const { return selectionModel()->isRowSelected(index, QModelIndex()); }

std::vector<gtitledObject*> CObjectListCtrl::selectedObjects() const
{
    std::vector<int> rows = selectedRowsOf(*this);
    std::vector<gtitledObject*> objects;
    objects.reserve(rows.size());
    for (int row : rows)
        objects.push_back(objectAt(row));
    return objects;
}

// The first row comes into view by scrolling to the top left, as a scroll
// to its name would, without laying out the rows: a hidden list of every
// register of a station is laid out when it shows, not when a station is
// opened.
void CObjectListCtrl::selectRow(int index)
{
    if (!objectAt(index))
        return;
    QModelIndex at = rows_->index(index, nameColumn);
    selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (index != 0) {
        scrollTo(at);
        return;
    }
    scrollToTop();
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
}

void CObjectListCtrl::orderChanging(bool removals)
{
    if (removals) {
        kept_ = selectedRanges();
    } else {
        kept_ = {};
        kept_.objects = selectedObjects();
        kept_.current = objectAt(currentIndex().row());
    }
    rows_->beginChange();
}

void CObjectListCtrl::orderChanged(std::shared_ptr<const std::vector<gtitledObject*>> rows,
                                   const std::vector<size_t>& removed)
{
    rows_->endChange(std::move(rows));
    if (kept_.byRows)
        selectRangesWithout(kept_, removed);
    else
        selectAgain(kept_.objects, kept_.current);
    kept_ = {};
}

int CObjectListCtrl::deleteRow(int index, bool reselect)
{
    if (!objectAt(index))
        return 0;
    bool wasSelected = reselect && isRowSelected(index);
    gtitledObject* object = objectAt(index);
    if (orders_)
        orders_->erase({object});
    else
        rows_->remove(index);
    if (!wasSelected)
        return 0;
    if (rowCount() == 0)
        return 1;
    selectRow(std::min(index, rowCount() - 1));
    return 0;
}

int CObjectListCtrl::deleteObjectRow(const gtitledObject* object, bool reselect)
{
    int index = indexOf(object);
    return index < 0 ? 0 : deleteRow(index, reselect);
}

// A list that shows an order of its set leaves it to the set, which takes
// the rows out of every list that shows one of its orders.
void CObjectListCtrl::deleteObjectRows(const std::vector<gtitledObject*>& objects)
{
    if (orders_) {
        orders_->erase(objects);
        return;
    }
    std::vector<int> rows = rowsOfObjects(objects);
    if (rows.empty())
        return;
    keepSelectionWithout(std::vector<size_t>(rows.begin(), rows.end()), [&] { rows_->removeRows(rows); });
}

// A few objects are looked for in the sorted rows; many are found in one
// pass over them.
std::vector<int> CObjectListCtrl::rowsOfObjects(const std::vector<gtitledObject*>& objects) const
{
    constexpr size_t fewObjects = 16;
    std::vector<int> rows;
    if (sorted_ && objects.size() < fewObjects) {
        for (const gtitledObject* object : objects) {
            int row = indexOf(object);
            if (row >= 0)
                rows.push_back(row);
        }
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        return rows;
    }
    objectPointerSet going(objects);
    const std::vector<gtitledObject*>& all = rows_->rows();
    for (size_t row = 0; row < all.size(); ++row) {
        if (going.contains(all[row]))
            rows.push_back(static_cast<int>(row));
    }
    return rows;
}

void CObjectListCtrl::keepSelectionWithout(const std::vector<size_t>& removed, const std::function<void()>& change)
{
    keptSelection kept = selectedRanges();
    change();
    selectRangesWithout(kept, removed);
}

CObjectListCtrl::keptSelection CObjectListCtrl::selectedRanges() const
{
    keptSelection kept;
    kept.byRows = true;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        if (range.isValid())
            kept.ranges.emplace_back(range.top(), range.bottom());
    }
    std::sort(kept.ranges.begin(), kept.ranges.end());
    kept.currentRow = currentIndex().row();
    return kept;
}

// Each selected range keeps the rows that stay, moved up by those that went
// before them; ranges that come to touch become one.
void CObjectListCtrl::selectRangesWithout(const keptSelection& kept, const std::vector<size_t>& removed)
{
    auto removedBefore = [&removed](int row) {
        return static_cast<int>(std::lower_bound(removed.begin(), removed.end(), static_cast<size_t>(row)) -
                                removed.begin());
    };
    int current = kept.currentRow;
    bool currentStays =
        current >= 0 && !std::binary_search(removed.begin(), removed.end(), static_cast<size_t>(current));
    int lastColumn = rows_->columnCount() - 1;
    QItemSelection chosen;
    int runTop = -1;
    int runBottom = -2;
    auto endRun = [&] {
        if (runTop >= 0)
            chosen.select(rows_->index(runTop, 0), rows_->index(runBottom, lastColumn));
    };
    for (auto [top, bottom] : kept.ranges) {
        int first = top - removedBefore(top);
        int last = bottom + 1 - removedBefore(bottom + 1) - 1;
        if (last < first)
            continue;
        if (first > runBottom + 1) {
            endRun();
            runTop = first;
        }
        runBottom = std::max(runBottom, last);
    }
    endRun();
    if (!kept.ranges.empty())
        selectionModel()->select(chosen, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (currentStays)
        selectionModel()->setCurrentIndex(rows_->index(current - removedBefore(current), nameColumn),
                                          QItemSelectionModel::NoUpdate);
}

int CObjectListCtrl::updateRow(int index)
{
    gtitledObject* object = objectAt(index);
    if (!object)
        return index;
    filling_ = false;
    int now = index;
    if (orders_) {
        orders_->rename({object});
        now = indexOf(object);
        rows_->refresh(now, now);
    } else {
        rows_->refresh(index, index);
        if (sortByTag_)
            return index;
        if (sorted_) {
            now = placeAmongOthers(index);
            rows_->move(index, now);
        } else {
            sort();
            now = indexOf(object);
        }
    }
    if (!sortByTag_ && objectAt(now))
        scrollTo(rows_->index(now, nameColumn));
    return now;
}

void CObjectListCtrl::renameObjectRow(const gtitledObject* object)
{
    int index = indexOf(object);
    if (index < 0)
        return;
    if (orders_) {
        renameObjectRows({objectAt(index)});
        return;
    }
    rows_->refresh(index, index);
    checkOrderAround(index);
}

void CObjectListCtrl::renameObjectRows(const std::vector<gtitledObject*>& objects)
{
    if (orders_) {
        orders_->rename(objects);
        rows_->refresh(0, rowCount() - 1);
        return;
    }
    std::unordered_set<const gtitledObject*> renamed(objects.begin(), objects.end());
    int first = -1;
    int last = -1;
    for (int i = 0; i < rowCount(); ++i) {
        if (!renamed.count(objectAt(i)))
            continue;
        first = first < 0 ? i : first;
        last = i;
        checkOrderAround(i);
    }
    rows_->refresh(first, last);
}

void CObjectListCtrl::ensureSelectionVisible()
{
    int index = getSelectedIndex();
    if (objectAt(index))
        scrollTo(rows_->index(index, nameColumn));
}

void CObjectListCtrl::restoreColumns(const gstrSlice& section)
{
    const char* names[2] = {"Column1", "Column2"};
    for (int column = 0; column < 2; ++column) {
        int width = profileInt(section, names[column], -1);
        // No wider than the widest window, whatever the file says.
        if (width != -1)
            setColumnWidth(column, std::clamp(width, header()->sectionSizeHint(column), QWIDGETSIZE_MAX));
    }
    setSortByTag(profileInt(section, "SortByTag", sortByTag_ ? 1 : 0) != 0);
}

int CObjectListCtrl::headersWidth() const
{
    int width = 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    for (int column = 0; column < header()->count(); ++column)
        width += header()->sectionSizeHint(column);
    return width;
}

void CObjectListCtrl::saveColumns(const gstrSlice& section) const
{
    writeProfileInt(section, "Column1", columnWidth(nameColumn));
    writeProfileInt(section, "Column2", columnWidth(tagColumn));
    writeProfileInt(section, "SortByTag", sortByTag_ ? 1 : 0);
}

// Del is the list's own key, before the main frame's Delete, which the
// list windows share with the frame's other keys.
bool CObjectListCtrl::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && isDeleteKey(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return CRowListView::event(event);
}

// Del asks the window to delete, as its Delete button does.
void CObjectListCtrl::keyPressEvent(QKeyEvent* event)
{
    if (isDeleteKey(*event)) {
        for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
            if (auto* dialog = dynamic_cast<CDialog*>(w)) {
                dialog->sendCommand(1202);
                return;
            }
        }
    }
    CRowListView::keyPressEvent(event);
}

CObjectListCtrl* frameObjectList(int listWindow)
{
    mainWindow* frame = theMainWindow();
    CSelectDialog* window = frame ? frame->listWindowAt(static_cast<mainWindow::listWindow>(listWindow)) : nullptr;
    return window ? &window->list() : nullptr;
}

void CFittedListCtrl::attach(int clientWidth, int clientHeight)
{
    widthOffset_ = fittedWidthOffset(width() - clientWidth);
    heightOffset_ = fittedHeightOffset(height() - clientHeight);
}

void CFittedListCtrl::fitToParent(int clientWidth, int clientHeight)
{
    resize(clientWidth + widthOffset_, clientHeight + heightOffset_);
}
