/*
 * Builds a labelled editor row for each shown parameter and moves values between those rows and a
 * value table. makeRow picks the row class by kind; each row turns its field into a
 * g2driverParameterValue in buildValue and takes one back in showValue. setParameters collects
 * what was entered, destroys the old rows and panes, lays out new ones in the host and puts the
 * values back, in that order. The two hexadecimal modes belong to the panel, which passes them to
 * the rows and stores them in the settings. Rows and panes are children of the host, so the panel
 * holds them by QPointer and checks for null.
 */
#include "g2driver/editor/CParameterValuesPanel.h"

#include "foundation/jhashIterator.h"
#include "g2driver/editor/showAsPanes.h"
#include "g2driver/model/g2driverParameter.h"
#include "platform/CDialog.h"
#include "platform/modalRun.h"
#include "platform/settingsStore.h"
#include "platform/textCodec.h"
#include "shell/CBistateValueRow.h"
#include "shell/CEscapedStringEdit.h"
#include "shell/CHexDecSpinEdit.h"
#include "shell/CSpinEdit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QStyle>
#include <algorithm>
#include <memory>

namespace {

constexpr const char* settingsSection = "Dialogs\\Edit G2Driver";
constexpr int numberRowTemplate = 759;
constexpr int enterUnsigned = 10581;
constexpr int enterNumber = 10579;
constexpr int valueNameRowTemplate = 868;
constexpr int unnamedValue = 10143;
// The label's room beyond its text.
constexpr int labelMargin = 5;

// The common start of a value from any row here: it carries the parameter's name, by which
// getValues detects duplicates, and is marked defined. The caller still has to set the content for
// its kind.
std::unique_ptr<g2driverParameterValue> namedValue(const g2driverParameter& item)
{
    auto value = std::make_unique<g2driverParameterValue>();
    value->setName(item.getName());
    value->setDefined(1);
    return value;
}

// A row whose edit is refused: the user hears why, the edit takes the focus
// with its text selected.
bool refuseRow(QLineEdit& edit, int messageId, bool quiet)
{
    // The caller has emptied its result already, so in a quiet run unreadable text counts as an
    // empty row and the collection goes on.
    if (quiet)
        return true;
    messageBox(messageId, gbuttons::ok);
    edit.setFocus(Qt::OtherFocusReason);
    edit.selectAll();
    return false;
}

// A DIGITAL value without value names: an unsigned number in decimal or
// hexadecimal.
class CDigitalNumberValueRow final : public CValueRowDialog {
public:
    explicit CDigitalNumberValueRow(const g2driverParameter* item)
        : CValueRowDialog(numberRowTemplate, item), edit_(new CHexDecSpinEdit)
    {
    }
    // The edit is made without a parent in the constructor. If createRow never ran or failed
    // before giving it one, nobody else would delete it; once it has a parent, that parent does.
    ~CDigitalNumberValueRow() override
    {
        if (!edit_->parent())
            delete edit_;
    }

    bool createRow(QWidget* panel, QWidget*& previousRow, QPoint& position, int labelWidth, int rowWidth) override
    {
        return createRowFrom(panel, previousRow, position, labelWidth, rowWidth, edit_, false);
    }
    // True with a null result means the row holds no value, which is not an error. False means the
    // text does not read and the user has been told, and it stops getValues.
    bool buildValue(std::unique_ptr<g2driverParameterValue>& out, bool quiet) override
    {
        out.reset();
        if (edit_->text().isEmpty())
            return true;
        uint32_t number = 0;
        if (!edit_->getValue(number))
            return refuseRow(*edit_, enterUnsigned, quiet);
        out = namedValue(item());
        out->setDigital(number);
        return true;
    }
    void setNumberHexMode(bool hex) override { edit_->setHexMode(hex ? 1 : 0); }
    void showValue(const g2driverParameterValue& value) override { edit_->setValue(value.getNumber()); }

private:
    CHexDecSpinEdit* edit_;
};

// An ANALOG value: a real number as the user writes it.
class CAnalogValueRow final : public CValueRowDialog {
public:
    explicit CAnalogValueRow(const g2driverParameter* item)
        : CValueRowDialog(numberRowTemplate, item), edit_(new CRealSpinEdit)
    {
    }
    ~CAnalogValueRow() override
    {
        if (!edit_->parent())
            delete edit_;
    }

