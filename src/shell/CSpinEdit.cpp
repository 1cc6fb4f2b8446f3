/*
 * Pairs number fields with up and down arrows and converts between their text and real,
 * non-negative, unsigned or signed values. Placing a field attaches its spin once, and later
 * changes of visibility, enabling and read-only state are carried over to the spin. An arrow step
 * reads the field's text afresh, moves and limits the number, writes it back and notifies the
 * parent. Reading a value fails on empty text, on text that is not wholly a number and on numbers
 * out of range.
 */
#include "shell/CSpinEdit.h"

#include "foundation/charClasses.h"
#include "foundation/gnumFormat.h"
#include "platform/textCodec.h"
#include "shell/editNumbers.h"

#include <QEvent>
#include <cmath>
#include <limits>

namespace {

// numeric_limits' min() is the smallest positive double, so the lowest one is max() negated. As
// limits, these two mean that the side is open.
constexpr double mostNegative = -std::numeric_limits<double>::max();
constexpr double largest = std::numeric_limits<double>::max();
// What an empty edit without a limit on that side steps to.
constexpr double farBelow = -9999999999.0;
constexpr double farAbove = 9999999999.0;

gstr editText(const QLineEdit& edit) { return fromUiText(edit.text()); }

// The value an arrow gives when the text holds no number.
double valueFromNothing(int delta, double minimum, double maximum)
{
    // A negative delta is a step up. With limits 0 and 2147483647 an empty field steps up to 0.
    if (delta < 0) {
        if (minimum <= 0 && 0 < maximum)
            return 0;
        return minimum == mostNegative ? farBelow : minimum;
    }
    // The comparison with the minimum is strict here, so with a minimum of 0 a step down from an
    // empty field gives the maximum, not 0.
    if (minimum < 0 && 0 < maximum)
        return 0;
    return maximum == largest ? farAbove : maximum;
}

} // namespace

CNumericSpinButton::CNumericSpinButton() : CUpDownCtrl(nullptr), minimum(mostNegative), maximum(largest) {}

int CNumericSpinButton::OnDeltaPos(int delta)
{
    auto* buddy = qobject_cast<QLineEdit*>(this->buddy());
    if (!buddy)
        return 0;
    gstr text = editText(*buddy);
    char separator = getUserDecimalSeparator();
    double number = 0;
    double value;
    // An end pointer that has not moved means no number was read. Text after a number is not
    // checked here, so such a field steps from its leading number.
    if (readRealNumber(text.data(), separator, number) != text.data()) {
        // Delta is subtracted: -1 turns 5 into 6. The result is then held within the limits, so a
        // step past one stops on it.
        value = number - delta;
        if (value < minimum)
            value = minimum;
        if (value > maximum)
            value = maximum;
    } else {
        value = valueFromNothing(delta, minimum, maximum);
    }
    spinEditLink::showStep(*this, *buddy, formatEditReal(value, separator), value);
    return 0;
}

void spinEditLink::attach(QLineEdit& edit, CUpDownCtrl& spin)
{
    // Qt stacks only siblings, so the spin takes the edit's parent before stackUnder. setParent
    // also hides a widget, which is why the visibility is set last.
    spin.setParent(edit.parentWidget());
    spin.setGeometry(0, 0, 10, 10);
    spin.setBuddy(&edit);
    if (edit.isReadOnly())
        spin.setEnabled(false);
    spin.stackUnder(&edit);
    // An edit hidden before it was attached keeps its spin hidden too.
    spin.setVisible(!edit.isHidden());
}

void spinEditLink::setReadOnly(QLineEdit& edit, CUpDownCtrl* spin, bool readOnly)
{
    // A disabled edit leaves its spin alone here; followEnabled settles the spin once the edit is
    // enabled again. Between them the spin is enabled only while the edit is both enabled and
    // writable.
    if (spin && edit.isEnabled())
        spin->setEnabled(!readOnly);
    edit.setReadOnly(readOnly);
}

void spinEditLink::followEnabled(const QLineEdit& edit, CUpDownCtrl* spin)
{
    if (spin && !edit.isReadOnly())
        spin->setEnabled(edit.isEnabled());
}

void spinEditLink::showStep(CUpDownCtrl& spin, QLineEdit& buddy, const gstr& text, double value)
{
    // The text is written before the parent is notified, so a handler that reads the field finds
    // the stepped value.
    buddy.setText(toUiText(text));
    buddy.selectAll();
    buddy.setFocus(Qt::OtherFocusReason);
    spinStepNotify record;
    record.from = &buddy;
    record.id = CDialog::controlId(&buddy);
    record.code = spinStepCode;
    record.value = value;
    CDialog::notifyParent(spin.parentWidget(), record);
}

CSpinEdit::CSpinEdit() : spin_(new CNumericSpinButton) {}

// Until attach gives the spin a parent, the field has to delete it itself. A null pointer is
// harmless to delete.
CSpinEdit::~CSpinEdit() { delete spin_.data(); }

