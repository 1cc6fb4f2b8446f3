/*
 * Shows the driver's working data objects in a three-column tree and its programs in a sorted
 * list, and runs the dialogs and the program editor that change them. Rows and entries hold plain
 * pointers to objects in the owner's working tables, so an entry must go before its object is
 * freed. fill copies the source driver's content into those tables; later changes return from a
 * dialog as one inserted or replaced entry. The tree's order lives in sort_, three different
 * column numbers, which are kept in the settings together with the column widths.
 */
#include "g2driver/editor/CDriverObjectsPage.h"

#include "foundation/jhashIterator.h"
#include "g2driver/editor/CEditDataObjectDialog.h"
#include "g2driver/editor/CEditDriverProgramDialog.h"
#include "g2driver/editor/CEditG2DeviceDriverDialog.h"
#include "g2driver/editor/editorLists.h"
#include "platform/CImageList.h"
#include "platform/columnRoom.h"
#include "platform/modalRun.h"
#include "platform/settingsStore.h"
#include "platform/textCodec.h"
#include "resources/stringTable.h"
#include "shell/CObjectListCtrl.h"
#include "shell/objectItems.h"
#include "shell/ownerDrawItems.h"
#include "shell/sortedObjectItems.h"

#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <vector>

namespace {

constexpr const char* settingsSection = "Dialogs\\Edit G2Driver";
constexpr int inUseMessage = 20024;
constexpr int columnTitles[] = {10301, 10628, 10629};
// Indexed by value kind: bistate, digital, analog, string.
constexpr int typeNames[] = {0, 10624, 10625, 10627, 10626};

QString uiString(int id) { return toUiText(gstrSlice(stringTableText(id))); }

QString typeName(int32_t kind)
{
    // Entry 0 of the table is a filler so that a kind indexes it directly: kind 2 gives 10625. A
    // kind outside 1 to 4 gives an empty text.
    return kind >= 1 && kind <= 4 ? uiString(typeNames[kind]) : QString();
}

// An object without a source gives an empty text, both in its row and as its sort key.
QString sourceName(const g2driverDataObject& object)
{
    const g2driverDataSource* source = object.getSource();
    return source ? toUiText(source->getKindName()) : QString();
}

const CImageList& kindImages()
{
    // Built on the first call and then shared by later pages.
    static const CImageList images = [] {
        CImageList list(12, 10);
        list.addStrip(registerRowStrip(), iconMaskColour);
        return list;
    }();
    return images;
}

} // namespace

