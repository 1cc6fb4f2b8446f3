/*
 * Pairs an untyped legacy location with a list of allowed patterns for a string register. An
 * existing source is loaded by createFor, create builds the location controls and the patterns
 * page under them, validate collects both, and applyToString hands them to a new source.
 */
#include "registers/sources/ui/CLegacyFilterSourcePane.h"

#include "registers/gstringSupplement.h"
#include "registers/sources/gsourceLegacyFilter.h"

#include <QComboBox>
#include <QLabel>

CLegacyFilterSourcePane::CLegacyFilterSourcePane() : CLegacySourcePane(556) {}

std::unique_ptr<CSourcePane> CLegacyFilterSourcePane::createFor(const gregisterSource* source)
{
    auto pane = std::make_unique<CLegacyFilterSourcePane>();
    if (const auto* filter = dynamic_cast<const gsourceLegacyFilter*>(source)) {
        pane->loadLocation(filter->location());
        pane->patterns_ = filter->allowedStrings();
    }
    return pane;
}

bool CLegacyFilterSourcePane::create(sourcePaneHost& dialog)
{
    int y = addLocationControls();
    // The template's data type list, which a filter has no use for.
    addComboBox(unusedDataTypeId, false, 60, y, 150, 12)->hide();
    addLabel(pagePlaceholderId, "", 0, y, 286, 8)->hide();
    becomeChildOf(dialog, 286, y + CAllowedStringsPage::height);
    // The page is created only after the location is initialised; a failure there ends create
    // without it.
    if (!initLocation(noPortsMessage))
        return false;
    page_.create(*this, pagePlaceholderId, &patterns_, true);
    return true;
}

bool CLegacyFilterSourcePane::validate()
{
    if (!validateLocation() || !page_.collect(patterns_))
        return false;
    commitLocation();
    return true;
}

void CLegacyFilterSourcePane::applyToString(gstringSupplement& supplement)
{
    auto& source = sourceAs<gsourceLegacyFilter>(supplement.newLegacyFilterSource());
    applyLocation(source.location());
    // Swapping hands the list over without copying it and leaves the new source's former list in
    // patterns_, so validate has to collect the patterns again before another apply.
    source.allowedStrings().swap(patterns_);
}
