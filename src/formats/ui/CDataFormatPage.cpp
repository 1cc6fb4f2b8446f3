/*
 * Places a data-format page inside its host and moves values between controls and fields: escaped
 * bytes, optional symbols, exponent prefixes and fixed widths. placeOver marks the page as
 * created, which moveTo and the settings write in the destructor depend on. The readers return
 * false when a value is not usable, so a caller can stop at the first one. hexMode_ is the
 * accepted mode that the radio buttons and both string edits are set from.
 */
#include "formats/ui/CDataFormatPage.h"

#include "formats/gcharOption.h"
#include "formats/gintegerType.h"
#include "platform/modalRun.h"
#include "platform/settingsStore.h"
#include "shell/CEscapedStringEdit.h"
#include "shell/CSpinEdit.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <tuple>

namespace {

const char* const hexModeSection = "Dialogs\\Edit G2Driver";
const char* const hexModeEntry = "HexMode";

constexpr int widthMessage = 10524;
constexpr int byteWidthMessage = 10529;
constexpr int multibyteWidthMessage = 10528;
constexpr int bcdWidthMessage = 10530;

// Our own texts: the program stored empty prefixes, which no file reads.
constexpr int emptyPositivePrefixMessage = 10901;
constexpr int emptyNegativePrefixMessage = 10902;

// The largest int32_t, the type widths are read into.
constexpr double widest = 2147483647.0;

} // namespace

CDataFormatPage::CDataFormatPage() : CDialog(0, nullptr) {}

CDataFormatPage::~CDataFormatPage()
{
    // A page that was never placed, or does not keep the mode, must not overwrite the shared
    // setting with its initial 0.
    if (created_ && keepsHexMode_)
        writeHexModeSetting(hexMode_);
}

// A stored number other than 0 counts as 1, and a missing entry gives 0.
int CDataFormatPage::readHexModeSetting() { return profileInt(hexModeSection, hexModeEntry, 0) != 0 ? 1 : 0; }

void CDataFormatPage::writeHexModeSetting(int hexMode) { writeProfileInt(hexModeSection, hexModeEntry, hexMode); }

void CDataFormatPage::moveTo(int dy)
{
    if (!created_)
        return;
    // Counted from the recorded origin, not from the present position: two calls with 20 leave the
    // page 20 pixels lower, not 40.
    move(origin_.x(), origin_.y() + dy);
    show();
}

void CDataFormatPage::beginPage(int templateId, int cx, int cy)
{
    setTemplateId(templateId);
    setDialogSize(cx, cy);
}

void CDataFormatPage::placeOver(CDialog& host, int placeholderId)
{
    // Qt::Widget makes the dialog an embedded child instead of a window. Changing the parent hides
    // a widget, so the show at the end is needed.
    setParent(&host, Qt::Widget);
    setAttribute(Qt::WA_ShowWithoutActivating);
    QWidget* placeholder = host.control(placeholderId);
    // mapTo gives the corner in the host's coordinates even when the placeholder sits inside
    // another widget. Without a placeholder the page goes to the host's top-left corner.
    origin_ = placeholder ? placeholder->mapTo(&host, QPoint(0, 0)) : QPoint(0, 0);
    move(origin_);
    if (placeholder)
        stackUnder(placeholder);
    created_ = true;
    ensureInitialized();
    show();
}

// The page leaves the focus where the host puts it.
bool CDataFormatPage::OnInitDialog() { return false; }

void CDataFormatPage::groupRadioButtons(std::initializer_list<int> ids)
{
    // The page owns the group, and a button group is exclusive by default. Ids without a button
    // are passed over.
    auto* group = new QButtonGroup(this);
    for (int id : ids) {
        if (auto* button = controlAs<QAbstractButton>(id))
            group->addButton(button);
    }
}

void CDataFormatPage::showEscaped(int id, const gstrSlice& bytes)
{
    gstr shown("");
    shown.assignQuoted(bytes.isNull() ? gstrSlice::empty : bytes, true, false);
    setControlText(id, shown);
}

bool CDataFormatPage::readEscaped(int id, gstr& out) const
{
    gstr text = controlText(id);
    gstr bytes;
    // Decoded into a separate string, so that out changes only after the whole text was accepted.
    if (!bytes.parseValue(text.data(), true))
        return false;
    out.adopt(bytes);
    return true;
}

bool CDataFormatPage::readSingleByte(int id, char& out) const
{
    gstr bytes;
    // The length is counted after decoding, so an escape typed as several characters can pass as
    // one byte, while an empty field is refused.
    if (!readEscaped(id, bytes) || bytes.length() != 1)
        return false;
    out = bytes[0];
    return true;
}

void CDataFormatPage::showSymbol(int boxId, int fieldId, const gcharOption& symbol, const char* defaultText)
{
    setChecked(boxId, symbol.hasCharacter());
    if (!symbol.hasCharacter()) {
        setControlText(fieldId, defaultText);
        return;
    }
    char c = symbol.character();
    showEscaped(fieldId, gstrSlice(&c, 1));
}

bool CDataFormatPage::readSymbol(int boxId, int fieldId, int messageId, gcharOption& symbol)
{
    if (!isChecked(boxId)) {
        symbol.setNone();
        return true;
    }
    char c = 0;
    // On refusal symbol keeps its former state.
    if (!readSingleByte(fieldId, c))
        return refuse(fieldId, messageId);
    symbol.set(c);
    return true;
}

