/*
 * Keeps the analog-only settings of a register and moves them to and from the object file.
 * loadField takes one field line at a time, afterLoad then replaces what was not given by
 * defaults, and isComplete tests the settings against each other and against the register. The
 * calibration and the log format live in one record made on demand: const access answers defaults
 * while it is absent, non-const access creates it. An element count from the source takes
 * precedence over the register's own.
 */
#include "registers/ganalogSupplement.h"

#include "foundation/valueParsers.h"
#include "registers/gregister.h"
#include "registers/registerFieldLines.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

#include <utility>

// The log format and the calibration.
struct ganalogSupplement::rareParts : gpooled {
    gcalibration calibration;
    ganalogLogInfo logInfo;
};

ganalogSupplement::ganalogSupplement(gregister& owner) noexcept : gregisterSupplement(owner) {}

ganalogSupplement::~ganalogSupplement() = default;

// The new log format takes over the mode the const getter answered until now, so making the record
// does not change the mode a caller sees.
ganalogSupplement::rareParts& ganalogSupplement::rare()
{
    if (!rare_) {
        rare_ = std::make_unique<rareParts>();
        rare_->logInfo.setMode(absentLogInfo<ganalogLogInfo>(getRegister().isLoaded()).getMode());
    }
    return *rare_;
}

gcalibration& ganalogSupplement::calibration() { return rare().calibration; }

// The default is one static object shared by all registers without the record; it outlives the
// call, so returning a reference to it is valid.
const gcalibration& ganalogSupplement::calibration() const noexcept
{
    static const gcalibration none;
    return rare_ ? rare_->calibration : none;
}

ganalogLogInfo& ganalogSupplement::logInfo() { return rare().logInfo; }

const ganalogLogInfo& ganalogSupplement::logInfo() const noexcept
{
    return rare_ ? rare_->logInfo : absentLogInfo<ganalogLogInfo>(getRegister().isLoaded());
}

int32_t ganalogSupplement::sourceElementCount() const
{
    const ganalogRegisterSource* source = getSource();
    return source ? source->getElementCount() : 0;
}

int32_t ganalogSupplement::elementCount() const
{
    // A source count of 0 means the source supplies none. With elements_ at 1, a source count of 4
    // gives 4 and a source count of 0 gives 1.
    int32_t count = sourceElementCount();
    return count != 0 ? count : elements_;
}

bool ganalogSupplement::hasRangeMarks() const
{
    const ganalogRegisterSource* source = getSource();
    return source && source->hasGreaterLess() != 0;
}

bool ganalogSupplement::valueControlRuns() const { return getRegister().getValueControl().isSet(); }

void ganalogSupplement::writeFields(CObjectFile& file, int indent) const
{
    // A count of 1 is left out because afterLoad restores it, and a count beside a counting source
    // because isComplete refuses the pair.
    if (elements_ > 1 && sourceElementCount() == 0) {
        gkeyword::byToken(kw::ELEMENTS).writeKey(file, indent);
        file.writeInt(elements_, 1);
    }
    if (minimum_ != noMinimum)
        writeRealLine(file, indent, kw::MINIMUM, minimum_);
    if (maximum_ != noMaximum)
        writeRealLine(file, indent, kw::MAXIMUM, maximum_);
    // isComplete refuses a threshold without a value control, so one left over from a removed
    // control is not written.
    if (valueControlRuns())
        writeMinimumChange(file, indent, minimumChange_);
    if (logInfo().getMode() > ganalogLogInfo::none)
        logInfo().writeEmbedded(file, indent);
    if (setLimits_ > 0)
        writeKeywordLine(file, indent, kw::SET_LIMITS, kw::YES);
    if (calibration().isSet())
        calibration().writeEmbedded(file, indent);
    if (calibrate_ > 0)
        writeKeywordLine(file, indent, kw::CALIBRATE, kw::YES);
    // These two rights are written for user definable registers alone, though loadField accepts
    // them for any register.
    if (getRegister().getUserDefinable() > 0) {
        if (setUnits_ > 0)
            writeKeywordLine(file, indent, kw::SET_UNITS, kw::YES);
        if (setDecimals_ > 0)
            writeKeywordLine(file, indent, kw::SET_DECIMALS, kw::YES);
    }
    writeSource(file, indent);
}

