/*
 * Edits the alarm triggers of a string register as copies that reach the register only on OK. The
 * base dialog calls fillClassFields when it opens, which fills the sorted list and also keeps the
 * patterns in register order in readTriggers_. The buttons then change list items, each owning its
 * pattern, while the log strings dialog works on logInfo_. On OK the base runs validateClassFields
 * first and applyClassFields last, which compares the list with readTriggers_ to decide the order
 * in which the triggers are written back.
 */
#include "registers/ui/CEditStringRegisterDialog.h"

#include "formats/ui/CRegexpEntryDialog.h"
#include "foundation/gregexp.h"
#include "platform/collatedListItem.h"
#include "platform/selectedRows.h"
#include "platform/textCodec.h"
#include "registers/gstringSupplement.h"
#include "registers/sources/ui/CSourcePane.h"
#include "registers/ui/CLogStringsTabDialog.h"

#include <QListWidget>
#include <algorithm>
#include <memory>

namespace {

constexpr int noTrigger = 10145;
constexpr int newTriggerCaption = 10437;
// The source type offered when there is no register to fill from, or when that register has no
// source.
constexpr gsourceType::kind defaultSourceType = gsourceType::parameterString;

gstr patternText(const gregexp& pattern)
{
    gstr text("");
    pattern.toString(text, true);
    return text;
}

// An item of the trigger list owns its pattern.
class triggerItem final : public collatedListItem {
public:
    // The base class is initialized before pattern_, so the text is taken while the argument still
    // holds the pattern; the pattern must not be null.
    explicit triggerItem(std::unique_ptr<gregexp> pattern)
        : collatedListItem(toUiText(patternText(*pattern))), pattern_(std::move(pattern))
    {
    }

    gregexp& pattern() const { return *pattern_; }
    // Leaves the item with a null pattern, after which pattern() must not be called; onEdit
    // deletes the item right away.
    std::unique_ptr<gregexp> take() { return std::move(pattern_); }

private:
    std::unique_ptr<gregexp> pattern_;
};

// The unchecked cast holds because addTrigger is the one place that inserts items. The row must
// exist, since QListWidget::item returns null outside the list.
triggerItem* triggerAt(const QListWidget& list, int row) { return static_cast<triggerItem*>(list.item(row)); }

} // namespace

CEditStringRegisterDialog::CEditStringRegisterDialog(gregister* fillFrom, gregister* target, QWidget* parent)
    : CRegisterDialog(550, 10175, fillFrom, target, parent)
{
    addLabel(-1, "Alarm &triggers:", 7, classTop, 80, 8);
    QListWidget* list = addListBox(triggersId, 7, classTop + 10, 220, 44);
    // With sorting on, a new item goes to its sorted place rather than to the end, so code that
    // adds one can't assume its row.
    list->setSortingEnabled(true);
    addButton(editId, "Edit...", 232, classTop + 10, 55, 14);
    addButton(deleteId, "Delete", 292, classTop + 10, 55, 14);
    addButton(duplicateId, "Duplicate...", 232, classTop + 27, 55, 14);
    addButton(newId, "New...", 292, classTop + 27, 55, 14);
    enableButtons(false);
    onCommand(newId, [this] { onNew(); });
    onCommand(editId, [this] { onEdit(); });
    onCommand(duplicateId, [this] { onDuplicate(); });
    onCommand(deleteId, [this] { onDelete(); });
    // This handler only switches the buttons on. Switching them off is left to onDelete, when the
    // last trigger goes.
    QObject::connect(list, &QListWidget::itemSelectionChanged, this, [this] {
        if (selectedRowOf(triggers()) >= 0)
            enableButtons(true);
    });
    finishLayout(classTop + 54);
}

QListWidget& CEditStringRegisterDialog::triggers() const { return *controlAs<QListWidget>(triggersId); }

void CEditStringRegisterDialog::enableButtons(bool enable)
{
    for (int id : {editId, deleteId, duplicateId})
        enableControl(id, enable);
}

// The list takes over the item. It is selected by pointer because sorting decides its row.
void CEditStringRegisterDialog::addTrigger(std::unique_ptr<gregexp> pattern)
{
    auto* item = new triggerItem(std::move(pattern));
    triggers().addItem(item);
    triggers().setCurrentItem(item);
}