CDriverObjectsPage::CDriverObjectsPage(CEditG2DeviceDriverDialog& owner) : CDialog(templateId, &owner), owner_(owner)
{
    setParent(&owner, Qt::Widget);
    setDialogSize(406, 190);
    addLabel(-1, "&Objects:", 0, 0, 140, 8);
    auto* tree = addControl(objectListId, new QTreeWidget, 0, 10, 200, 170);
    addListButton(editObjectId, "&Edit...", 204, 10, 50, 14);
    addListButton(deleteObjectId, "&Delete", 204, 27, 50, 14);
    addListButton(duplicateObjectId, "D&uplicate...", 204, 44, 50, 14);
    addListButton(newObjectId, "&New...", 204, 61, 50, 14);
    addLabel(-1, "&Programs:", 262, 0, 90, 8);
    addListBox(programListId, 262, 10, 90, 170);
    addListButton(editProgramId, "Ed&it...", 356, 10, 50, 14);
    addListButton(propertiesId, "P&roperties...", 356, 27, 50, 14);
    addListButton(deleteProgramId, "De&lete", 356, 44, 50, 14);
    addListButton(duplicateProgramId, "Du&plicate...", 356, 61, 50, 14);
    addListButton(newProgramId, "Ne&w...", 356, 78, 50, 14);
    // Stays hidden: its command lets a request from a program window reach editStoredProgram,
    // which finds the program in pendingProperties.
    addButton(editStoredProgramId, "Edit Stored Program", 356, 95, 50, 14)->hide();

    tree->setRootIsDecorated(false);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setAllColumnsShowFocus(true);
    tree->setIconSize(QSize(kindImages().width(), kindImages().height()));
    QStringList titles;
    for (int id : columnTitles)
        titles << uiString(id);
    tree->setHeaderLabels(titles);
    tree->header()->setSectionsClickable(true);
    tree->header()->setSectionsMovable(false);
    enableObjectButtons(false);
    enableProgramButtons(false);

    QObject::connect(tree->header(), &QHeaderView::sectionClicked, this, [this](int column) { sortByColumn(column); });
    // An empty selection changes nothing here; deleteObject turns the buttons off when the last
    // row has gone.
    QObject::connect(tree, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (selectedObject())
            enableObjectButtons(true);
    });
    QObject::connect(tree, &QTreeWidget::itemDoubleClicked, this, [this] { runObjectDialog(true, true); });
    QObject::connect(&programs(), &QListWidget::itemSelectionChanged, this, [this] {
        if (selectedProgram())
            enableProgramButtons(true);
    });
    QObject::connect(&programs(), &QListWidget::itemDoubleClicked, this, [this] { sendCommand(editProgramId); });

    onCommand(newObjectId, [this] { runObjectDialog(false, false); });
    onCommand(duplicateObjectId, [this] { runObjectDialog(true, false); });
    onCommand(editObjectId, [this] { runObjectDialog(true, true); });
    onCommand(deleteObjectId, [this] { deleteObject(); });
    onCommand(newProgramId, [this] { runProgramDialog(nullptr, nullptr); });
    // A source without a target asks for a duplicate, while the null pair above asks for a new
    // program. The buttons are off without a selection, but the selection is checked again here.
    onCommand(duplicateProgramId, [this] {
        if (g2driverProgram* source = selectedProgram())
            runProgramDialog(source, nullptr);
    });
    onCommand(propertiesId, [this] {
        if (g2driverProgram* program = selectedProgram())
            runProperties(program, true);
    });
    onCommand(editProgramId, [this] {
        if (g2driverProgram* program = selectedProgram())
            openProgram(*program);
    });
    onCommand(deleteProgramId, [this] { deleteProgram(); });
    onCommand(editStoredProgramId, [this] { editStoredProgram(); });
}

CDriverObjectsPage::~CDriverObjectsPage()
{
    // The editor was started with this page as its owner, so it is told before the page goes.
    if (CG2DriverProgramEditorThread* editor = CG2DriverProgramEditorThread::current())
        editor->ownerGone();
    // Two sort columns are enough, as readSettings works out the third.
    writeProfileInt(settingsSection, "ObjectSortColumn1", sort_[0]);
    writeProfileInt(settingsSection, "ObjectSortColumn2", sort_[1]);
    // The tree is a child widget that Qt deletes after this body, so its column widths can still
    // be read.
    writeProfileInt(settingsSection, "ObjectColumn1", objects().columnWidth(tagColumn));
    writeProfileInt(settingsSection, "ObjectColumn2", objects().columnWidth(typeColumn));
    writeProfileInt(settingsSection, "ObjectColumn3", objects().columnWidth(sourceColumn));
}

void CDriverObjectsPage::create(int placeholderId)
{
    QWidget* placeholder = owner_.control(placeholderId);
    move(placeholder->geometry().topLeft());
    stackUnder(placeholder);
    ensureInitialized();
    hide();
    readSettings();
}

// A stored pair that is not two different columns falls back to the
// defaults; the tertiary column is the one they leave.
void CDriverObjectsPage::readSettings()
{
    int primary = profileInt(settingsSection, "ObjectSortColumn1", tagColumn);
    int secondary = profileInt(settingsSection, "ObjectSortColumn2", typeColumn);
    // Stored 2 and 0 are accepted; 1 and 1, or 0 and 5, are not. sort_ must hold each column once,
    // or compareObjects would skip one.
    bool valid = primary >= 0 && primary <= 2 && secondary >= 0 && secondary <= 2 && primary != secondary;
    if (!valid) {
        primary = tagColumn;
        secondary = typeColumn;
    }
    sort_[0] = primary;
    sort_[1] = secondary;
    // The columns 0, 1 and 2 add up to 3, so primary 2 and secondary 0 leave 1.
    sort_[2] = 3 - primary - secondary;
    int width = objects().contentsRect().width();
    int quarter = width / 4;
    // The tag column takes what the two quarters leave, rounding included: a width of 403 gives
    // 203, 100 and 100.
    objects().setColumnWidth(tagColumn, profileInt(settingsSection, "ObjectColumn1", width - 2 * quarter));
    objects().setColumnWidth(typeColumn, profileInt(settingsSection, "ObjectColumn2", quarter));
    objects().setColumnWidth(sourceColumn, profileInt(settingsSection, "ObjectColumn3", quarter));
}

