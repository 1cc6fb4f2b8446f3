/*
 * Keeps a driver's commands and responses in two tables by name and moves them between object file
 * lines, the editor's working tables and the station. A name may be referenced before its line is
 * read: the reference makes a placeholder, and the line later defines that same entry. While a
 * block is read, the entries are also noted in line order, which afterLoad uses to reorder the
 * tables. Placeholders that no line has defined are reported by listUndefinedReferences.
 */
#include "legacy/glegacyDriver.h"

#include "foundation/jhashIterator.h"
#include "foundation/valueParsers.h"
#include "legacy/legacyFields.h"
#include "legacy/legacyTables.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"
#include "store/gobjectType.h"

#include <utility>

namespace {

constexpr int undefinedLine = 20216;
// By the kind a placeholder got from its references: 0, 1, 2.
constexpr int undefinedResponse[] = {20274, 20275, 20276};
constexpr int undefinedCommand[] = {20277, 20278, 20279};

template <class E>
void listPlaceholders(const jhashTypedDatabaseTable<E>& table, const int (&descriptions)[3],
                      const gstrSlice& driverName, gstr& text)
{
    gstr description;
    for (E* entry : entriesOf(table)) {
        if (entry->isDefined())
            continue;
        int32_t kind = entry->getKind();
        // A kind outside 0 to 2 falls back to the first description, which keeps the index within
        // the array.
        description.format(descriptions[kind >= 0 && kind <= 2 ? kind : 0], driverName);
        text.appendFormat(undefinedLine, description, entry->getName());
    }
}

// A reference made before its entry's line put the entry ahead of entries
// defined earlier; in line order again, the block is written as it was read
// and a written block reads back to the same order.
template <class E>
void putInLineOrder(jhashTypedDatabaseTable<E>& table, std::vector<E*>& read)
{
    // Suppose a command names response B before the lines of A and B are read: the table then
    // holds B, A, while read holds A, B. Taking out all the read entries first and inserting them
    // in turn gives A, B.
    for (E* entry : read)
        table.remove(entry);
    for (E* entry : read)
        table.insert(entry);
    read.clear();
}

// Own entries the working table has no entry for are deleted; the others
// are filled from the working entry of their name.
template <class E>
void assignTable(glegacyDriver& driver, jhashTypedDatabaseTable<E>& own, const jhashTypedDatabaseTable<E>& working)
{
    // Entries are emptied in place, not deleted, so pointers from outside survive. It also makes
    // every entry undefined, which the steps below depend on.
    for (E* entry : entriesOf(own))
        entry->clear();
    for (E* copy : entriesOf(working)) {
        // Placeholders in the working table are not copied; an own entry of that name stays
        // undefined and is removed below.
        if (!copy->isDefined())
            continue;
        // define answers null for a name already defined. That does not happen here, since the own
        // entries were just cleared and a table holds each name once.
        E* entry = own.define(copy->getName());
        entry->copyFrom(driver, *copy);
    }
    for (E* entry : entriesOf(own)) {
        if (entry->isDefined())
            continue;
        // The entry leaves the table before it is deleted, so the table keeps no pointer to freed
        // memory.
        own.remove(entry);
        delete entry;
    }
}

} // namespace

glegacyDriver::glegacyDriver() = default;

glegacyDriver::~glegacyDriver() = default;

const gobjectType* glegacyDriver::getObjectType() const { return &objectTypes::legacyDriver(); }

void glegacyDriver::listUndefinedReferences(gstr& text) const
{
    listPlaceholders(responses_, undefinedResponse, getTitle(true), text);
    listPlaceholders(commands_, undefinedCommand, getTitle(true), text);
}

void glegacyDriver::importIntoStation()
{
    moveIntoStation(*this, driverLibrary::legacyDrivers(), station::legacyDrivers());
    for (glegacyResponse* response : entriesOf(responses_))
        response->rebindMaskToStation();
}

glegacyCommand* glegacyDriver::referenceCommand(const gstrSlice& name)
{
    glegacyCommand* command = commands_.reference(name);
    // Set on each reference, because a placeholder has no driver yet and an entry needs one to
    // resolve names.
    command->setDriver(this);
    return command;
}

glegacyResponse* glegacyDriver::referenceResponse(const gstrSlice& name)
{
    glegacyResponse* response = responses_.reference(name);
    response->setDriver(this);
    return response;
}

