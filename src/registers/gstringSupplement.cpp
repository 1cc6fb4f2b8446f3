/*
 * Implements the class part of a string register: its alarm triggers, its log record and its
 * source. Triggers and log record live together in rare_, which is created on the first changing
 * access; const access answers from shared empty values instead. While loading, a log mode of
 * notSet means that no VALUE_LOG_INFO block has come yet, and afterLoad() turns it into NONE.
 */
#include "registers/gstringSupplement.h"

#include "foundation/valueParsers.h"
#include "registers/gregister.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

#include <memory>
#include <utility>

// The alarm triggers and the log format.
struct gstringSupplement::rareParts : gpooled {
    garrayOwned<gregexp> triggers;
    gstringLogInfo logInfo;
};

gstringSupplement::gstringSupplement(gregister& owner) noexcept : gregisterSupplement(owner) {}

// Placed after rareParts is complete, as destroying rare_ requires.
gstringSupplement::~gstringSupplement() = default;

gstringSupplement::rareParts& gstringSupplement::rare()
{
    if (!rare_) {
        rare_ = std::make_unique<rareParts>();
        // The new record starts in the mode that const readers saw before it existed: NONE on a
        // loaded register, notSet during loading. Starting with NONE during loading would make the
        // first VALUE_LOG_INFO line look like a repeat.
        rare_->logInfo.setMode(absentLogInfo<gstringLogInfo>(getRegister().isLoaded()).getMode());
    }
    return *rare_;
}

garrayOwned<gregexp>& gstringSupplement::triggers() { return rare().triggers; }

const garrayOwned<gregexp>& gstringSupplement::triggers() const noexcept
{
    // Returned by reference, so it is shared and must stay empty.
    static const garrayOwned<gregexp> none;
    return rare_ ? rare_->triggers : none;
}

gstringLogInfo& gstringSupplement::logInfo() { return rare().logInfo; }

const gstringLogInfo& gstringSupplement::logInfo() const noexcept
{
    return rare_ ? rare_->logInfo : absentLogInfo<gstringLogInfo>(getRegister().isLoaded());
}

void gstringSupplement::writeFields(CObjectFile& file, int indent) const
{
    const garrayOwned<gregexp>& triggers = this->triggers();
    for (int32_t i = 0; i < triggers.size(); ++i) {
        const gregexp* trigger = triggers[i];
        if (!trigger || !trigger->isSet())
            continue;
        // A pattern with minimum length 0 goes out as TRIGGER, the form whose loading allows an
        // empty match; one with a minimum above 0 goes out as TRIGGER2.
        gkeyword::byToken(trigger->minLength() > 0 ? kw::TRIGGER2 : kw::TRIGGER).writeKey(file, indent);
        trigger->write(file, 1);
    }
    writeSource(file, indent);
    // NONE is not written, since loading a register without the block gives NONE again.
    if (logInfo().getMode() > gstringLogInfo::none)
        logInfo().writeEmbedded(file, indent);
}

gloadStatus gstringSupplement::loadField(int token, gstr& value)
{
    switch (token) {
    case kw::SOURCE: return loadSource(value);
    case kw::TRIGGER: return loadTrigger(value, true);
    case kw::TRIGGER2: return loadTrigger(value, false);
    case kw::VALUE_LOG_INFO:
        // The const overload reads the mode without creating the rare parts, so a refused line
        // allocates nothing.
        if (std::as_const(*this).logInfo().getMode() != gstringLogInfo::notSet)
            return gload::alreadyLoaded;
        if (!value.isEmpty())
            return gload::invalidValue;
        loadEmbedded(&logInfo());
        return gload::accepted;
    default: return gload::unknownKeyword;
    }
}

// The older TRIGGER form reads a brace as a plain byte and lets a pattern
// match an empty text.
gloadStatus gstringSupplement::loadTrigger(const gstr& value, bool older)
{
    auto trigger = std::make_unique<gregexp>(older);
    if (trigger->parse(value.data(), false, older) != itemResult::end)
        return gload::invalidValue;
    // Reached after a successful parse, so a bad pattern adds no entry. The list owns the pattern
    // from here on.
    triggers().append(trigger.release());
    return gload::accepted;
}

// Without the record the register was given none: a new record's mode
// reads NONE from now on.
void gstringSupplement::afterLoad()
{
    if (rare_ && rare_->logInfo.getMode() == gstringLogInfo::notSet)
        rare_->logInfo.setMode(gstringLogInfo::none);
}

bool gstringSupplement::isComplete() const
{
    const garrayOwned<gregexp>& triggers = this->triggers();
    for (int32_t i = 0; i < triggers.size(); ++i) {
        if (triggers[i] && triggers[i]->isSet())
            return true;
    }
    // Without a usable trigger the register is complete only at levelNone.
    return getRegister().getLevel() == gregister::levelNone;
}

std::unique_ptr<gregisterSupplement> gstringSupplement::clone(gregister& owner) const
{
    auto copy = std::make_unique<gstringSupplement>(owner);
    if (rare_) {
        // Creating the parts sets a mode from the new owner's loaded state; the assignment of
        // logInfo below replaces it with the original's.
        rareParts& parts = copy->rare();
        for (int32_t i = 0; i < rare_->triggers.size(); ++i) {
            // Each list owns its patterns, so they are copied one by one; null entries are left
            // out.
            if (const gregexp* trigger = rare_->triggers[i])
                parts.triggers.append(new gregexp(*trigger));
        }
        parts.logInfo = rare_->logInfo;
    }
    cloneSourceInto(*copy);
    return copy;
}

int gstringSupplement::replaceText(const gregisterBatchOptions& options, gstr& log,
                                   jhashTypedDatabaseTable<gregister>* newRegisters)
{
    // Trigger patterns are not touched by the batch replacement; the count covers the log texts
    // and the source's references.
    int count = rare_ ? rare_->logInfo.replaceText(options) : 0;
    return count + replaceInSource(options, log, newRegisters);
}
