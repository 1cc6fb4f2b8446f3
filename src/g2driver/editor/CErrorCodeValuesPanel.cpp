/*
 * Builds the rows for the default values of error codes and converts between the text in their
 * edits and named value objects. Numerical codes get a spin edit and text codes an escaped string
 * edit, both behind one row interface, so the panel treats them alike. setErrorCodes has to run
 * first, as it creates the rows that setValues, getValues and setHexMode walk. Rows and pane are
 * children of the panel's parent, and the panel follows them through guarded pointers that turn
 * null when the host destroys them.
 */
#include "g2driver/editor/CErrorCodeValuesPanel.h"

#include "foundation/jhashIterator.h"
#include "g2driver/model/g2driverErrorCode.h"
#include "g2driver/model/gnamedValue.h"
#include "platform/settingsStore.h"
#include "platform/textCodec.h"
#include "shell/CEscapedStringEdit.h"
#include "shell/CSpinEdit.h"

#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

namespace {

constexpr const char* settingsSection = "Dialogs\\Edit G2Driver";
constexpr int numberRefused = 10581;
constexpr int labelMargin = 5;
constexpr int smallestShift = 20;

class CNumberValueEditor final : public CErrorCodeValueRow {
public:
    explicit CNumberValueEditor(const g2driverErrorCode& code) : CNumberValueEditor(code, new CUnsignedSpinEdit) {}

    // An empty edit counts as success without a value, so the caller must test out for null as
    // well as the result. A value created here passes to the caller.
    bool getValue(gnamedValue*& out) override
    {
        out = nullptr;
        if (edit_->text().isEmpty())
            return true;
        uint32_t number = 0;
        if (!edit_->getValue(number))
            return refuseField(valueId, numberRefused);
        out = new gnamedValue(code().getName(), number);
        return true;
    }
    // A number looks the same in both modes, so this row accepts any mode and never blocks a
    // switch of the panel.
    bool setHexMode(int) override { return true; }
    void setValue(const gnamedValue& value) override { edit_->setValue(value.getNumber()); }

private:
    // The row takes the edit before this object exists; the pointer is kept
    // once it does.
    CNumberValueEditor(const g2driverErrorCode& code, CUnsignedSpinEdit* edit)
        : CErrorCodeValueRow(782, code, edit), edit_(edit)
    {
    }

    CUnsignedSpinEdit* edit_;
};

class CTextValueEditor final : public CErrorCodeValueRow {
public:
    explicit CTextValueEditor(const g2driverErrorCode& code) : CTextValueEditor(code, new CEscapedStringEdit) {}

    bool getValue(gnamedValue*& out) override
    {
        out = nullptr;
        if (edit_->text().isEmpty())
            return true;
        gstr bytes;
        if (!edit_->getValue(bytes, false)) {
            edit_->setFocus(Qt::OtherFocusReason);
            edit_->selectAll();
            return false;
        }
        out = new gnamedValue(code().getName(), gstrSlice(bytes));
        return true;
    }
    // A false answer makes the panel put the rows it has already switched back into the old mode.
    bool setHexMode(int mode) override { return edit_->setHexMode(mode, false); }
    void setValue(const gnamedValue& value) override { edit_->setValue(value.getText()); }

private:
    CTextValueEditor(const g2driverErrorCode& code, CEscapedStringEdit* edit)
        : CErrorCodeValueRow(783, code, edit), edit_(edit)
    {
    }

    CEscapedStringEdit* edit_;
};

// The text/hex pane: two radio buttons that forward each click to the panel.
class CCodeTextHexPane final : public CDialog {
public:
    CCodeTextHexPane() : CDialog(781)
    {
        setDialogSize(130, 12);
        addRadioButton(CErrorCodeValuesPanel::textButton, "Show as te&xt", 0, 1, 64, 10);
        addRadioButton(CErrorCodeValuesPanel::hexButton, "Show as &hex", 68, 1, 60, 10);
    }
};

QString labelText(const g2driverErrorCode& code)
{
    gstr label(code.getName());
    label.append(':');
    return toUiText(label);
}

} // namespace

CErrorCodeValueRow::CErrorCodeValueRow(int templateId, const g2driverErrorCode& code, QWidget* valueEdit)
    : CDialog(templateId), code_(code)
{
    setDialogSize(150, 14);
    addLabel(labelId, "", 0, 3, 60, 8)->setText(labelText(code));
    addControl(valueId, valueEdit, 62, 1, 86, 12);
}

// The kind is tested along with the name, so a number stored under a name that now belongs to a
// text code is not shown in that row.
bool CErrorCodeValueRow::takeValue(const gnamedValue& value)
{
    if (value.getKind() != code_.getKind() || gstrSlice(value.getName()).compare(code_.getName()) != 0)
        return false;
    setValue(value);
    return true;
}

// Any nonzero setting becomes 1, because setHexMode compares modes for equality and the pane's
// buttons yield just 0 or 1.
CErrorCodeValuesPanel::CErrorCodeValuesPanel(QWidget* parent)
    : QWidget(parent), hexMode_(profileInt(settingsSection, "HexMode", 0) != 0 ? 1 : 0)
{
}

// The rows are children of the host, which may be gone already.
CErrorCodeValuesPanel::~CErrorCodeValuesPanel()
{
    writeProfileInt(settingsSection, "HexMode", hexMode_);
    for (CErrorCodeValueRow* row : rows_)
        delete row;
    delete pane_.data();
}

