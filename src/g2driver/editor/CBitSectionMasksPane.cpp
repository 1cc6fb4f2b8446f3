/*
 * Edits a rotation count and two masks in byte controls, with a spin that turns the rotation one
 * way or the other. create loads the controls and remembers the count as it was given; validate
 * reads them back and decides between that count and the shown one.
 */
#include "g2driver/editor/CBitSectionMasksPane.h"

#include "g2driver/model/gbitSectionMasks.h"
#include "platform/CUpDownCtrl.h"
#include "shell/CByteMaskCtrl.h"
#include "shell/CByteRotateCtrl.h"

namespace {

constexpr int noAndMaskMessage = 10004;

// The spin beside the rotation: the up arrow rotates one more bit left.
class rotationSpin : public CUpDownCtrl {
public:
    rotationSpin(CBitSectionMasksPane& pane) : CUpDownCtrl(nullptr), pane_(pane) {}

    int OnDeltaPos(int delta) override
    {
        pane_.spinRotation(delta);
        return 0;
    }

private:
    CBitSectionMasksPane& pane_;
};

} // namespace

void CBitSectionMasksPane::create(CDialog& parent, int placeholderId, const gbitSectionMasks* masks, bool wide)
{
    int width = wide ? 302 : 274;
    beginPage(wide ? 817 : 818, width, height);
    addLabel(-1, "Rotate bits:", 0, 0, 60, 8);
    auto* rotation = addControl(rotationId, new CByteRotateCtrl, 0, 10, 200, 30);
    addControl(spinId, new rotationSpin(*this), 202, 10, 10, 30);
    addLabel(-1, "&XOR Mask:", 0, 44, 60, 8);
    auto* xorMask = addControl(xorMaskId, new CByteMaskCtrl, 0, 54, 200, 28);
    addLabel(-1, "&AND Mask:", 0, 86, 60, 8);
    auto* andMask = addControl(andMaskId, new CByteMaskCtrl, 0, 96, 200, 28);
    placeOver(parent, placeholderId);
    // The control shows only the low five bits: a loaded 35 appears as 3, and -1 as 31. If
    // validate still finds 3 it hands back 35, also after a turn away and back; a shown 4 gives 4.
    loadedRotate_ = masks ? masks->rotate : 0;
    rotation->setRotation(loadedRotate_ & 31);
    xorMask->setMask(masks ? masks->xorMask : 0);
    andMask->setMask(masks ? masks->andMask : 0);
}

int CBitSectionMasksPane::rotation() const { return controlOf<CByteRotateCtrl>(rotationId)->getRotation(); }

void CBitSectionMasksPane::spinRotation(int delta)
{
    // The mask wraps both ways: 31 with a delta of -1 gives 32 and so 0, and 0 with a delta of 1
    // gives -1 and so 31.
    controlOf<CByteRotateCtrl>(rotationId)->setRotation((rotation() - delta) & 31);
}

bool CBitSectionMasksPane::validate(gbitSectionMasks& masks)
{
    uint32_t andMask = controlOf<CByteMaskCtrl>(andMaskId)->getMask();
    if (andMask == 0)
        return refuseFocusOnly(andMaskId, noAndMaskMessage);
    // A count outside 0 to 31 that the control shows unchanged is kept as
    // it was written.
    masks.rotate = rotation() == (loadedRotate_ & 31) ? loadedRotate_ : rotation();
    masks.xorMask = controlOf<CByteMaskCtrl>(xorMaskId)->getMask();
    masks.andMask = andMask;
    return true;
}
