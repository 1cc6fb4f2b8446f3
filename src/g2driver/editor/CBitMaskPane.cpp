/*
 * Shows the two masks and the polarity of a bit-mask setting and reads them back. create fills the
 * controls from the setting or from defaults, and getValues checks them before it writes to the
 * caller's setting.
 */
#include "g2driver/editor/CBitMaskPane.h"

#include "shell/CByteMaskCtrl.h"
#include "store/gstorable.h"

namespace {

constexpr int noAndMaskMessage = 10004;

} // namespace

void CBitMaskPane::create(CDialog& parent, int placeholderId, const gbitMaskSetting* masks, bool registerSource)
{
    // The polarity stands beside the masks, so that a data object's dialog
    // with a bit-mask source keeps to a small screen.
    int groupWidth = registerSource ? registerSourceWidth - 206 : 130;
    // The group takes 150 units for register sources (356 - 206) and 130 otherwise, so the page is
    // 356 or 336 wide.
    beginPage(registerSource ? 833 : 802, 206 + groupWidth, height);
    addLabel(-1, "&XOR Mask:", 0, 0, 60, 8);
    auto* xorMask = addControl(xorMaskId, new CByteMaskCtrl, 0, 10, 200, 28);
    addLabel(-1, "&AND Mask:", 0, 40, 60, 8);
    auto* andMask = addControl(andMaskId, new CByteMaskCtrl, 0, 50, 200, 28);
    addGroupBox(-1, "Polarity", 206, 6, groupWidth, 36);
    addRadioButton(normalId, "&Normal", 214, 18, 50, 10);
    addLabel(-1, registerSource ? "(Alarm/On if result > 0)" : "(On if result > 0)", 266, 19, groupWidth - 64, 8);
    addRadioButton(invertedId, "In&verted", 214, 30, 50, 10);
    addLabel(-1, registerSource ? "(Alarm/On if result = 0)" : "(On if result = 0)", 266, 31, groupWidth - 64, 8);
    groupRadioButtons({normalId, invertedId});
    placeOver(parent, placeholderId);
    xorMask->setMask(masks ? masks->secondMask : 0);
    andMask->setMask(masks ? masks->mask : 0);
    // A nonzero invert of whatever value checks Inverted, and getValues writes it back as 1.
    checkRadioButton(invertedId, normalId, masks && masks->invert != 0 ? invertedId : normalId);
}

bool CBitMaskPane::getValues(gbitMaskSetting& masks)
{
    // The AND mask is tested before the first assignment, so a refusal leaves masks as it was.
    uint32_t andMask = controlOf<CByteMaskCtrl>(andMaskId)->getMask();
    if (andMask == 0)
        return refuseFocusOnly(andMaskId, noAndMaskMessage);
    masks.mask = andMask;
    masks.secondMask = controlOf<CByteMaskCtrl>(xorMaskId)->getMask();
    masks.invert = isChecked(invertedId) ? 1 : 0;
    return true;
}