// Codes that are neither numerical nor text get no row. Each row keeps a reference to its code, so
// the codes in the table must outlive the rows.
QSize CErrorCodeValuesPanel::setErrorCodes(const g2driverErrorCodeTable& codes)
{
    std::vector<const g2driverErrorCode*> sorted;
    jhashTypedIterator<g2driverErrorCode> it(codes);
    g2driverErrorCode* code = nullptr;
    while (it.get(code)) {
        if (code->getKind() == g2driverErrorCode::numerical || code->getKind() == g2driverErrorCode::text)
            sorted.push_back(code);
    }
    if (sorted.empty())
        return {};
    std::sort(sorted.begin(), sorted.end(), [](const g2driverErrorCode* a, const g2driverErrorCode* b) {
        return gstrSlice(a->getName()).compare(b->getName()) < 0;
    });
    // The widest label sets one common label width, which keeps the edits of all rows in one
    // column.
    QFontMetrics metrics(font());
    int labelWidth = 0;
    for (const g2driverErrorCode* c : sorted)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(labelText(*c)));
    labelWidth += labelMargin;

    QPoint position = geometry().topLeft();
    int width = this->width();
    bool anyText = false;
    for (const g2driverErrorCode* c : sorted) {
        bool text = c->getKind() == g2driverErrorCode::text;
        anyText = anyText || text;
        CErrorCodeValueRow* row = text ? static_cast<CErrorCodeValueRow*>(new CTextValueEditor(*c))
                                       : static_cast<CErrorCodeValueRow*>(new CNumberValueEditor(*c));
        row->setParent(parentWidget(), Qt::Widget);
        QLabel* label = row->controlAs<QLabel>(CErrorCodeValueRow::labelId);
        QWidget* value = row->control(CErrorCodeValueRow::valueId);
        int grow = labelWidth - label->width();
        // Labels that already fit cause no shift; otherwise the edit moves by at least
        // smallestShift. With a label 90 wide and 95 needed, grow is 5 and the shift is 20; with
        // 130 needed, both are 40.
        int shift = grow <= 0 ? 0 : std::max(grow, smallestShift);
        label->resize(std::max(label->width(), labelWidth), label->height());
        value->move(value->x() + shift, value->y());
        row->resize(row->width() + shift, row->height());
        row->setHexMode(hexMode_);
        row->move(position);
        row->show();
        position.ry() += row->height();
        width = std::max(width, row->width());
        rows_.push_back(row);
    }
    if (anyText)
        makePane(position, width);
    // QWidget's bottom edge is y + height - 1, hence the extra 1. A panel at y 40 with height 20
    // has bottom 59; if the rows end at y 100, the host must grow by 100 - 1 - 59 = 40.
    int extraHeight = std::max(0, position.y() - 1 - geometry().bottom());
    return {width - this->width(), extraHeight};
}

// Both arguments are updated for the caller: position moves below the pane and width grows if the
// pane is wider than the rows, so the size returned by setErrorCodes includes the pane.
void CErrorCodeValuesPanel::makePane(QPoint& position, int& width)
{
    auto* pane = new CCodeTextHexPane;
    pane->setParent(parentWidget(), Qt::Widget);
    pane->checkRadioButton(hexButton, textButton, hexMode_ ? hexButton : textButton);
    width = std::max(width, pane->width());
    // The pane is aligned with the right edge of the widest part, so width has to be final before
    // this move.
    pane->move(geometry().left() + width - pane->width(), position.y());
    pane->show();
    position.ry() += pane->height();
    // The click has already changed the buttons when this runs. If a row refuses the new mode, the
    // other button is checked again so that the pane keeps showing the mode in force.
    auto clicked = [this, pane] {
        int wanted = pane->isChecked(hexButton) ? 1 : 0;
        if (!setHexMode(wanted))
            pane->checkRadioButton(hexButton, textButton, wanted ? textButton : hexButton);
    };
    pane->onCommand(textButton, clicked);
    pane->onCommand(hexButton, clicked);
    pane_ = pane;
}

void CErrorCodeValuesPanel::setValues(const jhashNamedObjectTable& defaults)
{
    jhashTypedIterator<gnamedValue> it(defaults);
    gnamedValue* value = nullptr;
    // A default that no row takes is passed over without notice, and it will be missing from what
    // getValues later collects.
    while (it.get(value)) {
        for (CErrorCodeValueRow* row : rows_) {
            if (row && row->takeValue(*value))
                break;
        }
    }
}

// Values inserted before a refusing row stay in the table, so the caller has to delete them after
// a false result. A value the table does not accept is deleted here, since nothing else holds it.
bool CErrorCodeValuesPanel::getValues(jhashNamedObjectTable& defaults)
{
    for (CErrorCodeValueRow* row : rows_) {
        gnamedValue* value = nullptr;
        if (row && !row->getValue(value))
            return false;
        if (value && !defaults.insert(value))
            delete value;
    }
    return true;
}

bool CErrorCodeValuesPanel::setHexMode(int mode)
{
    if (mode == hexMode_)
        return true;
    // The switch is all or nothing. If row 2 refuses, rows 0 and 1 go back to hexMode_, which
    // still holds the old mode because it changes only after the last row has agreed.
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (!rows_[i] || rows_[i]->setHexMode(mode))
            continue;
        for (size_t j = 0; j < i; ++j) {
            if (rows_[j])
                rows_[j]->setHexMode(hexMode_);
        }
        return false;
    }
    hexMode_ = mode;
    return true;
}