QTreeWidget& CDriverObjectsPage::objects() const { return *controlAs<QTreeWidget>(objectListId); }

QListWidget& CDriverObjectsPage::programs() const { return *controlAs<QListWidget>(programListId); }

// Reads back the address that makeRow stored as an integer in column 0. A row outside the tree
// gives null.
g2driverDataObject* CDriverObjectsPage::objectAt(int row) const
{
    QTreeWidgetItem* item = objects().topLevelItem(row);
    return item ? reinterpret_cast<g2driverDataObject*>(item->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

g2driverDataObject* CDriverObjectsPage::selectedObject() const
{
    QList<QTreeWidgetItem*> chosen = objects().selectedItems();
    return chosen.isEmpty() ? nullptr : objectAt(objects().indexOfTopLevelItem(chosen.front()));
}

g2driverProgram* CDriverObjectsPage::selectedProgram() const
{
    return static_cast<g2driverProgram*>(itemObject(programs(), selectedItem(programListId)));
}

void CDriverObjectsPage::enableObjectButtons(bool enable)
{
    for (int id : {editObjectId, deleteObjectId, duplicateObjectId})
        enableControl(id, enable);
}

void CDriverObjectsPage::enableProgramButtons(bool enable)
{
    for (int id : {editProgramId, propertiesId, deleteProgramId, duplicateProgramId})
        enableControl(id, enable);
}

// Copies the source driver's data objects and programs into the owner's working tables and lists
// the copies. It has to run before the commands page is filled, because commands and templates are
// copied against the working programs. A new driver has no source and leaves both lists empty.
void CDriverObjectsPage::fill()
{
    g2driver* source = owner_.source();
    if (!source)
        return;
    jhashTypedIterator<g2driverDataObject> objectsIt(source->dataObjects());
    g2driverDataObject* object = nullptr;
    while (objectsIt.get(object)) {
        // Objects that are not defined are neither copied nor shown.
        if (!object->isDefined())
            continue;
        g2driverDataObject* copy = owner_.workingDataObjects().define(object->getName());
        if (!copy)
            continue;
        copy->copyFrom(*object, owner_.sourceTables(), owner_.isEditing());
        objects().addTopLevelItem(makeRow(*copy));
    }
    // The rows were added in table order and are sorted once here, which insertObjectRow relies on
    // later.
    sortRows();
    giveColumnsTheirRoom(objects());
    jhashTypedIterator<g2driverProgram> programsIt(source->programs());
    g2driverProgram* program = nullptr;
    sortedObjectItems listed;
    while (programsIt.get(program)) {
        g2driverProgram* copy = owner_.workingPrograms().define(program->getName());
        if (!copy)
            continue;
        copy->assign(*program);
        // Only a stored value of exactly 1 marks the copy as internal.
        copy->setInternal(program->getInternal() == 1);
        listed.add(copy->getName(), copy);
    }
    listed.appendTo(programs());
}

void CDriverObjectsPage::saveOpenPrograms()
{
    if (CG2DriverProgramEditorThread* editor = CG2DriverProgramEditorThread::current())
        editor->saveAllModified();
}

// The texts and the icon are a snapshot of the object, so a changed object needs a new row. The
// caller takes ownership of the row; the row does not own the object.
QTreeWidgetItem* CDriverObjectsPage::makeRow(g2driverDataObject& object) const
{
    auto* item = new QTreeWidgetItem;
    item->setText(tagColumn, toUiText(object.getName()));
    item->setText(typeColumn, typeName(object.getTypeCode()));
    item->setText(sourceColumn, sourceName(object));
    item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(&object)));
    QImage icon = kindImages().masked(object.getTypeCode());
    // A kind without a picture gets a row without an icon.
    if (!icon.isNull())
        item->setIcon(tagColumn, QIcon(QPixmap::fromImage(icon)));
    return item;
}

