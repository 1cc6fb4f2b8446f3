/*
 * Stores a program's title, body, start options, interval and schedule, and copies, writes and
 * loads them. The schedule is a singly linked list owned by the program, so copying duplicates
 * each rule and clearing deletes them. Loading appends each rule at the end, which keeps the order
 * in which writeFields wrote them. While rules are read, lastRead_ remembers the end of that list.
 */
#include "scl/gsclProgram.h"

#include "scl/programFields.h"
#include "scl/sclTables.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"
#include "store/gobjectType.h"

gsclProgram::gsclProgram(const gsclProgram& other)
    : gtitledObject(other), gsclProgramBody(other), showAlways_(other.showAlways_),
      execAtStartup_(other.execAtStartup_), interval_(other.interval_)
{
    copySchedule(other);
}

gsclProgram& gsclProgram::operator=(const gsclProgram& other)
{
    // Assigning a program to itself would otherwise delete the schedule before copying it.
    if (&other == this)
        return *this;
    gtitledObject::operator=(other);
    assign(other);
    showAlways_ = other.showAlways_;
    execAtStartup_ = other.execAtStartup_;
    interval_ = other.interval_;
    clearSchedule();
    copySchedule(other);
    return *this;
}

gsclProgram::~gsclProgram() { clearSchedule(); }

// The list must be empty on entry, because the first copy overwrites its head.
void gsclProgram::copySchedule(const gsclProgram& other)
{
    gexecutionTime* last = nullptr;
    for (const gexecutionTime* rule = other.schedule_; rule; rule = rule->next()) {
        auto* copy = new gexecutionTime(*rule);
        if (last)
            last->setNext(copy);
        else
            schedule_ = copy;
        last = copy;
    }
}

const gobjectType* gsclProgram::getObjectType() const { return &objectTypes::program(); }

void gsclProgram::clearSchedule() noexcept
{
    while (schedule_) {
        gexecutionTime* rule = schedule_;
        // The successor is read before the rule is deleted. lastRead_ points into the same list,
        // so it is reset too.
        schedule_ = rule->next();
        delete rule;
    }
    lastRead_ = nullptr;
}

// The program takes ownership and the rule goes to the front: adding A and then B gives B, A. The
// end of a filled list does not move, so lastRead_ stays usable.
void gsclProgram::addExecutionTime(gexecutionTime* rule) noexcept
{
    rule->setNext(schedule_);
    schedule_ = rule;
}

void gsclProgram::writeFields(CObjectFile& file, int indent) const
{
    writeTitle(file, indent);
    gsclProgramBody::writeFields(file, indent);
    if (showAlways_ > 0) {
        gkeyword::byToken(kw::SHOW_ALWAYS).writeKey(file, indent);
        gkeyword::byToken(kw::YES).writeValue(file, 1);
    }
    if (execAtStartup_ > 0) {
        gkeyword::byToken(kw::EXEC_AT_STARTUP).writeKey(file, indent);
        gkeyword::byToken(kw::YES).writeValue(file, 1);
    }
    if (interval_.isSet()) {
        programFields::interval.write(file, indent, interval_);
    }
    for (const gexecutionTime* rule = schedule_; rule; rule = rule->next())
        rule->writeEmbedded(file, indent);
}

gloadStatus gsclProgram::loadField(int token, gstr& value)
{
    switch (token) {
    case kw::EXEC_AT_STARTUP: return loadBooleanKeyword(value, execAtStartup_, kw::YES, kw::NO);
    case kw::SHOW_ALWAYS: return loadBooleanKeyword(value, showAlways_, kw::YES, kw::NO);
    case kw::INTERVAL: return loadInterval(value);
    case kw::SCHEDULE: return loadSchedule(value);
    default: break;
    }
    gloadStatus status = gsclProgramBody::loadField(*this, token, value);
    if (status != gload::unknownKeyword)
        return status;
    return gtitledObject::loadField(token, value);
}

// A flag still at -1 had no line of its own and becomes 0.
void gsclProgram::afterLoad()
{
    if (showAlways_ == -1)
        showAlways_ = 0;
    if (execAtStartup_ == -1)
        execAtStartup_ = 0;
    gtitledObject::afterLoad();
    gsclProgramBody::afterLoad();
}

gloadStatus gsclProgram::loadInterval(const gstr& value)
{
    return programFields::interval.load(value, interval_);
}

gloadStatus gsclProgram::loadSchedule(const gstr& value)
{
    // The keyword carries no value of its own; the rule's content is read as an embedded object.
    if (!value.isEmpty())
        return gload::invalidValue;
    auto* rule = new gexecutionTime;
    // The end is searched for once, so a program that already has rules gets the new ones behind
    // them; later rules go straight after lastRead_.
    if (!lastRead_) {
        lastRead_ = schedule_;
        while (lastRead_ && lastRead_->next())
            lastRead_ = lastRead_->next();
    }
    if (lastRead_)
        lastRead_->setNext(rule);
    else
        schedule_ = rule;
    lastRead_ = rule;
    // The rule is already linked in, so the program owns it before its content is read.
    loadEmbeddedObject(rule);
    return gload::accepted;
}
