/*
 * Edits a station program's settings on copies and writes them back on OK. Opening the dialog
 * fills the controls from the source, clones its execution times into rows and embeds the coder
 * pane. The handlers then change just the controls, the rows and the pane. OK first reads the
 * fields that can be refused, then defines a program if there is no target, and finally stores
 * everything into it. Which of source and target are given, and whether they are the same program,
 * decides between creating, editing and duplicating.
 */
#include "scl/ui/CProgramPropertiesDialog.h"

#include "foundation/gmilliseconds.h"
#include "platform/textCodec.h"
#include "platform/userLocale.h"
#include "scl/gexecutionTime.h"
#include "scl/gsclProgram.h"
#include "scl/programFields.h"
#include "scl/sclTables.h"
#include "scl/ui/CProgramCodersPane.h"
#include "scl/ui/CScheduleExecutionTimeDialog.h"
#include "scl/ui/CSclDoc.h"
#include "shell/CObjectListCtrl.h"
#include "shell/CSpinEdit.h"
#include "shell/fieldEdits.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {

constexpr int editCaption = 10054;
constexpr int limitMessage = 10089;
constexpr int tagTakenMessage = 10222;

// This text is both what a row shows and the key the rows are sorted by.
gstr describe(const gexecutionTime& rule) { return describeExecutionTime(rule, getUserListSeparator()); }

} // namespace

CProgramPropertiesDialog::CProgramPropertiesDialog(gsclProgram* source, gsclProgram* target, QWidget* parent)
    : CDialog(547, parent), source_(source), target_(target), pane_(new CProgramCodersPane)
{
    // The title for a new or duplicated program; OnInitDialog replaces it when editing.
    setWindowTitle(QStringLiteral("New Program"));
    setDialogSize(270, 328);
    addLabel(-1, "&Tag:", 7, 9, 30, 8);
    addEdit(tagId, 40, 7, 223, 12);
    addLabel(-1, "&Name:", 7, 25, 30, 8);
    addEdit(nameId, 40, 23, 223, 12);
    addCheckBox(showAlwaysId, "Allow e&xecution without signing on", 7, 41, 200, 10);
    addCheckBox(abortId, "&Abort execution after", 7, 57, 90, 10);
    auto* limit = addControl(limitId, new CNonNegativeSpinEdit, 100, 55, 70, 12);
    addLabel(-1, "instructions", 176, 57, 60, 8);
    // Hidden label that marks where the coder pane goes; its 250 by 136 matches the size the pane
    // gives itself.
    addLabel(codersPlaceholderId, "", 7, 73, 250, 136)->hide();
    addCheckBox(startupId, "Execute at &startup", 7, 213, 120, 10);
    addCheckBox(executeEveryId, "Execute e&very", 7, 229, 70, 10);
    auto* interval = addControl(intervalId, new CRealSpinEdit, 80, 227, 70, 12);
    nameField(limitId, abortId);
    nameField(intervalId, executeEveryId);
    addLabel(-1, "s", 154, 229, 10, 8);
    addLabel(-1, "Exec&ute at these times:", 7, 245, 150, 8);
    addListBox(timesListId, 7, 255, 200, 46);
    addButton(editTimeId, "Edit...", 213, 245, 50, 14);
    addButton(deleteTimeId, "Delete", 213, 259, 50, 14);
    addButton(duplicateTimeId, "Duplicate...", 213, 273, 50, 14);
    addButton(newTimeId, "New...", 213, 287, 50, 14);
    addButton(IDOK, "OK", 156, 308, 50, 14, true);
    addButton(IDCANCEL, "Cancel", 213, 308, 50, 14);

    // The same lower bound that readLimit checks on OK.
    limit->spin().minimum = 1;
    // One millisecond, the smallest step of the stored interval.
    interval->spin().minimum = 0.001;
    limit->setEnabled(false);
    interval->setEnabled(false);
    enableTimeButtons(false);

    onCommand(abortId, [this] { onAbortClicked(); });
    onCommand(executeEveryId, [this] { onExecuteEveryClicked(); });
    onCommand(newTimeId, [this] { onNewTime(); });
    onCommand(editTimeId, [this] { onEditTime(); });
    onCommand(duplicateTimeId, [this] { onDuplicateTime(); });
    onCommand(deleteTimeId, [this] { onDeleteTime(); });
    auto* list = controlAs<QListWidget>(timesListId);
    // Emptying the list reports row -1, which is ignored here; onDeleteTime disables the buttons
    // in that case.
    QObject::connect(list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            enableTimeButtons(true);
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, this, [this] { onEditTime(); });
    // OK is available only while there is a tag.
    QObject::connect(controlAs<QLineEdit>(tagId), &QLineEdit::textChanged, this,
                     [this](const QString& text) { enableControl(IDOK, !text.isEmpty()); });
}