void CEditStringRegisterDialog::fillClassFields(bool)
{
    gstringSupplement* supplement = fillFrom() ? fillFrom()->getStringSupplement() : nullptr;
    if (!supplement) {
        logInfo_.setMode(gstringLogInfo::none);
        showSourcePane(defaultSourceType);
        return;
    }
    const garrayOwned<gregexp>& patterns = supplement->triggers();
    // Goes backwards because addTrigger selects what it adds: for A, B, C the additions are C, B,
    // A, so the register's first trigger ends up selected.
    for (int32_t i = patterns.size() - 1; i >= 0; --i) {
        if (const gregexp* pattern = patterns[i]; pattern && pattern->isSet())
            addTrigger(std::make_unique<gregexp>(*pattern));
    }
    // A second pass, forwards, keeps the register's own order. It skips the same unset patterns as
    // the first, or applyClassFields would see a change where the user made none.
    for (int32_t i = 0; i < patterns.size(); ++i) {
        if (const gregexp* pattern = patterns[i]; pattern && pattern->isSet())
            readTriggers_.push_back(*pattern);
    }
    logInfo_ = supplement->logInfo();
    showFillFromSource(supplement->getSource(), defaultSourceType);
}

void CEditStringRegisterDialog::onNew()
{
    CRegexpEntryDialog entry(CRegexpEntryDialog::alarmTriggerTemplate, newTriggerCaption, nullptr, nullptr, this);
    if (entry.DoModal() != IDOK)
        return;
    addTrigger(entry.takePattern());
    enableButtons(true);
}

void CEditStringRegisterDialog::onEdit()
{
    int row = selectedRowOf(triggers());
    if (row < 0)
        return;
    triggerItem* item = triggerAt(triggers(), row);
    // The item's own pattern is passed as both arguments, where onDuplicate passes null as the
    // second; after OK the pattern is therefore taken from the item and not from the entry dialog.
    CRegexpEntryDialog entry(CRegexpEntryDialog::alarmTriggerTemplate, newTriggerCaption, &item->pattern(),
                             &item->pattern(), this);
    if (entry.DoModal() != IDOK)
        return;
    // The pattern is moved out before its item is deleted, as it would be destroyed with it.
    // Adding it again builds a new item with the new text in its sorted place.
    std::unique_ptr<gregexp> pattern = item->take();
    delete triggers().takeItem(row);
    addTrigger(std::move(pattern));
}

void CEditStringRegisterDialog::onDuplicate()
{
    int row = selectedRowOf(triggers());
    if (row < 0)
        return;
    CRegexpEntryDialog entry(CRegexpEntryDialog::alarmTriggerTemplate, newTriggerCaption,
                             &triggerAt(triggers(), row)->pattern(), nullptr, this);
    if (entry.DoModal() == IDOK)
        addTrigger(entry.takePattern());
}

// The item now at that index is selected, or the one before when the last
// went.
void CEditStringRegisterDialog::onDelete()
{
    int row = selectedRowOf(triggers());
    if (row < 0)
        return;
    delete triggers().takeItem(row);
    if (triggers().count() == 0) {
        triggers().setCurrentItem(nullptr);
        enableButtons(false);
        return;
    }
    // Deleting row 2 of three leaves two, and min(2, 1) selects row 1; deleting row 0 keeps row 0,
    // now the former second item.
    triggers().setCurrentRow(std::min(row, triggers().count() - 1));
}

bool CEditStringRegisterDialog::validateClassFields(int level)
{
    // An empty list is refused only when the register has an alarm level.
    if (level != gregister::levelNone && triggers().count() == 0)
        return refuseFocusOnly(triggersId, noTrigger);
    return validateSourcePane();
}

// Changed triggers go to the register in the order of the list; the same
// ones as read keep the order they were read in.
void CEditStringRegisterDialog::applyClassFields(bool)
{
    gstringSupplement* supplement = targetRegister()->getStringSupplement();
    if (!supplement)
        return;
    std::vector<gregexp> listed;
    for (int row = 0; row < triggers().count(); ++row)
        listed.push_back(triggerAt(triggers(), row)->pattern());
    // Compares without regard to order but counts duplicates. If b, a were read and the list shows
    // a, b, this is true and b, a is written back; had one been edited, the list's order would be
    // written.
    bool unchanged = std::is_permutation(listed.begin(), listed.end(), readTriggers_.begin(), readTriggers_.end());
    // Both vectors hold patterns by value, so emptying the register's triggers first doesn't touch
    // what is appended next.
    supplement->triggers().deleteAll();
    for (const gregexp& pattern : unchanged ? readTriggers_ : listed)
        supplement->triggers().append(new gregexp(pattern));
    supplement->logInfo().transferFrom(logInfo_);
    // A null pane means the register had no source and its default pane may be discarded, so no
    // source is applied.
    if (CSourcePane* pane = sourcePaneToApply())
        pane->applyToString(*supplement);
}

void CEditStringRegisterDialog::OnLogStrings()
{
    CStringLogStringsDialog dialog(*this, this);
    dialog.DoModal();
}
