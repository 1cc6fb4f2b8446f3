#include "registers/sources/gsourceSummary.h"

#include "foundation/valueParsers.h"
#include "registers/gregister.h"
#include "registers/gregisterSet.h"
#include "registers/gregisterBatchOptions.h"
#include "registers/gregisterSupplement.h"
#include "registers/registerControls.h"
#include "registers/registerFieldLines.h"
#include "registers/registerTables.h"
#include "registers/sources/sourceFields.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"
#include "store/gstationState.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace {

constexpr int registerNotFound = 20145;
constexpr int registerUsesItself = 20138;
constexpr int registerTwice = 20137;

// The defined register of the tag in the station, else among the registers
// a duplicate run is creating.
gregister* findRegister(const gstr& tag, jhashTypedDatabaseTable<gregister>* newRegisters)
{
    gregister* found = station::registers().find(tag);
    if ((!found || !found->isDefined()) && newRegisters)
        found = newRegisters->find(tag);
    return found && found->isDefined() ? found : nullptr;
}

} // namespace

void gsourceSummaryPart::setCall(const gprocessorCall& call)
{
    call_.assign(call);
    linkProgram();
}

void gsourceSummaryPart::linkProgram() { linkControlProgram(programUse_, call_); }

void gsourceSummaryPart::clearRegisters()
{
    registers_.clear();
    listed_.reset();
    registerUses_.clear();
}

// A long list is searched through a set of its registers, made when a
// register is first added to it one at a time: a list set in one step
// (setRegisters) makes none until then.
bool gsourceSummaryPart::isListed(const gregister& reg) const
{
    constexpr size_t shortList = 16;
    if (registers_.size() <= shortList)
        return std::find(registers_.begin(), registers_.end(), &reg) != registers_.end();
    if (!listed_)
        listed_ = std::make_unique<std::unordered_set<const gregister*>>(registers_.begin(), registers_.end());
    return listed_->count(&reg) != 0;
}

bool gsourceSummaryPart::addRegister(gregister& reg)
{
    if (isListed(reg))
        return false;
    registers_.push_back(&reg);
    if (listed_)
        listed_->insert(&reg);
    registerUses_.add(reg.usedBy());
    return true;
}

// A register listed twice is found by its own used-by list: clearRegisters
// took this source's links, and nothing else links in between, so a link of
// this source newest there was made for its first place. That costs a look
// at the list the link goes into anyway, where a set of the registers would
// cost more than the links themselves.
void gsourceSummaryPart::setRegisters(std::vector<gregister*> registers)
{
    clearRegisters();
    registers_ = std::move(registers);
    size_t kept = 0;
    for (gregister* reg : registers_) {
        gusedByList& users = reg->usedBy();
        if (linksLast(users))
            continue;
        registerUses_.add(users);
        registers_[kept++] = reg;
    }
    registers_.resize(kept);
}

bool gsourceSummaryPart::linksLast(const gusedByList& users) const
{
    const auto* newest = static_cast<const gusesLink*>(users.users().getNewest());
    return newest && newest->owner() == &source_;
}

void gsourceSummaryPart::copyFrom(const gsourceSummaryPart& other)
{
    setCall(other.call_);
    updateOnAnyChange_ = other.updateOnAnyChange_;
    setRegisters(other.registers_);
}

void gsourceSummaryPart::writeFields(CObjectFile& file, int indent) const
{
    if (call_.isSet()) {
        gkeyword::byToken(kw::PROGRAM).writeIndented(file, indent);
        file.newLine();
        call_.writeEmbedded(file, indent);
        if (updateOnAnyChange_ == 0)
            writeKeywordLine(file, indent, kw::VALUES, kw::NO);
    }
    for (const gregister* reg : registers_)
        writeTextLine(file, indent, kw::REGISTER, reg->getTag());
}

gloadStatus gsourceSummaryPart::loadField(int token, const gstr& value)
{
    switch (token) {
    case kw::PROGRAM: return loadProgram(value);
    case kw::VALUES: return loadBooleanKeyword(value, updateOnAnyChange_, kw::YES, kw::NO);
    case kw::REGISTER: return loadRegister(value);
    default: return gload::unknownKeyword;
    }
}

// "PROGRAM" alone opens the call's block; with a tag it names the program.
gloadStatus gsourceSummaryPart::loadProgram(const gstr& value)
{
    if (call_.isSet())
        return gload::alreadyLoaded;
    if (value.isEmpty()) {
        source_.loadEmbeddedObject(&call_);
        return gload::accepted;
    }
    gstr tag;
    if (!readTagItem(value, tag))
        return gload::invalidValue;
    call_.setProgramByName(tag);
    return gload::accepted;
}

gloadStatus gsourceSummaryPart::loadRegister(const gstr& value)
{
    gstr tag;
    if (!readTagItem(value, tag))
        return gload::invalidValue;
    return addRegister(*station::registers().reference(tag)) ? gload::accepted : gload::invalidValue;
}

void gsourceSummaryPart::afterLoad()
{
    linkProgram();
    if (updateOnAnyChange_ < 0)
        updateOnAnyChange_ = 1;
}

