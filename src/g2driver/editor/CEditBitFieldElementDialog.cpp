/*
 * Edits a command element whose bits each follow a bistate parameter, optionally inverted, or are
 * fixed at zero or one. Each bit is held as a parameter pointer and a mask bit, and the mask bit's
 * meaning depends on whether the pointer is set. OnInitDialog turns both into combo box and check
 * box states, checkFields reads them back into members, and storeFields copies those members into
 * an element, so it relies on a checkFields that succeeded.
 */
#include "g2driver/editor/CEditBitFieldElementDialog.h"

#include "g2driver/editor/elementDialogHosts.h"
#include "g2driver/editor/elementDialogSupport.h"
#include "g2driver/model/g2driverBitFieldCommandElement.h"
#include "g2driver/model/g2driverParameter.h"
#include "shell/objectItems.h"

#include <QComboBox>
#include <QLabel>

namespace {

constexpr int noBistateParameter = 10514;
constexpr int alwaysZeroText = 10465;
constexpr int alwaysOneText = 10466;
constexpr int selectOneParameter = 10582;

} // namespace

CEditBitFieldElementDialog::CEditBitFieldElementDialog(commandElementHost& host, const g2driverCommandElement* source,
                                                       g2driverCommandElement* edited, QWidget* parent)
    : CCommandElementDialogBase(templateId, 10510, host, source, edited, parent)
{
    setWindowTitle(QStringLiteral("Edit Bistate Parameter Bits Element"));
    setDialogSize(260, 160);
    for (int bit = 0; bit < bitCount; ++bit) {
        gstr label;
        label.format("Bit &%d:", bit);
        int y = 7 + 16 * bit;
        addLabel(-1, label.data(), 7, y + 2, 30, 8);
        addComboBox(firstBitId + bit, false, 40, y, 110, 100);
        addCheckBox(firstInvertId + bit, "Invert", 156, y + 1, 40, 10);
    }
    // Hidden, it only marks where OnInitDialog creates the format page, below the last bit row.
    addLabel(pagePlaceholderId, "", 7, 7 + 16 * bitCount + 4, 10, 8)->hide();
    addOkCancel();
}

bool CEditBitFieldElementDialog::OnInitDialog()
{
    CCommandElementDialogBase::OnInitDialog();
    const auto* element = sourceAs<g2driverBitFieldCommandElement>();
    std::array<QComboBox*, bitCount> combos{};
    std::array<g2driverParameter*, bitCount> chosen{};
    for (int bit = 0; bit < bitCount; ++bit) {
        combos[bit] = controlAs<QComboBox>(firstBitId + bit);
        chosen[bit] = element ? element->bit(bit) : nullptr;
    }
    if (!host().fillParameterCombos(combos.data(), bitCount, g2valueKind::bistate, chosen.data())) {
        cancelWith(noBistateParameter);
        return true;
    }
    uint8_t mask = element ? element->mask() : 0;
    for (int bit = 0; bit < bitCount; ++bit) {
        QComboBox& combo = *combos[bit];
        // Both constants carry a null object, which is how selectedParameter tells them from
        // parameters.
        insertItemAt(combo, alwaysZero, gstr().loadString(alwaysZeroText), nullptr);
        insertItemAt(combo, alwaysOne, gstr().loadString(alwaysOneText), nullptr);
        // With a parameter the mask bit means inverted, without one it is the constant. For mask
        // 5, a bit 0 with a parameter gets Invert checked, and a bit 2 without one shows always
        // one.
        bool set = (mask >> bit) & 1;
        if (chosen[bit])
            setChecked(firstInvertId + bit, set);
        else
            combo.setCurrentIndex(set ? alwaysOne : alwaysZero);
        // Called directly because the combo box is not connected yet.
        enableInvert(bit);
        QObject::connect(&combo, &QComboBox::currentIndexChanged, this, [this, bit] { enableInvert(bit); });
    }
    page_.create(*this, pagePlaceholderId, element ? &element->format() : nullptr);
    fitToContents();
    return true;
}

g2driverParameter* CEditBitFieldElementDialog::selectedParameter(int bit) const
{
    const QComboBox* combo = controlAs<QComboBox>(firstBitId + bit);
    return static_cast<g2driverParameter*>(itemObject(*combo, combo->currentIndex()));
}

// The parameter pointer serves as the condition: a constant has nothing to invert.
void CEditBitFieldElementDialog::enableInvert(int bit) { enableControl(firstInvertId + bit, selectedParameter(bit)); }

bool CEditBitFieldElementDialog::checkFields()
{
    if (!applyFresh(page_, format_))
        return false;
    bool anyParameter = false;
    // Starts from zero each time, since OK can be pressed again after a refusal and old bits would
    // remain.
    mask_ = 0;
    for (int bit = 0; bit < bitCount; ++bit) {
        bits_[bit] = selectedParameter(bit);
        // The check box counts only with a parameter, so a check left on a disabled box does not
        // turn always zero into one.
        bool set = bits_[bit] ? isChecked(firstInvertId + bit)
                              : selectedItem(firstBitId + bit) == alwaysOne;
        if (set)
            mask_ |= static_cast<uint8_t>(1u << bit);
        anyParameter = anyParameter || bits_[bit];
    }
    // An element made only of constants is refused, and the first bit is the field reported.
    if (!anyParameter)
        return refuseField(firstBitId, selectOneParameter);
    return true;
}

g2driverCommandElement* CEditBitFieldElementDialog::makeElement() const { return new g2driverBitFieldCommandElement; }

void CEditBitFieldElementDialog::storeFields(g2driverCommandElement& element)
{
    // The cast requires an element of the type makeElement creates.
    auto& bits = static_cast<g2driverBitFieldCommandElement&>(element);
    bits.setBits(bits_);
    bits.setMask(mask_);
    bits.format() = format_;
}
