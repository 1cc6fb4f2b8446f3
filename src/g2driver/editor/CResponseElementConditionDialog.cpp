/*
 * Edits one condition record, which ties a response element to a test on a response value.
 * OnInitDialog loads the record into the controls and lists the page's values by name; from then
 * on showPair swaps the number and text controls whenever the value or the check box changes. OnOK
 * reads back the pair in use and touches the record only once its field has been accepted, so a
 * refused field leaves the dialog open and the record as it was.
 */
#include "g2driver/editor/CResponseElementConditionDialog.h"

#include "foundation/jhashIterator.h"
#include "g2driver/editor/elementDialogHosts.h"
#include "g2driver/model/g2driverResponseCondition.h"
#include "platform/modalRun.h"
#include "shell/CSpinEdit.h"
#include "shell/objectItems.h"
#include "shell/sortedObjectItems.h"

#include <QComboBox>

namespace {

constexpr int noValues = 10555;
constexpr int enterPattern = 10556;
constexpr int badPattern = 10557;
constexpr int enterNumber = 10558;

// The row index is stored unchanged as the operator and selects the row again on opening, so
// reordering these texts would change the meaning of stored conditions.
const char* const numberOperators[] = {"is equal to",          "is not equal to",
                                       "is less than",         "is greater than",
                                       "is less than or equal to", "is greater than or equal to"};
// The stored operator is the row plus g2driverResponseCondition::is, so "contains" in row 2 is
// kept as is + 2. The order must therefore follow the operator codes counted up from there.
const char* const textOperators[] = {"is", "is not", "contains", "does not contain"};

} // namespace

CResponseElementConditionDialog::CResponseElementConditionDialog(responseElementHost& page,
                                                                 g2driverResponseCondition& record, QWidget* parent)
    : CDialog(templateId, parent), page_(page), record_(record)
{
    setWindowTitle(QStringLiteral("Response Element Condition"));
    setDialogSize(300, 64);
    addCheckBox(conditionalId, "&The response contains the element only under the following condition:", 7, 7, 286,
                10);
    addComboBox(valueId, false, 7, 22, 90, 100)->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    addComboBox(numberOperatorId, false, 101, 22, 110, 100);
    for (const char* text : numberOperators)
        addItem(numberOperatorId, text);
    addComboBox(textOperatorId, false, 101, 22, 110, 100);
    for (const char* text : textOperators)
        addItem(textOperatorId, text);
    addControl(numberId, new CUnsignedSpinEdit, 215, 22, 78, 12);
    addEdit(patternId, 215, 22, 78, 12);
    // The text test shares its place with the number test: one pair shows
    // at a time, the number test until a value is chosen.
    for (int id : {textOperatorId, patternId})
        showControl(id, false);
    addButton(IDOK, "OK", 190, 43, 50, 14, true);
    addButton(IDCANCEL, "Cancel", 243, 43, 50, 14);
}

bool CResponseElementConditionDialog::OnInitDialog()
{
    g2driverResponseValue* value = record_.value();
    setChecked(conditionalId, value != nullptr);
    selectItem(numberOperatorId, 0);
    selectItem(textOperatorId, 0);
    if (value && value->getKind() == g2driverResponseValue::numerical) {
        selectItem(numberOperatorId, record_.op());
        dynamic_cast<CUnsignedSpinEdit*>(control(numberId))->setValue(record_.number());
    } else if (value) {
        // Takes off the offset that OnOK adds, to get back from the operator code to the row.
        selectItem(textOperatorId, record_.op() - g2driverResponseCondition::is);
        gstr source;
        record_.pattern().toString(source, true);
        setControlText(patternId, source);
    }
    auto* values = controlAs<QComboBox>(valueId);
    jhashTypedIterator<g2driverResponseValue> it(page_.responseValues());
    g2driverResponseValue* each = nullptr;
    sortedObjectItems listed;
    while (it.get(each))
        listed.add(each->getName(), each);
    listed.appendTo(*values);
    if (values->count() == 0) {
        // With no value to test there is nothing to edit: the dialog ends as cancelled and the
        // record keeps what it held.
        messageBox(noValues, gbuttons::ok);
        EndDialog(IDCANCEL);
        return true;
    }
    // Without a value in the record, or with one that is not listed, the first row is chosen, so a
    // value is selected as soon as the check box is ticked.
    int at = value ? findItemObject(*values, value) : -1;
    values->setCurrentIndex(at >= 0 ? at : 0);
    // Called once by hand, because the index was set before the signal was connected.
    showPair();
    QObject::connect(values, &QComboBox::currentIndexChanged, this, [this] { showPair(); });
    onCommand(conditionalId, [this] { showPair(); });
    return true;
}

g2driverResponseValue* CResponseElementConditionDialog::selectedValue() const
{
    const auto* values = controlAs<QComboBox>(valueId);
    return static_cast<g2driverResponseValue*>(itemObject(*values, values->currentIndex()));
}

bool CResponseElementConditionDialog::numericalSelected() const
{
    g2driverResponseValue* value = selectedValue();
    // No selected value counts as not numerical, so showPair would then show the text pair.
    return value && value->getKind() == g2driverResponseValue::numerical;
}

void CResponseElementConditionDialog::showPair()
{
    // Both pairs lie in the same place, so exactly one may be visible. Clearing the check box only
    // disables the visible pair and does not hide it.
    bool numerical = numericalSelected();
    bool on = isChecked(conditionalId);
    enableControl(valueId, on);
    for (int id : {numberOperatorId, numberId}) {
        showControl(id, numerical);
        enableControl(id, numerical && on);
    }
    for (int id : {textOperatorId, patternId}) {
        showControl(id, !numerical);
        enableControl(id, !numerical && on);
    }
}

void CResponseElementConditionDialog::OnOK()
{
    if (!isChecked(conditionalId)) {
        // The null value is what marks the record as no condition. The operator is kept and the
        // pattern emptied, and no field is checked, so a half-typed pattern cannot hold up OK
        // here.
        record_.setValue(nullptr);
        record_.setTextTest(record_.op(), gregexp(false));
        return EndDialog(IDOK);
    }
    if (numericalSelected()) {
        uint32_t number = 0;
        if (!dynamic_cast<CUnsignedSpinEdit*>(control(numberId))->getValue(number))
            return (void)refuseField(numberId, enterNumber);
        record_.setNumberTest(selectedItem(numberOperatorId), number);
    } else {
        gstr text = controlText(patternId);
        if (text.isEmpty())
            return (void)refuseField(patternId, enterPattern);
        gregexp pattern(false);
        // A result other than 1 counts as a bad pattern. It is parsed into a local object, so the
        // record's old pattern survives a refusal.
        if (pattern.parse(text.data(), true, false) != 1)
            return (void)refuseField(patternId, badPattern);
        record_.setTextTest(selectedItem(textOperatorId) + g2driverResponseCondition::is, pattern);
    }
    // Reached only after one of the two tests was stored, so the value and its test always change
    // together.
    record_.setValue(selectedValue());
    EndDialog(IDOK);
}
