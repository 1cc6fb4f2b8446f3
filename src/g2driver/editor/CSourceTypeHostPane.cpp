/*
 * Keeps one source pane at a time below the type combo and fits the dialog around it. A new pane,
 * whether from showSource, a choice in the combo or a change of value kind, goes through adopt,
 * which passes on the value count, resizes the host and places the pane. The pane, currentType_
 * and the combo's selection have to agree, so a refused change puts the selection back. The
 * derived dialog builds its controls, names those beside the pane and calls measure() before the
 * first pane is shown.
 */
#include "g2driver/editor/CSourceTypeHostPane.h"

#include "g2driver/editor/CDataSourcePane.h"
#include "g2driver/editor/dataSourcePaneKinds.h"
#include "platform/modalRun.h"
#include "platform/textCodec.h"
#include "resources/stringTable.h"

#include <QComboBox>
#include <QLabel>

#include <algorithm>

namespace {

constexpr int replaceQuestion = 10671;
constexpr int parameterQuestion = 10634;

gstrSlice typeName(int code) { return gstrSlice(stringTableText(g2sourceKindOf(code).nameId)); }

// The value kind a data object needs for the kind of the code; 0 any, or
// no kind.
int32_t neededValueKind(int code)
{
    const g2sourceKind* kind = findG2SourceKind(code);
    return kind ? kind->valueKind : 0;
}

} // namespace

CSourceTypeHostPane::CSourceTypeHostPane(int templateId, const g2driverSourceTables& tables, QWidget* parent)
    : CDialog(templateId, parent), tables_(tables)
{
}

// The pane is a child window: it goes before the host's own children.
CSourceTypeHostPane::~CSourceTypeHostPane() { pane_.reset(); }

void CSourceTypeHostPane::addSourceTypeControls(int x, int y, int cx, int placeholderHeight)
{
    addLabel(-1, "&Source type:", x, y + 2, 48, 8);
    auto* combo = addComboBox(sourceTypeId, false, x + 50, y, cx - 50, 12);
    // Filling the combo changes its index too, so filling_ marks the changes made by code; without
    // it they would be taken for a choice of the user.
    QObject::connect(combo, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_)
            onTypeSelected();
    });
    addLabel(placeholderId, "", x, y + 16, cx, placeholderHeight)->hide();
}

// The controls must exist already. Their distances stay 0 until measure() runs, so this has to be
// called before it.
void CSourceTypeHostPane::keepBesidePane(std::initializer_list<int> ids)
{
    for (int id : ids)
        beside_.emplace_back(control(id), 0);
}

// Takes the sizes of the dialog as built, before relayout() changes them. With a host 400 wide,
// the corner at x 10 and a button at x 320, fromRight is 80 and besideRoom_ 90.
void CSourceTypeHostPane::measure()
{
    QWidget* placeholder = control(placeholderId);
    width_ = width();
    corner_ = placeholder->pos();
    fixedHeight_ = height() - placeholder->height();
    for (auto& [control, fromRight] : beside_) {
        fromRight = width_ - control->x();
        besideRoom_ = std::max(besideRoom_, fromRight + corner_.x());
    }
}

void CSourceTypeHostPane::showSource(const g2driverDataSource* source, bool allowMultiple)
{
    int type = source ? source->getPaneType() : g2sourcePane::parameter;
    // Set before fillTypes, which selects the entry of currentType_.
    currentType_ = type;
    fillTypes(allowMultiple);
    std::unique_ptr<CDataSourcePane> pane = createSourcePane(type);
    if (pane && !pane->create(source))
        pane.reset();
    adopt(std::move(pane), type);
}

void CSourceTypeHostPane::adopt(std::unique_ptr<CDataSourcePane> pane, int paneType)
{
    pane_ = std::move(pane);
    currentType_ = paneType;
    if (!pane_) {
        relayout();
        return;
    }
    // The count goes in before relayout(), which reads the size of the pane.
    pane_->setElementCount(valueCount_);
    relayout();
    pane_->moveTo(corner_);
}

// A pane wider than the host widens it, the controls beside the pane
// staying beside it.
void CSourceTypeHostPane::relayout()
{
    // Without controls beside the pane the left margin is repeated on the right. With the numbers
    // given at measure(), a pane 350 wide needs 10 + 350 + 90 = 450, and the button moves to 370,
    // 10 past the pane's edge. The host never gets narrower than width_.
    int right = beside_.empty() ? corner_.x() : besideRoom_;
    int width = std::max(width_, pane_ ? corner_.x() + pane_->width() + right : 0);
    resize(width, fixedHeight_ + (pane_ ? pane_->getHeight() : 0));
    for (auto& [control, fromRight] : beside_)
        control->move(width - fromRight, control->y());
}

