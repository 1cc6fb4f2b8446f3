/*
 * Edits a data object location together with a threshold list and the choice of which value
 * counts, for a digital register. An existing source is copied into the held fields by make, shown
 * by create, read back by validateOwn and written to a new source by applyToDigital, which uses
 * whatever was last held. The selector counts from 1 while the combo counts from 0, so each
 * crossing between them shifts by one.
 */
#include "registers/sources/ui/CDataObjectThresholdsSourcePane.h"

#include "g2driver/model/g2driverDataObject.h"
#include "registers/gdigitalSupplement.h"
#include "registers/sources/gsourceDataObjectThresholds.h"

#include <QComboBox>
#include <QLabel>

namespace {

constexpr int paneWidth = 300;
constexpr int pageTop = 66;

// The entries of "&Value:", selectors 1 to 3 in this order.
const char* const selectorNames[] = {"Current", "Lowest", "Highest"};

} // namespace

CDataObjectThresholdsSourcePane::CDataObjectThresholdsSourcePane()
    : CDataObjectSourcePane(templateId, paneWidth, pageTop + CThresholdPointsPage::height)
{
}

std::unique_ptr<CSourcePane> CDataObjectThresholdsSourcePane::make(const gregisterSource* source)
{
    auto pane = std::make_unique<CDataObjectThresholdsSourcePane>();
    const auto* thresholds = dynamic_cast<const gsourceDataObjectThresholds*>(source);
    if (!thresholds)
        return pane;
    pane->holdFrom(&thresholds->part());
    pane->thresholds_ = thresholds->thresholds();
    const g2driverDataObject* object = thresholds->part().getDataObject();
    // For another kind of object, or none, selector_ keeps its initial 1, which is Current.
    if (object && object->getTypeCode() == g2valueKind::analog)
        pane->selector_ = thresholds->getSelector();
    return pane;
}

void CDataObjectThresholdsSourcePane::addOwnControls()
{
    addLabel(valueLabelId, "&Value:", 0, 50, 50, 8);
    QComboBox* values = addComboBox(valueId, false, 54, 48, 110, 60);
    for (const char* name : selectorNames)
        values->addItem(QString::fromLatin1(name));
    // Selector 3, for example, selects index 2, Highest.
    values->setCurrentIndex(selector_ - 1);
    // This label stays hidden; its id tells create where the thresholds page belongs.
    addLabel(pagePlaceholderId, "", 0, pageTop, paneWidth, 8)->hide();
}

bool CDataObjectThresholdsSourcePane::create(sourcePaneHost& dialog)
{
    if (!CDataObjectSourcePane::create(dialog))
        return false;
    // A list without a bottom goes in as null instead of as a list to show.
    page_.create(*this, pagePlaceholderId, thresholds_.hasBottom() ? &thresholds_ : nullptr, true);
    return true;
}

// Only an analog object has a lowest and a highest value.
void CDataObjectThresholdsSourcePane::dataObjectChosen(g2driverDataObject* object)
{
    // No object counts as analog here, so the combo stays enabled. For a digital object the combo
    // goes back to index 0, and validateOwn then stores selector 1.
    bool analog = !object || object->getTypeCode() == g2valueKind::analog;
    if (!analog)
        selectItem(valueId, 0);
    enableControl(valueLabelId, analog);
    enableControl(valueId, analog);
}

bool CDataObjectThresholdsSourcePane::validateOwn()
{
    if (!page_.validate(thresholds_))
        return false;
    selector_ = selectedItem(valueId) + 1;
    return true;
}

void CDataObjectThresholdsSourcePane::applyToDigital(gdigitalSupplement& supplement)
{
    auto& source = sourceAs<gsourceDataObjectThresholds>(supplement.newDataObjectThresholdsSource());
    applyLocation(source.part());
    source.thresholds() = thresholds_;
    source.setSelector(selector_);
}