int gsourceSummaryPart::resolveReferences(const gregisterBatchOptions& options, gstr& log,
                                          jhashTypedDatabaseTable<gregister>* newRegisters)
{
    int count = 0;
    if (options.registersInSources)
        count += rebindRegisters(options, log, newRegisters);
    if (!call_.isSet())
        return count;
    if (options.programsInSources) {
        count += rebindControlProgram(call_, options, log, source_.getRegister().getTitle(true));
        linkProgram();
    }
    if (options.programArgumentsInSources)
        count += call_.replaceInArguments(options.find, options.replace, options.wholeWord, options.matchCase);
    return count;
}

// The registers are taken from the last to the first, so that of two that
// come to name the same register the later one stays, and they are listed
// again in their order: a replacement that changes nothing keeps the list.
int gsourceSummaryPart::rebindRegisters(const gregisterBatchOptions& options, gstr& log,
                                        jhashTypedDatabaseTable<gregister>* newRegisters)
{
    std::vector<gregister*> kept;
    std::unordered_set<const gregister*> keptSet;
    int count = 0;
    for (auto it = registers_.rbegin(); it != registers_.rend(); ++it) {
        gregister* keep = rebound(**it, options, log, newRegisters, keptSet);
        // A register dropped as a duplicate changes the list too.
        if (keep != *it)
            ++count;
        if (!keep)
            continue;
        kept.push_back(keep);
        keptSet.insert(keep);
    }
    std::reverse(kept.begin(), kept.end());
    if (kept != registers_)
        setRegisters(std::move(kept));
    return count;
}

// A register that would be listed twice is dropped whether or not its tag
// changed: a list with a register twice would not load again.
gregister* gsourceSummaryPart::rebound(gregister& reg, const gregisterBatchOptions& options, gstr& log,
                                       jhashTypedDatabaseTable<gregister>* newRegisters,
                                       const std::unordered_set<const gregister*>& kept)
{
    const gstr& owner = source_.getRegister().getTitle(true);
    gstr line;
    gregister* keep = &reg;
    gstr tag(reg.getTag());
    if (tag.replaceFirstMatch(options.find, options.replace, options.wholeWord, options.matchCase)) {
        gregister* found = findRegister(tag, newRegisters);
        if (!found)
            log.append(line.format(registerNotFound, tag, owner, reg.getTitle(true)));
        else if (found == &source_.getRegister())
            log.append(line.format(registerUsesItself, owner, reg.getTitle(true)));
        else
            keep = found;
    }
    if (kept.count(keep)) {
        log.append(line.format(registerTwice, keep->getTag(), owner));
        return nullptr;
    }
    return keep;
}

// A summary that loses no register is left as it is.
bool gsourceSummaryPart::registersDeleted(const gregisterSet& registers)
{
    std::vector<gregister*> remaining;
    for (gregister* reg : registers_) {
        if (!registers.count(reg))
            remaining.push_back(reg);
    }
    if (remaining.size() == registers_.size())
        return false;
    stationState().modified = 1;
    if (remaining.empty())
        return true;
    setRegisters(std::move(remaining));
    return false;
}

const gsourceSummaryPart* summaryPart(const gregisterSource* source)
{
    if (auto* s = dynamic_cast<const gsourceSummaryBistate*>(source))
        return &s->part();
    if (auto* s = dynamic_cast<const gsourceSummaryDigital*>(source))
        return &s->part();
    if (auto* s = dynamic_cast<const gsourceSummaryAnalog*>(source))
        return &s->part();
    if (auto* s = dynamic_cast<const gsourceSummaryString*>(source))
        return &s->part();
    return nullptr;
}

gsourceSummaryPart* summaryPart(gregisterSource* source)
{
    return const_cast<gsourceSummaryPart*>(summaryPart(static_cast<const gregisterSource*>(source)));
}

namespace {

// The station's register whose summary source made the link; null for a
// user of another kind, or for the summary of a register outside the
// station (a copy).
gregister* summaryOwner(const gusesLink& link)
{
    const auto* source = dynamic_cast<const gregisterSource*>(link.owner());
    if (!source || !summaryPart(source))
        return nullptr;
    gregister& owner = source->getRegister();
    return station::registers().find(owner.getTag()) == &owner ? &owner : nullptr;
}

template <class Each>
void eachUserLink(const gregister& reg, Each each)
{
    const gqueue& users = reg.usedBy().users();
    for (auto* link = gqueueObject::firstObject<gusesLink>(users); link; link = gqueueObject::nextObject<gusesLink>(link))
        each(*link);
}

} // namespace

// The registers' own used-by lists name their users: a walk of them costs
// what the candidates have, not what the station has.
std::vector<gregister*> registersOnlySummariesUse(const std::vector<gregister*>& candidates)
{
    std::vector<gregister*> free;
    for (gregister* reg : candidates) {
        bool others = false;
        eachUserLink(*reg, [&others](const gusesLink& link) { others = others || !summaryOwner(link); });
        if (!others)
            free.push_back(reg);
    }
    return free;
}

// The summaries change in the order a walk of the station would meet them,
// so that the registers they keep list their users in the same order.
std::vector<gregister*> summariesListing(const std::vector<gregister*>& registers)
{
    std::unordered_set<const gregister*> seen;
    std::vector<gregister*> owners;
    for (const gregister* reg : registers) {
        eachUserLink(*reg, [&](const gusesLink& link) {
            gregister* owner = summaryOwner(link);
            if (owner && seen.insert(owner).second)
                owners.push_back(owner);
        });
    }
    const auto& table = station::registers();
    std::sort(owners.begin(), owners.end(),
              [&table](const gregister* a, const gregister* b) { return table.walksBefore(*a, *b); });
    return owners;
}
