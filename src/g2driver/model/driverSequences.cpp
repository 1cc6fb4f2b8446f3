/*
 * Forwards the making, destroying and storing of driver sequences to one installed set of function
 * pointers. They are null at first, and newDriverSequence() throws until make is there, so
 * installation must precede the first driver.
 */
#include "g2driver/model/driverSequences.h"

#include "foundation/gfault.h"

namespace {

driverSequenceOperations installed{};

} // namespace

void installDriverSequences(const driverSequenceOperations& operations) { installed = operations; }

void driverSequenceDeleter::operator()(gcommandSequence* sequence) const noexcept { installed.destroy(sequence); }

driverSequence newDriverSequence(g2driver& driver, int qualifier)
{
    if (!installed.make)
        throw gfault("driver sequences not installed in newDriverSequence()");
    return driverSequence(installed.make(driver, qualifier));
}

gstorable& storableOf(gcommandSequence& sequence) noexcept { return installed.storable(sequence); }
