/*
 * Carries an existing register source through a pane without controls. The four applyTo methods
 * share one apply, which chooses between leaving and copying the source. The query methods have no
 * control to ask, so they answer from the source itself, after a cast to the digital or analog
 * kind they need.
 */
#include "registers/sources/ui/CCarriedSourcePane.h"

#include "registers/ganalogSupplement.h"
#include "registers/gbistateSupplement.h"
#include "registers/gdigitalSupplement.h"
#include "registers/gregister.h"
#include "registers/gregisterSource.h"
#include "registers/gstringSupplement.h"

namespace {

constexpr int paneTemplate = 0;
constexpr int paneWidth = 290;
constexpr int paneHeight = 8;

} // namespace

CCarriedSourcePane::CCarriedSourcePane(const gregisterSource& source) : CSourcePane(paneTemplate), source_(source) {}

bool CCarriedSourcePane::create(sourcePaneHost& dialog)
{
    becomeChildOf(dialog, paneWidth, paneHeight);
    return true;
}

void CCarriedSourcePane::applyToAnalog(ganalogSupplement& supplement) { apply(supplement); }

void CCarriedSourcePane::applyToBistate(gbistateSupplement& supplement) { apply(supplement); }

void CCarriedSourcePane::applyToDigital(gdigitalSupplement& supplement) { apply(supplement); }

void CCarriedSourcePane::applyToString(gstringSupplement& supplement) { apply(supplement); }

void CCarriedSourcePane::apply(gregisterSupplement& supplement) const
{
    // Registers are compared by address, not by name: a duplicate is another object even if its
    // settings are equal.
    const gregister& owner = source_.getRegister();
    // The register's own source stays; another register gets a copy.
    if (&owner != &supplement.getRegister())
        supplement.copySourceFrom(owner);
}

bool CCarriedSourcePane::isReplaceableWithoutAsking() const { return false; }

bool CCarriedSourcePane::getValueName(gstr& text, uint32_t value) const
{
    auto* digital = dynamic_cast<const gdigitalRegisterSource*>(&source_);
    if (!digital)
        return false;
    // An unnamed value leaves text untouched and reports false; a name is appended, so whatever
    // the caller had in text stays in front.
    const gstr& name = digital->getValueName(value);
    if (name.isEmpty())
        return false;
    text.append(name);
    return true;
}

int CCarriedSourcePane::hasGreaterLess() const
{
    auto* analog = dynamic_cast<const ganalogRegisterSource*>(&source_);
    return analog ? analog->hasGreaterLess() : 0;
}

bool CCarriedSourcePane::needsOwnElementCount() const
{
    // A source that is not analog, or an analog one with element count 0, gives true; a count of 8
    // gives false.
    auto* analog = dynamic_cast<const ganalogRegisterSource*>(&source_);
    return !analog || analog->getElementCount() == 0;
}
