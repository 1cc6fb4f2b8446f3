/*
 * Lets the user enter one term of a rotate or offset list and writes it back to a
 * goffsetParameter. The base class lays out the shared fields, fills them from a copy of the
 * source when the dialog opens, and on OK reads them all before it touches the edited term. The
 * derived classes supply the factor field and three hooks: showPair on the way in, then readFactor
 * and storedPair on the way out. For a rotation these hooks translate between the stored sign and
 * a direction with an unsigned factor, so showPair and storedPair must stay each other's inverse.
 */
#include "g2driver/editor/CParameterTermDialogs.h"

#include "g2driver/editor/parameterTermOwner.h"
#include "g2driver/model/g2driverParameter.h"
#include "g2driver/model/goffsetParameter.h"
#include "platform/textCodec.h"
#include "shell/CSpinEdit.h"
#include "shell/objectItems.h"

#include <QComboBox>
#include <QLabel>

namespace {

constexpr int enterLowest = 10357;
constexpr int enterHighest = 10359;
constexpr int highestBelowLowest = 10361;

// The result is dereferenced at once, so the id must name a control of just this type. factorId is
// signed in the offset dialog and unsigned in the rotate dialog, which is why the base class reads
// it through readFactor.
CSignedSpinEdit& signedEdit(const CDialog& d, int id) { return *dynamic_cast<CSignedSpinEdit*>(d.control(id)); }
CUnsignedSpinEdit& unsignedEdit(const CDialog& d, int id) { return *dynamic_cast<CUnsignedSpinEdit*>(d.control(id)); }

// The negation of every int32 value without overflow.
int32_t negated(int32_t n) { return static_cast<int32_t>(0u - static_cast<uint32_t>(n)); }

// As the row texts tell a rotation to the right.
bool rotatesRight(int32_t factor, int32_t secondOffset) { return factor < 0 || (factor == 0 && secondOffset <= 0); }

constexpr uint32_t largestFactor = 2147483647;

} // namespace

// The factor field comes in as a ready widget because a base constructor cannot reach the virtual
// functions of the derived class.
CParameterTermDialogBase::CParameterTermDialogBase(int templateId, const texts& own, QWidget* factorEdit,
                                                   parameterTermOwner& owner, const goffsetParameter* source,
                                                   goffsetParameter* edited, QWidget* parent)
    : CDialog(templateId, parent), texts_(own), owner_(owner), source_(source), edited_(edited)
{
    setDialogSize(250, 150);
    addLabel(-1, "&Parameter:", 7, 9, 50, 8);
    addComboBox(parameterId, false, 60, 7, 110, 100);
    addLabel(-1, own.formula, 7, 25, 236, 8);
    addLabel(-1, "&1st offset:", 7, 59, 50, 8);
    addControl(firstOffsetId, new CSignedSpinEdit, 60, 57, 60, 12);
    addLabel(-1, "&Factor:", 7, 75, 50, 8);
    addControl(factorId, factorEdit, 60, 73, 60, 12);
    addLabel(-1, "&2nd offset:", 7, 91, 50, 8);
    addControl(secondOffsetId, new CSignedSpinEdit, 60, 89, 60, 12);
    addCheckBox(rangeId, "Only applies to a range of parameter values", 7, 107, 200, 10);
    addLabel(lowestLabelId, "Lowest value:", 17, 123, 50, 8);
    addControl(lowestId, new CUnsignedSpinEdit, 70, 121, 60, 12);
    addLabel(highestLabelId, "Highest value:", 17, 139, 50, 8);
    addControl(highestId, new CUnsignedSpinEdit, 70, 137, 60, 12);
    addButton(IDOK, "OK", 193, 7, 50, 14, true);
    addButton(IDCANCEL, "Cancel", 193, 24, 50, 14);
}

bool CParameterTermDialogBase::OnInitDialog()
{
    // Replaces the Edit title set by the derived constructor. A duplicate has a source but no
    // edited term, so it too gets the caption of a new one.
    if (!edited_)
        setWindowTitle(toUiText(gstr().loadString(texts_.newCaption)));
    // The fields are filled from a copy, or from a default term when there is no source, so
    // opening the dialog changes nothing in the list.
    goffsetParameter shown = source_ ? *source_ : goffsetParameter();
    showPair(shown, source_ != nullptr);
    signedEdit(*this, firstOffsetId).setValue(shown.getFirstOffset());
    unsignedEdit(*this, lowestId).setValue(shown.getLowest());
    unsignedEdit(*this, highestId).setValue(shown.getHighest());
    setChecked(rangeId, shown.isRanged());
    // Brings the range fields in line with the box as just set; the handler below does the same
    // for later clicks.
    enableRange();
    onCommand(rangeId, [this] { enableRange(); });
    owner_.fillParameterCombo(*controlAs<QComboBox>(parameterId), g2valueKind::digital, shown.getParameter());
    return true;
}

void CParameterTermDialogBase::enableRange()
{
    bool on = isChecked(rangeId);
    for (int id : {lowestLabelId, lowestId, highestLabelId, highestId})
        enableControl(id, on);
}

