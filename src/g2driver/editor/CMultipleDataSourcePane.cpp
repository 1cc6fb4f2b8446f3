/*
 * Edits a list of member sources and builds one source from it. members_ owns the sources, while
 * each list row carries only a pointer to its member, so rows and members_ must be changed
 * together. create fills both from an existing multiple source, or starts with what the current
 * pane holds. The buttons go through editMember and deleteMember, and makeSource clones the
 * members for the host.
 */
#include "g2driver/editor/CMultipleDataSourcePane.h"

#include "g2driver/editor/CEditSourceDialog.h"
#include "g2driver/editor/CSourceTypeHostPane.h"
#include "g2driver/model/g2driverMultipleSource.h"
#include "platform/modalRun.h"
#include "platform/settingsStore.h"
#include "platform/sortedItems.h"
#include "platform/textCodec.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHeaderView>
#include <QTreeWidget>

namespace {

constexpr int dataColumn = 10672;
constexpr int typeColumn = 10673;
constexpr int noMember = 10674;
constexpr int membersDropped = 10676;
const char* const columnSection = "Dialogs\\Edit Multiple Sources";

constexpr int paneWidth = 230;
constexpr int paneHeight = 112;

// A member's row sorts by its source type as the lists of station objects
// sort, in the user's collation rather than by the characters' codes.
class memberRow final : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    bool operator<(const QTreeWidgetItem& other) const override
    {
        // An item outside a tree has no sort column to ask for, so its first column, the kind, is
        // compared.
        int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        return compareCollated(text(column), other.text(column)) < 0;
    }
};

// The row stores the member's address as a number and takes no ownership. Once the member is
// destroyed the number is useless, so its row must go as well.
QVariant memberData(g2driverDataSource* member) { return QVariant::fromValue(reinterpret_cast<quintptr>(member)); }

g2driverDataSource* memberOf(const QTreeWidgetItem* item)
{
    return item ? reinterpret_cast<g2driverDataSource*>(item->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

} // namespace

CMultipleDataSourcePane::CMultipleDataSourcePane(CSourceTypeHostPane& host) : CDataSourcePane(host, templateId) {}

CMultipleDataSourcePane::~CMultipleDataSourcePane()
{
    // create can give up before addControls has run, and then there are no column widths to save.
    if (!list_)
        return;
    writeProfileInt(columnSection, "Column1", list_->columnWidth(0));
    writeProfileInt(columnSection, "Column2", list_->columnWidth(1));
}

void CMultipleDataSourcePane::addControls()
{
    becomeChild(paneWidth, paneHeight);
    list_ = addControl(listId, new QTreeWidget(), 0, 0, 172, 78);
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    gstr type;
    gstr data;
    list_->setHeaderLabels({toUiText(type.loadString(typeColumn)), toUiText(data.loadString(dataColumn))});
    // Without saved widths the kind gets a quarter and the description the rest: a viewport 202
    // pixels wide gives 50 and 152, so the integer division loses no pixel.
    int width = list_->viewport()->width();
    list_->setColumnWidth(0, profileInt(columnSection, "Column1", width / 4));
    list_->setColumnWidth(1, profileInt(columnSection, "Column2", width - width / 4));
    list_->setSortingEnabled(true);
    list_->sortByColumn(0, Qt::AscendingOrder);
    addButton(editId, "&Edit...", 178, 0, 52, 14);
    addButton(deleteId, "&Delete", 178, 17, 52, 14);
    addButton(duplicateId, "D&uplicate...", 178, 34, 52, 14);
    addButton(newId, "&New...", 178, 51, 52, 14);
    addRadioButton(anyId, "Auto mask if any sources are disabled", 0, 84, 200, 10);
    addRadioButton(allId, "Auto mask if all sources are disabled", 0, 98, 200, 10);
    // A QButtonGroup is exclusive by default, so checking one mask rule clears the other.
    auto* group = new QButtonGroup(this);
    group->addButton(controlAs<QAbstractButton>(anyId));
    group->addButton(controlAs<QAbstractButton>(allId));
    QObject::connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] { enableButtons(); });
    QObject::connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { editMember(false, false); });
    onCommand(editId, [this] { editMember(false, false); });
    onCommand(duplicateId, [this] { editMember(true, true); });
    onCommand(newId, [this] { editMember(true, false); });
    onCommand(deleteId, [this] { deleteMember(); });
}

bool CMultipleDataSourcePane::create(const g2driverDataSource* source)
{
    std::unique_ptr<g2driverDataSource> first;
    // With no source to load, changed content of the pane shown until now becomes the first
    // member. This runs before any control is added: if that pane cannot build its source, create
    // fails and this pane is still empty.
    if (!source) {
        CDataSourcePane* current = host().currentPane();
        if (current && !current->isUnchanged()) {
            first = current->makeSource();
            if (!first)
                return false;
        }
    }
    addControls();
    // The cast is unchecked, so a source passed here must be a g2driverMultipleSource or null.
    const auto* multiple = static_cast<const g2driverMultipleSource*>(source);
    checkRadioButton(anyId, allId, multiple && multiple->getAutoMask() == 1 ? allId : anyId);
    if (multiple) {
        for (const auto& member : multiple->members())
            addMember(member->clone(host().tables()));
    }
    if (first)
        addMember(std::move(first));
    // An empty list causes no selection change, so the buttons have to be disabled by this direct
    // call.
    enableButtons();
    return true;
}