bool CSpinEdit::setReadOnly(bool readOnly)
{
    spinEditLink::setReadOnly(*this, spin_, readOnly);
    return true;
}

void CSpinEdit::onPlaced()
{
    // Only the first placing attaches the spin; later ones leave it as it is.
    if (attached_ || !spin_)
        return;
    attached_ = true;
    spinEditLink::attach(*this, *spin_);
}

void CSpinEdit::setVisible(bool visible)
{
    CKeyFilteredEdit::setVisible(visible);
    if (attached_ && spin_)
        spin_->setVisible(visible);
}

void CSpinEdit::changeEvent(QEvent* event)
{
    CKeyFilteredEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && attached_)
        spinEditLink::followEnabled(*this, spin_);
}

bool CRealSpinEdit::acceptsChar(unsigned char c) const
{
    char ch = static_cast<char>(c);
    return charClass::isDigit(ch) || ch == '+' || ch == '-' || ch == 'e' || ch == 'E'
        || ch == getUserDecimalSeparator();
}

// An infinity (a number beyond the range of a double) is no value a field
// may hold.
bool CRealSpinEdit::getValue(double& out) const
{
    // While the text is still what setValue wrote, the stored value is returned, so digits lost in
    // formatting do not change it.
    if (!shownText_.isEmpty() && text() == shownText_ && std::isfinite(shownValue_)) {
        out = shownValue_;
        return true;
    }
    gstr text = editText(*this);
    if (text.isEmpty())
        return false;
    const char* end = readRealNumber(text.data(), getUserDecimalSeparator(), out);
    // The result may be false although out was already written, as with an infinity, so callers
    // must not use out then.
    return whollyRead(text, end) && std::isfinite(out);
}

void CRealSpinEdit::setValue(double value)
{
    setText(toUiText(formatEditReal(value, getUserDecimalSeparator())));
    // Read back from the edit, since a line edit may shorten what it is given, for instance to its
    // maximum length.
    shownText_ = text();
    shownValue_ = value;
}

CNonNegativeSpinEdit::CNonNegativeSpinEdit()
{
    spin().minimum = 0;
    spin().maximum = 2147483647.0;
}

bool CNonNegativeSpinEdit::acceptsChar(unsigned char c) const { return charClass::isDigit(static_cast<char>(c)); }

bool CNonNegativeSpinEdit::getValue(int32_t& out) const
{
    if (!shownText_.isEmpty() && text() == shownText_) {
        out = shownValue_;
        return true;
    }
    gstr text = editText(*this);
    if (text.isEmpty())
        return false;
    bool outOfRange = false;
    const char* end = readSignedNumber(text.data(), out, &outOfRange);
    return whollyRead(text, end) && !outOfRange && out >= 0;
}

void CNonNegativeSpinEdit::setValue(int32_t value)
{
    setText(toUiText(formatSigned(value)));
    // Only a negative value is remembered, because getValue would refuse its text. A field set to
    // -1 gives -1 until its text changes, while 5 is read from the text.
    shownText_ = value < 0 ? text() : QString();
    shownValue_ = value;
}

CUnsignedSpinEdit::CUnsignedSpinEdit()
{
    spin().minimum = 0;
    spin().maximum = 4294967295.0;
}

bool CUnsignedSpinEdit::acceptsChar(unsigned char c) const
{
    return charClass::isDigit(static_cast<char>(c)) || c == '+';
}

bool CUnsignedSpinEdit::getValue(uint32_t& out) const
{
    gstr text = editText(*this);
    if (text.isEmpty())
        return false;
    bool negative = false;
    bool outOfRange = false;
    const char* end = readUnsignedNumber(text.data(), 10, out, &negative, &outOfRange);
    // out is unsigned and cannot show a minus sign, so that is reported separately. 4294967295 is
    // the largest number accepted.
    return whollyRead(text, end) && !negative && !outOfRange;
}

void CUnsignedSpinEdit::setValue(uint32_t value) { setText(toUiText(formatUnsigned(value))); }

CSignedSpinEdit::CSignedSpinEdit()
{
    // Zero lies strictly between these limits, so either arrow on an empty field gives 0.
    spin().minimum = -2147483648.0;
    spin().maximum = 2147483647.0;
}

bool CSignedSpinEdit::acceptsChar(unsigned char c) const
{
    return charClass::isDigit(static_cast<char>(c)) || c == '+' || c == '-';
}

bool CSignedSpinEdit::getValue(int32_t& out) const
{
    gstr text = editText(*this);
    if (text.isEmpty())
        return false;
    bool outOfRange = false;
    const char* end = readSignedNumber(text.data(), out, &outOfRange);
    return whollyRead(text, end) && !outOfRange;
}

void CSignedSpinEdit::setValue(int32_t value) { setText(toUiText(formatSigned(value))); }