void CParameterTermDialogBase::OnOK()
{
    // Everything is read into locals first, so a refused field leaves the edited term as it was
    // and creates none.
    int32_t firstOffset = 0;
    int32_t factor = 0;
    int32_t secondOffset = 0;
    if (!signedEdit(*this, firstOffsetId).getValue(firstOffset))
        return (void)refuseField(firstOffsetId, texts_.firstOffsetRefused);
    if (!readFactor(factor))
        return (void)refuseField(factorId, texts_.factorRefused);
    if (!signedEdit(*this, secondOffsetId).getValue(secondOffset))
        return (void)refuseField(secondOffsetId, texts_.secondOffsetRefused);
    // Without the range box the term covers 0 to wholeRangeHigh, and whatever stands in the
    // disabled fields is not read.
    uint32_t lowest = 0;
    uint32_t highest = goffsetParameter::wholeRangeHigh;
    if (isChecked(rangeId)) {
        if (!unsignedEdit(*this, lowestId).getValue(lowest))
            return (void)refuseField(lowestId, enterLowest);
        if (!unsignedEdit(*this, highestId).getValue(highest))
            return (void)refuseField(highestId, enterHighest);
        // Equal bounds pass: 5 to 5 is a range of one value, while 5 to 4 is refused at the
        // highest field.
        if (highest < lowest)
            return (void)refuseField(highestId, highestBelowLowest);
    }
    storedPair(factor, secondOffset);
    // Created after the last check, so a cancelled or refused entry leaves nothing to free.
    if (!edited_)
        edited_ = new goffsetParameter;
    const auto* combo = controlAs<QComboBox>(parameterId);
    // The cast relies on fillParameterCombo having stored g2driverParameter objects with the
    // entries.
    edited_->setParameter(static_cast<g2driverParameter*>(itemObject(*combo, combo->currentIndex())));
    edited_->setTerms(firstOffset, factor, secondOffset);
    edited_->setRange(lowest, highest);
    EndDialog(IDOK);
}

// In the formula, the space after \xB7 also ends the hex escape; without it the first letters of
// "factor" would be read as hex digits.
CEditOffsetParameterDialog::CEditOffsetParameterDialog(parameterTermOwner& owner, const goffsetParameter* source,
                                                       goffsetParameter* edited, QWidget* parent)
    : CParameterTermDialogBase(templateId,
                               {10292, 10685, 10677, 10748,
                                "Total offset value = ( parameter + 1st offset ) \xB7 factor + 2nd offset"},
                               new CSignedSpinEdit, owner, source, edited, parent)
{
    setWindowTitle(QStringLiteral("Edit Offset Parameter"));
}

void CEditOffsetParameterDialog::showPair(const goffsetParameter& shown, bool)
{
    signedEdit(*this, factorId).setValue(shown.getFactor());
    signedEdit(*this, secondOffsetId).setValue(shown.getSecondOffset());
}

bool CEditOffsetParameterDialog::readFactor(int32_t& factor) const
{
    return signedEdit(*this, factorId).getValue(factor);
}

CRotateParameterDialog::CRotateParameterDialog(parameterTermOwner& owner, const goffsetParameter* source,
                                               goffsetParameter* edited, QWidget* parent)
    : CParameterTermDialogBase(templateId,
                               {10294, 10739, 10738, 10749,
                                "Total rotate value = ( parameter + 1st offset ) \xB7 factor + 2nd offset"},
                               new CUnsignedSpinEdit, owner, source, edited, parent)
{
    // The two direction buttons sit at height 39, in the gap the base class leaves between the
    // formula and the 1st offset.
    setWindowTitle(QStringLiteral("Edit Rotate Parameter"));
    addRadioButton(leftId, "<- Rotate &left", 7, 39, 80, 10);
    addRadioButton(rightId, "-> Rotate &right", 90, 39, 80, 10);
    unsignedEdit(*this, factorId).spin().maximum = largestFactor;
}

// A term read from a file may rotate to the right by a factor of
// 2147483648, stored as -2147483648: it is shown, and confirmed, as that.
void CRotateParameterDialog::showPair(const goffsetParameter& shown, bool fromSource)
{
    int32_t factor = shown.getFactor();
    int32_t secondOffset = shown.getSecondOffset();
    // With factor 0 the 2nd offset decides: 0 and -3 show as right with 0 and 3, while 0 and 3
    // show as left.
    bool right = !fromSource || rotatesRight(factor, secondOffset);
    checkRadioButton(leftId, rightId, right ? rightId : leftId);
    // The defaults of a new term are shown unnegated, although its direction is right.
    if (right && fromSource) {
        factor = negated(factor);
        secondOffset = negated(secondOffset);
    }
    unsignedEdit(*this, factorId).setValue(static_cast<uint32_t>(factor));
    signedEdit(*this, secondOffsetId).setValue(secondOffset);
}

bool CRotateParameterDialog::readFactor(int32_t& factor) const
{
    uint32_t value = 0;
    if (!unsignedEdit(*this, factorId).getValue(value))
        return false;
    // One above the limit passes for a rotation to the right alone. 2147483648 becomes -2147483648
    // in the cast, and storedPair's negation leaves it so. To the left it would be stored as a
    // negative factor, which reads back as a rotation to the right.
    if (value > largestFactor && !(value == largestFactor + 1 && isChecked(rightId)))
        return false;
    factor = static_cast<int32_t>(value);
    return true;
}

void CRotateParameterDialog::storedPair(int32_t& factor, int32_t& secondOffset) const
{
    // Right with 3 and 5 is stored as -3 and -5, left as 3 and 5. Right with 0 and -2 is stored as
    // 0 and 2 and opens next time as left with 0 and 2, which is the same rotation.
    if (!isChecked(rightId))
        return;
    factor = negated(factor);
    secondOffset = negated(secondOffset);
}