gloadStatus ganalogSupplement::loadField(int token, gstr& value)
{
    switch (token) {
    case kw::CALIBRATE: return loadFlagField(calibrate_, value, kw::YES, kw::NO);
    case kw::SET_LIMITS: return loadFlagField(setLimits_, value, kw::YES, kw::NO);
    case kw::SET_UNITS: return loadFlagField(setUnits_, value, kw::YES, kw::NO);
    case kw::SET_DECIMALS: return loadFlagField(setDecimals_, value, kw::YES, kw::NO);
    case kw::CALIBRATION:
        // as_const picks the const getter; the plain call would create the record just to look at
        // it.
        if (std::as_const(*this).calibration().hasPoints())
            return gload::alreadyLoaded;
        if (!value.isEmpty())
            return gload::invalidValue;
        loadEmbedded(&calibration());
        return gload::accepted;
    case kw::ELEMENTS: {
        // 0 marks the count as not read, which works because a count below 1 is refused further
        // down.
        if (elements_ != 0)
            return gload::alreadyLoaded;
        int32_t count = 0;
        if (parseIntItem(value.data(), count) != itemResult::end || count < 1)
            return gload::invalidValue;
        elements_ = count;
        return gload::accepted;
    }
    case kw::MAXIMUM: return loadRealField(maximum_, noMaximum, value);
    case kw::MINIMUM: return loadRealField(minimum_, noMinimum, value);
    case kw::MIN_CHANGE: return loadMinimumChange(value, false, minimumChange_);
    case kw::MIN_CHANGE_DB: return loadMinimumChange(value, true, minimumChange_);
    case kw::SOURCE: return loadSource(value);
    case kw::VALUE_LOG_INFO:
        // Any mode but notSet counts as a block already read, so the check must come before
        // logInfo() is handed out for loading.
        if (std::as_const(*this).logInfo().getMode() != ganalogLogInfo::notSet)
            return gload::alreadyLoaded;
        if (!value.isEmpty())
            return gload::invalidValue;
        loadEmbedded(&logInfo());
        return gload::accepted;
    default: return gload::unknownKeyword;
    }
}

void ganalogSupplement::afterLoad()
{
    if (elements_ == 0 && sourceElementCount() == 0)
        elements_ = 1;
    // A right that was not given becomes 0, the same as an explicit NO. writeFields writes the YES
    // case alone, so the two cannot be told apart after saving.
    for (int8_t* flag : {&calibrate_, &setLimits_, &setUnits_, &setDecimals_}) {
        if (*flag == -1)
            *flag = 0;
    }
    // Without the record the register was given none: a new record's mode
    // reads NONE from now on.
    if (rare_ && rare_->logInfo.getMode() == ganalogLogInfo::notSet)
        rare_->logInfo.setMode(ganalogLogInfo::none);
}

bool ganalogSupplement::isComplete() const
{
    // The two counts exclude each other even when equal: ELEMENTS 4 with a source that counts 4 is
    // refused.
    if (elements_ != 0 && sourceElementCount() != 0)
        return false;
    if (minimumChange_ != 0 && !valueControlRuns())
        return false;
    // A register with an alarm level needs at least one limit; either the minimum or the maximum
    // is enough.
    if (minimum_ == noMinimum && maximum_ == noMaximum && getRegister().getLevel() != gregister::levelNone)
        return false;
    return true;
}

std::unique_ptr<gregisterSupplement> ganalogSupplement::clone(gregister& owner) const
{
    auto copy = std::make_unique<ganalogSupplement>(owner);
    // The record is copied when there is one, so a copy of a plain register stays without it too.
    // The assignment also overwrites the mode rare() has just set.
    if (rare_) {
        copy->rare().calibration = rare_->calibration;
        copy->rare().logInfo = rare_->logInfo;
    }
    copy->elements_ = elements_;
    copy->minimum_ = minimum_;
    copy->maximum_ = maximum_;
    copy->minimumChange_ = minimumChange_;
    copy->calibrate_ = calibrate_;
    copy->setLimits_ = setLimits_;
    copy->setUnits_ = setUnits_;
    copy->setDecimals_ = setDecimals_;
    cloneSourceInto(*copy);
    return copy;
}

int ganalogSupplement::replaceText(const gregisterBatchOptions& options, gstr& log,
                                   jhashTypedDatabaseTable<gregister>* newRegisters)
{
    // Without the record there are no log texts to search, and none is made for the search.
    int count = rare_ ? rare_->logInfo.replaceText(options) : 0;
    return count + replaceInSource(options, log, newRegisters);
}