// Goes through the columns in sort_ order, and the first difference decides. Types compare by
// code, not by displayed name: with the type column first, a digital object (2) called B comes
// before a string object (4) called A, and two digital objects are then ordered by the next
// column. Zero means equal in all three.
int CDriverObjectsPage::compareObjects(const g2driverDataObject& a, const g2driverDataObject& b) const
{
    for (int column : sort_) {
        int result = 0;
        if (column == typeColumn)
            result = a.getTypeCode() < b.getTypeCode() ? -1 : (a.getTypeCode() > b.getTypeCode() ? 1 : 0);
        else if (column == tagColumn)
            result = CObjectListCtrl::compareKeys(toUiText(a.getName()), toUiText(b.getName()));
        else
            result = CObjectListCtrl::compareKeys(sourceName(a), sourceName(b));
        if (result != 0)
            return result;
    }
    return 0;
}

void CDriverObjectsPage::sortRows()
{
    // Remembered as an object, because taking the rows out loses the selection.
    g2driverDataObject* chosen = selectedObject();
    std::vector<QTreeWidgetItem*> rows;
    // The taken rows belong to this function until they are added again below; the same items are
    // reused.
    while (objects().topLevelItemCount() > 0)
        rows.push_back(objects().takeTopLevelItem(0));
    auto objectOf = [](const QTreeWidgetItem* item) {
        return reinterpret_cast<g2driverDataObject*>(item->data(0, Qt::UserRole).value<quintptr>());
    };
    // A stable sort keeps rows that compare equal in their present order.
    std::stable_sort(rows.begin(), rows.end(), [&](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return compareObjects(*objectOf(a), *objectOf(b)) < 0;
    });
    // Restoring the selection is not a choice by the user, so the tree's selection handler is kept
    // from running.
    QSignalBlocker quiet(&objects());
    for (QTreeWidgetItem* row : rows) {
        objects().addTopLevelItem(row);
        if (objectOf(row) == chosen) {
            row->setSelected(true);
            objects().setCurrentItem(row);
        }
    }
    if (QTreeWidgetItem* current = objects().currentItem())
        objects().scrollToItem(current);
}

// Makes the clicked column primary and moves the others back: from 0, 1, 2 a click on column 2
// gives 2, 0, 1, and a click on column 1 gives 1, 0, 2. A click on the primary column does
// nothing, so the order is never reversed.
void CDriverObjectsPage::sortByColumn(int column)
{
    if (column < 0 || column > 2 || column == sort_[0])
        return;
    // Only a click on the third column changes the third place; its old value has to be replaced
    // before the second is overwritten.
    if (column == sort_[2])
        sort_[2] = sort_[1];
    sort_[1] = sort_[0];
    sort_[0] = column;
    sortRows();
}

void CDriverObjectsPage::insertObjectRow(g2driverDataObject& object)
{
    int row = 0;
    // Assumes the rows are already in sort_ order. The new row goes behind those that compare
    // equal.
    while (row < objects().topLevelItemCount() && compareObjects(*objectAt(row), object) <= 0)
        ++row;
    QTreeWidgetItem* item = makeRow(object);
    objects().clearSelection();
    objects().insertTopLevelItem(row, item);
    objects().setCurrentItem(item);
    item->setSelected(true);
    objects().scrollToItem(item);
}

// The flags work as on the commands page: neither for a new object, withSource alone for a
// duplicate, both for an edit of the selected object.
void CDriverObjectsPage::runObjectDialog(bool withSource, bool edit)
{
    g2driverDataObject* selected = selectedObject();
    if (withSource && !selected)
        return;
    CEditDataObjectDialog dialog(owner_.sourceTables(), withSource ? selected : nullptr, edit ? selected : nullptr,
                                 &owner_);
    if (dialog.DoModal() != IDOK)
        return;
    g2driverDataObject* result = dialog.dataObject();
    // An edit may have changed the sort keys, so the old row is dropped and a fresh one inserted
    // at the right place. Deleting the row frees only the tree item, not the data object.
    if (edit)
        delete objects().takeTopLevelItem(objects().indexOfTopLevelItem(objects().selectedItems().front()));
    insertObjectRow(*result);
    if (withSource)
        return;
    enableObjectButtons(true);
    refreshDriverProgramViews();
}