bool CDataFormatPage::refuseFocusOnly(int id, int messageId)
{
    messageBox(messageId, gbuttons::ok, gicon::warning);
    // The focus is set after the message box, which takes the focus itself. With OtherFocusReason
    // a line edit does not select its text, as it would for the Tab key.
    if (QWidget* w = control(id))
        w->setFocus(Qt::OtherFocusReason);
    return false;
}

bool CDataFormatPage::readExponentPrefixes(CEscapedStringEdit& positiveEdit, CEscapedStringEdit& negativeEdit,
                                           gstr& positive, gstr& negative)
{
    // The positive prefix is handled first and the loop ends at the first refusal, so positive may
    // already be filled when negative is refused.
    for (auto [edit, out, emptyMessage] : {std::tuple{&positiveEdit, &positive, emptyPositivePrefixMessage},
                                           std::tuple{&negativeEdit, &negative, emptyNegativePrefixMessage}}) {
        int id = controlId(edit);
        // This branch is for text that cannot be read; text that reads well but is empty gets a
        // message of its own below.
        if (!edit->getValue(*out, false)) {
            focusControl(id);
            return false;
        }
        if (out->isEmpty())
            return refuseFocusOnly(id, emptyMessage);
    }
    return true;
}

void CDataFormatPage::switchHexMode(CEscapedStringEdit& first, CEscapedStringEdit& second)
{
    int wanted = isChecked(showAsHexId) ? 1 : 0;
    // The second edit is asked only once the first has switched, and hexMode_ changes only when
    // both have.
    if (wanted != hexMode_ && first.setHexMode(wanted, false) && second.setHexMode(wanted, false)) {
        hexMode_ = wanted;
        return;
    }
    // hexMode_ still holds the old mode here. Going from 0 to 1, if the first edit switches and
    // the second refuses, the first is put back to 0 and the buttons show text again. A click on
    // the mode already in use also ends here.
    first.setHexMode(hexMode_, true);
    showHexMode(first, second);
}

void CDataFormatPage::showHexMode(CEscapedStringEdit& first, CEscapedStringEdit& second)
{
    checkRadioButton(showAsHexId, showAsTextId, hexMode_ ? showAsHexId : showAsTextId);
    first.setHexMode(hexMode_, true);
    second.setHexMode(hexMode_, true);
}

// The page must have added the width field before this is called.
void CDataFormatPage::showWidth(int32_t width)
{
    setChecked(fixedWidthId, width > 0);
    controlOf<CNonNegativeSpinEdit>(widthFieldId)->setValue(width > 0 ? width : 1);
}

// Sets the limits only and leaves the number in the field, which adaptWidthToEncoding corrects and
// checkWidthFits tests separately.
void CDataFormatPage::setWidthRange(int32_t type)
{
    auto& spin = controlOf<CNonNegativeSpinEdit>(widthFieldId)->spin();
    if (gintegerType::isSingleByte(type)) {
        spin.minimum = 1;
        spin.maximum = 1;
    } else if (gintegerType::isMultibyte(type)) {
        spin.minimum = 2;
        spin.maximum = 4;
    } else {
        spin.minimum = 1;
        spin.maximum = widest;
    }
}

// BCD gets the full range on every page, which the number pages give it.
void CDataFormatPage::adaptWidthToEncoding(int32_t type)
{
    setWidthRange(type);
    // For other types the check box and the number stay as the user left them; only the range has
    // changed.
    if (!gintegerType::isByteType(type))
        return;
    auto* width = controlOf<CNonNegativeSpinEdit>(widthFieldId);
    setChecked(fixedWidthId, true);
    int32_t shown = 0;
    // An unreadable width counts as 0, which the steps below raise to the least width of the type.
    if (!width->getValue(shown))
        shown = 0;
    // For a multibyte type 1 becomes 2, 7 becomes 4 and 3 stays. For the remaining byte types only
    // numbers below 1 are raised, so 12 stays 12.
    if (gintegerType::isSingleByte(type))
        shown = 1;
    else if (gintegerType::isMultibyte(type))
        shown = shown < 2 ? 2 : shown > 4 ? 4 : shown;
    else if (shown < 1)
        shown = 1;
    width->setValue(shown);
}

bool CDataFormatPage::readWidth(int32_t& width)
{
    // Set first, so that a clear box returns 0, meaning no fixed width.
    width = 0;
    if (!isChecked(fixedWidthId))
        return true;
    if (!controlOf<CNonNegativeSpinEdit>(widthFieldId)->getValue(width) || width < 1)
        return refuse(widthFieldId, widthMessage);
    return true;
}

// Takes a width as readWidth gives it. The 0 of a clear box fails all three tests, so these types
// cannot do without a fixed width.
bool CDataFormatPage::checkWidthFits(int32_t type, int32_t width)
{
    if (gintegerType::isSingleByte(type) && width != 1)
        return refuse(widthFieldId, byteWidthMessage);
    if (gintegerType::isMultibyte(type) && (width < 2 || width > 4))
        return refuse(widthFieldId, multibyteWidthMessage);
    if (type == gintegerType::bcd && width < 1)
        return refuse(widthFieldId, bcdWidthMessage);
    return true;
}
