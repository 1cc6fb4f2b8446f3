#pragma once

#include <memory>

class g2driver;
class gcommandSequence;
class gstorable;

// A driver's three initialization sequences are made of the same requests
// as a device's or a port's, which are addressed to devices: the sequence
// class belongs to the ports. The driver holds its sequences through these
// few operations, which the ports install at start-up, so that the driver
// model needs nothing of the ports to be built or linked.
struct driverSequenceOperations {
    // An empty driver-init sequence of the driver, with the qualifier's
    // keyword token (FIRST TIME, REINIT or COMMON).
    gcommandSequence* (*make)(g2driver& driver, int qualifier);
    void (*destroy)(gcommandSequence* sequence) noexcept;
    // The sequence as the station file reads and writes it.
    gstorable& (*storable)(gcommandSequence& sequence) noexcept;
};

void installDriverSequences(const driverSequenceOperations& operations);

struct driverSequenceDeleter {
    void operator()(gcommandSequence* sequence) const noexcept;
};
using driverSequence = std::unique_ptr<gcommandSequence, driverSequenceDeleter>;

// By the installed operations; making one before they are installed is an
// internal fault.
driverSequence newDriverSequence(g2driver& driver, int qualifier);
gstorable& storableOf(gcommandSequence& sequence) noexcept;
