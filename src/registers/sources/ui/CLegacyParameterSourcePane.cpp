/*
 * Offers the station's defined legacy parameters in a combo and binds the chosen one to a new
 * analog, bistate, digital or string source. The choice travels as a pointer: make takes it from
 * an existing source, create selects its entry, validate reads it from the entry's data, and the
 * four applyTo methods pass their new source to one shared apply.
 */
#include "registers/sources/ui/CLegacyParameterSourcePane.h"

#include "foundation/jhashIterator.h"
#include "legacy/glegacyParameter.h"
#include "legacy/legacyTables.h"
#include "platform/sortedItems.h"
#include "platform/textCodec.h"
#include "registers/ganalogSupplement.h"
#include "registers/gbistateSupplement.h"
#include "registers/gdigitalSupplement.h"
#include "registers/gstringSupplement.h"
#include "registers/sources/gsourceLegacyParameter.h"

#include <QComboBox>
#include <algorithm>
#include <vector>

namespace {

constexpr int noParameters = 10185;
constexpr int noSelection = 10151;

// The pointer is stored as an integer in the item data, so create can find an entry with findData
// and validate can cast the number back. Both sides must use quintptr.
QVariant parameterData(glegacyParameter* parameter)
{
    return QVariant::fromValue(reinterpret_cast<quintptr>(parameter));
}

// The station's legacy parameters in byte order of their titles.
std::vector<glegacyParameter*> sortedParameters()
{
    std::vector<glegacyParameter*> parameters;
    jhashTypedIterator<glegacyParameter> it(station::legacyParameters());
    glegacyParameter* parameter = nullptr;
    while (it.get(parameter)) {
        // Undefined parameters are left out, so a held one that is no longer defined has no entry
        // in the combo.
        if (parameter->isDefined())
            parameters.push_back(parameter);
    }
    // Sorts by the same getTitle(true) text that create puts in the combo, so the order matches
    // what the user reads.
    sortListed(parameters, [](const glegacyParameter* p) -> gstrSlice { return p->getTitle(true); });
    return parameters;
}

} // namespace

std::unique_ptr<CSourcePane> CLegacyParameterSourcePane::make(const gregisterSource* source)
{
    auto pane = std::make_unique<CLegacyParameterSourcePane>();
    // With no reference to read, parameter_ stays null and create selects the first entry.
    if (const gsourceLegacyParameterRef* ref = legacyParameterRef(source))
        pane->parameter_ = ref->getParameter();
    return pane;
}

bool CLegacyParameterSourcePane::create(sourcePaneHost& dialog)
{
    addLabel(-1, "&Parameter:", 0, 2, 50, 8);
    QComboBox* parameters = addComboBox(parameterId, false, 54, 0, 160, 12);
    becomeChildOf(dialog, 286, 16);
    for (glegacyParameter* parameter : sortedParameters())
        parameters->addItem(toUiText(parameter->getTitle(true)), parameterData(parameter));
    if (parameters->count() == 0)
        return refuseCreate(noParameters);
    // findData gives -1 for a parameter that is not listed, and max turns that into the first
    // entry: -1 becomes 0, while 3 stays 3. The count check above ensures that entry 0 exists.
    int held = parameter_ ? parameters->findData(parameterData(parameter_)) : -1;
    parameters->setCurrentIndex(std::max(held, 0));
    return true;
}

QComboBox& CLegacyParameterSourcePane::combo() const { return *controlAs<QComboBox>(parameterId); }

bool CLegacyParameterSourcePane::validate()
{
    int index = combo().currentIndex();
    // A combo without a current entry has index -1, and parameter_ then keeps its former value.
    if (index < 0)
        return refuseFocusOnly(parameterId, noSelection);
    // The pane only borrows the parameter and never deletes it.
    parameter_ = reinterpret_cast<glegacyParameter*>(combo().itemData(index).value<quintptr>());
    return true;
}

void CLegacyParameterSourcePane::apply(gregisterSource* made) const
{
    // The new source arrives as the common base type, so its parameter reference has to be looked
    // up. A source without one raises a fault instead of being left without its parameter.
    gsourceLegacyParameterRef* ref = legacyParameterRef(made);
    if (!ref)
        throw gfault("source of another kind in CLegacyParameterSourcePane::apply()");
    ref->setParameter(parameter_);
}

void CLegacyParameterSourcePane::applyToAnalog(ganalogSupplement& supplement)
{
    apply(supplement.newLegacyParameterSource());
}

void CLegacyParameterSourcePane::applyToBistate(gbistateSupplement& supplement)
{
    apply(supplement.newLegacyParameterSource());
}

void CLegacyParameterSourcePane::applyToDigital(gdigitalSupplement& supplement)
{
    apply(supplement.newLegacyParameterSource());
}

void CLegacyParameterSourcePane::applyToString(gstringSupplement& supplement)
{
    apply(supplement.newLegacyParameterSource());
}
