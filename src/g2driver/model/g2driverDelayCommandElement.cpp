/*
 * Puts a timed pause into a command's output. The delay is held in milliseconds, loaded and
 * written through the shared elementDelay field descriptor, and handed to the output as an empty
 * segment when the command is encoded.
 */
#include "g2driver/model/g2driverDelayCommandElement.h"

#include "g2driver/model/driverFields.h"
#include "g2driver/model/g2driverCommandOutput.h"
#include "store/CObjectFile.h"

namespace {

constexpr int delayText = 20228;

} // namespace

void g2driverDelayCommandElement::writeHeader(CObjectFile& file, int indent) const
{
    writeKindHeader(file, indent, kw::DELAY);
}

void g2driverDelayCommandElement::writeFields(CObjectFile& file, int indent) const
{
    // An unset delay writes no line, so reading the block back leaves it unset as well.
    if (!delay_.isSet())
        return;
    driverFields::elementDelay.write(file, indent, delay_);
}

gloadStatus g2driverDelayCommandElement::loadField(int token, gstr& value)
{
    if (token != kw::DELAY)
        return g2driverCommandElement::loadField(token, value);
    return driverFields::elementDelay.load(value, delay_);
}

gstr g2driverDelayCommandElement::describe() const
{
    gstr text;
    // Milliseconds become seconds for display: 1500 shows as 1.5, and an unset delay as 0.
    text.format(delayText, delay_.isSet() ? delay_.get() * 0.001 : 0.0);
    return text;
}

g2driverCommandElement* g2driverDelayCommandElement::duplicate(g2driverParameterTable&, g2driverProgramTable*) const
{
    return new g2driverDelayCommandElement(*this);
}

g2driverCommandElement* g2driverDelayCommandElement::cloneForTemplate(g2driverParameterTable&,
                                                                       g2driverParameterTable&,
                                                                       g2driverCommandDataNameTable&,
                                                                       g2driverProgramTable*) const
{
    // A delay names no parameters, data names or programs, so the tables go unused and a plain
    // copy is enough.
    return new g2driverDelayCommandElement(*this);
}

void g2driverDelayCommandElement::encode(g2driverCommandBuilder&, int pass, g2driverCommandOutput& output)
{
    // Acts on pass 1 alone, so that encoding in several passes does not add the pause more than
    // once. The segment has no bytes and carries just the delay.
    if (pass == 1)
        output.addSegment(gstrSlice::empty, delay_);
}
