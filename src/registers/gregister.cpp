/*
 * Keeps one register's state compact and carries it through loading, saving, duplicating and batch
 * replacing. Level, flags and the loaded mark share one word; log strings, controls and the list
 * of users are allocated on first need, and work that depends on the class goes to the supplement.
 * Loading stores line by line through loadField, and afterLoad then links the control programs and
 * fills in defaults. Writing leaves out flags that hold those defaults, which ties writeFields and
 * writeFlags to afterLoad. Whoever changes a control's program has to link it again, or the users'
 * lists no longer match.
 */
#include "registers/gregister.h"

#include "foundation/valueParsers.h"
#include "registers/ganalogSupplement.h"
#include "registers/gbistateSupplement.h"
#include "registers/gdigitalSupplement.h"
#include "registers/gregisterBatchOptions.h"
#include "registers/gstringSupplement.h"
#include "registers/registerControls.h"
#include "registers/registerFieldLines.h"
#include "registers/registerTables.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"
#include "store/gobjectType.h"

#include <iterator>

namespace {

constexpr int registerDescription = 20178;

// Indexed by level minus 1, so ALARM, level 3, sits at index 2; loadLevel searches the same table
// the other way.
constexpr int levelKeywords[] = {kw::NONE, kw::STATUS, kw::ALARM, kw::V_LATCHING_ALARM};
// The position is the logString enumerator, so the order has to follow the enum; the same holds
// for the controls below.
constexpr int logKeywords[] = {kw::ON_LOG_STR, kw::OFF_LOG_STR, kw::ACK_LOG_STR, kw::MASK_LOG_STR,
                               kw::UNMASK_LOG_STR};
constexpr int controlKeywords[] = {kw::ON_CONTROL,   kw::OFF_CONTROL,    kw::ACK_CONTROL,
                                   kw::MASK_CONTROL, kw::UNMASK_CONTROL, kw::VALUE_CONTROL};
// These catch an enumerator added without its keyword, but not two entries in the wrong order.
static_assert(std::size(logKeywords) == gregister::logStringCount);
static_assert(std::size(controlKeywords) == gregister::controlCount);

// Compares addresses, so a type is recognised only when it is the very object that typeOfClass
// returns; any other gives 0, no class.
int classOfType(const gobjectType& type)
{
    for (int code = 1; code <= 4; ++code) {
        if (&type == &gregister::typeOfClass(code))
            return code;
    }
    return 0;
}

// The default serves code 4; the callers in this file pass only 1 to 4.
std::unique_ptr<gregisterSupplement> makeSupplement(int classCode, gregister& owner)
{
    switch (classCode) {
    case 1: return std::make_unique<gbistateSupplement>(owner);
    case 2: return std::make_unique<gdigitalSupplement>(owner);
    case 3: return std::make_unique<ganalogSupplement>(owner);
    default: return std::make_unique<gstringSupplement>(owner);
    }
}

} // namespace

// The calls of the automatic controls, and the lists that name the register
// among their programs' users.
struct gregister::controlSet {
    // The six lists are spelled out, one for each control, so another control needs another entry
    // here.
    explicit controlSet(const gregister& owner)
        : referrer(owner), uses{gusesList(&referrer), gusesList(&referrer), gusesList(&referrer),
                                gusesList(&referrer), gusesList(&referrer), gusesList(&referrer)}
    {
    }

    // Declared before uses: members are built in this order and destroyed in reverse, so the lists
    // that point to the referrer go before it does.
    gregisterReferrer referrer;
    gprocessorCall calls[controlCount];
    gusesList uses[controlCount];
};

// What few registers have: log strings and automatic controls.
struct gregister::rareParts : gpooled {
    gstr logStrings[logStringCount];
    std::unique_ptr<controlSet> controls;
};

struct gregister::usedByPart : gusedByList, gpooled {};

gregister::gregister() = default;

