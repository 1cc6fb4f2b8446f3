#include "shell/CObjectListCtrl.h"

#include "platform/CDialog.h"
#include "platform/columnRoom.h"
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
        setSortByTag(column == tagColumn);
        sort();
        ensureSelectionVisible();
    });
    QObject::connect(rows_, &QAbstractItemModel::modelReset, this, [this] { roomForValues(); });
    QObject::connect(rows_, &QAbstractItemModel::rowsInserted, this, [this] { roomForValues(); });
}

// A column that cuts its values takes what the other has to spare: as rows
// come while the list is in sight, and as it comes into sight, when the
// rows are laid out for painting anyway.
void CObjectListCtrl::roomForValues()
{
    if (isVisible())
        giveColumnsTheirRoom(*this);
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
    sorted_ = rowCount() < 2;
}

int CObjectListCtrl::insertObject(gtitledObject* object, bool select)
{
    int index = 0;
    if (select) {
        // The rows are sorted: the first row whose key is greater.
        gstrSlice key = keyOf(*object);
        const std::vector<gtitledObject*>& rows = rows_->rows();
        auto after = std::upper_bound(rows.begin(), rows.end(), key, [this](const gstrSlice& k, gtitledObject* r) {
            return compareListed(keyOf(*r), k, listOrder::collated) > 0;
        });
        index = static_cast<int>(after - rows.begin());
    }
    bool shown = showsOrder();
    rows_->insert(index, {object});
    leaveOrder();
    filling_ = false;
    if (orders_)
        orders_->insert({object});
    keepShowing(shown, object, index);
    if (select)
        selectRow(index);
    else
        sorted_ = sorted_ && (rowCount() < 2 || compareRows(0, 1) <= 0);
    return index;
}

// Each row would have gone first, so the rows go in reverse: equal keys
// keep the order the one-by-one insertion gave them through the stable sort.
void CObjectListCtrl::insertObjects(const std::vector<gtitledObject*>& objects)
{
    if (objects.empty())
        return;
    filling_ = rowCount() == 0;
    rows_->insert(0, std::vector<gtitledObject*>(objects.rbegin(), objects.rend()));
    leaveOrder();
    if (filling_)
        orders_.reset();
    else if (orders_)
        orders_->insert(objects);
    sorted_ = sorted_ && rowCount() < 2;
}

// As insertObjects into an empty list and sort: the objects in reverse,
// sorted stably.
void CObjectListCtrl::fillSorted(const std::vector<gtitledObject*>& objects)
{
    orders_ = std::make_shared<sortedObjectOrders>(std::vector<gtitledObject*>(objects.rbegin(), objects.rend()));
    showOrder(sortedObjectOrders::source::filled);
    sorted_ = true;
    filling_ = false;
}

bool CObjectListCtrl::fillShared(const CObjectListCtrl& other)
{
    if (!other.orders_)
        return false;
    orders_ = other.orders_;
    showOrder(sortedObjectOrders::source::filled);
    sorted_ = true;
    filling_ = false;
    return true;
}

sortedObjectOrders::column CObjectListCtrl::sortColumn() const
{
    return sortByTag_ ? sortedObjectOrders::column::tag : sortedObjectOrders::column::name;
}

void CObjectListCtrl::showOrder(sortedObjectOrders::source from)
{
    shownBy_ = sortColumn();
    shownFrom_ = from;
    rows_->share(orders_->shared(shownBy_, from));
    showsOrder_ = true;
    shownVersion_ = orders_->version();
}

// Rows inserted into the empty list come in the order fillSorted sorts, and
// are the set the list's orders are sorted from. Rows of an order of the
// set take the set's order of the other column: a stable sort of them
// gives it.
void CObjectListCtrl::sort()
{
    bool filling = filling_;
    filling_ = false;
    if (sorted_)
        return;
    if (filling) {
        orders_ = std::make_shared<sortedObjectOrders>(rows_->rows());
        keepSelection([this] { showOrder(sortedObjectOrders::source::filled); });
    } else if (showsOrder() && shownBy_ != sortColumn()) {
        keepSelection([this] { showOrder(sortedObjectOrders::source::resorted); });
    } else if (!showsOrder()) {
        keepSelection([this] { rows_->reorder([this](std::vector<gtitledObject*>& rows) { sortRows(rows); }); });
    }
    sorted_ = true;
}

void CObjectListCtrl::clear()
{
    rows_->replace({});
    orders_.reset();
    leaveOrder();
    sorted_ = true;
    filling_ = false;
}

