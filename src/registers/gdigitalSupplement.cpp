/*
 * Manages what a digital register adds to the common part: alarm values, a log format, and
 * controls and names for single values. All of these sit in one record made on demand, and const
 * access answers empty defaults while it is absent. Loading fills the record line by line;
 * afterLoad then links the control programs and settles the log mode. The list of program uses is
 * derived from the controls, so code that changes their programs must call linkControlPrograms
 * afterwards.
 */
#include "registers/gdigitalSupplement.h"

#include "foundation/valueParsers.h"
#include "registers/gregister.h"
#include "registers/gregisterBatchOptions.h"
#include "registers/registerControls.h"
#include "registers/registerFieldLines.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

#include <utility>

namespace {

// getValueName returns a reference, so the empty name has to outlive the call.
const gstr& noName()
{
    static const gstr none("");
    return none;
}

} // namespace

// The parts that few digital registers have; the controls' programs name
// the register among their users.
struct gdigitalSupplement::valueParts : gpooled {
    // controlUses keeps the address of referrer, so referrer must stay declared before it: members
    // are built in declaration order and destroyed in reverse.
    explicit valueParts(const gregister& owner) : referrer(owner), controlUses(&referrer) {}

    std::vector<uint32_t> alarmValues;
    gvalueLogInfo logInfo;
    // Keyed by the register value, so a value has at most one control, and writing goes in
    // ascending order of value.
    std::map<uint32_t, gprocessorCall> valueControls;
    gregisterReferrer referrer;
    gusesList controlUses;
    std::map<uint32_t, gstr> valueNames;
};

gdigitalSupplement::gdigitalSupplement(gregister& owner) noexcept : gregisterSupplement(owner) {}

gdigitalSupplement::~gdigitalSupplement() = default;

// The new log format starts with the mode the const getter answered so far, so creating the record
// leaves the visible mode as it was.
gdigitalSupplement::valueParts& gdigitalSupplement::parts()
{
    if (!parts_) {
        parts_ = std::make_unique<valueParts>(getRegister());
        parts_->logInfo.setMode(absentLogInfo<gvalueLogInfo>(getRegister().isLoaded()).getMode());
    }
    return *parts_;
}

std::vector<uint32_t>& gdigitalSupplement::alarmValues() { return parts().alarmValues; }

const std::vector<uint32_t>& gdigitalSupplement::alarmValues() const noexcept
{
    static const std::vector<uint32_t> none;
    return parts_ ? parts_->alarmValues : none;
}

gvalueLogInfo& gdigitalSupplement::logInfo() { return parts().logInfo; }

const gvalueLogInfo& gdigitalSupplement::logInfo() const noexcept
{
    return parts_ ? parts_->logInfo : absentLogInfo<gvalueLogInfo>(getRegister().isLoaded());
}

const std::map<uint32_t, gprocessorCall>& gdigitalSupplement::valueControls() const noexcept
{
    static const std::map<uint32_t, gprocessorCall> none;
    return parts_ ? parts_->valueControls : none;
}

std::map<uint32_t, gstr>& gdigitalSupplement::valueNames() { return parts().valueNames; }

const std::map<uint32_t, gstr>& gdigitalSupplement::valueNames() const noexcept
{
    static const std::map<uint32_t, gstr> none;
    return parts_ ? parts_->valueNames : none;
}

// Replaces all controls. An empty map on a register without the record changes nothing, so the
// record is not made for it; with the record, an empty map removes the controls and their uses.
void gdigitalSupplement::setValueControls(const std::map<uint32_t, gprocessorCall>& controls)
{
    if (controls.empty() && !parts_)
        return;
    parts().valueControls = controls;
    linkControlPrograms();
}

// Needs parts_ to exist. The list is rebuilt from nothing, which also drops programs no longer
// called; calls without a program are passed over.
void gdigitalSupplement::linkControlPrograms()
{
    parts_->controlUses.clear();
    for (const auto& [value, call] : parts_->valueControls) {
        if (gprogramUsedByList* program = call.getProgram())
            parts_->controlUses.add(*program);
    }
}