// The rules still owned by rows go with the dialog.
CProgramPropertiesDialog::~CProgramPropertiesDialog() = default;

bool CProgramPropertiesDialog::OnInitDialog()
{
    // Must come before showSource: filling in a tag there enables OK again through textChanged.
    enableControl(IDOK, false);
    if (source_)
        showSource(*source_);
    // Without the null test a new program, where both pointers are null, would count as editing.
    bool editing = source_ && source_ == target_;
    if (editing) {
        setWindowTitle(toUiText(gstr().loadString(editCaption)));
        // Storing never writes a tag to an existing program, so the field is for reading only.
        controlAs<QLineEdit>(tagId)->setReadOnly(true);
    }
    // Makes the pane a child of this dialog, and Qt then deletes it along with the dialog. Without
    // a source it starts with empty lists.
    pane_->create(*this, codersPlaceholderId, source_ ? &source_->body() : nullptr);
    if (!source_)
        return true;
    // The focus is set here, so the answer is false, as in the MFC convention for OnInitDialog.
    focusControl(editing ? nameId : tagId);
    return false;
}

void CProgramPropertiesDialog::showSource(const gsclProgram& source)
{
    bool editing = &source == target_;
    setControlText(tagId, source.getTag());
    setControlText(nameId, source.getTitle(editing));
    // A limit below 1 means no limit: the box stays unchecked, and readLimit turns that back into
    // 0.
    if (source.limit() >= 1) {
        setChecked(abortId, true);
        enableControl(limitId, true);
        dynamic_cast<CNonNegativeSpinEdit*>(control(limitId))->setValue(source.limit());
    }
    setChecked(showAlwaysId, source.getShowAlways() > 0);
    setChecked(startupId, source.getExecAtStartup() > 0);
    if (source.getInterval().isSet()) {
        setChecked(executeEveryId, true);
        enableControl(intervalId, true);
        fieldEdits::showSeconds(*dynamic_cast<CRealSpinEdit*>(control(intervalId)), source.getInterval());
    }
    // The rows get copies, so editing or deleting one leaves the source's schedule alone until OK.
    for (const gexecutionTime* rule = source.firstExecutionTime(); rule; rule = rule->next())
        addTimeRow(std::make_unique<gexecutionTime>(*rule));
    // addTimeRow selects what it adds, so the selection is moved back to the top once the rows are
    // in.
    if (!rules_.empty()) {
        selectItem(timesListId, 0);
        enableTimeButtons(true);
    }
}

void CProgramPropertiesDialog::addTimeRow(std::unique_ptr<gexecutionTime> rule)
{
    auto* list = controlAs<QListWidget>(timesListId);
    QString text = toUiText(describe(*rule));
    int row = 0;
    // Rows with an equal text are passed over, so a new duplicate lands after the existing one.
    while (row < list->count() && CObjectListCtrl::compareKeys(list->item(row)->text(), text) <= 0)
        ++row;
    list->insertItem(row, text);
    // Inserted at the same index as the list item, so that a row number can be used to index
    // rules_ directly.
    rules_.insert(rules_.begin() + row, std::move(rule));
    list->setCurrentRow(row);
}

void CProgramPropertiesDialog::deleteTimeRow(int row)
{
    rules_.erase(rules_.begin() + row);
    // takeItem hands the item over to the caller, who has to delete it.
    delete controlAs<QListWidget>(timesListId)->takeItem(row);
}

int CProgramPropertiesDialog::selectedTimeRow() const { return selectedItem(timesListId); }

void CProgramPropertiesDialog::enableTimeButtons(bool enable)
{
    enableControl(editTimeId, enable);
    enableControl(deleteTimeId, enable);
    enableControl(duplicateTimeId, enable);
}

void CProgramPropertiesDialog::onAbortClicked()
{
    bool checked = isChecked(abortId);
    enableControl(limitId, checked);
    // The default of 500 goes only into an empty field, so unchecking and checking the box again
    // keeps what was typed.
    if (checked && controlText(limitId).isEmpty())
        setControlText(limitId, "500");
}

void CProgramPropertiesDialog::onExecuteEveryClicked()
{
    bool checked = isChecked(executeEveryId);
    enableControl(intervalId, checked);
    if (checked && controlText(intervalId).isEmpty())
        setControlText(intervalId, "60");
}

void CProgramPropertiesDialog::onNewTime()
{
    CScheduleExecutionTimeDialog dialog(nullptr, this);
    if (dialog.DoModal() != IDOK)
        return;
    addTimeRow(std::unique_ptr<gexecutionTime>(dialog.makeExecutionTime()));
    enableTimeButtons(true);
}