void CObjectListCtrl::sortRows(std::vector<gtitledObject*>& rows) const
{
    rows = sortedObjectOrders::sortedBy(sortColumn(), rows);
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
    leaveOrder();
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
    if (!selected.empty())
        selectObjects(*this, selected);
    int now = current ? indexOf(current) : -1;
    if (now >= 0)
        selectionModel()->setCurrentIndex(rows_->index(now, nameColumn), QItemSelectionModel::NoUpdate);
}

gtitledObject* CObjectListCtrl::objectAt(int index) const { return rows_->objectAt(index); }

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

void CObjectListCtrl::eraseFromOrders(const std::vector<gtitledObject*>& objects)
{
    if (!orders_)
        return;
    bool shown = showsOrder();
    orders_->erase(objects);
    if (shown && orders_->made(shownBy_, shownFrom_))
        shownVersion_ = orders_->version();
    else
        leaveOrder();
}

void CObjectListCtrl::keepShowing(bool shown, const gtitledObject* object, int index)
{
    if (shown && index >= 0 && orders_->holdsAt(shownBy_, shownFrom_, object, static_cast<size_t>(index))) {
        showsOrder_ = true;
        shownVersion_ = orders_->version();
    }
}

int CObjectListCtrl::deleteRow(int index, bool reselect)
{
    if (!objectAt(index))
        return 0;
    bool wasSelected = reselect && isRowSelected(index);
    gtitledObject* object = objectAt(index);
    rows_->remove(index);
    eraseFromOrders({object});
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

// A list that still shows a filled order after the set let the objects go
// shows the set's order again, which is its rows without theirs.
void CObjectListCtrl::deleteObjectRows(const std::vector<gtitledObject*>& objects)
{
    std::vector<int> rows = rowsOfObjects(objects);
    eraseFromOrders(objects);
    if (rows.empty())
        return;
    bool orderLeft = showsOrder() && orders_->size() + rows.size() == static_cast<size_t>(rowCount());
    keepSelectionWithout(rows, [&] {
        if (orderLeft)
            rows_->share(orders_->shared(shownBy_, shownFrom_));
        else
            rows_->removeRows(rows);
    });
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

// Each selected range keeps the rows that stay, moved up by those that went
// before them; ranges that come to touch become one.
void CObjectListCtrl::keepSelectionWithout(const std::vector<int>& removed, const std::function<void()>& change)
{
    auto removedBefore = [&removed](int row) {
        return static_cast<int>(std::lower_bound(removed.begin(), removed.end(), row) - removed.begin());
    };
    std::vector<std::pair<int, int>> ranges;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        if (range.isValid())
            ranges.emplace_back(range.top(), range.bottom());
    }
    std::sort(ranges.begin(), ranges.end());
    int current = currentIndex().row();
    bool currentStays = current >= 0 && !std::binary_search(removed.begin(), removed.end(), current);
    change();
    int lastColumn = rows_->columnCount() - 1;
    QItemSelection chosen;
    int runTop = -1;
    int runBottom = -2;
    auto endRun = [&] {
        if (runTop >= 0)
            chosen.select(rows_->index(runTop, 0), rows_->index(runBottom, lastColumn));
    };
    for (auto [top, bottom] : ranges) {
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
    if (!ranges.empty())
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
    bool shown = showsOrder();
    rows_->refresh(index, index);
    leaveOrder();
    filling_ = false;
    if (orders_)
        orders_->rename({object});
    if (sortByTag_) {
        keepShowing(shown, object, index);
        return index;
    }
    int now = index;
    if (sorted_) {
        now = placeAmongOthers(index);
        rows_->move(index, now);
        keepShowing(shown, object, now);
    } else {
        sort();
        now = indexOf(object);
    }
    if (objectAt(now))
        scrollTo(rows_->index(now, nameColumn));
    return now;
}

void CObjectListCtrl::renameObjectRow(const gtitledObject* object)
{
    int index = indexOf(object);
    if (index < 0)
        return;
    rows_->refresh(index, index);
    checkOrderAround(index);
    if (orders_)
        orders_->rename({objectAt(index)});
}

void CObjectListCtrl::renameObjectRows(const std::vector<gtitledObject*>& objects)
{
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
    if (orders_ && first >= 0)
        orders_->rename(objects);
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

// Del asks the window to delete, as its Delete button does.
void CObjectListCtrl::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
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