// The copied word brings level, flags and the loaded mark along. Log strings are copied only when
// the other register has the part, so a plain register's duplicate stays as small.
gregister::gregister(const gregister& other) : gtitledObject(other), bits_(other.bits_)
{
    if (other.rare_) {
        for (int i = 0; i < logStringCount; ++i)
            rare().logStrings[i] = other.rare_->logStrings[i];
    }
    for (int i = 0; other.rare_ && other.rare_->controls && i < controlCount; ++i) {
        // Goes through setControl instead of copying the set, because the lists in a set name the
        // register that owns it; this way the duplicate is listed under itself.
        if (other.rare_->controls->calls[i].isSet())
            setControl(static_cast<control>(i), other.rare_->controls->calls[i]);
    }
    if (other.supplement_)
        supplement_ = other.supplement_->clone(*this);
}

// Defined here, where the nested structs and the supplement are complete types, as unique_ptr
// needs to delete them.
gregister::~gregister() = default;

void gregister::setObjectType(const gobjectType& type) { setClass(type); }

const gobjectType* gregister::getObjectType() const
{
    return supplement_ ? &typeOfClass(supplement_->classCode()) : nullptr;
}

// A type that is none of the four leaves the register without a class, so a later call can still
// set one.
void gregister::setClass(const gobjectType& type)
{
    if (supplement_)
        return;
    int code = classOfType(type);
    if (code != 0)
        supplement_ = makeSupplement(code, *this);
}

// Code 0 would come out as a string register, so ask only once a supplement exists, as
// getObjectType does.
const gobjectType& gregister::typeOfClass(int classCode)
{
    switch (classCode) {
    case 1: return objectTypes::bistateRegister();
    case 2: return objectTypes::digitalRegister();
    case 3: return objectTypes::analogRegister();
    default: return objectTypes::stringRegister();
    }
}

int gregister::classCode(const gregister& reg) { return reg.supplement_ ? reg.supplement_->classCode() : 0; }

// The supplement answers the class: there is no class without one.
template <class S>
S* gregister::supplementOfClass(int classCode)
{
    // Asking is enough to fix the class: getAnalogSupplement on a placeholder makes it analog, and
    // getDigitalSupplement answers null from then on.
    if (!supplement_)
        supplement_ = makeSupplement(classCode, *this);
    // The cast rests on classCode: a supplement class has to answer the code under which
    // makeSupplement builds it.
    return supplement_->classCode() == classCode ? static_cast<S*>(supplement_.get()) : nullptr;
}

gbistateSupplement* gregister::getBistateSupplement()
{
    return supplementOfClass<gbistateSupplement>(1);
}

gdigitalSupplement* gregister::getDigitalSupplement()
{
    return supplementOfClass<gdigitalSupplement>(2);
}

ganalogSupplement* gregister::getAnalogSupplement()
{
    return supplementOfClass<ganalogSupplement>(3);
}

gstringSupplement* gregister::getStringSupplement()
{
    return supplementOfClass<gstringSupplement>(4);
}

void gregister::setFlag(flag which, int32_t value) noexcept
{
    // The code is the value plus one. Hidden is flag 8, so its shift is 3 + 2 * 8 = 19:
    // setHidden(1) puts 2 into bits 19 and 20, and getFlag reads back 2 - 1 = 1.
    uint32_t code = value < 0 ? 0 : value == 0 ? 1 : 2;
    int shift = levelBits + 2 * which;
    // Both bits are cleared first; otherwise a change from 1 to 0 would join codes 2 and 1 into 3,
    // which reads as 2.
    bits_ = (bits_ & ~(uint32_t{3} << shift)) | (code << shift);
}

gregister::rareParts& gregister::rare()
{
    if (!rare_)
        rare_ = std::make_unique<rareParts>();
    return *rare_;
}

const gstr& gregister::getLogString(logString which) const noexcept
{
    // Shared by the registers without the part, so a reference can be returned and reading
    // allocates nothing.
    static const gstr notSet;
    return rare_ ? rare_->logStrings[which] : notSet;
}

// A text not set over a log string not set changes nothing: no part is made.
void gregister::setLogString(logString which, gstr& text)
{
    if (rare_ || !text.isNull())
        rare().logStrings[which].adopt(text);
}