    bool createRow(QWidget* panel, QWidget*& previousRow, QPoint& position, int labelWidth, int rowWidth) override
    {
        return createRowFrom(panel, previousRow, position, labelWidth, rowWidth, edit_, false);
    }
    // Follows the digital row: empty gives no value, and unreadable text is refused with the
    // message for real numbers.
    bool buildValue(std::unique_ptr<g2driverParameterValue>& out, bool quiet) override
    {
        out.reset();
        if (edit_->text().isEmpty())
            return true;
        double number = 0;
        if (!edit_->getValue(number))
            return refuseRow(*edit_, enterNumber, quiet);
        out = namedValue(item());
        out->setAnalog(number);
        return true;
    }
    void showValue(const g2driverParameterValue& value) override { edit_->setValue(value.getReal()); }

private:
    CRealSpinEdit* edit_;
};

// A STRING value: bytes, escaped or in hexadecimal; the edit takes the row's
// whole width. An empty field gives no value, unless the value shown in it
// was the empty text: a file may hold one, and it stays.
class CStringValueEditor final : public CValueRowDialog {
public:
    explicit CStringValueEditor(const g2driverParameter* item)
        : CValueRowDialog(numberRowTemplate, item), edit_(new CEscapedStringEdit)
    {
    }
    ~CStringValueEditor() override
    {
        if (!edit_->parent())
            delete edit_;
    }

    bool createRow(QWidget* panel, QWidget*& previousRow, QPoint& position, int labelWidth, int rowWidth) override
    {
        // The true asks for the whole row width; the number, analog and value name rows pass
        // false.
        return createRowFrom(panel, previousRow, position, labelWidth, rowWidth, edit_, true);
    }
    bool buildValue(std::unique_ptr<g2driverParameterValue>& out, bool quiet) override
    {
        out.reset();
        if (edit_->text().isEmpty()) {
            // Tells a stored empty text from no value. If the row was shown an empty text, an
            // empty field gives it back, even after typing and deleting. If it was shown "abc" and
            // the user clears it, the value is gone.
            if (shownEmpty_) {
                out = namedValue(item());
                out->setString(gstrSlice::empty);
            }
            return true;
        }
        gstr bytes;
        // The edit is told whether to be quiet and reports the trouble itself, so refuseRow with
        // its message box is not used; what is left is to place the focus.
        if (!edit_->getValue(bytes, quiet)) {
            if (quiet)
                return true;
            edit_->setFocus(Qt::OtherFocusReason);
            edit_->selectAll();
            return false;
        }
        out = namedValue(item());
        out->setString(bytes);
        return true;
    }
    // False when the text does not read in the old mode; setTextHexMode then takes back the rows
    // already switched.
    bool setStringHexMode(bool hex) override { return edit_->setHexMode(hex ? 1 : 0, false); }
    void showValue(const g2driverParameterValue& value) override
    {
        // Set anew with each value shown, so a later text that is not empty ends the special case.
        shownEmpty_ = value.getText().isEmpty();
        edit_->setValue(value.getText());
    }

private:
    CEscapedStringEdit* edit_;
    bool shownEmpty_ = false;
};

// A DIGITAL value with value names: one entry per name in value order
// after an empty one; a value without a name gets an entry of its own.
class CValueNameComboRow final : public CValueRowDialog {
public:
    explicit CValueNameComboRow(const g2driverParameter* item)
        : CValueRowDialog(valueNameRowTemplate, item), combo_(new QComboBox)
    {
        // Entry 0 stands for no value and has no item data. The others carry their number, which
        // buildValue and showValue use instead of the text.
        combo_->addItem(QString());
        for (const auto& [value, name] : item->valueNames())
            combo_->addItem(toUiText(name), QVariant::fromValue(value));
    }
    ~CValueNameComboRow() override
    {
        if (!combo_->parent())
            delete combo_;
    }

