/*
 * Builds the source panes that put one or two format pages under the shared command data. Each
 * create hands createWithPage the source's reference and functions that make its pages;
 * createWithPage stacks them, sizes the pane and fills the shared part. Each makeSource goes the
 * other way, collecting the shared part first and then the pages into a new source, and gives null
 * as soon as one of them refuses. The bit mask pane also keeps a working list of rotate
 * parameters, which goes into the source on success.
 */
#include "g2driver/editor/CStringDataSourcePanes.h"

#include "formats/ui/CIntegerInputFormatPage.h"
#include "formats/ui/COnOffPatternPane.h"
#include "formats/ui/CStringMatchPage.h"
#include "formats/ui/CValuePatternsPage.h"
#include "g2driver/editor/CAllowedStringsPage.h"
#include "g2driver/editor/CBitMaskPane.h"
#include "g2driver/editor/CEditParameterTermsDialogs.h"
#include "g2driver/editor/CSourceTypeHostPane.h"
#include "g2driver/model/g2driverBitMaskSource.h"
#include "g2driver/model/g2driverDigitalStringsSource.h"
#include "g2driver/model/g2driverOnOffStringSource.h"
#include "g2driver/model/g2driverStringSource.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

CPagedDataSourcePane::CPagedDataSourcePane(CSourceTypeHostPane& host, int templateId)
    : CDataElementSourcePane(host, templateId)
{
}

// The page is a child window: it goes with the pane.
CPagedDataSourcePane::~CPagedDataSourcePane() = default;

// Stacks the parts from top to bottom in pixels. With a shared part of 120, a first page of 80 and
// a second of 60, the second page starts at 200 and the pane is 260 high, plus what
// addControlsBelow takes. The width is that of the widest part. False from the shared part becomes
// the result of create, and the host then drops the pane.
bool CPagedDataSourcePane::createWithPage(const gcommandDataRef* reference,
                                          const std::function<CDataFormatPage*()>& makePage,
                                          const std::function<CDataFormatPage*()>& makeSecond)
{
    addDataElementControls(0);
    // A page finds its place by the id of this hidden label, so the label must exist before
    // makePage runs.
    addLabel(placeholderId, "", 0, sharedHeight, 1, 1)->hide();
    page_ = makePage();
    int bottom = dialogUnitsY(sharedHeight) + page_->height();
    int wide = std::max(width(), page_->width());
    if (makeSecond) {
        QWidget* placeholder = addLabel(secondPlaceholderId, "", 0, 0, 1, 1);
        // The row is known only once the first page has its height, so the label is made at 0 and
        // moved in pixels before makeSecond uses it.
        placeholder->move(0, bottom);
        placeholder->hide();
        second_ = makeSecond();
        bottom += second_->height();
        wide = std::max(wide, second_->width());
    }
    // Called after both pages are made, since an override may place its controls in one of them.
    bottom += addControlsBelow(bottom);
    resize(wide, bottom);
    return initFromReference(reference);
}

void CPagedDataSourcePane::moveChildren(int extra)
{
    page_->moveTo(extra);
    // Panes with a single page leave second_ null.
    if (second_)
        second_->moveTo(extra);
}

CStringDataSourcePane::CStringDataSourcePane(CSourceTypeHostPane& host) : CPagedDataSourcePane(host, templateId) {}

bool CStringDataSourcePane::create(const g2driverDataSource* source)
{
    // The cast is not checked: the source must be of this pane's kind, as it is when showSource
    // picks the pane by getPaneType(). A null source stays null and gives an empty reference
    // pointer and no match to start from.
    const auto* string = static_cast<const g2driverStringSource*>(source);
    return createWithPage(string ? &string->reference() : nullptr, [&] {
        // This is the class's own page_, with the type that makeSource needs for apply; the base
        // class keeps the same page in its private page_ for the layout.
        page_ = new CStringMatchPage();
        page_->create(*this, placeholderId, string ? &string->match() : nullptr, 0);
        return page_;
    });
}

std::unique_ptr<g2driverDataSource> CStringDataSourcePane::makeSource()
{
    auto source = std::make_unique<g2driverStringSource>();
    // The page is not asked once the shared part has refused. The partly filled source is then
    // freed with the unique_ptr, so the caller gets a complete source or null.
    if (!storeIntoReference(source->reference()) || !page_->apply(source->match()))
        return nullptr;
    return source;
}

CDigitalStringsDataSourcePane::CDigitalStringsDataSourcePane(CSourceTypeHostPane& host)
    : CPagedDataSourcePane(host, templateId)
{
}

bool CDigitalStringsDataSourcePane::create(const g2driverDataSource* source)
{
    const auto* strings = static_cast<const g2driverDigitalStringsSource*>(source);
    return createWithPage(strings ? &strings->reference() : nullptr, [&] {
        page_ = new CValuePatternsPage();
        page_->create(*this, placeholderId, strings ? &strings->patterns() : nullptr, 0);
        return page_;
    });
}

std::unique_ptr<g2driverDataSource> CDigitalStringsDataSourcePane::makeSource()
{
    auto source = std::make_unique<g2driverDigitalStringsSource>();
    // The patterns are written straight into the new source, so the one passed to create is left
    // alone.
    if (!storeIntoReference(source->reference()) || !page_->apply(source->patterns()))
        return nullptr;
    return source;
}

COnOffStringDataSourcePane::COnOffStringDataSourcePane(CSourceTypeHostPane& host)
    : CPagedDataSourcePane(host, templateId)
{
}