// Makes the outer part and then the set. Code that only looks tests rare_ and its controls
// instead, so that looking allocates nothing.
gregister::controlSet& gregister::controls()
{
    rareParts& parts = rare();
    if (!parts.controls)
        parts.controls = std::make_unique<controlSet>(*this);
    return *parts.controls;
}

const gprocessorCall& gregister::getControl(control which) const noexcept
{
    static const gprocessorCall none;
    return rare_ && rare_->controls ? rare_->controls->calls[which] : none;
}

void gregister::setControl(control which, const gprocessorCall& call)
{
    // An empty call where there are no controls changes nothing.
    if (!call.isSet() && call.argumentCount() == 0 && !(rare_ && rare_->controls))
        return;
    // An empty call that gets this far is still stored: it clears the control that was there.
    controlSet& set = controls();
    set.calls[which].assign(call);
    // Comes after the assignment, since the link is made from the call as it now stands.
    linkControlProgram(set.uses[which], set.calls[which]);
}

gsourceType::kind gregister::sourceTypeCode() const
{
    return supplement_ ? supplement_->sourceTypeCode() : gsourceType::none;
}

void gregister::copySourceFrom(const gregister& other)
{
    // Without a class there is no supplement to hold a source, so nothing is copied.
    if (&other != this && supplement_)
        supplement_->copySourceFrom(other);
}

void gregister::dropSourceIfEmptied(const gregisterSet& registers)
{
    if (supplement_)
        supplement_->dropSourceIfEmptied(registers);
}

int gregister::replaceText(const gregisterBatchOptions& options, gstr& log,
                           jhashTypedDatabaseTable<gregister>* newRegisters)
{
    int count = 0;
    // The title adds 1 however often the text occurs in it, while the log strings below add what
    // replaceAll returns.
    if (options.names && replaceInTitle(options.find, options.replace, options.matchCase, options.wholeWord))
        ++count;
    if (options.logStrings && rare_) {
        for (gstr& text : rare_->logStrings) {
            if (!text.isNull())
                count += text.replaceAll(options.find, options.replace, options.wholeWord, options.matchCase);
        }
    }
    controlSet* set = rare_ ? rare_->controls.get() : nullptr;
    for (int i = 0; set && i < controlCount; ++i) {
        gprocessorCall& call = set->calls[i];
        if (!call.isSet())
            continue;
        // The title may have changed above, so the name passed here is the new one. Only a rebound
        // program is linked again; changed arguments leave the users' lists alone.
        if (options.automaticControls && rebindControlProgram(call, options, log, getTitle(true)) != 0) {
            linkControlProgram(set->uses[i], call);
            ++count;
        }
        if (options.controlArguments)
            count += call.replaceInArguments(options.find, options.replace, options.wholeWord, options.matchCase);
    }
    if (supplement_)
        count += supplement_->replaceText(options, log, newRegisters);
    return count;
}

void gregister::describeReferrer(gstr& text) const
{
    gstr line;
    text.append(line.format(registerDescription, getTitle(true)));
}

gusedByList& gregister::usedBy()
{
    if (!usedBy_)
        usedBy_ = std::make_unique<usedByPart>();
    return *usedBy_;
}

const gusedByList& gregister::usedBy() const noexcept
{
    static const gusedByList none;
    return usedBy_ ? static_cast<const gusedByList&>(*usedBy_) : none;
}

// --- station file ---