void CMultipleDataSourcePane::addMember(std::unique_ptr<g2driverDataSource> member)
{
    member->setOwner(host().editedObject(), host().workingParameters());
    showRow(member.get());
    members_.push_back(std::move(member));
}

void CMultipleDataSourcePane::showRow(g2driverDataSource* member)
{
    auto* item = new memberRow(QStringList{toUiText(member->getKindName()), toUiText(member->describe())});
    item->setData(0, Qt::UserRole, memberData(member));
    list_->addTopLevelItem(item);
    // The added row becomes the only selected one, so Edit, Delete and Duplicate act on it next.
    list_->clearSelection();
    list_->setCurrentItem(item);
    list_->scrollToItem(item);
}

// An edited member keeps its place among the members.
void CMultipleDataSourcePane::replaceMember(g2driverDataSource* old, std::unique_ptr<g2driverDataSource> member)
{
    member->setOwner(host().editedObject(), host().workingParameters());
    for (int row = 0; row < list_->topLevelItemCount(); ++row) {
        if (memberOf(list_->topLevelItem(row)) == old)
            delete list_->takeTopLevelItem(row);
    }
    // The row is built while member still holds the new source. Moving it into members_ comes last
    // and destroys the old source, whose row is already gone.
    showRow(member.get());
    for (auto& held : members_) {
        if (held.get() == old)
            held = std::move(member);
    }
}

void CMultipleDataSourcePane::removeMember(g2driverDataSource* member)
{
    for (int row = 0; row < list_->topLevelItemCount(); ++row) {
        if (memberOf(list_->topLevelItem(row)) == member)
            delete list_->takeTopLevelItem(row);
    }
    // This destroys the source, so callers must not use the pointer afterwards.
    std::erase_if(members_, [member](const auto& held) { return held.get() == member; });
}

int CMultipleDataSourcePane::rowCount() const { return list_->topLevelItemCount(); }

g2driverDataSource* CMultipleDataSourcePane::rowSource(int row) const { return memberOf(list_->topLevelItem(row)); }

g2driverDataSource* CMultipleDataSourcePane::selectedMember() const
{
    QList<QTreeWidgetItem*> selected = list_->selectedItems();
    return selected.isEmpty() ? nullptr : memberOf(selected.front());
}

void CMultipleDataSourcePane::enableButtons()
{
    bool selected = selectedMember() != nullptr;
    for (int id : {editId, deleteId, duplicateId})
        enableControl(id, selected);
}

void CMultipleDataSourcePane::editMember(bool isNew, bool copy)
{
    // The flags give three cases: (false, false) edits the selected member, (true, true) starts a
    // new one from the selected member, and (true, false) starts with none. The first two do
    // nothing without a selection.
    g2driverDataSource* member = isNew && !copy ? nullptr : selectedMember();
    if (!isNew && !member)
        return;
    if (copy && !member)
        return;
    CEditSourceDialog dialog(host(), member, isNew, this);
    if (dialog.DoModal() != IDOK)
        return;
    std::unique_ptr<g2driverDataSource> result = dialog.takeResult();
    if (!result)
        return;
    if (!isNew)
        replaceMember(member, std::move(result));
    else
        addMember(std::move(result));
    enableButtons();
}

void CMultipleDataSourcePane::deleteMember()
{
    QList<QTreeWidgetItem*> selected = list_->selectedItems();
    if (selected.isEmpty())
        return;
    // The row number is taken before the item is deleted, to select a neighbour afterwards.
    // Deleting row 2 of 3 leaves two rows and selects min(2, 1) = 1; deleting row 0 selects the
    // row that moved up.
    int row = list_->indexOfTopLevelItem(selected.front());
    removeMember(memberOf(selected.front()));
    if (rowCount() > 0)
        list_->setCurrentItem(list_->topLevelItem(std::min(row, rowCount() - 1)));
    enableButtons();
}

bool CMultipleDataSourcePane::acceptValueKind(int32_t kind)
{
    // The members to drop are gathered first, because removeMember erases from members_ and would
    // invalidate the loop's iterators. It also lets the user cancel before anything is removed.
    std::vector<g2driverDataSource*> dropped;
    for (const auto& member : members_) {
        if (!member->acceptsValueKind(kind))
            dropped.push_back(member.get());
    }
    if (dropped.empty())
        return true;
    if (messageBox(membersDropped, gbuttons::okCancel) != ganswer::ok)
        return false;
    for (g2driverDataSource* member : dropped)
        removeMember(member);
    enableButtons();
    return true;
}

std::unique_ptr<g2driverDataSource> CMultipleDataSourcePane::makeSource()
{
    if (rowCount() == 0) {
        refuseFocusOnly(listId, noMember);
        return nullptr;
    }
    // A single member goes out as a clone of itself, without a multiple source around it, and the
    // mask choice is then not stored. Two members give a multiple source with two clones.
    if (members_.size() == 1)
        return members_.front()->clone(host().tables());
    auto multiple = std::make_unique<g2driverMultipleSource>();
    multiple->setAutoMask(isChecked(allId) ? 1 : 0);
    for (const auto& member : members_)
        multiple->members().push_back(member->clone(host().tables()));
    return multiple;
}

void CMultipleDataSourcePane::registerUses(gusesList& uses)
{
    // The members got their owner when they entered the list, so it need not be set again here.
    for (const auto& member : members_)
        member->collectUses(uses);
}
