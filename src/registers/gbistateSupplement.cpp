/*
 * Loads, writes and copies the response time and operator rights of a bistate register. Loading
 * leaves a missing field marked as not given until afterLoad turns it into 0, and writeFields
 * leaves out what afterLoad would restore.
 */
#include "registers/gbistateSupplement.h"

#include "registers/bistateFields.h"
#include "registers/gregister.h"
#include "registers/registerFieldLines.h"
#include "store/CObjectFile.h"

void gbistateSupplement::writeFields(CObjectFile& file, int indent) const
{
    if (responseTime_.isSet() && responseTime_.get() != 0) {
        bistateFields::responseTime.write(file, indent, responseTime_);
    }
    if (setDelay_ > 0)
        writeKeywordLine(file, indent, kw::SET_DELAY, kw::YES);
    // Both conditions must hold, so the right is dropped from the file once the register is no
    // longer user definable.
    if (setPolarity_ > 0 && getRegister().getUserDefinable() > 0)
        writeKeywordLine(file, indent, kw::SET_POLARITY, kw::YES);
    writeSource(file, indent);
}

gloadStatus gbistateSupplement::loadField(int token, gstr& value)
{
    switch (token) {
    case kw::DELAY: return bistateFields::responseTime.load(value, responseTime_);
    case kw::SET_DELAY: return loadFlagField(setDelay_, value, kw::YES, kw::NO);
    case kw::SET_POLARITY: return loadFlagField(setPolarity_, value, kw::YES, kw::NO);
    case kw::SOURCE: return loadSource(value);
    default: return gload::unknownKeyword;
    }
}

void gbistateSupplement::afterLoad()
{
    // Loading keeps "not set" apart from 0 up to this point; from here on a missing DELAY equals a
    // delay of 0.
    if (!responseTime_.isSet())
        responseTime_.set(0);
    if (setDelay_ == -1)
        setDelay_ = 0;
    if (setPolarity_ == -1)
        setPolarity_ = 0;
}

std::unique_ptr<gregisterSupplement> gbistateSupplement::clone(gregister& owner) const
{
    auto copy = std::make_unique<gbistateSupplement>(owner);
    copy->responseTime_ = responseTime_;
    copy->setDelay_ = setDelay_;
    copy->setPolarity_ = setPolarity_;
    cloneSourceInto(*copy);
    return copy;
}