void gregister::writeFields(CObjectFile& file, int indent) const
{
    writeTitle(file, indent);
    int32_t level = getLevel();
    // Level 0, not set, gets no line. The range also keeps the index inside the table, as three
    // bits can hold up to 7.
    if (level >= levelNone && level <= levelLatchingAlarm)
        writeKeywordLine(file, indent, kw::LEVEL, levelKeywords[level - 1]);
    if (getLogMode() > 0)
        writeKeywordLine(file, indent, kw::LOG_MODE, kw::V_FILE_ONLY);
    if (getNewLogStrings() > 0)
        writeKeywordLine(file, indent, kw::NEW_LOG_STRINGS, kw::YES);
    if (getLocal() > 0)
        writeKeywordLine(file, indent, kw::LOCAL, kw::YES);
    for (int i = 0; rare_ && i < logStringCount; ++i) {
        // A log string that is set but empty is written too, since it means something else than
        // one not set.
        if (!rare_->logStrings[i].isNull())
            writeTextLine(file, indent, logKeywords[i], rare_->logStrings[i]);
    }
    const controlSet* set = rare_ ? rare_->controls.get() : nullptr;
    for (int i = 0; set && i < controlCount; ++i) {
        if (!set->calls[i].isSet())
            continue;
        // The keyword stands alone on its line: loadControl takes the empty value as the start of
        // a block, and VALUE_CONTROL with a value would go to the supplement.
        gkeyword::byToken(controlKeywords[i]).writeIndented(file, indent);
        file.newLine();
        set->calls[i].writeEmbedded(file, indent);
    }
    writeFlags(file, indent);
    if (supplement_)
        supplement_->writeFields(file, indent);
}

void gregister::writeFlags(CObjectFile& file, int indent) const
{
    // For the two masks only NO needs a line, as both -1 and 1 mean on.
    if (getAutoMask() == 0)
        writeKeywordLine(file, indent, kw::AUTO_MASK, kw::NO);
    if (getManualMask() == 0)
        writeKeywordLine(file, indent, kw::MASK, kw::NO);
    if (getHidden() > 0)
        writeKeywordLine(file, indent, kw::HIDDEN, kw::YES);
    if (getUserDefinable() <= 0)
        return;
    writeKeywordLine(file, indent, kw::SET_TITLE, kw::YES);
    // With SET_TITLE on, afterLoad turns an ASK_MASK not given into 1, so only NO has to be
    // written.
    if (getAskToMask() == 0)
        writeKeywordLine(file, indent, kw::ASK_MASK, kw::NO);
    if (getConfigureLogStrings() > 0)
        writeKeywordLine(file, indent, kw::SET_LOG_STRINGS, kw::YES);
}

gloadStatus gregister::loadField(int token, gstr& value)
{
    switch (token) {
    case kw::LEVEL: return loadLevel(value);
    case kw::LOG_MODE: return loadFlag(logModeFlag, value, kw::V_FILE_ONLY, kw::NORMAL);
    case kw::LOCAL: return loadFlag(localFlag, value, kw::YES, kw::NO);
    case kw::NEW_LOG_STRINGS: return loadFlag(newLogStringsFlag, value, kw::YES, kw::NO);
    case kw::AUTO_MASK: return loadFlag(autoMaskFlag, value, kw::YES, kw::NO);
    case kw::MASK: return loadFlag(manualMaskFlag, value, kw::YES, kw::NO);
    case kw::HIDDEN: return loadFlag(hiddenFlag, value, kw::YES, kw::NO);
    case kw::SET_TITLE: return loadFlag(userDefinableFlag, value, kw::YES, kw::NO);
    case kw::ASK_MASK: return loadFlag(askToMaskFlag, value, kw::YES, kw::NO);
    case kw::SET_LOG_STRINGS: return loadFlag(configureLogStringsFlag, value, kw::YES, kw::NO);
    case kw::ON_LOG_STR: return loadLogString(onLog, value);
    case kw::OFF_LOG_STR: return loadLogString(offLog, value);
    case kw::ACK_LOG_STR: return loadLogString(acknowledgeLog, value);
    case kw::MASK_LOG_STR: return loadLogString(maskLog, value);
    case kw::UNMASK_LOG_STR: return loadLogString(unmaskLog, value);
    case kw::ON_CONTROL: return loadControl(onControl, value, true);
    case kw::OFF_CONTROL: return loadControl(offControl, value, true);
    case kw::ACK_CONTROL: return loadControl(acknowledgeControl, value, true);
    case kw::MASK_CONTROL: return loadControl(maskControl, value, false);
    case kw::UNMASK_CONTROL: return loadControl(unmaskControl, value, false);
    case kw::VALUE_CONTROL:
        // With a value the line is a digital register's control of one value.
        if (!value.isEmpty()) {
            // With no class, or a class that does not know the keyword, the answer becomes
            // invalidValue: the keyword is known here, only its value does not fit.
            gloadStatus status = supplement_ ? supplement_->loadField(token, value) : gload::unknownKeyword;
            return status == gload::unknownKeyword ? gload::invalidValue : status;
        }
        return loadControl(valueControl, value, false);
    default: break;
    }
    if (supplement_) {
        // The supplement is asked before the title's fields, and any answer but unknownKeyword,
        // errors included, ends the search.
        gloadStatus status = supplement_->loadField(token, value);
        if (status != gload::unknownKeyword)
            return status;
    }
    return gtitledObject::loadField(token, value);
}

