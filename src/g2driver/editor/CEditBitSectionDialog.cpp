/*
 * Runs the form for one bit section by extending the shared command-data page with a rotate line,
 * an integer input format page and a masks pane. build() fills these from fillFrom_, stacks them
 * from top to bottom and turns the page into a dialog window. OnOK() reads the parts into scratch
 * objects and copies them to the target only when all of them are accepted, so Cancel or a refused
 * field leaves the target as it was.
 */
#include "g2driver/editor/CEditBitSectionDialog.h"

#include "formats/ui/CIntegerInputFormatPage.h"
#include "g2driver/model/g2driverBitCollectionSource.h"
#include "platform/textCodec.h"

#include <QLabel>
#include <algorithm>

namespace {

constexpr int newSectionTitle = 10660;
// Dialog units below the shared part: the rotate parameter line, then the
// format page and the masks pane.
constexpr int rotateLine = 16;
constexpr int buttonsWidth = 56;

} // namespace

CEditBitSectionDialog::CEditBitSectionDialog(CSourceTypeHostPane& host, const gbitSectionItem* fillFrom,
                                             gbitSectionItem* target, QWidget* parent)
    : CCommandDataSourcePage(host, templateId), fillFrom_(fillFrom), target_(target), parent_(parent)
{
    if (fillFrom)
        rotate_ = fillFrom->rotateParameters();
}

CEditBitSectionDialog::~CEditBitSectionDialog() = default;

bool CEditBitSectionDialog::build()
{
    addDataElementControls(rotateLine);
    addLabel(rotateCountId, "", 0, sharedHeight + 2, 120, 8);
    addButton(rotateEditId, "Edit...", 124, sharedHeight, 50, 14);
    onCommand(rotateEditId, [this] { editRotateParameters(); });
    addLabel(formatPlaceholderId, "", 0, sharedHeight + rotateLine, 1, 1)->hide();
    format_ = new CIntegerInputFormatPage();
    format_->create(*this, formatPlaceholderId, fillFrom_ ? &fillFrom_->format() : nullptr, 1);
    QLabel* masksPlace = addLabel(masksPlaceholderId, "", 0, sharedHeight + rotateLine, 1, 1);
    masksPlace->hide();
    // The format page's height is known only after create(), so the masks placeholder is moved to
    // its bottom edge here, before the masks pane is created on it.
    masksPlace->move(0, format_->y() + format_->height());
    masks_.create(*this, masksPlaceholderId, fillFrom_ ? &fillFrom_->masks() : nullptr, true);
    if (!initFromReference(fillFrom_ ? &fillFrom_->reference() : nullptr))
        return false;
    setParent(parent_, Qt::Dialog);
    setWindowTitle(toUiText(target_ ? gstr("Edit Bit Section") : gstr().loadString(newSectionTitle)));
    int right = paneWidth + 8;
    addButton(IDOK, "OK", right, 0, 50, 14, true);
    addButton(IDCANCEL, "Cancel", right, 18, 50, 14);
    resize(std::max(width(), dialogUnitsX(right + buttonsWidth)),
           std::max(height(), masks_.geometry().bottom() + 1 + dialogUnitsY(4)));
    showRotateCount();
    return true;
}

// The rotate controls are placed from their template position plus extra, not from where they
// stand now, so repeated calls do not add up; the label sits 2 units below the button's top.
void CEditBitSectionDialog::moveChildren(int extra)
{
    for (int id : {rotateCountId, rotateEditId}) {
        QWidget* w = control(id);
        w->move(w->x(), dialogUnitsY(sharedHeight + (id == rotateEditId ? 0 : 2)) + extra);
    }
    format_->moveTo(extra);
    masks_.moveBy(extra);
}

void CEditBitSectionDialog::OnOK()
{
    gbitSectionItem scratch;
    gbitSectionMasks masks;
    // The checks stop at the first refusal, which keeps the dialog open with target_ untouched.
    if (!storeIntoReference(scratch.reference()) || !format_->apply(scratch.format()) || !masks_.validate(masks))
        return;
    // A section made here is owned by made_, and target_ only points at it until takeMade() passes
    // it on.
    if (!target_) {
        made_ = std::make_unique<gbitSectionItem>();
        target_ = made_.get();
    }
    const gcommandDataRef& taken = scratch.reference();
    target_->reference().setLocation(taken.getCommand(), taken.values(), taken.getDataElement());
    target_->reference().setKey(taken.key());
    target_->reference().setOffset(taken.getOffset());
    target_->reference().setOffsetParameters(taken.offsetParameters());
    target_->format() = scratch.format();
    target_->masks() = masks;
    target_->rotateParameters() = rotate_;
    CDialog::OnOK();
}
