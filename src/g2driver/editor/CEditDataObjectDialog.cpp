/*
 * Edits one data object on working copies and writes the result only in OnOK. Opening fills the
 * controls, the parameter list and the value names from the source object, if there is one, then
 * lets the base class show the data source pane. The list items carry pointers into parameters_,
 * so the list gives both the order shown to the pane and the order stored at OK. Changes of type,
 * the internal flag and parameter deletion are first checked against the users of the object or
 * parameter. OnOK does its checks before it changes an existing target.
 */
#include "g2driver/editor/CEditDataObjectDialog.h"

#include "g2driver/editor/CDataSourcePane.h"
#include "g2driver/editor/CEditParameterDialog.h"
#include "g2driver/editor/CEditValueNamesDialog.h"
#include "g2driver/model/g2driverDataObject.h"
#include "g2driver/model/g2driverParameter.h"
#include "platform/modalRun.h"
#include "platform/textCodec.h"
#include "shell/CFilteredEdit.h"
#include "shell/CSpinEdit.h"
#include "shell/objectItems.h"
#include "store/jhashTypedDatabaseTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {

constexpr int newCaption = 10631;
constexpr int parameterTagUsed = 10632;
constexpr int objectTagUsed = 10633;
constexpr int sizeUnreadable = 10331;
constexpr int parameterInUse = 20024;
constexpr int typeInUse = 20066;
constexpr int internalInUse = 20067;
constexpr int sizeLabelId = 1719;
constexpr int valuesLabelId = 1720;
// These two select a list in usedBy(): users outside the object, and the object's own source.
// Ticking the internal flag looks only at the first; the working copies let go of the second.
constexpr int outsideUsers = 1;
constexpr int ownSourceUsers = 0;

// Item data as the object-item helpers read it.
QVariant objectData(void* object) { return QVariant::fromValue(reinterpret_cast<quintptr>(object)); }

// The object's own fields stand in a column on the left, its parameters
// beside them and OK and Cancel at the right, all above the source: with the
// tallest source pane the dialog keeps to a 768-pixel screen at a larger
// font.
constexpr int listLeft = 250;
// The parameter list ends at 250 + 155 = 405, which leaves a gap of 7 before the buttons.
constexpr int buttonsLeft = 412;
constexpr int dialogWidth = buttonsLeft + 50 + 7;
constexpr int placeholderTop = 64;
constexpr int placeholderHeight = 44;

} // namespace

CEditDataObjectDialog::CEditDataObjectDialog(const g2driverSourceTables& tables, g2driverDataObject* source,
                                             g2driverDataObject* target, QWidget* parent)
    : CSourceTypeHostPane(templateId, tables, parent), source_(source), target_(target),
      editing_(source && source == target)
{
    setWindowTitle(QStringLiteral("Edit Data Object"));
    addControls();
}

CEditDataObjectDialog::~CEditDataObjectDialog() = default;