    bool createRow(QWidget* panel, QWidget*& previousRow, QPoint& position, int labelWidth, int rowWidth) override
    {
        if (!createRowFrom(panel, previousRow, position, labelWidth, rowWidth, combo_, false))
            return false;
        combo_->setCurrentIndex(0);
        // Must follow createRowFrom, because it measures against the position and width the layout
        // has given the combo.
        widenToEntries();
        return true;
    }
    bool buildValue(std::unique_ptr<g2driverParameterValue>& out, bool) override
    {
        out.reset();
        int chosen = combo_->currentIndex();
        // Covers both the empty entry at 0 and -1, which Qt gives when nothing is selected.
        if (chosen <= 0)
            return true;
        out = namedValue(item());
        out->setDigital(combo_->itemData(chosen).value<uint32_t>());
        return true;
    }
    void showValue(const g2driverParameterValue& value) override
    {
        uint32_t number = value.getNumber();
        // Starts after the empty entry and relies on ascending numbers. With names for 1 and 4,
        // the number 3 passes 1, stops at 4 and is inserted at index 2 between them; 9 runs to the
        // end and is appended. The list stays sorted, so the next search works and finds the added
        // entry as equal.
        int at = 1;
        for (; at < combo_->count(); ++at) {
            uint32_t entry = combo_->itemData(at).value<uint32_t>();
            if (entry == number) {
                combo_->setCurrentIndex(at);
                return;
            }
            if (entry > number)
                break;
        }
        gstr text;
        combo_->insertItem(at, toUiText(text.format(unnamedValue, number)), QVariant::fromValue(number));
        combo_->setCurrentIndex(at);
    }

private:
    // As wide as the widest entry with the list's frame and scroll bar, but
    // not past the row's right edge.
    void widenToEntries()
    {
        QFontMetrics metrics(combo_->font());
        int widest = 0;
        for (int i = 0; i < combo_->count(); ++i)
            widest = std::max(widest, metrics.horizontalAdvance(combo_->itemText(i)));
        QStyle* style = combo_->style();
        int wanted = widest + 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth) +
                     style->pixelMetric(QStyle::PM_ScrollBarExtent) + 5;
        // The room runs from the combo's left edge to the row's right edge. With a widest text of
        // 120, a frame of 1 and a scroll bar of 16, 143 is wanted; with a room of 130 the combo
        // gets 130.
        int room = width() - combo_->x();
        if (wanted > combo_->width())
            combo_->resize(std::min(wanted, room), combo_->height());
    }

    QComboBox* combo_;
};

// Decides two things that must agree: which row class a digital parameter gets, and whether it
// calls for the decimal and hexadecimal pane.
bool hasValueNames(const g2driverParameter& parameter) { return !parameter.valueNames().empty(); }

// setParameters calls the row without a null check and lets through the kinds from bistate to
// string, so a kind added between them needs a case here.
CValueRowDialog* makeRow(const g2driverParameter& parameter)
{
    switch (parameter.getKind()) {
    case g2valueKind::bistate: return new CBistateValueRow(&parameter);
    case g2valueKind::digital:
        if (hasValueNames(parameter))
            return new CValueNameComboRow(&parameter);
        return new CDigitalNumberValueRow(&parameter);
    case g2valueKind::analog: return new CAnalogValueRow(&parameter);
    case g2valueKind::string: return new CStringValueEditor(&parameter);
    default: return nullptr;
    }
}

} // namespace

// Any nonzero setting becomes 1, so the modes start as 0 or 1.
CParameterValuesPanel::CParameterValuesPanel(bool showFixed, QWidget* parent)
    : QWidget(parent), showFixed_(showFixed), textHexMode_(profileInt(settingsSection, "HexMode", 0) != 0),
      decimalHexMode_(profileInt(settingsSection, "HexMode2", 0) != 0)
{
}

// The modes of the panes that exist are kept for the next panel.
CParameterValuesPanel::~CParameterValuesPanel()
{
    if (textHexPane_)
        writeProfileInt(settingsSection, "HexMode", textHexMode_);
    if (decimalHexPane_)
        writeProfileInt(settingsSection, "HexMode2", decimalHexMode_);
    // The rows are children of the host, so Qt would not delete them along with the panel.
    destroyRows();
}

void CParameterValuesPanel::destroyRows()
{
    // A row the host has already destroyed is null here, and deleting null does nothing.
    for (CValueRowDialog* row : rows_)
        delete row;
    rows_.clear();
}

void CParameterValuesPanel::destroyPanes()
{
    delete textHexPane_.data();
    delete decimalHexPane_.data();
    textHexPane_ = nullptr;
    decimalHexPane_ = nullptr;
}

void CParameterValuesPanel::clear()
{
    destroyRows();
    destroyPanes();
}

