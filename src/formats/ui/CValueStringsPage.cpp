/*
 * Edits a value-to-string table: a page lists its rows and the string for all other values, and a
 * dialog edits one row. create fills the page from a table, runEntryDialog passes a row through
 * the dialog, and apply writes rows and default string into a table. Page and dialog each have a
 * text/hexadecimal button pair. The page's hexMode_ links them: the dialog starts in that mode and
 * hands a successful switch back to the page. A field can refuse a switch, and then the buttons
 * return to the mode still in force.
 */
#include "formats/ui/CValueStringsPage.h"

#include "formats/gvalueTextMap.h"
#include "platform/modalRun.h"
#include "platform/textCodec.h"
#include "shell/CEscapedStringEdit.h"
#include "shell/CSpinEdit.h"

#include <QPushButton>

namespace {

constexpr int noRowsMessage = 10590;
constexpr int editCaption = 10591;
constexpr int replaceQuestion = 10592;
constexpr int valueMessage = 10082;

} // namespace

void CValueStringsPage::create(CDialog& host, int placeholderId, const gvalueTextMap* table, int variant)
{
    // The variant changes just the template number and the list label; the controls and their
    // positions are the same for both.
    bool use = variant != 0;
    beginPage(use ? 891 : 736, 200, 118);
    addList(use ? "&Strings to use for values:" : "&Strings to send for values:", 140, 70);
    addLabel(-1, "String for &all other values:", 0, 86, 100, 8);
    default_ = addControl(defaultFieldId, new CEscapedStringEdit, 102, 84, 94, 12);
    addRadioButton(showAsTextId, "Show as te&xt", 102, 100, 60, 10);
    addRadioButton(showAsHexId, "Show as &hex", 162, 100, 60, 10);
    groupRadioButtons({showAsTextId, showAsHexId});
    placeOver(host, placeholderId);

    keepsHexMode_ = true;
    // The stored mode reaches the buttons and the field before any string is loaded and before the
    // click handlers are attached.
    hexMode_ = readHexModeSetting();
    checkRadioButton(showAsHexId, showAsTextId, hexMode_ ? showAsHexId : showAsTextId);
    default_->setHexMode(hexMode_, true);
    if (table) {
        for (const auto& [value, text] : table->entries())
            appendRow(value, text);
        default_->setValue(table->defaultString());
    }
    connectList();
    for (int id : {showAsTextId, showAsHexId})
        onClick(id, [this] { switchMode(); });
}

gstr CValueStringsPage::shownEntry(const gstrSlice& entry) const
{
    gstr shown("");
    shown.assignQuoted(entry, true, false);
    return shown;
}

// Runs after the click has already moved the radio button, so a refused switch has to move it back
// from hexMode_, which setHexMode leaves untouched on failure.
void CValueStringsPage::switchMode()
{
    int wanted = isChecked(showAsHexId) ? 1 : 0;
    if (!setHexMode(wanted, false))
        checkRadioButton(showAsHexId, showAsTextId, hexMode_ ? showAsHexId : showAsTextId);
}

bool CValueStringsPage::setHexMode(int mode, bool silent)
{
    // The field goes first because it can refuse; hexMode_ and the buttons follow only on success,
    // so all three agree. The entry dialog also comes through here, which is why the buttons are
    // set even though a click on this page has set them already.
    if (!default_->setHexMode(mode, silent))
        return false;
    hexMode_ = mode;
    checkRadioButton(showAsHexId, showAsTextId, hexMode_ ? showAsHexId : showAsTextId);
    return true;
}

bool CValueStringsPage::apply(gvalueTextMap& table)
{
    // Old entries go first, so values whose rows were removed do not survive in the table.
    table.entries().clear();
    if (rowCount() == 0)
        return refuseFocusOnly(listId, noRowsMessage);
    // Entries are stored by value: if two rows held the same value, the later one would overwrite
    // the earlier.
    for (int row = 0; row < rowCount(); ++row)
        table.entries()[rowValue(row)] = rowEntry(row);
    gstr other;
    if (!default_->getValue(other, false)) {
        focusControl(defaultFieldId);
        return false;
    }
    // Reached only once the field's text could be read; until then the table keeps its previous
    // default string.
    table.setDefaultString(other);
    return true;
}