void CEditDataObjectDialog::addControls()
{
    // The opening height is 64 + 44 + 7 = 115: the top of the placeholder, its height and a bottom
    // margin.
    setDialogSize(dialogWidth, placeholderTop + placeholderHeight + 7);
    // The tag's label has a letter of the program's own.
    addOwnLabel(-1, "&Tag:", 7, 9, 30, 8);
    auto* tag = addControl(tagId, new CTagNameEdit(), 40, 7, 150, 12);
    addLabel(-1, "&Parameters:", listLeft, 7, 60, 8);
    auto* parameters = addListBox(parametersId, listLeft, 17, 155, 28);
    addButton(IDOK, "OK", buttonsLeft, 7, 50, 14, true);
    addButton(IDCANCEL, "Cancel", buttonsLeft, 24, 50, 14);
    addButton(editId, "&Edit...", listLeft, 48, 34, 14);
    addButton(deleteId, "&Delete", listLeft + 37, 48, 34, 14);
    addButton(duplicateId, "D&uplicate...", listLeft + 74, 48, 44, 14);
    addButton(newId, "&New...", listLeft + 121, 48, 34, 14);
    addLabel(-1, "T&ype:", 7, 23, 30, 8);
    auto* type = addComboBox(typeId, false, 40, 21, 90, 60);
    for (const char* name : {"Bistate object", "Digital object", "Analog object", "String object"})
        type->addItem(QString::fromLatin1(name));
    addLabel(sizeLabelId, "Si&ze:", 138, 23, 20, 8);
    addControl(sizeId, new CNonNegativeSpinEdit(), 160, 21, 44, 12);
    addLabel(valuesLabelId, "value(s)", 208, 23, 35, 8);
    addCheckBox(internalId, "For &internal use only", 7, 35, 110, 10);
    addButton(valueNamesId, "&Value Names...", 135, 33, 55, 14);
    addSourceTypeControls(7, placeholderTop - 16, 236, placeholderHeight);

    // While editing, the tag is read-only and OK stays enabled from the start, so only New and
    // Duplicate tie OK to a non-empty tag.
    QObject::connect(tag, &QLineEdit::textChanged, this, [this] {
        if (!editing_)
            enableControl(IDOK, !controlText(tagId).isEmpty());
    });
    // A row made current is selected with it, a new or duplicated one too:
    // the buttons follow every change of the selection.
    QObject::connect(parameters, &QListWidget::itemSelectionChanged, this, [this] { enableParameterButtons(); });
    QObject::connect(parameters, &QListWidget::itemDoubleClicked, this, [this] { editParameter(); });
    // revertingType_ marks selections made by the dialog itself, which must not be treated as the
    // user's choice of a type.
    QObject::connect(type, &QComboBox::currentIndexChanged, this, [this] {
        if (!revertingType_)
            typeSelected();
    });
    QObject::connect(controlAs<QLineEdit>(sizeId), &QLineEdit::textChanged, this, [this] { sizeChanged(); });
    onCommand(editId, [this] { editParameter(); });
    onCommand(deleteId, [this] { deleteParameter(); });
    onCommand(duplicateId, [this] { duplicateParameter(); });
    onCommand(newId, [this] { newParameter(); });
    onCommand(internalId, [this] { internalClicked(); });
    // The names dialog works directly on valueNames_; the data object receives them only at OK.
    onCommand(valueNamesId, [this] {
        CEditValueNamesDialog names(valueNames_, this);
        names.DoModal();
    });
}

QListWidget& CEditDataObjectDialog::list() const { return *controlAs<QListWidget>(parametersId); }

bool CEditDataObjectDialog::OnInitDialog()
{
    measure();
    revertingType_ = true;
    if (source_)
        showSourceObject();
    else
        setControlText(sizeId, "1");
    enableControl(IDOK, source_ != nullptr);
    // Combo rows count from 0 and value kinds from 1, so kind 1 is row 0, "Bistate object".
    // typeSelected adds the 1 back.
    selectItem(typeId, valueKind() - 1);
    revertingType_ = false;
    enableByType();
    enableParameterButtons();
    if (editing_) {
        controlAs<QLineEdit>(tagId)->setReadOnly(true);
    } else {
        // New and Duplicate share this caption; both run with editing_ false.
        gstr caption;
        setWindowTitle(toUiText(caption.loadString(newCaption)));
    }
    showSource(source_ ? source_->getSource() : nullptr, true);
    // After the pane, whose pages may have taken the focus.
    focusControl(editing_ ? parametersId : tagId);
    return false;
}

void CEditDataObjectDialog::showSourceObject()
{
    setControlText(tagId, source_->getName());
    // The copies belong to this dialog's table, so changes to them do not reach the source object
    // before OK.
    parameters_.copyFrom(source_->parameters(), editing_);
    const garray<g2driverParameter>& ordered = parameters_.ordered();
    // The object's own source is the pane's to report: the working copies
    // share only the users outside the object.
    for (int32_t i = 0; i < ordered.size(); ++i)
        ordered[i]->usedBy(ownSourceUsers).dropAlias();
    for (int32_t i = 0; i < ordered.size(); ++i) {
        list().addItem(toUiText(ordered[i]->getName()));
        // The pointer in the item is how selectedParameter, fillParameterCombo and storeParameters
        // get back to the working parameter.
        list().item(i)->setData(Qt::UserRole, objectData(ordered[i]));
    }
    setValueKind(source_->getTypeCode());
    if (valueKind() == g2valueKind::digital)
        valueNames_ = source_->valueNames();
    if (valueKind() == g2valueKind::analog) {
        static_cast<CNonNegativeSpinEdit*>(control(sizeId))->setValue(source_->getElements());
        setValueCount(source_->getElements());
    } else {
        setControlText(sizeId, "1");
    }
    setChecked(internalId, source_->getInternal() == 1);
}

g2driverParameter* CEditDataObjectDialog::selectedParameter() const
{
    return static_cast<g2driverParameter*>(itemObject(list(), list().currentRow()));
}

