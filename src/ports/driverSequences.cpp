/*
 * Builds driver-init sequences already tied to their driver, and deletes them where
 * gcommandSequence is a complete type, as a proper delete needs.
 */
#include "g2driver/model/driverSequences.h"

#include "ports/gcommandSequence.h"

void driverSequenceDeleter::operator()(gcommandSequence* sequence) const noexcept { delete sequence; }

driverSequence newDriverSequence(g2driver& driver, int qualifier)
{
    driverSequence sequence(new gcommandSequence(gcommandSequence::driverInit, qualifier));
    sequence->setDriver(&driver);
    return sequence;
}

gstorable& storableOf(gcommandSequence& sequence) noexcept { return sequence; }
