/*
 * Connects the program call of a register's control with the program's list of users, and supports
 * batch renaming and display of that program. linkControlProgram brings a uses list into line with
 * the call, while rebindControlProgram works on the call alone and is handed no uses list.
 */
#include "registers/registerControls.h"

#include "registers/gregister.h"
#include "registers/gregisterBatchOptions.h"
#include "scl/gprocessorCall.h"
#include "scl/gsclProgram.h"
#include "scl/sclTables.h"
#include "store/gusedByList.h"

namespace {

constexpr int programNotFound = 20136;

} // namespace

void gregisterReferrer::describeReferrer(gstr& text) const { register_.describeReferrer(text); }

void linkControlProgram(gusesList& uses, const gprocessorCall& call)
{
    if (gprogramUsedByList* program = call.getProgram()) {
        uses.set(*program);
        return;
    }
    uses.clear();
}

gstr controlProgramTitle(const gprocessorCall& call)
{
    gprogramUsedByList* program = call.getProgram();
    if (!program)
        return gstr("");
    // Only a gsclProgram has a title to show; other kinds of program are named by their tag.
    if (auto* station = dynamic_cast<gsclProgram*>(program))
        return gstr(station->getTitle(true));
    return gstr(program->programTag());
}

int rebindControlProgram(gprocessorCall& call, const gregisterBatchOptions& options, gstr& log,
                         const gstrSlice& specifiedBy)
{
    gprogramUsedByList* program = call.getProgram();
    if (!program)
        return 0;
    // The replacement works on a copy, so the program's own tag is unchanged whether or not the
    // lookup succeeds.
    gstr tag(program->programTag());
    if (!tag.replaceFirstMatch(options.find, options.replace, options.wholeWord, options.matchCase))
        return 0;
    if (gsclProgram* found = station::programs().find(tag)) {
        call.setProgram(found);
        return 1;
    }
    gstr line;
    // The call has not been changed here, so controlProgramTitle still names the program that is
    // kept.
    log.append(line.format(programNotFound, tag, specifiedBy, controlProgramTitle(call)));
    return 0;
}