const gstr& gdigitalSupplement::getValueName(uint32_t value) const
{
    const std::map<uint32_t, gstr>& names = valueNames();
    // One name of its own is enough to hide the source's names entirely. With just value 1 named
    // here, value 2 answers the empty name even if the source has one for it.
    if (!names.empty()) {
        auto found = names.find(value);
        return found != names.end() ? found->second : noName();
    }
    const gdigitalRegisterSource* source = getSource();
    return source ? source->getValueName(value) : noName();
}

bool gdigitalSupplement::getValueNames(std::map<uint32_t, gstr>& names) const
{
    // Same precedence as getValueName: the register's own names replace the whole content of the
    // map, and the source is asked when there are none.
    if (!valueNames().empty()) {
        names = valueNames();
        return true;
    }
    const gdigitalRegisterSource* source = getSource();
    return source && source->getValueNames(names);
}

void gdigitalSupplement::writeFields(CObjectFile& file, int indent) const
{
    if (!parts_) {
        writeSource(file, indent);
        return;
    }
    const std::vector<uint32_t>& alarmValues = parts_->alarmValues;
    if (!alarmValues.empty()) {
        gkeyword::byToken(kw::ALARM_VALUES).writeKey(file, indent);
        // For 3, 7 and 9 the second argument is 2, 2 and 1; loadAlarmValues reads on after a comma
        // and stops at the end of the line.
        for (size_t i = 0; i < alarmValues.size(); ++i)
            file.writeUnsigned(alarmValues[i], i + 1 < alarmValues.size() ? 2 : 1);
    }
    const gvalueLogInfo& info = parts_->logInfo;
    // Strings are written even in mode none, since a bare VALUE_LOG_STR line gives exactly that
    // combination and they would be lost otherwise.
    if (!info.valueLogStrings().empty() || info.getMode() > gvalueLogInfo::none)
        info.writeEmbedded(file, indent);
    // A control without a program would be refused when read back.
    for (const auto& [value, call] : parts_->valueControls) {
        if (!call.isSet())
            continue;
        gkeyword::byToken(kw::VALUE_CONTROL).writeKey(file, indent);
        // The value stands alone on its line, which makes loadValueControl expect a block. The
        // short form with a tag is read but not written.
        file.writeUnsigned(value, 1);
        call.writeEmbedded(file, indent);
    }
    for (const auto& [value, name] : parts_->valueNames) {
        gkeyword::byToken(kw::VALUE_NAME).writeKey(file, indent);
        file.writeUnsigned(value, 2);
        writeTextValue(file, name, 1);
    }
    writeSource(file, indent);
}

gloadStatus gdigitalSupplement::loadField(int token, gstr& value)
{
    switch (token) {
    case kw::ALARM_VALUES: return loadAlarmValues(value);
    case kw::VALUE_CONTROL: return loadValueControl(value);
    case kw::VALUE_LOG_STR: {
        // The older form without a block: the strings alone, logging nothing
        // else. A mode already read in a block stays.
        gvalueLogInfo& info = logInfo();
        if (info.getMode() == gvalueLogInfo::notSet)
            info.setMode(gvalueLogInfo::none);
        return info.loadField(token, value);
    }
    case kw::VALUE_LOG_INFO: return loadLogInfo(value);
    case kw::VALUE_NAME: return loadValueName(value);
    case kw::SOURCE: return loadSource(value);
    default: return gload::unknownKeyword;
    }
}

gloadStatus gdigitalSupplement::loadAlarmValues(const gstr& value)
{
    if (!alarmValues().empty())
        return gload::alreadyLoaded;
    // Collected aside so that a bad item leaves the register's list as it was. An accepted line
    // holds at least one value, which is why a non-empty list marks the field as loaded.
    std::vector<uint32_t> read;
    const char* next = value.data();
    for (;;) {
        uint32_t v = 0;
        int result = parseUnsignedItem(next, v, next);
        if (result == itemResult::error)
            return gload::invalidValue;
        read.push_back(v);
        if (result == itemResult::end)
            break;
    }
    alarmValues() = std::move(read);
    return gload::accepted;
}