bool COnOffStringDataSourcePane::create(const g2driverDataSource* source)
{
    const auto* onOff = static_cast<const g2driverOnOffStringSource*>(source);
    return createWithPage(onOff ? &onOff->reference() : nullptr, [&] {
        page_ = new COnOffPatternPane();
        page_->create(*this, placeholderId, onOff ? &onOff->patterns() : nullptr, 1);
        return page_;
    });
}

std::unique_ptr<g2driverDataSource> COnOffStringDataSourcePane::makeSource()
{
    auto source = std::make_unique<g2driverOnOffStringSource>();
    if (!storeIntoReference(source->reference()) || !page_->apply(source->patterns()))
        return nullptr;
    return source;
}

CFilterDataSourcePane::CFilterDataSourcePane(CSourceTypeHostPane& host) : CPagedDataSourcePane(host, templateId) {}

// The match page stands above the allowed strings. Both functions capture by reference, which
// holds because createWithPage calls them before it returns.
bool CFilterDataSourcePane::create(const g2driverDataSource* source)
{
    const auto* filter = static_cast<const g2driverFilterSource*>(source);
    auto makeMatch = [&] {
        match_ = new CStringMatchPage();
        match_->create(*this, placeholderId, filter ? &filter->match() : nullptr, 1);
        return match_;
    };
    auto makeAllowed = [&] {
        allowed_ = new CAllowedStringsPage();
        allowed_->create(*this, secondPlaceholderId, filter ? &filter->allowed() : nullptr, false);
        return allowed_;
    };
    return createWithPage(filter ? &filter->reference() : nullptr, makeMatch, makeAllowed);
}

std::unique_ptr<g2driverDataSource> CFilterDataSourcePane::makeSource()
{
    auto source = std::make_unique<g2driverFilterSource>();
    if (!storeIntoReference(source->reference()) || !match_->apply(source->match()))
        return nullptr;
    // Reached only when the shared part and the match page have both succeeded.
    if (!allowed_->collect(source->allowed()))
        return nullptr;
    return source;
}

namespace {

constexpr int noRotateParameters = 10687;
constexpr int oneRotateParameter = 10689;
constexpr int someRotateParameters = 10737;

} // namespace

void CCommandDataSourcePage::showRotateCount()
{
    showTermCount(rotateCountId, rotate_.size(), noRotateParameters, oneRotateParameter, someRotateParameters);
}

void CCommandDataSourcePage::editRotateParameters()
{
    termList rotate(*this, rotate_);
    CEditRotateParametersDialog dialog(rotate, this);
    // The count is renewed only after OK; on Cancel the text stays as it is.
    if (dialog.DoModal() == IDOK)
        showRotateCount();
}

void CCommandDataSourcePage::registerUses(gusesList& uses)
{
    CPagedDataSourcePane::registerUses(uses);
    for (const goffsetParameter& term : rotate_)
        term.addReferences(uses);
}

CBitMaskDataSourcePane::CBitMaskDataSourcePane(CSourceTypeHostPane& host) : CCommandDataSourcePage(host, templateId) {}

CBitMaskDataSourcePane::~CBitMaskDataSourcePane() = default;

// The format page comes first and the masks below it. The masks must be made within
// createWithPage, because addControlsBelow then puts the rotate controls inside them.
bool CBitMaskDataSourcePane::create(const g2driverDataSource* source)
{
    const auto* bitMask = static_cast<const g2driverBitMaskSource*>(source);
    auto makeFormat = [&] {
        format_ = new CIntegerInputFormatPage();
        format_->create(*this, placeholderId, bitMask ? &bitMask->format() : nullptr, 1);
        return format_;
    };
    auto makeMasks = [&] {
        masks_ = new CBitMaskPane();
        masks_->create(*this, secondPlaceholderId, bitMask ? &bitMask->masks() : nullptr, false);
        return masks_;
    };
    if (!createWithPage(bitMask ? &bitMask->reference() : nullptr, makeFormat, makeMasks))
        return false;
    if (bitMask) {
        rotate_ = bitMask->rotateParameters();
        // The terms come from the stored source, so each is rebound against the host's working
        // parameters before it is counted or edited.
        for (goffsetParameter& term : rotate_)
            term.rebindParameter(host().workingParameters());
    }
    // The label for the count is made by addControlsBelow, so this has to wait until
    // createWithPage has succeeded. For a new source the list is empty and the count 0.
    showRotateCount();
    return true;
}

// The rotate parameters stand beside the masks, under their polarity, so
// that the dialog keeps to a small screen.
int CBitMaskDataSourcePane::addControlsBelow(int)
{
    QWidget* label = addLabel(rotateCountId, "", 0, 0, 100, 8);
    QWidget* button = addButton(rotateEditId, "Edit...", 0, 0, 32, 14);
    QPoint room = masks_->roomBesideMasks();
    for (QWidget* control : {label, button}) {
        // In Qt setParent hides a widget and puts it at (0, 0) of its new parent, so show() is
        // needed and the moves come afterwards, in the coordinates of the masks pane.
        control->setParent(masks_);
        control->show();
    }
    label->move(room);
    button->move(room.x(), room.y() + dialogUnitsY(11));
    onCommand(rotateEditId, [this] { editRotateParameters(); });
    // The controls lie within the masks pane, whose height is already counted, so the pane needs
    // no more room.
    return 0;
}

std::unique_ptr<g2driverDataSource> CBitMaskDataSourcePane::makeSource()
{
    auto source = std::make_unique<g2driverBitMaskSource>();
    if (!storeIntoReference(source->reference()) || !format_->apply(source->format()))
        return nullptr;
    if (!masks_->getValues(source->masks()))
        return nullptr;
    // The working list goes in last, after every part that can refuse has succeeded.
    source->rotateParameters() = rotate_;
    return source;
}
