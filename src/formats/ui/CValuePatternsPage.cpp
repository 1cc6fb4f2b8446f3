/*
 * Edits the patterns that recognise digital values, one per value, through the shared list and a
 * small entry dialog. Rows hold only source text: create writes it out from the map, the dialog
 * compiles it just to check it, and apply compiles every row again to fill the map. The dialog
 * also asks the page for free and taken values, so the page must outlive it.
 */
#include "formats/ui/CValuePatternsPage.h"

#include "formats/gvalueStringMap.h"
#include "foundation/gregexp.h"
#include "platform/modalRun.h"
#include "platform/textCodec.h"
#include "shell/CSpinEdit.h"

#include <QLineEdit>

namespace {

constexpr int noRowsMessage = 10594;
constexpr int badPatternMessage = 10593;
constexpr int editCaption = 10596;
constexpr int replaceQuestion = 10597;
constexpr int valueMessage = 10082;

// Patterns of value maps never match nothing: a file would refuse them.
bool compile(const gstr& source, gregexp& pattern) { return pattern.parse(source.data(), true, false) == 1; }

} // namespace

void CValuePatternsPage::create(CDialog& host, int placeholderId, const gvalueStringMap* map, int variant)
{
    bool wide = variant != 0;
    beginPage(wide ? 795 : 739, wide ? 310 : 200, 82);
    // The buttons start 6 units right of the list and are 50 wide, so they end at 306 of 310 in
    // the wide form and at 196 of 200 in the narrow one.
    addList("&Patterns for values:", wide ? 250 : 140, 70);
    placeOver(host, placeholderId);
    if (map) {
        for (const auto& [value, pattern] : map->entries()) {
            gstr source("");
            pattern.toString(source, true);
            // appendRow does not sort, so the entries have to come in ascending value order.
            appendRow(value, source);
        }
    }
    connectList();
}

bool CValuePatternsPage::apply(gvalueStringMap& map)
{
    // The map is emptied before any check, so after a false return its old entries are gone and it
    // holds at most the rows before the refused one.
    map.clear();
    if (rowCount() == 0)
        return refuseFocusOnly(listId, noRowsMessage);
    for (int row = 0; row < rowCount(); ++row) {
        gregexp pattern(false);
        if (!compile(rowEntry(row), pattern))
            return refuseFocusOnly(listId, badPatternMessage);
        map.set(rowValue(row), pattern);
    }
    return true;
}

bool CValuePatternsPage::runEntryDialog(uint32_t& value, gstr& entry, bool isNew)
{
    CEditValuePatternDialog dialog(*this, value, entry, isNew, this);
    if (dialog.DoModal() != IDOK)
        return false;
    // Written back only after OK, so a cancelled dialog leaves the caller's value and entry alone.
    value = dialog.value();
    entry = dialog.pattern();
    return true;
}

CEditValuePatternDialog::CEditValuePatternDialog(CValuePatternsPage& page, uint32_t value, const gstrSlice& pattern,
                                                 bool isNew, QWidget* parent)
    : CDialog(769, parent), page_(page), value_(value), pattern_(pattern), isNew_(isNew)
{
    setWindowTitle("New Value Pattern");
    setDialogSize(186, 60);
    addLabel(-1, "&Value:", 7, 9, 40, 8);
    addControl(valueId, new CUnsignedSpinEdit, 50, 7, 70, 12);
    addLabel(-1, "&Pattern:", 7, 27, 40, 8);
    addEdit(patternId, 50, 25, 129, 12);
    addButton(IDOK, "OK", 74, 42, 50, 14, true);
    addButton(IDCANCEL, "Cancel", 129, 42, 50, 14);
}

bool CEditValuePatternDialog::OnInitDialog()
{
    setControlText(patternId, pattern_);
    // A new row ignores the value passed in: duplicating 7 when 8 is taken too proposes 9, with
    // the pattern of 7 already filled in.
    if (isNew_)
        value_ = page_.nextFreeValue();
    else
        setWindowTitle(toUiText(gstr().loadString(editCaption)));
    dynamic_cast<CUnsignedSpinEdit*>(control(valueId))->setValue(value_);
    auto* edit = controlAs<QLineEdit>(patternId);
    auto enableOk = [this, edit] { enableControl(IDOK, !edit->text().isEmpty()); };
    QObject::connect(edit, &QLineEdit::textChanged, this, enableOk);
    enableOk();
    return true;
}

void CEditValuePatternDialog::OnOK()
{
    uint32_t value = 0;
    if (!dynamic_cast<CUnsignedSpinEdit*>(control(valueId))->getValue(value))
        return (void)refuseField(valueId, valueMessage);
    gstr source = controlText(patternId);
    gregexp pattern(false);
    if (!compile(source, pattern))
        return (void)refuseField(patternId, badPatternMessage);
    // When editing, the selected row does not count as a clash, so keeping its value asks nothing.
    // Any answer but yes returns to the open dialog; after yes, placeRow removes the row that held
    // the value.
    if (page_.findValue(value, !isNew_) >= 0 && messageBox(replaceQuestion, gbuttons::yesNo) != ganswer::yes)
        return;
    value_ = value;
    pattern_ = source;
    EndDialog(IDOK);
}