bool CValueStringsPage::runEntryDialog(uint32_t& value, gstr& entry, bool isNew)
{
    CEditValueStringDialog dialog(*this, value, entry, isNew, this);
    if (dialog.DoModal() != IDOK)
        return false;
    // The caller's value and entry are overwritten only after OK, so a cancelled dialog leaves
    // both as they were.
    value = dialog.value();
    entry = dialog.string();
    return true;
}

CEditValueStringDialog::CEditValueStringDialog(CValueStringsPage& page, uint32_t value, const gstrSlice& string,
                                               bool isNew, QWidget* parent)
    : CDialog(768, parent), page_(page), value_(value), string_(string), isNew_(isNew)
{
    // The title for a new entry; OnInitDialog replaces it when an existing one is edited.
    setWindowTitle("New Value String");
    setDialogSize(186, 70);
    addLabel(-1, "&Value:", 7, 9, 40, 8);
    addControl(valueId, new CUnsignedSpinEdit, 50, 7, 70, 12);
    addLabel(-1, "&String:", 7, 27, 40, 8);
    edit_ = addControl(stringId, new CEscapedStringEdit, 50, 25, 129, 12);
    addRadioButton(CDataFormatPage::showAsTextId, "Show as te&xt", 50, 40, 60, 10);
    addRadioButton(CDataFormatPage::showAsHexId, "Show as &hex", 112, 40, 60, 10);
    addButton(IDOK, "OK", 74, 53, 50, 14, true);
    addButton(IDCANCEL, "Cancel", 129, 53, 50, 14);
}

bool CEditValueStringDialog::OnInitDialog()
{
    int mode = page_.hexMode();
    checkRadioButton(CDataFormatPage::showAsHexId, CDataFormatPage::showAsTextId,
                     mode ? CDataFormatPage::showAsHexId : CDataFormatPage::showAsTextId);
    // The mode is set before the string, so the field is already in the page's mode when the text
    // is put in.
    edit_->setHexMode(mode, true);
    if (!string_.isEmpty())
        edit_->setValue(string_);
    if (isNew_) {
        // For a new entry the value given to the constructor is dropped in favour of the page's
        // proposal, while a string given with it is still shown.
        value_ = page_.nextFreeValue();
    } else {
        setWindowTitle(toUiText(gstr().loadString(editCaption)));
    }
    dynamic_cast<CUnsignedSpinEdit*>(control(valueId))->setValue(value_);
    QObject::connect(edit_, &QLineEdit::textChanged, this, [this] { enableOk(); });
    for (int id : {CDataFormatPage::showAsTextId, CDataFormatPage::showAsHexId})
        onCommand(id, [this] { switchMode(); });
    // The initial setValue ran before textChanged was connected, so the OK button needs this
    // explicit first update.
    enableOk();
    return true;
}

void CEditValueStringDialog::enableOk() { enableControl(IDOK, !edit_->text().isEmpty()); }

void CEditValueStringDialog::switchMode()
{
    int wanted = isChecked(CDataFormatPage::showAsHexId) ? 1 : 0;
    // The dialog's own field decides. Only after it has switched does the page follow, silently;
    // whether the page's field could switch too does not affect the dialog.
    if (edit_->setHexMode(wanted, false)) {
        page_.setHexMode(wanted, true);
        return;
    }
    // The buttons are restored from this field's mode rather than the page's, since the two can
    // differ when the page refused an earlier switch.
    int kept = edit_->hexMode();
    checkRadioButton(CDataFormatPage::showAsHexId, CDataFormatPage::showAsTextId,
                     kept ? CDataFormatPage::showAsHexId : CDataFormatPage::showAsTextId);
}

void CEditValueStringDialog::OnOK()
{
    uint32_t value = 0;
    if (!dynamic_cast<CUnsignedSpinEdit*>(control(valueId))->getValue(value))
        return (void)refuseField(valueId, valueMessage);
    gstr string;
    if (!edit_->getValue(string, false))
        return focusControl(stringId);
    // The question appears only when findValue reports a row. Any answer but yes keeps the dialog
    // open with value_ and string_ unchanged.
    if (page_.findValue(value, !isNew_) >= 0 && messageBox(replaceQuestion, gbuttons::yesNo) != ganswer::yes)
        return;
    // Stored before the dialog ends, because runEntryDialog reads both through the accessors once
    // DoModal has returned.
    value_ = value;
    string_ = string;
    EndDialog(IDOK);
}
