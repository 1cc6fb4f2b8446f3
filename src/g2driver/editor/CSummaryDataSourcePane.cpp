/*
 * Builds a summary source from an optional program call and a list of data object references. The
 * pane works on its own copies: create() fills call_ and references_ from the source, the buttons
 * and the Modify Object dialog change them, and makeSource() copies them into a new source.
 * references_ owns the references and keeps their order, while each list row carries a plain
 * pointer to one of them. A row must therefore leave the list no later than its reference leaves
 * references_.
 */
#include "g2driver/editor/CSummaryDataSourcePane.h"

#include "g2driver/editor/CModifyObjectDialog.h"
#include "g2driver/editor/CSourceTypeHostPane.h"
#include "g2driver/model/g2driverDataObject.h"
#include "g2driver/model/g2driverProcessorSource.h"
#include "g2driver/model/g2driverSummarySource.h"
#include "g2driver/model/gdataObjectRef.h"
#include "platform/collatedListItem.h"
#include "platform/textCodec.h"
#include "shell/CProgramCombo.h"
#include "shell/objectItems.h"
#include "shell/programArgumentsDialog.h"

#include <QComboBox>
#include <QListWidget>

namespace {

constexpr int noEntry = 10640;
constexpr int notBistate = 10641;

} // namespace

CSummaryDataSourcePane::CSummaryDataSourcePane(CSourceTypeHostPane& host) : CDataSourcePane(host, templateId) {}

CSummaryDataSourcePane::~CSummaryDataSourcePane() = default;

bool CSummaryDataSourcePane::create(const g2driverDataSource* source)
{
    const auto* summary = static_cast<const g2driverSummarySource*>(source);
    if (summary)
        call_ = summary->call();
    // The copied call is bound to the host's program table before the combo box receives a pointer
    // to it, so the box starts from a call that already refers to this driver's programs.
    rebindProgram(call_, host().tables().programs);
    becomeChild(230, 100);
    addLabel(-1, "&Program:", 0, 2, 40, 8);
    programs_ = addControl(programId, new CProgramCombo(&call_), 42, 0, 130, 100);
    programs_->setSorted(true);
    addButton(argumentsId, "Ar&guments...", 178, 0, 52, 14);
    addLabel(-1, "&Objects:", 0, 18, 40, 8);
    auto* objects = addListBox(objectsId, 0, 28, 172, 72);
    objects->setSortingEnabled(true);
    addButton(modifyId, "&Modify...", 178, 28, 52, 14);
    addButton(removeId, "&Remove", 178, 45, 52, 14);
    addButton(duplicateId, "&Duplicate...", 178, 62, 52, 14);
    addButton(addId, "&Add...", 178, 79, 52, 14);
    addButton(addBistateId, "Add &Bistate...", 178, 96, 52, 14);
    if (summary) {
        // Each reference is copied, so edits in the pane leave the source that was passed in
        // untouched, whether or not the pane is confirmed later.
        for (const auto& reference : summary->references()) {
            references_.push_back(std::make_unique<gdataObjectRef>(*reference, host().tables().dataObjects));
            references_.back()->bindTable(&host().tables().dataObjects);
            addEntry(references_.back().get());
        }
        // Remembered just for a summary without a program. With a program shownObjects_ stays
        // empty, so clearing the program later makes makeSource() check the objects.
        if (!summary->call().isSet())
            shownObjects_ = referencedObjects();
    }
    // The box is filled before its signal is connected, so the first state of the Arguments button
    // has to be set by a direct call.
    programs_->fill(true);
    programSelected();
    QObject::connect(programs_, &QComboBox::currentIndexChanged, this, [this] { programSelected(); });
    QObject::connect(objects, &QListWidget::itemSelectionChanged, this, [this] { enableButtons(); });
    QObject::connect(objects, &QListWidget::itemDoubleClicked, this, [this] {
        openModifyObject(offersBistateOnly(selectedReference()), selectedReference(), true);
    });
    onCommand(argumentsId, [this] {
        // The chosen program is put into call_ first, so that the dialog edits the arguments of
        // the program now selected in the box.
        call_.setProgram(programs_->selectedProgram());
        if (editProgramArguments(call_, this))
            programs_->update();
    });
    onCommand(addId, [this] { openModifyObject(false, nullptr, false); });
    onCommand(addBistateId, [this] { openModifyObject(true, nullptr, false); });
    onCommand(duplicateId, [this] { openModifyObject(offersBistateOnly(selectedReference()), selectedReference(), false); });
    onCommand(modifyId, [this] { openModifyObject(offersBistateOnly(selectedReference()), selectedReference(), true); });
    onCommand(removeId, [this] { removeReference(); });
    enableButtons();
    return true;
}

QListWidget& CSummaryDataSourcePane::list() const { return *controlAs<QListWidget>(objectsId); }