void CSourceTypeHostPane::setValueCount(int32_t count)
{
    // Kept even without a pane, so that adopt can hand it to the next one.
    valueCount_ = count;
    if (pane_)
        pane_->setElementCount(count);
}

void CSourceTypeHostPane::fillTypes(bool allowMultiple)
{
    auto* combo = controlAs<QComboBox>(sourceTypeId);
    filling_ = true;
    combo->clear();
    for (const g2sourceKind* kind : g2sourceKinds()) {
        if (kind->offer == g2sourceOffer::whereMultipleAllowed && !allowMultiple)
            continue;
        // A kind with value kind 0 fits any data object; another is listed only when it equals
        // valueKind_, which therefore has to be up to date before this runs.
        if (kind->valueKind != 0 && kind->valueKind != valueKind_)
            continue;
        combo->addItem(toUiText(typeName(kind->code)), kind->code);
        if (kind->code == currentType_)
            combo->setCurrentIndex(combo->count() - 1);
    }
    // QComboBox selects the first item added to an empty list, so a current type that is not
    // offered would otherwise show as that first type.
    if (combo->findData(currentType_) < 0)
        combo->setCurrentIndex(-1);
    filling_ = false;
}

void CSourceTypeHostPane::onTypeSelected()
{
    int type = controlAs<QComboBox>(sourceTypeId)->currentData().toInt();
    if (type == currentType_)
        return;
    // The new pane is made while the old one still stands, so a failed create or a refused
    // question leaves the old pane and its contents as they were.
    std::unique_ptr<CDataSourcePane> pane = createSourcePane(type);
    if (!pane || !pane->create(nullptr)) {
        pane.reset();
        restoreSelection();
        return;
    }
    // The question comes only when the old pane has changes to lose, and not for a switch to the
    // multiple type.
    if (type != g2sourcePane::multiple && pane_ && !pane_->isUnchanged()) {
        gstr question;
        question.format(replaceQuestion, typeName(type));
        if (messageBox(question, gbuttons::okCancel, gicon::none, replaceQuestion) != ganswer::ok) {
            pane.reset();
            restoreSelection();
            return;
        }
    }
    pane_.reset();
    adopt(std::move(pane), type);
}

// From the last entry down to the second; the first when none holds the
// current type.
void CSourceTypeHostPane::restoreSelection()
{
    auto* combo = controlAs<QComboBox>(sourceTypeId);
    int index = combo->count() - 1;
    while (index > 0 && combo->itemData(index).toInt() != currentType_)
        --index;
    // When the first entry stands in for a type that is not listed, the guard keeps onTypeSelected
    // from switching the pane to it.
    filling_ = true;
    combo->setCurrentIndex(std::max(index, 0));
    filling_ = false;
}

// A pane tied to another value kind cannot stay: one that needs kind 1 is replaced by a Parameter
// pane on a change to 3, once the user agrees. A pane without such a need decides for itself in
// acceptValueKind. Either refusal returns before valueKind_ or the combo is touched.
int CSourceTypeHostPane::changeValueType(int32_t kind, bool allowMultiple)
{
    int32_t needed = neededValueKind(currentType_);
    if (needed != 0 && needed != kind) {
        if (messageBox(parameterQuestion, gbuttons::okCancel) != ganswer::ok)
            return 0;
        pane_.reset();
        // Set before the pane is created, so that a pane asking the host for its value kind gets
        // the new one.
        valueKind_ = kind;
        std::unique_ptr<CDataSourcePane> pane = createSourcePane(g2sourcePane::parameter);
        if (pane && !pane->create(nullptr))
            pane.reset();
        adopt(std::move(pane), g2sourcePane::parameter);
    } else if (pane_ && !pane_->acceptValueKind(kind)) {
        return 0;
    }
    valueKind_ = kind;
    fillTypes(allowMultiple);
    return 1;
}

// Null stands both for no pane and for a pane that could not make its source.
std::unique_ptr<g2driverDataSource> CSourceTypeHostPane::makeSource()
{
    return pane_ ? pane_->makeSource() : nullptr;
}

std::unique_ptr<CDataSourcePane> CSourceTypeHostPane::createSourcePane(int paneType)
{
    return makeDataSourcePane(*this, paneType);
}
