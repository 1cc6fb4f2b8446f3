/*
 * Holds the location, the program call and the program link that the four processor sources share,
 * and loads, writes and batch-edits them. The link does not follow the call by itself, so
 * linkProgram has to run after each change of program. In loading that waits for afterLoadPart,
 * because a nested PROGRAM block fills the call only after its opening line has been handled.
 */
#include "registers/sources/gsourceLegacyProcessor.h"

#include "registers/gregister.h"
#include "registers/gregisterBatchOptions.h"
#include "scl/gsclProgram.h"
#include "scl/sclTables.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

namespace {

constexpr int programNotFound = 20136;

void linkProgram(gusesList& uses, const gprocessorCall& call)
{
    // Clearing first keeps at most the current program in the list; a call without a program
    // leaves it empty.
    uses.clear();
    if (gprogramUsedByList* program = call.getProgram())
        uses.add(*program);
}

} // namespace

gsourceLegacyProcessorPart::gsourceLegacyProcessorPart() : location_(*this), programUses_(this) {}

// The location is rebuilt with this part as its owner, and the link is made anew, so that the copy
// is listed as a user in its own right.
gsourceLegacyProcessorPart::gsourceLegacyProcessorPart(const gsourceLegacyProcessorPart& other)
    : gsourceLocationOwner(), location_(*this, other.location_), call_(other.call_), programUses_(this)
{
    linkProgram(programUses_, call_);
}

void gsourceLegacyProcessorPart::setProcessorCall(const gprocessorCall& call)
{
    call_.assign(call);
    linkProgram(programUses_, call_);
}

void gsourceLegacyProcessorPart::writePart(CObjectFile& file, int indent) const
{
    location_.writeFields(file, indent);
    if (!call_.isSet())
        return;
    // The nested form is used even when the call was read from the short one, with the call's
    // lines one step deeper than PROGRAM and END.
    gkeyword::byToken(kw::PROGRAM).writeIndented(file, indent);
    file.newLine();
    call_.writeFields(file, indent + 1);
    gkeyword::byToken(kw::END).writeIndented(file, indent);
    file.newLine();
}

gloadStatus gsourceLegacyProcessorPart::loadPart(int token, const gstr& value, gstorable& source)
{
    if (token == kw::PROGRAM)
        return loadProgram(value, source);
    return location_.loadField(token, value);
}

gloadStatus gsourceLegacyProcessorPart::loadProgram(const gstr& value, gstorable& source)
{
    // Both forms fill the same call, so once it is set a further PROGRAM line of either form is
    // refused.
    if (call_.isSet())
        return gload::alreadyLoaded;
    gstr tag;
    if (!tag.parseValue(value.data()))
        return gload::invalidValue;
    if (tag.isEmpty())
        source.loadEmbeddedObject(&call_);
    else
        call_.setProgramByName(tag);
    return gload::accepted;
}

void gsourceLegacyProcessorPart::afterLoadPart()
{
    linkProgram(programUses_, call_);
    location_.afterLoad();
}

int gsourceLegacyProcessorPart::resolvePart(const gregisterBatchOptions& options, gstr& log)
{
    // The results are summed: a rebound program (1), 2 from the arguments and 1 from the location
    // give 4.
    int changes = 0;
    if (options.programsInSources)
        changes += rebindProgram(options, log);
    if (options.programArgumentsInSources)
        changes += call_.replaceInArguments(options.find, options.replace, options.wholeWord, options.matchCase);
    return changes + location_.resolveReferences(options, log);
}

int gsourceLegacyProcessorPart::rebindProgram(const gregisterBatchOptions& options, gstr& log)
{
    gprogramUsedByList* current = call_.getProgram();
    if (!current)
        return 0;
    gstr tag(current->programTag());
    if (tag.replaceFirst(options.find, options.replace, options.wholeWord, options.matchCase) != 1)
        return 0;
    gsclProgram* program = station::programs().find(tag);
    // A program that is found but not defined counts as missing: the call and its link stay as
    // they are, and the log gets a line with the new tag.
    if (program && program->isDefined()) {
        call_.setProgram(program);
        linkProgram(programUses_, call_);
        return 1;
    }
    const gregister* reg = locationRegister();
    // The current program may be something other than a gsclProgram; its tag then stands in for
    // the title. Without a register that text is empty.
    const auto* titled = dynamic_cast<const gsclProgram*>(current);
    gstr line;
    line.format(programNotFound, tag, reg ? gstrSlice(reg->getTitle(true)) : gstrSlice::empty,
                titled ? gstrSlice(titled->getTitle(true)) : gstrSlice(current->programTag()));
    log.append(line);
    return 0;
}
