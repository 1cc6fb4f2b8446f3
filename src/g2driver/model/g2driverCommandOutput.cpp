/*
 * Keeps the bytes of a command as segments paired by index with delays, joins outputs so that just
 * a set delay starts a new segment, and plays the result to a line in that order.
 */
#include "g2driver/model/g2driverCommandOutput.h"

gstr g2driverCommandOutput::allBytes() const
{
    gstr bytes("");
    for (const gstr& s : segments_)
        bytes.append(s);
    return bytes;
}

void g2driverCommandOutput::clear() noexcept
{
    segments_.clear();
    delays_.clear();
}

void g2driverCommandOutput::addSegment(const gstrSlice& bytes, gmilliseconds delay)
{
    segments_.emplace_back(bytes.isNull() ? gstrSlice::empty : bytes);
    delays_.push_back(delay);
}

void g2driverCommandOutput::append(const g2driverCommandOutput& other)
{
    // Appending to itself goes through a copy, because the loop grows the vectors it would be
    // reading.
    if (&other == this)
        return append(g2driverCommandOutput(other));
    if (segments_.empty() || delays_.back().isSet())
        addSegment(gstrSlice::empty, gmilliseconds::notSet);
    // Example: (AB, 10 ms) (CD, not set) appended to (X, not set) gives (XAB, 10 ms) (CD, not
    // set).
    for (int32_t i = 0; i < other.segmentCount(); ++i) {
        segments_.back().append(other.segment(i));
        if (!other.delay(i).isSet())
            continue;
        delays_.back() = other.delay(i);
        if (i + 1 < other.segmentCount())
            addSegment(gstrSlice::empty, gmilliseconds::notSet);
    }
}

bool g2driverCommandOutput::send(g2commandLine& line) const
{
    line.discardInputForTest();
    for (int32_t i = 0; i < segmentCount(); ++i) {
        if (!segment(i).isEmpty() && !line.writeForTest(segment(i)))
            return false;
        line.waitForTest(delay(i));
    }
    return true;
}