gloadStatus gregister::loadLevel(const gstr& value)
{
    // LEVEL NONE counts as given too, because it is stored as 1, not 0.
    if (getLevel() != levelNotSet)
        return gload::alreadyLoaded;
    int token = -1;
    if (parseKeywordItem(value.data(), token) != itemResult::end)
        return gload::invalidValue;
    for (int i = 0; i < 4; ++i) {
        if (levelKeywords[i] == token) {
            setLevel(levelNone + i);
            return gload::accepted;
        }
    }
    return gload::invalidValue;
}

gloadStatus gregister::loadFlag(flag which, const gstr& value, int trueToken, int falseToken)
{
    // The flag is two bits of a shared word, so the parser works on a copy, which is written back
    // whatever the status.
    int32_t field = getFlag(which);
    gloadStatus status = loadBooleanKeyword(value, field, trueToken, falseToken);
    setFlag(which, field);
    return status;
}

gloadStatus gregister::loadLogString(logString which, const gstr& value)
{
    return loadTextField(rare().logStrings[which], value);
}

// An empty value opens the control's block of PROGRAM and ARGUMENT lines;
// where a tag is allowed it names the program alone.
gloadStatus gregister::loadControl(control which, const gstr& value, bool tagAllowed)
{
    gprocessorCall& call = controls().calls[which];
    if (call.isSet())
        return gload::alreadyLoaded;
    if (!tagAllowed) {
        if (!value.isEmpty())
            return gload::invalidValue;
        loadEmbeddedObject(&call);
        return gload::accepted;
    }
    gstr tag;
    if (!tag.parseValue(value.data()))
        return gload::invalidValue;
    if (tag.isEmpty())
        loadEmbeddedObject(&call);
    else
        call.setProgramByName(tag);
    // The program does not list the register as a user yet; afterLoad makes the links.
    return gload::accepted;
}

void gregister::afterLoad()
{
    controlSet* set = rare_ ? rare_->controls.get() : nullptr;
    for (int i = 0; set && i < controlCount; ++i)
        linkControlProgram(set->uses[i], set->calls[i]);
    if (getLevel() == levelNotSet)
        setLevel(levelNone);
    // The ask-to-mask flag is missing here because its default depends on another flag and is set
    // next.
    for (flag which : {logModeFlag, newLogStringsFlag, userDefinableFlag, configureLogStringsFlag, localFlag,
                       hiddenFlag}) {
        if (getFlag(which) == -1)
            setFlag(which, 0);
    }
    // Needs the loop above to have settled the user-definable flag: SET_TITLE YES without ASK_MASK
    // gives 1, neither line gives 0.
    if (getAskToMask() == -1)
        setAskToMask(getUserDefinable());
    // Set before the supplement's own afterLoad, so isLoaded already answers true there.
    bits_ |= loadedBit;
    if (supplement_)
        supplement_->afterLoad();
    gtitledObject::afterLoad();
}

bool gregister::isComplete() const
{
    // A register without a class is judged by the base class alone.
    if (supplement_ && !supplement_->isComplete())
        return false;
    return gtitledObject::isComplete();
}