int CParameterValuesPanel::setParameters(const garray<g2driverParameter>& parameters)
{
    std::vector<const g2driverParameter*> shown;
    for (int32_t i = 0; i < parameters.size(); ++i) {
        const g2driverParameter* p = parameters[i];
        // Kinds outside bistate to string have no editor and are left out, as are null entries
        // and, without showFixed, internal parameters.
        if (p && (showFixed_ || p->getInternal() != 1) && p->getKind() >= g2valueKind::bistate &&
            p->getKind() <= g2valueKind::string)
            shown.push_back(p);
    }
    // The entries must be saved before clear destroys the rows. The run is quiet, so text that
    // does not read is dropped without a message.
    g2driverParameterValueTable entered(5);
    getValues(entered, true);
    // Comes before the check for an empty list, so that an empty list also removes the old rows.
    clear();
    if (shown.empty())
        return 0;

    QWidget* host = parentWidget();
    QFontMetrics metrics(font());
    int labelWidth = 0;
    for (const g2driverParameter* p : shown) {
        gstr label(p->getName());
        label.append(':');
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(toUiText(label)));
    }
    // All rows share one label width, so their edits line up. A widest label of 80 gives 85, or 60
    // when the panel is just 60 wide.
    labelWidth = std::min(labelWidth + labelMargin, width());

    // geometry() is in the host's coordinates, which the rows need as the host's children.
    // Position and previous widget go by reference from row to row, so each continues where the
    // last one ended.
    QPoint position = geometry().topLeft();
    QWidget* previous = this;
    bool hasString = false;
    bool hasNumber = false;
    for (const g2driverParameter* p : shown) {
        CValueRowDialog* row = makeRow(*p);
        // A row that cannot be made is skipped; it is not kept in the list and does not bring up a
        // pane.
        if (!row->createRow(host, previous, position, labelWidth, width())) {
            delete row;
            continue;
        }
        rows_.push_back(row);
        row->setStringHexMode(textHexMode_ != 0);
        row->setNumberHexMode(decimalHexMode_ != 0);
        hasString = hasString || p->getKind() == g2valueKind::string;
        // A digital parameter with value names is chosen from a list, so by itself it does not
        // call for the decimal and hexadecimal pane.
        hasNumber = hasNumber || (p->getKind() == g2valueKind::digital && !hasValueNames(*p));
    }
    if (hasString) {
        textHexPane_ = new CTextHexPane(*this);
        textHexPane_->create(host, previous, position, width(), textHexMode_);
        previous = textHexPane_;
    }
    if (hasNumber) {
        decimalHexPane_ = new CDecimalHexPane(*this);
        decimalHexPane_->create(host, previous, position, width(), decimalHexMode_);
    }
    // Comes last because the rows need their modes first, and because createRow of a value name
    // row selects the empty entry.
    setValues(entered);
    // bottom() is the last pixel inside the panel, hence the 1. For a panel at 40 with height 1
    // and rows ending at position 100, the answer is 100 - 40 - 1 = 59.
    return std::max(0, position.y() - geometry().bottom() - 1);
}

bool CParameterValuesPanel::getValues(g2driverParameterValueTable& table, bool quiet)
{
    for (CValueRowDialog* row : rows_) {
        std::unique_ptr<g2driverParameterValue> value;
        if (row && !row->buildValue(value, quiet))
            return false;
        // The first value of a name wins, including one that was in the table before the call. A
        // later one is freed with its unique_ptr, while release leaves an inserted one to the
        // table.
        if (value && !table.find(value->getName()))
            table.insert(value.release());
    }
    return true;
}

void CParameterValuesPanel::setValues(const g2driverParameterValueTable& values)
{
    jhashTypedIterator<g2driverParameterValue> it(values);
    g2driverParameterValue* value = nullptr;
    while (it.get(value)) {
        for (CValueRowDialog* row : rows_) {
            // Stops at the first row that accepts the value; a value no row accepts is ignored.
            if (row && row->updateIfSameItem(*value))
                break;
        }
    }
}

bool CParameterValuesPanel::setTextHexMode(int mode)
{
    if (mode == textHexMode_)
        return true;
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (!rows_[i] || rows_[i]->setStringHexMode(mode != 0))
            continue;
        // Takes the rows before the refusing one back to the old mode. If row 3 refuses, rows 2, 1
        // and 0 are reset and row 3 is left alone. The test runs before the decrement, so the
        // unsigned index ends the loop properly at 0.
        while (i-- > 0) {
            if (rows_[i])
                rows_[i]->setStringHexMode(textHexMode_ != 0);
        }
        return false;
    }
    // Changed after all rows have switched, since the loop above needs the old mode to go back.
    textHexMode_ = mode;
    return true;
}

void CParameterValuesPanel::setDecimalHexMode(int mode)
{
    if (mode == decimalHexMode_)
        return;
    for (CValueRowDialog* row : rows_) {
        if (row)
            row->setNumberHexMode(mode != 0);
    }
    decimalHexMode_ = mode;
}