// "value" opens the control's block; "value, tag" names its program alone.
gloadStatus gdigitalSupplement::loadValueControl(const gstr& value)
{
    const char* next = nullptr;
    uint32_t key = 0;
    int result = parseUnsignedItem(value.data(), key, next);
    if (result == itemResult::error)
        return gload::invalidValue;
    if (valueControls().count(key) != 0)
        return gload::alreadyLoaded;
    gstr tag;
    if (result == itemResult::comma && (!tag.parseValue(next) || tag.isEmpty()))
        return gload::invalidValue;
    // The entry is made after all checks, because indexing the map inserts it and a refused line
    // would leave an empty control behind. Map entries keep their address as others are added, so
    // the pointer given to loadEmbedded stays valid.
    gprocessorCall& call = parts().valueControls[key];
    if (result == itemResult::comma)
        call.setProgramByName(tag);
    else
        loadEmbedded(&call);
    return gload::accepted;
}

gloadStatus gdigitalSupplement::loadValueName(const gstr& value)
{
    const char* next = nullptr;
    uint32_t key = 0;
    if (parseUnsignedItem(value.data(), key, next) != itemResult::comma)
        return gload::invalidValue;
    gstr name;
    if (!name.parseValue(next))
        return gload::invalidValue;
    // try_emplace keeps the first name when a value comes twice. Unlike a control's tag, a name
    // may be empty.
    if (!valueNames().try_emplace(key, std::move(name)).second)
        return gload::alreadyLoaded;
    return gload::accepted;
}

gloadStatus gdigitalSupplement::loadLogInfo(const gstr& value)
{
    // After a bare VALUE_LOG_STR line the mode is already none, so a block that follows it is
    // refused here.
    if (std::as_const(*this).logInfo().getMode() != gvalueLogInfo::notSet)
        return gload::alreadyLoaded;
    if (!value.isEmpty())
        return gload::invalidValue;
    loadEmbedded(&logInfo());
    return gload::accepted;
}

// Without parts the register was given none of them: a new record's mode
// reads NONE from now on.
void gdigitalSupplement::afterLoad()
{
    if (!parts_)
        return;
    // loadValueControl does not record program uses, so they are gathered here once the lines are
    // read.
    linkControlPrograms();
    gvalueLogInfo& info = parts_->logInfo;
    if (info.getMode() == gvalueLogInfo::notSet) {
        // A log format still without a mode loses its strings. Those of the bare form stay, as
        // loadField has set their mode to none.
        info.valueLogStrings().clear();
        info.setMode(gvalueLogInfo::none);
    }
}

bool gdigitalSupplement::isComplete() const
{
    // A register with an alarm level must name at least one alarm value.
    return !alarmValues().empty() || getRegister().getLevel() == gregister::levelNone;
}

std::unique_ptr<gregisterSupplement> gdigitalSupplement::clone(gregister& owner) const
{
    auto copy = std::make_unique<gdigitalSupplement>(owner);
    if (parts_) {
        valueParts& parts = copy->parts();
        parts.alarmValues = parts_->alarmValues;
        parts.logInfo = parts_->logInfo;
        // Goes through the setter so that the program uses are linked as well; they name the new
        // owner, whose referrer was made with the copy's record.
        copy->setValueControls(parts_->valueControls);
        parts.valueNames = parts_->valueNames;
    }
    cloneSourceInto(*copy);
    return copy;
}

int gdigitalSupplement::replaceText(const gregisterBatchOptions& options, gstr& log,
                                    jhashTypedDatabaseTable<gregister>* newRegisters)
{
    if (!parts_)
        return replaceInSource(options, log, newRegisters);
    int count = parts_->logInfo.replaceText(options);
    if (options.automaticControls) {
        const gstr& specifiedBy = getRegister().getTitle(true);
        for (auto& entry : parts_->valueControls)
            count += rebindControlProgram(entry.second, options, log, specifiedBy);
        // Rebinding may have changed the programs, so the uses are rebuilt once after the loop.
        linkControlPrograms();
    }
    // Independent of the switch above: with both on, one call can add to the count for its program
    // and again for its arguments.
    if (options.controlArguments) {
        for (auto& entry : parts_->valueControls)
            count += entry.second.replaceInArguments(options.find, options.replace, options.wholeWord,
                                                     options.matchCase);
    }
    return count + replaceInSource(options, log, newRegisters);
}