void glegacyDriver::assignEntries(const glegacyCommandTable& commands, const glegacyResponseTable& responses,
                                  gmilliseconds delay)
{
    delay_ = delay;
    // Commands go first: their copyFrom may add placeholders for responses the driver lacks, and
    // the second call fills these from the working responses of the same names.
    assignTable(*this, commands_, commands);
    assignTable(*this, responses_, responses);
}

void glegacyDriver::writeFields(CObjectFile& file, int indent) const
{
    gtitledObject::writeFields(file, indent);
    if (delay_.isSet()) {
        legacyFields::driverDelay.write(file, indent, delay_);
    }
    // The error pattern is written as ERROR_PATTERN2 even when it was read from ERROR_PATTERN,
    // whose braces are literal.
    const std::pair<int, const gregexp*> patterns[] = {
        {kw::PREFIX, &prefix_}, {kw::SUFFIX, &suffix_}, {kw::ERROR_PATTERN2, &errorPattern_}};
    for (const auto& [token, pattern] : patterns) {
        if (!pattern->isSet())
            continue;
        gkeyword::byToken(token).writeKey(file, indent);
        pattern->write(file, 1);
    }
    // Responses come before commands, so that on reading back a command finds the response it
    // names already defined.
    for (const glegacyResponse* response : entriesOf(responses_))
        response->write(file, indent);
    for (const glegacyCommand* command : entriesOf(commands_))
        command->write(file, indent);
}

gloadStatus glegacyDriver::loadField(int token, gstr& value)
{
    switch (token) {
    // COMMAND and REPLY share one table, as do RESPONSE and MESSAGE, so a name used by one cannot
    // be defined again by the other.
    case kw::COMMAND: return loadCommand(value, true);
    case kw::REPLY: return loadCommand(value, false);
    case kw::RESPONSE: return loadResponse(value, false);
    case kw::MESSAGE: return loadResponse(value, true);
    case kw::DELAY: return legacyFields::driverDelay.load(value, delay_);
    case kw::PREFIX: return loadPattern(prefix_, value, false);
    case kw::SUFFIX: return loadPattern(suffix_, value, false);
    // Both keywords fill the same pattern; once one has set it, the other answers alreadyLoaded.
    case kw::ERROR_PATTERN: return loadPattern(errorPattern_, value, true);
    case kw::ERROR_PATTERN2: return loadPattern(errorPattern_, value, false);
    default: return gtitledObject::loadField(token, value);
    }
}

void glegacyDriver::afterLoad()
{
    if (!delay_.isSet())
        delay_.set(0);
    putInLineOrder(responses_, responsesRead_);
    putInLineOrder(commands_, commandsRead_);
    gtitledObject::afterLoad();
}

gloadStatus glegacyDriver::loadPattern(gregexp& pattern, const gstr& value, bool bracesLiteral)
{
    if (pattern.isSet())
        return gload::alreadyLoaded;
    return pattern.parse(value.data(), false, bracesLiteral) == itemResult::end ? gload::accepted : gload::invalidValue;
}

gloadStatus glegacyDriver::loadCommand(const gstr& value, bool isCommand)
{
    gstr name;
    const char* next = nullptr;
    if (name.parse(value.data(), next) != itemResult::comma || name.isEmpty())
        return gload::invalidValue;
    // Defines a placeholder left by an earlier reference or makes a new entry; null means the name
    // has already had its line.
    glegacyCommand* command = commands_.define(name);
    if (!command)
        return gload::alreadyLoaded;
    // Noted before the rest is parsed, so an entry whose line turns out invalid keeps its place in
    // the order too.
    commandsRead_.push_back(command);
    // parse refuses a response name while the entry has no driver, so this has to come first.
    command->setDriver(this);
    return command->parse(next, isCommand) == itemResult::end ? gload::accepted : gload::invalidValue;
}

gloadStatus glegacyDriver::loadResponse(const gstr& value, bool isMessage)
{
    gstr name;
    const char* next = nullptr;
    if (name.parse(value.data(), next) != itemResult::comma || name.isEmpty())
        return gload::invalidValue;
    glegacyResponse* response = responses_.define(name);
    if (!response)
        return gload::alreadyLoaded;
    responsesRead_.push_back(response);
    response->setDriver(this);
    // The line must end with the last item parse reads; a trailing comma makes it invalid.
    return response->parse(next, isMessage, getLibraryFlag()) == itemResult::end ? gload::accepted
                                                                                  : gload::invalidValue;
}