void CEditDataObjectDialog::enableParameterButtons()
{
    // A current row can remain without being selected, so both are required before the buttons act
    // on it.
    bool selected = list().currentRow() >= 0 && !list().selectedItems().isEmpty();
    for (int id : {editId, deleteId, duplicateId})
        enableControl(id, selected);
}

void CEditDataObjectDialog::enableByType()
{
    enableControl(valueNamesId, valueKind() == g2valueKind::digital);
    bool analog = valueKind() == g2valueKind::analog;
    for (int id : {sizeLabelId, sizeId, valuesLabelId})
        enableControl(id, analog);
}

void CEditDataObjectDialog::typeSelected()
{
    int32_t kind = selectedItem(typeId) + 1;
    // Choosing the type already in force ends here, before any check or message.
    if (kind == valueKind())
        return;
    // Puts the combo box back to the kind still held by valueKind(), which has not been changed at
    // this point.
    auto revert = [this] {
        revertingType_ = true;
        selectItem(typeId, valueKind() - 1);
        revertingType_ = false;
    };
    // The type of an existing object is fixed while it has users; a new or duplicated object has
    // no such check.
    if (editing_ && !target_->isUnused()) {
        gstr text;
        text.loadString(typeInUse);
        target_->describeUsers(text);
        messageBox(text, gbuttons::ok, gicon::warning, typeInUse);
        return revert();
    }
    // A result of 0 means the change did not go through, so the old type is selected again. The
    // new kind is recorded only after this call.
    if (changeValueType(kind, true) == 0)
        return revert();
    // valueNames_ is left alone, so switching from digital to another type and back keeps the
    // names entered so far.
    setValueKind(kind);
    enableByType();
}

void CEditDataObjectDialog::internalClicked()
{
    // Only ticking the box on an existing object with outside users is refused; clearing it is
    // always accepted.
    if (!editing_ || !isChecked(internalId) || target_->usedBy(outsideUsers).isUnused())
        return;
    target_->usedBy(outsideUsers).reportInUse(internalInUse);
    setChecked(internalId, false);
}

void CEditDataObjectDialog::sizeChanged()
{
    int32_t size = 0;
    // Text that gives no positive number leaves the last count in force. Replacing "1" by "12"
    // through an empty field passes on 1 and then 12, but nothing for the empty text.
    if (static_cast<CNonNegativeSpinEdit*>(control(sizeId))->getValue(size) && size > 0)
        setValueCount(size);
}

template <class F>
void CEditDataObjectDialog::withPaneUses(F action)
{
    CDataSourcePane* pane = currentPane();
    if (!pane)
        return action();
    // The pane's references are registered in a local list that lives until the action has
    // returned. An action can thus see a parameter as used although the pane's source has not been
    // stored yet.
    gusesList uses(&pane->referrer());
    pane->registerUses(uses);
    action();
}

void CEditDataObjectDialog::newParameter()
{
    // Two null parameters ask for a new parameter, the selected one and null for a duplicate, and
    // the selected one twice for editing in place.
    CEditParameterDialog dialog(parameters_, parameterTagUsed, nullptr, nullptr, this);
    if (dialog.DoModal() != IDOK)
        return;
    g2driverParameter* made = dialog.parameter();
    made->setScope(g2parameterScope::command);
    // The new parameter goes below the current row; with no current row, -1 + 1 puts it at the
    // top. A duplicate is appended at the end instead.
    int at = list().currentRow() + 1;
    auto* item = new QListWidgetItem(toUiText(made->getName()));
    item->setData(Qt::UserRole, objectData(made));
    list().insertItem(at, item);
    list().setCurrentRow(at);
}

void CEditDataObjectDialog::duplicateParameter()
{
    g2driverParameter* selected = selectedParameter();
    if (!selected)
        return;
    CEditParameterDialog dialog(parameters_, parameterTagUsed, selected, nullptr, this);
    if (dialog.DoModal() != IDOK)
        return;
    g2driverParameter* made = dialog.parameter();
    made->setScope(g2parameterScope::command);
    list().addItem(toUiText(made->getName()));
    int at = list().count() - 1;
    list().item(at)->setData(Qt::UserRole, objectData(made));
    list().setCurrentRow(at);
}

void CEditDataObjectDialog::editParameter()
{
    g2driverParameter* selected = selectedParameter();
    if (!selected)
        return;
    withPaneUses([&] {
        // The result is not needed: the parameter object and its list item stay the same whichever
        // way the dialog closes.
        CEditParameterDialog dialog(parameters_, parameterTagUsed, selected, selected, this);
        dialog.DoModal();
    });
}