void CProgramPropertiesDialog::onEditTime()
{
    int row = selectedTimeRow();
    if (row < 0)
        return;
    // The dialog works on a bare pointer into rules_, so the row must stay until DoModal returns.
    CScheduleExecutionTimeDialog dialog(rules_[static_cast<size_t>(row)].get(), this);
    if (dialog.DoModal() != IDOK)
        return;
    // The rule is removed and added anew rather than changed in place, because its new text may
    // sort elsewhere. makeExecutionTime builds from values the dialog saved on OK and does not
    // need the old rule.
    deleteTimeRow(row);
    addTimeRow(std::unique_ptr<gexecutionTime>(dialog.makeExecutionTime()));
}

void CProgramPropertiesDialog::onDuplicateTime()
{
    int row = selectedTimeRow();
    if (row < 0)
        return;
    CScheduleExecutionTimeDialog dialog(rules_[static_cast<size_t>(row)].get(), this);
    if (dialog.DoModal() != IDOK)
        return;
    // The selected rule merely served as a template and keeps its row.
    addTimeRow(std::unique_ptr<gexecutionTime>(dialog.makeExecutionTime()));
}

void CProgramPropertiesDialog::onDeleteTime()
{
    int row = selectedTimeRow();
    if (row < 0)
        return;
    deleteTimeRow(row);
    if (rules_.empty()) {
        enableTimeButtons(false);
        return;
    }
    // Selects the row that moved up, or the last one: deleting row 3 of four selects min(3, 2) =
    // 2.
    selectItem(timesListId, std::min(row, static_cast<int>(rules_.size()) - 1));
}

bool CProgramPropertiesDialog::readLimit(int32_t& limit)
{
    // Stays 0, meaning no limit, when the box is unchecked, whatever text the disabled field still
    // holds.
    limit = 0;
    if (!isChecked(abortId))
        return true;
    if (dynamic_cast<CNonNegativeSpinEdit*>(control(limitId))->getValue(limit) && limit >= 1)
        return true;
    return refuseField(limitId, limitMessage);
}

// Truncated to whole milliseconds, as the dialog always did; the text that
// is no number counts as 0 and is refused.
bool CProgramPropertiesDialog::readInterval(uint32_t& milliseconds)
{
    // Stays at the not-set count when the box is unchecked, so store() clears the interval.
    milliseconds = gmilliseconds::notSetCount;
    if (!isChecked(executeEveryId))
        return true;
    const gsecondsField& field = programFields::interval;
    // The interval the field was filled from, or not set for a new program.
    gmilliseconds shown = source_ ? source_->getInterval() : gmilliseconds::notSet;
    return fieldEdits::readSeconds(*dynamic_cast<CRealSpinEdit*>(control(intervalId)), field, shown, 0, milliseconds) ||
           refuseField(intervalId, field.refusal);
}

void CProgramPropertiesDialog::OnOK()
{
    gstr tag = controlText(tagId);
    gstr name = controlText(nameId);
    int32_t limit = 0;
    uint32_t interval = 0;
    // Both fields are read before any program is defined or changed, so a refusal leaves the
    // station as it was.
    if (!readLimit(limit) || !readInterval(interval))
        return;
    if (!target_) {
        // A tag that cannot be defined yields null, and the dialog stays open on the tag field.
        // Nothing after this point can refuse, so a newly defined program does get its settings.
        target_ = station::programs().define(tag);
        if (!target_)
            return (void)refuseField(tagId, tagTakenMessage);
    }
    // A name left as it was keeps a title that equals the tag.
    if (name != target_->getTitle(false))
        target_->setTitle(!name.isEmpty() && name != tag ? gstrSlice(name) : gstrSlice::empty);
    store(*target_, limit, interval);
    // True for a new or duplicated program. A duplicate also takes the source's code, which
    // store() does not cover; the window is opened last, when the program is complete.
    if (target_ != source_) {
        if (source_)
            target_->setCode(source_->code());
        CSclGlobalDoc::openWindow(*target_);
    }
    EndDialog(IDOK);
}

void CProgramPropertiesDialog::store(gsclProgram& program, int32_t limit, uint32_t interval)
{
    program.setLimit(limit);
    program.setInterval(gmilliseconds(interval));
    // Replaces the program's coders with the pane's copies. The pane gives them up, so this works
    // once per dialog.
    pane_->apply(program.body());
    program.setExecAtStartup(isChecked(startupId));
    program.setShowAlways(isChecked(showAlwaysId));
    // The old rules go first, leaving the program with just those of the rows. When editing this
    // is harmless to the rows, which hold copies.
    program.clearSchedule();
    for (auto rule = rules_.rbegin(); rule != rules_.rend(); ++rule)
        program.addExecutionTime(rule->release());
    // The pointers were released to the program, so only empty entries are dropped here.
    rules_.clear();
}