// Finds the reference through the pointer stored in the row. The list is sorted and references_ is
// not, so a row number must not be used as an index into references_. Gives null when nothing is
// selected.
gdataObjectRef* CSummaryDataSourcePane::selectedReference() const
{
    QList<QListWidgetItem*> selected = list().selectedItems();
    if (selected.isEmpty())
        return nullptr;
    return reinterpret_cast<gdataObjectRef*>(selected.front()->data(Qt::UserRole).value<quintptr>());
}

// Adds a row for a reference that references_ already holds and makes it the one selected row. The
// pointer is stored as a quintptr under Qt::UserRole, and selectedReference() must read it back as
// the same type.
void CSummaryDataSourcePane::addEntry(gdataObjectRef* reference)
{
    auto* item = new collatedListItem(toUiText(reference->describe()));
    item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(reference)));
    list().addItem(item);
    list().clearSelection();
    list().setCurrentItem(item);
}

void CSummaryDataSourcePane::enableButtons()
{
    bool selected = selectedReference() != nullptr;
    for (int id : {modifyId, removeId, duplicateId})
        enableControl(id, selected);
}

void CSummaryDataSourcePane::programSelected() { enableControl(argumentsId, programs_->selectedProgram() != nullptr); }

// Modify and Duplicate offer bistate objects, except for a reference to an
// object of another kind (which a summary with a program may hold): then
// every object is offered, so that its own object stays chosen and an
// unchanged OK keeps the reference as it was.
bool CSummaryDataSourcePane::offersBistateOnly(const gdataObjectRef* reference)
{
    // Without a reference, or when its object is not found, the answer is true and the choice is
    // limited to bistate objects.
    const g2driverDataObject* object = reference ? reference->getDataObject() : nullptr;
    return !object || object->getTypeCode() == 1;
}

void CSummaryDataSourcePane::openModifyObject(bool bistateOnly, gdataObjectRef* source, bool modify)
{
    // Modify and Duplicate, also by double click, need a selected row. Add passes a null source
    // with modify off and so gets past this test.
    if ((modify || source) && !selectedReference())
        return;
    CModifyObjectDialog dialog(host().tables().dataObjects, bistateOnly, host().editedObject(), source,
                               modify ? source : nullptr, this);
    if (dialog.DoModal() != IDOK)
        return;
    if (modify) {
        // The row's text was made when the row was added, so the row is replaced to show the
        // changed reference and to sort it anew. The reference itself keeps its place in
        // references_.
        delete list().takeItem(list().currentRow());
        addEntry(source);
    } else {
        // The new reference moves into references_ before its row is made, since the row holds
        // just a pointer to it.
        references_.push_back(dialog.takeMade());
        addEntry(references_.back().get());
    }
    enableButtons();
}

void CSummaryDataSourcePane::removeReference()
{
    gdataObjectRef* selected = selectedReference();
    if (!selected)
        return;
    int row = list().currentRow();
    delete list().takeItem(row);
    // Destroys the reference, after the row that pointed to it is gone.
    std::erase_if(references_, [selected](const auto& held) { return held.get() == selected; });
    // Selects the row that moved up into the gap, or the last one: after removing row 2 of three
    // rows, min(2, 1) selects row 1.
    if (list().count() > 0)
        list().setCurrentRow(std::min(row, list().count() - 1));
    enableButtons();
}

// Lists the objects in the order of references_, duplicates included, with a null for a reference
// that finds no object. The order matters because makeSource() compares the whole vector with
// shownObjects_.
std::vector<const g2driverDataObject*> CSummaryDataSourcePane::referencedObjects() const
{
    std::vector<const g2driverDataObject*> objects;
    objects.reserve(references_.size());
    for (const auto& reference : references_)
        objects.push_back(reference->getDataObject());
    return objects;
}

std::unique_ptr<g2driverDataSource> CSummaryDataSourcePane::makeSource()
{
    if (references_.empty())
        return refuseFocusOnly(objectsId, noEntry), nullptr;
    call_.setProgram(programs_->selectedProgram());
    // Without a program the objects must be bistate, unless they are the same ones in the same
    // order as at opening. Opened with A and B, an unchanged pane passes unchecked, but
    // duplicating A gives A, B, A and every object is then checked.
    if (!call_.isSet() && referencedObjects() != shownObjects_) {
        for (const auto& reference : references_) {
            g2driverDataObject* object = reference->getDataObject();
            if (object && object->getTypeCode() != 1)
                return refuseFocusOnly(objectsId, notBistate), nullptr;
        }
    }
    auto source = std::make_unique<g2driverSummarySource>();
    source->call() = call_;
    for (const auto& reference : references_)
        source->references().push_back(std::make_unique<gdataObjectRef>(*reference));
    return source;
}