void CDriverObjectsPage::deleteObject()
{
    g2driverDataObject* selected = selectedObject();
    if (!selected)
        return;
    // An object that others still refer to is reported with its users and kept.
    if (!selected->isUnused())
        return reportUsers(*selected, inUseMessage);
    int row = objects().indexOfTopLevelItem(objects().selectedItems().front());
    // The row goes first, then the table entry, then the object, so that nothing still listed
    // points to freed memory.
    delete objects().takeTopLevelItem(row);
    owner_.workingDataObjects().remove(selected);
    delete selected;
    int count = objects().topLevelItemCount();
    if (count == 0) {
        enableObjectButtons(false);
        return;
    }
    // The selection goes to the row that moved up, or to the new last row: of three rows, deleting
    // row 0 selects the new row 0, and deleting row 2 selects row 1.
    QTreeWidgetItem* next = objects().topLevelItem(row < count ? row : count - 1);
    objects().setCurrentItem(next);
    next->setSelected(true);
}

// The Edit Program dialog belongs to the window the user asked from, the
// driver dialog or the driver program editor beside it (its Properties), so
// that the window system gives the keyboard straight back there as the
// dialog closes: through the driver dialog, a key typed at once would go to
// that dialog.
QWidget* CDriverObjectsPage::programDialogOwner() const
{
    QWidget* front = windowInFront();
    return front ? front : &owner_;
}

// Makes a program from scratch (no source) or from a copy, lists it and opens it in the editor.
// Changing an existing program's properties goes through runProperties, which keeps a single entry
// for it.
void CDriverObjectsPage::runProgramDialog(g2driverProgram* source, g2driverProgram* target)
{
    // Writes back modified text from open program windows before the dialog works with the
    // programs.
    saveOpenPrograms();
    CEditDriverProgramDialog dialog(owner_, source, target, programDialogOwner());
    if (dialog.DoModal() != IDOK)
        return;
    g2driverProgram* made = dialog.program();
    selectListItem(programs(), insertSortedItem(programs(), made->getName(), made));
    enableProgramButtons(true);
    if (!source)
        refreshDriverProgramViews();
    openProgram(*made);
}

// The entry goes and comes back: its place is found again by its tag.
void CDriverObjectsPage::runProperties(g2driverProgram* program, bool reselect)
{
    saveOpenPrograms();
    CEditDriverProgramDialog dialog(owner_, program, program, programDialogOwner());
    if (dialog.DoModal() != IDOK)
        return;
    // The entry is looked up by its object, because the request may come from a program window
    // while another program, or none, is selected in the list.
    int index = -1;
    for (int i = 0; i < programs().count(); ++i) {
        if (itemObject(programs(), i) == program)
            index = i;
    }
    if (index < 0)
        return;
    delete programs().takeItem(index);
    // A changed name may sort elsewhere, so the index is replaced by the new position before it is
    // used for the selection.
    index = insertSortedItem(programs(), program->getName(), program);
    if (reselect)
        selectListItem(programs(), index);
}

// Properties asked for in a program window: the program may have gone from
// the list meanwhile, and then nothing is shown.
void CDriverObjectsPage::editStoredProgram()
{
    auto* program = static_cast<g2driverProgram*>(pendingProperties);
    // Cleared at once, so that one request is served only once.
    pendingProperties = nullptr;
    if (!program)
        return;
    int index = -1;
    // The stored pointer is only compared until it is found in the list, because a program deleted
    // meanwhile must not be dereferenced.
    for (int i = programs().count() - 1; i >= 0 && index < 0; --i) {
        if (itemObject(programs(), i) == program)
            index = i;
    }
    // The entry is selected again only if it was selected before, so a request from a program
    // window leaves the user's choice in the list alone.
    if (index >= 0)
        runProperties(program, selectedItem(programListId) == index);
}

void CDriverObjectsPage::openProgram(g2driverProgram& program)
{
    // The editor receives this page as its owner, which is why the destructor has to report to it.
    CG2DriverProgramEditorThread::start(*this).showProgram(program);
}

void CDriverObjectsPage::deleteProgram()
{
    int index = selectedItem(programListId);
    g2driverProgram* program = selectedProgram();
    if (!program)
        return;
    if (!program->isUnused())
        return program->reportInUse(inUseMessage);
    // An open window on the program is closed while the program still exists.
    if (CG2DriverProgramEditorThread* editor = CG2DriverProgramEditorThread::current())
        editor->closeDocument(program);
    if (removeListItem(programs(), index))
        enableProgramButtons(false);
    // By now the editor and the list have let go of the program; the table is the last to do so
    // before it is freed.
    owner_.workingPrograms().remove(program);
    delete program;
}