void CEditDataObjectDialog::deleteParameter()
{
    g2driverParameter* selected = selectedParameter();
    if (!selected)
        return;
    bool used = false;
    // The pane's references must count here, or a parameter used only by the source being edited
    // would look unused. The result is carried out in a local, so that the deletion happens after
    // the temporary registrations have ended.
    withPaneUses([&] {
        used = !selected->isUnused();
        if (!used)
            return;
        gstr text;
        text.loadString(parameterInUse);
        selected->describeUsers(text);
        messageBox(text, gbuttons::ok, gicon::warning, parameterInUse);
    });
    if (used)
        return;
    int row = list().currentRow();
    // takeItem hands the item over to the caller, so it must be deleted here. The item goes before
    // the parameter its data points to.
    delete list().takeItem(row);
    parameters_.remove(selected);
    delete selected;
    // The selection stays on the same row, or moves to the new last one: after deleting row 2 of
    // three, min(2, 1) selects row 1.
    if (list().count() > 0)
        list().setCurrentRow(std::min(row, list().count() - 1));
    // Called directly as well, so that the buttons are right when the list has become empty.
    enableParameterButtons();
}

bool CEditDataObjectDialog::fillParameterCombo(QComboBox& combo, int32_t kind,
                                               const g2driverParameter* preselected) const
{
    for (int i = 0; i < list().count(); ++i) {
        auto* parameter = static_cast<g2driverParameter*>(itemObject(list(), i));
        if (parameter->getKind() == kind)
            insertItemAt(combo, combo.count(), parameter->getName(), parameter);
    }
    int at = preselected ? findItemObject(combo, preselected) : -1;
    // A missing or unsuitable preselection falls back to row 0; an empty combo box keeps -1, no
    // selection.
    combo.setCurrentIndex(at >= 0 || combo.count() == 0 ? at : 0);
    return combo.count() > 0;
}

bool CEditDataObjectDialog::readSize(int32_t& size)
{
    // Kinds other than analog always store one value, whatever text the disabled size field holds.
    size = 1;
    if (valueKind() != g2valueKind::analog)
        return true;
    if (static_cast<CNonNegativeSpinEdit*>(control(sizeId))->getValue(size) && size >= 1)
        return true;
    return refuseField(sizeId, sizeUnreadable);
}

void CEditDataObjectDialog::storeParameters(g2driverDataObject& object) const
{
    g2driverParameterTable& table = object.parameters();
    // Undefining first and defining again by name lets a parameter that is still listed take its
    // place again, while those no longer listed stay undefined for removeUndefined below.
    table.undefineAll();
    for (int i = 0; i < list().count(); ++i) {
        auto* working = static_cast<g2driverParameter*>(itemObject(list(), i));
        g2driverParameter* parameter = table.define(working->getName());
        if (!parameter)
            continue;
        parameter->setScope(working->getScope());
        parameter->assignType(*working);
        // Relisting each parameter as it is defined makes the table follow the order of the
        // dialog's list.
        table.relist(parameter);
    }
    table.removeUndefined();
}

void CEditDataObjectDialog::OnOK()
{
    int32_t size = 1;
    if (!readSize(size))
        return;
    // The size and the source are settled before anything is written, so a refusal leaves the
    // target as it was and the dialog open.
    std::unique_ptr<g2driverDataSource> source = makeSource();
    if (!source)
        return;
    if (!editing_) {
        // Defining the tag is the last step that can refuse. It comes after the source check, so
        // that a failed source leaves no half-made object in the table.
        g2driverDataObject* made = tables().dataObjects.define(controlText(tagId));
        if (!made)
            return (void)refuseField(tagId, objectTagUsed);
        // From here New and Duplicate write through the same code as Edit, and dataObject()
        // returns the new object.
        target_ = made;
    }
    target_->setTypeCode(valueKind());
    target_->setInternal(isChecked(internalId) ? 1 : 0);
    // Value names belong to digital objects only; for another type, names kept in the dialog are
    // dropped here.
    if (valueKind() == g2valueKind::digital)
        target_->valueNames() = valueNames_;
    else
        target_->valueNames().clear();
    target_->setElements(size);
    // The old source lets go of its parameters first, so that a parameter
    // only it used leaves no placeholder behind.
    target_->setSource(std::move(source));
    storeParameters(*target_);
    CDialog::OnOK();
}
